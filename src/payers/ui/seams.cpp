#include "payers/ui/seams.h"

#include <QDialog>
#include <memory>

#include "data/processvalues.h"
#include "dialogs/windows.h"

namespace payers_ui {

namespace {

// A text the main window would hold, kept here while there is none.
struct Held {
  std::shared_ptr<QString> value = std::make_shared<QString>();
  std::function<QString()> get() const {
    return [v = value] { return *v; };
  }
  std::function<void(const QString &)> set() const {
    return [v = value](const QString &t) { *v = t; };
  }
};

Seams defaults() {
  Seams s;
  const Held dataList, panel1;
  s.Main.Instance = [] { return dialogs::FindWindow(QStringLiteral("frmMain")); };
  s.Main.DataListPanel = dataList.get();
  s.Main.SetDataListPanel = dataList.set();
  s.Main.StatusPanel1 = panel1.get();
  s.Main.SetStatusPanel1 = panel1.set();
  s.Main.CloseWorkWindows = [] {
    dialogs::Unload(QStringLiteral("frmDataList"));
    dialogs::UnloadAllExcept({QStringLiteral("frmBackground"), QStringLiteral("frmTutorial"), QStringLiteral("frmQuickHelp")});
  };
  s.Main.PopupTaxFormsMenu = [] {};
  s.Main.SetMenuEnabled = [](const QString &, bool) {};

  // No selection window yet: it is never loaded.
  s.Selection.Show = [](const QString &) {};
  s.Selection.FormCode = [] { return QString(); };
  s.Selection.SetFormCode = [](const QString &) {};
  s.Selection.SetForm1099 = [](const QString &) {};
  s.Selection.PayerText = [] { return QString(); };
  s.Selection.SetPayerText = [](const QString &) {};
  s.Selection.SetPayerListText = [](const QString &) {};
  s.Selection.SetTransmitterPayer = [](const QString &) {};
  s.Selection.SetPayerKey = [](const QString &) {};
  s.Selection.ClearRecipientLists = [] {};
  s.Selection.EnableSave = [] {};
  s.Selection.Height = [] { return 0; };

  s.Screens.ShowEntryScreen = [](const QString &, int) {};
  s.Screens.RefreshEntryPayer = [](const QString &) {};
  s.Screens.ShowSummary = [](const QString &) {};
  s.Screens.Summary1096Payer = [] { return QString(); };
  s.Screens.SummaryW3Ein = [] { return QString(); };
  for (auto *builder : {&s.Screens.Build1096, &s.Screens.Build1096Type, &s.Screens.FillPayeeList1096,
                        &s.Screens.CalculateAllW3, &s.Screens.SearchEmployeeW3, &s.Screens.StateListW3,
                        &s.Screens.StateDupeRemove, &s.Screens.DisplayStateInfoAll})
    *builder = [] {};

  s.ShowPayeeScreen = [](bool) {};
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
