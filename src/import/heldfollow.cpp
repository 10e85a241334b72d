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
constexpr const char *kWasTrigger = "import_held_was";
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

// A text's bytes with the ASCII letters in one case, as the engine's NOCASE
// compares texts, hashed; and whether two texts are NOCASE-equal.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
quint64 NoCaseHash(QByteArrayView v) {
  quint64 h = 1469598103934665603ull;
  for (const char c : v) h = (h ^ uchar(Folded(c))) * 1099511628211ull;
  return h;
}
bool NoCaseEqual(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// The names a row holds (those of kNames a book gives, in their order),
// hashed as their bytes: two of other bytes hash alike about one time in
// 2^64.
using NamesHash = quint64;
template <typename Name>
NamesHash HashOfNames(std::size_t count, Name name) {
  quint64 a = 1469598103934665603ull, b = 0x9e3779b97f4a7c15ull;
  for (std::size_t i = 0; i < count; ++i) {
    const QByteArrayView v = name(i);
    // Its length first, so that names split otherwise differ.
    for (int k = 0; k < 4; ++k) {
      const uchar c = uchar(quint32(v.size()) >> (8 * k));
      a = (a ^ c) * 1099511628211ull;
      b = (b + c + 1) * 0xff51afd7ed558ccdull;
      b ^= b >> 29;
    }
    for (const char ch : v) {
      const uchar c = uchar(ch);
      a = (a ^ c) * 1099511628211ull;
      b = (b + c + 1) * 0xff51afd7ed558ccdull;
      b ^= b >> 29;
    }
  }
  return a ^ (b << 31 | b >> 33);
}

// A TIN as a key: packed where it is of digits and hyphens (equal keys,
// equal texts), else the hash of its text NOCASE without the packed mark.
quint64 TinKey(QByteArrayView tin) {
  const quint64 packed = PackedTin(tin);
  return packed != 0 ? packed : NoCaseHash(tin) & ~(quint64(1) << 63);
}

// The held ones the rows name by TIN as their records stand now: each his
// row, his TIN's key and the hash of his names, in the order of the keys;
// the text of a TIN that is not packed is kept beside them. A name is read
// again from his row only where a book's row gives him others.
#pragma pack(push, 4)
struct Held {
  quint64 key = 0;
  NamesHash names = 0;
  qint64 rowid = 0;
};
#pragma pack(pop)
// As many held ones as take a megabyte.
constexpr qint64 kFewHeld = (qint64(1) << 20) / qint64(sizeof(Held));
// The cache of a pass over the recipients in the order of their pages (KiB).
constexpr int kPassKib = 2048;
class HeldNames {
 public:
  std::vector<Held> rows;
  std::vector<bool> seen;  // by place in rows: a staged row of his TIN found
  void Add(qint64 rowid, QByteArrayView tin, NamesHash names) {
    const quint64 key = TinKey(tin);
    rows.push_back({key, names, rowid});
    if (!(key >> 63)) texts_.emplace(rowid, tin.toByteArray());
  }
  void Sort() {
    std::sort(rows.begin(), rows.end(), [](const Held &x, const Held &y) { return x.key < y.key; });
    seen.assign(rows.size(), false);
  }
  // Whether his TIN is `tin` byte for byte.
  bool SameTin(const Held &h, QByteArrayView tin) const {
    if (h.key >> 63) return PackedTin(tin) == h.key;
    const auto t = texts_.find(h.rowid);
    return t != texts_.end() && QByteArrayView(t->second) == tin;
  }
  // The places of those whose TIN is NOCASE-equal to `tin` (a packed TIN
  // holds no letter: NOCASE-equal only to itself).
  template <typename Each>
  void Of(QByteArrayView tin, Each each) const {
    const quint64 key = TinKey(tin);
    auto at = std::lower_bound(rows.begin(), rows.end(), key, [](const Held &x, quint64 v) { return x.key < v; });
    for (; at != rows.end() && at->key == key; ++at) {
      if (!(key >> 63)) {
        const auto t = texts_.find(at->rowid);
        if (t == texts_.end() || !NoCaseEqual(t->second, tin)) continue;
      }
      each(std::size_t(at - rows.begin()));
    }
  }

 private:
  std::unordered_map<qint64, QByteArray> texts_;  // by row: the TINs not packed
};

// The TINs of the payer's staged rows (NOCASE) as a filter of their hashes
// (a bit each, in room of a fixed size), where the rows are held in memory
// and as many as a quarter of the recipients' rowids (an import naming most
// of the payer's recipients): false elsewhere. A recipient the filter lets
// through whom no staged TIN names takes no row's names below: no row finds
// him.
class StagedTins {
 public:
  std::size_t rows = 0;  // the staged rows of the payer
  void Add(QByteArrayView tin) {
    const quint64 at = NoCaseHash(tin) >> (64 - kBits);
    bits_[std::size_t(at >> 6)] |= quint64(1) << (at & 63);
  }
  bool MayHold(QByteArrayView tin) const {
    const quint64 at = NoCaseHash(tin) >> (64 - kBits);
    return bits_[std::size_t(at >> 6)] >> (at & 63) & 1;
  }

 private:
  static constexpr int kBits = 23;  // 1 MB
  std::vector<quint64> bits_ = std::vector<quint64>(std::size_t(1) << (kBits - 6), 0);
};
bool StagedTinsServed(const ModuleDef &m, PayerId companyId, qint64 top, std::optional<StagedTins> &tins) {
  const sql::HeldRowsTable::Served *served = sql::ServedRows(*db().GetDBHandle(), m.staging);
  if (!served || served->integerColumn < 0 || 4 * qint64(served->places.size()) < top) return false;
  int tinAt = -1;
  for (std::size_t i = 0; i < m.columns.size(); ++i)
    if (m.columns[i].name.compare(m.tin, Qt::CaseInsensitive) == 0) tinAt = int(i);
  if (tinAt < 0 || tinAt == served->integerColumn || tinAt >= served->rows->columns()) return false;
  tins.emplace();
  std::vector<QByteArrayView> values;
  for (const qsizetype p : served->places) {
    served->rows->row(p, values);
    if (values[std::size_t(served->integerColumn)].toLongLong() != companyId) continue;
    tins->Add(values[std::size_t(tinAt)]);
    ++tins->rows;
  }
  return !served->rows->failed();
}

// Found from the staged rows by TIN (the payer kept off his index, +),
// held: at or below the highest rowid before the post; read in the order
// of their rows, each page once. Where the rows name most of the
// recipients, by one pass over the payer's, each tested against the TINs
// the rows hold, rather than a search of the TINs' index for every row.
bool ReadHeldNames(DBBatch &batch, const ModuleDef &m, PayerId companyId, const HeldKept &kept,
                   const std::vector<std::pair<int, QString>> &taken, const std::optional<StagedTins> &staged,
                   HeldNames &held) {
  const QString names = QStringLiteral(
      "COALESCE(p.FNAME, ''), COALESCE(p.MNAME, ''), COALESCE(p.LNAME, ''), COALESCE(p.SUFFIX, ''), "
      "COALESCE(p.NAME2, '')");
  const bool pass = staged.has_value();
  const QString text =
      pass ? QStringLiteral("SELECT p.rowid, p.SSN, %1 FROM PERSON p NOT INDEXED WHERE p.CompanyID = ? AND p.rowid <= ? "
                            "AND typeof(p.PersID) = 'integer'")
                 .arg(names)
           : QStringLiteral("SELECT p.rowid, p.SSN, %1 FROM PERSON p WHERE p.rowid IN (SELECT q.rowid FROM %2 s CROSS JOIN "
                            "PERSON q ON q.SSN = s.%3 AND +q.CompanyID = s.COMPFEDID WHERE s.COMPFEDID = ? AND q.rowid <= "
                            "? AND typeof(q.PersID) = 'integer')")
                 .arg(names, m.staging, m.tin);
  try {
    sql::Statement rows(db().Connection(), text);
    rows.bind(0, qint64(companyId));
    rows.bind(1, kept.top);
    // Most of the rows' TINs are held ones': room made once.
    if (pass) held.rows.reserve(staged->rows);
    while (rows.next()) {
      const QByteArrayView tin = rows.bytes(1);
      // No TIN equals a NULL one.
      if (pass && (rows.type(1) == sql::Statement::Type::Null || !staged->MayHold(tin))) continue;
      const NamesHash names =
          HashOfNames(taken.size(), [&](std::size_t i) { return rows.bytes(taken[i].first + 2); });
      held.Add(rows.int64(0), tin, names);
    }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), text, kLabel);
    return false;
  }
  held.Sort();
  return true;
}

