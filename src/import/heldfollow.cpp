#include "import/heldfollow.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/rowswrite.h"

#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "people/payeesave.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"

namespace imports {

namespace {

// The facts of a recipient his returns copy, and his list line, which
// follows his names.
constexpr const char *kNames[] = {"FNAME", "MNAME", "LNAME", "SUFFIX", "NAME2"};
constexpr const char *kAddress[] = {"ADDRESS1", "ADDRESS2", "CITY",       "STATE",       "ZIP",
                                    "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"};

QStringList Facts() {
  QStringList out;
  for (const char *c : kNames) out << QLatin1String(c);
  for (const char *c : kAddress) out << QLatin1String(c);
  return out;
}

// Any of the columns differs between w and p, byte for byte.
template <std::size_t N>
QString Differs(const char *const (&columns)[N]) {
  QStringList any;
  for (const char *c : columns) any << QStringLiteral("p.%1 IS NOT w.%1 COLLATE BINARY").arg(QLatin1String(c));
  return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

const QString kLabel = QStringLiteral("Update Address field in PERSON table");
// The work tables, kept in the file between imports (dropped as the
// import gives back its memory).
constexpr const char *kTables[] = {"ImportHeldWas", "ImportFollow"};
const QString kAmong = QStringLiteral("SELECT pid FROM main.ImportFollow");

// The recipients kept, with why, into temp.ImportKept by one statement.
bool ListKept(DBBatch &batch, const std::map<int, QString> &kept) {
  std::vector<qint64> ids;
  std::vector<QByteArray> whys;
  for (const auto &[persId, why] : kept) {
    ids.push_back(persId);
    whys.push_back((QStringLiteral("The recipient on file is kept as he was: ") + why).toUtf8());
  }
  const QString idAt = QStringLiteral("import_kept_id"), whyAt = QStringLiteral("import_kept_why");
  sql::Database &c = db().Connection();
  try {
    sql::defineNumberFunction(c, idAt, [&](qint64 i) {
      return i >= 0 && std::size_t(i) < ids.size() ? std::optional<qint64>(ids[std::size_t(i)]) : std::nullopt;
    });
    sql::defineBytesFunction(c, whyAt, [&](qint64 i) {
      return i >= 0 && std::size_t(i) < whys.size() ? QByteArrayView(whys[std::size_t(i)]) : QByteArrayView();
    });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportKept"), kLabel);
  batch.Run(QStringLiteral("CREATE TEMP TABLE ImportKept (pid INTEGER PRIMARY KEY, why TEXT)"), kLabel);
  batch.Run(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) INSERT "
                           "INTO ImportKept (pid, why) SELECT %1(i), %2(i) FROM k")
                .arg(idAt, whyAt),
            kLabel, {qint64(ids.size())});
  try {
    sql::defineNumberFunction(c, idAt, [](qint64) { return std::nullopt; });
    sql::defineBytesFunction(c, whyAt, [](qint64) { return QByteArrayView(); });
  } catch (const sql::Error &) {
    // Kept until the next import names them again.
  }
  return !batch.Failed();
}

}  // namespace

void DropHeldFollowTables() {
  sql::Database *d = db().GetDBHandle();
  if (!d) return;
  try {
    for (const char *table : kTables) d->exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(QLatin1String(table)));
  } catch (const sql::Error &) {
    // Kept till the next import empties them.
  }
}

std::optional<qint64> KeepHeldFacts(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  const QStringList facts = Facts() << QStringLiteral("NAMELIST");
  QStringList of;
  for (const QString &c : facts) of << QStringLiteral("p.") + c;
  // In the file, where its pages pass through the page cache, not in the
  // temporary schema, which lives in memory and would hold a row for each.
  batch.Run(QStringLiteral("CREATE TABLE IF NOT EXISTS main.ImportHeldWas (pid INTEGER PRIMARY KEY, %1)").arg(facts.join(u',')),
            kLabel);
  batch.Run(QStringLiteral("DELETE FROM main.ImportHeldWas"), kLabel);
  // Found from the staged rows by TIN, the payer kept off his index (+),
  // not among every recipient he holds.
  batch.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportHeldWas (pid, %1) SELECT p.PersID, %2 FROM %3 s CROSS JOIN "
                           "PERSON p ON p.SSN = s.%4 AND +p.CompanyID = s.COMPFEDID WHERE s.COMPFEDID = ? AND "
                           "typeof(p.PersID) = 'integer'")
                .arg(facts.join(u','), of.join(u','), m.staging, m.tin),
            kLabel, {companyId});
  if (batch.Failed()) return std::nullopt;
  return Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(Quoted(m.code)));
}

