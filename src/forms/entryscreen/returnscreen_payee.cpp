// The payer and recipient blocks of a return screen, filled from the payer's
// and payee's records; the state lines' look-ups.
#include <algorithm>
#include <vector>

#include "data/statements.h"
#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/returnlist.h"
#include "forms/formdata/savejudgement.h"
#include "payees/accountnumbers.h"
#include "payees/nameplacing.h"
#include "payees/payeerecord.h"
#include "payers/payerrecord.h"
#include "platform/prompt.h"
#include "data/streetlines.h"

namespace {

// A box's text mended in place: the same text set again would only put the
// caret at its end, and a long name would show its end. A value of the
// records is shown whole: a box's limit binds what is typed, never what the
// file holds.
void Put(QLineEdit *box, const QString &text) {
  if (box->text() != text) EntryScreen::SetBoxText(box, text);
}

struct Foreign {
  QString province, postal, country, code;
};

// The parts as the records give them, trimmed.
Foreign ForeignOf(const QString &province, const QString &postal, const QString &country, const QString &code) {
  return {province.trimmed(), postal.trimmed(), country.trimmed(), code.trimmed()};
}

// A city line in the US form: "city, ST 12345", of the parts given; a ZIP
// stored with a dash but no extension loses it.
QString UsCityLine(QLineEdit *city, QLineEdit *state, QLineEdit *zip) {
  if (zip->text().endsWith(QLatin1Char('-'))) zip->setText(zip->text().chopped(1));
  return payers::CityLine(city->text(), state->text(), zip->text(), {}, {}, {}, {});
}

// A box of the form by what it holds, or a helper box that holds a part of
// a composed line, and the text it takes.
struct Fill {
  formtable::Source source;
  const char *helper;
  QString text;
};
using S = formtable::Source;

// The payer's street lines as every road places them.
std::vector<Fill> PayerFills(const payers::PayerRecord &p, const QString &tin) {
  const streetlines::Lines street = streetlines::Placed(p.Address1, p.Address2);
  return {{S::FedID, nullptr, tin},           {S::Payer, nullptr, p.Name},
          {S::Payer2, nullptr, p.Name2},      {S::Address1, nullptr, street.first},
          {S::Address2, nullptr, street.second}, {S::Empty, "txtCity", p.City},
          {S::Empty, "txtSt", p.State},       {S::Empty, "txtZip", p.Zip},
          {S::E_Phone, nullptr, p.Telephone}};
}

// The second street line goes to the second street box of a form with two
// street lines, else into the helper that is joined to the street.
std::vector<Fill> PayeeFills(const payees::PayeeRecord &r) {
  return {{S::SSN, nullptr, r.SSN},
          {S::LName, nullptr, r.LName},
          {S::FName, nullptr, r.FName},
          {S::MI, nullptr, r.MName},
          {S::Suffix, nullptr, r.Suffix},
          {S::Name2, nullptr, r.Name2},
          {S::Address, nullptr, r.Address1},
          {S::Address2Line, "txt_EE_Address2", r.Address2},
          {S::Empty, "txtEE_City", r.City},
          {S::Empty, "txtEE_State", r.State},
          {S::Empty, "txtEE_Zip", r.Zip},
          {S::Acct, nullptr, r.ControlID}};
}

// The boxes of the fills: a box the form has, else its helper.
void FillBoxes(const ReturnScreen &screen, const std::vector<Fill> &fills) {
  for (const Fill &f : fills) {
    QLineEdit *box = f.source == S::Empty ? nullptr : screen.BoxOf(f.source);
    if (!box && f.helper) box = screen.Named(QLatin1String(f.helper));
    if (box) EntryScreen::SetBoxText(box, f.text);
  }
}

// Restores the apostrophes of the names and addresses of the groups.
void RestoreQuotes(const ReturnScreen &screen, std::initializer_list<formtable::Group> groups) {
  for (const formtable::Box &b : screen.Def().boxes)
    if (std::find(groups.begin(), groups.end(), b.group) != groups.end() && b.kind == formtable::Kind::Escaped)
      if (QLineEdit *box = screen.Named(b.name)) Put(box, richconst::RestoreQuotes(box->text()));
}

}  // namespace

