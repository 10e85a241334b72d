/*
 * Brings returns and payees back into agreement after a database repair. FollowRepair runs the two
 * halves in order: it clears the return switches of payees whose returns are gone, then looks for
 * returns whose payee is gone and asks whether to keep them or move them to a file of their own.
 * The search and the move share one condition, Without(), so what the user is told about is chosen
 * by the same test as what is moved. Both halves work on the program's open connection and report
 * the payers and return types they touch to work::records().
 */
#include "payers/payeelessreturns.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/entry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "platform/prompt.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "platform/transaction.h"
#include "work/records.h"
#include "work/factguard.h"

namespace payers {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The tables whose rows name a payee: the returns, those without a screen too.
QStringList PayeeTables(sql::Database &db) {
  // Transmittals are left out, and so is a table this database does not have, which would make the
  // queries built on the list fail.
  QStringList out;
  for (const returntables::Table &t : returntables::All())
    if (t.kind != returntables::Kind::Transmittal && db.hasTable(t.code)) out << t.code;
  return out;
}

// Of a return table read as r: its payer has no payee of its number.
QString Without() {
  // Payer and number must both match: payee 5 of payer 1 does not cover a return of payer 2 with
  // PERSID 5. A return whose PERSID is null matches no payee and counts as well. Statements using
  // this have to name the return table r.
  return QStringLiteral("NOT EXISTS (SELECT 1 FROM main.PERSON p WHERE p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID)");
}

// Falls back to the table's code when the form table has no entry for it or the entry has no name.
QString DisplayName(const QString &code) {
  const formtable::Entry *e = formtable::Find(code);
  return e && !e->displayName.isEmpty() ? e->displayName : code;
}

// Where the returns are set aside: beside the database, named with the
// time, "w2014-NoPayee_2015-01-20--103000.mdb".
QString AsidePath(const QString &path) {
  const QFileInfo info(path);
  // The time is written without colons, which Windows does not allow in file names.
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd--HHmmss"));
  // A database without a suffix gets none here either, rather than a closing dot.
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-NoPayee_") + stamp + suffix);
}

}  // namespace

QList<PayeelessReturns> FindReturnsWithoutPayee() {
  sql::Database &connection = db().Connection();
  QList<PayeelessReturns> out;
  for (const QString &table : PayeeTables(connection)) {
    // One row per payer and payee number: three returns of payer 12 for missing payee 7 come back
    // as one entry with count 3. The payer's name is a subquery, not a join, so returns whose
    // payer is missing too are still found, with an empty name.
    auto rows = connection.forwardQuery(QStringLiteral("SELECT r.COMPFEDID, r.PERSID, count(*), "
                                        "(SELECT c.Name FROM COMPANY c WHERE c.CompanyID = r.COMPFEDID) "
                                        "FROM %1 r WHERE %2 GROUP BY r.COMPFEDID, r.PERSID ORDER BY r.COMPFEDID, r.PERSID")
                             .arg(returntables::Quoted(table), Without()));
    for (; !rows->eof(); rows->moveNext())
      out << PayeelessReturns{table, rows->value(0).toLongLong(), rows->value(3).toString(), rows->value(1).toLongLong(),
                              rows->value(2).toInt()};
  }
  return out;
}

