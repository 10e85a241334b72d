/*
 * Answers an older numeric help command by opening one contents page through the seams, or by a
 * message.
 */
#include "dialogs/showhelp.h"

#include "data/appinfo.h"
#include "data/processvalues.h"
#include "dialogs/seams.h"
#include "platform/prompt.h"

namespace VBConst {

void ShowHelp(QWidget *, int command) {
  // Tested before the command, so a blank path brings this message even for HelpQuit.
  if (Globals::HelpFile.trimmed().isEmpty()) {
    prompt::msgBox(QStringLiteral("No Help File Available"), prompt::OKOnly, appinfo::kAppTitle);
    return;
  }
  switch (command) {
    case HelpQuit:
      return;
    case HelpContents:
    case HelpHelpOnHelp:
    case HelpFinder:
    case HelpPartialKey:
      dialogs::seams().ShowHelpTopic(QStringLiteral("TOC.htm"));
      return;
    default:
      prompt::msgBox(QStringLiteral("Invalid Help Command Value"), prompt::OKOnly, appinfo::kAppTitle);
  }
}

}  // namespace VBConst
