#pragma once
// The model of one of the selection window's recipient lists: its entries
// are the rows held (payees::RecipientRows), each entry's text and keys made
// only when a view or a caller asks for that entry.
#include <QAbstractListModel>

#include "payees/recipientrows.h"

namespace selection {

// Keys of a recipient list entry, read beside its text.
inline constexpr int kTinRole = Qt::UserRole;
inline constexpr int kNumberRole = Qt::UserRole + 1;  // upper list: TempID (W-2c: PERSID); lower list: PERSID

class RecipientModel : public QAbstractListModel {
 public:
  RecipientModel(bool upper, QObject *parent) : QAbstractListModel(parent), upper_(upper) {}

  void setRows(payees::RecipientRows rows);
  void clear();
  const payees::RecipientRows &rows() const { return rows_; }
  // True when the model shows these very rows: showing them again would change nothing.
  bool holds(const payees::RecipientRows &rows) const { return rows_.sameAs(rows); }

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;

 private:
  bool upper_;
  payees::RecipientRows rows_;
};

}  // namespace selection
