#pragma once
// The entry screen of a return type built on the box table (formtable::Box):
// its boxes, their binding to the return's columns, the clears, the payer
// and recipient blocks filled from the selection window's hand-off row, the
// loading of a return and the form selector, the checks before a save and
// the save itself. A form adds only what is its own through the hooks: its
// face texts, the rules of its boxes and what its save writes besides the
// row.
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include "forms/entryscreen/entryscreen.h"
#include "forms/formdata/returnsave.h"

class ReturnScreen : public EntryScreen {
  Q_OBJECT
 public:
  // The texts of the form's face and the few rules that differ by form.
  struct Face {
    QString formName;      // "1099-INT"
    QString formTitle;     // "Interest Income"
    QString ombNo;         // "OMB No. 1545--0112"
    QString instructions;  // the IRS instructions file: "i1099int.pdf"
    // Shown when a state line holds a state without its number, or the other way round.
    QString stateMessage;
    // Shown when a return that is not void holds no amount.
    QString amountMessage = QStringLiteral("Please enter at least one Amount.");
    // Leaving a state code fills the payer's state number only into an empty box.
    bool stateIdWhenEmpty = true;
    // The state rules act while the payer or the recipient's first name is
    // shown; otherwise only while the payer is.
    bool stateRulesByFirstName = true;
  };

  ReturnScreen(const QString &formCode, const Face &face, QWidget *parent = nullptr);
  ~ReturnScreen() override;

  // FormScreen.
  QWidget *Box(ScreenBox which) override;
  bool Update() override;
  void Clear() override;        // Clear<F>: every box
  void ClearReturn() override;  // Clear<short>: the return's own boxes
  void ClearEmp() override;     // Clear<F>Emp: all but the payer
  void SetSSN(const QString &tin) override { strSSN = tin; }
  void SetLineObj() override;
  void SetCompInfo() override;
  void SetInfo() override;
  bool Insert() override;
  bool SaveNewEmp() override;
  bool Verify() override;
  void TaxCount() override;
  void DisplayCount() override;
  void SetStateID() override;

  const formtable::Entry &Def() const { return def_; }
  // A box of the screen by its name ("txtInterest", "txtCity"); null when
  // the screen has none.
  QLineEdit *Named(const QString &name) const { return boxes_.value(name); }
  QCheckBox *chkSSN() const { return chkSSN_; }
  QComboBox *cboAmount() const { return cboAmount_; }
  QLabel *lblTaxCount() const { return lblTaxCount_; }
  QLabel *lblSSNMessage() const { return lblSSNMessage_; }

 protected:
  // What the form's save writes besides the row (runs in its transaction).
  virtual formdata::SaveRules Rules() const { return {}; }
  // The form's own checks after the shared ones; false when one failed
  // (its message shown).
  virtual bool VerifyOwn() { return true; }

  QLineEdit *TinBox() const override { return Named(QStringLiteral("txt_EE_SSN")); }
  QString Text(const char *name) const;
  entryscreen::AmountBox *Amount(const char *name) const;
  void showEvent(QShowEvent *event) override;
  void Unloading() override;
  formdata::ReturnValues Values() const override;
  std::vector<entryscreen::AmountBox *> AmountBoxes() const override;
  void LoadStored(const formdata::ScreenValues &keys) override;

 private:
  void BuildControls();
  QWidget *MakeBox(const formtable::Box &b);
  void LayOut();
  std::vector<Bound> Binding() const;
  std::vector<QLineEdit *> GroupBoxes(formtable::Group group) const;
  void LoadReturn(const QString &where, const sql::Params &params);
  void cboAmount_Click(int index);
  void ComposePayerLine(bool byCountry);
  QString PayerTinColumn() const;
  void ShowTinKind();
  bool StateRulesApply() const;
  void StateLeave(const formtable::StateLine &line);
  void StateIDLeave(const formtable::StateLine &line);
  void SecondStateMsg();

  const formtable::Entry &def_;
  Face face_;
  QHash<QString, QLineEdit *> boxes_;
  QList<QWidget *> order_;  // the form's own boxes in table order, for the layout
  QCheckBox *chkSSN_ = nullptr;
  QComboBox *cboAmount_ = nullptr;
  QLabel *lblSelect_ = nullptr, *lblTaxCount_ = nullptr, *lblSSNMessage_ = nullptr, *lblFormYear_ = nullptr;
  QPushButton *cmdClose_ = nullptr, *cmdCompPrint_ = nullptr, *cmdHelp_ = nullptr, *lblInstruction_ = nullptr;
};
