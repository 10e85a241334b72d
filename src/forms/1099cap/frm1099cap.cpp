#include "forms/1099cap/frm1099cap.h"

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const QString kAmount = QStringLiteral("Please enter an amount in Box 2.");

const ReturnScreen::Face kFace{
    .amountMessage = kAmount,
    .payerWord = QStringLiteral("Corporation"),
    .recipientWord = QStringLiteral("Shareholder"),
    .recipientAddressOne = false,
    .amountLine = QStringLiteral("- ") + kAmount,
    .windowTitle = QStringLiteral("Tax Form 1099-CAP --- This software does not support E-File for this form type."),
};

}  // namespace

frm1099CAP::frm1099CAP(QWidget *parent) : ReturnScreen(QStringLiteral("1099CAP"), kFace, parent) {
  auto *shares = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtShares")));
  entryscreen::WatchShares(shares, [this] {
    Msg(QStringLiteral("Please enter a valid number of shares in Box 3."), prompt::Critical);
  });
}

// Box 1 (a void return may leave it empty, never wrong), then box 2 unless
// the return is void: a corrected return passes the amount check without
// it, but is not saved without it.
formdata::Refused frm1099CAP::Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text("txtVoid").isEmpty();
  if (formdata::Refused date = d.DateRefused(QStringLiteral("txtDate"), !isVoid, prompt::Information)) return date;
  if (!isVoid && d.Text("txtAggregate").trimmed().isEmpty())
    return formdata::RefusedAt(kAmount, prompt::Information, QStringLiteral("txtAggregate"));
  return std::nullopt;
}

void formscreens::F1099CAP() { entryscreen::RegisterScreen<frm1099CAP>(QStringLiteral("1099CAP")); }
