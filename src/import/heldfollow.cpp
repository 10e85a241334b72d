#include "import/heldfollow.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <atomic>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/filework.h"
#include "data/richconst_text.h"
#include "data/rowswrite.h"
#include "data/statements.h"
#include "data/streetlines.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/keptwhereblank.h"
#include "import/packedtin.h"
#include "people/payeesave.h"
#include "platform/heldrows.h"
#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "platform/sqlstatement.h"
#include "work/factguard.h"

namespace imports {

namespace {

// The facts of a recipient his returns copy, and his list line, which
// follows his names.
constexpr auto &kNames = kHeldNames;
constexpr const char *kAddress[] = {"ADDRESS1", "ADDRESS2", "CITY",       "STATE",       "ZIP",
                                    "PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"};
// The address but its country.
constexpr const char *kStreetAndPlace[] = {"ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE"};

QStringList Facts() {
  QStringList out;
  for (const char *c : kNames) out << QLatin1String(c);
  for (const char *c : kAddress) out << QLatin1String(c);
  return out;
}

// A held one's fact as his record holds it now, beside his fact as it
// stood before the post (w.%1): his row of ImportHeldWas keeps both.
QString Now(const QString &column) { return QStringLiteral("w.NOW_") + column; }

// Any of the columns differs between his record now and before, byte for
// byte.
template <std::size_t N>
QString Differs(const char *const (&columns)[N]) {
  QStringList any;
  for (const char *c : columns)
    any << QStringLiteral("%1 IS NOT w.%2 COLLATE BINARY").arg(Now(QLatin1String(c)), QLatin1String(c));
  return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

// His address differs between his record now and before, as the import
// tells who moved: his street lines as every road places them, the rest
// byte for byte. (His returns' copies follow the stored bytes: Differs.)
QString Moved() {
  const streetlines::Lines now = streetlines::PlacedIn(Now(QStringLiteral("ADDRESS1")), Now(QStringLiteral("ADDRESS2")));
  const streetlines::Lines was = streetlines::PlacedIn(QStringLiteral("w.ADDRESS1"), QStringLiteral("w.ADDRESS2"));
  QStringList any = {QStringLiteral("(%1) IS NOT (%2) COLLATE BINARY").arg(now.first, was.first),
                     QStringLiteral("(%1) IS NOT (%2) COLLATE BINARY").arg(now.second, was.second)};
  for (const char *c : kAddress)
    if (qstrcmp(c, "ADDRESS1") != 0 && qstrcmp(c, "ADDRESS2") != 0)
      any << QStringLiteral("%1 IS NOT w.%2 COLLATE BINARY").arg(Now(QLatin1String(c)), QLatin1String(c));
  return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

const QString kLabel = QStringLiteral("Update Address field in PERSON table");
// The work tables, kept in the file between imports (dropped as the
// import gives back its memory).
constexpr const char *kTables[] = {"ImportHeldWas", "ImportFollow"};
constexpr const char *kWasTrigger = "import_held_was";
// Keeps the copy of each one kept as his record stands after each later
// change of it, the post's and the follow's.
constexpr const char *kNowTrigger = "import_held_now";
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

bool TrimmedAlready(QByteArrayView v) {
  const auto printable = [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x7f; };
  return v.isEmpty() || (printable(v.front()) && printable(v.back()));
}

void DropHeldFollowTables() {
  sql::Database *d = db().GetDBHandle();
  if (!d) return;
  try {
    for (const char *trigger : {kWasTrigger, kNowTrigger})
      d->exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(trigger)));
    for (const char *table : kTables) d->exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(QLatin1String(table)));
  } catch (const sql::Error &) {
    // Kept till the next import empties them.
  }
}

std::optional<HeldKept> KeepHeldFacts(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  QStringList facts = Facts() << QStringLiteral("NAMELIST") << QStringLiteral("SSN");
  // Those the payer holds now lie at or below the highest rowid: the post
  // adds its new recipients above it and deletes none of them.
  const std::optional<qint64> top = Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
  if (!top) return std::nullopt;
  const std::optional<qint64> any =
      Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ?)"), {companyId});
  if (!any) return std::nullopt;
  const std::optional<qint64> lastOld = Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(Quoted(m.code)));
  if (!lastOld) return std::nullopt;
  // A payer holding no one has no one to keep: the post's recipients are
  // all new, and no table or trigger is made for them (each would change
  // the file's schema, and every statement prepared would be made again).
  if (*any == 0) return HeldKept{*lastOld, *top, false};
  // In the file, where its pages pass through the page cache, not in the
  // temporary schema, which lives in memory. Beside his facts as they
  // stood, his record as it stands (NOW_...): what follows the post reads
  // his record there, not from PERSON, whose pages the rows the post wrote
  // after him have put out of the cache.
  QStringList now;
  for (const QString &c : facts) now << QStringLiteral("NOW_") + c;
  if (!batch.Failed()) {
    try {
      filework::MakeFresh(db().Connection(), QStringLiteral("ImportHeldWas"),
                          QStringLiteral("CREATE TABLE ImportHeldWas (pid INTEGER PRIMARY KEY, %1, %2)")
                              .arg(facts.join(u','), now.join(u',')));
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), QStringLiteral("CREATE TABLE ImportHeldWas"), kLabel);
    }
  }
  // Each held one's facts as they stood before the first statement that
  // changes any of them: kept as the post writes him, so only those it
  // changes are kept, not every one the rows name; and as each change
  // leaves them, till the follow after the post is over. The payer and
  // the highest rowid are the program's own numbers (a trigger takes no
  // parameters).
  QStringList differs, old, fresh, setNow;
  for (const QString &c : facts) {
    differs << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(c);
    old << QStringLiteral("OLD.") + c;
    fresh << QStringLiteral("NEW.") + c;
    setNow << QStringLiteral("NOW_%1=NEW.%1").arg(c);
  }
  for (const char *trigger : {kWasTrigger, kNowTrigger})
    batch.Run(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(trigger)), kLabel);
  // Kept once (a test, not a conflict ignored: a statement's own OR FAIL
  // would stand for the trigger's OR IGNORE). A trigger names the table
  // it writes unqualified: no temporary table of the name is made.
  batch.Run(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.PERSON WHEN OLD.CompanyID = %3 AND "
                           "OLD.rowid <= %4 AND typeof(OLD.PersID) = 'integer' AND (%5) AND NOT EXISTS (SELECT 1 FROM "
                           "main.ImportHeldWas WHERE pid = OLD.PersID) BEGIN INSERT INTO ImportHeldWas (pid, %2, %7) "
                           "VALUES (OLD.PersID, %6, %8); END")
                .arg(QLatin1String(kWasTrigger), facts.join(u','), QString::number(qint64(companyId)),
                     QString::number(*top), differs.join(QStringLiteral(" OR ")), old.join(u','), now.join(u','),
                     fresh.join(u',')),
            kLabel);
  // One kept already: his copy follows each later change of his record.
  batch.Run(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.PERSON WHEN OLD.CompanyID = %3 AND EXISTS "
                           "(SELECT 1 FROM main.ImportHeldWas WHERE pid = OLD.PersID) BEGIN UPDATE ImportHeldWas SET %4 "
                           "WHERE pid = OLD.PersID; END")
                .arg(QLatin1String(kNowTrigger), facts.join(u','), QString::number(qint64(companyId)),
                     setNow.join(u',')),
            kLabel);
  if (batch.Failed()) return std::nullopt;
  return HeldKept{*lastOld, *top, true};
}

