#pragma once
// The one database object of the program: every statement runs through it.
// Execute answers True when the statement FAILED; failures are logged in
// SQLErrors. Values from outside always travel as bound parameters, so the
// log holds statement text with placeholders and never a value.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "data/recordset.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"

class DBObj {
 public:
  // Why the last OpenDB failed.
  enum class OpenFailure {
    None,
    Missing,        // no file at the name
    NotDatabase,    // empty, not a database, or not one of the program's
    OtherPassword,  // a database keyed with another of the program's passwords
    Damaged,        // the key opens it, but pages are damaged
    CannotWrite,    // a read-only file or folder, a full disk
    Other,
  };

  // The process-wide instance, created on first reference.
  static DBObj &Instance();
  // Ends the instance (closing its database); the next reference makes a
  // new one. Called at program end and between tests.
  static void DestroyInstance();

  DBObj() = default;
  ~DBObj();
  DBObj(const DBObj &) = delete;
  DBObj &operator=(const DBObj &) = delete;

  std::optional<QueryDef> CreateQD(const QString &strName, const QString &strSQL, const sql::Params &params = {});
  std::optional<QueryDef> DeleteQD(const QString &name);
  void DatabaseName(const QString &NewDBName);
  // Opens the file named by DatabaseName, proving it whole before
  // anything is written to it. A file that is refused is left as it is;
  // the user is told why (except for a missing file, which the callers
  // word for themselves), and a damaged file is offered its repair.
  bool OpenDB();
  OpenFailure LastOpenFailure() const { return openFailure_; }
  // Rebuilds a damaged file from what can be read, telling the user how
  // it went. True when the file was repaired (or needed nothing).
  static bool RepairDatabaseFile(const QString &path);
  // What happens after the user chose to repair a file found damaged while
  // it was in use (the shell closes its windows, repairs and ends the
  // program); without one the file is only kept from further writes.
  static void SetRepairOffer(std::function<void(const QString &path)> repair);
  // True once damage was found in the open file: nothing more is written.
  bool IsDamaged() const { return damaged_; }
  sql::Database *GetDBHandle() const { return db_.get(); }
  // The open connection; throws error 91 (object not set) when none is open.
  sql::Database &Connection() const;
  void CloseDB();
  bool Execute(const QString &strSQL, const QString &strFrom, const sql::Params &params = {});
  bool OpenDyn(Recordset &dyn, const QString &strSQL, const sql::Params &params = {});
  bool CloseDyn(Recordset &dyn);
  bool OpenSnap(Recordset &snap, const QString &strSQL, const sql::Params &params = {});
  bool CloseSnap(Recordset &snap);
  int GetNumberOfRowsAffected() const;
  bool CloseRecordSet(Recordset &recs);
  bool OpenRecordSet(Recordset &recs, const QString &strSQL, int iSetType = 2, const sql::Params &params = {});
  bool OpenRecordSet(Recordset &recs, const QString &strSQL, const sql::Params &params) {
    return OpenRecordSet(recs, strSQL, 2, params);
  }
  // A read-only cursor that steps the rows (see sql::ForwardCursor), for a
  // walk that reads each row once, forward; fails as OpenSnap does.
  bool OpenForward(std::unique_ptr<sql::ForwardCursor> &rows, const QString &strSQL, const sql::Params &params = {});
  QString GetDBName() const { return name_; }
  QString GetConnect() const { return connect_; }
  bool TableExists(const QString &name) const;
  int Exec(const QString &strSQL, const sql::Params &params = {});
  // Logs a failed statement as Execute does (SQLErrors row, message for the
  // two engine errors that have one). For statements whose transaction was
  // undone: called after the undo, the log row is kept.
  void LogFailure(int number, const QString &strSQL, const QString &strFrom);
  // The W-2c import's staging table, empty; False when it was not made
  // (for instance because it exists).
  bool CreateY14W2C();
  // Writes a statement that failed outside Execute (for example inside a
  // transaction that was undone) to SQLErrors, as Execute would have.
  void LogFailedStatement(int number, const QString &strSQL, const QString &strFrom);

  bool IsOpen() const { return open_; }
  int SnapshotCount() const { return snapCount_; }
  int RecordsetCount() const { return recCount_; }

 private:
  friend struct DBObjTestAccess;
  bool OpenCursor(Recordset &out, const QString &strSQL, const sql::Params &params, sql::CursorKind kind,
                  const char *notOpenMessage, int &count);
  void ShowDbError(int number) const;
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
  QString connect_;
  std::optional<QueryDef> lastQD_;
  OpenFailure openFailure_ = OpenFailure::None;
  bool damaged_ = false;
  QList<int> faultsTold_;  // write failures already named since the open
};

// Shorthand for the process-wide database object.
inline DBObj &db() { return DBObj::Instance(); }
