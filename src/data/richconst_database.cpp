#include "data/richconst_database.h"

#include <sys/stat.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/statements.h"
#include "data/vbconst.h"
#include "platform/prompt.h"
#include "platform/outputfile.h"
#include "platform/sqlfile.h"
#include "platform/steps.h"

namespace richconst {

namespace {

MainWindowCommands &commands() {
  static MainWindowCommands c;
  return c;
}

void run(const std::function<void()> &command) {
  if (command) command();
}

const QString kCrLf = QStringLiteral("\r\n");

QString backupFolder() { return VBConst::AppPath() + QStringLiteral("Backup/"); }

// The database in use, or the one last set for opening when none is open.
QString workingFile() {
  const QString name = DBObj::Instance().GetDBName();
  return name.isEmpty() ? Globals::DatabasePath : name;
}

bool sameFile(const QString &a, const QString &b) {
  const QFileInfo fa(a), fb(b);
  // One file under two names (a hard link) is one file: by its device and
  // its number on it.
  struct stat sa {}, sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool sameName(const QString &a, const QString &b) {
  const QFileInfo fa(a), fb(b);
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// After a failed backup or restore: the working file is whole, so it is
// opened again and the main window returns to its working state.
void reopen(const QString &path) {
  if (db().IsOpen()) return;
  DBObj::Instance().DatabaseName(path);
  if (!DBObj::Instance().OpenDB()) return;
  try {
    if (commands().SetDatabaseOpenState) commands().SetDatabaseOpenState(-1);
  } catch (...) {
  }
  run(commands().ResetTitle);
}

}  // namespace

void SetMainWindowCommands(MainWindowCommands c) { commands() = std::move(c); }

QString ProposedBackupName(const QDateTime &when) {
  return backupFolder() + appinfo::kProductName + QStringLiteral("-Bkp_") +
         when.toString(QStringLiteral("yyyy-MM-dd--HHmm")) + QStringLiteral(".bkp");
}

std::optional<QString> KeepBackup(QString *why) {
  QDir().mkpath(backupFolder());
  const QDateTime now = QDateTime::currentDateTime();
  QString path = ProposedBackupName(now);
  path.insert(path.size() - 4, now.toString(QStringLiteral("ss")));
  // Two kept in one second are two files: the later is numbered, never
  // refused for the name of the first.
  const QString stem = path.left(path.size() - 4), suffix = path.right(4);
  for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QLatin1Char('-') + QString::number(n) + suffix;
  QString cause;
  try {
    platform::OutputFile out(path, platform::OutputKind::Database);
    if (!out.open(&cause)) throw sql::FileError(cause);
    // The engine writes the copy from what the file holds, its log of
    // recent changes included, into the part file the road made.
    const sql::FileKey copyKey = db().Connection().exportTo(out.partPath(), appinfo::DatabasePassword());
    if (!sql::verifyDatabaseFile(out.partPath(), copyKey.bytes(), &cause))
      throw sql::FileError(QStringLiteral("The backup %1 is not whole: %2").arg(path, cause));
    if (!out.commit(&cause)) throw sql::FileError(cause);
  } catch (const std::exception &e) {
    if (why) *why = QStringLiteral("No backup could be kept in %1: %2").arg(path, QString::fromStdString(e.what()));
    return std::nullopt;
  }
  return path;
}

bool OpenDatabase(const QString &) {
  bool result = true;
  try {
    Globals::DatabasePath = VBConst::AppPath() + appinfo::kDatabaseFile;
    DBObj::Instance().DatabaseName(Globals::DatabasePath);
    if (DBObj::Instance().OpenDB()) {
      if (commands().SetDatabaseOpenState) commands().SetDatabaseOpenState(-1);
    } else {
      result = false;
      // A file that is there but refused has had its own message.
      if (DBObj::Instance().LastOpenFailure() == DBObj::OpenFailure::Missing)
        prompt::msgBox(QStringLiteral("Please save the ") + appinfo::kProductName +
                         QStringLiteral(" database (w2014.mdb) in the same directory with the program."),
                     prompt::Information, appinfo::kAppTitle);
    }
  } catch (...) {
    // A run-time error ends the routine; the result stays as it stood.
  }
  return result;
}

void BackupDatabase() {
  Globals::BackupDone = false;
  QDir().mkpath(backupFolder());
  const QString title = QStringLiteral("Back up ") + appinfo::kProductName + QStringLiteral(" Database");
  const QString proposed = ProposedBackupName(QDateTime::currentDateTime());
  const auto chosen = prompt::saveFileName(title, backupFolder(), QStringLiteral("Database Backup (*.bkp)"),
                                           QFileInfo(proposed).fileName(), false);
  if (!chosen) return;
  QString destination = *chosen;
  if (QFileInfo(destination).suffix().isEmpty()) destination += QStringLiteral(".bkp");
  // A backup takes the place of no file (a file there may be a database),
  // nor is it written over the database in use: told before anything closes.
  if (const auto refusal = platform::OutputRefusal(destination, platform::OutputKind::Database)) {
    prompt::msgBox(appinfo::kProductName + QStringLiteral(" database could not be backed up to: ") + kCrLf +
                       destination + kCrLf + *refusal + kCrLf + kCrLf +
                       QStringLiteral("Choose a name no file has. Your database is unchanged."),
                   prompt::Critical, appinfo::kAppTitle);
    return;
  }

  const QString source = workingFile();
  // The work holds the program until it ends: the user sees from his click
  // on that it has begun, and the dialog he clicked goes from the screen.
  std::optional<steps::Shown> shown(std::in_place, QStringLiteral("Backing up the database to ") + destination +
                                                       QStringLiteral("..."),
                                    steps::When::AtOnce);
  shown->step(QStringLiteral("Closing the windows and the database"));
  run(commands().mnuClose_Click);
  // A window kept open for its unsaved edits keeps the file open under it:
  // the user stayed, and nothing is copied or closed.
  if (db().IsOpen()) return;
  shown->step(QStringLiteral("Compacting the database"));
  run(commands().mnuCompact_Click);
  shown->step(QStringLiteral("Copying the database and checking the copy"));

  try {
    if (sameFile(source, destination))
      throw sql::FileError(QStringLiteral("A backup cannot take the place of the database in use."));
    platform::OutputFile out(destination, platform::OutputKind::Database);
    QString why;
    if (!out.open(&why)) throw sql::FileError(why);
    // The copy's whole check off this thread, the progress window painted.
    sql::copyVerifiedDatabase(source, out, appinfo::DatabasePassword(),
                              [&shown](const std::function<void()> &check) { shown->waitFor(check); });
    if (!out.commit(&why)) throw sql::FileError(why);
  } catch (const std::exception &e) {
    shown.reset();
    reopen(source);
    prompt::msgBox(appinfo::kProductName + QStringLiteral(" database could not be backed up to: ") + kCrLf +
                       destination + kCrLf + QString::fromStdString(e.what()) + kCrLf + kCrLf +
                       QStringLiteral("Your database is unchanged."),
                   prompt::Critical, appinfo::kAppTitle);
    return;
  }
  shown.reset();
  Globals::BackupDone = true;
  prompt::msgBox(appinfo::kProductName + QStringLiteral(" database has been saved as: ") + kCrLf + destination + kCrLf +
                     appinfo::kProductName + QStringLiteral(" program is now closed. "),
                 prompt::OKOnly, appinfo::kAppTitle);
  run(commands().mnuExit_Click);
}

namespace {

// Where a Restore keeps the database it replaces: beside it, named with
// the time, "w2014-Replaced_2015-01-20--103000.mdb".
QString replacedPath(const QString &database) {
  const QFileInfo info(database);
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd--HHmmss"));
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-Replaced_") + stamp);
  // Two replaced in one second are two files: the later is numbered.
  QString path = stem + suffix;
  for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QLatin1Char('-') + QString::number(n) + suffix;
  return path;
}

// The closed database copied byte for byte to kept, by the road every
// output takes (on the disk, owner-only), before the copy takes its place.
void keepReplaced(const QString &database, const QString &kept) {
  platform::OutputFile out(kept, platform::OutputKind::Database);
  QString why;
  if (!out.open(&why) || !platform::CopyInto(out, database, &why) || !out.commit(&why))
    throw sql::FileError(QStringLiteral("The database cannot be kept as %1 before it is replaced: %2")
                             .arg(QDir::toNativeSeparators(kept), why),
                         true);
}

}  // namespace

void RestoreDatabase() {
  const QString title = QStringLiteral("Restore ") + appinfo::kProductName + QStringLiteral(" Database");
  const auto chosen = prompt::openFileName(title, backupFolder(),
                                           appinfo::kProductName + QStringLiteral(" DB Backup (*.bkp);;All Files (*)"));
  if (!chosen) return;
  const QString database = workingFile();
  const QString temp = DBObj::RestoreCopyPath(database);
  const auto refuse = [&](const QString &why) {
    prompt::msgBox(QStringLiteral("The file ") + *chosen + QStringLiteral(" cannot be restored:") + kCrLf + why + kCrLf +
                       kCrLf + QStringLiteral("Your database is unchanged."),
                   prompt::Critical, title);
  };
  bool journalLeft = false;
  // What the program's own open would refuse in the copy, read on the
  // connection that found it whole.
  QStringList faults;
  const auto readTables = [&faults](sql::Database &copy) { faults = DBObj::TableFaults(copy); };
  // Reading and checking a backup, and the file's change, hold the program:
  // shown from the click on.
  std::optional<steps::Shown> shown(std::in_place, QStringLiteral("Restoring the database from ") + *chosen +
                                                       QStringLiteral("..."),
                                    steps::When::AtOnce);
  shown->step(QStringLiteral("Reading the backup and checking it"));
  try {
    if (sameName(*chosen, database))
      throw sql::FileError(QStringLiteral("The file chosen is the database in use."));
    // A second name of the database in use (a hard link) lacks, beside
    // its own name, the journal that holds the last changes: it is the
    // database itself, copied by the engine through the connection that
    // has it open. A plain copy of its file and journal beside that
    // connection could meet a checkpoint half written, and a descriptor of
    // the file closed by anything but the engine drops the locks the
    // connection holds on it.
    const bool live = db().IsOpen() && sameFile(*chosen, database);
    // A copy of the database's file alone, taken since its journal was last
    // written into it, lacks what the journal holds: whether those changes
    // came before the copy or after it, nothing tells, so it is restored as
    // it is and the words say where they are kept. Where the journal held
    // nothing when the file was opened and nothing was written into the
    // file since, the file's bytes are a whole database (a backup this
    // program made, say): one equal to them is a whole copy of it as it was
    // at the open, and the changes in the journal are this run's. A
    // checkpoint that writes the journal's changes into the file leaves it
    // equal to no copy taken before: every page it writes is encrypted anew.
    journalLeft = !live && db().IsOpen() && QFileInfo(database + QStringLiteral("-wal")).size() > 0 &&
                  !QFileInfo::exists(*chosen + QStringLiteral("-wal")) &&
                  !db().GetDBHandle()->fileWholeSinceOpen() && db().GetDBHandle()->fileHoldsSameBytes(*chosen);
    // The whole check reads every page of the backup: it runs on a thread
    // of its own, on a connection of its own, while the progress window
    // paints and keeps every other window from input. The database in use
    // is copied through its own connection, on this thread.
    const QByteArray password = appinfo::DatabasePassword();
    if (live)
      sql::exportVerifiedDatabase(db().Connection(), temp, password, readTables,
                                  [&shown](const std::function<void()> &check) { shown->waitFor(check); });
    else
      shown->waitFor([&] { sql::copyVerifiedDatabase(*chosen, temp, password, readTables); });
  } catch (const std::exception &e) {
    shown.reset();
    refuse(QString::fromStdString(e.what()));
    return;
  }
  // Whole pages are not enough: a file the program's own open would refuse
  // a moment later never takes the place of the database in use.
  if (!faults.isEmpty()) {
    shown.reset();
    try {
      sql::removeDatabaseFile(temp);
    } catch (...) {
    }
    constexpr int kNamed = 4;
    QString list = faults.mid(0, kNamed).join(QStringLiteral("; "));
    if (faults.size() > kNamed) list += QStringLiteral(" (and %1 more)").arg(faults.size() - kNamed);
    refuse(QStringLiteral("It is not a database the program can open: ") + list + QLatin1Char('.'));
    return;
  }

  shown->step(QStringLiteral("Closing the windows and the database"));
  run(commands().mnuClose_Click);
  // A window kept open for its unsaved edits keeps the file open under it:
  // the user stayed, and the database in use is not replaced.
  if (db().IsOpen()) {
    try {
      sql::removeDatabaseFile(temp);
    } catch (...) {
    }
    return;
  }
  shown->step(QStringLiteral("Putting the backup in the database's place"));
  const QString kept = replacedPath(database);
  try {
    keepReplaced(database, kept);
    sql::replaceDatabaseFile(temp, database);
  } catch (const std::exception &e) {
    shown.reset();
    try {
      sql::removeDatabaseFile(temp);
    } catch (...) {
    }
    try {
      sql::removeDatabaseFile(kept);
    } catch (...) {
    }
    reopen(database);
    prompt::msgBox(QStringLiteral("The database could not be restored:") + kCrLf + QString::fromStdString(e.what()) +
                       kCrLf + kCrLf + QStringLiteral("Your database is unchanged."),
                   prompt::Critical, title);
    return;
  }
  shown.reset();
  prompt::msgBox(QStringLiteral("The database has been restored ") + kCrLf +
                     QStringLiteral("and the program will now close.") + kCrLf + kCrLf +
                     QStringLiteral("The database it replaced was kept as ") + QDir::toNativeSeparators(kept) +
                     QLatin1Char('.') +
                     (journalLeft ? kCrLf + kCrLf +
                                        QStringLiteral("The file restored is a copy of the database's file without "
                                                       "its journal: the latest changes saved in the database are "
                                                       "not in it. The database kept holds them.")
                                  : QString()),
                 prompt::Information, QStringLiteral("Database restored"));
  Globals::BackupDone = true;
  run(commands().mnuExit_Click);
}

}  // namespace richconst
