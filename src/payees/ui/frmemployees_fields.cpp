// The payee screen's typing, focus and change rules.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "dialogs/pastenote.h"
#include "data/statements.h"
#include "data/richconst.h"
#include "dialogs/wholetext.h"
#include "forms/table/table.h"
#include "payees/payeechecks.h"
#include "payees/recipientlists.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/lookuplists.h"
#include "payees/ui/payeemessages.h"
#include "payers/payerrecord.h"
#include "platform/prompt.h"

namespace payees_ui {

namespace {

// Characters the name boxes drop: the general set, and for the W-2 screen
// also the ampersand.
bool DroppedFromName(QChar c, bool w2) {
  const ushort u = c.unicode();
  if (w2 && u == '&') return true;
  return (u >= 33 && u <= 37) || (u >= 40 && u <= 43) || u == 47 || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) ||
         (u >= 123 && u <= 126);
}

bool IsLetter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A typed key that puts a character into a box (not Backspace, Tab or a
// movement key).
QString TypedText(const QKeyEvent *key) {
  const QString text = key->text();
  if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) return {};
  return text;
}

void InsertUpper(QLineEdit *box, const QString &typed) { box->insert(typed.toUpper()); }

}  // namespace

void frmEmployees::ConnectRules() {
  for (QWidget *w : std::initializer_list<QWidget *>{
           txtSSN, txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1, txtAddress2, txtCity, txtZip,
           txtPostal, txtLocale, txtPhone, cboState, cboState->lineEdit(), cboProvince, cboCountry,
           cboCountry->lineEdit()})
    w->installEventFilter(this);
  // Installed after the screen's own filter, so that they see a paste and
  // a key typed into a full box first: a paste a box's limit cuts is told,
  // and so is a key the box has no room for.
  dialogs::TakeTinPastes(txtSSN, QStringLiteral("The TIN"), 1);
  for (const NamedBox &n : NamedTexts()) dialogs::TellCutPastes(n.box, QLatin1String(n.what));
  dialogs::TellCutPastes(txtZip, QStringLiteral("The ZIP code"));
  dialogs::TellCutPastes(cboState->lineEdit(), QStringLiteral("The state"));

  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdBlankScreen, &QPushButton::clicked, this, [this] { cmdBlankScreen_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(optEIN, &QRadioButton::clicked, this, [this] { optEIN_Click(); });
  connect(optSSN, &QRadioButton::clicked, this, [this] { optSSN_Click(); });
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
  connect(cboCountry, &QComboBox::activated, this, [this] { cboCountry_Click(); });
  connect(cboTaxForm, &QComboBox::activated, this, [this] { cboTaxForm_Click(); });
  connect(cboControlID, &QComboBox::activated, this, [this] {
    typedAccount_.clear();
    cboControlID_Click();
  });
  connect(cboControlID->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { typedAccount_ = text; });

  // The data-changed flag: a change while a TIN is shown.
  const auto changed = [this] {
    if (!txtSSN->text().isEmpty()) dataChanged_ = true;
  };
  for (QLineEdit *box : {txtFName, txtMI, txtLName, txtSuffix, txtName2, txtAddress1, txtCity, txtZip, txtPhone})
    connect(box, &QLineEdit::textChanged, this, changed);
  for (QComboBox *list : {cboCountry, cboProvince, cboState})
    connect(list, &QComboBox::currentTextChanged, this, changed);
  connect(txtAddress2, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (!txtSSN->text().isEmpty() && !text.isEmpty() && text != QLatin1String("Address 2")) dataChanged_ = true;
  });
  connect(txtSSN, &QLineEdit::textChanged, this, [this](const QString &text) { dataChanged_ = !text.isEmpty(); });
}

