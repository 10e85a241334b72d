#pragma once
// Values the whole process shares between windows and modules that never
// call each other directly.
#include <QPrinterInfo>
#include <QString>

namespace process {

// The quote around text values in statements, and the empty text.
inline QString SingleQuote = QStringLiteral("'");
inline QString EmptyString;
// Path of the database file last set for opening.
inline QString DatabasePath;
// A backup or restore has been made in this run (closing then asks nothing).
inline bool BackupDone = false;
// Printer for tax forms; a null printer when the stored name is not installed.
inline QPrinterInfo TaxFormPrinter;
// The program's help file, set when the database has been opened.
inline QString HelpFile;
// What the open window does with the file chosen: 1 open, 2 repair.
inline int OpenDialogMode = 0;
// The user guide is not open.
inline bool TutorialClosed = true;
// Which window opened the payer and payee screens.
inline bool NotFromNavigator = false;
inline bool NotFromEntryScreen = false;
// The main window's inner width, for placing the menu tool tip.
inline int MainScaleWidth = 0;

}  // namespace process

namespace Globals {

// Waits at least ms milliseconds while the windows go on answering.
void Pause(int ms);

}  // namespace Globals
