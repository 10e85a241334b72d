#include "forms/entryscreen/returnscreen.h"

#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "data/dbbatch.h"
#include "data/richconst.h"
#include "data/statements.h"
#include "dialogs/boxstart.h"
#include "dialogs/focusnote.h"
#include "dialogs/keeproom.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/datebox.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/savejudgement.h"
#include "forms/formdata/savesteps.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "payers/payerpropagation.h"
#include "payers/payerrecord.h"
#include "platform/prompt.h"
#include "worksession/session.h"
#include "work/records.h"

namespace {

using formtable::Group;
using formtable::Source;

// The boxes that hold parts of the composed lines and the selection
// window's index; never shown.
const char *const kHelperBoxes[] = {"txtCity",     "txtSt",     "txtZip",  "txt_EE_Address2", "txtEE_City",
                                    "txtEE_State", "txtEE_Zip", "txtIndex"};

bool Accepts(formtable::Keys keys, QChar c) {
  switch (keys) {
    case formtable::Keys::Digits: return c.isDigit();
    case formtable::Keys::Letters: return c.isLetter();
    case formtable::Keys::Decimal: return c.isDigit() || c == QLatin1Char('.');
    case formtable::Keys::LettersAndDigits:
      return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    default: return true;
  }
}

// Asked before the CORRECTED mark empties boxes that hold values.
const QString kCorrectedEmpties = QStringLiteral(
    "A corrected return is typed whole: marking it CORRECTED empties its boxes, so that every amount is typed as "
    "it should have been.\n\nDo you want to empty the boxes?\n\nYes: the boxes are emptied and the return is "
    "marked CORRECTED.\nNo: the return is marked CORRECTED and its boxes stay as they are.");

// What a box of those keys says of a character it does not take.
QString Refusal(formtable::Keys keys) {
  switch (keys) {
    case formtable::Keys::Digits: return entryscreen::kDigitsOnlyMsg;
    case formtable::Keys::Letters: return entryscreen::kLettersOnlyMsg;
    case formtable::Keys::Decimal: return entryscreen::kDecimalMsg;
    case formtable::Keys::LettersAndDigits: return entryscreen::kLettersAndDigitsMsg;
    default: return {};
  }
}

bool IsColumn(const formtable::Box &b, const char *column) {
  return b.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
}

// Empties a box: a text box's text, a list's choice.
void Empty(QWidget *box) {
  if (auto *edit = qobject_cast<QLineEdit *>(box))
    edit->clear();
  else if (auto *combo = qobject_cast<QComboBox *>(box))
    combo->setCurrentIndex(0);
}

}  // namespace

ReturnScreen::ReturnScreen(const QString &formCode, const Face &face, Deferred, QWidget *parent)
    : EntryScreen(formCode, formtable::Find(formCode)->displayName, parent), def_(*formtable::Find(formCode)),
      tableEntry_(formtable::Find(formCode)), face_(face) {}

ReturnScreen::ReturnScreen(const QString &formCode, const Face &face, QWidget *parent)
    : ReturnScreen(formCode, face, Deferred{}, parent) {
  Build();
}

ReturnScreen::ReturnScreen(const formtable::Entry &entry, const Face &face, QWidget *parent)
    : EntryScreen(entry.code, entry.displayName, parent),
      def_(entry),
      tableEntry_(formtable::Find(entry.code) == &entry ? &entry : nullptr),
      face_(face) {
  Build();
}

ReturnScreen::~ReturnScreen() = default;

void ReturnScreen::Build() {
  setWindowTitle(face_.windowTitle.isEmpty() ? QStringLiteral("Tax Form ") + def_.displayName : face_.windowTitle);
  BuildControls();
  // The save's notice comes and goes in room kept for it: no box moves
  // under the mouse.
  dialogs::KeepRoom(lblRecordUpdated());
  lblFormYear_->setText(QStringLiteral("2014"));
  FinishSetUp();
  // The recipient's TIN is checked as it is left, on every type alike (the
  // save checks it again); a type with a rule of its own sets its own.
  if (auto *tin = qobject_cast<entryscreen::TextBox *>(TinBox())) {
    tin->onLeave = [tin, before = tin->onLeave] {
      if (before) before();
      const QString text = tin->text();
      if (text != QLatin1String("APPLIED FOR")) richconst::CheckTin(text);
    };
  }
  // Names and street lines longer than their boxes show their beginning,
  // and the whole text as the tip.
  using S = formtable::Source;
  for (const S source : {S::Payer, S::Payer2, S::Address1, S::Address2, S::E_CSZ, S::FName, S::LName, S::Name2,
                         S::Address, S::Address2Line, S::StreetLine, S::CSZ})
    dialogs::ShowStartWhenCut(BoxOf(source));
}

