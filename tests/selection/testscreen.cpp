/*
 * Stands in for a form screen and keeps a log of what the selection window asks of it. A payee
 * without a return arrives through ShowNew and a stored return through Show; typing then sets
 * changed, DataEditted asks about it, and Write stores the boxes in the real tables. Two pieces of
 * state tie these together: keyTin, the TIN under which Update looks for the stored row, and the
 * visibility of lblTaxCount, which SaveNewEmp reads. The logged names are fixed strings that the
 * tests compare in order, and some differ from the method's own name.
 */
#include "testscreen.h"

#include <QFormLayout>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "payees/payeerecord.h"
#include "payers/payerrecord.h"
#include "work/factguard.h"
#include "worksession/session.h"
#include "platform/prompt.h"
#include "work/records.h"

namespace {

QLineEdit *AddBox(QFormLayout *form, QWidget *parent, const char *name) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  form->addRow(QString::fromLatin1(name), box);
  return box;
}

// Empty or non-numeric text gives 0.
int IntOf(const QString &text) { return text.trimmed().toInt(); }

}  // namespace

// The result of Find is dereferenced at once, so the form code must be one the form table knows.
TestScreen::TestScreen(const QString &formCode)
    : type(*formtable::Find(formCode)) {
  setObjectName(QStringLiteral("frm") + formCode);
  auto *form = new QFormLayout(this);
  txt_EE_SSN = AddBox(form, this, "txt_EE_SSN");
  txtFirst = AddBox(form, this, "txtFirst");
  txtLast = AddBox(form, this, "txtLast");
  txtPayer = AddBox(form, this, "txtPayer");
  txtAcct = AddBox(form, this, "txtAcct");
  txtAmount = AddBox(form, this, "txtAmount");
  txtVoid = AddBox(form, this, "txtVoid");
  txtCorrected = AddBox(form, this, "txtCorrected");
  txtIndex = AddBox(form, this, "txtIndex");
  lblIDClient = AddBox(form, this, "lblIDClient");
  txtCompanyID = AddBox(form, this, "txtCompanyID");
  txtPersID = AddBox(form, this, "txtPersID");
  lblTaxCount = new QLabel(this);
  // Hidden explicitly, because SaveNewEmp asks isHidden, which reports the label's own state even
  // while the screen is not shown.
  lblTaxCount->hide();
  form->addRow(lblTaxCount);
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdCompPrint = new QPushButton(QStringLiteral("Print"), this);
  form->addRow(cmdClose, cmdCompPrint);
  // textEdited comes from typing and not from setText, so loading a return does not count as an
  // edit. Without a TIN on the screen there is nothing to save, and typing leaves changed false.
  for (QLineEdit *box : {txtAcct, txtAmount})
    connect(box, &QLineEdit::textEdited, this, [this] { changed = !txt_EE_SSN->text().isEmpty(); });
}

void TestScreen::ShowCount(Counting what) {
  switch (what) {
    case Counting::Count: TaxCount(); return;
    case Counting::Hide: HideAmount(); return;
    case Counting::MarkNew: break;
  }
  // For a type without a count group the label stays as it is. Where it is shown, SaveNewEmp no
  // longer takes the payee for a new one and keeps the number in txtPersID.
  if (!type.countGroup) return;
  lblTaxCount->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
  lblTaxCount->show();
}

SaveResult TestScreen::Write(Writing what) {
  // The test's screen writes its return and recipient as a type's save does.
  const work::FactWriter writer(work::Scope::Arranging);
  switch (what) {
    case Writing::Insert: return Insert() ? SaveResult::Saved : SaveResult::NothingKept;
    case Writing::Update: return Update();
    case Writing::SaveNew: return SaveNewEmp();
    // Deleting writes nothing here and reports Saved.
    case Writing::Delete: break;
  }
  return SaveResult::Saved;
}

// The order matters: Clear empties every box, so payee, return number and index are filled in
// after it. An empty number leaves lblIDClient blank. keyTin is not a box and survives the Clear.
void TestScreen::ShowNew(const payees::PayeeRecord &payee, const QString &number) {
  calls << QStringLiteral("SetSSN ") + payee.SSN;
  keyTin = payee.SSN;
  Clear(Clearing::Every);
  SetInfo(payee);
  if (!number.isEmpty()) lblIDClient->setText(number);
  txtCorrected->setEnabled(true);
  txtIndex->setText(Session() ? Session()->picks().shownIndex : QString());
}

