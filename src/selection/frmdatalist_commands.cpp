// New, Save and Delete (with Undelete and Cancel): the window decides which
// of the screen's members run and in which order, and what it does after.
// A save or delete is one unit: the screen's statements and the window's own
// run inside one transaction, and when any of them fails nothing is kept and
// the window stays where it was.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/richconst_text.h"
#include "forms/table/table.h"
#include "payees/payeechecks.h"
#include "platform/prompt.h"
#include "selection/frmdatalist.h"
#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "selection/selectionseams.h"

using namespace selection::detail;

namespace {

const QString kNoPayer = QStringLiteral("Please select a payer (company).");
const QString kUnsavedSave = UnsavedQuestion(QStringLiteral("Save"));
const QString kSaveFailed = QStringLiteral("The return could not be saved. Nothing was changed; please try again.");
const QString kDeleteFailed =
    QStringLiteral("The return could not be deleted. Nothing was changed; please try again.");
const QString kCountFailed =
    QStringLiteral("The recipient could not be looked up, so the return was not saved. Please try again.");
const QString kPayerHandOffFailed =
    QStringLiteral("The payer could not be handed to the form. Please press New again.");

void Rebuild1096(PayerId payer, const QString &formCode) {
  if (selection::hooks().build1096) selection::hooks().build1096(payer, formCode);
}

}  // namespace

// ---------------------------------------------------------------- New

