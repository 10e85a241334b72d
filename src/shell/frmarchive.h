#pragma once
// The Backup/Restore window: a window of its own, shown without blocking.
#include <QWidget>

class QPushButton;

class frmArchive : public QWidget {
  Q_OBJECT
 public:
  static frmArchive *Show();

  QPushButton *cmdBackup = nullptr;
  QPushButton *cmdRestore = nullptr;
  QPushButton *cmdHelp = nullptr;
  QPushButton *cmdClose = nullptr;

  void cmdBackup_Click();
  void cmdRestore_Click();

 private:
  frmArchive();
  void Form_Load();
};
