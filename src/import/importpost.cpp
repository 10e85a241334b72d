// The post step of every import module: the staged rows of the payer
// become recipients (PERSON) and returns, numbered per payer and
// recipient, with the recipients' switches, the account numbers and the
// payer's e-file log row. Set-based statements where the rows allow it, so
// a long list posts in one pass.
#include <QRegularExpression>
#include <QSet>
#include <malloc.h>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "data/filework.h"
#include "data/nextnumbers.h"
#include "data/statements.h"
#include "data/streetlines.h"
#include "data/keys.h"
#include "data/richconst.h"
#include "forms/table/table.h"
#include "forms/formdata/returnsave.h"
#include "forms/formdata/savesteps.h"
#include "forms/formdata/sourcevalue.h"
#include "import/heldfollow.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/newrecipients.h"
#include "import/poststeps.h"
#include "data/rowswrite.h"
#include "import/stagedcolumns.h"
#include "payees/nameplacing.h"
#include "payers/payerrecord.h"
#include "import/packedtin.h"
#include "platform/heldrows.h"
#include "platform/namefold.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "platform/sqlstatement.h"
#include "totals/modw3.h"
#include "work/factguard.h"

namespace imports {

namespace {

using formtable::Source;

// The staged name and address lines the clean-up strips and escapes.
QStringList StrippedColumns(const ModuleDef &m) {
  QStringList stripped;
  for (const QString &c : {m.first, m.last, m.name2, m.street1, m.street2, m.city})
    if (!c.isEmpty()) stripped << c;
  return stripped;
}

// The staged names and addresses as the recipients take them; nothing to
// do where the copy saw every value already so.
bool NormaliseNames(DBBatch &batch, const ModuleDef &m, PayerId companyId, const StagedColumns *seen) {
  const QStringList stripped = StrippedColumns(m), cols = NormalisedColumns(m);
  if (cols.isEmpty()) return true;
  if (NamesNeedNoClean(m, seen)) return !batch.Failed();
  // Each row is updated by its rowid in columns the walk does not choose
  // by, so the rows are stepped rather than read at once. Most rows come
  // clean: a row whose every value plainly needs nothing is not read.
  const bool stateLast = !m.state.isEmpty();
  const int stateAt = int(cols.size()) - 1;
  const bool stripNames = m.stripNames;
  try {
    sql::defineEveryFunction(db().Connection(), QStringLiteral("import_clean_names"),
                             [=](int at, QByteArrayView v) {
                               if (v.isNull()) return false;
                               if (stateLast && at == stateAt)
                                 return std::none_of(v.begin(), v.end(),
                                                     [](char c) { return c < ' ' || c > '~' || (c >= 'a' && c <= 'z'); });
                               return richconst::PlainlyCleanName(v, stripNames);
                             });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!Step(batch, rows,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? AND NOT import_clean_names(%1)")
                .arg(cols.join(u','), m.staging),
            {companyId}))
    return false;
  QStringList sets;
  for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
  const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m.staging, sets.join(u','));
  for (; !rows->eof() && !batch.Failed(); rows->moveNext()) {
    sql::Params p;
    bool changed = false;
    for (int i = 0; i < cols.size(); ++i) {
      const QString v = rows->value(i + 1).toString();
      const auto strip = [&](const QString &t) { return m.stripNames ? richconst::StripNameChars(t) : t; };
      QString s;
      if (cols[i] == m.state)
        s = v.toUpper();
      else if (i < stripped.size())
        s = strip(richconst::EscapeQuotes(v)).trimmed();
      else
        s = strip(v).trimmed();
      changed = changed || s != v || v.isNull();
      p << T(s);
    }
    // Most rows come clean: only those that change are written again.
    if (!changed) continue;
    p << rows->value(0);
    batch.Run(update, QStringLiteral("Clean ") + m.staging, p);
  }
  rows.reset();
  return !batch.Failed();
}

}  // namespace

QStringList NormalisedColumns(const ModuleDef &m) {
  QStringList cols = StrippedColumns(m);
  if (!m.suffix.isEmpty() && m.suffix != QLatin1String("''")) cols << m.suffix;
  if (!m.state.isEmpty()) cols << m.state;
  return cols;
}

bool NamesNeedNoClean(const ModuleDef &m, const StagedColumns *seen) {
  bool clean = seen != nullptr;
  for (const QString &c : NormalisedColumns(m)) {
    const StagedColumn *v = seen ? seen->Of(c) : nullptr;
    clean = clean && v && v->cleanNames;
  }
  return clean;
}

bool NumberNewRecipients(DBBatch &batch, PayerId companyId) {
  // Most posts write every new recipient with its number: none is left to
  // number, and no work table is made for it.
  const auto unnumbered =
      Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ? AND PersID = 0)"), {companyId});
  if (!unnumbered) return false;
  if (*unnumbered == 0) return !batch.Failed();
  const auto top = Number(batch, richconst::HighestPayeeNumberSql(formtable::ReturnTables()), {companyId});
  if (!top || !StartOrder(batch)) return false;
  batch.Run(QStringLiteral("INSERT INTO ImportOrder (rid, grp) SELECT rowid, SSN FROM PERSON WHERE CompanyID = ? AND "
                           "PersID = 0 ORDER BY SSN, rowid"),
            QStringLiteral("Create ID"), {companyId});
  // OR FAIL: the batch undoes the whole import on a failure, and the
  // default would keep a first image of every recipient's page numbered.
  batch.Run(QStringLiteral("UPDATE OR FAIL PERSON SET PersID = ? + (SELECT o.n FROM ImportOrder o WHERE o.rid = "
                           "PERSON.rowid) WHERE rowid IN (SELECT rid FROM ImportOrder)"),
            QStringLiteral("Create ID"), {*top});
  return !batch.Failed();
}

// The work tables of the rows' order and their groups: in the file, where
// their pages pass through the page cache, not in the temporary schema,
// which lives in memory and would hold a row of them for every row staged.
// So is the list of the recipients whose switch the post may turn off,
// which over an Overwrite is every recipient holding one of the returns.
// Each is made fresh in its unit (data/filework.h). The refused rows'
// faults are kept in the temporary schema (refusedfaults.cpp).
constexpr const char *kOrderTables[] = {"ImportOrder", "ImportTop", "ImportBase", "ImportSort", "ImportTouched"};

void DropOrderTables() {
  sql::Database *d = db().GetDBHandle();
  if (!d) return;
  try {
    for (const char *table : kOrderTables)
      d->exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(QLatin1String(table)));
    for (const char *table : {"ImportOrder", "ImportTop", "ImportBase", "ImportTouched", "ImportLatest", "ImportFaults"})
      d->exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(table)));
    // The schema's free pages, in memory, are given back.
    d->exec(QStringLiteral("PRAGMA temp.incremental_vacuum"));
  } catch (const sql::Error &) {
    // Kept till the next import empties them.
  }
}

bool EmptyOrderTables(DBBatch &batch) {
  // Those made, found by one read of the schema.
  QStringList names, marks;
  sql::Params params;
  for (const char *table : kOrderTables) {
    marks << QStringLiteral("?");
    params << QLatin1String(table);
  }
  if (!Each(batch,
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name IN (%1)").arg(marks.join(u',')),
            params, [&](const sql::ForwardCursor &row) { names << row.value(0).toString(); }))
    return false;
  for (const char *table : kOrderTables)
    if (names.contains(QLatin1String(table)))
      batch.Run(QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table)), QStringLiteral("Import order"));
  return !batch.Failed();
}

bool StartOrder(DBBatch &batch) {
  const QString label = QStringLiteral("Import order");
  return filework::MakeFresh(batch, QStringLiteral("ImportOrder"), label);
}

// The list's name of a recipient's country code. A recipient whose name
// reads so already, byte for byte, is not written again.
const QString kListedCountryName =
    QStringLiteral("(SELECT c.CountryName FROM SSA_Country c WHERE c.CountryCode = PERSON.CountryCode)");

bool TidyCountries(DBBatch &batch, PayerId companyId) {
  const work::FactWriter writer(work::Scope::ImportCountries);  // an import's recipients, their countries named as the list names them
  // One pass over the payer's recipients: a missing code or name becomes
  // empty, and a listed code takes the list's name.
  const QString known = QStringLiteral("CountryCode <> '' AND CountryCode IN (SELECT CountryCode FROM SSA_Country)");
  batch.Run(QStringLiteral("UPDATE PERSON SET CountryCode = IFNULL(CountryCode, ''), CountryName = CASE WHEN %1 THEN %2 "
                           "ELSE IFNULL(CountryName, '') END WHERE CompanyID = ? AND (CountryCode IS NULL OR "
                           "CountryName IS NULL OR (%1 AND CountryName COLLATE BINARY IS NOT %2))")
                .arg(known, kListedCountryName),
            QStringLiteral("Update CountryName field in PERSON table"), {companyId});
  return !batch.Failed();
}

namespace {

// One recipient per TIN (a name-aware post: per TIN, first and last name
// and second name line, in any letter case, as the returns' lookup finds
// them; never by the composed name list): of rows that agree, the one with
// the lowest number stays. Only rows this
// import added (numbered above `top`) can be surplus; the new returns of a
// surplus row move to the row that stays before it goes.
bool MergeRecipients(DBBatch &batch, const ModuleDef &m, const QString &table, PayerId companyId, qint64 top,
                     qint64 lastOld, bool &moved) {
  const bool byName = m.post == Post::NameAware;
  // Only a TIN of a recipient this import added can have one too many: the
  // recipients of those TINs are read by TIN, not every recipient the payer
  // holds (the payer kept off its index, +).
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!Step(batch, rows,
            QStringLiteral("SELECT SSN, %1 PersID FROM PERSON WHERE +CompanyID = ? AND SSN IN "
                           "(SELECT SSN FROM PERSON WHERE CompanyID = ? AND PersID > ?) ORDER BY SSN, %2 PersID")
                .arg(byName ? QStringLiteral("COALESCE(FNAME, ''), COALESCE(LNAME, ''), COALESCE(NAME2, ''),") : QString(),
                     byName ? QStringLiteral("COALESCE(FNAME, '') COLLATE NAMEFOLD, COALESCE(LNAME, '') COLLATE "
                                             "NAMEFOLD, COALESCE(NAME2, '') COLLATE NAMEFOLD,")
                            : QString()),
            {companyId, companyId, top}))
    return false;
  QString keptKey;
  qint64 kept = 0;
  QList<QPair<qint64, qint64>> surplus;  // (surplus row, the row that stays)
  for (bool first = true; !rows->eof(); rows->moveNext(), first = false) {
    QString key = rows->value(0).toString();
    if (byName)
      for (int k = 1; k <= 3; ++k) key += QChar(1) + sql::NameFolded(rows->value(k).toString());
    const qint64 id = rows->value(byName ? 4 : 1).toLongLong();
    if (first || key != keptKey) {
      keptKey = key;
      kept = id;
    } else if (id > top) {
      surplus << qMakePair(id, kept);
    }
  }
  rows.reset();
  for (const auto &[id, stays] : surplus) {
    batch.Run(QStringLiteral("UPDATE %1 SET PERSID = ? WHERE COMPFEDID = ? AND PERSID = ? AND rowid > ?").arg(table),
              QStringLiteral("Update PERSID field in %1 table").arg(m.code), {stays, companyId, id, lastOld});
    moved = moved || batch.RowsAffected() > 0;
    batch.Run(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ? AND PersID = ?"),
              QStringLiteral("Delete extra SSN in PERSON table"), {companyId, id});
  }
  return !batch.Failed();
}

// The name list of a recipient from its TIN and names, callable by the
// statements below as import_list_line(SSN, FNAME, MNAME, LNAME, NAME2).
bool DefineListLine(DBBatch &batch) {
  if (batch.Failed()) return false;
  try {
    sql::defineFunction(db().Connection(), QStringLiteral("import_list_line"), 5, [](const QStringList &a) {
      return std::optional<QString>(ImportListLine(a[0], a[1], a[2], a[3], a[4]));
    });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  return true;
}

// Name lists of the payer's recipients that have none, each from its own
// row (import_list_line defined).
bool NameLists(DBBatch &batch, PayerId companyId) {
  return batch.Run(QStringLiteral("UPDATE PERSON SET NAMELIST = import_list_line(SSN, FNAME, MNAME, LNAME, NAME2) "
                                  "WHERE CompanyID = ? AND COALESCE(NAMELIST, '') = ''"),
                   QStringLiteral("UPDATE NameList OF PERSON"), {companyId});
}

// The payer's staged rows listed in ImportOrder (started) by `group`, an
// expression of the staged row, then in the order staged. A group this
// post made a function's result of (TRIM, UPPER) compares as bytes: the
// rows go through a table of the file keyed by group and rowid, whose
// order the listing reads, rather than through a sort, which the engine
// holds in memory whole (the temporary schema lives there). Any other
// group, or one of a row whose column is NULL (which that table's key
// cannot hold), is sorted by its own collation.
bool OrderStaged(DBBatch &batch, const QString &group, const QString &staging, PayerId companyId) {
  const QString label = QStringLiteral("Counting tax transactions");
  static const QRegularExpression asBytes(
      QStringLiteral("^(UPPER\\(TRIM\\(|TRIM\\(|UPPER\\()([A-Za-z_][A-Za-z0-9_]*)\\)+$"));
  const QRegularExpressionMatch byBytes = asBytes.match(group);
  std::optional<qint64> nulls = 1;
  if (byBytes.hasMatch() && group.count(u')') == byBytes.captured(1).count(u'('))
    nulls = Number(batch, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL AND COMPFEDID = ?)")
                              .arg(staging, byBytes.captured(2)),
                   {companyId});
  if (!nulls) return false;
  if (*nulls != 0)
    return batch.Run(QStringLiteral("INSERT INTO ImportOrder (rid, grp) SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? "
                                    "ORDER BY 2, rowid")
                         .arg(group, staging),
                     label, {companyId});
  filework::MakeFresh(batch, QStringLiteral("ImportSort"), label);
  batch.Run(QStringLiteral("INSERT INTO ImportSort (grp, rid) SELECT %1, rowid FROM %2 WHERE COMPFEDID = ?").arg(group, staging),
            label, {companyId});
  batch.Run(QStringLiteral("INSERT INTO ImportOrder (rid, grp) SELECT rid, grp FROM ImportSort ORDER BY grp, rid"), label);
  return batch.Run(QStringLiteral("DELETE FROM ImportSort"), label);
}

// New rows, listed in ImportOrder by group and then in the order they
// came, get their group's base (ImportBase): the highest number the group
// has with the payer (ImportTop), less the place of its first new row, so
// that base + place numbers the group's new rows on from its highest. The
// rows are walked in their places, so a group's first row is the one kept.
bool GroupBases(DBBatch &batch, const QString &table, const QString &groupColumn, PayerId companyId) {
  const QString label = QStringLiteral("Counting tax transactions");
  filework::MakeFresh(batch, QStringLiteral("ImportTop"), label);
  filework::MakeFresh(batch, QStringLiteral("ImportBase"), label);
  batch.Run(QStringLiteral("INSERT OR IGNORE INTO ImportTop (grp, top) SELECT %1, MAX(CAST(ID_CLIENT AS INTEGER)) "
                           "FROM %2 WHERE COMPFEDID = ? GROUP BY %1")
                .arg(groupColumn, table),
            label, {companyId});
  return batch.Run(QStringLiteral("INSERT OR IGNORE INTO ImportBase (grp, base) SELECT o.grp, COALESCE((SELECT t.top "
                                  "FROM ImportTop t WHERE t.grp = o.grp), 0) + 1 - o.n FROM ImportOrder o ORDER BY o.n"),
                   label);
}

// The returns of each recipient (by TIN or by number) still numbered '0'
// take the numbers after the highest the recipient has with the payer, in
// the order they were written.
bool NumberReturns(DBBatch &batch, const QString &table, const QString &groupColumn, PayerId companyId) {
  if (!StartOrder(batch)) return false;
  const QString label = QStringLiteral("Counting tax transactions");
  batch.Run(QStringLiteral("INSERT INTO ImportOrder (rid, grp) SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? AND "
                           "ID_CLIENT = '0' ORDER BY %1, rowid")
                .arg(groupColumn, table),
            label, {companyId});
  if (!GroupBases(batch, table, groupColumn, companyId)) return false;
  batch.Run(QStringLiteral("UPDATE %1 SET ID_CLIENT = CAST((SELECT o.n + b.base FROM ImportOrder o JOIN ImportBase b "
                           "ON b.grp = o.grp WHERE o.rid = %1.rowid) AS TEXT) WHERE rowid IN (SELECT rid FROM "
                           "ImportOrder)")
                .arg(table),
            label);
  return !batch.Failed();
}

