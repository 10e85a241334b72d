#include "dialogs/wholetext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace dialogs {

namespace {
// The properties that keep what a box takes when typed, and the length it
// was last widened to here.
constexpr const char *kTypedLimit = "typedLimit";
constexpr const char *kShownRoom = "shownRoom";
}  // namespace

void ShowWhole(QLineEdit *box, const QString &text) {
  if (!box) return;
  QVariant limit = box->property(kTypedLimit);
  // A box never shown here, or one whose limit the screen has set since.
  if (!limit.isValid() || box->maxLength() != box->property(kShownRoom).toInt()) limit = box->maxLength();
  const int room = std::max(limit.toInt(), int(text.size()));
  box->setProperty(kTypedLimit, limit);
  box->setProperty(kShownRoom, room);
  // Narrowed only once the shorter text is in, so that nothing is cut on the way.
  if (room >= box->maxLength()) {
    box->setMaxLength(room);
    box->setText(text);
  } else {
    box->setText(text);
    box->setMaxLength(room);
  }
}

void ShowWhole(QComboBox *box, const QString &text) {
  if (!box) return;
  if (QLineEdit *edit = box->lineEdit()) ShowWhole(edit, text);
  else box->setEditText(text);
}

int TypedLimit(const QLineEdit *box) {
  const QVariant limit = box->property(kTypedLimit);
  return limit.isValid() && box->maxLength() == box->property(kShownRoom).toInt() ? limit.toInt() : box->maxLength();
}

void ShowItemsWhole(QComboBox *box) {
  if (!box || !box->lineEdit()) return;
  // The combo box puts the item into its edit before it tells of either.
  const auto whole = [box](int index) {
    if (index >= 0 && index < box->count()) ShowWhole(box->lineEdit(), box->itemText(index));
  };
  QObject::connect(box, &QComboBox::currentIndexChanged, box, whole);
  QObject::connect(box, &QComboBox::activated, box, whole);
}

}  // namespace dialogs
