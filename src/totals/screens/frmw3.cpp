#include "totals/screens/frmw3.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/globals.h"
#include "data/richconst.h"
#include "data/ui/cform.h"
#include "data/ui/writtenfirst.h"
#include "data/vbconst.h"
#include "dialogs/opendocument.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "payers/kindboxes.h"
#include "people/payersave.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "totals/amounts.h"
#include "worksession/ui/workcontext.h"
#include "totals/screens/host1096.h"
#include "totals/screens/transmittalboxes.h"
#include "totals/w3employees.h"
#include "totals/w3save.h"
#include "totals/w3statelines.h"

namespace {

const QString kTitle = modW3::kTitle;
// Under each list where the read failed, in place of a count.
const QString kNotRead = QStringLiteral("Employees not read");

// The kind boxes: control, caption and W3 column, from the W-3's rows;
// third-party sick pay has a box of its own.
struct KindBoxDef {
  QString box, caption, column;
};
std::vector<KindBoxDef> Marks(std::vector<const formtable::Box *> boxes) {
  std::vector<KindBoxDef> out;
  for (const formtable::Box *b : boxes)
    if (!payers::IsSickPay(*b)) out.push_back({b->name, b->caption, b->column});
  return out;
}
// Read on first use: the form table is not to be built while globals are
// still being made.
const std::vector<KindBoxDef> &PayerKinds() {
  static const std::vector<KindBoxDef> kinds = Marks(payers::TypeMarks(QStringLiteral("W3")));
  return kinds;
}
const std::vector<KindBoxDef> &EmployerKinds() {
  static const std::vector<KindBoxDef> kinds = Marks(payers::KindMarks(QStringLiteral("W3")));
  return kinds;
}
const formtable::Entry &W3() { return *formtable::Find(QStringLiteral("W3")); }

// The caption of a box of the W-3's rows, by its column or its screen box.
QString captionOf(const char *column) { return W3().BoxOf(QLatin1String(column))->caption; }
QString captionOfBox(const QLineEdit *box) {
  for (const formtable::Box &b : W3().boxes)
    if (b.name == box->objectName()) return b.caption;
  return {};
}

// The boxes the screen lays out two to a line as the form does: from box 1
// to box 14, in the order of the rows, but the shaded ones.
std::vector<const formtable::Box *> AmountGrid() {
  std::vector<const formtable::Box *> out;
  bool started = false;
  for (const formtable::Box &b : W3().boxes) {
    if (b.stateLine) break;
    started = started || b.kind == formtable::Kind::Amount;
    if (started && !formtable::Shaded(b)) out.push_back(&b);
  }
  return out;
}

// The state line's amounts, boxes 16 to 19.
std::vector<const formtable::Box *> StateAmounts() {
  std::vector<const formtable::Box *> out;
  for (const formtable::Box &b : W3().boxes)
    if (b.stateLine && b.kind == formtable::Kind::Amount) out.push_back(&b);
  return out;
}

}  // namespace

frmW3::frmW3(Host1096 &host, QWidget *parent)
    : TransmittalForm(host, QStringLiteral("frmW3"), QStringLiteral("Tax Form W-3"), parent) {
  buildControls();
  Form_Load();
}

frmW3::~frmW3() = default;