QString Or(const QString &column) { return column.isEmpty() ? QStringLiteral("''") : column; }

// import_recipient(rowid) and import_place(rowid): each staged row's
// recipient and its return's number, from the rows as the recipients' pass
// found them (in the order staged, so by rowid); 0 for a row it did not see,
// which the check for returns without a recipient then refuses.
bool DefineRowNumbers(DBBatch &batch, std::shared_ptr<StagedNumbers> numbers) {
  if (batch.Failed()) return false;
  try {
    sql::defineNumberFunction(db().Connection(), QStringLiteral("import_recipient"), [numbers](qint64 rowid) {
      return std::optional<qint64>(numbers->Recipient(rowid));
    });
    sql::defineNumberFunction(db().Connection(), QStringLiteral("import_place"), [numbers](qint64 rowid) {
      return std::optional<qint64>(numbers->Place(rowid));
    });
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  return true;
}

}  // namespace

QString CityLineSql(const ModuleDef &m, int forms) {
  const QString city = QStringLiteral("TRIM(%1)").arg(m.city);
  const QString country = QStringLiteral("COALESCE((SELECT c.CountryName FROM SSA_Country c WHERE c.CountryCode = "
                                         "%1.COUNTRYCODE AND %1.COUNTRYCODE <> '' ORDER BY c.rowid DESC LIMIT 1), '')")
                              .arg(m.staging);
  QString sql = QStringLiteral("CASE WHEN %1 <> '' AND TRIM(%2) <> '' THEN %1 || ', ' || UPPER(%2) || ' ' || %3")
                    .arg(city, m.state, m.zip);
  if (forms >= 2)
    sql += QStringLiteral(" WHEN PROVINCE <> '' AND POSTALCODE <> '' THEN %1 || ', ' || PROVINCE || ', ' || POSTALCODE "
                          "|| ' ' || %2")
               .arg(city, country);
  if (forms >= 3)
    sql += QStringLiteral(" WHEN PROVINCE = '' AND POSTALCODE <> '' THEN %1 || ', ' || POSTALCODE || ' ' || %2")
               .arg(city, country);
  return QStringLiteral("TRIM(%1 ELSE '' END)").arg(sql);
}

bool CityLineGiven(QStringView city, QStringView state, QStringView province, QStringView postalCode, int forms) {
  if (!city.trimmed().isEmpty() && !state.trimmed().isEmpty()) return true;
  if (forms >= 2 && !province.isEmpty() && !postalCode.isEmpty()) return true;
  return forms >= 3 && province.isEmpty() && !postalCode.isEmpty();
}

QString HeldAbroad::LineOf(QStringView tin, QStringView city) const {
  const QStringView key = tin.trimmed();
  if (key.isEmpty() || key == lastAbsent_) return {};
  auto it = byTin_.find(key);
  if (it == byTin_.end()) {
    Recordset rows;
    // By TIN, the payer kept off its index (+), as the recipient is found.
    if (db().OpenSnap(rows, sql::Hold::FirstRow,
                      QStringLiteral("SELECT City, Province, PostalCode, CountryCode, CountryName FROM PERSON WHERE "
                                     "+CompanyID = ? AND SSN = ? AND TRIM(COALESCE(CountryName, '')) <> '' "
                                     "ORDER BY PersID LIMIT 1"),
                      {payer_, key.toString()})) {
      if (!rows->eof())
        it = byTin_
                 .try_emplace(key.toString(), Place{richconst::RestoreQuotes(rows->value(0).toString()),
                                                    rows->value(1).toString(), rows->value(2).toString(),
                                                    rows->value(3).toString(), rows->value(4).toString()})
                 .first;
      db().CloseSnap(rows);
    }
    if (it == byTin_.end()) {
      lastAbsent_ = key.toString();
      return {};
    }
  }
  const Place &p = it->second;
  // A country named without its code is no Canada, as the screen takes it.
  return payers::CityLine(city.trimmed().isEmpty() ? p.city : city.trimmed().toString(), {}, {}, p.province, p.postal,
                          p.code.trimmed().isEmpty() ? QStringLiteral("OC") : p.code, p.country);
}

// The payer's returns of the type taken away before the rows replace
// them. Where he holds every one of them in the file, the table is
// emptied whole: the engine frees its pages at once instead of taking each
// return out of them and out of its index, and the rows deleted are told
// as one by one.
bool EmptyReturns(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  const QString table = Quoted(m.code);
  const QString label = QStringLiteral("Reset %1 record").arg(m.code);
  const auto whole = Number(batch,
                            QStringLiteral("SELECT (SELECT MIN(COMPFEDID) FROM %1) IS ?1 AND (SELECT MAX(COMPFEDID) FROM "
                                           "%1) IS ?1 AND NOT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID IS NULL)")
                                .arg(table),
                            {companyId});
  if (!whole) return false;
  if (*whole == 0)
    return batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ?").arg(table), label, {companyId});
  try {
    db().Connection().emptyTable(m.code);
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), QStringLiteral("DELETE FROM %1").arg(table), label);
    return false;
  }
  return true;
}

namespace {

// The page cache, in KiB, of a pass that reads or rewrites held
// recipients (or their returns) spread over the payer's pages, each once.
constexpr int kHeldWrittenKib = 4096;

// The most rowids of recipients whose switch the held ones' write marks as
// turned on (a bit each: 2 MB).
constexpr qint64 kMostSwitchMarks = qint64(1) << 24;

// A return's number as CAST(ID_CLIENT AS INTEGER) gives it, from the
// column of a row as stored: a text of digits alone (as nearly every one
// is) read where it lies, any other value cast by the engine itself.
class ClientNumbers {
 public:
  explicit ClientNumbers(sql::Database &db) : db_(db) {}
  qint64 Of(const sql::Statement &row, int column) {
    const sql::Statement::Type type = row.type(column);
    if (type == sql::Statement::Type::Integer) return row.int64(column);
    const QByteArrayView v = row.bytes(column);
    if (type == sql::Statement::Type::Text && v.size() <= kPlainDigits &&
        std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      qint64 n = 0;
      for (const char c : v) n = n * 10 + (c - '0');
      return n;
    }
    if (!cast_) cast_.emplace(db_, QStringLiteral("SELECT CAST(? AS INTEGER)"));
    if (type == sql::Statement::Type::Real)
      cast_->bindReal(0, row.real(column));
    else
      cast_->bindUtf8(0, v.data() ? v.data() : "", int(v.size()));
    const qint64 n = cast_->next() ? cast_->int64(0) : 0;
    cast_->reset();
    return n;
  }

 private:
  // Digits that cannot reach the largest integer.
  static constexpr qsizetype kPlainDigits = 18;
  sql::Database &db_;
  std::optional<sql::Statement> cast_;
};

// Numbers in ascending order kept as their runs of consecutive numbers
// (the recipients holding the post's returns are mostly one run).
class NumberRuns {
 public:
  NumberRuns() = default;
  explicit NumberRuns(const std::vector<qint64> &ascending) {
    for (const qint64 n : ascending)
      if (runs_.empty() || n != runs_.back().second + 1)
        runs_.emplace_back(n, n);
      else
        runs_.back().second = n;
    runs_.shrink_to_fit();
  }
  bool Contains(qint64 n) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), n,
                                        [](qint64 v, const std::pair<qint64, qint64> &r) { return v < r.first; });
    return after != runs_.begin() && n <= std::prev(after)->second;
  }
  template <typename Each>
  void ForEach(Each each) const {
    for (const auto &[first, last] : runs_)
      for (qint64 n = first; n <= last; ++n) each(n);
  }

 private:
  std::vector<std::pair<qint64, qint64>> runs_;  // first and last of each run
};

// The held recipients' moved addresses and switches written by their rows,
// a piece at a time as the writing of the new ones reads them
// (NewRecipients::heldWrite): those that move with their address (and
// their switch where it is off), those whose address stays by their
// switch alone. The ones moved are counted, the first few by number named.
class HeldRowsWrite : public HeldWrite {
 public:
  // switchedOn, where given: each row whose switch it turns on is marked
  // there, by rowid, where it has room for that rowid.
  HeldRowsWrite(DBBatch &batch, const QStringList &columns, const QString &sw, std::vector<bool> *switchedOn);
  bool Open(bool switching) override;
  bool Write(const HeldAddresses &held) override;
  void Tell(MovedRecipients &moved) const;

 private:
  struct Named {
    qint64 number = 0, rowid = 0;
    QString name;
  };
  DBBatch &batch_;
  const QStringList columns_;
  const QString sw_;
  bool switching_ = false;
  std::unique_ptr<RowsByRowid> moved_, on_;
  qint64 movedCount_ = 0;
  std::vector<Named> first_;  // the first few moved, by number and row
  std::vector<std::pair<QByteArrayView, bool>> texts_;
  std::vector<qint64> switchOn_;  // the rows of a piece whose switch goes on
  std::vector<bool> *switchedOn_;
};

// One post, pass by pass: what a pass finds is kept for the passes after
// it, and each pass runs its statements in the order the post needs them.
class PostRun {
 public:
  PostRun(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer, const Progress &progress,
          const StagedColumns *seen, MovedRecipients *moved, std::optional<modW3::OldW2s> *oldW2s)
      : oldW2s_(oldW2s),
        batch_(batch),
        m_(m),
        payer_(payer),
        progress_(progress),
        seen_(seen),
        moved_(moved),
        form_(formtable::Find(m.code)),
        companyId_(payer.companyId),
        table_(Quoted(m.code)),
        sw_(Quoted(m.code)),
        prefix_(form_ ? form_->payeePrefix() : QString()),
        tinColumn_(ReturnTinColumn(m)) {}

  bool Start(bool append, bool resetSwitches);
  bool PlanRecipients();
  void PlanReturns();
  bool PlanLookup();
  bool WriteRecipients();
  bool AddressHeld();
  bool DeleteReturns();
  bool TidyRecipients(bool *countriesTidy);
  bool PlanNumbers();
  bool HeldTops(StagedNumbers &staged, bool &known);
  bool TopsByPasses(const std::vector<qint64> &held, std::vector<qint64> &tops, bool &done);
  bool TinsAsRead(const std::vector<qint64> &held, std::vector<quint64> &tins, QString &text);
  bool WriteReturns();
  bool LinkReturns();
  bool PlaceNames();
  bool HeldCityLines();
  bool MarkUnfinished();
  void SwitchRecipients();
  bool Finish();
  bool ReturnsNamedAsRecords() const;
  std::vector<qint64> TakeRenamed() { return std::move(written_.heldRenamed); }
  bool TidyHeld(bool *countriesTidy);
  bool KeepTouchedHeld();
  // Each recipient the rows name holds one address, in the states or
  // abroad, never parts of both.
  bool WholeAddresses();

