#pragma once
// The road from the e-file problems list to the screen of a return: the
// main window opens the return type's screen beside the selection window,
// as its Tax Forms menu does (the W-3 as its transmittal command does), on
// the payer and, for a return, that very return, keeping the list open.
// Until the main window installs it: nothing.
#include <QString>
#include <functional>

#include "data/keys.h"

namespace efile_ui {

struct MendRoad {
  // formCode: the return type ("W2", "1099MISC"), or "W3" for the payer's
  // W-3 (key null); payerName: as the problem names the payer.
  std::function<void(PayerId payer, const QString &payerName, const QString &formCode, const ReturnKey &key)>
      OpenReturn = [](PayerId, const QString &, const QString &, const ReturnKey &) {};
  // The list's other commands (by their control names) run by the main
  // window's runner, as every command of the program is; until it is
  // installed the command runs as it is.
  std::function<void(const QString &control, const std::function<void()> &body)> Run =
      [](const QString &, const std::function<void()> &body) { body(); };
};

MendRoad &mendRoad();

}  // namespace efile_ui
