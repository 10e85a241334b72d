/*
 * Sets up a payer box that accepts typed text without adding it to its entries.
 */
#include "selection/listwidgets.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include "dialogs/boxstart.h"

namespace selection {

RecipientList::RecipientList(QWidget *parent) : RowListView(parent) {}

PayerCombo::PayerCombo(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Making the box editable installs a completer that would fill in entries during typing, so its
  // removal must come afterwards.
  setCompleter(nullptr);
  dialogs::ShowStartWhenCut(this);
}

void PayerCombo::ShowText(const QString &text) {
  setEditText(text);
  if (lineEdit()) lineEdit()->setCursorPosition(0);
}

void PayerCombo::SetDropDownHeight() {
  constexpr int kDefaultRows = 8;
  constexpr int kMostRows = 16;
  // 3 entries give 8 rows, 12 give 12 and 40 give 16.
  setMaxVisibleItems(count() <= kDefaultRows ? kDefaultRows : std::min(count(), kMostRows));
}

void PayerCombo::showPopup() {
  SetDropDownHeight();
  QComboBox::showPopup();
}

}  // namespace selection
