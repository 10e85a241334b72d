#include "forms/entryscreen/formcells.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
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
