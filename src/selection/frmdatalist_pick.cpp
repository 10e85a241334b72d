// The picks in the two lists: a payee of the upper list is prepared on the
// screen (its return row loaded when it has one, otherwise its record handed
// to the screen), a payee of the lower list has its filed return opened.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/statements.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "selection/frmdatalist.h"
#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "selection/selectionseams.h"

using namespace selection::detail;

namespace {

const QString kHandOffFailed =
    QStringLiteral("The payer and recipient could not be handed to the form. Please choose the recipient again.");

}  // namespace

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
        FormScreen *screen = Screen();

        // Unsaved edits of the payee being worked on.
        const int current = lstEmployee_->currentRow();
        const std::optional<int> working = Session().picks().upperRow;
        if (!working) {
          v.bProceed = true;
        } else if (current == *working) {
          if (!Session().picks().tin.isEmpty()) return;
        } else if (screen && screen->Steps()->DataEditted()) {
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
          if (v.bProceed && screen) {
            if (type->byPersId)
              PrepareUpperW2C(companyId, number);
            else
              PrepareUpperPayee(*type, companyId, number);
          }
        }

        SetSaveMode(SaveMode::Save);
        // A form whose Delete also clears the recipient's switch lists its
        // recipient up here: the void return found for the pick can be
        // undeleted from here.
        cmdDelete_->setEnabled(type->switchResetOnDelete && Session().buttons().del == DeleteMode::Undelete);
        ShowCounts();
        ShowPosition(pnlCount1_, lstEmployee_, type->employeesPosition);
        Busy(false);
      },
      [this] { Busy(false); });
}

void frmDataList::PrepareUpperPayee(const formtable::Entry &type, PayerId companyId, int payeeNumber) {
  FormScreen *screen = Screen();
  Recordset snap;
  if (db().OpenSnap(snap,
                    QStringLiteral("SELECT ") + type.tinColumn + QStringLiteral(" FROM ") + type.table() +
                        QStringLiteral(" WHERE ") + type.tinColumn +
                        QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                    {Session().picks().tin, payeeNumber, companyId})) {
    const QString tin = Session().picks().tin;
    const bool found = !snap->eof();
    db().CloseSnap(snap);
    if (found) {
      lblIndex_ = Session().picks().upperRow ? QString::number(*Session().picks().upperRow) : QString();
      screen->Steps()->SetSSN(tin);
      Busy(true);
      if (type.clearBeforeLoad) screen->Clear();
      screen->load({payeeNumber, QString()});
      if (type.displayDate) screen->Steps()->DisplayDate();
      screen->Focus(FocusPoint::Pick);
      FollowShownReturn();
      Busy(false);
    } else {
      Busy(true);
      const payees::PayeeLoad payee = payees::LoadListedRecipient(companyId, tin, payeeNumber);
      if (payee.status != result::Status::Ok) {
        screen->Clear();
        ShowFailure(kHandOffFailed);
        return;
      }
      screen->startNew(payee.record);
      screen->Steps()->SetReturnNumber(QStringLiteral("1"));
      screen->Focus(FocusPoint::Pick);
      FollowShownReturn(false);
      Busy(false);
    }
  }
  screen->Steps()->ShowListIndex(lblIndex_);
  screen->Steps()->EnableCorrected();
  SetDeleteByVoid();
}

void frmDataList::PrepareUpperW2C(PayerId companyId, int payeeNumber) {
  FormScreen *screen = Screen();
  Recordset snap;
  if (db().OpenSnap(snap, QStringLiteral("SELECT PERSID FROM W2C WHERE PERSID = ? AND COMPFEDID = ?"),
                    {payeeNumber, companyId})) {
    const bool found = !snap->eof();
    db().CloseSnap(snap);
    Busy(true);
    if (found) {
      screen->load({payeeNumber, QString()});
    } else {
      const payees::PayeeLoad payee = payees::LoadPayee(companyId, payeeNumber);
      if (payee.status != result::Status::Ok) {
        screen->Clear();
        ShowFailure(kHandOffFailed);
        return;
      }
      // The correction's row is made by its first save.
      screen->startNew(payee.record);
    }
    screen->Focus(FocusPoint::Pick);
    FollowShownReturn(found);
    Busy(false);
    screen->Steps()->ShowFirstTab();
  }
  SetDeleteMode(DeleteMode::Delete);
}

void frmDataList::lstFinishedW2_Click() {
  const OwnWork own(this);
  const PayerId companyId = Session().payer();
  if (companyId == 0) return;
  Trapped(
      [&] {
        auto &v = Vars();
        const auto *type = Type();
        Session().setPickedList(work::PickedList::Lower);
        Session().setUpperRow(std::nullopt);
        if (!type || type->transmittal) {
          SelectFinished(-1);
          return;
        }
        FormScreen *screen = Screen();
        cmdDelete_->setEnabled(true);
        const int current = lstFinishedW2_->currentRow();
        const bool picked = current >= 0;
        const QString tin = ItemTin(lstFinishedW2_, current).trimmed();
        const int number = ItemNumber(lstFinishedW2_, current);
        lblIndex_.clear();
        RestoreTopList();
        if (!picked) return;

        const std::optional<int> opened = Session().picks().lowerRow;
        if (!opened) {
          v.bProceed = true;
        } else if (current == *opened) {
          if (!Session().picks().tin.isEmpty()) return;
        } else if (screen && screen->Steps()->DataEditted()) {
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

        if (screen) OpenFiledReturn(*type, companyId);

        SetSaveMode(SaveMode::Update);
        ShowCounts();
        ShowPosition(pnlCount2_, lstFinishedW2_, type->employeesPosition);
        Busy(false);
      },
      [this] { Busy(false); });
}

void frmDataList::OpenFiledReturn(const formtable::Entry &type, PayerId companyId) {
  FormScreen *screen = Screen();
  const work::Picks &pick = Session().picks();
  screen->Steps()->EnableCorrected();
  Recordset snap;
  const bool opened =
      type.byPersId
          ? db().OpenSnap(snap, QStringLiteral("SELECT PERSID FROM W2C WHERE PERSID = ? AND COMPFEDID = ?"),
                          {pick.number, companyId})
          : db().OpenSnap(snap,
                          QStringLiteral("SELECT ") + type.tinColumn + QStringLiteral(" FROM ") + type.table() +
                              QStringLiteral(" WHERE ") + type.tinColumn +
                              QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                          {pick.tin, pick.number, companyId});
  const bool found = opened && !snap->eof();
  if (opened) db().CloseSnap(snap);
  if (found) {
    if (!type.byPersId) screen->Steps()->SetSSN(pick.tin);
    Busy(true);
    screen->load({pick.number, QString()});
    if (type.displayDate) screen->Steps()->DisplayDate();
    if (type.countGroup) screen->Steps()->TaxCount();
    screen->Focus(FocusPoint::Open);
    Busy(false);
  }
  // A pick whose return is no longer stored shows no other return, so that
  // an Update cannot write the one shown before into it.
  if (opened && !found) screen->Steps()->ClearEmp();
  FollowShownReturn(found);
  if (opened && type.tabs) screen->Steps()->ShowFirstTab();
  if (type.indexOnOpen) screen->Steps()->ShowListIndex(lblIndex_);
  screen->Steps()->EnableCorrected();
  SetDeleteByVoid();
}
