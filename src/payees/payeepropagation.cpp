#include "payees/payeepropagation.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/dbbatch.h"
#include "data/rowswrite.h"
#include "data/rowwalk.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "payees/nameplacing.h"
#include "payees/recipientcopies.h"
#include "platform/sqlcursor.h"
#include "work/records.h"
#include "data/streetlines.h"

namespace payees {

namespace {

using stored::Esc;

// The payee columns of a return table; empty where the table has none.
struct PayeeColumns {
  QString table;
  QString first, last, middle, suffix, name2;
  QString joinedAddress;     // both address lines in one column
  QString line1, line2;      // the two lines apart (W-2)
  QString csz, tin;
  QString account;           // the account column filled where it is empty
  bool showsName2 = false;   // the form shows the second name line (a business goes there)
  int accountWidth = 0;
  QString label, accountLabel;
  // The statements, made once: the payee columns of the payee's returns,
  // and the account column of those whose account is empty.
  QString update, accountUpdate;
};

// The payee columns of a return table, in the order their values are bound
// (see PropagatePayee); an empty name: the table has no such column.
constexpr QString PayeeColumns::*kPayeeColumns[] = {
    &PayeeColumns::first,         &PayeeColumns::last,  &PayeeColumns::middle, &PayeeColumns::suffix,
    &PayeeColumns::name2,         &PayeeColumns::joinedAddress, &PayeeColumns::line1, &PayeeColumns::line2,
    &PayeeColumns::csz,           &PayeeColumns::tin};

// Every return table that keeps a copy of the payee's name and address.
const std::vector<PayeeColumns> &Tables() {
  static const std::vector<PayeeColumns> tables = [] {
    std::vector<PayeeColumns> t;
    for (const formtable::Entry *entry : RecipientCopies()) {
      const formtable::Entry &e = *entry;
      const formtable::Shape &s = e.shape;
      const QString &p = s.payee;
      PayeeColumns c;
      c.table = e.code;
      c.first = p + QStringLiteral("FNAME");
      c.last = p + QStringLiteral("LNAME");
      c.middle = p + QStringLiteral("MName");
      c.suffix = p + QStringLiteral("SUFFIX");
      if (s.name2Column) c.name2 = p + QStringLiteral("Name2");
      c.showsName2 = ShowsName2(e);
      if (s.streets.size() > 1) {
        c.line1 = s.streets.at(0);
        c.line2 = s.streets.at(1);
      } else {
        c.joinedAddress = s.street();
      }
      c.csz = s.cityLine;
      c.tin = s.tin;
      const formtable::SizedColumn account = e.accountColumn();
      c.account = account.column;
      c.accountWidth = account.width;
      c.label = QStringLiteral("Update ") + c.table + QStringLiteral(" Employee Info");
      // The W-2 family's account statement counts as its employee's.
      c.accountLabel = p == QLatin1String("EE_") ? c.label : QStringLiteral("Update TAX Employee Info");
      const QString table = returntables::Quoted(c.table);
      QStringList sets;
      for (const auto column : kPayeeColumns)
        if (!(c.*column).isEmpty()) sets << sql::quoteIdentifier(c.*column) + QStringLiteral(" = ?");
      c.update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE PERSID = ? AND COMPFEDID = ?");
      if (!c.account.isEmpty()) {
        const QString column = sql::quoteIdentifier(c.account);
        c.accountUpdate = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                          QStringLiteral(" = ? WHERE PERSID = ? AND COMPFEDID = ? AND ") + column +
                          QStringLiteral(" = ''");
      }
      t.push_back(c);
    }
    return t;
  }();
  return tables;
}

// What a save of the payee writes into the payee columns of a table, in
// the order of kPayeeColumns: his names and street lines placed as the
// table's form places them.
std::array<QString, std::size(kPayeeColumns)> PayeeValues(const PayeeColumns &t, const PayeeRecord &rec) {
  const streetlines::Lines street = streetlines::Placed(rec.Address1, rec.Address2);
  const ReturnNames names = PlacedNames(t.showsName2, rec.SSN, {rec.FName.trimmed(), rec.LName.trimmed(), rec.Name2.trimmed()});
  return {names.first,  names.last,    rec.MName, rec.Suffix.trimmed(), names.name2, streetlines::Joined(street.first, street.second),
          street.first, street.second, ComposeCityLine(rec).trimmed(),    rec.SSN};
}

}  // namespace

std::vector<std::pair<QString, QString>> PropagatedColumns(const QString &code, const PayeeRecord &rec) {
  std::vector<std::pair<QString, QString>> out;
  for (const auto &t : Tables()) {
    if (t.table != code) continue;
    const auto values = PayeeValues(t, rec);
    for (size_t i = 0; i < std::size(kPayeeColumns); ++i)
      if (!(t.*kPayeeColumns[i]).isEmpty()) out.emplace_back(t.*kPayeeColumns[i], values[i]);
  }
  return out;
}

namespace {

// A US city line, "City, ST 12345": its city, state and ZIP code; nothing
// where it reads as no such line.
std::optional<std::array<QString, 3>> UsCityLine(const QString &line) {
  const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
  if (comma <= 0) return std::nullopt;
  const QString city = line.left(comma).trimmed();
  const QStringList rest = line.mid(comma + 1).simplified().split(QLatin1Char(' '));
  if (city.isEmpty() || rest.size() != 2 || rest[0].size() != 2 || rest[1].isEmpty()) return std::nullopt;
  for (const QChar c : rest[0])
    if (!c.isLetter()) return std::nullopt;
  return std::array<QString, 3>{city, rest[0].toUpper(), rest[1]};
}

}  // namespace

ShownRecord RecordAsShown(const QString &code, const PayeeRecord &held,
                          const std::function<QString(const QString &column)> &shown) {
  ShownRecord out{held};
  PayeeRecord &r = out.record;
  for (const auto &t : Tables()) {
    if (t.table != code) continue;
    const auto values = PayeeValues(t, held);
    const auto differs = [&](QString PayeeColumns::*column) {
      const std::size_t at = std::size_t(std::find(std::begin(kPayeeColumns), std::end(kPayeeColumns), column) -
                                         std::begin(kPayeeColumns));
      return !(t.*column).isEmpty() && shown(t.*column).trimmed() != values[at].trimmed();
    };
    const auto text = [&](QString PayeeColumns::*column) { return shown(t.*column).trimmed(); };
    // His names: placed back as the type places them (a business the type
    // shows on its second name line that his record names in the last-name
    // box stays in that box).
    if (differs(&PayeeColumns::first) || differs(&PayeeColumns::last) || differs(&PayeeColumns::name2) ||
        differs(&PayeeColumns::middle) || differs(&PayeeColumns::suffix)) {
      const ReturnNames placed = PlacedNames(t.showsName2, held.SSN, {held.FName, held.LName, held.Name2});
      const bool lastOnLine2 = placed.name2 != held.Name2.trimmed();
      r.FName = text(&PayeeColumns::first);
      r.LName = text(&PayeeColumns::last);
      if (!t.name2.isEmpty() && t.showsName2) r.Name2 = text(&PayeeColumns::name2);
      if (lastOnLine2 && r.FName.isEmpty() && r.LName.isEmpty()) {
        r.LName = r.Name2;
        r.Name2.clear();
      }
      if (!t.middle.isEmpty()) r.MName = text(&PayeeColumns::middle);
      if (!t.suffix.isEmpty()) r.Suffix = text(&PayeeColumns::suffix);
      out.changed = true;
    }
    if (!t.line1.isEmpty() && (differs(&PayeeColumns::line1) || differs(&PayeeColumns::line2))) {
      const streetlines::Lines street = streetlines::Placed(text(&PayeeColumns::line1), text(&PayeeColumns::line2));
      r.Address1 = street.first;
      r.Address2 = street.second;
      out.changed = true;
    } else if (differs(&PayeeColumns::joinedAddress)) {
      r.Address1 = text(&PayeeColumns::joinedAddress);
      r.Address2.clear();
      out.changed = true;
    }
    if (differs(&PayeeColumns::csz)) {
      if (const auto us = UsCityLine(text(&PayeeColumns::csz))) {
        r.City = (*us)[0];
        r.State = (*us)[1];
        r.Zip = (*us)[2];
        r.Province.clear();
        r.PostalCode.clear();
        r.CountryCode.clear();
        r.CountryName.clear();
        out.changed = true;
      } else {
        out.cityUnread = true;
      }
    }
    if (differs(&PayeeColumns::tin)) {
      r.SSN = text(&PayeeColumns::tin);
      out.changed = true;
    }
  }
  return out;
}

namespace {
// The types each recipient of the scope's payer holds, read when it began;
// read: false when that could not be read.
struct HeldByRecipient {
  PayerId payer = 0;
  bool read = true;
  QHash<int, QSet<QString>> types;
};
HeldByRecipient *scoped = nullptr;
}  // namespace

TypesHeldScope::TypesHeldScope(PayerId companyId) {
  auto *held = new HeldByRecipient{companyId, true, {}};
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  held->read = namesOk;
  for (const auto &t : Tables()) {
    if (!held->read || !present.contains(t.table.toLower())) continue;
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!db().OpenForward(rows,
                          QStringLiteral("SELECT DISTINCT PERSID FROM ") + returntables::Quoted(t.table) +
                              QStringLiteral(" WHERE COMPFEDID = ?"),
                          {companyId})) {
      held->read = false;
      break;
    }
    try {
      for (; !rows->eof(); rows->moveNext()) held->types[int(rows->integer(0))] << t.table;
    } catch (const sql::Error &) {
      held->read = false;
    }
  }
  scoped = held;
}