void SetAsideReturnsWithoutPayee(const QString &asidePath, const QByteArray &key) {
  QStringList tables;
  const QList<PayeelessReturns> found = FindReturnsWithoutPayee();
  for (const PayeelessReturns &r : found)
    if (!tables.contains(r.code)) tables << r.code;
  // With nothing to move, no file is made.
  if (tables.isEmpty()) return;
  sql::Database &connection = db().Connection();
  // Attached with the key its making derived, not derived again.
  sql::FileKey asideKey;
  {
    // The new file is closed again before it is attached below; only its key is carried over.
    auto aside = sql::Database::create(asidePath, key);
    asideKey = aside->fileKey();
    aside->close();
  }
  // Access is narrowed while the file is still empty, before any return is copied into it.
  sql::restrictToOwner(asidePath);
  // A file is attached outside a transaction, and detached after it.
  connection.attachKeyed(QStringLiteral("vt_aside"), asidePath, asideKey.bytes());
  // A failed detach is swallowed: after a commit the move has already succeeded, and in the
  // handler below the first error is the one to pass on.
  const auto detach = [&] {
    try {
      connection.exec(QStringLiteral("DETACH DATABASE vt_aside"));
    } catch (const sql::Error &) {
    }
  };
  try {
    // The returns are written to the new file, whole, before the same
    // statement's rows are taken out of the database.
    sql::Transaction tx(connection);
    const work::FactWriter copied(work::Scope::RowsCopied);  // their marks with them
    for (const QString &table : tables) {
      const QString quoted = returntables::Quoted(table);
      QString definition =
          connection
              .scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {table})
              .toString();
      // SQLite keeps a table's definition beginning with exactly "CREATE TABLE ", so that prefix
      // can be swapped by length: CREATE TABLE "W2" (...) becomes CREATE TABLE vt_aside."W2"
      // (...). The copy then has the same columns in the same order, which the SELECT * below
      // relies on.
      definition.replace(0, QStringLiteral("CREATE TABLE ").size(), QStringLiteral("CREATE TABLE vt_aside."));
      connection.exec(definition);
      connection.exec(QStringLiteral("INSERT INTO vt_aside.%1 SELECT * FROM main.%1 r WHERE %2").arg(quoted, Without()));
      // The rows are picked through a subquery because the condition reads the table as r.
      connection.exec(QStringLiteral("DELETE FROM main.%1 WHERE _rowid_ IN (SELECT r._rowid_ FROM main.%1 r WHERE %2)")
                          .arg(quoted, Without()));
    }
    // Each payer's returns of the types taken out, announced once kept.
    for (const PayeelessReturns &r : found) work::records().returnsWritten(PayerId(r.payer), r.code);
    tx.commit();
  } catch (...) {
    // The transaction object, local to the try block, is already destroyed here, so the detach
    // does not run inside it.
    detach();
    throw;
  }
  detach();
}

namespace {

// Why the returns have no payee, by what the repair found of the payees' table.
QString WhyWithoutPayee(const sql::RepairNotes &notes) {
  // The first cause that fits is given. Unplaced rows come first, since the payee may then still
  // be found in the damaged file; a payees' table that is both unplaced and damaged gets that
  // text.
  const QString payees = QStringLiteral("PERSON");
  if (notes.unplacedMayBelongTo.contains(payees, Qt::CaseInsensitive))
    return QStringLiteral("the payee's record may be among the rows the repair could not place in a table, which are "
                          "only in the damaged file kept.");
  if (notes.damagedTables.contains(payees, Qt::CaseInsensitive) || notes.schemaRebuilt.contains(payees, Qt::CaseInsensitive))
    return QStringLiteral("the payee's record was on a damaged page of the file.");
  return QStringLiteral("no page of the payees' table was damaged: their payee was missing from the file before the "
                        "repair.");
}

}  // namespace

