#pragma once
// Makes the W-2 screen known to the Tax Forms commands: they open it in the
// work area beside the selection window set to the W-2.

namespace forms_w2 {

void RegisterScreen();

}  // namespace forms_w2
