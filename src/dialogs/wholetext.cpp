#include "dialogs/wholetext.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace dialogs {

namespace {
// The property that keeps what a box takes when typed in.
constexpr const char *kTypedLimit = "typedLimit";
}  // namespace

void ShowWhole(QLineEdit *box, const QString &text) {
  if (!box) return;
  QVariant limit = box->property(kTypedLimit);
  if (!limit.isValid()) {
    limit = box->maxLength();
    box->setProperty(kTypedLimit, limit);
  }
  box->setMaxLength(std::max(limit.toInt(), int(text.size())));
  box->setText(text);
}

}  // namespace dialogs
