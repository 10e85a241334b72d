#pragma once
// The older help command: contents, search, help on help and quit of the
// program's help file. No window calls it; the help buttons use the help
// object.
class QWidget;

namespace VBConst {

enum HelpCommand : int {
  HelpQuit = 2,
  HelpContents = 3,
  HelpHelpOnHelp = 4,
  HelpFinder = 11,
  HelpPartialKey = 261,
};

void ShowHelp(QWidget *window, int command);

}  // namespace VBConst
