#include "data/tinupkeep.h"

#include <optional>
#include <vector>

#include "data/dbobj.h"
#include "data/richconst_format.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfunctions.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"

namespace Globals {

namespace {

// The other forms of the TIN in `column`, as the engine matches them;
// every one of them is digits and blanks alone, so an index of the TINs
// answers it.
QString OtherForms(const QString &column) {
  return QStringLiteral(
             "%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' OR "
             "%1 GLOB '[0-9][0-9][0-9] [0-9][0-9] [0-9][0-9][0-9][0-9]' OR "
             "%1 GLOB '[0-9][0-9] [0-9][0-9][0-9][0-9][0-9][0-9][0-9]'")
      .arg(column);
}

// The stretches of an index of TINs that hold the other forms and none of
// the screens': three digits then a blank or a fourth digit, two digits
// then a blank. A file whose TINs are all in the screens' form is read by
// some two thousand seeks that find nothing, not through its whole index.
const QString kOtherStretches = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999), "
    "stretch(low, high) AS (SELECT printf('%03d ', i), printf('%03d!', i) FROM n UNION ALL "
    "SELECT printf('%03d0', i), printf('%03d:', i) FROM n UNION ALL "
    "SELECT printf('%02d ', i), printf('%02d!', i) FROM n WHERE i < 100) ");

// The rows of `table` whose SSN is in another form: each stretch sought
// in its index of the TINs (`index`), or, in a file without it, one read
// of the table.
QString RowsInOtherForms(sql::Database &c, const QString &table, const QString &index) {
  const QString among = OtherForms(QStringLiteral("t.SSN"));
  if (c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {index}).isNull())
    return QStringLiteral("SELECT t.rowid FROM %1 t WHERE ").arg(table) + among;
  return kOtherStretches + QStringLiteral("SELECT t.rowid FROM stretch CROSS JOIN %1 t ON t.SSN >= stretch.low AND "
                                          "t.SSN < stretch.high WHERE ")
                               .arg(table) +
         among;
}

bool Digits(const QString &t) {
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return !t.isEmpty();
}

struct Held {
  qint64 rowid, payer, payee;
  QString tin, written;
};

}  // namespace

QString TinAsScreensWriteIt(const QString &tin, qint64 kindFlag) {
  if (tin.size() == 9 && Digits(tin)) {
    if (kindFlag == -1) return richconst::FormatSSN(tin);
    if (kindFlag == 0) return richconst::FormatEIN(tin);
    return {};
  }
  QString hyphens = tin;
  hyphens.replace(QLatin1Char(' '), QLatin1Char('-'));
  if (hyphens == tin) return {};
  return richconst::HasSsnForm(hyphens) || richconst::HasEinForm(hyphens) ? hyphens : QString();
}

void UpgradeTinForms(const QHash<QString, QString> &recipientTins) {
  try {
    sql::Database &c = db().Connection();
    if (!c.hasTable(QStringLiteral("PERSON"))) return;
    std::vector<Held> held;
    {
      auto rows = c.forwardQuery(QStringLiteral("SELECT rowid, CompanyID, PersID, SSN, CHKSSN FROM PERSON WHERE rowid IN (") +
                                 RowsInOtherForms(c, QStringLiteral("PERSON"), QStringLiteral("PERSON_SSN")) + QLatin1Char(')'));
      for (; !rows->eof(); rows->moveNext()) {
        const QString tin = rows->value(3).toString();
        const QString written = TinAsScreensWriteIt(tin, rows->value(4).toLongLong());
        if (!written.isEmpty())
          held.push_back({rows->value(0).toLongLong(), rows->value(1).toLongLong(), rows->value(2).toLongLong(), tin,
                          written});
      }
    }
    // The pool knows no TIN's kind: only its blanks forms are told apart.
    const bool poolHeld = c.hasTable(QStringLiteral("Recipient"));
    const QString poolBlanks =
        poolHeld ? QStringLiteral("SELECT rowid FROM Recipient WHERE rowid IN (") +
                       RowsInOtherForms(c, QStringLiteral("Recipient"), QStringLiteral("Recipient_SSN")) +
                       QStringLiteral(") AND SSN LIKE '% %'")
                 : QString();
    const bool pool = poolHeld && !c.scalar(poolBlanks + QStringLiteral(" LIMIT 1")).isNull();
    // A file that holds none writes nothing at its open.
    if (held.empty() && !pool) return;
    // A file of an older release may lack a table: its copies are none.
    QHash<QString, QString> tables;
    if (!held.empty())
      for (auto it = recipientTins.cbegin(); it != recipientTins.cend(); ++it)
        if (c.hasTable(it.key())) tables.insert(it.key(), it.value());
    const sql::Database::Upkeep upkeep(c);
    sql::Transaction tx(c);
    for (const Held &h : held) {
      c.exec(QStringLiteral("UPDATE PERSON SET SSN = ?, CHKSSN = ? WHERE rowid = ?"),
             {h.written, richconst::HasSsnForm(h.written) ? -1 : 0, h.rowid});
      QString digits = h.written, blanks = h.written;
      digits.remove(QLatin1Char('-'));
      blanks.replace(QLatin1Char('-'), QLatin1Char(' '));
      for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        const QString column = sql::quoteIdentifier(it.value());
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = ? AND PERSID = ? AND %2 IN (?, ?, ?)")
                   .arg(sql::quoteIdentifier(it.key()), column),
               {h.written, h.payer, h.payee, h.tin, digits, blanks});
      }
    }
    if (pool)
      c.exec(QStringLiteral("UPDATE Recipient SET SSN = REPLACE(SSN, ' ', '-') WHERE rowid IN (") + poolBlanks +
             QLatin1Char(')'));
    tx.commit();
  } catch (...) {
  }
}

void WatchTinForms(sql::Database &c, const QHash<QString, QString> &recipientTins, const TinFormTold &told) {
  sql::defineFunction(c, QStringLiteral("tin_written_in_another_form"), 2,
                      [told](const QStringList &a) -> std::optional<QString> {
                        told(a.value(0), a.value(1));
                        return std::nullopt;
                      });
  QHash<QString, QString> columns = recipientTins;
  columns.insert(QStringLiteral("PERSON"), QStringLiteral("SSN"));
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    if (!c.hasTable(it.key())) continue;
    const QString table = sql::quoteIdentifier(it.key()), column = sql::quoteIdentifier(it.value());
    const QString where = it.key() + QLatin1Char('.') + it.value();
    for (const QString &write : {QStringLiteral("INSERT"), QStringLiteral("UPDATE OF ") + column}) {
      const QString name = sql::quoteIdentifier(QStringLiteral("tin_form_%1_%2").arg(where, write.left(6)));
      c.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(name));
      c.exec(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.%3 WHEN %4 BEGIN SELECT "
                            "tin_written_in_another_form('%5', NEW.%6); END")
                 .arg(name, write, table, OtherForms(QStringLiteral("NEW.") + column), where, column));
    }
  }
}

}  // namespace Globals