void ReviewReturnsWithoutPayee(const QString &path, const sql::RepairNotes &notes) {
  QList<PayeelessReturns> found;
  try {
    found = FindReturnsWithoutPayee();
  } catch (const sql::Error &e) {
    // Without a search result there is nothing to ask about, so the review ends here with the
    // database unchanged.
    prompt::msgBox(QStringLiteral("The repaired database could not be searched for returns whose payee was lost: ") +
                       e.text(),
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
    return;
  }
  if (found.isEmpty()) return;
  int returns = 0;
  QStringList lines;
  for (const PayeelessReturns &r : found) {
    returns += r.count;
    // At most 20 groups are listed, while the total goes on counting: 23 groups give 20 lines and
    // "and 3 more", which counts groups, not returns.
    if (lines.size() < 20)
      lines << QStringLiteral("%1 of payer %2%3, payee number %4: %5")
                   .arg(DisplayName(r.code))
                   .arg(r.payer)
                   .arg(r.payerName.isEmpty() ? QString() : QStringLiteral(" (") + r.payerName + QLatin1Char(')'))
                   .arg(r.payee)
                   .arg(r.count);
  }
  if (found.size() > lines.size()) lines << QStringLiteral("and %1 more").arg(found.size() - lines.size());
  // Worked out once, before the question, so the name the user agrees to is the name of the file
  // made.
  const QString aside = AsidePath(path);
  const int choice = prompt::choose(
      QStringLiteral("%1 returns have no payee: ").arg(returns) + WhyWithoutPayee(notes) +
          kCrLf + kCrLf + lines.join(kCrLf) + kCrLf + kCrLf +
          QStringLiteral("Keep them in the database (enter their payees again to work on them), or set them aside "
                         "in the file ") +
          QDir::toNativeSeparators(aside) + QStringLiteral("?"),
      {QStringLiteral("Keep them"), QStringLiteral("Set them aside")}, prompt::Exclamation, appinfo::kAppTitle);
  // 1 is the second button, "Set them aside"; any other answer keeps the returns where they are.
  if (choice != 1) return;
  try {
    SetAsideReturnsWithoutPayee(aside, appinfo::DatabasePassword());
  } catch (const sql::Error &e) {
    prompt::msgBox(QStringLiteral("The returns without a payee could not be set aside: ") + e.text() + kCrLf +
                       QStringLiteral("They are kept in the database."),
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
    return;
  }
  prompt::msgBox(QStringLiteral("The %1 returns without a payee were set aside in the file ").arg(returns) +
                     QDir::toNativeSeparators(aside) + QLatin1Char('.'),
                 prompt::OKOnly | prompt::Information, appinfo::kAppTitle);
}

bool SwitchOffPayeesWithoutReturns(const sql::RepairNotes &notes) {
  sql::Database &connection = db().Connection();
  // Only return types the repair names in one of these lists are looked at; the switches of all
  // others stay as they are.
  const QStringList named = notes.damagedTables + notes.foundAgain + notes.schemaRebuilt + notes.unplacedMayBelongTo;
  DBBatch unit;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal || !named.contains(e.code, Qt::CaseInsensitive) || !connection.hasTable(e.code)) continue;
    // True for a payee whose switch for this return type is on though no return of that type bears
    // his payer and number. A null switch does not pass the <> 0 test. The query and the update
    // share this text, so the payers collected are those whose payees are changed.
    const QString off = QStringLiteral("%1 <> 0 AND NOT EXISTS (SELECT 1 FROM %2 r WHERE r.COMPFEDID = PERSON.CompanyID AND "
                                       "r.PERSID = PERSON.PersID)")
                            .arg(e.switchColumn(), returntables::Quoted(e.code));
    // The payers have to be collected before the update: once the switches are 0 the condition no
    // longer finds them. DISTINCT names a payer once however many of his payees are switched off.
    QList<PayerId> touched;
    for (auto c = connection.forwardQuery(QStringLiteral("SELECT DISTINCT CompanyID FROM PERSON WHERE %1").arg(off)); !c->eof();
         c->moveNext())
      touched << c->value(0).toLongLong();
    if (touched.isEmpty()) continue;
    unit.Run(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE %2").arg(e.switchColumn(), off),
             QStringLiteral("ReSet %1 Switch").arg(e.code));
    for (const PayerId payer : touched) work::records().returnsWritten(payer, e.code);
  }
  return unit.Commit();
}

void FollowRepair(const QString &path, const sql::RepairNotes &notes) {
  QString why;
  try {
    // A false result and a thrown error both end up in why, so either is told to the user.
    if (!SwitchOffPayeesWithoutReturns(notes)) why = QStringLiteral("a statement failed.");
  } catch (const sql::Error &e) {
    why = e.text();
  }
  if (!why.isEmpty())
    prompt::msgBox(QStringLiteral("The payees whose returns the repair lost could not be marked as holding none: ") + why,
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
  // Runs even when the switches could not be cleared: the search for returns without a payee does
  // not depend on them.
  ReviewReturnsWithoutPayee(path, notes);
}

}  // namespace payers
