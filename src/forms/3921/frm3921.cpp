/*
 * Sets up the Form 3921 entry screen: the base constructor runs first, then handlers go onto boxes
 * found by name.
 */
#include "forms/3921/frm3921.h"

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {


const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form 3921 --- This software does not support E-File for this form type."),
    .countCaption = QStringLiteral("This client has: %1 forms."),
};

}  // namespace

frm3921::frm3921(QWidget *parent) : ReturnScreen(QStringLiteral("3921"), kFace, parent) {
  // The name must match the one the form table gives box 5.
  auto *shares = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtShares")));
  entryscreen::WatchShares(shares, [this] {
    Msg(QStringLiteral("Please enter a valid number of shares in Box 5."), prompt::Critical);
  });
  for (const char *name : {"txtNote1", "txtNote2", "txtNote3", "txtNote4"}) {
    auto *note = qobject_cast<entryscreen::TextBox *>(Named(QLatin1String(name)));
    // The note pointer is captured by value because the loop variable ends with each pass; any
    // double quote left after the stripping becomes an apostrophe.
    note->onLeave = [note] {
      note->setText(richconst::StripNameChars(note->text()).replace(QLatin1Char('"'), QLatin1Char('\'')));
    };
  }
}

void formscreens::F3921() { entryscreen::RegisterScreen<frm3921>(QStringLiteral("3921")); }
