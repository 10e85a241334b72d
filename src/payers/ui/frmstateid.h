#pragma once
// The state ID window: a stored payer's identification numbers with the
// states it files in. Saving a number also writes it into the state lines
// of the payer's returns for that state; deleting one empties line 1 of
// the payer's W-2s for it. Modal, opened from the payer screen.
#include <QDialog>
#include <QString>

#include "data/keys.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmStateID : public QDialog {
  Q_OBJECT
 public:
  // Opens the window for the payer, placed 500 twips above and 2000 twips
  // left of the payer screen, modally.
  static void Open(PayerId companyId, const QString &tin, const QString &name, QWidget *payerScreen);
  static frmStateID *Loaded();

  QComboBox *cboState = nullptr;
  QLineEdit *txtStateID = nullptr;
  QPushButton *cmdSave = nullptr;
  QPushButton *cmdDelete = nullptr;
  QPushButton *cmdClose = nullptr;
  QTableWidget *gridStateID = nullptr;
  QLabel *lblFedID = nullptr;
  QLabel *lblCoName = nullptr;

  void cboState_Click();
  void cboState_LostFocus();
  void cmdSave_Click();
  void cmdDelete_Click();
  void cmdClose_Click();
  // Lists the payer's stored numbers.
  void Refresh();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  explicit frmStateID(QWidget *parent);
  int companyId_ = 0;
};
