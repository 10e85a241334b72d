#pragma once
// The one database object of the program: it opens the file, proves it
// whole, repairs it and closes it; every statement runs through it (its
// statements are data/statements.h, which is what the modules include).
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"

class DBObj final : public DbStatements {
 public:
  // Why the last OpenDB failed.
  enum class OpenFailure {
    None,
    Missing,        // no file at the name
    NotDatabase,    // empty, not a database, or not one of the program's
    OtherPassword,  // a database keyed with another of the program's passwords
    Damaged,        // the key opens it, but pages are damaged
    CannotWrite,    // a read-only file or folder, a full disk
    InUse,          // another program has it open
    SymbolicLink,   // the name is a symbolic link, not the file
    HardLink,       // the file has another name beside this one
    Other,
  };

  // The process-wide instance, created on first reference.
  static DBObj &Instance();
  // Ends the instance (closing its database); the next reference makes a
  // new one. Called at program end and between tests; the end of the
  // application object calls it too. Without one the instance is never
  // destroyed: the process ends with its database open.
  static void DestroyInstance();

  DBObj() = default;
  ~DBObj();
  DBObj(const DBObj &) = delete;
  DBObj &operator=(const DBObj &) = delete;

  void DatabaseName(const QString &NewDBName);
  // Opens the file named by DatabaseName, proving it whole before
  // anything is written to it. A file that is refused is left as it is;
  // the user is told why (except for a missing file, which the callers
  // word for themselves), and a damaged file is offered its repair. With
  // sql::Access::Alone (the command-line tools) the file is taken to
  // this connection alone, and refused while another program has it open.
  bool OpenDB(sql::Access access = sql::Access::Shared);
  OpenFailure LastOpenFailure() const { return openFailure_; }
  // What the open's own check finds in the closed file at path, asking
  // nothing: pages it cannot read, tables not as the program's schema makes
  // them, data the program's keys cannot hold; each in words. Empty when
  // the program would open the file. The file is not the program's
  // database (a copy about to take its place), so opening it may write it.
  static QStringList FileFaults(const QString &path);
  // The same of a file the engine has just found whole, read on the
  // connection that checked it (a copy verified as it was made): neither
  // its check nor its key's derivation is run twice.
  static QStringList TableFaults(sql::Database &checked);
  // Where a Restore copies the backup before it takes the database's
  // place: beside it. One a run stopped before its end left is removed at
  // the next open.
  static QString RestoreCopyPath(const QString &database);
  // Rebuilds a damaged file from what can be read, telling the user how
  // it went. True when the file was repaired (or needed nothing).
  static bool RepairDatabaseFile(const QString &path);
  // What happens after the user chose to repair a file found damaged while
  // it was in use (the shell closes its windows, repairs and ends the
  // program); without one the file is only kept from further writes.
  static void SetRepairOffer(std::function<void(const QString &path)> repair);
  // The program's own schema, from which a repair remakes the tables whose
  // definitions a damaged file lost (basedb::ProgramSchema(), set by the
  // program at its start); without it those tables' rows are listed as
  // not placed.
  static void SetProgramSchema(QList<sql::SchemaObject> schema);
  // The program's definitions of a table and its indexes, from that
  // schema; none where it is not set or holds no such table.
  static QList<sql::SchemaObject> ProgramDefinitionsOf(const QString &table);
  // The program's own lists (basedb::ProgramListRows(), set with the
  // schema): a repair that makes one of them again fills it with them.
  static void SetProgramListRows(QMap<QString, QStringList> rows);
  // The tables the program makes in a file outside its schema (the e-file
  // records, efile::TablesMadeInFile(), set with the schema): the open
  // check takes them, and their indexes, for the program's own.
  static void SetTablesMadeOutsideSchema(QStringList tables);
  // The saved queries an earlier release made in the file itself, in the
  // definitions it made them by, of the file's database of that name
  // (print::EarlierQueries, set with the schema): the open check takes a
  // view of the file equal to one for the program's, and the open drops it.
  static void SetLeftViews(std::function<QList<sql::SchemaObject>(sql::Database &, const QString &)> views);
  // The program's return tables (formtable::ReturnTables(), set by the
  // program and its tools at their start), whose rows the open holds to
  // their payers (data/keyfaults.h).
  static void SetReturnTables(QStringList tables);
  // Each return table's column of the recipient's TIN (formtable::
  // RecipientTinColumns(), set with the return tables), which the open's
  // upkeep brings to the screens' form with his record (data/tinupkeep.h).
  static void SetRecipientTins(QHash<QString, QString> columns);
  // From now on each open, after its upkeep, tells `told` of every TIN a
  // statement writes into PERSON or a return's copy in another form
  // (Globals::WatchTinForms); the test programs fail the test so.
  static void SetTinFormCheck(std::function<void(const QString &where, const QString &tin)> told);
  // What an open of a file of an earlier version runs once, after the
  // columns its upkeep adds, in the one transaction that makes the file's
  // TypedHeld (Globals::UpgradeTypedHeld): the program's rebuild of the
  // rows that version built by a rule of its own, set at its start. False
  // (or a failed statement) undoes both, and the next open tries again.
  static void SetEarlierFileUpkeep(std::function<bool()> upkeep);
  // Notes the key's salt of the file at path (a whole database the program
  // opened, compacted or rebuilt): the file keeps it in its first page, and
  // where that page is lost a repair reads the other pages with the salt
  // noted. Not secret: the file holds it unenciphered. Without salt it is
  // read from the file, which no connection of the program may hold.
  static void NoteKeySalt(const QString &path, const QByteArray &salt = {});
  // The salt noted for the file at path, or empty.
  static QByteArray NotedKeySalt(const QString &path);
  // What runs after a file was rebuilt and the user told so, with what the
  // repair found (the program's review of the returns whose payee was lost,
  // set at its start). It runs on the repaired file opened as the program's
  // own: db() works on it, so that whatever it writes is held to the write
  // check as every write is, and it is closed again after. The name and the
  // cause of a failed open the repair ran under stay as they were. Without
  // the file open (it would not open, and the user was told why, or the
  // program's connection holds another) it does not run.
  static void SetRepairFollowUp(std::function<void(const QString &path, const sql::RepairNotes &notes)> followUp);
  // Why the last write into the open file failed, for the user ("the disk
  // is full", "the file is read-only"), or "" when none failed since the
  // last commit that reached the file.
  QString WriteFaultCause() const;
  // Why the last read of the open file failed, for the user, or "" when
  // none failed since the open; and how many failed (data/readfailure.h).
  QString ReadFaultCause() const;
  int ReadFaultCount() const { return db_ ? db_->failureCount() : 0; }
  // True once damage was found in the open file: nothing more is written.
  bool IsDamaged() const { return damaged_; }
  void CloseDB();
  QString GetDBName() const { return name_; }
  // The W-2c import's staging table, empty; False when it was not made
  // (for instance because it exists).
  bool CreateY14W2C();

