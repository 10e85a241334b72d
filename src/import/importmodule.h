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
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "data/richconst_amount.h"
#include "forms/table/boxes.h"
#include "forms/table/entry.h"
#include "forms/table/source.h"
#include "import/importpayer.h"
#include "import/importtypes.h"
#include "platform/sheet/sheetreader.h"

namespace modW3 {
struct OldW2s;
}

namespace imports {

struct ModuleDef;
using Progress = std::function<void(const QString &)>;

// Takes the record rows of a source one at a time: a row's cells, with
// those of its cells the reader refused (each names its cell and why).
class RowTake {
 public:
  using Take = std::function<void(const QStringList &cells, const QList<sheet::RefusedCell> &refused)>;
  explicit RowTake(Take take) : take_(std::move(take)) {}
  void operator()(const QStringList &cells, const QList<sheet::RefusedCell> &refused = {}) const {
    take_(cells, refused);
  }

 private:
  Take take_;
};

// The record rows of a sheet (sheet row 2 first; cell 0 is column A),
// handed to `row` one at a time as they are read; false when the sheet
// could not be read (the rows handed on are then not kept).
using RowSource = std::function<bool(const RowTake &row)>;

// The note of a row some cells of which the reader refused, each named
// with the staged column it fills, and that row's values (as the copy
// forms them) with those columns left empty, as no value of theirs is
// known; "" where no refused cell fills a staged column.
QString RefusedCellsNote(const ModuleDef &m, const QList<sheet::RefusedCell> &refused, std::vector<QString> &values);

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
  SsnAsTyped, // separators become dashes; the TIN must have the form ddd-dd-dddd
  SsnOrEin,   // separators become dashes; ddd-dd-dddd or dd-ddddddd with a listed prefix
  SsnOnly,    // ddd-dd-dddd, judged first by its length ("Incorrect" when short)
};

// When the TINs of the rows are brought to ddd-dd-dddd (the digits grouped
// 3-2-4), besides TinForm::Ssn, which always does.
enum class SsnForm {
  Never,
  OnAllSsn,  // when the import screen's "All SSN" is chosen
  Always,
};

// What becomes of the rows of a TIN that stands on more than one row.
enum class DuplicateTin {
  None,           // nothing: they are posted
  ListAndRemove,  // listed and not posted
  ListAndKeep,    // listed and posted
};

// What becomes of the rows of a TIN that name two people.
enum class SameTinOtherName {
  None,         // nothing (the recipients are told apart by name)
  Reject,       // listed and not posted
  ListAndKeep,  // listed and posted
};

// Which rows a bad date takes with it.
enum class DateReach {
  Row,       // its own row
  AllOfTin,  // every row of its TIN
};

// How staged rows find their recipients.
enum class Post {
  NameAware,  // a recipient is a TIN with its name list; a return links by TIN, first, last and second name
  TinOnly,    // a recipient is a TIN of the payer; a return links by TIN
};

// What the returns of one recipient are numbered within.
enum class NumberBy { Tin, PersId };

// Which recipients keep CHKSSN 0 (not an SSN).
enum class ChkSsn { Ein, EinOrAppliedFor };

// A date column of the staged rows, judged by its own year: it must be a
// date of 2014 or earlier.
struct DateColumn {
  QString column;
  bool required = true;   // an empty one is refused ("No Date"); else only a given date is judged
  bool reformat = false;  // a date it reads is stored as mm/dd/yyyy
  bool ownRow = false;    // a bad one refuses its own row only, whatever the module's reach
  int lastYear = 2014;    // the latest year it takes (a box's own: the tax year or after)
};

// Every date column the check judges: the module's own, then each other
// staged column of a whole-date box (judged when given, its own row only).
// Every date read is stored as mm/dd/yyyy, as the date boxes store it.
std::vector<DateColumn> JudgedDates(const ModuleDef &m);

// A check a module adds to the rows whose TIN passed: the note of a row it
// refuses (its own row only; "" passes), from the row's value of `column`.
// It comes before the dates, so a row refused here is listed for this.
struct RowCheck {
  QString column;
  std::function<QString(const QString &value)> fault;
  // The value a row that passes keeps, in the form its return column
  // stores (unset: as staged).
  std::function<QString(const QString &value)> stored = {};
};

