/*
 * Shows one-column rows as list-box lines and turns user input into a single pick signal. A key or
 * mouse press opens a tracking window by setting following_. While it is open, the current-entry
 * and selection hooks record any movement in moved_, and the key or release handler closes it and
 * decides whether to emit picked. Movement made in code outside that window leaves no mark, so it
 * emits nothing. The delegate and the tooltip both take their text from ShownText, so the hidden
 * keys appear in neither.
 */
#include "data/ui/rowlistview.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

// Draws a line's shown text, cut with an ellipsis at the list's right edge.
class LineDelegate : public QStyledItemDelegate {
 public:
  explicit LineDelegate(QListView *list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = RowListView::ShownText(option->text);
    option->textElideMode = Qt::ElideRight;
  }
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Capping the width at the viewport makes a long line end in an ellipsis at the visible edge,
    // since the horizontal scroll bar is off and the rest could not be reached.
    return {std::min(size.width(), list_->viewport()->width()), size.height()};
  }

 private:
  QListView *list_;
};

}  // namespace

RowListView::RowListView(QWidget *parent) : QListView(parent) {
  setItemDelegate(new LineDelegate(this));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QAbstractItemView::clicked, this, [this] {
    // Qt emits clicked from within the base release handler, so this is set before
    // mouseReleaseEvent tests it, and one click gives one pick.
    clickTold_ = true;
    emit picked();
  });
}

void RowListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
  // The shortcut holds only while all lines share one height; a change spanning several entries
  // takes the base route.
  if (topLeft == bottomRight && topLeft.isValid() && uniformItemSizes()) {
    update(topLeft);
    return;
  }
  QListView::dataChanged(topLeft, bottomRight, roles);
}

void RowListView::keyboardSearch(const QString &search) {
  if (search.trimmed().isEmpty()) return;
  QListView::keyboardSearch(search);
}

void RowListView::keyPressEvent(QKeyEvent *event) {
  following_ = true;
  moved_ = false;
  QListView::keyPressEvent(event);
  // Cleared before picked goes out, so a handler that changes the selection is not taken for the
  // user. A key that moves both the current entry and the selection still emits once.
  following_ = false;
  if (moved_) emit picked();
}

void RowListView::mousePressEvent(QMouseEvent *event) {
  following_ = true;
  // following_ stays on after this handler returns, so movement during a drag counts until the
  // release.
  moved_ = clickTold_ = false;
  QListView::mousePressEvent(event);
}

// A press that ends on another entry than it began (a drag) is no click,
// though it moved the highlight: it is a pick all the same.
void RowListView::mouseReleaseEvent(QMouseEvent *event) {
  QListView::mouseReleaseEvent(event);
  const bool untold = following_ && moved_ && !clickTold_;
  following_ = false;
  if (untold) emit picked();
}

void RowListView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QListView::currentChanged(current, previous);
  if (following_) moved_ = true;
}

void RowListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
  QListView::selectionChanged(selected, deselected);
  // Needed beside currentChanged because toggling the current entry changes the selection and
  // leaves the current entry where it is.
  if (following_) moved_ = true;
}

int RowListView::count() const { return model() ? model()->rowCount() : 0; }

int RowListView::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void RowListView::setCurrentRow(int row) {
  // In the other selection modes NoUpdate moves the current entry and keeps the user's selection.
  setCurrentRow(row, selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                         : QItemSelectionModel::NoUpdate);
}

void RowListView::setCurrentRow(int row, QItemSelectionModel::SelectionFlags flags) {
  QItemSelectionModel *selection = selectionModel();
  if (!selection || !model()) return;
  // Any row outside the list, not just -1, clears both, whatever the flags say.
  if (row < 0 || row >= count()) {
    selection->clearCurrentIndex();
    selection->clearSelection();
    return;
  }
  selection->setCurrentIndex(model()->index(row, 0), flags);
}

bool RowListView::isRowSelected(int row) const {
  return model() && selectionModel() && row >= 0 && row < count() &&
         selectionModel()->isSelected(model()->index(row, 0));
}

void RowListView::setRowSelected(int row, bool on) {
  if (!model() || !selectionModel() || row < 0 || row >= count()) return;
  selectionModel()->select(model()->index(row, 0), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

QVariant RowListView::dataAt(int row, int role) const {
  return model() && row >= 0 && row < count() ? model()->index(row, 0).data(role) : QVariant();
}

QList<int> RowListView::selectedRows() const {
  QList<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex &index : selectionModel()->selectedIndexes()) rows << index.row();
  // The selection model promises no order for its indexes.
  std::sort(rows.begin(), rows.end());
  return rows;
}

QString RowListView::ShownText(const QString &text) {
  // Only the last tab is sought; earlier ones go as trailing blanks. "  Ann \t\t12" is cut to "
  // Ann \t", then to "  Ann", with its leading blanks kept.
  const qsizetype tab = text.lastIndexOf(u'\t');
  QString shown = tab < 0 ? text : text.left(tab);
  while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
  return shown;
}

bool RowListView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid()) {
      const QString shown = ShownText(index.data().toString());
      // With a viewport 200 wide and a wider line, text of 195 plus the allowance of 8 makes 203,
      // so the tip shows; text of 190 makes 198 and does not.
      const QRect line = visualRect(index);
      // The list's own tip where the line shows whole.
      if (fontMetrics().horizontalAdvance(shown) + 8 > std::min(line.width(), viewport()->width())) {
        QToolTip::showText(help->globalPos(), shown, viewport(), line);
        return true;
      }
    }
  }
  return QListView::viewportEvent(event);
}
