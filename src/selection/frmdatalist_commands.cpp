// New, Save and Delete (with Undelete and Cancel) as the window's buttons:
// the work session runs the command on the screen; the window then moves
// along its lists, refills them and enables what the mode allows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "data/statements.h"
#include "data/richconst_text.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "platform/prompt.h"
#include "selection/frmdatalist.h"

#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "selection/selectionseams.h"
#include "work/returndocument.h"

using namespace selection::detail;

namespace {

// Every command of the window refuses to run without a payer in the same
// words, under the form's name.
const QString kNoPayer = QStringLiteral("Please select a payer/company.");

}  // namespace

// ---------------------------------------------------------------- New

void frmDataList::cmdNew_Click() {
  Trapped(
      [&] {
        const auto *type = Type();
        if (!type || type->transmittal) return;
        if (!HasPayer()) {
          prompt::msgBox(kNoPayer, prompt::Exclamation, Title());
          return;
        }
        bool samePayee = false;
        if (!Session().startNew(samePayee)) return;
        if (samePayee) Session().leaveLowerList();

        // Entry mode.
        SelectEmployee(-1);
        SelectFinished(-1);
        Session().followShownReturn(false);
        SetMode({SaveMode::Save, DeleteMode::Cancel});
        cmdDelete_->setEnabled(true);
        EnableBrowsing(false);
        cmdNew_->setEnabled(false);
      },
      [this] { Busy(false); });
}

// ---------------------------------------------------------------- Save

void frmDataList::cmdSave_Click() {
  Trapped(
      [&] {
        const auto *type = Type();
        if (!type) return;
        Session().beginSave();
        switch (Session().buttons().del) {
          case DeleteMode::Cancel:
            if (!SaveEntryMode()) return;
            break;
          case DeleteMode::Delete: {
            bool verifyFailed = false;
            const SaveResult saved = SaveListRoad(*type, verifyFailed);
            if (saved == SaveResult::NothingKept && verifyFailed && !cmdNew_->isEnabled())
              SetDeleteMode(DeleteMode::Cancel);
            if (saved != SaveResult::Saved) return;
            break;
          }
          case DeleteMode::Undelete:
            return;
        }
        SaveCommonEnd();
        Session().endSave();
      },
      [this] { Busy(false); });
}

bool frmDataList::SaveEntryMode() {
  if (Session().saveEntered() != SaveResult::Saved) return false;
  Session().followShownReturn();
  SetMode({SaveMode::Edit, DeleteMode::Delete});
  cmdNew_->setEnabled(true);
  cboCompany_->ShowText(txtCompany_->text());
  cboCompany_Click();
  EnableBrowsing(true);
  return true;
}

SaveResult frmDataList::SaveListRoad(const formtable::Entry &type, bool &verifyFailed) {
  const SaveResult saved = Session().saveListed(verifyFailed);
  if (saved == SaveResult::NothingKept) return saved;
  Session().followShownReturn();
  Session().clearPickedTin();
  EnableBrowsing(true);
  if (!type.transmittal && !cmdNew_->isEnabled()) {
    SetDeleteMode(DeleteMode::Cancel);
    cmdDelete_Click();
  }
  return saved;
}

