#include "data/ui/reportrunners.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <utility>

#include "data/appinfo.h"
#include "data/statements.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"

namespace richconst {

namespace {

QString &folderSetting() {
  static QString folder;
  return folder;
}

// The run-time errors the runners raise themselves, numbered as the
// program's messages show them.
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;
constexpr int kObjectNotSet = 91;

struct Failure {
  int number = 0;
  QString description;
};

// The busy pointer from the start of a run until the run is handed over.
class BusyPointer {
 public:
  BusyPointer() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  }
  ~BusyPointer() { restore(); }
  void restore() {
    if (active_ && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = true;
};

// An offset text read as a number of twips; a text that is none is a
// type mismatch, one beyond a 16-bit integer an overflow.
std::optional<Failure> offsetOf(const QString &text, int &out) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return Failure{kTypeMismatch, QStringLiteral("Type mismatch")};
  const double rounded = std::nearbyint(value);
  if (std::abs(rounded) > std::numeric_limits<qint16>::max()) return Failure{kOverflow, QStringLiteral("Overflow")};
  out = int(rounded);
  return std::nullopt;
}

// The layouts place each value where its box stands on the official form;
// the user's offsets move the forms from there, up and left as well as
// down and right.
std::optional<Failure> applyAlignment(const ReportChoices &c, report::Job &job) {
  int down = 0, next = 0, right = 0;
  if (auto f = offsetOf(c.offsetDown1, down)) return f;
  if (auto f = offsetOf(c.offsetDown2, next)) return f;
  if (auto f = offsetOf(c.offsetLeftRight, right)) return f;
  job.marginTop = down;
  job.marginLeft = right;
  job.nextFormDown = next;
  return std::nullopt;
}

// What a ReportRunScope keeps: the catalog of its folder and the layouts
// read, by path (a layout that could not be read is read again).
struct RunFiles {
  int depth = 0;
  std::optional<std::pair<QString, report::Catalog>> catalog;  // folder, catalog
  QHash<QString, report::Layout> layouts;
};

RunFiles &runFiles() {
  static RunFiles files;
  return files;
}

report::Catalog catalogOf(const QString &folder) {
  RunFiles &files = runFiles();
  if (files.depth == 0) return report::Catalog::load(folder);
  if (!files.catalog || files.catalog->first != folder) files.catalog.emplace(folder, report::Catalog::load(folder));
  return files.catalog->second;
}

std::optional<report::Layout> layoutAt(const QString &path, QString *error) {
  RunFiles &files = runFiles();
  if (files.depth == 0) return report::loadLayout(path, error);
  auto it = files.layouts.constFind(path);
  if (it != files.layouts.constEnd()) return *it;
  auto layout = report::loadLayout(path, error);
  if (layout) files.layouts.insert(path, *layout);
  return layout;
}

std::optional<Failure> loadJob(const QString &reportName, bool truncateTin, report::Job &job) {
  QString error;
  const report::Catalog catalog = catalogOf(ReportFolder());
  const auto entry = catalog.find(reportName);
  if (!entry)
    return Failure{report::UnknownReport, QStringLiteral("The report %1 is not known.").arg(reportName)};
  const auto layout = layoutAt(catalog.layoutPath(*entry), &error);
  if (!layout)
    return Failure{report::LayoutUnreadable,
                   QStringLiteral("The layout of the report %1 cannot be read: %2").arg(reportName, error)};
  job.layout = *layout;
  job.paper = entry->paper;
  job.caption = entry->caption;
  job.truncatesTin = truncateTin;
  // Named after the form and copy until the rows name the payer (below),
  // never after the layout's file.
  job.title = entry->copy.isEmpty() ? layout->name : layout->name + QStringLiteral(" Copy ") + entry->copy;
  return std::nullopt;
}

// The payer of the rows, when they all have the same one: the form's title
// names it, so the preview and the saved file say whose forms they are.
// Found as the rows come, for a preview that shows before its last rows.
class PayerOfRows {
 public:
  explicit PayerOfRows(const QStringList &columns) {
    for (const char *column : {"P_NAME", "E_NAME"}) {
      at_ = columns.indexOf(QString::fromLatin1(column), 0);
      if (at_ >= 0) return;
    }
  }
  void see(const report::RowList &rows, qsizetype from) {
    if (at_ < 0) return;
    for (qsizetype r = from; r < rows.size() && !mixed_; ++r) {
      const QString name = rows.cell(r, at_).simplified();
      if (name.isEmpty()) continue;
      if (!payer_.isEmpty() && name.compare(payer_, Qt::CaseInsensitive) != 0) mixed_ = true;
      else payer_ = name;
    }
  }
  QString title(const QString &base) const {
    return mixed_ || payer_.isEmpty() ? base : base + QStringLiteral(" - ") + payer_;
  }