QString ReturnScreen::Text(const char *name) const {
  const QLatin1String wanted(name);
  for (const formtable::Box &b : def_.boxes)
    if (b.name == wanted) return Checked().Text(wanted);
  return BoxText(Widget(wanted));
}

QString ReturnScreen::TextOf(formtable::Source source) const {
  const QString column = sourceColumns_.value(static_cast<int>(source));
  return column.isEmpty() ? QString() : doc_.value(column);
}

QLineEdit *ReturnScreen::BoxOf(formtable::Source source) const { return sources_.value(static_cast<int>(source)); }

QWidget *ReturnScreen::ColumnBox(const QString &column) const {
  const formtable::Box *b = def_.BoxOf(column);
  return b ? Widget(b->name) : nullptr;
}

entryscreen::AmountBox *ReturnScreen::Amount(const char *name) const {
  return qobject_cast<entryscreen::AmountBox *>(Named(QLatin1String(name)));
}

QWidget *ReturnScreen::MakeBox(const formtable::Box &b) {
  const QByteArray name = b.name.toLatin1();
  QWidget *made = MakeOwnBox(b);
  if (made) {
    made->setObjectName(b.name);
    boxes_.insert(b.name, made);
    if (auto *edit = qobject_cast<QLineEdit *>(made); edit && b.source != Source::Empty) {
      sources_.insert(static_cast<int>(b.source), edit);
      sourceColumns_.insert(static_cast<int>(b.source), b.column);
    }
    return made;
  }
  // The return's keys are the document's, held in no box.
  if (IsKey(b.source)) return nullptr;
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
    amount->acceptsMinus = b.minus;
    // "3 Exercise price per share" is Box 3.
    amount->boxLabel = formdata::BoxLabel(b);
    if (def_.amountLimit1099) amount->UseLimit1099();
    box = amount;
  } else if (b.kind == Kind::Mark) {
    if (IsColumn(b, "VOID")) {
      box = MakeVoid(name.constData());
    } else if (IsColumn(b, "CORRECTED")) {
      entryscreen::MarkBox *mark = MakeMark(name.constData(), false);
      // A corrected return is typed whole, from empty boxes; what the
      // boxes hold already (typed, or stored) is emptied only once the
      // user says so, and kept otherwise, the return marked all the same.
      connect(mark, &entryscreen::MarkBox::clicked, this, [this, mark] {
        if (mark->WasSet()) return;  // a second click changes nothing
        if (ReturnHoldsValues(mark) &&
            Msg(kCorrectedEmpties, prompt::YesNo | prompt::Question) != prompt::Yes) {
          mark->setText(QStringLiteral("X"));
          if (!TextOf(Source::SSN).isEmpty()) SetChanged(true);
          return;
        }
        ClearReturn();
        mark->setText(QStringLiteral("X"));
      });
      box = mark;
    } else {
      box = MakeMark(name.constData());
    }
  } else if (b.kind == Kind::FullDate) {
    entryscreen::TextBox *date = MakeText(name.constData(), 0, true);
    WatchDate(date, b);
    box = date;
  } else {
    entryscreen::TextBox *text = MakeText(name.constData(), b.maxLength, true, b.upper);
    if (b.saysLimit && b.limitAtBox && b.maxLength > 0) {
      text->setToolTip(LimitNote(b.maxLength));
      dialogs::NoteWhileFocused(text, LimitNote(b.maxLength))->setObjectName(b.name + QStringLiteral("Limit"));
    }
    if (b.keys != formtable::Keys::Any) {
      text->accept = [keys = b.keys](QChar c) { return Accepts(keys, c); };
      text->refusal = Refusal(b.keys);
    }
    text->rule = [this, text, row = b] {
      std::optional<formdata::Refusal> refused = formdata::TextRefused(row, text->text());
      if (refused) refused->title = DisplayName();
      return refused;
    };
    box = text;
  }
  boxes_.insert(b.name, box);
  if (b.source != Source::Empty) {
    sources_.insert(static_cast<int>(b.source), box);
    sourceColumns_.insert(static_cast<int>(b.source), b.column);
  }
  return box;
}

