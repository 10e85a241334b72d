/*
 * Holds the one table of replaceable calls through which the payer windows reach other windows.
 * The first call of seams builds it with defaults, and the reference it returns lets an owner put
 * its own function in place.
 */
#include "payers/ui/seams.h"

#include <QDialog>

#include "data/processvalues.h"
#include "dialogs/windows.h"
#include "platform/modal.h"

namespace payers_ui {

namespace {

Seams defaults() {
  Seams s;
  // The window is looked up at each call, so no pointer to it is kept.
  s.Main.Instance = [] { return dialogs::FindWindow(QStringLiteral("frmMain")); };
  s.Main.PopupTaxFormsMenu = [] {};
  s.Main.SetMenuEnabled = [](const QString &, bool) {};

  // No selection window yet.
  s.Selection.Show = [](const QString &) {};

  s.Screens.ShowEntryScreen = [](const QString &) {};

  s.ShowPayeeScreen = [](PayerId, int) {};
  s.ShowImport = [](const ImportPayer &) {};
  s.TutorialToTab = [](int) {};
  s.ShowModal = [](QDialog *w) { platform::RunModal(*w); };
  s.Pause = [](int ms) { Globals::Pause(ms); };
  return s;
}

}  // namespace

Seams &seams() {
  static Seams s = defaults();
  return s;
}

}  // namespace payers_ui
