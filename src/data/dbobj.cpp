#include "data/dbobj.h"

#include <unistd.h>
#include <utility>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/keyfaults.h"
#include "data/keyreferences.h"
#include "data/savefailure.h"
#include "data/filework.h"
#include "data/schemaupkeep.h"
#include "data/tinupkeep.h"
#include "platform/drives.h"
#include "platform/othernames.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/sqlfile.h"
#include "platform/sqlpages.h"
#include "platform/steps.h"

namespace {

// Never destroyed at exit: the object ends with the application object
// (see Instance), while all it reaches to close its database is there;
// after the statics of the process have gone, closing would reach them.
std::unique_ptr<DBObj> &instanceSlot() {
  static auto *slot = new std::unique_ptr<DBObj>;
  return *slot;
}

// The old run time's "object variable not set", for work on a closed object.
constexpr int kObjectNotSet = 91;

void plainMessage(const QString &text) { prompt::msgBox(text, prompt::OKOnly, appinfo::kAppTitle); }

const QString kCrLf = QStringLiteral("\r\n");

void refusal(const QString &text) { prompt::msgBox(text, prompt::OKOnly | prompt::Critical, appinfo::kAppTitle); }

void refuseDamaged(const QString &path) {
  refusal(QStringLiteral("The file ") + path + QStringLiteral(" is damaged or is not a ") + appinfo::kProductName +
          QStringLiteral(" database.") + kCrLf + QStringLiteral("The file has not been changed."));
}

// Why the database file cannot be written, for the user ("" when the
// failure is no such thing): the system's error of the failure first
// (systemError), then what the disk and the file show.
QString writeFault(const QString &path, int number, int systemError = 0) {
  if (number == sql::err::DiskFull) return QStringLiteral("the disk is full");
  if (const QString cause = platform::writeFailureCause(path, systemError); !cause.isEmpty()) return cause;
  const QFileInfo info(path);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  if (::access(folder.constData(), W_OK) != 0) return QStringLiteral("the folder is read-only");
  if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
    return QStringLiteral("the file is read-only");
  if (number == sql::err::ReadOnly) return QStringLiteral("the file is read-only");
  return {};
}

void refuseWrite(const QString &path, const QString &cause) {
  refusal(QStringLiteral("The database file cannot be written: ") + cause + QLatin1Char('.') + kCrLf +
          QDir::toNativeSeparators(path) + kCrLf + QStringLiteral("What was saved in it before is kept."));
}

// The cause an engine's failure names, where it concerns the disk: an I/O
// error with no cause the system or the disk tells is still the disk's.
QString diskCause(const QString &path, const sql::Error &e) {
  QString cause = writeFault(path, e.number(), e.systemError());
  if (cause.isEmpty() && e.diskWriteError())
    cause = QStringLiteral("the disk reported an error writing to it");
  return cause;
}

// A write fault held while a save that tells its own failure is under way
// (FaultToldBySave): its cause, and whether a SaveFailure named it since.
struct HeldFault {
  int saves = 0;
  QString cause;
  bool named = false;
};
HeldFault &heldFault() {
  static HeldFault held;
  return held;
}

QList<sql::SchemaObject> &programSchema() {
  static QList<sql::SchemaObject> schema;
  return schema;
}

QStringList &returnTables() {
  static QStringList tables;
  return tables;
}

QHash<QString, QString> &recipientTins() {
  static QHash<QString, QString> columns;
  return columns;
}

Globals::TinFormTold &tinFormCheck() {
  static Globals::TinFormTold told;
  return told;
}

std::function<bool()> &earlierFileUpkeep() {
  static std::function<bool()> upkeep;
  return upkeep;
}

// What the open file holds that the program's keys cannot: recipients and
// returns whose payer is not in it, a payer's recipient number held by
// more than one row, and a recipient's return number held by more than one.
QStringList keyFaultsOf(sql::Database &d) {
  QStringList out;
  const auto count = [&](const QString &statement) -> qint64 {
    try {
      return d.scalar(statement).toLongLong();
    } catch (const sql::Error &) {
      return 0;  // a table the file lacks holds none
    }
  };
  // The rows naming a payer the file lacks: the walk is over the distinct
  // payers of the table, each the next one after the last (a seek of the
  // index that leads with the payer's number, which the upkeep before this
  // made in a file that lacked it), and only the rows of a payer the file
  // does not hold are counted, so the open does not visit every row to
  // find none. The column is NOT NULL: every row's payer is among those
  // walked.
  const auto payerless = [&](const QString &table, const QString &column) -> qint64 {
    const QString t = sql::quoteIdentifier(table), k = sql::quoteIdentifier(column);
    return count(QStringLiteral("WITH RECURSIVE p(id) AS (SELECT MIN(%2) FROM %1 UNION ALL SELECT (SELECT MIN(%2) FROM %1 "
                                "WHERE %2 > p.id) FROM p WHERE p.id IS NOT NULL) "
                                "SELECT COALESCE(SUM((SELECT COUNT(*) FROM %1 r WHERE r.%2 = p.id)), 0) FROM p "
                                "WHERE p.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM COMPANY c WHERE c.CompanyID = p.id)")
                     .arg(t, k));
  };
  if (const qint64 n = payerless(QStringLiteral("PERSON"), QStringLiteral("CompanyID")))
    out << QStringLiteral("%1 recipients name a payer the file does not hold").arg(n);
  // The keys held by more than one row: a file holding none (every file
  // the program alone wrote) has as many distinct keys as rows, which one
  // read of the keys' index tells; only a file with surplus rows has them
  // counted key by key.
  const auto doubled = [&](const QString &table, const QString &key) -> qint64 {
    const QString t = sql::quoteIdentifier(table);
    if (count(QStringLiteral("SELECT (SELECT COUNT(*) FROM %1) - (SELECT COUNT(*) FROM (SELECT DISTINCT %2 FROM %1))")
                  .arg(t, key)) == 0)
      return 0;
    return count(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1)").arg(t, key));
  };
  if (const qint64 n = doubled(QStringLiteral("PERSON"), QStringLiteral("CompanyID, PersID")))
    out << QStringLiteral("%1 recipient numbers are each held by more than one recipient of their payer").arg(n);
  // Most of the return types a file holds none of: such a table is asked
  // nothing more.
  QStringList held;
  for (const QString &table : returnTables())
    if (count(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(sql::quoteIdentifier(table)))) held << table;
  for (const QString &table : held)
    if (const qint64 n = payerless(table, QStringLiteral("COMPFEDID")))
      out << QStringLiteral("%1 %2 returns name a payer the file does not hold").arg(n).arg(table);
  // A return's number held twice for one recipient: the screens show one
  // of the rows, the totals and the e-file count both.
  for (const QString &table : held)
    if (const qint64 n = doubled(table, QStringLiteral("COMPFEDID, PERSID, ID_CLIENT")))
      out << QStringLiteral("%1 %2 return numbers are each held by more than one %2 return of their recipient")
                 .arg(n)
                 .arg(table);
  return out;
}

QStringList &madeTables() {
  static QStringList tables;
  return tables;
}

std::function<QList<sql::SchemaObject>(sql::Database &, const QString &)> &leftViews() {
  static std::function<QList<sql::SchemaObject>(sql::Database &, const QString &)> views;
  return views;
}

QMap<QString, QStringList> &programListRows() {
  static QMap<QString, QStringList> rows;
  return rows;
}

// What the program's own upkeep and work tables make or change in a file,
// which the open check and the repair take for no damage.
sql::SchemaAllowances schemaAllowances() {
  // The imports' staging tables are made again by the import whenever it
  // finds them missing or in another layout.
  // TypedHeld is made by upkeep in a file of an earlier version (and is
  // held to the program's layout where the file has it), and so is every
  // index of the program's a file lacks. The TINs' shapes tell a repair
  // which of two exchanged columns holds the SSNs and which the EINs.
  const QString digit = QStringLiteral("[0-9]");
  const QString ssn = digit.repeated(3) + QLatin1Char('-') + digit.repeated(2) + QLatin1Char('-') + digit.repeated(4);
  const QString ein = digit.repeated(2) + QLatin1Char('-') + digit.repeated(7);
  const QString bare = digit.repeated(9), applied = QStringLiteral("APPLIED FOR");
  const QMap<QString, QStringList> shapes = {
      {QStringLiteral("PERSON.SSN"), {ssn, ein, bare, applied}},
      {QStringLiteral("PERSON.COMP_ID"), {ein, bare}},
      {QStringLiteral("COMPANY.COMP_ID"), {ein, bare}},
      {QStringLiteral("COMPANY.E_SSN"), {ssn, bare, applied}},
  };
  return {Globals::ColumnsUpkeepMakes(),
          Globals::ColumnsUpkeepChanges(),
          {QStringLiteral("y14")},
          shapes,
          programListRows(),
          {QLatin1String(Globals::kTypedHeldTable)},
          {{QLatin1String(Globals::kTypedHeldTable), Globals::kTypedHeldMark}},
          Globals::IndexesUpkeepMakes(programSchema()),
          filework::Definitions(),
          madeTables(),
          leftViews()};
}

// Every way the open file is not as the program keeps it, in words: its
// tables held to the program's schema.
QStringList programFaults(sql::Database &d) {
  QStringList out;
  if (programSchema().isEmpty()) return out;
  try {
    for (const sql::SchemaFault &f : sql::schemaFaults(d, programSchema(), schemaAllowances())) {
      out << f.text();
      // Lost rather than never made: what it held is said.
      if (f.kind == sql::SchemaFault::Kind::MissingTable &&
          f.table.compare(QLatin1String(Globals::kTypedHeldTable), Qt::CaseInsensitive) == 0)
        out.last() += QStringLiteral(", and with it the boxes typed on a W-3, W-3c or 1096 that it held for the "
                                     "payer's next row of their kind");
    }
  } catch (const sql::Error &) {
    out << QStringLiteral("the list of its tables could not be read");
  }
  return out;
}

std::function<void(const QString &, const sql::RepairNotes &)> &repairFollowUp() {
  static std::function<void(const QString &, const sql::RepairNotes &)> followUp;
  return followUp;
}

std::function<void(const QString &)> &repairOffer() {
  static std::function<void(const QString &)> offer;
  return offer;
}

// Where a repair rebuilds a file: beside it, so that the rebuilt copy
// takes its place in one rename.
QString rebuildPath(const QString &path) { return path + QStringLiteral(".rebuild"); }

// Where a repair keeps the damaged file: beside it, named with the time,
// "w2014-Damaged_2015-01-20--103000.mdb".
QString keptPath(const QString &path) {
  const QFileInfo info(path);
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd--HHmmss"));
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-Damaged_") + stamp + suffix);
}

// The damaged copies an earlier repair of the file kept: a repair keeps the
// file as it found it, and the copies of earlier damage go, so the folder
// holds one damaged copy, not one per repair.
void dropEarlierKept(const QString &path, const QString &kept) {
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  QDir folder = info.dir();
  for (const QString &name : folder.entryList({info.completeBaseName() + QStringLiteral("-Damaged_*") + suffix},
                                              QDir::Files | QDir::Hidden)) {
    const QString copy = folder.filePath(name);
    if (copy == kept) continue;
    try {
      sql::removeDatabaseFile(copy);
    } catch (const sql::FileError &) {
      // One that cannot be removed stays; the repair itself went well.
    }
  }
}

}  // namespace