 private:
  bool KeepTouched(bool returnsGo);
  bool OpenTouched();
  void Say(const QString &text) const {
    if (progress_) progress_(text);
  }
  int PersonAt(const char *column) const {
    for (int i = 0; i < personCols_.size(); ++i)
      if (personCols_[i].compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // The place of a return column among those written (-1 none).
  int Place(const QString &column) const {
    for (int i = 0; i < cols_.size(); ++i)
      if (cols_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  QString At(const QString &column) const { return QStringLiteral("n.c%1").arg(Place(column)); }
  bool Has(const QString &column) const { return Place(column) >= 0; }
  // The return's column of the payee's `column` is written as the
  // recipient's own is taken.
  bool SameAsRecipient(const char *column) const {
    const int at = PersonAt(column);
    const int returnAt = Place(prefix_ + QLatin1String(column));
    return at >= 0 && returnAt >= 0 && exprs_[returnAt] == personFrom_[at];
  }
  // The return column of the staged account number (none without one).
  const ReturnColumn *AccountColumn() const {
    if (m_.account.isEmpty()) return nullptr;
    for (const ReturnColumn &r : m_.returns)
      if (r.from == m_.account) return &r;
    return nullptr;
  }
  void CountMoved();
  bool WriteLatest(const QStringList &columns, const QStringList &values, bool countMoved, bool qualified);
  QStringList MovedTests(const QString &prefix) const;
  bool WriteHeld();

  // Where given, what the W-3's paper build counts over the payer's
  // returns from before, folded by the walk of them for their numbers.
  std::optional<modW3::OldW2s> *oldW2s_;
  DBBatch &batch_;
  const ModuleDef &m_;
  const ImportPayer &payer_;
  const Progress &progress_;
  const StagedColumns *seen_;
  bool unfinishedWritten_ = false;  // the insert wrote each return's mark as the rows' judge found it
  MovedRecipients *moved_;
  const formtable::Entry *form_;
  const PayerId companyId_;
  const QString table_, sw_, prefix_, tinColumn_;
  const QString label_ = QStringLiteral("Save to PERSON table");

  // The recipients' columns and what each takes.
  QStringList personCols_, personFrom_;
  qint64 top_ = 0;            // the payer's highest recipient number before
  qint64 hadRecipients_ = 0;  // whether the payer held any recipient
  int ssnAt_ = -1;
  bool addressed_ = false, addressWritten_ = false, switchWritten_ = false;
  QList<int> addressParts_;  // the places in personCols_ of the address parts
  NewRecipients adding_;
  RecipientsWritten written_;
  bool onlyNew_ = false, eachTinOnce_ = false;
  bool businessesPlaced_ = false;  // PlaceNames moved a name of some return
  // The held recipients' switches are reset by this post (resetHeld_),
  // and the payer holds some (deferHeld_): the passes over every recipient
  // of the payer (the switch set from the returns, the SSN check, the name
  // lists, the countries) are one pass at the end, and until it the held
  // ones count as switched off.
  bool resetHeld_ = false, deferHeld_ = false;
  // Added to the type's returns, the held ones KeepTouched keeps are read
  // with the pass over the payer's recipients for their numbers' TINs
  // (TopsByPasses) where that pass runs, not by a pass of their own; until
  // then (touchedLater_) the list waits. Held are the rows up to
  // personsBefore_, the table's highest rowid as the post began.
  bool touchedLater_ = false;
  qint64 personsBefore_ = 0;
  // Added to where the payer held none of the type's returns, the held
  // ones whose switch is neither on nor off are listed once the held ones'
  // addresses are written (touchedAfterHeld_), each of those that write
  // switched on (switchedOn_, by rowid) passed over without his row read.
  bool touchedAfterHeld_ = false;
  std::vector<bool> switchedOn_;
  // Over an Overwrite, the recipients holding the type's returns as the
  // post began, each row with his number then, as runs of rows and
  // numbers that both step by one (mostly one run): KeepTouched lists them
  // here rather than write every one into ImportTouched, and the pass at
  // the end writes there only those it may switch off. Past
  // kTouchedRunsMost runs they are written there after all.
  struct TouchedRun {
    qint64 rowid = 0, pid = 0, count = 0;
  };
  static constexpr std::size_t kTouchedRunsMost = 1024;
  std::vector<TouchedRun> touchedRuns_;
  bool ListHolders(bool &listed);
  bool WriteTouched(qint64 rowid, qint64 pid);
  std::optional<sql::Statement> touchedInsert_;
  // Every held recipient that stands for rows had his switch on, or was
  // switched on with the addresses (WriteHeld).
  bool heldSwitched_ = false;
  std::unique_ptr<HeldRowsWrite> heldWrite_;
  QString sameName_, switchedOff_;

  // The returns' columns, what each takes and the values bound.
  QStringList cols_, exprs_;
  sql::Params params_;
  QStringList named_, outer_;
  QString tinExpr_, shaped_;
  bool byName_ = false, numberWhileWriting_ = false, lookupWhileWriting_ = false;
  // The payer's returns of the type before the post stay (an Add into a
  // payer holding some).
  bool append_ = false, heldReturns_ = false;
  // The rows replace the payer's returns of the type: they are taken away
  // once the recipients and their addresses are written (DeleteReturns),
  // just before the new ones are numbered and inserted, so the pages they
  // free are still in the page cache when the insert fills them again, not
  // written out by the recipients' passes (which write out and shrink the
  // cache) and read back. The steps before it answer as though they were
  // gone already: no number of theirs counts, and none is held.
  bool returnsGo_ = false;
  // The payer held none of the type's returns as the post began (another
  // type for the recipients he holds): each held one the rows name is
  // switched on.
  bool noneOfTheType_ = false;
  qint64 lastOld_ = 0;  // the type's highest row before the new returns
  // The pass over the payer's returns from before for their numbers found
  // none holding an account number (TopsByPasses).
  bool heldWithoutAccounts_ = false;
  bool numbered_ = false, numberedByRecipient_ = false;
  // Where each new return's recipient came from the writing of the
  // recipients (numbered_) into a payer holding none of the type's returns:
  // the numbers of the recipients holding one after the post, in order.
  NumberRuns holders_;
};

bool PostRun::Start(bool append, bool resetSwitches) {
  if (tinColumn_.isEmpty() || (!form_ && m_.payerColumns.empty())) {
    batch_.Fail();
    return false;
  }
  // The type's switch is reset for every recipient of the payer in the
  // pass over them at the end (TidyHeld) where the rows replace its
  // returns, or are added to them and the switches are to be reset; a
  // payer without recipients has none.
  resetHeld_ = !append || resetSwitches;
  append_ = append;
  const auto held =
      Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?)").arg(table_), {companyId_});
  if (!held) return false;
  heldReturns_ = append && *held != 0;
  noneOfTheType_ = *held == 0;
  // The recipients whose switch the reset may turn off are those holding a
  // return of the type as the post begins: they are kept before the
  // returns go. Added to, each keeps his returns: only one whose switch is
  // not on can change (on where he holds one), found among the recipients,
  // not by a walk of every return the payer holds.
  if (resetHeld_ && append && heldReturns_ && m_.numberBy == NumberBy::Tin) {
    const auto persons = Number(batch_, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
    if (!persons || !OpenTouched()) return false;
    personsBefore_ = *persons;
    touchedLater_ = true;
  } else if (resetHeld_ && append && !heldReturns_) {
    // Where he holds none, those whose switch is neither on nor off wait
    // for that write likewise (touchedAfterHeld_), which switches on only
    // held ones the rows' returns go to: the write reads the rows of those
    // the rows name, and those it switched on are not read again for it.
    const auto persons = Number(batch_, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
    if (!persons || !OpenTouched()) return false;
    personsBefore_ = *persons;
    touchedAfterHeld_ = true;
  } else if (resetHeld_ && !KeepTouched(!append)) {
    return false;
  }
  returnsGo_ = !append;
  if (append && !m_.renumberedClears.isEmpty()) {
    // An earlier return still numbered '0' (a recipient's first return
    // entered by hand) is numbered with the imported ones and loses the
    // marks they start without.
    QStringList sets;
    for (const QString &c : m_.renumberedClears) sets << c + QStringLiteral(" = ''");
    batch_.Run(QStringLiteral("UPDATE %1 SET %2 WHERE COMPFEDID = ? AND ID_CLIENT = '0'").arg(table_, sets.join(u',')),
               QStringLiteral("Update VOID/YEAR fields in %1 table").arg(m_.code), {companyId_});
  }
  return NormaliseNames(batch_, m_, companyId_, seen_);
}

bool PostRun::DeleteReturns() { return !returnsGo_ || EmptyReturns(batch_, m_, companyId_); }

// Recipients: every distinct combination staged becomes a row; the merge
// after the returns keeps one per recipient.
bool PostRun::PlanRecipients() {
  for (const auto &[col, from] : m_.person) {
    personCols_ << col;
    personFrom_ << from;
  }
  if (!personCols_.contains(QStringLiteral("NAME2"), Qt::CaseInsensitive)) {
    personCols_ << QStringLiteral("NAME2");
    personFrom_ << QStringLiteral("''");
  }
  // Each is numbered as it is written, on from the payer's highest, in the
  // order of TIN and then of first appearance, and takes its name list from
  // its own values; rows are written in the order they first appear.
  Say(QStringLiteral(" Create ID..."));
  // The returns about to go number no one.
  QStringList numbering = formtable::ReturnTables();
  if (returnsGo_) numbering.removeIf([&](const QString &t) { return t.compare(m_.code, Qt::CaseInsensitive) == 0; });
  const auto top =
      Number(batch_, QStringLiteral("SELECT COALESCE((%1), 0)").arg(richconst::HighestPayeeNumberSql(numbering)), {companyId_});
  if (!top || !DefineListLine(batch_)) return false;
  top_ = *top;
  QStringList listArgs;
  for (const char *c : {"SSN", "FNAME", "MNAME", "LNAME", "NAME2"})
    if (personCols_.contains(QLatin1String(c), Qt::CaseInsensitive)) listArgs << QLatin1String(c);
  // A recipient takes the address of the latest row staged for it (a
  // name-aware one, of its own name's rows): a new recipient as it is
  // written, from the latest row of each TIN, and one the payer had
  // before by the statement after.
  ssnAt_ = PersonAt("SSN");
  addressed_ = !m_.street1.isEmpty();
  addressWritten_ = addressed_ && m_.post != Post::NameAware && ssnAt_ >= 0 && personFrom_[ssnAt_] == m_.tin &&
                    !personCols_.contains(QStringLiteral("ADDRESS1"), Qt::CaseInsensitive) &&
                    !personCols_.contains(QStringLiteral("ADDRESS2"), Qt::CaseInsensitive);
  // Every new recipient is written as holding a return of the type (each
  // staged row becomes one), so the switch below need not rewrite it; one
  // the merge leaves without a return is switched off after it. Where the
  // steps before the returns go by the switch being off, it is set after.
  switchWritten_ = !m_.switchedOffOnly;
  adding_.columns = personCols_;
  adding_.from = personFrom_;
  adding_.listed = listArgs.size() == 5;
  adding_.addressWritten = addressWritten_;
  if (switchWritten_) adding_.switchColumn = sw_;
  const auto had = Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ?)"), {companyId_});
  if (!had) return false;
  hadRecipients_ = *had;
  // A recipient the payer holds stands for the new ones the merge would
  // fold into it where every held one has its number (one without would
  // be numbered after the new ones and merged into them).
  if (hadRecipients_ != 0) {
    const auto unnumbered = Number(
        batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID = ? AND PersID = 0)"), {companyId_});
    if (!unnumbered) return false;
    adding_.leaveHeldTins = *unnumbered == 0;
    adding_.leaveHeldByNames = m_.post == Post::NameAware;
    adding_.addressHeld = addressed_;
    if (m_.switchedOffOnly && !resetHeld_) adding_.heldSwitchOff = sw_;
  }
  deferHeld_ = resetHeld_ && hadRecipients_ != 0;
  // Where the pass at the end settles the held ones' switches, one the
  // rows' returns will go to is switched on as his address is written.
  if (deferHeld_) adding_.heldSwitchOn = sw_;
  // Where the pass for the held ones' numbers would read every recipient
  // of the payer for their TINs and the switches not on, the look-up of
  // the held ones reads those with them (TinsAsRead).
  if (touchedLater_ && adding_.leaveHeldTins) adding_.heldReadSwitch = sw_;
  // The parts of the address a recipient takes from the latest row staged
  // for it, beside its street lines.
  for (const char *part : {"CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE"})
    if (const int at = PersonAt(part); at >= 0) addressParts_ << at;
  // By TIN, a held recipient the rows name takes the whole address of his
  // TIN's latest row from the writing of the new ones, which looks him up
  // by that TIN already, where the post would give it him by the same TIN:
  // each part taken as a staged column stands, and no switch keeps him
  // from it.
  if (hadRecipients_ != 0 && addressWritten_ && (!m_.switchedOffOnly || resetHeld_)) {
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    bool qualified = true;
    for (const int at : addressParts_) qualified = qualified && column.match(personFrom_[at]).hasMatch();
    adding_.addressHeldByTin = qualified;
    for (const int at : addressParts_) adding_.heldParts << personCols_[at];
  }
  // A name-aware recipient's latest row is one of its TIN and names; where
  // the recipients take them as staged, the new ones are written with the
  // whole address of that row (a held one takes it after).
  const auto takenAsStaged = [&](const char *column, const QString &staged) {
    const int at = PersonAt(column);
    return !staged.isEmpty() && at >= 0 && personFrom_[at] == staged;
  };
  if (addressed_ && m_.post == Post::NameAware && takenAsStaged("SSN", m_.tin) &&
      takenAsStaged("FNAME", m_.first) && takenAsStaged("LNAME", m_.last) && takenAsStaged("NAME2", m_.name2)) {
    adding_.latestBy = {QStringLiteral("SSN"), QStringLiteral("FNAME"), QStringLiteral("LNAME"), QStringLiteral("NAME2")};
    adding_.latestColumns = {QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};
    adding_.latestFrom = {QStringLiteral("TRIM(%1)").arg(m_.street1), QStringLiteral("TRIM(%1)").arg(Or(m_.street2))};
    for (const int at : addressParts_) {
      adding_.latestColumns << personCols_[at];
      adding_.latestFrom << QStringLiteral("TRIM(%1)").arg(personFrom_[at]);
    }
  }
  return true;
}

// The returns: payer columns as the form's new-return row names them,
// the staged columns as the form's boxes keep them.
void PostRun::PlanReturns() {
  const formdata::ScreenValues pv = PayerBoxValues(payer_);
  cols_ = {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT")};
  exprs_ = {QStringLiteral("?"), QStringLiteral("0"), QStringLiteral("'0'")};
  params_ = {companyId_};
  std::vector<std::pair<QString, Source>> payerColumns = m_.payerColumns;
  if (payerColumns.empty())
    for (const formtable::Column &c : form_->create)
      if (IsPayerSource(c.source)) payerColumns.emplace_back(c.name, c.source);
  for (const auto &[column, source] : payerColumns) {
    cols_ << column;
    exprs_ << QStringLiteral("?");
    params_ << formdata::Bound(source, pv);
  }
  for (const auto &[col, literal] : m_.fixed) {
    cols_ << col;
    exprs_ << literal;
  }
  // A cell's value staged from a workbook was trimmed as it was copied,
  // and every later rewrite of it (the checks' stored forms, the names'
  // clean-up) leaves it so: trimming it again per return changes nothing.
  QSet<QString> trimmedColumns;
  if (seen_ != nullptr)
    for (const StageColumn &c : m_.columns)
      if (c.sheet > 0 && c.name != m_.year) trimmedColumns.insert(c.name.toUpper());
  const auto trimmed = [&](const QString &from) {
    return trimmedColumns.contains(from.toUpper()) ? from : QStringLiteral("TRIM(%1)").arg(from);
  };
  // Rows held in memory are read as they lie: a column none of whose
  // values has a lower-case letter is its own capitals (the engine's UPPER
  // changes ASCII letters only), so it is not made again for every return.
  const sql::HeldRowsTable::Served *held = sql::ServedRows(*db().GetDBHandle(), m_.staging);
  const auto heldAt = [&](const QString &from) {
    for (std::size_t i = 0; i < m_.columns.size() && i < std::size_t(held->rows->columns()); ++i)
      if (m_.columns[i].name.compare(from, Qt::CaseInsensitive) == 0 && int(i) != held->integerColumn) return int(i);
    return -1;
  };
  std::vector<bool> lowerIn;  // per held column put in capitals: some value has a lower-case letter
  if (held) {
    // Only the columns put in capitals are looked at, each until a value
    // with a lower-case letter is found.
    std::vector<int> asked;
    for (const ReturnColumn &r : m_.returns)
      if (m_.PostsInCapitals(r) && trimmed(r.from) == r.from)
        if (const int at = heldAt(r.from); at >= 0 && std::find(asked.begin(), asked.end(), at) == asked.end())
          asked.push_back(at);
    lowerIn.assign(std::size_t(held->rows->columns()), false);
    // The copy saw every value held, and the clean step every one it wrote
    // in place of one: what they saw tells, and no row is read again.
    if (seen_) {
      for (const int at : asked) lowerIn[std::size_t(at)] = seen_->At(std::size_t(at)).anyLower;
      asked.clear();
    }
    std::vector<QByteArrayView> values;
    for (auto p = held->places.begin(); p != held->places.end() && !asked.empty(); ++p) {
      held->rows->row(*p, values);
      for (auto a = asked.begin(); a != asked.end();) {
        const QByteArrayView v = values[std::size_t(*a)];
        if (std::any_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
          lowerIn[std::size_t(*a)] = true;
          a = asked.erase(a);
        } else {
          ++a;
        }
      }
    }
  }
  const auto upper = [&](const QString &from) {
    const QString t = trimmed(from);
    if (held && t == from)
      for (std::size_t i = 0; i < m_.columns.size() && i < lowerIn.size(); ++i)
        if (m_.columns[i].name.compare(from, Qt::CaseInsensitive) == 0 && int(i) != held->integerColumn)
          return lowerIn[i] ? QStringLiteral("UPPER(%1)").arg(t) : t;
    return QStringLiteral("UPPER(%1)").arg(t);
  };
  for (const ReturnColumn &r : m_.returns) {
    cols_ << r.column;
    switch (r.take) {
      case ReturnColumn::Take::Expr: exprs_ << u'(' + r.from + u')'; break;
      case ReturnColumn::Take::Upper: exprs_ << upper(r.from); break;
      case ReturnColumn::Take::Trim: exprs_ << trimmed(r.from); break;
      case ReturnColumn::Take::ByBox: {
        const formtable::Kind kind = m_.KindOf(r);
        const formtable::Box *box = form_ ? form_->BoxOf(r.column) : nullptr;
        if (kind == formtable::Kind::Amount || kind == formtable::Kind::Mark)
          exprs_ << r.from;
        else if (m_.PostsInCapitals(r))
          exprs_ << upper(r.from);
        else if (box && box->nullWhenEmpty)
          exprs_ << QStringLiteral("NULLIF(%1, '')").arg(trimmed(r.from));
        else
          exprs_ << trimmed(r.from);
        break;
      }
    }
  }
  params_ << companyId_;
}

// Each new return names its recipient as it is written: by TIN, or by TIN
// and names; of two that fit, the lower number (an earlier recipient).
// The staged row is shaped first (each column named n.cN after its place)
// and the recipient looked up from the shaped values, every column
// qualified, so no name can resolve to the recipients' own columns. The
// payer is kept off the index (+) so each lookup goes by TIN: by payer it
// would walk every recipient of the payer for every return.
bool PostRun::PlanLookup() {
  for (int i = 0; i < exprs_.size(); ++i) {
    named_ << QStringLiteral("%1 AS c%2").arg(exprs_[i]).arg(i);
    outer_ << QStringLiteral("n.c%1").arg(i);
  }
  // Numbered by TIN, each new return takes its number as it is written:
  // the staged rows are listed by the TIN they are written with, and each
  // TIN's new returns numbered on from its highest with the payer in the
  // order staged.
  tinExpr_ = Place(tinColumn_) >= 0 ? exprs_[Place(tinColumn_)] : QString();
  numberWhileWriting_ = m_.numberBy == NumberBy::Tin && !tinExpr_.isEmpty() && !tinExpr_.contains(u'?');
  byName_ = m_.post == Post::NameAware;
  lookupWhileWriting_ =
      Has(tinColumn_) && (!byName_ || (Has(prefix_ + QStringLiteral("FNAME")) && Has(prefix_ + QStringLiteral("LNAME")) &&
                                       Has(prefix_ + QStringLiteral("NAME2"))));
  // Where every recipient of the payer is new (or each TIN has one, held
  // or new, none left to merge), found by the TIN it was made from, and
  // the payer has no returns of the type, the writing of the
  // recipients already knows each staged row's recipient and its place
  // among its TIN's rows: the returns take them from that pass by the
  // staged row's rowid rather than by a lookup and a numbering of their own.
  // A name-aware lookup finds the recipient its row was made from where
  // each TIN has one recipient and the return's names are taken as the
  // recipient's are.
  // Where every recipient of the payer is new (or held ones stand for the
  // rows that name them) and each TIN will have one, found by the rows it
  // was made from, each recipient holds a return as it is written: the
  // switch is written with it, not set by a pass after the returns. The
  // steps before the returns that go by the switch being off (the latest
  // address, the SSN check) are then done as it is written.
  if (!switchWritten_ && (hadRecipients_ == 0 || adding_.leaveHeldTins) &&
      (numberWhileWriting_ || m_.numberBy == NumberBy::PersId) &&
      lookupWhileWriting_ && ssnAt_ >= 0 && tinExpr_ == personFrom_[ssnAt_] &&
      (!byName_ || (SameAsRecipient("FNAME") && SameAsRecipient("LNAME") && SameAsRecipient("NAME2"))) &&
      (!addressed_ || addressWritten_ || !adding_.latestBy.isEmpty())) {
    const auto hasReturns =
        returnsGo_ ? std::optional<qint64>(0)
                   : Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?)").arg(table_),
                            {companyId_});
    if (!hasReturns) return false;
    if (*hasReturns == 0) adding_.switchWhenEachOwnsItsTin = sw_;
  }
  // A new recipient's country code is never left NULL, as the tidying of
  // the countries would leave it.
  adding_.emptyForNull = {QStringLiteral("COUNTRYCODE")};
  return true;
}

bool PostRun::WriteRecipients() {
  // The held ones the rows name are written as their read finds them.
  // The marks cover the rows the list after it reads (those held as the
  // post began), a bit a rowid; past a bound (a file whose rows another
  // program numbered far apart) none are kept, and the list reads the rows.
  std::vector<bool> *marks = nullptr;
  if (touchedAfterHeld_ && personsBefore_ <= kMostSwitchMarks) {
    switchedOn_.assign(std::size_t(personsBefore_) + 1, false);
    marks = &switchedOn_;
  }
  heldWrite_ = std::make_unique<HeldRowsWrite>(batch_, HeldColumns(adding_), sw_, marks);
  if (adding_.addressHeld) adding_.heldWrite = heldWrite_.get();
  if (!WriteNewRecipients(batch_, m_, companyId_, payer_.tin, top_, adding_, &written_)) return false;
  // A payer without recipients before whose new ones each have a TIN of
  // their own has every recipient once, and each is the one its rows'
  // returns find where they name it by the same TIN: nothing to merge,
  // and none is left without a return.
  onlyNew_ = hadRecipients_ == 0;
  eachTinOnce_ = onlyNew_ && written_.tinsDistinct;
  sameName_ = m_.post == Post::NameAware
                  ? QStringLiteral(" AND s.%1 = PERSON.FNAME COLLATE NAMEFOLD AND s.%2 = PERSON.LNAME COLLATE NAMEFOLD "
                                   "AND s.%3 = COALESCE(PERSON.NAME2, '') COLLATE NAMEFOLD")
                        .arg(Or(m_.first), Or(m_.last), Or(m_.name2))
                  : QString();
  // A recipient held before counts as switched off until the pass at the
  // end, which resets it (and sets it again where it holds a return).
  if (m_.switchedOffOnly)
    switchedOff_ = deferHeld_ ? QStringLiteral(" AND (PERSON.PersID <= %1 OR %2 = 0)").arg(top_).arg(sw_)
                              : QStringLiteral(" AND %1 = 0").arg(sw_);
  return true;
}

// New recipients written with their latest street lines leave only the
// payer's earlier ones to take an address: none where it had none.
bool PostRun::AddressHeld() {
  const bool newAddressed = addressWritten_ || written_.latestWritten;
  if (!addressed_ || (newAddressed && onlyNew_)) return true;
  if (written_.heldAddressed && (written_.latestWritten || adding_.addressHeldByTin)) return WriteHeld();
  // The latest staged row of each recipient (a name-aware one, of its own
  // name's rows) is found once, by one lookup a staged row, rather than
  // once for every part of the address of every recipient. The staged
  // rows are walked in their order (CROSS JOIN keeps them outside) and
  // each finds its recipients by TIN: the payer and the number are kept
  // off the payer's index (+), by which each staged row would walk every
  // recipient the payer holds.
  const qint64 before = newAddressed ? top_ : std::numeric_limits<qint64>::max();
  batch_.Run(QStringLiteral("DROP TABLE IF EXISTS temp.ImportLatest"), label_);
  batch_.Run(QStringLiteral("CREATE TEMP TABLE ImportLatest (pid INTEGER PRIMARY KEY, rid INTEGER)"), label_);
  batch_.Run(QStringLiteral("INSERT OR REPLACE INTO ImportLatest (pid, rid) SELECT PERSON.rowid, s.rowid FROM %1 s CROSS "
                            "JOIN PERSON ON s.%2 = PERSON.SSN AND s.COMPFEDID = +PERSON.CompanyID%3 WHERE s.COMPFEDID = ? "
                            "AND +PERSON.PersID <= ?%4 ORDER BY s.rowid")
                 .arg(m_.staging, m_.tin, sameName_, switchedOff_),
             label_, {companyId_, before});
  // The whole address of the latest row: its street lines and, where the
  // sheet gives them, its city, state and ZIP (and foreign parts), so a
  // recipient never keeps an old city under a new street. A part taken
  // from a staged column is named as the staged row's, so the recipient's
  // row can be read beside it.
  static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  bool qualified = true;
  for (const int at : addressParts_) qualified = qualified && column.match(personFrom_[at]).hasMatch();
  QStringList columns = {QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};
  QStringList values = {QStringLiteral("TRIM(s.%1)").arg(m_.street1), QStringLiteral("TRIM(s.%1)").arg(Or(m_.street2))};
  for (const int at : addressParts_) {
    columns << personCols_[at];
    values << QStringLiteral("TRIM(%1%2)").arg(qualified ? QStringLiteral("s.") : QString(), personFrom_[at]);
  }
  // A recipient held before whose address the rows change keeps its old
  // one on the returns it had: the user is told which, from the same read
  // of the latest rows where it can be, only where the payer held
  // recipients.
  const bool countMoved = moved_ && hadRecipients_ != 0;
  if (countMoved && !qualified) CountMoved();
  if (batch_.Failed() || !WriteLatest(columns, values, countMoved && qualified, qualified)) return false;
  batch_.Run(QStringLiteral("DROP TABLE temp.ImportLatest"), label_);
  return true;
}

// Each recipient of ImportLatest rewritten with the address of its latest
// staged row: that row read once, by its rowid, beside the recipient's,
// not once for every part of the address, and the recipient written by
// its own row. countMoved: the recipients held before whose address that
// changes are told from the same read (`values` name the staged row's
// columns as s's).
bool PostRun::WriteLatest(const QStringList &columns, const QStringList &values, bool countMoved, bool qualified) {
  const int count = int(columns.size());
  QString read = QStringLiteral("SELECT l.pid, %1").arg(values.join(u','));
  if (countMoved)
    read += QStringLiteral(", p.PersID <= ? AND (%1), TRIM(COALESCE(p.FNAME, '') || ' ' || COALESCE(p.LNAME, '')), "
                           "p.PersID")
                .arg(MovedTests(QStringLiteral("s.")).join(QStringLiteral(" OR ")));
  // A recipient that already holds every part byte for byte (the same
  // row imported again) is not written: the write would leave it as it
  // is. The parts compare as stored, not as their columns' NOCASE would,
  // so a change of letter case is still written.
  const bool skipSame = qualified;
  const int sameAt = count + 1 + (countMoved ? 3 : 0);
  if (skipSame) {
    QStringList same;
    for (int i = 0; i < count; ++i)
      same << QStringLiteral("p.%1 IS %2 COLLATE BINARY").arg(columns[i], values[i]);
    read += QStringLiteral(", %1").arg(same.join(QStringLiteral(" AND ")));
  }
  read += QStringLiteral(" FROM temp.ImportLatest l CROSS JOIN %1 s ON s.rowid = l.rid").arg(m_.staging);
  if (countMoved || skipSame) read += QStringLiteral(" CROSS JOIN PERSON p ON p.rowid = l.pid");
  // Read whole before the recipients are written, as they are read too.
  struct Cell {
    qsizetype at = 0, size = 0;
    bool null = true;
  };
  std::vector<qint64> pids;
  std::vector<Cell> cells;
  QByteArray bytes;
  QList<QPair<qint64, QString>> moved;  // (number, name)
  {
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!Step(batch_, rows, read, countMoved ? sql::Params{top_} : sql::Params{})) return false;
    for (; !rows->eof(); rows->moveNext()) {
      if (countMoved && rows->value(count + 1).toLongLong() != 0)
        moved << qMakePair(rows->value(count + 3).toLongLong(), rows->value(count + 2).toString());
      if (skipSame && rows->value(sameAt).toLongLong() != 0) continue;
      pids.push_back(rows->value(0).toLongLong());
      for (int i = 0; i < count; ++i) {
        const QByteArrayView v = rows->bytes(i + 1);
        cells.push_back({bytes.size(), v.size(), v.isNull()});
        bytes.append(v);
      }
    }
  }
  if (countMoved) {
    std::stable_sort(moved.begin(), moved.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[number, name] : moved)
      if (++moved_->count <= MovedRecipients::kNamed) moved_->names << name;
  }
  QStringList sets;
  for (int i = 0; i < count; ++i) sets << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
  // As the held ones' addresses written by their rows (WriteHeld).
  const sql::PageCacheScope writtenOnce(db().Connection(), kHeldWrittenKib);
  return WriteRowsByRowid(batch_, QStringLiteral("PERSON"), sets.join(QStringLiteral(", ")), count, pids.size(),
                          [&](std::size_t row) { return pids[row]; },
                          [&](std::size_t row, int part) {
                            const Cell &c = cells[row * std::size_t(count) + std::size_t(part)];
                            return std::pair{QByteArrayView(bytes.constData() + c.at, c.size), c.null};
                          },
                          QStringLiteral("Update Address field in PERSON table"));
}

// The held recipients the writing of the new ones found the latest
// addresses of (or whose switch goes on), each written by its row; those
// whose address that changes are told.
bool PostRun::WriteHeld() {
  if (!written_.heldWritten) {
    // Listed whole (no piece written as they were read).
    const sql::PageCacheScope writtenOnce(db().Connection(), kHeldWrittenKib);
    if (!heldWrite_->Open(written_.heldSwitchListed) || !heldWrite_->Write(written_.held)) return false;
  }
  if (moved_ && hadRecipients_ != 0) heldWrite_->Tell(*moved_);
  heldSwitched_ = written_.heldSwitchListed;
  written_.held = {};
  adding_.heldWrite = nullptr;
  heldWrite_.reset();
  return true;
}

HeldRowsWrite::HeldRowsWrite(DBBatch &batch, const QStringList &columns, const QString &sw,
                             std::vector<bool> *switchedOn)
    : batch_(batch), columns_(columns), sw_(sw), switchedOn_(switchedOn) {}

bool HeldRowsWrite::Open(bool switching) {
  switching_ = switching;
  const int count = int(columns_.size());
  // A country code written takes its listed name with it, as the tidying
  // of the countries at the end would give it: the recipient is written
  // once, not found and written again (each one moved lies on a page of
  // his own).
  const bool named = columns_.contains(QStringLiteral("COUNTRYNAME"), Qt::CaseInsensitive);
  QStringList sets;
  for (int i = 0; i < count; ++i) {
    if (named || columns_[i].compare(QLatin1String("COUNTRYCODE"), Qt::CaseInsensitive) != 0) {
      sets << QStringLiteral("%1 = ?%2").arg(columns_[i]).arg(i + 1);
      continue;
    }
    const QString code = QStringLiteral("IFNULL(?%1, '') COLLATE NOCASE").arg(i + 1);
    sets << QStringLiteral("%1 = %2").arg(columns_[i], code)
         << QStringLiteral("COUNTRYNAME = CASE WHEN %1 <> '' AND %1 IN (SELECT CountryCode FROM SSA_Country) THEN "
                           "(SELECT c.CountryName FROM SSA_Country c WHERE c.CountryCode = %1) ELSE "
                           "IFNULL(COUNTRYNAME, '') END")
                .arg(code);
  }
  const QString label = QStringLiteral("Update Address field in PERSON table");
  moved_ = std::make_unique<RowsByRowid>(QStringLiteral("PERSON"), sets.join(QStringLiteral(", ")), count, label);
  if (!moved_->Open(batch_)) return false;
  // The switches are written alone: no value is asked for, and no index
  // of the recipients changes.
  if (!switching) return true;
  on_ = std::make_unique<RowsByRowid>(QStringLiteral("PERSON"), QStringLiteral("%1 = -1").arg(sw_), 0, label,
                                      QStringLiteral("import_on"));
  return on_->Open(batch_);
}

bool HeldRowsWrite::Write(const HeldAddresses &held) {
  if (!moved_ || (switching_ && !on_)) {
    batch_.Fail();
    return false;
  }
  const std::size_t parts = std::size_t(columns_.size());
  for (const HeldAddress &a : held.rows) {
    if (!a.moved) continue;
    ++movedCount_;
    // Told by number, then in the order of their rows: the first few kept.
    const auto later = [](const Named &x, const Named &y) {
      return x.number != y.number ? x.number < y.number : x.rowid < y.rowid;
    };
    Named n{a.number, a.rowid, QString()};
    if (first_.size() >= std::size_t(MovedRecipients::kNamed) && !later(n, first_.back())) continue;
    held.Read(a, parts, texts_);
    n.name = QString::fromUtf8(texts_.back().first);
    first_.insert(std::upper_bound(first_.begin(), first_.end(), n, later), std::move(n));
    if (first_.size() > std::size_t(MovedRecipients::kNamed)) first_.pop_back();
  }
  // Every switch of the piece first, the moved ones' and the others' in
  // the order of their rows, then the moved ones' addresses: the rows the
  // post changes are then one stretch of rows for the work session to
  // keep, not a stretch broken at each one who moves.
  if (switching_) {
    switchOn_.clear();
    for (const HeldAddress &a : held.rows)
      if (a.switchOn) switchOn_.push_back(a.rowid);
    switchOn_.insert(switchOn_.end(), held.switchOnly.begin(), held.switchOnly.end());
    if (!on_->Write(batch_, switchOn_.size(), [&](std::size_t row) { return switchOn_[row]; },
                    [](std::size_t, int) { return std::pair{QByteArrayView(), true}; }))
      return false;
    if (switchedOn_)
      for (const qint64 rowid : switchOn_)
        if (rowid >= 0 && std::size_t(rowid) < switchedOn_->size()) (*switchedOn_)[std::size_t(rowid)] = true;
  }
  std::size_t read = std::numeric_limits<std::size_t>::max();
  return moved_->Write(batch_, held.rows.size(), [&](std::size_t row) { return held.rows[row].rowid; },
                       [&](std::size_t row, int part) {
                         if (row != read) {
                           held.Read(held.rows[row], parts, texts_);
                           read = row;
                         }
                         return texts_[std::size_t(part)];
                       });
}

void HeldRowsWrite::Tell(MovedRecipients &moved) const {
  for (const Named &n : first_)
    if (moved.names.size() < MovedRecipients::kNamed) moved.names << n.name;
  moved.count += movedCount_;
}

// The tests that a held recipient p's address differs from that of its
// latest staged row s, the address parts taken from the staged row as
// `prefix` names it.
QStringList PostRun::MovedTests(const QString &prefix) const {
  // His street lines as every road places them, as the row's are: one
  // whose street stands alone on his second line and whom a row gives the
  // same street on its first has not moved.
  const streetlines::Lines his = streetlines::PlacedIn(QStringLiteral("p.ADDRESS1"), QStringLiteral("p.ADDRESS2"));
  QStringList differs = {QStringLiteral("COALESCE(%1, '') <> COALESCE(TRIM(s.%2), '')").arg(his.first, m_.street1),
                         QStringLiteral("COALESCE(%1, '') <> COALESCE(TRIM(s.%2), '')").arg(his.second, Or(m_.street2))};
  for (const int at : addressParts_)
    differs << QStringLiteral("COALESCE(p.%1, '') <> COALESCE(TRIM(%2%3), '')").arg(personCols_[at], prefix, personFrom_[at]);
  return differs;
}

// The recipients held before whose latest staged row gives them another
// address, counted and the first few named.
void PostRun::CountMoved() {
  const QStringList differs = MovedTests(QString());
  Each(batch_,
             QStringLiteral("SELECT TRIM(COALESCE(p.FNAME, '') || ' ' || COALESCE(p.LNAME, '')) "
                            "FROM temp.ImportLatest l JOIN PERSON p ON p.rowid = l.pid WHERE p.PersID <= ? AND "
                            "EXISTS (SELECT 1 FROM %1 s WHERE s.rowid = l.rid AND (%2)) ORDER BY p.PersID")
                 .arg(m_.staging, differs.join(QStringLiteral(" OR "))),
             {top_}, [&](const sql::ForwardCursor &row) {
               if (++moved_->count <= MovedRecipients::kNamed) moved_->names << row.value(0).toString();
             });
}

bool PostRun::TidyRecipients(bool *countriesTidy) {
  // Where every recipient of the payer is new, the TINs just written tell
  // whether any is one the SSN check is switched off for, and each new
  // recipient written with its name list has one.
  // Where the payer held recipients, the SSN check and the name lists
  // reach them all in the pass at the end (TidyHeld): nothing the post does
  // before it reads their marks, and a name list only the merge of the
  // recipients of the new ones' TINs, which takes theirs here.
  if (!deferHeld_ && (!onlyNew_ || written_.tinOfTenOrAppliedFor))
    batch_.Run(QStringLiteral("UPDATE PERSON SET CHKSSN = 0 WHERE CompanyID = ? AND ((LENGTH(SSN) = 10%1)%2)")
                   .arg(switchedOff_,
                        m_.chkSsn == ChkSsn::EinOrAppliedFor ? QStringLiteral(" OR SSN = 'APPLIED FOR'") : QString()),
               QStringLiteral("UPDATE CHKSSN OF PERSON"), {companyId_});
  // Any recipient of the payer left without a number or a name list takes one.
  if (!NumberNewRecipients(batch_, companyId_)) return false;
  if (!deferHeld_ ? !(onlyNew_ && adding_.listed) && !NameLists(batch_, companyId_)
                 : m_.post == Post::NameAware && !written_.noneToMerge &&
                       !batch_.Run(QStringLiteral("UPDATE PERSON SET NAMELIST = import_list_line(SSN, FNAME, MNAME, LNAME, "
                                                  "NAME2) WHERE +CompanyID = ? AND COALESCE(NAMELIST, '') = '' AND SSN IN "
                                                  "(SELECT SSN FROM PERSON WHERE CompanyID = ? AND PersID > ?)"),
                                   QStringLiteral("UPDATE NameList OF PERSON"), {companyId_, companyId_, top_}))
    return false;
  // New recipients written without country columns take their defaults,
  // which the tidying of the countries leaves as they are.
  // So do those written with empty country codes, or with their codes'
  // listed names, unless the latest address was written after them.
  if (countriesTidy)
    *countriesTidy = onlyNew_ && !personCols_.contains(QStringLiteral("COUNTRYNAME"), Qt::CaseInsensitive) &&
                     (!personCols_.contains(QStringLiteral("COUNTRYCODE"), Qt::CaseInsensitive) ||
                      ((written_.emptyForNullOnlyEmpty || written_.countriesListed) &&
                       !(addressed_ && !written_.latestWritten)));
  return true;
}

// Where the payer holds returns of the type, each held recipient the rows
// name numbers his new ones on from the highest he holds (by TIN, of his
// TIN), read from his own returns by their index, not from every return
// the payer holds, unless the held ones are most of those
// (TopsByPasses); a new recipient's are numbered from 1. Numbered by
// recipient, a return of the payer under a number above every recipient's
// (or not stored as one) would be a new one's, and one still numbered '0'
// is numbered with the new ones: the numbers are then left to the
// statements after the returns (`known` false).
bool PostRun::HeldTops(StagedNumbers &staged, bool &known) {
  known = false;
  if (m_.numberBy == NumberBy::PersId) {
    const auto stray = Number(batch_,
                              QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID > ?) OR EXISTS "
                                             "(SELECT 1 FROM %1 WHERE COMPFEDID = ? AND ID_CLIENT = '0')")
                                  .arg(table_),
                              {companyId_, top_, companyId_});
    if (!stray) return false;
    if (*stray != 0) return true;
  }
  const std::vector<qint64> &held = staged.Held();
  std::vector<qint64> tops(held.size(), 0);
  bool passed = false;
  if (!held.empty() && !TopsByPasses(held, tops, passed)) return false;
  if (!held.empty() && !passed) {
    // Asked in the order of their numbers, the held ones' returns are read
    // in the order of the returns' index, each page of it once: a few of
    // its pages are kept, not every page the payer's returns fill.
    std::vector<quint32> byNumber(held.size());
    for (std::size_t k = 0; k < held.size(); ++k) byNumber[k] = quint32(k);
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](quint32 a, quint32 b) { return held[a] < held[b]; });
    auto numbers = std::make_shared<std::vector<qint64>>(held.size());
    for (std::size_t k = 0; k < held.size(); ++k) (*numbers)[k] = held[byNumber[k]];
    try {
      sql::defineNumberFunction(db().Connection(), QStringLiteral("import_held"), [numbers](qint64 at) {
        return at >= 0 && std::size_t(at) < numbers->size() ? std::optional<qint64>((*numbers)[std::size_t(at)])
                                                             : std::nullopt;
      });
    } catch (const sql::Error &) {
      batch_.Fail();
      return false;
    }
    const QString ofTin =
        m_.numberBy == NumberBy::Tin
            ? QStringLiteral(" AND r.%1 = (SELECT p.SSN FROM PERSON p WHERE p.CompanyID = r.COMPFEDID AND p.PersID = "
                             "r.PERSID)")
                  .arg(tinColumn_)
            : QString();
    const sql::PageCacheScope readOnce(db().Connection(), kHeldWrittenKib);
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!Step(batch_, rows,
              QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) SELECT "
                             "(SELECT MAX(CAST(r.ID_CLIENT AS INTEGER)) FROM %1 r WHERE r.COMPFEDID = ? AND r.PERSID = "
                             "import_held(k.i)%2) FROM k")
                  .arg(table_, ofTin),
              {qint64(held.size()), companyId_}))
      return false;
    for (std::size_t k = 0; !rows->eof() && k < tops.size(); rows->moveNext(), ++k)
      tops[byNumber[k]] = rows->value(0).toLongLong();
    rows.reset();
    // Let go now, not kept by the connection's function to the end.
    *numbers = {};
  }
  staged.NumberAfter(std::move(tops));
  known = true;
  return !batch_.Failed();
}

