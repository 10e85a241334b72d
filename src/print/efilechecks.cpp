/*
 * Answers the print screen's e-file questions from the form table and the database. Form codes are
 * put in upper case before the table lookup, and a code it does not hold gives Failed or an empty
 * agency. Both database reads take one row and close their snapshot before returning, and they
 * report a failed read as a value of its own.
 */
#include "print/efilechecks.h"

#include "data/statements.h"
#include "forms/table/table.h"

namespace print {

EfileMark ReturnEfileMark(const QString &formCode, PayerId payer, qint64 payee, const QString &idClient) {
  const formtable::Entry *type = formtable::Find(formCode.toUpper());
  // A transmittal ends here too, as Failed rather than NoReturn, before any query is run.
  if (!type || type->transmittal) return EfileMark::Failed;
  // Only some types have a CORRECTED column; the others select an empty literal, so value(1)
  // exists either way and reads as not corrected.
  const QString corrected =
      type->BoxOf(QStringLiteral("CORRECTED")) ? QStringLiteral("COALESCE(CORRECTED, '')") : QStringLiteral("''");
  Recordset rows;
  if (!db().OpenSnap(rows, sql::Hold::FirstRow,
                     QStringLiteral("SELECT EFILE, %2 FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?")
                         .arg(type->table(), corrected),
                     {payer, payee, idClient}))
    return EfileMark::Failed;
  EfileMark mark = EfileMark::NoReturn;
  // CORRECTED is tested first: a row with EFILE "Y" and CORRECTED "X" gives Corrected, not Marked.
  if (!rows->eof())
    mark = !rows->value(1).toString().trimmed().isEmpty() ? EfileMark::Corrected
           : rows->value(0).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? EfileMark::Marked
                                                                                             : EfileMark::Other;
  db().CloseSnap(rows);
  return mark;
}

QString EfileAgency(const QString &formCode) {
  const formtable::Entry *type = formtable::Find(formCode.toUpper());
  if (!type) return {};
  // A transmittal is not filed where its returns are e-filed.
  const formtable::Entry *filed = type;
  // The transmittal's own efile value is not read: 1096 takes that of 1099MISC, which stands for
  // its whole family.
  if (type->transmittal)
    filed = formtable::Find(type->code == QLatin1String("W3")     ? QStringLiteral("W2")
                            : type->code == QLatin1String("1096") ? QStringLiteral("1099MISC")
                                                                  : QString());
  if (!filed) return {};
  switch (filed->efile) {
    case formtable::EFile::SSA: return QStringLiteral("SSA");
    case formtable::EFile::IRS: return QStringLiteral("IRS");
    case formtable::EFile::None: break;
  }
  return {};
}

Preference EfileNoticePreference() {
  Recordset rows;
  if (!db().OpenSnap(rows, sql::Hold::FirstRow, QStringLiteral("SELECT EfileMsg FROM LogFile")))
    return Preference::Failed;
  if (rows->eof()) {
    db().CloseSnap(rows);
    return Preference::Failed;
  }
  // A NULL becomes an empty string and so means DoNotShow; only a missing row or a failed read is
  // Failed.
  const QString value = rows->value(0).isNull() ? QString() : rows->value(0).toString();
  db().CloseSnap(rows);
  return value == QLatin1String("-1") ? Preference::Show : Preference::DoNotShow;
}

}  // namespace print
