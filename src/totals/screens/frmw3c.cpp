#include "totals/screens/frmw3c.h"

#include "totals/screens/frmw3.h"

#include "totals/transmittalbuild.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/datereader.h"
#include "data/ui/formpages.h"
#include "data/richconst.h"
#include "data/ui/cform.h"
#include "data/vbconst.h"
#include "dialogs/opendocument.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "payers/kindboxes.h"
#include "payers/payerrecord.h"
#include "people/payersave.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "totals/amounts.h"
#include "totals/modw3c.h"
#include "totals/w3ccandidates.h"
#include "totals/screens/host1096.h"
#include "totals/screens/transmittalboxes.h"
#include "worksession/ui/workcontext.h"

namespace {

// Under each list where the read failed, in place of a count.
const QString kNotRead = QStringLiteral("Employees not read");

const QString kTitle = modW3C::kTitle;

// The W-3c's kind-of-payer and kind-of-employer marks, from its rows; the
// third-party sick pay mark stands apart.
std::vector<const formtable::Box *> PayerKinds() {
  std::vector<const formtable::Box *> out;
  for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3C")))
    if (!payers::IsSickPay(*b)) out.push_back(b);
  return out;
}
const formtable::Box &SickPay() { return payers::SickPayMark(QStringLiteral("W3C")); }
std::vector<const formtable::Box *> EmployerKinds() { return payers::KindMarks(QStringLiteral("W3C")); }

// The W-3c's row of a column.
const formtable::Box &RowOf(const char *column) {
  return *formtable::Find(QStringLiteral("W3C"))->BoxOf(QLatin1String(column));
}

// The state line's amounts: boxes 16 to 19 as previously reported, then
// as corrected.
QStringList StateAmountBoxes() {
  QStringList reported, corrected;
  for (const modW3C::AmountPair &p : modW3C::AmountPairs())
    if (p.reported->stateLine) {
      reported << p.reported->name;
      corrected << p.corrected->name;
    }
  return reported + corrected;
}

// The boxes whose change counts as an edit: the kind marks and these.
const char *const kChangeBoxes[] = {"txtContact", "txtDesc1", "txtDesc2", "txtEmail", "txtEstablish", "txtFax",
                                    "txtPhone", "txtIncorFedID", "txtIncorEstablish", "txtIncorr_StateID",
                                    "txtIncorrState", "txtDate"};

bool Blank(const QString &amount) { return amount.isEmpty() || amount == QLatin1String("0.00"); }

}  // namespace

frmW3C::frmW3C(Host1096 &host, QWidget *parent)
    : TransmittalForm(host, QStringLiteral("frmW3C"), QStringLiteral("Tax Form W-3C"), parent) {
  buildControls();
  Form_Load();
}

frmW3C::~frmW3C() = default;

QLineEdit *frmW3C::named(const QString &name) const { return findChild<QLineEdit *>(name); }

