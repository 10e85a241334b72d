// The payer screen's Save and Save & Add Another: the checks of the boxes,
// then the insert of a new payer or the update of the stored one (which
// carries the payer into all its returns in the same transaction), then
// closing the screen or preparing it for the next new payer.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "data/globals.h"
#include "data/nextnumbers.h"
#include "data/processvalues.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "data/streetlines.h"
#include "dialogs/wholetext.h"
#include "worksession/ui/workcontext.h"
#include "efile/recordtext.h"
#include "payers/returntables.h"
#include "people/payersave.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/payerlist.h"
#include "payers/ui/payerscreen.h"
#include "payers/ui/seams.h"
#include "platform/prompt.h"

namespace {

const QString kFullAddress = QStringLiteral("Please enter full address for the payer.");
const QString kValidState = QStringLiteral("Please select a valid State.");
const QString kValidProvince = QStringLiteral("Please select a valid Province.");
const QString kValidPhone = QStringLiteral("Please enter a valid phone number.");
const QString kContact = QStringLiteral("Please enter Contact name for the payer.");
const QString kMsgName = QStringLiteral("Please enter a name for the payer.");
const QString kSsnReminder = QStringLiteral(
    "This Payer is setup with an SSN and Form W-2 cannot be filed with an SSN; a payer EIN is required to file Form "
    "W-2.");

// The whole text has the layout of an EIN, an SSN or a US ZIP code.
bool IsEinShape(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}-[0-9]{7}$"));
  return re.match(t).hasMatch();
}
bool IsSsnShape(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{3}-[0-9]{2}-[0-9]{4}$"));
  return re.match(t).hasMatch();
}
bool IsZipShape(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{5}(-[0-9]{4})?$"));
  return re.match(t).hasMatch();
}
QString ZipOf(const QLineEdit *box) {
  QString zip = box->text();
  if (zip.endsWith(QLatin1Char('-'))) zip.chop(1);
  return zip;
}

void Say(const QString &text, int icon, const QString &title = payers_ui::kPayerData) {
  prompt::msgBox(text, icon, title);
}

using Named = frmCompany::NamedBox;

// The payer's texts as the forms and the e-file text take them. A
// character no form can carry (a control character, a direction mark) is
// refused, the box named and the focus in it; letters the paper forms
// print but the e-file text cannot carry (a name in another script) are
// saved, and the save says at once that the payer's returns cannot be
// e-filed, and why. False when the save stops.
bool TextsCarried(const std::vector<Named> &boxes) {
  const Named *notEfiled = nullptr;
  for (const Named &n : boxes) {
    const QString &text = n.box->text();
    if (richconst::HasControlCharacter(text)) {
      Say(QStringLiteral("%1 holds %2, which no form can carry. Please remove it.")
              .arg(QLatin1String(n.what), efile::FirstUnprintable(text)),
          prompt::Critical);
      n.box->setFocus();
      return false;
    }
    if (!notEfiled && !efile::PrintableAscii(text)) notEfiled = &n;
  }
  if (notEfiled)
    Say(QStringLiteral("%1 holds \"%2\", which the e-file text cannot carry: this payer's returns print on paper "
                       "forms, but they cannot be e-filed until it is changed.")
            .arg(QLatin1String(notEfiled->what), efile::FirstUnprintable(notEfiled->box->text())),
        prompt::Information);
  return true;
}

// A second street line alone is the payer's street: moved up where the
// save would ask for a street, as every road places it.
void PlaceStreetBoxes(QLineEdit *line1, QLineEdit *line2) {
  if (!line1->text().trimmed().isEmpty() || line2->text().trimmed().isEmpty()) return;
  const streetlines::Lines placed = streetlines::Placed(line1->text(), line2->text());
  // Moved whole: a stored line longer than the box takes when typed too.
  dialogs::ShowWhole(line1, placed.first);
  dialogs::ShowWhole(line2, placed.second);
}

}  // namespace

std::vector<frmCompany::NamedBox> frmCompany::NamedTexts() const {
  return {{txtCoName, "The payer's name"},          {txtName2, "The second name line"},
          {txtAddress1, "The street address"},      {txtAddress2, "The second address line"},
          {txtCity, "The city"},                    {txtLocale, "The province or locale"},
          {txtPostal, "The postal code"},           {txtContactName, "The contact name"},
          {txtEmail, "The e-mail address"}};
}

