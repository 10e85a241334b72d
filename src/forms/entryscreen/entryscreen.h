#pragma once
#include <tuple>
// What every entry screen shares, written once: what the work session asks
// of a screen (FormScreen, forms/formscreen.h) as far as it does not differ
// between the forms (the window, the caption flash, the unsaved-edit flag
// and its question), the boxes (amount boxes, check
// marks, the void mark that presses the selection window's Delete, text
// boxes with key filters), the binding of a table row to the boxes, the
// status line after a save ("W-2 form updated." / "New W-2 form added." /
// "W-2 form deleted." / "W-2 form restored.") and
// the report of a save that was not kept. A form's screen adds only its
// boxes, its table of bound columns and its rules.
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "forms/formdata/returnlist.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/table/entry.h"
#include "forms/formdata/returnsave.h"
#include "forms/screenterms.h"
#include "data/result.h"
#include "platform/sqlcursor.h"
#include "work/returndocument.h"

class QComboBox;
class QVBoxLayout;
class QLineEdit;
class EntryScreen;
class FormScreen;
namespace payees {
struct PayeeRecord;
}
namespace work {
class Session;
class WorkInHand;
}
namespace entryscreen {
class ScreenView;
struct DropView {
  void operator()(ScreenView *view) const;
};
ScreenView *MakeView(EntryScreen &screen);
}  // namespace entryscreen

class EntryScreen : public QWidget {
  Q_OBJECT
 public:
  // displayName titles the screen's messages ("W-2").
  EntryScreen(const QString &formCode, const QString &displayName, QWidget *parent = nullptr);
  ~EntryScreen() override;

  // The screen as the work session, the selection window and the shell
  // hold it (FormScreen): each of its operations is the one of the same
  // name below, which the forms' screens override. The screens and their
  // tests see only these, so that a change to that interface recompiles
  // its callers, not every screen.
  FormScreen *View() const;
  // The entry screen a screen so held is; null for none or another kind.
  static EntryScreen *Of(FormScreen *screen);

  // ---- What the screen is to the work session (FormScreen's operations)
  virtual QWidget *Window() { return this; }
  virtual void FlashCaption(const QString &caption);
  virtual void Focus(FocusPoint) {}
  // The form selector's entry of the return chosen, where it lists it.
  virtual void ChooseReturn(const ReturnKey &key);
  virtual work::ReturnDocument Document() const { return doc_; }
  // The screen's unsaved edits (bChange), its document's dirty.
  bool bChange() const { return doc_.dirty; }
  // The unsaved-edit guard: with edits and a payee shown, asks whether the
  // user wants to stay and save first (UnsavedQuestion with Save or
  // Update); True (stop) only on Yes.
  virtual bool DataEditted();
  virtual void LetEditsGo(bool on) { asked_ = on; }
  // A command's writes wait for its commit to say what happened (FormScreen).
  virtual void WriteBegun();
  virtual void WriteEnded(bool kept);
  // Another payer chosen in the work followed empties a return of the payer
  // shown before; a current return the screen shows already is not loaded
  // again. A save of the work begins: the notice of a return just added no
  // longer stands in for the notice of an update; it ends, the next payee
  // picked: what the save said it kept ("... form updated.") is shown again.
  virtual void follow(work::WorkInHand *work);
  work::WorkInHand *Followed() const;
  // The payer of the work followed (0: none), the return last loaded or
  // started, a stored return loaded or a new one started, and what the
  // document shown holds, as FormScreen says them.
  PayerId Payer() const;
  ReturnKey Key() const;
  void load(const ReturnKey &key, const QString &tin = {});
  void startNew(const payees::PayeeRecord &payee, const QString &number = {});
  bool IsVoid() const;
  ReturnKey ShownReturn() const;
  QString ShownPayerName() const;
  QString ShownPayeeTin() const;
  // What the session shows, and checks and writes through the screen; the
  // return screen's (forms/entryscreen/returnscreen.h).
  virtual void Show(const work::ReturnDocument &doc) = 0;
  virtual void ShowNew(const payees::PayeeRecord &payee, const QString &number) = 0;
  virtual bool ShowPayer(const QString &payerText) = 0;
  virtual void Clear(Clearing what = Clearing::Every) = 0;
  virtual void ShowCount(Counting) {}
  virtual void SetVoid(bool) {}
  virtual bool Verify(Checking what = Checking::Listed) = 0;
  virtual SaveResult Write(Writing what) = 0;
  // The work session whose commands run on the screen (null: none).
  void SetSession(work::Session *session);
  work::Session *Session() const;
  // A payer or payee saved elsewhere (the payer or payee screen, the
  // payers-and-recipients screen, an import) that this screen shows is
  // shown again as stored: the payer's boxes, or the payee's stored return
  // (the payee's boxes of a return not yet stored). What was unsaved stays
  // unsaved; nothing else is marked edited.
  void PayerSaved(PayerId payer);
  void PayeeSaved(PayerId payer, qint64 persId);
  // The payer's returns of the type written elsewhere (an import): the
  // stored return shown is read again; one no longer stored leaves the
  // screen without payee and return, so that no Update writes it anew.
  void ReturnsWritten(PayerId payer, const QString &formCode);

