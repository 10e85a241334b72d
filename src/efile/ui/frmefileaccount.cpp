/*
 * Leads the user to an e-file account through three pages of one modal dialog: e-mail and
 * password, personal details, confirmation. iStep holds the page (-1, 0 or 1), and the button
 * handlers choose what to do from it and from the buttons' captions. The first page asks the
 * service for an existing account; one that is found is kept in the file and ends the dialog,
 * otherwise the details are checked, stored and sent to create one. The user ID from the service's
 * reply is kept in txtUserID and handed to the e-file window at the end.
 */
#include "efile/ui/frmefileaccount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/richconst_format.h"
#include "efile/service/accountrequest.h"
#include "efile/service/servicesite.h"
#include "efile/ui/efileui.h"
#include "efile/ui/frmefilemsg.h"
#include "efile/ui/frmtaxefile.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "dialogs/windows.h"
#include "payers/payerlist.h"
#include "payers/payerrecord.h"
#include "payers/ui/seams.h"
#include "platform/modal.h"
#include "worksession/ui/workcontext.h"
#include "platform/prompt.h"

namespace efile_ui {

namespace {

const QString kContinue = QStringLiteral("Continue to Next Step");
const QString kBack = QStringLiteral("Back to Previous Step");
const QString kCreate = QStringLiteral("Create Account");
// This caption is also a state: cmdNext_Click knows a finished account by it, so the button must
// be given this very constant.
const QString kEfileMyForms = QStringLiteral("E-file My Forms");
const QString kPasswordMessage = QStringLiteral(
    "Your password must contain between 6 and 14 characters.  \r\nOnly letters, numbers, and the underscore character "
    "are allowed.");

// The focus moves only after the message has been answered; with no box given it is left alone.
void error(const QString &text, const QString &title, QWidget *focus = nullptr) {
  prompt::msgBox(text, prompt::OKOnly | prompt::Critical, title);
  if (focus) focus->setFocus();
}

// Telephone and ZIP boxes: what is typed is laid out again from its digits;
// a deletion is left as it is.
void formatAsTyped(QLineEdit *box, QString (*format)(const QString &)) {
  // The text before the latest edit has to outlive this call and be changed by the edit handler,
  // so it lives on the heap and is freed with the box.
  auto *previous = new QString;
  QObject::connect(box, &QObject::destroyed, [previous] { delete previous; });
  // textEdited comes from the user's edits only, so the setText below does not call this handler
  // again.
  QObject::connect(box, &QLineEdit::textEdited, box, [box, format, previous](const QString &text) {
    // A shorter text means a deletion. When the dash of "12345-" is deleted, "12345" is shorter
    // than before and stays; laid out again it would get its dash back at once and the user could
    // never remove it.
    if (text.size() >= previous->size()) {
      // The cursor stands just behind what was typed, so the character before it is the new one.
      // It has to be read before setText moves the cursor.
      const int at = box->cursorPosition() - 1;
      if (at >= 0 && at < text.size()) dialogs::TellDigitDropped(box, text.at(at), *previous, format(text), QString());
      box->setText(format(text));
      box->setCursorPosition(int(box->text().size()));
    }
    *previous = box->text();
  });
}

// Cut at 14 characters, the least length ValidateAccountFields accepts for a phone.
QString phone(const QString &t) { return richconst::FormatPhone(t).left(14); }
// Keeps at most nine digits: "1234" stays as it is, "12345" becomes "12345-" and "123456789"
// becomes "12345-6789". The bare dash after five digits is taken off by the callers once the entry
// is complete.
QString zip(const QString &t) {
  const QString d = richconst::DigitsOnly(t).left(9);
  return d.size() < 5 ? d : d.left(5) + QLatin1Char('-') + d.mid(5);
}

}  // namespace

frmEfileAccount::frmEfileAccount(PayerId payer, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEfileAccount"));
  setModal(true);
  // The order counts: the controls must exist before Form_Load fills them, and the stored account
  // goes in before the payer, whose texts enter only what is still empty.
  BuildControls();
  Form_Load();
  FillFromPayer(payer);
}

void frmEfileAccount::Run(PayerId payer) {
  // Zero or less means no payer was named, and the one in work at the main window stands in. If
  // the file then offers several payers or none, the dialog opens without one and FillFromPayer
  // leaves the boxes alone.
  if (payer <= 0)
    if (const WorkContext *work = WorkContext::Of(dialogs::FindWindow(QStringLiteral("frmMain")))) payer = work->payer();
  // With none in work, the file's one payer is the only one it can be.
  if (payer <= 0)
    if (const auto keys = payerlist::Keys(); keys && keys->size() == 1) payer = keys->front();
  // Owned by the main window, the account's pages stand over it and over
  // the e-file guide beside the work, whole, and hand the clicks back to it
  // when they close.
  frmEfileAccount w(payer, dialogs::FindWindow(QStringLiteral("frmMain")));
  // The dialog is a local object, so it and its controls end with this call; nothing may hold on
  // to them afterwards.
  platform::RunModal(w);
}

// All three pages are built at once in one column and ShowStep shows one of them, so what was
// typed on a page is still there when the user comes back to it.
void frmEfileAccount::BuildControls() {
  auto *v = new QVBoxLayout(this);
  // As tall as the page shown needs: a note is never cut.
  v->setSizeConstraint(QLayout::SetMinimumSize);
  // The limit governs typing. ShowWhole may put in a longer stored text, which Fits later measures
  // against the same limit.
  auto edit = [this](QWidget *parent, const char *name, int maxLength) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    // A paste the limit cuts, or a key typed into a full box, is told.
    dialogs::TellCutPastes(e, QString());
    return e;
  };
  picUserAccount = new QWidget(this);
  // The notes stand above and below the form's rows, full width.
  auto *page1 = new QVBoxLayout(picUserAccount);
  page1->setContentsMargins(0, 0, 0, 0);
  auto *s1 = new QFormLayout;
  auto *intro = new QLabel(QStringLiteral("Please enter a valid email address and a password below.  Only letters, "
                                          "numbers, and the underscore character \"_\" are allowed."),
                           picUserAccount);
  intro->setWordWrap(true);
  page1->addWidget(intro);
  page1->addLayout(s1);
  txtEmail = edit(picUserAccount, "txtEmail", 40);
  txtPassword = edit(picUserAccount, "txtPassword", 14);
  txtConfirmPassword = edit(picUserAccount, "txtConfirmPassword", 14);
  // The star also accepts an empty text. That matters because a line edit with a validator sends
  // editingFinished only for acceptable input, and leaving the password box is what enables Next.
  // The least length is therefore tested in passwordLeft and checkStep1, not here.
  const auto *allowed = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), this);
  for (QLineEdit *p : {txtPassword, txtConfirmPassword}) {
    p->setEchoMode(QLineEdit::Password);
    p->setValidator(allowed);
  }
  s1->addRow(QStringLiteral("Email:  "), txtEmail);
  s1->addRow(QStringLiteral("Password:  "), txtPassword);
  s1->addRow(QStringLiteral("Confirm Password:  "), txtConfirmPassword);
  chkPass = new QCheckBox(QStringLiteral("Show password"), picUserAccount);
  chkPass->setObjectName(QStringLiteral("chkPass"));
  s1->addRow(chkPass);
  auto *important = new QLabel(QStringLiteral("IMPORTANT: For security reasons, the ONLY way you can retrieve your password, "
                                              "after you create an account is via the email address you provided above.  "
                                              "Keep your password in a SAFE PLACE!"),
                               picUserAccount);
  important->setWordWrap(true);
  page1->addWidget(important);
  v->addWidget(picUserAccount);

  picUserInfo0 = new QWidget(this);
  auto *s2 = new QFormLayout(picUserInfo0);
  lblHeader = new QLabel(QStringLiteral("<b>Account Information</b>"), picUserInfo0);
  s2->addRow(lblHeader);
  s2->addRow(new QLabel(QStringLiteral("Please fill out the following information.  Required fields are in <b>Bold.</b>"),
                        picUserInfo0));
  lblUserEmail = new QLabel(picUserInfo0);
  lblUserEmail->setObjectName(QStringLiteral("lblUserEmail"));
  s2->addRow(QStringLiteral("Email:  "), lblUserEmail);
  auto row = [&](const QString &caption, QWidget *w, bool required) {
    auto *l = new QLabel(caption, picUserInfo0);
    if (required) l->setStyleSheet(QStringLiteral("font-weight: bold"));
    s2->addRow(l, w);
  };
  // No limit on this page is wider than its column in EfileAccount, which refuses longer texts:
  // the names use all 40 characters, the company 38 of 40, the city 29 of 40. Widen a box only
  // together with its column.
  txtFName = edit(picUserInfo0, "txtFName", 40);
  txtLName = edit(picUserInfo0, "txtLName", 40);
  txtCompany = edit(picUserInfo0, "txtCompany", 38);
  txtAddress1 = edit(picUserInfo0, "txtAddress1", 39);
  txtAddress2 = edit(picUserInfo0, "txtAddress2", 39);
  txtCity = edit(picUserInfo0, "txtCity", 29);
  cboState = new QComboBox(picUserInfo0);
  cboState->setObjectName(QStringLiteral("cboState"));
  cboState->setEditable(true);
  // A typed text must not join the list: stateLeft takes whatever the list holds as a proper
  // state, so an inserted entry would approve itself.
  cboState->setInsertPolicy(QComboBox::NoInsert);
  txtZip = edit(picUserInfo0, "txtZip", 10);
  txtPhone = edit(picUserInfo0, "txtPhone", 15);
  txtPhoneExt = edit(picUserInfo0, "txtPhoneExt", 10);
  txtFax = edit(picUserInfo0, "txtFax", 15);
  row(QStringLiteral("First Name:  "), txtFName, true);
  row(QStringLiteral("Last Name:  "), txtLName, true);
  row(QStringLiteral("Company:  "), txtCompany, false);
  row(QStringLiteral("Address Line 1:  "), txtAddress1, true);
  row(QStringLiteral("Address Line 2:  "), txtAddress2, false);
  row(QStringLiteral("City:  "), txtCity, true);
  row(QStringLiteral("State:  "), cboState, true);
  row(QStringLiteral("Zip code:  "), txtZip, true);
  row(QStringLiteral("Phone:  "), txtPhone, true);
  row(QStringLiteral("Phone Ext.:  "), txtPhoneExt, false);
  row(QStringLiteral("Fax:  "), txtFax, false);
  v->addWidget(picUserInfo0);

  // The labels of this page only repeat the boxes of the page before; cmdNext_Click copies the
  // texts over just before it is shown.
  picUserInfo1 = new QWidget(this);
  auto *s3 = new QFormLayout(picUserInfo1);
  Label33 = new QLabel(picUserInfo1);
  Label33->setObjectName(QStringLiteral("Label33"));
  s3->addRow(Label33);
  lblAccountMsg = new QLabel(picUserInfo1);
  lblAccountMsg->setObjectName(QStringLiteral("lblAccountMsg"));
  lblAccountMsg->setWordWrap(true);
  s3->addRow(lblAccountMsg);
  auto value = [&](const QString &caption, const char *name) {
    auto *l = new QLabel(picUserInfo1);
    l->setObjectName(QLatin1String(name));
    s3->addRow(caption, l);
    return l;
  };
  lblFirstName = value(QStringLiteral("First Name:  "), "lblFirstName");
  lblLastName = value(QStringLiteral("Last Name:  "), "lblLastName");
  lblCompany = value(QStringLiteral("Company:  "), "lblCompany");
  lblAddress1 = value(QStringLiteral("Address Line 1:  "), "lblAddress1");
  lblAddress2 = value(QStringLiteral("Address Line 2:  "), "lblAddress2");
  lblCity = value(QStringLiteral("City:  "), "lblCity");
  lblState = value(QStringLiteral("State:  "), "lblState");
  lblZipcode = value(QStringLiteral("Zip code:  "), "lblZipcode");
  lblPhone = value(QStringLiteral("Phone:  "), "lblPhone");
  lblPhoneExt = value(QStringLiteral("Phone Ext.:  "), "lblPhoneExt");
  lblFax = value(QStringLiteral("Fax:  "), "lblFax");
  lblEmail = value(QStringLiteral("Email:  "), "lblEmail");
  auto *cost = new QLabel(kFeeNote, picUserInfo1);
  cost->setWordWrap(true);
  s3->addRow(cost);
  v->addWidget(picUserInfo1);

  auto *buttons = new QHBoxLayout;
  cmdPrevious = new QPushButton(QStringLiteral("Cancel"), this);
  cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
  cmdNext = new QPushButton(kContinue, this);
  cmdNext->setObjectName(QStringLiteral("cmdNext"));
  // Buttons in a QDialog are auto-default otherwise, and Enter in a text box would press one of
  // them. With this off, Enter only finishes the box and the page stays.
  cmdNext->setAutoDefault(false);
  cmdPrevious->setAutoDefault(false);
  buttons->addWidget(cmdPrevious);
  buttons->addStretch(1);
  buttons->addWidget(cmdNext);
  v->addLayout(buttons);

  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
  connect(chkPass, &QCheckBox::toggled, this, [this](bool show) {
    for (QLineEdit *p : {txtPassword, txtConfirmPassword}) p->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
  });
  connect(txtPassword, &QLineEdit::editingFinished, this, [this] { passwordLeft(); });
  // Next starts disabled. Leaving the password box enables it, and so does leaving this one when
  // both hold something.
  connect(txtConfirmPassword, &QLineEdit::editingFinished, this, [this] {
    if (!txtConfirmPassword->text().trimmed().isEmpty() && !txtPassword->text().trimmed().isEmpty())
      cmdNext->setEnabled(true);
  });
  formatAsTyped(txtPhone, phone);
  formatAsTyped(txtFax, phone);
  formatAsTyped(txtZip, zip);
  for (QLineEdit *p : {txtPhone, txtFax})
    connect(p, &QLineEdit::editingFinished, p, [p] {
      // A bracket alone is left over from the layout and is no number. Cleared, a phone without
      // digits is reported as required rather than invalid, and an unused fax stays empty.
      if (p->text() == QLatin1String("(")) p->clear();
    });
  connect(txtZip, &QLineEdit::editingFinished, txtZip, [this] {
    // A code of five digits sheds the dash the layout gave it. Left in, "12345-" would count six
    // characters, and ValidateAccountFields refuses lengths from 6 to 9.
    if (txtZip->text().endsWith(QLatin1Char('-'))) txtZip->setText(txtZip->text().chopped(1));
  });
  // A combo box has no editingFinished of its own, so its line edit is watched.
  connect(cboState->lineEdit(), &QLineEdit::editingFinished, this, [this] { stateLeft(); });
}

