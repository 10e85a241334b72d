#pragma once
#include <optional>
// The payer screen: one payer (one COMPANY row) for editing, or an empty
// screen for a new payer. A modal window opened by the payers and
// recipients screen (add or edit) or by an entry screen's payer boxes
// (edit only). Boxes format and check what is typed; Save writes the payer
// (an edit is copied into all its returns in the same transaction), Save &
// Add Another writes it and prepares the next new payer, Delete removes the
// payer with everything filed under it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "payers/payerrecord.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmCompany : public QDialog {
  Q_OBJECT
 public:
  // Who opened the screen: the payers and recipients screen (its list
  // follows the saves and deletes), an entry screen (the payer in work is
  // edited, none is added), or neither.
  enum class Opener { Other, PayerList, EntryScreen };

  // The payer's text boxes, each with how a message names it ("The city").
  struct NamedBox {
    QLineEdit *box;
    const char *what;
  };
  std::vector<NamedBox> NamedTexts() const;
  // The box of a COMPANY column the e-file records carry.
  QLineEdit *BoxOfColumn(const QString &column) const;

  // The loaded screen, or null.
  static frmCompany *Loaded();
  // Loads the screen for its opener (its load shows the payer the caller
  // has chosen) without showing it.
  static frmCompany *Load(Opener opener = Opener::Other);
  // The payers and recipients screen: a new payer, or the payer chosen
  // there. An entry screen: the payer chosen in the selection window.
  static void OpenForNewPayer();
  static void OpenForEdit(Opener opener = Opener::PayerList);
  static void OpenFromEntryScreen();

  // Boxes and buttons, by the program's control names.
  QLabel *Label1 = nullptr;
  QLabel *lblCo = nullptr;  // shows the payer number (ShowPayerNumber)
  QLineEdit *txtTIN = nullptr;
  QRadioButton *optEIN = nullptr;
  QRadioButton *optSSN = nullptr;
  QLineEdit *txtCoName = nullptr;
  QLineEdit *txtName2 = nullptr;
  QLineEdit *txtAddress1 = nullptr;
  QLineEdit *txtAddress2 = nullptr;
  QComboBox *cboCountry = nullptr;
  QComboBox *cboProvince = nullptr;
  QLineEdit *txtLocale = nullptr;
  QLineEdit *txtCity = nullptr;
  QComboBox *cboState = nullptr;
  QLineEdit *txtZip = nullptr;
  QLineEdit *txtPostal = nullptr;
  QPushButton *cmdStateID = nullptr;
  QLineEdit *txtPhone = nullptr;
  QComboBox *cboType = nullptr;
  QComboBox *cboKind = nullptr;
  QLineEdit *txtContactName = nullptr;
  QLineEdit *txtEmail = nullptr;
  QLineEdit *txtOfficeCode = nullptr;
  QPushButton *cmdHelp = nullptr;
  QPushButton *cmdDelete = nullptr;
  QPushButton *cmdClose = nullptr;
  QPushButton *cmdNew = nullptr;
  QPushButton *cmdSave = nullptr;
  QLabel *pnlStatus = nullptr;
  QLabel *lblEfileNote = nullptr;  // text longer than the W-2 e-file keeps
  // Value holders, never shown.
  QLabel *lblCountryCode = nullptr;
  QLabel *lblCountryName = nullptr;
  QLabel *lblPayerName = nullptr;
  QLineEdit *txtSSN = nullptr;
  QLineEdit *txtCSZ = nullptr;
  QCheckBox *chkSelComp = nullptr;
  QCheckBox *chkChgMade = nullptr;
  QCheckBox *chkNewRec = nullptr;
  QString cboCountryList;
  QString txtForeignProvince;
  QString txtCanadaPostal;
  // Marks the first empty required box while it runs.
  QTimer *Timer1 = nullptr;

  // -1 while the screen holds edits that Save has not written.
  int bChange = 0;
  QString strOldOfficeCode;
  int TimerTicks = 0;

  // Commands.
  void cmdBlankScreen_Click();
  void cmdHelp_Click();
  void cmdStateID_Click();
  void cmdDelete_Click();
  void cmdClose_Click();
  void cmdNew_Click();
  void cmdSave_Click();
  void cboCountry_Click();
  void cboState_Click();
  void optEIN_Click();
  void optSSN_Click();
  void Timer1_Timer();

  // The next free location code for the TIN on the screen.
  QString NextOfficeCode() const;
  // Asks about unsaved edits; true when the user stays to save them.
  bool DataEditted();

  // The screen's payer, as the boxes hold it.
  payers::PayerRecord ReadPayerScreen() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void reject() override;

 private:
  Opener opener_ = Opener::Other;
  // The number of the payer shown or about to be added (0: none), and the
  // label that shows it.
  PayerId payer_ = 0;
  void ShowPayerNumber(PayerId payer);
  void ShowNextPayerNumber();
  frmCompany();
  void BuildControls();
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void Unload();
  void FillLists();
  void DisplayPayer();

  // The payer module's screen operations.
  void ClearPayerScreen();
  void ResetPayerScreen();
  void SetExistingPayerMode();
  void LoadChosenPayer();
  void ShowPayerRecord(const payers::PayerRecord &rec);
  void ChooseTinKind(bool ssnAlwaysSsn);
  bool DeleteCoRec();
  bool AddNewPayer();
  bool SaveCompData();

  // Address layout by country: US, Canada, other.
  payers::AddressKind CountryKind() const;
  void ApplyAddressLayout();
  void ComposeCSZ();
  bool IncompleteOnDisplay() const;

  // Field entry.
  void ConnectChangeHandlers();
  bool KeyPress(QLineEdit *box, QKeyEvent *key);
  bool FormattedKey(QLineEdit *box, const QString &typed);
  void LostFocus(QObject *box);
  void txtTIN_LostFocus();
  void txtPhone_LostFocus();
  void txtZip_LostFocus();
  void txtOfficeCode_LostFocus();
  void cboState_LostFocus();
  void MarkChanged();
  void StopTimer();
  void EnableNewAndSave();

  // Save and Save & Add Another.
  enum class Command { New, Save };
  bool UpdateChecks(Command command);
  void NormaliseForUpdate(Command command);
  bool UpdatePath(Command command);
  bool InsertPath(Command command);
  bool InsertChecks(Command command);
  void PrepareNextPayer(bool afterInsert);
  void SaveClosingSteps();
  void RefreshMasterPayerList();

  bool unloading_ = false;
  bool activated_ = false;
  bool busy_ = false;
  // What choosing SSN emptied (the kind of payer and of employer), given
  // back when EIN is chosen again before a save or another payer.
  struct HeldKinds {
    QString type, kind;
  };
  std::optional<HeldKinds> heldKinds_;
  // The e-file records of the returns the payer shown holds ("W-2",
  // "IRS"), whose length notes alone are shown; none read (a new payer, or
  // one without returns yet): every note.
  std::optional<QStringList> filedRecords_;
  void ReadFiledRecords(PayerId payer);
  // What choosing a country of another address layout emptied (the state,
  // the province), given back when a country of their layout is chosen
  // again before a save or another payer.
  struct HeldPlace {
    QString state, province;
  };
  HeldPlace heldPlace_;
  bool blink_ = false;
};
