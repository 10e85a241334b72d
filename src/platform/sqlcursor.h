#pragma once
// A cursor over the rows of one query, read when it is opened. An editable
// cursor keeps the table and rowid of each row, so rows can be added
// through it and read back as stored.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "platform/sqldatabase.h"

namespace sql {

class Cursor {
 public:
  ~Cursor();
  Cursor(const Cursor &) = delete;
  Cursor &operator=(const Cursor &) = delete;
  // How many rows the cursors of this process that read their rows at
  // once hold now, and the most they held at once since the last restart
  // of the count: a pass that walks its rows once forward through a
  // ForwardCursor holds none of them.
  static qint64 RowsHeld();
  static qint64 MostRowsHeld();
  static void RestartMostRowsHeld();
  // Told (what the cursor did, and its statement) when a cursor does what
  // the reason it was opened for does not permit (see sql::Hold): the test
  // programs fail the test; the program reads on as it did.
  using HoldBroken = std::function<void(const QString &what, const QString &statement)>;
  static void setHoldCheck(HoldBroken told);

  int fieldCount() const { return int(names_.size()); }
  QString fieldName(int i) const { return names_.value(i); }
  QStringList fieldNames() const { return names_; }
  // Position of a field by name, without regard to case; -1 when absent.
  int fieldIndex(const QString &name) const;
  // Declared type of a field's source column ("TEXT(50)", "BOOLEAN", ...);
  // empty for an expression.
  QString declaredType(int i) const { return declTypes_.value(i); }

  bool eof() const { return pos_ >= rows_.size(); }
  bool bof() const { return pos_ < 0 || rows_.isEmpty(); }
  int recordCount() const;
  int position() const { return int(pos_); }
  void moveFirst() { pos_ = 0; }
  void moveLast();
  void moveNext();

  // Values of the current row (or of the row being added).
  // Throws err::NoCurrentRecord off the rows, err::ItemNotFound for a name
  // that is no field.
  QVariant value(int i) const;
  QVariant value(const QString &name) const;
  // Text of a value; a null value reads as the empty text.
  QString text(const QString &name) const { return value(name).toString(); }

  bool editable() const { return !table_.isEmpty(); }
  QString table() const { return table_; }
  void addNew();
  void setValue(int i, const QVariant &v);
  void setValue(const QString &name, const QVariant &v);
  // Writes the row being added. Throws on failure.
  void update();
  void close();

 private:
  friend class Database;
  enum class Mode { None, Adding };
  struct Row {
    qint64 rowid = 0;
    QVector<QVariant> values;
  };
  Cursor(Database *db, Hold why, const QString &statement) : db_(db), why_(why), statement_(statement) {}
  void broken(const char *what) const;
  // Told where the reason permits the first row alone.
  void beyondTheFirstRow() const;
  void requireRow() const;
  void requireEditable() const;
  void reloadRow(Row &row);
  // The rows read counted as held (see RowsHeld).
  void held(qint64 rows);

  Database *db_;
  Hold why_;
  QString statement_;
  QStringList names_;
  QStringList declTypes_;
  QStringList origins_;  // source column of each field in table_, empty when none
  QString table_;        // source table when editable
  QVector<Row> rows_;
  qsizetype pos_ = 0;
  Mode mode_ = Mode::None;
  Row pending_;
  QVector<bool> dirty_;
  bool closed_ = false;
  qint64 counted_ = 0;
};

// A read-only cursor that reads each row of its query when it steps to it,
// so only the current row is held however many rows the query has. The
// statement is given back (reset, values cleared) as soon as the cursor
// steps past the last row, or is destroyed on the way. For
// callers that walk the rows once, forward; see Database::forwardQuery.
class ForwardCursor {
 public:
  ~ForwardCursor();
  ForwardCursor(const ForwardCursor &) = delete;
  ForwardCursor &operator=(const ForwardCursor &) = delete;

  // How many rows the forward cursors of this thread have stepped onto
  // since it began: what a reading is handed by the engine, told apart
  // from what the engine looks at to find it.
  static qint64 RowsStepped();

  int fieldCount() const { return int(names_.size()); }
  QString fieldName(int i) const { return names_.value(i); }
  QStringList fieldNames() const { return names_; }
  // Position of a field by name, without regard to case; -1 when absent.
  int fieldIndex(const QString &name) const;

  bool eof() const { return !onRow_; }
  // Steps to the next row; past the last one it does nothing.
  void moveNext();

  // Values of the current row. Throws err::NoCurrentRecord past the last
  // row, err::ItemNotFound for a field that is not there.
  QVariant value(int i) const;
  // Text of a value; a null value reads as the empty text.
  QString text(int i) const;
  QString text(const QString &name) const;
  // The bytes of a value's text (UTF-8) where the row holds them, valid
  // until the cursor steps on; a null value reads as empty.
  QByteArrayView bytes(int i) const;
  // The bytes of a value stored as text (UTF-8), valid until the cursor
  // steps on; a null reads as empty. Nothing for a number or a blob, whose
  // text is read by text().
  std::optional<QByteArrayView> storedText(int i) const;
  // A value as a whole number, as the engine casts it (a null reads as 0).
  qint64 integer(int i) const;
  // A value stored as a whole number; nothing for any other.
  std::optional<qint64> storedInteger(int i) const;

 private:
  friend class Database;
  explicit ForwardCursor(Database *db);
  int requireField(int i) const;
  // Throws for a field that is not there, or for no current row.
  [[noreturn]] void refuseField(int i) const;

  Database *db_;
  std::unique_ptr<Database::Lease> lease_;
  QStringList names_;
  bool onRow_ = false;
};

}  // namespace sql