payers::PayerRecord frmCompany::ReadPayerScreen() const {
  payers::PayerRecord r;
  r.CompanyID = payer_;
  r.SetTin(txtTIN->text().trimmed(), optEIN->isChecked());
  r.Name = txtCoName->text();
  r.Name2 = txtName2->text();
  r.Address1 = txtAddress1->text();
  r.Address2 = txtAddress2->text();
  r.City = txtCity->text();
  r.State = cboState->currentText();
  r.Zip = ZipOf(txtZip);
  r.Province = CountryKind() == payers::AddressKind::Canada ? cboProvince->currentText() : txtLocale->text();
  r.PostalCode = txtPostal->text();
  r.CountryCode = lblCountryCode->text();
  r.CountryName = lblCountryName->text();
  r.OfficeCode = txtOfficeCode->text();
  r.ContactName = txtContactName->text();
  r.Telephone = txtPhone->text();
  r.Email = txtEmail->text();
  r.Type = cboType->currentIndex() >= 0 ? cboType->currentText() : QString();
  r.Kind = cboKind->currentIndex() >= 0 ? cboKind->currentText() : QString();
  r.SelComp = chkSelComp->isChecked();
  return r;
}

void frmCompany::cmdNew_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if (busy_) return;
  busy_ = true;
  try {
    StopTimer();
    TimerTicks = 0;
    if (chkChgMade->isChecked()) {
      if (UpdatePath(Command::New)) PrepareNextPayer(false);
    } else if (chkNewRec->isChecked()) {
      if (InsertPath(Command::New)) PrepareNextPayer(true);
    } else {
      RefreshMasterPayerList();
    }
  } catch (...) {
    // A failure ends the command where it stood.
  }
  busy_ = false;
}

void frmCompany::cmdSave_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if (busy_) return;
  busy_ = true;
  try {
    StopTimer();
    TimerTicks = 0;
    if (chkChgMade->isChecked()) {
      if (UpdatePath(Command::Save)) SaveClosingSteps();
    } else if (chkNewRec->isChecked()) {
      if (InsertPath(Command::Save)) SaveClosingSteps();
    } else {
      SaveClosingSteps();
    }
  } catch (...) {
    Say(payers::kMsgSaveFailed, prompt::Critical);
  }
  busy_ = false;
}

// The update path's field checks: every check runs and shows its message.
// True when the payer is complete.
bool frmCompany::UpdateChecks(Command command) {
  bool complete = true;
  auto fail = [&](const QString &message, const QString &title = payers_ui::kPayerData) {
    if (!message.isEmpty()) Say(message, prompt::Question, title);
    Timer1->start();
    complete = false;
  };
  PlaceStreetBoxes(txtAddress1, txtAddress2);
  const payers::AddressKind kind = CountryKind();
  const bool us = kind == payers::AddressKind::US;
  if (txtAddress1->text().isEmpty()) fail(kFullAddress);
  if (txtCity->text().isEmpty()) fail(kFullAddress);
  if (us && (cboState->currentText().isEmpty() || !payers_ui::IsKnownState(cboState->currentText()))) fail(kValidState);
  if (us && !IsZipShape(ZipOf(txtZip)))
    fail(kFullAddress, command == Command::New ? QStringLiteral("State Required") : payers_ui::kPayerData);
  if (kind == payers::AddressKind::Canada && cboProvince->currentText().isEmpty()) fail(kValidProvince);
  if (!cboProvince->currentText().isEmpty() && txtPostal->text().isEmpty()) fail(kFullAddress);
  if (kind == payers::AddressKind::Foreign && txtPostal->text().isEmpty() && !payers::IsHongKong(lblCountryCode->text()))
    fail(kFullAddress);
  if (txtPhone->text().isEmpty()) fail(kValidPhone);
  if (txtTIN->text().isEmpty()) fail(QString());
  if (txtContactName->text().isEmpty()) fail(kContact);
  return complete;
}

// Trims the boxes, composes the city line and empties the boxes of the
// other kinds of address; runs whether or not the checks passed.
void frmCompany::NormaliseForUpdate(Command) {
  if (optEIN->isChecked() || txtTIN->text() == payers::kAppliedFor) chkSelComp->setChecked(false);
  for (QLineEdit *e : {txtCoName, txtName2, txtAddress1, txtAddress2, txtCity, txtContactName})
    if (e->text() != e->text().trimmed()) e->setText(e->text().trimmed());
  ComposeCSZ();
  switch (CountryKind()) {
    case payers::AddressKind::US:
      cboProvince->setCurrentIndex(-1);
      txtPostal->clear();
      txtLocale->clear();
      break;
    case payers::AddressKind::Canada:
      cboState->setCurrentIndex(-1);
      cboState->setEditText(QString());
      txtZip->clear();
      txtLocale->clear();
      break;
    case payers::AddressKind::Foreign:
      cboProvince->setCurrentIndex(-1);
      cboState->setCurrentIndex(-1);
      cboState->setEditText(QString());
      txtZip->clear();
      break;
  }
}