// The payer's city line; a foreign payer's goes by its postal code (the
// payer alone) or by its country (payer and recipient).
void ReturnScreen::ComposePayerLine(bool byCountry) {
  Foreign f;
  const payers::PayerLoad payer = payers::LoadPayer(CompanyKey());
  if (payer.status == result::Status::Ok)
    f = ForeignOf(payer.record.Province, payer.record.PostalCode, payer.record.CountryName, {});
  QLineEdit *city = Named(QStringLiteral("txtCity"));
  QString line = UsCityLine(city, Named(QStringLiteral("txtSt")), Named(QStringLiteral("txtZip")));
  if (byCountry) {
    if (!f.country.isEmpty())
      line = city->text() + QStringLiteral(", ") + f.province + QStringLiteral(", ") + f.postal + QLatin1Char(' ') +
             f.country;
    line.remove(QStringLiteral(" ,"));
  } else if (!f.postal.isEmpty() && !f.province.isEmpty()) {
    line = city->text() + QStringLiteral(", ") + f.province + QStringLiteral(", ") + f.postal + QLatin1Char(' ') +
           f.country;
  } else if (!f.postal.isEmpty()) {
    line = city->text() + QStringLiteral(", ") + f.postal + QLatin1Char(' ') + f.country;
  }
  if (QLineEdit *payerLine = BoxOf(S::E_CSZ)) Put(payerLine, richconst::RestoreQuotes(line));
}

QString ReturnScreen::PayerTin(const payers::PayerRecord &payer) const {
  return face_.payerTinIsEin ? payer.Comp_ID : payer.Tin();
}

bool ReturnScreen::SetCompInfo() {
  const payers::PayerLoad payer = payers::LoadPayer(Payer());
  if (payer.status == result::Status::Failed) return false;
  if (payer.status == result::Status::Ok) {
    FillBoxes(*this, PayerFills(payer.record, PayerTin(payer.record)));
    doc_.payer = payer.record.CompanyID;
  }
  ComposePayerLine(false);
  RestoreQuotes(*this, {formtable::Group::Payer});
  Shown();
  TakeBoxes();
  return true;
}

