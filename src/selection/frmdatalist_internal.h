#pragma once
// Shared by the source files of the selection window: the window variables
// that outlive its controls, the item-data roles of the recipient lists and
// the handlers' error trap.
#include <QString>
#include <Qt>
#include <exception>

#include "forms/screenterms.h"
#include "payees/recipientlists.h"
#include "selection/recipientmodel.h"

class QObject;
class RowListView;

namespace selection::detail {

// Values the window keeps while it is closed and opened again.
struct WindowVariables {
  bool bProceed = true;  // the last unsaved-data question let a change of payee go ahead
};
WindowVariables &Vars();

using selection::kNumberRole;
using selection::kTinRole;
using selection::RecipientModel;
// The keys of a list's entry; empty (0) outside the list.
QString ItemTin(const RowListView *list, int row);
int ItemNumber(const RowListView *list, int row);
// The row of the list's entry of the payee: his TIN and number, which
// tells him from another payee of the payer on the same TIN (a number of
// 0 or less: the first entry of the TIN); -1 when it has none.
int RowOfPayee(const RowListView *list, const QString &tin, int persId);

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
