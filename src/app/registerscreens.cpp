#include "app/registerscreens.h"

#include "forms/entryscreen/registerscreen.h"

namespace app {

// Each type of the registration list that has a screen registers it from
// its own folder.
void RegisterScreens() {
#define VANTREL_REGISTER_WithScreen(Name) formscreens::Name();
#define VANTREL_REGISTER_NoScreen(Name)
#define VANTREL_REGISTER_SCREEN(Name, Screen) VANTREL_REGISTER_##Screen(Name)
  VANTREL_FORMS(VANTREL_REGISTER_SCREEN)
#undef VANTREL_REGISTER_SCREEN
#undef VANTREL_REGISTER_NoScreen
#undef VANTREL_REGISTER_WithScreen
}

}  // namespace app
