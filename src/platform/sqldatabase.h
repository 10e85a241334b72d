#pragma once
// One SQLCipher connection to a password-protected database file.
// Statements run one at a time with bound values; a statement that fails
// changes nothing. Failures are thrown as sql::Error with the program's
// error number.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sqlerrors.h"
#include "platform/sqlfilekey.h"
#include "platform/sqltable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sql {

using Params = QVariantList;

class Cursor;
class ForwardCursor;
class TextSlots;

enum class CursorKind {
  Table = 1,        // a table opened by name; editable
  Dynaset = 2,      // editable where the rows come from one table
  Snapshot = 4,     // read only
  ForwardOnly = 8,  // read only
};

// Why a read holds every row of its result in memory (a snapshot: query and
// every road above it) where a forward cursor (forwardQuery) would hold the
// row it stands on. A snapshot opens only with one of these: a new read
// that walks its rows once, forward, either takes the forward cursor or
// says which of them it is. A reason is made only here (no empty one, no
// number), so the compiler refuses a snapshot that says none; and each
// says what it permits: a cursor that does what its reason does not
// (Cursor::setHoldCheck) fails the test that made it.
class Hold {
 public:
  // Only its first row is read: a count, a sum, a look-up by key. It
  // permits the first row alone: the cursor moved on to a second, or to
  // its last, or its rows counted, fails.
  static const Hold FirstRow;
  // One stored record, handed on standing on its row. It permits that
  // row alone, as FirstRow.
  static const Hold Record;
  // Its walk writes to the rows it reads (or to the column they are ordered
  // by), which a statement still stepping would meet again. It permits a
  // walk of every row, once, as the rows stood before the writes.
  static const Hold WrittenWhileRead;
  // Rows are added through the cursor (an editable cursor). Only it
  // permits a row added through the cursor (addNew).
  static const Hold Edited;
  // A screen moves back and forth through its rows and counts them. It
  // permits every move, as often as the screen makes it.
  static const Hold Browsed;
  // Its rows are few whatever the file holds (one a method of a payer, a
  // table of one account). It permits any walk of them.
  static const Hold Bounded;
  // The file's own list of its objects or columns, as long as its schema.
  // It permits any walk of them.
  static const Hold Schema;
  // A file that may be damaged: every row is read, and a bad page found,
  // before any is used. It permits any walk of them once all are read.
  static const Hold Damaged;
  // A check reads back what the file holds, to compare it whole. It
  // permits any walk of them.
  static const Hold Compared;

  constexpr bool operator==(const Hold &) const = default;

 private:
  constexpr explicit Hold(int why) : why_(why) {}
  int why_;
};
inline constexpr Hold Hold::FirstRow{1};
inline constexpr Hold Hold::Record{2};
inline constexpr Hold Hold::WrittenWhileRead{3};
inline constexpr Hold Hold::Edited{4};
inline constexpr Hold Hold::Browsed{5};
inline constexpr Hold Hold::Bounded{6};
inline constexpr Hold Hold::Schema{7};
inline constexpr Hold Hold::Damaged{8};
inline constexpr Hold Hold::Compared{9};

// The engine's table of the tables' marks (setTableAttributes) and its
// definition, as the file's list of tables keeps it.
inline constexpr const char *kAttributesTable = "TableAttributes";
QString attributesTableSql();

// What an open proves about the file before anything is written to it.
enum class OpenCheck {
  KeyOnly,    // the key reads the file's schema
  // and the engine finds the file whole (see checkIntegrity); a file above
  // fullCheckLimit() is sampled at the open and checked whole in the
  // background, every write waiting until that check has passed.
  Integrity,
};

// Who else may have the file open while this connection holds it.
enum class Access {
  Shared,  // other connections, of this process or another, read and write beside it
  // none: the connection takes the file to itself at the open, which is
  // refused (err::Locked) while another connection has it open; until it
  // closes nobody else opens it (a tool's run beside the program's).
  Alone,
};

class WholeFileCheck;