namespace {

// Those who kept a fact a blank cell would have emptied, by number.
constexpr const char *kKeptBlank = "ImportKeptBlank";

// A held fact the rows leave blank stays his, by the rule the recipients
// list keeps: a blank cell is no change. Each held one the post emptied
// one of is given it back before his record is saved, and listed naming
// what he kept (posted all the same, counted in moved->kept), and put in
// temp.ImportKeptBlank, so that the returns just imported for him take his
// record as his others do. Those of a piece of the numbers (`part`) at a
// time, as the save reads that piece's records: his page is read once for
// the three, not once for this pass over all of them and again for the
// save.
bool KeepWhereBlank(DBBatch &batch, const ImportType &type, PayerId companyId, const payees::PayeeNumbers &part,
                    MovedRecipients *moved) {
  // Inside the save's pieces, as the import's own writer still.
  const work::FactWriter writer(work::Scope::ImportHeldKept);
  const QStringList written = Facts();
  std::vector<const KeptWhereBlank *> facts;
  QStringList emptied, columns, his;
  const QString emptiedOf = QStringLiteral("(TRIM(COALESCE(%1, '')) = '' AND TRIM(COALESCE(%2, '')) <> '')");
  for (const KeptWhereBlank &fact : FactsKeptWhereBlank()) {
    const QString column = QLatin1String(fact.column);
    if (!written.contains(column)) continue;
    facts.push_back(&fact);
    const QString held = HeldToKeepIn(fact, QStringLiteral("w"));
    emptied << emptiedOf.arg(Now(column), held);
    columns << column;
    his << QStringLiteral("CASE WHEN %1 THEN w.%2 ELSE PERSON.%2 END")
               .arg(emptiedOf.arg(QStringLiteral("PERSON.") + column, held), column);
  }
  std::vector<std::pair<qint64, QString>> kept;  // his number, the listing's words
  if (!Each(batch,
            QStringLiteral("SELECT w.pid, %1 FROM main.ImportHeldWas w WHERE w.pid BETWEEN ? AND ? AND (%2) ORDER BY w.pid")
                .arg(emptied.join(QStringLiteral(", ")), emptied.join(QStringLiteral(" OR "))),
            {part.first, part.second}, [&](const sql::ForwardCursor &row) {
              QStringList what;
              for (std::size_t k = 0; k < facts.size(); ++k)
                if (row.value(int(k) + 1).toLongLong() != 0) what << QLatin1String(facts[k]->what);
              kept.emplace_back(row.value(0).toLongLong(), KeptWhereBlankNote(what));
            }))
    return false;
  if (kept.empty()) return !batch.Failed();
  for (const auto &k : kept)
    batch.Run(QStringLiteral("INSERT OR IGNORE INTO temp.%1 (pid) VALUES (?)").arg(QLatin1String(kKeptBlank)), kLabel,
              {k.first});
  // Those of them the post told as moved, by number and name: one whose
  // address is his again once his blank cells' facts are back has not
  // moved.
  const QString ofKept = QStringLiteral("FROM temp.%1 k CROSS JOIN main.ImportHeldWas w ON w.pid = k.pid WHERE k.pid "
                                        "BETWEEN ? AND ? AND ")
                             .arg(QLatin1String(kKeptBlank));
  std::vector<std::pair<qint64, QString>> told;
  if (moved && !Each(batch,
                     QStringLiteral("SELECT w.pid, TRIM(COALESCE(%1, '') || ' ' || COALESCE(%2, '')) ")
                             .arg(Now(QStringLiteral("FNAME")), Now(QStringLiteral("LNAME"))) +
                         ofKept + Moved(),
                     {part.first, part.second}, [&](const sql::ForwardCursor &row) {
                       told.emplace_back(row.value(0).toLongLong(), row.value(1).toString());
                     }))
    return false;
  // Every fact of them given back by one statement, each where it was
  // emptied (one a fact would read the piece's records again for each).
  batch.Run(QStringLiteral("UPDATE PERSON SET (%1) = (SELECT %2 FROM main.ImportHeldWas w WHERE w.pid = PERSON.PersID) "
                           "WHERE CompanyID = ? AND PersID IN (SELECT w.pid FROM main.ImportHeldWas w WHERE w.pid "
                           "BETWEEN ? AND ? AND (%3))")
                .arg(columns.join(u','), his.join(u','), emptied.join(QStringLiteral(" OR "))),
            kLabel, {companyId, part.first, part.second});
  if (!told.empty()) {
    std::vector<qint64> stays;
    if (!Each(batch, QStringLiteral("SELECT w.pid ") + ofKept + QStringLiteral("NOT ") + Moved(),
              {part.first, part.second},
              [&](const sql::ForwardCursor &row) { stays.push_back(row.value(0).toLongLong()); }))
      return false;
    for (const auto &[persId, name] : told)
      if (std::find(stays.begin(), stays.end(), persId) != stays.end()) {
        --moved->count;
        moved->names.removeOne(name);
      }
  }
  for (const auto &[persId, note] : kept) {
    batch.Run(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                             "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) SELECT "
                             "p.CompanyID, p.SSN, p.FNAME, p.MNAME, p.LNAME, p.NAME2, p.ADDRESS1, p.ADDRESS2, p.CITY, "
                             "p.STATE, p.ZIP, p.PHONE, p.ControlID, ?, ?, '' FROM PERSON p WHERE p.CompanyID = ? AND "
                             "p.PersID = ?"),
              QStringLiteral("Record Kept Facts"), {T(type.listText), note, companyId, persId});
    if (moved) moved->kept += batch.RowsAffected();
  }
  return !batch.Failed();
}

}  // namespace