  // The statements (see data/statements.h); reached through db().
  std::optional<QueryDef> CreateQD(const QString &strName, const QString &strSQL, const sql::Params &params) override;
  std::optional<QueryDef> DeleteQD(const QString &name) override;
  sql::Database *GetDBHandle() const override { return db_.get(); }
  sql::Database &Connection() const override;
  bool IsOpen() const override { return open_; }
  bool Execute(const QString &strSQL, const QString &strFrom, const sql::Params &params) override;
  bool OpenDyn(Recordset &dyn, sql::Hold why, const QString &strSQL, const sql::Params &params) override;
  bool CloseDyn(Recordset &dyn) override;
  bool OpenSnap(Recordset &snap, sql::Hold why, const QString &strSQL, const sql::Params &params) override;
  bool CloseSnap(Recordset &snap) override;
  int GetNumberOfRowsAffected() const override;
  bool CloseRecordSet(Recordset &recs) override;
  using DbStatements::OpenRecordSet;
  bool OpenRecordSet(Recordset &recs, sql::Hold why, const QString &strSQL, int iSetType,
                     const sql::Params &params) override;
  bool OpenForward(std::unique_ptr<sql::ForwardCursor> &rows, const QString &strSQL,
                   const sql::Params &params) override;
  bool TableExists(const QString &name) const override;
  int Exec(const QString &strSQL, const sql::Params &params) override;
  void LogFailure(int number, const QString &strSQL, const QString &strFrom) override;
  void LogFailedStatement(int number, const QString &strSQL, const QString &strFrom) override;

  int SnapshotCount() const { return snapCount_; }
  int RecordsetCount() const { return recCount_; }

 private:
  friend struct DBObjTestAccess;
  bool OpenCursor(Recordset &out, sql::Hold why, const QString &strSQL, const sql::Params &params, sql::CursorKind kind,
                  const char *notOpenMessage, int &count);
  void ShowDbError(int number) const;
  // Runs the repair's follow-up on the repaired file at path (see
  // SetRepairFollowUp).
  static void FollowRepair(const QString &path, const sql::RepairNotes &notes);
  // A statement failed on the file itself: damage stops every write and
  // offers the repair; a full disk or a read-only file is named.
  void OnFileFault(int number);
  void LogSQLError(int number, const QString &procedure, const QString &statement, const QString &from);

  std::unique_ptr<sql::Database> db_;
  bool open_ = false;
  QString name_;
  int dynCount_ = 0;
  int snapCount_ = 0;
  int recCount_ = 0;
  std::optional<QueryDef> lastQD_;
  OpenFailure openFailure_ = OpenFailure::None;
  bool damaged_ = false;
  QStringList faultsTold_;  // causes of write failures already named since the open
  QStringList keyFaults_;   // what the open found that the keys cannot hold (data/keyfaults.h)
  friend QStringList KeyFaults();
};
