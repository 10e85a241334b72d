#pragma once
// Keeps the payee's copy in the return tables in step with PERSON: a saved
// edit rewrites the payee columns of every return of the payee (in every
// table of RecipientCopies; the W-2c's rows keep what they had) and gives returns
// without an account number the payee's; a deleted payee's returns go from
// every return table. Each runs in one transaction, or joins the caller's.
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/keys.h"
#include "data/dbbatch.h"
#include "payees/payeerecord.h"

namespace payees {

// rec as stored (see Normalised); ControlID is the account number that fills
// empty account columns. True when every table was written (or the record
// has no payee number, so there is nothing to write).
[[nodiscard]] bool PropagatePayee(const PayeeRecord &rec);
// Many payees of one payer at once (by number), each written into the payee
// columns of his returns as PropagatePayee writes him (not his account
// number): the returns of every type of those whose numbers `among` gives
// (a subquery of them), by one read and one write a table, in the
// caller's unit; the returns `left` names keep what they hold. False,
// with the batch failed, when a statement failed. `types`, where given, are
// the types they may hold a return of (see TypesHeldAmong), asked once by a
// caller that writes them a few at a time.
//
// The caller's own returns of one type (by its code), which hold what the
// save would write already: those of the type numbered above `above`
// (rowids; 0: every one of the type). No code: none. `but`, where given,
// a subquery of the payees whose returns of the type are written all the
// same: the save gives them what their records hold and the caller's
// returns lack.
struct ReturnLeft {
  QString code;
  qint64 above = 0;
  QString but;
  // Of the returns of type `table`: nullopt where every one is left; else
  // the condition a statement over them adds to keep to those not left
  // (empty: none is left), its value appended to `params`.
  std::optional<QString> KeptOf(const QString &table, sql::Params &params) const;
};
// What PropagatedColumns gives payees of a type, by its code and the
// payee's number: made once for a payee both judged and written.
using CopiedColumns = std::map<std::pair<QString, int>, std::vector<std::pair<QString, QString>>>;
// `made`, where given, holds what PropagatedColumns gave some of them for
// the records in `recs` (their judgement's): those are written from it.
[[nodiscard]] bool PropagatePayees(DBBatch &batch, PayerId companyId, const std::map<int, PayeeRecord> &recs,
                                   const QString &among, const ReturnLeft &left = {},
                                   const QSet<QString> *types = nullptr, const CopiedColumns *made = nullptr);
// The names alone of each payee, as PropagatePayees places them, into his
// returns of one type (by its code) numbered above `above` (rowids) that
// carry other names than his record gives, letter case among them: those
// of every payee, or (everyPayee false) of those holding more than one of
// them (a payee made from one holds its names). One read of them, each
// beside his record, and one write of those that differ, in the caller's
// unit. `numbers`, where given, keeps to the payees numbered from its first
// to its last (both held), read by them; `only`, where given (with
// everyPayee), to the payees of those numbers (in order, each once), each
// read by his number. False, with the batch failed, when a statement
// failed.
using PayeeNumbers = std::pair<qint64, qint64>;
[[nodiscard]] bool PropagatePayeeNames(DBBatch &batch, PayerId companyId, const QString &code, qint64 above,
                                       bool everyPayee, const std::optional<PayeeNumbers> &numbers = std::nullopt,
                                       const std::vector<qint64> *only = nullptr);
// What that save writes into the payee columns of the payee's returns of a
// type (by its code): each column with its value; nothing for a type whose
// returns keep their own (W2C).
std::vector<std::pair<QString, QString>> PropagatedColumns(const QString &code, const PayeeRecord &rec);
// His record with what a return of the type (by its code) shows of him,
// `shown` giving each of its recipient columns as the return holds it, in
// the place of what his record gives it where the two differ (letter for
// letter, blanks at the ends aside): his names, placed back as the type
// places them; his street (a type of one street line: that line alone);
// his city line, read as a city, state and ZIP code in the states; his
// TIN. `changed`: any differed. `cityUnread`: the city line differs and
// reads as no US city line, and his record keeps his own.
struct ShownRecord {
  PayeeRecord record;
  bool changed = false;
  bool cityUnread = false;
};
ShownRecord RecordAsShown(const QString &code, const PayeeRecord &held,
                          const std::function<QString(const QString &column)> &shown);
// The types (their codes, as the form table spells them) of which the
// payee holds a return among those his save rewrites, asked in one
// statement; nothing when that could not be read. A type he holds none of
// costs his save and its judgement nothing.
std::optional<QSet<QString>> TypesHeld(PayerId companyId, int persId);
// The same of many payees at once, those whose numbers `among` gives (a
// subquery of them): the types any of them holds a return of, a type the
// payer holds none of asked no more.
std::optional<QSet<QString>> TypesHeldAmong(PayerId companyId, const QString &among);
// While one lives, TypesHeld of the payer's recipients is answered from
// what it read once when it began, a statement for each table (a roll-over
// that saves recipient after recipient of one payer asks for each, most of
// whom hold none). No return of the payer may be added or deleted while
// it lives; scopes do not nest.
class TypesHeldScope {
 public:
  explicit TypesHeldScope(PayerId companyId);
  ~TypesHeldScope();
  TypesHeldScope(const TypesHeldScope &) = delete;
  TypesHeldScope &operator=(const TypesHeldScope &) = delete;
};
// Deletes the payee's rows from every return table.
[[nodiscard]] bool DeletePayeeReturns(PayerId companyId, int persId);

}  // namespace payees
