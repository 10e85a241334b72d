// The payee screen's commands: the save chains with their checks, delete,
// cancel, blank, help, the blink timer and closing.
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "data/dbbatch.h"
#include "data/processvalues.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "dialogs/wholetext.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "efile/recordtext.h"
#include "forms/table/table.h"
#include "payees/accountnumbers.h"
#include "payees/blink.h"
#include "payees/payeechecks.h"
#include "payees/recipientlists.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/payeemessages.h"
#include "payers/payerrecord.h"
#include "people/payeesave.h"
#include "platform/prompt.h"
#include "data/streetlines.h"

namespace payees_ui {

using result::Status;

namespace {

// Return types whose payee must be an individual with an SSN.
bool NeedsSsn(const QString &formCode) {
  const formtable::Entry *type = formtable::Find(formCode);
  return type && type->payeeNeedsSsn;
}

// Characters a W-2 employee's name may not hold.
bool IsValidEmployeeName(const QString &name) {
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|@!$%^=+~`[]{};&()_");
  for (const QChar c : name)
    if (forbidden.contains(c)) return false;
  return true;
}

}  // namespace

payees::PayeeRecord frmEmployees::Record(int persId) const {
  payees::PayeeRecord r;
  r.CompanyID = payer_;
  r.PersID = persId;
  r.Comp_ID = txtComp_ID->text();
  r.SSN = txtSSN->text();
  r.LName = txtLName->text();
  r.FName = txtFName->text();
  r.MName = txtMI->text();
  r.Suffix = txtSuffix->text();
  r.Name2 = txtName2->text();
  r.NameList = txtNameList->text();
  r.Address1 = txtAddress1->text();
  r.Address2 = txtAddress2->text() == QLatin1String("Address 2") ? QString() : txtAddress2->text();
  r.City = txtCity->text();
  r.CountryCode = txtCountryCode->text();
  r.CountryName = txtCountryName->text();
  switch (AddressKind()) {
    case Kind::US:
      r.State = cboState->currentText();
      r.Zip = txtZip->text();
      break;
    case Kind::Canada:
      r.Province = cboProvince->currentIndex() >= 0 ? cboProvince->currentText() : QString();
      r.PostalCode = txtPostal->text();
      break;
    case Kind::Foreign:
      r.Province = txtLocale->text();
      r.PostalCode = txtPostal->text();
      break;
  }
  r.Phone = txtPhone->text();
  r.ControlID = cboControlID->currentText();
  return r;
}

void frmEmployees::TrimBoxes() {
  for (QLineEdit *box : {txtLName, txtFName, txtName2, txtAddress1, txtAddress2, txtCity, txtLocale, txtPostal})
    box->setText(box->text().trimmed());
  // A second street line alone is the street, shown where it is saved.
  const payees::PayeeRecord typed = Record(0);
  const streetlines::Lines street = streetlines::Placed(typed.Address1, typed.Address2);
  if (street.first != txtAddress1->text()) {
    // Moved whole: a stored line longer than the box takes when typed too.
    dialogs::ShowWhole(txtAddress1, street.first);
    dialogs::ShowWhole(txtAddress2, street.second);
  }
}

bool frmEmployees::Refuse(const QString &message, int style, QWidget *focus) {
  prompt::msgBox(message, prompt::OKOnly | style, kTitle);
  if (focus) focus->setFocus();
  return false;
}

void frmEmployees::ShowResult(const result::Result &result, const QString &failedMessage) {
  if (result.status == result::Status::Refused) {
    Refuse(result.message, prompt::Critical,
           result.focus.isEmpty() ? nullptr : findChild<QWidget *>(result.focus));
    return;
  }
  prompt::msgBox(failedMessage, prompt::OKOnly | prompt::Critical, kTitle);
}

std::vector<frmEmployees::NamedBox> frmEmployees::NamedTexts() const {
  return {{txtFName, "The first name"},          {txtMI, "The middle initial"},
          {txtLName, "The last name"},           {txtSuffix, "The suffix"},
          {txtName2, "The company name"},        {txtAddress1, "The street address"},
          {txtAddress2, "The second address line"}, {txtLocale, "The province or locale"},
          {txtCity, "The city"},                 {txtPostal, "The postal code"},
          {cboControlID->lineEdit(), "The account number"}};
}

bool frmEmployees::CheckTextsCarried() {
  for (const NamedBox &n : NamedTexts())
    if (richconst::HasControlCharacter(n.box->text()))
      return Refuse(QStringLiteral("%1 holds %2, which no form can carry. Please remove it.")
                        .arg(QLatin1String(n.what), efile::FirstUnprintable(n.box->text())),
                    prompt::Critical, n.box);
  return true;
}

void frmEmployees::TellNotEfiled() {
  for (const NamedBox &n : NamedTexts()) {
    if (n.box == txtAddress2 && n.box->text() == QLatin1String("Address 2")) continue;
    if (efile::PrintableAscii(n.box->text())) continue;
    prompt::msgBox(QStringLiteral("%1 holds \"%2\", which the e-file text cannot carry: this recipient's returns "
                                  "print on paper forms, but they cannot be e-filed until it is changed.")
                       .arg(QLatin1String(n.what), efile::FirstUnprintable(n.box->text())),
                   prompt::OKOnly | prompt::Information, kTitle);
    return;
  }
  // A Save clicked straight from the ZIP box leaves no time to read its
  // note beside the box: the save says it.
  if (const QString zip = ZipNote(); !zip.isEmpty()) prompt::msgBox(zip, prompt::OKOnly | prompt::Information, kTitle);
}

bool frmEmployees::CheckNamesAndTin(bool saveCommand) {
  const bool ssn = optSSN->isChecked();
  const bool ein = optEIN->isChecked();
  const bool tin = !txtSSN->text().trimmed().isEmpty();
  const bool first = !txtFName->text().trimmed().isEmpty();
  const bool last = !txtLName->text().trimmed().isEmpty();
  if (ssn && !tin && (first || last)) return Refuse(payees_ui::kMsgEnterSsn, prompt::Critical, txtSSN);
  if (ein && !tin) return Refuse(kMsgEnterEin, prompt::Critical, txtSSN);
  if (!tin || (!ssn && !ein)) return true;
  const QString refused = payees::NamesRefusal(
      Record(0), ssn, saveCommand ? payees::NamesCheck::Save : payees::NamesCheck::SaveAndAdd);
  return refused.isEmpty() || Refuse(refused, prompt::Critical);
}

bool frmEmployees::CheckTin(TinCheck check) {
  const QString tin = txtSSN->text();
  if (tin == payers::kAppliedFor) return true;
  if (richconst::ReadTypedTin(tin) == richconst::TinTyped::Refused) {
    // Refused at Save as at the box.
    richconst::ShowTinRefused();
    txtSSN->setFocus();
    return false;
  }
  // The shape of the kind marked: an SSN's eleven characters, an EIN's ten
  // (a stored recipient of neither kind is held to an EIN's).
  const bool ssn = optSSN->isChecked();
  const bool ein = optEIN->isChecked() || (!ssn && check == TinCheck::Edit);
  if (!((ssn && tin.size() == 11) || (ein && tin.size() == 10))) {
    if (check == TinCheck::Edit) return Refuse(kMsgCorrectTin, prompt::Critical);
    prompt::msgBox(kMsgCorrectSsnOrEin, prompt::OKOnly | prompt::Exclamation, kTitle);
    Timer1->start();
    txtSSN->setFocus();
    return false;
  }
  // A new recipient's TIN is none another recipient of the payer holds.
  if (check == TinCheck::New && !HeldByNoOther(Record(0), false)) return false;
  // The SSN's or the EIN's own rule.
  return richconst::CheckTin(tin);
}

// A TIN that another payee of the payer carries under another name is
// kept, and the user told so at once: a mistyped TIN does not pass unseen.
void frmEmployees::TellSharedTin() {
  const QString tin = txtSSN->text().trimmed();
  if (tin.isEmpty() || tin == payers::kAppliedFor || tin == txtOldSSN->text().trimmed()) return;
  // The payee being edited is not another one, also when he could not be read.
  const int self = shown_.fromPool ? 0 : shown_.persId > 0 ? shown_.persId : request_.persId;
  const int others = payees::OtherPayeesWithTin(payer_, tin, self).value_or(0);
  if (others <= 0) return;
  const QString words =
      others == 1 ? QStringLiteral("Another recipient of this payer has the TIN %1.  Both recipients are kept; "
                                   "please make sure the TIN is right.")
                        .arg(tin)
                  : QStringLiteral("%1 other recipients of this payer have the TIN %2.  All %3 recipients are kept; "
                                   "please make sure the TIN is right.")
                        .arg(others)
                        .arg(tin)
                        .arg(others + 1);
  prompt::msgBox(words, prompt::OKOnly | prompt::Information, kTitle);
}

bool frmEmployees::CheckUnique() {
  // A payee not stored yet has no other payees to clash with here.
  if (shown_.persId <= 0 && !shown_.fromPool) return true;
  return HeldByNoOther(Record(shown_.persId), true);
}

bool frmEmployees::HeldByNoOther(const payees::PayeeRecord &record, bool excludeSelf) {
  switch (payees::CountSamePayee(record, excludeSelf)) {
    case result::Check::Conflict:
      return Refuse(payees::kMsgDuplicatePayee, prompt::Exclamation, txtSSN);
    case result::Check::Failed:
      // Not knowing is no "no duplicate": nothing is saved.
      return Refuse(payees::kMsgSaveFailed, prompt::Critical);
    case result::Check::Clear:
      break;
  }
  return true;
}

bool frmEmployees::CheckAddressForEdit() {
  if (const auto refused = payees::CheckPayeeAddress(Record(0), payees::AddressCheck::Edit)) {
    ShowResult(*refused, payees::kMsgSaveFailed);
    return false;
  }
  return true;
}

bool frmEmployees::CheckEntryScreenRules(bool editMode) {
  if (!FromEntryScreen()) return true;
  const QString form = request_.formCode;
  if (NeedsSsn(form) && txtSSN->text() == payers::kAppliedFor) return Refuse(kMsgSsnRequired, prompt::Critical);
  if (!editMode || form != QLatin1String("W2")) return true;
  if (optEIN->isChecked()) return Refuse(kMsgEmployeeSsn, prompt::Critical, txtSSN);
  if (txtFName->text().isEmpty()) return Refuse(kMsgEmployeeFirst, prompt::Critical, txtFName);
  if (!IsValidEmployeeName(txtFName->text())) return Refuse(kMsgEmployeeName, prompt::Critical, txtFName);
  if (!IsValidEmployeeName(txtLName->text())) return Refuse(kMsgEmployeeName, prompt::Critical);
  return true;
}

std::optional<int> frmEmployees::NewPersID() {
  if (newPersId_ > 0) return newPersId_;
  return payees::NextPersID(payer_);
}

bool frmEmployees::InsertPerson() {
  ComposeNameList();
  const auto persId = NewPersID();
  const payees::PayeeRecord rec = Record(persId.value_or(0));
  if (const auto refused = payees::CheckPayeeAddress(rec, payees::AddressCheck::Insert)) {
    ShowResult(*refused, payees::kMsgSaveFailed);
    return false;
  }
  if (!persId) {
    prompt::msgBox(payees::kMsgSaveFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return false;
  }
  const QString taxForm = cboTaxForm->currentText();
  // The payee and the account number typed for a chosen return type are
  // kept together or not at all.
  DBBatch batch;
  result::Result result = payees::InsertPayee(rec, taxForm);
  if (result.ok() && !taxForm.trimmed().isEmpty() && !rec.ControlID.trimmed().isEmpty())
    result = payees::SaveAccountNumber(rec.CompanyID, *persId, taxForm, txtClientID->text(), rec.ControlID);
  if (!result.ok()) batch.Fail();
  if (!batch.Commit()) {
    ShowResult(result.ok() ? result::Result::Failure() : result, payees::kMsgSaveFailed);
    return false;
  }
  dataChanged_ = false;
  savedPersId_ = *persId;
  return true;
}

bool frmEmployees::SameFacts(const payees::PayeeRecord &a, const payees::PayeeRecord &b, bool account) {
  const auto facts = [account](const payees::PayeeRecord &r) {
    QStringList out{r.SSN,      r.LName, r.FName, r.MName,    r.Suffix,     r.Name2,       r.Address1,
                    r.Address2, r.City,  r.State, r.Zip,      r.Province,   r.PostalCode,  r.CountryCode,
                    r.CountryName, r.Phone};
    if (account) out << r.ControlID.trimmed();
    for (QString &fact : out) fact = richconst::RestoreQuotes(fact.trimmed());
    return out;
  };
  return facts(payees::Normalised(a)) == facts(b);
}

bool frmEmployees::ShowsAsLoaded() const {
  if (!loaded_ || shown_.persId <= 0 || cboTaxForm->currentText() != loaded_->taxForm) return false;
  return SameFacts(Record(shown_.persId), payees::Normalised(loaded_->record), true);
}

bool frmEmployees::UpdateLine() {
  const int persId = shown_.persId;
  // Nothing changed: nothing is written, and no save is said.
  if (ShowsAsLoaded()) {
    savedNothing_ = true;
    dataChanged_ = false;
    savedPersId_ = persId;
    return true;
  }
  // His one save: his returns judged first, none left for its own Save to
  // refuse, then his record and every copy of him.
  const payees::PayeeSaved saved =
      persId <= 0 ? payees::PayeeSaved{payees::PayeeSaved::Status::NotFound, {}, {}}
                  : payees::SavePayee(Record(persId), txtOldSSN->text(), cboTaxForm->currentText(),
                                      txtClientID->text());
  if (saved.status == payees::PayeeSaved::Status::Refused) return Refuse(saved.words, prompt::Critical);
  if (!saved.written()) {
    // A payee that was not found was not saved either.
    ShowResult(saved.status == payees::PayeeSaved::Status::NotFound ? result::Result::Missing()
                                                                    : result::Result::Failure(),
               payees::kMsgSaveFailed);
    return false;
  }
  pnlCount->setText(kStatusUpdated);
  Timer1->start();
  txtOldSSN->setText(txtSSN->text().trimmed());
  dataChanged_ = false;
  savedPersId_ = persId;
  return true;
}

void frmEmployees::cmdNew_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if ((chkChgMade->isChecked() || chkNewRec->isChecked()) && !CheckTextsCarried()) return;
  if (chkChgMade->isChecked()) {
    TrimBoxes();
    if (!CheckNamesAndTin(false) || !CheckTin(TinCheck::Edit) || !CheckAddressForEdit()) return;
    ShowFullName();
    ComposeCityLine();
    ComposeNameList();
    if (!CheckUnique()) return;
    TellSharedTin();
    // A recipient of last year's pool becomes a payee of the payer first.
    savedNothing_ = false;
    if (shown_.fromPool ? !InsertPerson() : !UpdateLine()) return;
    if (!savedNothing_) TellNotEfiled();
    chkChgMade->setChecked(false);
    chkNewRec->setChecked(true);
    ResetForNextPayee();
  } else if (chkNewRec->isChecked()) {
    if (!CheckNamesAndTin(false) || !CheckTin(TinCheck::New) || !CheckUnique()) return;
    TellSharedTin();
    if (!InsertPerson()) return;
    TellNotEfiled();
    ResetForNextPayee();
  }
  TellNavigator();
}

void frmEmployees::ResetForNextPayee() {
  ClearPayeeBoxes();
  EnablePayeeBoxes(true);
  cboProvince->setEnabled(false);
  optSSN->setChecked(true);
  txtSSN->setFocus();
  const auto next = payees::NextPersID(payer_);
  newPersId_ = next ? *next : 0;
  Timer1->stop();
  cmdNew->setEnabled(false);
  cmdSave->setEnabled(false);
  cmdDelete->setEnabled(false);
  pnlCount->clear();
}

void frmEmployees::cmdSave_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  const bool saving = chkChgMade->isChecked() || chkNewRec->isChecked();
  savedNothing_ = !saving;
  if (saving && !CheckTextsCarried()) return;
  if (chkChgMade->isChecked()) {
    TrimBoxes();
    if (!CheckNamesAndTin(true)) return;
    const bool appliedFor = txtSSN->text() == payers::kAppliedFor;
    if (!appliedFor && (!CheckTin(TinCheck::Edit) || !CheckUnique())) return;
    if (!CheckAddressForEdit() || !CheckEntryScreenRules(true)) return;
    ShowFullName();
    ComposeCityLine();
    ComposeNameList();
    if (appliedFor && !CheckUnique()) return;
    TellSharedTin();
    if (shown_.fromPool) {
      // A recipient of last year's pool: added as a new payee of the payer.
      newPersId_ = 0;
      if (!InsertPerson()) return;
      pnlCount->setText(kStatusAdded);
      Timer1->start();
    } else if (!UpdateLine()) {
      return;
    }
  } else if (chkNewRec->isChecked()) {
    if (!CheckNamesAndTin(true) || !CheckTin(TinCheck::New) || !CheckEntryScreenRules(false)) return;
    TellSharedTin();
    if (!InsertPerson()) return;
    pnlCount->setText(kStatusAdded);
    Timer1->start();
    ShowFullName();
    ComposeCityLine();
    ComposeNameList();
  }
  if (saving && !savedNothing_) TellNotEfiled();
  ClosingSteps();
}

void frmEmployees::ClosingSteps() {
  if (savedNothing_) {
    Unload(QDialog::Accepted);
    return;
  }
  TellNavigator();
  if (FromEntryScreen()) {
    const QString tin = txtSSN->text();
    // A payee saved as this return type's lists leave him out cannot be
    // looked up there: the entry screen stays as it is, and the user is
    // told why, rather than shown an emptied screen.
    const auto listed = savedPersId_ > 0 ? payees::ListedPayeesOfTin(payer_, request_.formCode, tin)
                                         : std::optional<QVector<int>>{};
    if (listed && !listed->contains(savedPersId_)) {
      const formtable::Entry *type = formtable::Find(request_.formCode);
      const QString form = type ? type->displayName : QStringLiteral("return");
      const QString who = payees::ListedRecipientsAre(request_.formCode);
      prompt::msgBox(QStringLiteral("The recipient is saved, but a %1 cannot be started for the recipient as saved%2. To "
                                    "start the %1, change the recipient under Manage Payers & Recipients.")
                         .arg(form, who.isEmpty() ? QString() : QStringLiteral(": a %1 is for %2").arg(form, who)),
                     prompt::OKOnly | prompt::Information, kTitle);
      Unload(QDialog::Accepted);
      return;
    }
    prompt::msgBox(kMsgSavedForForms, prompt::OKOnly | prompt::Information, kTitle);
    hide();
    if (request_.savedFromEntryScreen) request_.savedFromEntryScreen(tin, savedPersId_);
  }
  Unload(QDialog::Accepted);
}

void frmEmployees::TellNavigator() {
  if (FromNavigator() && request_.recipientsChanged) request_.recipientsChanged();
}

void frmEmployees::cmdDelete_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  newPersId_ = 0;
  const int persId = shown_.persId;
  if (persId <= 0) return;  // none stored; a recipient of the pool is no payee yet
  if (prompt::msgBox(payees::kAskDeletePayee, prompt::OKCancel | prompt::Question, kTitle) != prompt::OK) return;
  const result::Result result = payees::DeletePayee(payer_, persId);
  if (result.status == result::Status::Failed) {
    prompt::msgBox(payees::kMsgDeleteFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  ClearPayeeBoxes();
  ShowFullName();
  ComposeCityLine();
  ComposeNameList();
  TellNavigator();
  Unload(QDialog::Accepted);
}

void frmEmployees::cmdClose_Click() {
  Unload(QDialog::Rejected);
  if (!Globals::TutorialClosed) dialogs::seams().SetTutorialTab(0);
}

void frmEmployees::cmdBlankScreen_Click() {
  ClearPayeeBoxes();
  EnablePayeeBoxes(true);
  cboProvince->setEnabled(false);
  cmdNew->setEnabled(false);
  cmdSave->setEnabled(false);
  cmdDelete->setEnabled(false);
  optSSN->setChecked(true);
  const auto next = payees::NextPersID(payer_);
  newPersId_ = next ? *next : 0;
  Timer1->stop();
  pnlCount->setText(kStatusNew);
}

void frmEmployees::cmdHelp_Click() {
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(QStringLiteral("Employee0.htm"));
}

void frmEmployees::Timer1_Timer() {
  const qint16 tick = payees::CountBlinkTick();
  if (tick >= 1 && tick <= 3) {
    if (payees::ToggleFlag(payees::BlinkPhase)) {
      QLineEdit *empty = nullptr;
      for (QLineEdit *box : {txtFName, txtLName, txtSSN})
        if (box->text().isEmpty()) {
          empty = box;
          break;
        }
      if (empty)
        empty->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
      else if (pnlCount->text() == kStatusEmployeeAdded || pnlCount->text() == kStatusUpdated)
        pnlCount->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    } else {
      for (QLineEdit *box : {txtFName, txtLName, txtSSN}) RestoreBackground(box);
      pnlCount->setStyleSheet(QString());
    }
  } else if (tick == 4) {
    pnlCount->setStyleSheet(QString());
  }
}

bool frmEmployees::AskUnsavedData() {
  if (txtSSN->text().isEmpty()) dataChanged_ = false;
  if (!dataChanged_) return false;
  return prompt::msgBox(kMsgUnsaved, prompt::YesNo | prompt::Question, kTitle) == prompt::Yes;
}

void frmEmployees::closeEvent(QCloseEvent *event) {
  // Closing from the title bar asks about unsaved changes; Yes stays.
  if (!unloaded_ && AskUnsavedData()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void frmEmployees::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Timer1->stop();
    // Closing the payee screen of the payers-and-recipients screen leaves no
    // payer in work. Opened from an entry screen, the payer stays the one
    // chosen in the selection window beside it, which still shows him.
    if (WorkContext *work = WorkContext::Of(dialogs::FindWindow(QStringLiteral("frmMain"))); work && !FromEntryScreen())
      work->dropPayer();
  }
  QDialog::done(result);
}

void frmEmployees::Unload(int result) { done(result); }

}  // namespace payees_ui