void frmEfileAccount::Form_Load() {
  // The blank entry takes place 0, so a new account starts without a state. stateLeft counts on
  // it: its search begins at 1 and it takes only a place above 0 as a state.
  cboState->addItem(QString());
  (void)rowwalk::Each(QStringLiteral("SELECT DISTINCT State FROM States WHERE State IS NOT NULL ORDER BY State"), {},
                      [this](const sql::ForwardCursor &row) { cboState->addItem(row.text(0)); });
  cboState->setCurrentIndex(0);
  created = false;
  LoadEfileAccount();
  ShowStep(-1);
  // This is the one place that disables Next. ShowStep enables it for the details page, and it
  // stays enabled when the user goes back to the first.
  cmdNext->setEnabled(false);
}

void frmEfileAccount::LoadEfileAccount() {
  const auto d = efileservice::LoadEfileAccount();
  // Without a stored account the boxes stay empty, which leaves them open to the payer's texts.
  if (!d) return;
  // The stored account's texts whole, whatever their boxes take when typed.
  dialogs::ShowWhole(txtFName, d->firstName);
  dialogs::ShowWhole(txtLName, d->lastName);
  dialogs::ShowWhole(txtCompany, d->company);
  dialogs::ShowWhole(txtAddress1, d->address1);
  dialogs::ShowWhole(txtAddress2, d->address2);
  dialogs::ShowWhole(txtCity, d->city);
  dialogs::ShowWhole(cboState, d->state);
  dialogs::ShowWhole(txtZip, d->zip);
  dialogs::ShowWhole(txtPhone, d->phone);
  dialogs::ShowWhole(txtPhoneExt, d->phoneExt);
  dialogs::ShowWhole(txtFax, d->fax);
  dialogs::ShowWhole(txtEmail, d->email);
  lblUserEmail->setText(d->email);
}

