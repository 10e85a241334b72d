#pragma once
// Registers the entry screen of every return type that has one; the menu
// commands open what is registered.
namespace app {

void RegisterScreens();

}  // namespace app