bool FollowHeld(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, bool append,
                const HeldKept &kept, MovedRecipients *moved, const std::optional<std::vector<qint64>> &namesToGive) {
  const qint64 lastOld = kept.lastOld;
  if (batch.Failed()) return false;
  // The import's held recipients: those its post changed keep their records
  // as they were where a return of theirs would refuse the change.
  const work::FactWriter writer(work::Scope::ImportHeldKept);
  // The post is over: no more of them are kept as it writes them (the
  // copies of those kept follow their records till the end).
  batch.Run(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(kWasTrigger)), kLabel);
  // Where the payer held no one, none was kept, and none changed: only
  // the names of a recipient the rows name more than once are settled.
  if (!kept.any)
    return ((namesToGive && namesToGive->empty()) ||
            payees::PropagatePayeeNames(batch, companyId, m.code, append ? lastOld : 0, false)) &&
           !batch.Failed();
  // A part of his address a row gives in other capitals alone is no
  // change: he keeps his own spelling of it (letter case aside in every
  // alphabet, as his names are found), whatever capitals the type posts
  // its rows in; a part the row changes otherwise is the row's. Only
  // those the post changed are looked at, a piece of the numbers at a
  // time before the save reads that piece's records, which lie on the same
  // pages, by one statement for every part (one a part would read them all
  // again), and of one found each part is set back alone where it is his
  // in other capitals.
  QString ownSpellingText;
  {
    QStringList parts, his, anyPart;
    // His street lines as every road places them: a street alone on his
    // second line is the street a row gives on its first.
    const streetlines::Lines street =
        streetlines::PlacedIn(QStringLiteral("w.ADDRESS1"), QStringLiteral("w.ADDRESS2"));
    const QString otherCapitals = QStringLiteral("%1 IS NOT (%2) COLLATE BINARY AND %1 = (%2) COLLATE NAMEFOLD");
    for (const KeptWhereBlank &fact : FactsKeptInOtherCapitals()) {
      const QString column = QLatin1String(fact.column);
      const QString held = column == QLatin1String("ADDRESS1")   ? street.first
                           : column == QLatin1String("ADDRESS2") ? street.second
                                                                 : QStringLiteral("w.") + column;
      parts << column;
      his << QStringLiteral("CASE WHEN %1 THEN %2 ELSE PERSON.%3 END")
                 .arg(otherCapitals.arg(QStringLiteral("PERSON.") + column, held), held, column);
      anyPart << QStringLiteral("(%1)").arg(otherCapitals.arg(Now(column), held));
    }
    ownSpellingText =
        QStringLiteral("UPDATE PERSON SET (%1) = (SELECT %2 FROM main.ImportHeldWas w WHERE w.pid = PERSON.PersID) "
                       "WHERE CompanyID = ? AND PersID IN (SELECT w.pid FROM main.ImportHeldWas w WHERE w.pid BETWEEN ? "
                       "AND ? AND (%3))")
            .arg(parts.join(u','), his.join(u','), anyPart.join(QStringLiteral(" OR ")));
  }
  const auto ownSpelling = [&](const payees::PayeeNumbers &part) {
    batch.Run(ownSpellingText, kLabel, {companyId, part.first, part.second});
    return !batch.Failed();
  };
  filework::MakeFresh(batch, QStringLiteral("ImportFollow"), kLabel);
  // Of those the post changed, the ones a staged row names by TIN, found
  // a piece of the numbers at a time as the save reads that piece's
  // records, which lie on the same pages. The post writes the names and
  // the address of those alone; of the others it tidies the country
  // columns only (a missing code or name made empty, a listed code's
  // name): only one changed in those alone is looked for among the staged
  // rows, which are read only if there is such a one. He is put down as 2
  // till then; the first piece holding one finds, by one read of the
  // staged rows, every changed one a row names, for that piece and those
  // after (read again for each piece, the rows would cost pieces times
  // their number).
  const std::optional<qint64> candidates =
      Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.ImportHeldWas)"));
  if (!candidates) return false;
  const bool someChanged = *candidates != 0;
  // One who kept a fact his rows left blank, and holds what he held, is
  // followed too (not moved): the returns just imported for him take his
  // record.
  const QString followText =
      QStringLiteral("INSERT INTO main.ImportFollow (pid, moved) SELECT w.pid, CASE WHEN %2 OR %3 THEN %1 WHEN %1 THEN 2 "
                     "ELSE 0 END FROM main.ImportHeldWas w WHERE w.pid BETWEEN ? AND ? AND (%2 OR %1%4)")
          .arg(Differs(kAddress), Differs(kNames), Differs(kStreetAndPlace),
               someChanged ? QStringLiteral(" OR w.pid IN (SELECT pid FROM temp.%1)").arg(QLatin1String(kKeptBlank))
                           : QString());
  bool stagedRead = false;
  const auto follow = [&](const payees::PayeeNumbers &part) {
    batch.Run(followText, kLabel, {part.first, part.second});
    const std::optional<qint64> countryAlone = Number(
        batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.ImportFollow WHERE pid BETWEEN ? AND ? AND moved = 2)"),
        {part.first, part.second});
    if (!countryAlone) return false;
    if (!*countryAlone) return !batch.Failed();
    if (!stagedRead) {
      stagedRead = true;
      batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportHeldStaged"), kLabel);
      batch.Run(QStringLiteral("CREATE TEMP TABLE ImportHeldStaged (pid INTEGER PRIMARY KEY)"), kLabel);
      batch.Run(QStringLiteral("INSERT INTO temp.ImportHeldStaged (pid) SELECT pid FROM main.ImportHeldWas WHERE SSN IN "
                               "(SELECT %1 FROM %2 WHERE COMPFEDID = ?)")
                    .arg(m.tin, m.staging),
                kLabel, {companyId});
    }
    batch.Run(QStringLiteral("DELETE FROM main.ImportFollow WHERE pid BETWEEN ? AND ? AND moved = 2 AND pid NOT IN "
                             "(SELECT pid FROM temp.ImportHeldStaged)"),
              kLabel, {part.first, part.second});
    batch.Run(QStringLiteral("UPDATE main.ImportFollow SET moved = 1 WHERE pid BETWEEN ? AND ? AND moved = 2"), kLabel,
              {part.first, part.second});
    return !batch.Failed();
  };
  // The returns a book that finds recipients by their names (their letter
  // case aside) just imported carry their recipients' names as their
  // records hold them, whatever letter case the rows gave them: such a
  // book does not rename him. Every one where it meets held recipients;
  // else those the rows name more than once. Where every return of the
  // type is the import's, written a piece of the numbers at a time before
  // the save reads that piece's records and returns, which lie on the same
  // pages; where it saves none, or the payer held returns of the type
  // before (a piece's would be read beside them), at once, first. The save
  // leaves these returns as they are but for those it keeps, whose records
  // it puts back into every return of theirs after every piece.
  const qint64 above = append ? lastOld : 0;
  bool named = namesToGive && namesToGive->empty();
  const auto name = [&](const std::optional<payees::PayeeNumbers> &part) {
    named = true;
    return payees::PropagatePayeeNames(batch, companyId, m.code, above, kept.any, part,
                                       namesToGive ? &*namesToGive : nullptr);
  };
  if (!named && above > 0 && !name(std::nullopt)) return false;
  // Their returns lie anywhere among the payer's, each read and written
  // once: where some moved, the cache keeps the pages of a pass that
  // reads each once, not as many of the file as the import's.
  std::optional<sql::PageCacheScope> readOnce;
  if (someChanged) readOnce.emplace(db().Connection(), sql::PageCacheScope::kReadOnceKib);
  const auto keep = [&](const std::map<int, QString> &kept) {
    if (!ListKept(batch, kept)) return false;
    // Told as moved no more: his record keeps the address it had.
    if (moved && !Each(batch,
                       QStringLiteral("SELECT TRIM(COALESCE(p.FNAME, '') || ' ' || COALESCE(p.LNAME, '')) FROM "
                                      "temp.ImportKept k CROSS JOIN main.ImportFollow f ON f.pid = k.pid CROSS JOIN "
                                      "main.ImportHeldWas w ON w.pid = k.pid CROSS JOIN PERSON p ON p.CompanyID = ? AND "
                                      "p.PersID = k.pid WHERE f.moved AND ") + Moved(),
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
  // The import's own returns hold the change: the save leaves them, but
  // for those of a recipient who kept a fact their rows left blank.
  if (someChanged) {
    batch.Run(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(kKeptBlank)), kLabel);
    batch.Run(QStringLiteral("CREATE TEMP TABLE %1 (pid INTEGER PRIMARY KEY)").arg(QLatin1String(kKeptBlank)), kLabel);
  }
  const payees::ReturnLeft imported{
      m.code, append ? lastOld : 0,
      someChanged ? QStringLiteral("SELECT pid FROM temp.%1").arg(QLatin1String(kKeptBlank)) : QString()};
  const bool nameByParts = !named;
  // Their records as they stand, from their copies beside what they held:
  // each column of a PERSON read from its copy, the payer and number as
  // they are, the few their returns do not copy empty.
  QStringList copied;
  for (const QString &column : payees::PayeeReadColumns().split(QStringLiteral(", "))) {
    const QString upper = column.toUpper();
    copied << (upper == QLatin1String("COMPANYID")                   ? QStringLiteral("?")
               : upper == QLatin1String("PERSID")                    ? QStringLiteral("pid")
               : upper == QLatin1String("SSN") || Facts().contains(upper) || upper == QLatin1String("NAMELIST")
                   ? QStringLiteral("NOW_") + upper
                   : QStringLiteral("''"));
  }
  const QString recordsText = QStringLiteral("SELECT %1 FROM main.ImportHeldWas WHERE pid IN (%2) ORDER BY pid")
                                  .arg(copied.join(QStringLiteral(", ")));
  const auto records = [&](const QString &among, const std::function<void(payees::PayeeRecord &&)> &each) {
    return payees::EachPayeeRow(recordsText.arg(among), {companyId}, each);
  };
  if (!payees::SaveChangedPayees(
          batch, companyId, kAmong, keep, imported, nullptr,
          [&](const payees::PayeeNumbers &part) {
            return ownSpelling(part) && (!someChanged || KeepWhereBlank(batch, type, companyId, part, moved)) &&
                   follow(part) && (!nameByParts || name(part));
          },
          QStringLiteral("SELECT pid FROM main.ImportHeldWas"), records))
    return false;
  if (!named && !name(std::nullopt)) return false;
  batch.Run(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(kNowTrigger)), kLabel);
  readOnce.reset();
  if (stagedRead) batch.Run(QStringLiteral("DROP TABLE temp.ImportHeldStaged"), kLabel);
  if (someChanged) batch.Run(QStringLiteral("DROP TABLE temp.%1").arg(QLatin1String(kKeptBlank)), kLabel);
  for (const char *table : kTables) batch.Run(QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table)), kLabel);
  return !batch.Failed();
}

}  // namespace imports
