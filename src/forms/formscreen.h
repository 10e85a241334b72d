#pragma once
// What a screen does, the one interface of every entry screen (W-2 ...
// 5498-SA) and the three transmittal screens (W-3, W-3c, 1096): it loads a
// return or starts a new one, shows the payer and payee, checks the return,
// focuses, and tells whether it holds edits. The steps of the commands on
// the return shown (its save, emptying, voiding and counting) are the
// screen's work::ReturnSteps (Steps()), which the work session runs; the
// members keep the program's names without the form code (Update1099MISC
// is Update(), Clear1099MISCEmp is ClearEmp()).
//
// A screen works for the payer of the work it follows (the work session's
// payer, work/workinhand.h), which alone holds him; it holds the return it
// loads or starts, handed over typed by load and startNew. It reads the
// session's mode and asks the session for the window's commands, so a
// screen never needs the window's own header; the window reaches the
// screen's boxes only through the operations below, never through its
// widgets.
#include <QPointer>
#include <QString>
#include <optional>

#include "data/keys.h"
#include "work/returndocument.h"
#include "work/returnsteps.h"
#include "work/workinhand.h"

class QWidget;
namespace work {
class Session;
}
namespace payees {
struct PayeeRecord;
}

// What the selection window is doing with the return the screen shows. The
// window's Save and Delete buttons name it to the user (their captions are
// given after each value); a screen reads the value, never a caption.
enum class ScreenMode {
  Adding,      // &Save, &Delete: a listed payee's return not yet stored, or none shown
  Entering,    // &Save, &Cancel: a return typed in after New
  Editing,     // &Update, &Delete: a stored return
  Saved,       // &Edit, &Delete: a return just entered and stored
  Voided,      // &Update, Undelete: a stored return shown void
  ListedVoid,  // &Save, Undelete: an upper-list payee's return, stored void
};

// Save names this action to the user while the window is in the mode:
// "Save", "Update", or none (the return just saved asks nothing).
inline QString SaveAction(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Editing:
    case ScreenMode::Voided: return QStringLiteral("Update");
    case ScreenMode::Saved: return {};
    case ScreenMode::Adding:
    case ScreenMode::Entering:
    case ScreenMode::ListedVoid: break;
  }
  return QStringLiteral("Save");
}
// The window's Delete deletes the return shown (neither Cancel nor Undelete).
inline bool DeleteDeletes(ScreenMode mode) {
  return mode == ScreenMode::Adding || mode == ScreenMode::Editing || mode == ScreenMode::Saved;
}

// The question asked before the unsaved edits of a screen would be lost;
// Yes stays, so that the user can save them with the named action first.
inline QString UnsavedQuestion(const QString &action) {
  return QStringLiteral("You have unsaved data.  Do you want to stay and click %1 on the form screen to save it?")
      .arg(action);
}

// Where a screen puts the focus when the window asks.
enum class FocusPoint {
  Pick,       // after an upper-list pick
  Open,       // after a filed return is opened (the W-2 leaves it where it is)
  NewPayee,   // a new payee is to be typed: the payee's TIN
  SamePayee,  // a new return of the payee shown
};

class FormScreen {
 public:
  // steps: the screen's steps, which may be a base of the screen not yet
  // made (they are only kept here, not used).
  explicit FormScreen(work::ReturnSteps &steps) : steps_(&steps) {}
  FormScreen(const FormScreen &) = delete;
  FormScreen &operator=(const FormScreen &) = delete;
  virtual ~FormScreen() = default;

  // The screen's window (placed beside the selection window, closed with it).
  virtual QWidget *Window() = 0;
  // Sets the window caption and starts the screen's notice timer (Timer1),
  // which flashes it and stops after its second tick.
  virtual void FlashCaption(const QString &caption) = 0;
  // The steps of the commands on the return shown, which the work session
  // runs (never null: a screen names them when it is made, itself as a rule).
  work::ReturnSteps *Steps() { return steps_; }

