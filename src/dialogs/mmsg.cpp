/*
 * Builds a choice request from the caller's texts and turns the button chosen into kFirst, kSecond
 * or kThird. The amount warnings beside it are plain critical boxes that differ in limit and title
 * and return nothing.
 */
#include "dialogs/mmsg.h"

#include "data/appinfo.h"
#include "platform/prompt.h"

namespace MMsg {

int MsgBoxEx(const QString &prompt, const QString &title, int iconStyle, int defaultStyle, int left, int top,
             const QString &firstLabel, const QString &secondLabel, const QString &thirdLabel,
             const QString &iconFile) {
  prompt::Request r;
  r.kind = prompt::Kind::Choice;
  r.text = prompt;
  r.title = title;
  r.style = iconStyle + defaultStyle;
  r.left = left;
  r.top = top;
  r.iconFile = iconFile;
  // A null label leaves two buttons; one that is empty but not null still adds the third,
  // captioned Cancel.
  const bool three = !thirdLabel.isNull();
  r.buttons << (firstLabel.isEmpty() ? QStringLiteral("Yes") : firstLabel)
            << (secondLabel.isEmpty() ? QStringLiteral("No") : secondLabel);
  if (three) r.buttons << (thirdLabel.isEmpty() ? QStringLiteral("Cancel") : thirdLabel);
  // The answer is an index into the buttons as added above; anything but 0 or 1 becomes kThird.
  switch (prompt::choose(r)) {
    case 0: return kFirst;
    case 1: return kSecond;
    default: return kThird;
  }
}

void MaxAmountMsgW2() {
  prompt::msgBox(QStringLiteral("The maximum amount allowed in this field is 999,999,999.99."), prompt::Critical,
                 QStringLiteral("W-2 Tax"));
}

void MaxAmountMsg1099() {
  prompt::msgBox(QStringLiteral("The maximum amount allowed in this field is 9,999,999,999.99."), prompt::Critical,
                 appinfo::kAppTitle);
}

void MaxAmountMsg1096() {
  prompt::msgBox(QStringLiteral("The maximum amount allowed in this field is 9,999,999,999,999,999.99."),
                 prompt::Critical, QStringLiteral("1096 Tax"));
}

}  // namespace MMsg