// A connection to one database file. It belongs to the thread that opened
// it: its calls take no lock, so no other thread may use it.
class Database {
 public:
  // Opens an existing file; never creates, truncates or re-keys it. An
  // empty file is refused (err::UnrecognizedFormat): the engine would
  // otherwise take it for a new database and write one into it. With
  // OpenCheck::Integrity a damaged file is refused with err::Corrupt.
  // Either way a refused file has not been written to. A symbolic link at
  // path is refused (err::SymbolicLink): a file put in the database's
  // place (a compaction, a repair) would take the link's place and leave
  // its target behind, and the link may lead to somebody else's file. A
  // file with another name beside path (a hard link) is refused too
  // (err::HardLink): the engine keeps a journal per name, and connections
  // through the two names would not see each other's commits.
  static std::unique_ptr<Database> open(const QString &path, const QByteArray &key,
                                        OpenCheck check = OpenCheck::KeyOnly, Access access = Access::Shared);
  // True when the key reads the file's schema; nothing is written to it
  // whatever the answer.
  static bool keyOpens(const QString &path, const QByteArray &key);
  // How many times this process has keyed a connection (see
  // FileKey::derivationCount for what their keys cost).
  static int keyedOpenCount();
  // Files up to this size get the engine's whole check at open; larger
  // ones a bounded check, so the open stays well under a second, and the
  // whole check on a thread of its own, every write waiting for it.
  static constexpr qint64 kQuickCheckLimit = 32LL * 1024 * 1024;
  // The size above which an open checks in the background
  // (kQuickCheckLimit unless set; the program sets 0, so that no file is
  // checked whole on the window's thread; tests lower it).
  static qint64 fullCheckLimit();
  static void setFullCheckLimit(qint64 bytes);
  // Makes a new, empty encrypted file; refuses when the file exists.
  static std::unique_ptr<Database> create(const QString &path, const QByteArray &key);
  // Told of each connection this process opens (open and create), once it
  // is ready and before anything else runs on it. One for the process.
  using Opener = std::function<void(Database &db)>;
  static void watchOpens(Opener opener);
  // True when a connection of this process has the file at path open, or
  // path is one of its journal files (-wal, -shm, -journal), by whatever
  // name it is reached (a link, a second name, a descriptor's name).
  static bool holdsFile(const char *path);
  // True when both connections have the same file open.
  bool sameFile(const Database &other) const { return fileId_ == other.fileId_ && fileId_.second != 0; }
  // The file the connection has open, as the engine names it (absolute).
  QString fileName() const;

  // The enciphered page size of every file this program makes (new files,
  // compacted and rebuilt copies): a page holds several staged e-file
  // records or return rows, where a 1 KB page held about one, so a bulk
  // pass writes and enciphers a quarter of the pages. Files made with the
  // engine's first default, kOldPageSize, open, read and write as they are;
  // they take kPageSize when they are compacted or repaired.
  static constexpr int kPageSize = 4096;
  static constexpr int kOldPageSize = 1024;
  // The page size this connection reads its file with.
  int pageSize() const { return pageSize_; }

  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  // Checkpoints the journal into the file and closes the connection.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  QString path() const { return path_; }

  // Runs one statement. Throws sql::Error on failure.
  void exec(const QString &sql, const Params &params = {});
  // Runs a script of statements without values (schema files).
  void execScript(const QString &script);
  // Opens a cursor; all rows are read at once, and held until it closes,
  // for the reason why.
  std::unique_ptr<Cursor> query(Hold why, const QString &sql, const Params &params = {},
                                CursorKind kind = CursorKind::Snapshot);
  // Opens a cursor that reads each row only when it steps to it, for
  // callers that walk the rows once, forward. It must not outlive the
  // connection; until it reaches the end or is closed or destroyed it
  // holds its statement (and the read it is part of).
  std::unique_ptr<ForwardCursor> forwardQuery(const QString &sql, const Params &params = {});
  // First column of the first row, or a null value when there is no row;
  // the statement is stepped to that row only.
  QVariant scalar(const QString &sql, const Params &params = {});

  int changes() const;
  qint64 lastInsertRowId() const;

  // Writes the pages changed so far by the open transaction to the journal,
  // leaving them in the cache as clean pages: a long run of inserts then
  // does not crowd out the pages it reads. The transaction stays open.
  void flushCache();