// A rule a module adds across a row's amounts, as its screen's save
// applies it across boxes: the staged amount columns it reads (in their
// stored form, an empty one as 0) and the note of a row it refuses ("" passes).
struct AmountsCheck {
  QStringList columns;
  std::function<QString(const std::vector<double> &amounts)> fault;
};

struct ModuleDef;
// A step a module adds after its returns are posted (inside the batch; the
// payer's rows only).
using AfterPost = std::function<bool(DBBatch &batch, const ModuleDef &m, PayerId companyId)>;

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
  QString name2;  // the second name line ("" none)
  QString phone;  // formatted as a phone number ("" none)
  QString date;   // must be a date of 2014 or earlier ("" none)
  QString year;   // takes the year corrected the user gives ("" none)
  // A tax year: a year given above 2014 refuses its own row ("Wrong Year");
  // an empty one, or one that is no whole number, stands ("" none).
  QString yearColumn;
  // Further date columns with their own rules, and what a bad one takes.
  std::vector<DateColumn> dates;
  DateReach dateReach = DateReach::AllOfTin;
  QString lateDate = QStringLiteral("Incorrect Date");  // the note of a date after 2014
  TinForm tinForm = TinForm::Ssn;
  SsnForm ssnForm = SsnForm::Never;
  // The type's own save rules refuse a TIN of the EIN form (its box takes
  // an SSN only): the TIN rules leave it to them.
  bool einFormByOwnRules = false;
  QString separators = QStringLiteral("/");  // characters of a TIN that become dashes
  // A TIN that is no number (once its separators are gone) becomes
  // "APPLIED FOR", which the TIN rules then pass.
  bool appliedFor = false;
  QString noun = QStringLiteral("SSN");  // "SSN" or "TIN" in the error texts
  QString tinRuleNoun;  // the noun of the TIN rules' notes where it is not `noun` ("" the same)
  DuplicateTin duplicateTin = DuplicateTin::ListAndKeep;
  SameTinOtherName sameTinOtherName = SameTinOtherName::Reject;
  // Rows of a TIN with one name but another second name line are a name
  // conflict too (by the rule of sameTinOtherName).
  bool secondNameConflict = false;
  // A row with neither a last name nor a street line names no one to send
  // the form to: it is refused.
  bool needsNameOrAddress = false;
  // A row that gives the return no amount is refused, as the screen's save
  // refuses one; `amountByData`: only a box that makes the return complete
  // counts, with a text other than "0" (the W-2's).
  bool needsAmount = true;
  bool amountByData = false;
  std::optional<AmountsCheck> amountsCheck;
  // One return per recipient: when rows are added to the payer's returns,
  // a TIN that already has a return of the type with the payer is listed
  // as a duplicate and not posted.
  bool oneReturnPerRecipient = false;
  // Staged columns kept in capitals.
  QStringList upper;
  // Mark pairs of which one only may be marked: the first mark wins.
  std::vector<std::pair<QString, QString>> exclusivePairs;
  // Staged columns the sheet does not carry (they stay empty), placed after
  // the sheet's columns: column and width.
  std::vector<std::pair<QString, int>> stagingOnly;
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
  // The marks an earlier return of the payer still numbered '0' loses when
  // rows are added, as it is numbered with the imported returns.
  QStringList renumberedClears;
  QString account;      // staged account number kept in ControlID ("" none)
  Post post = Post::TinOnly;
  NumberBy numberBy = NumberBy::Tin;
  ChkSsn chkSsn = ChkSsn::Ein;
  // The post gives street lines, and CHKSSN 0 for an EIN-form TIN, only to
  // recipients whose switch of the type is off (0).
  bool switchedOffOnly = false;
  // How many of the city line's forms the recipient's city line takes: 1
  // city, state and ZIP; 2 also city, province, postal code and country;
  // 3 also city, postal code and country. 0: the module states its own.
  int cityLines = 0;
  // The forms the city line of its returns is composed in (CityLineSql's
  // `forms`; the W-2's and W-2c's compose it from city, state and ZIP).
  int cityLineForms = 1;
  AfterPost afterPost;
  std::optional<RowCheck> afterClean;
  // The progress text of the copy ("" "Copying <code> tax...") and the one
  // followed by the count of returns written, where the form's own differ.
  QString copyingText;
  QString recordsText = QStringLiteral(" Number of Records: ");

  // The staged columns checked as amounts and marks (from the box kinds).
  QStringList AmountColumns() const;
  QStringList MarkColumns() const;
  // The amount columns whose boxes take a minus sign (a loss).
  QStringList SignedAmountColumns() const;
  // The staged columns of boxes chosen from a list, each with the list's
  // codes (the box's entries without the empty one).
  std::vector<std::pair<QString, QStringList>> CodeColumns() const;
  // How the sheet's number cells are read: in amount columns as the
  // numbers they hold, not as shown; in the ZIP and TIN columns with the
  // leading zeros a cell without a format of its own has lost; in the
  // columns of percentage boxes as the figures shown; in date columns a
  // date with its time as its date; a text file's qualified field holding
  // line breaks as TextBreaks says.
  sheet::ColumnReading SheetReading() const;
  // A qualified field of a text file holds a line break only where it is
  // plainly one value of the template: no longer than its widest column,
  // in a record of no more fields than the template has columns.
  sheet::LineBreaks TextBreaks() const;
  formtable::Kind KindOf(const ReturnColumn &c) const;
  // Whether the post writes the column's values in capitals: a column taken
  // so, or a code, a date or a box typed in capitals on its screen.
  bool PostsInCapitals(const ReturnColumn &c) const;
  // The same where the form's box of the column (its form's BoxOf, nullptr
  // where it has none) is found already.
  bool PostsInCapitals(const ReturnColumn &c, const formtable::Box *box) const;
};

