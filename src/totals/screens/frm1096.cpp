#include "totals/screens/frm1096.h"

#include "totals/transmittalbuild.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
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
#include <algorithm>

#include "data/globals.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "data/ui/cform.h"
#include "dialogs/keeproom.h"
#include "dialogs/mmsg.h"
#include "dialogs/wholetext.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "totals/amounts.h"
#include "totals/mod1096.h"
#include "totals/screens/host1096.h"
#include "totals/screens/transmittalboxes.h"
#include "worksession/ui/workcontext.h"

namespace {

const QString kTitle = QStringLiteral("1096");
const QString kCode = QStringLiteral("1096");  // its entry in the form table
const QString kWarning = QStringLiteral("Please select the payer's proper tax form box to view its 1096 data.");
const QString kUpdated = QStringLiteral("1096 form updated.");
const QString kMsgNothingChanged = QStringLiteral(
    "There is no stored 1096 of this type to save, and the payer's contact is as the payer's record holds it: nothing was "
    "changed.");
// Said after a save that changed the payer record, after what changed.
const QString kPayerFollows =
    QStringLiteral("The payer screen, the payer's W-3 and the payer's other 1096 forms show the same.");
const QString kMsgContact = QStringLiteral("Please enter Payer's contact name.");
const QString kMsgPhone = QStringLiteral("Please enter Payer's phone number.");
const QString kMsgSelectPayer = QStringLiteral("Please select a payer to display its 1096 information.");
const QString kMsgSelectSchool = QStringLiteral("Please select a school to display its 1096 information.");
const SaveFailure kMsgSaveFailed{QStringLiteral("The 1096 could not be saved")};
const QString kMsgReadFailed = QStringLiteral("The 1096 information could not be read. Please try again.");
// Under each list where the read failed, in place of a count.
const QString kNotRead = QStringLiteral("Recipients not read");

// The caption of a box of the 1096's rows.
QString captionOf(const char *column) { return formtable::Find(kCode)->BoxOf(QLatin1String(column))->caption; }

QString NoInformation(const QString &code) {
  return QStringLiteral("No information of ") + code + QStringLiteral(" for this payer.\r\n") + kWarning;
}

}  // namespace

// One type box of box 6: what a click and a key in it do.
struct frm1096::TypeBox {
  QString box;      // control name
  QString code;     // form code; empty for 1099-K and 1099-H
  QString caption;  // the type's name and its number on the form
  QString column;   // its column of [1096]; empty: none
  bool readOnly;
  bool clickSelects;
  bool keySelects;
  bool school;      // the no-payer message names a school
  // The type in work opens the screen on this box (a return type's box, and
  // the 1098-C's, not the 1097-BTC's nor those that only show a column).
  bool linked;
};

// In the order the form lists the types: a return type's box is its
// entry's (a type the program keeps a table for but offers no screen,
// 1099-H, only shows its column); the others' are the screen's own.
const std::vector<frm1096::TypeBox> &frm1096::TypeBoxes() {
  static const std::vector<frm1096::TypeBox> boxes = [] {
    std::vector<TypeBox> out;
    const auto add = [&out](const formtable::Entry &type) {
      const QString caption = type.displayName + QLatin1Char('\n') + QString::number(type.box1096);
      if (type.tableOnly)
        out.push_back({type.box1096Name, {}, caption, type.code, true, false, false, false, false});
      else
        out.push_back({type.box1096Name, type.code, caption, type.code, false, true, true, type.box1096School, true});
    };
    const auto hasBox = [](const formtable::Entry &e) { return !e.transmittal && e.box1096 > 0; };
    const formtable::TypeGrid &grid = formtable::Find(kCode)->sheet.typeGrid;
    for (const QString &name : grid.order) {
      const auto type = std::find_if(formtable::Every().begin(), formtable::Every().end(),
                                     [&](const formtable::Entry &e) { return hasBox(e) && e.displayName == name; });
      if (type != formtable::Every().end()) {
        add(*type);
        continue;
      }
      // A type the program keeps no returns of: a click marks its square
      // where it has a column; the rest is its entry's.
      for (const auto &other : grid.others)
        if (other.name == name)
          out.push_back({QStringLiteral("txt") + QString(name).remove(QLatin1Char('-')), other.column,
                         name + QLatin1Char('\n') + QString::number(other.number), {}, true, !other.column.isEmpty(),
                         other.keySelects, false, other.linked});
    }
    // A type the form's list does not name yet follows the others.
    for (const formtable::Entry &e : formtable::Every())
      if (hasBox(e) && !grid.order.contains(e.displayName)) add(e);
    return out;
  }();
  return boxes;
}

