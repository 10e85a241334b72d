#include "platform/sqlcursor.h"

#include <atomic>

#include "platform/sqlengine.h"
#include "platform/sqllease.h"

namespace sql {

namespace {

int indexOf(const QStringList &names, const QString &name) {
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

Error noSuchField(const QString &name) {
  return Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
}

}  // namespace

namespace {
std::atomic<qint64> rowsHeld{0}, mostRowsHeld{0};
Cursor::HoldBroken &holdCheck() {
  static Cursor::HoldBroken told;
  return told;
}
}  // namespace

void Cursor::setHoldCheck(HoldBroken told) { holdCheck() = std::move(told); }

void Cursor::broken(const char *what) const {
  if (holdCheck()) holdCheck()(QString::fromLatin1(what), statement_);
}

Cursor::~Cursor() { held(-counted_); }

void Cursor::held(qint64 rows) {
  counted_ += rows;
  const qint64 now = rowsHeld += rows;
  for (qint64 most = mostRowsHeld.load(); now > most && !mostRowsHeld.compare_exchange_weak(most, now);) {
  }
}

void Cursor::close() {
  rows_.clear();
  closed_ = true;
  held(-counted_);
}

qint64 Cursor::RowsHeld() { return rowsHeld.load(); }
qint64 Cursor::MostRowsHeld() { return mostRowsHeld.load(); }
void Cursor::RestartMostRowsHeld() { mostRowsHeld.store(rowsHeld.load()); }

int Cursor::fieldIndex(const QString &name) const { return indexOf(names_, name); }

void Cursor::moveNext() {
  if (pos_ < rows_.size()) ++pos_;
  // A first row's read, or one record's, never reaches a second row.
  if (pos_ == 1 && rows_.size() > 1) beyondTheFirstRow();
}

void Cursor::moveLast() {
  pos_ = rows_.isEmpty() ? 0 : rows_.size() - 1;
  if (pos_ > 0) beyondTheFirstRow();
}

// Its rows counted, every row beyond the first is used.
int Cursor::recordCount() const {
  if (rows_.size() > 1) beyondTheFirstRow();
  return int(rows_.size());
}

void Cursor::beyondTheFirstRow() const {
  if (why_ == Hold::FirstRow || why_ == Hold::Record)
    broken(why_ == Hold::FirstRow ? "a cursor opened for its first row reached its second"
                                  : "a cursor opened for one record reached a second");
}

void Cursor::requireRow() const {
  if (pos_ < 0 || pos_ >= rows_.size()) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
}

void Cursor::requireEditable() const {
  if (!editable())
    throw Error(err::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

QVariant Cursor::value(int i) const {
  if (i < 0 || i >= names_.size())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
  if (mode_ != Mode::None) return pending_.values[i];
  requireRow();
  return rows_[pos_].values[i];
}

QVariant Cursor::value(const QString &name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw noSuchField(name);
  return value(i);
}

void Cursor::addNew() {
  requireEditable();
  if (why_ != Hold::Edited) broken("a row added through a cursor not opened for it (Hold::Edited)");
  pending_ = Row{};
  pending_.values.fill(QVariant(), names_.size());
  dirty_.fill(false, names_.size());
  mode_ = Mode::Adding;
}

void Cursor::setValue(int i, const QVariant &v) {
  if (mode_ == Mode::None)
    throw Error(err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
  if (i < 0 || i >= names_.size())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
  if (origins_[i].isEmpty())
    throw Error(err::ReadOnly, QStringLiteral("Field '%1' is not updatable.").arg(names_[i]));
  pending_.values[i] = v;
  dirty_[i] = true;
}

void Cursor::setValue(const QString &name, const QVariant &v) {
  const int i = fieldIndex(name);
  if (i < 0) throw noSuchField(name);
  setValue(i, v);
}

void Cursor::update() {
  if (mode_ == Mode::None)
    throw Error(err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
  QStringList cols;
  Params values;
  for (int i = 0; i < names_.size(); ++i) {
    if (!dirty_[i]) continue;
    cols << quoteIdentifier(origins_[i]);
    values << pending_.values[i];
  }
  QString sql;
  if (cols.isEmpty()) {
    sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table_));
  } else {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdentifier(table_), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  }
  db_->exec(sql, values);
  pending_.rowid = db_->lastInsertRowId();
  reloadRow(pending_);
  rows_ << pending_;
  held(1);
  mode_ = Mode::None;
}

// Reads a written row back, so defaults and stored forms show as stored.
void Cursor::reloadRow(Row &row) {
  QStringList cols;
  for (const auto &o : origins_) cols << (o.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(o));
  auto c = db_->query(sql::Hold::FirstRow,
                      QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                          .arg(cols.join(QStringLiteral(", ")), quoteIdentifier(table_)),
                      {row.rowid});
  if (c->eof()) return;
  for (int i = 0; i < names_.size(); ++i) {
    if (!origins_[i].isEmpty()) row.values[i] = c->value(i);
  }
}

namespace {
thread_local qint64 rowsStepped = 0;
}  // namespace

qint64 ForwardCursor::RowsStepped() { return rowsStepped; }

ForwardCursor::ForwardCursor(Database *db) : db_(db) {}

ForwardCursor::~ForwardCursor() = default;

int ForwardCursor::fieldIndex(const QString &name) const { return indexOf(names_, name); }

void ForwardCursor::moveNext() {
  if (!lease_) return;
  const int rc = sqlite3_step(lease_->get());
  onRow_ = rc == SQLITE_ROW;
  if (onRow_) {
    ++rowsStepped;
    return;
  }
  // Done or failed: either way the statement is given back at once.
  const int code = sqlite3_extended_errcode(Engine::handle(*db_));
  const QString message = QString::fromUtf8(sqlite3_errmsg(Engine::handle(*db_)));
  lease_.reset();
  if (rc != SQLITE_DONE) throw db_->failure(code != SQLITE_OK ? code : rc, message);
}

// Every value read asks this: the check stays small enough to be made in
// place, its errors apart.
int ForwardCursor::requireField(int i) const {
  if (i < 0 || i >= names_.size() || !onRow_) [[unlikely]]
    refuseField(i);
  return i;
}

void ForwardCursor::refuseField(int i) const {
  if (i < 0 || i >= names_.size())
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
  throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
}

QVariant ForwardCursor::value(int i) const { return columnValue(lease_->get(), requireField(i)); }

QString ForwardCursor::text(int i) const {
  sqlite3_stmt *st = lease_ ? lease_->get() : nullptr;
  requireField(i);
  // Text is read straight from the row, and a null (most of a return's
  // boxes) is the empty text at once; other values as a cursor's would.
  sqlite3_value *v = sqlite3_column_value(st, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_NULL:
      return QString();
    default:
      return value(i).toString();
  }
}

QByteArrayView ForwardCursor::bytes(int i) const {
  sqlite3_stmt *st = lease_ ? lease_->get() : nullptr;
  requireField(i);
  // The value is found once for its text and its length (see storedText).
  sqlite3_value *v = sqlite3_column_value(st, i);
  const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
  return text ? QByteArrayView(text, sqlite3_value_bytes(v)) : QByteArrayView();
}

std::optional<QByteArrayView> ForwardCursor::storedText(int i) const {
  sqlite3_stmt *st = lease_ ? lease_->get() : nullptr;
  requireField(i);
  // The row's value is found once and read in place, where each column
  // call of the engine would find it again: a build reads many columns of
  // every row. The connection has no mutex of its own (NOMUTEX), so the
  // value read this way is as safe as the column calls, until the cursor
  // steps on.
  sqlite3_value *v = sqlite3_column_value(st, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: return QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_NULL: return QByteArrayView();
    default: return std::nullopt;
  }
}

qint64 ForwardCursor::integer(int i) const {
  sqlite3_stmt *st = lease_ ? lease_->get() : nullptr;
  requireField(i);
  return sqlite3_column_int64(st, i);
}

std::optional<qint64> ForwardCursor::storedInteger(int i) const {
  sqlite3_stmt *st = lease_ ? lease_->get() : nullptr;
  requireField(i);
  sqlite3_value *v = sqlite3_column_value(st, i);
  if (sqlite3_value_type(v) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_value_int64(v);
}

QString ForwardCursor::text(const QString &name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw noSuchField(name);
  return text(i);
}

}  // namespace sql
