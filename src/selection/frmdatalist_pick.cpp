// The picks in the two lists: the session is told of each pick and shows it
// on the screen (a payee of the upper list with his stored return or his
// record for a new one, a payee of the lower list with his filed return);
// the window moves along its lists.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "data/statements.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "selection/frmdatalist.h"
#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "selection/selectionseams.h"

using namespace selection::detail;

void frmDataList::lstEmployee_Click() {
  const OwnWork own(this);
  Trapped(
      [&] {
        auto &v = Vars();
        const auto *type = Type();
        Session().setPickedList(work::PickedList::Upper);
        v.bProceed = true;
        if (!type || type->transmittal) {
          SelectEmployee(-1);
          return;
        }

        // Unsaved edits of the payee being worked on.
        const int current = lstEmployee_->currentRow();
        const std::optional<int> working = Session().picks().upperRow;
        // A filed return opened from the lower list: its unsaved edits are
        // asked about before the lists move, once for the pick; staying
        // keeps it with its entry marked in the lower list.
        const std::optional<int> opened = Session().picks().lowerRow;
        if (!working && opened && !unsavedLetGo_) {
          if (Session().keepsUnsavedEdits()) {
            Session().setPickedList(work::PickedList::Lower);
            SelectEmployee(-1);
            SelectFinished(*opened);
            v.bProceed = false;
            return;
          }
        }
        const QScopedValueRollback<bool> letGo(unsavedLetGo_, unsavedLetGo_ || (!working && opened));
        if (!working) {
          v.bProceed = true;
        } else if (current == *working) {
          if (!Session().picks().tin.isEmpty()) return;
        } else if (!unsavedLetGo_ && Session().keepsUnsavedEdits()) {
          SelectEmployee(*working);
          v.bProceed = false;
          return;
        } else {
          v.bProceed = true;
        }

        const PayerId companyId = Session().payer();
        if (companyId == 0) return;
        const int row = lstEmployee_->currentRow();
        const bool picked = row >= 0;
        const QString tin = ItemTin(lstEmployee_, row).trimmed();
        const int number = ItemNumber(lstEmployee_, row);

        if (lstFinishedW2_->currentRow() > -1 &&
            (txtSearch_->text() == kSearchPrompt || txtSearch_->text().isEmpty()))
          RefillIfWritten();
        RestoreBottomList();

        if (picked)
          Session().pickUpper(lstEmployee_->currentRow(), tin, number);
        else
          Session().setUpperRow(lstEmployee_->currentRow());
        Session().setLowerRow(std::nullopt);  // a filed return picked again is opened again
        if (picked) {
          // The person picked, selected again after a refill of the lists.
          // A pool recipient's pool number can equal a payee's number, so the
          // TIN names the entry too; selecting a second match would pick the
          // other one, whose pick selects this one again, without end.
          for (int i = 0; i < lstEmployee_->count(); ++i) {
            if (ItemNumber(lstEmployee_, i) == number && ItemTin(lstEmployee_, i).trimmed() == tin) {
              SelectEmployee(i);
              break;
            }
          }
          if (v.bProceed) {
            Busy(true);
            Session().showUpperPick();
            Busy(false);
          }
        }

        SetSaveMode(SaveMode::Save);
        // A form whose Delete also clears the recipient's switch lists its
        // recipient up here: the void return found for the pick can be
        // undeleted from here.
        cmdDelete_->setEnabled(type->switchResetOnDelete && Session().buttons().del == DeleteMode::Undelete);
        ShowCounts();
        ShowCount(pnlCount1_, lstEmployee_);
        Busy(false);
      },
      [this] { Busy(false); });
}

void frmDataList::lstFinishedW2_Click() {
  const OwnWork own(this);
  const PayerId companyId = Session().payer();
  if (companyId == 0) return;
  Trapped(
      [&] {
        auto &v = Vars();
        const auto *type = Type();
        // A new return begun from the upper list: its unsaved edits are
        // asked about before the lists move, as a filed return's are;
        // staying keeps it with its entry marked in the upper list.
        const std::optional<int> working = Session().picks().upperRow;
        if (working && !Session().picks().lowerRow && type && !type->transmittal && !unsavedLetGo_ &&
            lstFinishedW2_->currentRow() >= 0 && Session().showsUnsavedEdits() && Session().keepsUnsavedEdits()) {
          SelectFinished(-1);
          SelectEmployee(*working);
          v.bProceed = false;
          return;
        }
        Session().setPickedList(work::PickedList::Lower);
        Session().setUpperRow(std::nullopt);
        if (!type || type->transmittal) {
          SelectFinished(-1);
          return;
        }
        cmdDelete_->setEnabled(true);
        const int current = lstFinishedW2_->currentRow();
        const bool picked = current >= 0;
        const QString tin = ItemTin(lstFinishedW2_, current).trimmed();
        const int number = ItemNumber(lstFinishedW2_, current);
        RestoreTopList();
        if (!picked) return;

        const std::optional<int> opened = Session().picks().lowerRow;
        if (!opened) {
          v.bProceed = true;
        } else if (current == *opened) {
          if (!Session().picks().tin.isEmpty()) return;
        } else if (!unsavedLetGo_ && Session().keepsUnsavedEdits()) {
          v.bProceed = false;
          SelectFinished(*opened);
          return;
        } else {
          v.bProceed = true;
        }

        SelectEmployee(-1);
        Session().pickLower(current, tin, number);
        for (int i = 0; i < lstFinishedW2_->count(); ++i)
          if (ItemNumber(lstFinishedW2_, i) == number) SelectFinished(i);

        Busy(true);
        Session().showLowerPick();
        Busy(false);

        SetSaveMode(SaveMode::Update);
        ShowCounts();
        ShowCount(pnlCount2_, lstFinishedW2_);
        Busy(false);
      },
      [this] { Busy(false); });
}