bool frmEmployees::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
      if (watched == txtAddress2 && txtAddress2->text().isEmpty()) txtAddress2->setText(QStringLiteral("Address 2"));
      if (watched == cboState) cboState->setEditText(cboState->currentText().trimmed());
      if (watched == firstKeyBox_) {
        // What is typed next follows the first key, until the user types.
        QTimer::singleShot(0, firstKeyBox_, [box = firstKeyBox_] { box->end(false); });
      } else if (auto *box = qobject_cast<QLineEdit *>(watched)) {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
      } else if (watched == cboState) {
        QTimer::singleShot(0, cboState, [this] { cboState->lineEdit()->selectAll(); });
      }
      break;
    }
    case QEvent::FocusOut: {
      // A message box or a list's drop-down taking the focus is no leaving.
      const auto reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (watched == txtFName || watched == txtLName) RestoreBackground(static_cast<QWidget *>(watched));
      if (watched == txtCity) EnableSaveButtons();
      if (watched == txtZip && txtZip->text().endsWith(QLatin1Char('-'))) txtZip->setText(txtZip->text().chopped(1));
      if (watched == txtAddress2 && txtAddress2->text() == QLatin1String("Address 2")) txtAddress2->clear();
      // A click on Cancel leaves the TIN and the state as typed: nothing is
      // looked up or checked.
      if (watched == txtSSN && QApplication::focusWidget() != cmdClose) txtSSN_LostFocus();
      if (watched == cboState && QApplication::focusWidget() != cmdClose) cboState_LostFocus();
      if (watched == cboCountry) CountryLeft();
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

bool frmEmployees::KeyPress(QObject *watched, QKeyEvent *key) {
  if (watched == firstKeyBox_ && key->key() != Qt::Key_unknown) firstKeyBox_ = nullptr;
  const QString typed = TypedText(key);
  if (watched == txtSSN || watched == txtFName || watched == txtLName) {
    StopBlink();
    RestoreBackground(static_cast<QWidget *>(watched));
  }
  if (watched == txtZip) {
    StopBlink();
    EnableSaveButtons();
  }
  if (typed.isEmpty()) return false;  // Backspace and the movement keys work as usual
  const QChar c = typed.at(0);

  if (watched == txtSSN || watched == txtPostal) {
    if (watched == txtPostal) {
      StopBlink();
      EnableSaveButtons();
    }
    InsertUpper(static_cast<QLineEdit *>(watched), typed);
    return true;
  }
  if (watched == txtFName || watched == txtLName) {
    bool w2 = false;
    bool filtered = false;
    if (FromNavigator()) {
      filtered = true;
    } else if (FromEntryScreen()) {
      filtered = true;
      w2 = request_.formCode == QLatin1String("W2");
    }
    return filtered && DroppedFromName(c, w2);
  }
  if (watched == txtMI || watched == txtSuffix) {
    if (IsLetter(c)) InsertUpper(static_cast<QLineEdit *>(watched), typed);
    return true;
  }
  if (watched == txtCity) {
    StopBlink();
    EnableSaveButtons();
    return false;
  }
  if (watched == txtPhone) {
    if (c.isDigit() || QStringLiteral("() -").contains(c)) InsertFormatted(txtPhone, typed, &richconst::FormatPhone);
    return true;
  }
  if (watched == txtZip) {
    if (c.isDigit() || c == QLatin1Char('-')) InsertFormatted(txtZip, typed, &richconst::FormatZip);
    return true;
  }
  if (watched == cboState || watched == cboState->lineEdit()) {
    InsertUpper(cboState->lineEdit(), typed);
    return true;
  }
  if (watched == cboProvince) return true;  // chosen from the list only
  if (watched == cboCountry) {
    cboCountry->lineEdit()->insert(typed);
    return true;
  }
  return false;
}

void frmEmployees::InsertFormatted(QLineEdit *box, const QString &typed, QString (*format)(const QString &)) {
  const QString s = box->text();
  const int m = int(s.size());
  const int p = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
  const int k = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
  const QString t = s.left(p) + typed + s.mid(p + k);
  const QString f = format(t);
  dialogs::TellDigitDropped(box, typed.isEmpty() ? QChar() : typed.front(), s.left(p) + s.mid(p + k), f,
                            box == txtZip ? QStringLiteral("The ZIP code") : QStringLiteral("The telephone number"));
  box->setText(f);
  box->setCursorPosition(std::clamp(p + k + (int(f.size()) - m), 0, int(box->text().size())));
}

void frmEmployees::StopBlink() { Timer1->stop(); }

void frmEmployees::EnableSaveButtons() {
  cmdNew->setEnabled(true);
  cmdSave->setEnabled(true);
}

void frmEmployees::RestoreBackground(QWidget *box) { box->setStyleSheet(QString()); }

void frmEmployees::txtSSN_LostFocus() {
  const QString text = txtSSN->text();
  switch (richconst::ReadTypedTin(text)) {
    case richconst::TinTyped::Empty: return;
    case richconst::TinTyped::AppliedFor:
      // "APPLIED FOR" is the user's choice, kept with the EIN form.
      txtSSN->setText(payers::kAppliedFor);
      optEIN->setChecked(true);
      return;
    case richconst::TinTyped::Refused:
      // A typo stays as typed, for the user to correct.
      richconst::ShowTinRefused();
      return;
    case richconst::TinTyped::Number: break;
  }
  const QString digits = richconst::DigitsOnly(text);
  const QString tin = optEIN->isChecked() ? richconst::FormatEIN(digits) : richconst::FormatSSN(digits);
  txtSSN->setText(tin);
  if (!richconst::CheckTin(tin) || !chkNewRec->isChecked() || tin == anotherWithTin_) return;
  // A recipient the payer has already is picked by his TIN for the return
  // begun on the entry screen, rather than added a second time.
  switch (PickKnownRecipient(tin)) {
    case KnownTin::Picked: return;
    case KnownTin::Another:
      // Another recipient: his names and address are his own, typed here,
      // not the known one's, whose names the save would refuse as in use.
      anotherWithTin_ = tin;
      cmdSave->setEnabled(true);
      return;
    case KnownTin::Unknown: break;
  }
  // A TIN known under any payer, or from last year's pool, fills the names
  // and the address.
  const auto found = payees::LookupTin(tin);
  if (found.status == result::Status::Failed) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  if (found.source == payees::TinSource::Unknown) return;
  FillFromLookup(found.fill, found.source == payees::TinSource::Payee);
  cmdSave->setEnabled(true);
}

frmEmployees::KnownTin frmEmployees::PickKnownRecipient(const QString &tin) {
  if (!FromEntryScreen() || payer_ <= 0 || !request_.savedFromEntryScreen) return KnownTin::Unknown;
  const payees::PayeeLoad known = payees::LoadPayeeByTin(payer_, tin);
  if (known.status == result::Status::Failed) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return KnownTin::Unknown;
  }
  if (known.status != result::Status::Ok) return KnownTin::Unknown;
  // Only a recipient the selection window lists for this return type can
  // have it begun there, or shown where he has it already.
  const auto listed = payees::ListedPayeesOfTin(payer_, request_.formCode, tin);
  payees::PayeeLoad picked = known;
  if (listed && !listed->isEmpty() && listed->front() != known.record.PersID)
    picked = payees::LoadPayee(payer_, listed->front());
  if (!listed || picked.status != result::Status::Ok) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return KnownTin::Unknown;
  }
  const formtable::Entry *type = formtable::Find(request_.formCode);
  const QString form = type ? type->displayName : QStringLiteral("return");
  if (listed->isEmpty()) {
    TellKnownNotListed(known.record, tin, form);
    return KnownTin::Another;
  }
  const payees::PayeeRecord &r = picked.record;
  const QString name = ShownName(r);
  const bool others = listed->size() > 1;
  const QString ask =
      others ? QStringLiteral("%1 and other recipients of this payer have the TIN %2.\n\nChoose Yes to pick one of "
                              "them for this %3, No to add another recipient with the same TIN.")
                   .arg(name, tin, form)
             : QStringLiteral("%1, a recipient of this payer, has the TIN %2.\n\nChoose Yes to start this %3 for %1, "
                              "No to add another recipient with the same TIN.")
                   .arg(name, tin, form);
  if (prompt::msgBox(ask, prompt::YesNo | prompt::Question, kTitle) != prompt::Yes) return KnownTin::Another;
  // Nothing typed here is kept: the recipient picked is the stored one.
  dataChanged_ = false;
  hide();
  // Where several share the TIN, the lists show them for the user to pick.
  request_.savedFromEntryScreen(tin, others ? kSeveralShareTin : r.PersID);
  Unload(QDialog::Rejected);
  return KnownTin::Picked;
}

