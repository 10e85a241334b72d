// The payer screen while the user types: which keys each box takes, the
// as-you-type layout of telephone, ZIP and SSN, the TIN on leaving its box,
// the location-code clash check, the next location code, and the question
// about unsaved edits.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "dialogs/pastenote.h"
#include "payers/payerlist.h"
#include "data/statements.h"
#include "data/processvalues.h"
#include "data/richconst.h"
#include "data/stored.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/payerscreen.h"
#include "platform/prompt.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What a box does with a key while no payer is on the screen.
enum class NoPayer { Message, Silent, EmptyBox, Accept };

}  // namespace

void frmCompany::ConnectChangeHandlers() {
  for (QLineEdit *e : {txtAddress1, txtAddress2, txtCity, txtCoName, txtContactName, txtCSZ, txtEmail, txtName2,
                       txtOfficeCode, txtPhone, txtZip})
    connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  connect(txtTIN, &QLineEdit::textChanged, this, [this](const QString &t) { bChange = t.isEmpty() ? 0 : -1; });
  for (QComboBox *c : {cboCountry, cboKind, cboProvince, cboState, cboType})
    connect(c, &QComboBox::currentTextChanged, this, [this] { MarkChanged(); });
}

void frmCompany::MarkChanged() {
  if (!txtTIN->text().isEmpty()) bChange = -1;
}

void frmCompany::EnableNewAndSave() {
  // Opened from an entry screen the payer can be saved, not used to add
  // another.
  if (opener_ != Opener::EntryScreen) cmdNew->setEnabled(true);
  cmdSave->setEnabled(true);
}

bool frmCompany::eventFilter(QObject *watched, QEvent *event) {
  // The state list's keys and focus reach the list or its edit box.
  if (watched == cboState) watched = cboState->lineEdit();
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto *key = static_cast<QKeyEvent *>(event);
      if (auto *box = qobject_cast<QLineEdit *>(watched)) return KeyPress(box, key);
      break;
    }
    case QEvent::FocusIn: {
      if (auto *box = qobject_cast<QLineEdit *>(watched)) {
        if (box == txtCSZ || box == cboState->lineEdit()) break;
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
      }
      break;
    }
    case QEvent::FocusOut: {
      // Focus that leaves for a message box or a menu is no leaving of the
      // box, and one that leaves for Cancel checks nothing: Cancel leaves.
      const auto reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          QApplication::focusWidget() != cmdClose)
        LostFocus(watched);
      break;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// A key in a box: true when the key is dropped.
