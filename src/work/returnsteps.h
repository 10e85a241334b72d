#pragma once
// The steps of the commands on a return in work that its screen carries
// out: the work session runs them, in the order a command takes, on the
// screen that shows the return. The names are the program's steps of a save
// (Verify, Insert, Update, SaveNewEmp) and of the emptying, voiding and
// counting around it. A screen without a step keeps its default, which does
// nothing; the form table says which types offer the optional ones.
#include <QString>
#include <optional>

// What a save kept.
enum class SaveResult {
  NothingKept,  // a statement failed or the user declined; the screen has said why
  Kept,         // written, but the window stays where it is (a transmittal's
                // totals; a W-2c the user did not mark completed)
  Saved,        // written: the window goes on (totals, lists, the next payee)
};

namespace work {

class ReturnSteps {
 public:
  virtual ~ReturnSteps() = default;

  // The save: the checks of a listed payee's return (Verify is the view's)
  // and of one typed in after New; a further return's row (Insert, false
  // when nothing was kept); the return shown written, and the returns its
  // table marks void removed (Update); a new payee's PERSON row and return
  // (SaveNewEmp).
  virtual bool VerifyNew() = 0;
  virtual bool Insert() = 0;
  virtual SaveResult Update() = 0;
  virtual SaveResult SaveNewEmp() = 0;
  // The session's save begins: the notice of a return just added gives way
  // to the notices of this save. It ends, the next payee picked: what the
  // save said it kept ("... form updated.") is shown again.
  virtual void BeginSave() {}
  virtual void EndSave() {}
  // True when the screen holds unsaved edits and the user chose to keep
  // them (answered Yes to the screen's question).
  virtual bool DataEditted() = 0;

  // Emptying: the return's own boxes (Clear<short>); the return's and the
  // payee's, the payer staying (Clear<F>Emp); a new return of the payee
  // shown (Clear<F>Tax; the screens without one empty the return's boxes).
  virtual void ClearReturn() = 0;
  virtual void ClearEmp() = 0;
  virtual void ClearTax() { ClearReturn(); }
  // The payer's boxes, read through the payer module; false when the payer
  // could not be read (the failure is in SQLErrors).
  virtual bool SetCompInfo() = 0;
  // The key TIN the screen's statements select by.
  virtual void SetSSN(const QString &tin) = 0;
  // The number a return not yet stored will have.
  virtual void SetReturnNumber(const QString &) {}

  // The void mark ("X"); the corrected mark's box made editable (whether
  // it is marked is the document's CORRECTED).
  virtual bool IsVoid() const { return false; }
  virtual void SetVoid(bool) {}
  virtual void EnableCorrected() {}
  // W-2c: its own delete with its question (DeleteW2C); false when nothing
  // was kept.
  virtual bool DeleteReturn() { return true; }
  // After a write: whether the payee still has a return of the type, where
  // the screen can tell (the W-2: box 1 reads other than "0.00").
  virtual std::optional<bool> ReturnLeft() const { return std::nullopt; }

  // The position in the selection window's list of the payee worked on.
  virtual void ShowListIndex(const QString &) {}
  // The payee's count of returns: marked (yellow) for a further return of
  // the payee shown; Tax<F>Count fills the count and the form selector.
  virtual void MarkCountForNewReturn() {}
  virtual void TaxCount() {}
  virtual void HideAmount() {}
  virtual void DisplayDate() {}
  virtual void W3Task() {}        // W-2: rebuilds the payer's paper W-3 totals
};

}  // namespace work
