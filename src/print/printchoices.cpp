/*
 * Reads one-column lists for one payer, each opening with an empty entry. Three of the four lists
 * go through Distinct, which merges its queries' rows and drops repeats; W3cYears reads its rows
 * itself and keeps them. A read that fails midway leaves the entries found until then.
 */
#include "print/printchoices.h"

#include "data/statements.h"
#include "platform/sqlcursor.h"

namespace print {

namespace {

// Distinct values of the queries, after an empty first entry, in order; the
// first of equal values (letter case ignored) stays.
QStringList Distinct(const QStringList &queries, PayerId payer) {
  QStringList values{QString()};
  for (const QString &q : queries) {
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!db().OpenForward(rows, q, {payer})) continue;
    try {
      for (; !rows->eof(); rows->moveNext()) {
        const QString v = rows->text(0);
        bool seen = false;
        // The empty first entry is compared too, so an empty value adds nothing: "NY", "" and "ny"
        // leave the empty entry and "NY".
        for (const QString &have : values) seen = seen || have.compare(v, Qt::CaseInsensitive) == 0;
        if (!seen) values << v;
      }
    } catch (const sql::Error &) {
    }
  }
  return values;
}

}  // namespace

QStringList W2cYears(PayerId payer) {
  return Distinct({QStringLiteral("SELECT YR_CORR FROM W2C WHERE COMPFEDID = ? ORDER BY YR_CORR")}, payer);
}

QStringList W3cYears(PayerId payer) {
  // One entry for each stored W-3c, so two of the same year list it twice.
  QStringList years{QString()};
  std::unique_ptr<sql::ForwardCursor> rows;
  if (db().OpenForward(rows, QStringLiteral("SELECT YR_CORR FROM W3C WHERE COMPFEDID = ? ORDER BY YR_CORR"), {payer})) {
    try {
      for (; !rows->eof(); rows->moveNext()) years << rows->text(0);
    } catch (const sql::Error &) {
    }
  }
  return years;
}

QStringList W3States(PayerId payer) {
  // Each query is sorted, the merged list is not: CA and NY from the first, AL and NY from the
  // second give CA, NY, AL.
  return Distinct({QStringLiteral("SELECT DISTINCT STATE_LN1 FROM W2 WHERE COMPFEDID = ? ORDER BY STATE_LN1"),
                   QStringLiteral("SELECT DISTINCT STATE_LN2 FROM W2 WHERE COMPFEDID = ? ORDER BY STATE_LN2")},
                  payer);
}

QStringList W3cStates(PayerId payer) {
  return Distinct({QStringLiteral("SELECT StateID.State FROM StateID INNER JOIN W3C ON StateID.Comp_ID = "
                                  "W3C.E_FEDIDNO WHERE W3C.COMPFEDID = ? ORDER BY State")},
                  payer);
}

}  // namespace print
