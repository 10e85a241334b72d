#pragma once
// The payers and recipients screen: choose a payer, see its details and
// recipients, and from here add or edit payers and recipients, import
// recipients, or go on to the "Tax Forms" menu. A child window of the main
// window. It only reads payers and payees; the screens it opens report
// their changes back through its holder labels and refresh triggers.
#include <QSet>
#include <QString>
#include <QWidget>

#include "data/ui/keyedrowsmodel.h"
#include "payers/ui/payerlist.h"

class QComboBox;
class QLabel;
class QLineEdit;
class RowListView;
class QPushButton;

class frmMasterPayers : public QWidget, public payers_ui::PayerList {
  Q_OBJECT
 public:
  static frmMasterPayers *Loaded();

  // PayerList.
  PayerId ChosenPayer() const override { return payer_; }
  // The recipient chosen in the list (0: none).
  int ChosenRecipient() const { return recipient_; }
  void ForgetChoice() override;
  void NoteNewPayer(const QString &name) override;
  void RefreshList() override { cmdPayerList_Click(); }
  void PayerDeleted() override;
  // Loads the window when it is not loaded and shows it.
  static frmMasterPayers *Show();

  QComboBox *cboCompany = nullptr;
  QPushButton *cmdNewPayer = nullptr;
  QLabel *lblPayerName = nullptr;
  QLabel *lblPayerName2 = nullptr;
  QLabel *lblTINlabel = nullptr;
  QLabel *lblPayerTIN = nullptr;
  QLabel *lblPayerAddress = nullptr;
  QLabel *lblPayerCityStateZip = nullptr;
  QLabel *lblPayerPhone = nullptr;
  QPushButton *cmdPayerEdit = nullptr;
  QLabel *lblTotalRecipients = nullptr;
  QLabel *Label3 = nullptr;
  QComboBox *cboSort = nullptr;
  QLineEdit *txtSearch = nullptr;
  QPushButton *cmdRecipientEdit = nullptr;
  // The payer's recipients: a view of the window's model of them, each
  // entry's text and, for Qt::UserRole, the recipient's PersID.
  RowListView *lstEmployee = nullptr;
  QPushButton *cmdImport = nullptr;
  QPushButton *cmdNewRecipient = nullptr;
  QPushButton *cmdClose = nullptr;
  QPushButton *cmdTaxForm = nullptr;
  // Refresh triggers that other windows press; never shown.
  QPushButton *cmdPayerList = nullptr;
  QPushButton *cmdEmpList = nullptr;
  QPushButton *cmdDelete = nullptr;
  // Holder labels, never shown.
  QLabel *lblNewCompany = nullptr;
  QLabel *lblRecipientTIN = nullptr;
  QLabel *lblPayerEIN = nullptr;
  QLabel *lblPayerSSN = nullptr;
  QString lblAddress1, lblAddress2, lblCity, lblState, lblZip, lblProvince, lblPostalCode, lblCountryName;
  // The payer's name lines and city line whole: their labels may show them cut.
  QString lblName, lblName2, lblCityLine;
  QString countryCode;

  // Refills the payer list.
  void PayerList();
  void cboCompany_Click();
  void ShowPayerDetails();
  void LoadRecipientList();
  void ClearPayerDisplay();
  void Form_Activate();

  void cmdNewPayer_Click();
  void cmdPayerEdit_Click();
  void cmdNewRecipient_Click();
  void cmdRecipientEdit_Click();
  void cmdImport_Click();
  void cmdTaxForm_Click();
  void cmdClose_Click();
  void cmdPayerList_Click();
  void cmdDelete_Click();
  void lstEmployee_Click();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

 private:
  // The payer's recipients in the order chosen: their numbers, each
  // line read as it is shown.
  KeyedRowsModel *recipients_ = nullptr;
  PayerId listed_ = 0;  // the payer whose recipients it lists
  frmMasterPayers();
  void BuildControls();
  void Form_Load();
  // Opened afresh, the window shows the payer in work, or where none is in
  // work the first of the list: never a window asking for a payer while
  // one is there to show.
  void OpenOnAPayer();
  void Form_Deactivate();
  // Chooses the payer of the key, or else the one of that name, or else the
  // first whose entry begins with the text.
  void TakeUp(const QString &text, PayerId key = 0);
  void SetStartFiling();
  void ShowTinLabel();
  void txtSearch_Edited(const QString &search);
  // The first line holding the text (letter case aside); -1 for none.
  int FindRecipient(const QString &search);
  // The text last searched for and the row it found (-1: none), while
  // the list's lines stay as they were.
  struct Searched {
    QString text;
    int row = -1;
  } searched_;
  // Says a read that failed, once while the window is open (it reads its
  // lists again each time it is activated).
  void Tell(const QString &failure);
  QStringList told_;

  QString rememberedPayer_;  // the entry chosen
  bool searchErasing_ = false;  // the key pressed in the search box takes characters away
  PayerId rememberedKey_ = 0;  // its payer's key
  bool inTakeUp_ = false;
  PayerId payer_ = 0;  // the payer chosen
  // What the unit being announced wrote of his recipients: some in
  // particular (their lines read again alone), or the list whole (read
  // again once), or his returns' copies of them (a recipient's own save
  // writes them with his record; with none named, the list is read again).
  QSet<qint64> rowsDue_;
  bool rereadDue_ = false, copiesDue_ = false;
  int recipient_ = 0;  // the recipient chosen in the list (his PERSID)
  bool closed_ = false;
};
