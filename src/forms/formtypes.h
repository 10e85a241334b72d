#pragma once
// The form types the selection window serves, in one table: the 26 return
// types and the three transmittal summaries (W-3, W-3c, 1096), each named by
// its form code. Every difference between the types that the window acts on
// is a column here; the entry screens' own differences live in the screens
// (FormScreen). Table and column names in statement text come from here.
#include <QString>
#include <vector>

namespace formtypes {

enum class EFile { None, SSA, IRS };

// Which returns a corrected-return save marks as not printed.
enum class PrintedReset {
  None,      // W-2, W-2c, transmittals
  Return,    // the return shown (payer, payee and ID_CLIENT)
  AllOfPayee // every return of the type of the payee (payer and payee only)
};

struct FormType {
  QString code;         // "1099MISC": the form code, the return table and the PERSON switch column
  QString displayName;  // "1099-MISC": message titles and notices
  bool transmittal = false;
  QString payerPrefix, payeePrefix;  // column prefixes of the return table ("P_" / "R_")
  QString tinColumn;    // the payee TIN column; empty for W-2c (its returns are found by PERSID)
  // The second line of the New question ("1099MISC form for the same
  // recipient?"); empty for the types that keep one return per payee.
  QString newQuestion;
  EFile efile = EFile::None;
  QString shortCode;    // the screen's Clear<short>: "99MISC", "2", "54ESA"

  // The selection window's handlers.
  bool employeesNoun = false;     // count panels read " employees" (W-2, W-2c, W-3, W-3c)
  bool employeesPosition = false; // the list-position panels read " employees" (W-2)
  bool needsEin = false;          // a payer without an EIN is refused (W-2 family)
  bool summarisedOn1096 = false;  // the payer choice rebuilds the 1096 totals afterwards
  bool finishedByYear = false;    // a completed return carries YEAR 'X' (W-2, W-2c); others FINISHED -1
  bool linkOnDeactivate = true;   // deactivation copies the form code into the print link code
  bool linkOnUnload = true;       // so does the unload (all but the 1096)
  bool clearOnPayerChoice = false;// the payer choice empties the screen (W-2, W-2c, W-2G)
  bool indexOnOpen = true;        // opening a filed return writes the screen's index box (not W-2, W-2G)
  bool clearBeforeLoad = false;   // a row found for an upper-list pick is loaded into an emptied screen (W-2G)
  bool byPersId = false;          // W-2c: returns found by PERSID, a row made on the pick, own checks and delete
  bool clearEmpWithoutPayee = false; // New with a payer but no payee empties the payee boxes (W-2, W-2c)
  bool cancelClearsAll = false;   // Cancel empties the whole screen, not only the payee (W-2c)
  bool recountAfterSave = false;  // a list save recounts and rebuilds the W-3 totals (W-2)
  bool switchResetOnDelete = false; // Delete clears the payee's switch itself (5498-ESA, 5498-SA)
  PrintedReset printedReset = PrintedReset::None;

  // Optional members of the type's entry screen (FormScreen) that apply.
  bool countGroup = false;   // Tax<F>Count, HideAmount, ShowAmount (and Display<F>Count)
  bool displayDate = false;  // DisplayDate
  bool setStateID = false;   // SetStateID
  bool clearTax = false;     // Clear<F>Tax empties a new return of the same payee (1099-S, 3921, 3922)
  bool w3Task = false;       // W3Task (W-2)
  bool tabs = false;         // the screen shows its first tab after a pick (W-2c)

  bool oneReturnPerPayee() const { return !transmittal && newQuestion.isEmpty(); }
  // The return table's name for statement text: "[1099MISC]", "W2".
  QString table() const;
  // The PERSON switch column for statement text: "[1099MISC]", "[W2]".
  QString switchColumn() const;
};

// Every type, return types first in the order of the menu, then W3, W3C, 1096.
const std::vector<FormType> &All();
// The type of a form code (compared exactly), or null.
const FormType *Find(const QString &code);

// "Tax Form 1099-A --- This software does not support E-File for this form type."
QString NoEFileNotice(const FormType &type);

}  // namespace formtypes
