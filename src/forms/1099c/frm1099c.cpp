#include "forms/1099c/frm1099c.h"

#include "dialogs/keeproom.h"

#include "data/rowwalk.h"
#include "data/statements.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1099c/rules.h"

namespace {


const ReturnScreen::Face kFace{
    .countCaption = QStringLiteral(" This debtor has:  %1 forms. "),
    .selectorCondition = QStringLiteral("DEBTAMT IS NOT NULL"),
};

const QString kCodeColumn = QStringLiteral("BOX6");

// The codes of the event-code table, as its list offers them.
QStringList EventCodes() {
  QStringList list;
  if (!rowwalk::Each(QStringLiteral("SELECT Code FROM IdentCode1099C WHERE Code IS NOT NULL GROUP BY Code ORDER BY Code"),
                     {}, [&list](const sql::ForwardCursor &row) { list << row.text(0); }))
    list.clear();
  return list;
}

}  // namespace

frm1099C::frm1099C(QWidget *parent) : ReturnScreen(QStringLiteral("1099C"), kFace, Deferred{}, parent) {
  Build();
  connect(cboCode(), &QComboBox::activated, this, [this] { ShowEventCodeName(); });
  // A cleared code (a clear of the screen, a corrected return) hides its name.
  connect(cboCode(), &QComboBox::editTextChanged, this, [this](const QString &code) {
    if (code.trimmed().isEmpty()) ShowEventCodeName();
  });
  // Any entry in box 5 empties the hidden "No" an import may have put
  // beside it; a load leaves it as stored.
  QLineEdit *no = Named(QStringLiteral("txtNoChk"));
  auto *yes = qobject_cast<entryscreen::MarkBox *>(Named(QStringLiteral("txtYesChk")));
  connect(yes, &QLineEdit::textChanged, no, [no] { no->clear(); });
  connect(yes, &entryscreen::MarkBox::clicked, no, [no] { no->clear(); });
  auto *interest = qobject_cast<entryscreen::AmountBox *>(Named(QStringLiteral("txtInterest")));
  const auto formatted = interest->afterFormat;
  interest->afterFormat = [this, formatted] {
    if (formatted) formatted();
    InterestLeft();
  };
}

QComboBox *frm1099C::cboCode() const { return qobject_cast<QComboBox *>(Widget(QStringLiteral("cboCode"))); }

// Box 6: a code of the event-code table, chosen from the list, never typed.
QWidget *frm1099C::MakeOwnBox(const formtable::Box &b) {
  if (b.name != QLatin1String("cboCode")) return nullptr;
  return MakeCodeList(QStringList{QString()} + EventCodes());
}

// The event's name under box 6.
QWidget *frm1099C::BelowBox(const formtable::Box &b) {
  if (b.name == QLatin1String("cboCode")) {
    codeName_ = new QLabel(this);
    codeName_->setObjectName(QStringLiteral("txtCodeName"));
    codeName_->hide();
    // The event's name comes and goes in the room of its longest, kept
    // while it is hidden.
    dialogs::KeepLines(codeName_, 2);
    return codeName_;
  }
  return nullptr;
}

void frm1099C::ShowEventCodeName() {
  codeName_->hide();
  const QString code = cboCode()->currentText().trimmed();
  if (code.isEmpty()) {
    codeName_->clear();
    return;
  }
  Recordset name;
  if (!db().OpenSnap(name, sql::Hold::FirstRow, QStringLiteral("SELECT Name FROM IdentCode1099C WHERE Code = ?"),
                     {code}))
    return;
  if (!name->eof()) {
    codeName_->setText(name->text(QStringLiteral("Name")));
    codeName_->show();
  }
  db().CloseSnap(name);
}

void frm1099C::CodeAsListed(work::ReturnDocument &doc) {
  const QString stored = doc.value(kCodeColumn).trimmed();
  QString shown = stored.toUpper();
  for (const QString &code : EventCodes())
    if (!stored.isEmpty() && code.compare(stored, Qt::CaseInsensitive) == 0) {
      shown = code;
      break;
    }
  doc.setValue(kCodeColumn, shown);
}

// A loaded return shows its event's name.
void frm1099C::Shown() { ShowEventCodeName(); }

formdata::ReturnValues frm1099C::Values() const {
  formdata::ReturnValues v = ReturnScreen::Values();
  v.box.insert(QStringLiteral("BOX6"), v.Box(QStringLiteral("BOX6")).trimmed().toUpper());
  return v;
}

formdata::SaveRules frm1099C::Rules() const { return formdata::HiddenMarkKept(Def().code, QStringLiteral("NOCHK")); }

bool frm1099C::InterestAboveDebt() const {
  return entryscreen::AmountOf(Text("txtInterest")) > entryscreen::AmountOf(Text("txtDebt"));
}

// A warning only: both amounts stay and the user goes on.
void frm1099C::InterestLeft() {
  if (Text("txtInterest").trimmed().isEmpty() || Text("txtDebt").trimmed().isEmpty() || !InterestAboveDebt()) return;
  // Told as a Save would tell it: a Save whose click left the box says
  // only what it has besides.
  entryscreen::TellOnLeave(
      Widget(QStringLiteral("txtInterest")), [this] { Msg(rules1099c::kBox3Message, prompt::Critical); },
      rules1099c::kBox3Message);
}

void formscreens::F1099C() { entryscreen::RegisterScreen<frm1099C>(QStringLiteral("1099C")); }
