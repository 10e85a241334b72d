#include "dialogs/wholetext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "dialogs/boxstart.h"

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
  // Widened before the text goes in and narrowed only once the shorter text
  // is in, so that nothing is cut on the way.
  if (room > box->maxLength()) box->setMaxLength(room);
  box->setText(text);
  if (room < box->maxLength()) box->setMaxLength(room);
  // A new limit lays the same text out again without a word: a box that
  // shows a long text's beginning shows it still.
  TextSetQuietly(box);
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

void ShowInLabel(QLabel *label, const QString &text) {
  if (!label) return;
  label->setTextFormat(Qt::PlainText);
  const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
  label->setText(shown);
  label->setToolTip(shown == text ? QString() : text);
}

}  // namespace dialogs