void frmDataList::SaveCommonEnd() {
  (void)payees::RemovePayeesWithoutTin();

  if (Session().picks().upper()) {
    const int i = lstEmployee_->currentRow();
    const int n = lstEmployee_->count();
    if (i < n - 1) {
      cboSort_Click();
      const int m = lstEmployee_->count();
      if (m == n)
        SelectEmployee(i + 1);
      else if (m < n)
        SelectEmployee(std::min(i, m - 1));  // the next payee moved up; never beyond the list
      else
        SelectEmployee(-1);
      ShowCount(pnlCount1_, lstEmployee_);
    } else {
      // The last payee of the list saved: the screen goes on with his stored
      // return, picked again where it is now listed (among the filed returns
      // once it is finished), so that the next Save updates it.
      const QString tin = Session().shownPayeeTin();
      const int persId = Session().screen() ? Session().screen()->Document().key.persId : 0;
      cboSort_Click();
      ShowCount(pnlCount1_, lstEmployee_);
      ShowCount(pnlCount2_, lstFinishedW2_);
      if (const int filed = RowOfPayee(lstFinishedW2_, tin, persId); filed >= 0) {
        SelectFinished(filed);
      } else if (const int open = RowOfPayee(lstEmployee_, tin, persId); open >= 0) {
        SelectEmployee(open);
        SetSaveMode(SaveMode::Update);
      }
      return;
    }
  }
  ShowCount(pnlCount2_, lstFinishedW2_);
  if (Session().picks().lower()) {
    // The save removed the payer's void returns: the lists are read again,
    // the return saved selected where it is listed now, and the next filed
    // return is the one after it (never one whose row is gone).
    const int savedRow = lstFinishedW2_->currentRow();
    const bool saved = savedRow >= 0;
    const QString savedTin = ItemTin(lstFinishedW2_, savedRow).trimmed();
    const int savedNumber = saved ? ItemNumber(lstFinishedW2_, savedRow) : -1;
    FillRecipientLists();
    int j = -1;
    for (int i = 0; saved && i < lstFinishedW2_->count() && j < 0; ++i)
      if (ItemNumber(lstFinishedW2_, i) == savedNumber && ItemTin(lstFinishedW2_, i).trimmed() == savedTin)
        j = i;
    {
      QSignalBlocker block(lstFinishedW2_);
      lstFinishedW2_->setCurrentRow(j);
    }
    Session().setLowerRow(j >= 0 ? std::optional<int>(j) : std::nullopt);
    const int k = lstFinishedW2_->count();
    if (j >= 0 && j < k - 1) {
      SelectFinished(j + 1);
    }
    ShowCount(pnlCount2_, lstFinishedW2_);
    ShowCount(pnlCount1_, lstEmployee_);
    if (lstFinishedW2_->currentRow() == -1) SetDeleteMode(DeleteMode::Delete);
  }
}

// ---------------------------------------------------------------- Delete, Undelete, Cancel

void frmDataList::cmdDelete_Click() {
  Trapped(
      [&] {
        const auto *type = Type();
        if (!type || type->transmittal) return;
        if (!HasPayer()) {
          prompt::msgBox(kNoPayer, prompt::Exclamation, Title());
          return;
        }
        switch (Session().buttons().del) {
          case DeleteMode::Delete: DeleteReturn(); break;
          case DeleteMode::Undelete: UndeleteReturn(); break;
          case DeleteMode::Cancel: CancelEntry(); break;
        }
      },
      [this] { Busy(false); });
}

void frmDataList::LeaveNoReturnInWork() {
  SetMode({SaveMode::Save, DeleteMode::Delete});
  cmdDelete_->setEnabled(false);
  Session().leaveLowerList();
  Session().setUpperRow(std::nullopt);
  Session().setLowerRow(std::nullopt);
  Session().clearPickedTin();
  Session().followShownReturn(false);
}

void frmDataList::DeleteReturn() {
  const work::Session::DeleteOutcome outcome = Session().deleteShown();
  if (outcome == work::Session::DeleteOutcome::Refused) return;
  cmdNew_->setEnabled(true);
  lstEmployee_->setEnabled(true);
  lstFinishedW2_->setEnabled(true);
  if (outcome != work::Session::DeleteOutcome::Written) return;
  // A delete that took the return's row away (a type that keeps no void
  // row for Undelete) leaves nothing of it to show, delete or save: the
  // screen shows no recipient, as after a payer's choice.
  if (FormScreen *s = Session().screen(); s && s->ShownReturn().isNull()) {
    FillRecipientLists();
    Session().emptyPayee();
    LeaveNoReturnInWork();
    SelectEmployee(-1);
    SelectFinished(-1);
    ShowCounts();
    ShowCount(pnlCount1_, lstEmployee_);
    ShowCount(pnlCount2_, lstFinishedW2_);
    return;
  }
  RunPickHandlerAfterWrite();
  // The deleted return stays shown while its row is kept for Undelete.
  SetDeleteMode(Session().showsStoredVoid() ? DeleteMode::Undelete : DeleteMode::Delete);
  Session().followShownReturn();
  FillRecipientLists();
  ShowCounts();
}

void frmDataList::UndeleteReturn() {
  if (Session().undeleteShown()) RunPickHandlerAfterWrite();
}

void frmDataList::RunPickHandlerAfterWrite() {
  if (Session().listAfterWrite() == work::PickedList::Lower)
    lstFinishedW2_Click();
  else
    lstEmployee_Click();
}

