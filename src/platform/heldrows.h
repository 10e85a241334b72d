#pragma once
// Rows of texts held in memory, compactly (each row one run of bytes, each
// value its length and its UTF-8, a run of empty values one length), and served to a connection's statements
// as a read-only table in the temp schema, so that SQL written against a
// table of the main database reads them there without their being written
// to the file first.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/sqldatabase.h"

namespace sql {

struct HeldRowsSlot;

struct HeldPlacesRun {
  qsizetype first;   // its first place
  qsizetype count;   // places in it
  qsizetype before;  // places in the runs before it
};

// Ascending places of held rows, kept as runs of consecutive places: the
// rows of a sheet that all pass are one run, or a few about blank rows.
class HeldPlaces {
 public:
  // Adds place p, past every place held.
  void push_back(qsizetype p);
  qsizetype size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The place at index i (from 0).
  qsizetype operator[](qsizetype i) const;
  // The index of place p, or -1 when it is not held.
  qsizetype indexOf(qsizetype p) const;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = qsizetype;
    using difference_type = qsizetype;
    using pointer = const qsizetype *;
    using reference = qsizetype;
    qsizetype operator*() const { return (*runs_)[run_].first + in_; }
    const_iterator &operator++() {
      if (++in_ == (*runs_)[run_].count) {
        ++run_;
        in_ = 0;
      }
      return *this;
    }
    bool operator==(const const_iterator &o) const { return run_ == o.run_ && in_ == o.in_; }

   private:
    friend class HeldPlaces;
    const_iterator(const std::vector<HeldPlacesRun> *runs, std::size_t run) : runs_(runs), run_(run) {}
    const std::vector<HeldPlacesRun> *runs_;
    std::size_t run_;
    qsizetype in_ = 0;
  };
  const_iterator begin() const { return {&runs_, 0}; }
  const_iterator end() const { return {&runs_, runs_.size()}; }

 private:
  std::vector<HeldPlacesRun> runs_;
  qsizetype size_ = 0;
};

class HeldRows {
 public:
  // Rows of `columns` values, held in blocks of `block` bytes.
  explicit HeldRows(int columns, qsizetype block = qsizetype(1) << 20);
  ~HeldRows();
  HeldRows(const HeldRows &) = delete;
  HeldRows &operator=(const HeldRows &) = delete;
  int columns() const { return columns_; }
  qsizetype size() const { return count_; }
  // Appends a row of the texts (in UTF-8) and then `last`.
  void append(const std::vector<QString> &texts, QByteArrayView last);
  // The values of row `at` (from 0), viewing the held bytes until the next
  // call of row() reads a block written to the file.
  void row(qsizetype at, std::vector<QByteArrayView> &values) const;
  // Row `at` takes these values instead (its old bytes stay held).
  void replace(qsizetype at, const std::vector<QString> &texts, QByteArrayView last);

  // Once the blocks in memory hold `resident` bytes, each block filled
  // after is written whole to a table of db's main database (enciphered
  // with it, inside the caller's transaction) and let go, and read back as
  // a row of it is read: the rows held take a fixed room in memory,
  // whatever their number. The table goes with dropSpilled(), which the
  // caller runs before its transaction ends. From the first block written
  // until endSpillCache() (or the drop), db's page cache is held to
  // `cacheKib` where given: the blocks are read back only after the rows
  // are all read, so the pages they pass through need not stay.
  void spillInto(Database &db, qsizetype resident, int cacheKib = 0);
  // db's page cache as it was before the first block was written.
  void endSpillCache();
  // Drops the table the blocks were written to, if any; false when the
  // engine refused.
  bool dropSpilled();
  // Whether a block could not be written or read back (or the rows outgrew
  // what their places can name): the rows read since are not to be trusted.
  bool failed() const { return failed_; }
  // The blocks written to the table so far.
  qsizetype spilled() const { return spilled_; }
  // The table the blocks are written to, and its definition. It is made
  // fresh at the first block: whatever the file holds under its name goes.
  static const char *spillTable();
  static const char *spillTableSql();

  // Reads rows with a block of its own: the values it gives view its
  // bytes until it reads a row of another block written to the file, and
  // other readers do not disturb them.
  class Reader {
   public:
    // kept: the reader keeps its handles open as long as it lasts, as
    // though a Kept of it lasted with it (a reader that lives inside one
    // statement of the engine's, a cursor's).
    explicit Reader(const HeldRows &rows, bool kept = false);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    // False (every value empty) when the row's block could not be read.
    bool row(qsizetype at, std::vector<QByteArrayView> &values);
    // The same for a row looked up alone: of a block written to the file,
    // only the row's bytes are read (or those read last, where they hold
    // it), and the block this reader holds stays.
    bool rowAlone(qsizetype at, std::vector<QByteArrayView> &values);
    // Whether the row read last came from a block read back from the file.
    bool readBack() const { return readBack_; }
    // Each row read gives only its first `count` values (all where count
    // is negative or past them): a reader that wants none after them
    // parses no further, and a row read alone is read only as far as they
    // run.
    void readColumns(int count) { wanted_ = count; }

