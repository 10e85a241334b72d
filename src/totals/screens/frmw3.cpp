#include "totals/screens/frmw3.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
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
#include "data/vbconst.h"
#include "dialogs/opendocument.h"
#include "payers/kindboxes.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "totals/amounts.h"
#include "totals/screens/host1096.h"
#include "totals/screens/transmittalboxes.h"
#include "totals/w3employees.h"
#include "totals/w3save.h"
#include "totals/w3statelines.h"

namespace {

const QString kTitle = modW3::kTitle;
const QString kMsgUnsaved =
    QStringLiteral("you have unsaved data.  Click Save on the form screen to save your data and continue.");
const QString kSelectPayer = QStringLiteral("Select Payer");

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
// Boxes 1 to 11 and 12a: control, caption and column.
struct AmountDef {
  const char *box, *caption, *column;
};
constexpr AmountDef kAmounts[] = {
    {"txt1", "1 Wages, tips, other compensation", "WAGES"},
    {"txt2", "2 Federal income tax withheld", "FEDTX_WH"},
    {"txt3", "3 Social security wages", "SS_WAGES"},
    {"txt4", "4 Social security tax withheld", "SSTX_WH"},
    {"txt5", "5 Medicare wages and tips", "MED_WAGES"},
    {"txt6", "6 Medicare tax withheld", "MEDTX_WH"},
    {"txt7", "7 Social security tips", "SS_TIPS"},
    {"txt8", "8 Allocated tips", "ALLOC_TPS"},
    {"txt10", "10 Dependent care benefits", "DEP_BENF"},
    {"txt11", "11 Nonqualified plans", "NON_PLAN"},
    {"txt12a", "12a Deferred compensation", "DEF_COMP"},
};

}  // namespace

frmW3::frmW3(Host1096 &host, QWidget *parent)
    : TransmittalForm(host, QStringLiteral("frmW3"), QStringLiteral("Tax Form W-3"), parent) {
  buildControls();
  Form_Load();
}

frmW3::~frmW3() = default;

