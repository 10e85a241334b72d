#pragma once
// Whether a change of a recipient's or a payer's record, which his save
// hands to every stored return of his, would leave one of those returns
// refused by its own screen's Save. Each return is judged by the save's
// one judgement (savejudgement.h) as it is stored and as it would be after
// the change; the recipient screen's and the payer screen's saves and the
// roll-over that hands last year's names and address to this year's
// returns all ask here before they write.
#include <QSet>
#include <QString>
#include <cstddef>
#include <map>
#include <vector>

#include "data/keys.h"
#include "forms/formdata/refusal.h"
#include "payees/payeepropagation.h"

namespace payers {
struct PayerRecord;
}
namespace formtable {
struct Entry;
}

namespace formdata {

// A stored return the change would leave refused, with the words its Save
// would refuse it in.
struct ReturnLeftRefused {
  const formtable::Entry *form = nullptr;
  ReturnKey key;
  QString recipient;  // "Smith, John" as the return names him
  QString words;
};

// A stored return the change deletes (an SSN payer's W-2), as its
// question names it.
struct ReturnDeleted {
  ReturnKey key;
  QString recipient;  // "Lee, Ann"
  QString amount;     // its first amount as its box shows it, with the box's name: "wages 1,000.00"
};

// The rows of one type the change deletes (an SSN payer's W-2s, W-3 or
// W-3c): how many, and the first few returns its question names.
struct DeletedOfType {
  static constexpr std::size_t kNamed = 5;
  const formtable::Entry *form = nullptr;
  std::size_t count = 0;  // a transmittal: 1
  std::vector<ReturnDeleted> named;  // by recipient and number, at most kNamed; none of a transmittal
};

struct ChangeJudged {
  bool read = true;  // false: a return could not be read, nothing is known
  std::vector<ReturnLeftRefused> refused;
  // What the save deletes, type by type: it asks before it does.
  std::vector<DeletedOfType> deleted;
  bool passes() const { return read && refused.empty(); }
};

// The recipient's returns of every type his save rewrites (all but the
// W-2c's, which keep their own), judged with rec's names and address as his
// save writes them. A return is made worse where it would be refused after
// and was not before, or in other words than before (a return without its
// amount that would lose its name too); a return whose payer and recipient
// its Save refuses already is not made worse by a change of them.
//
// Only the returns the change can judge otherwise are read (see
// SaveJudge::Reading): of a type none of whose rules reads what the change
// writes, none; of the others, the boxes those rules read, and the returns
// they refuse whole. Reading::EveryReturn judges every return whole, as
// the same judgement made the slow way (the tests hold the two alike).
enum class Reading { WhatItJudges, EveryReturn };
ChangeJudged PayeeChangeJudged(PayerId payer, const payees::PayeeRecord &rec,
                               Reading reading = Reading::WhatItJudges);
// Many recipients of the payer at once (by number), each judged as
// PayeeChangeJudged judges him: of each type, the boxes its rules read of
// the returns of all whose numbers `among` gives (a subquery of them) read
// by one statement, each set of values with a change judged once, and the
// returns those rules refuse read whole. Only those a change would leave a
// return refused of are answered (any where a type could not be read, each
// unread). `types`, where given, are the types they may hold a return of,
// asked once by a caller that judges them a few at a time. The returns
// `left` names, which their save leaves as they are, are not judged: they
// are the same after it as before.
// `made`, where given, is handed what payees::PropagatedColumns gave each
// one judged of each type (payees::CopiedColumns), for their save to write.
std::map<int, ChangeJudged> PayeesChangeJudged(
    PayerId payer, const std::map<int, payees::PayeeRecord> &recs, const QString &among,
    const QSet<QString> *types = nullptr, const payees::ReturnLeft *left = nullptr,
    payees::CopiedColumns *made = nullptr);
// The payer's returns of every type, judged with rec's names, address,
// TIN and kind as his save writes them (a type whose rows his save leaves
// as they are is not judged); the same rule of made worse. The rows his save
// deletes are counted in `deleted`, the first few of each type named.
ChangeJudged PayerChangeJudged(const payers::PayerRecord &rec, Reading reading = Reading::WhatItJudges);

// The words a save refused so tells: `opening`, then each return left
// refused named ("his 1099-MISC", "the W-2 of Smith, John"; a return of a
// type that numbers them with its number) with its Save's words, the first
// few of them and how many more; or, where a return could not be read, that.
QString ChangeRefusedWords(const QString &opening, const ChangeJudged &judged, bool onePerson);

}  // namespace formdata