// The first staged row of each TIN (the engine groups them NOCASE) a held
// one holds, with its TIN and its names trimmed in UTF-8, in the order of
// kNames' taken ones: `first` is told of each.
using FirstRow = std::function<void(QByteArrayView tin, const std::vector<QByteArray> &names)>;

// Where the rows are held in memory, each read once, in their order. False
// where the rows are not held or a column is none of theirs.
bool FirstRowsServed(const ModuleDef &m, PayerId companyId, const std::vector<std::pair<int, QString>> &taken,
                     HeldNames &held, const FirstRow &first, bool &failed) {
  const sql::HeldRowsTable::Served *served = sql::ServedRows(*db().GetDBHandle(), m.staging);
  if (!served || served->integerColumn < 0) return false;
  const auto placeOf = [&](const QString &column) {
    for (std::size_t i = 0; i < m.columns.size(); ++i)
      if (m.columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
        return int(i) == served->integerColumn || int(i) >= served->rows->columns() ? -1 : int(i);
    return -1;
  };
  const int tinAt = placeOf(m.tin);
  if (tinAt < 0) return false;
  std::vector<int> from;
  for (const auto &[at, column] : taken) {
    from.push_back(placeOf(column));
    if (from.back() < 0) return false;
  }
  std::vector<QByteArrayView> values;
  std::vector<QByteArray> names(from.size());
  for (const qsizetype p : served->places) {
    served->rows->row(p, values);
    if (values[std::size_t(served->integerColumn)].toLongLong() != companyId) continue;
    const QByteArrayView tin = values[std::size_t(tinAt)];
    bool fresh = false, any = false;
    held.Of(tin, [&](std::size_t k) {
      any = true;
      fresh = fresh || !held.seen[k];
      held.seen[k] = true;
    });
    if (!any || !fresh) continue;
    for (std::size_t i = 0; i < from.size(); ++i) {
      const QByteArrayView name = values[std::size_t(from[i])];
      names[i] = TrimmedAlready(name) ? name.toByteArray() : QString::fromUtf8(name).trimmed().toUtf8();
    }
    first(tin, names);
  }
  failed = served->rows->failed();
  return true;
}

// The same from the staging table.
bool FirstRowsStaged(DBBatch &batch, const ModuleDef &m, PayerId companyId, const HeldKept &kept,
                     const std::vector<std::pair<int, QString>> &taken, const FirstRow &first) {
  QStringList exprs;
  for (const auto &[at, from] : taken) exprs << QStringLiteral("COALESCE(%1, '')").arg(from);
  std::vector<QByteArray> names(taken.size());
  return Each(batch,
              QStringLiteral("SELECT %1, %2 FROM %3 s WHERE rowid IN (SELECT MIN(rowid) FROM %3 WHERE COMPFEDID = ? GROUP "
                             "BY %1) AND EXISTS (SELECT 1 FROM PERSON p WHERE p.SSN = s.%1 AND +p.CompanyID = ? AND "
                             "p.rowid <= ? AND typeof(p.PersID) = 'integer')")
                  .arg(m.tin, exprs.join(u','), m.staging),
              {companyId, companyId, kept.top}, [&](const sql::ForwardCursor &row) {
                for (int i = 0; i < int(taken.size()); ++i)
                  names[std::size_t(i)] = row.value(i + 1).toString().trimmed().toUtf8();
                first(row.value(0).toString().toUtf8(), names);
              });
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
    d->exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(kWasTrigger)));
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
  // temporary schema, which lives in memory.
  if (!batch.Failed()) {
    try {
      filework::MakeFresh(db().Connection(), QStringLiteral("ImportHeldWas"),
                          QStringLiteral("CREATE TABLE ImportHeldWas (pid INTEGER PRIMARY KEY, %1)").arg(facts.join(u',')));
    } catch (const sql::Error &e) {
      batch.Fail(e.number(), QStringLiteral("CREATE TABLE ImportHeldWas"), kLabel);
    }
  }
  // Each held one's facts as they stood before the first statement that
  // changes any of them: kept as the post writes him, so only those it
  // changes are kept, not every one the rows name. The payer and the
  // highest rowid are the program's own numbers (a trigger takes no
  // parameters).
  QStringList differs, old;
  for (const QString &c : facts) {
    differs << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(c);
    old << QStringLiteral("OLD.") + c;
  }
  batch.Run(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1String(kWasTrigger)), kLabel);
  // Kept once (a test, not a conflict ignored: a statement's own OR FAIL
  // would stand for the trigger's OR IGNORE). A trigger names the table
  // it writes unqualified: no temporary table of the name is made.
  batch.Run(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER UPDATE OF %2 ON main.PERSON WHEN OLD.CompanyID = %3 AND "
                           "OLD.rowid <= %4 AND typeof(OLD.PersID) = 'integer' AND (%5) AND NOT EXISTS (SELECT 1 FROM "
                           "main.ImportHeldWas WHERE pid = OLD.PersID) BEGIN INSERT INTO ImportHeldWas (pid, %2) "
                           "VALUES (OLD.PersID, %6); END")
                .arg(QLatin1String(kWasTrigger), facts.join(u','), QString::number(qint64(companyId)),
                     QString::number(*top), differs.join(QStringLiteral(" OR ")), old.join(u',')),
            kLabel);
  if (batch.Failed()) return std::nullopt;
  return HeldKept{*lastOld, *top, true};
}

