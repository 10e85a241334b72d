#include "forms/w2c/frmw2c.h"

#include "forms/formdata/returnsave.h"

#include <QLineEdit>
#include <QTimer>

#include "data/statements.h"
#include "data/richconst.h"
#include "data/richconst_format.h"
#include "data/streetlines.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/w2c/w2cchecks.h"
#include "forms/w2c/w2csave.h"
#include "payees/payeerecord.h"
#include "payers/payerrecord.h"
#include "platform/prompt.h"
#include "work/records.h"
#include "worksession/session.h"

namespace {

using formtable::Source;

const ReturnScreen::Face kFace{
    .windowTitle = QStringLiteral("Tax Form W-2C --- This software does not support E-File for this form type."),
    .instructionsCaption = QStringLiteral("Official W-2C IRS Instructions"),
    .selectorCaption = QStringLiteral("Form #"),
    .countCaption = QStringLiteral("This employee has:  %1 forms."),
    .unknownStateMessage = QStringLiteral("Please select a proper state."),
    .accountDropsApostrophes = false,
    .accountByPayerTin = false,
    // The W-2c's payer block names the employer by its EIN alone.
    .payerTinIsEin = true,
};

const QString kYear = QStringLiteral("2014");

// The TIN boxes regroup their digits as they are typed; the caret keeps its
// place among the digits.
void MakeTinBox(entryscreen::TextBox *box, QString (*format)(const QString &)) {
  entryscreen::ReadTinPastes(box, format == &richconst::FormatEIN ? 0 : -1);
  box->accept = [](QChar c) { return c.isDigit() || c == u'-'; };
  box->refusal = entryscreen::kDigitsOnlyMsg;
  QObject::connect(box, &QLineEdit::textEdited, box, [box, format](const QString &text) {
    const int digitsBefore = int(richconst::DigitsOnly(text.left(box->cursorPosition())).size());
    const QString grouped = format(text);
    if (grouped == text) return;
    box->setText(grouped);
    int at = 0, seen = 0;
    while (at < grouped.size() && seen < digitsBefore)
      if (grouped[at++].isDigit()) ++seen;
    // A hyphen that follows the digit just typed is passed over.
    if (at < grouped.size() && grouped[at] == u'-' && seen == digitsBefore) ++at;
    box->setCursorPosition(at);
  });
}

}  // namespace

std::pair<QString, QString> frmW2C::PairRule(const QString &reported, const QString &correct) {
  const auto above = [](const QString &t) { return entryscreen::AmountOf(t) > 0; };
  const auto empty = [](const QString &t) { return t.trimmed().isEmpty(); };
  std::pair<QString, QString> out{reported, correct};
  if (above(out.second) && empty(out.first)) out.first = QStringLiteral("0.00");
  if (above(out.first) && empty(out.second)) out.second = QStringLiteral("0.00");
  return out;
}

