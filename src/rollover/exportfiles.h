#pragma once
// The roll-over from the sibling product's export files: loading each
// CSV file into its export table, cleaning the rows, and posting payers,
// payees and account numbers.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "rollover/steps.h"

namespace rollover {

struct ExportFile {
  QString fileName;  // as the exporter names it ("1099-INT Form.csv")
  QString table;     // its export table ("RVX1099INT")
  QString taxForm;   // the form code its account numbers are kept under
};
// The eight files, in the order their tables are worked.
const std::vector<ExportFile> &ExportFiles();
// The export table of a file name (exact, letter case included); empty
// when the name is none of the eight.
QString ExportTableFor(const QString &fileName);
// The columns of a file's export table, in the file's field order (27).
QStringList ExportColumns(const ExportFile &file);
// The statements that make the eight export tables from their columns
// (the base database runs them after its schema files).
QStringList ExportTablesSql();

// The most fields a line of an export file gives.
inline constexpr int kExportFields = 27;
// The fields a record of the file holds by its layout: through the account
// number (22; the W-2 file, of two recipient street lines, 21).
int RecordFields(const ExportFile &file);

enum class LoadResult { Loaded, Blank, Missing };
// Appends one row per data record (the title line skipped) to the table,
// its rowid the number of the file's line the record starts on, by which
// each refusal of the roll-over names it ("Line 4 of the file 1099-INT
// Form.csv: TIN not in proper format").
// The file is read and split in the file reader helper: lines end at CR,
// LF or CR LF, save one inside a field quoted from its start, which stays
// in it where it is plainly one value, no longer than the widest text of
// the payer and recipient records (sheet::EachQuotePairRecord); the text's
// encoding is found as every text road finds it (sheet::DecodeText: a
// byte-order mark, else UTF-8 where it is valid UTF-8, else Windows-1252);
// commas separate fields except between a pair of double quotes, each
// field is trimmed of blanks and loses every double quote but a doubled
// one inside a quoted value, which is one quote (sheet::SplitQuotePairs).
// The title line is skipped unread. A record of fewer fields than its
// layout gives (RecordFields), or with a value past them, is listed in the
// import error list by its line and stored nowhere. A blank file is reported to the user and
// adds nothing; a file the helper could not read throws StepError.
// `tellBlank` false: a blank or missing file is not told (it was told
// when the files were judged).
LoadResult LoadExportFile(const QString &path, const QString &table, bool tellBlank = true);

// The clean-up of the loaded export tables, in this order.
void DeleteBlankRVXRows();
void FormatRVXZip();
void FormatRVXPhone();
void FormatRVXSSN();

// An address as the posting leaves it. A row whose ZIP code is no number
// is foreign when its state is a Canadian province code (or, with no
// state, its city ends in "CANADA" or "CA") or another code that is no US
// state, which then names the country. A US state or territory code keeps
// the address in the US with its ZIP code as it is, and a note for the
// user.
struct RolledOverAddress {
  QString city, state, zip, province, postalCode, countryCode;
  QString note;  // "ZIP code missing", "ZIP code not valid"
};
RolledOverAddress RollOverAddress(const QString &city, const QString &state, const QString &zip);

// A posted payer or payee kept as a US address whose ZIP code wants the
// user's eye.
struct AddressNote {
  QString table;  // COMPANY or PERSON
  qint64 rowid = 0;
  QString note;
};

// The posting.
void CopyToRVXRollover();
// Lists the payers whose name, address or telephone holds a control
// character or is longer than the payer's column in the import error list
// ('RVX Export', by no payer), each of their recipients beside them, and
// deletes their rows; returns the payers refused.
std::vector<Refusal> RefuseRVXPayers();
std::vector<AddressNote> ImportRVXPayers();
void AssignRVXPersIDs();
// Lists the rows whose recipient TIN is refused in the import error list
// ('RVX Export') and deletes them; returns how many error rows the list
// holds.
int CheckRVXTINs();
// Lists the rows whose recipient name or address holds a control
// character or is longer than the payee's column, and deletes them;
// returns how many it listed.
int RefuseRVXRows();
std::vector<AddressNote> ImportRVXRecipients();
// Lists the notes in the import error list ('RVX Export') beside the
// refused TINs.
void ListAddressNotes(const std::vector<AddressNote> &notes);
void ImportRVXAccountNumbers();

// The reason a recipient TIN is refused, or empty when it is accepted.
QString TinRefusal(const QString &tin);

struct WizardImport {
  enum Outcome { NoFiles, TooMany, BadName, Failed, NothingPosted, Declined, Imported } outcome = NoFiles;
  QString badName;                 // BadName: the file refused
  std::optional<StepError> failure;  // Failed
  int payers = 0;
  int recipients = 0;
  int errors = 0;
  // The payers stored before the import emptied them.
  int payersHere = 0;
  // The payers refused (none of their recipients posted): the error list
  // shows a payer's rows, and these have none.
  std::vector<Refusal> refusedPayers;
  // NothingPosted: every line the error list would hold, as nothing is
  // kept to show it.
  std::vector<Refusal> listed;
  // Imported: the backup kept of the data before it was emptied (empty:
  // none was asked for).
  QString backup;
};
using Status = std::function<void(const QString &)>;
// Asked once the files are judged, before anything is emptied, with what
// would be posted and listed and the payers stored now: true goes on.
using Confirm = std::function<bool(const WizardImport &judged)>;
// Keeps a backup of the database before it is emptied: its path, or
// nothing with why.
using Backup = std::function<std::optional<QString>(QString *why)>;

// The wizard's import of the export folder. The folder is checked first
// (at least one file, at most eight, each named as one of the eight): a
// folder that fails leaves this year's data untouched. Then the files are
// read, cleaned and judged whole, everything undone: where no record would
// be posted nothing is emptied (NothingPosted, with what would be listed);
// else `confirm` is asked (false: Declined, nothing changed) and `backup`
// kept, and only then, in one transaction, this year's payer data emptied
// and the files loaded, cleaned and posted. A failure undoes everything and
// names the step.
WizardImport ImportExportFolder(const QString &folder, const Status &status = {}, const Confirm &confirm = {},
                                const Backup &backup = {});

}  // namespace rollover