QComboBox *ReturnScreen::MakeCodeList(const QStringList &entries) {
  auto *list = new entryscreen::CodeList(entries, this);
  Track(list);
  return list;
}

void ReturnScreen::BuildControls() {
  for (const formtable::Box &b : def_.boxes) MakeBox(b);
  for (const char *name : kHelperBoxes)
    if (!boxes_.contains(QLatin1String(name))) boxes_.insert(QLatin1String(name), MakeHidden(name));

  QLineEdit *acct = BoxOf(Source::Acct);
  if (auto *text = qobject_cast<entryscreen::TextBox *>(acct); text && face_.accountDropsApostrophes)
    text->onLeave = [acct] {
      // Apostrophes would not survive the e-file record.
      if (acct->text().contains(QLatin1Char('\''))) acct->setText(acct->text().remove(QLatin1Char('\'')));
    };
  for (size_t i = 0; i < def_.stateLines.size(); ++i) {
    const formtable::StateLine &line = def_.stateLines[i];
    if (auto *state = qobject_cast<entryscreen::TextBox *>(ColumnBox(line.state))) {
      state->onLeave = [this, i] { StateLeave(i); };
      // A code of the list that no state record codes (a military post
      // code) is refused as the save refuses it.
      SetBoxRule(state->objectName(), [this, column = line.state](const formdata::CheckedDocument &d) {
        const QString state = d.Doc().value(column);
        if (std::optional<formdata::Refusal> unknown = UnknownState(state)) return unknown;
        const formtable::Box *box = d.Form().BoxOf(column);
        return box ? formdata::UncodableState(*box, state) : formdata::Refused();
      });
    }
    if (auto *id = qobject_cast<entryscreen::TextBox *>(ColumnBox(line.id)))
      id->onLeave = [this, i] { StateIDLeave(i); };
  }
  // Typing into a box of the second state line warns, once each time the box
  // is entered, that the line goes on paper only; passing through it with
  // the Tab key says nothing.
  for (const formtable::Box &b : def_.boxes) {
    if (!b.paperOnlyNotice) continue;
    QLineEdit *box = Named(b.name);
    const auto arm = [this, box] { secondStateArmed_ = box; };
    if (auto *amount = qobject_cast<entryscreen::AmountBox *>(box))
      amount->onEnter = arm;
    else if (auto *text = qobject_cast<entryscreen::TextBox *>(box))
      text->onEnter = arm;
    else
      continue;
    connect(box, &QLineEdit::textEdited, this, [this, box] {
      if (secondStateArmed_ != box) return;
      secondStateArmed_ = nullptr;
      SecondStateMsg();
    });
  }

  chkSSN_ = new QCheckBox(QStringLiteral("SSN"), this);
  chkSSN_->setObjectName(QStringLiteral("chkSSN"));
  chkSSN_->setEnabled(false);
  BindToDocument();
  const auto label = [this](const QString &text, const char *name) {
    auto *l = new QLabel(text, this);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
  };
  lblSSNMessage_ = label(face_.ssnMessage, "lblSSNMessage");
  lblSSNMessage_->hide();
  lblFormYear_ = label(QString(), "lblFormYear");
  lblSelect_ = label(face_.selectorCaption, "lblSelect");
  lblTaxCount_ = label(QString(), "lblTaxCount");
  cboAmount_ = new QComboBox(this);
  cboAmount_->setObjectName(QStringLiteral("cboAmount"));
  const auto button = [this](const QString &text, const char *name) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  cmdClose_ = button(QStringLiteral("&Close"), "cmdClose");
  cmdCompPrint_ = button(face_.printCaption, "cmdCompPrint");
  cmdHelp_ = button(QStringLiteral("&Help"), "cmdHelp");
  lblInstruction_ = button(face_.instructionsCaption.isEmpty()
                               ? QStringLiteral("Official %1 IRS Instructions").arg(def_.displayName)
                               : face_.instructionsCaption,
                           "lblInstruction");
  lblInstruction_->setFlat(true);
  lblInstruction_->setCursor(Qt::PointingHandCursor);
  connect(cmdHelp_, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("w2_1099.htm")); });
  connect(cmdCompPrint_, &QPushButton::clicked, this, [this] { PrintForms(); });
  connect(lblInstruction_, &QPushButton::clicked, this, [this] { OpenInstructions(def_.instructionsFile); });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { CloseClicked(); });
  connect(cboAmount_, &QComboBox::activated, this, [this](int index) {
    // Another transaction replaces the one shown: its unsaved edits are
    // asked about first, as every other way of changing the screen does,
    // and staying keeps it, the selector naming it again.
    if (DataEditted()) {
      const QSignalBlocker quiet(cboAmount_);
      cboAmount_->setCurrentIndex(cboAmount_->findData(doc_.key.idClient.trimmed()));
      return;
    }
    cboAmount_Click(index);
    if (Session()) Session()->chooseReturn();
  });
  SetFormSelector(lblSelect_, cboAmount_, face_.selectorEntry,
                  [this](int at) { cboAmount_Click(at); });
  // A form drawn as its paper form places its boxes by their cells.
  const bool byCells =
      std::any_of(def_.boxes.begin(), def_.boxes.end(), [](const formtable::Box &b) { return b.cell.row >= 0; });
  if (byCells)
    LayOutCells();
  else
    LayOut();
}


