#pragma once
// A change of what a screen shows that must write or read through the
// file first (a work table filled, tables made, figures copied): the step
// runs before anything shown goes. Where the file refuses it the user is
// told what failed in the words of a failed save ("...: the disk is full.
// Nothing was changed; ..."), one message, and false is answered: the
// screen keeps what it shows.
#include <QString>
#include <functional>

namespace richconst {

// step: true when it was done. failed: "The 1099-MISC form could not be
// chosen, as its e-file tables could not be made"; title: the message's.
[[nodiscard]] bool WrittenFirst(const std::function<bool()> &step, const QString &failed, const QString &title);

}  // namespace richconst
