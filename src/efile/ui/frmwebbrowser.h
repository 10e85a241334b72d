#pragma once
// The window for a page of the e-file service or its partner site. The
// program has no embedded web engine: the window shows the address, and
// "Open" hands it to the user's browser. Only https addresses are opened.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace efile_ui {

class frmWebBrowser : public QWidget {
 public:
  // Shows the window with the address and opens it (once per loading, as
  // a newly loaded window does); a loaded window only takes the address.
  static frmWebBrowser *Open(const QString &address);
  static frmWebBrowser *Loaded();

  QLineEdit *lblWebAddress = nullptr;
  QLabel *lblMessage = nullptr;
  void cmdBrowse_Click();

 private:
  frmWebBrowser();
  void FitMessage();
};

}  // namespace efile_ui
