#pragma once
// Running statements on the program's open database: what every module that
// reads or writes rows needs, and nothing of how the file is opened, proved,
// repaired or closed (data/dbobj.h), so that those can change without
// rebuilding every module.
// Execute answers True when the statement FAILED; failures are logged in
// SQLErrors. Values from outside always travel as bound parameters, so the
// log holds statement text with placeholders and never a value.
#include <QString>
#include <memory>
#include <optional>

#include "data/recordset.h"
#include "platform/sqldatabase.h"

class DbStatements {
 public:
  virtual std::optional<QueryDef> CreateQD(const QString &strName, const QString &strSQL,
                                           const sql::Params &params = {}) = 0;
  virtual std::optional<QueryDef> DeleteQD(const QString &name) = 0;
  virtual sql::Database *GetDBHandle() const = 0;
  // The open connection; throws error 91 (object not set) when none is open.
  virtual sql::Database &Connection() const = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Execute(const QString &strSQL, const QString &strFrom, const sql::Params &params = {}) = 0;
  // The cursors that read every row when they open hold them until they
  // close, each for the reason why (sql::Hold); a walk that reads each row
  // once, forward, takes OpenForward.
  virtual bool OpenDyn(Recordset &dyn, sql::Hold why, const QString &strSQL, const sql::Params &params = {}) = 0;
  virtual bool CloseDyn(Recordset &dyn) = 0;
  virtual bool OpenSnap(Recordset &snap, sql::Hold why, const QString &strSQL, const sql::Params &params = {}) = 0;
  virtual bool CloseSnap(Recordset &snap) = 0;
  virtual int GetNumberOfRowsAffected() const = 0;
  virtual bool CloseRecordSet(Recordset &recs) = 0;
  virtual bool OpenRecordSet(Recordset &recs, sql::Hold why, const QString &strSQL, int iSetType = 2,
                             const sql::Params &params = {}) = 0;
  bool OpenRecordSet(Recordset &recs, sql::Hold why, const QString &strSQL, const sql::Params &params) {
    return OpenRecordSet(recs, why, strSQL, 2, params);
  }
  // A read-only cursor that steps the rows (see sql::ForwardCursor), for a
  // walk that reads each row once, forward; fails as OpenSnap does.
  virtual bool OpenForward(std::unique_ptr<sql::ForwardCursor> &rows, const QString &strSQL,
                           const sql::Params &params = {}) = 0;
  virtual bool TableExists(const QString &name) const = 0;
  virtual int Exec(const QString &strSQL, const sql::Params &params = {}) = 0;
  // Logs a failed statement as Execute does (SQLErrors row, message for the
  // two engine errors that have one). For statements whose transaction was
  // undone: called after the undo, the log row is kept.
  virtual void LogFailure(int number, const QString &strSQL, const QString &strFrom) = 0;
  // Writes a statement that failed outside Execute (for example inside a
  // transaction that was undone) to SQLErrors, as Execute would have.
  virtual void LogFailedStatement(int number, const QString &strSQL, const QString &strFrom) = 0;

 protected:
  DbStatements() = default;
  ~DbStatements() = default;
  DbStatements(const DbStatements &) = delete;
  DbStatements &operator=(const DbStatements &) = delete;
};

// The statements of the process-wide database object.
DbStatements &db();