frmW2C::frmW2C(QWidget *parent) : ReturnScreen(QStringLiteral("W2C"), kFace, Deferred{}, parent) {
  Build();
  for (const formtable::Box &b : Def().boxes) {
    // Each correct amount fills the empty side of its pair once it is left.
    if (b.kind == formtable::Kind::Amount && !b.corrects.isEmpty()) {
      auto *correct = qobject_cast<entryscreen::AmountBox *>(Named(b.name));
      QLineEdit *reported = qobject_cast<QLineEdit *>(ColumnBox(b.corrects));
      correct->afterFormat = [correct, reported] {
        const auto [r, c] = PairRule(reported->text(), correct->text());
        reported->setText(r);
        correct->setText(c);
      };
    }
    // Each state is checked; only the correct state takes the payer's state
    // ID number, into the correct state ID box of its line.
    if (b.stateLine && b.kind == formtable::Kind::Code)
      if (auto *state = qobject_cast<entryscreen::TextBox *>(Named(b.name))) {
        QLineEdit *id = nullptr;
        if (!b.corrects.isEmpty())
          for (const formtable::Box &other : Def().boxes)
            if (other.stateLine == b.stateLine && other.kind == formtable::Kind::Text && !other.corrects.isEmpty())
              id = Named(other.name);
        state->onLeave = [this, state, id] { StateLeft(state, id); };
        SetBoxRule(b.name, [this, column = b.column](const formdata::CheckedDocument &d) {
          return StateRefused(d, d.Doc().value(column));
        });
      }
  }
  // Box 9 is kept but never shown.
  for (const char *name : {"txt_9a", "txt_9b"}) {
    Named(QLatin1String(name))->hide();
    Named(QLatin1String(name))->setFocusPolicy(Qt::NoFocus);
  }
  MakeTinBox(qobject_cast<entryscreen::TextBox *>(BoxOf(Source::SSN)), richconst::FormatSSN);
  MakeTinBox(qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtIncorrect_SSN"))), richconst::FormatSSN);
  MakeTinBox(qobject_cast<entryscreen::TextBox *>(BoxOf(Source::FedID)), richconst::FormatEIN);
  // A prompt only: the empty line is what is stored.
  BoxOf(Source::Address2Line)->setPlaceholderText(QStringLiteral("Address 2"));
  auto *ssn = qobject_cast<entryscreen::TextBox *>(BoxOf(Source::SSN));
  ssn->onLeave = [this] { CorrectSsnLeft(); };
  Named(QStringLiteral("txtSuffix"))->setToolTip(QStringLiteral("Suffix"));
  ResetYear();
  // The correction keeps the employer as it was when it was made: a payer
  // saved elsewhere is not shown again.
  disconnect(&work::records(), &work::Records::payerChanged, this, &EntryScreen::PayerSaved);
}

// The employer's and the employee's boxes are typed here: a W-2c keeps the
// names, SSN and EIN of the correction, which edits of the payer and the
// payee do not reach. The Tab key passes the employer's boxes by, which the
// payer's record fills.
QWidget *frmW2C::MakeOwnBox(const formtable::Box &b) {
  const bool employer = b.group == formtable::Group::Payer;
  if (!employer && b.group != formtable::Group::Recipient) return nullptr;
  entryscreen::TextBox *box = MakeText(b.name.toLatin1().constData(), b.maxLength);
  if (employer) box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

void frmW2C::Focus(FocusPoint point) {
  if (point == FocusPoint::NewPayee) return ReturnScreen::Focus(point);
  if (QWidget *year = ColumnBox(QStringLiteral("YR_CORR"))) year->setFocus();
}

// Refused under the form's name, the user sent to the box at fault.
bool frmW2C::Verify(Checking what) {
  if (!VerifyBoxes()) return false;
  if (what == Checking::Entered && !Passes(w2c::CheckNew(Checked(), Payer(), w2c::FurtherCorrection(doc_))))
    return false;
  return Passes(ShownRefused());
}

formdata::ReturnValues frmW2C::Values() const {
  formdata::ReturnValues v = ReturnScreen::Values();
  if (v.PersID <= 0) v.PersID = Key().persId;
  if (v.CompanyID <= 0) v.CompanyID = Payer();
  return v;
}

void frmW2C::Show(const QString &column, const QString &text) {
  doc_.setValue(column, text);
  if (QWidget *box = ColumnBox(column)) ShowQuietly(box, text);
}

void frmW2C::ResetYear() { Show(QStringLiteral("YR_CORR"), kYear); }

// ---- Clears ------------------------------------------------------------------

void frmW2C::ClearReturn() {
  const QString kept = doc_.value(QStringLiteral("YR_CORR"));
  ReturnScreen::ClearReturn();
  Show(QStringLiteral("YR_CORR"), kept);
}

void frmW2C::ClearCorrection() {
  for (const char *column : {"FORM_CORR", "VOID"}) Show(QLatin1String(column), {});
  ResetYear();
  SetChanged(false);
}

void frmW2C::Clear(Clearing what) {
  ReturnScreen::Clear(what);
  if (what == Clearing::Every || what == Clearing::Payee) ClearCorrection();
  if (what == Clearing::Every) HideAmount();
}

// ---- Loading -----------------------------------------------------------------

// The correction of the key, or the payee's with the lowest number (found
// by PERSID, so a corrected SSN or EIN never hides it).
void frmW2C::Show(const work::ReturnDocument &doc) {
  ReturnScreen::Show(doc);
  TaxCount();
}

bool frmW2C::ShowPayer(const QString &) {
  if (Payer() <= 0) return true;
  const payers::PayerLoad load = payers::LoadPayer(Payer());
  if (load.status == result::Status::Failed) return false;
  if (load.status == result::Status::NotFound) return true;
  const payers::PayerRecord &p = load.record;
  QString line = p.City;
  if (!p.State.isEmpty()) line += QStringLiteral(", ") + p.State;
  if (!p.Zip.isEmpty()) line += QLatin1Char(' ') + p.Zip;
  const std::pair<Source, QString> fills[] = {
      {Source::FedID, p.Comp_ID},       {Source::Payer, p.Name},         {Source::Payer2, p.Name2},
      {Source::Address1, p.Address1}, {Source::Address2, p.Address2}, {Source::E_CSZ, richconst::RestoreQuotes(line)},
  };
  for (const auto &[source, text] : fills)
    for (const formtable::Box &b : Def().boxes)
      if (b.source == source) Show(b.column, text);
  doc_.payer = p.CompanyID;
  return true;
}

void frmW2C::SetInfo(const payees::PayeeRecord &payee) {
  // The payee's SSN is what the shared fill selects by.
  doc_.heldTin = payee.SSN;
  ReturnScreen::SetInfo(payee);
  // A new correction has no number until its first save.
  doc_.key.idClient.clear();
  Show(QStringLiteral("FORM_CORR"), {});
  ResetYear();
  SetChanged(false);
}

// ---- The employee's boxes ------------------------------------------------------

// A new employee's SSN that a payee of any payer has fills his name and
// address from the first such payee (by payer and number).
void frmW2C::CorrectSsnLeft() {
  if (!Session() || Session()->mode() != ScreenMode::Entering) return;
  const QString ssn = TextOf(Source::SSN);
  if (ssn.size() != 11) return;
  const payees::PayeeLoad load = payees::LoadFirstPayeeWithTin(ssn);
  const bool found = load.status == result::Status::Ok;
  if (found) {
    const payees::PayeeRecord &p = load.record;
    BoxOf(Source::FName)->setText(p.FName);
    BoxOf(Source::MI)->setText(p.MName);
    BoxOf(Source::LName)->setText(p.LName);
    BoxOf(Source::Suffix)->setText(p.Suffix);
    BoxOf(Source::Address)->setText(p.Address1);
    BoxOf(Source::Address2Line)->setText(p.Address2);
    const QString line = p.City + QStringLiteral(", ") + p.State + QLatin1Char(' ') + p.Zip;
    BoxOf(Source::CSZ)->setText(line.startsWith(u',') ? QString() : line);
  }
  QWidget *next = found ? Named(QStringLiteral("txtIncorrect_SSN")) : static_cast<QWidget *>(BoxOf(Source::FName));
  QTimer::singleShot(0, next, [next] { next->setFocus(Qt::OtherFocusReason); });
}

// A state must be one of the states, once the screen shows an employer or
// an employee. A correct state's empty state ID box takes the payer's
// number for the state (by the payer's key).
// A state the program does not know, once the employer's or the employee's
// number is there (a list that cannot be read lets it pass).
formdata::Refused frmW2C::StateRefused(const formdata::CheckedDocument &d, const QString &state) const {
  if ((d.TextOf(Source::FedID).isEmpty() && d.TextOf(Source::SSN).isEmpty()) || state.isEmpty()) return std::nullopt;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return std::nullopt;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  if (known) return std::nullopt;
  return formdata::Refusal{FaceOf().unknownStateMessage, prompt::Information};
}

void frmW2C::StateLeft(QLineEdit *state, QLineEdit *id) {
  if ((TextOf(Source::FedID).isEmpty() && TextOf(Source::SSN).isEmpty()) || state->text().isEmpty()) return;
  if (RefusedOnLeave(state->objectName())) return;
  if (!id || !id->text().isEmpty()) return;
  Recordset found;
  if (!db().OpenSnap(found, sql::Hold::FirstRow,
                     QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {CompanyKey(), state->text()}))
    return;
  if (!found->eof()) id->setText(found->text(QStringLiteral("StateID")));
  db().CloseSnap(found);
}

// ---- Saves -------------------------------------------------------------------

std::optional<bool> frmW2C::AskCompleted() {
  if (TextOf(Source::Payer).isEmpty() && TextOf(Source::FName).isEmpty()) {
    Msg(QStringLiteral("Please select an employee first."), prompt::Information);
    return std::nullopt;
  }
  return Msg(QStringLiteral("Is this W-2C completed?"), prompt::YesNo | prompt::Question) == prompt::Yes;
}

SaveResult frmW2C::Write(Writing what) {
  switch (what) {
    case Writing::Insert: return InsertW2C() ? SaveResult::Saved : SaveResult::NothingKept;
    case Writing::Update: return UpdateW2C();
    case Writing::SaveNew: return SaveNewEmpW2C();
    case Writing::Delete: break;
  }
  return ReturnScreen::Write(what);
}

bool frmW2C::InsertW2C() {
  formdata::ReturnValues v = Values();
  if (!Kept(w2c::InsertW2C(v))) return false;
  doc_.key.idClient = v.IDClient;
  return true;
}

namespace {

// A second street line alone is the employee's street: moved up in the
// boxes before the save, as every road places it, so the screen shows what
// is kept.
void PlaceStreetBoxes(QWidget *first, QWidget *second) {
  auto *line1 = qobject_cast<QLineEdit *>(first), *line2 = qobject_cast<QLineEdit *>(second);
  if (!line1 || !line2 || !line1->text().trimmed().isEmpty() || line2->text().trimmed().isEmpty()) return;
  const streetlines::Lines placed = streetlines::Placed(line1->text(), line2->text());
  line1->setText(placed.first);
  line2->setText(placed.second);
}

}  // namespace

SaveResult frmW2C::UpdateW2C() {
  // The update of a listed correction has no checks before it but the boxes' own.
  if (!VerifyBoxes()) return SaveResult::NothingKept;
  const std::optional<bool> completed = AskCompleted();
  if (!completed) return SaveResult::NothingKept;
  PlaceStreetBoxes(BoxOf(Source::Address), BoxOf(Source::Address2Line));
  formdata::ReturnValues v = Values();
  // The first save of a correction makes its row: it says so, as every
  // other type's does.
  const bool added = ShownReturn().isNull();
  const work::Records::Writer own(Writer());
  if (!Kept(w2c::SaveW2C(v, *completed))) return SaveResult::NothingKept;
  doc_.payer = v.CompanyID;
  doc_.key = {v.PersID, v.IDClient};
  Written(added ? formdata::AddedMessage(DisplayName()) : formdata::UpdatedMessage(DisplayName()));
  return *completed ? SaveResult::Saved : SaveResult::Kept;
}

SaveResult frmW2C::SaveNewEmpW2C() {
  const std::optional<bool> completed = AskCompleted();
  if (!completed) return SaveResult::NothingKept;
  PlaceStreetBoxes(BoxOf(Source::Address), BoxOf(Source::Address2Line));
  formdata::ReturnValues v = Values();
  v.CompanyID = Payer() > 0 ? Payer() : v.CompanyID;
  // A further correction of the employee shown keeps his payee row.
  const bool newPayee = !w2c::FurtherCorrection(doc_);
  if (newPayee) v.PersID = 0;
  const work::Records::Writer own(Writer());
  if (!Kept(w2c::SaveNewW2C(v, newPayee, *completed))) return SaveResult::NothingKept;
  SetKey({v.PersID, v.IDClient});
  doc_.payer = v.CompanyID;
  doc_.key = {v.PersID, v.IDClient};
  Written(formdata::AddedMessage(DisplayName()));
  return *completed ? SaveResult::Saved : SaveResult::Kept;
}

bool frmW2C::DeleteReturn() {
  const bool deleted =
      prompt::msgBox(QStringLiteral("Delete this W2C tax?"), prompt::YesNo | prompt::Question, QStringLiteral("W2C")) ==
      prompt::Yes;
  const work::Records::Writer own(Writer());
  return Kept(w2c::DeleteW2C(Values(), deleted));
}

void formscreens::W2C() { entryscreen::RegisterScreen<frmW2C>(QStringLiteral("W2C")); }