DBObj &DBObj::Instance() {
  auto &slot = instanceSlot();
  if (!slot) {
    slot = std::make_unique<DBObj>();
    static const bool endsWithTheApplication = (qAddPostRoutine(&DBObj::DestroyInstance), true);
    Q_UNUSED(endsWithTheApplication);
  }
  return *slot;
}

void DBObj::DestroyInstance() { instanceSlot().reset(); }

DbStatements &db() { return DBObj::Instance(); }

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

void DBObj::SetRepairOffer(std::function<void(const QString &)> repair) { repairOffer() = std::move(repair); }

void DBObj::SetProgramSchema(QList<sql::SchemaObject> schema) { programSchema() = std::move(schema); }

QList<sql::SchemaObject> DBObj::ProgramDefinitionsOf(const QString &table) {
  QList<sql::SchemaObject> out;
  for (const sql::SchemaObject &o : programSchema())
    if ((o.type == QLatin1String("table") || o.type == QLatin1String("index")) &&
        o.table.compare(table, Qt::CaseInsensitive) == 0)
      (o.type == QLatin1String("table") ? out.prepend(o) : out.append(o));
  return out;
}

void DBObj::SetTablesMadeOutsideSchema(QStringList tables) { madeTables() = std::move(tables); }

void DBObj::SetLeftViews(std::function<QList<sql::SchemaObject>(sql::Database &, const QString &)> views) {
  leftViews() = std::move(views);
}