 private:
  qsizetype at_ = -1;
  QString payer_;
  bool mixed_ = false;
};

void namePayer(report::Job &job) {
  PayerOfRows payer(job.rows.columns);
  payer.see(job.rows.values, 0);
  job.title = payer.title(job.title);
}

// The columns a job reads of its rows: those the layout prints and the
// payer's name, which titles the job.
QStringList usedColumns(const report::Layout &layout) {
  QStringList used{QStringLiteral("P_NAME"), QStringLiteral("E_NAME")};
  for (const report::Field &f : layout.fields)
    used << f.column.split(QLatin1Char(' '), Qt::SkipEmptyParts) << f.maskedColumn;
  return used;
}

// The used columns of a table or view, quoted for a select list, in the
// order they were written: only those are read, so a list of many rows
// keeps no more than it shows.
std::optional<Failure> usedOf(const QString &source, const QStringList &used, QString &columns) {
  sql::Database *db = ::db().GetDBHandle();
  // Saved query names may begin with a digit ("99MISC_Info").
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!db || !plainName.match(source).hasMatch() || !db->hasTableOrView(source))
    return Failure{report::SourceMissing, QStringLiteral("The table %1 does not exist.").arg(source)};
  try {
    QStringList read;
    for (const QString &c : db->forwardQuery(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(source))->fieldNames())
      if (used.contains(c, Qt::CaseInsensitive)) read << sql::quoteIdentifier(c);
    if (read.isEmpty()) read << QStringLiteral("*");
    columns = read.join(QStringLiteral(", "));
  } catch (const sql::Error &e) {
    return Failure{e.number(), e.text()};
  }
  return std::nullopt;
}

// The statement that reads the used columns of a table or view.
std::optional<Failure> selectUsed(const QString &source, const QStringList &used, QString &select) {
  QString columns;
  if (auto f = usedOf(source, used, columns)) return f;
  select = QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns, source);
  return std::nullopt;
}

std::optional<Failure> readRows(const QString &source, const QStringList &used, report::Rows &rows) {
  QString select;
  if (auto f = selectUsed(source, used, select)) return f;
  sql::Database *db = ::db().GetDBHandle();
  try {
    // The rows are stepped: the job keeps the only copy of them, and the
    // pages read (and the view's sort) pass through a small page cache.
    sql::PageCacheScope readOnce(*db, sql::PageCacheScope::kReadOnceKib);
    auto cursor = db->forwardQuery(select);
    rows.columns = cursor->fieldNames();
    for (; !cursor->eof(); cursor->moveNext()) {
      QStringList row;
      row.reserve(cursor->fieldCount());
      for (int i = 0; i < cursor->fieldCount(); ++i) row << cursor->text(i);
      rows.values.append(row);
    }
  } catch (const sql::Error &e) {
    return Failure{e.number(), e.text()};
  }
  return std::nullopt;
}

// The job's rows: those given (a run's rows read once), or its layout's
// table or view read now.
std::optional<Failure> loadRows(report::Job &job, const report::Rows *given) {
  if (given) job.rows = *given;
  else if (auto f = readRows(job.layout.source, usedColumns(job.layout), job.rows)) return f;
  if (job.rows.values.isEmpty())
    return Failure{report::SourceEmpty, QStringLiteral("The table %1 has no rows to print.").arg(job.layout.source)};
  namePayer(job);
  return std::nullopt;
}

void previewError(const Failure &f) {
  prompt::msgBox(QStringLiteral("Reports returned the following error: ") + QChar(13) + QString::number(f.number) +
                     QStringLiteral("   ") + f.description,
                 prompt::OKOnly, appinfo::kAppTitle);
}

void printError(const Failure &f) {
  prompt::msgBox(f.number == kObjectNotSet
                     ? QStringLiteral("Please check your printer setup for Vantrel.")
                     : QStringLiteral("Error # ") + QString::number(f.number) + QStringLiteral(" - ") + f.description,
                 prompt::OKOnly, appinfo::kAppTitle);
}

