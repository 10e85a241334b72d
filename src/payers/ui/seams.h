#pragma once
// What the payer windows and the form commands need of windows that are
// built elsewhere: the main window, the selection window, the entry
// screens, the payee and import screens. Each entry does the least its
// caller relies on until its owner fills it.
#include <QString>
#include <functional>

#include "data/keys.h"

class QDialog;
class QWidget;

namespace payers_ui {

// The main window's panels and commands (filled by the main window).
struct MainWindow {
  QWidget *Window() const { return Instance ? Instance() : nullptr; }
  std::function<QWidget *()> Instance;
  // Pops up the "Tax Forms" menu.
  std::function<void()> PopupTaxFormsMenu;
  // Enables or disables a menu item by its control name.
  std::function<void(const QString &name, bool enabled)> SetMenuEnabled;
};

// The payer and recipient selection window frmDataList.
struct DataList {
  // Loads the window when it is not loaded, puts the form code into its
  // form label (when not empty) and shows it, modeless.
  std::function<void(const QString &formCode)> Show;
};

// The entry screens of the return types.
struct Forms {
  // Shows the entry screen of a form code, modeless, with empty boxes, at
  // the right of the selection window, which places it.
  std::function<void(const QString &formCode)> ShowEntryScreen;
};

// What the payers and recipients screen hands to the import screen.
struct ImportPayer {
  QString payerText;  // the payer list's text
  PayerId companyId = 0;
  QString tin;
  QString name1, name2;
  QString address1, address2;
  QString cityLine;
};

struct Seams {
  MainWindow Main;
  DataList Selection;
  Forms Screens;
  // The payee screen, modal, opened from the payers and recipients screen
  // on a recipient of the payer (0: a new one); that screen's recipient
  // list is read again afterwards.
  std::function<void(PayerId payer, int recipient)> ShowPayeeScreen;
  // The import screen, modal, for the chosen payer.
  std::function<void(const ImportPayer &payer)> ShowImport;
  // Turns the user guide to a tab (when it is open).
  std::function<void(int tab)> TutorialToTab;
  // Shows a window modally; returns when it is closed.
  std::function<void(QDialog *window)> ShowModal;
  // Waits while the windows go on answering.
  std::function<void(int ms)> Pause;
};

Seams &seams();

}  // namespace payers_ui
