#pragma once
// A list model over records known by their keys (numbers), in an order
// read once: the list holds the keys alone, and an entry's text is read
// when a view asks for it, a block of entries at a time, and only the
// latest blocks are kept. A list of a hundred thousand records costs a
// number each and a few blocks of text, however far it is scrolled or
// searched. One record written again is read again alone, in its row.
#include <QAbstractListModel>
#include <QCache>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class KeyedRowsModel : public QAbstractListModel {
 public:
  // Entries read at a time, and the blocks kept.
  static constexpr int kBlock = 64;
  static constexpr int kBlocksKept = 16;
  // The texts of the records of these keys, in the keys' order; an empty
  // text for a key that names no record (any more). Nothing when they
  // cannot be read.
  using Reader = std::function<std::optional<QStringList>(const QVector<int> &keys)>;

  explicit KeyedRowsModel(Reader reader, QObject *parent = nullptr);

  // The entries of these keys, in their order (one reset).
  void setKeys(QVector<int> keys);
  void clear();
  const QVector<int> &keys() const { return keys_; }
  // The row of a key; -1 where it is not listed.
  int rowOf(int key) const;
  // The entry's text; empty outside the list or where it cannot be read.
  QString textAt(int row) const;
  // Whether the entries about the row can be read (and are now kept).
  bool readable(int row) const { return row >= 0 && row < keys_.size() && block(row / kBlock); }
  // The record of the key read again into its row, the other rows as they
  // were. False where it is not listed, or no longer names a record, or
  // cannot be read: the list is then the caller's to read again.
  bool reread(int key);
  // The first row from `from` on whose text `match` takes; -1 for none.
  // The blocks it reads beyond those kept are let go as it passes them.
  int find(const std::function<bool(const QString &text)> &match, int from = 0) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  // The entry's text (display and edit roles) and its key (user role).
  QVariant data(const QModelIndex &index, int role) const override;

 private:
  const QStringList *block(int number) const;
  std::optional<QStringList> read(int number) const;

  Reader reader_;
  QVector<int> keys_;
  mutable QCache<int, QStringList> blocks_;
};
