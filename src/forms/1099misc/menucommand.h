#pragma once
// Registers the 1099-MISC screen for the Tax Forms menu.
namespace forms_1099misc {
void RegisterScreen();
}