bool FollowHeld(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, bool append,
                qint64 lastOld, MovedRecipients *moved) {
  if (batch.Failed()) return false;
  batch.Run(QStringLiteral("CREATE TABLE IF NOT EXISTS main.ImportFollow (pid INTEGER PRIMARY KEY, moved INTEGER)"), kLabel);
  batch.Run(QStringLiteral("DELETE FROM main.ImportFollow"), kLabel);
  batch.Run(QStringLiteral("INSERT INTO main.ImportFollow (pid, moved) SELECT w.pid, %1 FROM main.ImportHeldWas w CROSS JOIN "
                           "PERSON p ON p.CompanyID = ? AND p.PersID = w.pid WHERE %2 OR %1")
                .arg(Differs(kAddress), Differs(kNames)),
            kLabel, {companyId});
  if (batch.Failed()) return false;
  const auto keep = [&](const std::map<int, QString> &kept) {
    if (!ListKept(batch, kept)) return false;
    // Told as moved no more: his record keeps the address it had.
    if (moved && !Each(batch,
                       QStringLiteral("SELECT TRIM(COALESCE(p.FNAME, '') || ' ' || COALESCE(p.LNAME, '')) FROM "
                                      "temp.ImportKept k CROSS JOIN main.ImportFollow f ON f.pid = k.pid CROSS JOIN "
                                      "PERSON p ON p.CompanyID = ? AND p.PersID = k.pid WHERE f.moved"),
                       {companyId}, [&](const sql::ForwardCursor &row) {
                         --moved->count;
                         moved->names.removeOne(row.value(0).toString());
                       }))
      return false;
    // Each staged row of his listed with why, and posted all the same.
    const QString tin = m.staging + u'.' + m.tin;
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (%1) SELECT %2 FROM %3 WHERE COMPFEDID = ? AND %4 IN (SELECT p.SSN "
                             "FROM temp.ImportKept k CROSS JOIN PERSON p ON p.CompanyID = ? AND p.PersID = k.pid) "
                             "ORDER BY rowid")
                  .arg(ErrorColumns(),
                       ErrorValues(m, QStringLiteral("(SELECT k.why FROM temp.ImportKept k CROSS JOIN PERSON p ON "
                                                     "p.CompanyID = %1.COMPFEDID AND p.PersID = k.pid WHERE p.SSN = %2)")
                                          .arg(m.staging, tin)),
                       m.staging, tin),
              QStringLiteral("Record Noted Row"), {T(type.listText), companyId, companyId});
    if (batch.Failed()) return false;
    if (moved) moved->kept += batch.RowsAffected();
    // His record as it was before the post.
    QStringList facts = Facts() << QStringLiteral("NAMELIST"), of;
    for (const QString &c : facts) of << QStringLiteral("w.") + c;
    batch.Run(QStringLiteral("UPDATE PERSON SET (%1) = (SELECT %2 FROM main.ImportHeldWas w WHERE w.pid = PERSON.PersID) "
                             "WHERE CompanyID = ? AND PersID IN (SELECT pid FROM temp.ImportKept)")
                  .arg(facts.join(u','), of.join(u',')),
              kLabel, {companyId});
    batch.Run(QStringLiteral("DROP TABLE temp.ImportKept"), kLabel);
    return !batch.Failed();
  };
  const auto imported = [&](const QString &code, qint64 rowid, int) { return code == m.code && (!append || rowid > lastOld); };
  if (!payees::SaveChangedPayees(batch, companyId, kAmong, keep, imported)) return false;
  for (const char *table : kTables) batch.Run(QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table)), kLabel);
  return !batch.Failed();
}

}  // namespace imports