void frmW3C::buildControls() {
  const auto caption = [this](const QString &text) { return transmittal::Caption(text, this); };
  // Box c's marks are the payer's kind of payer and of employer, as every
  // build of the row takes them: shown, and changed on the payer screen.
  const auto mark = [this](const QString &name) {
    QLineEdit *e = box(name, 1, true);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(28);
    return e;
  };

  // Box a and b.
  cboYear = new QComboBox(this);
  cboYear->setObjectName(QStringLiteral("cboYear"));
  cboYear->setToolTip(QStringLiteral("Click this drop-down list to select the year for W3C tax"));
  box("txtYear", 4, true)->setFixedWidth(60);
  box("txtForm")->hide();
  auto *g = new QGridLayout;
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  int row = 0;
  const auto wide = [&](const QString &text, QWidget *w) {
    if (!text.isEmpty()) g->addWidget(caption(text), row, 0);
    g->addWidget(w, row++, 1, 1, 3);
  };
  auto *year = new QWidget(this);
  auto *yearRow = new QHBoxLayout(year);
  yearRow->setContentsMargins(0, 0, 0, 0);
  yearRow->addWidget(cboYear, 1);
  yearRow->addWidget(named("txtYear"));
  // What to do with the year, beside it.
  yearRow->addWidget(caption(QStringLiteral("Click the Tax year drop-down list to select the year for W3C tax.")), 2);
  wide(RowOf("YR_CORR").caption, year);
  wide(RowOf("E_NAME").caption, box("txtPayer", 0, true));
  wide(QString(), box("txtPayer2", 0, true));
  wide(QString(), box("txtAddress1", 0, true));
  wide(QString(), box("txtAddress2", 0, true));
  wide(QString(), box("txtCSZ", 0, true));

  // Box c.
  auto *kinds = new QGridLayout;
  kinds->addWidget(caption(QStringLiteral("c Kind of Payer (Check one)")), 0, 0, 2, 1);
  int column = 1;
  for (const formtable::Box *k : PayerKinds()) {
    kinds->addWidget(caption(k->caption), 0, column, Qt::AlignCenter);
    kinds->addWidget(mark(k->name), 1, column++, Qt::AlignCenter);
  }
  kinds->addWidget(caption(QStringLiteral("Kind of Employer (Check one)")), 2, 0, 2, 1);
  column = 1;
  for (const formtable::Box *k : EmployerKinds()) {
    kinds->addWidget(caption(k->caption), 2, column, Qt::AlignCenter);
    kinds->addWidget(mark(k->name), 3, column++, Qt::AlignCenter);
  }
  kinds->addWidget(caption(QStringLiteral("Third-party sick pay (Check if applicable)")), 2, column, 1, 2,
                   Qt::AlignCenter);
  kinds->addWidget(mark(SickPay().name), 3, column, 1, 2, Qt::AlignCenter);
  auto *kindsNote = static_cast<QLabel *>(caption(kKindsNote));
  kindsNote->setObjectName(QStringLiteral("lblKindsNote"));
  kinds->addWidget(kindsNote, 4, 0, 1, column + 2);

  // Boxes d to j.
  auto *ids = new QGridLayout;
  // The right column holds the state ID boxes beside their states: the
  // wider share, so that an ID shows whole.
  ids->setColumnStretch(1, 2);
  ids->setColumnStretch(3, 3);
  int idRow = 0;
  const auto idPair = [&](const QString &left, QWidget *l, const QString &right, QWidget *r) {
    ids->addWidget(caption(left), idRow, 0);
    ids->addWidget(l, idRow, 1);
    ids->addWidget(caption(right), idRow, 2);
    ids->addWidget(r, idRow++, 3);
  };
  idPair(RowOf("FORMCOUNT").caption, box("txtTotal", 0, true), RowOf("E_FEDIDNO").caption, box("txtFedID", 11, true));
  named("txtTotal")->setAlignment(Qt::AlignCenter);
  named("txtFedID")->setAlignment(Qt::AlignCenter);
  // Made in the form's order, which the Tab key follows.
  QLineEdit *establish = box("txtEstablish", 25);
  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  txtStateName = box("txtStateName", 2, true);
  txtStateName->setFixedWidth(40);
  auto *state = new QWidget(this);
  auto *stateRow = new QHBoxLayout(state);
  stateRow->setContentsMargins(0, 0, 0, 0);
  stateRow->addWidget(cboState, 1);
  stateRow->addWidget(txtStateName);
  // Boxes g and j each hold the state and its ID number, side by side
  // after the box's caption, as the form prints them.
  stateRow->addWidget(box("txtStateID", 30), 2);
  idPair(RowOf("ESTN_NUMB").caption, establish, RowOf("E_STATE").caption, state);
  QLineEdit *incorrectEin = box("txtIncorFedID", 11);
  dialogs::TakeTinPastes(incorrectEin, QStringLiteral("The incorrect EIN"), 0);
  idPair(RowOf("E_INCOR_EIN").caption, incorrectEin, QString(), new QWidget(this));
  QLineEdit *incorrectEstablish = box("txtIncorEstablish", 25);
  txtIncorrState = box("txtIncorrState", 2);
  txtIncorrState->setFixedWidth(40);
  auto *incorrect = new QWidget(this);
  auto *incorrectRow = new QHBoxLayout(incorrect);
  incorrectRow->setContentsMargins(0, 0, 0, 0);
  incorrectRow->addWidget(txtIncorrState);
  incorrectRow->addWidget(box("txtIncorr_StateID", 30), 1);
  idPair(RowOf("INCOR_STB_NUM").caption, incorrectEstablish, RowOf("INCOR_E_STATE").caption, incorrect);
  ids->addWidget(caption(QStringLiteral("Complete boxes h, i, or j only if incorrect on last form filed.")), idRow++, 0,
                 1, 4);

  // The amounts: each box's previously reported total (a) and its
  // corrected total (b) after its caption, two boxes to a row in the
  // form's order (odd boxes on the left).
  auto *amounts = new QGridLayout;
  amounts->setHorizontalSpacing(6);
  amounts->addWidget(caption(QStringLiteral("Totals From Forms W-2c: (a) Total of amounts previously reported as shown "
                                            "on enclosed Forms W-2c; (b) Total of corrected amounts as shown on enclosed "
                                            "Forms W-2c")),
                     0, 0, 1, 6);
  for (int side = 0; side < 2; ++side) {
    amounts->addWidget(caption(QStringLiteral("(a)")), 1, 3 * side + 1, Qt::AlignHCenter);
    amounts->addWidget(caption(QStringLiteral("(b)")), 1, 3 * side + 2, Qt::AlignHCenter);
    amounts->setColumnStretch(3 * side, 3);
    amounts->setColumnStretch(3 * side + 1, 2);
    amounts->setColumnStretch(3 * side + 2, 2);
  }
  int placed = 0;
  for (const modW3C::AmountPair &p : modW3C::AmountPairs()) {
    QLineEdit *a = box(p.reported->name);
    QLineEdit *b = box(p.corrected->name);
    for (QLineEdit *e : {a, b}) e->setAlignment(Qt::AlignRight);
    if (formtable::Shaded(*p.reported)) {
      a->hide();
      b->hide();
      continue;
    }
    const int r = 2 + placed / 2, c = 3 * (placed % 2);
    ++placed;
    amounts->addWidget(caption(p.reported->caption), r, c);
    amounts->addWidget(a, r, c + 1);
    amounts->addWidget(b, r, c + 2);
  }

  // Explanation, adjustment and contact.
  auto *rest = new QGridLayout;
  rest->setColumnStretch(1, 1);
  rest->setColumnStretch(3, 1);
  int restRow = 0;
  rest->addWidget(caption(RowOf("DESC1").caption), restRow++, 0, 1, 4);
  rest->addWidget(box("txtDesc1", 75), restRow++, 0, 1, 4);
  rest->addWidget(box("txtDesc2", 75), restRow++, 0, 1, 4);
  rest->addWidget(caption(QStringLiteral("Has an adjustment been made on an employment tax return filed with the "
                                         "Internal Revenue Service?")),
                  restRow++, 0, 1, 4);
  auto *answer = new QHBoxLayout;
  answer->addWidget(mark("chkYes"));
  answer->addWidget(caption(QStringLiteral("Yes")));
  answer->addWidget(mark("chkNo"));
  answer->addWidget(caption(QStringLiteral("No")));
  // The date the answer asks for on the answer's line.
  answer->addSpacing(24);
  answer->addWidget(caption(QStringLiteral("If \"Yes,\" give date the return was filed")));
  txtDate = box("txtDate");
  txtDate->setInputMask(QStringLiteral("00/00/0000"));
  answer->addWidget(txtDate, 1);
  rest->addLayout(answer, restRow++, 0, 1, 4);
  const auto contact = [&](const formtable::Box &l, const formtable::Box &r) {
    rest->addWidget(caption(l.caption), restRow, 0);
    rest->addWidget(box(l.name, l.maxLength), restRow, 1);
    rest->addWidget(caption(r.caption), restRow, 2);
    rest->addWidget(box(r.name, r.maxLength), restRow++, 3);
  };
  contact(RowOf("CONTACT"), RowOf("PHONE"));
  contact(RowOf("FAX"), RowOf("EMAIL"));


  // The form on two pages, as tall as a maximised window shows: the
  // employer's boxes a to j, then the totals and the contact.
  QVBoxLayout *face = LayOut({});
  QTabWidget *pages = richconst::FormPages(this);
  const auto page = [pages](const QString &caption, std::initializer_list<QLayout *> parts) {
    auto *p = new QWidget;
    auto *rows = new QVBoxLayout(p);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(1);
    for (QLayout *l : parts) rows->addLayout(l);
    rows->addStretch(1);
    pages->addTab(p, caption);
  };
  page(QStringLiteral("Boxes a to j"), {g, kinds, ids});
  page(QStringLiteral("Boxes 1 to 19 and the contact"), {amounts, rest});
  face->addWidget(pages);
  // The boxes of a row of boxes take the Tab key from left to right (each
  // was put ahead of the ones before it as its row took it).
  QWidget::setTabOrder(cboState, txtStateName);
  QWidget::setTabOrder(txtStateName, named("txtStateID"));
  QWidget::setTabOrder(txtIncorrState, named("txtIncorr_StateID"));
  face->addWidget(InstructionLink(QStringLiteral("Official W-3C IRS Instructions")));
  face->addStretch(1);

  std::vector<QLineEdit *> changing;
  for (const formtable::Box *k : payers::TypeMarks(QStringLiteral("W3C"))) changing.push_back(named(k->name));
  for (const formtable::Box *k : EmployerKinds()) changing.push_back(named(k->name));
  for (const char *name : kChangeBoxes) changing.push_back(named(name));
  for (QLineEdit *e : changing) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  // Another year replaces the W-3c shown: unsaved edits are asked about
  // first; staying keeps the year and the edits.
  connect(cboYear, &QComboBox::activated, this, [this] {
    if (DataEdittedW3C()) {
      cboYear->setCurrentIndex(cboYear->findText(named("txtYear")->text()));
      return;
    }
    cboYear_Click();
  });
  connect(cboState, &QComboBox::activated, this, [this] {
    // An ID typed into box j goes with its line only when the user says so,
    // as on the W-3; kept, the line stays picked.
    const QString typedId = named("txtStateID")->text().trimmed();
    if (cboState->currentText() != pickedState_ && !typedId.isEmpty() && typedId != pickedId_.trimmed() &&
        prompt::msgBox(frmW3::kAskStateId.arg(typedId), prompt::YesNo | prompt::Question, kTitle) != prompt::Yes) {
      cboState->setCurrentIndex(cboState->findText(pickedState_));
      return;
    }
    cboState_Click();
  });
}