  // Tables in the order the file keeps them (SQLite's own tables left out).
  QStringList tableNames() const;
  // The connection's saved queries, then any view the file itself holds.
  QStringList viewNames() const;
  // True when one of tableNames() or viewNames() is that name (letter case
  // ignored), asked of the file alone rather than listing every name, or
  // when the connection has a temporary table or view of that name.
  bool hasTableOrView(const QString &name) const;
  // Columns of a table; throws err::ItemNotFound when there is no such table.
  QList<ColumnDef> columns(const QString &table) const;
  void createTable(const TableDef &def);
  // True when a table of that name exists (letter case ignored).
  bool hasTable(const QString &table) const;
  // Appends a column to a table; the rows already there read the column's
  // default. Throws err::ItemNotFound when there is no such table.
  void addColumn(const QString &table, const ColumnDef &column);
  // Gives an existing column a new definition (type, width, default) in
  // place, keeping its name as spelled and every other column, constraint,
  // index and row. The
  // table is rebuilt inside one transaction, so a failure changes nothing.
  // Throws err::ItemNotFound when the table or the column does not exist.
  void replaceColumnDefinition(const QString &table, const ColumnDef &column);
  // Creates `table` from the stored CREATE statement of `source`: the same
  // columns in the same order, each with its type, collation, default and
  // constraints, but for the columns named in `leftOut` (letter case
  // ignored). Indexes and rows are not copied. Throws err::ItemNotFound when
  // there is no such source or a left-out column is not one of it.
  void createTableLike(const QString &table, const QString &source, const QStringList &leftOut = {});
  // The old engine's attribute flags of a table (2 = system table, left out
  // of the engine's ordinary lists; 0 = ordinary), kept in the engine's own
  // bookkeeping table "TableAttributes" (Name, Attributes). Throws
  // err::ItemNotFound for a table that does not exist.
  // A mark already as asked is not written again.
  void setTableAttributes(const QString &table, int attributes);
  // The first line of the engine's integrity check: "ok" when the file is whole.
  QString integrityCheck();
  // "ok" when the file looks whole, else what is wrong. Up to
  // kQuickCheckLimit bytes the engine's quick check reads every page;
  // above it the page count is held against the file size and every
  // table is read at its first and last row.
  QString checkIntegrity(qint64 fullCheckLimit = kQuickCheckLimit);

  // Prepared statements kept for reuse, by their text (see exec and query).
  int cachedStatementCount() const { return int(cache_.size()); }
  void clearStatementCache();

  // Saved queries: views of the connection's temporary schema, which read
  // the file's tables but are never written into the file (a view in the
  // file is none of the program's). createView throws err::ObjectExists
  // when the name is taken.
  void createView(const QString &name, const QString &selectSql);
  void dropView(const QString &name);

  // Statement text with each '?' outside quotes replaced by the value as a
  // literal, quoted by the engine. Only for statements that cannot take
  // bound values (saved queries).
  QString inlineParams(const QString &sql, const Params &params) const;

  // Copies the whole database, decrypted with this key and encrypted with
  // newKey, into a new file (compaction and backup). Returns the key the
  // copy is keyed with (derived here, with the copy's own salt), which
  // opens it for its check without deriving it again.
  FileKey exportTo(const QString &path, const QByteArray &newKey);
  // The key this connection's file was opened with, which keys another
  // connection to the same file without deriving it again.
  FileKey fileKey() const { return key_; }
  // Attaches another encrypted file as schema, with whichever of the two
  // page sizes reads it; a missing or empty file becomes a new file of
  // kPageSize pages.
  void attachKeyed(const QString &schema, const QString &path, const QByteArray &key);

  QString cipherVersion() const;
  // The key's salt at the head of the main file, read through the
  // connection's own descriptor (a descriptor of the file opened and closed
  // beside the engine would drop its locks); empty when it cannot be read.
  QByteArray keySalt() const;
  // Whether the file at `path` holds byte for byte what this connection's
  // main file holds (its journal apart). This connection's file is read
  // through the engine's own descriptor: a second descriptor of it, once
  // closed, would drop the locks the engine holds on it.
  bool fileHoldsSameBytes(const QString &path) const;
  // Whether the main file's own bytes, as they stand, are a whole database:
  // its journal held no changes when this connection opened it, and nothing
  // has been written into the file since (a checkpoint copies the journal's
  // pages into it, each page written again under a fresh IV, so its bytes
  // are then no longer the ones the open found). A file equal to it is a
  // whole copy of the database as it was at the open, not a copy that left
  // changes behind in a journal.
  bool fileWholeSinceOpen() const;
  // Lets go of the pages the connection's cache holds and no statement
  // uses (they are read from the file again when next wanted), so a long
  // pass gives its memory back when it ends.
  void releaseCache();
  // Writes the pages the open transaction changed out of the cache (into
  // the file or its log, still uncommitted: a rollback undoes them as
  // ever), so that a smaller cache after it can let them go too.
  bool writeOutChangedPages();
  // The pages the connection has read from the file into its cache so far:
  // a count that only rises (but where a benchmark starts it again), told
  // apart by its rises.
  qint64 pagesRead() const;
  // For tests: while on, the most the engine's memory rose beside its page
  // cache while one statement that exec() runs ran (a journal of the
  // statement, a sort), in bytes; taking it starts the count again.
  void watchStatementMemory(bool on) { watchMemory_ = on; mostStatementMemory_ = 0; }
  qint64 takeMostStatementMemory() { return std::exchange(mostStatementMemory_, 0); }
  // The engine's collation of a column of a table of the file ("NOCASE",
  // "BINARY"); empty when there is no such column.
  QString columnCollation(const QString &table, const QString &column) const;
  // The most values one statement takes.
  int mostValues() const;

