#pragma once
// Whole-file work on a closed database: compaction, verified copies and
// atomic replacement. The working file is never removed or overwritten
// before its replacement has been opened with the key and found whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace platform {
class OutputFile;
}

namespace sql {

class Database;

// A file step that could not be done; the working file is as it was.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
  QString text() const { return text_; }

 private:
  QString text_;
};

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
// A file whose pages are whole but whose tables lack columns of
// programSchema (missingColumns, but for those in excusedColumns) is
// rebuilt too, the columns added empty to their tables.
bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key, RepairNotes *notes,
                        const QString &keepPath, const QList<SchemaObject> &programSchema,
                        const QByteArray &knownSalt = {}, const QStringList &excusedColumns = {});
// The same without the program's schema, naming only the damaged tables.
bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key,
                        QStringList *damagedTables = nullptr, const QString &keepPath = QString());

// Copies a closed database file byte for byte into tempPath and verifies
// the copy with the key. On failure tempPath is removed. The source is
// only read.
void copyVerifiedDatabase(const QString &source, const QString &tempPath, const QByteArray &key);

// The same, into an output opened by the road every output takes
// (platform/outputfile.h), whose commit then puts the copy in place. On
// failure throws, and the output is left to be discarded.
void copyVerifiedDatabase(const QString &source, platform::OutputFile &out, const QByteArray &key);

// Puts a verified file in target's place in one rename, so that target is
// at every moment either the old file or the new one. Refuses while
// target is open anywhere. The file in place is readable by its owner only.
void replaceDatabaseFile(const QString &tempPath, const QString &target);

// Takes every right of group and others off a database file and the
// journal files the engine keeps beside it (those that exist), so only
// their owner reads them; the owner's own rights stay. Set by the files'
// names, without opening them: a connection holding them keeps its locks.
void restrictToOwner(const QString &path);

// Removes a file with the journal files the engine keeps beside it.
void removeDatabaseFile(const QString &path);

}  // namespace sql
