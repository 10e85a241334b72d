#pragma once
// The database file chooser: a drive, a folder and a file picked from
// lists, then opened as the program's database or repaired. A file on a network location is refused before anything
// is done with it. A window of its own above the main window that does
// not block it; every completed choice closes it and clears DatabasePath.
#include <QWidget>

#include "data/bsdrive.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmOpen : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { Open, Repair };
  // Loads the window (one at a time); its OK opens or repairs the file as
  // the last Show asked.
  static frmOpen *Show(Mode mode, QWidget *owner = nullptr);
  static frmOpen *Loaded();

  QComboBox *drvDrive = nullptr;
  QListWidget *dirDirectory = nullptr;
  QLabel *lblDirectories = nullptr;
  QLabel *lblDirName = nullptr;
  QListWidget *filFiles = nullptr;
  QLabel *lblFileName = nullptr;
  QLineEdit *txtFileName = nullptr;
  QComboBox *cboFileType = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

  // The folder the lists show, and the file list's pattern.
  void SetDirPath(const QString &path);
  QString FilePattern() const { return pattern_; }

  void drvDrive_Change();
  void dirDirectory_Change();
  void cboFileType_Click();
  void filFiles_Click();
  void filFiles_DblClick();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  // However the window closes, DatabasePath is cleared.
  void closeEvent(QCloseEvent *event) override;

 private:
  explicit frmOpen(QWidget *owner);
  void Form_Load();
  void OpenDatabaseFile(const QString &path);
  void RepairDatabase(const QString &path);
  void FillDrives();
  void FillFolders();
  void FillFiles();
  int DriveIndexOf(const QString &path) const;

  Mode mode_ = Mode::Open;
  bsDrive drive_;
  QString dirPath_;
  QString pattern_;
};