void ReturnScreen::SetInfo(const payees::PayeeRecord &payee) {
  lblRecordUpdated()->hide();
  const payers::PayerLoad payer = payers::LoadPayer(Payer());
  if (payer.status == result::Status::Ok) {
    FillBoxes(*this, PayerFills(payer.record, PayerTin(payer.record)));
    FillBoxes(*this, PayeeFills(payee));
    doc_.payer = payer.record.CompanyID;
    doc_.key.persId = payee.PersID;
  }
  ComposePayerLine(true);

  // The payee's record as stored, while it still holds the TIN the return does.
  const payees::PayeeLoad held = payees::LoadPayee(CompanyKey(), doc_.key.persId);
  Foreign abroad;
  if (held.status == result::Status::Ok && held.record.SSN.compare(doc_.heldTin, Qt::CaseInsensitive) == 0)
    abroad = ForeignOf(held.record.Province, held.record.PostalCode, held.record.CountryName, held.record.CountryCode);
  QLineEdit *city = Named(QStringLiteral("txtEE_City"));
  QString line = UsCityLine(city, Named(QStringLiteral("txtEE_State")), Named(QStringLiteral("txtEE_Zip")));
  if (!abroad.country.isEmpty()) {
    // The line the payee's own record composes, as the payee screen and the
    // imports write it; a country named without its code is no Canada.
    const QString code = abroad.code.isEmpty() ? QStringLiteral("OC") : abroad.code;
    const QString foreign =
        payers::CityLine(city->text(), {}, {}, abroad.province, abroad.postal, code, abroad.country);
    if (face_.foreignCityKeepsState) {
      // A state or ZIP the payee still holds stays in front of the rest.
      line.remove(QStringLiteral(",  "));
      line += foreign.mid(city->text().size());
    } else {
      line = foreign;
    }
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  if (QLineEdit *cityLine = BoxOf(S::CSZ)) Put(cityLine, line.trimmed());
  // One street line takes both of the payee's; two keep them apart. A
  // second line alone is his street either way.
  QLineEdit *street = BoxOf(S::Address);
  if (QLineEdit *second = BoxOf(S::Address2Line)) {
    const streetlines::Lines placed = streetlines::Placed(street ? street->text() : QString(), second->text());
    if (street) Put(street, placed.first);
    Put(second, placed.second);
  } else if (street) {
    QLineEdit *street2 = Named(QStringLiteral("txt_EE_Address2"));
    Put(street, streetlines::Joined(street->text(), street2->text()));
    street2->clear();
  }
  RestoreQuotes(*this, {formtable::Group::Payer, formtable::Group::Recipient});

  // An EIN (2-7) is no SSN.
  ShowTinKind();
  PlaceNames();
  Shown();
  TakeBoxes();
  QLineEdit *acct = BoxOf(S::Acct);
  if (acct && acct->text().isEmpty()) {
    // The payee's general account number; on a form that says so, only
    // while his record stands under the payer TIN shown.
    const payees::PayeeLoad payee = payees::LoadPayee(CompanyKey(), doc_.key.persId);
    if (payee.status == result::Status::Ok &&
        (!face_.accountByPayerTin || payee.record.Comp_ID.compare(TextOf(S::FedID), Qt::CaseInsensitive) == 0))
      EntryScreen::SetBoxText(acct, payee.record.ControlID);
  }
  // The payee's own account number is his record, not an edit of the user.
  SetChanged(false);
}

void ReturnScreen::PlaceNames() {
  QLineEdit *first = BoxOf(S::FName), *last = BoxOf(S::LName), *name2 = BoxOf(S::Name2);
  if (!last || !name2) return;
  const payees::ReturnNames placed = payees::PlacedNames(
      true, TextOf(S::SSN), {first ? first->text() : QString(), last->text(), name2->text()});
  Put(name2, placed.name2);
  Put(last, placed.last);
}

// ---- State lines ------------------------------------------------------------

bool ReturnScreen::StateRulesApply() const {
  if (face_.stateRulesByFirstName) return !(TextOf(S::Payer).isEmpty() && TextOf(S::FName).isEmpty());
  return !TextOf(S::Payer).isEmpty();
}

bool ReturnScreen::StateLeave(size_t at) {
  const formtable::StateLine &line = Def().stateLines[at];
  auto *state = qobject_cast<QLineEdit *>(ColumnBox(line.state));
  auto *id = qobject_cast<QLineEdit *>(ColumnBox(line.id));
  if (!StateRulesApply() || state->text().isEmpty()) return false;
  if (RefusedOnLeave(state->objectName())) return false;
  if (!face_.stateIdWhenEmpty || id->text().isEmpty()) {
    // The payer's number for the state, by the payer's key.
    Recordset found;
    if (db().OpenSnap(found, sql::Hold::FirstRow,
                      QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                      {CompanyKey(), state->text()})) {
      if (!found->eof()) id->setText(found->text(QStringLiteral("StateID")));
      db().CloseSnap(found);
    }
  }
  return true;
}

// A state code the program's list of states lacks, while a payer is shown
// (a list that cannot be read lets it pass).
std::optional<formdata::Refusal> ReturnScreen::UnknownState(const QString &state) const {
  if (!StateRulesApply() || state.isEmpty()) return std::nullopt;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return std::nullopt;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  if (known) return std::nullopt;
  return formdata::Refusal{face_.unknownStateMessage, prompt::Information};
}

bool ReturnScreen::StateIDLeave(size_t at) {
  if (!StateRulesApply()) return false;
  const formtable::StateLine &line = Def().stateLines[at];
  QWidget *id = ColumnBox(line.id);
  const QString &words = formdata::SaveRuleOf(Def().code).stateWords;
  if (!words.isEmpty() && BoxText(ColumnBox(line.state)).isEmpty() != BoxText(id).isEmpty()) {
    // The number box keeps no focus; a Save that left it refuses the line
    // without naming it again (its refusal, which sends the user to the
    // empty half, is in the save's words).
    entryscreen::TellOnLeave(
        id, [this, &words] { Msg(face_.stateLeaveMessage.isEmpty() ? words : face_.stateLeaveMessage, prompt::Critical); },
        words);
    return false;
  }
  return true;
}

// Shown when text is typed into a box of the second state line while a
// recipient is shown.
void ReturnScreen::SecondStateMsg() {
  if (TextOf(S::SSN).isEmpty()) return;
  // Said as the line is typed: the keys typed on stay in the box.
  Notice(QStringLiteral("It looks like you are about to enter tax data for a second state.  "
                        "If you decide to e-file this form, only one line of state tax data will be "
                        "transmitted to the IRS: the first line whose state participates in the IRS CFSFP, "
                        "else the first line.  You will need to file the other state separately by paper."),
         prompt::Critical);
}

QString ReturnScreen::DateRefusal(const char *name, bool withPattern) const {
  return Checked().DateRefusal(formdata::RuleBox(name), withPattern);
}


// A text that reads as a date is laid out "mm/dd/yyyy"; a full stop, or no
// date at all, is refused too. An empty box passes.
void ReturnScreen::IndividualTinLeft(const QString &message) {
  const QString tin = TextOf(S::SSN);
  if (tin.size() == 10 && !chkSSN()->isChecked()) Msg(message, prompt::Information);
  if (tin.size() == 11 && tin != QLatin1String("APPLIED FOR") && !richconst::IsValidSSN(tin))
    richconst::ShowInvalidSSN();
}

void ReturnScreen::DateLeave(const formtable::Box &b) {
  QLineEdit *box = Named(b.name);
  if (!box || CompanyKey() <= 0) return;
  entryscreen::LeaveDate(box, entryscreen::kTaxYear + b.yearsAfter);
  if (const auto refused = DateRule(b, box->text()))
    entryscreen::RefuseLeave(box, [this, r = *refused] { formdata::Tell(r, DisplayName()); }, refused->text());
}

std::optional<formdata::Refusal> ReturnScreen::DateRule(const formtable::Box &b, const QString &text) const {
  return formdata::DateBoxRefused(Def(), b, text);
}