bool ReturnScreen::IsKey(formtable::Source source) { return formdata::IsKeySource(source); }


void ReturnScreen::SetVoid(bool on) {
  const formtable::Box *mark = def_.BoxOf(QStringLiteral("VOID"));
  if (!mark || mark->group == Group::Hidden) return;
  SetBoxText(Widget(mark->name), on ? QStringLiteral("X") : QString());
}

void ReturnScreen::EnableCorrected() {
  if (QWidget *box = ColumnBox(QStringLiteral("CORRECTED"))) box->setEnabled(true);
}

void ReturnScreen::Clear(Clearing what) {
  if (what == Clearing::Every || what == Clearing::Payee) DropNotices();
  switch (what) {
    case Clearing::Every: ClearAll(); return;
    case Clearing::Payee: ClearEmp(); return;
    case Clearing::Return:
    case Clearing::NewReturn: ClearReturn(); return;
  }
}

void ReturnScreen::ShowCount(Counting what) {
  switch (what) {
    case Counting::Count: TaxCount(); return;
    case Counting::Hide: HideAmount(); return;
    case Counting::MarkNew: MarkCountForNewReturn(); return;
  }
}

bool ReturnScreen::Verify(Checking what) {
  // The names are saved where the return carries them.
  PlaceNames();
  if (!TakePayerFromRecord() || !VerifyBoxes()) return false;
  (void)what;  // a listed return and one typed in after New are checked alike
  return VerifyShown();
}

bool ReturnScreen::TakePayerFromRecord() {
  // A stored return that holds neither the payer's TIN nor his name: a
  // new one shows his record already, and a copy of either is the return's.
  const QLineEdit *tin = BoxOf(Source::FedID), *name = BoxOf(Source::Payer);
  if (!tin || !name || !tin->text().trimmed().isEmpty() || !name->text().trimmed().isEmpty() || Payer() <= 0 ||
      formdata::IsStored(def_, doc_) != true)
    return true;
  const payers::PayerLoad payer = payers::LoadPayer(Payer());
  // Without a record the return's own checks say what it lacks.
  if (payer.status != result::Status::Ok) return true;
  // His save leaves such rows as they are (a W-2 of a payer without an EIN,
  // whom the W-2 screen reminds of it as he is chosen), and a record
  // without a TIN has none to give: the return's own checks say what it lacks.
  if (!payers::PropagatedPayerColumns(def_.code, payers::Normalised(payer.record)) ||
      PayerTin(payer.record).trimmed().isEmpty())
    return true;
  if (!SetCompInfo()) return false;
  SayOnceKept(QStringLiteral("This %1 was stored without its payer's name, address and Federal identification "
                             "number: it now holds them as the payer's record gives them.")
                  .arg(DisplayName()));
  return true;
}

