#pragma once
// The roll-over offer: reads the state row and opens the window it calls
// for, or shows the tutorial. Runs at the first activation of the main
// window and again whenever a roll-over window is left by its own buttons.
#include <QString>
#include <QStringList>
#include <functional>

namespace rollover::ui {

struct Hooks {
  // The search window; it runs beside the program.
  std::function<void()> showSearch;
  // The import window, modal: on a path with Browse hidden, or with an
  // empty path and Browse shown.
  std::function<void(const QString &path, bool browse)> showImport;
  // The export wizard, modeless.
  std::function<void()> showWizard;
  std::function<void()> showTutorial;
  // The volumes the search walks.
  std::function<QStringList()> drives;
  // The user's documents folder.
  std::function<QString()> documentsFolder;
  // The search requests of this program run, kept by the main window.
  std::function<QString()> readRunCounter;
  std::function<void(const QString &)> writeRunCounter;
};
// The program's hooks; tests replace single entries.
Hooks &hooks();

void CheckPriorYearData();
// The run counter's number: a text without a leading number counts as 0.
int RunCounterValue(const QString &text);
// The search the user asks for from the menu: it walks even when this
// program run has walked before.
void SearchOnRequest();

}  // namespace rollover::ui
