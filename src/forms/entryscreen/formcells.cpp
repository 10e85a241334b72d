#include "forms/entryscreen/formcells.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

#include "data/ui/formpages.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/table/table.h"
#include "payees/payeelist.h"

namespace entryscreen {

namespace {

using Placed = std::vector<std::pair<const formtable::Box *, QWidget *>>;

// Each row of the form takes two rows of the grid: the captions, then the
// boxes under them. A caption runs on over the cells to its right whose
// boxes show no caption of their own.
void PlaceCells(QGridLayout *grid, const Placed &placed, QWidget *parent) {
  int columns = 0;
  for (const auto &[b, box] : placed) columns = std::max(columns, b->cell.column + b->cell.span);
  const auto captionFree = [&placed](int row, int column) {
    for (const auto &[b, box] : placed)
      if (b->cell.row == row && column >= b->cell.column && column < b->cell.column + b->cell.span)
        return b->caption.isEmpty();
    return true;
  };
  for (const auto &[b, box] : placed) {
    const int row = 2 * b->cell.row;
    if (!b->caption.isEmpty()) {
      int span = b->cell.span;
      while (b->cell.column + span < columns && captionFree(b->cell.row, b->cell.column + span)) ++span;
      auto *caption = new QLabel(b->caption, parent);
      caption->setWordWrap(true);
      caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
      caption->setBuddy(box);

      grid->addWidget(caption, row, b->cell.column, 1, span, Qt::AlignBottom);
    }
    if (b->kind == formtable::Kind::Mark) {
      if (auto *mark = qobject_cast<MarkBox *>(box)) mark->ShowAsCheckBox();
      box->setFixedWidth(28);
      grid->addWidget(box, row + 1, b->cell.column, 1, b->cell.span, Qt::AlignLeft);
      continue;
    }
    // A last name or second name line shows as many characters as it takes,
    // each as wide as an "x" (a name in capitals and small letters with its
    // blanks is no wider), so a 20-character last name shows whole on the
    // W-2's narrow name row. Beside it a middle initial or a suffix is as
    // wide as the widest it holds ("W", "Sr.") and a first name's box shows
    // most first names whole ("Christopher"). Any other box of a few
    // characters (a year, a state) takes their width and leaves the rest of
    // its row to the others, one of digits alone no more than theirs.
    using S = formtable::Source;
    const QFontMetrics metrics = box->fontMetrics();
    constexpr int kFrame = 6;  // a line edit's frame and its own margins
    if ((b->source == S::LName || b->source == S::Name2) && qobject_cast<QLineEdit *>(box) && b->maxLength > 0) {
      box->setMinimumWidth(metrics.horizontalAdvance(QString(b->maxLength, u'x')) +
                           (b->maxLength >= payees::kNameLength ? 12 : kFrame));
    } else if ((b->source == S::MI || b->source == S::Suffix) && qobject_cast<QLineEdit *>(box)) {
      const QStringList widest = b->source == S::MI
                                     ? QStringList{QStringLiteral("W"), QStringLiteral("M")}
                                     : QStringList{QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("III"),
                                                   QStringLiteral("IV")};
      int width = 20;  // no narrower than a box a click finds at once
      for (const QString &part : widest) width = std::max(width, metrics.horizontalAdvance(part) + kFrame);
      box->setMinimumWidth(width);
      box->setMaximumWidth(width);
    } else if (b->source == S::FName && qobject_cast<QLineEdit *>(box) && b->maxLength > 0) {
      box->setMinimumWidth(metrics.averageCharWidth() * std::min(b->maxLength, 20) * 12 / 16 + 12);
    } else if (qobject_cast<QLineEdit *>(box) && !qobject_cast<AmountBox *>(box) && b->maxLength > 0) {
      const int length = std::min(b->maxLength, 20);
      if (length <= 3) {
        box->setMaximumWidth(metrics.horizontalAdvance(QString(length, u'W')) + 12);
        // Digits alone (a year) need no more than their own width.
        if (b->keys == formtable::Keys::Digits)
          box->setMinimumWidth(std::max(metrics.horizontalAdvance(QString(length, u'0')) + kFrame, 20));
      } else
        box->setMinimumWidth(metrics.averageCharWidth() * length * (length >= 16 ? 15 : 12) / 16 + 12);
    }
    grid->addWidget(box, row + 1, b->cell.column, 1, b->cell.span);
  }
}

}  // namespace

void LayCells(QGridLayout *grid, const formtable::Entry &form, QWidget *screen) {
  Placed placed;
  for (const formtable::Box &b : form.boxes)
    if (b.cell.row >= 0)
      if (QWidget *box = screen->findChild<QWidget *>(b.name)) placed.emplace_back(&b, box);
  if (form.screenPages.empty()) {
    PlaceCells(grid, placed, screen);
  } else {
    // Each page a grid of its own, its columns alike, below what the grid
    // holds already.
    QTabWidget *pages = richconst::FormPages(screen);
    grid->addWidget(pages, grid->rowCount(), 0, 1, -1);
    for (size_t p = 0; p < form.screenPages.size(); ++p) {
      const int first = form.screenPages[p].firstRow;
      const int end = p + 1 < form.screenPages.size() ? form.screenPages[p + 1].firstRow : INT_MAX;
      auto *page = new QWidget;
      page->setObjectName(QStringLiteral("pageForm%1").arg(p + 1));
      auto *cells = new QGridLayout(page);
      cells->setContentsMargins(2, 2, 2, 2);
      cells->setHorizontalSpacing(grid->horizontalSpacing());
      cells->setVerticalSpacing(1);
      Placed on;
      for (const auto &cell : placed)
        if (cell.first->cell.row >= first && cell.first->cell.row < end) on.push_back(cell);
      PlaceCells(cells, on, page);
      for (int c = 0; c < cells->columnCount(); ++c) cells->setColumnStretch(c, 1);
      // A page shorter than the tallest keeps its rows close at its top.
      cells->setRowStretch(cells->rowCount(), 1);
      pages->addTab(page, form.screenPages[p].caption);
    }
  }
  // The Tab key goes in the table's order.
  QWidget *previous = nullptr;
  for (const auto &[b, box] : placed) {
    if (box->focusPolicy() == Qt::NoFocus) continue;
    if (previous) QWidget::setTabOrder(previous, box);
    previous = box;
  }
}

}  // namespace entryscreen