TypesHeldScope::~TypesHeldScope() {
  delete scoped;
  scoped = nullptr;
}

namespace {

// The return types of the file for which `where` (a condition on the
// type's quoted table, its values appended to the parameters) holds,
// asked of every type in one statement.
std::optional<QSet<QString>> TypesWhere(const std::function<QString(const QString &table, sql::Params &params)> &where) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return std::nullopt;
  std::vector<const PayeeColumns *> types;
  QStringList asks;
  sql::Params params;
  for (const auto &t : Tables()) {
    if (!present.contains(t.table.toLower())) continue;
    types.push_back(&t);
    asks << QStringLiteral("SELECT %1 WHERE ").arg(qsizetype(types.size() - 1)) +
                where(returntables::Quoted(t.table), params);
  }
  QSet<QString> held;
  if (types.empty()) return held;
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, asks.join(QStringLiteral(" UNION ALL ")), params)) return std::nullopt;
  try {
    for (; !rows->eof(); rows->moveNext()) held << types[std::size_t(rows->integer(0))]->table;
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return held;
}

}  // namespace

std::optional<QSet<QString>> TypesHeld(PayerId companyId, int persId) {
  if (scoped && scoped->payer == companyId) {
    if (!scoped->read) return std::nullopt;
    return scoped->types.value(persId);
  }
  return TypesWhere([&](const QString &table, sql::Params &params) {
    params << companyId << persId;
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID = ?)").arg(table);
  });
}

