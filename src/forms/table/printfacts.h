#pragma once
// What a type's printing does that another type's does not: its print
// table's blank state lines, the copies a run prints and the report files
// they go to, and what choosing it on the print screen sets up. The print
// modules read these from the type's entry; how many forms a sheet holds
// is its sheet's (Sheet::perPage).
#include <QString>
#include <QStringList>

namespace formtable {

// The alignment list's range of lines up and down on the print screen.
enum class AlignLines { None, Lines150, Lines075, Lines100, Lines175 };

// The frame of the type's option on the print screen: choosing a type
// unselects the others of its frame.
enum class PrintGroup { W2Family, Info1099, Other };

// The layout the print screen's choice leaves with the 1096 box unticked.
enum class PrintLayout {
  TwoUp,          // 3-up disabled, 2-up enabled and selected
  ThreeUp,        // 3-up enabled and selected
  AlreadyTwoUp,   // 2-up selected with 3-up disabled before the copies (the two-to-a-sheet 1099s)
};

// Whether the print screen keeps Copy D enabled.
enum class PrintCopyD { Disabled, Kept, KeptWith1096 };

struct PrintFacts {
  // --- Its print table ---
  // State lines that print blank when their state tax is empty: the tax
  // column of each line (its BlanksLine box, made from the rows when the
  // table is made; the lines are the entry's own state lines) and
  // the further columns they blank beside the state and state number ('#'
  // stands for the line number).
  QStringList stateTaxes;
  QStringList stateBlanks;
  // Return columns the print rows leave without a value.
  QStringList notCopied;
  // Further TINs of the payee that the recipient's copies truncate where
  // they truncate the payee's own (the W-2c's previously reported SSN).
  QStringList truncatedTins;

  // --- Its print run ---
  QString copies = QStringLiteral("ABC");  // the copies it prints, in run order
  bool combined = false;  // the "B & 2 (w. Instructions)" sheet on blank paper
  // Pre-printed copies that print (or preview) on another copy's file:
  // pairs "copy, file's copy" ("1C2C").
  QString preAs, previewPreAs;
  // Its report file names with %1 for the copy, pre-printed and blank;
  // empty: named after the print table ("Print99MISC" -> rpt99misc_%1_pre.rpt).
  QString prePattern, blankPattern;
  bool blankCopyA = false;  // Copy A on blank paper has a blank file of its own (W-2c)
  bool perKey = false;      // one job per return, its copies together (W-2c)
  bool w2Sheets = false;    // the W-2's layouts and multi-form sheets

  // --- Its print screen ---
  bool onScreen = true;  // the print screen lists it
  bool codeInMessages = false;  // messages call it by its code ("W2"), not its display name
  PrintGroup group = PrintGroup::Info1099;
  AlignLines lines = AlignLines::Lines150;
  bool ssnQuestion = true;  // "Show only the last 4 digits of SSN on recipient's copy?"
  PrintLayout layout = PrintLayout::ThreeUp;
  bool copies12 = false;
  PrintCopyD copyD = PrintCopyD::Disabled;
  // "Print on second form" is offered for one return on a 2-up sheet.
  bool secondFormChoice = false;
  QString instructions;  // its instructions document; empty: by copy, or none
};

}  // namespace formtable
