#pragma once
// The e-file guide: a tall narrow window at the right edge of the work
// area with the steps of e-filing, the deadline, a warning and the fee note.
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace efile_ui {

class frmEfileGuide : public QWidget {
 public:
  // Shown beside an e-file window until the user ticks "Do not show
  // again" (kept in LogFile.EfileGuide) or closes it: then no more in this
  // run. Null when it is not shown.
  static frmEfileGuide *Show();
  static frmEfileGuide *Loaded();
  static void Unload();
  // Whether the guide is still shown beside the e-file windows.
  static bool Wanted();

  QCheckBox *chkDoNotShow = nullptr;
  QPushButton *cmdClose = nullptr;

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  frmEfileGuide();
};

}  // namespace efile_ui