void DBObj::SetProgramListRows(QMap<QString, QStringList> rows) { programListRows() = std::move(rows); }

void DBObj::SetReturnTables(QStringList tables) { returnTables() = std::move(tables); }

void DBObj::SetRecipientTins(QHash<QString, QString> columns) { recipientTins() = std::move(columns); }

void DBObj::SetTinFormCheck(std::function<void(const QString &where, const QString &tin)> told) {
  tinFormCheck() = std::move(told);
}

void DBObj::SetEarlierFileUpkeep(std::function<bool()> upkeep) { earlierFileUpkeep() = std::move(upkeep); }

QStringList KeyFaults() {
  const DBObj &d = DBObj::Instance();
  return d.IsOpen() ? d.keyFaults_ : QStringList();
}

QString KeyFaultsSaid() {
  const QStringList faults = KeyFaults();
  if (faults.isEmpty()) return {};
  return QStringLiteral("The database holds rows its keys cannot reach: ") + faults.join(QStringLiteral("; ")) +
         QStringLiteral(". They are kept as they are; the program's commands do not reach them.");
}

namespace {

// The salts are noted one a file, by its whole name.
const QString kSaltSection = QStringLiteral("KeySalts");

QString saltKey(const QString &path) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A salt is noted with the file's name after it ("<salt in hex> <name>"),
// so that the salt of a file that is gone can be dropped.
constexpr int kSaltDigits = 32;

}  // namespace