void frmW3::buildControls() {
  const auto caption = [this](const QString &text) { return transmittal::Caption(text, this); };
  const auto mark = [this](const QString &name) {
    QLineEdit *e = box(name, 1);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(28);
    QFont bold = e->font();
    bold.setBold(true);
    e->setFont(bold);
    return e;
  };

  txtControl = box("txtControl", 11);
  txtControl->setAlignment(Qt::AlignCenter);
  txtC = box("txtC", 0, true);
  // Box d is the payer's location code: every build of the W-3 writes it
  // from the payer record, so it is changed there, not here.
  txtD = box("txtD", 25, true);
  txtE = box("txtE", 11, true);
  for (QLineEdit *e : {txtC, txtD, txtE}) e->setAlignment(Qt::AlignCenter);
  Label66 = box("Label66", 0, true);
  txtComp2 = box("txtComp2", 0, true);
  Label67 = box("Label67", 0, true);
  Label68 = box("Label68", 0, true);
  Label69 = box("Label69", 0, true);
  txtH = box("txtH", 11);
  dialogs::TakeTinPastes(txtH, QStringLiteral("The other EIN"), 0);
  txt13 = box("txt13", 30);
  txt14 = box("txt14");
  txt14->setAlignment(Qt::AlignRight);
  txt9 = box("txt9", 0, true);
  txt9->hide();
  txt12b = box("txt12b");
  txt12b->hide();
  txtState = box("txtState", 2);
  txtState->setAlignment(Qt::AlignCenter);
  txtState->setFixedWidth(40);
  txtStateID = box("txtStateID");
  txtContact = box("txtContact", 40);
  txtPhone = box("txtPhone", 15);
  txtFax = box("txtFax", 15);
  txtEmail = box("txtEmail", 40);
  txtSickPayCheck = mark(payers::SickPayMark(QStringLiteral("W3")).name);
  for (const auto &k : PayerKinds()) payerKind_.push_back(mark(k.box));
  for (const auto &k : EmployerKinds()) employerKind_.push_back(mark(k.box));

  // Form header.
  auto *head = new QGridLayout;
  lblFormYear = new QLabel(this);
  lblFormYear->setObjectName(QStringLiteral("lblFormYear"));
  QFont big = font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  lblFormYear->setFont(big);
  auto *form = new QLabel(QStringLiteral("33333"), this);
  form->setFont(big);
  head->addWidget(form, 0, 0);
  head->addWidget(caption(captionOf("CTRL_NO")), 0, 1);
  head->addWidget(txtControl, 0, 2);
  head->addWidget(caption(QStringLiteral("OMB No. 1545-0008")), 0, 3);
  head->addWidget(caption(QStringLiteral("D O  N O T   S T A P L E")), 1, 0, 1, 2);
  head->addWidget(caption(QStringLiteral("Transmittal of Wage and Tax Statements")), 1, 2);
  head->addWidget(lblFormYear, 1, 3);

  // Box b.
  auto *kinds = new QGridLayout;
  kinds->addWidget(caption(QStringLiteral("b Kind    of  Payer")), 0, 0, 2, 1);
  for (size_t i = 0; i < payerKind_.size(); ++i) {
    auto *c = caption(PayerKinds()[i].caption);
    kinds->addWidget(c, 0, int(i) + 1, Qt::AlignCenter);
    kinds->addWidget(payerKind_[i], 1, int(i) + 1, Qt::AlignCenter);
  }
  kinds->addWidget(caption(QStringLiteral("Kind      of Employer (Check one)")), 2, 0, 2, 1);
  for (size_t i = 0; i < employerKind_.size(); ++i) {
    kinds->addWidget(caption(EmployerKinds()[i].caption), 2, int(i) + 1, Qt::AlignCenter);
    kinds->addWidget(employerKind_[i], 3, int(i) + 1, Qt::AlignCenter);
  }
  kinds->addWidget(caption(QStringLiteral("Third-party    sick pay")), 2, 6, 1, 2, Qt::AlignCenter);
  kinds->addWidget(txtSickPayCheck, 3, 6, 1, 2, Qt::AlignCenter);

  // Boxes c to h, 1 to 14, 15 to 19 and the contact: caption, box, caption, box.
  auto *g = new QGridLayout;
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  int row = 0;
  const auto pair = [&](const QString &left, QWidget *l, const QString &right, QWidget *r) {
    g->addWidget(caption(left), row, 0);
    g->addWidget(l, row, 1);
    if (r) {
      // The right-hand captions read on one line; the boxes, amounts of a
      // few digits, give them the width.
      auto *label = static_cast<QLabel *>(caption(right));
      label->setWordWrap(false);
      g->addWidget(label, row, 2);
      g->addWidget(r, row, 3);
    }
    ++row;
  };
  const auto wide = [&](const QString &text, QWidget *w) {
    if (!text.isEmpty()) g->addWidget(caption(text), row, 0);
    g->addWidget(w, row++, 1, 1, 3);
  };
  // Box c keeps the screen's own wording.
  pair(QStringLiteral("c Total number of forms W-2"), txtC, captionOf("ESTAB_NUM"), txtD);
  for (QLineEdit *e : {txtE, Label66, txtComp2, Label67, Label68, Label69, txtH}) wide(captionOfBox(e), e);
  // Boxes 13 and 14 are made above; the amounts of boxes 1 to 12a here.
  const auto gridBox = [&](const formtable::Box *b) {
    if (QLineEdit *made = findChild<QLineEdit *>(b->name)) return made;
    QLineEdit *e = box(b->name, 0, true);
    e->setAlignment(Qt::AlignRight);
    amounts_.push_back(e);
    return e;
  };
  const std::vector<const formtable::Box *> grid = AmountGrid();
  for (size_t i = 0; i < grid.size(); i += 2) {
    QLineEdit *l = gridBox(grid[i]);
    QLineEdit *r = i + 1 < grid.size() ? gridBox(grid[i + 1]) : nullptr;
    pair(grid[i]->caption, l, r ? grid[i + 1]->caption : QString(), r);
  }
  // Beside box 14, where the form has no box: its place stands empty while
  // there is nothing to say, so that no box moves when it speaks; a text
  // longer than the place runs on a second line.
  lbl14Note = new QLabel(this);
  lbl14Note->setObjectName(QStringLiteral("lbl14Note"));
  lbl14Note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbl14Note->setWordWrap(true);
  lbl14Note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  {
    int at = 0, span = 0, column = 0, columns = 0;
    g->getItemPosition(g->indexOf(txt14), &at, &column, &span, &columns);
    g->addWidget(lbl14Note, at, 2, 1, 2);
  }

  // A line whose values are longer than an amount (a state number, a name,
  // an e-mail address) takes the width of both columns: its right-hand
  // box, of a few characters, only what it needs, the left-hand one the
  // rest.
  const auto line = [&](const QString &left, QWidget *lw, QLayout *ll, const QString &right, QLineEdit *r,
                        const QString &widest) {
    g->addWidget(caption(left), row, 0);
    auto *both = new QHBoxLayout;
    if (lw) both->addWidget(lw, 1);
    if (ll) both->addLayout(ll, 1);
    auto *label = static_cast<QLabel *>(caption(right));
    label->setWordWrap(false);
    both->addWidget(label);
    r->setMinimumWidth(r->fontMetrics().horizontalAdvance(widest) + 16);
    both->addWidget(r);
    g->addLayout(both, row++, 1, 1, 3);
  };
  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  auto *state = new QHBoxLayout;
  state->addWidget(cboState);
  state->addWidget(txtState);
  state->addStretch(1);
  line(captionOf("STATE_1"), nullptr, state, QStringLiteral("Employer's State ID. No."), txtStateID,
       QString(20, QLatin1Char('9')));
  const std::vector<const formtable::Box *> stateBoxes = StateAmounts();
  for (const formtable::Box *b : stateBoxes) {
    QLineEdit *e = box(b->name, 0, true);
    e->setAlignment(Qt::AlignRight);
    stateAmounts_.push_back(e);
  }
  for (size_t i = 0; i + 1 < stateBoxes.size(); i += 2)
    pair(stateBoxes[i]->caption, stateAmounts_[i], stateBoxes[i + 1]->caption, stateAmounts_[i + 1]);
  line(captionOfBox(txtContact), txtContact, nullptr, captionOfBox(txtPhone), txtPhone, QStringLiteral("(999) 999-9999"));
  line(captionOfBox(txtEmail), txtEmail, nullptr, captionOfBox(txtFax), txtFax, QStringLiteral("(999) 999-9999"));

  cboMethod = new QComboBox(this);
  cboMethod->setObjectName(QStringLiteral("cboMethod"));
  cboMethod->addItems({QString(), QStringLiteral("Paper"), QStringLiteral("E-File"), QStringLiteral("All")});

  QVBoxLayout *all = LayOut({caption(QStringLiteral("Filing Method ")), cboMethod});
  all->addLayout(head);
  all->addLayout(kinds);
  all->addLayout(g);
  all->addWidget(caption(QStringLiteral("Department of the Treasury Internal Revenue Service")));
  all->addWidget(InstructionLink(QStringLiteral("Official W-3 IRS Instructions")));
  all->addStretch(1);

  for (QLineEdit *e : payerKind_) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  for (QLineEdit *e : employerKind_) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  for (QLineEdit *e : {txtSickPayCheck, txtControl, txtH, txt13, txt14, txt12b, txtStateID, txtContact, txtPhone,
                       txtFax, txtEmail})
    connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  // Another method replaces the figures shown: unsaved edits are asked
  // about first; staying keeps the method and the edits.
  connect(cboMethod, &QComboBox::activated, this, [this] {
    if (DataEdittedW3()) {
      cboMethod->setCurrentIndex(filing_ == modW3::Filing::Paper   ? 1
                                 : filing_ == modW3::Filing::Efile ? 2
                                                                   : 3);
      return;
    }
    cboMethod_Click();
  });
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
}

