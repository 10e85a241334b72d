#pragma once
// Whole-file work on a closed database: compaction, verified copies and
// atomic replacement. The working file is never removed or overwritten
// before its replacement has been opened with the key and found whole.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {
class OutputFile;
}

namespace sql {

class Database;
enum class OpenCheck;
enum class Access;

// A file step that could not be done; the working file is as it was.
// onDisk: the disk refused to take what was written (a copy made beside
// the database), not the file read being at fault.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString &text, bool onDisk = false)
      : std::runtime_error(text.toStdString()), text_(text), onDisk_(onDisk) {}
  QString text() const { return text_; }
  bool onDisk() const { return onDisk_; }

 private:
  QString text_;
  bool onDisk_ = false;
};

// The engine's findings of a check in words a message holds: the first
// few, each cut short, and how many more there are.
QString fittedFindings(const QString &findings);

// The steps a file operation reports as it passes them. Tests install a
// hook that throws at a step to play a failure there.
enum class FileStep { Exported, Copied, Verified, Replaced };
void setFileStepHook(std::function<void(FileStep)> hook);

// Opens the file with the key and runs the engine's integrity check.
// True when it opens and is whole; otherwise why (when given) says what failed.
bool verifyDatabaseFile(const QString &path, const QByteArray &key, QString *why = nullptr);

// True when no journal stands beside the database: the engine removes it
// when the last connection closes, so the file alone then holds all the
// data and nobody has it open.
bool journalIsGone(const QString &path);

// Compacts the closed database at path through tempPath: the data are
// exported into tempPath, which is verified and then takes path's place
// in one rename. On failure tempPath is removed and path is untouched.
void compactDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key);

// One object of the program's own schema (a table, index, view or
// trigger), as a new database of the program holds it.
struct SchemaObject {
  QString type;   // "table", "index", "view", "trigger"
  QString name;
  QString table;  // the table an index or trigger is on; a table's own name
  QString sql;
};

// A column that a table of the program's schema defines and the file's
// table of that name lacks (a column renamed or dropped from outside):
// every read of it fails.
struct MissingColumn {
  QString table, column;
  QString definition;  // as a column added to the table takes it (no key or NOT NULL)
};
// The columns of the schema's tables that the same tables of the database
// attached under `database` ("main": the file itself) lack, in the schema's
// order; a table the file lacks whole is none of them, nor a column named in
// excused ("TABLE.COLUMN", letter case ignored).
QList<MissingColumn> missingColumns(Database &db, const QList<SchemaObject> &schema, const QStringList &excused = {},
                                    const QString &database = QStringLiteral("main"));

// A column of a table whose values name a row of another table by its key
// (PERSON.CompanyID names the COMPANY row whose CompanyID it holds).
struct KeyReference {
  QString table, column;   // the referring column
  QString target, key;     // the table and column it names
};

// What the program itself makes or changes in a file of its own, which a
// schema check takes for no damage.
struct SchemaAllowances {
  // Columns ("TABLE.COLUMN") the program's upkeep makes: a file of an older
  // release lacks them until it runs, and keeps the columns they are made
  // from in their former definitions (changedByUpkeep).
  QStringList upkeepColumns;
  QStringList changedByUpkeep;
  // Tables the program makes again itself when it finds them missing or in
  // another layout, by the start of their names (the imports' staging
  // tables).
  QStringList ownTablePrefixes;
  // The shapes a column's values take ("TABLE.COLUMN" to GLOB patterns, one
  // of which every value that is not empty matches): where a repair finds
  // two columns in each other's places, they tell which holds which.
  QMap<QString, QStringList> valueShapes;
  // The program's own lists, by table: the statements that fill each (its
  // own fixed rows). A repair that makes such a table again, empty, fills it.
  QMap<QString, QStringList> listRows;
  // Tables the program's upkeep makes where a file lacks them, and only
  // then: a file of an older release, made before one of them, is whole,
  // but one the file holds is held to the program's definition.
  QStringList upkeepTables;
  // The mark (the file's user_version) the program writes into a file when
  // it makes one of those tables, or finds it there: a file that carries
  // the mark and lacks the table lost it, and is damaged.
  QMap<QString, int> upkeepTableMarks;
  // Indexes (by name) the program's upkeep makes where a file lacks them:
  // a file of an older release, made before one of them, is whole.
  QStringList upkeepIndexes;
  // The work tables (and their indexes) the program makes in the file for
  // a unit's length, in its own definitions (one with no definition: any
  // table of the name): another object under one of their names, or a
  // table of another definition, is none of the program's.
  QList<SchemaObject> workObjects;
  // Tables the program makes in the file outside its schema (the e-file
  // records), by name, with the indexes it makes on them: any table of
  // such a name is the program's.
  QStringList madeTables;
  // The saved queries an earlier release of the program made in the file
  // itself (it makes them in the connection's temporary schema now), each
  // in a definition it made one by, over the tables of the file's database
  // of that name as they stand, a mark ("?") where a run wrote in one of
  // its values (schematext::madeWith): a view of the file equal to one of
  // them is the program's leftover, which the open drops, and any other is
  // not.
  std::function<QList<SchemaObject>(Database &, const QString &database)> leftViews;
};