// Where the held ones the rows name are many beside the rows of the tables
// read (each table counted by its highest rowid), their highest numbers are
// read by one pass over the payer's returns of the type, in the order of
// the table's pages, and numbered by TIN one over the recipients in theirs
// for the TINs the returns are compared with, rather than by a search of
// the returns' index and of the recipients' for each held one. A return
// counts as the search counts it: the held one's number, his TIN as his
// first row of that number holds it (compared as the texts, which are
// digits and hyphens alone), void or not. The pass by TIN also learns
// whether any of the payer's returns holds an account number. `done`
// false where the passes do not serve (the held ones few, or a
// recipient's TIN not of digits and hyphens): the searches run then.
bool PostRun::TopsByPasses(const std::vector<qint64> &held, std::vector<qint64> &tops, bool &done) {
  done = false;
  const bool byTin = m_.numberBy == NumberBy::Tin;
  if (!std::is_sorted(held.begin(), held.end())) return true;
  qint64 stepped = lastOld_;
  if (byTin) {
    const auto persons = Number(batch_, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
    if (!persons) return false;
    stepped += *persons;
  }
  if (stepped > 4 * qint64(held.size())) return true;
  // The place among the held ones of the number in a row's first column
  // (held.size() for none); rows read in the order of the held ones'
  // numbers are found beside the place of the row before, without a search.
  std::size_t last = 0;
  const auto placeOf = [&](const sql::Statement &row) {
    if (row.type(0) != sql::Statement::Type::Integer) return held.size();
    const qint64 id = row.int64(0);
    if (last < held.size() && held[last] == id) return last;
    if (last + 1 < held.size() && held[last + 1] == id) return ++last;
    const auto it = std::lower_bound(held.begin(), held.end(), id);
    if (it == held.end() || *it != id) return held.size();
    last = std::size_t(it - held.begin());
    return last;
  };
  // Each page is read once, in order: the cache keeps a few, not the
  // pages of every table read.
  const sql::PageCacheScope readOnce(db().Connection(), kHeldWrittenKib);
  // Per held one: 0 not found yet, kNoTin found without a TIN, else his
  // TIN packed.
  constexpr quint64 kNoTin = 1;
  std::vector<quint64> tins;
  QString text;
  try {
    if (byTin && TinsAsRead(held, tins, text)) {
      touchedLater_ = false;
    } else if (byTin) {
      tins.assign(held.size(), 0);
      // The held ones whose switch is not on are listed as they are met.
      text = touchedLater_ ? QStringLiteral("SELECT PersID, SSN, rowid, %1 <> -1 FROM PERSON NOT INDEXED WHERE CompanyID = ?")
                                 .arg(sw_)
                           : QStringLiteral("SELECT PersID, SSN FROM PERSON NOT INDEXED WHERE CompanyID = ?");
      sql::Statement persons(db().Connection(), text);
      persons.bind(0, qint64(companyId_));
      std::optional<sql::Statement> touched;
      while (persons.next()) {
        if (touchedLater_ && persons.type(3) == sql::Statement::Type::Integer && persons.int64(3) != 0 &&
            persons.int64(2) <= personsBefore_) {
          if (!touched)
            touched.emplace(db().Connection(),
                            QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT rowid, PersID FROM "
                                           "PERSON WHERE rowid = ?"));
          touched->bind(0, persons.int64(2));
          while (touched->next()) {
          }
          touched->reset();
        }
        const std::size_t k = placeOf(persons);
        if (k == held.size() || tins[k] != 0) continue;
        const sql::Statement::Type type = persons.type(1);
        const quint64 packed = type == sql::Statement::Type::Null ? kNoTin
                               : type == sql::Statement::Type::Text ? PackedTin(persons.bytes(1))
                                                                    : 0;
        if (packed == 0) return true;
        tins[k] = packed;
      }
      touchedLater_ = false;
    }
    std::vector<bool> seen(held.size(), false);
    const ReturnColumn *account = byTin ? AccountColumn() : nullptr;
    // The numbers and the account numbers as stored: each number is worked
    // out only for a held one's return, and the account numbers looked at
    // only until one is found.
    // Added to, the same walk folds what the W-3's paper build counts over
    // these returns, so that the build reads only the new ones rather than
    // read these again once the insert has pushed them out of the cache.
    // The walk reads every return of the payer in the order of their rows.
    std::optional<modW3::OldW2Fold> fold;
    if (oldW2s_ && byTin && append_ && heldReturns_ && !m_.afterPost) {
      try {
        fold.emplace(db().Connection(), QStringLiteral("import_w3_fold"));
        if (fold->Column().isEmpty()) fold.reset();
      } catch (const sql::Error &) {
        fold.reset();  // the build reads every W-2 then
      }
    }
    text = byTin ? QStringLiteral("SELECT PERSID, ID_CLIENT, %2, %3%4 FROM %1 w NOT INDEXED WHERE COMPFEDID = ?")
                       .arg(table_, tinColumn_, account ? account->column : QStringLiteral("NULL"),
                            fold ? QStringLiteral(", ") + fold->Column() : QString())
                 : QStringLiteral("SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = ?").arg(table_);
    sql::Statement returns(db().Connection(), text);
    returns.bind(0, qint64(companyId_));
    ClientNumbers numbers(db().Connection());
    bool accounts = false;
    while (returns.next()) {
      if (account && !accounts && returns.type(3) != sql::Statement::Type::Null) {
        // TRIM(x) <> '': a character other than a space.
        const QByteArrayView v = returns.bytes(3);
        accounts = std::any_of(v.begin(), v.end(), [](char c) { return c != ' '; });
      }
      const std::size_t k = placeOf(returns);
      if (k == held.size() || returns.type(1) == sql::Statement::Type::Null) continue;
      if (byTin && (tins[k] <= kNoTin || returns.type(2) != sql::Statement::Type::Text ||
                    PackedTin(returns.bytes(2)) != tins[k]))
        continue;
      const qint64 number = numbers.Of(returns, 1);
      tops[k] = seen[k] ? std::max(tops[k], number) : number;
      seen[k] = true;
    }
    heldWithoutAccounts_ = account && !accounts;
    // No step of the post after this changes a counted column of these
    // returns: the insert writes rows after lastOld_, every rewrite of the
    // returns after it is of those rows alone, and the numbering of those
    // still numbered '0' writes ID_CLIENT, which the W-3 does not count.
    if (fold) *oldW2s_ = fold->Taken(lastOld_);
  } catch (const sql::Error &e) {
    batch_.Fail(e.number(), text, QStringLiteral("Counting tax transactions"));
    return false;
  }
  done = true;
  return true;
}

