// The rules of the W-2 boxes while the user works in them: boxes 4 and 6
// filled from boxes 3, 5 and 7 at the 2014 rates, the wage base and the tax
// cap, box 16 taken from box 1, the box 12 years and the state lines with
// the payer's state ID numbers.
#include "data/statements.h"
#include "data/globals.h"
#include "data/richconst.h"
#include "forms/w2/frmw2.h"

#include <algorithm>

#include "forms/entryscreen/amountbox.h"
#include "forms/w2/figures.h"
#include "forms/w2/w2checks.h"
#include "platform/prompt.h"
#include "totals/modw2.h"

namespace {
const QString kBr = QStringLiteral("\r\n");
const QString kCityHint = QStringLiteral("City, State and ZIP code");
QString ShownAmount(double value) { return entryscreen::FormatAmount(QString::number(value, 'f', 6)); }

// The code is in the list of states; a lookup that fails lets it pass.
bool Listed(const QString &state) {
  if (state.isEmpty()) return false;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return true;
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found;
}
}  // namespace

bool frmW2::ShowMsg(const QString &text, int style) {
  Msg(text, style);
  return false;
}

void frmW2::WireRules() {
  txt3->onEnter = [this] { dblPriorBox3 = entryscreen::AmountOf(txt3->text()); };
  txt5->onEnter = [this] { dblPriorBox5 = entryscreen::AmountOf(txt5->text()); };
  txt7->onEnter = [this] { dblPriorBox7 = entryscreen::AmountOf(txt7->text()); };
  txt3->beforeFormat = [this] { return Box3Leave(); };
  txt3->afterFormat = [this] {
    const double b3 = entryscreen::AmountOf(txt3->text());
    if (!AutoCalc() || b3 == dblPriorBox3) return;
    if (b3 > 0)
      txt4->setText(ShownAmount(modW2::CalcSocSecTax(txt3->text())));
    else
      txt4->clear();
  };
  txt4->afterFormat = [this] { Box4Leave(); };
  txt5->beforeFormat = [this] { return Box5Leave(); };
  txt5->afterFormat = [this] {
    const auto b5 = entryscreen::PlainAmount(txt5->text());
    if (AutoCalc() && b5 && *b5 != dblPriorBox5 && *b5 > 0)
      txt6->setText(ShownAmount(modW2::CalcMedicareTax(txt5->text())));
  };
  txt7->afterFormat = [this] { Box7Leave(); };
  txt1->afterFormat = [this] { Box1Left(); };
  txt16[0]->onEnter = [this] { Box16Enter(); };
  for (size_t line = 0; line < 2; ++line) {
    txtStateBox[line]->onLeave = [this, line] {
      if (StateLeave(line)) StateLeft(line);
    };
    txtStateID[line]->onLeave = [this, line] {
      if (StateIDLeave(line)) StateIDLeft(line);
    };
  }
  // Box 12's year of a prior year's amount is rare: while it is empty Tab
  // goes from the code straight to the amount, so that the amount's digits
  // never land in it; a year the line holds is reached by Tab as any box.
  // The empty box shows nothing a reader could take for a value.
  for (int i = 0; i < 4; ++i) {
    entryscreen::TextBox *year = txtYear[i];
    const auto tabStop = [year] { year->setFocusPolicy(year->text().isEmpty() ? Qt::ClickFocus : Qt::StrongFocus); };
    connect(year, &QLineEdit::textChanged, year, tabStop);
    tabStop();
  }
  auto *address2 = static_cast<entryscreen::TextBox *>(txtEmp_Address2);
  address2->onEnter = [address2] {
    if (address2->text().isEmpty()) address2->setText(QStringLiteral("Address 2"));
  };
  address2->onLeave = [address2] {
    if (address2->text() == QLatin1String("Address 2")) address2->clear();
  };
  auto *city = static_cast<entryscreen::TextBox *>(txtEmp_City);
  city->onEnter = [city] {
    if (city->text().isEmpty()) city->setText(kCityHint);
  };
  // An employee with a street has a city line, refused as the box is left
  // and again at Save.
  SetBoxRule(QStringLiteral("txtEmp_City"), [](const formdata::CheckedDocument &d) -> formdata::Refused {
    const QString line = d.Text("txtEmp_City");
    const bool noCity = line.isEmpty() || line == kCityHint;
    if (!noCity || d.Text("txtEmp_Address1").isEmpty()) return std::nullopt;
    return formdata::Refusal{QStringLiteral("Please enter a valid City, State and ZIP code.") + kBr, prompt::Critical};
  });
  city->onLeave = [this, city] {
    if (RefusedOnLeave(QStringLiteral("txtEmp_City"))) return;
    if (city->text() == kCityHint) city->clear();  // the hint never stays as a city line
  };
  auto *ssn = static_cast<entryscreen::TextBox *>(txtSSN);
  ssn->onEnter = [] { Globals::W2SsnCheck = true; };
  ssn->onLeave = [ssn] {
    if (ssn->text().size() != 11) return;
    Globals::W2SsnCheck = true;
    if (!richconst::IsValidSSN(ssn->text())) richconst::ShowInvalidSSN();
  };
}

