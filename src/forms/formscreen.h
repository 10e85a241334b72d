#pragma once
// What a screen does, the one interface of every entry screen (W-2 ...
// 5498-SA, through EntryScreen::View) and the three transmittal screens
// (W-3, W-3c, 1096, through their adapters): a view of the return in work.
// Its callers include it; the screens themselves do not. The work session decides what is shown and runs the
// commands; the screen shows what it is told (a stored return, a new one, the
// payer, an emptying, the payee's count, the void mark), checks and writes
// the return it shows when the session asks, focuses and tells the user.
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
#include "forms/screenterms.h"

class QWidget;
namespace formtable {
struct Entry;
}
// The screen names the work it follows and the document it shows, and
// includes neither: a change there recompiles only the files that use them.
namespace work {
class Session;
class WorkInHand;
struct ReturnDocument;
}
namespace payees {
struct PayeeRecord;
}

class FormScreen {
 public:
  FormScreen() = default;
  FormScreen(const FormScreen &) = delete;
  FormScreen &operator=(const FormScreen &) = delete;
  virtual ~FormScreen() = default;

  // ---- The window and what it tells the user
  // The screen's window (placed beside the selection window, closed with it).
  virtual QWidget *Window() = 0;
  // Sets the window caption and starts the screen's notice timer (Timer1),
  // which flashes it and stops after its second tick.
  virtual void FlashCaption(const QString &caption) = 0;
  virtual void Focus(FocusPoint) {}
  // True when the screen holds unsaved edits and the user chose to keep
  // them (answered Yes to the screen's question).
  virtual bool DataEditted() = 0;
  // A command that replaces the screen asked about its unsaved edits before
  // it wrote anything, and the user let them go (on): the screen's close
  // asks nothing again. Off: the command did not go on, and the screen,
  // still as it was, asks again when it is next closed.
  virtual void LetEditsGo(bool on) { (void)on; }
  // Before the payer chosen in the selection window is put in work: what
  // the screen will show of him that must be written first is built (a
  // transmittal's figures), and the set-up for him shows it. False when
  // the file refused it: the user was told, once, and nothing changed.
  virtual bool BuildAheadFor(PayerId payer) {
    (void)payer;
    return true;
  }

  // ---- What it shows
  // The payer the screen works for: the payer in the work it follows (0:
  // none, or no work followed); its loads and saves are his. A payer chosen
  // leaves the boxes as they are until a return is loaded or started, or
  // ShowPayer shows him.
  PayerId Payer() const;
  // The return the screen was last told to load or start: its payee, and
  // its number once known.
  ReturnKey Key() const { return key_; }
  // The return type the screen shows (its entry in the form table).
  virtual const formtable::Entry &Type() const = 0;
  // Loads the payer's stored return of the key into the document, with no
  // widget (formdata::LoadByKey), and shows it (Show); a key without a
  // return number loads the payee's first return under tin (empty: the TIN
  // held before), which the saves then find the return by. A transmittal
  // holds no return to load.
  void load(const ReturnKey &key, const QString &tin = {});
  // Starts a new return of the payer for the payee (ShowNew): number, the
  // number it will have once stored (empty: given by its first save).
  void startNew(const payees::PayeeRecord &payee, const QString &number = {});
  // The screen follows the work in hand (null: none): its payer is the
  // screen's payer, and its Close and Print are off while a return is
  // entered there; an entry screen also leaves another payer's return and
  // loads a stored return made current there.
  virtual void follow(work::WorkInHand *work);
  work::WorkInHand *Followed() const;

  // The return shown, whether it is stored or not: its payer, its payee
  // and its number (empty until it is stored), its values, and whether it
  // holds edits not yet saved (dirty).
  virtual work::ReturnDocument Document() const;
  // The return shown is marked void (its document's VOID reads "X").
  bool IsVoid() const;
  // The stored return the screen shows; a null key while it shows a return
  // not yet stored, or none (a transmittal).
  ReturnKey ShownReturn() const;
  // The payer's name and the payee's TIN shown, as the document holds them
  // (the columns of the type's payer and TIN boxes); empty while none is
  // shown, or the type has no such box.
  QString ShownPayerName() const;
  QString ShownPayeeTin() const;

