/*
 * Offers the database backup and restore in a top-level window of its own. Show keeps one window
 * at a time and Form_Load places it by the main window's size; the buttons pass the work on to
 * richconst. A backup may end the program and destroy this window during the call, so nothing
 * after it may use the window unchecked.
 */
#include "shell/frmarchive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "data/appinfo.h"
#include "data/richconst_database.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/prompt.h"

frmArchive *frmArchive::Show() {
  static QPointer<frmArchive> window;
  // A window just closed is hidden but may not be deleted yet; it is replaced rather than shown
  // again.
  if (!window || window->isHidden()) {
    window = new frmArchive;
    window->Form_Load();
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

frmArchive::frmArchive() {
  setObjectName(QStringLiteral("frmArchive"));
  setAttribute(Qt::WA_DeleteOnClose);
  // This window does not count when Qt decides whether the last window has closed and the program
  // should quit.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto *layout = new QVBoxLayout(this);
  auto *buttons = new QHBoxLayout;
  cmdBackup = new QPushButton(QStringLiteral("Back up"));
  cmdRestore = new QPushButton(QStringLiteral("Restore"));
  cmdHelp = new QPushButton(QStringLiteral("Help"));
  cmdClose = new QPushButton(QStringLiteral("Close"));
  for (auto *b : {cmdBackup, cmdRestore, cmdHelp, cmdClose}) buttons->addWidget(b);
  cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
  cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  layout->addLayout(buttons);
  connect(cmdBackup, &QPushButton::clicked, this, [this] { cmdBackup_Click(); });
  connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { dialogs::seams().ShowHelpTopic(QStringLiteral("Backup_Restore.htm")); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { dialogs::Unload(this); });
}

void frmArchive::Form_Load() {
  adjustSize();
  if (QWidget *mainWindow = dialogs::FindWindow(QStringLiteral("frmMain"))) {
    const auto place = [](double v) { return std::max(0, int(std::nearbyint(v))); };
    // Centred, then raised by 2500 twips: heights of 15000 and 3000 give (15000 - 5000 - 3000) / 2
    // = 3500. Halves go to the even number and a negative place becomes 0.
    const int top = place((dialogs::PixelsToTwips(mainWindow->height()) - 5000 - dialogs::PixelsToTwips(height())) / 2.0);
    const int left = place((dialogs::PixelsToTwips(mainWindow->width()) - dialogs::PixelsToTwips(width())) / 2.0);
    move(dialogs::TwipsToPixels(left), dialogs::TwipsToPixels(top));
  }
  setWindowTitle(QStringLiteral("Backup/Restore ") + appinfo::kProductName + QStringLiteral(" DB"));
}

void frmArchive::cmdBackup_Click() {
  // A backup that succeeds ends the program, which unloads this window.
  QPointer<frmArchive> self(this);
  richconst::BackupDatabase();
  // The pointer is null if the window was deleted during the backup; otherwise the window is still
  // there and is closed here.
  if (self) dialogs::Unload(self);
}

void frmArchive::cmdRestore_Click() {
  const int answer = prompt::msgBox(
      QStringLiteral("Restoring the database will reload the database you select from \r\npreviously saved backed up "
                     "database files."),
      prompt::OKCancel | prompt::Critical, QStringLiteral("Restoring ") + appinfo::kProductName + QStringLiteral(" Database"));
  if (answer == prompt::Cancel) return;
  // Unlike a backup, a restore is not followed by unloading this window here.
  richconst::RestoreDatabase();
}
