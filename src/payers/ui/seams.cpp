#include "payers/ui/seams.h"

#include <QDialog>

#include "data/processvalues.h"
#include "dialogs/windows.h"

namespace payers_ui {

namespace {

Seams defaults() {
  Seams s;
  s.Main.Instance = [] { return dialogs::FindWindow(QStringLiteral("frmMain")); };
  s.Main.CloseWorkWindows = [] {
    dialogs::Unload(QStringLiteral("frmDataList"));
    dialogs::UnloadAllExcept({QStringLiteral("frmBackground"), QStringLiteral("frmTutorial"), QStringLiteral("frmQuickHelp")});
  };
  s.Main.PopupTaxFormsMenu = [] {};
  s.Main.SetMenuEnabled = [](const QString &, bool) {};

  // No selection window yet: it is never loaded.
  s.Selection.Show = [](const QString &) {};
  s.Selection.IsLoaded = [] { return false; };
  s.Selection.ShowWork = [] {};
  s.Selection.ClearRecipientLists = [] {};
  s.Selection.EnableSave = [] {};
  s.Selection.Height = [] { return 0; };

  s.Screens.ShowEntryScreen = [](const QString &, int) {};
  s.Screens.ShowSummary = [](const QString &) {};
  s.Screens.SummaryShowsPayer = [](const QString &) { return false; };
  for (auto *builder : {&s.Screens.Build1096, &s.Screens.Build1096Type, &s.Screens.FillPayeeList1096,
                        &s.Screens.CalculateAllW3, &s.Screens.SearchEmployeeW3, &s.Screens.StateListW3,
                        &s.Screens.StateDupeRemove, &s.Screens.DisplayStateInfoAll})
    *builder = [] {};

  s.ShowPayeeScreen = [](PayerId, int) {};
  s.ShowImport = [](const ImportPayer &) {};
  s.TutorialToTab = [](int) {};
  s.ShowModal = [](QDialog *w) { w->exec(); };
  s.Pause = [](int ms) { Globals::Pause(ms); };
  return s;
}

}  // namespace

Seams &seams() {
  static Seams s = defaults();
  return s;
}

}  // namespace payers_ui