QString frm1096::TypeCaption(const TypeBox &t) { return t.caption; }

QString frm1096::TypeColumn(const TypeBox &t) { return t.column; }

frm1096::frm1096(Host1096 &host, QWidget *parent)
    : TransmittalForm(host, QStringLiteral("frm1096"), QStringLiteral("Tax Form 1096"), parent) {
  buildControls();
  Form_Load();
}

frm1096::~frm1096() = default;

void frm1096::buildControls() {
  txtPayer = box("txtPayer", 40, true);
  txtPayer2 = box("txtPayer2", 40, true);
  txt_E_Address = box("txt_E_Address", 40, true);
  txt_E_Address2 = box("txt_E_Address2", 40, true);
  txt_E_CSZ = box("txt_E_CSZ", 50, true);
  txtContact = box("txtContact", 40);
  txtPhone = box("txtPhone", 15);
  txtEmail = box("txtEmail", 40);
  txtFax = box("txtFax", 15);
  txtFedID = box("txtFedID", 11, true);
  txtSSN = box("txtSSN", 11, true);
  txtForms = box("txtForms", 0, true);
  txtFedTax = box("txtFedTax", 18);
  txtAmount = box("txtAmount", 18);
  chkFinal = box("chkFinal", 1);
  for (QLineEdit *e : {txtFedID, txtSSN, txtForms, chkFinal}) e->setAlignment(Qt::AlignCenter);
  for (QLineEdit *e : {txtFedTax, txtAmount}) e->setAlignment(Qt::AlignRight);

  const auto label = [this](const QString &text, const char *name = nullptr) {
    auto *l = new QLabel(text, this);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
  };

  auto *title = new QVBoxLayout;
  title->addWidget(label(QStringLiteral("Form 1096")));
  title->addWidget(label(QStringLiteral("Annual Summary and Transmittal of U.S. Information Returns")));
  title->addWidget(label(QStringLiteral("Department of the Treasury Internal Revenue Service")));
  lblFormYear = label(QString(), "lblFormYear");
  title->addWidget(lblFormYear);

  auto *filer = new QGridLayout;
  int row = 0;
  filer->addWidget(label(captionOf("P_NAME")), row++, 0, 1, 2);
  filer->addWidget(txtPayer, row++, 0, 1, 2);
  filer->addWidget(txtPayer2, row++, 0, 1, 2);
  filer->addWidget(label(captionOf("P_ADDRLN1")), row++, 0, 1, 2);
  filer->addWidget(txt_E_Address, row++, 0, 1, 2);
  filer->addWidget(txt_E_Address2, row++, 0, 1, 2);
  filer->addWidget(
      label(QStringLiteral("City or town, province or state, country, and ZIP or foreign postal code")), row++, 0,
      1, 2);
  filer->addWidget(txt_E_CSZ, row++, 0, 1, 2);
  filer->addWidget(label(captionOf("P_CONTACT")), row, 0);
  filer->addWidget(label(captionOf("P_PHONE")), row++, 1);
  filer->addWidget(txtContact, row, 0);
  filer->addWidget(txtPhone, row++, 1);
  filer->addWidget(label(QStringLiteral("E-mail address")), row, 0);
  filer->addWidget(label(captionOf("P_FAX")), row++, 1);
  filer->addWidget(txtEmail, row, 0);
  filer->addWidget(txtFax, row++, 1);

  auto *boxes = new QGridLayout;
  // Boxes 1 and 3 keep the screen's own wording.
  const QString captions[] = {QStringLiteral("1 Employer identification no."), captionOf("P_SSN"),
                              QStringLiteral("3 Total numbers of  forms"), captionOf("FEDTAX"), captionOf("TotalAmt")};
  for (int i = 0; i < 5; ++i) boxes->addWidget(label(captions[i]), 0, i);
  boxes->addWidget(txtFedID, 1, 0);
  boxes->addWidget(txtSSN, 1, 1);
  boxes->addWidget(txtForms, 1, 2);
  auto dollar = [&](QLineEdit *e, int col) {
    auto *h = new QHBoxLayout;
    h->addWidget(label(QStringLiteral("$")));
    h->addWidget(e, 1);
    boxes->addLayout(h, 1, col);
  };
  dollar(txtFedTax, 3);
  dollar(txtAmount, 4);

  auto *finalRow = new QHBoxLayout;
  finalRow->addWidget(label(QStringLiteral("For Official Use Only")));
  finalRow->addStretch(1);
  finalRow->addWidget(label(captionOf("CHKFINAL")));
  chkFinal->setFixedWidth(28);
  finalRow->addWidget(chkFinal);

  auto *types = new QGridLayout;
  QFont bold = font();
  bold.setBold(true);
  int i = 0;
  for (const auto &t : TypeBoxes()) {
    QLineEdit *e = box(t.box, 1, t.readOnly);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(bold);
    e->setFixedWidth(28);
    typeBoxes_.push_back(e);
    // Seven to a row, so the screen fits beside the selection window.
    const int r = (i / 7) * 2;
    const int c = i % 7;
    auto *cap = label(TypeCaption(t));
    cap->setAlignment(Qt::AlignCenter);
    types->addWidget(cap, r, c, Qt::AlignCenter);
    types->addWidget(e, r + 1, c, Qt::AlignCenter);
    ++i;
  }

  lblWarning = label(kWarning, "lblWarning");
  lblHowTo = label(QStringLiteral("1. Select your Payer/Company from the list on the left.\n"
                                  "2. Choose the Tax Form for which you want to view the 1096 Summary from the boxes "
                                  "below."),
                   "lblHowTo");
  lblHowTo->setWordWrap(true);
  lblHowTo->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblHowTo->setMargin(4);
  lblHowTo->hide();
  // How to start and the warning come and go in room kept for them: no box
  // moves under the mouse as a payer is chosen.
  dialogs::KeepRoom(lblHowTo);
  dialogs::KeepRoom(lblWarning);

  cboMethod = new QComboBox(this);
  cboMethod->setObjectName(QStringLiteral("cboMethod"));
  cboMethod->setEditable(true);

  QVBoxLayout *all = LayOut({label(QStringLiteral("Filing Method: ")), cboMethod});
  all->addLayout(title);
  all->addLayout(filer);
  all->addLayout(boxes);
  all->addLayout(finalRow);
  all->addWidget(label(QStringLiteral(
      "Enter an \"X\" in only one box below to indicate the type of form being filed.")));
  all->addLayout(types);
  all->addWidget(lblWarning);
  all->addStretch(1);
  // How to start stands above the scrolling form, always in sight.
  if (auto *outer = qobject_cast<QVBoxLayout *>(layout())) outer->insertWidget(1, lblHowTo);

  // Tab order: the fifteen boxes, then the type boxes.
  QWidget *previous = nullptr;
  for (QWidget *w : std::initializer_list<QWidget *>{txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ,
                                                     txtContact, txtPhone, txtEmail, txtFax, txtFedID, txtSSN,
                                                     txtForms, txtFedTax, txtAmount, chkFinal}) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  for (QLineEdit *e : typeBoxes_) {
    setTabOrder(previous, e);
    previous = e;
  }

  for (QLineEdit *e : {txtContact, txtPhone, txtEmail, txtFax, txtFedTax, txtAmount, chkFinal})
    connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
  // Another method replaces the figures shown: unsaved edits are asked
  // about first; staying keeps the method and the edits.
  connect(cboMethod, &QComboBox::activated, this, [this] {
    if (DataEditted1096()) {
      cboMethod->setCurrentIndex(cboMethod->findText(filing_ == QLatin1String("P")   ? QStringLiteral("Paper")
                                                     : filing_ == QLatin1String("E") ? QStringLiteral("E-File")
                                                                                     : QStringLiteral("All")));
      return;
    }
    cboMethod_Click();
  });
}