void frmW3::buildControls() {
  const auto caption = [this](const QString &text) { return transmittal::Caption(text, this); };
  const auto mark = [this](const char *name) {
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
  txtD = box("txtD", 25);
  txtE = box("txtE", 11, true);
  for (QLineEdit *e : {txtC, txtD, txtE}) e->setAlignment(Qt::AlignCenter);
  Label66 = box("Label66", 0, true);
  txtComp2 = box("txtComp2", 0, true);
  Label67 = box("Label67", 0, true);
  Label68 = box("Label68", 0, true);
  Label69 = box("Label69", 0, true);
  txtH = box("txtH", 11);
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
  txtSickPayCheck = mark("txtSickPayCheck");
  for (const auto &k : PayerKinds()) payerKind_.push_back(mark(k.box.toLatin1().constData()));
  for (const auto &k : EmployerKinds()) employerKind_.push_back(mark(k.box.toLatin1().constData()));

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
  head->addWidget(caption(QStringLiteral("a Control number")), 0, 1);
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
      g->addWidget(caption(right), row, 2);
      g->addWidget(r, row, 3);
    }
    ++row;
  };
  const auto wide = [&](const QString &text, QWidget *w) {
    if (!text.isEmpty()) g->addWidget(caption(text), row, 0);
    g->addWidget(w, row++, 1, 1, 3);
  };
  pair(QStringLiteral("c Total number of forms W-2"), txtC, QStringLiteral("d Establishment number"), txtD);
  wide(QStringLiteral("e Employer identification number (EIN)"), txtE);
  wide(QStringLiteral("f Employer's name"), Label66);
  wide(QString(), txtComp2);
  wide(QStringLiteral("g Employer's address and ZIP code"), Label67);
  wide(QString(), Label68);
  wide(QString(), Label69);
  wide(QStringLiteral("h Other EIN used this year"), txtH);
  for (size_t i = 0; i < std::size(kAmounts); i += 2) {
    QLineEdit *l = box(kAmounts[i].box, 0, true);
    QLineEdit *r = i + 1 < std::size(kAmounts) ? box(kAmounts[i + 1].box, 0, true) : nullptr;
    amounts_.push_back(l);
    if (r) amounts_.push_back(r);
    pair(QString::fromLatin1(kAmounts[i].caption), l,
         r ? QString::fromLatin1(kAmounts[i + 1].caption) : QStringLiteral("13 For third-party sick pay use only"),
         r ? static_cast<QWidget *>(r) : txt13);
  }
  for (QLineEdit *e : amounts_) e->setAlignment(Qt::AlignRight);
  pair(QStringLiteral("14 Income tax withheld by payer of third-party sick pay"), txt14, QString(), nullptr);

  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  auto *state = new QHBoxLayout;
  state->addWidget(cboState);
  state->addWidget(txtState);
  g->addWidget(caption(QStringLiteral("15 State")), row, 0);
  g->addLayout(state, row, 1);
  g->addWidget(caption(QStringLiteral("Employer's State ID. No.")), row, 2);
  g->addWidget(txtStateID, row++, 3);
  const char *stateBoxes[][2] = {{"txt16", "16 State wages, tips, etc."},
                                 {"txt17", "17 State income tax"},
                                 {"txt18", "18 Local wages, tips, etc."},
                                 {"txt19", "19 Local income tax"}};
  for (const auto &s : stateBoxes) {
    QLineEdit *e = box(s[0], 0, true);
    e->setAlignment(Qt::AlignRight);
    stateAmounts_.push_back(e);
  }
  pair(QString::fromLatin1(stateBoxes[0][1]), stateAmounts_[0], QString::fromLatin1(stateBoxes[1][1]), stateAmounts_[1]);
  pair(QString::fromLatin1(stateBoxes[2][1]), stateAmounts_[2], QString::fromLatin1(stateBoxes[3][1]), stateAmounts_[3]);
  pair(QStringLiteral("Employer's contact person"), txtContact, QStringLiteral("Employer's telephone number"), txtPhone);
  pair(QStringLiteral("Employer's email address"), txtEmail, QStringLiteral("Employer's fax number"), txtFax);

  lblInstruction = new QLabel(QStringLiteral("<a href=\"#\">Official W-3 IRS Instructions</a>"), this);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction->setCursor(Qt::PointingHandCursor);
  connect(lblInstruction, &QLabel::linkActivated, this, [] {
    dialogs::OpenDocument(VBConst::AppPath() + QStringLiteral("Instructions/iw2-w3-w2c-w3c.pdf"));
  });


  cboMethod = new QComboBox(this);
  cboMethod->setObjectName(QStringLiteral("cboMethod"));
  cboMethod->addItems({QString(), QStringLiteral("Paper"), QStringLiteral("E-File"), QStringLiteral("All")});

  QVBoxLayout *all = LayOut({caption(QStringLiteral("Filing Method ")), cboMethod});
  all->addLayout(head);
  all->addLayout(kinds);
  all->addLayout(g);
  all->addWidget(caption(QStringLiteral("Department of the Treasury Internal Revenue Service")));
  all->addWidget(lblInstruction);
  all->addStretch(1);

  for (QLineEdit *e : payerKind_) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  for (QLineEdit *e : employerKind_) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  for (QLineEdit *e : {txtSickPayCheck, txtControl, txtD, txtH, txt13, txt14, txt12b, txtContact, txtPhone, txtFax,
                       txtEmail})
    connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  connect(cboMethod, &QComboBox::activated, this, [this] { cboMethod_Click(); });
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
}

void frmW3::Form_Load() {
  lblFormYear->setText(QStringLiteral("2014"));
  host_.SetStatusPanel(QStringLiteral("Tax Form W-3"));
  const QString payer = host_.CompanyName();
  if (!payer.isEmpty() && payerName_.isEmpty()) payerName_ = payer;
  if (payer.isEmpty()) {
    cboMethod->setEnabled(false);
  } else {
    cboMethod->setEnabled(true);
    cboMethod->setCurrentIndex(3);
    Globals::strW3Method = QStringLiteral("A");
  }
  StateListW3();
  StateDupeRemove();
  W3TaskEfile();
  StopNotice();
  bChange_ = false;
}

int frmW3::companyKey() const {
  bool ok = false;
  const int key = host_.CompanyID().trimmed().toInt(&ok);
  return ok ? key : 0;
}

modW3::Filing frmW3::filing() const {
  if (Globals::strW3Method == QLatin1String("P")) return modW3::Filing::Paper;
  if (Globals::strW3Method == QLatin1String("E")) return modW3::Filing::Efile;
  return modW3::Filing::All;
}

void frmW3::markChanged() {
  if (!txtE->text().isEmpty()) bChange_ = true;
}

// ---- loading and clearing

