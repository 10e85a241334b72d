// The log of failed statements: each statement is kept in slices of 100
// characters, numbered by a running Entry and grouped by the Entry of their
// first slice (PartOf). Counters are 64-bit, so the log never wraps.
#include <QDate>

#include "data/dbobj.h"

namespace {
constexpr int kSliceLength = 100;
}

void DBObj::LogSQLError(int number, const QString &procedure, const QString &statement, const QString &from) {
  Recordset snap;
  if (!OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT MAX(Entry) From SQLErrors"), {})) return;
  const qint64 last = (!snap->eof() && !snap->value(0).isNull()) ? snap->value(0).toLongLong() : 0;
  CloseSnap(snap);

  // An empty cursor on the table is enough to add rows to it.
  Recordset dyn;
  if (!OpenDyn(dyn, sql::Hold::Edited, QStringLiteral("SELECT * FROM SQLERRORS WHERE 0"), {})) return;
  const qint64 first = last + 1;
  qint64 next = first;
  qint64 slice = 1;
  const QDate today = QDate::currentDate();
  try {
    for (qsizetype at = 0; at < statement.size(); at += kSliceLength) {
      dyn->addNew();
      dyn->setValue(QStringLiteral("When"), today);
      dyn->setValue(QStringLiteral("Entry"), next++);
      dyn->setValue(QStringLiteral("PartOf"), first);
      dyn->setValue(QStringLiteral("Err"), number);
      dyn->setValue(QStringLiteral("Procedure"), procedure);
      dyn->setValue(QStringLiteral("CalledFrom"), from);
      dyn->setValue(QStringLiteral("SQLNum"), slice++);
      dyn->setValue(QStringLiteral("strSQL"), statement.mid(at, kSliceLength));
      dyn->update();
    }
  } catch (const sql::Error &) {
    // A log that cannot be written must not turn a reported failure into
    // another one; the slices already stored stay.
  }
  CloseDyn(dyn);
}

void DBObj::LogFailedStatement(int number, const QString &strSQL, const QString &strFrom) {
  LogSQLError(number, QStringLiteral("Execute"), strSQL, strFrom);
}