void frmW3C::Form_Load() {
  ClearW3C();
  YearListW3C();
  StopNotice();
  bChange_ = false;
}

namespace {

// The filing date a box text spells, read as every other date box reads it
// (1/5/2014, 01/05/14 ...), else its digits laid out as mm/dd/yyyy.
QDate FiledDate(const QString &text) {
  const QDate read = dates::Read(text);
  return read.isValid() ? read : dates::Read(richconst::FormatDate(richconst::DigitsOnly(text)));
}

QString Stored(const QDate &date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

// The date box's text; empty while it holds no digit.
QString frmW3C::dateText() const {
  return richconst::DigitsOnly(txtDate->text()).isEmpty() ? QString() : txtDate->text();
}

void frmW3C::markChanged() {
  if (!named("txtFedID")->text().isEmpty()) bChange_ = true;
}

// ---- the year, loading and clearing

void frmW3C::YearListW3C() {
  ReadAgain();
  const QString chosen = cboYear->currentText();
  cboYear->clear();
  const int key = HostCompanyKey();
  if (!key) return;
  // The years built ahead of the switch to the screen, or read now.
  std::optional<totals::Built> built = totals::TakeAhead(QStringLiteral("W3C"), key);
  if (!built) built = totals::BuildTransmittal(QStringLiteral("W3C"), key);
  const std::optional<QStringList> years = built ? std::optional<QStringList>(built->w3cYears) : std::nullopt;
  if (!years) {
    ShowReadFailed(kMsgReadFailed, kTitle, kNotRead);
    return;
  }
  cboYear->addItems(*years);
  // The year being worked on stays chosen, so a save after a visit to the
  // selection window still knows its W-3c.
  cboYear->setCurrentIndex(chosen.isEmpty() ? -1 : int(years->indexOf(chosen)));
}

void frmW3C::SetNameW3C(const QString &strNameIn) { payerName_ = strNameIn; }

void frmW3C::SetLineObjW3C() {
  // The year's stored row, or its totals built from the W-2cs where the
  // file lacks the row (the save makes it).
  const auto shown = modW3C::ShowYearW3C(HostCompanyKey(), cboYear->currentText());
  if (!shown) {
    ClearW3C();
    ShowReadFailed(kMsgReadFailed, kTitle, kNotRead);
    return;
  }
  objLine_ = std::make_unique<CForm>();
  CForm &f = *objLine_;
  QStringList select;
  for (const formtable::Box *c : modW3C::Columns()) {
    const QString &column = c->column;
    f.AddField(column, 2, false, 1, named(c->name));
    const QString name = column.at(0).isDigit() ? QStringLiteral("[") + column + QStringLiteral("]") : column;
    select << name + QStringLiteral(" <<") + column + QStringLiteral(">>");
  }
  f.SetSelect(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
              (*shown == modW3C::Shown::Stored ? QStringLiteral(" FROM W3C ") : QStringLiteral(" FROM TempW3C ")));
  LoadW3C();
}

void frmW3C::LoadW3C() {
  objLine_->SetSelectWhere(QStringLiteral("COMPFEDID = ? AND YR_CORR = ?"), {HostCompanyKey(), cboYear->currentText()});
  if (objLine_->ExecuteSelect()) objLine_->LoadToForm();
  for (const formtable::Box *c : modW3C::Columns()) {
    QLineEdit *e = named(c->name);
    if (c->kind == formtable::Kind::Escaped) dialogs::ShowWhole(e, richconst::RestoreQuotes(e->text()));
    if (c->kind == formtable::Kind::Amount && e->text().trimmed() != QLatin1String("-0-"))
      dialogs::ShowWhole(e, totals::FormatAmountText(e->text()));
  }
  // The contact page is the payer's as he is now, as the W-3's is: a row
  // built or stored earlier may hold an older copy.
  if (const payers::PayerLoad payer = payers::LoadPayer(HostCompanyKey()); payer.status == result::Status::Ok) {
    const formtable::Entry &w3c = *formtable::Find(QStringLiteral("W3C"));
    const auto show = [&](const char *column, const QString &text) {
      if (const formtable::Box *b = w3c.BoxOf(QLatin1String(column)))
        if (QLineEdit *e = named(b->name)) dialogs::ShowWhole(e, text);
    };
    show("CONTACT", payer.record.ContactName);
    show("PHONE", payer.record.Telephone);
    show("FAX", payer.record.Fax.value_or(QString()));
    show("EMAIL", payer.record.Email);
  }
  bChange_ = false;
}

void frmW3C::DisplayDate() {
  if (cboYear->currentText().isEmpty()) return;
  const auto stored = modW3C::DateFiledW3C(HostCompanyKey(), cboYear->currentText());
  const bool changed = bChange_;  // the stored date is no edit
  txtDate->clear();
  if (stored && dates::Read(*stored).isValid()) txtDate->setText(Stored(dates::Read(*stored)));
  bChange_ = changed;
}

void frmW3C::cboYear_Click() {
  ReadAgain();
  objLine_.reset();
  ClearW3C();
  if (payerName_.isEmpty()) payerName_ = PayerInWork();
  if (!payerName_.isEmpty()) {
    SetLineObjW3C();
    if (ReadFailed()) return;
    DisplayDate();
    StateListW3C();
    StateDupeRemove();
    ShowStateInWork();
    // A W-3c shown is one the selection window's Save stores.
    if (!named("txtFedID")->text().isEmpty())
      if (WorkContext *work = host_.Work()) work->offerSave();
  }
  if (const int key = HostCompanyKey()) {
    const auto lists = modW3C::CandidatesW3C(key);
    if (!lists) {
      ClearW3C();
      ShowReadFailed(kMsgReadFailed, kTitle, kNotRead);
      return;
    }
    ShowListed(lists->upper, lists->lower);
  }
  ShowListCaptions(transmittal::EmployeeCount(ListedCount(false)), transmittal::EmployeeCount(ListedCount(true)));
}

void frmW3C::ClearW3C() {
  pickedState_.clear();
  pickedId_.clear();
  // A box a stored text widened takes again what it takes when typed.
  for (const formtable::Box *c : modW3C::Columns()) dialogs::ShowWhole(named(c->name), QString());
  txtDate->clear();
  bChange_ = false;
}

void frmW3C::ClearYesNoW3C() {
  named("chkYes")->clear();
  named("chkNo")->clear();
}

// ---- the state line

void frmW3C::StateListW3C() {
  list1_.clear();
  cboState->clear();
  if (named("txtPayer")->text().isEmpty()) return;
  const auto states = modW3C::StateListW3C({HostCompanyKey(), named("txtFedID")->text(), cboYear->currentText()});
  if (states) list1_ = *states;
}

void frmW3C::StateDupeRemove() {
  cboState->clear();
  cboState->addItems(list1_);
}

// The W-2cs' one state is picked by itself, as the W-3 picks it: its ID and
// boxes 16 to 19 show at once, and a save stores them. What the stored row
// already holds is no edit; a line it does not hold yet is something to
// save. With several the user picks; the state stored shows as picked.
void frmW3C::ShowStateInWork() {
  if (cboState->count() != 2) {
    if (!txtStateName->text().isEmpty()) cboState->setCurrentIndex(cboState->findText(txtStateName->text()));
    return;
  }
  const bool changed = bChange_;
  QStringList stored;
  for (const formtable::Box *c : modW3C::Columns()) stored << named(c->name)->text();
  cboState->setCurrentIndex(1);
  cboState_Click();
  QStringList shown;
  for (const formtable::Box *c : modW3C::Columns()) shown << named(c->name)->text();
  bChange_ = changed || (shown != stored && !named("txtFedID")->text().isEmpty());
}

void frmW3C::cboState_Click() {
  const QString state = cboState->currentText();
  // The state already picked keeps what its boxes hold (an ID typed in box j).
  if (!state.trimmed().isEmpty() && pickedState_ == state) return;
  for (const char *name : {"txtStateName", "txtStateID", "txtIncorrState", "txtIncorr_StateID"})
    dialogs::ShowWhole(named(name), QString());
  const QStringList amounts = StateAmountBoxes();
  for (const QString &name : amounts) named(name)->clear();
  const modW3C::Returns returns{HostCompanyKey(), named("txtFedID")->text(), cboYear->currentText()};
  const auto id = totals::StateIdOf(returns.companyId, state);
  const auto incorrect = id ? modW3C::IncorrectStateIdW3C(returns, id->state) : std::nullopt;
  const auto figures = modW3C::StateInfoW3C(returns, state);
  if (!id || !incorrect || !figures) {
    prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle);
    return;
  }
  pickedState_ = state;
  pickedId_ = id->id;
  dialogs::ShowWhole(txtStateName, id->state);
  dialogs::ShowWhole(named("txtStateID"), id->id);
  dialogs::ShowWhole(txtIncorrState, id->state);
  dialogs::ShowWhole(named("txtIncorr_StateID"), *incorrect);
  named("txtTotal")->setText(figures->count ? QString::number(figures->count) : QString());
  for (qsizetype i = 0; i < amounts.size(); ++i) named(amounts[i])->setText(totals::ShownFigure(figures->totals[i]));
}

// ---- save and delete

bool frmW3C::UpdateW3C() {
  if (ReadFailedAtSave(kMsgReadFailed, kTitle)) return false;
  if (cboYear->currentText().isEmpty()) {
    prompt::msgBox(kMsgNoYear, prompt::Information, kTitle);
    return false;
  }
  std::vector<QLineEdit *> amounts;
  for (const modW3C::AmountPair &p : modW3C::AmountPairs())
    amounts.insert(amounts.end(), {named(p.reported->name), named(p.corrected->name)});
  if (transmittal::AmountRefusedAtSave(amounts)) return false;
  const QString text = dateText();
  const QString date = text.isEmpty() ? QString() : Stored(FiledDate(text));
  if (!text.isEmpty() && date.isEmpty()) {
    prompt::msgBox(kMsgBadDate, prompt::Critical, kTitle);
    return false;
  }
  modW3C::W3CValues v;
  v.companyId = HostCompanyKey();
  v.year = named("txtYear")->text();
  for (const formtable::Box *c : modW3C::Columns()) v.columns.insert(c->column, named(c->name)->text());
  v.dateFiled = date;
  // The payer's contact as the contact page shows it (his own, as he is
  // now): what the user changed there goes into his record.
  const auto shown = [&v](const char *column) { return std::optional<QString>(v.columns.value(QLatin1String(column))); };
  v.contact = {shown("CONTACT"), shown("PHONE"), shown("FAX"), shown("EMAIL"), {}, {}};
  payers::PayerSaved payer;
  switch (modW3C::SaveW3C(v, &payer)) {
    case modW3C::Saved::Kept: break;
    case modW3C::Saved::NoRow: prompt::msgBox(modW3C::kMsgNoW3C, prompt::Information, kTitle); return false;
    case modW3C::Saved::Refused: prompt::msgBox(payer.words, prompt::Critical, kTitle); return false;
    case modW3C::Saved::Failed: prompt::msgBox(kMsgSaveFailed, prompt::Critical, kTitle); return false;
  }
  // What it changed of the payer record is said once it is kept.
  SavedOnceKept(kUpdated, payers::ChangedNotice(payer.changes, QStringLiteral("W-3C"), kPayerFollows), kTitle);
  return true;
}

bool frmW3C::DeleteW3C() {
  const QString year = named("txtYear")->text();
  const QString ein = named("txtFedID")->text();
  const QString count = named("txtTotal")->text();
  if (year.isEmpty() || ein.isEmpty() || count.isEmpty()) return true;
  if (prompt::msgBox(kMsgDelete, prompt::YesNo | prompt::Question, kTitle) != prompt::Yes) return true;
  if (!modW3C::DeleteW3C(HostCompanyKey(), year, ein, qint64(richconst::LeadingAmount(count)))) {
    prompt::msgBox(kMsgDeleteFailed, prompt::Critical, kTitle);
    return false;
  }
  ClearW3C();
  objLine_.reset();
  cboYear->setCurrentIndex(-1);
  return true;
}

bool frmW3C::DataEdittedW3C() { return StayToSave(named("txtFedID")->text().isEmpty(), kTitle); }

// ---- buttons, timer and window events

void frmW3C::Form_Activate() {
  YearListW3C();
}

void frmW3C::RecordsChanged(PayerId payer, const QString &formCode) {
  if (payer <= 0 || payer != HostCompanyKey() || cboYear->currentText().isEmpty()) return;
  if (!formCode.isEmpty() && formCode != QLatin1String("W2C")) return;
  // The save of a W-2c rebuilt its year's W-3c: the year shown (kept while
  // the payer still has it) reads its figures, states and lists again.
  ReloadKeepingEdits([this] {
    YearListW3C();
    cboYear_Click();
  });
}

// ---- the boxes' typing rules

void frmW3C::Box1Rule() {
  const modW3C::AmountPair &box1 = modW3C::AmountPairs().front();
  QLineEdit *a = named(box1.reported->name);
  QLineEdit *b = named(box1.corrected->name);
  if (Blank(b->text()) && !Blank(a->text())) b->setText(QStringLiteral("-0-"));
  if (Blank(a->text()) && !Blank(b->text())) a->setText(QStringLiteral("-0-"));
}

void frmW3C::txtDate_LostFocus() {
  if (!HostCompanyKey() || dateText().isEmpty()) return;
  const QDate date = FiledDate(txtDate->text());
  const bool bad = !date.isValid();
  txtDate->setText(bad ? richconst::FormatDate(richconst::DigitsOnly(txtDate->text())) : Stored(date));
  if (!bad && date.year() <= 2014) return;
  prompt::msgBox(bad ? kMsgBadDate : kMsgLateDate, bad ? prompt::Critical : prompt::Information, kTitle);
  QTimer::singleShot(0, txtDate, [this] { txtDate->setFocus(); });
}

bool frmW3C::eventFilter(QObject *watched, QEvent *event) {
  auto *edit = qobject_cast<QLineEdit *>(watched);
  if (!edit) return QWidget::eventFilter(watched, event);
  const QString name = edit->objectName();
  const auto whenEmpty = [edit](void (frmW3C::*clear)(), frmW3C *self) {
    return [edit, clear, self] {
      if (edit->text().isEmpty()) (self->*clear)();
    };
  };
  if (name == QLatin1String("chkYes") || name == QLatin1String("chkNo"))
    return transmittal::MarkEvent(edit, event, whenEmpty(&frmW3C::ClearYesNoW3C, this));
  for (const modW3C::AmountPair &p : modW3C::AmountPairs()) {
    if (name == p.reported->name) return transmittal::AmountEvent(edit, event);
    if (name != p.corrected->name) continue;
    if (&p == &modW3C::AmountPairs().front())
      return transmittal::AmountEvent(edit, event, [this] { Box1Rule(); });
    return transmittal::AmountEvent(edit, event);
  }
  if (name == QLatin1String("txtPhone") || name == QLatin1String("txtFax")) return transmittal::PhoneEvent(edit, event);
  transmittal::SelectOnEntry(edit, event);
  if (edit == txtDate && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
    txtDate_LostFocus();
  return false;
}
