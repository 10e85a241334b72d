#pragma once
// The main window's status panel, which the totals builds fill while they
// write ("Create W3 info", "Update 1096 info") and empty when done. The
// main window installs the sink; without one nothing is shown.
#include <QString>
#include <functional>

namespace totals {

using StatusSink = std::function<void(const QString &caption)>;
void SetStatusSink(StatusSink sink);
void ShowStatus(const QString &caption);

}  // namespace totals