// Checks and updates the stored payer. True when the command goes on to
// its next step (written, or nothing to write); false when it stopped.
bool frmCompany::UpdatePath(Command command) {
  if (payer_ != 0 && txtCoName->text().trimmed().isEmpty()) {
    // A payer without a name cannot be saved: the screen stays as typed.
    Say(kMsgName, prompt::Information);
    txtCoName->setFocus();
    return false;
  }
  const bool payerShown = payer_ != 0;
  const bool complete = payerShown ? UpdateChecks(command) : true;
  NormaliseForUpdate(command);

  if (!txtPhone->text().isEmpty() && txtPhone->text().size() != 14) {
    Say(QStringLiteral("Please complete payer's telephone number."), prompt::Critical);
    txtPhone->setFocus();
    return false;
  }
  if (!payerShown) return true;

  const QString tin = txtTIN->text();
  if (richconst::ReadTypedTin(tin) == richconst::TinTyped::Refused) {
    // Refused at Save as at the box.
    richconst::ShowTinRefused();
    txtTIN->setFocus();
    return false;
  }
  if (optSSN->isChecked() && tin != payers::kAppliedFor) {
    if (!IsSsnShape(tin) || !richconst::IsValidSSN(tin)) {
      richconst::ShowInvalidSSN();
      return false;
    }
  } else if (optEIN->isChecked() && tin != payers::kAppliedFor) {
    if (!richconst::IsValidEINPrefix(tin)) {
      richconst::ShowInvalidEIN();
      return false;
    }
    if (tin.size() != 10 || !IsEinShape(tin)) {
      Say(QStringLiteral("Please enter a valid EIN."), prompt::Question);
      return false;
    }
  }
  if (!complete) {
    Say(QStringLiteral("Please enter complete information for this payer."), prompt::Information);
    return false;
  }
  if (!TextsCarried(NamedTexts())) return false;

  if (command == Command::Save && bChange != -1) {
    // Nothing was edited since the payer was shown: nothing to write.
    cmdClose_Click();
    return false;
  }
  if (!SaveCompData()) return false;
  pnlStatus->setText(payers_ui::kUpdated);
  TimerTicks = 0;
  Timer1->start();
  // The one place that says a stored payer's save was kept: the same words
  // from Manage Payers, an entry screen's payer box and the e-file problem
  // list, for Save and Save & Add Another alike.
  Say(payers_ui::kSavedForForms, prompt::Information);
  return true;
}

bool frmCompany::SaveCompData() {
  // His one save: his returns judged first (none is left for its own Save
  // to refuse), and the returns it would delete named and asked about.
  const auto ask = [](const QString &question) {
    return prompt::msgBox(question, prompt::YesNo | prompt::Question | prompt::DefaultButton2, payers_ui::kPayerData) ==
           prompt::Yes;
  };
  const payers::PayerSaved saved = payers::SavePayer(ReadPayerScreen(), lblPayerName->text(), ask);
  switch (saved.status) {
    case payers::PayerSaved::Status::Kept:
    case payers::PayerSaved::Status::Unchanged:
      lblPayerName->setText(txtCoName->text());
      bChange = 0;
      heldKinds_.reset();  // what the screen emptied is stored so
      heldPlace_ = {};
      return true;
    case payers::PayerSaved::Status::Declined: return false;  // the screen stays as typed
    case payers::PayerSaved::Status::Refused: Say(saved.words, prompt::Critical); break;
    case payers::PayerSaved::Status::NotFound:
    case payers::PayerSaved::Status::Failed: Say(payers::kMsgSaveFailed, prompt::Critical); break;
  }
  return false;
}