// What a box refuses when it is left is refused here from the same rule,
// on the document's value: a Save clicked while the box still holds it
// (the focus never left it, or its refusal was passed by) stores nothing.
// The boxes' shapes and dates are the save's judgement's own
// (formdata::BoxesRefused); a rule a screen gives a box (SetBoxRule) after.
bool ReturnScreen::VerifyBoxes() {
  if (formdata::Refused refused = formdata::BoxesRefused(Checked())) return Passes(refused);
  for (const formtable::Box &b : def_.boxes) {
    const BoxRule &rule = boxRules_.value(b.name);
    if (!rule) continue;
    std::optional<formdata::Refusal> refused = rule(Checked());
    if (!refused) continue;
    if (refused->focusBox.isEmpty() && refused->focus == Source::Empty) refused->focusBox = b.name;
    return Passes(refused);
  }
  return true;
}

void ReturnScreen::WatchDate(entryscreen::TextBox *box, const formtable::Box &b) {
  entryscreen::MakeDateBox(box);
  // The save judges its date by the same rule (formdata::SaveRefused).
  box->onLeave = [this, b] { DateLeave(b); };
}

ReturnScreen::BoxRule ReturnScreen::DatesAtSave(BoxRule rule, const QString &name) {
  return [rule = std::move(rule), name](const formdata::CheckedDocument &d) -> std::optional<formdata::Refusal> {
    if (entryscreen::JudgeDate(d.Text(name), 9999) == entryscreen::DateLeft::NotADate) return std::nullopt;
    return rule(d);
  };
}

void ReturnScreen::SetBoxRule(const QString &name, BoxRule rule) { boxRules_.insert(name, std::move(rule)); }

bool ReturnScreen::RefusedOnLeave(const QString &name) {
  const BoxRule rule = boxRules_.value(name);
  QWidget *box = Widget(name);
  if (!rule || !box) return false;
  const std::optional<formdata::Refusal> refused = rule(Checked());
  if (!refused) return false;
  entryscreen::RefuseLeave(box, [this, r = *refused] { formdata::Tell(r, DisplayName()); }, refused->text());
  return true;
}

SaveResult ReturnScreen::Write(Writing what) {
  switch (what) {
    case Writing::Insert: return Insert() ? SaveResult::Saved : SaveResult::NothingKept;
    case Writing::Update:
    case Writing::SaveNew: return what == Writing::Update ? Update() : SaveNewEmp();
    case Writing::Delete: break;
  }
  return DeleteReturn() ? SaveResult::Saved : SaveResult::NothingKept;
}

bool ReturnScreen::ShowPayer(const QString &) { return SetCompInfo(); }

void ReturnScreen::ShowNew(const payees::PayeeRecord &payee, const QString &number) {
  doc_.heldTin = payee.SSN;
  Clear(Clearing::Every);
  SetInfo(payee);
  if (!number.isEmpty()) doc_.key.idClient = number;
  EnableCorrected();
}

bool ReturnScreen::CountShown() const { return lblTaxCount_ && !lblTaxCount_->isHidden(); }
void ReturnScreen::MarkCountForNewReturn() {
  if (!lblTaxCount_) return;
  lblTaxCount_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
  lblTaxCount_->show();
}

void ReturnScreen::Focus(FocusPoint point) {
  if (QLineEdit *box = BoxOf(point == FocusPoint::NewPayee ? Source::SSN : Source::Acct)) box->setFocus();
}

void ReturnScreen::EnableClosePrint(bool on) {
  for (QPushButton *command : {cmdClose_, cmdCompPrint_})
    if (command) command->setEnabled(on);
}

