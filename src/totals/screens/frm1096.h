#pragma once
// The 1096 screen: Form 1096 of one payer for one return type and one
// filing method, drawn like the paper form. It stands right of the payer
// and recipient selection window, which chooses the payer and saves the
// screen; the type boxes and the method combo choose what it shows. The
// user completes the contact data, the two amounts and the final-return
// mark. The screen sits in any QMdiArea.
#include <QString>
#include <vector>

#include "data/keys.h"
#include "totals/screens/transmittalform.h"

class QComboBox;

class frm1096 : public TransmittalForm {
  Q_OBJECT

 public:
  explicit frm1096(Host1096 &host, QWidget *parent = nullptr);
  ~frm1096() override;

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
  // The two-line instruction shown when the 1096 command finds no payer
  // chosen: a line on the screen, not a box, so that the first click on the
  // payer list is the payer's; it goes when a payer is chosen.
  void Show1096Help();
  // The selection window's payer changed: an empty screen for the payer.
  void PayerChanged(const QString &payerName);

  // The figures and lists of the type shown are read again.
  void RecordsChanged(PayerId payer, const QString &formCode) override;

  QString PayerName() const { return payerName_; }
  // The screen shows a payer's 1096 (its payer box is filled).
  bool ShowsPayer() const;
  // The payer whose 1096 the screen shows or is about to (0: none).
  PayerId ShownPayer() const { return shown_; }
  // The filing method the figures count: "A" all, "P" paper, "E" e-file.
  QString FilingMethod() const { return filing_; }

  // Refused at Save: an amount changed on the view of all methods, which
  // only sums the rows of both and stores no figure of its own.
  inline static const QString kAmountsOfBoth = QStringLiteral(
      "Boxes 4 and 5 of all filing methods are the totals of the paper and e-file 1096 forms, and are not stored. "
      "To change them, choose Paper or E-File.");

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool AskUnsaved() override { return DataEditted1096(); }
  // The status panel keeps the type shown.

 private:
  struct TypeBox;
  static const std::vector<TypeBox> &TypeBoxes();
  static QString TypeCaption(const TypeBox &t);
  static QString TypeColumn(const TypeBox &t);
  void buildControls();
  void Form_Load();
  void markChanged();
  void ClearTypeBoxes();
  void LoadPayer1096();
  void FormatAmounts1096();
  void RestoreNameQuotes();
  void ShowNoInformation(const QString &code);
  // A view built: its boxes, and the Save offered.
  void ShowView();
  // A view or list the file refused: said, and nothing shown in its place.
  void ShowReadFailed();
  void TypeBoxClick(const TypeBox &t);
  void cboMethod_Click();
  bool amountKey(QLineEdit *edit, QEvent *event);

  QLineEdit *txtPayer = nullptr, *txtPayer2 = nullptr, *txt_E_Address = nullptr, *txt_E_Address2 = nullptr;
  QLineEdit *txt_E_CSZ = nullptr, *txtContact = nullptr, *txtPhone = nullptr, *txtEmail = nullptr, *txtFax = nullptr;
  QLineEdit *txtFedID = nullptr, *txtSSN = nullptr, *txtForms = nullptr, *txtFedTax = nullptr, *txtAmount = nullptr;
  QLineEdit *chkFinal = nullptr;
  // The form code whose totals the boxes show (empty: the type label's).
  QString shownType_;
  // The payer whose 1096 the boxes show (0: none); its save writes his.
  PayerId shown_ = 0;
  QComboBox *cboMethod = nullptr;
  QLabel *lblFormYear = nullptr, *lblWarning = nullptr, *lblHowTo = nullptr;
  std::vector<QLineEdit *> typeBoxes_;  // in the order of TypeBoxes()
  // The method box's choice: "A" all filings, "P" paper, "E" e-file.
  QString filing_ = QStringLiteral("A");
  // Boxes 4 and 5 as the figures were loaded.
  QString loadedFedTax_, loadedAmount_;
};