// The return table's column of the recipient's TIN ("" when the module
// names none and the form table has no entry for its code).
QString ReturnTinColumn(const ModuleDef &m);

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

// The counts a check leaves: rows after the blank rows went, rows refused
// and rows left to post (so original = errors + total), and the rows of
// the error list of this import, which also lists rows posted with a note
// (a duplicated TIN, a name spelt two ways, a text the e-file record has
// no room for).
struct Counts {
  qint64 original = 0, errors = 0, total = 0;
  qint64 listed = 0;
  // The rows listed that were posted all the same, with something to
  // check (listed = errors + notices).
  qint64 notices() const { return listed > errors ? listed - errors : 0; }
};

// Recipients the payer held before an import whose address the import
// changed: how many, and the names of the first few (kNamed).
struct MovedRecipients {
  static constexpr int kNamed = 5;
  qint64 count = 0;
  QStringList names;
  // The rows listed of held recipients who kept their records because a
  // return of theirs would refuse the change (posted all the same).
  qint64 kept = 0;
};

// Copy: the sheet's record rows (sheet row 2 first; cell 0 is column A)
// into the staging table, trimmed and whole (the check refuses a value
// too long for its column), apostrophes stored as double quotes, stamped
// with the payer (and the year corrected). seen, where given, is told
// every value staged.
class StagedColumns;
bool CopyToStaging(DBBatch &batch, const ModuleDef &m, PayerId companyId, const RowSource &rows, const QString &year,
                   const Progress &progress, StagedColumns *seen = nullptr);

// The columns of the error list, and the values a staged row of the
// module gives them (the list's type ?, its note `notes`: "?" for a bound
// text).
QString ErrorColumns();
QString ErrorValues(const ModuleDef &m, const QString &notes = QStringLiteral("?"));