bool PropagatePayee(const PayeeRecord &rec) {
  if (rec.PersID <= 0 || rec.CompanyID <= 0) return true;
  // Only the tables he holds a return in are written: the rest would
  // change no row, at a statement each.
  const std::optional<QSet<QString>> held = TypesHeld(rec.CompanyID, rec.PersID);
  if (!held) return false;
  if (held->isEmpty()) return true;

  const QString account = rec.ControlID.trimmed();
  const QVariant persId = rec.PersID;
  const QVariant companyId = rec.CompanyID;

  DBBatch batch;
  for (const auto &t : Tables()) {
    if (!held->contains(t.table)) continue;
    const auto values = PayeeValues(t, rec);
    sql::Params params;
    for (size_t i = 0; i < std::size(kPayeeColumns); ++i)
      if (!(t.*kPayeeColumns[i]).isEmpty()) params << Esc(values[i]);
    params << persId << companyId;
    batch.Run(t.update, t.label, params);
    if (!t.accountUpdate.isEmpty() && !account.isEmpty())
      batch.Run(t.accountUpdate, t.accountLabel, {Esc(account.left(t.accountWidth)), persId, companyId});
  }
  work::records().returnCopiesWritten(rec.CompanyID);  // his returns of every type hold his fields
  return batch.Commit();
}

std::optional<QString> ReturnLeft::KeptOf(const QString &table, sql::Params &params) const {
  if (code.isEmpty() || table != code) return QString();
  if (above <= 0) {
    if (but.isEmpty()) return std::nullopt;
    return QStringLiteral(" AND PERSID IN (%1)").arg(but);
  }
  // The rowid kept off the statement's index, which finds the returns by
  // their payee.
  params << above;
  if (!but.isEmpty()) return QStringLiteral(" AND (+rowid <= ? OR PERSID IN (%1))").arg(but);
  return QStringLiteral(" AND +rowid <= ?");
}