void frmEfileAccount::FillFromPayer(PayerId payer) {
  if (payer <= 0) return;
  const payers::PayerLoad load = payers::LoadPayer(payer);
  // A payer that cannot be loaded is no error here: the user types the details himself.
  if (load.status != result::Status::Ok) return;
  const payers::PayerRecord &p = load.record;
  // Whole: a text longer than the service takes is for the user to shorten
  // (or the service to refuse in its own words), never cut unseen.
  const auto fill = [](QLineEdit *box, const QString &text) {
    // Only an empty box is filled, or one holding nothing but blanks, so the stored account's
    // texts are kept.
    if (box->text().trimmed().isEmpty()) dialogs::ShowWhole(box, text.trimmed());
  };
  // The contact's last word is his last name, the words before it his first.
  const QStringList contact = p.ContactName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Both name boxes must be empty, or a stored first name could end up beside the contact's last
  // name. A contact of three words puts the last into txtLName and the first two, joined by a
  // blank, into txtFName; a single word fills the last name and leaves the first empty.
  if (txtFName->text().trimmed().isEmpty() && txtLName->text().trimmed().isEmpty() && !contact.isEmpty()) {
    fill(txtLName, contact.back());
    fill(txtFName, contact.mid(0, contact.size() - 1).join(QLatin1Char(' ')));
  }
  fill(txtCompany, p.Name);
  fill(txtAddress1, p.Address1);
  fill(txtAddress2, p.Address2);
  fill(txtCity, p.City);
  if (cboState->currentText().trimmed().isEmpty() && !p.State.trimmed().isEmpty())
    dialogs::ShowWhole(cboState, p.State.trimmed().toUpper());
  // Laid out as typed there, without the dash of a ZIP code of five digits.
  if (QString z = zip(p.Zip); !z.isEmpty()) fill(txtZip, z.endsWith(QLatin1Char('-')) ? z.chopped(1) : z);
  if (!p.Telephone.trimmed().isEmpty()) fill(txtPhone, phone(p.Telephone));
  fill(txtEmail, p.Email);
  // The details page shows the e-mail as a label, which follows the box here only when the stored
  // account gave it none.
  if (lblUserEmail->text().isEmpty()) lblUserEmail->setText(txtEmail->text());
}

