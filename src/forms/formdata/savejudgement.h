#pragma once
// Every rule a return's save applies, judged by one function with no widget:
// its payer and recipient (peoplerule.h), at least one amount unless the
// return is void, the type's own rules (ownrules.h), the lines one e-file
// field carries together, each state line's pair of state and number
// and its state, and each coded amount beside its code. The entry
// screen's Save, the workbook and text imports and the roll-over all judge
// a return by it, so a return stored by any road,
// opened and saved unchanged, is never refused. Each type states in its
// folder's rules.cpp what counts as its amount and how its refusals of the
// amount and of half a state line are worded.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "forms/formdata/documentcheck.h"
#include "forms/formdata/saverule.h"

namespace formdata {

// Whether a state line's state is one the e-file state records code: the
// fifty states, the District of Columbia and the territories American
// Samoa, Guam, the Northern Mariana Islands, Puerto Rico and the Virgin
// Islands (in any letter case). A military post code or a freely associated
// state is a postal code of an address, never a state line's.
bool StateLineCodable(const QString &state);
// The words of a state line's state that is not such a state, the box named.
QString UncodableStateWords(const QString &boxName, const QString &state);
// The refusal of the state of a state line's state box that is not such a
// state (an empty box passes), the focus sent to the box.
Refused UncodableState(const formtable::Box &box, const QString &state);

// The rules of the save each box of the return applies to what it holds
// when it is left (its shape, formdata::ShapeRefused; a date box's years,
// formdata::DateBoxRefused), in the boxes' order: the save's first rules,
// and all a screen asks of a return it updates without the rest.
Refused BoxesRefused(const CheckedDocument &doc);

// Every rule of the save, in the order the screen tells them; nothing:
// passed. A form that is not its type's entry in the form table is judged
// by the shared rules only. A refusal of a box of the return's own names it (focusBox).
Refused SaveRefused(const CheckedDocument &doc);

// The same judgement with the form's rules found once, for a caller that
// judges many returns of one form (an import, row by row): SaveRefused of
// a document of that form is this judge's.
struct SavePlaces;
struct PeopleRule;
class SaveJudge {
 public:
  explicit SaveJudge(const formtable::Entry &form);
  // doc is of the judge's form.
  Refused operator()(const CheckedDocument &doc) const;

  // The rules of the judgement that read a box of the changed columns or,
  // where facts, the payer's facts: a return whose other boxes alone those
  // rules do not read is judged alike by every other rule before and after
  // the change. columns: the boxes whose value each rule that is touched
  // reads to tell whether it refuses (each box's column, letter case as the
  // form has it), which is all that its refusing or not depends on. The
  // shared judgement of the parties is touched only by the recipient's
  // boxes it refuses by: the payer's name changes its words alone, and a
  // return whose parties it refuses as stored is not made worse.
  struct Touched {
    std::vector<char> steps;
    QStringList columns;
    bool keys = false;  // they read a box of the return's keys
    bool any = false;
    // Every rule touched is touched by the payer's facts alone, through
    // boxes the change does not write: it judges the return alike as
    // stored and with the change.
    bool factsAlone = false;
  };
  Touched Reading(const QSet<QString> &changedColumns, bool facts) const;
  // Whether any of the touched rules refuses the document (of the judge's
  // form; only the touched rules' columns need be in it).
  bool Refuses(const CheckedDocument &doc, const Touched &only) const;

 private:
  Refused Judge(const CheckedDocument &doc, const std::vector<char> *only) const;
  const formtable::Entry *form_;
  const SaveRule *rule_;
  const SavePlaces *at_;
  // The places of a form not of the form table, found for this judge alone.
  std::shared_ptr<const SavePlaces> made_;
  OwnCheck own_;
  const PeopleRule *people_;
};

}  // namespace formdata
