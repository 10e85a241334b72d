#pragma once
// The payer's one save. Every road that changes a fact of the payer that his
// stored returns copy or their rules read (the payer screen; the W-3, W-3c
// and 1096 saves: contact, telephone, fax, e-mail and kinds) comes here: the
// judgement of every return first (formdata::PayerChangeJudged, the returns
// the save would delete named and asked about), then the payer record and
// every copy of it in one unit, joining the caller's. What it changed is
// said only once the caller's unit is kept.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/keys.h"
#include "payers/payerrecord.h"

namespace payers {

// What a save changed of the payer record: each field it wrote another
// text into, by name with the text as stored ("contact \"Pat Quill\"").
using Changes = QStringList;

// The words a transmittal's save says once its unit is kept and it changed
// the payer record (empty when it did not): what changed, then followers,
// the sentence that says which windows and forms show it.
QString ChangedNotice(const Changes &changes, const QString &form, const QString &followers);

struct PayerSaved {
  enum class Status {
    Kept,       // written (inside the caller's unit: kept with it)
    Unchanged,  // the record already held it: nothing written
    Refused,    // a check or a return's judgement refused it: words say why; nothing written
    Declined,   // the user kept the returns the save would delete: nothing written
    NotFound,   // no such payer
    Failed,     // a statement or read failed: nothing kept
  };
  Status status = Status::Failed;
  QString words;    // Refused: why
  Changes changes;  // Kept: what it changed
  bool written() const { return status == Status::Kept; }
  // Whether the caller's unit may go on: written, or nothing to write.
  bool stands() const { return status == Status::Kept || status == Status::Unchanged; }
};

// Asks the user the question (its words name the returns the save deletes);
// true lets the save delete them. A road that cannot ask passes none, and
// such a save is refused in the question's words.
using AskToDelete = std::function<bool(const QString &question)>;

// The payer screen's save of the whole record (a record without a fax
// keeps the stored one): the duplicate and location-code checks, then the
// judgement, then the write.
PayerSaved SavePayer(const PayerRecord &rec, const QString &storedName, const AskToDelete &ask);

// The facts a transmittal's screen shows of the payer (as shown: a fact
// that differs from his record is a change; a blank e-mail address leaves
// his); none: not shown on that screen, left as stored.
struct PayerFacts {
  std::optional<QString> contact, telephone, fax, email;
  std::optional<QString> type, kind;  // the W-3's kind of payer and of employer
};
// Those facts into the payer record and every copy of them, judged first;
// `form` names what is not saved when refused ("The W-3"). A kind emptied
// over his W-2s is asked of the user through `ask` (Declined on No), or
// refused in the question's words where none is given.
PayerSaved SavePayerFacts(PayerId companyId, const PayerFacts &facts, const QString &form, const AskToDelete &ask = {});

}  // namespace payers
