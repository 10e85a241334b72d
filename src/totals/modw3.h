#pragma once
// The W-3 totals of a payer: built from its W-2s into the work table TempW3,
// and kept in step with its stored W3 rows (one per filing method: "P" for
// the W-2s filed on paper, "E" for the e-filed ones). One builder serves
// the three filings; each build runs in one transaction, so a failed step
// leaves TempW3 and W3 as they were.
//
// Counted W-2s: the payer's rows marked as counting on the W-3 (YEAR "X")
// that are not void, of the filing method (totals/counted.h: e-filed only
// where EFILE is 'Y'). The payer's name
// and address come from the payer record.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "forms/formdata/counted.h"
#include "platform/jetfunctions.h"
#include "totals/rowpass.h"

namespace modW3 {

enum class Filing { Paper, Efile, All };

inline const QString kTitle = QStringLiteral("W-3");
// CalculateAllW3 without counted W-2s.
inline const QString kMsgNoW3All = QStringLiteral("No W3 information for this company.");
// PrepareW3Record without a stored row.
inline const QString kMsgNoW3 = QStringLiteral("No W-3 information for this company.");

// What a paper or e-file build did to the payer's stored row.
enum class Stored {
  Failed,     // nothing kept (logged in SQLErrors)
  NoPayer,    // no payer key: TempW3 emptied only
  Created,
  Updated,
  Deleted,    // no counted W-2 of the method is left
  Unchanged,  // no counted W-2 and no stored row
};
// What a build or load for the W-3 screen left in TempW3.
enum class Shown {
  Failed,
  NoPayer,        // TempW3 emptied only
  NoInformation,  // TempW3 empty: the screen shows kMsgNoW3All / kMsgNoW3
  Loaded,         // TempW3 holds the payer's row
};

// The payer's e-file (FILING "E") and paper ("P") rows rebuilt from its W-2s.
Stored CalculateEfileW3(PayerId companyId);
Stored CalculatePaperW3(PayerId companyId);
// The paper row as the W-2 screen rebuilds it after a save, a payer choice
// or on closing. It differs from CalculatePaperW3 in three ways: the
// screen's paper W-3 has no advance EIC (a new row gets it empty, an update
// leaves the stored one alone); the 941, 943 and 944 boxes of every W3 row
// are marked by the first three characters of the payer's Type, so
// "941 Other" marks box 941; and every W3 row is left without nulls in its
// ADV_EIC, HIRE_WAGE, state, local and SICKPAYTX texts. Without a payer
// (0: no payer name on the screen) TempW3 is emptied and the W3 nulls are
// cleared, nothing else.
Stored W2ScreenPaperW3(PayerId companyId);
// W2ScreenPaperW3 then CalculateEfileW3, the null marks filled once. False
// when either failed. With `noEfiled` the caller knows the payer holds no
// W-2 marked e-filed: that build would find nothing to count or write, and
// only TempW3 is emptied and an e-file row left from before deleted in its
// place; so too where the paper build counted every W-2 the payer holds,
// the W-2s read once. A row made as the other method's went takes what
// the user completed in it (CarryTypedW3).
//
// With `old`, the payer's W-2s up to its row (those an import held before
// its own) were folded by the import's walk of them, and no counted column
// of one of them has changed since: the paper build reads only those after
// it, its sums begun from that fold, where its whole pass would read the
// W-2s in the order of their rows; elsewhere it reads them all.
struct OldW2s;
bool W2ScreenPaperAndEfileW3(PayerId companyId, bool noEfiled = false, const OldW2s *old = nullptr);
// What the W-2 screen's paper build counts over the payer's W-2s up to a
// row, folded by a walk of them made for another end.
struct OldW2s {
  qint64 lastOld = 0;  // the table's highest rowid as the walk ran
  totals::RowPass::Seed seed;
};
// The fold, named on the connection while it lives (the counting rule's
// and box 14's reads allowed the while). Column() is a column a walk of
// the payer's W-2s (alias w, every row of the payer in the order of their
// rows) adds to its statement, empty where the build cannot be folded so;
// Taken() what the walk folded once it has read every row.
class OldW2Fold {
 public:
  // Throws sql::Error where the engine refuses the name.
  OldW2Fold(sql::Database &db, const QString &name);
  ~OldW2Fold();
  const QString &Column() const { return column_; }
  std::optional<OldW2s> Taken(qint64 lastOld) const;

