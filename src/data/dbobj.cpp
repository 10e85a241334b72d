#include "data/dbobj.h"

#include "data/appinfo.h"
#include "platform/prompt.h"

namespace {

std::unique_ptr<DBObj> &instanceSlot() {
  static std::unique_ptr<DBObj> slot;
  return slot;
}

// The old run time's "object variable not set", for work on a closed object.
constexpr int kObjectNotSet = 91;

void plainMessage(const QString &text) { prompt::msgBox(text, prompt::OKOnly, appinfo::kAppTitle); }

}  // namespace

DBObj &DBObj::Instance() {
  auto &slot = instanceSlot();
  if (!slot) slot = std::make_unique<DBObj>();
  return *slot;
}

void DBObj::DestroyInstance() { instanceSlot().reset(); }

DBObj::~DBObj() {
  try {
    CloseDB();
  } catch (...) {
  }
}

void DBObj::DatabaseName(const QString &NewDBName) {
  if (open_) {
    plainMessage(QStringLiteral("Application Error: The Database object is already open!"));
    return;
  }
  name_ = NewDBName;
}

bool DBObj::OpenDB() {
  if (open_) return true;
  try {
    db_ = sql::Database::open(name_, appinfo::DatabasePassword());
  } catch (const sql::Error &e) {
    db_.reset();
    ShowDbError(e.number());
    return false;
  }
  // The engine's own report of the connection, without the secret in it.
  connect_ = QStringLiteral(";pwd=********");
  open_ = true;
  return true;
}

void DBObj::CloseDB() {
  if (!open_) return;
  db_->close();
  db_.reset();
  open_ = false;
  name_.clear();
}

void DBObj::ShowDbError(int number) const {
  if (number == sql::err::DatabaseExists) {
    plainMessage(QStringLiteral("The Database ") + name_ + QStringLiteral(" already exists. Please choose another name."));
  } else if (number == sql::err::InvalidOperation) {
    plainMessage(QStringLiteral("The Database ") + name_ +
                 QStringLiteral(" reports an invalid operation.  Please investigate"));
  }
}

bool DBObj::Execute(const QString &strSQL, const QString &strFrom, const sql::Params &params) {
  int number = 0;
  if (!open_ || !db_) {
    number = kObjectNotSet;
  } else {
    try {
      db_->exec(strSQL, params);
      return false;
    } catch (const sql::Error &e) {
      number = e.number();
    }
  }
  LogFailure(number, strSQL, strFrom);
  return true;
}

void DBObj::LogFailure(int number, const QString &strSQL, const QString &strFrom) {
  LogFailedStatement(number, strSQL, strFrom);
  ShowDbError(number);
}

int DBObj::Exec(const QString &strSQL, const sql::Params &params) {
  if (!open_ || !db_) return kObjectNotSet;
  try {
    db_->exec(strSQL, params);
    return 0;
  } catch (const sql::Error &e) {
    return e.number();
  }
}

bool DBObj::OpenCursor(Recordset &out, const QString &strSQL, const sql::Params &params, sql::CursorKind kind,
                       const char *notOpenMessage, int &count) {
  if (!open_) {
    plainMessage(QString::fromLatin1(notOpenMessage));
    return false;
  }
  if (strSQL.isEmpty()) return false;
  try {
    out = db_->query(strSQL, params, kind);
  } catch (const sql::Error &e) {
    ShowDbError(e.number());
    return false;
  }
  ++count;
  return true;
}

bool DBObj::OpenSnap(Recordset &snap, const QString &strSQL, const sql::Params &params) {
  return OpenCursor(snap, strSQL, params, sql::CursorKind::Snapshot,
                    "Trying to open a snapshot when the database is not open!", snapCount_);
}

bool DBObj::OpenDyn(Recordset &dyn, const QString &strSQL, const sql::Params &params) {
  return OpenCursor(dyn, strSQL, params, sql::CursorKind::Dynaset,
                    "Trying to open a dynaset when the database is not open!", dynCount_);
}

bool DBObj::OpenRecordSet(Recordset &recs, const QString &strSQL, int iSetType, const sql::Params &params) {
  return OpenCursor(recs, strSQL, params, static_cast<sql::CursorKind>(iSetType),
                    "Trying to open a record set when the database is not open!", recCount_);
}

namespace {
bool closeCursor(Recordset &cursor, int &count) {
  --count;
  if (!cursor) throw sql::Error(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
  cursor->close();
  cursor.reset();
  return true;
}
}  // namespace

bool DBObj::CloseSnap(Recordset &snap) { return closeCursor(snap, snapCount_); }

bool DBObj::CloseDyn(Recordset &dyn) { return closeCursor(dyn, dynCount_); }

bool DBObj::CloseRecordSet(Recordset &recs) {
  if (recCount_ < 0) return true;
  --recCount_;
  if (recs) recs->close();
  recs.reset();
  return true;
}

int DBObj::GetNumberOfRowsAffected() const { return db_ ? db_->changes() : 0; }

bool DBObj::TableExists(const QString &name) const {
  if (!db_) throw sql::Error(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
  const QStringList names = db_->tableNames();
  for (const auto &t : names) {
    if (t == name) return true;
  }
  return false;
}

std::optional<QueryDef> DBObj::CreateQD(const QString &strName, const QString &strSQL, const sql::Params &params) {
  if (!db_) return std::nullopt;
  try {
    const QString text = params.isEmpty() ? strSQL : db_->inlineParams(strSQL, params);
    db_->createView(strName, text);
    lastQD_ = QueryDef{strName, text};
    return lastQD_;
  } catch (const sql::Error &e) {
    if (e.number() == sql::err::ObjectExists) {
      // The name is taken: drop the old query so that the next try succeeds.
      try {
        db_->dropView(strName);
      } catch (const sql::Error &) {
      }
    }
  }
  return std::nullopt;
}

std::optional<QueryDef> DBObj::DeleteQD(const QString &name) {
  if (!db_) throw sql::Error(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
  db_->dropView(name);
  return lastQD_;
}
