#pragma once
// The 1096 screen: Form 1096 of one payer for one return type and one
// filing method, drawn like the paper form. It stands right of the payer
// and recipient selection window, which chooses the payer and saves the
// screen; the type boxes and the method combo choose what it shows. The
// user completes the contact data, the two amounts and the final-return
// mark. The screen sits in any QMdiArea.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class CForm;
class Host1096;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;

class frm1096 : public QWidget {
  Q_OBJECT

 public:
  explicit frm1096(Host1096 &host, QWidget *parent = nullptr);
  ~frm1096() override;

  // Puts the screen into the area, right of the selection window.
  QMdiSubWindow *AddTo(QMdiArea *area);

  // The screen holds edits that are not saved.
  bool bChange() const { return bChange_; }
  // Saves the 1096 shown; true when its stored row was written.
  bool Update1096();
  // Empties every box, the payer key, the type boxes and the form code.
  void Clear1096();
  void SetName1096(const QString &strNameIn);
  // Binds the boxes to the payer's row of Temp1096 and shows it.
  void SetLineObj1096();
  // The recipient counts under the selection window's lists.
  void DisplayPayeeCount();
  // Asks about unsaved data; true when the user stays to save.
  bool DataEditted1096();
  // The all-methods totals of the type in the type label (the main
  // window's 1096 command and the "All" method).
  void Build1096Type();
  // The stored paper or e-file 1096 of the type in the type label.
  void Preselect1096Type();
  // The selection window's recipient lists for the type shown.
  void FillPayeeList1096();
  // The two-line instruction shown when the 1096 command finds no payer chosen.
  static void Show1096Help();
  // The selection window's payer changed: an empty screen for the payer.
  void PayerChanged(const QString &payerName);

  // Window events the main window's MDI area reports.
  void Form_Activate();
  void Form_Deactivate();
  // Closes the screen without asking (the selection window is unloading).
  void Unload1096();

  QString PayerName() const { return payerName_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  struct TypeBox;
  static const std::vector<TypeBox> &TypeBoxes();
  void buildControls();
  void Form_Load();
  QLineEdit *box(const char *name, int maxLength, bool readOnly = false);
  void markChanged();
  void ClearTypeBoxes();
  void LoadPayer1096();
  void FormatAmounts1096();
  void RestoreNameQuotes();
  void ShowNoInformation(const QString &code);
  void UpdateEmail1096();
  void TypeBoxClick(const TypeBox &t);
  void cboMethod_Click();
  void cmdCompPrint_Click();
  void cmdClose_Click();
  void Timer1_Timer();
  bool amountKey(QLineEdit *edit, QEvent *event);
  int companyKey() const;

  Host1096 &host_;
  std::unique_ptr<CForm> objLine_;
  bool bChange_ = false;
  bool unloading_ = false;
  int saveMsgTicks_ = 0;
  QString payerName_;
  QPointer<QMdiSubWindow> sub_;

  QLineEdit *txtPayer = nullptr, *txtPayer2 = nullptr, *txt_E_Address = nullptr, *txt_E_Address2 = nullptr;
  QLineEdit *txt_E_CSZ = nullptr, *txtContact = nullptr, *txtPhone = nullptr, *txtEmail = nullptr, *txtFax = nullptr;
  QLineEdit *txtFedID = nullptr, *txtSSN = nullptr, *txtForms = nullptr, *txtFedTax = nullptr, *txtAmount = nullptr;
  QLineEdit *chkFinal = nullptr, *txtTax = nullptr, *txtCompFedID = nullptr;
  QComboBox *cboMethod = nullptr;
  QLabel *lblFormYear = nullptr, *lblWarning = nullptr, *lblRecordUpdated = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdCompPrint = nullptr, *cmdClose = nullptr;
  QTimer *Timer1 = nullptr;
  std::vector<QLineEdit *> typeBoxes_;  // in the order of TypeBoxes()
};