bool PropagatePayees(DBBatch &batch, PayerId companyId, const std::map<int, PayeeRecord> &recs,
                     const QString &among, const ReturnLeft &left, const QSet<QString> *types,
                     const CopiedColumns *made) {
  if (batch.Failed()) return false;
  if (recs.empty()) return true;
  // Only the types they hold a return of are read and written.
  const std::optional<QSet<QString>> held = types ? std::optional(*types) : TypesHeldAmong(companyId, among);
  if (!held) {
    batch.Fail();
    return false;
  }
  for (const auto &t : Tables()) {
    if (!held->contains(t.table)) continue;
    const QString table = returntables::Quoted(t.table);
    // The rows of the table's returns of theirs, in the order of their
    // rowids, but for those the caller leaves.
    sql::Params params{companyId};
    const std::optional<QString> kept = left.KeptOf(t.table, params);
    if (!kept) continue;
    std::vector<std::pair<qint64, int>> rows;  // (rowid, number)
    if (!rowwalk::Each(QStringLiteral("SELECT rowid, PERSID FROM ") + table +
                           QStringLiteral(" WHERE COMPFEDID = ? AND PERSID IN (%1)%2 ORDER BY rowid").arg(among, *kept),
                       params, [&](const sql::ForwardCursor &row) {
                         rows.emplace_back(row.value(0).toLongLong(), int(row.value(1).toLongLong()));
                       })) {
      batch.Fail();
      return false;
    }
    if (rows.empty()) continue;
    QStringList sets;
    for (const auto column : kPayeeColumns)
      if (!(t.*column).isEmpty()) sets << sql::quoteIdentifier(t.*column) + QStringLiteral(" = ?%1").arg(sets.size() + 1);
    // Each recipient's values as his save binds them, made once.
    std::map<int, std::vector<QByteArray>> valuesOf;
    for (const auto &[rowid, persId] : rows) {
      if (valuesOf.count(persId)) continue;
      const auto rec = recs.find(persId);
      std::vector<QByteArray> &values = valuesOf[persId];
      if (rec == recs.end()) continue;
      // His columns as his judgement made them: the same values, in the
      // same order, as PayeeValues gives the columns the table has.
      if (const auto judged = made ? made->find({t.table, persId}) : CopiedColumns::const_iterator();
          made && judged != made->end()) {
        for (const auto &[column, value] : judged->second) values.push_back(Esc(value).toString().toUtf8());
        continue;
      }
      const auto placed = PayeeValues(t, Normalised(rec->second));
      for (size_t i = 0; i < std::size(kPayeeColumns); ++i)
        if (!(t.*kPayeeColumns[i]).isEmpty()) values.push_back(Esc(placed[i]).toString().toUtf8());
    }
    std::erase_if(rows, [&](const auto &row) { return valuesOf[row.second].empty(); });
    if (!WriteRowsByRowid(
            batch, table, sets.join(QStringLiteral(", ")), int(sets.size()), rows.size(),
            [&](std::size_t row) { return rows[row].first; },
            [&](std::size_t row, int value) {
              const QByteArray &v = valuesOf[rows[row].second][std::size_t(value)];
              return std::pair{QByteArrayView(v), false};
            },
            t.label))
      return false;
  }
  work::records().returnCopiesWritten(companyId);  // their returns of every type hold their fields
  return !batch.Failed();
}