void frm1096::Form_Load() {
  lblFormYear->setText(QStringLiteral("2014"));
  shownType_.clear();
  lblWarning->setVisible(!PayerInWork().isEmpty() && txtPayer->text().isEmpty());
  if (shown_ == 0) shown_ = HostCompanyKey();
  cboMethod->addItems({QString(), QStringLiteral("Paper"), QStringLiteral("E-File"), QStringLiteral("All")});
  if (!PayerInWork().isEmpty()) {
    cboMethod->setEditText(QStringLiteral("All"));
    filing_ = QStringLiteral("A");
  } else {
    cboMethod->setEnabled(false);
  }
  StopNotice();
  bChange_ = false;
}

void frm1096::markChanged() {
  if (!txtPayer->text().isEmpty()) bChange_ = true;
}

// ---- clearing, loading and saving

void frm1096::Clear1096() {
  shown_ = 0;
  ReadAgain();
  for (QLineEdit *e : {txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact,
                       txtPhone, txtFax, txtEmail, txtFedID, txtSSN, txtForms, txtFedTax, txtAmount, chkFinal})
    dialogs::ShowWhole(e, QString());  // a box a stored text widened takes its typing limit again
  ClearTypeBoxes();
  bChange_ = false;
}

void frm1096::ClearTypeBoxes() {
  for (QLineEdit *e : typeBoxes_) e->clear();
  shownType_.clear();
}

