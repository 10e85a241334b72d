#pragma once
// Opening the database file of the program folder, and its backup and
// restore. A backup or a restore closes every working window and the
// database first and ends the program when it has finished; one that
// fails says so, leaves the working file as it was and opens it again.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace richconst {

// The main window's commands that these routines run in sequence; the
// main window hands them over when it is made.
struct MainWindowCommands {
  std::function<void(int state)> SetDatabaseOpenState;  // -1 open, else closed
  std::function<void()> mnuClose_Click;
  std::function<void()> mnuCompact_Click;
  std::function<void()> mnuExit_Click;
  std::function<void()> ResetTitle;  // the plain application title
};
void SetMainWindowCommands(MainWindowCommands commands);

// Opens the program folder's database (the path is not used). True when
// the database is open.
bool OpenDatabase(const QString &path);
void BackupDatabase();
void RestoreDatabase();

// The proposed backup file: "Backup/Vantrel-Bkp_yyyy-mm-dd--hhmm.bkp" in
// the program folder.
QString ProposedBackupName(const QDateTime &when);

// A backup of the database in use, kept before a change that empties it:
// written beside the user's backups (their name, its seconds added) by the
// road every output takes and checked whole, the database staying open; a
// restore reads it as any backup. Its path, or nothing with why.
std::optional<QString> KeepBackup(QString *why);

}  // namespace richconst
