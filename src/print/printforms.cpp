/*
 * Turns the form table's entries into the print settings of each type, and into the SQL that makes
 * the print tables and the alignment rows. PrintForms builds its list once, on first use, and
 * FindPrintForm looks codes up in it. The SQL functions walk formtable::Every() themselves, so
 * what they cover does not depend on that list.
 */
#include "print/printforms.h"

#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "forms/table/typetables.h"
#include "platform/sqltable.h"

namespace print {

namespace {

// How many filler rows can close a payer's last sheet: one fewer than the
// forms a sheet holds.
Fillers FillersOf(const formtable::Sheet &sheet) {
  return sheet.perPage >= 3 ? Fillers::Two : sheet.perPage == 2 ? Fillers::One : Fillers::None;
}

// The type's state lines as the print blanks them: the entry's state and
// state number columns and the print's own further columns.
std::vector<StateLine> Lines(const formtable::Entry &type) {
  std::vector<StateLine> lines;
  const QStringList &taxes = type.print.stateTaxes;
  const std::vector<formtable::StateLine> &own = type.stateLines;
  // Taxes and state lines are paired by position. The loop stops at the shorter list, so a type
  // without stateTaxes gets no lines.
  for (int i = 0; i < int(taxes.size()) && i < int(own.size()); ++i) {
    StateLine line{taxes[i], {own[size_t(i)].state, own[size_t(i)].id}};
    // A '#' in the name stands for the line's number, counted from 1: "X#" becomes X1 on the first
    // line and X2 on the second.
    for (QString b : type.print.stateBlanks) line.blanks << b.replace(QLatin1Char('#'), QString::number(i + 1));
    lines.push_back(line);
  }
  return lines;
}

std::vector<PrintForm> Build() {
  std::vector<PrintForm> forms;
  for (const formtable::Entry &type : formtable::All()) {
    if (type.transmittal) continue;
    PrintForm p;
    p.code = type.code;
    p.returnTable = type.code;
    p.data = formtable::DataEntry(type.code);
    p.printTable = formtable::PrintTableOf(type);
    // Drops the leading "Print": "Print99MISC" gives "99MISC", which query() puts after
    // "TempPrint". Each print table's name has to begin with those five letters.
    p.printCode = p.printTable.mid(5);
    const QString r = type.payeePrefix();
    p.tinColumn = r + QStringLiteral("SSN");
    p.maskedColumn = r + QStringLiteral("FULLNAME");
    p.firstName = r + QStringLiteral("FNAME");
    p.lastName = r + QStringLiteral("LNAME");
    const bool w2Family = r == QLatin1String("EE_");
    p.name2 = w2Family ? QString() : r + QStringLiteral("NAME2");
    p.einShown = !w2Family;
    p.truncatedTins = type.print.truncatedTins;
    p.acctColumn = type.accountColumn().column;
    p.fillers = FillersOf(type.sheet);
    // byPersId is tested first, so it wins over finishedByYear where an entry sets both.
    p.selection = type.byPersId ? Selection::Any : type.finishedByYear ? Selection::YearMark : Selection::Finished;
    p.stateLines = Lines(type);
    p.notCopied = type.print.notCopied;
    forms.push_back(p);
  }
  return forms;
}

}  // namespace

const std::vector<PrintForm> &PrintForms() {
  // Built once and not changed afterwards, so the pointers FindPrintForm returns stay valid while
  // the program runs.
  static const std::vector<PrintForm> forms = Build();
  return forms;
}

const PrintForm *FindPrintForm(const QString &code) {
  for (const PrintForm &f : PrintForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

const QStringList &AllPrintTables() {
  static const QStringList tables = formtable::PrintTables();
  return tables;
}

QStringList PrintTablesSql() {
  QStringList sql;
  // WHERE 0 copies the columns but no rows, and the table must exist before the other two
  // statements can add to it. SQLite takes a new NOT NULL column only with a default.
  const auto add = [&sql](const QString &printTable, const QString &returnTable, const QString &payeePrefix) {
    const QString t = sql::quoteIdentifier(printTable);
    sql << QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE 0").arg(t, sql::quoteIdentifier(returnTable))
        << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT(70) COLLATE NOCASE")
               .arg(t, sql::quoteIdentifier(payeePrefix + QStringLiteral("FULLNAME")))
        << QStringLiteral("ALTER TABLE %1 ADD COLUMN \"ROW_KIND\" TEXT(6) COLLATE NOCASE NOT NULL DEFAULT ''").arg(t);
  };
  // A tableOnly entry gets a print table only where it names one.
  for (const formtable::Entry &e : formtable::Every())
    if (!e.transmittal && (!e.tableOnly || !e.printTable.isEmpty())) add(formtable::PrintTableOf(e), e.code, e.payeePrefix());
  return sql;
}

QStringList FormAlignmentRowsSql() {
  QStringList names;
  for (const formtable::Entry &e : formtable::Every()) names << e.code;
  QStringList rows;
  for (const QString &name : names)
    rows << QStringLiteral("('%1', '0.00 Line', '0.00 Column', '0.00 Line')").arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")));
  // The closing row the program's first versions kept as a marker.
  rows << QStringLiteral("('zDO NOT', 'DELETE', 'THESE', 'RECORDS')");
  return {QStringLiteral("INSERT INTO \"FormAlignment\" (\"FormName\", \"UpDown\", \"LeftRight\", \"SecondForm\") VALUES ") +
          rows.join(QStringLiteral(", "))};
}

}  // namespace print