// The TINs of the held ones (TopsByPasses) as the writing of the
// recipients read them by, where it read every recipient the payer held
// before the post (the count of his index's entries up to the last row
// then tells it, no recipient's row read), none with a switch neither on
// nor NULL (none is left to list as not on: the writing of the addresses
// since turned switches on alone) and no two under one number (so the one
// read under each held number is the first row of it; a new one's row
// comes after). False where they are not known so; throws where the
// statement fails.
bool PostRun::TinsAsRead(const std::vector<qint64> &held, std::vector<quint64> &tins, QString &text) {
  RecipientsWritten::HeldRead &read = written_.heldRead;
  if (!touchedLater_ || !read.plain || read.tins.size() != held.size()) return false;
  text = QStringLiteral("SELECT COUNT(*) FROM PERSON INDEXED BY PERSON_Payer WHERE CompanyID = ? AND rowid <= ?");
  sql::Statement count(db().Connection(), text);
  count.bind(0, qint64(companyId_));
  count.bind(1, personsBefore_);
  if (!count.next() || count.int64(0) != read.rows) return false;
  tins = std::move(read.tins);
  return true;
}

// How each new return finds its recipient and its number as it is written.
bool PostRun::PlanNumbers() {
  Say(QStringLiteral(" Finalizing tax file..."));
  const auto lastOld = Number(batch_, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(table_));
  if (!lastOld) return false;
  lastOld_ = *lastOld;
  // By names, the writing knows each row's recipient where each TIN has
  // one new recipient, or where none is left to merge and each return is
  // numbered by its recipient.
  const bool foundByOwnRow =
      !byName_ || ((written_.tinsDistinct || (written_.noneToMerge && m_.numberBy == NumberBy::PersId)) &&
                   SameAsRecipient("FNAME") && SameAsRecipient("LNAME") && SameAsRecipient("NAME2"));
  if ((numberWhileWriting_ || m_.numberBy == NumberBy::PersId) && lookupWhileWriting_ &&
      (onlyNew_ || written_.noneToMerge) && foundByOwnRow &&
      ssnAt_ >= 0 && tinExpr_ == personFrom_[ssnAt_] && written_.staged) {
    bool topsKnown = !heldReturns_;
    if (heldReturns_ && !HeldTops(*written_.staged, topsKnown)) return false;
    if (topsKnown) {
      // Only the clean-up of a payer that held recipients asks for them.
      if (deferHeld_) holders_ = NumberRuns(written_.staged->Recipients());
      if (!DefineRowNumbers(batch_, std::move(written_.staged))) return false;
      numbered_ = true;
      outer_[1] = QStringLiteral("import_recipient(n.staged)");
      outer_[2] = QStringLiteral("CAST(import_place(n.staged) AS TEXT)");
    }
  }
  written_.staged.reset();
  std::vector<quint64>().swap(written_.heldRead.tins);
  if (numberWhileWriting_ && !numbered_) {
    if (!StartOrder(batch_) || !OrderStaged(batch_, tinExpr_, m_.staging, companyId_)) return false;
    if (!GroupBases(batch_, table_, tinColumn_, companyId_)) return false;
    outer_[2] = QStringLiteral("CAST((SELECT o.n + b.base FROM ImportOrder o JOIN ImportBase b ON b.grp = o.grp WHERE "
                               "o.rid = n.staged) AS TEXT)");
  }
  if (lookupWhileWriting_ && !numbered_)
    outer_[1] =
        QStringLiteral("COALESCE((SELECT MIN(p.PersID) FROM PERSON p WHERE p.SSN = %1 AND +p.CompanyID = n.c0%2), 0)")
            .arg(At(tinColumn_),
                 byName_ ? QStringLiteral(" AND p.FNAME = %1 COLLATE NAMEFOLD AND p.LNAME = %2 COLLATE NAMEFOLD AND "
                                          "COALESCE(p.NAME2, '') = COALESCE(%3, '') COLLATE NAMEFOLD")
                               .arg(At(prefix_ + QStringLiteral("FNAME")), At(prefix_ + QStringLiteral("LNAME")),
                                    At(prefix_ + QStringLiteral("NAME2")))
                         : QString());
  shaped_ = QStringLiteral("(SELECT %1, rowid AS staged FROM %2 WHERE COMPFEDID = ?) n").arg(named_.join(u','), m_.staging);
  // Numbered by recipient, each new return takes its number as it is
  // written too, from the recipient it is looked up for, rather than every
  // return being written again after: the staged rows are listed by that
  // recipient first. Where the payer already has returns still numbered
  // '0' (they are numbered with the new ones), the returns are numbered
  // after they are written, as they are when the merge of recipients moves
  // any of the new ones to another recipient.
  // Each TIN's rows have one recipient here, so their places among their
  // TIN's rows are their places among their recipient's.
  numberedByRecipient_ = !numberWhileWriting_ && numbered_;
  if (numberWhileWriting_ || m_.numberBy != NumberBy::PersId || !lookupWhileWriting_ || numbered_) return true;
  const auto unnumbered = Number(
      batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ? AND ID_CLIENT = '0')").arg(table_),
      {companyId_});
  if (!unnumbered) return false;
  if (*unnumbered != 0) return true;
  if (!StartOrder(batch_)) return false;
  batch_.Run(QStringLiteral("INSERT INTO ImportOrder (rid, grp) SELECT n.staged, %1 FROM %2 ORDER BY 2, n.staged")
                 .arg(outer_[1], shaped_),
             QStringLiteral("Counting tax transactions"), params_);
  if (!GroupBases(batch_, table_, QStringLiteral("PERSID"), companyId_)) return false;
  outer_[1] = QStringLiteral("CAST((SELECT o.grp FROM ImportOrder o WHERE o.rid = n.staged) AS INTEGER)");
  outer_[2] = QStringLiteral("CAST((SELECT o.n + b.base FROM ImportOrder o JOIN ImportBase b ON b.grp = o.grp "
                             "WHERE o.rid = n.staged) AS TEXT)");
  numberedByRecipient_ = true;
  return true;
}