void frmDataList::cmdNew_Click() {
  Trapped(
      [&] {
        auto &v = Vars();
        const auto *type = Type();
        if (!type || type->transmittal) return;
        const QString title = type->displayName;
        if (!HasPayer()) {
          prompt::msgBox(QStringLiteral("Please select a payer/company."), prompt::Exclamation, title);
          return;
        }
        if (FormScreen *s = Screen()) {
          if (s->dirty() && prompt::msgBox(kUnsavedSave, prompt::YesNo | prompt::Question, title) == prompt::Yes)
            return;
          const bool company = !txtCompany_->text().isEmpty();
          const auto payer = [s] { return s->ShownPayerName(); };
          const auto payee = [s] { return s->ShownPayeeTin(); };

          if (payer().isEmpty() && company) {
            s->Clear();
            if (!s->SetCompInfo()) {
              ShowFailure(kPayerHandOffFailed);
              return;
            }
            s->Focus(FocusPoint::NewPayee);
          }
          if (payee().isEmpty() && !payer().isEmpty() && company) {
            if (type->clearEmpWithoutPayee) s->ClearEmp();
            s->Focus(FocusPoint::NewPayee);
          }
          if (!payee().isEmpty() && !payer().isEmpty() && company) {
            if (type->oneReturnPerPayee() || v.bTopList) {
              s->ClearEmp();
              s->Focus(FocusPoint::NewPayee);
            } else {
              const int answer =
                  prompt::msgBox(QStringLiteral("Would you like to create a new \r\n") + type->newQuestion,
                                 prompt::YesNoCancel | prompt::Question, title);
              if (answer == prompt::Yes) {
                if (type->countGroup) s->TaxCount();
                s->ClearTax();
                if (type->countGroup) s->HideAmount();
                s->MarkCountForNewReturn();
                s->Focus(FocusPoint::SamePayee);
                v.bBottomList = false;
              } else if (answer == prompt::No) {
                s->ClearEmp();
                if (type->countGroup) s->HideAmount();
                s->Focus(FocusPoint::NewPayee);
              } else {
                return;
              }
            }
          }
          s->EnableClosePrint(false);
        }

        // Entry mode.
        SelectEmployee(-1);
        SelectFinished(-1);
        FollowShownReturn(false);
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
        if (FormScreen *s = Screen()) s->BeginSave();
        switch (mode_.del) {
          case DeleteMode::Cancel:
            if (!SaveEntryMode(*type)) return;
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
        if (FormScreen *s = Screen()) s->EndSave();
      },
      [this] { Busy(false); });
}

bool frmDataList::SaveEntryMode(const formtable::Entry &type) {
  FormScreen *s = Screen();
  SaveResult saved = SaveResult::NothingKept;
  if (s && !type.transmittal) {
    if (s->VerifyNew()) {
      DBBatch unit;
      saved = s->SaveNewEmp();
      if (saved != SaveResult::NothingKept && !unit.Commit()) {
        saved = SaveResult::NothingKept;
        ShowFailure(kSaveFailed);
      }
    } else if (type.byPersId) {
      return false;  // the W-2c checks leave the screen as it is
    }
    s->EnableClosePrint(true);
  }
  if (saved != SaveResult::Saved) return false;
  FollowShownReturn();
  Rebuild1096(PayerKey(), lblForm_);
  SetMode({SaveMode::Edit, DeleteMode::Delete});
  cmdNew_->setEnabled(true);
  cboCompany_->ShowText(txtCompany_->text());
  cboCompany_Click();
  EnableBrowsing(true);
  return true;
}

SaveResult frmDataList::SaveListRoad(const formtable::Entry &type, bool &verifyFailed) {
  const auto &v = Vars();
  FormScreen *s = Screen();
  if (!s) return SaveResult::NothingKept;
  DBBatch unit;
  SaveResult saved = SaveResult::NothingKept;  // what the screen's members kept
  bool statementOk = true;                     // the window's own statements ran
  if (type.transmittal || type.byPersId) {
    saved = s->Update();
  } else {
    bool ok = false;
    const PayerId key = txtCompID_.trimmed().toLongLong(&ok);
    const auto known = ok ? payees::CountPayeeBySSN(key, s->ShownPayeeTin()) : std::nullopt;
    if (!known) {
      ShowFailure(kCountFailed);
      return SaveResult::NothingKept;
    }
    if (!s->Verify()) {
      verifyFailed = true;
      return SaveResult::NothingKept;
    }
    if (!*known)
      saved = s->SaveNewEmp();
    else if (!v.bTopList || s->Insert())
      saved = s->Update();
    const bool stored = saved != SaveResult::NothingKept;
    if (stored && type.recountAfterSave) {
      s->TaxCount();
      if (!s->ShownLastName().isEmpty()) s->W3Task();
    } else if (stored && type.printedReset != formtable::PrintedReset::None && s->IsCorrected()) {
      // A corrected return counts as not printed.
      const PayerId company = s->Document().payer;
      const ReturnKey shown = s->Document().key;
      QString text = QStringLiteral("UPDATE ") + type.table() +
                     QStringLiteral(" SET PRINTED = 0 WHERE COMPFEDID = ? AND PERSID = ?");
      sql::Params params{company, shown.persId};
      if (type.printedReset == formtable::PrintedReset::Return) {
        text += QStringLiteral(" AND ID_Client = ?");
        params << shown.idClient;
      }
      statementOk = company > 0 && shown.persId > 0 && unit.Run(text, QStringLiteral("Reset Printed"), params);
    }
  }
  const bool stored = saved != SaveResult::NothingKept;
  if (!stored || !statementOk || !unit.Commit()) {
    if (stored) ShowFailure(kSaveFailed);
    return SaveResult::NothingKept;
  }
  FollowShownReturn();
  lblSSN_.clear();
  EnableBrowsing(true);
  if (!type.transmittal && !cmdNew_->isEnabled()) {
    SetDeleteMode(DeleteMode::Cancel);
    cmdDelete_Click();
  }
  return saved;
}

void frmDataList::SaveCommonEnd() {
  Rebuild1096(PayerKey(), lblForm_);
  db().Execute(QStringLiteral("DELETE FROM PERSON WHERE SSN = '';"), QStringLiteral("Delete PERSON Blank record"));

  const auto recipients = [](int n) { return richconst::Counted(n, QStringLiteral("recipient")); };
  if (Vars().bTopList) {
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
      ShowPosition(pnlCount1_, lstEmployee_, false);
    } else {
      // The last payee of the list saved: the screen goes on with his stored
      // return, picked again where it is now listed (among the filed returns
      // once it is finished), so that the next Save updates it.
      const QString tin = Screen() ? Screen()->ShownPayeeTin().trimmed() : QString();
      cboSort_Click();
      pnlCount1_->setText(recipients(lstEmployee_->count()));
      pnlCount2_->setText(recipients(lstFinishedW2_->count()));
      if (const int filed = RowOfTin(lstFinishedW2_, tin); filed >= 0) {
        SelectFinished(filed);
      } else if (const int open = RowOfTin(lstEmployee_, tin); open >= 0) {
        SelectEmployee(open);
        SetSaveMode(SaveMode::Update);
      }
      return;
    }
  }
  pnlCount2_->setText(recipients(lstFinishedW2_->count()));
  if (Vars().bBottomList) {
    // The save removed the payer's void returns: the lists are read again,
    // the return saved selected where it is listed now, and the next filed
    // return is the one after it (never one whose row is gone).
    const QListWidgetItem *saved = lstFinishedW2_->currentItem();
    const QString savedTin = ItemTin(saved).trimmed();
    const int savedNumber = saved ? ItemNumber(saved) : -1;
    FillRecipientLists();
    int j = -1;
    for (int i = 0; saved && i < lstFinishedW2_->count() && j < 0; ++i)
      if (ItemNumber(lstFinishedW2_->item(i)) == savedNumber && ItemTin(lstFinishedW2_->item(i)).trimmed() == savedTin)
        j = i;
    {
      QSignalBlocker block(lstFinishedW2_);
      lstFinishedW2_->setCurrentRow(j);
    }
    lblFinishedIndex_ = j >= 0 ? QString::number(j) : QString();
    const int k = lstFinishedW2_->count();
    if (j >= 0 && j < k - 1) {
      SelectFinished(j + 1);
      ShowPosition(pnlCount2_, lstFinishedW2_, false);
    } else {
      pnlCount2_->setText(recipients(k));
    }
    pnlCount1_->setText(recipients(lstEmployee_->count()));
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
          prompt::msgBox(kNoPayer, prompt::Exclamation, QStringLiteral("Tax Form"));
          return;
        }
        switch (mode_.del) {
          case DeleteMode::Delete: DeleteReturn(*type); break;
          case DeleteMode::Undelete: UndeleteReturn(); break;
          case DeleteMode::Cancel: CancelEntry(*type); break;
        }
      },
      [this] { Busy(false); });
}

