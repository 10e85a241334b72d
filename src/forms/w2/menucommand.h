#pragma once
// The main window's Tax Forms > W-2 command: the selection window set to
// the W-2 and the W-2 screen beside it, in the work area the main window
// gives.
#include <QString>
#include <functional>
#include <map>

class QMdiArea;

namespace forms_w2 {

void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands, std::function<QMdiArea *()> workArea);

}  // namespace forms_w2