void frmDataList::CancelEntry() {
  cmdNew_->setText(QStringLiteral("&New"));
  cmdDelete_->setEnabled(false);
  cmdNew_->setEnabled(true);
  EnableBrowsing(true);
  SelectEmployee(-1);
  SelectFinished(-1);
  Session().followShownReturn(false);
  Session().cancelEntry();
}

// ---------------------------------------------------------------- Search

bool frmDataList::StaysBeforeSearch(bool &edited) {
  // The screen's own question, worded for the return it shows; staying
  // leaves the return and both lists as they are. Edits let go already are
  // not asked about again.
  const auto *type = Type();
  edited = type && !type->transmittal && Session().showsUnsavedEdits();
  return edited && !unsavedLetGo_ && Session().keepsUnsavedEdits();
}

bool frmDataList::SelectEvery(bool top, const QString &text) {
  RowListView *list = top ? lstEmployee_ : lstFinishedW2_;
  const auto holds = [&](int i) { return i < list->count() && list->textAt(i).contains(text, Qt::CaseInsensitive); };
  bool found = false;
  for (int i = 0; i < list->count() && !found; ++i) found = holds(i);
  if (!found) return false;
  bool edited = false;
  if (StaysBeforeSearch(edited)) return true;
  const QScopedValueRollback<bool> letGo(unsavedLetGo_, unsavedLetGo_ || edited);
  // The window reacts to each entry made current, which may read the lists
  // again: each entry is looked at as it stands then.
  for (int i = list->count() - 1; i >= 0; --i) {
    if (!holds(i)) continue;
    if (top)
      SelectEmployee(i);
    else
      SelectFinished(i);
  }
  return true;
}

void frmDataList::cmdSearch_Click() {
  Trapped(
      [&] {
        const auto *type = Type();
        if (!type) return;
        if (!HasPayer()) {
          prompt::msgBox(kNoPayer, prompt::Exclamation, Title());
          return;
        }
        const QString text = txtSearch_->text();
        if (text.trimmed().isEmpty() || text == kSearchPrompt) return;
        bool edited = false;
        if (StaysBeforeSearch(edited)) return;
        const QScopedValueRollback<bool> letGo(unsavedLetGo_, unsavedLetGo_ || edited);

        // Lists that could not be read again are searched as they are not:
        // nothing moves, and the screen keeps its return.
        if (!FillRecipientLists()) return;
        const bool top = optTop_->isChecked();
        const bool bottom = optBottom_->isChecked();
        const payees::RecipientRows &copy = top ? topCopy_ : bottomCopy_;
        QSet<int> &marks = top ? topMarks_ : bottomMarks_;
        RecipientModel *visible = top ? topRows_ : bottomRows_;
        marks.clear();
        int count = 0;
        if (PayerChosen() && (top || bottom)) {
          for (int i = 0; i < copy.size(); ++i) {
            // The keys at the end of an entry are not searched.
            const QString entry = copy.text(i);
            if (entry.left(entry.size() - 10).contains(text, Qt::CaseInsensitive)) {
              marks.insert(i);
              ++count;
            }
          }
        }
        // A payee looked up for the entry screen after his save is the one
        // saved, also where another of the payer's payees shares his TIN.
        if (count > 1 && searchPersId_ > 0) {
          int only = -1;
          for (const int i : std::as_const(marks))
            if (copy.persId(i) == searchPersId_) only = only < 0 ? i : -2;
          if (only >= 0) {
            marks = {only};
            count = 1;
          }
        }
        QList<int> matches;
        for (int i = 0; i < copy.size() && (top || bottom); ++i) {
          if (!marks.contains(i)) continue;
          if (count == 1) {
            if (top)
              SelectEmployee(i);
            else
              SelectFinished(i);
            return;
          }
          matches.push_back(i);
        }
        if (count > 1) visible->setRows(copy.subset(matches));
        topMarks_.clear();
        bottomMarks_.clear();
        ShowCounts();
        if (Session().screen() && !type->transmittal) {
          if (searchKeepsPayer_)
            Session().emptyPayee();
          else
            Session().emptyScreen();
          // The screen shows no return now, as after a payer's choice: Save,
          // not an Update of nothing, and nothing to delete or undelete
          // until a return is picked. The return shown before is no longer
          // the one in work, so Delete and the void mark leave it alone.
          if (Session().buttons().del != DeleteMode::Cancel) {
            LeaveNoReturnInWork();
          }
        }
      },
      [this] { Busy(false); });
}
