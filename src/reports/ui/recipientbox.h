#pragma once
// The model of the reports screen's recipient box: its first entry ("All
// Recipients" or "NONE") and a payer's payees by last name. A payer picked
// reads only his payees' numbers in their order; an entry's text is read
// when a view asks for it, a block of entries at a time, and only the
// latest blocks are kept, so a payer of a hundred thousand payees costs a
// number each and a few blocks of text, however far the list is scrolled.
#include <QAbstractListModel>
#include <QCache>
#include <QStringList>
#include <QVector>

#include "data/keys.h"

namespace reports_ui {

class RecipientBoxModel : public QAbstractListModel {
 public:
  // Entries read at a time, and the blocks kept.
  static constexpr int kBlock = 64;
  static constexpr int kBlocksKept = 16;

  explicit RecipientBoxModel(QObject *parent = nullptr);

  // No entries.
  void clear();
  // The first entry alone.
  void showFirstOnly(const QString &first);
  // The first entry ("All Recipients", or "NONE" when the payer has no
  // payees) and the payer's payees. False, and no entries, when they cannot
  // be read.
  bool showPayer(PayerId payer, const QString &all, const QString &none);

  int rowCount(const QModelIndex &parent = {}) const override;
  // The entry's text (display and edit roles) and the payee's PersID (user
  // role; none for the first entry). A payee no longer stored shows no text.
  QVariant data(const QModelIndex &index, int role) const override;

 private:
  const QStringList *block(int number) const;

  QString first_;
  bool hasFirst_ = false;
  PayerId payer_ = 0;
  QVector<int> keys_;
  mutable QCache<int, QStringList> blocks_;
};

}  // namespace reports_ui
