#include "forms/3922/frm3922.h"

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "platform/prompt.h"

namespace {

const QString kAmounts = QStringLiteral("Please enter an amount in Box 3, 4 and/or 5.");

const ReturnScreen::Face kFace{
    .formName = QStringLiteral("3922"),
    .formTitle = QStringLiteral("Transfer of Stock Acquired Through an Employee Stock Purchase Plan Under Section "
                                "423(c)"),
    .ombNo = QStringLiteral("OMB No. 1545-2129"),
    .instructions = QStringLiteral("i3921 and 3922.pdf"),
    .amountMessage = kAmounts,
    .payerWord = QStringLiteral("Corporation"),
    .recipientWord = QStringLiteral("Employee"),
    .recipientAddressOne = false,
    .amountLine = QStringLiteral("- ") + kAmounts,
    .windowTitle = QStringLiteral("Tax Form 3922 --- This software does not support E-File for this form type."),
    .statusPanel = QStringLiteral("Tax Form 3922"),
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
  const auto badDate = [this](const char *box, bool needed) {
    const QString date = Text(box);
    return (date.isEmpty() && needed) || (!date.isEmpty() && !entryscreen::DateOf(date).isValid());
  };
  const QString dateMessage = QStringLiteral("Please enter a valid date in Box %1 - XX/XX/XXXX.");
  if (badDate("txtBox1", !isVoid || shares)) return fail("txtBox1", dateMessage.arg(1));
  if (badDate("txtBox2", !isVoid || shares)) return fail("txtBox2", dateMessage.arg(2));
  if (!isVoid && !shares) return fail("txtBox6", QStringLiteral("Please enter a valid number of shares in Box 6."));
  if (badDate("txtBox7", shares)) return fail("txtBox7", dateMessage.arg(7));
  return true;
}
