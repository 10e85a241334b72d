#include "data/schemaupkeep.h"

#include <QSet>
#include <QStringList>
#include <memory>

#include "data/statements.h"
#include "platform/sqldatabase.h"
#include "platform/transaction.h"

using sql::ColumnDef;
using sql::ColumnType;

// Definition changes go through the program's one connection, keyed once
// at open: a second connection would derive the key again.
namespace {

const ColumnDef *findColumn(const QList<ColumnDef> &columns, const QString &name) {
  for (const auto &c : columns)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Brings column C of a table to text of the given width: the former
// column is kept, with its values, as C + "B" (the probe that marks the
// step done), and C becomes the new text column holding the same values.
// The whole step is one transaction.
void upgradeColumn(sql::Database &c, const QString &table, const QString &column, int width) {
  const QList<ColumnDef> columns = c.columns(table);
  if (findColumn(columns, column + QLatin1Char('B'))) return;
  const ColumnDef *old = findColumn(columns, column);
  if (!old) throw sql::Error(sql::err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(column));

  ColumnDef former = *old;
  former.name = column + QLatin1Char('B');
  if (former.defaultValue.isEmpty()) former.required = false;
  const QString copy = QStringLiteral("UPDATE [%1] SET %2B = %2;").arg(table, column);

  const sql::Database::Upkeep upkeep(c);
  sql::Transaction tx(c);
  c.addColumn(table, former);
  try {
    c.exec(copy);
  } catch (const sql::Error &e) {
    tx.rollback();
    db().LogFailedStatement(e.number(), copy, QStringLiteral("Alter ") + column);
    throw;
  }
  c.replaceColumnDefinition(table, ColumnDef{column, ColumnType::Text, width, {}, false, true});
  tx.commit();
}

void upgradeTable(const QString &table, const QStringList &columns, int width) {
  sql::Database *c = &db().Connection();
  for (const auto &column : columns) upgradeColumn(*c, table, column, width);
}

constexpr const char *kFlags[] = {"Tutorials", "EfileGuide", "TestPrint", "EfileMsg"};
const QStringList kW2GBoxes = {QStringLiteral("Box1"),  QStringLiteral("Box2"),  QStringLiteral("Box7"),
                               QStringLiteral("Box14"), QStringLiteral("Box15"), QStringLiteral("Box16"),
                               QStringLiteral("Box17")};

constexpr const char *kTypedTables[] = {"W3", "TempW3"};

}  // namespace

namespace Globals {

void UpgradeW2OtherLine() {
  try {
    upgradeTable(QStringLiteral("W2"), {QStringLiteral("OTH_LN4")}, 16);
    upgradeTable(QStringLiteral("PrintW2"), {QStringLiteral("OTH_LN4")}, 16);
  } catch (...) {
  }
}

void UpgradeW2GBoxes() {
  try {
    upgradeTable(QStringLiteral("W2G"), kW2GBoxes, 13);
    upgradeTable(QStringLiteral("PrintW2G"), kW2GBoxes, 13);
  } catch (...) {
  }
}

QStringList IndexesUpkeepMakes(const QList<sql::SchemaObject> &schema) {
  QStringList out;
  for (const sql::SchemaObject &o : schema)
    if (o.type == QLatin1String("index")) out << o.name;
  return out;
}

void UpgradeIndexes(const QList<sql::SchemaObject> &schema) {
  try {
    sql::Database &c = db().Connection();
    QSet<QString> held;
    for (auto r = c.forwardQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")); !r->eof();
         r->moveNext())
      held.insert(r->value(0).toString().toUpper());
    QStringList make;
    for (const sql::SchemaObject &o : schema)
      if (o.type == QLatin1String("index") && !held.contains(o.name.toUpper())) make << o.sql;
    if (make.isEmpty()) return;
    const sql::Database::Upkeep making(c);
    sql::Transaction tx(c);
    for (const QString &statement : make) c.exec(statement);
    tx.commit();
  } catch (const sql::Error &e) {
    // The file stays as it was: every read works without the index, more
    // slowly, and the next open tries again.
    db().LogFailedStatement(e.number(), e.text(), QStringLiteral("Make index"));
  }
}

QStringList ColumnsUpkeepMakes() {
  QStringList out;
  for (const char *table : {"W2", "PrintW2"}) out << QLatin1String(table) + QStringLiteral(".OTH_LN4B");
  for (const char *table : {"W2G", "PrintW2G"})
    for (const QString &box : kW2GBoxes) out << QLatin1String(table) + QLatin1Char('.') + box + QLatin1Char('B');
  for (const char *flag : kFlags) out << QStringLiteral("LogFile.") + QLatin1String(flag);
  for (const char *table : kTypedTables) out << QLatin1String(table) + QStringLiteral(".TYPED");
  return out;
}

QStringList ColumnsUpkeepChanges() {
  QStringList out;
  for (const char *table : {"W2", "PrintW2"}) out << QLatin1String(table) + QStringLiteral(".OTH_LN4");
  for (const char *table : {"W2G", "PrintW2G"})
    for (const QString &box : kW2GBoxes) out << QLatin1String(table) + QLatin1Char('.') + box;
  return out;
}

void UpgradeLogFile() {
  try {
    sql::Database *c = &db().Connection();
    const QList<ColumnDef> columns = c->columns(QStringLiteral("LogFile"));
    bool added[std::size(kFlags)] = {};
    for (size_t i = 0; i < std::size(kFlags); ++i) {
      const QString flag = QString::fromLatin1(kFlags[i]);
      if (findColumn(columns, flag)) continue;
      sql::Transaction tx(*c);
      c->addColumn(QStringLiteral("LogFile"), ColumnDef{flag, ColumnType::Text, 2, QStringLiteral("-1"), false, true});
      // Rows already there hold no value in the new column; only rows
      // added from now on take its default.
      c->exec(QStringLiteral("UPDATE LogFile SET %1 = NULL").arg(sql::quoteIdentifier(flag)));
      tx.commit();
      added[i] = true;
    }
    if (added[0]) db().Execute(QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('SINGLE');"), QStringLiteral("InsertRec"));
    if (added[2]) db().Execute(QStringLiteral("UPDATE LOGFILE SET TESTPRINT = -1;"), QStringLiteral("InsertRec"));
    if (added[3]) db().Execute(QStringLiteral("UPDATE LOGFILE SET EfileMsg = -1;"), QStringLiteral("InsertRec"));
  } catch (...) {
  }
}

void UpgradeW3Typed() {
  try {
    sql::Database &c = db().Connection();
    for (const char *name : kTypedTables) {
      const QString table = QString::fromLatin1(name);
      if (!c.hasTable(table) || findColumn(c.columns(table), QStringLiteral("TYPED"))) continue;
      // The transmittal's table altered keeps every row: the file's own
      // upkeep, not a removal past the keeper.
      const sql::Database::Upkeep upkeep(c);
      sql::Transaction tx(c);
      c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"TYPED\" TEXT(60) COLLATE NOCASE DEFAULT ''")
                 .arg(sql::quoteIdentifier(table)));
      // The rows already there were stored without the mark; rows added
      // from now on take the empty default.
      c.exec(QStringLiteral("UPDATE %1 SET TYPED = NULL").arg(sql::quoteIdentifier(table)));
      tx.commit();
    }
  } catch (...) {
  }
}

void UpgradeTypedHeld(const std::function<bool()> &then) {
  try {
    sql::Database *c = &db().Connection();
    const auto marked = [c] {
      return c->scalar(QStringLiteral("PRAGMA main.user_version")).toLongLong() >= kTypedHeldMark;
    };
    const QString mark = QStringLiteral("PRAGMA main.user_version = %1").arg(kTypedHeldMark);
    if (c->hasTable(QLatin1String(kTypedHeldTable))) {
      // Held since before the mark was written: written once.
      if (!marked()) c->exec(mark);
      return;
    }
    sql::Transaction tx(*c);
    // As src/totals/schema/TypedHeld.sql makes it in a new file; a test
    // holds the two alike.
    c->exec(QStringLiteral("CREATE TABLE \"TypedHeld\" (\n"
                           "  \"TBL\" TEXT(4) COLLATE NOCASE NOT NULL,\n"
                           "  \"COMPFEDID\" INTEGER NOT NULL,\n"
                           "  \"ROWKEY\" TEXT(30) COLLATE NOCASE NOT NULL,\n"
                           "  \"COL\" TEXT(30) COLLATE NOCASE NOT NULL,\n"
                           "  \"VAL\" TEXT(255) COLLATE NOCASE\n"
                           ")"));
    if (then && !then()) {
      tx.rollback();
      return;
    }
    c->exec(mark);
    tx.commit();
  } catch (...) {
  }
}

}  // namespace Globals