void frmW3::ClearW3() {
  cboState->clear();
  for (QLineEdit *e : findChildren<QLineEdit *>()) e->clear();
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
  add(QStringLiteral("CTRL_NO"), 2, txtControl);
  for (size_t i = 0; i < payerKind_.size(); ++i) add(PayerKinds()[i].column, 2, payerKind_[i]);
  add(QStringLiteral("SICK_CHKBX"), 2, txtSickPayCheck);
  for (size_t i = 0; i < employerKind_.size(); ++i)
    add(EmployerKinds()[i].column, 2, employerKind_[i]);
  add(QStringLiteral("TOT_FORMS"), 4, txtC);
  add(QStringLiteral("ESTAB_NUM"), 2, txtD);
  add(QStringLiteral("E_FEDID"), 2, txtE);
  add(QStringLiteral("E_NAME"), 2, Label66);
  add(QStringLiteral("E_NAME2"), 2, txtComp2);
  add(QStringLiteral("E_ADDRLN1"), 2, Label67);
  add(QStringLiteral("E_ADDRLN2"), 2, Label68);
  add(QStringLiteral("E_CSZ"), 2, Label69);
  add(QStringLiteral("OTHER_EIN"), 2, txtH);
  for (size_t i = 0; i < amounts_.size(); ++i) {
    add(QString::fromLatin1(kAmounts[i].column), 2, amounts_[i]);
    if (i == 7) add(QStringLiteral("ADV_EIC"), 2, txt9);
  }
  add(QStringLiteral("BOX13"), 2, txt13);
  add(QStringLiteral("HIRE_WAGE"), 2, txt12b);
  add(QStringLiteral("SICKPAYTX"), 2, txt14);
  add(QStringLiteral("CONTACT_NAME"), 2, txtContact);
  add(QStringLiteral("PHONE"), 2, txtPhone);
  add(QStringLiteral("FAX"), 2, txtFax);
  add(QStringLiteral("EMAIL"), 2, txtEmail);
  f.SetSelect(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM TempW3 "));
  LoadW3();
}

void frmW3::LoadW3() {
  objLine_->SetSelectWhere(QStringLiteral("COMPFEDID = ?"), {companyKey()});
  // A stored text is never cut by a typing limit.
  QList<QLineEdit *> limited;
  for (QLineEdit *e : findChildren<QLineEdit *>())
    if (e->maxLength() < 32767) {
      limited << e;
      e->setProperty("typingLimit", e->maxLength());
      e->setMaxLength(32767);
    }
  if (objLine_->ExecuteSelect()) objLine_->LoadToForm();
  for (QLineEdit *e : {Label66, txtComp2, Label67, Label68, Label69, txtContact})
    e->setText(richconst::RestoreQuotes(e->text()));
  FormatAmountsW3();
  for (QLineEdit *e : limited)
    if (e->text().size() <= e->property("typingLimit").toInt()) e->setMaxLength(e->property("typingLimit").toInt());
  bChange_ = false;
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

void frmW3::W3TaskEfile() {
  if (const int key = companyKey()) (void)modW3::CalculateEfileW3(key);
}

void frmW3::CalculateAllW3() {
  switch (modW3::CalculateAllW3(companyKey())) {
    case modW3::Shown::NoPayer:
      return;
    case modW3::Shown::Failed:
      prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle);
      return;
    case modW3::Shown::NoInformation:
      prompt::msgBox(modW3::kMsgNoW3All, prompt::Information, kTitle);
      ClearW3();
      cboMethod->setCurrentIndex(3);
      cboMethod->setEnabled(false);
      host_.SetPayerText(kSelectPayer);
      return;
    case modW3::Shown::Loaded:
      SetLineObjW3();
      cboMethod->setCurrentIndex(3);
      cboMethod->setEnabled(true);
      return;
  }
}

void frmW3::PayerChosen() {
  SearchEmployeeW3();
  ClearW3();
  cboMethod->setEnabled(true);
  Globals::strW3Method = QStringLiteral("A");
  cboMethod->setCurrentIndex(3);
  CalculateAllW3();
  DisplayStateInfoAll();
  SetLineObjW3();
  StateListW3();
  StateDupeRemove();
}

void frmW3::SearchEmployeeW3() {
  const int key = companyKey();
  if (!key) return;
  const auto entries = modW3::EmployeesW3(key, filing());
  if (!entries) {
    prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle);
    return;
  }
  host_.SetRecipientLists({}, *entries);
}

// ---- box 15 and the state figures

void frmW3::StateListW3() {
  lstState_.clear();
  cboState->clear();
  const auto states = modW3::StateListW3(companyKey(), txtE->text(), filing());
  if (states) lstState_ = *states;
}

void frmW3::StateDupeRemove() {
  cboState->clear();
  cboState->addItems(lstState_);
}

