#include "import/heldfollow.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <atomic>
#include <map>
#include <vector>

#include "data/richconst_text.h"
#include "data/rowswrite.h"
#include "data/statements.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "people/payeesave.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "work/factguard.h"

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

// The recipients kept, with why, into temp.ImportKept (a few: those refused) by one statement.
bool ListKept(DBBatch &batch, const std::map<int, QString> &kept) {
  std::vector<qint64> ids;
  std::vector<QByteArray> whys;
  for (const auto &[persId, why] : kept) {
    ids.push_back(persId);
    whys.push_back((QStringLiteral("The recipient on file is kept as it was: ") + why).toUtf8());
  }
  QString idAt = QStringLiteral("import_kept_id"), whyAt = QStringLiteral("import_kept_why");
  sql::Database &c = db().Connection();
  const auto define = [&] {
    try {
      sql::defineNumberFunction(c, idAt, [&](qint64 i) {
        return i >= 0 && std::size_t(i) < ids.size() ? std::optional<qint64>(ids[std::size_t(i)]) : std::nullopt;
      });
      sql::defineBytesFunction(c, whyAt, [&](qint64 i) {
        return i >= 0 && std::size_t(i) < whys.size() ? QByteArrayView(whys[std::size_t(i)]) : QByteArrayView();
      });
    } catch (const sql::Error &) {
      return false;
    }
    return true;
  };
  // The engine names no function again while another statement of the
  // connection is reading (the post over its spilled rows): names of their
  // own, never named before, it takes.
  static std::atomic<int> taken{0};
  if (!define()) {
    const QString own = QStringLiteral("_") + QString::number(++taken);
    idAt += own;
    whyAt += own;
    if (!define()) {
      batch.Fail();
      return false;
    }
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

bool NameHeldByTin(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  if (batch.Failed() || m.post == Post::NameAware) return !batch.Failed();
  const work::FactWriter writer;  // the import's held recipients take their rows' names
  // The name columns a new recipient takes from his row, and what from.
  std::vector<std::pair<int, QString>> taken;  // (place in kNames, expression of the staged row)
  for (const auto &[column, from] : m.person)
    for (int i = 0; i < int(std::size(kNames)); ++i)
      if (column.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) taken.emplace_back(i, from);
  if (taken.empty()) return true;
  QStringList exprs;
  for (const auto &[at, from] : taken) exprs << QStringLiteral("COALESCE(%1, '')").arg(from);
  // The first staged row of each held TIN: its names, as a new recipient
  // of the TIN takes them.
  std::map<QString, std::vector<QString>> given;
  if (!Each(batch,
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE rowid IN (SELECT MIN(rowid) FROM %3 WHERE COMPFEDID = ? GROUP BY "
                           "%1) AND %1 IN (SELECT p.SSN FROM main.ImportHeldWas w CROSS JOIN PERSON p ON p.CompanyID = ? "
                           "AND p.PersID = w.pid)")
                .arg(m.tin, exprs.join(u','), m.staging),
            {companyId, companyId}, [&](const sql::ForwardCursor &row) {
              std::vector<QString> &names = given[row.value(0).toString()];
              for (int i = 0; i < int(taken.size()); ++i) names.push_back(row.value(i + 1).toString().trimmed());
            }))
    return false;
  if (given.empty()) return true;
  // Each held one alone under his TIN (two are told apart by their names)
  // whose names the row gives otherwise.
  struct Renamed {
    qint64 rowid;
    std::vector<QByteArray> values;  // kNames, then the list line
  };
  std::vector<Renamed> renamed;
  std::map<QString, int> held;
  std::vector<std::pair<qint64, std::array<QString, std::size(kNames)>>> rows;
  std::vector<QString> tins;
  if (!Each(batch,
            QStringLiteral("SELECT p.rowid, p.SSN, COALESCE(p.FNAME, ''), COALESCE(p.MNAME, ''), COALESCE(p.LNAME, ''), "
                           "COALESCE(p.SUFFIX, ''), COALESCE(p.NAME2, '') FROM main.ImportHeldWas w CROSS JOIN PERSON p "
                           "ON p.CompanyID = ? AND p.PersID = w.pid ORDER BY p.rowid"),
            {companyId}, [&](const sql::ForwardCursor &row) {
              const QString tin = row.value(1).toString();
              ++held[tin];
              std::array<QString, std::size(kNames)> names;
              for (std::size_t i = 0; i < names.size(); ++i) names[i] = row.value(int(i) + 2).toString();
              rows.emplace_back(row.value(0).toLongLong(), names);
              tins.push_back(tin);
            }))
    return false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto found = given.find(tins[r]);
    if (found == given.end() || held[tins[r]] != 1) continue;
    std::array<QString, std::size(kNames)> names = rows[r].second;
    bool differs = false;
    for (std::size_t i = 0; i < taken.size(); ++i) {
      QString &name = names[std::size_t(taken[i].first)];
      differs = differs || name != found->second[i];
      name = found->second[i];
    }
    if (!differs) continue;
    Renamed n{rows[r].first, {}};
    for (const QString &name : names) n.values.push_back(name.toUtf8());
    n.values.push_back(richconst::ComposedListLine(tins[r], names[2], names[0], names[1], names[4]).toUtf8());
    renamed.push_back(std::move(n));
  }
  QStringList sets;
  for (const char *c : kNames) sets << QStringLiteral("%1 = ?%2").arg(QLatin1String(c)).arg(sets.size() + 1);
  sets << QStringLiteral("NAMELIST = ?%1").arg(sets.size() + 1);
  return WriteRowsByRowid(
      batch, QStringLiteral("PERSON"), sets.join(QStringLiteral(", ")), int(sets.size()), renamed.size(),
      [&](std::size_t row) { return renamed[row].rowid; },
      [&](std::size_t row, int value) {
        return std::pair{QByteArrayView(renamed[row].values[std::size_t(value)]), false};
      },
      QStringLiteral("Update Name field in PERSON table"));
}

bool FollowHeld(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, bool append,
                qint64 lastOld, MovedRecipients *moved) {
  if (batch.Failed()) return false;
  // The import's held recipients: those its post changed keep their records
  // as they were where a return of theirs would refuse the change.
  const work::FactWriter writer;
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
