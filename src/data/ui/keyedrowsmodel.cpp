/*
 * Row numbers drive everything here: a row divided by the block size picks a block, the remainder
 * the entry in it. Display goes from data through textAt to block, which answers from the cache or
 * calls the reader and keeps the result. Searching looks in the same cache but never adds to it.
 */
#include "data/ui/keyedrowsmodel.h"

#include <utility>

KeyedRowsModel::KeyedRowsModel(Reader reader, QObject *parent)
    : QAbstractListModel(parent), reader_(std::move(reader)), blocks_(kBlocksKept) {}

void KeyedRowsModel::setKeys(QVector<int> keys) {
  beginResetModel();
  keys_ = std::move(keys);
  keys_.squeeze();
  // Blocks are cached by position, not by key, so texts kept from the old list would show under
  // the new keys.
  blocks_.clear();
  endResetModel();
}

void KeyedRowsModel::clear() {
  if (!keys_.isEmpty()) setKeys({});
}

int KeyedRowsModel::rowOf(int key) const { return int(keys_.indexOf(key)); }

std::optional<QStringList> KeyedRowsModel::read(int number) const {
  const QVector<int> keys = keys_.mid(qsizetype(number) * kBlock, kBlock);
  std::optional<QStringList> texts = reader_(keys);
  // The last block may be short; a reader's answer of another length counts as a failed read, so
  // indexing by row stays in range.
  if (texts && texts->size() != keys.size()) return std::nullopt;
  return texts;
}

const QStringList *KeyedRowsModel::block(int number) const {
  if (const QStringList *kept = blocks_.object(number)) return kept;
  std::optional<QStringList> texts = read(number);
  if (!texts) return nullptr;  // read again when next asked
  auto *kept = new QStringList(std::move(*texts));
  // The cache owns the block and may delete the least recently used one here, so a returned
  // pointer holds only until the next insert or clear.
  blocks_.insert(number, kept);
  return kept;
}

QString KeyedRowsModel::textAt(int row) const {
  if (row < 0 || row >= keys_.size()) return {};
  const QStringList *texts = block(row / kBlock);
  return texts ? texts->at(row % kBlock) : QString();
}

bool KeyedRowsModel::reread(int key) {
  const int row = rowOf(key);
  if (row < 0) return false;
  const std::optional<QStringList> text = reader_({key});
  if (!text || text->size() != 1 || text->front().isEmpty()) return false;
  // A block that is not kept is not loaded for this; dataChanged makes a view ask for it.
  if (QStringList *kept = blocks_.object(row / kBlock)) (*kept)[row % kBlock] = text->front();
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
  return true;
}

int KeyedRowsModel::find(const std::function<bool(const QString &text)> &match, int from) const {
  if (from < 0) from = 0;
  for (int number = from / kBlock; qsizetype(number) * kBlock < keys_.size(); ++number) {
    std::optional<QStringList> passing;
    const QStringList *texts = blocks_.object(number);
    if (!texts) {
      // Not kept: the blocks shown stay, the search's go with it.
      passing = read(number);
      // A failed read ends the search with the same -1 as no match.
      if (!passing) return -1;
      texts = &*passing;
    }
    // From row 130 the search starts in block 2 at entry 2; later blocks start at 0.
    for (int i = number == from / kBlock ? from % kBlock : 0; i < texts->size(); ++i)
      if (match(texts->at(i))) return number * kBlock + i;
  }
  return -1;
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(keys_.size()); }

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= keys_.size()) return {};
  if (role == Qt::UserRole) return keys_.at(index.row());
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return textAt(index.row());
}