// Besides choosing the page this sets the captions, and cmdPrevious_Click decides by them. Every
// visit sets them again, so going back from the last page turns the create button into the
// continue button.
void frmEfileAccount::ShowStep(int step) {
  iStep = step;
  picUserAccount->setVisible(step == -1);
  picUserInfo0->setVisible(step == 0);
  picUserInfo1->setVisible(step == 1);
  switch (step) {
    case -1:
      setWindowTitle(QStringLiteral("Create E-File Account"));
      cmdPrevious->setText(QStringLiteral("Cancel"));
      cmdNext->setText(kContinue);
      break;
    case 0:
      setWindowTitle(QStringLiteral("Create Account Step 2"));
      cmdPrevious->setText(kBack);
      cmdNext->setText(kContinue);
      cmdNext->setEnabled(true);
      lblUserEmail->setText(txtEmail->text());
      break;
    default:
      setWindowTitle(QStringLiteral("Create Account Step 3"));
      cmdPrevious->setText(kBack);
      cmdNext->setText(kCreate);
      Label33->setText(QStringLiteral("Account Setup - Confirm"));
      lblAccountMsg->setText(QStringLiteral("Please take a moment to confirm the following information then click "
                                            "<b>Create Account</b>."));
      break;
  }
  // Each page at its own size, in the middle of the main window: clear of
  // the e-file guide at its right edge, and nothing left spread over the
  // room a larger page took.
  if (QLayout *l = layout()) l->activate();
  // The size hint describes the page shown only after the layout has taken in which pages are
  // hidden, and the centring below needs the final size.
  adjustSize();
  if (const QWidget *owner = parentWidget()) {
    // The owner's area is taken in screen coordinates because a window of its own is moved in
    // those. With an owner of 1000 by 800 at (100, 50) the centre is (599, 449), and a dialog of
    // 400 by 300 goes to (399, 299).
    const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

// The texts go in by position, so this list must keep the order of AccountData's members; a swap
// of two texts would still compile. They are taken as they stand, untrimmed. The password is not
// among them and is handed to the requests separately.
efileservice::AccountData frmEfileAccount::Entered() const {
  return {txtFName->text(), txtLName->text(), txtCompany->text(), txtAddress1->text(), txtAddress2->text(),
          txtCity->text(),  cboState->currentText(), txtZip->text(), txtPhone->text(), txtPhoneExt->text(),
          txtFax->text(),   txtEmail->text()};
}

void frmEfileAccount::passwordLeft() {
  const QString p = txtPassword->text().trimmed();
  // An empty password is passed over, so the user can leave the box without a message. Next is
  // enabled even after a short one, since checkStep1 tests the length again on the click.
  if (!p.isEmpty() && p.size() < 6) error(kPasswordMessage, QStringLiteral("Password Error"), txtPassword);
  cmdNext->setEnabled(true);
}

void frmEfileAccount::stateLeft() {
  QString text = cboState->currentText().toUpper();
  // An empty state is let go here; ValidateAccountFields asks for it later.
  if (text.isEmpty()) return;
  // The search starts behind the blank entry, and the first state that begins with the typed text
  // wins. The list is sorted, so with CA, CO and CT in it a typed "c" becomes CA.
  for (int i = 1; i < cboState->count(); ++i)
    if (cboState->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
      text = cboState->itemText(i);
      break;
    }
  cboState->setEditText(text);
  // findText answers -1 for a text not in the list and 0 for the blank entry, so only a higher
  // place is a state. While stateRefused_ is set a message is already waiting or showing, and no
  // second one is queued.
  if (cboState->findText(text) > 0 || stateRefused_) return;
  // Told once the focus change under way is done, and once: the focus then
  // goes back to the box with its text selected, to be typed over.
  stateRefused_ = true;
  // With the dialog as context the call is dropped if the dialog is destroyed first. The flag
  // falls last, so leaving the box again while the message is up brings no further message.
  QTimer::singleShot(0, this, [this] {
    error(QStringLiteral("Please select a proper state."), QStringLiteral("Error"), cboState);
    cboState->lineEdit()->selectAll();
    stateRefused_ = false;
  });
}

bool frmEfileAccount::checkStep1() {
  // The anchors make the pattern cover the whole text, so a blank before or after the address
  // refuses it. Case is ignored, which is why the classes list capitals only.
  static const QRegularExpression email(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,6}$"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (txtEmail->text().isEmpty()) {
    error(QStringLiteral("Please enter a valid email."), QStringLiteral("Email Error"), txtEmail);
    return false;
  }
  if (!email.match(txtEmail->text()).hasMatch()) {
    error(QStringLiteral("The email you entered is not a valid email."), QStringLiteral("Email Error"), txtEmail);
    return false;
  }
  if (!Fits(txtEmail, QStringLiteral("The email"), QStringLiteral("Email Error"))) return false;
  // Only the lower bound needs a test, as the box stops typing at 14 characters.
  if (txtPassword->text().trimmed().size() < 6) {
    error(kPasswordMessage, QStringLiteral("Password Error"), txtPassword);
    return false;
  }
  if (txtPassword->text() != txtConfirmPassword->text()) {
    error(QStringLiteral("The Password and Confirm Password must match."), QStringLiteral("Password Error"),
          txtConfirmPassword);
    return false;
  }
  return true;
}

bool frmEfileAccount::ValidateAccountFields() {
  // One row per required entry. `box` gets the focus after a message, and null, as for the state,
  // leaves the focus where it is. `bad` judges only the length of the trimmed text.
  struct Check {
    QWidget *box;
    QString text;
    const char *required;
    const char *invalid;
    bool (*bad)(qsizetype);
  };
  // The lengths refused follow from what a complete entry looks like. A zip code has 5 characters,
  // or 10 with its dash and four more digits, so "12345-67" with 8 is refused as unfinished. The
  // rows stand in the order of the page, which is also the order in which they are reported.
  const std::vector<Check> checks{
      {txtFName, txtFName->text().trimmed(), "First Name is required.", "Please enter a valid First Name.",
       [](qsizetype n) { return n == 1; }},
      {txtLName, txtLName->text().trimmed(), "Last Name is required.", "Please enter a valid Last Name.",
       [](qsizetype n) { return n == 1; }},
      {txtAddress1, txtAddress1->text().trimmed(), "Address Line 1 is required.", "Please enter a valid Address Line 1.",
       [](qsizetype n) { return n < 4; }},
      {txtCity, txtCity->text().trimmed(), "City is required.", "Please enter a valid City.",
       [](qsizetype n) { return n < 3; }},
      {nullptr, cboState->currentText().trimmed(), "State is required.", "Please enter a valid State.",
       [](qsizetype n) { return n == 1; }},
      {txtZip, txtZip->text().trimmed(), "Zip Code is required.", "Please enter a valid Zip Code.",
       [](qsizetype n) { return n < 5 || (n >= 6 && n <= 9); }},
      {txtPhone, txtPhone->text().trimmed(), "Phone is required.", "Please enter a valid Phone.",
       [](qsizetype n) { return n < 14; }},
  };
  // When nothing at all is filled in, one message lists all required entries. Otherwise the loop
  // below reports the first one at fault and stops.
  if (std::all_of(checks.begin(), checks.end(), [](const Check &c) { return c.text.isEmpty(); })) {
    QString all;
    for (const Check &c : checks) all += QStringLiteral("* ") + QLatin1String(c.required) + QStringLiteral("\r\n");
    error(all, QStringLiteral("Errors"), txtFName);
    return false;
  }
  for (const Check &c : checks) {
    // Emptiness is tested by itself because `bad` lets a length of 0 pass for the names and the
    // state. It also chooses the message: required for an empty text, invalid for a wrong length.
    if (c.text.isEmpty() || c.bad(c.text.size())) {
      error(QLatin1String(c.text.isEmpty() ? c.required : c.invalid), QStringLiteral("Error"), c.box);
      return false;
    }
  }
  // A text filled in from the payer or the stored account shows whole; the
  // account keeps no more than each box takes when typed.
  const std::pair<QLineEdit *, const char *> sized[] = {
      {txtFName, "The first name"}, {txtLName, "The last name"},  {txtCompany, "The company"},
      {txtAddress1, "Address line 1"}, {txtAddress2, "Address line 2"}, {txtCity, "The city"},
      {txtZip, "The zip code"},     {txtPhone, "The phone"},      {txtPhoneExt, "The phone extension"},
      {txtFax, "The fax"}};
  // The e-mail is not in this list, as checkStep1 has measured it and this page shows it only as a
  // label.
  for (const auto &[box, name] : sized)
    if (!Fits(box, QLatin1String(name), QStringLiteral("Error"))) return false;
  return true;
}

bool frmEfileAccount::Fits(QLineEdit *box, const QString &name, const QString &title) {
  const int limit = dialogs::TypedLimit(box);
  const qsizetype length = box->text().size();
  // A limit of zero or less counts as no limit. The text is measured untrimmed, so blanks at its
  // ends count too: 41 characters in a box of 40 are refused, and the message names both numbers.
  if (limit <= 0 || length <= limit) return true;
  error(QStringLiteral("%1 holds %2 characters; the account takes at most %3. Please shorten it.")
            .arg(name)
            .arg(length)
            .arg(limit),
        title, box);
  return false;
}

// Writes what the boxes hold to the file. On false the user has already been told, so the callers
// simply return and the page stays.
bool frmEfileAccount::StoreAccount() {
  // A write the file refuses is told once, by the failure below.
  const FaultToldBySave told;
  if (efileservice::SaveEfileAccount(Entered())) return true;
  prompt::msgBox(kMsgAccountSaveFailed, prompt::OKOnly | prompt::Critical, windowTitle());
  return false;
}

bool frmEfileAccount::MarkCreated() {
  const FaultToldBySave told;
  // txtUserID must hold the ID from the service's reply by now, because this is what writes it to
  // the file.
  if (!efileservice::SetAccountCreated(txtUserID)) {
    prompt::msgBox(kMsgAccountSaveFailed, prompt::OKOnly | prompt::Critical, windowTitle());
    return false;
  }
  // The menus change only once the file has kept the ID: creating an account is closed and filing
  // is opened. With no hook set they are left as they are.
  if (const auto &set = payers_ui::seams().Main.SetMenuEnabled) {
    set(QStringLiteral("mnuEfileAccount"), false);
    set(QStringLiteral("mnuElectronicFiling"), true);
    set(QStringLiteral("mnuEfileProgress"), false);
    set(QStringLiteral("mnuEfileSite"), false);
  }
  return true;
}

// Asks the service for an account with this e-mail and password. A refused password closes the
// dialog, a found account is kept and closes it too, and anything else leads to the details page.
void frmEfileAccount::Retrieve() {
  const auto ex = efileservice::SendAccountRequest(
      efileservice::RetrieveBody(efileservice::NewRequestGuid(), txtEmail->text(), txtPassword->text()),
      txtPassword->text());
  // This has to come before the way to the details page, or a user with a wrong password would be
  // led on to create an account.
  if (ex.answered && ex.reply.invalidPassword) {
    frmEfileMsg::ShowInvalidPassword(ex.reply.resetLink);
    reject();
    return;
  }
  if (ex.answered && efileservice::Retrieved(ex.reply)) {
    // This path skips the details page, which otherwise stores the boxes, so StoreAccount is
    // called below before MarkCreated.
    txtUserID = ex.reply.userId;
    // The account found is used only once it is kept: a failed write says
    // so and leaves the step to try again.
    if (!StoreAccount() || !MarkCreated()) return;
    // accept() hides the dialog but does not destroy it, so txtUserID can still be read for the
    // e-file window.
    accept();
    frmTaxEfile::Load()->SetUserID(txtUserID);
    return;
  }
  // No answer from the service leads here as well. The user can then fill in the details, and
  // Create reports the failure if the service is still silent.
  ShowStep(0);
}

void frmEfileAccount::Create() {
  // The texts come from the boxes, not from the labels the user has just confirmed; they agree
  // because cmdNext_Click copies them on the way to this page.
  const auto ex = efileservice::SendAccountRequest(
      efileservice::CreateBody(efileservice::NewRequestGuid(), Entered(), txtPassword->text()), txtPassword->text());
  if (!ex.answered) {
    prompt::msgBox(ex.failure, prompt::OKOnly | prompt::Information, QStringLiteral("Create Account"));
    return;
  }
  // The service's own explanation is shown when it gives one, otherwise a general sentence. The
  // page stays, so the user can go back, correct the details and try again.
  if (!efileservice::CreatedAccount(ex.reply)) {
    prompt::msgBox(ex.reply.details.isEmpty() ? QStringLiteral("The e-file service did not create the account.")
                                              : ex.reply.details,
                   prompt::OKOnly | prompt::Critical, QStringLiteral("Create Account"));
    return;
  }
  txtUserID = ex.reply.userId;
  // Created at the service but not kept here: said, and the step stays
  // (the account can be retrieved by its e-mail at step one).
  if (!MarkCreated()) return;
  prompt::msgBox(QStringLiteral("Your account is successfully created."), prompt::OKOnly | prompt::Information,
                 QStringLiteral("Create Account"));
  created = true;
  setWindowTitle(QStringLiteral("Account Created"));
  Label33->setText(QStringLiteral("Account Successfully Created!"));
  lblAccountMsg->setText(QStringLiteral("Your account has been successfully created.  Click <b>E-file My Forms</b> to "
                                        "continue the e-file process."));
  // iStep is still 1 here, so only the new captions change what the buttons do. "Close" ends the
  // dialog, and the caption of Next is tested ahead of iStep; without it another click would send
  // a second request to create the account.
  cmdPrevious->setText(QStringLiteral("Close"));
  cmdNext->setText(kEfileMyForms);
}

void frmEfileAccount::cmdNext_Click() {
  if (cmdNext->text() == kEfileMyForms) {
    accept();
    frmTaxEfile::Load()->SetUserID(txtUserID);
    return;
  }
  switch (iStep) {
    case -1:
      if (checkStep1()) Retrieve();
      break;
    case 0:
      // The details are written to the file before they are confirmed, so after a cancelled or
      // failed creation they fill the boxes the next time. If the check or the write fails, the
      // page stays.
      if (!ValidateAccountFields() || !StoreAccount()) return;
      lblFirstName->setText(txtFName->text());
      lblLastName->setText(txtLName->text());
      lblCompany->setText(txtCompany->text());
      lblAddress1->setText(txtAddress1->text());
      lblAddress2->setText(txtAddress2->text());
      lblCity->setText(txtCity->text());
      lblState->setText(cboState->currentText());
      lblZipcode->setText(txtZip->text());
      lblPhone->setText(txtPhone->text());
      lblPhoneExt->setText(txtPhoneExt->text());
      lblFax->setText(txtFax->text());
      lblEmail->setText(txtEmail->text());
      ShowStep(1);
      break;
    default:
      Create();
      break;
  }
}

void frmEfileAccount::cmdPrevious_Click() {
  // "Cancel" stands only on the first page and "Close" only after an account was created, so the
  // caption settles those two. The back caption is shared by two pages, and there iStep decides.
  const QString caption = cmdPrevious->text();
  if (caption == QLatin1String("Cancel")) {
    txtEmail->clear();
    txtPassword->clear();
    txtConfirmPassword->clear();
    reject();
  } else if (caption == QLatin1String("Close")) {
    accept();
  } else if (iStep == 0) {
    // The e-mail and password are still in their boxes, and Next on that page asks the service
    // again, with a changed e-mail if there is one.
    ShowStep(-1);
  } else if (iStep == 1) {
    ShowStep(0);
  }
}

}  // namespace efile_ui