 private:
  struct Scopes;
  std::unique_ptr<Scopes> scopes_;
  sql::RowFold fold_;
  QString column_, aggregates_;
};
// Totals over all the payer's counted W-2s, with the kind boxes, into
// TempW3 only.
Shown CalculateAllW3(PayerId companyId);
// The payer's stored paper row into TempW3; for Efile, the e-file row as
// a rebuild would store it (its W-2s' totals beside what the user completed
// in the stored row), written by nothing.
Shown PrepareW3Record(PayerId companyId, Filing filing);

// TempW3's amounts but the state line's and the HIRE wages rewritten in
// stored form (empty for "0", else two decimals); without the advance EIC,
// ADV_EIC is left as its caller stored it.
bool FormatW3Totals(bool advanceEic = true);
// The number of the payer's counted W-2s of a stored row's own method, as
// statement text over the row of `w3Table` ("W3").
QString SqlFormCount(const QString &w3Table);

// Which W-2s (w) the row of `w3Table` counts, as statement text.
QString SqlCountedOfRow(const QString &w3Table);
// The counting rule's method of a filing.
counted::Method Method(Filing f);

// Box d, the street lines and the contact (name, telephone, fax, e-mail)
// of a row of `w3Table` as the payer record holds them, as statement text
// for an UPDATE's SET: every build writes them from there and the wage file
// reads them there, so a stored row shown or printed takes them afresh and
// none is written for it.
QString SqlPayerFactsW3(const QString &w3Table);
// The columns SqlPayerFactsW3 writes.
const QStringList &PayerFactColumnsW3();

// The boxes a W3 row keeps as the user typed them over the value its W-2s
// give: TYPED names them. Every rebuild works the others out again.
inline const QString kTypedSickPay = QStringLiteral("SICKPAYTX");  // box 14
inline const QString kTypedStateId = QStringLiteral("STATE_LN1");  // the State ID of box 15
// Beside box 14 typed: some of the W-2s it was typed over have since moved
// to the other method's row (an upload or a reset of the e-file marks), so
// it no longer stands for the W-2s the row counts; the screen says so
// until the user saves the W-3 again.
inline const QString kTypedSickPayMoved = QStringLiteral("SICKPAYMOVED");
// Whether the row of `w3Table` marks `box` typed, as statement text.
QString SqlTyped(const QString &w3Table, const QString &box);
// Whether the row of `w3Table` keeps its box 14 over the W-2s' sum: typed,
// or stored by an earlier version (TYPED null) with a value other than
// `sum` (statement text of the W-2s' sum).
QString SqlKeepsSickPay(const QString &w3Table, const QString &sum);
// What the view of both methods shows of a box the user completes beside
// the W-2s' totals (boxes a, h and 13), as statement text over the row of
// `w3Table` and the payer's stored rows: the one value of the rows that hold
// one (the paper row's where only it does); null where none does or they
// differ. The view, its save
// (which writes such a box only where the user changed it) and the paper of
// chosen W-2s read this one.
QString SqlCompletedAllW3(const QString &w3Table, const QString &column);
// Box 14 the view of both methods shows, as statement text over the row of
// `w3Table` and the payer's stored rows: the one value every row keeps
// alike (typed, or stored by an earlier version), the sum of the rows' own
// where only some keep theirs, else `sum` (the W-2s' own).
QString SqlAllSickPayW3(const QString &w3Table, const QString &sum);
// Box 14 as the W-2s (w, rows of `table`: W2, or a print table of their
// copies) that `counted` names give it, as statement text of a value: the
// federal tax withheld of those marked third-party sick pay, two decimals
// ("" for none). Every road that sums them (the W-3's views and save, its
// paper, the wage file's Third_Party_Tax) takes this one.
QString SqlSickPaySum(const QString &counted, const QString &table = QStringLiteral("W2"));
// What one W-2 (a row named `w2`) gives box 14, as statement text: its
// federal tax withheld where it is marked third-party sick pay, else null.
// SqlSickPaySum sums it; a build summing every box in one pass over the
// W-2s sums it beside the others.
QString SqlSickPayTax(const QString &w2);
// The scope a statement that reads the rule is prepared in: the W-2's
// sick-pay mark is tested inside it alone (work::Scope::SickPayRule),
// whatever a statement elsewhere spells, as the engine names every column
// a statement reads.
class SickPayReading {
 public:
  SickPayReading() : scope_(work::Scope::SickPayRule) {}

 private:
  work::FactWriter scope_;
};
// Box 14 as the payer's counted W-2s of a filing give it: the federal tax
// withheld of those marked third-party sick pay, two decimals ("" for none).
std::optional<QString> SickPaySumW3(PayerId companyId, Filing filing);

// What the W-3 screen's row in TempW3 holds typed: the boxes TYPED names
// and the State ID stored.
struct ShownTyped {
  QStringList boxes;
  QString stateId;
};
std::optional<ShownTyped> ShownTypedW3(PayerId companyId);

// What a row the user completed holds beside its W-2s' totals: boxes a, h,
// 13 and 12b, box 14, the State ID and the typed mark.
struct TypedRow {
  QString filing;  // "P" or "E"
  QVariantList values;
  qint64 forms = 0;  // the W-2s it counted (box c)
};
// The payer's stored rows' completed boxes, read before a rebuild that may
// move their W-2s to the other method.
std::optional<std::vector<TypedRow>> TypedRowsW3(PayerId companyId);
// After the rebuild of both methods' rows: where one method's row was made
// as the other's went (all its W-2s moved, by an upload or a reset of the
// e-file marks), the new row takes what the user completed in the one that
// went; where only some moved, a row that kept box 14 typed over them is
// marked kTypedSickPayMoved. False when the write failed.
bool CarryTypedW3(PayerId companyId, const std::vector<TypedRow> &before, Stored efile, Stored paper);

// The print copy of a W-3 run (TempW3) with apostrophes for printing.
bool RestoreQuotesW3(const QString &printCopy = QStringLiteral("TempW3"));

}  // namespace modW3
