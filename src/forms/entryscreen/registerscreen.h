#pragma once
// One line registers a return type's entry screen for the menu commands:
//   entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT"));
// Each type of the registration list that has a screen says that line in
// its folder, in formscreens::<its entry's name>(), beside the screen; the
// program calls them all at start-up (app::RegisterScreens).
#include <QString>

#include "forms/screenregistry.h"
#include "forms/table/registered.h"

namespace formscreens {

#define VANTREL_SCREEN_WithScreen(Name) void Name();
#define VANTREL_SCREEN_NoScreen(Name)
#define VANTREL_DECLARE_SCREEN(Name, Screen) VANTREL_SCREEN_##Screen(Name)
VANTREL_FORMS(VANTREL_DECLARE_SCREEN)
#undef VANTREL_DECLARE_SCREEN
#undef VANTREL_SCREEN_NoScreen
#undef VANTREL_SCREEN_WithScreen

}  // namespace formscreens

class EntryScreen;
class QMdiArea;

namespace entryscreen {

// Places a new screen in the work area; it closes its frame when it goes.
// The screen as the session holds it (EntryScreen::View).
FormScreen *OpenInArea(EntryScreen *screen, QMdiArea *area);

template <typename Screen>
void RegisterScreen(const QString &formCode) {
  forms::RegisterEntryScreen(formCode, [](QMdiArea *area) -> FormScreen * {
    if (!area) return nullptr;
    return OpenInArea(new Screen, area);
  });
}

}  // namespace entryscreen