void frmDataList::DeleteReturn(const formtable::Entry &type) {
  const auto &v = Vars();
  const QString title = type.displayName;
  if (!v.bBottomList && lstFinishedW2_->count() >= 1) {
    prompt::msgBox(QStringLiteral("Please select a payee/recipient before deleting its tax record."),
                   prompt::Exclamation, title);
    return;
  }
  cmdNew_->setEnabled(true);
  lstEmployee_->setEnabled(true);
  lstFinishedW2_->setEnabled(true);
  FormScreen *s = Screen();
  if (lstFinishedW2_->currentRow() >= 0 &&
      prompt::msgBox(QStringLiteral("Are you sure you want to delete this ") + title + QStringLiteral(" transaction?"),
                     prompt::YesNo | prompt::Exclamation, title) != prompt::Yes) {
    if (s) s->SetVoid(false);
    return;
  }
  if (!s) return;
  DBBatch unit;
  bool stored = true;
  bool statementOk = true;
  if (type.byPersId || type.deleteRemovesRow) {
    if (s->ShownPayerName().isEmpty()) return;
    stored = s->DeleteReturn();
  } else {
    if (s->ShownPayeeTin().isEmpty()) return;
    // The emptied return is written void; the screen's update removes it.
    s->ClearReturn();
    s->SetVoid(true);
    stored = s->Update() != SaveResult::NothingKept;
    if (stored && type.switchResetOnDelete) {
      bool ok = false;
      const PayerId key = txtCompID_.trimmed().toLongLong(&ok);
      statementOk = ok && unit.Run(QStringLiteral("UPDATE PERSON SET ") + type.switchColumn() +
                                       QStringLiteral(" = 0 WHERE SSN = ? AND CompanyID = ?"),
                                   QStringLiteral("ReSet Tax Switch"), {lblSSN_, key});
    }
  }
  if (!stored || !statementOk || !unit.Commit()) {
    if (stored) ShowFailure(kDeleteFailed);
    return;
  }
  RunPickHandlerAfterWrite();
  // The deleted return stays shown while its row is kept for Undelete.
  SetDeleteMode(ShowsStoredVoid(type) ? DeleteMode::Undelete : DeleteMode::Delete);
  FollowShownReturn();
  FillRecipientLists();
  ShowCounts();
}

