#pragma once
// The notice window, a child window of the main window with two faces:
// the test-print alignment steps (with "Do not show this message again.",
// stored in LogFile.TestPrint) and the benefits of e-filing. Callers set
// the caption, show one face, place the window and caption cmdClose.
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
  ~frmRollOverMsg() override;

  QFrame *picTestPrint = nullptr;
  QFrame *picEfileMsg = nullptr;
  QCheckBox *chkDoNotShow = nullptr;
  QPushButton *cmdClose = nullptr;
  QPushButton *cmdOK = nullptr;
  QLabel *lblWin7 = nullptr;
  QLabel *lblWinXP = nullptr;
  QLabel *lblWinVista = nullptr;

  enum class Face { TestPrint, Efile };
  // Shows one face and sizes the window to it: the test-print steps, closed
  // by their own button and narrow enough to stand whole at their place
  // beside the print screen on a screen 1024 pixels wide, or the benefits
  // of e-filing with OK below them.
  void ShowFace(Face face);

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
// Shows the test-print alignment notice when LogFile.TestPrint is "-1",
// once a program run: a notice the user closed is not put back in the way
// of the print screen at its next opening or form choice (the print
// screen's Test Print Alignment button shows it whenever asked for, and
// the next run shows it again unless its box was ticked); any failure
// shows nothing.
void ShowTestPrintNotice();
// The test-print notice was closed in this run (tests set it back).
inline bool TestPrintNoticeClosed = false;

}  // namespace Globals
