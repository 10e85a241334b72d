#pragma once
// A stored text longer than its box takes when typed (its column holds more,
// last year's data brings such texts) is shown whole, never cut without a
// word: the box takes its length while it shows it, so that a save keeps it
// or the user shortens it.
#include <QString>

class QLineEdit;

namespace dialogs {

// Shows the text in the box, widened to it where it is longer than the box
// takes when typed; a shorter text (the empty one of a cleared screen) gives
// the box that limit back.
void ShowWhole(QLineEdit *box, const QString &text);

}  // namespace dialogs