bool frmCompany::KeyPress(QLineEdit *box, QKeyEvent *key) {
  const QString typed = key->text();
  if (typed.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
    return false;
  const bool noPayer = payer_ == 0;
  const QChar ch = typed.at(0);
  const bool backspace = ch == QLatin1Char('\b');

  if (box == cboState->lineEdit()) {
    if (ch.isLower()) {
      box->insert(typed.toUpper());
      return true;
    }
    return false;
  }
  // A double quote cannot be stored apart from an apostrophe (the table
  // holds an apostrophe as a double quote), so it is typed as one.
  const bool textBox = box != txtTIN && box != txtPhone && box != txtZip && box != txtSSN;
  if (ch == QLatin1Char('"') && textBox && !(noPayer && box != txtPostal && box != txtLocale)) {
    box->insert(QStringLiteral("'"));
    return true;
  }
  if (box == txtTIN || box == txtPostal) {
    if (box == txtTIN) {
      StopTimer();
      txtTIN->setStyleSheet(QString());
      pnlStatus->clear();
    }
    if (typed != typed.toUpper()) {
      box->insert(typed.toUpper());
      return true;
    }
    return false;
  }

  NoPayer rule = NoPayer::Accept;
  if (box == txtAddress1 || box == txtAddress2 || box == txtCity || box == txtEmail || box == txtOfficeCode ||
      box == txtPhone || box == txtZip || box == txtSSN)
    rule = NoPayer::Message;
  else if (box == txtCoName || box == txtContactName)
    rule = NoPayer::Silent;
  else if (box == txtName2)
    rule = NoPayer::EmptyBox;
  if (noPayer && rule != NoPayer::Accept) {
    if (rule == NoPayer::Message) prompt::msgBox(payers_ui::kNoPayerYet, prompt::Information, payers_ui::kPayerData);
    if (rule == NoPayer::EmptyBox) box->clear();
    return true;
  }

  if (box == txtAddress1 || box == txtCity || box == txtOfficeCode) {
    StopTimer();
    box->setStyleSheet(QString());
    pnlStatus->clear();
  } else if (box == txtCoName) {
    StopTimer();
  } else if (box == txtContactName) {
    pnlStatus->clear();
    StopTimer();
    EnableNewAndSave();
  } else if (box == txtEmail) {
    pnlStatus->clear();
  } else if (box == txtPhone) {
    StopTimer();
    const bool dropped = backspace ? false : FormattedKey(box, typed);
    pnlStatus->clear();
    return dropped;
  } else if (box == txtZip || box == txtSSN) {
    if (box == txtSSN) txtTIN->clear();
    const bool dropped = backspace ? false : FormattedKey(box, typed);
    StopTimer();
    box->setStyleSheet(QString());
    pnlStatus->clear();
    return dropped;
  }
  return false;
}

// Formatted entry: the typed character goes in at the caret, replacing a
// selection, and the whole text is laid out again. Always drops the key.
bool frmCompany::FormattedKey(QLineEdit *box, const QString &typed) {
  const QChar ch = typed.at(0);
  const bool accepted = isDigit(ch) || ch == QLatin1Char('-') ||
                        (box == txtPhone && (ch == QLatin1Char('(') || ch == QLatin1Char(')') || ch == QLatin1Char(' ')));
  if (!accepted) return true;
  const QString t = box->text();
  const int length = int(t.size());
  const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
  const int selected = int(box->selectedText().size());
  QString rest = t;
  const QString before = richconst::TakeLeft(rest, start);
  if (selected > 0) rest = rest.mid(selected);
  const QString joined = before + ch + rest;
  QString formatted = box == txtPhone  ? richconst::FormatPhone(joined)
                      : box == txtZip  ? richconst::FormatZip(joined)
                                       : richconst::FormatSSN(joined);
  if (box->maxLength() > 0 && formatted.size() > box->maxLength()) formatted = formatted.left(box->maxLength());
  dialogs::TellDigitDropped(box, ch, before + rest, formatted, box == txtPhone ? QStringLiteral("The telephone number")
                                                   : box == txtZip ? QStringLiteral("The ZIP code")
                                                                   : QStringLiteral("The TIN"));
  box->setText(formatted);
  box->setCursorPosition(
      std::clamp(int(formatted.size()) - length + start + selected, 0, int(box->text().size())));
  box->deselect();
  return true;
}

void frmCompany::LostFocus(QObject *box) {
  if (box == txtTIN) {
    txtTIN_LostFocus();
  } else if (box == txtPhone) {
    txtPhone_LostFocus();
  } else if (box == txtZip) {
    txtZip_LostFocus();
  } else if (box == txtAddress1 || box == txtCity) {
    static_cast<QWidget *>(box)->setStyleSheet(QString());
  } else if (box == txtContactName) {
    EnableNewAndSave();
  } else if (box == txtOfficeCode) {
    txtOfficeCode_LostFocus();
  } else if (box == cboState->lineEdit()) {
    cboState_LostFocus();
  }
}

void frmCompany::txtTIN_LostFocus() {
  const QString text = txtTIN->text();
  switch (richconst::ReadTypedTin(text)) {
    case richconst::TinTyped::Empty: return;
    case richconst::TinTyped::AppliedFor:
      // The user's own words: the TIN has been applied for.
      txtTIN->setText(payers::kAppliedFor);
      txtSSN->clear();
      optEIN->setChecked(true);
      cboType->setEnabled(false);
      cboKind->setEnabled(false);
      chkSelComp->setChecked(false);
      return;
    case richconst::TinTyped::Refused:
      // A mistyped TIN stays as typed for the user to correct.
      richconst::ShowTinRefused();
      return;
    case richconst::TinTyped::Number: break;
  }
  if (optEIN->isChecked()) {
    txtSSN->clear();
    txtTIN->setText(richconst::FormatEIN(text));
    if (!richconst::IsValidEINPrefix(txtTIN->text())) {
      richconst::ShowInvalidEIN();
      return;
    }
    cboType->setEnabled(true);
    cboKind->setEnabled(true);
    chkSelComp->setChecked(false);
  } else if (optSSN->isChecked()) {
    txtTIN->setText(richconst::FormatSSN(text));
    if (!richconst::IsValidSSN(txtTIN->text())) {
      richconst::ShowInvalidSSN();
      return;
    }
    chkSelComp->setChecked(true);
    cboType->setEnabled(false);
    cboKind->setEnabled(false);
  }
  StopTimer();
  txtTIN->setStyleSheet(QString());
}

void frmCompany::txtPhone_LostFocus() {
  if (txtPhone->text() == QLatin1String("(")) txtPhone->clear();
  if (!txtPhone->text().isEmpty() && txtPhone->text().size() == 14) txtPhone->setStyleSheet(QString());
}

void frmCompany::txtZip_LostFocus() {
  if (txtZip->text().endsWith(QLatin1Char('-'))) txtZip->setText(txtZip->text().chopped(1));
  txtZip->setStyleSheet(QString());
}

void frmCompany::cboState_LostFocus() {
  cboState->setStyleSheet(QString());
  cboState->setEditText(cboState->currentText().toUpper());
  cboState_Click();
  const QString state = cboState->currentText();
  if (state.isEmpty() || payers_ui::IsKnownState(state)) return;
  prompt::msgBox(payers_ui::kProperState, prompt::Information, payers_ui::kPayerData);
  cboState->setFocus();
}

void frmCompany::txtOfficeCode_LostFocus() {
  const QString code = txtOfficeCode->text();
  if (code.isEmpty() || code == strOldOfficeCode) return;
  const QString tin = txtTIN->text();
  // The TIN is compared where the payer row keeps it: an EIN in COMP_ID,
  // an SSN or "APPLIED FOR" in E_SSN.
  const auto clash = payerlist::OfficeCodeElsewhere(
      {code, txtCoName->text(), txtName2->text(), tin,
       optEIN->isChecked() && tin != payers::kAppliedFor ? payerlist::TinColumn::Ein : payerlist::TinColumn::Ssn,
       txtAddress1->text()});
  if (!clash || !*clash) return;
  prompt::msgBox(
      QStringLiteral("This location code is associated with another payer.  Please choose a different location code."),
      prompt::Information, payers_ui::kPayerData);
  txtOfficeCode->setFocus();
}

QString frmCompany::NextOfficeCode() const {
  const QString tin = txtTIN->text();
  std::optional<payerlist::TinColumn> column;
  if (optEIN->isChecked())
    column = tin == payers::kAppliedFor ? payerlist::TinColumn::Ssn : payerlist::TinColumn::Ein;
  else if (optSSN->isChecked())
    column = payerlist::TinColumn::Ssn;
  if (!column) return QStringLiteral("0001");
  const auto highest = payerlist::HighestOfficeCode(*column, tin);
  if (!highest || highest->isEmpty()) return QStringLiteral("0001");
  return richconst::IncrementAlphaNum(*highest);
}

bool frmCompany::DataEditted() {
  if (txtTIN->text().isEmpty()) bChange = 0;
  if (bChange != -1) return false;
  return prompt::msgBox(QStringLiteral("you have unsaved data.  Click Save on the form screen to save your data and "
                                       "continue."),
                        prompt::YesNo | prompt::Question, payers_ui::kPayerData) == prompt::Yes;
}
