#pragma once
// What a return type states of its save in its folder's rules.cpp (its
// SaveRule: what counts as its amount, the words of its refusals, what its
// own rules read), apart from the one judgement that applies it
// (savejudgement.h), so that the rules of every type, which name their
// SaveRule, do not recompile with a change to the judgement.
#include <QString>
#include <vector>

#include "forms/formdata/documentcheck.h"

namespace formdata {

struct SaveRule {
  // Told when a return that is not void holds no amount.
  QString amountWords = QStringLiteral("Please enter at least one Amount.");
  // Told when a state line holds its state without its number, or the other
  // way round; empty: the type does not pair them.
  QString stateWords{};
  // Whether a return that is not void must hold an amount (the W-2c is
  // complete by the user's answer instead).
  bool asksAmount = true;
  // Whether the return holds what counts as its amount; null: a box that
  // counts as entered holds a text (CheckedDocument::AnyEntered).
  bool (*holdsAmount)(const CheckedDocument &doc) = nullptr;
  // The boxes the type's own rules (its own checks, its own judgement of
  // its parties and holdsAmount; peopleReads and ownParts, where given,
  // say for those two) may read; null: any box, and the payer's facts. A
  // change of boxes none of them reads cannot make them judge a return
  // otherwise (see SaveJudge::Reading).
  bool (*ownReads)(const formtable::Box &box) = nullptr;
  // The boxes the type's own judgement of its parties (PeopleRule::check)
  // reads to tell whether it refuses (its words may name the amount too);
  // null: ownReads and the boxes of the amount.
  bool (*peopleReads)(const formtable::Box &box) = nullptr;
  // Where ownReads is given and the type's own checks are parts run in
  // turn (its own check runs them so and nothing else), each part with the
  // boxes it reads: a change of one part's boxes is judged by that part
  // alone. factsDecide: whether the payer's facts (PayerFact) can decide
  // the part on this document, told from the boxes factsDecideReads takes;
  // null: the part reads no fact.
  struct OwnPart {
    OwnCheck check = nullptr;
    bool (*reads)(const formtable::Box &box) = nullptr;
    bool (*factsDecide)(const CheckedDocument &doc) = nullptr;
    bool (*factsDecideReads)(const formtable::Box &box) = nullptr;
  };
  std::vector<OwnPart> ownParts{};
};

// Whether a box is none of the return's payer's or recipient's (his TIN,
// names, address, telephone): what a type's own rules that judge only its
// amounts and marks read (SaveRule::ownReads).
bool NoPartyBox(const formtable::Box &box);

// The rule of the type of that code (the shared one where its folder states
// none of its own).
const SaveRule &SaveRuleOf(const QString &code);

// The document holds what its type counts as an amount.
bool HoldsAmount(const CheckedDocument &doc);

}  // namespace formdata