  // Shows a stored return read into its document (SetLineObj): the type's
  // rule for what it reads (LoadRule) applied, the boxes filled, nothing
  // edited.
  virtual void Show(const work::ReturnDocument &doc) = 0;
  // Shows a new return of the payer for the payee: every box emptied, the
  // payer's and the payee's shown, the payee's TIN the key TIN.
  virtual void ShowNew(const payees::PayeeRecord &payee, const QString &number) = 0;
  // Shows the payer in work (payerText: as the lists show him); false when
  // he could not be read (the failure is in SQLErrors). A transmittal screen
  // sets itself up for him (W-3: the employee list, the filing method
  // "All", the totals, state boxes and SetLineObjW3; W-3c: SetLineObjW3C;
  // 1096: an empty method box).
  virtual bool ShowPayer(const QString &payerText) = 0;
  virtual void Clear(Clearing what = Clearing::Every) = 0;
  virtual void ShowCount(Counting) {}
  // The void mark ("X") shown, as a Delete or Undelete is about to write it.
  virtual void SetVoid(bool) {}
  // Shows another stored return of the payee shown, by its key, as the
  // user chooses it in the screen's form selector where the screen lists
  // the payee's returns there; otherwise it is loaded.
  virtual void ChooseReturn(const ReturnKey &key) { load(key); }

  // ---- What it checks and writes
  // Checks the boxes before a save; on False the screen has shown why.
  virtual bool Verify(Checking what = Checking::Listed) = 0;
  // Writes the return shown, joining the session's unit of work.
  virtual SaveResult Write(Writing what) = 0;
  // A command is about to write the return shown (a save, a delete, an
  // undelete): the screen keeps the return as it shows it now, and what its
  // writes say happened (the status line, the void mark, not edited) waits
  // for the end of the command's unit of work, told by WriteEnded. kept:
  // the unit was committed, and the screen shows what it wrote as stored;
  // otherwise it shows again the return it kept, as edited as it was, so
  // that nothing typed is lost and the file is never said to hold it.
  virtual void WriteBegun() {}
  virtual void WriteEnded(bool kept) { (void)kept; }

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
  work::Session *session_ = nullptr;
  QPointer<work::WorkInHand> followed_;
  ReturnKey key_;
};

// Base of the W-3, W-3c and 1096 screens: what a transmittal does not show
// (a payee, a new return, a count) does nothing there, and its own members
// keep the form's names.
class TransmittalScreen : public FormScreen {
 public:
  void Show(const work::ReturnDocument &) override {}
  void ShowNew(const payees::PayeeRecord &, const QString &) override {}
  bool ShowPayer(const QString &payerText) override {
    SetName(payerText);
    SetUpForPayer();
    return true;
  }
  void Clear(Clearing what = Clearing::Every) override {
    if (what == Clearing::Every) ClearAll();
  }
  bool Verify(Checking = Checking::Listed) override { return true; }
  SaveResult Write(Writing what) override {
    switch (what) {
      case Writing::Update: return Update();
      case Writing::Delete: return DeleteReturn() ? SaveResult::Saved : SaveResult::NothingKept;
      case Writing::Insert: return SaveResult::Saved;
      case Writing::SaveNew: break;
    }
    return SaveResult::Kept;
  }

 protected:
  // Clear<F>, Update<F>, Delete<F> (the W-3c's, with its question), and
  // the payer text the screen shows with the rest of its set-up for him.
  virtual void ClearAll() = 0;
  virtual SaveResult Update() = 0;
  virtual bool DeleteReturn() { return true; }
  virtual void SetName(const QString &payerText) { (void)payerText; }
  virtual void SetUpForPayer() {}
};