// Shows the job as its rows come: at once, with the rows read so far, while
// the rest are read on.
bool showReadingOn(report::Job &job, const RowStream &rows, BusyPointer &busy) {
  job.rows.columns = rows.columns;
  report::Feed fed = report::Feed::More;
  while (fed == report::Feed::More && job.rows.values.isEmpty()) fed = rows.more(job.rows.values);
  if (fed == report::Feed::Stop) return false;
  if (job.rows.values.isEmpty()) {
    previewError({report::SourceEmpty, QStringLiteral("The table %1 has no rows to print.").arg(job.layout.source)});
    return false;
  }
  const QString title = job.title;
  PayerOfRows payer(job.rows.columns);
  payer.see(job.rows.values, 0);
  const auto named = [&](report::Job &j) { j.title = payer.title(title); };
  busy.restore();
  if (fed == report::Feed::Done) {
    named(job);
    report::preview(job);
    return true;
  }
  return report::preview(job, [&](report::Job &j) {
    const qsizetype from = j.rows.values.size();
    const report::Feed more = rows.more(j.rows.values);
    payer.see(j.rows.values, from);
    if (more == report::Feed::Done) named(j);
    return more;
  });
}

// The used columns of a table or view read a few rows at a time, for a
// preview that shows its first page before the last rows are read. The
// pages read pass through a small page cache.
//
// A saved query that sorts its rows would sort every printed column of
// every row before giving its first. Given its statement with each row's
// key beside its columns, the first rows are found by sorting the keys
// alone and then read one by one by key; the rest are the saved query's
// own rows after those, read on once the window shows. The engine's sort
// keeps rows of equal sort values in the order it met them, and both
// reads meet the rows in the same order, so they agree on every row.
class TableRows {
 public:
  std::optional<Failure> open(const QString &source, const QStringList &used, const KeyedList *keyed = nullptr) {
    QString columns;
    if (auto f = usedOf(source, used, columns)) return f;
    select_ = QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns, source);
    sql::Database *db = ::db().GetDBHandle();
    try {
      cache_ = std::make_unique<sql::PageCacheScope>(*db, sql::PageCacheScope::kReadOnceKib);
      if (keyed && columns != QLatin1String("*")) {
        keyed_ = *keyed;
        byKey_ = QStringLiteral("SELECT %1 FROM (%2) WHERE %3 = ?").arg(columns, keyed->select, sql::quoteIdentifier(kRowKey));
        columns_ = db->forwardQuery(select_ + QStringLiteral(" LIMIT 0"))->fieldNames();
      } else {
        cursor_ = db->forwardQuery(select_);
        columns_ = cursor_->fieldNames();
      }
    } catch (const sql::Error &e) {
      return Failure{e.number(), e.text()};
    }
    return std::nullopt;
  }
  RowStream stream() {
    return {columns_, [this](report::RowList &into) { return next(into); }};
  }

 private:
  static constexpr int kRows = 200;

  report::Feed next(report::RowList &into) {
    try {
      if (keyed_) return firstByKey(into);
      sql::Database *db = ::db().GetDBHandle();
      if (!cursor_) {
        cursor_ = db->forwardQuery(select_);
        for (int i = 0; i < read_ && !cursor_->eof(); ++i) cursor_->moveNext();
      }
      for (int i = 0; i < kRows && !cursor_->eof(); ++i, cursor_->moveNext()) appendRow(into, *cursor_);
      return cursor_->eof() ? report::Feed::Done : report::Feed::More;
    } catch (const sql::Error &e) {
      previewError({e.number(), e.text()});
      return report::Feed::Stop;
    }
  }

  report::Feed firstByKey(report::RowList &into) {
    sql::Database *db = ::db().GetDBHandle();
    const KeyedList keyed = *std::exchange(keyed_, std::nullopt);
    QVariantList keys;
    {
      auto sorted = db->forwardQuery(
          QStringLiteral("SELECT %1 FROM (%2)").arg(sql::quoteIdentifier(kRowKey), keyed.select), keyed.params);
      for (; keys.size() < kRows && !sorted->eof(); sorted->moveNext()) keys << sorted->value(0);
    }
    for (const QVariant &key : keys) {
      auto row = db->forwardQuery(byKey_, sql::Params(keyed.params) << key);
      if (!row->eof()) appendRow(into, *row);
    }
    read_ = int(keys.size());
    return keys.size() < kRows ? report::Feed::Done : report::Feed::More;
  }

  // The cursor's row into the list: a stored text as its bytes lie, any
  // other value as its text.
  static void appendRow(report::RowList &into, sql::ForwardCursor &cursor) {
    into.beginRow();
    for (int c = 0; c < cursor.fieldCount(); ++c) {
      if (const std::optional<QByteArrayView> stored = cursor.storedText(c)) into.appendCell(*stored);
      else into.appendCell(cursor.text(c).toUtf8());
    }
  }

  std::unique_ptr<sql::PageCacheScope> cache_;
  std::unique_ptr<sql::ForwardCursor> cursor_;
  QString select_, byKey_;
  std::optional<KeyedList> keyed_;
  int read_ = 0;  // the rows read by key, which the saved query's own read passes over
  QStringList columns_;
};