void frmW3::Form_Load() {
  lblFormYear->setText(QStringLiteral("2014"));
  const QString payer = PayerInWork();
  if (!payer.isEmpty() && payerName_.isEmpty()) payerName_ = payer;
  if (payer.isEmpty()) {
    cboMethod->setEnabled(false);
  } else {
    cboMethod->setEnabled(true);
    cboMethod->setCurrentIndex(3);
    filing_ = modW3::Filing::All;
  }
  StateListW3();
  StateDupeRemove();
  ShowStateBox();
  StopNotice();
  bChange_ = false;
}

void frmW3::markChanged() {
  if (!txtE->text().isEmpty()) bChange_ = true;
}

// ---- loading and clearing

void frmW3::ClearW3() {
  cboState->clear();
  stateIdKept_.clear();
  rowForms_.clear();
  // A box a stored text widened takes again what it takes when typed.
  for (QLineEdit *e : findChildren<QLineEdit *>()) dialogs::ShowWhole(e, QString());
  bChange_ = false;
}

void frmW3::SetNameW3(const QString &strNameIn) { payerName_ = strNameIn; }

void frmW3::SetLineObjW3() {
  objLine_ = std::make_unique<CForm>();
  CForm &f = *objLine_;
  QStringList select;
  const auto add = [&](const QString &column, int type, QLineEdit *control) {
    f.AddField(column, type, false, 1, control);
    const QString name = column.at(0).isDigit() ? QStringLiteral("[") + column + QStringLiteral("]") : column;
    select << name + QStringLiteral(" <<") + column + QStringLiteral(">>");
  };
  // Every box of the W-3's rows but the state line's, which the state
  // choice fills.
  for (const formtable::Box &b : W3().boxes)
    if (!b.stateLine) add(b.column, b.kind == formtable::Kind::Number ? 4 : 2, findChild<QLineEdit *>(b.name));
  f.SetSelect(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM TempW3 "));
  LoadW3();
}

void frmW3::LoadW3() {
  objLine_->SetSelectWhere(QStringLiteral("COMPFEDID = ?"), {HostCompanyKey()});
  // The load shows a stored text whole, whatever its box takes when typed.
  if (objLine_->ExecuteSelect()) objLine_->LoadToForm();
  rowForms_ = txtC->text();
  for (QLineEdit *e : {Label66, txtComp2, Label67, Label68, Label69, txtContact})
    dialogs::ShowWhole(e, richconst::RestoreQuotes(e->text()));
  FormatAmountsW3();
  ShowSickPayNote();
  bChange_ = false;
}

// Box 14 other than the W-2s' sum is said beside it, with the sum.
void frmW3::ShowSickPayNote() {
  lbl14Note->clear();
  lbl14Note->setToolTip(QString());
  const PayerId key = HostCompanyKey();
  if (!key || txtE->text().isEmpty()) return;
  const auto sum = modW3::SickPaySumW3(key, filing_);
  const auto typed = modW3::ShownTypedW3(key);
  if (!sum || !typed) return;
  const auto cents = [](const QString &t) { return qRound64(QString(t).remove(QLatin1Char(',')).toDouble() * 100); };
  if (cents(txt14->text()) == cents(*sum)) return;
  const QString given = sum->isEmpty() ? QStringLiteral("0.00") : totals::FormatAmountText(*sum);
  const QString &note = typed->boxes.contains(modW3::kTypedSickPayMoved) ? kSickPayMoved
                        : typed->boxes.contains(modW3::kTypedSickPay)    ? kSickPayTyped
                                                                         : kSickPayOlder;
  lbl14Note->setText(note.arg(given));
  lbl14Note->setToolTip(lbl14Note->text());
}

void frmW3::FormatAmountsW3() {
  std::vector<QLineEdit *> all = amounts_;
  all.insert(all.end(), {txt12b, txt14});
  all.insert(all.end(), stateAmounts_.begin(), stateAmounts_.end());
  for (QLineEdit *e : all) e->setText(totals::FormatAmountText(e->text()));
}

void frmW3::ClearPayerKindW3() {
  for (QLineEdit *e : payerKind_) e->clear();
}

void frmW3::ClearEmployerKindW3() {
  for (QLineEdit *e : employerKind_) e->clear();
}

void frmW3::PayerChosen() {
  ReadAgain();
  const PayerId key = HostCompanyKey();
  std::optional<totals::Built> built = totals::TakeAhead(QStringLiteral("W3"), key);
  // Built ahead of the switch, its view of all methods stood in the work
  // table the W-2 screen's rebuild on leaving and the e-file build at this
  // screen's opening use too: the view is made there again.
  if (built && built->w3.shown == modW3::Shown::Loaded && modW3::CalculateAllW3(key) != modW3::Shown::Loaded)
    built.reset();
  if (!built && !richconst::WrittenFirst(
                    [&] {
                      built = totals::BuildTransmittal(QStringLiteral("W3"), key);
                      return built.has_value();
                    },
                    kMsgBuildFailed, kTitle)) {
    ClearW3();
    ShowReadFailed({}, kTitle, kNotRead);
    return;
  }
  ShowBuilt(built->w3);
}

void frmW3::ShowBuilt(const totals::W3Built &built) {
  if (HostCompanyKey()) ShowListed({}, built.employees);
  ClearW3();
  cboMethod->setEnabled(true);
  filing_ = modW3::Filing::All;
  cboMethod->setCurrentIndex(3);
  switch (built.shown) {
    case modW3::Shown::NoPayer:
    case modW3::Shown::Failed:
      return;
    case modW3::Shown::NoInformation:
      prompt::msgBox(modW3::kMsgNoW3All, prompt::Information, kTitle);
      ClearW3();
      cboMethod->setCurrentIndex(3);
      cboMethod->setEnabled(false);
      // Nothing of this payer to total: he is out of work, and the
      // selection window asks for a payer again.
      if (WorkContext *work = host_.Work()) work->dropPayer();
      return;
    case modW3::Shown::Loaded:
      break;
  }
  ShowStateFigures(built.figures);
  SetLineObjW3();
  StateListW3();
  StateDupeRemove();
  ShowStateBox();
}

void frmW3::SearchEmployeeW3() {
  const int key = HostCompanyKey();
  if (!key) return;
  const auto entries = modW3::EmployeesW3(key, filing_);
  if (!entries) {
    ClearW3();
    ShowReadFailed(kMsgReadFailed, kTitle, kNotRead);
    return;
  }
  ShowListed({}, *entries);
}

// ---- box 15 and the state figures

void frmW3::StateListW3() {
  lstState_.clear();
  cboState->clear();
  const auto states = modW3::StateListW3(HostCompanyKey(), txtE->text(), filing_);
  if (states) lstState_ = *states;
}

// The W-2s' one state stands picked in the list, as box 15 shows it beside
// it. With several the list stays blank, box 15 showing "X", for the user
// to pick.
void frmW3::StateDupeRemove() {
  cboState->clear();
  cboState->addItems(lstState_);
  if (lstState_.size() == 2 && lstState_.front().isEmpty()) cboState->setCurrentIndex(1);
}

// The state the user chose in the list: none where the list holds the W-2s'
// one state alone, which is their box 15 whichever entry shows, so that its
// figures, its ID and what the save stores are those of every W-2, as the
// rebuild from the W-2s stores them.
QString frmW3::ChosenState() const {
  if (lstState_.size() == 2 && lstState_.front().isEmpty()) return QString();
  return cboState->currentText();
}

void frmW3::ShowFigures(modW3::Filing how) {
  for (QLineEdit *e : stateAmounts_) e->clear();
  const auto figures = modW3::StateInfoW3(HostCompanyKey(), ChosenState(), how);
  if (!figures) {
    prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle);
    return;
  }
  ShowStateFigures(*figures);
}

