#include "print/ui/formpdf.h"

#include "payers/payerlist.h"
#include "data/statements.h"
#include "data/keys.h"
#include "data/ui/reportrunners.h"
#include "platform/transaction.h"
#include "print/printbuild.h"
#include "print/printquery.h"
#include "print/runplan.h"
#include "print/transmittals.h"
#include "print/ui/cutlines.h"

namespace print {

namespace {

sql::Database &Db() { return *db().GetDBHandle(); }

QList<PayerId> AllPayers() {
  const auto keys = payerlist::Keys();
  if (!keys) throw sql::Error(0, QStringLiteral("The payers could not be read"));
  return QList<PayerId>(keys->begin(), keys->end());
}

std::vector<ReturnKey> ReturnsOf(const PrintForm &form, PayerId payer) { return StoredReturns(form, payer); }

// The report's PDF of the rows its table holds, unless the paper cuts some
// of their texts and the request does not keep them.
std::optional<QString> SavePdf(const FormPdfRequest &r, const QString &code, const QString &reportName,
                               const richconst::ReportChoices &choices, QStringList *cut) {
  report::Rows rows;
  if (const std::optional<QString> failure = richconst::ReadReportRows(reportName, rows)) return failure;
  QStringList lines;
  print_ui::NoteCutTexts(code, reportName, rows, lines);
  if (cut) *cut << lines;
  if (!lines.isEmpty() && !r.keepCut)
    return lines.size() == 1 ? QStringLiteral("A text is longer than its box on the form and would be cut.")
                             : QStringLiteral("%1 texts are longer than their boxes on the form and would be cut.")
                                   .arg(lines.size());
  return richconst::SaveTaxFormsPdf(reportName, choices, r.path, &rows);
}

// The transmittals, which have no copies.
enum class Transmittal { W3, W3C, F1096 };

std::optional<Transmittal> TransmittalOf(const QString &form) {
  if (form.compare(QLatin1String("W3"), Qt::CaseInsensitive) == 0) return Transmittal::W3;
  if (form.compare(QLatin1String("W3C"), Qt::CaseInsensitive) == 0) return Transmittal::W3C;
  if (form == QLatin1String("1096")) return Transmittal::F1096;
  return std::nullopt;
}

// A transmittal of the first payer: the W-3 worked out from all its W-2s
// with every state's line, its W-3c of the year of its first saved W-3c
// with every state's line, or the 1096 summed over both filing methods
// from its saved 1096 rows.
std::optional<QString> WriteTransmittalPdf(const FormPdfRequest &r, Transmittal t, QStringList *cut) {
  const QString code = t == Transmittal::W3 ? QStringLiteral("W3") : t == Transmittal::W3C ? QStringLiteral("W3C")
                                                                                           : QStringLiteral("1096");
  if (!r.copy.isEmpty()) return QStringLiteral("The form %1 has no copy %2.").arg(code, r.copy);
  const QList<PayerId> payers = r.payers.isEmpty() ? AllPayers() : r.payers;
  if (payers.isEmpty()) return QStringLiteral("There is nothing to print.");
  sql::Transaction keepNothing(Db());
  bool built = false;
  if (t == Transmittal::W3) {
    const std::vector<ReturnKey> w2s = ReturnsOf(*FindPrintForm(QStringLiteral("W2")), payers.front());
    if (w2s.empty()) return QStringLiteral("There is nothing to print.");
    built = BuildChosenW3(payers.front(), w2s, QString());
  } else if (t == Transmittal::W3C) {
    auto year = Db().query(sql::Hold::FirstRow,
                           QStringLiteral("SELECT YR_CORR FROM W3C WHERE COMPFEDID = ? ORDER BY rowid LIMIT 1"),
                           {payers.front()});
    if (year->eof()) return QStringLiteral("There is nothing to print.");
    built = BuildPrintW3C(payers.front(), year->value(0).toString(), QString());
  } else {
    built = BuildPrint1096(payers.front(), Filing::All, QString());
  }
  if (!built) return QStringLiteral("The print rows of %1 could not be made.").arg(code);
  richconst::ReportChoices report;
  report.paper = r.blankPaper ? richconst::ReportChoices::Paper::Blank : richconst::ReportChoices::Paper::PrePrinted;
  QString name;
  switch (t) {
    case Transmittal::W3:
      name = r.blankPaper ? QStringLiteral("rptw3_ssa.rpt") : QStringLiteral("rptw3pre.rpt");
      break;
    case Transmittal::W3C:
      name = r.blankPaper ? kW3CBlankReport : kW3CPreReport;
      break;
    case Transmittal::F1096:
      name = r.blankPaper ? QStringLiteral("rpt1096laser.rpt") : QStringLiteral("rpt1096pre.rpt");
      break;
  }
  const std::optional<QString> failure = SavePdf(r, code, name, report, cut);
  keepNothing.rollback();
  return failure;
}

// The W-2 sheets of reduced forms, asked for by their layout's name as
// a copy; TwoUp for a single copy.
SheetLayout W2SheetOf(const QString &copy) {
  if (copy == QLatin1String("3HOR")) return SheetLayout::ThreeUp;
  if (copy == QLatin1String("4HOR")) return SheetLayout::FourHorizontal;
  if (copy == QLatin1String("4VERT")) return SheetLayout::FourBox;
  return SheetLayout::TwoUp;
}

}  // namespace

std::optional<QString> WriteFormPdf(const FormPdfRequest &r, QStringList *cut) {
  if (const std::optional<Transmittal> t = TransmittalOf(r.form)) return WriteTransmittalPdf(r, *t, cut);
  const PrintForm *form = FindPrintForm(r.form);
  const RunForm *plan = FindRunForm(r.form);
  if (!form || !plan) return QStringLiteral("The form %1 is not printed.").arg(r.form);
  const SheetLayout layout = plan->w2 ? W2SheetOf(r.copy) : SheetLayout::TwoUp;
  if (layout == SheetLayout::TwoUp && (r.copy.size() != 1 || !plan->copies.contains(r.copy)))
    return QStringLiteral("The form %1 has no copy %2.").arg(r.form, r.copy);
  RunChoices choices;
  choices.blankPaper = r.blankPaper;
  choices.layout = layout;
  choices.copies = layout == SheetLayout::TwoUp ? r.copy : QStringLiteral("BC2");
  // As the print screen starts: the recipient's copies show the last four
  // digits only.
  choices.recipientTinLast4 = true;
  sql::Transaction keepNothing(Db());
  // Every payer's returns in one print table, as the layouts read them.
  bool ok = ClearPrintTable(*form);
  std::vector<ReturnKey> all;
  for (PayerId payer : r.payers.isEmpty() ? AllPayers() : r.payers) {
    const std::vector<ReturnKey> keys = ReturnsOf(*form, payer);
    all.insert(all.end(), keys.begin(), keys.end());
    if (ok) ok = AddReturns(*form, payer, keys);
  }
  if (ok) ok = PrepareTempPrint(*form);
  if (!ok) return QStringLiteral("The print rows of %1 could not be made.").arg(r.form);
  const std::vector<PlannedJob> jobs = PlanJobs(*plan, choices, all);
  if (jobs.empty()) return QStringLiteral("There is nothing to print.");
  richconst::ReportChoices report;
  report.paper = r.blankPaper ? richconst::ReportChoices::Paper::Blank : richconst::ReportChoices::Paper::PrePrinted;
  report.truncateTin = jobs.front().truncatesTin;
  const std::optional<QString> failure = SavePdf(r, form->code, jobs.front().report, report, cut);
  keepNothing.rollback();
  return failure;
}

}  // namespace print