void frmW3::ShowFigures(modW3::Filing how) {
  for (QLineEdit *e : stateAmounts_) e->clear();
  const auto figures = modW3::StateInfoW3(companyKey(), cboState->currentText(), how);
  if (!figures) {
    prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle);
    return;
  }
  txtC->setText(figures->count ? QString::number(figures->count) : QString());
  for (size_t i = 0; i < stateAmounts_.size(); ++i) stateAmounts_[i]->setText(totals::ShownFigure(figures->totals[i]));
}

void frmW3::DisplayStateInfoAll() {
  if (!companyKey()) return;
  ShowFigures(modW3::Filing::All);
}

void frmW3::cboState_Click() {
  const QString chosen = cboState->currentText();
  if (!chosen.trimmed().isEmpty() && chosen == txtState->text()) return;
  const auto id = totals::StateIdOf(companyKey(), chosen);
  txtState->setText(id ? id->state : QString());
  txtStateID->setText(id ? id->id : QString());
  if (!chosen.trimmed().isEmpty() && filing() != modW3::Filing::All)
    ShowFigures(filing());
  else
    DisplayStateInfoAll();
}

// ---- the method

void frmW3::cboMethod_Click() {
  ClearW3();
  const QString text = cboMethod->currentText();
  if (text == QLatin1String("Paper")) Globals::strW3Method = QStringLiteral("P");
  if (text == QLatin1String("E-File")) Globals::strW3Method = QStringLiteral("E");
  if (text == QLatin1String("All")) Globals::strW3Method = QStringLiteral("A");
  const int key = companyKey();
  if (!key) return;
  if (text.isEmpty()) {
    host_.SetRecipientLists({}, {});
    host_.SetCountCaptions(QString(), QString());
    return;
  }
  if (filing() == modW3::Filing::All) {
    CalculateAllW3();
  } else {
    switch (modW3::PrepareW3Record(key, filing())) {
      case modW3::Shown::Loaded: SetLineObjW3(); break;
      case modW3::Shown::NoInformation: prompt::msgBox(modW3::kMsgNoW3, prompt::Information, kTitle); break;
      case modW3::Shown::Failed: prompt::msgBox(kMsgReadFailed, prompt::Critical, kTitle); break;
      case modW3::Shown::NoPayer: break;
    }
  }
  if (!txtE->text().isEmpty()) DisplayStateInfoAll();
  SearchEmployeeW3();
  StateListW3();
  StateDupeRemove();
  txtStateID->clear();
  host_.SetCountCaptions(transmittal::RecordCount(host_.RecipientCount(false)),
                         transmittal::RecordCount(host_.RecipientCount(true)));
}

// ---- the save

bool frmW3::UpdateW3() {
  if (Label66->text().isEmpty()) return false;
  if (!Filled(txtContact, kMsgContact, kTitle) || !Filled(txtPhone, kMsgPhone, kTitle)) return false;
  modW3::W3Values v;
  v.companyId = companyKey();
  v.filing = filing();
  v.CTRL_NO = txtControl->text();
  v.ESTAB_NUM = txtD->text();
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
  v.CONTACT_NAME = txtContact->text();
  v.PHONE = txtPhone->text();
  v.FAX = txtFax->text();
  v.EMAIL = txtEmail->text();
  for (size_t i = 0; i < payerKind_.size(); ++i)
    v.marks.insert(PayerKinds()[i].column, payerKind_[i]->text());
  v.marks.insert(QStringLiteral("SICK_CHKBX"), txtSickPayCheck->text());
  for (size_t i = 0; i < employerKind_.size(); ++i)
    v.marks.insert(EmployerKinds()[i].column, employerKind_[i]->text());
  if (!modW3::SaveW3(v)) {
    prompt::msgBox(kMsgSaveFailed, prompt::Critical, kTitle);
    return false;
  }
  QCoreApplication::processEvents();
  ShowUpdated(kUpdated);
  bChange_ = false;
  return true;
}

bool frmW3::DataEdittedW3() {
  if (txtE->text().isEmpty()) bChange_ = false;
  if (!bChange_) return false;
  return prompt::msgBox(kMsgUnsaved, prompt::YesNo | prompt::Question, kTitle) == prompt::Yes;
}

// ---- buttons, timer and window events

void frmW3::Form_Activate() {
  host_.SetStatusPanel(QStringLiteral("Tax Form W-3"));
  host_.EnableNewDelete(false);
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
  transmittal::SelectOnEntry(edit, event);
  if (edit == txtContact) return transmittal::UpperEvent(edit, event);
  return false;
}
