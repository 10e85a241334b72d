#include "forms/entryscreen/formcells.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "forms/entryscreen/amountbox.h"
#include "forms/table/table.h"

namespace entryscreen {

void LayCells(QGridLayout *grid, const formtable::Entry &form, QWidget *screen) {
  std::vector<std::pair<const formtable::Box *, QWidget *>> placed;
  for (const formtable::Box &b : form.boxes) {
    if (b.cell.row < 0) continue;
    QWidget *box = screen->findChild<QWidget *>(b.name);
    if (!box) continue;
    auto *cell = new QVBoxLayout;
    cell->setSpacing(1);
    if (!b.caption.isEmpty()) {
      auto *caption = new QLabel(b.caption, screen);
      caption->setWordWrap(true);
      caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
      caption->setBuddy(box);
      cell->addWidget(caption, 1);
    } else {
      cell->addStretch(1);
    }
    if (b.kind == formtable::Kind::Mark) {
      if (auto *mark = qobject_cast<MarkBox *>(box)) mark->ShowAsCheckBox();
      box->setFixedWidth(28);
      cell->addWidget(box, 0, Qt::AlignLeft);
    } else {
      // A box of a few characters (a middle initial, a suffix, a year)
      // takes their width and leaves the rest of its row to the others; a
      // name box is wide enough for most names it takes, a last name's
      // (up to 20 characters) for nearly every one.
      if (qobject_cast<QLineEdit *>(box) && !qobject_cast<AmountBox *>(box) && b.maxLength > 0) {
        const int length = std::min(b.maxLength, 20);
        if (length <= 3)
          box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(length, u'W')) + 12);
        else
          box->setMinimumWidth(box->fontMetrics().averageCharWidth() * length * (length >= 16 ? 15 : 12) / 16 + 12);
      }
      cell->addWidget(box);
    }
    grid->addLayout(cell, b.cell.row, b.cell.column, 1, b.cell.span);
    placed.emplace_back(&b, box);
  }
  QWidget *previous = nullptr;
  for (const auto &[b, box] : placed) {
    if (box->focusPolicy() == Qt::NoFocus) continue;
    if (previous) QWidget::setTabOrder(previous, box);
    previous = box;
  }
}

}  // namespace entryscreen