bool PropagatePayeeNames(DBBatch &batch, PayerId companyId, const QString &code, qint64 above, bool everyPayee,
                         const std::optional<PayeeNumbers> &numbers, const std::vector<qint64> *only) {
  if (batch.Failed()) return false;
  // Of some numbers alone (those among the part's), none read where none is.
  std::vector<qint64> asked;
  if (only && everyPayee) {
    for (const qint64 n : *only)
      if (!numbers || (n >= numbers->first && n <= numbers->second)) asked.push_back(n);
    if (asked.empty()) return true;
  }
  const auto found = std::find_if(Tables().begin(), Tables().end(),
                                  [&](const PayeeColumns &c) { return c.table.compare(code, Qt::CaseInsensitive) == 0; });
  if (found == Tables().end()) return true;
  const PayeeColumns &t = *found;
  // The name columns of kPayeeColumns (its first five), each beside his
  // record's column.
  constexpr std::size_t kNames = 5;
  static_assert(kPayeeColumns[kNames - 1] == &PayeeColumns::name2);
  static const char *const kRecord[kNames] = {"FNAME", "LNAME", "MNAME", "SUFFIX", "NAME2"};
  std::vector<std::size_t> at;
  QStringList columns, differs, sets;
  for (std::size_t i = 0; i < kNames; ++i) {
    const QString &column = t.*kPayeeColumns[i];
    if (column.isEmpty()) continue;
    at.push_back(i);
    const QString quoted = sql::quoteIdentifier(column);
    columns << QStringLiteral("r.") + quoted;
    differs << QStringLiteral("r.%1 IS NOT p.%2 COLLATE BINARY").arg(quoted, QLatin1String(kRecord[i]));
    sets << quoted + QStringLiteral(" = ?%1").arg(sets.size() + 1);
  }
  // The returns whose names differ from their records' as stored, with
  // his names as his save places them on the form: those it places
  // otherwise (a business on the second name line) are told apart here.
  struct Row {
    qint64 rowid;
    std::vector<QByteArray> names;
  };
  std::vector<Row> rows;
  const QString table = returntables::Quoted(t.table);
  // Above a rowid, by their rowids, the payer kept off his index (+), by
  // which the read would walk every return of his of the type. Among some
  // numbers, by the payer's index and those numbers, the rowids kept off
  // it; each record then found by its own number (+), not by the engine's
  // copy of the range, by which it would walk every record of the range for
  // each return. A payee made from one of them, who holds no other, holds
  // his names: only those holding more than one are looked at, unless
  // every one is asked for.
  // Of some numbers alone, each found by the payer's index and his number.
  QStringList marks;
  for (std::size_t i = 0; i < asked.size(); ++i) marks << QStringLiteral("?");
  const bool byNumber = numbers || !asked.empty();
  const QString newRows =
      !asked.empty() ? QStringLiteral("r.COMPFEDID = ? AND +r.rowid > ? AND r.PERSID IN (%1)").arg(marks.join(u','))
      : numbers      ? QStringLiteral("r.COMPFEDID = ? AND +r.rowid > ? AND r.PERSID BETWEEN ? AND ?")
                     : QStringLiteral("%1r.COMPFEDID = ? AND r.rowid > ?").arg(above > 0 ? QStringLiteral("+") : QString());
  sql::Params params{companyId, above};
  if (!asked.empty())
    for (const qint64 n : asked) params << n;
  else if (numbers)
    params << numbers->first << numbers->second;
  QString some;
  if (!everyPayee) {
    some = QStringLiteral(" AND r.PERSID IN (SELECT r.PERSID FROM %1 r WHERE %2 GROUP BY r.PERSID HAVING COUNT(*) > 1)")
               .arg(table, newRows);
    params << companyId << above;
    if (numbers) params << numbers->first << numbers->second;
  }
  const QString text = QStringLiteral("SELECT r.rowid, p.SSN, p.FNAME, p.LNAME, p.MNAME, p.SUFFIX, p.NAME2, %1 FROM %2 r "
                                      "CROSS JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = %3r.PERSID WHERE "
                                      "%4%5 AND (%6) ORDER BY r.rowid")
                           .arg(columns.join(u','), table, byNumber ? QStringLiteral("+") : QString(), newRows, some,
                                differs.join(QStringLiteral(" OR ")));
  if (!rowwalk::Each(text,
                     params, [&](const sql::ForwardCursor &row) {
                       PayeeRecord rec;
                       rec.SSN = row.value(1).toString();
                       rec.FName = row.value(2).toString();
                       rec.LName = row.value(3).toString();
                       rec.MName = row.value(4).toString();
                       rec.Suffix = row.value(5).toString();
                       rec.Name2 = row.value(6).toString();
                       const auto placed = PayeeValues(t, Normalised(rec));
                       Row r{row.value(0).toLongLong(), {}};
                       bool same = true;
                       for (std::size_t i = 0; i < at.size(); ++i) {
                         r.names.push_back(Esc(placed[at[i]]).toString().toUtf8());
                         same = same && row.value(int(i) + 7).toString().toUtf8() == r.names.back();
                       }
                       if (!same) rows.push_back(std::move(r));
                     })) {
    batch.Fail();
    return false;
  }
  if (rows.empty()) return true;
  if (!WriteRowsByRowid(
          batch, table, sets.join(QStringLiteral(", ")), int(sets.size()), rows.size(),
          [&](std::size_t row) { return rows[row].rowid; },
          [&](std::size_t row, int value) {
            return std::pair{QByteArrayView(rows[row].names[std::size_t(value)]), false};
          },
          t.label))
    return false;
  work::records().returnsWritten(companyId, t.table);
  return !batch.Failed();
}

std::optional<QSet<QString>> TypesHeldAmong(PayerId companyId, const QString &among) {
  return TypesWhere([&](const QString &table, sql::Params &params) {
    params << companyId << companyId;
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?) AND EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ? "
                          "AND PERSID IN (%2))")
        .arg(table, among);
  });
}

bool DeletePayeeReturns(PayerId companyId, int persId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;
  DBBatch batch;
  for (const auto &t : returntables::All()) {
    if (t.kind == returntables::Kind::Transmittal || !present.contains(t.code.toLower())) continue;
    batch.Run(QStringLiteral("DELETE FROM ") + returntables::Quoted(t.code) +
                  QStringLiteral(" WHERE PersID = ? AND COMPFEDID = ?"),
              t.code + QStringLiteral(".Delete Emp"), {persId, companyId});
  }
  work::records().returnsWritten(companyId, QString());
  return batch.Commit();
}

}  // namespace payees