// The job of a preview, its alignment applied; false when it cannot run (the
// user was told where there is something to tell).
bool previewJob(const QString &reportName, bool truncateTin, const ReportChoices *alignment, report::Job &job) {
  if (auto f = loadJob(reportName, truncateTin, job)) {
    previewError(*f);
    return false;
  }
  // A bad offset ends the preview before the report runs; the engine holds
  // no error then, so nothing is shown.
  return !(alignment && applyAlignment(*alignment, job));
}

bool runPreview(const QString &reportName, bool truncateTin, const ReportChoices *alignment,
                const report::Rows *rows = nullptr, const KeyedList *keyed = nullptr) {
  BusyPointer busy;
  report::Job job;
  if (!previewJob(reportName, truncateTin, alignment, job)) return false;
  if (rows) {
    if (auto f = loadRows(job, rows)) {
      previewError(*f);
      return false;
    }
    busy.restore();
    report::preview(job);
    return true;
  }
  // The layout's table is read on while the window shows its first pages.
  TableRows table;
  if (auto f = table.open(job.layout.source, usedColumns(job.layout), keyed)) {
    previewError(*f);
    return false;
  }
  return showReadingOn(job, table.stream(), busy);
}

// A preview whose rows are handed on as they are read: it shows as soon as
// its first rows are in.
bool runPreview(const QString &reportName, bool truncateTin, const ReportChoices *alignment, const RowStream &rows) {
  BusyPointer busy;
  report::Job job;
  if (!previewJob(reportName, truncateTin, alignment, job)) return false;
  return showReadingOn(job, rows, busy);
}

// The document that printed jobs go into: the one of a PrintDocumentScope,
// or one for a single job.
struct OpenDocument {
  int depth = 0;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<report::Document> document;
  bool declined = false;  // the user chose not to save a PDF: nothing more is asked
};

OpenDocument &openDocument() {
  static OpenDocument open;
  return open;
}

// With no printer on the computer at all, the jobs can still be kept as a
// PDF file to print elsewhere. After a yes each print asks only for its
// file; after a no nothing is printed and the user is told why, once a
// document, and the next print asks again (the printer setup says that
// printing offers a PDF, so a no stands for this print only). A
// document's file is asked once.
std::optional<Failure> startPdf(const report::Job &job, OpenDocument &open) {
  std::optional<bool> pdf = platform::pdfInsteadOfPrinter();
  const bool asked = !pdf;
  if (asked) {
    pdf = prompt::msgBox(QStringLiteral("No printer is installed on this computer.") + QChar(13) + QChar(13) +
                             QStringLiteral("Do you want to save the forms as a PDF file instead?"),
                         prompt::YesNo | prompt::Question, appinfo::kAppTitle) == prompt::Yes;
    if (*pdf) platform::setPdfInsteadOfPrinter(true);
  }
  const auto path = *pdf ? prompt::saveFileName(QStringLiteral("Save as PDF"),
                                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                QStringLiteral("PDF files (*.pdf)"),
                                                report::SafeFileName(job.title) + ".pdf")
                         : std::nullopt;
  if (!path) {
    // The run stops here and says why, once; inside a document the later
    // jobs follow without a word.
    open.declined = open.depth > 0;
    if (*pdf || asked) {
      prompt::msgBox(*pdf ? QStringLiteral("Nothing was printed: no PDF file was chosen.")
                          : QStringLiteral("Nothing was printed: no printer is installed on this computer, and the "
                                           "forms were not saved as a PDF file."),
                     prompt::OKOnly | prompt::Information, appinfo::kAppTitle);
      return Failure{};
    }
    return Failure{kObjectNotSet, QStringLiteral("Object variable or With block variable not set")};
  }
  open.document = std::make_unique<report::Document>(*path);
  return std::nullopt;
}

