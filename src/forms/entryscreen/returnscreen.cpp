#include "forms/entryscreen/returnscreen.h"


#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "forms/formdata/savesteps.h"
#include "forms/table/table.h"
#include "selection/selectionseams.h"

namespace {

using formtable::Group;

int IntOf(const QString &text) { return text.trimmed().toInt(); }

// The boxes that hold parts of the composed lines, the selector's position
// and the selection window's index; never shown.
const char *const kHelperBoxes[] = {"txtCity",    "txtSt",       "txtZip",    "txt_EE_Address2", "txtEE_City",
                                    "txtEE_State", "txtEE_Zip",  "txtTransIndex", "txtIndex"};

bool Accepts(formtable::Keys keys, QChar c) {
  switch (keys) {
    case formtable::Keys::Digits: return c.isDigit();
    case formtable::Keys::Letters: return c.isLetter();
    default: return true;
  }
}

}  // namespace

ReturnScreen::ReturnScreen(const QString &formCode, const Face &face, QWidget *parent)
    : EntryScreen(formCode, face.formName, parent), def_(*formtable::DataEntry(formCode)), face_(face) {
  setWindowTitle(QStringLiteral("Tax Form ") + face.formName);
  BuildControls();
  lblFormYear_->setText(QStringLiteral("2014"));
  FinishSetUp();
}

ReturnScreen::~ReturnScreen() = default;

QString ReturnScreen::Text(const char *name) const {
  const QLineEdit *box = Named(QLatin1String(name));
  return box ? box->text() : QString();
}

entryscreen::AmountBox *ReturnScreen::Amount(const char *name) const {
  return qobject_cast<entryscreen::AmountBox *>(Named(QLatin1String(name)));
}

QWidget *ReturnScreen::MakeBox(const formtable::Box &b) {
  const QByteArray name = b.name.toLatin1();
  QLineEdit *box = nullptr;
  if (b.group == Group::Hidden) {
    box = MakeHidden(name.constData());
  } else if (b.group == Group::Payer || b.group == Group::Recipient) {
    box = MakeText(name.constData(), b.maxLength, false);
    if (b.group == Group::Payer)
      MakePayerHeading(box);
    else
      MakePayeeHeading(box);
  } else if (b.kind == Kind::Amount) {
    entryscreen::AmountBox *amount = MakeAmount(name.constData());
    amount->UseLimit1099();
    amount->maxTitle = appinfo::kAppTitle;
    box = amount;
  } else if (b.kind == Kind::Mark) {
    if (b.name == QLatin1String("txtVoid")) {
      box = MakeVoid();
    } else if (b.name == QLatin1String("txtCorrected")) {
      entryscreen::MarkBox *mark = MakeMark(name.constData(), false);
      // A corrected return starts from empty boxes.
      connect(mark, &entryscreen::MarkBox::clicked, this, [this, mark] {
        if (mark->WasSet()) return;  // a second click changes nothing
        ClearReturn();
        mark->setText(QStringLiteral("X"));
      });
      box = mark;
    } else {
      box = MakeMark(name.constData());
    }
  } else {
    entryscreen::TextBox *text = MakeText(name.constData(), b.maxLength, true, b.upper);
    if (b.keys != formtable::Keys::Any) text->accept = [keys = b.keys](QChar c) { return Accepts(keys, c); };
    box = text;
  }
  boxes_.insert(b.name, box);
  return box;
}