// The argument is ignored; the payer comes from Payer(), as in the other members.
bool TestScreen::ShowPayer(const QString &) {
  calls << QStringLiteral("SetCompInfo");
  return FillPayer();
}

// With the prefix R_, the suffix FNAME gives R_FNAME.
QString TestScreen::Column(const char *suffix) const { return type.payeePrefix() + QString::fromLatin1(suffix); }

void TestScreen::follow(work::WorkInHand *work) {
  // Must come before the base class call, after which Followed() would name the new work and the
  // old one would stay connected to the buttons.
  if (Followed()) disconnect(Followed(), nullptr, this, nullptr);
  FormScreen::follow(work);
  if (!work) return;
  const auto enable = [this](bool entering) {
    cmdClose->setEnabled(!entering);
    cmdCompPrint->setEnabled(!entering);
  };
  connect(work, &work::WorkInHand::enteringChanged, this, enable);
  // Connecting does not report the present state, so the buttons are set once by hand.
  enable(work->entering());
}

void TestScreen::FlashCaption(const QString &caption) {
  calls << QStringLiteral("FlashCaption");
  setWindowTitle(caption);
}

// setText does not send textEdited, so the signal is sent here to make the text count as typed.
void TestScreen::TypeAmount(const QString &text) {
  txtAmount->setText(text);
  emit txtAmount->textEdited(text);
}

// Empties the log as well, so the next call returns what happened since this one.
QStringList TestScreen::TakeCalls() {
  QStringList out = calls;
  calls.clear();
  return out;
}

// The kinds differ in reach. Return empties the marks and the amount, NewReturn the account too,
// and Payee also the person, the index and the payee number while payer, company and return number
// stay. Every empties all boxes and is the one kind that resets changed.
void TestScreen::Clear(Clearing what) {
  switch (what) {
    case Clearing::Every:
      calls << QStringLiteral("Clear");
      for (QLineEdit *box : findChildren<QLineEdit *>()) box->clear();
      lblTaxCount->hide();
      changed = false;
      return;
    case Clearing::Return:
      calls << QStringLiteral("ClearReturn");
      for (QLineEdit *box : {txtVoid, txtCorrected, txtAmount}) box->clear();
      return;
    case Clearing::NewReturn:
      calls << QStringLiteral("ClearTax");
      for (QLineEdit *box : {txtVoid, txtCorrected, txtAmount, txtAcct}) box->clear();
      return;
    case Clearing::Payee: break;
  }
  calls << QStringLiteral("ClearEmp");
  for (QLineEdit *box : {txtVoid, txtCorrected, txtAmount, txt_EE_SSN, txtFirst, txtLast, txtAcct, txtIndex, txtPersID})
    box->clear();
  lblTaxCount->hide();
}

void TestScreen::Show(const work::ReturnDocument &doc) {
  // The TIN the load was given, which the window's pick hands over first.
  if (!doc.heldTin.isEmpty()) {
    calls << QStringLiteral("SetSSN ") + doc.heldTin;
    keyTin = doc.heldTin;
  }
  calls << QStringLiteral("SetLineObj");
  txtCorrected->setEnabled(true);
  txtIndex->setText(Session() ? Session()->picks().shownIndex : QString());
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::Compared,
                     QStringLiteral("SELECT * FROM ") + type.table() + QStringLiteral(" WHERE ") + type.tinColumn +
                         QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                     {keyTin, Key().persId, Payer()}))
    return;
  if (!snap->eof()) {
    txt_EE_SSN->setText(snap->text(type.tinColumn));
    txtFirst->setText(snap->text(Column("FNAME")));
    txtLast->setText(snap->text(Column("LNAME")));
    txtPayer->setText(snap->text(type.payerPrefix() + QStringLiteral("NAME")));
    txtAcct->setText(snap->text(QStringLiteral("ACCT_NO")));
    txtAmount->setText(snap->text(QStringLiteral("BOX1")));
    txtVoid->setText(snap->text(QStringLiteral("VOID")));
    txtCorrected->setText(snap->text(QStringLiteral("CORRECTED")));
    lblIDClient->setText(snap->text(QStringLiteral("ID_CLIENT")));
    txtCompanyID->setText(snap->text(QStringLiteral("COMPFEDID")));
    txtPersID->setText(snap->text(QStringLiteral("PERSID")));
  }
  db().CloseSnap(snap);
  // A freshly loaded return has no edits, so the next pick asks nothing.
  changed = false;
}