void DBObj::NoteKeySalt(const QString &path, const QByteArray &given) {
  const QByteArray salt = given.isEmpty() ? sql::PageFile::saltOf(path) : given;
  if (salt.isEmpty()) return;
  const QString key = saltKey(path);
  // The list holds the files that are still there: the salts of those gone
  // (and those noted without their file's name) go.
  for (const QString &other : platform::settingKeys(appinfo::kAppTitle, kSaltSection)) {
    if (other == key) continue;
    const QString noted = platform::getSetting(appinfo::kAppTitle, kSaltSection, other);
    const QString file = noted.mid(kSaltDigits + 1);
    if (file.isEmpty() || saltKey(file) != other || !QFileInfo::exists(file))
      platform::deleteSetting(appinfo::kAppTitle, kSaltSection, other);
  }
  const QString value = QString::fromLatin1(salt.toHex()) + QLatin1Char(' ') + QFileInfo(path).absoluteFilePath();
  if (platform::getSetting(appinfo::kAppTitle, kSaltSection, key) == value) return;
  platform::saveSetting(appinfo::kAppTitle, kSaltSection, key, value);
}

QByteArray DBObj::NotedKeySalt(const QString &path) {
  const QByteArray salt = QByteArray::fromHex(
      platform::getSetting(appinfo::kAppTitle, kSaltSection, saltKey(path)).left(kSaltDigits).toLatin1());
  return salt.size() == kSaltDigits / 2 ? salt : QByteArray();
}

void DBObj::SetRepairFollowUp(std::function<void(const QString &, const sql::RepairNotes &)> followUp) {
  repairFollowUp() = std::move(followUp);
}

