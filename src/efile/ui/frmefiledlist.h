#pragma once
// The recipients of one e-filed payer for one return type, printable; a
// drop-down of the other e-filed payers of the type switches payer.
#include <QWidget>

#include "data/keys.h"
#include "data/ui/rowsmodel.h"
#include "efile/service/efilemarks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace efile_ui {

class frmEfiledList : public QWidget {
 public:
  // Shows the list of the payer's recipients with the form's switch on.
  static frmEfiledList *Open(PayerId companyId, const QString &payerLine, const QString &formCode);
  static void Unload();

  QComboBox *cboPayer = nullptr;
  QLineEdit *txtPayerName = nullptr;
  // The recipients: a view of the window's model of them.
  QTableView *gridEfiledRecipients = nullptr;

  void cboPayer_Click();
  void cmdView_Click();

 private:
  RowsModel<efileservice::EfiledPayee> *recipients_ = nullptr;
  PayerId payer_ = 0;   // the payer listed
  QString formCode_;    // the form whose e-filed recipients are listed
  frmEfiledList();
  void LoadEfiledPayers();
  void LoadEfiledRecipients();
};

}  // namespace efile_ui
