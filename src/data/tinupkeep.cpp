#include "data/tinupkeep.h"

#include <vector>

#include "data/dbobj.h"
#include "data/richconst_format.h"
#include "platform/sqldatabase.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"

namespace Globals {

namespace {

// The other forms, as the engine matches them; every one of them is
// digits and blanks alone, so an index of the TINs answers it.
const QString kOtherForms = QStringLiteral(
    "SSN GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' OR "
    "SSN GLOB '[0-9][0-9][0-9] [0-9][0-9] [0-9][0-9][0-9][0-9]' OR "
    "SSN GLOB '[0-9][0-9] [0-9][0-9][0-9][0-9][0-9][0-9][0-9]'");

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
    std::vector<Held> held;
    {
      auto rows = c.forwardQuery(QStringLiteral("SELECT rowid, CompanyID, PersID, SSN, CHKSSN FROM PERSON WHERE rowid IN "
                                                "(SELECT rowid FROM PERSON WHERE ") +
                                 kOtherForms + QLatin1Char(')'));
      for (; !rows->eof(); rows->moveNext()) {
        const QString tin = rows->value(3).toString();
        const QString written = TinAsScreensWriteIt(tin, rows->value(4).toLongLong());
        if (!written.isEmpty())
          held.push_back({rows->value(0).toLongLong(), rows->value(1).toLongLong(), rows->value(2).toLongLong(), tin,
                          written});
      }
    }
    const sql::Database::Upkeep upkeep(c);
    sql::Transaction tx(c);
    for (const Held &h : held) {
      c.exec(QStringLiteral("UPDATE PERSON SET SSN = ?, CHKSSN = ? WHERE rowid = ?"),
             {h.written, richconst::HasSsnForm(h.written) ? -1 : 0, h.rowid});
      QString digits = h.written, blanks = h.written;
      digits.remove(QLatin1Char('-'));
      blanks.replace(QLatin1Char('-'), QLatin1Char(' '));
      for (auto it = recipientTins.cbegin(); it != recipientTins.cend(); ++it) {
        const QString column = sql::quoteIdentifier(it.value());
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = ? AND PERSID = ? AND %2 IN (?, ?, ?)")
                   .arg(sql::quoteIdentifier(it.key()), column),
               {h.written, h.payer, h.payee, h.tin, digits, blanks});
      }
    }
    // The pool knows no TIN's kind: only its blanks forms are told apart.
    c.exec(QStringLiteral("UPDATE Recipient SET SSN = REPLACE(SSN, ' ', '-') WHERE rowid IN (SELECT rowid FROM "
                          "Recipient WHERE (") +
           kOtherForms + QStringLiteral(") AND SSN LIKE '% %')"));
    tx.commit();
  } catch (...) {
  }
}

}  // namespace Globals
