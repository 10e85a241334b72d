/*
 * Swaps the rows whole inside a model reset, so attached views drop their old indexes and read
 * again.
 */
#include "selection/recipientmodel.h"

namespace selection {

void RecipientModel::setRows(payees::RecipientRows rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void RecipientModel::clear() {
  // An already empty list is left alone, sparing its views a reset.
  if (!rows_.isEmpty()) setRows({});
}

int RecipientModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant RecipientModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole: return rows_.text(row);
    case kTinRole: return rows_.tin(row);
    // In the upper list, TempID 0 with PERSID 12 gives 12.
    case kNumberRole: return upper_ && rows_.tempId(row) != 0 ? rows_.tempId(row) : rows_.persId(row);
    default: return {};
  }
}

}  // namespace selection
