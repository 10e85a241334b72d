#pragma once
// The notice window, a child window of the main window with two faces:
// the test-print alignment steps (with "Do not show this message again.",
// stored in LogFile.TestPrint) and the benefits of e-filing. Callers set
// the caption, show one panel, place the window and caption cmdClose.
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class frmRollOverMsg : public QWidget {
  Q_OBJECT
 public:
  // The loaded window, loading (and so showing) it when it is not.
  static frmRollOverMsg *Load();
  // The loaded window, or null.
  static frmRollOverMsg *Loaded();

  QFrame *picTestPrint = nullptr;
  QFrame *picEfileMsg = nullptr;
  QCheckBox *chkDoNotShow = nullptr;
  QPushButton *cmdClose = nullptr;
  QPushButton *cmdOK = nullptr;
  QLabel *lblWin7 = nullptr;
  QLabel *lblWinXP = nullptr;
  QLabel *lblWinVista = nullptr;

  void chkDoNotShow_Click();
  void cmdClose_Click();
  void cmdOK_Click();

 private:
  frmRollOverMsg();
  void Form_Load();
  void LoadDoNotShowState();
  void StoreDoNotShow();
};

namespace Globals {

// Shows the user guide when LogFile.Tutorials is "-1"; any failure shows
// nothing.
void ShowTutorialIfWanted();
// Shows the test-print alignment notice when LogFile.TestPrint is "-1";
// any failure shows nothing.
void ShowTestPrintNotice();

}  // namespace Globals