void frm1096::SetName1096(const QString &strNameIn) { payerName_ = strNameIn; }

void frm1096::PayerChanged(const QString &payerName) {
  Clear1096();
  SetName1096(payerName);
  if (!payerName.isEmpty()) lblHowTo->hide();
  cboMethod->setEditText(QString());
  // The screen may have opened before any payer was chosen, its method box
  // disabled; with a payer the box is the user's again.
  cboMethod->setEnabled(!payerName.isEmpty());
}

void frm1096::SetLineObj1096() {
  objLine_ = std::make_unique<CForm>();
  CForm &f = *objLine_;
  QStringList select;
  const auto add = [&](const QString &column, int type, QWidget *control) {
    f.AddField(column, type, false, 1, control);
    const bool plain = column.at(0).isLetter() && column != QLatin1String("W2G");
    select << (plain ? column : QStringLiteral("[") + column + QStringLiteral("]")) + QStringLiteral(" <<") + column +
                  QStringLiteral(">>");
  };
  for (const formtable::Box &b : formtable::Find(kCode)->boxes)
    add(b.column, b.kind == formtable::Kind::Number ? 4 : 2, findChild<QLineEdit *>(b.name));
  for (const auto &column : MOD1096::TypeColumns()) {
    for (size_t i = 0; i < TypeBoxes().size(); ++i) {
      const auto &t = TypeBoxes()[i];
      if (column == TypeColumn(t)) add(column, 2, typeBoxes_[i]);
    }
  }
  f.SetSelect(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM [Temp1096] "));
  LoadPayer1096();
  RestoreNameQuotes();
  if (txtSSN->text() == QLatin1String("APPLIED FOR")) {
    dialogs::ShowWhole(txtFedID, txtSSN->text());
    txtSSN->clear();
  }
  // What the load put into the boxes is what is stored: nothing is edited yet.
  bChange_ = false;
}

void frm1096::LoadPayer1096() {
  payerName_ = PayerInWork();
  const PayerId key = HostCompanyKey();
  objLine_->SetSelectWhere(QStringLiteral("COMPFEDID = ?"), {key});
  if (objLine_->ExecuteSelect()) {
    objLine_->LoadToForm();
    shown_ = key;
  }
  FormatAmounts1096();
  loadedFedTax_ = txtFedTax->text();
  loadedAmount_ = txtAmount->text();
  bChange_ = false;
}

void frm1096::FormatAmounts1096() {
  for (QLineEdit *e : {txtFedTax, txtAmount}) {
    const QString shown = e->text().trimmed() == QLatin1String("0.00") ? e->text() : totals::FormatAmountText(e->text());
    e->setMaxLength(e->text().size() > 16 || shown.size() > 18 ? 24 : 18);
    dialogs::ShowWhole(e, shown);
  }
}

void frm1096::RestoreNameQuotes() {
  for (QLineEdit *e : {txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ, txtContact})
    dialogs::ShowWhole(e, richconst::RestoreQuotes(e->text()));
}

bool frm1096::Update1096() {
  if (ReadFailedAtSave(kMsgReadFailed, kTitle)) return false;
  if (txtPayer->text().isEmpty()) {
    prompt::msgBox(kMsgSelectPayer, prompt::Information, kTitle);
    return false;
  }
  for (QLineEdit *e : {txtPayer, txtPayer2, txt_E_Address, txt_E_Address2, txt_E_CSZ})
    e->setText(e->text().trimmed());
  if (!Filled(txtContact, kMsgContact, kTitle) || !Filled(txtPhone, kMsgPhone, kTitle)) return false;
  if (transmittal::AmountRefusedAtSave({txtFedTax, txtAmount})) return false;
  // The view of all methods stores no amount: one changed there would be
  // said saved and lost.
  const auto cents = [](const QString &t) { return qRound64(richconst::RemoveCommas(t).trimmed().toDouble() * 100); };
  for (const auto &[box, loaded] : {std::pair{txtFedTax, &loadedFedTax_}, std::pair{txtAmount, &loadedAmount_}}) {
    if (filing_ != QLatin1String("A") || cents(box->text()) == cents(*loaded)) continue;
    prompt::msgBox(kAmountsOfBoth, prompt::Exclamation, kTitle);
    box->setFocus();
    return false;
  }
  MOD1096::Values1096 v;
  v.companyId = shown_;
  v.formCode = TypeInWork();
  v.filing = filing_;
  for (const formtable::Box &b : formtable::Find(kCode)->boxes) v.boxes.insert(b.column, findChild<QLineEdit *>(b.name)->text());
  for (size_t i = 0; i < TypeBoxes().size(); ++i)
    if (const QString column = TypeColumn(TypeBoxes()[i]); !column.isEmpty()) v.typeBoxes.insert(column, typeBoxes_[i]->text());

  // The payer's contact as the screen shows it (his own, as he is now):
  // what the user changed here goes into his record.
  const auto shown = [&v](const char *column) { return std::optional<QString>(v.box(column)); };
  v.contact = {shown("P_CONTACT"), shown("P_PHONE"), shown("P_FAX"), shown("P_EMAIL"), {}, {}};

  payers::PayerSaved payer;
  const MOD1096::Saved saved = MOD1096::Save1096(v, &payer);
  switch (saved) {
    case MOD1096::Saved::Refused: prompt::msgBox(payer.words, prompt::Critical, kTitle); return false;
    case MOD1096::Saved::Failed:
    case MOD1096::Saved::NotFound: prompt::msgBox(kMsgSaveFailed, prompt::Critical, kTitle); return false;
    case MOD1096::Saved::ContactOnly:
      if (!payer.written()) {
        // Nothing was written: no word of a save.
        prompt::msgBox(kMsgNothingChanged, prompt::Information, kTitle);
        return false;
      }
      break;
    case MOD1096::Saved::Full: break;
  }
  // What it changed of the payer record is said once it is kept.
  SavedOnceKept(kUpdated, payers::ChangedNotice(payer.changes, QStringLiteral("1096"), kPayerFollows), kTitle);
  return true;
}

void frm1096::DisplayPayeeCount() {
  if (ReadFailed()) {
    ShowListCaptions(kNotRead, kNotRead);
    return;
  }
  ShowListCaptions(richconst::Counted(ListedCount(false), QStringLiteral("recipient")),
                   richconst::Counted(ListedCount(true), QStringLiteral("recipient")));
}

bool frm1096::DataEditted1096() {
  return StayToSave(txtSSN->text().isEmpty() && txtFedID->text().isEmpty(), kTitle);
}

// ---- views

void frm1096::ShowNoInformation(const QString &code) {
  prompt::msgBox(NoInformation(code), prompt::Information, kTitle);
  Clear1096();
  lblWarning->show();
}

void frm1096::ShowView() {
  ReadAgain();
  SetLineObj1096();
  lblWarning->hide();
  // A 1096 shown is one the selection window's Save stores, whichever road
  // opened it.
  if (WorkContext *work = host_.Work()) work->offerSave();
}

void frm1096::ShowReadFailed() {
  // No figures stand for what could not be read.
  Clear1096();
  TransmittalForm::ShowReadFailed(kMsgReadFailed, kTitle, kNotRead);
}

void frm1096::Build1096Type() {
  const QString code = TypeInWork();
  // The screen may have opened before the payer was carried over to it: with
  // him, its method box is the user's and names what these figures count,
  // all filings, as after a type box chosen for a payer.
  if (!PayerInWork().isEmpty()) {
    cboMethod->setEnabled(true);
    cboMethod->setEditText(QStringLiteral("All"));
    filing_ = QStringLiteral("A");
  }
  const PayerId key = HostCompanyKey();
  // The build made ahead of the switch to the screen, or the same one now.
  std::optional<totals::Built> built = totals::TakeAhead(QStringLiteral("1096"), key, code);
  if (!built) built = totals::BuildTransmittal(QStringLiteral("1096"), key, code);
  switch (built ? built->view1096 : MOD1096::View::Failed) {
    case MOD1096::View::NoPayer:
      return;
    case MOD1096::View::Failed:
      ShowReadFailed();
      return;
    case MOD1096::View::NoRows:
      ShowNoInformation(code);
      return;
    case MOD1096::View::Rows:
      ShowView();
      return;
  }
}

void frm1096::Preselect1096Type() {
  for (const char *code : {"W2", "W2C", "W3", "1096"})
    if (TypeInWork() == QLatin1String(code)) SetTypeInWork(QString());
  const QString code = TypeInWork();
  const auto linked = std::find_if(TypeBoxes().begin(), TypeBoxes().end(),
                                   [&](const TypeBox &t) { return t.linked && t.code == code; });
  if (PayerInWork().isEmpty() || code.isEmpty() || linked == TypeBoxes().end()) return;

  const PayerId key = HostCompanyKey();
  switch (MOD1096::Load1096Type(key, code, filing_)) {
    case MOD1096::View::NoPayer:
      break;
    case MOD1096::View::Failed:
      ShowReadFailed();
      break;
    case MOD1096::View::NoRows:
      ShowNoInformation(code);
      break;
    case MOD1096::View::Rows:
      ShowView();
      break;
  }
  for (size_t i = 0; i < TypeBoxes().size(); ++i)
    if (code == TypeBoxes()[i].code) typeBoxes_[i]->setText(QStringLiteral("X"));
  // A type the program keeps no returns of is filed on paper alone.
  cboMethod->setEnabled(!linked->readOnly);
}

void frm1096::FillPayeeList1096() {
  if (shown_ == 0 || ReadFailed()) {
    ShowListed({}, {});
    return;
  }
  // The selection window's sort box is off while a transmittal is in work:
  // its lists stand in TIN order.
  const QString code = shownType_.isEmpty() ? TypeInWork() : shownType_;
  const auto lists = MOD1096::FillPayeeList1096(shown_, code, QString());
  if (!lists.read)
    ShowReadFailed();
  else if (lists.changed)
    ShowListed(lists.upper, lists.lower);
}

void frm1096::Show1096Help() {
  // What is left to do: a payer chosen leaves only the type to choose.
  const QString type =
      QStringLiteral("Choose the Tax Form for which you want to view the 1096 Summary from the boxes below.");
  lblHowTo->setText(PayerInWork().isEmpty()
                        ? QStringLiteral("1. Select your Payer/Company from the list on the left.\n2. ") + type
                        : type);
  lblHowTo->show();
}

// ---- selectors

void frm1096::TypeBoxClick(const TypeBox &t) {
  QLineEdit *own = nullptr;
  for (size_t i = 0; i < TypeBoxes().size(); ++i)
    if (&TypeBoxes()[i] == &t) own = typeBoxes_[i];
  if (!own || own->text() == QLatin1String("X")) return;
  // Another type replaces the figures shown: unsaved edits are asked about
  // first, as every other way out asks.
  if (DataEditted1096()) return;
  const QString code = t.code;
  Clear1096();
  own->setText(QStringLiteral("X"));
  SetTypeInWork(code);
  const QString payer = PayerInWork();
  if (payer.isEmpty()) {
    prompt::msgBox(t.school ? kMsgSelectSchool : kMsgSelectPayer, prompt::Information, kTitle);
    cboMethod->setEditText(QStringLiteral("All"));
    cboMethod->setEnabled(false);
    return;
  }
  cboMethod->setEditText(QStringLiteral("All"));
  filing_ = QStringLiteral("A");
  Build1096Type();
  own->setText(QStringLiteral("X"));
  shownType_ = code;
  // The figures shown, nothing is left to say how to start.
  lblHowTo->hide();
  FillPayeeList1096();
  DisplayPayeeCount();
}

void frm1096::cboMethod_Click() {
  const QString text = cboMethod->currentText();
  if (text == QLatin1String("Paper")) filing_ = QStringLiteral("P");
  if (text == QLatin1String("E-File")) filing_ = QStringLiteral("E");
  if (text == QLatin1String("All")) filing_ = QStringLiteral("A");
  if (text.isEmpty()) {
    ShowListed({}, {});
    ShowListCaptions(QString(), QString());
    Clear1096();
    return;
  }
  shownType_ = TypeInWork();
  if (filing_ == QLatin1String("A"))
    Build1096Type();
  else
    Preselect1096Type();
  FillPayeeList1096();
}

// ---- buttons, timer and window events

bool frm1096::ShowsPayer() const { return !txtPayer->text().isEmpty(); }

void frm1096::RecordsChanged(PayerId payer, const QString &formCode) {
  const QString shown = TypeInWork();
  if (payer <= 0 || payer != HostCompanyKey() || shown.isEmpty() || txtPayer->text().isEmpty()) return;
  if (!formCode.isEmpty() && formCode != shown) return;
  ReloadKeepingEdits([this, shown] {
    if (filing_ == QLatin1String("A"))
      Build1096Type();
    else
      Preselect1096Type();
    shownType_ = shown;
    FillPayeeList1096();
    DisplayPayeeCount();
  });
}

// ---- the boxes' editing rules

bool frm1096::amountKey(QLineEdit *edit, QEvent *event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      // A comma out of its place stays, to be refused again.
      if (richconst::CommasInPlace(edit->text())) edit->setText(richconst::RemoveCommas(edit->text()));
      edit->setMaxLength(19);
      edit->selectAll();
      QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
      return false;
    case QEvent::KeyPress: {
      auto *key = static_cast<QKeyEvent *>(event);
      if (edit->maxLength() != 19) edit->setMaxLength(19);  // a new limit would drop the selection
      const QString t = key->text();
      if (t.isEmpty() || key->key() == Qt::Key_Backspace || t.at(0) < QLatin1Char(' ')) return false;
      const QChar c = t.at(0);
      return !((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(','));
    }
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      edit->setMaxLength(24);
      // Thousands separators in their places take none of the places the
      // size allows; one out of its place makes no amount.
      if (transmittal::AmountRefused(edit)) return false;
      const QString t = richconst::RemoveCommas(edit->text());
      const qsizetype point = t.indexOf(QLatin1Char('.'));
      const bool tooLarge = point >= 0 ? point > 16 : t.size() > 16;
      if (tooLarge) {
        MMsg::MaxAmountMsg1096();
        QTimer::singleShot(0, edit, [edit] {
          edit->setFocus();
          edit->selectAll();
        });
        return false;
      }
      edit->setText(totals::FormatAmountText(t));
      return false;
    }
    default:
      return false;
  }
}

