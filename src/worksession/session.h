#pragma once
// The work session: the commands that change the return in work — New,
// Save, Delete, Undelete and Cancel — and the mode they leave it in, with
// no widget. The selection window asks it when its buttons are clicked and
// follows its signals (captions, failures); the entry screen beside the
// window is the session's view: the session tells it to empty, check, store
// or mark its return, in the order a command takes, and it shows the result.
//
// A save or delete is one unit: the screen's statements and the session's
// own run inside one transaction, and when any of them fails nothing is
// kept and the mode stays where it was.
#include <QObject>
#include <QString>
#include <optional>
#include <set>

#include "data/keys.h"
#include "forms/screenterms.h"
#include "work/workinhand.h"

class FormScreen;

namespace formtable {
struct Entry;
}

namespace work {

// The selection window's Save and Delete buttons: their states, from which
// the screen's mode and the buttons' captions follow.
enum class SaveMode { Save, Update, Edit };
enum class DeleteMode { Delete, Undelete, Cancel };
struct Buttons {
  SaveMode save = SaveMode::Save;
  DeleteMode del = DeleteMode::Delete;
};
ScreenMode ModeOf(const Buttons &buttons);

// The payee picked in the selection window's lists: which list the payee in
// work came from, his TIN and number, and the entries picked in each list.
enum class PickedList { None, Upper, Lower };
struct Picks {
  PickedList from = PickedList::None;
  QString tin;     // the payee's TIN; empty when none
  int number = 0;  // upper list: the payee's number (last year's pool: its pool number); lower: PERSID
  // The entry being worked on in the upper list and the filed return opened
  // from the lower list. Unset: nothing is worked on there, so a pick there
  // goes ahead without the unsaved-data question; -1: none, but the screen
  // may hold edits that a pick must ask about.
  std::optional<int> upperRow;
  std::optional<int> lowerRow;
  // The lower list as shown: its entries and whether one is selected.
  int lowerCount = 0;
  bool lowerSelected = false;
  // The position in the upper list shown on the screen for the payee worked
  // on (the row of the last upper-list payee whose stored return was
  // loaded); empty after a lower-list pick.
  QString shownIndex;

  bool upper() const { return from == PickedList::Upper; }
  bool lower() const { return from == PickedList::Lower; }
};

// The payer, form and return in work are the session's (work::WorkInHand):
// it alone holds them, and every window that works on them follows its
// signals.
class Session : public WorkInHand {
  Q_OBJECT
 public:
  explicit Session(QObject *parent = nullptr) : WorkInHand(parent) {}

  // The screen the session's commands run on (not owned; null: none).
  void setScreen(FormScreen *screen) { screen_ = screen; }
  FormScreen *screen() const { return screen_; }
  // The return type in work, by its form code (formCode()).
  const formtable::Entry *type() const;
  // A selection window begins its work on the session: no screen, no picks,
  // the buttons as they start.
  void beginWindow();

  // The picks in the selection window's lists, which the commands read. The
  // window tells the session of each pick and of its lower list, and shows
  // which list the payee in work comes from as it announces (picksChanged,
  // on a pick and on a change of that list).
  const Picks &picks() const { return picks_; }
  // The list a pick is made in, announced before the pick itself runs.
  void setPickedList(PickedList list);
  // A payee picked in the upper or lower list, at that row.
  void pickUpper(int row, const QString &tin, int number);
  void pickLower(int row, const QString &tin, int number);
  // The rows worked on alone (a list read again, a search, another payer).
  void setUpperRow(std::optional<int> row);
  void setLowerRow(std::optional<int> row);
  // The TIN picked forgotten (a save went through, another payer).
  void clearPickedTin();
  // A further return of the payee shown is entered: it comes from no list.
  void leaveLowerList();
  // The lower list shown: its entries and whether one is selected.
  void setLowerList(int count, bool selected);

  // The pick shown on the screen. Upper list: the payee's stored return of
  // the type loaded (the screen selects by his TIN first), or his record
  // handed to the screen for a new return (numbered 1); the W-2c's
  // correction loaded or started. When his record cannot be read the
  // screen is emptied and failed says so. Lower list: the filed return
  // opened when it is still stored; otherwise the screen shows no other
  // return, so that an Update cannot write the one shown before into it.
  void showUpperPick();
  void showLowerPick();
  // The return made current is the one the screen shows (stored false: none,
  // the screen shows a return not yet stored).
  void followShownReturn(bool stored = true);

  // The payer chosen in the selection window (text: as its list shows him)
  // is put in work; a return of the payer chosen before is not left on the
  // screen, whose Save would write it under this one (the W-2s empty their
  // screen on every payer choice anyway, in setUpForPayer).
  void choosePayer(PayerId payer, const QString &text);
  // What the windows ask of the work in hand; the session alone writes it.
  // The form in work (the selection window opens on it, the e-file screen
  // chose it); its return shown before is forgotten.
  void chooseForm(const QString &code);
  // The payer put in work with no screen to set up for him: the e-file
  // screen's choice, or the payer in work shown anew (text: as the lists
  // show him).
  void putPayerInWork(PayerId payer, const QString &text = QString());
  // No payer in work: the window asks for one, he was deleted, the payee
  // screen he was opened for closed, or he has nothing to total.
  void dropPayer();
  // A transmittal taken over: its form in work, with the return type the
  // 1096 totals (empty: none) and the payer carried over from the work
  // before (0: none).
  void takeOverTransmittal(const QString &code, const QString &summarised, PayerId payer, const QString &text);
  // The return type the 1096 in work totals.
  void sumType(const QString &code);
  // A transmittal's recipients as the selection window lists them, the
  // captions under its lists, and the listing emptied.
  void listRecipients(const QStringList &upper, const QStringList &lower);
  void captionLists(const QString &upper, const QString &lower);
  void forgetListing();
  // The screen set up for the payer in work: a transmittal's shows his
  // figures; an entry screen shows no return until one is picked (Delete,
  // and Save unless a stored return stays shown), the W-2's rebuilds his
  // W-3 totals, and a form that is not e-filed says so in its caption.
  void setUpForPayer(const QString &payerText);
  // The screen emptied of every box (a payer refused, a window opened).
  void emptyScreen();
  // The payee's and the return's boxes emptied, the payer's lines staying
  // where the type keeps them as a cancelled entry does.
  void emptyPayee();
  // The screen holds edits not yet saved; keepsUnsavedEdits asks the user
  // about them, true when he keeps them (the change that would lose them
  // does not go ahead).
  bool showsUnsavedEdits() const;
  bool keepsUnsavedEdits();
  // The payee's TIN the screen shows; empty while none is shown.
  QString shownPayeeTin() const;
  // After a write: the list whose pick shows the payee's return again —
  // the lower one while he still has a return of the type.
  PickedList listAfterWrite() const;

