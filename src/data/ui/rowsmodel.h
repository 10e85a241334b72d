#pragma once
// A list or table model over the rows a window holds. The model keeps a
// shared copy of the window's vector (Qt's vectors share their data until
// one of them changes), so handing it the rows copies none; a view asks it
// for the text and keys of the entries it shows, read from their rows when
// it asks, and nothing is made per row. A new set of rows is one reset; a
// view showing the model with uniform item sizes lays out a hundred
// thousand entries without measuring any but the first.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>

template <class Row>
class RowsModel : public QAbstractTableModel {
 public:
  // What an entry answers for a role (Qt::DisplayRole: its text); an empty
  // QVariant for a role it has no value for.
  using Reader = std::function<QVariant(const Row &row, int role)>;
  // The same for one of a table's columns.
  using CellReader = std::function<QVariant(const Row &row, int column, int role)>;

  // One column of entries (a list).
  explicit RowsModel(Reader reader, QObject *parent = nullptr)
      : QAbstractTableModel(parent),
        reader_([read = std::move(reader)](const Row &row, int, int role) { return read(row, role); }) {}
  // A table: its columns' captions and their cells.
  RowsModel(QStringList captions, CellReader reader, QObject *parent = nullptr)
      : QAbstractTableModel(parent), captions_(std::move(captions)), reader_(std::move(reader)) {}

  void setRows(QVector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void clear() {
    if (!rows_.isEmpty()) setRows({});
  }
  const QVector<Row> &rows() const { return rows_; }
  // True when the model shows these very rows (the same shared data, or both
  // empty): showing them again would change nothing.
  bool holds(const QVector<Row> &rows) const {
    return rows_.size() == rows.size() && (rows_.isEmpty() || rows_.constData() == rows.constData());
  }
  // The row of an entry; null outside the list.
  const Row *rowAt(int row) const { return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr; }

  int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() ? 0 : std::max(1, int(captions_.size()));
  }
  QVariant data(const QModelIndex &index, int role) const override {
    const Row *row = index.isValid() ? rowAt(index.row()) : nullptr;
    return row ? reader_(*row, index.column(), role) : QVariant();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions_.size())
      return captions_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  QStringList captions_;
  CellReader reader_;
  QVector<Row> rows_;
};