void ReturnScreen::BuildControls() {
  for (const formtable::Box &b : def_.boxes) {
    QWidget *box = MakeBox(b);
    if (b.group == Group::Return || b.group == Group::Account) order_ << box;
  }
  for (const char *name : kHelperBoxes) boxes_.insert(QLatin1String(name), MakeHidden(name));

  QLineEdit *acct = Named(QStringLiteral("txtAcct"));
  if (auto *text = qobject_cast<entryscreen::TextBox *>(acct))
    text->onLeave = [acct] {
      // Apostrophes would not survive the e-file record.
      if (acct->text().contains(QLatin1Char('\''))) acct->setText(acct->text().remove(QLatin1Char('\'')));
    };
  for (const formtable::StateLine &line : def_.stateLines) {
    if (auto *state = qobject_cast<entryscreen::TextBox *>(Named(def_.BoxOf(line.state)->name)))
      state->onLeave = [this, line] { StateLeave(line); };
    if (auto *id = qobject_cast<entryscreen::TextBox *>(Named(def_.BoxOf(line.id)->name)))
      id->onLeave = [this, line] { StateIDLeave(line); };
  }
  // Entering a box of the second state line warns that it goes on paper only.
  for (const formtable::Box &b : def_.boxes) {
    if (!b.paperOnlyNotice) continue;
    if (auto *amount = qobject_cast<entryscreen::AmountBox *>(Named(b.name)))
      amount->onEnter = [this] { SecondStateMsg(); };
    else if (auto *text = qobject_cast<entryscreen::TextBox *>(Named(b.name)))
      text->onEnter = [this] { SecondStateMsg(); };
  }

  chkSSN_ = new QCheckBox(QStringLiteral("SSN"), this);
  chkSSN_->setObjectName(QStringLiteral("chkSSN"));
  chkSSN_->setEnabled(false);
  const auto label = [this](const QString &text, const char *name) {
    auto *l = new QLabel(text, this);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
  };
  lblSSNMessage_ = label(QStringLiteral("This SSN (FID) will not be printed."), "lblSSNMessage");
  lblSSNMessage_->hide();
  lblFormYear_ = label(QString(), "lblFormYear");
  lblSelect_ = label(QStringLiteral("Click the Drop-down to select a transaction:"), "lblSelect");
  lblTaxCount_ = label(QString(), "lblTaxCount");
  cboAmount_ = new QComboBox(this);
  cboAmount_->setObjectName(QStringLiteral("cboAmount"));
  const auto button = [this](const QString &text, const char *name) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  cmdClose_ = button(QStringLiteral("&Close"), "cmdClose");
  cmdCompPrint_ = button(QStringLiteral("P&rint"), "cmdCompPrint");
  cmdHelp_ = button(QStringLiteral("&Help"), "cmdHelp");
  lblInstruction_ = button(QStringLiteral("Official %1 IRS Instructions").arg(face_.formName), "lblInstruction");
  lblInstruction_->setFlat(true);
  lblInstruction_->setCursor(Qt::PointingHandCursor);
  connect(cmdHelp_, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("w2_1099.htm")); });
  connect(cmdCompPrint_, &QPushButton::clicked, this, [this] { PrintForms(); });
  connect(lblInstruction_, &QPushButton::clicked, this, [this] { OpenInstructions(face_.instructions); });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { CloseClicked(); });
  connect(cboAmount_, &QComboBox::activated, this, &ReturnScreen::cboAmount_Click);
  SetFormSelector(lblSelect_, cboAmount_, Named(QStringLiteral("txtTransIndex")),
                  [this](int at) { cboAmount_Click(at); });
  LayOut();
}

void ReturnScreen::showEvent(QShowEvent *event) {
  EntryScreen::showEvent(event);
  if (selection::hooks().showStatusPanel) selection::hooks().showStatusPanel(windowTitle());
}

QWidget *ReturnScreen::Box(ScreenBox which) {
  switch (which) {
    case ScreenBox::PayeeTin: return Named(QStringLiteral("txt_EE_SSN"));
    case ScreenBox::PayerName: return Named(QStringLiteral("txtPayer"));
    case ScreenBox::Void: return Named(QStringLiteral("txtVoid"));
    case ScreenBox::Corrected: return Named(QStringLiteral("txtCorrected"));
    case ScreenBox::Index: return Named(QStringLiteral("txtIndex"));
    case ScreenBox::TaxCount: return lblTaxCount_;
    case ScreenBox::IDClient: return Named(QStringLiteral("lblIDClient"));
    case ScreenBox::CompanyID: return Named(QStringLiteral("txtCompanyID"));
    case ScreenBox::PersID: return Named(QStringLiteral("txtPersID"));
    case ScreenBox::FirstName: return Named(QStringLiteral("txt_EE_FName"));
    case ScreenBox::LastName: return Named(QStringLiteral("txt_EE_LName"));
    case ScreenBox::CloseButton: return cmdClose_;
    case ScreenBox::PrintButton: return cmdCompPrint_;
    case ScreenBox::PickFocus:
    case ScreenBox::OpenFocus:
    case ScreenBox::SamePayeeFocus: return Named(QStringLiteral("txtAcct"));
    case ScreenBox::NewPayeeFocus: return Named(QStringLiteral("txt_EE_SSN"));
    case ScreenBox::Box1:
    case ScreenBox::WorkingIndex: return nullptr;
  }
  return nullptr;
}

std::vector<EntryScreen::Bound> ReturnScreen::Binding() const {
  std::vector<Bound> binding;
  for (const formtable::Box &b : def_.boxes) binding.push_back({b.column, Named(b.name), b.kind});
  return binding;
}

std::vector<entryscreen::AmountBox *> ReturnScreen::AmountBoxes() const {
  std::vector<entryscreen::AmountBox *> out;
  for (const formtable::Box &b : def_.boxes)
    if (b.kind == Kind::Amount) out.push_back(qobject_cast<entryscreen::AmountBox *>(Named(b.name)));
  return out;
}

