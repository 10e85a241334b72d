#pragma once
// The entry screen of a return type built on the box table (formtable::Box):
// its boxes, their binding to the return's columns, the clears, the payer
// and recipient blocks filled from the payer's and payee's records, the
// loading of a return and the form selector, the checks before a save and
// the save itself. The payer, recipient and key boxes are found by what they
// hold (Box::source), never by their names, so every payer and recipient
// shape (P_/R_, C_/D_, PA_/PO_, E_/EE_, one or two street lines, with or
// without a second name line) is served alike. A form adds only what is its
// own through the hooks: its face texts, boxes it makes itself, the rules of
// its boxes, its checks and what its save writes besides the row.
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "forms/entryscreen/entryscreen.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/returnsave.h"
#include "payers/payerrecord.h"

class ReturnScreen : public EntryScreen {
  Q_OBJECT
 public:
  // The texts of the form's face and the few rules that differ by form. Its
  // name, title, OMB number and instructions file are its entry's.
  struct Face {
    // Shown on leaving a state number whose line holds one of the two only;
    // empty: the words of the type's save (formdata::SaveRule::stateWords).
    QString stateLeaveMessage{};
    // Leaving a state code fills the payer's state number only into an empty box.
    bool stateIdWhenEmpty = true;
    // The state rules act while the payer or the recipient's first name is
    // shown; otherwise only while the payer is.
    bool stateRulesByFirstName = true;

    // The face's other texts; the 1099 family's unless a form has its own.
    QString windowTitle{};          // empty: "Tax Form " + the display name
    QString instructionsCaption{};  // empty: "Official <display name> IRS Instructions"
    QString printCaption = QStringLiteral("P&rint");
    QString selectorCaption = QStringLiteral("Click the Drop-down to select a transaction:");
    // Each entry of the form selector: this word, then the return's number.
    QString selectorEntry = QStringLiteral("Transaction:  ");
    QString countCaption = QStringLiteral(" This recipient has:  %1 forms. ");  // %1: the number of returns
    QString ssnMessage = QStringLiteral("This SSN (FID) will not be printed.");
    QString unknownStateMessage = QStringLiteral("Please enter a proper state.");
    // Told when a stored return is shown whose recipient's TIN is in EIN
    // form (a recipient who must be an individual); empty: nothing.
    QString einTinShownMessage{};

    // The selector offers only the returns that meet this further condition
    // (program text over the form's columns; empty: all), by their number
    // or, when not byNumber, by its text.
    QString selectorCondition{};
    bool selectorByNumber = true;
    // A listed return that meets this condition (program text over the
    // form's columns) is named in the selector with the note after its
    // number, that the user sees what it is before choosing it; empty: none.
    QString selectorNoteCondition{};
    QString selectorNote{};
    // Leaving the account number takes its apostrophes out (they would not
    // survive the e-file record).
    bool accountDropsApostrophes = true;
    // A payee's stored account number is found under the payer's TIN too.
    bool accountByPayerTin = true;
    // A foreign recipient's city line keeps the state and ZIP before the
    // province, postal code and country.
    bool foreignCityKeepsState = false;
    // The payer block names the payer by his EIN alone, never his SSN.
    bool payerTinIsEin = false;
  };

  ReturnScreen(const QString &formCode, const Face &face, QWidget *parent = nullptr);
  // A screen over an entry of its own (a copy of a form's entry under
  // another shape or with other boxes), as the shared tests build one.
  ReturnScreen(const formtable::Entry &entry, const Face &face, QWidget *parent = nullptr);
  ~ReturnScreen() override;

  // FormScreen.
  // Pick, Open and SamePayee: the account number; NewPayee: the TIN.
  void Focus(FocusPoint point) override;
  void Show(const work::ReturnDocument &doc) override;
  void ShowNew(const payees::PayeeRecord &payee, const QString &number) override;
  bool ShowPayer(const QString &payerText) override;
  // Every: ClearAll; Payee: ClearEmp; a return: ClearReturn.
  void Clear(Clearing what = Clearing::Every) override;
  // Clear<short>: the return's own boxes.
  virtual void ClearReturn();
  void ShowCount(Counting what) final;
  // A form that keeps its void column in a hidden box shows no void mark.
  void SetVoid(bool on) override;
  // VerifyBoxes, VerifyShown.
  bool Verify(Checking what = Checking::Listed) override;
  // Insert, Update, SaveNewEmp and the type's own Delete.
  SaveResult Write(Writing what) override;
  bool CountShown() const override;
  void DisplayCount() final;

