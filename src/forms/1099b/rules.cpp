// The own save rules of the type.
#include "forms/1099b/rules.h"

#include <QDate>
#include <QtMath>
#include <optional>
#include <vector>

#include "data/datereader.h"
#include "data/richconst.h"
#include "data/statements.h"
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099b {

namespace {

// The amounts of which a return needs one.
const formdata::RuleBox kAmountBoxes[] = {
    formdata::RuleBox("txtBox1D"), formdata::RuleBox("txtBox1E"), formdata::RuleBox("txtBox1G"),
    formdata::RuleBox("txtBox8"),  formdata::RuleBox("txtBox9"),  formdata::RuleBox("txtBox10"),
    formdata::RuleBox("txtBox11"), formdata::RuleBox("txtBox13")};
// Boxes 1b to 3 and 5 to 7, which a return of regulated futures contracts
// (boxes 8 to 11) leaves empty.
const formdata::RuleBox kSaleBoxes[] = {
    formdata::RuleBox("txtBox1B"),  formdata::RuleBox("txtBox1C"),  formdata::RuleBox("txtBox1D"),
    formdata::RuleBox("txtBox1E"),  formdata::RuleBox("cbo1F"),     formdata::RuleBox("txtBox1G"),
    formdata::RuleBox("txtBox2_1"), formdata::RuleBox("txtBox2_2"), formdata::RuleBox("txtBox3"),
    formdata::RuleBox("txtBox5"),   formdata::RuleBox("txtBox6_1"), formdata::RuleBox("txtBox6_2"),
    formdata::RuleBox("txtBox7")};
// Boxes 8 to 11.
const formdata::RuleBox kContractBoxes[] = {formdata::RuleBox("txtBox8"), formdata::RuleBox("txtBox9"),
                                            formdata::RuleBox("txtBox10"), formdata::RuleBox("txtBox11")};
const formdata::RuleBox kVoid("txtVoid");
// The dates of boxes 1b and 1c, with their numbers.
const formdata::RuleBox kAcquired("txtBox1B"), kSold("txtBox1C");
// Each state line's state box, found once for each form.
const formdata::FoundInForm<std::vector<qsizetype>> kStateBoxes;

// An amount box's text in cents, as the box reads it.
qint64 Cents(const formdata::CheckedDocument &d, const formdata::RuleBox &box) {
  return qRound64(d.AmountOf(box) * 100);
}

// A state the program's list holds (a list that cannot be read lets it pass).
bool KnownState(const QString &state) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state}))
    return true;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  return known;
}

}  // namespace

bool ContractsAddUp(const formdata::CheckedDocument &d) {
  bool any = false;
  for (const formdata::RuleBox &box : kContractBoxes) any = any || !d.Text(box).isEmpty();
  return !any ||
         Cents(d, kContractBoxes[0]) + Cents(d, kContractBoxes[1]) + Cents(d, kContractBoxes[2]) ==
                    Cents(d, kContractBoxes[3]);
}

formdata::Refused Own(const formdata::CheckedDocument &d);

// The dates, each of the years 1914 to 2014 and 1b not after 1c; the
// contracts of boxes 8 to 11 apart from a sale and adding up; an amount
// unless void; a state the program knows, as on leaving its box.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const auto refuse = [](const QString &message, int icon = prompt::Critical, const QString &box = {}) {
    return formdata::RefusedAt(message, icon, box);
  };
  QDate dates[2];
  const std::pair<const formdata::RuleBox *, const char *> dateBoxes[2] = {{&kAcquired, "1b"}, {&kSold, "1c"}};
  for (int i = 0; i < 2; ++i) {
    const QString text = d.Text(*dateBoxes[i].first);
    if (text.isEmpty()) continue;
    const QString invalid =
        QStringLiteral("Please enter a valid date in Box %1 - XX/XX/XXXX.").arg(QLatin1String(dateBoxes[i].second));
    dates[i] = dates::Read(text);
    if (!dates[i].isValid() || dates[i].year() < dates::kFirstYear)
      return refuse(invalid, prompt::Critical, dateBoxes[i].first->Name());
    if (dates[i].year() > dates::kLastYear)
      return refuse(formdata::LateYearMessage(QStringLiteral("Box ") + QLatin1String(dateBoxes[i].second)),
                    prompt::Information, dateBoxes[i].first->Name());
  }
  if (dates[0].isValid() && dates[1].isValid() && dates[0] > dates[1])
    return refuse(QStringLiteral("The date in Box 1c must be greater than the date in box 1b."));
  // Regulated futures contracts (boxes 8 to 11) are reported apart from a sale.
  bool sale = false, contracts = false;
  for (const formdata::RuleBox &box : kSaleBoxes) sale = sale || !d.Text(box).isEmpty();
  for (const formdata::RuleBox &box : kContractBoxes) contracts = contracts || !d.Text(box).isEmpty();
  if (sale && contracts)
    return refuse(QStringLiteral("Boxes 8-11 are used.  Boxes 1b\u20133 and 5-7 should not be used."));
  if (!ContractsAddUp(d)) return refuse(kBox11Message);
  if (d.Text(kVoid).isEmpty()) {
    bool amount = false;
    for (const formdata::RuleBox &box : kAmountBoxes) amount = amount || !d.Text(box).isEmpty();
    if (!amount) return refuse(kAmountMessage);
  }
  std::optional<std::vector<qsizetype>> made;
  const std::vector<qsizetype> &stateAt = kStateBoxes.In(
      d.Form(),
      [](const formtable::Entry &form) {
        std::vector<qsizetype> at;
        for (const formtable::StateLine &line : form.stateLines)
          at.push_back(formdata::CheckedDocument::PlaceOfColumn(form, line.state));
        return at;
      },
      made);
  for (const qsizetype at : stateAt) {
    const QString state = d.TextAt(at);
    if (!state.isEmpty() && !KnownState(state)) return refuse(kUnknownStateMessage, prompt::Information);
  }
  return std::nullopt;
}

}  // namespace rules1099b

formdata::OwnCheck ownrules::F1099B() { return &rules1099b::Own; }

// Its payer and recipient as its save's message names them.
formdata::PeopleRule ownrules::PeopleF1099B() {
  formdata::PeopleRule rule;
  rule.noAmount = {QStringLiteral("- Please enter at least one amount.")};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
namespace {
// Any date, amount or the corrected mark: the required-data message then
// leaves out its amount line.
const formdata::RuleBox kHeldBoxes[] = {
    formdata::RuleBox("txtBox1B"), formdata::RuleBox("txtBox1C"), formdata::RuleBox("txtBox1D"),
    formdata::RuleBox("txtBox1E"), formdata::RuleBox("txtBox1G"), formdata::RuleBox("txtBox8"),
    formdata::RuleBox("txtBox9"),  formdata::RuleBox("txtBox10"), formdata::RuleBox("txtBox11"),
    formdata::RuleBox("txtBox13")};
const formdata::RuleBox kCorrectedMark("txtCorrected");
bool Holds(const formdata::CheckedDocument &d) {
  for (const formdata::RuleBox &b : kHeldBoxes)
    if (!d.Text(b).trimmed().isEmpty()) return true;
  return !d.Text(kCorrectedMark).isEmpty();
}
}  // namespace

formdata::SaveRule ownrules::SaveF1099B() {
  return {.amountWords = rules1099b::kAmountMessage, .stateWords = QStringLiteral("Please enter State in Box 14 and Payer's State No. in Box 15."),
          .holdsAmount = &Holds,
          .ownReads = &formdata::NoPartyBox};
}
