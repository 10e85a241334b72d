#include "forms/1099r/frm1099r.h"

#include "forms/1099r/rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/richconst.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/savesteps.h"
#include "platform/prompt.h"

namespace {

using rules1099r::kSeven;
using rules1099r::kTwoA;
using rules1099r::kTwoB;
using rules1099r::kYearMessage;

const ReturnScreen::Face kFace{
    .stateLeaveMessage = QStringLiteral("For Box 13 both State Code and ID must be entered."),
    .stateRulesByFirstName = false,
};

bool Filled(const QString &text) { return !text.trimmed().isEmpty(); }

// The payer's state ID numbers: a line with a state and a number records
// the number when the payer has none for the state; a stored one stays.
void CheckStateIDs(DBBatch &batch, const formdata::ReturnValues &v) {
  const std::pair<const QString *, const QString *> lines[] = {{&v.State1, &v.StateID1}, {&v.State2, &v.StateID2}};
  for (const auto &[state, id] : lines)
    if (Filled(*state) && Filled(*id)) formdata::RecordStateID(batch, v, *state, *id, false);
}

}  // namespace

frm1099R::frm1099R(QWidget *parent) : ReturnScreen(QStringLiteral("1099R"), kFace, parent) {
  // A working value of the return that no form box shows.
  Named(QStringLiteral("txtBlank1"))->hide();
  // The two marks of box 2b may both be set: a total distribution whose
  // taxable amount is not determined.
  if (auto *percent = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txt9aPercent")))) {
    percent->onLeave = [this] { PercentLeft(); };
    SetBoxRule(QStringLiteral("txt9aPercent"), &rules1099r::PercentRefused);
    // A percentage takes digits and one point.
    percent->accept = [percent](QChar c) {
      if (c != QLatin1Char('.')) return c.isDigit();
      const QString kept = percent->hasSelectedText()
                               ? QString(percent->text()).remove(percent->selectionStart(), percent->selectedText().size())
                               : percent->text();
      return !kept.contains(c);
    };
    percent->refusal = entryscreen::kDecimalMsg;
  }
  if (auto *year = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtDate"))))
    year->onLeave = [this] { YearLeft(); };
  for (const char *box : {"txt12_1", "txt13_1", "txt15_1"})
    Amount(box)->afterFormat = [this, box] { EfileAlert(box); };
}

formdata::SaveRules frm1099R::RRules() {
  formdata::SaveRules rules;
  rules.beforeUpdate = CheckStateIDs;
  return rules;
}
formdata::SaveRules frm1099R::Rules() const { return RRules(); }


void frm1099R::PercentLeft() {
  QLineEdit *box = Named(QStringLiteral("txt9aPercent"));
  if (box->text().isEmpty()) return;
  bool number = false;
  (void)box->text().toDouble(&number);
  QString shown = box->text();
  while (number && shown.size() > 1 && shown.startsWith(QLatin1Char('0')) && shown.at(1) != QLatin1Char('.'))
    shown.remove(0, 1);
  if (shown != box->text()) box->setText(shown);
  RefusedOnLeave(QStringLiteral("txt9aPercent"));
}

// Box 11: a year of four digits, not after 2014; refused when left and
// again at Save.
void frm1099R::YearLeft() {
  QLineEdit *box = Named(QStringLiteral("txtDate"));
  if (box->text().isEmpty()) return;
  box->setText(QString::number(box->text().toLongLong()));
  if (!rules1099r::YearRefused(box->text())) return;
  entryscreen::RefuseLeave(box, [this] { Msg(kYearMessage, prompt::Critical); });
}

// The e-file carries neither the state distribution (box 14) nor the local
// distribution (box 17); the local tax withheld (box 15) it does carry.
// Leaving one of the first line's local boxes or its state distribution
// with an amount names what was entered that the IRS file leaves out (a box
// the file carries names nothing). Box 14 names itself alone, and only
// while a payer is shown.
void frm1099R::EfileAlert(const char *left) {
  const auto amount = [this](const char *name) { return richconst::LeadingAmount(Text(name)) > 0; };
  const auto leftOut = [this](const char *name) {
    const formtable::Box *box = Def().BoxOf(QLatin1String(name));
    return box && box->fire.isEmpty();
  };
  const struct {
    const char *box, *column, *words;
  } pieces[] = {{"txt12_1", "TXT12_1", "state income in box 14"},
                {"txt15_1", "TXT15_1", "local income in box 17"},
                {"txt13_1", "TXT13_1", "local tax withheld in box 15"}};
  const bool leftSent = std::none_of(std::begin(pieces), std::end(pieces), [&](const auto &p) {
    return QLatin1String(p.box) == QLatin1String(left) && leftOut(p.column);
  });
  if (leftSent || !amount(left)) return;
  const bool stateIncome = QLatin1String(left) == QLatin1String("txt12_1");
  if (stateIncome && TextOf(formtable::Source::Payer).isEmpty()) return;
  QStringList named;
  for (const auto &p : pieces) {
    if (!leftOut(p.column)) continue;
    if (stateIncome ? QLatin1String(p.box) == QLatin1String(left) : amount(p.box)) named << QLatin1String(p.words);
  }
  if (named.isEmpty()) return;
  QString list = named.takeLast();
  if (!named.isEmpty()) list = named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
  const QString reference = named.isEmpty() ? QStringLiteral("this box") : QStringLiteral("these boxes");
  prompt::msgBox(QStringLiteral("You have entered %1.  If you e-file this form, this data will not be imported.  "
                                "You must re-enter the data in %2 once your form has been uploaded to e-file.")
                     .arg(list, reference),
                 prompt::Information, QStringLiteral("1099-R Alert!"));
}

void formscreens::F1099R() { entryscreen::RegisterScreen<frm1099R>(QStringLiteral("1099R")); }
