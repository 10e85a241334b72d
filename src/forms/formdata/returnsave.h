#pragma once
// Saving a return of any type built on the box table (boxes.h): the first
// return of a known recipient, the update of the return shown, a new
// recipient or a further return, Delete and Undelete. Each save runs in one
// transaction and answers whether it was kept; the screen shows its status
// line ("1099-INT form updated." / "New 1099-INT form added.") only after an
// Ok, and stays as it was on a failure.
#include <QMap>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>

#include "data/dbbatch.h"
#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"
#include "data/result.h"

namespace work {
struct ReturnDocument;
}

namespace formdata {

using result::Result;
using result::Status;

// Every box of the screen by its column (upper case), as typed (amounts may
// carry separators), with the keys and the payer and recipient values that
// the shared steps read.
struct ReturnValues : ScreenValues {
  QString HeldTin;  // the TIN the return was loaded under
  QMap<QString, QString> box;

  QString Box(const QString &column) const { return box.value(column.toUpper()); }
};

// The value a box's text is stored as: names and addresses escaped,
// amounts without separators, keys as numbers.
QVariant Stored(const formtable::Box &b, const QString &text);

// The screen values of the boxes that carry one (payer, recipient, keys,
// state lines), taken from v.box.
void TakeSources(const formtable::Entry &form, ReturnValues &v);

// Whether a return is complete (finished: counted on its W-3 or 1096,
// printed, e-filed), one function of its boxes' values by column (upper
// case), as stored or as typed: a data box holds its value (a valid date;
// on a form that counts by value a non-zero amount or a text not blank;
// on another any text but "0", so a 0.00 given counts), every data box
// where the form asks for all (dataEveryBox), with a valid date in the
// form's completeDate box where it names one; on a form of either of those
// two kinds a CORRECTED mark completes the return. The screens' saves and
// every import mark a return by it, and the counts read that mark. A form
// without a data box is complete by the user's answer instead (the W-2c).
using BoxValue = std::function<QString(const QString &column)>;
bool Complete(const formtable::Entry &form, const BoxValue &valueOf);
// The same, each box's value given by its place among the form's boxes: a
// column's value is that of the first box of the column (one of no box's
// is empty). A caller that judges many returns of one form (an import's
// rows) finds its values so without a search by column.
using BoxValueAt = std::function<QString(std::size_t place)>;
bool CompleteAt(const formtable::Entry &form, const BoxValueAt &valueAt);
// Whether a data box holds its value as Complete reads it: a date box a
// valid date; on a form that counts by value an amount other than zero or
// a text that is not blank; on any other form a text that is not blank
// where every data box must hold one, else any text but "0".
bool Held(const formtable::Entry &form, const formtable::Box &b, const QString &text);
// The same of the values of a save.
bool HasData(const formtable::Entry &form, const ReturnValues &v);
// The columns Complete reads.
QStringList CompletenessColumns(const formtable::Entry &form);
// The return holds an entry the save's check asks for: an entry box holds
// any text but blanks.
bool HasEntry(const formtable::Entry &form, const ReturnValues &v);

// The texts a save shows, by the form's name ("1099-INT").
QString UpdatedMessage(const QString &displayName);
QString AddedMessage(const QString &displayName);
// The status line after a Delete ("W-2 form deleted.") and an Undelete
// ("W-2 form restored.") wrote the return's void mark.
QString DeletedMessage(const QString &displayName);
QString RestoredMessage(const QString &displayName);
QString NotSavedMessage(const QString &displayName);
// employee: the W-2 family names its payee an employee.
QString NoRecipientMessage(const QString &displayName, bool employee = false);

// What a form adds to the save; each runs inside the save's transaction.
struct SaveRules {
  // Before the row is written.
  std::function<void(DBBatch &, const ReturnValues &)> beforeUpdate;
  // After the row, the propagation and the shared steps are written.
  std::function<void(DBBatch &, const ReturnValues &)> afterUpdate;
  // The recipient's names and address as the return shows them, handed to
  // his one save (people/returnsave.h, which sets it), in the save's unit
  // once the return's own row is written: his record and every return of
  // his, judged first. A refusal undoes the save and is its answer. The
  // save writes no copy of him without it.
  std::function<Result(const ReturnValues &)> recipient;
  // A new recipient's address: last year's pool entry is copied over the
  // screen's city line (W-2) instead of the other way round.
  bool poolAddressLast = false;
  // Once a save of a return document (documentsave.h) wrote its return:
  // what the type keeps in step with its returns (the W-2's paper W-3),
  // in the same transaction. added: a new recipient's return; voidMarked:
  // the void mark alone was written.
  std::function<void(const work::ReturnDocument &, bool added, bool voidMarked)> written;
};

// The rules of a type whose hidden mark (the "No" an import puts beside a
// Yes box) is no box of the shared update: it is written back as the
// screen holds it, in the save's transaction.
SaveRules HiddenMarkKept(const QString &table, const QString &column);

// A known recipient's next return, numbered with the payee's next free
// ID_CLIENT (put into v.IDClient). Refused without a recipient key. Joins a
// caller's transaction.
Result InsertReturn(const formtable::Entry &form, ReturnValues &v);

// Writes every box into the return (found by its keys, TIN and payer TIN),
// follows a changed TIN on the payee's other returns of this payer, copies
// the payer into the other return tables, hands the recipient to
// rules.recipient, records the account
// number, sets the finished mark and the payee's switch, removes the payer's
// other void returns and renews the payer's e-file log row. NotFound when
// the return is not there.
Result UpdateReturn(const formtable::Entry &form, const ReturnValues &v, const SaveRules &rules = {});

// Saving for a recipient who is new to the payer. Insert: the payer has no
// PERSON row of the TIN yet; it gets the payer's next payee number
// (v.PersID). Exists: the row and key are there (a recipient being entered
// in the selection window, or a further return). Then, for a row inserted,
// the address from last year's pool and from the screen's city line; the
// new return and the update (a recipient who exists takes what the screen
// shows of him through rules.recipient); and the recipient leaves the pool
// (a TIN "APPLIED FOR" takes nothing from the pool and removes nothing). On
// failure v keeps its keys.
enum class RecipientRow { Insert, Exists };
Result SaveNewRecipient(const formtable::Entry &form, ReturnValues &v, RecipientRow row, const SaveRules &rules = {});

// Delete and Undelete: the return's VOID mark alone is set or cleared, so
// an undeleted return comes back whole. The payer's other void returns are
// removed; the return itself stays while it can be undeleted.
Result MarkVoid(const formtable::Entry &form, const ReturnValues &v, bool voided);

// Delete of a form without a void mark: the return's row goes, and the
// payee's switch with it when no other return of the form is left.
// NotFound when the return is not there.
Result RemoveReturn(const formtable::Entry &form, const ReturnValues &v);

// A corrected return counts as not printed again: the payee's returns of
// the type, or the one numbered idClient where the type resets one
// return's mark. Joins the caller's transaction.
bool MarkNotPrinted(DBBatch &batch, const formtable::Entry &form, PayerId payer, qint64 persId,
                    const QString &idClient);
// The payee's switch of the type cleared, after his return was deleted
// (the payee by his number: another payee of the payer may hold the same
// TIN). Joins the caller's transaction.
bool ClearSwitch(DBBatch &batch, const formtable::Entry &form, PayerId payer, qint64 persId);

// How a statement over one payer's returns of the type best reads them: by
// a pass over the whole table where the payer holds most of its rows (the
// payer's index would find each of them again, page by page), else through
// that index. The table's name and, where given, its alias as the FROM
// clause names them (" NOT INDEXED" after it for the pass); nothing when
// the counts could not be read. `payerRows`, where given, takes the count
// of the payer's returns read on the way.
std::optional<QString> PayerReturnsFrom(const formtable::Entry &form, PayerId payer, const QString &alias = {},
                                        qint64 *payerRows = nullptr);

// Whether the stored return is void (false when it cannot be read).
bool StoredVoid(const formtable::Entry &form, const ScreenValues &v);

}  // namespace formdata
