/*
 * Builds the 1099-CAP entry screen on the shared ReturnScreen, adding a window title and a message
 * about box 3's share count, and registers it under the type code "1099CAP".
 */
#include "forms/1099cap/frm1099cap.h"

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1099cap/rules.h"

namespace {


const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 1099-CAP --- This software does not support E-File for this form type."),
};

}  // namespace

frm1099CAP::frm1099CAP(QWidget *parent) : ReturnScreen(QStringLiteral("1099CAP"), kFace, parent) {
  // The name must stay the one the form table gives box 3, or this lookup no longer finds that
  // box.
  auto *shares = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtShares")));
  entryscreen::WatchShares(shares, [this] {
    Msg(QStringLiteral("Please enter a valid number of shares in Box 3."), prompt::Critical);
  });
}

void formscreens::F1099CAP() { entryscreen::RegisterScreen<frm1099CAP>(QStringLiteral("1099CAP")); }
