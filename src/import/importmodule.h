#pragma once
// The import of one return type, written once: what differs between the
// types is a ModuleDef (its staging table and columns, its TIN and name
// columns, its checks, how staged rows become recipients and returns, its
// account numbers and e-file log row). The box kinds of the return columns
// (amount, mark, code, text) come from the form table, so the checks know
// which staged values are amounts and marks from there.
//
// Every operation runs inside the caller's DBBatch: the first statement
// that fails stops it, and the caller's transaction undoes everything.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/dbbatch.h"
#include "data/richconst_amount.h"
#include "forms/table/boxes.h"
#include "forms/table/source.h"
#include "import/importpayer.h"
#include "import/importtypes.h"

namespace imports {

using Progress = std::function<void(const QString &)>;

// The record rows of a sheet (sheet row 2 first; cell 0 is column A),
// handed to `row` one at a time as they are read; false when the sheet
// could not be read (the rows handed on are then not kept).
using RowSource = std::function<bool(const std::function<void(const QStringList &cells)> &row)>;
// A source of rows already read.
RowSource RowsOf(const QList<QStringList> &rows);

struct StageColumn {
  QString name;   // staging column
  int width = 0;  // characters kept of a value read from the sheet
  int sheet = 0;  // sheet column it is read from (1 = A); 0: none, stays empty
};

// A column of the return row and how the staged value becomes it.
struct ReturnColumn {
  enum class Take {
    ByBox,  // by the return column's box in the form table: amounts and marks as
            // checked, codes and capitalised boxes in capitals, texts trimmed
    Upper,  // trimmed, in capitals
    Trim,   // trimmed
    Expr,   // `from` is an expression over the staging row's columns
  };
  QString column;  // return table column
  QString from;    // staging column (or the expression)
  Take take = Take::ByBox;
  // For a return column the form table has no box of yet: what it is.
  formtable::Kind kind = formtable::Kind::Text;
};

enum class TinForm {
  Ssn,        // every TIN is brought to ddd-dd-dddd and must have that form
  SsnAsTyped, // slashes become dashes; the TIN must have the form ddd-dd-dddd
  SsnOrEin,   // slashes become dashes; ddd-dd-dddd or dd-ddddddd with a listed prefix
};

struct ModuleDef {
  QString code;     // the form code: "W2"
  QString staging;  // "y14W2"
  std::vector<StageColumn> columns;  // in the staging table's order
  int sheetColumns = 0;              // columns of the sheet read
  // The staging table is made from `columns` (StagingTableSql), not written
  // as a schema file.
  bool stagingFromColumns = false;
  // Staged columns by meaning.
  QString tin, first, middle, last, suffix, street1, street2, city, state, zip;
  QString phone;  // formatted as a phone number ("" none)
  QString date;   // must be a date of 2014 or earlier ("" none)
  QString year;   // takes the year corrected the user gives ("" none)
  TinForm tinForm = TinForm::Ssn;
  QString noun = QStringLiteral("SSN");  // "SSN" or "TIN" in the error texts
  bool blankZeroAmounts = true;  // an amount of exactly "0" is no amount
  // The largest amount taken, as the form's entry screen takes it.
  richconst::AmountLimit amountLimit = richconst::AmountLimit::Form1099;
  bool stripNames = true;        // names and addresses lose the characters StripNameChars drops
  // The return table's payer columns and what they take, where the form
  // table has no new-return row for the type yet; its recipient TIN column.
  std::vector<std::pair<QString, formtable::Source>> payerColumns;
  QString returnTin;
  // New recipients: PERSON columns and the staged columns they take.
  std::vector<std::pair<QString, QString>> person;
  // The return row.
  std::vector<ReturnColumn> returns;
  // Fixed values of every imported return (column, SQL literal): the mark
  // that counts it ("YEAR" 'X', "FINISHED" -1) and the texts it starts with.
  std::vector<std::pair<QString, QString>> fixed;
  QString account;      // staged account number kept in ControlID ("" none)
  QString efileAgency;  // the e-file log row written anew ("" none)

  // The staged columns checked as amounts and marks (from the box kinds).
  QStringList AmountColumns() const;
  QStringList MarkColumns() const;
  formtable::Kind KindOf(const ReturnColumn &c) const;
};

// The module of a form code, or null.
const ModuleDef *FindModule(const QString &code);

// The statements that make the staging table from the module's columns:
// each a text column of its width, then the payer key COMPFEDID, and an
// index on the staged TIN.
QStringList StagingTableSql(const ModuleDef &m);
// The statements of every staging table made from its module's columns
// (the base database runs them after its schema files).
QStringList GeneratedStagingTablesSql();
// Makes the staging table anew when it is missing or its columns are not
// the module's (a database made before the columns changed); the staged
// rows are scratch, emptied by every import.
bool KeepStagingTable(DBBatch &batch, const ModuleDef &m);

// The three counts a check leaves: rows after the blank rows went, rows
// in the error list of this import, rows left to post.
struct Counts {
  qint64 original = 0, errors = 0, total = 0;
};

// Copy: the sheet's record rows (sheet row 2 first; cell 0 is column A)
// into the staging table, trimmed, cut to width (but the TIN and the
// amounts, which the checks refuse when too long), apostrophes stored as
// double quotes, stamped with the payer (and the year corrected).
bool CopyToStaging(DBBatch &batch, const ModuleDef &m, int companyId, const RowSource &rows, const QString &year,
                   const Progress &progress);

// Clean and check the staged rows of the payer; rejected rows go to the
// error list (FILETYPE the type's list text) with their reason and out of
// the staging table: every row of a TIN that fails a TIN check, and each
// row with a text that is no amount in an amount column.
bool CleanStaging(DBBatch &batch, const ModuleDef &m, const ImportType &type, int companyId, Counts &counts,
                  const Progress &progress);

// Post the staged rows of the payer as recipients and returns; append
// keeps the payer's returns of the type, otherwise they go first.
bool PostStaging(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer, bool append,
                 const Progress &progress);

}  // namespace imports