bool DBObj::OpenDB(sql::Access access) {
  if (open_) return true;
  openFailure_ = OpenFailure::None;
  damaged_ = false;
  faultsTold_.clear();
  const QByteArray key = appinfo::DatabasePassword();
  // A file the program could read but never save into is refused with its
  // cause, before the engine finds it out half-way through some work.
  if (QFileInfo(name_).isFile()) {
    if (const QString cause = writeFault(name_, 0); !cause.isEmpty()) {
      openFailure_ = OpenFailure::CannotWrite;
      refuseWrite(name_, cause);
      return false;
    }
  }
  try {
    // Nothing is written to the file (not even its journal turned to the
    // program's) until it has passed the checks below: a file refused, or
    // one whose repair is asked for, is as it was.
    db_ = sql::openUnwritten(name_, key, sql::OpenCheck::Integrity, access);
    // A keyed file without a single table is none of the program's: its
    // commands would find nothing to work on.
    if (db_->tableNames().isEmpty()) throw sql::Error(sql::err::UnrecognizedFormat, QStringLiteral("No tables."));
  } catch (const sql::Error &e) {
    // A full disk fails the open in many ways (a journal or its index that
    // cannot be made is an I/O error): it is named first.
    const auto refuseWithCause = [&](int) {
      const QString cause = platform::volumeNearlyFull(name_) ? QStringLiteral("the disk is full") : diskCause(name_, e);
      openFailure_ = cause.isEmpty() ? OpenFailure::Other : OpenFailure::CannotWrite;
      if (cause.isEmpty()) refuseDamaged(name_);
      else refuseWrite(name_, cause);
    };
    if (db_) {
      try {
        db_->close();
      } catch (...) {
      }
    }
    db_.reset();
    // A stored definition that does not read, in a file the key reads: a
    // page of its list of tables is damaged (the repair makes the table
    // again from the program's schema).
    const bool schemaDamaged = e.text().startsWith(QLatin1String("malformed database schema"), Qt::CaseInsensitive) &&
                               sql::PageFile(name_, key, NotedKeySalt(name_)).read();
    switch (schemaDamaged ? sql::err::Corrupt : e.number()) {
      case sql::err::FileNotFound:
        // There, but the engine cannot open it (or its journal) for writing.
        if (QFileInfo(name_).isFile()) refuseWithCause(e.number());
        else openFailure_ = OpenFailure::Missing;
        break;
      case sql::err::SymbolicLink:
        openFailure_ = OpenFailure::SymbolicLink;
        refusal(QStringLiteral("The database ") + QDir::toNativeSeparators(name_) +
                QStringLiteral(" is a symbolic link to ") + QDir::toNativeSeparators(QFileInfo(name_).symLinkTarget()) +
                QStringLiteral(", not the database file itself.") + kCrLf +
                QStringLiteral("Put the database file itself in its place. Nothing has been changed."));
        break;
      case sql::err::HardLink: {
        openFailure_ = OpenFailure::HardLink;
        const QStringList others = platform::OtherNamesOf(name_);
        const QString where = others.isEmpty() ? QStringLiteral("outside the folders near it")
                                               : others.join(QStringLiteral(", "));
        refusal(QStringLiteral("The database ") + QDir::toNativeSeparators(name_) +
                QStringLiteral(" has another name on this disk (a hard link), ") + where +
                QStringLiteral(": it is one file under two names.") + kCrLf +
                QStringLiteral("Work on it by one name only: remove the other name, or put a copy of the file in "
                               "its place. Nothing has been changed."));
        break;
      }
      case sql::err::Locked:
        openFailure_ = OpenFailure::InUse;
        refusal(QStringLiteral("The database ") + QDir::toNativeSeparators(name_) +
                QStringLiteral(" is in use by another program.") + kCrLf +
                QStringLiteral("Close it there and try again. The file has not been changed."));
        break;
      case sql::err::DiskFull:
      case sql::err::ReadOnly: {
        openFailure_ = OpenFailure::CannotWrite;
        const QString cause = diskCause(name_, e);
        refuseWrite(name_, cause.isEmpty() ? QStringLiteral("the file is read-only") : cause);
        break;
      }
      case sql::err::UnrecognizedFormat: {
        // The engine cannot tell a foreign key from foreign bytes; it can
        // tell whether the program's other password opens the file.
        const QByteArray shipped = appinfo::kShippedDatabasePassword.toUtf8();
        if (key != shipped && sql::Database::keyOpens(name_, shipped)) {
          openFailure_ = OpenFailure::OtherPassword;
          refusal(QStringLiteral("The database ") + name_ + QStringLiteral(" was saved with another password.") + kCrLf +
                  QStringLiteral("The file has not been changed."));
          break;
        }
        if (!sql::PageFile(name_, key, NotedKeySalt(name_)).firstPageLost()) {
          openFailure_ = OpenFailure::NotDatabase;
          refuseDamaged(name_);
          break;
        }
        // The file's first page is lost, the key's salt with it; the
        // other pages read with the salt it had: it is damaged.
        [[fallthrough]];
      }
      case sql::err::Corrupt:
        openFailure_ = OpenFailure::Damaged;
        if (prompt::msgBox(QStringLiteral("The database ") + name_ +
                               QStringLiteral(" is damaged: some of its data cannot be read.") + kCrLf +
                               QStringLiteral("Nothing has been written to it.") + kCrLf + kCrLf +
                               QStringLiteral("Do you want to repair it now?"),
                           prompt::YesNo | prompt::Exclamation, appinfo::kAppTitle) == prompt::Yes)
          RepairDatabaseFile(name_);
        break;
      default:
        // Whatever else stops the open (a file the engine cannot lock, a
        // journal it cannot make on a full disk), the user is told its
        // cause where it is known.
        refuseWithCause(e.number());
        break;
    }
    return false;
  } catch (const std::exception &) {
    db_.reset();
    openFailure_ = OpenFailure::Other;
    refuseDamaged(name_);
    return false;
  }
  // A table of the program's not as the program made it (a column
  // renamed, dropped or retyped from outside, a table or index dropped, a
  // view or trigger put under its name) fails or misleads every read and
  // write of it: the file is damaged, said as such, and offered the repair.
  if (!programSchema().isEmpty()) {
    const QStringList lacking = programFaults(*db_);
    if (!lacking.isEmpty()) {
      try {
        db_->close();
      } catch (...) {
      }
      db_.reset();
      openFailure_ = OpenFailure::Damaged;
      if (prompt::msgBox(QStringLiteral("The database ") + name_ +
                             QStringLiteral(" is damaged: its tables are not as the program made them: ") +
                             lacking.join(QStringLiteral("; ")) + QLatin1Char('.') + kCrLf +
                             QStringLiteral("Nothing has been written to it.") + kCrLf + kCrLf +
                             QStringLiteral("Do you want to repair it now?"),
                         prompt::YesNo | prompt::Exclamation, appinfo::kAppTitle) == prompt::Yes)
        RepairDatabaseFile(name_);
      return false;
    }
  }
  try {
    sql::takeJournal(*db_);
  } catch (const sql::Error &e) {
    // The journal's first write is the open's first: a disk that refuses
    // it is named.
    try {
      db_->close();
    } catch (...) {
    }
    db_.reset();
    const QString cause = platform::volumeNearlyFull(name_) ? QStringLiteral("the disk is full") : diskCause(name_, e);
    openFailure_ = cause.isEmpty() ? OpenFailure::Other : OpenFailure::CannotWrite;
    if (cause.isEmpty()) refuseDamaged(name_);
    else refuseWrite(name_, cause);
    return false;
  }
  open_ = true;
  if (const QByteArray salt = db_->keySalt(); !salt.isEmpty()) NoteKeySalt(name_, salt);
  db_->setFaultHook([this](const sql::Error &e) { OnFileFault(e.number()); });
  // What a run stopped before its end left of its work tables and saved
  // queries goes first, before any upkeep changes a table one of them is
  // over (a file holding none is not written, so only such a file waits
  // here for a background check of the whole file).
  try {
    filework::DropLeft(*db_, leftViews());
  } catch (const sql::Error &) {
    // Made fresh by the next unit that needs them.
  }
  // A file of an earlier version gets the columns and the indexes the
  // check above let it lack before anything reads them.
  Globals::UpgradeW3Typed();
  Globals::UpgradeTypedHeld(earlierFileUpkeep());
  Globals::UpgradeIndexes(programSchema());
  // Rows the keys cannot reach are named; the file opens, as the repair
  // could not tell whose they are. (Read once the indexes are there, which
  // the count seeks.)
  keyFaults_ = keyFaultsOf(*db_);
  if (!keyFaults_.isEmpty())
    prompt::msgBox(KeyFaultsSaid().replace(0, QStringLiteral("The database").size(), QStringLiteral("The database ") + name_),
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
  // The backup a Restore stopped before its end had copied goes with it.
  try {
    sql::removeDatabaseFile(RestoreCopyPath(name_));
  } catch (const sql::FileError &) {
    // Left for the next open; a Restore makes its copy anew.
  }
  // Once the TIN indexes are there, which its look-up seeks.
  Globals::UpgradeTinForms(recipientTins());
  // The check's triggers are a write, which on a file still under its
  // background check would wait for that check: such a file is not watched.
  if (tinFormCheck() && !db_->checkPending()) {
    try {
      Globals::WatchTinForms(*db_, recipientTins(), tinFormCheck());
    } catch (const sql::Error &e) {
      tinFormCheck()(QStringLiteral("the check of the TINs written"), e.text());
    }
  }
  return true;
}

QString DBObj::RestoreCopyPath(const QString &database) { return database + QStringLiteral(".restore"); }

QStringList DBObj::FileFaults(const QString &path) {
  QStringList out;
  try {
    auto d = sql::Database::open(path, appinfo::DatabasePassword(), sql::OpenCheck::Integrity, sql::Access::Alone);
    out = TableFaults(*d);
    d->close();
  } catch (const sql::Error &e) {
    out << sql::fittedFindings(e.text());
  }
  return out;
}

QStringList DBObj::TableFaults(sql::Database &checked) {
  try {
    if (checked.tableNames().isEmpty()) return {QStringLiteral("it holds no tables")};
    return programFaults(checked);
  } catch (const sql::Error &e) {
    return {sql::fittedFindings(e.text())};
  }
}

void DBObj::OnFileFault(int number) {
  if (!db_) return;
  if (number == sql::err::Corrupt) {
    if (damaged_) return;
    damaged_ = true;
    // What is written on damaged pages may be lost with them, and may
    // spread the damage: nothing more is written until the repair.
    db_->setQueryOnly(true);
    const bool repair =
        prompt::msgBox(QStringLiteral("The database ") + name_ +
                           QStringLiteral(" is damaged: some of its data cannot be read.") + kCrLf +
                           QStringLiteral("Nothing more will be written to it.") + kCrLf + kCrLf +
                           QStringLiteral("Do you want to repair it now?"),
                       prompt::YesNo | prompt::Exclamation, appinfo::kAppTitle) == prompt::Yes;
    if (repair && repairOffer()) repairOffer()(name_);
    return;
  }
  // Writes refused on purpose say nothing new, nor does a cause told before.
  if (damaged_) return;
  const QString cause = WriteFaultCause();
  if (cause.isEmpty() || faultsTold_.contains(cause)) return;
  faultsTold_ << cause;
  if (HeldFault &held = heldFault(); held.saves > 0) {
    held = {held.saves, cause, false};
    return;
  }
  refuseWrite(name_, cause);
}

QString DBObj::WriteFaultCause() const {
  if (!db_ || !db_->lastWriteFault()) return {};
  // Damage found keeps every write from the file on purpose.
  if (damaged_) return QStringLiteral("the database is damaged");
  // A disk that filled fails writes in many ways (an I/O error among them).
  if (db_->lastWriteFault() == sql::err::DiskFull || platform::volumeNearlyFull(name_))
    return QStringLiteral("the disk is full");
  if (const QString cause = writeFault(name_, db_->lastWriteFault(), db_->lastWriteError()); !cause.isEmpty())
    return cause;
  return db_->lastWriteFault() == sql::err::Reserved ? QStringLiteral("the disk reported an error writing to it")
                                                     : QString();
}

QString WriteFaultCause() {
  const QString cause = DBObj::Instance().WriteFaultCause();
  if (HeldFault &held = heldFault(); !cause.isEmpty() && held.cause == cause) held.named = true;
  return cause;
}

FaultToldBySave::FaultToldBySave() { ++heldFault().saves; }

FaultToldBySave::~FaultToldBySave() {
  HeldFault &held = heldFault();
  if (--held.saves > 0) return;
  const HeldFault told = std::exchange(held, {});
  if (!told.cause.isEmpty() && !told.named) refuseWrite(DBObj::Instance().GetDBName(), told.cause);
}

QString SaveFailure::text() const {
  const QString cause = WriteFaultCause();
  if (cause.isEmpty()) {
    // Not the disk: the failed unit's own cause, where a statement told one.
    if (const QString unit = UnitFailureCause(); !unit.isEmpty())
      return failed_ + QStringLiteral(": ") + unit + QStringLiteral(". Nothing was changed; please try again.");
    return failed_ + QStringLiteral(". Nothing was changed; please try again.");
  }
  return failed_ + QStringLiteral(": ") + cause + QStringLiteral(". Nothing was changed; what was saved before is kept.");
}

bool DBObj::RepairDatabaseFile(const QString &path) {
  QString failure;
  sql::RepairNotes notes;
  const QString kept = keptPath(path);
  bool repaired = false;
  try {
    // A whole file needs nothing; a damaged one is rebuilt from its rows
    // into a copy that must prove whole before it takes the file's place.
    // Any failure leaves the file exactly as it was.
    // A repair of a large file runs for a while, reading every page of it
    // and of the rebuilt copy: on a thread of its own, its steps named in
    // a window that paints and keeps every other window from input.
    steps::Shown shown(QStringLiteral("Repairing the database ") + path + QStringLiteral("..."));
    const QByteArray password = appinfo::DatabasePassword(), salt = NotedKeySalt(path);
    const QList<sql::SchemaObject> schema = programSchema();
    const sql::SchemaAllowances allowed = schemaAllowances();
    const QList<sql::KeyReference> references = keyrefs::ProgramReferences(schema);
    const QString rebuilt = rebuildPath(path);
    shown.waitFor([&] {
      repaired = sql::repairDatabaseFile(path, rebuilt, password, &notes, kept, schema, salt, allowed, references,
                                         [&shown](const QString &step) { shown.step(step); });
    });
    if (repaired) NoteKeySalt(path);
  } catch (const sql::FileError &e) {
    failure = e.text();
  } catch (const sql::Error &e) {
    failure = e.text();
  } catch (...) {
    failure = QStringLiteral("The file could not be read.");
  }
  if (!failure.isEmpty()) {
    prompt::msgBox(QStringLiteral("The database ") + path + QStringLiteral(" could not be repaired.") + kCrLf + failure +
                       kCrLf + kCrLf + QStringLiteral("The file has not been changed."),
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
    return false;
  }
  // Rebuilt, but still damaged by the open check's measure: said so, and
  // what is left named first.
  QString text = notes.stillDamaged.isEmpty()
                     ? appinfo::kAppTitle + QStringLiteral(" database is repaired.") + kCrLf + QStringLiteral("Please re-open the ") +
                           appinfo::kAppTitle + QStringLiteral(" program.")
                     : QStringLiteral("The database ") + path + QStringLiteral(" was rebuilt, but it is still damaged: ") +
                           notes.stillDamaged.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.keysRestored.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These key columns were missing and were made again with their values: ") +
            notes.keysRestored.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.definitionsRedone.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These were not as the program defines them and were made again so: ") +
            notes.definitionsRedone.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.tablesMadeEmpty.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These tables were missing and were made again, empty: ") +
            notes.tablesMadeEmpty.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.tablesReadBack.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These tables were missing under their names and were made again with the rows "
                                           "the file kept under another: ") +
            notes.tablesReadBack.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.listsRefilled.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These lists of the program's were missing and were made again with its own "
                                           "rows: ") +
            notes.listsRefilled.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.indexesRedone.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These indexes were missing or not the program's and were made again: ") +
            notes.indexesRedone.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.leftOut.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These were left out (they are only in the damaged file kept): ") +
            notes.leftOut.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (!notes.damagedTables.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("Rows on damaged pages of these tables could not be read and are missing: ") +
            notes.damagedTables.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.foundAgain.isEmpty())
    text += kCrLf + kCrLf +
            QStringLiteral("Pages that led to the rows of these tables were damaged; the rows of their pages still "
                           "whole were all put back: ") +
            notes.foundAgain.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.schemaRebuilt.isEmpty())
    text += kCrLf + kCrLf +
            QStringLiteral("The file's list of its tables was damaged. These tables were made again from the program's "
                           "own layout and given the rows found for them: ") +
            notes.schemaRebuilt.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.columnsAdded.isEmpty())
    text += kCrLf + kCrLf +
            QStringLiteral("These columns the program reads were missing and were made again, empty (values the file "
                           "keeps under another name stay there, unread): ") +
            notes.columnsAdded.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!notes.unplaced.isEmpty())
    text += kCrLf + kCrLf + QStringLiteral("These could not be placed in any table and are only in the damaged file kept: ") +
            notes.unplaced.join(QStringLiteral("; ")) + QLatin1Char('.');
  if (repaired) {
    dropEarlierKept(path, kept);
    text += kCrLf + kCrLf + QStringLiteral("The damaged file was kept as ") + QDir::toNativeSeparators(kept) +
            QLatin1Char('.');
  }
  prompt::msgBox(text, prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
  if (repaired && repairFollowUp()) FollowRepair(path, notes);
  return true;
}