    // A row read alone is read through the engine's handle on its block.
    // While a Kept of the reader lasts, each handle stays open from one
    // read to the next (one a block, the least used let go past a few):
    // the handle knows the pages of its block it passed, so the next row
    // of the block is read where it lies, not found by a walk of the
    // block's pages from its start. Outside every Kept, each handle closes
    // after its read. An open handle is a read of the connection, and the
    // engine drops no table while one runs: a Kept spans reads alone, or
    // lasts no longer than a statement of the caller's own open through
    // it (a read that holds off the same drops), never a drop. A write of
    // another table leaves the handles be; one of a block's own row makes
    // the engine let its handle go, and the block is read through a new
    // one. The handles close as the last Kept ends.
    class Kept {
     public:
      explicit Kept(Reader &reader);
      ~Kept();
      Kept(const Kept &) = delete;
      Kept &operator=(const Kept &) = delete;

     private:
      Reader &reader_;
    };
    // How many handles the reader holds open now.
    int handlesOpen() const;

   private:
    struct Handles;
    // At most `most` bytes of the block from `offset` (most < 0: to its
    // end), through a handle kept where the reader keeps them.
    bool read(qsizetype block, qsizetype offset, qsizetype most, QByteArray &into);
    void closeHandles();
    const HeldRows *rows_;
    qsizetype block_ = -1;
    QByteArray bytes_;
    QByteArray part_;  // the bytes read for the row read alone last
    qsizetype partBlock_ = -1, partAt_ = 0;  // their block and where in it they start
    bool readBack_ = false;
    int wanted_ = -1;  // readColumns
    int Wanted() const { return wanted_ < 0 || wanted_ > rows_->columns_ ? rows_->columns_ : wanted_; }
    int kept_ = 0;  // the Kepts of it that last, and one for a reader kept whole
    std::unique_ptr<Handles> handles_;
  };

 private:
  // Writes the row; its start: block times the block size plus the offset.
  quint32 writeTexts(const std::vector<QString> &texts, QByteArrayView last);
  void setStart(qsizetype at, quint32 start);
  quint32 startOf(qsizetype at) const { return starts_[std::size_t(at >> kStartsShift)][std::size_t(at & kStartsMask)]; }
  // Writes block i to the table and lets it go.
  void spill(std::size_t i);
  // Starts in chunks of a fixed size: no copy of those held as they grow.
  static constexpr int kStartsShift = 14;
  static constexpr qsizetype kStartsMask = (qsizetype(1) << kStartsShift) - 1;
  int columns_;
  qsizetype block_;
  std::vector<QByteArray> blocks_;  // a block written to the table is empty
  std::vector<std::unique_ptr<quint32[]>> starts_;
  qsizetype count_ = 0;
  qsizetype resident_ = -1;  // -1: nothing written to the file
  qsizetype residentBlocks_ = 0;
  qsizetype spilled_ = 0;
  struct Spill;
  std::unique_ptr<Spill> spill_;
  mutable std::unique_ptr<Reader> own_;
  mutable bool failed_ = false;
};

// Serves the rows `served` of `rows` (places in it, ascending) as
// temp.<name>, with the columns (names and declared types, collations
// included) of main.<name>: row place p has rowid p + 1, and value i of a
// row is the value of column i. An unqualified <name> reads these rows
// while the scope lasts; the table goes when it ends. `integerColumn`
// (-1 none) is served as an integer. The rows must outlast the scope.
class HeldRowsTable {
 public:
  HeldRowsTable(Database &db, const QString &name, const HeldRows &rows, HeldPlaces served,
                int integerColumn = -1);
  ~HeldRowsTable();
  HeldRowsTable(const HeldRowsTable &) = delete;
  HeldRowsTable &operator=(const HeldRowsTable &) = delete;
  // Whether the table was made; false when main.<name> has other columns
  // than the rows or the engine refused it.
  bool ok() const { return ok_; }

  struct Served {
    const HeldRows *rows = nullptr;
    HeldPlaces places;
    int integerColumn = -1;
    QByteArray declaration;  // the table's columns, as the engine is told them
    QString name;
  };
  const Served &served() const { return served_; }

 private:
  Database &db_;
  QString name_;
  Served served_;
  struct HeldRowsSlot *slot_ = nullptr;
  bool ok_ = false;
};

// The rows a scope open on the connection serves as temp.<name> (its
// name in any letter case), so a caller that would read them through the
// table can read them straight; null when no scope serves that name.
const HeldRowsTable::Served *ServedRows(Database &db, const QString &name);

// Per column of the rows served: whether `is` holds for its value in any
// of them.
template <typename Is>
std::vector<bool> HeldColumnsWithAny(const HeldRowsTable::Served &s, Is is) {
  std::vector<bool> any(std::size_t(s.rows->columns()), false);
  std::vector<QByteArrayView> values;
  for (const qsizetype p : s.places) {
    s.rows->row(p, values);
    for (std::size_t i = 0; i < any.size(); ++i)
      if (!any[i] && is(values[i])) any[i] = true;
  }
  return any;
}

// The columns of main.<table> as a table declaration takes them: each
// quoted name with its declared type and its collation. Empty when there
// is no such table.
QStringList DeclaredColumns(Database &db, const QString &table);

}  // namespace sql