  // Called with each failure of a statement that concerns the file itself
  // (damaged pages, a full disk, a file that cannot be written), before it
  // is thrown; the owner of the connection tells the user and stops writing.
  using FaultHook = std::function<void(const Error &)>;
  void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
  // Builds the error of a failed statement, handing it to the fault hook
  // when it concerns the file.
  Error failure(int rc, const QString &text) const;
  // The error number (err::DiskFull, err::ReadOnly, err::Reserved for an
  // I/O error) of the last write into the file that failed, or 0 once a
  // later commit has reached the journal: a message can name what stopped
  // the work that just failed.
  int lastWriteFault() const { return lastWriteFault_; }
  // How many statements failed on this connection since it was opened, and
  // the engine's words of the last ("no such column: FNAME").
  int failureCount() const { return failures_; }
  const QString &lastFailure() const { return lastFailure_; }
  // The system's error number (errno) of that write, 0 when none was told.
  int lastWriteError() const { return lastWriteError_; }
  // Refuses every write from now on (reads go on), or allows them again.
  void setQueryOnly(bool on);
  // True while the background check of the whole file runs.
  bool checkPending() const { return wholeCheck_ != nullptr; }
  // Takes the background check's outcome when it has ended (the program
  // is told through the event loop; this does it at once): damage refuses
  // every write and goes to the fault hook.
  void settleWholeCheck();

  // Transaction depth (see sql::Transaction).
  int transactionDepth() const { return txDepth_; }

  // A watcher of the rows written through this connection into its own
  // file (the engine's update hook, shared by every watcher; the rows of
  // another file attached are not told, those of the file itself attached
  // again under another name are): told of each row an INSERT,
  // UPDATE or DELETE changes in a table it watches (op is SQLITE_INSERT,
  // SQLITE_UPDATE or SQLITE_DELETE; rowid is the row's after the change).
  // Nothing may be run on the connection from within changed. A DELETE
  // with no WHERE of a watched table deletes row by row, so that each row
  // is told; statements kept from before the first watcher are prepared
  // again. One watcher per owner: watching again replaces it. While a
  // watcher lives, a table it keeps (those it watches, unless it says) is
  // neither dropped nor altered (the statement is refused: sql::Error) but
  // in an Upkeep scope.
  struct RowWatcher {
    std::function<bool(const char *table)> watches;
    std::function<void(int op, const char *table, qint64 rowid)> changed;
    std::function<bool(const char *table)> keeps = {};
  };
  void watchRows(const void *owner, RowWatcher watcher);
  void unwatchRows(const void *owner);
  bool watchesRows(const void *owner) const;
  // Deletes every row of the file's table `table` (of the main schema) at
  // once: the engine frees the table's and its indexes' pages whole rather
  // than taking each row out of them, and the watchers are told each row
  // deleted, in the order of their rowids, as a DELETE with no WHERE tells
  // them. Throws sql::Error as exec does, nothing told then.
  void emptyTable(const QString &table);
  // While one lives the watchers are told nothing: the file's own upkeep
  // (a column widened, its values copied into the column beside it, the
  // table rebuilt), which changes no value a record shows. Only in one is
  // the schema writable by statement (PRAGMA writable_schema, which alone
  // lets a statement write sqlite_master or sqlite_temp_master; a repair
  // reads a damaged schema so): the connection refuses it elsewhere, and
  // the last scope to end makes the schema read-only again, so that no
  // statement after it writes one.
  class Upkeep {
   public:
    explicit Upkeep(Database &db) : db_(db) { ++db_.upkeep_; }
    ~Upkeep() { db_.endUpkeep(); }
    Upkeep(const Upkeep &) = delete;
    Upkeep &operator=(const Upkeep &) = delete;

