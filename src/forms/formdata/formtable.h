#pragma once
// The per-form data module's table of differences: for each of the 25 return
// types with an entry screen, which tables, columns and rules its six
// operations use. The operations themselves are written once (insertemp.h,
// createreturn.h, printquotes.h, payerpayee.h, printtotals.h) and read
// everything form-specific from here, so a form's own issue adds only its
// entry screen.
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/formdata/boxes.h"

namespace formdata {

struct Column {
  QString name;
  Source source;
};

// How InsertEmp composes PERSON.NameList.
enum class ListLine {
  ByLength,  // gap by TIN length; an EIN with a second name line shows it; other lengths: empty
  Fixed,     // TIN, three blanks, Last, First MI, whatever the length
  GapOnly,   // TIN, gap by length, Last, First MI, whatever the length
};

// How the totals step rewrites the amount columns of the print table.
enum class AmountFormat {
  TwoDecimals,  // "0" -> "-0-", numbers with two decimals
  NoDecimals,   // "0" -> "-0-", numbers rounded to whole units
  ZeroOnly,     // only "0" -> "-0-"
  Keep,         // left as inserted
};

struct Amount {
  QString column;
  AmountFormat format = AmountFormat::TwoDecimals;
};

// One closing UPDATE of the payer's totals row (fixed program text).
struct ClosingUpdate {
  QString set;
  QString label;
};

struct TotalsDef {
  QString name, name2;        // payer name columns of the print table
  QString labelColumn;        // takes the label text
  QString label;              // "Total number of payees: " or "... employees: "
  QString countColumn;        // takes the number of returns
  std::vector<Amount> amounts;  // same name in the return and the print table
  QString tinColumn;          // takes "YEAR-14"
  QString fedIdFiller;        // column that takes "XXXXXXXXX" (W-2G), or empty
  bool voidMark = true;       // VOID takes "X"
  QString idClient;           // ID_CLIENT as inserted
  QStringList fillerNames;    // take "ZZZ"
  bool byYearMark = false;    // W-2: returns marked YEAR = 'X' count, not FINISHED ones
  std::vector<ClosingUpdate> closing;
};

// How the member's UpdatePayerPayee departs from the common rule.
struct PropagationDiff {
  bool payerName2 = true;            // false: no payer statement sets a NAME2 column
  bool payeeName2 = true;            // false: no payee statement sets a NAME2 column
  bool payeeSuffix = true;           // false: no payee statement sets a suffix
  QStringList payerName2Skip;        // tables whose payer statement sets no NAME2
  bool w2Street = false;             // its W2 payee statement also sets EE_ADDR1
  QString w2PayeeLabel;              // its W2 payee statement's label, when not the usual one
  QString fedIdTable;                // the payer statement on this table also sets FEDERALID
  QString pairTable;                 // a further table it updates (3921 <-> 3922)
  bool ownPayee = false;             // its own table also gets a payee statement (W-2)
  bool joinedStreet = false;         // its two street lines go into the other tables as one (W-2)
};

struct FormDef {
  QString code;        // table name and form code: "1099MISC"
  QString printTable;  // "Print99MISC"
  QString payerPrefix, payeePrefix;
  QString street, cityLine;  // the recipient's street and city-line columns

  // InsertEmp: the PERSON columns in statement order.
  std::vector<Column> person;
  ListLine listLine = ListLine::ByLength;
  QString insertEmpLabel;

  // Create: the return columns in statement order. A member whose list
  // holds IDClient numbers its returns per payee.
  std::vector<Column> create;
  QString createLabel;

  // Quote passes over the print copy, in walking order.
  QStringList restoreColumns, escapeColumns;

  TotalsDef totals;
  QString totalsLabel;

  PropagationDiff propagation;

  // The boxes of the return, in screen order (boxes.h); empty for a type
  // whose entry screen is not built on them yet.
  std::vector<Box> boxes;
  // The state lines: their state and state number columns.
  struct StateLine {
    QString state, id;
  };
  std::vector<StateLine> stateLines;
  // A data box counts by its value (a non-zero amount, a text that is not
  // blank) rather than by holding a text other than "" and "0".
  bool dataByValue = false;

  bool numbersReturns() const;
  // The box of a column (any case), or null.
  const Box *BoxOf(const QString &column) const;
};

// The 25 members.
const std::vector<FormDef> &Forms();
// The member of a form code (any case); nullptr when there is none.
const FormDef *Form(const QString &code);

// A return table as UpdatePayerPayee reaches it.
struct TargetTable {
  QString code;
  QString payerPrefix, payeePrefix;
  QString street;        // empty: the common payee statement sets no street (W2)
  QString streetColumn;  // the street column the table has
  QString cityLine;
  bool name2 = true;     // the common payee statement sets NAME2
  bool hasName2 = true;  // the table has a payee NAME2 column
  QString payeeLabel;
};

// The return tables in the order UpdatePayerPayee reaches them ([1099H]
// included; W2C, [3921] and [3922] only where a member names them).
const std::vector<TargetTable> &TargetTables();
const TargetTable *Target(const QString &code);

// Whether a source is a name or address text (stored escaped).
bool IsEscaped(Source source);

}  // namespace formdata
