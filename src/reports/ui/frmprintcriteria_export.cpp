// "Export": the chosen payer's (or every payer's) payers and payees, each
// to a file the user names, as comma-separated text or as a workbook.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/prompt.h"
#include "reports/exportdata.h"
#include "reports/ui/frmprintcriteria.h"
#include "reports/workbook.h"

namespace reports_ui {

namespace {

const QString kExportFailed = QStringLiteral("The payers and payees could not be read for the export. Nothing was "
                                             "exported; please try again.");
// Every box of the export is titled alike, whichever format is chosen.
const QString kExportTitle = QStringLiteral("Export Data");

}  // namespace

QString frmPrintCriteria::ProposedPayerFile() const {
  // The entry text is padded, so runs of spaces shrink to one, and slashes would read as folders:
  // "12-3456789   Hill/Dale Farm " becomes "12-3456789 Hill-Dale Farm".
  QString name = payerText_.simplified();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  name.replace(QLatin1Char('\\'), QLatin1Char('-'));
  return name;
}

// Reads one filled export table, asks for a file name and writes the file. The result is true only
// for a written file; an empty table, a cancelled dialog and a failure all give false, which stops
// cmdExport_Click.
bool frmPrintCriteria::ExportFile(const QString &table, bool csv) {
  const bool payers = table == reports::kExportPayer;
  const QString title = kExportTitle;
  const std::optional<reports::Sheet> sheet = reports::ReadExportTable(table);
  // No sheet means that the read failed, while a sheet without rows means that there is nothing to
  // export; each has its own message.
  if (!sheet) {
    prompt::msgBox(kExportFailed, prompt::OKOnly | prompt::Critical, title);
    return false;
  }
  if (sheet->rows.isEmpty()) {
    prompt::msgBox(payers ? QStringLiteral("No Payer Record Found.") : QStringLiteral("No Payee Record Found."),
                   prompt::OKOnly, title);
    return false;
  }
  const QString dialogTitle = payers ? (csv ? QStringLiteral("Export Payer File") : QStringLiteral("Export Payers File"))
                                     : QStringLiteral("Export Payees File");
  const QString extension = csv ? QStringLiteral("txt") : QStringLiteral("xlsx");
  const QString filter = csv ? QStringLiteral("Comma Separated Values (*.txt)")
                             : QStringLiteral("Microsoft Excel Worksheet (*.xlsx)");
  const QString proposed = (payers ? ProposedPayerFile() : QStringLiteral("Payees")) + QLatin1Char('.') + extension;
  std::optional<QString> path = prompt::saveFileName(
      dialogTitle, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter, proposed);
  // A cancelled dialog ends the export without a message.
  if (!path || path->isEmpty()) return false;
  // A name typed without an extension gets the one of the format, "Payers" becoming "Payers.txt";
  // a typed one, as in "Payers.csv", is kept.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + extension;

  QString error;
  bool written = false;
  {
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    written = csv ? reports::WriteFile(*path, reports::CsvText(reports::CsvTitle(table), *sheet), &error)
                  : reports::WriteWorkbook(*path, *sheet, &error);
    QApplication::restoreOverrideCursor();
  }
  // The normal pointer is back before the message box opens.
  if (!written) prompt::msgBox(error, prompt::OKOnly | prompt::Critical, title);
  return written;
}

void frmPrintCriteria::cmdExport_Click() {
  const bool csv = chkFormat->isChecked();
  // Both tables are filled before the first file is named. The payees' file is asked for only once
  // the payers' file is written, and the closing message needs both.
  if (!reports::FillExportTables(CurrentChoice())) {
    prompt::msgBox(kExportFailed, prompt::OKOnly | prompt::Critical, kExportTitle);
  } else if (ExportFile(reports::kExportPayer, csv) && ExportFile(reports::kExportPayee, csv)) {
    prompt::msgBox(QStringLiteral("Payer/Payee Information have been exported."),
                   prompt::OKOnly | (csv ? prompt::Exclamation : prompt::Information), kExportTitle);
  }
  // Reached on every path above, so the tables are cleared after a failure or a cancelled dialog
  // too.
  reports::ClearExportTables();
}

}  // namespace reports_ui
