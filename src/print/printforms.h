#pragma once
// The print tables of the return types: what each type's print table and
// its build do, read from the type's entry in the form table (its columns,
// its sheet and its print facts).
#include <QString>
#include <QStringList>
#include <vector>

namespace formtable {
struct Entry;
}

namespace print {

// How many returns a sheet of the type's pre-printed forms holds beyond
// the first, and so how many void filler rows can close a payer's last
// sheet: two to a sheet take one filler, three to a sheet two. The W-2c
// takes none.
enum class Fillers { None, One, Two };

// Which stored returns a key may bring into the print table.
enum class Selection {
  Finished,  // FINISHED -1
  YearMark,  // YEAR 'X' (W-2)
  Any,       // every return named by its key (W-2c)
};

// A state line that prints blank when its state tax is empty: its state,
// state number and state amount columns.
struct StateLine {
  QString tax;
  QStringList blanks;
};

struct PrintForm {
  QString code;        // the form code: "1099MISC"
  QString returnTable;  // the return table, unquoted: "1099MISC"
  QString printTable;   // "Print99MISC"
  QString printCode;    // "99MISC": the print table's name after "Print"
  QString tinColumn;     // the payee's TIN: "R_SSN"
  QString maskedColumn;  // the TIN as recipient copies print it: "R_FULLNAME"
  bool einShown = true;  // a payee's EIN prints on recipient copies (not on the W-2 family's)
  // Further TINs of the payee, truncated where the payee's is ("INCOR_SSN").
  QStringList truncatedTins;
  QString firstName, lastName;
  QString name2;       // empty for the W-2 family
  QString acctColumn;  // the account or control number; empty for W-2G and W-2c
  Fillers fillers = Fillers::One;
  Selection selection = Selection::Finished;
  std::vector<StateLine> stateLines;
  // Return columns the print rows leave without a value.
  QStringList notCopied;
  // The type's data module (its totals row); null for W-2c, which has none.
  const formtable::Entry *data = nullptr;

  // The saved query the report files read: "TempPrint99MISC".
  QString query() const { return QStringLiteral("TempPrint") + printCode; }
};

// The 26 return types, in the order of the menu.
const std::vector<PrintForm> &PrintForms();
// The type of a form code (any letter case); null for a code without a
// print table of its own (1099-H, the transmittals).
const PrintForm *FindPrintForm(const QString &code);

// Every print table, in the order they are emptied: the 26 and Print99H,
// which nothing fills.
const QStringList &AllPrintTables();

// The statements that make every print table in a new database: each has
// its return table's columns, the payee's TIN as printed (<prefix>FULLNAME)
// and ROW_KIND ('' for a return, 'VOID' and 'BLANK' for filler rows,
// 'TOTALS' for the payer's totals). They have no key.
QStringList PrintTablesSql();
// The statement that gives a new database its zero alignment offsets, one
// row per form code.
QStringList FormAlignmentRowsSql();

}  // namespace print
