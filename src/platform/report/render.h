#pragma once
// Renders a layout's rows onto pages: to a PDF file, to a printer, or into
// a preview window that can also save the job as a PDF.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/catalog.h"
#include "platform/report/layout.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QFile;
class QPdfWriter;
namespace platform {
class OutputFile;
}

namespace report {

// Rows of texts kept packed: the characters of every cell in one run and
// where each cell ends, so that a list of a hundred thousand rows holds
// little more than its text. A row reads back as the cells it was given.
class RowList {
 public:
  RowList() = default;
  void append(const QStringList &row);
  // A row given cell by cell in UTF-8, as a reader holds it: a row begun,
  // then each of its cells.
  void beginRow();
  void appendCell(QByteArrayView utf8);
  // Row `row` of another list added as it lies there, its cells' bytes
  // copied without being made texts.
  void appendRowOf(const RowList &from, qsizetype row);
  RowList &operator<<(const QStringList &row) {
    append(row);
    return *this;
  }
  qsizetype size() const { return qsizetype(rowStart_.size()); }
  bool isEmpty() const { return rowStart_.empty(); }
  QStringList operator[](qsizetype row) const;
  // One cell of a row, the others left unread; empty past the row's end.
  QString cell(qsizetype row, qsizetype column) const;

  class const_iterator {
   public:
    const_iterator(const RowList *list, qsizetype at) : list_(list), at_(at) {}
    QStringList operator*() const { return (*list_)[at_]; }
    const_iterator &operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const const_iterator &o) const { return at_ != o.at_; }

   private:
    const RowList *list_;
    qsizetype at_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  // Kept in small blocks (a deque's): a long list takes its room where the
  // program has memory free, such as a page cache let go of, rather than
  // as one large block of its own.
  std::deque<char> text_;         // the cells' text, UTF-8, one after another
  std::deque<quint32> cellEnd_;   // where each cell ends in text_
  std::deque<quint32> rowStart_;  // each row's first cell in cellEnd_
};

// The rows of a job, in the order they print.
struct Rows {
  QStringList columns;
  RowList values;
  int indexOf(const QString &column) const;
};

struct Job {
  Layout layout;
  Rows rows;
  Paper paper = Paper::PrePrinted;
  QString caption;
  // TIN fields print their masked column (or the last four digits) in
  // place of the whole TIN.
  bool truncatesTin = false;
  // Alignment, twips: every field moves by the margins (either way), and
  // each later form of a sheet by nextFormDown more than the one before.
  int marginTop = 0;
  int marginLeft = 0;
  int nextFormDown = 0;
  QString title;  // the document's name for the printer and PDF
};

// Errors a run can end with; the numbers are the engine's own.
enum Error : int {
  NoError = 0,
  UnknownReport = 5001,
  LayoutUnreadable = 5002,
  SourceMissing = 5003,
  SourceEmpty = 5004,
  OutputFailed = 5005,
};

struct Outcome {
  int error = NoError;
  QString description;
  explicit operator bool() const { return error == NoError; }
};

// Pages the job needs.
int pageCount(const Job &job);

// A text longer than its place on the paper: the row it is in (counted
// from 0), the field's column, the whole text and what prints: the part
// that fits, ended by a mark where the rest was cut ("1800 WADSWOR…").
struct CutText {
  int row = 0;
  QString column;
  QString text;
  QString prints;
};
// The texts of the job's rows that do not fit their places, even at the
// smallest size a fitted field shrinks to.
std::vector<CutText> cutTexts(const Job &job);
// The text a field shows for the current row.
QString fieldText(const Job &job, const Field &field, const QStringList &row);

// Paints every page onto a device whose pages are already the layout's
// paper; newPage is called between pages.
void paint(const Job &job, QPainter &painter, const std::function<bool()> &newPage);
// Paints one page (counted from 0) onto a painter whose window is already
// the layout's page (0, 0, pageWidth, pageHeight).
void paintPage(const Job &job, QPainter &painter, int page);

Outcome renderPdf(const Job &job, const QString &path);
Outcome print(const Job &job, QPrinter &printer);

// One document that the pages of several jobs go into, in the order the
// jobs are added: one PDF file, or one submission to a printer. Its first
// job names it. Finished when destroyed, if not before.
class Document {
 public:
  explicit Document(const QString &pdfPath);
  // The printer must outlive the document.
  explicit Document(QPrinter &printer);
  ~Document();
  Document(const Document &) = delete;
  Document &operator=(const Document &) = delete;

  // The job's pages after those already there.
  Outcome add(const Job &job);
  // Ends the document: the file is closed, the printer takes the job.
  Outcome finish();
  int jobs() const { return jobs_; }

 private:
  QString path_;
  // A form's PDF holds names and TINs: it is written owner-only, beside
  // its name, and put in the name's place whole (never through a link
  // there, never over a database).
  std::unique_ptr<platform::OutputFile> pdfFile_;
  std::unique_ptr<QPdfWriter> pdf_;
  QPrinter *printer_ = nullptr;
  std::unique_ptr<QPainter> painter_;
  int jobs_ = 0;
  bool finished_ = false;
};

// The rest of the rows of a job that shows before all of them are read:
// each call appends the next few to the job's rows (and may retitle the
// job) and answers whether more follow, the last were added, or the job is
// not to be shown after all (its rows could not be read, or the user said
// not to go on).
enum class Feed { More, Done, Stop };
using RowFeed = std::function<Feed(Job &job)>;
// A job title as a file name: no folder separators or colons.
QString SafeFileName(const QString &title);

}  // namespace report