void DBObj::FollowRepair(const QString &path, const sql::RepairNotes &notes) {
  DBObj &program = Instance();
  // A repair runs on a closed file; the open below never repairs again
  // (the file was just rebuilt whole), and a follow-up never nests.
  static bool following = false;
  if (program.open_ || following) return;
  // Whatever way the follow-up ends, the connection closes and the program
  // reads as it did before it.
  struct Restore {
    DBObj &program;
    const QString name;
    const OpenFailure failure;
    ~Restore() {
      program.CloseDB();
      program.name_ = name;
      program.openFailure_ = failure;
      following = false;
    }
  } restore{program, program.name_, program.openFailure_};
  following = true;
  program.name_ = path;
  if (program.OpenDB()) repairFollowUp()(path, notes);
}

void DBObj::CloseDB() {
  if (!open_) return;
  keyFaults_.clear();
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

bool DBObj::OpenCursor(Recordset &out, sql::Hold why, const QString &strSQL, const sql::Params &params,
                       sql::CursorKind kind, const char *notOpenMessage, int &count) {
  if (!open_) {
    plainMessage(QString::fromLatin1(notOpenMessage));
    return false;
  }
  if (strSQL.isEmpty()) return false;
  try {
    out = db_->query(why, strSQL, params, kind);
  } catch (const sql::Error &e) {
    ShowDbError(e.number());
    return false;
  }
  ++count;
  return true;
}

bool DBObj::OpenForward(std::unique_ptr<sql::ForwardCursor> &rows, const QString &strSQL, const sql::Params &params) {
  if (!open_) {
    plainMessage(QStringLiteral("Trying to open a snapshot when the database is not open!"));
    return false;
  }
  if (strSQL.isEmpty()) return false;
  try {
    rows = db_->forwardQuery(strSQL, params);
  } catch (const sql::Error &e) {
    ShowDbError(e.number());
    return false;
  }
  return true;
}

QString DBObj::ReadFaultCause() const {
  if (!db_ || db_->failureCount() == 0) return {};
  // The engine names what the file lacks; the user is told it as such.
  const QString &text = db_->lastFailure();
  for (const auto &[said, cause] :
       {std::pair{QStringLiteral("no such column: "), QStringLiteral("the file has no column %1, which the program reads")},
        std::pair{QStringLiteral("no such table: "), QStringLiteral("the file has no table %1, which the program reads")}}) {
    const qsizetype at = text.indexOf(said, 0, Qt::CaseInsensitive);
    if (at >= 0) return cause.arg(text.mid(at + said.size()).section(QLatin1Char(' '), 0, 0));
  }
  return damaged_ ? QStringLiteral("the file is damaged") : text;
}

bool DBObj::OpenSnap(Recordset &snap, sql::Hold why, const QString &strSQL, const sql::Params &params) {
  return OpenCursor(snap, why, strSQL, params, sql::CursorKind::Snapshot,
                    "Trying to open a snapshot when the database is not open!", snapCount_);
}

bool DBObj::OpenDyn(Recordset &dyn, sql::Hold why, const QString &strSQL, const sql::Params &params) {
  return OpenCursor(dyn, why, strSQL, params, sql::CursorKind::Dynaset,
                    "Trying to open a dynaset when the database is not open!", dynCount_);
}

bool DBObj::OpenRecordSet(Recordset &recs, sql::Hold why, const QString &strSQL, int iSetType,
                          const sql::Params &params) {
  return OpenCursor(recs, why, strSQL, params, static_cast<sql::CursorKind>(iSetType),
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

sql::Database &DBObj::Connection() const {
  if (!db_) throw sql::Error(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
  return *db_;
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
