#include "data/ui/rowlistview.h"

#include <QItemSelectionModel>
#include <algorithm>

RowListView::RowListView(QWidget *parent) : QListView(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int RowListView::count() const { return model() ? model()->rowCount() : 0; }

int RowListView::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void RowListView::setCurrentRow(int row) {
  setCurrentRow(row, selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                         : QItemSelectionModel::NoUpdate);
}

void RowListView::setCurrentRow(int row, QItemSelectionModel::SelectionFlags flags) {
  QItemSelectionModel *selection = selectionModel();
  if (!selection || !model()) return;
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
  std::sort(rows.begin(), rows.end());
  return rows;
}
