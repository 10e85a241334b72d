#pragma once
// Form alignment: the user's offsets of each form type on pre-printed paper,
// kept in FormAlignment as the texts of the print screen's three lists
// ("0.25 Line Down", "1.00 Column Left", ...), and their conversion into
// the twips the report runners move a form by.
#include <QString>
#include <QStringList>
#include <optional>

#include "forms/table/printfacts.h"

namespace print {

inline const QString kZeroLine = QStringLiteral("0.00 Line");
inline const QString kZeroColumn = QStringLiteral("0.00 Column");

// The vertical lists a form type offers: up to 1.50, 0.75, 1.00 or 1.75
// lines either way (None: the type loads no list and keeps the last one);
// the type's entry says which.
using LineRange = formtable::AlignLines;

// The entries of a list, from the largest Up (Left) value through zero to
// the largest Down (Right) value, in quarter steps.
QStringList LineEntries(LineRange range);
QStringList SecondFormEntries();  // up to 1.00 line either way
QStringList ColumnEntries();      // up to 2.00 columns either way

// Twips of an offset text (Down and Right positive), or nothing for a text
// outside the vocabulary. Lines are 200 twips up to 1.50, then 60 per
// quarter (1.75 is 360, 2.00 is 420); columns 120; a second form moves by
// up to 1.00 line only.
std::optional<int> LineTwips(const QString &text);
std::optional<int> ColumnTwips(const QString &text);
std::optional<int> SecondFormTwips(const QString &text);

// What the conversion reads of the print screen.
struct AlignmentInput {
  QString form;           // the chosen return type's code ("W2", "1099MISC", "W3" ...)
  bool box1096 = false;   // the 1096 box ticked
  bool blankPaper = false;
  bool twoUpEnabled = false, twoUp = false, threeUp = false;
  bool irsApproval = false;
  QString upDown, leftRight, secondForm;  // the three lists' texts
};

// How far the forms of a sheet move from where their layout places them,
// which is where they stand on the official form: every form by down and
// right, and each later form on the sheet by nextForm more than the one
// before it (the second-form list). Down and Right positive.
struct AlignmentTwips {
  int down = 0, nextForm = 0, right = 0;
  // Which texts were outside their vocabulary (counted as 0; the screen
  // shows "0.00 Line" / "0.00 Column" in their place).
  bool badUpDown = false, badLeftRight = false, badSecondForm = false;
};

// The offsets of the form, layout and paper chosen: nothing on blank paper
// or for the IRS-approval W-2 and W-3, which print as laid out; otherwise
// the lists' own values. The second-form list moves the second form of a
// two-to-a-sheet layout by its value, and the second and third forms of a
// three-to-a-sheet layout by half of it each.
AlignmentTwips AlignmentToTwips(const AlignmentInput &in);

struct AlignmentTexts {
  QString upDown = kZeroLine, leftRight = kZeroColumn, secondForm = kZeroLine;
};

// The stored texts of a form name ("1099MISC", "1096" ...). A name without
// a row gets one with zero offsets; the other forms' rows are kept. Nothing
// when the table could not be read or written (logged).
std::optional<AlignmentTexts> LoadFormAlignment(const QString &formName);
// Stores the texts of a form name (the second form's only when given).
[[nodiscard]] bool SaveFormAlignment(const QString &formName, const QString &upDown, const QString &leftRight,
                                     const std::optional<QString> &secondForm);
// Pulls every stored offset back into the range its form's lists offer
// (1099-MISC 0.75, 1099-R 1.00, W-2 1.75, others 1.50 lines; a second form
// 1.00 line; 2.00 columns). One transaction.
[[nodiscard]] bool MigrateFormAlignment();

}  // namespace print