// Clean and check the staged rows of the payer; rejected rows go to the
// error list (FILETYPE the type's list text), each once with every reason
// it fails, and out of the staging table: every row of a TIN that fails a
// TIN check (or, as the module says, a name or date check), and each row
// with a text that is no amount in an amount column, a value too long for
// its column or another fault of its own.
// allSsn: the import screen's "All SSN" is chosen; append: the rows are
// added to the payer's returns of the type; stagedClean: the rows were
// staged by CopyToStaging, which leaves no value for the first clean-up
// pass to change; seen: what that copy saw of them, so a check that can
// find nothing in them does not read them; refusedByReader: rows the
// reader of the file refused, by rowid, with its note (which the row's
// note begins with).
bool CleanStaging(DBBatch &batch, const ModuleDef &m, const ImportType &type, PayerId companyId, Counts &counts,
                  const Progress &progress, bool allSsn = false, bool append = false, bool stagedClean = false,
                  const StagedColumns *seen = nullptr, const std::map<qint64, QString> *refusedByReader = nullptr);

// The recipient's city line over the staged row, in as many of its forms
// as a module takes (ModuleDef::cityLines).
QString CityLineSql(const ModuleDef &m, int forms);
// Whether the city line CityLineSql composes in `forms` from a row's values
// holds any text (a foreign row's province and postal code as staged).
bool CityLineGiven(QStringView city, QStringView state, QStringView province, QStringView postalCode, int forms);
// The city line of a recipient held with an address abroad, by his TIN:
// where a row of a template that holds no foreign place (the W-2's) leaves
// the state and ZIP blank, the return takes the held address's line, the
// row's city in it where it gives one, as the screen composes it from his
// record. Each TIN is looked up by its index; nothing where he is not held
// abroad or could not be read. Only the recipients found abroad are kept,
// and the last TIN found not to be: every row of an import asks, and a
// TIN kept a row would hold room in proportion to the rows.
class HeldAbroad {
 public:
  explicit HeldAbroad(PayerId payer) : payer_(payer) {}
  QString LineOf(QStringView tin, QStringView city) const;

 private:
  struct Place {
    QString city, province, postal, code, country;
  };
  PayerId payer_;
  mutable std::map<QString, Place, std::less<>> byTin_;
  mutable QString lastAbsent_;
};

// The staged columns the names' clean-up of the post reads (the state last).
QStringList NormalisedColumns(const ModuleDef &m);
// Whether the copy saw every value of those columns already as the
// clean-up leaves it, so the clean-up rewrites no staged row.
bool NamesNeedNoClean(const ModuleDef &m, const StagedColumns *seen);

// Post the staged rows of the payer as recipients and returns; append
// keeps the payer's returns of the type, otherwise they go first.
// seen: the rows were staged by CopyToStaging, which saw them so (no value
// a workbook's cell gave has a blank to trim at either end). countriesTidy:
// set when every recipient of the payer is one just written whose country
// columns TidyCountries would leave as they are (or the post tidied them).
// moved: told of the recipients held before whose address the rows
// changed. The type's switch of every recipient of the payer is reset
// where the rows replace its returns, and with resetSwitches where they
// are added; each that holds a return is switched on again.
// namesToGive: set where, by names, each return written holds its
// recipient's names byte for byte as his record does but those of the
// recipients it lists (by number, in order), so the names step after
// (payees::PropagatePayeeNames) need look at theirs alone; left unset where
// the post cannot tell.
// oldW2s: where given (the type's transmittal is the W-3 and the rows are
// added), set where the post's walk of the payer's returns from before for
// their numbers folded what the W-3's paper build counts over them, and
// no step of the post after it changed one of them but for its number;
// left unset otherwise.
bool PostStaging(DBBatch &batch, const ModuleDef &m, const ImportPayer &payer, bool append,
                 const Progress &progress, const StagedColumns *seen = nullptr, bool *countriesTidy = nullptr,
                 MovedRecipients *moved = nullptr, bool resetSwitches = false,
                 std::optional<std::vector<qint64>> *namesToGive = nullptr,
                 std::optional<modW3::OldW2s> *oldW2s = nullptr);

// The payer's returns of the type taken away, as an import that replaces
// them starts its post (inside the caller's batch): the table emptied
// whole where the payer holds every one of them, his rows deleted
// otherwise.
bool EmptyReturns(DBBatch &batch, const ModuleDef &m, PayerId companyId);

}  // namespace imports
