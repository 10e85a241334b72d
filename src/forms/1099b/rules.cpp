// The own save rules of the type.
#include "forms/1099b/rules.h"

#include <QDate>
#include <QtMath>
#include <vector>

#include "data/datereader.h"
#include "data/richconst.h"
#include "data/statements.h"
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099b {

namespace {

// The amounts of which a return needs one.
const char *const kAmountBoxes[] = {"txtBox1D", "txtBox1E", "txtBox1G", "txtBox8",
                                    "txtBox9",  "txtBox10", "txtBox11", "txtBox13"};
// Boxes 1b to 3 and 5 to 7, which a return of regulated futures contracts
// (boxes 8 to 11) leaves empty.
const char *const kSaleBoxes[] = {"txtBox1B", "txtBox1C", "txtBox1D", "txtBox1E", "cbo1F",  "txtBox1G", "txtBox2_1",
                                  "txtBox2_2", "txtBox3", "txtBox5",  "txtBox6_1", "txtBox6_2", "txtBox7"};
const char *const kContractBoxes[] = {"txtBox8", "txtBox9", "txtBox10", "txtBox11"};

// An amount box's text in cents, as the box reads it.
qint64 Cents(const QString &text) { return qRound64(richconst::LeadingAmount(text) * 100); }

// A state the program's list holds (a list that cannot be read lets it pass).
bool KnownState(const QString &state) {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT State FROM States WHERE State = ?"), {state})) return true;
  const bool known = !snap->eof();
  db().CloseSnap(snap);
  return known;
}

}  // namespace

bool ContractsAddUp(const formdata::CheckedDocument &d) {
  bool any = false;
  for (const char *box : kContractBoxes) any = any || !d.Text(box).isEmpty();
  return !any ||
         Cents(d.Text("txtBox8")) + Cents(d.Text("txtBox9")) + Cents(d.Text("txtBox10")) == Cents(d.Text("txtBox11"));
}

formdata::Refused Own(const formdata::CheckedDocument &d);

// The dates, each of the years 1914 to 2014 and 1b not after 1c; the
// contracts of boxes 8 to 11 apart from a sale and adding up; an amount
// unless void; a state the program knows, as on leaving its box.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const auto refuse = [](const QString &message, int icon = prompt::Critical) {
    return formdata::RefusedAt(message, icon);
  };
  QDate dates[2];
  const char *const dateBoxes[2][2] = {{"txtBox1B", "1b"}, {"txtBox1C", "1c"}};
  for (int i = 0; i < 2; ++i) {
    const QString text = d.Text(dateBoxes[i][0]);
    if (text.isEmpty()) continue;
    const QString invalid = QStringLiteral("Please enter a valid date in Box %1 - XX/XX/XXXX.").arg(dateBoxes[i][1]);
    dates[i] = dates::Read(text);
    if (!dates[i].isValid() || dates[i].year() < dates::kFirstYear) return refuse(invalid);
    if (dates[i].year() > dates::kLastYear)
      return refuse(QLatin1String(formdata::kLateYearMessage), prompt::Information);
  }
  if (dates[0].isValid() && dates[1].isValid() && dates[0] > dates[1])
    return refuse(QStringLiteral("The date in Box 1c must be greater than the date in box 1b."));
  // Regulated futures contracts (boxes 8 to 11) are reported apart from a sale.
  bool sale = false, contracts = false;
  for (const char *box : kSaleBoxes) sale = sale || !d.Text(box).isEmpty();
  for (const char *box : kContractBoxes) contracts = contracts || !d.Text(box).isEmpty();
  if (sale && contracts)
    return refuse(QStringLiteral("Boxes 8-11 are used.  Boxes 1b\u20133 and 5-7 should not be used."));
  if (!ContractsAddUp(d)) return refuse(kBox11Message);
  if (d.Text("txtVoid").isEmpty()) {
    bool amount = false;
    for (const char *box : kAmountBoxes) amount = amount || !d.Text(box).isEmpty();
    if (!amount) return refuse(kAmountMessage);
  }
  // Each line's state box by its place, found once for the form.
  thread_local const formtable::Entry *form = nullptr;
  thread_local std::vector<qsizetype> stateAt;
  if (form != &d.Form()) {
    form = &d.Form();
    stateAt.clear();
    for (const formtable::StateLine &line : form->stateLines)
      stateAt.push_back(formdata::CheckedDocument::PlaceOfColumn(*form, line.state));
  }
  for (const qsizetype at : stateAt) {
    const QString state = d.TextAt(at);
    if (!state.isEmpty() && !KnownState(state)) return refuse(kUnknownStateMessage, prompt::Information);
  }
  return std::nullopt;
}

}  // namespace rules1099b

formdata::OwnCheck ownrules::F1099B() { return &rules1099b::Own; }
