#include "forms/3922/frm3922.h"

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const QString kAmounts = QStringLiteral("Please enter an amount in Box 3, 4 and/or 5.");

const ReturnScreen::Face kFace{
    .amountMessage = kAmounts,
    .payerWord = QStringLiteral("Corporation"),
    .recipientWord = QStringLiteral("Employee"),
    .recipientAddressOne = false,
    .amountLine = QStringLiteral("- ") + kAmounts,
    .windowTitle = QStringLiteral("Tax Form 3922 --- This software does not support E-File for this form type."),
    .countCaption = QStringLiteral("This client has: %1 forms."),
};

}  // namespace

frm3922::frm3922(QWidget *parent) : ReturnScreen(QStringLiteral("3922"), kFace, parent) {
  chkSSN()->setChecked(true);
  auto *shares = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtBox6")));
  shares->onLeave = [shares] { shares->setText(entryscreen::WholeNumber(shares->text())); };
}

bool frm3922::VerifyOwn() {
  const bool isVoid = !Text("txtVoid").isEmpty();
  const bool shares = !Text("txtBox6").isEmpty();
  const auto fail = [this](const char *box, const QString &message) {
    Msg(message, prompt::Critical);
    Named(QLatin1String(box))->setFocus();
    return false;
  };
  for (const char *date : {"txtBox1", "txtBox2"})
    if (DateRefused(date, !isVoid || shares, prompt::Critical, true)) return false;
  if (!isVoid && !shares) return fail("txtBox6", QStringLiteral("Please enter a valid number of shares in Box 6."));
  if (DateRefused("txtBox7", shares, prompt::Critical, true)) return false;
  return true;
}

void formscreens::F3922() { entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922")); }