bool PostRun::WriteReturns() {
  // Where the judge of the rows as read found each row's return finished or
  // not, the insert writes the mark of an unfinished one in place of the
  // fixed mark, and no return is tested again after.
  if (form_ && seen_ && seen_->UnfinishedCarried()) {
    const QString mark = form_->finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED");
    qsizetype at = -1;
    for (qsizetype i = 0; i < cols_.size(); ++i)
      if (cols_[i].compare(mark, Qt::CaseInsensitive) == 0) at = i;
    if (at >= 0 && at < outer_.size()) {
      if (!seen_->Unfinished().empty()) {
        try {
          sql::defineNumberFunction(db().Connection(), QStringLiteral("import_unfinished"),
                                    [rows = &seen_->Unfinished()](qint64 rowid) -> std::optional<qint64> {
                                      return std::binary_search(rows->begin(), rows->end(), rowid) ? 1 : 0;
                                    });
        } catch (const sql::Error &) {
          batch_.Fail();
          return false;
        }
        outer_[at] = QStringLiteral("CASE WHEN import_unfinished(n.staged) = 1 THEN %1 ELSE %2 END")
                         .arg(form_->finishedByYear ? QStringLiteral("''") : QStringLiteral("0"), outer_[at]);
      }
      unfinishedWritten_ = true;
    }
  }
  // The insert fills the cache with the pages it writes. The passes over
  // the held recipients before it let go of many small pieces, which the
  // cache's pages do not fit into: given back first, they are not kept
  // beside the cache's room taken anew.
  malloc_trim(0);
  // OR FAIL: a failing row fails the whole import, which undoes the rows
  // before it with the rest; the default would keep every page the insert
  // takes over again (those an overwritten payer's returns freed) in a
  // journal of the statement, in memory, as many as the rows.
  batch_.Run(QStringLiteral("INSERT OR FAIL INTO %1 (%2) SELECT %3 FROM %4 ORDER BY n.staged")
                 .arg(table_, cols_.join(u','), outer_.join(u','), shaped_),
             QStringLiteral("Recording %1 record").arg(m_.code), params_);
  if (progress_) {
    if (batch_.Failed()) return false;
    // Every staged row of the payer is written or the insert fails: the
    // count is the insert's own, not a second walk of the staged rows.
    Say(m_.recordsText + QString::number(batch_.RowsAffected()));
  }
  if (lookupWhileWriting_) return !batch_.Failed();
  const QString names =
      byName_ ? QStringLiteral(" AND p.FNAME = %1.%2FNAME COLLATE NAMEFOLD AND p.LNAME = %1.%2LNAME COLLATE NAMEFOLD "
                               "AND COALESCE(p.NAME2, '') = COALESCE(%1.%2NAME2, '') COLLATE NAMEFOLD")
                    .arg(table_, prefix_)
              : QString();
  batch_.Run(QStringLiteral("UPDATE %1 SET PERSID = COALESCE((SELECT MIN(p.PersID) FROM PERSON p WHERE p.SSN = %1.%2 "
                            "AND +p.CompanyID = %1.COMPFEDID%3), 0) WHERE +COMPFEDID = ? AND rowid > ?")
                 .arg(table_, tinColumn_, names),
             QStringLiteral("Update PERSID field in %1 table").arg(m_.code), {companyId_, lastOld_});
  return !batch_.Failed();
}

// One recipient each, every new return with one, and the returns numbered.
bool PostRun::LinkReturns() {
  bool moved = false;
  if (!eachTinOnce_ && !written_.noneToMerge && !MergeRecipients(batch_, m_, table_, companyId_, top_, lastOld_, moved)) return false;
  // A return that no recipient took would be lost to every screen.
  const auto orphans = Number(
      batch_, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ? AND rowid > ? AND PERSID = 0").arg(table_),
      {companyId_, lastOld_});
  if (!orphans) return false;
  if (*orphans > 0) {
    batch_.Fail();
    return false;
  }
  Say(QStringLiteral(" Counting tax transactions..."));
  if (numberedByRecipient_ && moved)
    batch_.Run(QStringLiteral("UPDATE %1 SET ID_CLIENT = '0' WHERE +COMPFEDID = ? AND rowid > ?").arg(table_),
               QStringLiteral("Counting tax transactions"), {companyId_, lastOld_});
  return numberWhileWriting_ || (numberedByRecipient_ && !moved) ||
         NumberReturns(batch_, table_, m_.numberBy == NumberBy::Tin ? tinColumn_ : QStringLiteral("PERSID"), companyId_);
}

// A business named in the last-name column alone goes to the second name
// line of a form that shows one, as the recipient's every road places it.
// The new returns are written and linked to their recipients by the row's
// names first, as the recipients hold them.
bool PostRun::PlaceNames() {
  if (!form_ || !payees::ShowsName2(*form_) || tinColumn_.isEmpty()) return true;
  const auto column = [&](const char *name) { return sql::quoteIdentifier(prefix_ + QLatin1String(name)); };
  const payees::PlacedNamesSql placed = payees::PlacedNamesIn(sql::quoteIdentifier(tinColumn_), column("FNAME"),
                                                              column("LNAME"), column("NAME2"));
  // The new returns by their rowids, the payer kept off its index (+): by
  // the payer the update would walk every return he holds. Only the
  // returns of a business placed are written (the last name placed empty),
  // OR FAIL: the batch undoes the whole import on a failure, and the
  // default would keep a first image of every page written.
  batch_.Run(QStringLiteral("UPDATE OR FAIL %1 SET %2 = %3, %4 = %5 WHERE rowid > ? AND +COMPFEDID = ? AND %6 <> '' AND "
                            "COALESCE(%4, '') = '' AND %3 = ''")
                 .arg(table_, column("LNAME"), placed.last, column("NAME2"), placed.name2, column("LNAME")),
             QStringLiteral("Place %1 business names").arg(m_.code), {lastOld_, companyId_});
  businessesPlaced_ = !batch_.Failed() && batch_.RowsAffected() > 0;
  return !batch_.Failed();
}

// Whether each new return holds, byte for byte, its recipient's names as
// his record holds them, but those of the held ones the writing lists:
// by names, every other held one standing for rows holds their names as
// they spell them, no row spells its combination otherwise; by TIN, each
// held one found holds the names of every row of his TIN, none NULL (a
// new recipient is written from its rows' values); each return's name
// column takes the staged column his record's takes, none was merged into
// another recipient, no business name was moved on a return, and no step
// of the type's own rewrote a return after. A return's name column that
// the type's table lacks is not compared.
bool PostRun::ReturnsNamedAsRecords() const {
  const bool named = m_.post == Post::NameAware ? written_.heldNamedAlike : written_.heldNamedAsEveryRow;
  if (!named || !written_.noneToMerge || businessesPlaced_ || m_.afterPost) return false;
  return std::all_of(std::begin(kHeldNames), std::end(kHeldNames), [&](const char *c) {
    if (m_.post == Post::TinOnly && form_ && !form_->shape.name2Column && std::string_view(c) == "NAME2") return true;
    return SameAsRecipient(c);
  });
}

// A new return whose row left blank the city line's parts its template
// cannot hold takes the line of its recipient held abroad, as the row was
// judged by it (HeldAbroad).
bool PostRun::HeldCityLines() {
  if (!form_ || m_.cityLineForms >= 2 || m_.city.isEmpty() || form_->shape.cityLine.isEmpty()) return true;
  // The line is blank only where its city or its state is (it is the
  // city, a comma and the rest where both are given, else empty): where
  // the copy saw neither blank in any row (and the names' clean-up
  // rewrote none), no new return is read again for it.
  if (seen_ && !m_.state.isEmpty() && NamesNeedNoClean(m_, seen_)) {
    const int at = Place(form_->shape.cityLine);
    const QString given = QStringLiteral("CASE WHEN TRIM(%1) <> '' AND TRIM(%2) <> '' THEN ").arg(m_.city, m_.state);
    const QString written = at >= 0 ? exprs_[at] : QString();
    const bool givenOrBlank =
        written.count(QLatin1String("WHEN")) == 1 &&
        ((written.startsWith(u'(' + given + QStringLiteral("TRIM(TRIM(%1) || ', '").arg(m_.city)) &&
          written.endsWith(QLatin1String(" ELSE '' END)"))) ||
         (written.startsWith(QStringLiteral("(TRIM(") + given + QStringLiteral("TRIM(%1) || ', '").arg(m_.city)) &&
          written.endsWith(QLatin1String(" ELSE '' END))"))));
    const StagedColumn *city = seen_->Of(m_.city), *state = seen_->Of(m_.state);
    if (givenOrBlank && city && state && !city->anyEmpty && !state->anyEmpty) return true;
  }
  const QString line = sql::quoteIdentifier(form_->shape.cityLine);
  std::vector<std::pair<qint64, QString>> lines;
  if (!Each(batch_,
            QStringLiteral("SELECT r.rowid, p.City, p.Province, p.PostalCode, p.CountryCode, p.CountryName FROM %1 r "
                           "CROSS JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE "
                           "r.rowid > ? AND +r.COMPFEDID = ? AND COALESCE(r.%2, '') = '' AND "
                           "TRIM(COALESCE(p.CountryName, '')) <> ''")
                .arg(table_, line),
            {lastOld_, companyId_}, [&](const sql::ForwardCursor &row) {
              const QString code = row.value(4).toString().trimmed();
              lines.emplace_back(row.value(0).toLongLong(),
                                 payers::CityLine(row.value(1).toString(), {}, {}, row.value(2).toString(),
                                                  row.value(3).toString(), code.isEmpty() ? QStringLiteral("OC") : code,
                                                  row.value(5).toString()));
            }))
    return false;
  for (const auto &[rowid, text] : lines)
    batch_.Run(QStringLiteral("UPDATE OR FAIL %1 SET %2 = ? WHERE rowid = ?").arg(table_, line),
               QStringLiteral("Update %1 held city line").arg(m_.code), {text, rowid});
  return !batch_.Failed();
}

// Each new return that its boxes do not make complete loses the mark of a
// finished one its fixed values gave it, as a save through its screen
// marks it (formdata::Complete, one test of the stored return); a form
// without a data box is complete by the user's answer, which the import's
// fixed mark gives. Where the judge of the rows as read judged each
// row's completeness, the insert wrote the mark already.
bool PostRun::MarkUnfinished() {
  if (!form_ || std::none_of(form_->boxes.begin(), form_->boxes.end(), [](const formtable::Box &b) { return b.data; }))
    return true;
  if (unfinishedWritten_) return true;
  const QString mark = form_->finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED");
  const QString unfinished = form_->finishedByYear ? QStringLiteral("''") : QStringLiteral("0");
  // Where one data box with its value completes a return, as on most
  // forms, a return is unfinished when none holds it: each value is judged
  // by its bytes, a plain stored amount and an empty value without a text
  // made of them.
  const bool anyBox = !form_->dataEveryBox && form_->completeDate.isEmpty();
  QStringList columns;
  try {
    if (anyBox) {
      std::vector<const formtable::Box *> boxes;
      for (const formtable::Box &b : form_->boxes)
        if (b.data && !columns.contains(b.column.toUpper())) {
          columns << b.column.toUpper();
          boxes.push_back(&b);
        }
      sql::defineEveryFunction(db().Connection(), QStringLiteral("import_unheld"),
                               [form = form_, boxes](int at, QByteArrayView v) {
                                 const formtable::Box &b = *boxes[std::size_t(at)];
                                 if (v.isEmpty()) return true;  // no box holds an empty text
                                 if (b.kind == formtable::Kind::Amount && form->dataByValue && PlainlyStoredAmount(v, 32))
                                   return std::none_of(v.begin(), v.end(), [](char c) { return c >= '1' && c <= '9'; });
                                 return !formdata::Held(*form, b, QString::fromUtf8(v));
                               });
    } else {
      columns = formdata::CompletenessColumns(*form_);
      // Of any number of values, as the test above: the engine calls a
      // function of the exact count first, so two counts under one name
      // would leave the other form's test standing for this one.
      sql::defineFunction(db().Connection(), QStringLiteral("import_unheld"), -1,
                          [form = form_, columns](const QStringList &values) -> std::optional<QString> {
                            const bool complete = formdata::Complete(*form, [&](const QString &column) {
                              const qsizetype at = columns.indexOf(column);
                              return at < 0 ? QString() : values[at];
                            });
                            return complete ? QStringLiteral("0") : QStringLiteral("1");
                          });
    }
  } catch (const sql::Error &) {
    batch_.Fail();
    return false;
  }
  QStringList quoted;
  for (const QString &c : columns) quoted << sql::quoteIdentifier(c);
  return batch_.Run(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE +COMPFEDID = ? AND rowid > ? AND CAST(import_unheld(%4) AS INTEGER) = 1")
                        .arg(table_, mark, unfinished, quoted.join(u',')),
                    QStringLiteral("Set %1 Switch").arg(mark), {companyId_, lastOld_});
}

