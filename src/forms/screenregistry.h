#pragma once
// The entry and transmittal screens that exist, by form code. Each screen's
// library registers a factory at start-up; the menu commands open what is
// registered and say plainly when a return type has no screen yet.
#include <QString>
#include <functional>

class FormScreen;
class QMdiArea;

namespace forms {

using ScreenFactory = std::function<FormScreen *(QMdiArea *area)>;

void RegisterEntryScreen(const QString &formCode, ScreenFactory factory);
bool HasEntryScreen(const QString &formCode);
// A new screen of the form code in the work area; null when none is registered.
FormScreen *CreateEntryScreen(const QString &formCode, QMdiArea *area);

}  // namespace forms
