#include "data/basedatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/transaction.h"

namespace basedb {

namespace {

// A work table made from a stored table: the line
//   CREATE TABLE "TempW3" LIKE "W3";
// or, leaving columns out,
//   CREATE TABLE "TempPrint1096" LIKE "1096" EXCEPT ("FILING");
// takes the stored table's own statement, so the copy keeps its columns'
// order, types and defaults (CREATE TABLE ... AS SELECT loses them).
const QRegularExpression &LikeLine() {
  static const QRegularExpression line(
      QStringLiteral(R"re(^CREATE TABLE "([^"]+)" LIKE "([^"]+)"(?: EXCEPT \(([^)]*)\))?;[ \t]*$)re"),
      QRegularExpression::MultilineOption);
  return line;
}

// Runs a schema file's text: plain statements as they stand, each
// LIKE line as the copy it names.
void RunScript(sql::Database &db, const QString &script) {
  static const QRegularExpression quoted(QStringLiteral(R"re("([^"]+)")re"));
  qsizetype done = 0;
  auto lines = LikeLine().globalMatch(script);
  while (lines.hasNext()) {
    const auto m = lines.next();
    const QString before = script.mid(done, m.capturedStart() - done);
    if (!before.trimmed().isEmpty()) db.execScript(before);
    QStringList leftOut;
    for (auto names = quoted.globalMatch(m.captured(3)); names.hasNext();) leftOut << names.next().captured(1);
    db.createTableLike(m.captured(1), m.captured(2), leftOut);
    done = m.capturedEnd();
  }
  const QString rest = script.mid(done);
  if (!rest.trimmed().isEmpty()) db.execScript(rest);
}

}  // namespace

void Build(const QString &path, const QByteArray &key, const QStringList &schemaFiles,
           const QStringList &madeTables, const std::vector<MadeColumns> &madeColumns) {
  auto db = sql::Database::create(path, key);  // refuses an existing file
  try {
    {
      sql::Transaction tx(*db);
      std::vector<bool> added(madeColumns.size(), false);
      for (const auto &file : schemaFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
          throw std::runtime_error("cannot read schema file " + file.toStdString());
        try {
          RunScript(*db, QString::fromUtf8(f.readAll()));
          // The made columns of a table join it as soon as it stands, so
          // that the tables the later files make like it have them too.
          for (size_t i = 0; i < madeColumns.size(); ++i) {
            if (added[i] || !db->hasTable(madeColumns[i].table)) continue;
            for (const auto &statement : madeColumns[i].statements) db->exec(statement);
            added[i] = true;
          }
        } catch (const sql::Error &e) {
          throw std::runtime_error(file.toStdString() + ": " + e.text().toStdString());
        }
      }
      for (size_t i = 0; i < madeColumns.size(); ++i)
        if (!added[i]) throw std::runtime_error("no schema file makes table " + madeColumns[i].table.toStdString());
      for (const auto &statement : madeTables) db->exec(statement);
      tx.commit();
    }
    db->close();
  } catch (...) {
    db.reset();
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    throw;
  }
}

QList<sql::SchemaObject> SchemaOf(const QString &path, const QByteArray &key) {
  QList<sql::SchemaObject> out;
  auto db = sql::Database::open(path, key);
  auto rows = db->forwardQuery(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
  for (; !rows->eof(); rows->moveNext())
    out << sql::SchemaObject{rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(),
                             rows->value(3).toString()};
  db->close();
  return out;
}

QMap<QString, QStringList> ListRowsOf(const QString &path, const QByteArray &key) {
  // The program's lists: read by the program, never written by the user.
  static const QStringList listTables = {QStringLiteral("EIN_Validation"), QStringLiteral("States"),
                                    QStringLiteral("SSA_Country"),    QStringLiteral("Province"),
                                    QStringLiteral("PayerType"),      QStringLiteral("DistributionCode"),
                                    QStringLiteral("FormAlignment")};
  QMap<QString, QStringList> out;
  auto lists = sql::Database::open(path, key);
  for (const QString &table : listTables) {
    const QList<sql::ColumnDef> columns = lists->columns(table);
    QStringList names, quoted;
    for (const sql::ColumnDef &c : columns) {
      names << sql::quoteIdentifier(c.name);
      quoted << QStringLiteral("quote(%1)").arg(sql::quoteIdentifier(c.name));
    }
    QStringList &statements = out[table];
    const QString into = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(sql::quoteIdentifier(table), names.join(QStringLiteral(", ")));
    for (auto r = lists->forwardQuery(QStringLiteral("SELECT %1 FROM %2 ORDER BY _rowid_")
                                       .arg(quoted.join(QStringLiteral(" || ', ' || ")), sql::quoteIdentifier(table)));
         !r->eof(); r->moveNext())
      statements << into + r->value(0).toString() + QLatin1Char(')');
  }
  lists->close();
  return out;
}

}  // namespace basedb