// Fills the boxes on Ok and returns false on Failed. Any other status leaves the boxes alone and
// still returns true.
bool TestScreen::FillPayer() {
  const payers::PayerLoad payer = payers::LoadPayer(Payer());
  if (payer.status == result::Status::Ok) {
    txtPayer->setText(payer.record.Name);
    txtCompanyID->setText(QString::number(payer.record.CompanyID));
  }
  return payer.status != result::Status::Failed;
}

void TestScreen::SetInfo(const payees::PayeeRecord &payee) {
  calls << QStringLiteral("SetInfo");
  FillPayer();
  txt_EE_SSN->setText(payee.SSN);
  txtFirst->setText(payee.FName);
  txtLast->setText(payee.LName);
  txtPersID->setText(QString::number(payee.PersID));
  txtAcct->setText(payee.ControlID);
  // Set last, so a payee just shown does not count as edited.
  changed = false;
}

// Adds a row with the keys, the payer's name and the payee's name and TIN. Amount, account and
// marks are left to the Update that SaveNewEmp runs next.
bool TestScreen::Insert() {
  calls << QStringLiteral("Insert");
  const int company = IntOf(txtCompanyID->text());
  const int payee = IntOf(txtPersID->text());
  // The payee's next free return number.
  const QVariant next = db().GetDBHandle()->scalar(
      QStringLiteral("SELECT IFNULL(MAX(CAST(ID_CLIENT AS INTEGER)), 0) + 1 FROM ") + type.table() +
          QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ?"),
      {company, payee});
  // Put in the box before the insert, because both the new row and the later Update take the
  // number from there.
  lblIDClient->setText(next.toString());
  DBBatch batch;
  batch.Run(QStringLiteral("INSERT INTO ") + type.table() + QStringLiteral(" (COMPFEDID, PERSID, ID_CLIENT, ") +
                type.payerPrefix() + QStringLiteral("NAME, ") + type.tinColumn + QStringLiteral(", ") +
                Column("FNAME") + QStringLiteral(", ") + Column("LNAME") +
                QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("Create ") + type.code,
            {company, payee, lblIDClient->text(), txtPayer->text(), txt_EE_SSN->text(), txtFirst->text(),
             txtLast->text()});
  if (!batch.Commit()) {
    prompt::msgBox(QStringLiteral("The return could not be added."), prompt::Exclamation, type.displayName);
    return false;
  }
  return true;
}

SaveResult TestScreen::Update() {
  calls << QStringLiteral("Update");
  // Lets a test act in the middle of a save, before the boxes below are read.
  if (duringUpdate) duringUpdate();
  const PayerId company = Payer();
  const int payee = IntOf(txtPersID->text());
  // An amount of "0" counts as finished because the text is not empty. An empty amount does so
  // only with an X in the corrected box.
  const bool finished = !txtAmount->text().isEmpty() || txtCorrected->text() == QLatin1String("X");
  DBBatch batch;
  // The row is found by keyTin while the new TIN comes from the box, so a corrected TIN still
  // reaches the stored return.
  batch.Run(QStringLiteral("UPDATE ") + type.table() + QStringLiteral(" SET ") + type.tinColumn +
                QStringLiteral(" = ?, ") + Column("FNAME") + QStringLiteral(" = ?, ") + Column("LNAME") +
                QStringLiteral(" = ?, ACCT_NO = ?, BOX1 = ?, VOID = ?, CORRECTED = ?, FINISHED = ? WHERE ") +
                type.tinColumn + QStringLiteral(" = ? AND PERSID = ? AND ID_CLIENT = ? AND COMPFEDID = ?"),
            QStringLiteral("Update ") + type.code,
            {txt_EE_SSN->text(), txtFirst->text(), txtLast->text(), txtAcct->text(), txtAmount->text(),
             txtVoid->text(), txtCorrected->text(), finished ? -1 : 0, keyTin, payee, lblIDClient->text(), company});
  // Runs after the update in the same batch, so a return marked void by this very save goes too,
  // along with the payer's other void rows in this table.
  batch.Run(QStringLiteral("DELETE FROM ") + type.table() + QStringLiteral(" WHERE VOID = 'X' AND COMPFEDID = ?"),
            QStringLiteral("Delete VOID record"), {company});
  // Comes after the delete so that removed returns no longer count: a payee whose sole return was
  // voided gets 0, one with a finished return left gets -1.
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + type.switchColumn() +
                QStringLiteral(" = CASE WHEN EXISTS (SELECT 1 FROM ") + type.table() +
                QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND FINISHED = -1) THEN -1 ELSE 0 END "
                               "WHERE CompanyID = ? AND PersID = ?"),
            QStringLiteral("Update switch"), {company, payee, company, payee});
  // As the data modules do: the write is announced once the unit is kept.
  work::records().returnsWritten(company, type.code);
  if (!batch.Commit()) {
    prompt::msgBox(QStringLiteral("The return could not be saved."), prompt::Exclamation, type.displayName);
    return SaveResult::NothingKept;
  }
  // Reached after a successful commit. When the commit fails, changed stays set and the edits are
  // still asked about.
  changed = false;
  return SaveResult::Saved;
}

