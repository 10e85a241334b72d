#pragma once
// The four report runners: every form and list the program previews or
// prints goes through one of them. The caller fills the print tables and
// saved queries first and names the report; the runner finds its layout in
// the report catalog, applies the user's alignment offsets on pre-printed
// paper, reads the rows and shows, prints or reports the failure.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/render.h"
#include "platform/sqldatabase.h"

namespace richconst {

// The print screen's choices that a run depends on, read at the moment of
// the run.
struct ReportChoices {
  // The TIN printed truncated: set for a job of the recipient's copies
  // when the user asked for only the last four digits on them.
  bool truncateTin = false;
  enum class Paper { PrePrinted, Outsource, Blank };
  Paper paper = Paper::PrePrinted;
  // Alignment offsets in twips, as decimal text: how far every form moves
  // down and right from where its layout places it, and how much further
  // each later form of a sheet moves down than the one before.
  QString offsetDown1 = QStringLiteral("0");
  QString offsetDown2 = QStringLiteral("0");
  QString offsetLeftRight = QStringLiteral("0");
  // The tax-form printer's name; nothing when none was chosen.
  std::optional<QString> printer;
};

// With rows, the job prints those (a run's rows read by RunRowReader)
// in place of reading its table.
bool PreviewTaxForms(const QString &reportName, const ReportChoices &choices, const report::Rows *rows = nullptr);
bool PrintTaxForms(const QString &reportName, const ReportChoices &choices, const report::Rows *rows = nullptr);
bool PrintTaxFormsPlain(const QString &reportName, const ReportChoices &choices, const report::Rows *rows = nullptr);
// A preview's rows handed on as they are read, so that its first page
// shows before the last rows are in: their columns, and a call that
// appends the next few rows and says whether more follow.
struct RowStream {
  QStringList columns;
  std::function<report::Feed(report::RowList &into)> more;
};
bool PreviewTaxForms(const QString &reportName, const ReportChoices &choices, const RowStream &rows);
// The rows of a print run read as its jobs need them, a few at a time, kept
// out of memory: the columns the named reports print, and those asked for,
// of every row of the one table they read. Rows asked for in the order written are read on from
// where the last read stopped; the last ones read are kept for a job that
// asks for them, or some of them, again.
class RunRowReader {
 public:
  RunRowReader();
  ~RunRowReader();
  RunRowReader(const RunRowReader &) = delete;
  RunRowReader &operator=(const RunRowReader &) = delete;
  // Finds the reports' table and columns; a failure is shown as a job's
  // would be (in a preview's words or a print's), false then.
  bool open(const QStringList &reportNames, const QStringList &columns, bool preview);
  const QStringList &columns() const { return columns_; }
  // Appends the rows [first, first + count) in the order written; false
  // when they cannot be read (the run's report then says why).
  bool read(int first, int count, report::RowList &into);
  // Lets go of the table, which may then be emptied or written.
  void close();

 private:
  struct Open;
  std::unique_ptr<Open> open_;
  QString select_;
  QStringList columns_;
  int at_ = 0;  // the row the cursor stands on
  int keptFirst_ = -1;
  report::RowList kept_;
};
// The texts of the rows that the report would cut to fit their places on
// the paper; nothing when the report cannot be read (its run says why).
std::vector<report::CutText> CutTexts(const QString &reportName, const report::Rows &rows);
bool PreviewListReport(const QString &reportName);
// A list whose saved query sorts its rows: the same saved query's statement
// (and its values), with each row's own key beside its columns in a column
// named kRowKey. The window then shows its first page without waiting for
// every row to be sorted; the rows and their order are the saved query's.
inline const QString kRowKey = QStringLiteral("RptRowKey");
struct KeyedList {
  QString select;
  sql::Params params;
};
bool PreviewListReport(const QString &reportName, const KeyedList &keyed);
// Writes the report as a run would print it (alignment offsets applied on
// pre-printed paper) into a PDF file, asking nothing; the failure, or
// nothing.
// With rows, the PDF holds those in place of its table's.
std::optional<QString> SaveTaxFormsPdf(const QString &reportName, const ReportChoices &choices, const QString &path,
                                       const report::Rows *rows = nullptr);
// The rows the report prints, read from its table as its run reads them;
// the failure, or nothing.
std::optional<QString> ReadReportRows(const QString &reportName, report::Rows &rows);

// While one lives, the report catalog and each layout are read once and
// shared by every job run meanwhile (the jobs of one print run). Scopes
// nest; the outermost one forgets what was read, so a later run sees
// files changed in between.
class ReportRunScope {
 public:
  ReportRunScope();
  ~ReportRunScope();
  ReportRunScope(const ReportRunScope &) = delete;
  ReportRunScope &operator=(const ReportRunScope &) = delete;
};

// While one lives, the jobs printed meanwhile go into one document: the
// printer gets the pages of them all as one submission, and with no
// printer on the computer the user is asked once whether to save them as
// a PDF file, which then holds every page. Scopes nest; the outermost one
// ends the document.
class PrintDocumentScope {
 public:
  PrintDocumentScope();
  ~PrintDocumentScope();
  PrintDocumentScope(const PrintDocumentScope &) = delete;
  PrintDocumentScope &operator=(const PrintDocumentScope &) = delete;
  // Ends the document now (the outermost scope only): false when the
  // printer or the file did not take it, which the user was told.
  bool finish();
};

// The folder of the report catalog and layouts; the program folder's
// "Reports" folder unless set.
QString ReportFolder();
void SetReportFolder(const QString &folder);

}  // namespace richconst