bool frmDataList::ShowsStoredVoid(const formtable::Entry &type) {
  FormScreen *s = Screen();
  if (!s || !s->IsVoid()) return false;
  const ReturnKey shown = s->Document().key;
  QString where = QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND VOID = 'X'");
  sql::Params params{s->Document().payer, shown.persId};
  if (type.numbersReturns()) {
    where += QStringLiteral(" AND ID_CLIENT = ?");
    params << shown.idClient.trimmed();
  }
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT COUNT(*) FROM ") + type.table() + where, params)) return false;
  const bool stored = !snap->eof() && snap->value(0).toLongLong() > 0;
  db().CloseSnap(snap);
  return stored;
}

void frmDataList::UndeleteReturn() {
  FormScreen *s = Screen();
  if (!s) return;
  s->SetVoid(false);
  SetDeleteMode(DeleteMode::Delete);
  DBBatch unit;
  const bool stored = s->Update() != SaveResult::NothingKept;
  if (!stored || !unit.Commit()) {
    s->SetVoid(true);
    SetDeleteMode(DeleteMode::Undelete);
    if (stored) ShowFailure(kSaveFailed);
    return;
  }
  RunPickHandlerAfterWrite();
}

void frmDataList::RunPickHandlerAfterWrite() {
  FormScreen *s = Screen();
  if (const std::optional<bool> left = s ? s->ReturnLeft() : std::nullopt) {
    if (*left)
      lstFinishedW2_Click();
    else
      lstEmployee_Click();
  } else if (lblFinishedIndex_.isEmpty()) {
    lstEmployee_Click();
  } else {
    lstFinishedW2_Click();
  }
}

void frmDataList::CancelEntry(const formtable::Entry &type) {
  cmdNew_->setText(QStringLiteral("&New"));
  SetDeleteMode(DeleteMode::Delete);
  cmdDelete_->setEnabled(false);
  cmdNew_->setEnabled(true);
  EnableBrowsing(true);
  SelectEmployee(-1);
  SelectFinished(-1);
  FollowShownReturn(false);
  if (FormScreen *s = Screen()) {
    if (type.cancelClearsAll)
      s->Clear();
    else
      s->ClearEmp();
    s->EnableClosePrint(true);
  }
}

// ---------------------------------------------------------------- Search

void frmDataList::cmdSearch_Click() {
  Trapped(
      [&] {
        const auto *type = Type();
        if (!type) return;
        if (!HasPayer()) {
          prompt::msgBox(kNoPayer, prompt::Exclamation, QStringLiteral("Tax Form"));
          return;
        }
        const QString text = txtSearch_->text();
        if (text.trimmed().isEmpty() || text == kSearchPrompt) return;
        FormScreen *s = Screen();
        if (s && !type->transmittal && !type->byPersId && s->dirty() &&
            prompt::msgBox(UnsavedQuestion(QStringLiteral("Update")), prompt::YesNo | prompt::Question, type->displayName) == prompt::Yes)
          return;

        FillRecipientLists();
        const bool top = optTop_->isChecked();
        const bool bottom = optBottom_->isChecked();
        const QVector<payees::RecipientItem> &copy = top ? topCopy_ : bottomCopy_;
        QSet<int> &marks = top ? topMarks_ : bottomMarks_;
        QListWidget *visible = top ? static_cast<QListWidget *>(lstEmployee_) : lstFinishedW2_;
        marks.clear();
        int count = 0;
        if (PayerChosen() && (top || bottom)) {
          for (int i = 0; i < copy.size(); ++i) {
            // The keys at the end of an entry are not searched.
            const QString &entry = copy[i].text;
            if (entry.left(entry.size() - 10).contains(text, Qt::CaseInsensitive)) {
              marks.insert(i);
              ++count;
            }
          }
        }
        if (count > 1) visible->clear();
        for (int i = 0; i < copy.size() && (top || bottom); ++i) {
          if (!marks.contains(i)) continue;
          if (count == 1) {
            if (top)
              SelectEmployee(i);
            else
              SelectFinished(i);
            return;
          }
          AddItem(visible, copy[i], top);
        }
        topMarks_.clear();
        bottomMarks_.clear();
        ShowCounts();
        if (s && !type->transmittal) s->Clear();
      },
      [this] { Busy(false); });
}
