/*
 * Sets up the Form 3922 entry screen, adding an SSN default and a watch on the shares box to the
 * shared return screen.
 */
#include "forms/3922/frm3922.h"

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {


const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 3922 --- This software does not support E-File for this form type."),
    .countCaption = QStringLiteral("This client has: %1 forms."),
};

}  // namespace

frm3922::frm3922(QWidget *parent) : ReturnScreen(QStringLiteral("3922"), kFace, parent) {
  chkSSN()->setChecked(true);
  auto *shares = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtBox6")));
  // Gives the same message as the save rule, which refuses an empty box 6 unless the return is
  // void.
  entryscreen::WatchShares(shares, [this] {
    Msg(QStringLiteral("Please enter a valid number of shares in Box 6."), prompt::Critical);
  });
}

void formscreens::F3922() { entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922")); }
