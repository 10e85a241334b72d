#pragma once
// The words the work session, the selection window and the screens speak
// to each other (forms/formscreen.h): what a write kept, what is to be
// emptied, written or checked, how the payee's count shows, what the
// selection window is doing and where the focus goes. A file that names
// them and calls no screen includes this alone, so a change to the screen's
// interface recompiles only the files that use a screen.
#include <QString>

// What a write kept.
enum class SaveResult {
  NothingKept,  // a statement failed or the user declined; the screen has said why
  Kept,         // written, but the window stays where it is (a transmittal's
                // totals; a W-2c the user did not mark completed)
  Saved,        // written: the window goes on (totals, lists, the next payee)
};

// What the session asks a screen to empty, in the program's names.
enum class Clearing {
  Every,      // Clear<F>: every box
  Payee,      // Clear<F>Emp: the return's and the payee's boxes, the payer staying
  Return,     // Clear<short>: the return's own boxes
  NewReturn,  // Clear<F>Tax: a further return of the payee shown
};

// What the session asks a screen to write of the return it shows.
enum class Writing {
  Insert,   // a further return of the payee, numbered (Insert)
  Update,   // the return shown, and the returns its table marks void removed
  SaveNew,  // a new payee's PERSON row and his return (SaveNewEmp)
  Delete,   // a type's own delete with its question (the W-2c, W-2G, W-3c)
};

// The checks a save asks for: of a listed payee's return, or of one typed in
// after New (the W-2c's differ).
enum class Checking { Listed, Entered };

// The payee's count of returns: shown (Tax<F>Count, with the form
// selector), hidden, or marked (yellow) for a further return of the payee.
enum class Counting { Count, Hide, MarkNew };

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
