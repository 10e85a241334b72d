#pragma once
// The rules a staged row is refused by as it was typed, each written once:
// its test of one row and the SQL condition that picks the staged rows it
// may refuse. The clean step reads only the rows the condition picks and
// runs the test on them; the judge of the rows as they are read runs the
// same test on each row. So a row the judge passes is one the clean step
// refuses for none of these rules, by construction.
//
// In their order: no TIN; a value longer than its column; lines one
// e-file field carries together longer than it; a control character in a
// name or address; a state the program does not know; a country code it
// does not know; a code its box's
// list does not offer; a mark that neither marks its box nor leaves it
// empty; no last name and no street; a value a typed box of
// the return would not take. A row is refused for every rule it fails, each
// rule naming every column it finds wrong (kFaultSeparator between them).
#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "data/keys.h"
#include "platform/sqlfunctions.h"

namespace imports {

struct ModuleDef;
class StagedColumns;

// What stands between the faults of one row in its note.
inline const QString kFaultSeparator = QStringLiteral("; ");

struct RowRule {
  // The places in the module's columns of the staged columns it reads.
  std::vector<int> at;
  // Why the row is refused ("" it passes), from the staged row: a value
  // for each of the module's columns, in their order (only those of `at`
  // need be given).
  std::function<QString(const std::vector<QString> &row)> fault;
  // An SQL condition over the staged row that holds for every row the
  // test may refuse (and for few others).
  QString suspects;
  // A test of values' bytes the condition calls by this name ("" none),
  // defined before the condition runs.
  QString function;
  sql::BytesTest test;
  // Whether what the copy saw shows that no staged row can fail the rule
  // (unset: the rows are always read).
  std::function<bool(const StagedColumns &seen)> nothingToFind;
  // The copy judged every staged row by this rule as it staged it
  // (StagedColumns::AmountFaults holds the rows it refuses).
  bool judgedByCopy = false;
};

struct RowRules {
  std::vector<RowRule> rules;
  // Every column a rule names is one of the module's staged columns.
  bool complete = true;
  // Whether a rule needs the program's list of states.
  bool readsStates = false;
};

// The module's rules; `states` is the program's list of states, as spelt
// there (read by the caller when RulesNeedStates says so), `countries` its
// list of country codes (read when the module stages a country code).
RowRules RulesOf(const ModuleDef &m, const QSet<QByteArray> &states, const QSet<QByteArray> &countries);
// Whether the module's rules read the list of states.
bool RulesNeedStates(const ModuleDef &m);
// The staged column of the recipient's country code ("" none).
QString CountryColumn(const ModuleDef &m);
// The note of a country code the program's list does not hold.
QString UnknownCountryNote(const QString &column, const QString &code);

// The rules of a row's amounts once they are in their stored form, after
// the TIN and date checks, as the screen's save applies them: a row that
// gives the return no amount; the module's rule across amounts.
RowRules AmountRulesOf(const ModuleDef &m);

// What the return type's screen's save asks of its payer and recipient
// (forms/formdata/peoplerule.h: a TIN, a name, a street, a city line) and
// its own save rules (forms/formdata/ownrules.h), as that save applies
// them: the row's values in their stored form (the street and the city
// line composed as the post composes them) read
// into a return document by the boxes they fill; a row refused is listed
// with the screen's message. Judged after every other rule, on a row no
// other rule refused. The document's payer is the import's, as a rule may
// read his record (the W-2's household employer), and its payer's boxes
// show his values as the stored return shows them (the 1099-G's year is
// judged only where the return names its payer).
RowRules OwnRulesOf(const ModuleDef &m, PayerId payer);

// A refusal of the screen's save as the import lists it: its lines on one
// line.
QString ScreenNote(const QString &refusal);

// What a row keeps that its paper form prints but the e-file record has
// no room for: the row is posted, and listed with the note of the first
// rule it fails (the column, the limit and the record), so the user learns
// of it at the import rather than when the forms are e-filed: a name or
// address in letters the e-file text cannot carry (another script); the W-2
// wage record's fields for the employee's street lines and city are
// shorter than the boxes; the IRS payee record carries the first, middle
// and last name joined on one name line. Then what the record asks of the
// row's name and address, as the e-file records declare it
// (efile/requiredcontent.h): a field the record requires that the row
// leaves empty or gives in a form it does not take, and one the record
// leaves blank for it (the W-2 wage record's address where it is not
// known). A row refused besides is listed with the first kind only
// (`requiredContent` false): the second is told once it is posted. A row
// of a template without a country whose recipient the payer holds abroad
// is not judged as an address in the states (HeldAbroad).
RowRules EfileNotesOf(const ModuleDef &m, bool requiredContent = true, PayerId payer = 0);

// The notes of a row posted that the e-file record cannot carry, as the
// imports list them: a column's letter ("\u6771"), a column longer than
// the record's field (`width` characters of the `record` e-file record),
// names longer together than the IRS name line.
QString UncarriedLetterNote(const QString &column, const QString &letter);
QString RecordLengthNote(const QString &column, int width, const QString &record);
QString NameLineNote(const QStringList &columns, int width, const QString &record);
// A column the e-file record requires, with the e-file rule's fault ("is
// empty, and the e-file record requires it").
QString RequiredContentNote(const QString &column, const QString &fault);
// SQL conditions that hold for every staged value of the column that the
// e-file's rule of a US state or of a ZIP code may find wrong (and for few
// others); the ZIP's calls the test kZipTest names, which ZipTest gives.
QString StateSuspects(const QString &column);
QString ZipSuspects(const QString &column);
inline const QString kZipTest = QStringLiteral("import_efile_zip");
sql::BytesTest ZipTest();
// Such a note of a row that is refused for a fault besides, and so not
// posted: what the e-file record cannot carry, without the word of its
// posting.
QString RefusedRowNotice(const QString &note);

// The staged columns of the states a screen takes from its list only: the
// recipient's and each state line's.
QStringList StateColumns(const ModuleDef &m);

}  // namespace imports