SaveResult TestScreen::SaveNewEmp() {
  calls << QStringLiteral("SaveNewEmp");
  const PayerId company = Payer();
  txtCompanyID->setText(QString::number(company));
  const bool fromLists = DeleteDeletes(Session()->mode()) && lblTaxCount->isHidden();
  // A new PERSON row is made when the payee comes from the lists with the count label hidden, or
  // when no payee number is on the screen. Otherwise the return is added to the payee whose number
  // is there.
  if (fromLists || txtPersID->text().isEmpty()) {
    const auto next = payees::NextPersID(company);
    // Without a number nothing has been written yet, so the save can stop here.
    if (!next) return SaveResult::NothingKept;
    txtPersID->setText(QString::number(*next));
    DBBatch batch;
    batch.Run(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("Create PERSON"),
              {company, *next, txt_EE_SSN->text(), txtFirst->text(), txtLast->text()});
    if (!batch.Commit()) {
      prompt::msgBox(QStringLiteral("The recipient could not be added."), prompt::Exclamation, type.displayName);
      return SaveResult::NothingKept;
    }
  }
  if (!Insert()) return SaveResult::NothingKept;
  // Update finds the row by keyTin. It must hold the TIN just inserted, or the update would match
  // no row and the amount would be lost.
  keyTin = txt_EE_SSN->text();
  return Update();
}

// True means the user wants to stay and save, and the caller then gives up the move. With no TIN
// on the screen a pending edit is dropped without a question.
bool TestScreen::DataEditted() {
  calls << QStringLiteral("DataEditted");
  if (txt_EE_SSN->text().isEmpty()) {
    changed = false;
    return false;
  }
  if (!changed) return false;
  QString action = SaveAction(Session()->mode());
  // Gives the question a verb when the session's mode has none.
  if (action.isEmpty()) action = QStringLiteral("Save");
  return prompt::msgBox(UnsavedQuestion(action), prompt::YesNo | prompt::Question, type.displayName) == prompt::Yes;
}

// The outcome is whatever the test put in verifyResult. A refusal tells the user and puts the
// focus in the TIN box.
bool TestScreen::Verify(Checking) {
  calls << QStringLiteral("Verify");
  if (!verifyResult) {
    prompt::msgBox(QStringLiteral("Please check recipient's SSN."), prompt::Exclamation, type.displayName);
    txt_EE_SSN->setFocus();
  }
  return verifyResult;
}

void TestScreen::TaxCount() {
  calls << QStringLiteral("TaxCount");
  const qint64 n = db().GetDBHandle()
                       ->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + type.table() + QStringLiteral(" WHERE ") +
                                    type.tinColumn + QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                                {txt_EE_SSN->text(), IntOf(txtPersID->text()), Payer()})
                       .toLongLong();
  lblTaxCount->setText(QStringLiteral(" This recipient has:  %1 forms. ").arg(n));
  // One return or none hides the label through HideAmount, so the log shows TaxCount followed by
  // HideAmount; two or more show it.
  if (n < 2)
    HideAmount();
  else
    lblTaxCount->show();
  changed = false;
}

// Logs even when the label was already hidden, so the entry records the call and not a visible
// change.
void TestScreen::HideAmount() {
  calls << QStringLiteral("HideAmount");
  lblTaxCount->hide();
}
