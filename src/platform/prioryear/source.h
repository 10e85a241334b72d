#pragma once
// Last year's database, read only: the tables it holds and named columns
// of a table as rows of text. Two kinds of file answer it: last year's
// Jet file and a SQLite file with the same tables. Both are read by the
// file reader helper, a process of its own with its limits, so a damaged
// or crafted file ends only the helper (the file is then refused with
// SourceError); a SQLite file is read there read-only, without its
// triggers, virtual tables or extensions.
// Values come as text (UTF-8), Yes/No as "-1"/"0", an empty cell of the
// file as a null value, so '' and null stay apart.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace prioryear {

// A file that cannot be read as a database, or a table that cannot be read.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Source {
 public:
  virtual ~Source() = default;
  // Table names as the file spells them.
  virtual QStringList tables() const = 0;
  // The columns of a table in the file's order; throws SourceError when the
  // file has no such table.
  virtual QStringList columns(const QString &table) const = 0;
  // Each row of the table with the named columns, in the order given,
  // handed to the sink as it is read, each value in UTF-8 as the file gave
  // it (null: an empty cell), valid only during the sink's call. Names
  // compare without regard to letter case; a column the table lacks reads
  // as null. Throws SourceError when the table cannot be read.
  struct Utf8Value {
    const char *data = nullptr;
    qsizetype size = 0;
    bool null = true;
  };
  using Utf8Row = std::vector<Utf8Value>;
  using Utf8Sink = std::function<void(const Utf8Row &)>;
  virtual void eachUtf8(const QString &table, const QStringList &columns, const Utf8Sink &sink) const = 0;
  // Several tables read so, one after the other, in one reading of the
  // file; throws SourceError when any cannot be read (the rows of those
  // before it have then been handed over).
  struct TableRead {
    QString table;
    QStringList columns;
    Utf8Sink sink;
  };
  virtual void eachUtf8(const std::vector<TableRead> &tables) const;
  // The table's name as the file spells it, matched without regard to
  // letter case; empty when there is none.
  QString findTable(const QString &name) const;
};

// Opens a file read only: SQLite when it begins with the SQLite header,
// otherwise a Jet file. Throws SourceError when neither reads it.
std::unique_ptr<Source> open(const QString &path);
std::unique_ptr<Source> openJet(const QString &path);
std::unique_ptr<Source> openSqlite(const QString &path);

}  // namespace prioryear