// The type's switch on for each recipient holding one of its returns,
// finished or not: an unfinished one stays listed, as the clean-up of the
// payer's returns keeps and lists one that holds a value.
void PostRun::SwitchRecipients() {
  const QString switchLabel = QStringLiteral("Update %1 field in PERSON table").arg(m_.code);
  const bool eachHasAReturn = eachTinOnce_ && m_.post == Post::TinOnly && ssnAt_ >= 0 && Place(tinColumn_) >= 0 &&
                              exprs_[Place(tinColumn_)] == personFrom_[ssnAt_];
  // Where the payer held recipients, the pass at the end (TidyHeld) sets
  // every switch of the payer's recipients from the returns, new and held.
  if (deferHeld_) return;
  // A recipient written switched on for a return that then went to another
  // is switched off again; none does where each staged row's recipient was
  // known as the returns were written.
  if ((switchWritten_ && !eachHasAReturn) || (written_.switched && !numbered_))
    batch_.Run(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE CompanyID = ? AND PersID > ? AND %1 <> 0 AND NOT EXISTS "
                              "(SELECT 1 FROM %2 r WHERE r.COMPFEDID = PERSON.CompanyID AND r.PERSID = PERSON.PersID)")
                   .arg(sw_, table_),
               switchLabel, {companyId_, top_});
  // Every recipient of a payer that had none is new, written switched on.
  if (!(onlyNew_ && (switchWritten_ || written_.switched)))
    // Found from the payer's returns, each picking its recipient by its
    // number, rather than by a walk over every recipient the payer holds.
    batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = -1 WHERE rowid IN (SELECT p.rowid FROM %2 r CROSS JOIN "
                              "PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE r.rowid > ? AND "
                              "+r.COMPFEDID = ? AND p.%1 <> -1)")
                   .arg(sw_, table_),
               switchLabel, {lastOld_, companyId_});
}

// The account numbers, the type's own step and its e-file log row.
bool PostRun::Finish() {
  if (const ReturnColumn *acct = AccountColumn()) {
    batch_.Run(QStringLiteral("DELETE FROM ControlID WHERE CompanyID = ? AND TaxForm = ?"),
               QStringLiteral("Reset CONTROLID table"), {companyId_, m_.code});
    // Where the payer's returns from before hold no account number (he
    // held none, they were replaced, or the pass over them for their
    // numbers found none), the new ones alone are looked at: where none
    // of them holds one either, there is nothing to list, and the returns
    // are not read again by their payer's index.
    std::optional<qint64> any = 1;
    // Nor where the copy saw no account number in any staged row.
    const bool noneStaged = acct->take != ReturnColumn::Take::Expr && seen_ &&
                            seen_->EveryValue(m_.account, [](const QString &v) { return v.trimmed().isEmpty(); });
    if ((!heldReturns_ || heldWithoutAccounts_) && noneStaged)
      any = 0;
    else if (!heldReturns_ || heldWithoutAccounts_)
      any = Number(batch_,
                   QStringLiteral("SELECT EXISTS (SELECT 1 FROM %2 WHERE +COMPFEDID = ? AND rowid > ? AND TRIM(%1) <> '')")
                       .arg(acct->column, table_),
                   {companyId_, lastOld_});
    if (!any) return false;
    if (*any != 0)
      batch_.Run(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) SELECT "
                                "COMPFEDID, PERSID, ID_CLIENT, ?, %1 FROM %2 WHERE COMPFEDID = ? AND TRIM(%1) <> '' "
                                "ORDER BY PERSID, ID_CLIENT")
                     .arg(acct->column, table_),
                 QStringLiteral("Record %1 accountnumber").arg(m_.code), {m_.code, companyId_});
  }
  if (m_.afterPost && !m_.afterPost(batch_, m_, companyId_)) return false;
  // The type's e-file log row, as a save through its screen renews it.
  const QString agency = form_ ? formdata::EfileAgency(*form_) : QString();
  if (!agency.isEmpty()) formdata::ResetEfileLog(batch_, m_.code, companyId_, payer_.name1.trimmed(), agency);
  return !batch_.Failed();
}

// The recipients holding a return of the type as the post begins
// (ImportTouched), whose switch the pass at the end may turn off, each with
// his number as the post begins (pid; NULL where not kept).
bool PostRun::OpenTouched() {
  return filework::MakeFresh(batch_, QStringLiteral("ImportTouched"), label_);
}

// Added to the type's returns, the held ones whose switch is not on, where
// the pass over the recipients did not list them (touchedLater_), or
// those whose switch is neither on nor off where the payer held none of
// them (touchedAfterHeld_). Only the write of the held ones' addresses
// changed a held switch since the post began, and only to on for one his
// rows' returns go to: the pass at the end leaves him as it would have.
bool PostRun::KeepTouchedHeld() {
  if (touchedAfterHeld_) {
    touchedAfterHeld_ = false;
    // A payer who held no one has none to list (the index's entries of his
    // new ones are not walked).
    if (hadRecipients_ == 0) return true;
    const QString list = QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT rowid, PersID FROM "
                                        "PERSON INDEXED BY PERSON_Payer WHERE CompanyID = ? AND rowid <= ?%2 AND %1 <> -1 "
                                        "AND %1 <> 0")
                             .arg(sw_);
    // Where the write switched on every row of the file up to the highest
    // as the post began (the rows name every recipient of the file's one
    // payer), none is left to list, and the payer's index is not walked.
    if (!switchedOn_.empty() && std::find(switchedOn_.begin() + 1, switchedOn_.end(), false) == switchedOn_.end()) {
      const auto below = Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM PERSON WHERE rowid < 1)"));
      if (!below) return false;
      if (*below == 0) return true;
    }
    // None switched on (none held, or none the rows name): no function is
    // named, which would have the engine prepare every statement again.
    if (std::find(switchedOn_.begin(), switchedOn_.end(), true) == switchedOn_.end())
      return batch_.Run(list.arg(QString()), label_, {companyId_, personsBefore_});
    // Those the write switched on are on now, as the pass at the end
    // would leave them: each is passed over by his rowid in the payer's
    // index, his row not read, and only the others' rows are.
    try {
      sql::defineNumberFunction(db().Connection(), QStringLiteral("import_switched_on"),
                                [on = std::move(switchedOn_)](qint64 rowid) {
                                  return std::optional<qint64>(rowid >= 0 && std::size_t(rowid) < on.size() &&
                                                               on[std::size_t(rowid)]);
                                });
    } catch (const sql::Error &) {
      batch_.Fail();
      return false;
    }
    batch_.Run(list.arg(QStringLiteral(" AND NOT import_switched_on(rowid)")), label_, {companyId_, personsBefore_});
    try {
      sql::defineNumberFunction(db().Connection(), QStringLiteral("import_switched_on"),
                                [](qint64) { return std::nullopt; });
    } catch (const sql::Error &) {
      // Kept until the next import names it again.
    }
    return !batch_.Failed();
  }
  if (!touchedLater_) return true;
  touchedLater_ = false;
  return batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT rowid, PersID FROM PERSON "
                                   "WHERE CompanyID = ? AND %1 <> -1 AND rowid <= ?")
                        .arg(sw_),
                    label_, {companyId_, personsBefore_});
}

bool PostRun::KeepTouched(bool returnsGo) {
  if (!OpenTouched()) return false;
  // Added to, those whose switch is not on: where the payer holds none of
  // the type's returns, every one that holds a return after the post holds
  // a new one and is switched on with them, so only a switch neither on nor
  // off can be left to settle (off), and one off already is not kept.
  // Where the payer holds every recipient of the file (none below nor
  // above him in the payer index), they are read in the table's order, not
  // each sought from that index.
  if (!returnsGo) {
    const auto every = Number(batch_,
                              QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM PERSON WHERE CompanyID < ?1) AND NOT "
                                             "EXISTS (SELECT 1 FROM PERSON WHERE CompanyID > ?1)"),
                              {companyId_});
    if (!every) return false;
    return batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT rowid, PersID FROM PERSON "
                                     "WHERE %3CompanyID = ? AND %1 <> -1%2")
                          .arg(sw_, heldReturns_ ? QString() : QStringLiteral(" AND %1 <> 0").arg(sw_),
                               *every ? QStringLiteral("+") : QString()),
                      label_, {companyId_});
  }
  bool listed = false;
  if (!ListHolders(listed)) return false;
  if (listed) return true;
  return batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT p.rowid, p.PersID FROM %1 r "
                                   "CROSS JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE "
                                   "r.COMPFEDID = ?")
                        .arg(table_),
                    label_, {companyId_});
}

bool PostRun::WriteTouched(qint64 rowid, qint64 pid) {
  if (!touchedInsert_)
    touchedInsert_.emplace(db().Connection(),
                           QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) VALUES (?, ?)"));
  touchedInsert_->bind(0, rowid);
  touchedInsert_->bind(1, pid);
  while (touchedInsert_->next()) {
  }
  touchedInsert_->reset();
  return true;
}

// The recipients holding a return of the type, as the join of the returns
// and the recipients by number finds them, listed in touchedRuns_ rather
// than written: the payer's returns' numbers are read in order from their
// index, and his recipients' numbers and rows from theirs alongside, the
// recipients' read stepping on where the next number is near and starting
// again at it where it is not, so neither index is searched for every
// return. `listed` false where a number of either is not an integer (the
// join compares those by its own rules): the join writes them all then.
bool PostRun::ListHolders(bool &listed) {
  listed = false;
  touchedRuns_.clear();
  // Recipients stepped over before the read starts again at a number.
  constexpr int kStepsBeforeSeek = 8;
  QString text;
  try {
    text = QStringLiteral("SELECT PersID, rowid FROM PERSON WHERE CompanyID = ? AND PersID >= ? ORDER BY PersID");
    sql::Statement persons(db().Connection(), text);
    text = QStringLiteral("SELECT PERSID FROM %1 WHERE COMPFEDID = ? ORDER BY PERSID").arg(table_);
    sql::Statement returns(db().Connection(), text);
    returns.bind(0, qint64(companyId_));
    const auto byJoin = [&] {
      std::vector<TouchedRun>().swap(touchedRuns_);
      touchedInsert_.reset();
      return true;
    };
    bool written = false;  // past kTouchedRunsMost: the runs are in ImportTouched
    const auto list = [&](qint64 rowid, qint64 pid) {
      if (written) {
        WriteTouched(rowid, pid);
        return;
      }
      if (!touchedRuns_.empty()) {
        TouchedRun &last = touchedRuns_.back();
        if (rowid == last.rowid + last.count && pid == last.pid + last.count) {
          ++last.count;
          return;
        }
      }
      if (touchedRuns_.size() == kTouchedRunsMost) {
        for (const TouchedRun &r : touchedRuns_)
          for (qint64 k = 0; k < r.count; ++k) WriteTouched(r.rowid + k, r.pid + k);
        std::vector<TouchedRun>().swap(touchedRuns_);
        written = true;
        WriteTouched(rowid, pid);
        return;
      }
      touchedRuns_.push_back({rowid, pid, 1});
    };
    bool open = false, more = false;  // the recipients' read started; a row at hand
    // The next recipient; false where his number is not an integer.
    const auto step = [&] {
      more = persons.next();
      return !more || persons.type(0) == sql::Statement::Type::Integer;
    };
    bool any = false;
    qint64 last = 0;  // the last return's number
    while (returns.next()) {
      if (returns.type(0) != sql::Statement::Type::Integer) return byJoin();
      const qint64 number = returns.int64(0);
      if (any && number == last) continue;
      any = true;
      last = number;
      for (int stepped = 0; open && more && persons.int64(0) < number && stepped < kStepsBeforeSeek; ++stepped)
        if (!step()) return byJoin();
      if (!open || (more && persons.int64(0) < number)) {
        persons.reset();
        persons.bind(0, qint64(companyId_));
        persons.bind(1, number);
        open = true;
        if (!step()) return byJoin();
      }
      for (; more && persons.int64(0) == number;) {
        list(persons.int64(1), number);
        if (!step()) return byJoin();
      }
    }
  } catch (const sql::Error &e) {
    touchedInsert_.reset();
    batch_.Fail(e.number(), text, label_);
    return false;
  }
  touchedInsert_.reset();
  listed = true;
  return true;
}