  Buttons buttons() const { return buttons_; }
  ScreenMode mode() const { return ModeOf(buttons_); }
  // Every change of the buttons is signalled; while a return is being
  // entered (Delete reads Cancel) the screen is not closed or printed.
  void setButtons(Buttons buttons);
  void setSaveMode(SaveMode mode) { setButtons({mode, buttons_.del}); }
  void setDeleteMode(DeleteMode mode) { setButtons({buttons_.save, mode}); }
  // Delete reads Undelete while the screen shows a void return.
  void setDeleteByVoid();
  // The screen shows a void return whose row is stored (its delete keeps it
  // for Undelete); false when it cannot be read.
  bool showsStoredVoid() const;

  // New: asks about unsaved edits and, for a payee shown, which return is
  // to be typed, and readies the screen for it. False when the user stayed
  // or cancelled; samePayee: a further return of the payee shown.
  bool startNew(bool &samePayee);
  // Save of a return typed in after New: checked (VerifyNew), then stored
  // with its payee (SaveNewEmp); the W-2c's checks leave the screen as it
  // is.
  SaveResult saveEntered();
  // Save or Update of a listed payee's return: checked (Verify), then
  // stored as the payee's first return with his PERSON row (SaveNewEmp),
  // as a further return (Insert, then Update) or over the one stored
  // (Update); a corrected return counts as not printed again. A
  // transmittal's or the W-2c's screen updates alone. verifyFailed: the
  // checks refused it.
  SaveResult saveListed(bool &verifyFailed);

  enum class DeleteOutcome {
    Refused,     // nothing asked or done: no payee picked where one must be
    Declined,    // the user answered No
    NotWritten,  // nothing shown to delete, or nothing kept (the user was told)
    Written,     // the return was deleted (written void, or its row removed)
  };
  // Delete of the return shown, after the question: an emptied return
  // written void (its Update removes it where the type keeps none), or
  // the type's own delete; the recipient's switch cleared where the type
  // says so.
  DeleteOutcome deleteShown();
  // Undelete: the void mark taken off and the return written again; false
  // when nothing was kept, the mark back on.
  bool undeleteShown();
  // Cancel of a return being entered: Delete reads Delete again and the
  // screen is emptied (every box, or the return's and payee's).
  void cancelEntry();

  // What the screen beside the selection window asks of the work; the
  // window runs it with its lists, following the signal below each.
  // The void box's click: Delete, Undelete or Cancel, as Delete reads now.
  void askDelete() { emit deleteAsked(); }
  // The window's Save (Update, Edit) and New, from the screen's keys.
  void askSave() { emit saveAsked(); }
  void askNew() { emit newAsked(); }
  // Another of the payee's returns was chosen in the screen's form selector:
  // Delete follows its void mark (a return being entered keeps Cancel), and
  // it is the return made current.
  void chooseReturn();
  // The payee of the TIN is looked up in the lists, which loads the screen;
  // no upper-list entry is worked on before it. persId, where known, is
  // the payee meant among others that share the TIN; below 0, several of
  // the payer's payees share it and the user picks one (a new entry ends).
  void searchFor(const QString &tin, int persId = 0);
  // What the user is told once while the program runs (a text of a
  // recipient's record that a form's box cut, said by the payee screen or
  // by an entry screen): true the first time it is named.
  bool firstTold(const QString &what) { return told_.insert(what).second; }
  // Another window asks for a stored return of the payer in work by its
  // key (the e-file problems list, for the screen that mends it): the
  // selection window open on its type picks the payee's entry in its
  // lower list, and the screen shows that return (showReturn).
  void askReturn(const ReturnKey &key) { emit returnAsked(key); }
  // The payee's return of that key shown, where the screen shows another
  // of his returns; it is the return made current.
  void showReturn(const ReturnKey &key);
  // The work on the form ends: the window closes, and the screen with it.
  void endWork() { emit workEnded(); }

 signals:
  void buttonsChanged(Buttons buttons);
  void picksChanged(const Picks &picks);
  // A command failed after something was tried; nothing was kept.
  void failed(const QString &text);
  void deleteAsked();
  void saveAsked();
  void newAsked();
  void searchAsked(const QString &tin, int persId);
  void returnAsked(const ReturnKey &key);
  void workEnded();

 private:
  int ask(const QString &text, int style) const;

  FormScreen *screen_ = nullptr;
  Buttons buttons_;
  Picks picks_;
  std::set<QString> told_;
};

}  // namespace work
