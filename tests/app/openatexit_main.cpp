// Test helper: opens the database named on the command line as the program
// does, commits a row, begins another unit of work that notes a record
// written and returns from main while that work is open, with the database
// still open. What the libraries keep for the process ends after main: it
// must end without a fault, and the open work is undone.
#include <QCoreApplication>
#include <QFileInfo>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/transaction.h"
#include "work/records.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  // Made first, as in the program: the statics made after it end before it.
  DBObj::Instance();
  if (!QFileInfo::exists(path)) {
    auto made = sql::Database::create(path, appinfo::DatabasePassword());
    made->exec(QStringLiteral("CREATE TABLE probe (n INTEGER)"));
    made->close();
  }
  DBObj::Instance().DatabaseName(path);
  if (!DBObj::Instance().OpenDB()) return 1;
  sql::Database &file = *DBObj::Instance().GetDBHandle();
  {
    sql::Transaction tx(file);
    file.exec(QStringLiteral("INSERT INTO probe (n) VALUES (1)"));
    work::records().payeeSaved(1, 1);
    tx.commit();
  }
  // Never ended: the process ends in the middle of this work.
  new sql::Transaction(file);
  file.exec(QStringLiteral("INSERT INTO probe (n) VALUES (2)"));
  work::records().payeeSaved(1, 2);
  Recordset rows;
  if (!db().OpenSnap(rows, sql::Hold::Compared, QStringLiteral("SELECT n FROM probe"))) return 1;
  return rows->eof() ? 1 : 0;
}
