// The payer choice: matching the typed text to a payer, the clean-up of the
// payer's unfinished returns, the session's set-up of the screen and the
// refilled lists.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/globals.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "platform/prompt.h"
#include "worksession/cleanup.h"
#include "selection/frmdatalist.h"
#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "payers/payerlist.h"
#include "selection/selectionseams.h"

using namespace selection::detail;

// A payer choice that did not go through: the payer box shows the payer in
// work again.
void frmDataList::KeepPayerShown() {
  {
    const QSignalBlocker block(cboCompany_);
    cboCompany_->setCurrentIndex(cboCompany_->findData(Session().payer()));
  }
  cboCompany_->ShowText(txtCompany_->text());
  // A window that asked for a payer still asks: none is in work.
  if (txtCompany_->text() == kSelectPayer) SetPayerText(kSelectPayer);
  txtCompany_->show();
}

void frmDataList::cboCompany_Click() {
  const OwnWork own(this);
  Trapped(
      [&] {
        const auto *type = Type();
        const QString typed = cboCompany_->currentText();
        if (typed.isEmpty() || !type) return;

        // The first payer whose entry begins with the typed text.
        int matched = -1;
        for (int i = 0; i < cboCompany_->count(); ++i) {
          if (cboCompany_->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            matched = i;
            break;
          }
        }
        // Another payer empties the screen, and so does any payer chosen on
        // a form whose screen starts afresh for him (the W-2s): its unsaved
        // edits are asked about first, and Yes keeps the payer and the edits.
        const std::optional<PayerId> key =
            matched >= 0 ? std::optional<PayerId>(cboCompany_->itemData(matched).toLongLong()) : payerlist::KeyOf(typed);
        if (!type->transmittal && Session().showsUnsavedEdits()) {
          if (key && (*key != Session().payer() || type->clearOnPayerChoice) && Session().keepsUnsavedEdits()) {
            // The box holds the payer in work again, not the one refused:
            // the box's leaving would choose that one anew and ask again.
            KeepPayerShown();
            return;
          }
        }
        // What the payer's choice shows is read before anything shown
        // goes: a read the file refuses (a full disk) says so, and the
        // payer, the lists and the return shown stay as they were.
        const bool einRefused = key && type->needsEin && !payerlist::HasFederalId(*key);
        // A transmittal's figures of the payer are built before he is put
        // in work, as the command that opens the transmittal builds them.
        if (key && type->transmittal && !einRefused && Screen() && !Screen()->BuildAheadFor(*key)) {
          KeepPayerShown();
          return;
        }
        std::optional<payees::RecipientRowLists> lists;
        if (key && !type->transmittal && !einRefused) {
          // A failed clean-up keeps nothing; the choice goes on with the returns as they are.
          (void)work::CleanUpTaxTable(*type, *key);
          lists = ReadLists(*key, QStringLiteral("The payer chosen could not be shown, as the payer's recipient lists could "
                                                 "not be read"));
          if (!lists) {
            KeepPayerShown();
            return;
          }
        }

        txtCompany_->hide();
        Session().setUpperRow(std::nullopt);
        Session().clearPickedTin();
        if (matched >= 0) {
          QSignalBlocker block(cboCompany_);
          cboCompany_->setCurrentIndex(matched);
          cboCompany_->ShowText(cboCompany_->itemText(matched));
        }

        // The pick below names the payer in work; until then the box only
        // shows that none is chosen.
        if (!type->transmittal && Session().buttons().del == DeleteMode::Delete) {
          ShowPayerText(kSelectPayer);
          txtCompany_->show();
          topRows_->clear();
          bottomRows_->clear();
          listsStale_ = true;
          pnlCount1_->clear();
          pnlCount2_->clear();
          cmdNew_->setEnabled(true);
        }

        const QString text = cboCompany_->currentText();
        // Text that names no payer keeps the payer in work.
        if (!key) return;
        Session().choosePayer(*key, text);

        SetPayerText(text);
        txtCompany_->show();
        cmdSave_->setEnabled(true);
        topRows_->clear();
        bottomRows_->clear();
        listsStale_ = true;
        pnlCount1_->clear();
        pnlCount2_->clear();
        // A transmittal's lists are its screen's, for the payer chosen now.
        if (type->transmittal) Session().forgetListing();

        if (einRefused) {
          prompt::msgBox(QStringLiteral("Invalid Payer TIN entered; an SSN cannot be used as the Payer TIN when "
                                        "filling a W-2 form."),
                         prompt::Information, QStringLiteral("Reminder"));
          Session().emptyScreen();
          return;
        }

        Session().setUpForPayer(txtCompany_->text());
        // The payer's returns are not picked yet: there is nothing to delete
        // (nor undelete) until one is.
        if (!type->transmittal) cmdDelete_->setEnabled(false);

        Busy(false);
        txtCompanyName_ = txtCompany_->text();
        if (!txtCompanyName_.isEmpty() && txtCompanyName_ != kSelectPayer) {
          cboCompany_->ShowText(txtCompanyName_);
          SetPayerText(txtCompanyName_);
        }

        if (lists) {
          if (lists->filled) ShowLists(std::move(*lists));
        } else {
          FillRecipientLists();
        }
        ShowCounts();
        if (!type->transmittal) EnableSearch(true);
        const bool any = lstEmployee_->count() > 0 || lstFinishedW2_->count() > 0;
        cmdSearch_->setEnabled(any);
        optTop_->setEnabled(any);
        optBottom_->setEnabled(any);
      },
      [this] { Busy(false); });
}
