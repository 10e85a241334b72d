#pragma once
// The recipient's one save. Every road that changes the facts of a stored
// recipient that his returns copy (his screen, an import that changes a
// held recipient, the roll-over) comes here: each return of his judged
// first (formdata::PayeeChangeJudged: his save leaves none of them refused
// by its own Save), then PERSON and every copy of him in his returns
// (payees::UpdatePayee) in one unit, joining the caller's. What it says
// is said by the caller once its unit is kept.
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "data/dbbatch.h"

#include "forms/formdata/peoplechange.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"

namespace payees {

struct PayeeSaved {
  enum class Status {
    Kept,      // written (inside the caller's unit: kept with it)
    Refused,   // a return's judgement refused it: words say why; nothing written
    NotFound,  // no such recipient (by payer, number and the TIN he was loaded with)
    Failed,    // a statement or read failed: nothing kept
  };
  Status status = Status::Failed;
  QString words;  // Refused: why, with the returns named
  // Refused: the returns the change would leave refused (empty where they
  // could not be read).
  std::vector<formdata::ReturnLeftRefused> refused;
  bool written() const { return status == Status::Kept; }
};

// The words that open a refusal told on the recipient screen.
inline const QString kPayeeRefusedOpening = QStringLiteral(
    "The recipient is not saved: with this change the recipient's returns below would be refused when they are "
    "saved. Keep "
    "what they need here, or change the returns first.");

// Saves a stored recipient (found by his payer, number and the TIN he was
// loaded with, oldSsn), his returns judged first; the account number as
// UpdatePayee keeps it (taxForm, clientId). `opening` starts the words of
// a refusal.
PayeeSaved SavePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm = {},
                     const QString &clientId = {}, const QString &opening = kPayeeRefusedOpening);

// Stored recipients of one payer whose PERSON rows the caller rewrote in
// its unit (an import), by the set: their numbers `among` gives (a
// subquery of them). Each is judged as SavePayee judges him, every return
// of a type read once for them all; those whose change a return of theirs
// would refuse are handed to `keep` by number with the words why, which
// puts their records back as they were (false: it failed); then every
// one's record as it then stands is written into all his returns, a
// statement a table, but for the returns `left` names of those not kept
// (the caller's own, which hold the change already: neither judged nor
// written, they are the same after the save as before). False, with the
// batch failed, when a read or statement failed. Where `left.but` names no
// one yet as a piece is read, the caller's returns it would name are all
// left, and none of them is read.
struct PayeesKept {
  std::map<int, QString> kept;  // by number: why his record was kept
};
// They are taken a piece at a time in their numbers' order (their records
// and what is made of them held for a piece alone; `among` gives the same
// numbers throughout); `keep` is handed every one kept at once. `before`,
// where given, is handed each piece's part of all numbers before the piece
// is read (the first from the lowest number, the next from after the last
// one's, the last to the highest), so the caller's own work over the
// payer's recipients is done piece by piece while their pages are at hand;
// it is not called where none is saved (false: it failed). Where `cut`
// is given (a subquery of numbers holding all of `among`'s), the pieces
// are cut over its numbers instead, and `before` fills `among` with each
// piece's part of them before the piece reads it (where it is called for
// every piece, none of which may be left empty). The numbers the pieces
// are cut over are read a piece at a time, each piece's from after the
// last one's: best a table's own key, whose range a piece reads at once.
// `records`, where given, reads their records (those whose numbers its
// subquery gives, by number) from a copy the caller keeps of them as they
// stand in PERSON, in place of PERSON (whose pages a caller that has just
// written many other rows has let go): the copy holds what their returns
// copy of them.
using PiecePart = std::function<bool(const PayeeNumbers &part)>;
using RecordsAmong = std::function<bool(const QString &among, const std::function<void(PayeeRecord &&rec)> &each)>;
[[nodiscard]] bool SaveChangedPayees(DBBatch &batch, PayerId payer, const QString &among,
                                     const std::function<bool(const std::map<int, QString> &kept)> &keep,
                                     const ReturnLeft &left = {}, PayeesKept *out = nullptr,
                                     const PiecePart &before = {}, const QString &cut = {},
                                     const RecordsAmong &records = {});
// While it lasts, SaveChangedPayees takes `recipients` to a piece (for a
// test whose few recipients span pieces).
class PiecesScope {
 public:
  explicit PiecesScope(std::size_t recipients);
  ~PiecesScope();
  PiecesScope(const PiecesScope &) = delete;
  PiecesScope &operator=(const PiecesScope &) = delete;

 private:
  std::size_t was_;
};
// The most records the last SaveChangedPayees held at once.
std::size_t MostRecordsHeld();

// Why a judgement refused a recipient's change, in a line: the first return
// it names with its Save's words, or that his returns could not be read.
QString RefusedWhy(const formdata::ChangeJudged &judged);

// The same save of a record its caller judged already (`judged`: what
// PayeeChangeJudged answered for exactly this record, in the caller's unit
// with nothing written since), so that a road that chose the record by
// judging it does not judge it twice. A judgement that does not pass is
// refused as SavePayee refuses it.
PayeeSaved SavePayeeJudged(const PayeeRecord &rec, const QString &oldSsn, const formdata::ChangeJudged &judged,
                           const QString &taxForm = {}, const QString &clientId = {},
                           const QString &opening = kPayeeRefusedOpening);

}  // namespace payees