  const formtable::Entry &Def() const override { return def_; }
  // What the form does to a stored return read into the document before it
  // is shown (formdata::LoadDocument); empty: nothing.
  virtual formdata::LoadRule LoadRule() const { return {}; }
  // A box of the screen by its name ("txtInterest", "txtCity"); null when
  // the screen has none or it is no text box.
  QLineEdit *Named(const QString &name) const { return qobject_cast<QLineEdit *>(boxes_.value(name)); }
  // Any box of the screen by its name (a text box or a list).
  QWidget *Widget(const QString &name) const { return boxes_.value(name); }
  QLineEdit *BoxOf(formtable::Source source) const override;
  // The payer, payee and number of the return: its document's, in no box.
  static bool IsKey(formtable::Source source);
  QCheckBox *chkSSN() const { return chkSSN_; }
  QComboBox *cboAmount() const { return cboAmount_; }
  QLabel *lblTaxCount() const { return lblTaxCount_; }
  QLabel *lblSSNMessage() const { return lblSSNMessage_; }
  QLabel *lblSelect() const { return lblSelect_; }
  QLabel *lblFormYear() const { return lblFormYear_; }
  QPushButton *cmdClose() const { return cmdClose_; }
  QPushButton *cmdCompPrint() const { return cmdCompPrint_; }
  QPushButton *cmdHelp() const { return cmdHelp_; }
  QPushButton *lblInstruction() const { return lblInstruction_; }

 protected:
  void EnableClosePrint(bool on) override;
  // The form's members behind the session's operations, in the program's
  // names: Clear<F>, Clear<F>Emp; Tax<F>Count and the mark
  // for a further return; the checks of a return before its save; Insert,
  // Update, SaveNewEmp and the type's own Delete (default: none, true); the
  // payer's boxes (false when the payer could not be read) and the payer's
  // and payee's boxes of a new return. A form whose operation differs
  // composes the operation from the steps it shares.
  void ClearAll();
  void ClearEmp();
  // The payee's count of returns shown, and his returns in the selector
  // (a type found by payee alone counts the returns of the payee the screen
  // was told to show, whatever TIN they hold).
  void TaxCount();
  void MarkCountForNewReturn();
  bool VerifyShown();
  // Before it: every box's own rule on what the document holds (its shape
  // and a date box's years, formdata::BoxesRefused, and the rule set for it
  // with SetBoxRule), refused as the box refuses it when left.
  bool VerifyBoxes();
  // A rule of one box on what the return holds (the box's text, and any
  // other box it depends on): the refusal, or nothing.
  using BoxRule = std::function<std::optional<formdata::Refusal>(const formdata::CheckedDocument &)>;
  // Gives a box (by its name) its rule, in place of one it had: its leave
  // tells it (RefusedOnLeave) and the save applies it again, so that the
  // one rule refuses the value both when the box is left and at Save.
  void SetBoxRule(const QString &name, BoxRule rule);
  // Leaving a box: its rule on what the document holds now (after what the
  // leave did to the text), told with the box keeping the focus; true when
  // it refused.
  bool RefusedOnLeave(const QString &name);
  bool Insert();
  SaveResult Update();
  SaveResult SaveNewEmp();
  virtual bool DeleteReturn() { return true; }
  bool SetCompInfo();
  // A return an earlier version stored without its copies of the payer
  // (its payer's TIN and name boxes empty) takes them from his record at its save,
  // as his own save writes them into his returns of the type (where it
  // writes them: not an SSN payer's W-2s), and says so once it is kept.
  // False when his record could not be read into the boxes: the save stops.
  bool TakePayerFromRecord();
  void SetInfo(const payees::PayeeRecord &payee) override;

  // A form whose screen has hooks that act while it is built (MakeOwnBox,
  // BelowBox) starts from this constructor and calls Build() in its own.
  struct Deferred {};
  ReturnScreen(const QString &formCode, const Face &face, Deferred, QWidget *parent = nullptr);
  // Makes the boxes and the face, empties them and fills the selector.
  void Build();