  // The payer the screen works for: the payer in the work it follows (0:
  // none, or no work followed); its loads and saves are his. A payer chosen
  // leaves the boxes as they are until a return is loaded or started, or
  // SetCompInfo shows him.
  PayerId Payer() const { return followed_ ? followed_->payer() : 0; }
  // The return the screen was last told to load or start: its payee, and
  // its number once known.
  ReturnKey Key() const { return key_; }
  // Loads the payer's stored return of the key (SetLineObj); a key without
  // a return number loads the payee's first return under the key TIN.
  void load(const ReturnKey &key) {
    key_ = key;
    SetLineObj();
  }
  // Starts a new return of the payer for the payee: the payee's TIN is the
  // key TIN (SetSSN), the boxes are emptied and the payer's and payee's
  // shown (SetInfo).
  void startNew(const payees::PayeeRecord &payee);
  // The screen follows the work in hand (null: none): its payer is the
  // screen's payer; an entry screen also leaves another payer's return and
  // loads a stored return made current there.
  virtual void follow(work::WorkInHand *work) { followed_ = work; }
  work::WorkInHand *Followed() const { return followed_; }

  // The return shown, whether it is stored or not: its payer, its payee
  // and its number (empty until it is stored), its values, and whether it
  // holds edits not yet saved (dirty).
  virtual work::ReturnDocument Document() const { return {}; }
  // The stored return the screen shows; a null key while it shows a return
  // not yet stored, or none.
  virtual ReturnKey ShownReturn() const { return {}; }
  // The payer's name shown; empty while no payer is shown.
  virtual QString ShownPayerName() const = 0;
  // The payee's TIN shown; empty while no payee is shown.
  virtual QString ShownPayeeTin() const { return {}; }

  // Loads the return of the key (see load) under the payer held.
  virtual void SetLineObj() = 0;
  // The payer's and the given payee's boxes, for a return not yet stored.
  virtual void SetInfo(const payees::PayeeRecord &payee) = 0;
  virtual void Clear() = 0;  // Clear<F>: every box
  // Checks the boxes before a save; on False the screen has shown why.
  virtual bool Verify() = 0;
  virtual void Focus(FocusPoint) {}
  // The screen's Close and Print commands (off while a return is entered).
  virtual void EnableClosePrint(bool on) = 0;

  // Transmittal screens: the payer text the screen shows, and the rest of
  // its set-up for a payer just chosen (W-3: the employee list, the filing
  // method "All", the totals, state boxes and
  // SetLineObjW3; W-3c: SetLineObjW3C; 1096: an empty method box).
  virtual void SetName(const QString &payerText) { (void)payerText; }
  virtual void SetUpForPayer() {}

  // The work session whose commands run on the screen; the screen reads its
  // mode (work::Session::mode()) and asks it for the selection window's
  // commands (its Delete, a search, the end of the work). Null while no
  // selection window works beside the screen.
  void SetSession(work::Session *session) { session_ = session; }
  work::Session *Session() const { return session_; }

 protected:
  // A save gave the return shown its payee or its number.
  void SetKey(const ReturnKey &key) { key_ = key; }

 private:
  work::ReturnSteps *steps_;
  work::Session *session_ = nullptr;
  QPointer<work::WorkInHand> followed_;
  ReturnKey key_;
};

// Base of the W-3, W-3c and 1096 screens: the members of the return screens
// do nothing there.
class TransmittalScreen : public FormScreen, public work::ReturnSteps {
 public:
  TransmittalScreen() : FormScreen(static_cast<work::ReturnSteps &>(*this)) {}
  bool VerifyNew() override { return Verify(); }
  void ClearReturn() override {}
  void ClearEmp() override {}
  void SetSSN(const QString &) override {}
  bool SetCompInfo() override { return true; }
  void SetInfo(const payees::PayeeRecord &) override {}
  bool Insert() override { return true; }
  SaveResult SaveNewEmp() override { return SaveResult::Kept; }
  bool Verify() override { return true; }
};