// One way the file's schema is not the program's.
struct SchemaFault {
  enum class Kind {
    MissingTable,    // a table of the program's is not there
    NotATable,       // another object (a view, an index, a trigger) has its name
    ForeignTrigger,  // a trigger the program never made acts on its table
    MissingIndex,    // an index of the program's is not there
    IndexDiffers,    // an index of the program's name is not the program's
    MissingColumn,   // its table lacks a column the program reads
    ColumnDiffers,   // a column of another type or with other constraints
    ColumnOutOfPlace,  // a column (name) stands where the program keeps another (detail)
    TableDiffers,    // the table's own constraints are not the program's
    ForeignObject,   // an object under a work table's name that is not that table (name: its type)
    NotTheProgramsObject,  // a table, view or index (name: its type) the program never made
  };
  Kind kind;
  QString table;  // the program's table it concerns
  QString name;   // the column or the other object
  QString detail;
  // The fault in words, for the user ("PERSON.ZIP is of another type ...").
  QString text() const;
};

// Every way the schema of the database attached under `database` is not the
// program's (the program's own upkeep and tables allowed for), in the
// schema's order: a table, index or column of the program's missing, an
// object under a program table's name that is not that table, a column or
// an index whose definition is not the program's; then an object under a
// work table's name that is not that work table, and every trigger of the
// file the program's schema does not hold, on whatever table. Empty when
// the file is as the program made it.
QList<SchemaFault> schemaFaults(Database &db, const QList<SchemaObject> &schema, const SchemaAllowances &allowed,
                                const QString &database = QStringLiteral("main"));

// Makes the objects of `definitions` (a table and its indexes, each with
// its definition) in the file fresh: whatever the file holds under any of
// their names (a table of another layout, a view, an index, with the
// triggers that go with a table) is dropped first, so nothing of the
// file's own sees a row written into them. Where the file holds them in
// those very definitions and nothing beside them, they are emptied, or
// with Rows::Kept left as they are. Throws Error.
enum class Rows { Emptied, Kept };
void makeFresh(Database &db, const QList<SchemaObject> &definitions, Rows rows = Rows::Emptied);

// What a repair found, for the user.
struct RepairNotes {
  // Tables whose rows on damaged pages could not be read.
  QStringList damagedTables;
  // Tables that lost only pages leading to their rows, each of whose lost
  // ranges was filled from whole pages. A leaf lost beneath a lost inner
  // page leaves no trace, so this says the whole pages were put back, not
  // that no row is missing.
  QStringList foundAgain;
  // Tables whose definitions were lost with the file's own list of tables
  // and were made anew from the program's schema.
  QStringList schemaRebuilt;
  // Rows read from whole pages that no table could take, described.
  QStringList unplaced;
  // The tables whose columns the rows of unplaced fit: they may be theirs.
  QStringList unplacedMayBelongTo;
  // Columns of the program's schema the file lacked ("TABLE.COLUMN"), made
  // again empty: values the file keeps under another name stay there.
  QStringList columnsAdded;
  // Key columns the file lacked, made again with their values: "TABLE.COLUMN,
  // from OTHER" (the column the file renamed it to, or its rowid).
  QStringList keysRestored;
  // Tables of the program's whose definitions were not the program's, made
  // again with its definition and their rows ("PERSON.ZIP, which holds its
  // values as they were stored").
  QStringList definitionsRedone;
  // Indexes of the program's made again (missing, or not the program's).
  QStringList indexesRedone;
  // Tables of the program's the file lacked, made again empty.
  QStringList tablesMadeEmpty;
  // Tables of the program's the file lacked under their names, made again
  // with the rows it kept under another: "W2, with its 500 rows from W2_old".
  QStringList tablesReadBack;
  // The program's own lists made again and filled with its rows:
  // "EIN_Validation, with the program's 88 rows".
  QStringList listsRefilled;
  // Objects the file held that the program never made, left out: a view or
  // a trigger under a program table's name, a trigger on one.
  QStringList leftOut;
  // The open check's findings on the rebuilt file: what is still damaged.
  QStringList stillDamaged;
};