// The insert path's checks: the first that fails ends the command.
bool frmCompany::InsertChecks(Command command) {
  auto fail = [&](const QString &message, bool mark = true) {
    if (!message.isEmpty()) Say(message, prompt::Question);
    if (mark) Timer1->start();
    return false;
  };
  PlaceStreetBoxes(txtAddress1, txtAddress2);
  const payers::AddressKind kind = CountryKind();
  if (txtCoName->text().isEmpty()) return fail(kMsgName);
  if (txtAddress1->text().isEmpty()) return fail(kFullAddress);
  if (txtCity->text().isEmpty()) return fail(kFullAddress);
  if (kind == payers::AddressKind::US) {
    if (cboState->currentText().isEmpty() || !payers_ui::IsKnownState(cboState->currentText())) return fail(kValidState);
    if (!IsZipShape(ZipOf(txtZip))) return fail(kFullAddress);
  } else if (kind == payers::AddressKind::Canada) {
    if (cboProvince->currentText().isEmpty()) return fail(kValidProvince, false);
    if (txtPostal->text().isEmpty()) return fail(kFullAddress);
  } else {
    if (txtLocale->text().isEmpty()) return fail(kFullAddress);
    if (txtPostal->text().isEmpty() && !payers::IsHongKong(lblCountryCode->text())) return fail(kFullAddress);
  }
  if (txtPhone->text().size() != 14) return fail(kValidPhone);
  if (txtOfficeCode->text().isEmpty()) txtOfficeCode->setText(NextOfficeCode());
  const QString tin = txtTIN->text();
  if (tin.isEmpty()) return fail(QString());
  if (richconst::ReadTypedTin(tin) == richconst::TinTyped::Refused) {
    // Refused at Save as at the box.
    richconst::ShowTinRefused();
    txtTIN->setFocus();
    return false;
  }
  if (!tin.trimmed().isEmpty() && tin != payers::kAppliedFor) {
    if (optEIN->isChecked() && (tin.size() != 10 || !IsEinShape(tin) || !richconst::IsValidEINPrefix(tin))) {
      richconst::ShowInvalidEIN();
      return false;
    }
    if (optSSN->isChecked() && (tin.size() != 11 || !IsSsnShape(tin) || !richconst::IsValidSSN(tin))) {
      richconst::ShowInvalidSSN();
      return false;
    }
  }
  if (optEIN->isChecked()) chkSelComp->setChecked(false);
  if (optSSN->isChecked()) {
    cboType->setCurrentIndex(-1);
    cboKind->setCurrentIndex(-1);
  }
  if (txtContactName->text().isEmpty()) return fail(kContact);
  (void)command;
  return true;
}

bool frmCompany::InsertPath(Command command) {
  if (!InsertChecks(command)) return false;
  if (!TextsCarried(NamedTexts())) return false;
  if (optSSN->isChecked()) Say(kSsnReminder, prompt::Information, QStringLiteral("Reminder"));
  if (!AddNewPayer()) return false;
  if (command == Command::New && opener_ == Opener::PayerList) {
    if (payers_ui::PayerList *m = payers_ui::OpenPayerList())
      m->NoteNewPayer(txtCoName->text() + QLatin1Char(' ') + txtName2->text());
  }
  pnlStatus->setText(payers_ui::kAdded);
  TimerTicks = 0;
  Timer1->start();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // The notice stays up, under the busy pointer, long enough to be read.
  payers_ui::seams().Pause(2000);
  QApplication::restoreOverrideCursor();
  return true;
}

bool frmCompany::AddNewPayer() {
  const result::Result result = payers::InsertPayer(ReadPayerScreen());
  switch (result.status) {
    case result::Status::Ok:
      chkChgMade->setChecked(true);
      chkNewRec->setChecked(false);
      lblPayerName->setText(txtCoName->text());
      bChange = 0;
      return true;
    case result::Status::Refused:
      Say(result.message, prompt::Information);
      if (result.markRequired) Timer1->start();
      break;
    case result::Status::NotFound:
    case result::Status::Failed: Say(payers::kMsgSaveFailed, prompt::Critical); break;
  }
  return false;
}

void frmCompany::PrepareNextPayer(bool afterInsert) {
  if (!afterInsert) {
    chkChgMade->setChecked(false);
    chkNewRec->setChecked(true);
  }
  // The screen now takes a new payer, whichever way it was opened.
  setWindowTitle(QStringLiteral("Add Payer/Company"));
  cboState->setCurrentIndex(-1);
  ResetPayerScreen();
  cboCountryList = QStringLiteral("USA");
  cboState->setEnabled(true);
  ApplyAddressLayout();
  pnlStatus->clear();
  txtCoName->setVisible(true);
  cboType->setEnabled(true);
  cboKind->setEnabled(true);
  cmdNew->setEnabled(false);
  cmdSave->setEnabled(false);
  cmdDelete->setEnabled(false);
  txtTIN->setFocus();
  ShowNextPayerNumber();
  RefreshMasterPayerList();
}

void frmCompany::SaveClosingSteps() {
  if (opener_ == Opener::PayerList) {
    if (payers_ui::PayerList *m = payers_ui::OpenPayerList()) {
      m->ForgetChoice();
      m->NoteNewPayer(txtCoName->text() + QLatin1Char(' ') + txtName2->text());
      m->RefreshList();
    }
  }
  Unload();
}