// Ends the open document; a failure is told as a PDF's or a printer's is.
bool finishDocument(OpenDocument &open) {
  const bool toPdf = !open.printer;
  const report::Outcome outcome = open.document ? open.document->finish() : report::Outcome{};
  open.document.reset();
  open.printer.reset();
  open.declined = false;
  if (outcome) return true;
  if (toPdf) prompt::msgBox(outcome.description, prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
  else printError({outcome.error, outcome.description});
  return false;
}

bool runPrint(const QString &reportName, const ReportChoices &c, bool align, const report::Rows *rows = nullptr) {
  BusyPointer busy;
  report::Job job;
  auto fail = [](const Failure &f) {
    printError(f);
    return false;
  };
  if (auto f = loadJob(reportName, c.truncateTin, job)) return fail(*f);
  if (align)
    if (auto f = applyAlignment(c, job)) return fail(*f);
  OpenDocument &open = openDocument();
  const bool toPdf = open.document ? !open.printer : !c.printer || platform::findPrinter(*c.printer).isNull();
  if (!open.document) {
    if (toPdf && !platform::installedPrinterNames().isEmpty())
      return fail({kObjectNotSet, QStringLiteral("Object variable or With block variable not set")});
    if (toPdf && open.declined) return false;
  }
  if (auto f = loadRows(job, rows)) return fail(*f);
  if (!open.document) {
    if (toPdf) {
      busy.restore();
      if (auto f = startPdf(job, open)) return f->number ? fail(*f) : false;
    } else {
      open.printer = std::make_unique<QPrinter>(platform::findPrinter(*c.printer), QPrinter::HighResolution);
      open.printer->setCopyCount(1);
      open.printer->setCollateCopies(true);
      open.document = std::make_unique<report::Document>(*open.printer);
    }
  }
  const report::Outcome outcome = open.document->add(job);
  busy.restore();
  if (!outcome) {
    open.document.reset();
    open.printer.reset();
    if (toPdf) {
      prompt::msgBox(outcome.description, prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
      return false;
    }
    return fail({outcome.error, outcome.description});
  }
  // A job outside a scope is its own document.
  return open.depth > 0 || finishDocument(open);
}

}  // namespace

std::optional<QString> SaveTaxFormsPdf(const QString &reportName, const ReportChoices &c, const QString &path,
                                       const report::Rows *rows) {
  report::Job job;
  const bool blank = c.paper == ReportChoices::Paper::Blank;
  auto failed = [&]() -> std::optional<Failure> {
    if (auto f = loadJob(reportName, c.truncateTin, job)) return f;
    if (!blank)
      if (auto f = applyAlignment(c, job)) return f;
    if (auto f = loadRows(job, rows)) return f;
    const report::Outcome outcome = report::renderPdf(job, path);
    if (!outcome) return Failure{outcome.error, outcome.description};
    return std::nullopt;
  }();
  // Told in words alone, as every other failure of a tool is: what happened
  // and to which file, never the engine's number.
  if (failed) return failed->description;
  return std::nullopt;
}

std::optional<QString> ReadReportRows(const QString &reportName, report::Rows &rows) {
  report::Job job;
  if (auto f = loadJob(reportName, false, job)) return f->description;
  if (auto f = loadRows(job, nullptr)) return f->description;
  rows = std::move(job.rows);
  return std::nullopt;
}

PrintDocumentScope::PrintDocumentScope() { ++openDocument().depth; }

PrintDocumentScope::~PrintDocumentScope() {
  OpenDocument &open = openDocument();
  if (--open.depth == 0) finishDocument(open);
}

bool PrintDocumentScope::finish() {
  OpenDocument &open = openDocument();
  return open.depth > 1 || finishDocument(open);
}

ReportRunScope::ReportRunScope() { ++runFiles().depth; }

ReportRunScope::~ReportRunScope() {
  RunFiles &files = runFiles();
  if (--files.depth > 0) return;
  files.catalog.reset();
  files.layouts.clear();
}

QString ReportFolder() {
  return folderSetting().isEmpty() ? platform::programFolder() + QStringLiteral("Reports") : folderSetting();
}

void SetReportFolder(const QString &folder) { folderSetting() = folder; }

bool PreviewTaxForms(const QString &reportName, const ReportChoices &choices, const report::Rows *rows) {
  const bool prePrinted = choices.paper != ReportChoices::Paper::Blank;
  return runPreview(reportName, choices.truncateTin, prePrinted ? &choices : nullptr, rows);
}

bool PreviewTaxForms(const QString &reportName, const ReportChoices &choices, const RowStream &rows) {
  const bool prePrinted = choices.paper != ReportChoices::Paper::Blank;
  return runPreview(reportName, choices.truncateTin, prePrinted ? &choices : nullptr, rows);
}

bool PrintTaxForms(const QString &reportName, const ReportChoices &choices, const report::Rows *rows) {
  return runPrint(reportName, choices, choices.paper != ReportChoices::Paper::Blank, rows);
}

bool PrintTaxFormsPlain(const QString &reportName, const ReportChoices &choices, const report::Rows *rows) {
  return runPrint(reportName, choices, false, rows);
}

namespace {

// The one table a run's reports read, and the columns they print added to
// those asked for.
std::optional<Failure> runTable(const QStringList &reportNames, QString &source, QStringList &used) {
  for (const QString &name : reportNames) {
    report::Job job;
    if (auto f = loadJob(name, false, job)) return f;
    if (!source.isEmpty() && job.layout.source.compare(source, Qt::CaseInsensitive) != 0)
      return Failure{report::SourceMissing,
                     QStringLiteral("The reports %1 read more than one table.").arg(reportNames.join(QStringLiteral(", ")))};
    source = job.layout.source;
    used << usedColumns(job.layout);
  }
  return std::nullopt;
}

}  // namespace

struct RunRowReader::Open {
  std::unique_ptr<sql::PageCacheScope> cache;
  std::unique_ptr<sql::ForwardCursor> cursor;
};

RunRowReader::RunRowReader() = default;
RunRowReader::~RunRowReader() = default;

bool RunRowReader::open(const QStringList &reportNames, const QStringList &columns, bool preview) {
  const auto failed = [&]() -> std::optional<Failure> {
    QString source;
    QStringList used = columns;
    if (auto f = runTable(reportNames, source, used)) return f;
    if (auto f = selectUsed(source, used, select_)) return f;
    sql::Database *db = ::db().GetDBHandle();
    try {
      columns_ = db->forwardQuery(select_ + QStringLiteral(" LIMIT 0"))->fieldNames();
    } catch (const sql::Error &e) {
      return Failure{e.number(), e.text()};
    }
    return std::nullopt;
  }();
  if (!failed) return true;
  if (preview) previewError(*failed);
  else printError(*failed);
  return false;
}

void RunRowReader::close() {
  open_.reset();
  keptFirst_ = -1;
  kept_ = {};
}

bool RunRowReader::read(int first, int count, report::RowList &into) {
  if (count <= 0) return true;
  if (keptFirst_ >= 0 && first >= keptFirst_ && first + count <= keptFirst_ + kept_.size()) {
    for (int i = first - keptFirst_; i < first - keptFirst_ + count; ++i) into.append(kept_[i]);
    return true;
  }
  sql::Database *db = ::db().GetDBHandle();
  if (!db) return false;
  try {
    // Rows before the cursor are read anew from the start: a run asks for
    // them again only when it prints another copy of the same returns.
    if (!open_ || first < at_) {
      open_ = std::make_unique<Open>();
      open_->cache = std::make_unique<sql::PageCacheScope>(*db, sql::PageCacheScope::kReadOnceKib);
      open_->cursor = db->forwardQuery(select_ + QStringLiteral(" LIMIT -1 OFFSET ?"), {first});
      at_ = first;
    }
    sql::ForwardCursor &cursor = *open_->cursor;
    for (; at_ < first && !cursor.eof(); ++at_) cursor.moveNext();
    keptFirst_ = first;
    kept_ = {};
    for (int i = 0; i < count && !cursor.eof(); ++i, ++at_, cursor.moveNext()) {
      QStringList row;
      row.reserve(cursor.fieldCount());
      for (int c = 0; c < cursor.fieldCount(); ++c) row << cursor.text(c);
      kept_.append(row);
    }
  } catch (const sql::Error &) {
    open_.reset();
    keptFirst_ = -1;
    kept_ = {};
    return false;
  }
  for (const QStringList &row : kept_) into.append(row);
  return true;
}

std::vector<report::CutText> CutTexts(const QString &reportName, const report::Rows &rows) {
  report::Job job;
  if (loadJob(reportName, false, job)) return {};
  job.rows = rows;
  return report::cutTexts(job);
}

// Lists always come from the truncated-TIN set and take no alignment.
bool PreviewListReport(const QString &reportName) { return runPreview(reportName, false, nullptr); }

bool PreviewListReport(const QString &reportName, const KeyedList &keyed) {
  return runPreview(reportName, false, nullptr, nullptr, &keyed);
}

}  // namespace richconst