void ReturnScreen::BindToDocument() {
  for (const formtable::Box &b : def_.boxes) {
    QWidget *box = Widget(b.name);
    if (!box || IsKey(b.source)) continue;
    const auto take = [this, box, column = b.column] { doc_.setValue(column, BoxText(box)); };
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
      connect(edit, &QLineEdit::textChanged, this, take);
    } else if (auto *list = qobject_cast<QComboBox *>(box)) {
      connect(list, &QComboBox::currentTextChanged, this, take);
      connect(list, &QComboBox::editTextChanged, this, take);
    }
    take();
  }
  connect(chkSSN_, &QCheckBox::toggled, this, [this](bool on) { doc_.tinIsSsn = on; });
  doc_.tinIsSsn = chkSSN_->isChecked();
}

void ReturnScreen::TakeBoxes() {
  for (const formtable::Box &b : def_.boxes)
    if (QWidget *box = Widget(b.name); box && !IsKey(b.source)) doc_.setValue(b.column, BoxText(box));
}

void ReturnScreen::ShowDocument() {
  for (const formtable::Box &b : def_.boxes)
    if (QWidget *box = Widget(b.name); box && !IsKey(b.source)) ShowQuietly(box, doc_.value(b.column));
  const QSignalBlocker quiet(chkSSN_);
  chkSSN_->setChecked(doc_.tinIsSsn);
}

void ReturnScreen::ShowAgain(const work::ReturnDocument &doc) {
  EntryScreen::ShowAgain(doc);
  ShowDocument();
}

std::vector<entryscreen::AmountBox *> ReturnScreen::AmountBoxes() const {
  std::vector<entryscreen::AmountBox *> out;
  for (const formtable::Box &b : def_.boxes)
    if (auto *amount = qobject_cast<entryscreen::AmountBox *>(Widget(b.name)); amount && b.kind == Kind::Amount)
      out.push_back(amount);
  return out;
}

bool ReturnScreen::ReturnHoldsValues(const QWidget *mark) const {
  for (const formtable::Box &b : def_.boxes) {
    if (b.group != Group::Return || IsColumn(b, "VOID")) continue;
    const QWidget *box = Widget(b.name);
    if (box && box != mark && !BoxText(box).trimmed().isEmpty()) return true;
  }
  return false;
}

std::vector<QWidget *> ReturnScreen::GroupBoxes(formtable::Group group) const {
  std::vector<QWidget *> out;
  for (const formtable::Box &b : def_.boxes)
    if (b.group == group) out.push_back(Widget(b.name));
  return out;
}

void ReturnScreen::LoadStored(const formdata::ScreenValues &keys) {
  LoadReturn(QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"),
             {keys.CompanyID, keys.PersID, keys.IDClient});
}

// ---- Clears ---------------------------------------------------------------

void ReturnScreen::ClearReturn() {
  // The return's own boxes first: their change handlers still see the TIN.
  for (QWidget *b : GroupBoxes(Group::Return)) Empty(b);
  ForgetSelectorEntry();
  lblRecordUpdated()->hide();
}

void ReturnScreen::ClearEmp() {
  ClearReturn();
  for (QWidget *b : GroupBoxes(Group::Account)) Empty(b);
  for (QWidget *b : GroupBoxes(Group::Recipient)) Empty(b);
  for (const char *name : {"txtIndex", "txtCity", "txtSt", "txtZip", "txtEE_City", "txtEE_State", "txtEE_Zip"})
    Named(QLatin1String(name))->clear();
  doc_.key.persId = 0;
  lblSSNMessage_->hide();
  lblTaxCount_->hide();
  lblSelect_->hide();
  cboAmount_->hide();
  // No recipient is shown: nothing is left unsaved.
  SetChanged(false);
}

void ReturnScreen::ClearAll() {
  ClearEmp();
  for (QWidget *b : GroupBoxes(Group::Payer)) Empty(b);
  Named(QStringLiteral("txt_EE_Address2"))->clear();
  doc_.payer = 0;
  HideAmount();
  SetChanged(false);
}

// ---- Loading a stored return and the form selector -------------------------

void ReturnScreen::ShowTinKind() {
  // "APPLIED FOR" keeps the SSN form, so that it is saved again as it is.
  const QString tin = TextOf(Source::SSN);
  chkSSN_->setChecked(tin.mid(2, 1) != QLatin1String("-"));
}