   private:
    Database &db_;
  };

  // A guard of the writes the process's connections make (one for the
  // process; every connection asks it as it prepares a statement, by what
  // the statement writes, however its text was put together): an INSERT
  // into, a DELETE from or an UPDATE of a table it names whole (but of the
  // columns it leaves free there), an UPDATE of a column it names (the
  // engine names each column a statement sets), or any INSERT into a table
  // whose inserts it names (OR REPLACE among them: the engine names the
  // table of an insert but no column, so a row put in is judged whole),
  // into the file of a connection it holds, is a guarded write, allowed
  // only while a Writer lives on the thread or inside the connection's
  // Upkeep. Anywhere else it is told (refused: what it writes, "UPDATE
  // PERSON.FNAME", and the statement), and with refuse set the statement is
  // refused (sql::Error). With holdScopes set (the test programs) a
  // guarded write inside a Writer is allowed only where the innermost
  // Writer's scope declares it, and a read of a column the guard names in
  // reads only inside a Scope that declares that read: anything else is
  // told naming the scope ("in the roll-over: UPDATE PERSON.FNAME") and
  // refused. A table whose removals it holds (named whole, or its deletes)
  // dropped or altered, or a row of it given another rowid or primary key
  // (which may replace the row holding it), is judged as a DELETE of it
  // ("DELETE W3, by DROP TABLE W3"). A statement kept from one scope is prepared again when it is
  // used in another or outside every one, so it is judged again.
  // Installed before the connections it holds are opened; names in any
  // letter case.
  struct WriteGuard {
    QHash<QString, QStringList> tables;   // every write of these, by table: but an UPDATE of the columns listed
    QHash<QString, QStringList> columns;  // an UPDATE of these columns, by table
    std::function<bool(const Database &db)> holds;
    std::function<void(const QString &write, const QString &statement)> refused;
    bool refuse = true;
    QStringList inserts;  // every INSERT into these tables
    QStringList deletes;  // every DELETE from these tables
    QStringList updates;  // every UPDATE of these tables
    QHash<QString, QStringList> reads;  // a read of these columns, by table
    bool holdScopes = false;
  };
  static void guardWrites(WriteGuard guard);

  // What a scope does of what the guard holds, each as the engine names it:
  // "INSERT T", "DELETE T", "UPDATE T" (any column), "UPDATE T.C" and
  // "READ T.C" (names in any letter case), or "*", everything (a test
  // arranging its file). Made by the layer that knows the tables; it
  // outlives every scope opened with it.
  class Declaration {
   public:
    Declaration(QString name, const QStringList &does);
    const QString &name() const { return name_; }
    // Whether it names the engine's action on the table (and column).
    bool covers(int action, const char *table, const char *column) const;
    bool writes() const { return writes_; }

   private:
    QString name_;
    std::unordered_map<std::string, bool> does_;  // "update t.c", "update t.*", "insert t", "delete t", "read t.c"
    bool writes_ = false;
    bool all_ = false;
  };
  // While one lives on a thread, the guarded writes of its connections are
  // allowed, those its declaration names where the guard holds scopes to
  // them, and the held reads it declares.
  class Writer {
   public:
    explicit Writer(const Declaration &does);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    // True while a Writer lives on this thread.
    static bool open();
  };

 private:
  // The engine's own handle, for the connection's own classes
  // (platform/sqlengine.h) and no caller above them: a raw statement or
  // blob written through it would pass every watcher.
  sqlite3 *handle() const { return db_; }
  friend class Engine;
  friend class PageCacheScope;
  friend class Transaction;
  friend class Cursor;
  friend class ForwardCursor;
  friend class Statement;
  Database(sqlite3 *db, const QString &path);
  static std::unique_ptr<Database> openWith(const QString &path, const QByteArray &key, int flags,
                                            OpenCheck check = OpenCheck::KeyOnly, Access access = Access::Shared);
  [[noreturn]] void fail(int rc) const;
  // The engine's own checkpoint after a commit, at its default size.
  static constexpr int kCheckpointFrames = 1000;
  static int afterCommit(void *self, sqlite3 *raw, const char *schema, int frames);
  // A statement ready to step, with its values bound; the lease gives it
  // back (reset, values cleared) or finalizes it when it is not kept.
  class Lease;
  // schema, when asked, tells whether the statement changes the schema.
  Lease acquire(const QString &sql, const Params &params, bool *schema = nullptr) const;
  sqlite3_stmt *prepareNew(const QString &sql) const;
  void bindAll(Lease &lease, const Params &params) const;
  void bind(sqlite3_stmt *st, int index, const QVariant &value, TextSlots &texts) const;
  QString sampledIntegrityCheck(qint64 fileSize);