  // ---- Hooks of the form ----
  // A box the form makes itself (a list of codes); null: the shared box of
  // its kind. The box is named as its row says; a text box that holds a
  // payer, recipient or key value is found by its source too.
  virtual QWidget *MakeOwnBox(const formtable::Box &) { return nullptr; }
  // A list of codes for MakeOwnBox: chosen from its entries, never typed;
  // a stored code the list lacks still shows.
  QComboBox *MakeCodeList(const QStringList &entries);
  // A control the form shows under one of its boxes, in the box's column
  // (a note on the box, the name of a chosen code); null: none. Asked while
  // the screen is laid out (a form with one builds Deferred).
  virtual QWidget *BelowBox(const formtable::Box &) { return nullptr; }
  // What a box that says its limit (formtable::Box::saysLimit) says under it.
  static QString LimitNote(int characters);
  // A mark that stands beside the mark before it, each under its caption,
  // on one row across the form's columns (the plan marks of one box);
  // false: a mark takes a place of its own.
  virtual bool BesideMarkBefore(const formtable::Box &) const { return false; }
  // What the form's save writes besides the row (runs in its transaction),
  // and what it keeps in step once the return is written.
  virtual formdata::SaveRules Rules() const { return {}; }
  // The form's saves of its document: the form table's save of Values()
  // with Rules(), as a save without a screen runs them.
  result::Result DocumentInsert() final;
  result::Result DocumentUpdate(bool *voidMarked) final;
  result::Result DocumentSaveNew(formdata::RecipientRow row) final;
  // What the save asks of the return shown before it writes: every rule of
  // its type's save, judged as every road judges a return
  // (formdata/savejudgement.h); the first refusal, with its words (nothing:
  // passed).
  formdata::Refused ShownRefused() const;
  // The document read by the names of the form's boxes, as the checks read it.
  // The checks read the form table's own entry where the screen's is the
  // table's: what a check finds among its boxes is kept for it
  // (formdata::FoundInForm), where a screen's copy has it found again.
  formdata::CheckedDocument Checked() const { return {tableEntry_ ? *tableEntry_ : def_, doc_}; }
  // A refusal of a check shown (titled with the form's name) and the focus
  // put into the box it names; true when nothing was refused.
  bool Passes(const formdata::Refused &refused);
  // After a payer, a recipient or a stored return is shown.
  virtual void Shown() {}
  // Leaving a state line's code: a known state takes the payer's number
  // for it; true when the state was taken (the state rules apply, and the
  // line holds a known state). Leaving its number: the pair of state and
  // number is checked; true when it passed. Each is its box's leave; a form
  // with more to do on the leave composes its box's leave from it.
  bool StateLeave(size_t line);
  bool StateIDLeave(size_t line);

  QLineEdit *TinBox() const override { return BoxOf(formtable::Source::SSN); }
  // Leaving the TIN of a recipient who must be an individual: a TIN in EIN
  // form is told with the message, an SSN that cannot be one with the
  // invalid SSN message ("APPLIED FOR" is no SSN to check); the text stays.
  void IndividualTinLeft(const QString &message);
  // Leaving the tax box with an amount above the income box's is refused
  // as the type's own save rules refuse it at Save (formdata::TaxAboveIncome).
  void TaxNotAboveIncome(const char *tax, const char *income);
  // The document's value of a box of the form (by the box's name); the
  // parts of the composed lines, which no column holds, read their box.
  QString Text(const char *name) const;
  // The document's text of the box of a payer, recipient or key value.
  QString TextOf(formtable::Source source) const;
  entryscreen::AmountBox *Amount(const char *name) const;
  void Unloading() override;
  void Recount() override;
  formdata::ReturnValues Values() const override;
  std::vector<entryscreen::AmountBox *> AmountBoxes() const override;
  void LoadStored(const formdata::ScreenValues &keys) override;
  void ShowAgain(const work::ReturnDocument &doc) override;
  const Face &FaceOf() const { return face_; }
  // Leaving a date box while a payer is chosen: a date is laid out
  // mm/dd/yyyy; no date, or a year after the box's last year (the tax year
  // unless its row says later) or a century before the tax year, is refused
  // (DateRefusal with the pattern) and the box keeps the focus.
  void DateLeave(const formtable::Box &b);
  // A box of a date of the row b: typed as a date, and DateLeave's rule
  // told when it is left (the save judges the date by the same rule).
  void WatchDate(entryscreen::TextBox *box, const formtable::Box &b);
  // A date box's rule as the save applies it: a text that is no date at all
  // is left to the form's own check of its dates (each form refuses it at
  // Save in its own words); a date out of the box's years is refused here.
  static BoxRule DatesAtSave(BoxRule rule, const QString &name);
  // That rule on a date box's text (formdata::DateBoxRefused).
  std::optional<formdata::Refusal> DateRule(const formtable::Box &b, const QString &text) const;
  // A state code the program does not know, while the state rules apply
  // (the rule SetBoxRule gives each state line's code).
  std::optional<formdata::Refusal> UnknownState(const QString &state) const;
  // "Please enter a valid date in Box 1." of a date box (by its name),
  // numbered as its row's caption; withPattern: "... Box 1 - XX/XX/XXXX."
  QString DateRefusal(const char *name, bool withPattern = false) const;
  // The box of a column (any case); null when the form has none.
  QWidget *ColumnBox(const QString &column) const;
  // The first return the condition selects, into the document and then
  // shown (ShowRead); document and boxes stay as they were without one.
  void LoadReturn(const QString &where, const sql::Params &params);
  // A return read from its row shown: the type's LoadRule applied, the
  // boxes filled, amounts formatted, the form's hooks run, not edited.
  void ShowRead(const work::ReturnDocument &doc);