void ReturnScreen::LoadReturn(const QString &where, const sql::Params &params) {
  work::ReturnDocument read = doc_;
  if (formdata::LoadDocument(def_, read, where, params)) ShowRead(read);
}

void ReturnScreen::Show(const work::ReturnDocument &doc) { ShowRead(doc); }

void ReturnScreen::ShowRead(const work::ReturnDocument &doc) {
  doc_ = doc;
  DropNotices(doc_.payer, doc_.key.persId);
  if (const formdata::LoadRule rule = LoadRule()) rule(doc_);
  // A return picked from the lists may be marked corrected.
  EnableCorrected();
  // What the last save said is not said of this return.
  lblRecordUpdated()->hide();
  ShowDocument();
  FormatAmounts(AmountBoxes());
  const QString tin = TextOf(Source::SSN);
  lblSSNMessage_->setVisible(tin.startsWith(QLatin1String("000")) || tin.startsWith(QLatin1String("00-")));
  Shown();
  // A form's own hook may have set a box; the document holds what is shown.
  TakeBoxes();
  if (!face_.einTinShownMessage.isEmpty() && !doc_.tinIsSsn && !TextOf(Source::SSN).isEmpty())
    Msg(face_.einTinShownMessage, prompt::Information);
  SetChanged(false);
}

bool ReturnScreen::ReturnsCounted() const { return def_.numbersReturns() || def_.byPersId; }

void ReturnScreen::DisplayCount() {
  if (!ReturnsCounted()) {
    HideAmount();
    return;
  }
  formdata::PayeeReturnsAsked asked = ReturnsAsked();
  asked.condition = face_.selectorCondition;
  asked.byNumber = face_.selectorByNumber;
  asked.noteCondition = face_.selectorNoteCondition;
  asked.note = face_.selectorNote;
  FillFormSelector(formdata::PayeeReturns(def_, asked));
}

void ReturnScreen::cboAmount_Click(int index) {
  const QString idClient = TakeSelectorEntry(index);
  if (idClient.isEmpty()) return;
  doc_.key.idClient = idClient;
  LoadReturn(QStringLiteral("PERSID = ? AND COMPFEDID = ? AND ID_CLIENT = ?"), {doc_.key.persId, CompanyKey(), idClient});
}

formdata::PayeeReturnsAsked ReturnScreen::ReturnsAsked() const {
  formdata::PayeeReturnsAsked asked;
  asked.payer = Payer();
  // A type found by payee (which keeps no TIN column of its own) counts the
  // returns of the payee the screen was told to show.
  if (def_.byPersId) {
    asked.persId = Key().persId;
    return asked;
  }
  asked.persId = doc_.key.persId;
  asked.tinColumn = def_.tinColumn;
  asked.tin = TextOf(Source::SSN);
  return asked;
}

void ReturnScreen::TaxCount() {
  if (!ReturnsCounted()) {
    HideAmount();
    lblTaxCount_->hide();
    return;
  }
  ShowReturnCount(lblTaxCount_, face_.countCaption, formdata::CountPayeeReturns(def_, ReturnsAsked()));
}

void ReturnScreen::Recount() {
  if (ReturnsCounted())
    RecountShown(lblTaxCount_, face_.countCaption, formdata::CountPayeeReturns(def_, ReturnsAsked()));
}

// ---- Closing ---------------------------------------------------------------

void ReturnScreen::Unloading() {
  // The payer's void returns go now that nobody can undelete them.
  if (CompanyKey() <= 0) return;
  const work::Records::Writer own(Writer());
  DBBatch batch;
  formdata::PurgeVoid(batch, FormCode(), CompanyKey(), 0, QString());
  (void)batch.Commit();
}

void ReturnScreen::TaxNotAboveIncome(const char *tax, const char *income) {
  entryscreen::AmountBox *box = Amount(tax);
  box->afterFormat = [this, box, tax, income] {
    if (const auto refused = formdata::TaxAboveIncome(Checked(), formdata::RuleBox(tax), formdata::RuleBox(income)))
      entryscreen::RefuseLeave(box, [this, r = *refused] { formdata::Tell(r, DisplayName()); }, refused->text());
  };
}

