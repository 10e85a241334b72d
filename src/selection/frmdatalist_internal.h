#pragma once
// Shared by the source files of the selection window: the window variables
// that outlive its controls, the item-data roles of the recipient lists and
// the handlers' error trap.
#include <QString>
#include <Qt>
#include <exception>

#include "forms/formscreen.h"
#include "payees/recipientlists.h"

class QListWidget;
class QListWidgetItem;

class QWidget;

namespace selection::detail {

// Values the window keeps while it is closed and opened again.
struct WindowVariables {
  bool bProceed = true;  // the last unsaved-data question let a change of payee go ahead
};
WindowVariables &Vars();

// Keys of a recipient list entry, kept beside its text.
inline constexpr int kTinRole = Qt::UserRole;
inline constexpr int kNumberRole = Qt::UserRole + 1;  // upper list: TempID (W-2c: PERSID); lower list: PERSID

// Entries of a recipient list with their keys (upper: the TempID as the number).
void AddItem(QListWidget *list, const payees::RecipientItem &item, bool upper);
void AddItems(QListWidget *list, const QList<payees::RecipientItem> &items, bool upper);
QString ItemTin(const QListWidgetItem *item);
int ItemNumber(const QListWidgetItem *item);
// The row of the list's entry of the TIN; -1 when it has none.
int RowOfTin(const QListWidget *list, const QString &tin);

// Runs a handler body; a failure it raises ends it quietly with the default
// pointer back, leaving what it had done in place.
template <class Body, class Restore>
void Trapped(Body &&body, Restore &&restore) {
  try {
    body();
  } catch (const std::exception &) {
    restore();
  }
}

}  // namespace selection::detail