void frmW3::ShowStateFigures(const totals::StateFigures &figures) {
  for (QLineEdit *e : stateAmounts_) e->clear();
  if (ChosenState().trimmed().isEmpty())
    txtC->setText(rowForms_);
  else
    txtC->setText(figures.count ? QString::number(figures.count) : QString());
  for (size_t i = 0; i < stateAmounts_.size() && i < figures.totals.size(); ++i)
    stateAmounts_[i]->setText(totals::ShownFigure(figures.totals[i]));
}

void frmW3::DisplayStateInfoAll() {
  if (!HostCompanyKey()) return;
  ShowFigures(modW3::Filing::All);
}

// Box 15: the state chosen, or the W-2s' one state with its ID, or "X"
// for several; the save stores and the paper W-3 prints the same.
// A State ID the user typed and saved shows in place of the W-2s' one.
void frmW3::ShowStateBox(StateId shown) {
  const bool keepTypedId = shown == StateId::Kept;
  QString state, id;
  const QString typedId = txtStateID->text();
  if (HostCompanyKey())
    if (const auto box = modW3::StateBoxW3(HostCompanyKey(), ChosenState(), filing_)) {
      state = box->state;
      id = box->state == QLatin1String("X") ? QString() : box->id;
    }
  stateIdGiven_ = id;
  if (keepTypedId) {
    id = typedId;
  } else if (shown == StateId::Stored && HostCompanyKey() && !txtE->text().isEmpty()) {
    if (const auto typed = modW3::ShownTypedW3(HostCompanyKey());
        typed && typed->boxes.contains(modW3::kTypedStateId))
      id = typed->stateId;
  }
  const bool changed = bChange_;
  dialogs::ShowWhole(txtState, state);
  dialogs::ShowWhole(txtStateID, id);
  bChange_ = changed || (keepTypedId && id != stateIdGiven_);
}

