#pragma once
// The print build: the rows a print run hands to the report files, in the
// type's print table. A run empties the table, adds the chosen returns of
// one payer in the order they are to print, then the closing rows of the
// payer's last sheet; the report files read the table through its saved
// query (printquery.h).
//
// Each row of a chosen return is a copy of every column its return table
// and print table share (less the type's columns not copied and the return
// flags), with the payee's TIN masked for recipient copies (tinmask.h) and,
// for the types that have one, the state lines whose state tax is empty
// blanked. Only the print copy changes: the stored returns are never
// written by a build.
//
// Every operation runs in one transaction (joining the caller's): it is
// kept whole or not at all, and a failure is logged in SQLErrors.
#include <QString>
#include <vector>

#include "data/keys.h"
#include "print/printforms.h"

namespace print {

// A return of the payer: the payee number (PERSID) and the return's number
// among the payee's returns of the type (ID_CLIENT).
using ReturnKey = ::ReturnKey;

// Every stored return of the payer of the form's type, by payee number and
// return number. Throws sql::Error when they cannot be read.
std::vector<ReturnKey> StoredReturns(const PrintForm &form, PayerId payer);

// Adds the payer's returns named by the keys, in key order. A key that
// names no return, or one the type does not print (not finished; a W-2
// that does not count), adds nothing; a key given twice adds its return
// twice. A return numbered "98" or "99" is a return like any other. With
// `added`, the rows each key added (0 or 1), in key order.
[[nodiscard]] bool AddReturns(const PrintForm &form, PayerId payer, const std::vector<ReturnKey> &keys,
                              std::vector<int> *added = nullptr);

// The filler rows. A void row marks the place of a voided form ("X" in
// VOID, "QZR" TIN, "ZZZ" names, "ZZZZZZZZZZ" account or control number and
// return number "98" for the first of two fillers, "99" otherwise); a blank
// row only pushes the next return onto the second form of a sheet ("X" in
// VOID, one blank for each name).
enum class Filler { FirstVoid, LastVoid, Blank };
[[nodiscard]] bool AddFiller(const PrintForm &form, Filler filler);

// The print screen's boxes that decide how a payer's last sheet closes.
struct ClosingChoice {
  bool voidForms = false;   // "Print Void (X) on blank form"
  bool totals = false;      // "Print total on last blank form"
  bool secondForm = false;  // "Print on second form": a one-filler type's filler is blank
};
// Which empty place of the last sheet is being closed: the first of two
// (three-to-a-sheet types only) or the last.
enum class Closing { First, Last };
// Closes one empty place. Without voidForms nothing is added. The first
// place takes a void row. The last place takes the payer's totals row with
// totals ticked, else a filler (void, or blank with secondForm on a
// one-filler type). A type without that place (the first place of a
// two-to-a-sheet type, any place of the W-2c) adds nothing.
[[nodiscard]] bool AddClosingRow(const PrintForm &form, PayerId payer, Closing place, const ClosingChoice &choice);

// Marks the payer's returns named by the keys printed, or clears the mark,
// whether they are finished or not.
[[nodiscard]] bool SetPrinted(const PrintForm &form, PayerId payer, const std::vector<ReturnKey> &keys, bool printed);

// Empties the type's print table.
[[nodiscard]] bool ClearPrintTable(const PrintForm &form);
// Whether the type's print table can be emptied, tried on one of its rows
// and undone: a run that reads its rows job by job empties it only after
// its last job, and prints nothing where it could not.
[[nodiscard]] bool PrintTableEmpties(const PrintForm &form);
// Empties every print table (AllPrintTables); the transmittals' work
// tables are left alone.
[[nodiscard]] bool DeletePrintTables();

}  // namespace print