// Repairs the closed database at path: when its integrity check fails,
// every table's rows are read into a new file at tempPath, whose indexes,
// views and triggers are then made anew from the definitions; the new
// file is verified and takes path's place in one rename. False when the
// file was whole and nothing was done. Where a table's pages are damaged,
// the rows on the pages still readable are kept and the table is named in
// the notes, so no loss goes unreported. Where the file's own schema cannot
// be read, every whole page is read by itself: the tables the schema still
// names are made from their definitions, those it lost from programSchema,
// and each tree of pages no definition names is placed in the lost table
// its rows fit (what fits none is listed in the notes). On any failure
// tempPath is removed and path is untouched: the file is only read. With
// keepPath, the damaged file (and its journal) is first copied there and
// stays there when the file was rebuilt; the copy is removed when the file
// was whole or the repair failed. knownSalt is the key's salt the file was
// seen with when it was whole (see PageFile): with it, a file whose first
// page is lost is read too.
// The file's schema is held to programSchema whether or not its pages are
// whole (schemaFaults, but for what `allowed` allows): a table whose
// definition is not the program's is made again with the program's,
// keeping its rows and rowids and the columns the file added; a key column
// it lacks (one a primary key, a unique constraint or an index of the
// program's names, or that references names) takes its values from the
// column the file renamed it to (the one in its place) or from the rowid
// it stands for; a missing table is made again empty; what the program
// never made under its tables' names is left out. Where a key's values
// cannot be found, or a missing table is named by rows that are there, the
// repair refuses (FileError, naming the column or table and what holds to
// it) and the file is as it was. The rebuilt file is checked again, and
// what is still damaged is in notes->stillDamaged.
// Each step of the repair is named to step, when given, as it begins.
bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key, RepairNotes *notes,
                        const QString &keepPath, const QList<SchemaObject> &programSchema,
                        const QByteArray &knownSalt = {}, const SchemaAllowances &allowed = {},
                        const QList<KeyReference> &references = {},
                        const std::function<void(const QString &)> &step = {});
// The same without the program's schema, naming only the damaged tables.
bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key,
                        QStringList *damagedTables = nullptr, const QString &keepPath = QString());

// Where a whole check of a copy runs: the function given is called with
// the check and runs it (on a thread of its own while the windows' thread
// waits, say) before it returns; the check opens its own connection to the
// copy and uses nothing else of the caller's. Without one the check runs
// where the call stands.
using CheckRunner = std::function<void(const std::function<void()> &check)>;

// Copies a closed database file byte for byte into tempPath and verifies
// the copy with the key and the engine's whole integrity check. On failure
// tempPath is removed. The source is
// only read. A copy the disk would not take (full, read-only, failing) is
// refused with a FileError that is onDisk(), naming the disk's cause.
// whole, when given, reads the copy found whole on the connection that
// checked it, before that closes.
void copyVerifiedDatabase(const QString &source, const QString &tempPath, const QByteArray &key,
                          const std::function<void(Database &)> &whole = {});

// The database open on source copied by the engine, through that
// connection (its journal's last changes with it, its locks on the file
// kept), into tempPath, and the copy verified as above: the copy made on
// the caller's thread (the connection's), its check by runner when given,
// whole called on the check's own connection.
void exportVerifiedDatabase(Database &source, const QString &tempPath, const QByteArray &key,
                            const std::function<void(Database &)> &whole = {}, const CheckRunner &runner = {});

// The same, into an output opened by the road every output takes
// (platform/outputfile.h), whose commit then puts the copy in place. On
// failure throws, and the output is left to be discarded. The copy is
// written on the caller's thread, its check run by runner when given.
void copyVerifiedDatabase(const QString &source, platform::OutputFile &out, const QByteArray &key,
                          const CheckRunner &runner = {});

// Puts a verified file in target's place in one rename, so that target is
// at every moment either the old file or the new one. Refuses while
// target is open anywhere. The file in place is readable by its owner only.
void replaceDatabaseFile(const QString &tempPath, const QString &target);

// Takes every right of group and others off a database file and the
// journal files the engine keeps beside it (those that exist), so only
// their owner reads them; the owner's own rights stay. Set by the files'
// names, without opening them: a connection holding them keeps its locks.
void restrictToOwner(const QString &path);

// Database::open, but the file is not yet turned to the program's journal
// (a file last written in the engine's first journal mode keeps it, and
// its first page, as they are): nothing is written to the file until
// takeJournal, so an open that refuses it or asks first leaves it byte for
// byte as it was.
std::unique_ptr<Database> openUnwritten(const QString &path, const QByteArray &key, OpenCheck check, Access access);
// Turns a connection opened so to the program's journal.
void takeJournal(Database &db);

// Removes a file with the journal files the engine keeps beside it.
void removeDatabaseFile(const QString &path);

}  // namespace sql
