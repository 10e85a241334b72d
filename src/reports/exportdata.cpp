/*
 * Copies payers and payees into two work tables with INSERT ... SELECT, reads a table back as rows
 * of text and turns such a sheet into CSV bytes. The functions share nothing but the contents of
 * those tables, so a fill must come before a read and the clearing after the last read. Payer
 * filter and sort are settled at the fill; the read only follows rowid. The CSV text is built from
 * the sheet alone, without the database.
 */
#include "reports/exportdata.h"

#include <QDateTime>
#include <QLocale>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/typetables.h"
#include "platform/outputfile.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"

namespace reports {

namespace {

// The result is pasted into the SQL as it stands, so the sort text itself is never returned: an
// unknown or empty one falls back to key order.
QString Order(const QString &sort) {
  if (sort == QLatin1String("TIN")) return QStringLiteral("PERSON.SSN");
  if (sort == QLatin1String("First Name")) return QStringLiteral("PERSON.FNAME, PERSON.LNAME");
  if (sort == QLatin1String("Last Name")) return QStringLiteral("PERSON.LNAME, PERSON.FNAME");
  if (sort == QLatin1String("Company Name")) return QStringLiteral("PERSON.NAME2, PERSON.LNAME");
  return QStringLiteral("PERSON.COMPANYID, PERSON.PERSID");
}

// Keeps the order given, because INSERT pairs its columns with these expressions by position.
QString RestoredList(const QString &alias, const QStringList &columns) {
  QStringList out;
  for (const QString &c : columns) out << Restored(alias + QLatin1Char('.') + c);
  return out.join(QStringLiteral(", "));
}

// For example, Smith, "Al" becomes "Smith, ""Al""", while a plain value passes unchanged.
QString CsvField(const QString &value) {
  if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
      !value.contains(QLatin1Char('\r')))
    return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

bool FillExportTables(const Choice &choice) {
  // Both inserts use this clause and the same params: one mark and one value with a payer chosen,
  // none of either without.
  const QString where = choice.payer ? QStringLiteral(" WHERE COMPANY.COMPANYID = ?") : QString();
  sql::Params params;
  if (choice.payer) params << *choice.payer;
  // Filled in one loop so that the nth column name meets the nth expression. A NULL switch is not
  // equal to -1 and so exports as False.
  QStringList switches, flags;
  for (const QString &code : formtable::PayeeFileTypes()) {
    switches << sql::quoteIdentifier(code);
    flags << QStringLiteral("CASE WHEN PERSON.%1 = -1 THEN 'True' ELSE 'False' END").arg(sql::quoteIdentifier(code));
  }
  // In SQL a NULL operand makes the whole || chain NULL, so one missing part would lose the full
  // name. The blanks of a missing part stay: Ann, no middle name, Lee, no suffix joins to "Ann",
  // two blanks, "Lee", one blank.
  const QString part = QStringLiteral("IFNULL(PERSON.%1, '')");
  const QString fullName = part.arg("FNAME") + " || ' ' || " + part.arg("MNAME") + " || ' ' || " + part.arg("LNAME") +
                           " || ' ' || " + part.arg("SUFFIX");
  DBBatch batch;
  // Emptied first, so rows left by an earlier export cannot mix with the new ones.
  batch.Run(QStringLiteral("DELETE FROM ExportPayer"), QStringLiteral("Clear Export"));
  batch.Run(QStringLiteral("DELETE FROM ExportPayee"), QStringLiteral("Clear Export"));
  batch.Run(QStringLiteral("INSERT INTO ExportPayer (Comp_ID, E_SSN, Name, Name2, Address1, Address2, City, State, "
                           "Zip, Type, ContactName, Telephone, Fax) SELECT ") +
                RestoredList(QStringLiteral("COMPANY"), {"COMP_ID", "E_SSN", "NAME", "NAME2", "ADDRESS1", "ADDRESS2",
                                                         "CITY", "STATE", "ZIP", "TYPE", "CONTACTNAME", "TELEPHONE",
                                                         "FAX"}) +
                QStringLiteral(" FROM COMPANY") + where + QStringLiteral(" ORDER BY COMPANY.COMPANYID"),
            QStringLiteral("Save payer info"), params);
  // The inner join gives a payer without payees no row here, though ExportPayer still lists it.
  // The ORDER BY decides the order of insertion, which ReadExportTable gets back through rowid.
  batch.Run(QStringLiteral("INSERT INTO ExportPayee (Comp_ID, E_SSN, FullName, Name2, EE_SSN, Address1, Address2, "
                           "City, State, Zip, Phone, ") +
                switches.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                RestoredList(QStringLiteral("COMPANY"), {"COMP_ID", "E_SSN"}) + QStringLiteral(", ") +
                Restored(fullName) + QStringLiteral(", ") +
                RestoredList(QStringLiteral("PERSON"),
                             {"NAME2", "SSN", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PHONE"}) +
                QStringLiteral(", ") + flags.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM COMPANY INNER JOIN PERSON ON COMPANY.COMPANYID = PERSON.COMPANYID") + where +
                QStringLiteral(" ORDER BY ") + Order(choice.sort),
            QStringLiteral("Save payee info"), params);
  return batch.Commit();
}

std::optional<Sheet> ReadExportTable(const QString &table) {
  // One pass forward: only the sheet holds the rows, not the cursor too.
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, QStringLiteral("SELECT * FROM ") + sql::quoteIdentifier(table) +
                                  QStringLiteral(" ORDER BY rowid")))
    return std::nullopt;
  Sheet sheet;
  sheet.columns = rows->fieldNames();
  try {
    for (; !rows->eof(); rows->moveNext()) {
      QStringList row;
      for (int i = 0; i < rows->fieldCount(); ++i) row << rows->value(i).toString();
      sheet.rows.append(row);
    }
  } catch (const sql::Error &) {
    // Rows already read are dropped, so a caller never takes a partial sheet for a whole one; an
    // empty table still gives a sheet with its column names.
    return std::nullopt;
  }
  return sheet;
}

// A later fill does not depend on this having worked, as FillExportTables empties both tables
// itself.
void ClearExportTables() {
  db().Execute(QStringLiteral("DELETE FROM ExportPayer"), QStringLiteral("Clear Export"));
  db().Execute(QStringLiteral("DELETE FROM ExportPayee"), QStringLiteral("Clear Export"));
}

QString CsvTitle(const QString &table) {
  const QString lead = table == kExportPayer ? QStringLiteral("This Payer File is created at: ")
                                             : QStringLiteral("This Payees File is created at: ");
  // A locale's short format may hold a comma, which is why CsvText passes the title through
  // CsvField.
  return lead + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

QByteArray CsvText(const QString &title, const Sheet &sheet) {
  const QString crlf = QStringLiteral("\r\n");
  // The first of the three line ends closes the title; the other two are the empty lines.
  QString text = CsvField(title) + crlf + crlf + crlf + sheet.columns.join(QLatin1Char(',')) + crlf;
  for (const QStringList &row : sheet.rows) {
    QStringList fields;
    for (const QString &v : row) fields << CsvField(v);
    text += fields.join(QLatin1Char(',')) + crlf;
  }
  return text.toUtf8();
}

bool WriteFile(const QString &path, const QByteArray &text, QString *error) {
  return platform::WriteOutput(path, platform::OutputKind::Text, text, error);
}

}  // namespace reports