  // A kept statement (see sqllease.h).
  struct Cached;
  static constexpr int kCacheLimit = 256;
  // Kept statements by their text. A lease shares its statement's entry,
  // so it gives the statement back without looking the text up again, and
  // an entry dropped from the cache while in use lives until then.
  mutable std::unordered_map<QString, std::shared_ptr<Cached>> cache_;

  // Waits for the background check before a write; throws (err::Corrupt)
  // when it found damage.
  void holdForCheck() const;
  void checkFailed(const QString &result) const;

  mutable FaultHook faultHook_;
  mutable std::unique_ptr<WholeFileCheck> wholeCheck_;
  FileKey key_;
  // Lets the check's notice find this connection, or find it gone.
  std::shared_ptr<Database *> self_;
  sqlite3 *db_ = nullptr;
  QString path_;
  mutable int lastWriteFault_ = 0;
  mutable int failures_ = 0;
  mutable QString lastFailure_;
  mutable int lastWriteError_ = 0;
  int txDepth_ = 0;
  bool txFailed_ = false;
  static void rowChanged(void *self, int op, const char *schema, const char *table, long long rowid);
  static int authorize(void *self, int action, const char *a, const char *b, const char *schema, const char *trigger);
  // Whether a statement kept from the scopes it was prepared in may run
  // now without being judged again.
  bool keptStatementAllowed(const std::vector<const Declaration *> &scopes, bool upkeep) const;
  // The scopes open on the thread, the innermost last.
  static const std::vector<const Declaration *> &scopesOpen();
  // The text being prepared, for the guard's words, and whether the
  // statement prepared last did something allowed only in a scope.
  mutable const QString *preparing_ = nullptr;
  mutable bool guardedAsked_ = false;
  void endUpkeep();
  std::vector<std::pair<const void *, RowWatcher>> rowWatchers_;
  // The file itself attached again under another name: its rows are the
  // file's own (the schema, and the engine's name of its file).
  bool ownSchema(const char *schema);
  void list();
  void unlist();
  std::vector<std::pair<std::string, const char *>> ownSchemas_;
  // The file's device and inode, told apart from any other file's.
  std::pair<quint64, quint64> fileId_{0, 0};
  mutable bool dropping_ = false;  // the last right asked was a DROP TABLE's
  std::string emptying_;   // the table emptyTable empties, while it does
  int upkeep_ = 0;          // Upkeep scopes open
  bool schemaWritable_ = false;  // an Upkeep scope let the schema be written
  int pageSize_ = kPageSize;
  // The journal as the open found it, before this connection wrote; the
  // file's size and when it was last written, once opened; and whether a
  // checkpoint of this connection's has written pages into the file since.
  bool journalHeldFramesAtOpen_ = false;
  qint64 openedSize_ = -1;
  qint64 openedModifiedNs_ = -1;
  bool checkpointedFile_ = false;
  bool watchMemory_ = false;
  qint64 mostStatementMemory_ = 0;
};

// The page cache of a connection held at another size for as long as the
// scope lives (KiB), and set back as it was when it ends, also by an
// exception. The engine lets go of the pages beyond the new size at once,
// and the process gives their memory back; a sort in the scope keeps no
// more of its rows in memory than that size either.
class PageCacheScope {
 public:
  // The size for a pass that reads each row once: room for a sort's run
  // and the pages being read, not for the file.
  static constexpr int kReadOnceKib = 8192;

  PageCacheScope(Database &db, int kib);
  ~PageCacheScope();
  PageCacheScope(const PageCacheScope &) = delete;
  PageCacheScope &operator=(const PageCacheScope &) = delete;

 private:
  // Pages let go at the start of a scope beyond which they are given back.
  static constexpr int kGiveBackBytes = 1 << 20;
  Database &db_;
  qint64 before_ = 0;
  bool set_ = false;
};

}  // namespace sql