void frmW3::cboState_Click() {
  // The W-2s' one state is box 15 whichever entry is picked: nothing changes.
  if (lstState_.size() == 2 && lstState_.front().isEmpty()) {
    cboState->setCurrentIndex(1);
    return;
  }
  const QString chosen = ChosenState();
  // A State ID typed over the W-2s' one is cleared only when the user says so.
  const QString typedId = txtStateID->text().trimmed();
  const bool typed = !typedId.isEmpty() && typedId != stateIdGiven_.trimmed();
  bool keep = typed;
  if (keep && typedId != stateIdKept_)
    keep = prompt::msgBox(kAskStateId.arg(typedId), prompt::YesNo | prompt::Question, kTitle) != prompt::Yes;
  stateIdKept_ = keep ? typedId : QString();
  ShowStateBox(keep ? StateId::Kept : typed ? StateId::Given : StateId::Stored);
  if (typed && !keep) bChange_ = true;
  if (!chosen.trimmed().isEmpty() && filing_ != modW3::Filing::All)
    ShowFigures(filing_);
  else
    DisplayStateInfoAll();
}

// ---- the method

void frmW3::cboMethod_Click() {
  ReadAgain();
  ClearW3();
  const QString text = cboMethod->currentText();
  if (text == QLatin1String("Paper")) filing_ = modW3::Filing::Paper;
  if (text == QLatin1String("E-File")) filing_ = modW3::Filing::Efile;
  if (text == QLatin1String("All")) filing_ = modW3::Filing::All;
  const int key = HostCompanyKey();
  if (!key) return;
  if (text.isEmpty()) {
    ShowListed({}, {});
    ShowListCaptions(QString(), QString());
    return;
  }
  if (filing_ == modW3::Filing::All) {
    PayerChosen();
    if (!ReadFailed())
      ShowListCaptions(transmittal::EmployeeCount(ListedCount(false)), transmittal::EmployeeCount(ListedCount(true)));
    return;
  } else {
    switch (modW3::PrepareW3Record(key, filing_)) {
      case modW3::Shown::Loaded: SetLineObjW3(); break;
      case modW3::Shown::NoInformation: prompt::msgBox(modW3::kMsgNoW3, prompt::Information, kTitle); break;
      case modW3::Shown::Failed: ShowReadFailed(kMsgReadFailed, kTitle, kNotRead); return;
      case modW3::Shown::NoPayer: break;
    }
  }
  if (!txtE->text().isEmpty()) DisplayStateInfoAll();
  SearchEmployeeW3();
  if (ReadFailed()) return;
  StateListW3();
  StateDupeRemove();
  ShowStateBox();
  ShowListCaptions(transmittal::EmployeeCount(ListedCount(false)), transmittal::EmployeeCount(ListedCount(true)));
}

