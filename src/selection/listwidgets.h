#pragma once
// The two kinds of list the selection window shows. A recipient list tells
// a person's pick (a click, or a key that moves the selection) apart from a
// selection made in code, which the window follows with an explicit call of
// the list's handler; it shows the window's model of its entries. The payer
// combo sizes its drop-down before it opens.
#include <QComboBox>

#include "data/ui/rowlistview.h"

namespace selection {

// Its picks are the list's own (RowListView::picked).
class RecipientList : public RowListView {
  Q_OBJECT
 public:
  explicit RecipientList(QWidget *parent = nullptr);
};

class PayerCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit PayerCombo(QWidget *parent = nullptr);
  // Puts a text in the box and shows it from its beginning: a payer's entry
  // ends in its key, far to the right, and the name must be what shows.
  void ShowText(const QString &text);
  // Up to 8 entries the drop-down keeps its default size; beyond, it shows
  // one row per entry, at most 16.
  void SetDropDownHeight();
  void showPopup() override;
};

}  // namespace selection
