#include "forms/w2g/frmw2g.h"

#include "forms/w2g/rules.h"


#include "data/dbbatch.h"
#include "data/richconst_format.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/w2g/w2gsave.h"
#include "platform/prompt.h"
#include "work/records.h"

namespace {

const ReturnScreen::Face kFace{
    // Leaving the state code always takes the payer's stored number for it.
    .stateIdWhenEmpty = false,
    .ssnMessage = QStringLiteral("This SSN will not be printed."),
    // A W-2G without winnings is kept unfinished; the selector says so of it.
    .selectorNoteCondition = QStringLiteral("COALESCE(CAST(BOX1 AS REAL), 0) <= 0"),
    .selectorNote = QStringLiteral("(no amount in Box 1)"),
};


}  // namespace

frmW2G::frmW2G(QWidget *parent) : ReturnScreen(QStringLiteral("W2G"), kFace, Deferred{}, parent) {
  Build();
  // The description of the chosen wager is kept beside its code.
  Widget(QStringLiteral("txtType"))->hide();
  connect(Wager(), &QComboBox::activated, this,
          [this] { Named(QStringLiteral("txtType"))->setText(Wager()->currentText().mid(4)); });
  auto *date = qobject_cast<entryscreen::TextBox *>(Named(QStringLiteral("txtDate")));
  entryscreen::MakeDateBox(date);
  date->onLeave = [this] { DateLeft(); };
  SetBoxRule(QStringLiteral("txtDate"), &rulesw2g::DateRefused);
  // A prompt only: the empty street is what is stored.
  BoxOf(formtable::Source::Address)->setPlaceholderText(QStringLiteral("Address"));
}

const QStringList &frmW2G::WagerTypes() {
  static const QStringList types = {QString(),
                                    QStringLiteral("1 - Horse race track"),
                                    QStringLiteral("2 - Dog race track"),
                                    QStringLiteral("3 - Jai-alai"),
                                    QStringLiteral("4 - State-conducted lottery"),
                                    QStringLiteral("5 - Keno"),
                                    QStringLiteral("6 - Bingo"),
                                    QStringLiteral("7 - Slot machines"),
                                    QStringLiteral("8 - Poker Winnings"),
                                    QStringLiteral("9 - Other winnings")};
  return types;
}

QWidget *frmW2G::MakeOwnBox(const formtable::Box &b) {
  if (b.name != QLatin1String("cboWagerCode")) return nullptr;
  return MakeCodeList(WagerTypes());  // chosen, never typed
}

QComboBox *frmW2G::Wager() const { return qobject_cast<QComboBox *>(Widget(QStringLiteral("cboWagerCode"))); }

void frmW2G::WagerShown(work::ReturnDocument &doc) {
  const QString code = doc.value(QStringLiteral("BOX3")).left(1);
  QString entry;
  for (const QString &type : WagerTypes())
    if (!code.isEmpty() && type.left(1).compare(code, Qt::CaseInsensitive) == 0) {
      entry = type;
      break;
    }
  doc.setValue(QStringLiteral("BOX3"), entry);
}

formdata::ReturnValues frmW2G::Values() const {
  formdata::ReturnValues v = ReturnScreen::Values();
  // The wager list's entry ("7 - ..."), as the document holds it.
  const QString chosen = v.Box(QStringLiteral("BOX3"));
  v.box.insert(QStringLiteral("BOX3"), chosen.left(1).trimmed());
  v.box.insert(QStringLiteral("WAGERTYPE"), chosen.mid(4));
  return v;
}

// The form has no void mark: its saved row carries an empty one
// (w2gsave.h). Other rows are left as they are.
formdata::SaveRules frmW2G::Rules() const {
  formdata::SaveRules rules;
  rules.afterUpdate = w2gsave::EmptyVoidMark;
  return rules;
}

void frmW2G::DateLeft() {
  if (CompanyKey() <= 0) return;
  entryscreen::LeaveDate(Named(QStringLiteral("txtDate")));
  RefusedOnLeave(QStringLiteral("txtDate"));
}

bool frmW2G::DeleteReturn() {
  const work::Records::Writer own(Writer());
  const formdata::Result r = formdata::RemoveReturn(Def(), Values());
  if (!r.ok()) {
    if (!r.message.isEmpty()) Msg(r.message, prompt::Critical);
    return false;
  }
  ClearReturn();
  return true;
}

void formscreens::W2G() { entryscreen::RegisterScreen<frmW2G>(QStringLiteral("W2G")); }