// ---- the save

bool frmW3::UpdateW3() {
  if (ReadFailedAtSave(kMsgReadFailed, kTitle)) return false;
  if (Label66->text().isEmpty()) {
    prompt::msgBox(kMsgNoPayer, prompt::Information, kTitle);
    return false;
  }
  if (!Filled(txtContact, kMsgContact, kTitle) || !Filled(txtPhone, kMsgPhone, kTitle)) return false;
  if (transmittal::AmountRefusedAtSave({txt12b, txt14})) return false;
  modW3::W3Values v;
  v.companyId = HostCompanyKey();
  v.filing = filing_;
  v.CTRL_NO = txtControl->text();
  v.E_FEDID = txtE->text();
  v.E_NAME = Label66->text();
  v.E_NAME2 = txtComp2->text();
  v.E_ADDRLN1 = Label67->text();
  v.E_ADDRLN2 = Label68->text();
  v.E_CSZ = Label69->text();
  v.OTHER_EIN = txtH->text();
  v.BOX13 = txt13->text();
  v.HIRE_WAGE = txt12b->text();
  v.SICKPAYTX = txt14->text();
  v.STATE = ChosenState();
  v.STATE_ID = txtStateID->text();
  // The payer's contact as the screen shows it (his own, as he is now):
  // what the user changed here goes into his record.
  v.contact = {txtContact->text(), txtPhone->text(), txtFax->text(), txtEmail->text(), {}, {}};
  for (size_t i = 0; i < payerKind_.size(); ++i)
    v.marks.insert(PayerKinds()[i].column, payerKind_[i]->text());
  v.marks.insert(payers::SickPayMark(QStringLiteral("W3")).column, txtSickPayCheck->text());
  for (size_t i = 0; i < employerKind_.size(); ++i)
    v.marks.insert(EmployerKinds()[i].column, employerKind_[i]->text());
  payers::PayerSaved payer;
  const auto ask = [](const QString &question) {
    return prompt::msgBox(question, prompt::YesNo | prompt::Question | prompt::DefaultButton2, kTitle) == prompt::Yes;
  };
  switch (modW3::SaveW3(v, &payer, ask)) {
    case modW3::Saved::Kept: break;
    case modW3::Saved::NoRow: prompt::msgBox(modW3::kMsgNoW3, prompt::Information, kTitle); return false;
    case modW3::Saved::Refused:
      // Declined: the user kept the kinds; the screen stays as typed.
      if (payer.status != payers::PayerSaved::Status::Declined) prompt::msgBox(payer.words, prompt::Critical, kTitle);
      return false;
    case modW3::Saved::Failed: prompt::msgBox(kMsgSaveFailed, prompt::Critical, kTitle); return false;
    case modW3::Saved::BelowEfiled: {
      const auto efiled = modW3::EfiledSickPayW3(v.companyId);
      prompt::msgBox(kSickPayBelowEfiled.arg(totals::FormatAmountText(efiled.value_or(QString()))), prompt::Critical,
                     kTitle);
      txt14->setFocus();
      return false;
    }
  }
  // What it changed of the payer record is said once it is kept.
  SavedOnceKept(kUpdated, payers::ChangedNotice(payer.changes, QStringLiteral("W-3"), kPayerFollows), kTitle);
  return true;
}