bool frmW2::Box3Leave() {
  const QString text = txt3->text();
  if (text.trimmed().isEmpty() || entryscreen::AmountOf(text) == 0) txt4->clear();
  const auto b3 = entryscreen::PlainAmount(text);
  if (!b3) return false;
  if (*b3 > kWageBase) {
    txt3->setText(QStringLiteral("117000"));
    ShowMsg(QStringLiteral("Year 2014 Maximum Social Security Earnings Taxable is $117,000.00"), prompt::Information);
  }
  return true;
}

bool frmW2::Box4Leave() {
  if (entryscreen::AmountOf(entryscreen::FormatAmount(txt4->text())) > kSocSecCap) {
    entryscreen::RefuseLeave(txt4, [this] {
      ShowMsg(QStringLiteral("Social security tax withheld (Box 4) cannot exceed $7,254.00."), prompt::Critical);
    });
    return false;
  }
  return true;
}

// Boxes 5 and 7 left breaking a rule of boxes 3, 5 and 7: the save's own
// refusal of it, in its words, told as the box is left (the focus goes
// on); a save in the same turn does not tell it again.
bool frmW2::TellSocialSecurity(QWidget *box, std::initializer_list<w2figures::SocialSecurityFault> faults) {
  const double b3 = entryscreen::AmountOf(txt3->text()), b5 = entryscreen::AmountOf(txt5->text()),
               b7 = entryscreen::AmountOf(txt7->text());
  const w2figures::SocialSecurityFault fault = w2figures::CheckSocialSecurity(b3, 0, b5, 0, b7);
  if (std::find(faults.begin(), faults.end(), fault) == faults.end()) return false;
  const formdata::Refused refused = w2checks::SocialSecurity(b3, 0, b5, 0, b7);
  if (!refused) return false;
  entryscreen::TellOnLeave(box, [this, r = *refused] { ShowMsg(r.text(), r.style); }, refused->text());
  return true;
}

bool frmW2::Box5Leave() {
  using F = w2figures::SocialSecurityFault;
  if (TellSocialSecurity(txt5, {F::MedicareBelowWages})) return false;
  const double b5 = entryscreen::AmountOf(txt5->text());
  if (txt5->text().trimmed().isEmpty() || b5 == 0) txt6->clear();
  return true;
}

bool frmW2::Box7Leave() {
  using F = w2figures::SocialSecurityFault;
  if (TellSocialSecurity(txt7, {F::MedicareBelowWages, F::MedicareBelowWagesAndTips, F::OverWageBase})) return false;
  const double b3 = entryscreen::AmountOf(txt3->text()), b7 = entryscreen::AmountOf(txt7->text());
  if (AutoCalc() && b7 != dblPriorBox7) txt4->setText(ShownAmount(modW2::CalcSocSecTax(QString::number(b7 + b3, 'f', 2))));
  return true;
}

void frmW2::Box1Left() {
  if (!txtStateID[0]->text().isEmpty() && txt16[0]->text().isEmpty()) txt16[0]->setText(txt1->text());
}

void frmW2::Box16Enter() {
  if (!txtStateBox[0]->text().isEmpty() && !txtStateID[0]->text().isEmpty() && txt16[0]->text().isEmpty())
    txt16[0]->setText(richconst::RemoveCommas(txt1->text()));
}

// A state line with a state ID takes box 1 into its box 16.
void frmW2::StateLeft(size_t line) {
  if (txt16[line]->text().isEmpty() && !txtStateID[line]->text().isEmpty()) txt16[line]->setText(txt1->text());
}

// A whole line of a listed state keeps its number as the payer's.
void frmW2::StateIDLeft(size_t line) {
  const QString state = txtStateBox[line]->text();
  if (!Listed(state) || CompanyKey() <= 0) return;
  RecordStateIDW2(state, txtStateID[line]->text());
}
