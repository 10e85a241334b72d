#pragma once
// The e-file guide: a tall narrow window at the right edge of the work
// area with the steps of e-filing, the deadline, a warning and the fee note.
#include <QWidget>

namespace efile_ui {

class frmEfileGuide : public QWidget {
 public:
  static frmEfileGuide *Show();
  static void Unload();

 private:
  frmEfileGuide();
};

}  // namespace efile_ui
