#pragma once
// The about box, a child window of the main window.
#include <QWidget>

class QLabel;
class QPushButton;

class frmAbout : public QWidget {
  Q_OBJECT
 public:
  // Loads and shows the about box (one at a time).
  static frmAbout *Show();

  QLabel *lblTitle = nullptr;
  QLabel *lblTaxYear = nullptr;
  QLabel *lblVersion = nullptr;
  QLabel *lblEmail = nullptr;
  QLabel *lblWebsite = nullptr;
  QPushButton *cmdClose = nullptr;

  void lblEmail_Click();
  void lblWebsite_Click();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  frmAbout();
  void Form_Load();
};
