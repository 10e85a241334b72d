#pragma once
// The import error list: the rows an import refused, by payer and by error
// list (the source the import read), with their count; a list can be
// previewed as a report or deleted. A child window of the main window.
#include <QWidget>

#include "data/keys.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace payees_ui {

class frmPayeesErr : public QWidget {
  Q_OBJECT
 public:
  // The loaded window, loading and showing it (in the main window) when
  // it is not.
  static frmPayeesErr *Load();
  // The loaded window, or null.
  static frmPayeesErr *Loaded();

  QComboBox *cboCompany = nullptr;
  QLineEdit *txtCompName = nullptr;
  QComboBox *cboList = nullptr;
  QTableWidget *grdError = nullptr;
  QLabel *lblCount = nullptr;
  QPushButton *cmdDelete = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr;

  void cboCompany_Click();
  void cboList_Click();
  void cmdDelete_Click();
  void cmdPrint_Click();
  void cmdClose_Click();
  // The payer whose refused rows are listed (0: none).
  PayerId ChosenPayer() const { return payer_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  frmPayeesErr();
  void Form_Load();
  void FillPayerList();
  void FillFileTypeList();
  void ClearGrid();
  PayerId PayerNumber() const { return payer_; }

  PayerId payer_ = 0;  // the payer chosen
};

}  // namespace payees_ui