  const QString &FormCode() const { return code_; }
  // The form's entry: its boxes, shape and facts the screen acts on.
  virtual const formtable::Entry &Def() const = 0;
  virtual const formtable::Entry &Type() const { return Def(); }
  const QString &DisplayName() const { return title_; }
  QLabel *lblRecordUpdated() const { return lblRecordUpdated_; }

  using Kind = formtable::Kind;

  // A box's text: a text box's, or a list's edit text.
  static QString BoxText(const QWidget *box);
  static void SetBoxText(QWidget *box, const QString &text);
  // Shows a text in the box without a signal from it: nothing is edited,
  // no rule between boxes runs.
  static void ShowQuietly(QWidget *box, const QString &text);

 protected:
  // A save gave the return shown its payee or its number.
  void SetKey(const ReturnKey &key);
  // Set by every tracked box that changes while the payee TIN box holds text.
  void SetChanged(bool on) { doc_.dirty = on; }
  // Marks the screen edited when the box changes (the on-change rule).
  void Track(QLineEdit *box);
  void Track(QComboBox *box);
  // The payee TIN box, whose text decides whether a change counts.
  virtual QLineEdit *TinBox() const = 0;
  // The payee's count of returns: whether it is shown, and shown again
  // (Display<F>Count). The screen's own: no command asks for it.
  virtual bool CountShown() const { return false; }
  virtual void DisplayCount() {}
  // The screen's Close and Print commands (off while a return is entered in
  // the work followed).
  virtual void EnableClosePrint(bool on) = 0;
  // The payer's and the given payee's boxes, for a return not yet stored
  // (SetInfo), the other boxes as they are.
  virtual void SetInfo(const payees::PayeeRecord &payee) = 0;
  // The box that holds a payer, recipient or key value; null when the
  // form's boxes hold none.
  virtual QLineEdit *BoxOf(formtable::Source source) const = 0;

  // Box makers: the box is named (objectName) as the program names it.
  entryscreen::AmountBox *MakeAmount(const char *name, bool tracked = true);
  entryscreen::MarkBox *MakeMark(const char *name, bool tracked = true);
  // The void mark: a click toggles it and runs the selection window's Delete.
  entryscreen::MarkBox *MakeVoid(const char *name = "txtVoid");
  entryscreen::TextBox *MakeText(const char *name, int maxLength, bool tracked = true, bool upper = false);
  QLineEdit *MakeHidden(const char *name);