QString frmEmployees::ShownName(const payees::PayeeRecord &r) {
  QStringList parts;
  for (const QString &part : {r.FName, r.MName, r.LName, r.Suffix})
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  return parts.isEmpty() ? r.Name2.trimmed() : parts.join(QLatin1Char(' '));
}

// The payer's recipient of the TIN as he is kept cannot have this return
// type (its lists leave him out): the user is told why, and what he types
// here is another recipient.
void frmEmployees::TellKnownNotListed(const payees::PayeeRecord &known, const QString &tin, const QString &form) {
  const QString who = payees::ListedRecipientsAre(request_.formCode);
  const QString why = who.isEmpty() ? QStringLiteral("the recipients listed for a %1 leave this one out").arg(form)
                                    : QStringLiteral("a %1 is for %2").arg(form, who);
  prompt::msgBox(QStringLiteral("%1, a recipient of this payer, has the TIN %2, but a %3 cannot be started for the "
                                "recipient on file: %4.\n\nTo start the %3, change the recipient under Manage Payers & "
                                "Recipients. To add another recipient with the same TIN, type the other recipient's names "
                                "here.")
                     .arg(ShownName(known), tin, form, why),
                 prompt::OKOnly | prompt::Information, kTitle);
}

void frmEmployees::FillFromLookup(const payees::PayeeRecord &fill, bool withCountry) {
  // A stored recipient's texts whole, whatever their boxes take when typed.
  dialogs::ShowWhole(txtLName, fill.LName);
  dialogs::ShowWhole(txtFName, fill.FName);
  dialogs::ShowWhole(txtMI, fill.MName);
  dialogs::ShowWhole(txtSuffix, fill.Suffix);
  dialogs::ShowWhole(txtName2, fill.Name2);
  dialogs::ShowWhole(txtAddress1, fill.Address1);
  dialogs::ShowWhole(txtAddress2, fill.Address2);
  dialogs::ShowWhole(txtCity, fill.City);
  dialogs::ShowWhole(cboState, fill.State);
  dialogs::ShowWhole(txtZip, fill.Zip);
  if (!withCountry) return;
  txtForeignProvince->setText(fill.Province);
  txtForeignPostal->setText(fill.PostalCode);
  txtCountryCode->setText(fill.CountryCode);
  txtCountryName->setText(fill.CountryName);
  const Kind kind = AddressKind();
  if (kind != Kind::US) {
    SelectCountry(fill.CountryCode, fill.CountryName);
    dialogs::ShowWhole(txtPostal, fill.PostalCode);
  }
  ArrangeAddress(kind);
  if (kind == Kind::Canada) {
    cboProvince->setEnabled(true);
    if (cboProvince->findText(fill.Province, Qt::MatchFixedString) < 0 && !fill.Province.isEmpty())
      cboProvince->addItem(fill.Province);
    cboProvince->setCurrentIndex(cboProvince->findText(fill.Province, Qt::MatchFixedString));
  } else if (kind == Kind::Foreign) {
    txtLocale->setText(fill.Province);
  }
  SetZipLabel();
}

void frmEmployees::optEIN_Click() {
  const QString text = txtSSN->text();
  if (text.isEmpty() || text == payers::kAppliedFor) return;
  txtSSN->setText(richconst::FormatEIN(QString(text).remove(QLatin1Char('-'))));
}

void frmEmployees::optSSN_Click() {
  const QString text = txtSSN->text();
  if (text.isEmpty()) return;
  if (text == payers::kAppliedFor) {
    optEIN->setChecked(true);
    return;
  }
  txtSSN->setText(richconst::FormatSSN(QString(text).remove(QLatin1Char('-'))));
}

void frmEmployees::cboState_Click() { AutoComplete(cboState); }

void frmEmployees::cboState_LostFocus() {
  cboState_Click();
  const QString state = cboState->currentText();
  if (state.isEmpty()) return;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  if (known) return;
  prompt::msgBox(kMsgProperState, prompt::OKOnly | prompt::Information, kTitle);
  QTimer::singleShot(0, cboState, [this] { cboState->setFocus(); });
}

}  // namespace payees_ui
