/*
 * Shows a payer's payees without reading them all: the ordered keys are held whole, and texts are
 * read a block at a time when data asks for a row. Block numbers count positions in keys_, so the
 * cache must be emptied whenever the keys change. The first entry takes row 0 and shifts the
 * payees down by one.
 */
#include "reports/ui/recipientbox.h"

#include "payees/payeelist.h"

namespace reports_ui {

namespace {

// "TIN :  Last, First", or the last name and the second name line where
// the payee has no first name or no last name.
QString EntryText(const payees::ListedPayee &p) {
  const QString name = !p.first.isEmpty() && !p.last.isEmpty() ? p.last + QStringLiteral(", ") + p.first
                                                               : p.last + QStringLiteral("  ") + p.name2;
  return p.ssn + QStringLiteral(" :  ") + name;
}

}  // namespace

RecipientBoxModel::RecipientBoxModel(QObject *parent) : QAbstractListModel(parent), blocks_(kBlocksKept) {}

void RecipientBoxModel::clear() {
  // With no entries there are no cached blocks either, so the views are spared a reset.
  if (!hasFirst_ && keys_.isEmpty()) return;
  beginResetModel();
  hasFirst_ = false;
  first_.clear();
  keys_ = {};
  blocks_.clear();
  endResetModel();
}

void RecipientBoxModel::showFirstOnly(const QString &first) {
  beginResetModel();
  hasFirst_ = true;
  first_ = first;
  keys_ = {};
  blocks_.clear();
  endResetModel();
}

bool RecipientBoxModel::showPayer(PayerId payer, const QString &all, const QString &none) {
  // Cleared before the read, so that a failure leaves no entries of the previous payer.
  clear();
  auto keys = payees::PayeeKeysOf(payer, payees::PayeeOrder::LastName);
  if (!keys) return false;
  beginResetModel();
  payer_ = payer;
  keys_ = std::move(*keys);
  hasFirst_ = true;
  first_ = keys_.isEmpty() ? none : all;
  endResetModel();
  return true;
}

int RecipientBoxModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(hasFirst_) + int(keys_.size());
}

const QStringList *RecipientBoxModel::block(int number) const {
  if (const QStringList *kept = blocks_.object(number)) return kept;
  // With 150 keys, block 2 starts at position 128 and holds the last 22.
  const QVector<int> keys = keys_.mid(qsizetype(number) * kBlock, kBlock);
  const auto payees = payees::PayeesByKey(payer_, keys);
  if (!payees) return nullptr;  // read again when next asked
  auto *texts = new QStringList;
  texts->reserve(keys.size());
  qsizetype found = 0;
  for (int key : keys) {
    // This walk relies on the payees coming in the order of the keys. A missing one gets an empty
    // text so that positions hold: for keys 7, 3, 9 without a payee 3, the second text is empty.
    if (found < payees->size() && payees->at(found).persId == key) texts->push_back(EntryText(payees->at(found++)));
    else texts->push_back(QString());
  }
  // The cache owns the texts and may delete its least recently used block here, so a returned
  // pointer is good only until another block is read.
  blocks_.insert(number, texts);
  return texts;
}

QVariant RecipientBoxModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
  if (!text && role != Qt::UserRole) return {};
  if (hasFirst_ && index.row() == 0) return text ? QVariant(first_) : QVariant();
  // Below a first entry, row 65 is position 64: block 1, text 0.
  const int at = index.row() - int(hasFirst_);
  if (!text) return keys_.at(at);
  const QStringList *texts = block(at / kBlock);
  return texts ? QVariant(texts->at(at % kBlock)) : QVariant(QString());
}

}  // namespace reports_ui