  // Heading boxes. A payer box is locked; a click or a typed key opens the
  // payer screen while a payer is shown. An employee box opens the payee
  // screen on a click or a typed key: to edit the payee shown (the key is
  // dropped), or to add one while the selection window is in its add state
  // (the key goes on into the new payee's TIN or name box);
  // without a payer it shows the quick reference.
  void MakePayerHeading(QLineEdit *box);
  void MakePayeeHeading(QLineEdit *box);
  void OpenPayerScreen();
  // typed: the character whose key opened it from a payee box, which a new
  // payee's screen takes into the same box.
  void OpenPayeeScreen(const QString &typed = {}, QObject *typedInto = nullptr);
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Help topic, instructions file (under the program folder's
  // "Instructions") and the print screen, as the screens' buttons use them.
  static void ShowHelp(const QString &topic);
  static void OpenInstructions(const QString &file);
  // Print: the payer and form go to the print screen once the unsaved-edit
  // guard lets the user go on; the selection window closes first.
  void PrintForms();
  // Close: once the unsaved-edit guard lets the user go on, the selection
  // window closes, and this screen with it.
  void CloseClicked();
  // Closing from the close box asks the unsaved-edit guard; any closing
  // runs Unloading once and closes the selection window.
  void closeEvent(QCloseEvent *event) override;
  // Enter in a box goes on to the next box, as Tab does (the box left is
  // laid out and checked as it is left).
  void keyPressEvent(QKeyEvent *event) override;
  virtual void Unloading() {}

  // Formats the amount boxes (a box reading "0.00" is left as it is).
  static void FormatAmounts(const std::vector<entryscreen::AmountBox *> &boxes);
  // The last steps of a screen's construction, once its boxes exist: the
  // grey background, empty boxes, no form selector entries, not edited.
  void FinishSetUp();

  // The form selector: the payee's returns of this type, each the entry's
  // word ("Transaction:  ") and the return number; choose loads the return
  // of an entry.
  void SetFormSelector(QLabel *label, QComboBox *list, const QString &entryWord,
                       std::function<void(int)> choose);
  void HideAmount();
  void ShowAmount();
  // Fills the selector with the payee's returns once a payer is chosen;
  // with more than one, the entry at the working index is chosen; without a
  // working index, the entry of the return shown is selected.
  void FillFormSelector(const QVector<formdata::ListedReturn> &returns);
  // Chooses the first return, unless the selection window is adding one.
  void SelectFirstReturn();
  // The payee's number of returns in the count label, caption with %1; with
  // two or more the selector is filled and its first return chosen,
  // otherwise selector and label are hidden.
  void ShowReturnCount(QLabel *countLabel, const QString &caption, qint64 count);
  // A count label that is shown says the payee's number of returns anew
  // (after a save, which may have removed a void return); below two the
  // label and the selector hide.
  void RecountShown(QLabel *countLabel, const QString &caption, qint64 count);
  // The return number of a selector entry, kept as the working index.
  QString TakeSelectorEntry(int index);
  // No selector entry is worked on (the return's boxes emptied).
  void ForgetSelectorEntry() { workingIndex_.reset(); }

  // Whether a save with its payee adds a new payee: yes while the selection
  // window adds one (its Delete deletes, no return count shown); otherwise
  // the payer's payee of the same TIN is taken (persId set) when there is
  // one. Nothing when the look-up failed; the user has been told.
  std::optional<bool> IsNewPayee(PayerId company, const QString &tin, bool countShown, int &persId) const;

  // A message titled with the form's name.
  int Msg(const QString &text, int style) const;
  // A notice titled so that comes up by itself (a value carried in and cut,
  // a word on what is being typed): the keys typed on stay with the screen.
  // It is the screen's: it goes once the screen shows another recipient's
  // return, is emptied or closes.
  void Notice(const QString &text, int style) const;
  // The notices of what the screen showed go, but where it shows the same
  // payer's same payee still (his return read again after its save).
  void DropNotices(PayerId payer = 0, qint64 persId = 0);
  // What is told once about a recipient's record while the program runs
  // (a text of his that a box of the form cut): true the first time.
  bool FirstTold(const QString &what) const;
  // The status line after a save: shown and flashed (red for a new form) for
  // two ticks of Timer1; it stays until the screen is emptied for the next
  // return.
  void ShowStatus(const QString &text);
  // Shows why a save was not kept; true when it was.
  bool Kept(const result::Result &r) const;

  // The saves of a return built on the form table, shared by every screen.
  // The values of the shown return; its amount boxes; a stored return loaded
  // by its keys (Undelete shows the return as it was stored).
  virtual formdata::ReturnValues Values() const = 0;
  virtual std::vector<entryscreen::AmountBox *> AmountBoxes() const = 0;
  virtual void LoadStored(const formdata::ScreenValues &keys) = 0;
  // The payer key of the shown return.
  PayerId CompanyKey() const { return doc_.payer; }
  // The form's saves of the document shown, each with what the form writes
  // besides the row, joining the caller's unit of work: a further return of
  // the payee numbered into the document; the return written (voidMarked:
  // its void mark alone); the return of a payee new to the payer (row:
  // whether his PERSON row is to be made).
  virtual result::Result DocumentInsert() = 0;
  virtual result::Result DocumentUpdate(bool *voidMarked) = 0;
  virtual result::Result DocumentSaveNew(formdata::RecipientRow row) = 0;
  // Insert: the payee's next return, its number into the number box.
  bool InsertShown();
  // Update: the shown return, or only its void mark when Delete or Undelete
  // changed it. Status line, selector and amounts follow.
  bool UpdateShown();
  // SaveNewEmp: a new payee (or a further return of a payee) and its return.
  bool SaveNewShown();
  // The session's save begins and ends (see follow).
  void BeginSave();
  void EndSave();
  // Runs before every save writes anything.
  virtual void BeforeSave() {}
  // Said once the command's unit is kept (nothing when it is not): what a
  // save kept that its status line does not say.
  void SayOnceKept(const QString &note) { correctionNote_ = note; }
  // After a save: a shown count of the payee's returns is said anew.
  virtual void Recount() {}
  // After a save: the selector rebuilt, the amounts formatted, not edited.
  void AfterSave();
  // A save wrote the return: its status line (empty: none) and AfterSave,
  // at once, or once the unit of work of the command under way is committed.
  void Written(const QString &status);
  // Shows again the return a command showed before it wrote (its document
  // with its keys and its edited state) once nothing of it was kept.
  virtual void ShowAgain(const work::ReturnDocument &doc);
  // The screen's own writes: the returns they note are announced once the
  // unit is kept, and the screen, which shows what it wrote, does not read
  // them again (work::Records::Writer).
  const void *Writer() const { return static_cast<const EntryScreen *>(this); }

  QTimer *Timer1 = nullptr;
  // The return shown: its keys (no box holds them), and its values by
  // column, which the boxes write as they change and the saves read.
  work::ReturnDocument doc_;

 private:
  // What FormScreen keeps of the screen (its session, the work it follows,
  // its key), answered by this screen's operations.
  std::unique_ptr<entryscreen::ScreenView, entryscreen::DropView> view_;
  void KeepFollowing(work::WorkInHand *work);
  QList<QObject *> payerHeadings_, payeeHeadings_;
  QLabel *selectorLabel_ = nullptr;
  QComboBox *selector_ = nullptr;
  // The selector's entry being worked on; none while the screen shows no
  // return picked there.
  std::optional<int> workingIndex_;
  QString entryWord_;
  std::function<void(int)> choose_;
  void Timer1_Timer();

  QString code_, title_;
  // A SaveNewEmp ran since the window's save began: its notice that the
  // return was added stands, an update shows none of its own (bNewEmpSave).
  bool newEmpSaved_ = false;
  // An Insert numbered a further return of the payee that the update then
  // writes: that update says the return was added.
  bool inserted_ = false;
  // The status line the window's save in progress showed, for EndSave, and
  // the return it was said of (payer, payee, number).
  QString saveNotice_;
  using Noticed = std::tuple<PayerId, qint64, QString>;
  Noticed noticeFor_;
  // What the screen's notices are about, and the object they go with.
  mutable QPointer<QObject> notices_;
  mutable std::pair<PayerId, qint64> noticesOf_{0, 0};
  // The status line emptied: typing began, or another return is shown.
  void ClearStatus();
  QSet<const QObject *> typedInto_;  // the boxes whose typing ends the line
  // The selection window's keys (Alt and the letter its Save, Delete and
  // New captions underline) run its commands from inside the screen too.
  void MakeWindowKeys();
  // A command's writes under way (WriteBegun): the return shown before
  // them, and what a save said until the unit is committed.
  bool writing_ = false;
  work::ReturnDocument beforeWrite_;
  bool pendingSaved_ = false;
  QString pendingStatus_;
  // Where the correction of an e-filed return goes, said once the update
  // that marked it is kept.
  QString correctionNote_;
  static QString CorrectionGoesOnPaper(const QString &form);
  // The commands whose writes were committed, that the void mark's click
  // tells whether its command wrote anything.
  int keptWrites_ = 0;
  bool unloaded_ = false;
  bool asked_ = false;  // the user let the unsaved edits go on the way out
  QLabel *lblRecordUpdated_ = nullptr;
  int nFlashTicks_ = 0;
  bool bFlashToggle_ = false;
};