// The recipients of a payer that held some: the type's switch on for each
// that holds one of its returns and off for each that holds none, the SSN
// check (an EIN's form, or "APPLIED FOR" where the type marks it), a name
// list for each that has none, and the country columns tidied. Each is
// read where it can change, not every recipient the payer holds: the
// switch goes on for the held recipients the new returns were written for
// where those are known, else by the returns, each finding its recipient;
// it goes off for those that held a return as the post began or are new
// (a switch no return of the post touched is as the program's other
// steps, which settle it where they take returns away, left it); the marks
// and countries are settled for the recipients their indexes list
// (PERSON_Unfilled, PERSON_Unsettled, PERSON_Country), which are every one
// with a mark or a country due.
// Only the rows that change are written.
bool PostRun::TidyHeld(bool *countriesTidy) {
  if (!deferHeld_) return true;
  // Where every held recipient the rows name is switched on, those lie
  // anywhere among the payer's: the cache keeps a few of their pages and
  // writes the others to the file as they fill (WriteHeld). Elsewhere most
  // are read and left, and the pages the steps after read again stay.
  std::optional<sql::PageCacheScope> writtenOnce;
  if (noneOfTheType_) writtenOnce.emplace(db().Connection(), kHeldWrittenKib);
  // The numbers of the payer's recipients that hold a return of the type,
  // so each recipient's switch is settled by a look-up in memory, not a
  // search of the returns per recipient. Known already where each new
  // return took its recipient from the writing of the recipients into a
  // payer holding none of the type's returns; else read once from the
  // returns' index (a number stored as anything but an integer matches no
  // recipient's), of the new returns alone: those the payer held stay.
  const bool holdersKnown = numbered_;
  NumberRuns holding = std::move(holders_);
  if (!holdersKnown) {
    std::unique_ptr<sql::ForwardCursor> numbers;
    if (!Step(batch_, numbers,
              QStringLiteral("SELECT DISTINCT PERSID FROM %1 WHERE COMPFEDID = ? AND typeof(PERSID) = 'integer' AND "
                             "rowid > ?")
                  .arg(table_),
              {companyId_, lastOld_}))
      return false;
    std::vector<qint64> read;
    for (; !numbers->eof(); numbers->moveNext()) read.push_back(numbers->value(0).toLongLong());
    std::sort(read.begin(), read.end());
    holding = NumberRuns(read);
  }
  // Those listed by KeepTouched that hold none of the returns now are the
  // only ones the pass below may switch off: they alone are written into
  // ImportTouched.
  try {
    for (const TouchedRun &r : touchedRuns_)
      for (qint64 k = 0; k < r.count; ++k)
        if (!holding.Contains(r.pid + k)) WriteTouched(r.rowid + k, r.pid + k);
  } catch (const sql::Error &e) {
    touchedInsert_.reset();
    batch_.Fail(e.number(), QString(), label_);
    return false;
  }
  touchedInsert_.reset();
  std::vector<TouchedRun>().swap(touchedRuns_);
  // Those to switch on where they are off: every holder; where they are
  // known, only the held ones where each new one was written switched on
  // (the type's switch written with every recipient, or each new one
  // holding his own TIN's returns).
  const bool newOnesOn = switchWritten_ || written_.switched;
  std::vector<qint64> switchOn;
  const auto switchesOn = [&](qint64 number) {
    return (number <= top_ && !heldSwitched_) || (number > top_ && !newOnesOn);
  };
  // Room made for those listed alone: where the held ones were switched
  // on with their addresses, that is the new ones at most.
  if (holdersKnown) {
    std::size_t count = 0;
    holding.ForEach([&](qint64 number) { count += switchesOn(number) ? 1 : 0; });
    switchOn.reserve(count);
    holding.ForEach([&](qint64 number) {
      if (switchesOn(number)) switchOn.push_back(number);
    });
  }
  const qint64 switchingOn = qint64(switchOn.size());
  // Numbers close together (the range they span at most twice their
  // count) are found by one walk of the payer's index over that range, each
  // tested in memory, rather than each looked up from a list on its own.
  const qint64 low = switchingOn > 0 ? switchOn.front() : 0, high = switchingOn > 0 ? switchOn.back() : 0;
  const bool walk = switchingOn > 0 && high - low < 2 * switchingOn;
  try {
    sql::defineNumberFunction(db().Connection(), QStringLiteral("import_holds_return"),
                              [holding = std::move(holding)](qint64 persId) {
                                return std::optional<qint64>(holding.Contains(persId) ? 1 : 0);
                              });
    if (walk)
      sql::defineNumberFunction(db().Connection(), QStringLiteral("import_switch_on"),
                                [list = std::move(switchOn)](qint64 persId) {
                                  return std::optional<qint64>(
                                      std::binary_search(list.begin(), list.end(), persId) ? 1 : 0);
                                });
    else
      sql::defineNumberFunction(db().Connection(), QStringLiteral("import_switch_on"),
                                [list = std::move(switchOn)](qint64 at) {
                                  return at >= 0 && std::size_t(at) < list.size()
                                             ? std::optional<qint64>(list[std::size_t(at)])
                                             : std::nullopt;
                                });
  } catch (const sql::Error &) {
    batch_.Fail();
    return false;
  }
  const QString switchLabel = QStringLiteral("Update %1 field in PERSON table").arg(m_.code);
  // Added to, the list is of the new returns' recipients: one held
  // holds his own still, found by the returns' index.
  const QString holds = heldReturns_ ? QStringLiteral("(import_holds_return(PersID) OR EXISTS (SELECT 1 FROM %1 r WHERE "
                                                      "r.COMPFEDID = PERSON.CompanyID AND r.PERSID = PERSON.PersID))")
                                           .arg(table_)
                                     : QStringLiteral("import_holds_return(PersID)");
  // On where it holds a return (one on already, or NULL, stays): each
  // listed number found by the payer's index, or each return finding its
  // recipient.
  if (holdersKnown) {
    // A number stored as anything but an integer is none of the list's.
    if (walk)
      batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = -1 WHERE CompanyID = ? AND PersID BETWEEN ? AND ? AND "
                                "typeof(PersID) = 'integer' AND import_switch_on(PersID) AND %1 <> -1")
                     .arg(sw_),
                 switchLabel, {companyId_, low, high});
    else if (switchingOn > 0)
      batch_.Run(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) UPDATE "
                              "OR FAIL PERSON SET %1 = -1 WHERE CompanyID = ? AND PersID IN (SELECT import_switch_on(i) "
                              "FROM k) AND %1 <> -1")
                     .arg(sw_),
                 switchLabel, {switchingOn, companyId_});
  } else {
    batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = -1 WHERE rowid IN (SELECT p.rowid FROM %2 r CROSS JOIN "
                              "PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE r.rowid > ? AND "
                              "+r.COMPFEDID = ? AND typeof(r.PERSID) = 'integer' AND p.%1 <> -1)")
                   .arg(sw_, table_),
               switchLabel, {lastOld_, companyId_});
  }
  // Added to, a held one whose switch is not on (kept by KeepTouched) is
  // switched on where he holds a return of those the payer held. Where he
  // held none of the type's, the returns he holds are the new ones, whose
  // recipients were switched on above or as they were written.
  if (append_ && heldReturns_)
    batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = -1 WHERE rowid IN (SELECT rid FROM main.ImportTouched) AND "
                              "+CompanyID = ? AND %1 <> -1 AND %2")
                   .arg(sw_, holds),
               switchLabel, {companyId_});
  // Off where it holds none: of those that held one, and the new ones (one
  // the merge left without any; none where each new one holds its rows'
  // returns).
  if (!holdersKnown)
    batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid, pid) SELECT rowid, PersID FROM PERSON WHERE "
                              "CompanyID = ? AND PersID > ?"),
               label_, {companyId_, top_});
  // Where the list alone tells who holds a return, one kept with his
  // number that holds one still (most, where the rows replace the
  // returns of the same people) is not read again: a held one keeps his
  // number through the post (only a recipient numbered 0, whom no return
  // names, takes another).
  const QString stillHolds = heldReturns_ ? QStringLiteral("0") : QStringLiteral("import_holds_return(pid)");
  batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = 0 WHERE rowid IN (SELECT rid FROM main.ImportTouched WHERE "
                            "pid IS NULL OR NOT %3) AND +CompanyID = ? AND %1 <> 0 AND NOT %2")
                 .arg(sw_, holds, stillHolds),
             switchLabel, {companyId_});
  batch_.Run(QStringLiteral("DELETE FROM main.ImportTouched"), label_);
  // The marks and countries, of those whose indexes list them: a null
  // where the empty text belongs, no name list, an EIN's form still
  // checked, a country code whose listed name is not the one held (read
  // from the index alone). Each takes every step the one pass over them
  // would, its switch included (settled above already).
  for (const QString &due :
       {QStringLiteral("PROVINCE IS NULL OR POSTALCODE IS NULL OR COUNTRYCODE IS NULL OR COUNTRYNAME IS NULL OR SUFFIX IS "
                       "NULL OR ControlID IS NULL"),
        QStringLiteral("COALESCE(NAMELIST, '') = '' OR (CHKSSN <> 0 AND (LENGTH(SSN) = 10 OR SSN = 'APPLIED FOR'))")})
    batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid) SELECT rowid FROM PERSON WHERE CompanyID = ? "
                              "AND (%1)")
                   .arg(due),
               label_, {companyId_});
  // The countries: each code and name the payer's recipients hold, byte
  // for byte, is tested once against the list (most hold one of a few);
  // only where one of them is due are the recipients holding it read, each
  // tested as before. The test of a pair compares as that of a recipient:
  // the code by its column's letter case rule, the name byte for byte.
  const QString countryDue = QStringLiteral("COUNTRYCODE <> '' AND COUNTRYCODE IN (SELECT CountryCode FROM SSA_Country) AND "
                                            "COUNTRYNAME COLLATE BINARY IS NOT %1")
                                 .arg(kListedCountryName);
  const auto anyCountryDue =
      Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM (SELECT DISTINCT COUNTRYCODE COLLATE BINARY AS code, "
                                    "COUNTRYNAME COLLATE BINARY AS name FROM PERSON WHERE CompanyID = ? AND COUNTRYCODE "
                                    "<> '') d WHERE d.code COLLATE NOCASE IN (SELECT CountryCode FROM SSA_Country) AND "
                                    "d.name IS NOT (SELECT c.CountryName FROM SSA_Country c WHERE c.CountryCode = d.code))"),
             {companyId_});
  if (!anyCountryDue) return false;
  if (*anyCountryDue != 0)
    batch_.Run(QStringLiteral("INSERT OR IGNORE INTO main.ImportTouched (rid) SELECT rowid FROM PERSON WHERE CompanyID = ? "
                              "AND (%1)")
                   .arg(countryDue),
               label_, {companyId_});
  const QString switchChanges = QStringLiteral("(CASE WHEN %1 THEN %2 <> -1 ELSE %2 <> 0 END)").arg(holds, sw_);
  const QString switched = QStringLiteral("CASE WHEN %1 THEN CASE WHEN %2 <> -1 THEN -1 ELSE %2 END WHEN %2 <> 0 THEN 0 "
                                          "ELSE %2 END")
                               .arg(holds, sw_);
  const QString ein = QStringLiteral("(LENGTH(SSN) = 10%1)")
                          .arg(m_.chkSsn == ChkSsn::EinOrAppliedFor ? QStringLiteral(" OR SSN = 'APPLIED FOR'") : QString());
  const QString known = QStringLiteral("CountryCode <> '' AND CountryCode IN (SELECT CountryCode FROM SSA_Country)");
  // OR FAIL: the batch undoes the whole import on a failure, and the
  // default would keep a first image of every page the statement writes
  // (every page of the payer's recipients, where those settled lie apart)
  // in a journal of the statement, in memory.
  batch_.Run(QStringLiteral("UPDATE OR FAIL PERSON SET %1 = %2, CHKSSN = CASE WHEN %3 THEN 0 ELSE CHKSSN END, NAMELIST = "
                            "CASE WHEN COALESCE(NAMELIST, '') = '' THEN import_list_line(SSN, FNAME, MNAME, LNAME, NAME2) "
                            "ELSE NAMELIST END, CountryCode = IFNULL(CountryCode, ''), CountryName = CASE WHEN %4 THEN %5 ELSE "
                            "IFNULL(CountryName, '') END WHERE rowid IN (SELECT rid FROM main.ImportTouched) AND "
                            "+CompanyID = ? AND (%6 OR (%3 AND CHKSSN <> 0) OR COALESCE(NAMELIST, '') = '' OR "
                            "CountryCode IS NULL OR CountryName IS NULL OR (%4 AND CountryName COLLATE BINARY IS NOT %5))")
                 .arg(sw_, switched, ein, known, kListedCountryName, switchChanges),
             QStringLiteral("Update PERSON table"), {companyId_});
  batch_.Run(QStringLiteral("DELETE FROM main.ImportTouched"), label_);
  // The lists of numbers are let go with the pass, not kept by the
  // functions through the steps after it.
  try {
    for (const char *name : {"import_holds_return", "import_switch_on"})
      sql::defineNumberFunction(db().Connection(), QLatin1String(name), [](qint64) { return std::nullopt; });
  } catch (const sql::Error &) {
    // Let go as the import ends.
  }
  if (countriesTidy) *countriesTidy = !batch_.Failed();
  return !batch_.Failed();
}

// A recipient the rows name took the parts of his address the sheet
// gives: where it gives no country, a state or ZIP code of the row places
// him in the states, and the parts of an address abroad he held go (a row
// with neither does not say where he lives, and he keeps his place
// abroad). Then, as the recipient screen stores an address, one abroad
// keeps no state or ZIP code and one in the states no province, postal
// code or country name.
bool PostRun::WholeAddresses() {
  if (!addressed_) return true;
  const auto held = [](const QString &of, std::initializer_list<const char *> columns) {
    QStringList any;
    for (const char *c : columns) any << QStringLiteral("TRIM(COALESCE(%1%2, '')) <> ''").arg(of, QLatin1String(c));
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
  };
  // Where he lives by the rows: abroad where he holds a country code that
  // a state or ZIP code of a sheet without countries did not replace.
  const auto abroad = [&](const QString &of) {
    const QString code = held(of, {"COUNTRYCODE"});
    return PersonAt("COUNTRYCODE") >= 0 ? code : QStringLiteral("(%1 AND NOT %2)").arg(code, held(of, {"STATE", "ZIP"}));
  };
  const auto mixed = [&](const QString &of) {
    return QStringLiteral("((%1 AND %2) OR (NOT %1 AND %3))")
        .arg(abroad(of), held(of, {"STATE", "ZIP"}), held(of, {"PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"}));
  };
  const QString there = abroad(QString());
  QStringList sets;
  for (const char *c : {"STATE", "ZIP"}) sets << QStringLiteral("%1 = CASE WHEN %2 THEN '' ELSE %1 END").arg(QLatin1String(c), there);
  for (const char *c : {"PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"})
    sets << QStringLiteral("%1 = CASE WHEN %2 THEN %1 ELSE '' END").arg(QLatin1String(c), there);
  const QString label = QStringLiteral("Update Address field in PERSON table");
  // A new recipient took every part of his address from one row: only a
  // row of two places (as the copy saw them) can have given him both, and
  // those the post wrote are found by their numbers, after the payer's
  // highest before, not each by his rows.
  bool foreignParts = false;
  for (const char *c : {"PROVINCE", "POSTALCODE", "COUNTRYCODE", "COUNTRYNAME"}) foreignParts = foreignParts || PersonAt(c) >= 0;
  if (foreignParts && (!seen_ || seen_->AnyRowOfTwoPlaces()))
    batch_.Run(QStringLiteral("UPDATE PERSON SET %1 WHERE CompanyID = ? AND PersID > ? AND typeof(PersID) = 'integer' AND %2")
                   .arg(sets.join(QStringLiteral(", ")), mixed(QString())),
               label, {companyId_, top_});
  if (hadRecipients_ == 0) return !batch_.Failed();
  // Only one who holds a part of a place abroad after the post can hold
  // both places: those the index of such parts lists (PERSON_Abroad, read
  // alone) are tested first, and the rows are gone through only for the
  // TINs of those that hold both (the held ones among them are found as
  // before). A file made before the index, or a payer listing many more
  // there than the rows name, takes the rows' road alone.
  const QString heldOne = QStringLiteral("NOT (+p.PersID > ? AND typeof(p.PersID) = 'integer')");
  QString tins;
  const auto indexed = Number(batch_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                                     "name = 'PERSON_Abroad')"));
  if (!indexed) return false;
  if (*indexed != 0) {
    const QString listed = QStringLiteral("(p.PROVINCE <> '' OR p.POSTALCODE <> '' OR p.COUNTRYCODE <> '' OR "
                                          "p.COUNTRYNAME <> '')");
    const qint64 most = 8 * std::max<qint64>(written_.rows, 1);
    const auto many = Number(batch_,
                             QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM PERSON p INDEXED BY PERSON_Abroad WHERE "
                                            "p.CompanyID = ? AND %1 LIMIT ?)")
                                 .arg(listed),
                             {companyId_, most + 1});
    if (!many) return false;
    if (*many <= most) {
      QSet<QByteArray> both;
      if (!Each(batch_,
                QStringLiteral("SELECT p.SSN FROM PERSON p INDEXED BY PERSON_Abroad WHERE p.CompanyID = ? AND %1 AND %2")
                    .arg(listed, mixed(QStringLiteral("p."))),
                {companyId_}, [&](const sql::ForwardCursor &row) { both.insert(row.bytes(0).toByteArray().toUpper()); }))
        return false;
      if (both.isEmpty()) return !batch_.Failed();
      // The recipients' TIN column compares in any letter case.
      try {
        sql::defineEveryFunction(db().Connection(), QStringLiteral("import_tin_of_both"),
                                 [both = std::move(both)](int, QByteArrayView v) {
                                   return !v.isNull() && both.contains(v.toByteArray().toUpper());
                                 });
      } catch (const sql::Error &) {
        batch_.Fail();
        return false;
      }
      tins = QStringLiteral(" AND import_tin_of_both(s.%1)").arg(m_.tin);
    }
  }
  // A held one, found from the staged rows by TIN, not among every
  // recipient the payer holds: one that took the street of a row of his
  // (one the rows leave at his old street is left as he was).
  batch_.Run(QStringLiteral("UPDATE PERSON SET %1 WHERE rowid IN (SELECT p.rowid FROM %2 s CROSS JOIN PERSON p ON "
                            "p.SSN = s.%3 AND +p.CompanyID = s.COMPFEDID WHERE s.COMPFEDID = ?%6 AND %7 AND "
                            "COALESCE(p.ADDRESS1, '') = COALESCE(TRIM(s.%4), '') AND %5)")
                 .arg(sets.join(QStringLiteral(", ")), m_.staging, m_.tin, m_.street1, mixed(QStringLiteral("p.")), tins,
                      heldOne),
             label, {companyId_, top_});
  if (!tins.isEmpty()) {
    try {
      sql::defineEveryFunction(db().Connection(), QStringLiteral("import_tin_of_both"), [](int, QByteArrayView) { return false; });
    } catch (const sql::Error &) {
      // Let go as the import ends.
    }
  }
  return !batch_.Failed();
}

}  // namespace

bool PostStaging(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer, bool append, const Progress &progress,
                 const StagedColumns *seen, bool *countriesTidy, MovedRecipients *moved, bool resetSwitches,
                 std::optional<std::vector<qint64>> *namesToGive, std::optional<modW3::OldW2s> *oldW2s) {
  const work::FactWriter writer(work::Scope::ImportPost);  // the import's post: its new and held recipients and their returns
  if (countriesTidy) *countriesTidy = false;
  if (namesToGive) namesToGive->reset();
  if (moved) *moved = {};
  if (oldW2s) oldW2s->reset();
  PostRun run(batch, m, payer, progress, seen, moved, oldW2s);
  if (!run.Start(append, resetSwitches) || !run.PlanRecipients()) return false;
  run.PlanReturns();
  if (!run.PlanLookup() || !run.WriteRecipients() || !run.AddressHeld() || !run.DeleteReturns() ||
      !run.TidyRecipients(countriesTidy) ||
      !run.PlanNumbers() || !run.KeepTouchedHeld() || !run.WriteReturns() || !run.LinkReturns() || !run.PlaceNames() || !run.HeldCityLines() || !run.MarkUnfinished())
    return false;
  run.SwitchRecipients();
  if (!run.Finish() || !run.TidyHeld(countriesTidy) || !run.WholeAddresses()) return false;
  if (namesToGive && run.ReturnsNamedAsRecords()) *namesToGive = run.TakeRenamed();
  return true;
}

}  // namespace imports