bool frm1096::eventFilter(QObject *watched, QEvent *event) {
  auto *edit = qobject_cast<QLineEdit *>(watched);
  if (!edit) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();

  if (edit == txtFedTax || edit == txtAmount) return amountKey(edit, event);
  if (edit == txtPhone || edit == txtFax) return transmittal::PhoneEvent(edit, event);
  if (edit == chkFinal) {
    if (type == QEvent::MouseButtonPress) {
      chkFinal->setText(QStringLiteral("X"));
      return true;
    }
    if (type == QEvent::FocusOut) chkFinal->setText(chkFinal->text().toUpper());
    if (type == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete) return false;
      // The mark is an X however it is typed, as a click makes it: what is
      // shown is what the save stores and every view shows.
      const QString t = key->text();
      if (t == QLatin1String("X") || t == QLatin1String("x")) chkFinal->setText(QStringLiteral("X"));
      return true;
    }
    return false;
  }
  for (size_t i = 0; i < typeBoxes_.size(); ++i) {
    if (edit != typeBoxes_[i]) continue;
    const TypeBox &t = TypeBoxes()[i];
    if (type == QEvent::MouseButtonPress) {
      if (t.clickSelects) TypeBoxClick(t);
      return true;
    }
    if (type == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
      if (t.keySelects && !key->text().isEmpty() && edit->text() != QLatin1String("X")) TypeBoxClick(t);
      return true;  // the box shows only what a selection puts into it
    }
    return false;
  }

  const QList<QLineEdit *> selectOnFocus = {txtPayer, txtPayer2, txt_E_Address, txt_E_Address2,
                                                   txt_E_CSZ, txtContact, txtEmail};
  if (type == QEvent::FocusIn && selectOnFocus.contains(edit)) {
    edit->selectAll();
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
  }
  // The contact is the payer's, kept as typed as the payer screen keeps it.
  return false;
}