bool frmW3::DataEdittedW3() { return StayToSave(txtE->text().isEmpty(), kTitle); }

// ---- buttons, timer and window events

bool frmW3::ShowsPayer() const { return !txtE->text().isEmpty(); }

void frmW3::RecordsChanged(PayerId payer, const QString &formCode) {
  if (payer <= 0 || payer != HostCompanyKey() || txtE->text().isEmpty() || cboMethod->currentText().isEmpty()) return;
  if (!formCode.isEmpty() && formCode != QLatin1String("W2")) return;
  ReloadKeepingEdits([this] { cboMethod_Click(); });
}

// ---- the boxes' typing rules

bool frmW3::eventFilter(QObject *watched, QEvent *event) {
  auto *edit = qobject_cast<QLineEdit *>(watched);
  if (!edit) return QWidget::eventFilter(watched, event);
  for (QLineEdit *e : payerKind_)
    if (edit == e) return transmittal::MarkEvent(edit, event, [this] { ClearPayerKindW3(); });
  for (QLineEdit *e : employerKind_)
    if (edit == e) return transmittal::MarkEvent(edit, event, [this] { ClearEmployerKindW3(); });
  if (edit == txtSickPayCheck) return transmittal::MarkEvent(edit, event);
  if (edit == txt14 || edit == txt12b) return transmittal::AmountEvent(edit, event);
  if (edit == txtPhone || edit == txtFax) return transmittal::PhoneEvent(edit, event);
  // Box d cannot be typed: a key typed there is told where it changes.
  if (edit == txtD && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent *>(event)->text();
    if (t.size() == 1 && t.at(0) >= QLatin1Char(' ') && !txtE->text().isEmpty()) {
      prompt::msgBox(kEstablishmentNote, prompt::Information, kTitle);
      return true;
    }
  }
  // The contact is the payer's, kept as typed as the payer screen keeps it.
  transmittal::SelectOnEntry(edit, event);
  return false;
}