 private:
  void BuildControls();
  QWidget *MakeBox(const formtable::Box &b);
  void LayOut();
  void LayOutCells();
  QWidget *Below(const formtable::Box &b);
  static bool SignAfterBox(const formtable::Box &b);
  // The document in the boxes, quietly (a load is no edit), and the SSN
  // mark as its TIN's form.
  void ShowDocument();
  // Every box writes its text into the document's value of its column as
  // it changes, and the SSN mark the TIN's form.
  void BindToDocument();
  // The boxes read into the document again, after a form's own hook set a
  // list with its signals held (Shown).
  void TakeBoxes();
  std::vector<QWidget *> GroupBoxes(formtable::Group group) const;
  // A payee's returns are counted and listed in the selector: the type
  // numbers them, or its returns are found by payee (numbered by its own
  // save).
  bool ReturnsCounted() const;
  // The payee's returns of the form under the payer, as the count and the
  // selector find them: by his TIN and key, or by the key alone for a type
  // found by payee.
  formdata::PayeeReturnsAsked ReturnsAsked() const;
  // The TIN the payer block shows: the EIN, else the payer's SSN (the EIN
  // alone when the face says so).
  QString PayerTin(const payers::PayerRecord &payer) const;
  void cboAmount_Click(int index);
  // The corrected mark's box made editable (whether it is marked is the
  // document's CORRECTED).
  void EnableCorrected();
  void ComposePayerLine(bool byCountry);
  // A business named in the last-name box alone moves to the second name
  // line of a form that shows one, as every road places it.
  void PlaceNames();
  void ShowTinKind();
  bool StateRulesApply() const;
  // Whether a box of the return's own (beside the mark and the void mark)
  // holds a value.
  bool ReturnHoldsValues(const QWidget *mark) const;
  void SecondStateMsg();

  formtable::Entry def_;
  const formtable::Entry *tableEntry_ = nullptr;  // the table's entry of def_, where it is one
  Face face_;
  QHash<QString, QWidget *> boxes_;
  QHash<int, QLineEdit *> sources_;  // the payer, recipient and key boxes by their source
  QHash<int, QString> sourceColumns_;  // their columns, by which the document holds their texts
  QHash<QString, BoxRule> boxRules_;  // the rules set with SetBoxRule, by box name
  QCheckBox *chkSSN_ = nullptr;
  QComboBox *cboAmount_ = nullptr;
  // The second-state-line box entered last, until typing in it has warned.
  QLineEdit *secondStateArmed_ = nullptr;
  QLabel *lblSelect_ = nullptr, *lblTaxCount_ = nullptr, *lblSSNMessage_ = nullptr, *lblFormYear_ = nullptr;
  QPushButton *cmdClose_ = nullptr, *cmdCompPrint_ = nullptr, *cmdHelp_ = nullptr, *lblInstruction_ = nullptr;
};