bool NameHeldByTin(DBBatch &batch, const ModuleDef &m, PayerId companyId, const HeldKept &kept) {
  if (batch.Failed() || m.post == Post::NameAware) return !batch.Failed();
  const work::FactWriter writer(work::Scope::ImportHeldNames);  // the import's held recipients take their rows' names
  // The name columns a new recipient takes from his row, and what from.
  std::vector<std::pair<int, QString>> taken;  // (place in kNames, expression of the staged row)
  for (const auto &[column, from] : m.person)
    for (int i = 0; i < int(std::size(kNames)); ++i)
      if (column.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) taken.emplace_back(i, from);
  if (taken.empty()) return true;
  // The held ones the rows name, read first: where there are none (an
  // empty payer, or none of his recipients named), no staged row is read.
  // Their names are kept as read, packed, and made texts only where they
  // differ from their row's.
  if (!kept.any) return true;
  // Where the rows are held in memory and name most of the recipients,
  // one pass over the payer's reads them in the order of their pages.
  std::optional<StagedTins> staged;
  if (!StagedTinsServed(m, companyId, kept.top, staged)) staged.reset();
  // The recipients and the rows are each read once: the cache keeps a few
  // pages, not every recipient's; the pass, which reads each page of them
  // once in order, a few more than the one it reads. Where the held ones
  // may take more room than a few pages, the post's changed pages are
  // written out first, as the commit would write them: the smaller cache
  // lets go of them at once and the held ones take their room.
  const bool many = kept.top > kFewHeld;
  if (many) db().Connection().writeOutChangedPages();
  const sql::PageCacheScope readOnce(db().Connection(),
                                     many && staged ? kPassKib : sql::PageCacheScope::kReadOnceKib);
  HeldNames held;
  if (!ReadHeldNames(batch, m, companyId, kept, taken, staged, held)) return false;
  if (held.rows.empty()) return true;
  // Each held one alone under his TIN's text (two are told apart by their
  // names) whose names the first staged row of his TIN gives otherwise, as
  // a new recipient of the TIN takes them: those whose names hash otherwise
  // are listed with the row's names, and their own read again below.
  struct Given {
    qint64 rowid;
    QByteArray tin;
    std::vector<QByteArray> names;
  };
  std::vector<Given> others;
  const FirstRow first = [&](QByteArrayView tin, const std::vector<QByteArray> &given) {
    const Held *alone = nullptr;
    int count = 0;
    held.Of(tin, [&](std::size_t k) {
      // The same text, byte for byte, is the same TIN's text.
      if (!held.SameTin(held.rows[k], tin)) return;
      ++count;
      alone = &held.rows[k];
    });
    if (count != 1 || HashOfNames(given.size(), [&](std::size_t i) { return QByteArrayView(given[i]); }) == alone->names)
      return;
    others.push_back({alone->rowid, tin.toByteArray(), given});
  };
  bool failed = false;
  if (!FirstRowsServed(m, companyId, taken, held, first, failed) &&
      !FirstRowsStaged(batch, m, companyId, kept, taken, first))
    return false;
  if (failed) {
    batch.Fail();
    return false;
  }
  held = HeldNames();
  struct Renamed {
    qint64 rowid;
    std::vector<QByteArray> values;  // kNames, then the list line
  };
  std::vector<Renamed> renamed;
  const QString text = QStringLiteral(
      "SELECT COALESCE(FNAME, ''), COALESCE(MNAME, ''), COALESCE(LNAME, ''), COALESCE(SUFFIX, ''), COALESCE(NAME2, '') "
      "FROM PERSON WHERE rowid = ?");
  try {
    sql::Statement read(db().Connection(), text);
    for (const Given &g : others) {
      read.bind(0, g.rowid);
      if (!read.next()) continue;
      std::array<QString, std::size(kNames)> names;
      for (std::size_t i = 0; i < names.size(); ++i) names[i] = QString::fromUtf8(read.bytes(int(i)));
      read.reset();
      bool differs = false;
      for (std::size_t i = 0; i < taken.size(); ++i) {
        QString &name = names[std::size_t(taken[i].first)];
        const QString row = QString::fromUtf8(g.names[i]);
        differs = differs || name != row;
        name = row;
      }
      if (!differs) continue;
      Renamed n{g.rowid, {}};
      for (const QString &name : names) n.values.push_back(name.toUtf8());
      n.values.push_back(
          richconst::ComposedListLine(QString::fromUtf8(g.tin), names[2], names[0], names[1], names[4]).toUtf8());
      renamed.push_back(std::move(n));
    }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), text, kLabel);
    return false;
  }
  // Written in the order of their rows.
  std::sort(renamed.begin(), renamed.end(), [](const Renamed &a, const Renamed &b) { return a.rowid < b.rowid; });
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
  QStringList emptied;
  for (const KeptWhereBlank &fact : FactsKeptWhereBlank()) {
    const QString column = QLatin1String(fact.column);
    if (!written.contains(column)) continue;
    facts.push_back(&fact);
    emptied << QStringLiteral("(TRIM(COALESCE(p.%1, '')) = '' AND TRIM(COALESCE(w.%1, '')) <> '')").arg(column);
  }
  std::vector<std::pair<qint64, QString>> kept;  // his number, the listing's words
  if (!Each(batch,
            QStringLiteral("SELECT w.pid, %1 FROM main.ImportHeldWas w CROSS JOIN PERSON p ON p.CompanyID = ? AND "
                           "p.PersID = +w.pid WHERE w.pid BETWEEN ? AND ? AND (%2) ORDER BY w.pid")
                .arg(emptied.join(QStringLiteral(", ")), emptied.join(QStringLiteral(" OR "))),
            {companyId, part.first, part.second}, [&](const sql::ForwardCursor &row) {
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
  const QString ofKept = QStringLiteral("FROM temp.%1 k CROSS JOIN main.ImportHeldWas w ON w.pid = k.pid CROSS JOIN "
                                        "PERSON p ON p.CompanyID = ? AND p.PersID = +w.pid WHERE k.pid BETWEEN ? AND ? AND ")
                             .arg(QLatin1String(kKeptBlank));
  std::vector<std::pair<qint64, QString>> told;
  if (moved && !Each(batch,
                     QStringLiteral("SELECT w.pid, TRIM(COALESCE(p.FNAME, '') || ' ' || COALESCE(p.LNAME, '')) ") + ofKept +
                         Differs(kAddress),
                     {companyId, part.first, part.second}, [&](const sql::ForwardCursor &row) {
                       told.emplace_back(row.value(0).toLongLong(), row.value(1).toString());
                     }))
    return false;
  for (std::size_t k = 0; k < facts.size(); ++k)
    batch.Run(QStringLiteral("UPDATE PERSON SET %1 = (SELECT w.%1 FROM main.ImportHeldWas w WHERE w.pid = "
                             "PERSON.PersID) WHERE CompanyID = ? AND PersID IN (SELECT w.pid FROM main.ImportHeldWas w "
                             "CROSS JOIN PERSON p ON p.CompanyID = ? AND p.PersID = +w.pid WHERE w.pid BETWEEN ? AND ? "
                             "AND %2)")
                  .arg(QLatin1String(facts[k]->column), emptied[qsizetype(k)]),
              kLabel, {companyId, companyId, part.first, part.second});
  if (!told.empty()) {
    std::vector<qint64> stays;
    if (!Each(batch, QStringLiteral("SELECT w.pid ") + ofKept + QStringLiteral("NOT ") + Differs(kAddress),
              {companyId, part.first, part.second},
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
  // The post is over: no more of them are kept as it writes them.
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
    const QString otherCapitals = QStringLiteral("%1.%2 IS NOT w.%2 COLLATE BINARY AND %1.%2 = w.%2 COLLATE NAMEFOLD");
    for (const KeptWhereBlank &fact : FactsKeptInOtherCapitals()) {
      const QString column = QLatin1String(fact.column);
      parts << column;
      his << QStringLiteral("CASE WHEN %1 THEN w.%2 ELSE PERSON.%2 END")
                 .arg(otherCapitals.arg(QStringLiteral("PERSON"), column), column);
      anyPart << QStringLiteral("(%1)").arg(otherCapitals.arg(QStringLiteral("p"), column));
    }
    ownSpellingText =
        QStringLiteral("UPDATE PERSON SET (%1) = (SELECT %2 FROM main.ImportHeldWas w WHERE w.pid = PERSON.PersID) "
                       "WHERE CompanyID = ? AND PersID IN (SELECT w.pid FROM main.ImportHeldWas w CROSS JOIN PERSON p ON "
                       "p.CompanyID = ? AND p.PersID = +w.pid WHERE w.pid BETWEEN ? AND ? AND (%3))")
            .arg(parts.join(u','), his.join(u','), anyPart.join(QStringLiteral(" OR ")));
  }
  const auto ownSpelling = [&](const payees::PayeeNumbers &part) {
    batch.Run(ownSpellingText, kLabel, {companyId, companyId, part.first, part.second});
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
                     "ELSE 0 END FROM main.ImportHeldWas w CROSS JOIN PERSON p ON p.CompanyID = ? AND p.PersID = +w.pid "
                     "WHERE w.pid BETWEEN ? AND ? AND (%2 OR %1%4)")
          .arg(Differs(kAddress), Differs(kNames), Differs(kStreetAndPlace),
               someChanged ? QStringLiteral(" OR w.pid IN (SELECT pid FROM temp.%1)").arg(QLatin1String(kKeptBlank))
                           : QString());
  bool stagedRead = false;
  const auto follow = [&](const payees::PayeeNumbers &part) {
    batch.Run(followText, kLabel, {companyId, part.first, part.second});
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
  if (!payees::SaveChangedPayees(
          batch, companyId, kAmong, keep, imported, nullptr,
          [&](const payees::PayeeNumbers &part) {
            return ownSpelling(part) && (!someChanged || KeepWhereBlank(batch, type, companyId, part, moved)) &&
                   follow(part) && (!nameByParts || name(part));
          },
          QStringLiteral("SELECT pid FROM main.ImportHeldWas")))
    return false;
  if (!named && !name(std::nullopt)) return false;
  readOnce.reset();
  if (stagedRead) batch.Run(QStringLiteral("DROP TABLE temp.ImportHeldStaged"), kLabel);
  if (someChanged) batch.Run(QStringLiteral("DROP TABLE temp.%1").arg(QLatin1String(kKeptBlank)), kLabel);
  for (const char *table : kTables) batch.Run(QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table)), kLabel);
  return !batch.Failed();
}

}  // namespace imports