std::vector<QLineEdit *> ReturnScreen::GroupBoxes(formtable::Group group) const {
  std::vector<QLineEdit *> out;
  for (const formtable::Box &b : def_.boxes)
    if (b.group == group) out.push_back(Named(b.name));
  return out;
}

void ReturnScreen::LoadStored(const formdata::ScreenValues &keys) {
  LoadReturn(QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
             {keys.CompanyID, keys.PersID, keys.IDClient});
}

// ---- Clears ---------------------------------------------------------------

void ReturnScreen::ClearReturn() {
  // The return's own boxes first: their change handlers still see the TIN.
  for (QLineEdit *b : GroupBoxes(Group::Return)) b->clear();
  Named(QStringLiteral("txtTransIndex"))->clear();
  lblRecordUpdated()->hide();
}

void ReturnScreen::ClearEmp() {
  ClearReturn();
  for (QLineEdit *b : GroupBoxes(Group::Account)) b->clear();
  for (QLineEdit *b : GroupBoxes(Group::Recipient)) b->clear();
  for (const char *name : {"txtIndex", "txtPersID", "txtCity", "txtSt", "txtZip", "txtEE_City", "txtEE_State",
                           "txtEE_Zip"})
    Named(QLatin1String(name))->clear();
  lblSSNMessage_->hide();
  lblTaxCount_->hide();
  lblSelect_->hide();
  cboAmount_->hide();
}

void ReturnScreen::Clear() {
  ClearEmp();
  for (QLineEdit *b : GroupBoxes(Group::Payer)) b->clear();
  for (const char *name : {"txtCompanyID", "txt_EE_Address2"})
    Named(QLatin1String(name))->clear();
  HideAmount();
  SetChanged(false);
}

// ---- Loading a stored return and the form selector -------------------------

void ReturnScreen::ShowTinKind() {
  // "APPLIED FOR" keeps the SSN form, so that it is saved again as it is.
  const QString tin = Text("txt_EE_SSN");
  chkSSN_->setChecked(tin.mid(2, 1) != QLatin1String("-"));
}

void ReturnScreen::LoadReturn(const QString &where, const sql::Params &params) {
  if (!LoadReturnRow(FormCode(), Binding(), where, params)) return;
  FormatAmounts(AmountBoxes());
  ShowTinKind();
  const QString tin = Text("txt_EE_SSN");
  lblSSNMessage_->setVisible(tin.startsWith(QLatin1String("000")) || tin.startsWith(QLatin1String("00-")));
  SetChanged(false);
}

void ReturnScreen::SetLineObj() {
  LoadReturn(QStringLiteral("%1 = ? AND PERSID = ? AND COMPFEDID = ? ORDER BY CAST(ID_CLIENT AS INTEGER)")
                 .arg(formtable::Find(FormCode())->tinColumn),
             {strSSN, Selection() ? IntOf(Selection()->PersIDText()) : 0, SelectedPayer()});
}

void ReturnScreen::DisplayCount() {
  const formtable::Entry &type = *formtable::Find(FormCode());
  FillFormSelector(QStringLiteral("SELECT ID_CLIENT FROM %1 WHERE %2 = ? AND PERSID = ? AND COMPFEDID = ? ORDER BY "
                                  "CAST(ID_CLIENT AS INTEGER)")
                       .arg(type.table(), type.tinColumn),
                   {Text("txt_EE_SSN"), IntOf(Text("txtPersID")), SelectedPayer()});
}

void ReturnScreen::cboAmount_Click(int index) {
  const QString idClient = TakeSelectorEntry(index);
  if (idClient.isEmpty()) return;
  Named(QStringLiteral("lblIDClient"))->setText(idClient);
  LoadReturn(QStringLiteral("PERSID = ? AND COMPFEDID = ? AND ID_CLIENT = ?"),
             {IntOf(Text("txtPersID")), CompanyKey(), idClient});
}

void ReturnScreen::TaxCount() {
  const formtable::Entry &type = *formtable::Find(FormCode());
  ShowReturnCount(lblTaxCount_, QStringLiteral(" This recipient has:  %1 forms. "),
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND PERSID = ? AND COMPFEDID = ?")
                      .arg(type.table(), type.tinColumn),
                  {Text("txt_EE_SSN"), IntOf(Text("txtPersID")), SelectedPayer()});
}

// ---- Closing ---------------------------------------------------------------

void ReturnScreen::Unloading() {
  // The payer's void returns go now that nobody can undelete them.
  if (CompanyKey() <= 0) return;
  DBBatch batch;
  formdata::PurgeVoid(batch, FormCode(), CompanyKey(), 0, QString());
  batch.Commit();
}
