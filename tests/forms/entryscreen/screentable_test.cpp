// Every registered entry screen of a return type, used from the main window
// as a person uses it: the Tax Forms command opens it beside the selection
// window, its empty boxes showing their prompts; a new recipient (typed on
// the payee screen that the TIN box opens) and the first data box are saved
// and reload as typed, an e-filed form's payer offered for e-filing; a void
// return without amounts saves; Delete and Undelete; a further return of the
// same recipient; Save on a loaded, edited return. The boxes are found by the
// entry's box rows, so a return type registered later is tested here with
// no line of its own. The forms' own rules keep their own tests.
#include <cstdlib>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QItemSelectionModel>
#include <algorithm>
#include <functional>
#include <iostream>
#include <span>
#include <tuple>
#include <utility>

#include "../../payees/ui/payeetyping.h"
#include "../../selection/selectionclicks.h"
#include "app/registerscreens.h"
#include "data/dbobj.h"
#include "data/statements.h"
#include <sqlite3.h>
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/entryscreen.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/savejudgement.h"
#include "forms/formscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "totals/form1096types.h"
#include "import/boxrules.h"
#include "import/importtypes.h"
#include "import/rowrules.h"
#include "import/recipients.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "importrows.h"
#include "sheetrows.h"
#include "mainwindow_fixture.h"
#include "work/factguard.h"
#include "workwindows.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/payeemessages.h"
#include "payees/nameplacing.h"
#include "payees/payeelist.h"
#include "payees/recipientlists.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientlists.h"
#include "payees/ui/payeescreen.h"
#include "efile/irs/fireforms.h"
#include "efile/service/efilemarks.h"
#include "efile/referencerows.h"
#include "efile/tablesetup.h"
#include "efiletexts.h"
#include "priorfile.h"
#include "rollover/priordb.h"
#include "sampleservice.h"
#include "payers/payerrecord.h"
#include "payers/ui/formcommands.h"
#include "platform/sqldatabase.h"
#include "print/payeelists.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "selection/selectionseams.h"
#include "data/richconst.h"
#include "faultvfs.h"
#include "testrows.h"
#include "typing.h"
#include "work/records.h"
#include "workinhandaccess.h"
#include "writecheck.h"

// Readable texts in test failures: priorfile.h's PrintTo.

namespace {

using formtable::Group;
using formtable::Kind;
using formtable::Source;
using selectionclicks::Click;
using selectionclicks::Pick;

const QString kAnn = QStringLiteral("111-11-1112");
const QString kBob = QStringLiteral("222-22-2223");
const QString kDee = QStringLiteral("555-55-5556");
const QString kDon = QStringLiteral("666-66-6667");

// The return types that have an entry screen: what app::RegisterScreens
// registers, less the transmittals.
std::vector<std::string> RegisteredReturnTypes() {
  app::RegisterScreens();
  QStringList registered;
  for (const formtable::Entry &e : formtable::Every())
    if (!e.transmittal && forms::HasEntryScreen(e.code)) registered << e.code.toUpper();
  registered.sort();
  std::vector<std::string> codes;
  for (const QString &code : registered) codes.push_back(code.toStdString());
  return codes;
}

// A new recipient as typed on the payee screen, and what the return then
// holds in the column of each of the recipient's boxes.
struct RecipientBox {
  Source source;
  const char *stored, *shown;
};
const RecipientBox kNewRecipient[] = {
    {Source::SSN, "345-67-8901", "345-67-8901"},
    {Source::FName, "Eve", "Eve"},
    {Source::LName, "O\"Hara", "O'Hara"},  // an apostrophe is stored as a double quote
    {Source::Address, "7 Elm St", "7 Elm St"},
    {Source::CSZ, "Dover, DE 19901", "Dover, DE 19901"},
};

// The boxes a form needs besides its first data box for a return to be
// saved and complete: the W-2G's winnings need their date, the 1099-A's
// date an amount and a description, the 1099-R's gross distribution its
// taxable amount and distribution code, the 3921 and 3922 their dates,
// per-share amounts and shares, the 1099-CAP's date its amount, the
// 1099-B's date acquired an amount (the date is none).
struct Companions {
  const char *code, *columns;
};
const Companions kCompanions[] = {
    {"W2G", "Box4"},
    {"1099A", "BALANCE DESC1"},
    {"1099R", "TXT2a TXT7"},
    {"3921", "BOX2 BOX3 BOX4 BOX5"},
    {"3922", "BOX2 BOX6 BOX7"},
    {"1099LTC", "TXTDATE INS_SSN"},
    {"1099S", "GROSS_PROC"},
    {"1099C", "TXTDATE"},
    {"1099CAP", "BOX2"},
    {"1099B", "BOX1D"},
};
// The boxes a form will not save without even on a void return, each with
// what is typed into it where its own value would not do: the 1099-LTC's
// insured, the 1099-G's tax year of box 3.
const Companions kEveryReturn[] = {
    {"1099LTC", "INS_SSN"},
    {"1099G", "BOX2AMT=2014"},
};

// The forms whose checks refuse a return without what makes it complete
// (a valid date of box 1, the gross distribution, the shares, an amount
// above zero).
const char *const kOnlyFinishedSaved[] = {"1099A", "1099S", "1099R", "3921", "3922", "W2"};

// The forms whose save asks whether the return is complete (no box makes
// it so), answered Yes on every save here.
struct CompletionQuestion {
  const char *code, *question;
};
const CompletionQuestion kCompletionQuestions[] = {
    {"W2C", "Is this W-2C completed?"},
};

// The forms that take a state line's code and its number together or not
// at all: half a line is named as its number box is left, and refused at
// Save.
const char *const kPairedStateLines[] = {"1099B", "1099DIV", "1099INT", "1099MISC", "1099OID", "1099R", "W2", "W2G"};

// The prompts an empty box shows in grey; only the empty text is stored.
struct Hint {
  const char *code, *box, *hint;
};
const Hint kHints[] = {
    {"W2G", "txt_EE_Address", "Address"}, {"1099A", "txtPayer2", "Name 2"}, {"W2C", "txtEE_Address2", "Address 2"},
    {"1098", "txtPayer2", "Name 2"},        {"1098E", "txtPayer2", "Name 2"}, {"1098T", "txtPayer2", "Name 2"},
};

// Acme Co (an EIN) with payees Ann Able and Bob Baker, neither with a
// return; the form's screen opened from the main window's Tax Forms menu
// and Acme chosen in the selection window beside it.
class ScreenTableTest : public MainWindowFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    AddAcmeAnnAndBob();
    if (HasFatalFailure()) return;
    OpenTheScreen();
  }
  // The type's screen opened from the menu, the payer chosen.
  void OpenTheScreen() {
    OpenFromMenu(Code());
    if (HasFatalFailure()) return;
    w_ = frmDataList::Loaded();
    ASSERT_NE(w_, nullptr);
    ASSERT_NE(w_->Screen(), nullptr);
    screen_ = w_->Screen();
    ChoosePayer();
  }
  // The main window, the screens registered, Acme and its payees stored.
  void AddAcmeAnnAndBob() {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    entryscreen::ResetSeams();
    frmDataList::ResetVariables();

    payers::PayerRecord acme;
    acme.CompanyID = 1;
    acme.Comp_ID = QStringLiteral("12-3456781");
    acme.Name = QStringLiteral("Acme Co");
    acme.OfficeCode = QStringLiteral("ACM");
    acme.Address1 = QStringLiteral("1 Main St");
    acme.City = QStringLiteral("Springfield");
    acme.State = QStringLiteral("IL");
    acme.Zip = QStringLiteral("62701");
    acme.Telephone = QStringLiteral("(555) 123-4567");
    acme.ContactName = QStringLiteral("Pat Doe");
    acme.Email = QStringLiteral("pat@example.com");
    acme.Type = QStringLiteral("941 (Regular)");
    acme.Kind = QStringLiteral("None Apply");
    const auto added = payers::InsertPayer(acme);
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    for (const auto &[persId, tin, first, last, street] :
         {std::tuple{1, kAnn, "Ann", "Able", "5 Oak Ave"}, std::tuple{2, kBob, "Bob", "Baker", "6 Oak Ave"}})
      testrows::AddPayee(1, persId,
                         {{"SSN", tin}, {"FNAME", first}, {"LNAME", last}, {"ADDRESS1", street}, {"CITY", "Dover"},
                          {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  }
  void TearDown() override {
    // What a test left unsaved is let go as the windows close.
    prompts_->allowAny();
    frmDataList::Unload();
    settle();
    selection::ResetHooks();
    entryscreen::ResetSeams();
    MainWindowFixture::TearDown();
  }

  // The type in work: the test's own, or the one a test opened from the menu.
  QString Code() const { return opened_.isEmpty() ? QString::fromStdString(GetParam()) : opened_; }
  // The Tax Forms command of a type triggered in the main window's menu.
  void OpenFromMenu(const QString &code) {
    const auto &commands = payers_ui::TaxFormCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&code](const payers_ui::TaxFormCommand &c) { return c.formCode == code; });
    ASSERT_NE(command, commands.end()) << "no Tax Forms command";
    main_->MenuItem(command->control.toLatin1().constData())->trigger();
    settle();
  }
  const formtable::Entry &Def() const { return *formtable::Find(Code()); }
  QWidget *Screen() const { return screen_->Window(); }
  // The screen's box of a row of the entry; a screen without it fails the
  // test, which goes on with a box of no screen.
  // A value typed into a box, refused as the box is left by a Save click,
  // and again by a later Save (ExpectRefusedAtLeaveAndAtSave's test).
  void ExpectRefusedAtLeaveAndAtSave(const struct RefusedCase &c);
  QLineEdit *BoxOf(const formtable::Box &b) {
    if (auto *box = Screen()->findChild<QLineEdit *>(b.name)) return box;
    ADD_FAILURE() << "no box " << b.name.toStdString();
    return &missing_;
  }
  // The screen's return document holds what each of its boxes shows, by
  // the box's column.
  void ExpectDocumentHoldsTheBoxes() const {
    const work::ReturnDocument doc = screen_->Document();
    for (const formtable::Box &b : Def().boxes) {
      const QWidget *box = Screen()->findChild<QWidget *>(b.name);
      if (!box || ReturnScreen::IsKey(b.source)) continue;
      EXPECT_EQ(doc.value(b.column), EntryScreen::BoxText(box)) << b.name.toStdString();
    }
  }
  // The payer's name as the screen shows it.
  QString PayerName() const {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == Source::Payer && b.group == Group::Payer)
        if (auto *box = Screen()->findChild<QLineEdit *>(b.name)) return box->text();
    return {};
  }
  // The entry's row of a recipient value (TIN, names, street, city line).
  const formtable::Box &RowOf(Source source) const {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == source && b.group == Group::Recipient) return b;
    ADD_FAILURE() << "no recipient box of source " << static_cast<int>(source);
    return Def().boxes.front();
  }
  // The first of the return's own boxes that makes it complete and takes
  // typing (a mark is clicked, not typed); on a form that no box makes
  // complete, its first amount.
  const formtable::Box &FirstData() const {
    for (const formtable::Box &b : Def().boxes)
      if (b.data && b.group == Group::Return && b.kind != Kind::Mark) return b;
    for (const formtable::Box &b : Def().boxes)
      if (b.group == Group::Return && b.kind == Kind::Amount) return b;
    ADD_FAILURE() << "no data box";
    return Def().boxes.front();
  }
  // The form's question whether the return is complete, answered Yes at the
  // next save; nothing for a form whose boxes tell.
  void AnswerCompletion(int answer = prompt::Yes) {
    for (const CompletionQuestion &q : kCompletionQuestions)
      if (Code() == QLatin1String(q.code)) prompts_->message(QLatin1String(q.question), answer);
  }
  bool AsksCompletion() const {
    return std::any_of(std::begin(kCompletionQuestions), std::end(kCompletionQuestions),
                       [this](const CompletionQuestion &q) { return Code() == QLatin1String(q.code); });
  }
  // Types a return that the save takes but that is not finished, with the
  // form's companions: on a form that asks, its first amount (answered No
  // at the save); else a box the save's check takes that makes no return
  // complete; else, on a form that counts by value, "0.00" in its data
  // amounts; on a form that needs every data box, the first data box
  // without the others. False: the form's checks take only a finished
  // return.
  bool TypeUnfinished() {
    if (AsksCompletion()) {
      TypeInto(FirstDataBox(), Value(0).typed);
      return true;
    }
    for (const char *code : kOnlyFinishedSaved)
      if (Code() == QLatin1String(code)) return false;
    const bool everyBox = Def().dataEveryBox;
    const auto type = [&](const formtable::Box &b) {
      if (b.data && Def().dataByValue && b.kind == Kind::Amount)
        TypeInto(BoxOf(b), QStringLiteral("0"));
      else if (!b.data || !everyBox || &b == &FirstData())
        TypeInto(BoxOf(b), ValueFor(b, 0).typed);
    };
    const formtable::Box *entry = nullptr;
    for (const formtable::Box &b : Def().boxes)
      if (!entry && b.group == Group::Return && b.entered && !b.data && b.kind != Kind::Mark) entry = &b;
    if (!everyBox && entry)
      type(*entry);
    else if (everyBox || Def().dataByValue)
      type(FirstData());
    else
      return false;
    for (const Companions &c : kCompanions)
      if (Code() == QLatin1String(c.code))
        for (const QString &column : QString::fromLatin1(c.columns).split(QLatin1Char(' ')))
          if (const formtable::Box *b = Def().BoxOf(column); b && (!b->data || everyBox || Def().dataByValue))
            type(*b);
    TypeCompanions(kEveryReturn, 0);
    return true;
  }

  // The recipient is typed on the form's own screen (the W-2c keeps the
  // name and SSN of the correction), not on the payee screen.
  bool RecipientTypedOnScreen() const { return Def().byPersId; }
  // The return table's TIN column.
  QString TinColumn() const { return Def().tinColumn.isEmpty() ? Def().shape.tin : Def().tinColumn; }
  QLineEdit *FirstDataBox() { return BoxOf(FirstData()); }
  // The n-th value typed into the first data box, and into the boxes the
  // form will not save or count without (its row of kCompanions).
  void TypeData(int n) {
    TypeInto(FirstDataBox(), Value(n).typed);
    TypeCompanions(kCompanions, n);
    TypeCompanions(kEveryReturn, n);
  }
  // The form's boxes of its row of the list: the n-th value of each, or
  // the value its column names ("BOX2AMT=2014").
  void TypeCompanions(std::span<const Companions> list, int n) {
    for (const Companions &c : list)
      if (Code() == QLatin1String(c.code))
        for (const QString &item : QString::fromLatin1(c.columns).split(QLatin1Char(' '))) {
          const QString column = item.section(QLatin1Char('='), 0, 0);
          if (const formtable::Box *b = Def().BoxOf(column))
            TypeInto(BoxOf(*b), item.contains(QLatin1Char('=')) ? item.section(QLatin1Char('='), 1)
                                                                 : ValueFor(*b, n).typed);
        }
  }
  // The main window made the active one, as a user's clicks find it (null
  // if the platform does not make it active).
  QWidget *ActiveTop() {
    QWidget *top = main_->window();
    QApplication::setActiveWindow(top);
    return QTest::qWaitForWindowActive(top) ? top : nullptr;
  }
  bool PairsStateLines() const {
    return std::any_of(std::begin(kPairedStateLines), std::end(kPairedStateLines),
                       [this](const char *code) { return Code() == QLatin1String(code); });
  }
  // The entry's row of the first state line's code (else its number).
  const formtable::Box *FirstStateLine(bool number) const {
    if (Def().stateLines.empty()) return nullptr;
    const QString column = number ? Def().stateLines.front().id : Def().stateLines.front().state;
    for (const formtable::Box &b : Def().boxes)
      if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
  }
  bool HasVoidMark() const {
    const formtable::Box *mark = Def().BoxOf(QStringLiteral("VOID"));
    return mark && mark->group != Group::Hidden;
  }
  QLineEdit *VoidBox() { return BoxOf(*Def().BoxOf(QStringLiteral("VOID"))); }
  QLineEdit *TinBox() { return BoxOf(RowOf(Source::SSN)); }
  // The n-th value typed into the first data box.
  TypedValue Value(int n) const { return ValueFor(FirstData(), n); }
  static void Exec(const QString &text, const sql::Params &params = {}) {
    const work::Records::Arranging arranging;
    db().GetDBHandle()->exec(text, params);
  }
  static QString Text(const QString &text, const sql::Params &params = {}) {
    return writecheck::Checked([&] { return db().GetDBHandle()->scalar(text, params).toString(); });
  }
  // A column of the payer's return of the TIN (its first return unless told).
  QString Stored(const QString &column, const QString &tin, const QString &idClient = QStringLiteral("1")) const {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM %2 WHERE COMPFEDID = 1 AND %3 = ? AND ID_CLIENT = ?")
                    .arg(sql::quoteIdentifier(column), Def().table(), sql::quoteIdentifier(TinColumn())),
                {tin, idClient});
  }
  int Returns(const QString &tin) const {
    return Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND %2 = ?")
                    .arg(Def().table(), sql::quoteIdentifier(TinColumn())),
                {tin})
        .toInt();
  }
  // Whether the return counts as complete (FINISHED, or YEAR 'X' on the W-2 family).
  bool Complete(const QString &tin) const {
    const QString mark = Stored(Def().finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED"), tin);
    return mark == QLatin1String("X") || mark == QLatin1String("-1");
  }

  // Acme chosen in the selection window, as a person does.
  void ChoosePayer() {
    selectionclicks::ChoosePayer(w_, QStringLiteral("acm"));
    settle();
  }
  void Save() {
    AnswerCompletion();
    Click(w_->cmdSave());
    settle();
  }
  // Save clicked, its prompts scripted by the caller.
  void ClickSave() {
    Click(w_->cmdSave());
    settle();
  }
  void PickUpper(const QString &tin) {
    Pick(w_->lstEmployee(), tin);
    settle();
  }
  void PickLower(const QString &tin) {
    Pick(w_->lstFinishedW2(), tin);
    settle();
  }
  // The first data box of the return shown corrected to the n-th value,
  // saved.
  void SaveCorrected(int n) {
    QLineEdit *box = FirstDataBox();
    box->clear();
    TypeInto(box, Value(n).typed);
    Save();
  }
  // The payee's first return: picked in the upper list, the first data
  // box typed (the first value), saved.
  void SaveReturnOf(const QString &tin) {
    PickUpper(tin);
    TypeData(0);
    Save();
    ASSERT_EQ(Returns(tin), 1) << "the first return of " << tin.toStdString();
  }
  // The payee's first return saved, opened again, and New answered Yes:
  // the screen starts the payee's second return.
  void StartSecondReturnOf(const QString &tin) {
    SaveReturnOf(tin);
    PickLower(tin);
    prompts_->message(Def().newQuestion, prompt::Yes);
    Click(w_->cmdNew());
    settle();
  }

  // A list's current row and the rows marked in it.
  static std::tuple<int, QList<int>> ListMarks(RowListView *list) {
    QList<int> marked;
    for (const QModelIndex &i : list->selectionModel()->selectedRows()) marked << i.row();
    return {list->currentRow(), marked};
  }
  // Dee and Don Dunn added to the payer, for searches of one name and of two.
  void AddTheDunns() {
    for (const auto &[persId, tin, first] : {std::tuple{3, kDee, "Dee"}, std::tuple{4, kDon, "Don"}})
      testrows::AddPayee(1, persId,
                         {{"SSN", tin}, {"FNAME", first}, {"LNAME", "Dunn"}, {"ADDRESS1", "7 Oak Ave"},
                          {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  }
  // The selection window's search of the upper or the lower list, typed
  // and clicked.
  void Search(const char *text, bool top = true) {
    Click(top ? w_->optTop() : w_->optBottom());
    w_->txtSearch()->selectAll();
    QTest::keyClicks(w_->txtSearch(), QLatin1String(text));
    Click(w_->cmdSearch());
    settle();
  }

  frmDataList *w_ = nullptr;
  FormScreen *screen_ = nullptr;
  QLineEdit missing_;
  QString opened_;
};

// The form's screen made in the work area with the main window's work
// context and no selection window, as another window would drive it.
class ScreenWithoutSelectionTest : public ScreenTableTest {
 protected:
  void SetUp() override {
    AddAcmeAnnAndBob();
    if (HasFatalFailure()) return;
    screen_ = forms::CreateEntryScreen(Code(), main_->WorkArea());
    ASSERT_NE(screen_, nullptr);
    screen_->follow(main_->Context());
    Screen()->show();
    settle();
  }
  // The payee's record as the payee module reads it.
  static payees::PayeeRecord Payee(int persId) {
    const payees::PayeeLoad load = payees::LoadPayee(1, persId);
    EXPECT_EQ(load.status, result::Status::Ok);
    return load.record;
  }
  // The payer's stored return of the recipient's TIN opened on the screen
  // and its save checked as it stands: true when taken unchanged (what the
  // check said, a failure of the test).
  bool TakenUnchanged(const QString &tin) {
    const QString key = Text(QStringLiteral("SELECT PERSID || '|' || ID_CLIENT FROM %1 WHERE COMPFEDID = 1 AND %2 = ?")
                                 .arg(Def().table(), sql::quoteIdentifier(TinColumn())),
                             {tin});
    work::ReturnDocument doc;
    EXPECT_TRUE(formdata::LoadByKey(Def(), doc, 1, ReturnKey{key.section(u'|', 0, 0).toLongLong(), key.section(u'|', 1)}, {}));
    prompts_->allowAny();
    screen_->Show(doc);
    settle();
    AnswerCompletion();
    const size_t before = prompts_->seen().size();
    const bool passed = screen_->Verify();
    QStringList said;
    for (size_t i = before; i < prompts_->seen().size(); ++i) said << prompts_->seen()[i].text;
    EXPECT_TRUE(passed) << said.join(u'|').toStdString();
    return passed;
  }
  // Saves the return shown as the selection window does for a listed
  // payee: checked, its row added, then written (a W-2c's update adds it).
  bool SaveShown() {
    AnswerCompletion();
    if (!screen_->Verify()) return false;
    if (Def().byPersId) return screen_->Write(Writing::Update) != SaveResult::NothingKept;
    return screen_->Write(Writing::Insert) != SaveResult::NothingKept &&
           screen_->Write(Writing::Update) != SaveResult::NothingKept;
  }
};

// The payee screen that a key typed into the TIN box opens (modal), filled
// in as a person fills it and saved.
void FillPayeeScreenWhenItOpens(const QString &tin = QStringLiteral("345678901"),
                                const QString &first = QStringLiteral("Eve")) {
  QTimer::singleShot(0, [tin, first] {
    auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    if (!screen) {
      ADD_FAILURE() << "the payee screen did not open";
      return;
    }
    using payeetyping::Type;
    Type(screen->txtSSN, tin);
    Type(screen->txtFName, first);
    Type(screen->txtLName, QStringLiteral("O'Hara"));
    Type(screen->txtAddress1, QStringLiteral("7 Elm St"));
    Type(screen->txtCity, QStringLiteral("Dover"));
    Type(screen->cboState, QStringLiteral("de"));
    Type(screen->txtZip, QStringLiteral("19901"));
    payeetyping::Click(screen->cmdSave);
    if (screen->isVisible()) {
      ADD_FAILURE() << "the payee screen was not saved";
      screen->reject();
    }
  });
}

TEST_P(ScreenTableTest, TheTaxFormsCommandOpensTheScreenBesideTheSelectionWindow) {
  EXPECT_EQ(w_->FormCode(), Code());
  QWidget *screen = Screen();
  EXPECT_TRUE(screen->isVisible());
  auto *listFrame = qobject_cast<QMdiSubWindow *>(w_->parentWidget());
  auto *screenFrame = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
  ASSERT_TRUE(listFrame && screenFrame);
  EXPECT_EQ(screenFrame->mdiArea(), main_->WorkArea());
  EXPECT_EQ(listFrame->mdiArea(), main_->WorkArea());
  EXPECT_GE(screenFrame->x(), listFrame->geometry().right()) << "at the selection window's right";
  // Every row of the entry is a box of the screen, so none is lost on a
  // save; the return's keys are held by its document, in no box.
  for (const formtable::Box &b : Def().boxes) {
    EXPECT_EQ(screen->findChild<QWidget *>(b.name) != nullptr, !ReturnScreen::IsKey(b.source)) << b.name.toStdString();
  }
  for (const Hint &h : kHints)
    if (Code() == QLatin1String(h.code)) {
      auto *box = screen->findChild<QLineEdit *>(QLatin1String(h.box));
      ASSERT_NE(box, nullptr) << h.box;
      EXPECT_EQ(box->placeholderText(), QLatin1String(h.hint)) << h.box;
      EXPECT_EQ(box->text(), "") << h.box;
    }

  QPointer<QWidget> alive(screen);
  frmDataList::Unload();
  settle();
  EXPECT_TRUE(alive.isNull()) << "the screen goes with the selection window";
}

// The heading shows the entry's name, title and OMB number (a form drawn by
// its cells has no heading), and the instructions link opens the entry's
// instructions file.
TEST_P(ScreenTableTest, TheHeadingAndInstructionsAreTheEntrys) {
  const bool byCells =
      std::any_of(Def().boxes.begin(), Def().boxes.end(), [](const formtable::Box &b) { return b.cell.row >= 0; });
  if (!byCells) {
    QStringList labels;
    for (const QLabel *l : Screen()->findChildren<QLabel *>()) labels << l->text();
    EXPECT_FALSE(Def().title.isEmpty());
    EXPECT_FALSE(Def().omb.isEmpty());
    for (const QString &text : {QStringLiteral("Form ") + Def().displayName, Def().title, Def().omb})
      EXPECT_TRUE(labels.contains(text)) << text.toStdString();
  }
  ASSERT_FALSE(Def().instructionsFile.isEmpty());
  ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("Instructions")));
  QFile document(folder() + QStringLiteral("Instructions/") + Def().instructionsFile);
  ASSERT_TRUE(document.open(QIODevice::WriteOnly));
  document.close();
  auto *link = Screen()->findChild<QPushButton *>(QStringLiteral("lblInstruction"));
  ASSERT_NE(link, nullptr);
  Click(link);
  settle();
  ASSERT_FALSE(opener_.opened.empty());
  EXPECT_EQ(opener_.opened.back().fileName(), Def().instructionsFile);
}

// Each shown box of the return reads as its paper box does: its caption
// (from its row) just above it, or, for a caption that is only the sign
// the form prints after the value, just at its right, the box just under
// the box it goes with; a box whose caption goes on from the one before
// stands on that box's line; a box without a caption continues the captioned
// box before it, standing under it at its left edge, and the paper gives
// it no caption of its own.
TEST_P(ScreenTableTest, EveryShownBoxStandsUnderItsCaption) {
  QWidget *screen = Screen();
  const auto rect = [screen](const QWidget *w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
  const auto shown = [screen](const QWidget *w) { return w && w->isVisibleTo(screen); };
  const QList<QLabel *> labels = screen->findChildren<QLabel *>();
  // A form on pages is read page by page.
  auto *pages = screen->findChild<QTabWidget *>(QStringLiteral("tabFormPages"));
  for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
    if (pages) {
      pages->setCurrentIndex(page);
      settle();
    }
    const formtable::Box *head = nullptr;
    const formtable::Box *before = nullptr;
    for (const formtable::Box &b : Def().boxes) {
      if (b.group != Group::Return && b.group != Group::Account) continue;
      if (b.column == QLatin1String("VOID") || b.column == QLatin1String("CORRECTED")) continue;
      auto *box = screen->findChild<QWidget *>(b.name);
      if (!shown(box)) continue;
      SCOPED_TRACE(b.name.toStdString());
      const QRect at = rect(box);
      if (b.caption.isEmpty()) {
        if (b.kind != Kind::Mark && !b.stateLine && b.cell.row < 0 && head) {
          EXPECT_EQ(b.place.paperCaption, "") << "the paper captions it, the screen does not";
          const QRect above = rect(screen->findChild<QWidget *>(head->name));
          EXPECT_NEAR(at.left(), above.left(), 2) << "under " << head->name.toStdString();
          EXPECT_GE(at.top(), above.bottom()) << "under " << head->name.toStdString();
        }
        before = &b;
        continue;
      }
      const bool sign = !b.place.sign.isEmpty() && b.caption == b.place.sign;
      const bool captioned = std::any_of(labels.begin(), labels.end(), [&](const QLabel *l) {
        if (!shown(l) || l->text() != b.caption) return false;
        const QRect c = rect(l);
        if (sign) return c.left() >= at.right() - 2 && c.left() - at.right() < 24 && c.top() < at.bottom() && c.bottom() > at.top();
        return c.bottom() <= at.top() + 2 && at.top() - c.bottom() < 24 && c.left() >= at.left() - 2 && c.left() < at.right();
      });
      EXPECT_TRUE(captioned) << "caption " << b.caption.toStdString() << " not " << (sign ? "at its right" : "above it");
      // A caption that goes on from the caption before ("or State") stands
      // on its line, at its right; a box's letter ("g Employee's ...") does not.
      if (b.caption.section(QLatin1Char(' '), 0, 0) == QLatin1String("or") && before) {
        const QRect left = rect(screen->findChild<QWidget *>(before->name));
        EXPECT_NEAR(at.center().y(), left.center().y(), 3) << "on the line of " << before->name.toStdString();
        EXPECT_GE(at.left(), left.right()) << "after " << before->name.toStdString();
      }
      if (sign && before) {
        const QRect above = rect(screen->findChild<QWidget *>(before->name));
        EXPECT_NEAR(at.left(), above.left(), 2) << "under " << before->name.toStdString();
        EXPECT_GE(at.top(), above.bottom()) << "under " << before->name.toStdString();
        EXPECT_LT(at.top() - above.bottom(), 24) << "under " << before->name.toStdString();
      }
      if (!sign) head = &b;
      before = &b;
    }
  }
}

TEST_P(ScreenTableTest, ANewRecipientAndTheFirstDataBoxAreSavedAndReloadAsTyped) {
  Click(w_->cmdNew());
  settle();
  QLineEdit *tin = TinBox();
  ASSERT_EQ(tin->text(), "");
  if (RecipientTypedOnScreen()) {
    TypeInto(tin, QStringLiteral("345678901"));
    TypeInto(BoxOf(RowOf(Source::FName)), QStringLiteral("Eve"));
    TypeInto(BoxOf(RowOf(Source::LName)), QStringLiteral("O'Hara"));
    TypeInto(BoxOf(RowOf(Source::Address)), QStringLiteral("7 Elm St"));
    TypeInto(BoxOf(RowOf(Source::CSZ)), QStringLiteral("Dover, DE 19901"));
  } else {
    // The TIN box takes no typing: the key opens the payee screen, where the
    // recipient is typed.
    prompts_->message(payees_ui::kMsgSavedForForms.left(40));
    FillPayeeScreenWhenItOpens();
    tin->setFocus();
    QTest::keyClick(tin, Qt::Key_3);
    settle();
  }
  ASSERT_EQ(tin->text(), "345-67-8901") << "the recipient shows";

  const formtable::Box &data = FirstData();
  const TypedValue value = Value(0);
  TypeData(0);
  ExpectDocumentHoldsTheBoxes();
  Save();

  const QString newTin = QLatin1String(kNewRecipient[0].stored);
  ASSERT_EQ(Returns(newTin), 1);
  for (const RecipientBox &r : kNewRecipient)
    EXPECT_EQ(Stored(RowOf(r.source).column, newTin), QLatin1String(r.stored)) << RowOf(r.source).column.toStdString();
  EXPECT_EQ(Stored(data.column, newTin), value.stored) << data.column.toStdString();
  EXPECT_TRUE(Complete(newTin));
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {newTin}), "1");
  // Only a form the program e-files offers the payer's returns for e-filing.
  EXPECT_EQ(Text("SELECT COUNT(*) FROM EfileLog WHERE CompanyID = 1 AND TaxForm = ?", {Code()}),
            Def().efile == formtable::EFile::None ? "0" : "1");

  // Another payee shown, then the new return picked in the lower list.
  PickUpper(kAnn);
  PickLower(newTin);
  for (const RecipientBox &r : kNewRecipient)
    EXPECT_EQ(BoxOf(RowOf(r.source))->text(), QLatin1String(r.shown)) << RowOf(r.source).name.toStdString();
  EXPECT_EQ(BoxOf(data)->text(), value.shown);
  ExpectDocumentHoldsTheBoxes();
  EXPECT_FALSE(w_->Screen()->Document().dirty);

  // The stored return read into a document with no screen, by the form's
  // own load rule only, is the document the screen loaded and shows.
  const work::ReturnDocument shown = screen_->Document();
  const auto *returns = dynamic_cast<const ReturnScreen *>(EntryScreen::Of(screen_));
  ASSERT_NE(returns, nullptr);
  work::ReturnDocument read;
  ASSERT_TRUE(formdata::LoadDocument(Def(), read, QStringLiteral("COMPFEDID = ? AND PERSID = ?"),
                                     {shown.payer, shown.key.persId}, returns->LoadRule()));
  EXPECT_EQ(read.payer, shown.payer);
  EXPECT_EQ(read.key, shown.key);
  EXPECT_EQ(read.tinIsSsn, shown.tinIsSsn);
  EXPECT_FALSE(read.dirty);
  EXPECT_EQ(read.values.keys(), shown.values.keys());
  for (auto it = shown.values.cbegin(); it != shown.values.cend(); ++it)
    EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString();
}

// A recipient added from the entry screen with the TIN of another payee of
// the payer (under another name) is kept, the user is told, and the screen
// then shows the recipient just saved, whose return its Save stores.
TEST_P(ScreenTableTest, ARecipientAddedWithAnotherPayeesTinIsTheOneShownAndSaved) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  Click(w_->cmdNew());
  settle();
  QLineEdit *tin = TinBox();
  prompts_->message(QStringLiteral("a recipient of this payer, has the TIN ") + kAnn, prompt::No)
      .message(QStringLiteral("Another recipient of this payer has the TIN ") + kAnn)
      .message(payees_ui::kMsgSavedForForms.left(40));
  FillPayeeScreenWhenItOpens(QStringLiteral("111111112"), QStringLiteral("Eve"));
  tin->setFocus();
  QTest::keyClick(tin, Qt::Key_1);
  settle();
  prompts_->verifyDone();
  const QString eve = Text("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND FNAME = 'Eve'");
  ASSERT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {kAnn}), "2");
  ASSERT_EQ(tin->text(), kAnn) << "the recipient shows";
  EXPECT_EQ(BoxOf(RowOf(Source::FName))->text(), QStringLiteral("Eve"));
  EXPECT_EQ(screen_->Document().key.persId, eve.toInt());

  TypeData(0);
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?").arg(Def().table()), {eve}),
            "1");
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(Def().table())), "1");
}

// A new return cancelled leaves the screen with its payer: the recipient a
// key typed into the TIN box then adds is shown under him, his return is
// saved, and a click on his name over typed boxes asks before it lets them go.
TEST_P(ScreenTableTest, ARecipientAddedAfterACancelledNewReturnGetsASavableReturn) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  Click(w_->cmdNew());
  settle();
  ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");
  Click(w_->cmdDelete());
  settle();
  QLineEdit *tin = TinBox();
  ASSERT_EQ(tin->text(), "");
  ASSERT_EQ(PayerName(), "Acme Co") << "the payer stays after Cancel";

  // The return's boxes typed before its recipient is chosen.
  TypeData(0);
  prompts_->message(payees_ui::kMsgSavedForForms.left(40));
  FillPayeeScreenWhenItOpens();
  tin->setFocus();
  QTest::keyClick(tin, Qt::Key_3);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(tin->text(), "345-67-8901") << "the recipient shows";
  EXPECT_EQ(PayerName(), "Acme Co") << "and his payer";
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown) << "what was typed stays for him";

  QLineEdit *last = BoxOf(RowOf(Source::LName));
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::Yes);
  QTest::mouseClick(last, Qt::LeftButton);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown) << "the typed box stays";
  Save();
  EXPECT_EQ(Returns(QStringLiteral("345-67-8901")), 1);
}

// On a new return, the TIN of a recipient the payer has already, typed on
// the payee screen the TIN box opens: asked, the return is his, with his
// account number, and its Save stores it for him; no second recipient is
// added.
TEST_P(ScreenTableTest, AKnownRecipientsTinTypedOnANewReturnPicksHim) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  Exec(QStringLiteral("UPDATE PERSON SET ControlID = 'A7' WHERE CompanyID = 1 AND PersID = 1"));
  // What the screen shows of him when he is picked in the list.
  const auto account = [this] {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == Source::Acct && b.group != Group::Hidden)
        if (auto *acct = Screen()->findChild<QLineEdit *>(b.name)) return acct->text();
    return QString();
  };
  PickUpper(kAnn);
  const QString picked = account();
  Click(w_->cmdNew());
  settle();
  QLineEdit *tin = TinBox();
  prompts_->message(QStringLiteral("Ann Able, a recipient of this payer, has the TIN ") + kAnn, prompt::Yes);
  QTimer::singleShot(0, [] {
    auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    if (!screen) {
      ADD_FAILURE() << "the payee screen did not open";
      return;
    }
    payeetyping::Type(screen->txtSSN, QStringLiteral("111111112"));
    QTest::keyClick(screen->txtSSN, Qt::Key_Tab);
    QApplication::processEvents();
    if (screen->isVisible()) {
      ADD_FAILURE() << "the payee screen stayed open";
      screen->reject();
    }
  });
  tin->setFocus();
  QTest::keyClick(tin, Qt::Key_1);
  settle();
  prompts_->verifyDone();
  ASSERT_EQ(tin->text(), kAnn) << "the recipient shows";
  EXPECT_EQ(BoxOf(RowOf(Source::FName))->text(), QStringLiteral("Ann"));
  EXPECT_EQ(screen_->Document().key.persId, 1);
  EXPECT_EQ(account(), picked) << "his account number, as his pick in the list shows it";

  TypeData(0);
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = 1").arg(Def().table())), "1");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {kAnn}), "1") << "no second Ann";
}

// A file an older release left with one recipient's TIN stored with the
// digits alone and another's with blanks for the hyphens: each TIN typed
// as the screens write it on a new return picks its recipient, his names
// shown, and adds none.
class ScreenOverAnOlderFileTest : public ScreenTableTest {
 protected:
  void SetUp() override {
    AddAcmeAnnAndBob();
    if (HasFatalFailure()) return;
    reopenAfter({QStringLiteral("UPDATE PERSON SET SSN = '111111112' WHERE PersID = 1"),
                 QStringLiteral("UPDATE PERSON SET SSN = '222 22 2223' WHERE PersID = 2")});
    if (HasFatalFailure()) return;
    OpenTheScreen();
  }
  // His TIN typed as the screens write it on a new return picks him.
  void TypedTinPicks(const QString &tin, const QString &name, int persId) {
    if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
    Click(w_->cmdNew());
    settle();
    prompts_->message(QStringLiteral("%1, a recipient of this payer, has the TIN %2").arg(name, tin), prompt::Yes);
    const QString typed = richconst::DigitsOnly(tin);
    QTimer::singleShot(0, [typed] {
      auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!screen) {
        ADD_FAILURE() << "the payee screen did not open";
        return;
      }
      payeetyping::Type(screen->txtSSN, typed);
      QTest::keyClick(screen->txtSSN, Qt::Key_Tab);
      QApplication::processEvents();
      if (screen->isVisible()) {
        ADD_FAILURE() << "the payee screen stayed open";
        screen->reject();
      }
    });
    TinBox()->setFocus();
    QTest::keyClick(TinBox(), Qt::Key_1);
    settle();
    prompts_->verifyDone();
    EXPECT_EQ(TinBox()->text(), tin);
    EXPECT_EQ(BoxOf(RowOf(Source::FName))->text(), name.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(screen_->Document().key.persId, persId);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"), "2") << "no recipient added";
  }
};

TEST_P(ScreenOverAnOlderFileTest, HisTinStoredAsDigitsAloneTypedPicksHim) { TypedTinPicks(kAnn, "Ann Able", 1); }
TEST_P(ScreenOverAnOlderFileTest, HisTinStoredWithBlanksTypedPicksHim) { TypedTinPicks(kBob, "Bob Baker", 2); }

INSTANTIATE_TEST_SUITE_P(Forms, ScreenOverAnOlderFileTest, ::testing::Values("1099MISC", "1098T"),
                         [](const ::testing::TestParamInfo<std::string> &info) { return "Form" + info.param; });

// The same with his return filed already: his return is the one shown, as
// his pick among the filed returns shows it.
TEST_P(ScreenTableTest, AKnownRecipientsTinTypedOnANewReturnShowsHisFiledReturn) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  SaveReturnOf(kAnn);
  Click(w_->cmdNew());
  settle();
  ASSERT_EQ(TinBox()->text(), "") << "a new return";
  prompts_->message(QStringLiteral("Ann Able, a recipient of this payer, has the TIN ") + kAnn, prompt::Yes);
  QTimer::singleShot(0, [] {
    auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    if (!screen) {
      ADD_FAILURE() << "the payee screen did not open";
      return;
    }
    payeetyping::Type(screen->txtSSN, QStringLiteral("111111112"));
    QTest::keyClick(screen->txtSSN, Qt::Key_Tab);
    QApplication::processEvents();
    if (screen->isVisible()) screen->reject();
  });
  TinBox()->setFocus();
  QTest::keyClick(TinBox(), Qt::Key_1);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(TinBox()->text(), kAnn) << "the recipient shows";
  EXPECT_EQ(BoxOf(FirstData())->text(), Value(0).shown) << "his filed return";
  EXPECT_FALSE(screen_->Document().key.idClient.trimmed().isEmpty());
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {kAnn}), "1") << "no second Ann";
  EXPECT_EQ(Returns(kAnn), 1);
}

// Two recipients of the payer share a TIN, and it is typed on a new return:
// Yes lists them both, a click on one begins his return (the payer's lines
// shown) and its Save stores it for him; No adds another recipient of the
// TIN, named and placed as typed, whose return is saved, the question not
// asked again as his TIN box is left once more.
TEST_P(ScreenTableTest, ATinTwoRecipientsShareLeadsToOnePickedOrAnotherAddedAndSaved) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  testrows::AddPayee(1, 3,
                     {{"SSN", kAnn}, {"FNAME", "Ann"}, {"LNAME", "Leigh"}, {"ADDRESS1", "9 Oak Ave"},
                      {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  FormScreen *screen = screen_;
  const auto payerShown = [this] {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == Source::Payer)
        if (auto *box = Screen()->findChild<QLineEdit *>(b.name)) return box->text();
    return QString();
  };
  const auto typeTinAndLeave = [](const QString &tin, bool another) {
    QTimer::singleShot(0, [tin, another] {
      auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!payee) {
        ADD_FAILURE() << "the payee screen did not open";
        return;
      }
      payeetyping::Type(payee->txtSSN, tin);
      QTest::keyClick(payee->txtSSN, Qt::Key_Tab);
      QApplication::processEvents();
      if (!another) {
        if (payee->isVisible()) {
          ADD_FAILURE() << "the payee screen stayed open";
          payee->reject();
        }
        return;
      }
      EXPECT_EQ(payee->txtLName->text(), "") << "not the known recipient's names";
      EXPECT_EQ(payee->txtAddress1->text(), "");
      using payeetyping::Type;
      Type(payee->txtSSN, tin);
      Type(payee->txtFName, QStringLiteral("Ann"));
      Type(payee->txtLName, QStringLiteral("Lyle"));
      Type(payee->txtAddress1, QStringLiteral("3 Elm St"));
      Type(payee->txtCity, QStringLiteral("Dover"));
      Type(payee->cboState, QStringLiteral("de"));
      Type(payee->txtZip, QStringLiteral("19901"));
      payeetyping::Click(payee->cmdSave);
      if (payee->isVisible()) {
        ADD_FAILURE() << "the payee screen was not saved";
        payee->reject();
      }
    });
  };
  const auto returnsOf = [this](int persId) {
    return Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?").arg(Def().table()),
                {persId});
  };

  Click(w_->cmdNew());
  settle();
  prompts_->message(QStringLiteral("and other recipients of this payer have the TIN ") + kAnn, prompt::Yes);
  typeTinAndLeave(QStringLiteral("111111112"), false);
  TinBox()->setFocus();
  QTest::keyClick(TinBox(), Qt::Key_1);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(payerShown(), "Acme Co") << "the payer's lines stay for the pick";
  RowListView *upper = w_->lstEmployee();
  int leigh = -1;
  for (int i = 0; i < upper->count(); ++i)
    if (upper->textAt(i).contains(QStringLiteral("Leigh"))) leigh = i;
  ASSERT_GE(leigh, 0) << "Ann Leigh listed for the pick";
  ASSERT_TRUE(upper->isEnabled()) << "the list takes the pick";
  selectionclicks::ClickRow(upper, leigh);
  settle();
  EXPECT_EQ(screen->Document().key.persId, 3) << "Ann Leigh's return begun";
  EXPECT_EQ(BoxOf(RowOf(Source::LName))->text(), "Leigh");
  EXPECT_EQ(payerShown(), "Acme Co");
  TypeData(0);
  Save();
  EXPECT_EQ(returnsOf(3), "1") << "saved for the one picked";
  EXPECT_EQ(returnsOf(1), "0");

  // (From a recipient without a return New asks nothing of the one shown.)
  PickUpper(kBob);
  Click(w_->cmdNew());
  settle();
  prompts_->message(QStringLiteral("and other recipients of this payer have the TIN ") + kAnn, prompt::No)
      .message(QStringLiteral("2 other recipients of this payer have the TIN %1.  All 3 recipients are kept").arg(kAnn))
      .message(payees_ui::kMsgSavedForForms.left(40));
  typeTinAndLeave(QStringLiteral("111111112"), true);
  TinBox()->setFocus();
  QTest::keyClick(TinBox(), Qt::Key_1);
  settle();
  prompts_->verifyDone();
  const QString lyle = Text("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND LNAME = 'Lyle'");
  ASSERT_FALSE(lyle.isEmpty()) << "the other recipient added";
  EXPECT_EQ(screen->Document().key.persId, lyle.toInt());
  TypeData(0);
  Save();
  EXPECT_EQ(returnsOf(lyle.toInt()), "1") << "saved for the recipient added";
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?", {kAnn}), "3");
}

// The shapes a recipient of the payer may be kept in when his TIN is typed
// on a new return: as he is listed, with a company name line, with the EIN
// option (rolled over, or saved from a screen of another form), each
// without and with his return of the type filed.
struct KnownShape {
  const char *shape, *change;
  bool filed;
  bool shared = false;  // a second recipient of the payer kept so has the TIN
};
const KnownShape kKnownShapes[] = {
    {"as listed", "", false},
    {"with a company name line", "NAME2 = 'Kay Farms'", false},
    {"with the EIN option", "CHKSSN = 0", false},
    {"with his return filed", "", true},
    {"with a company name line and his return filed", "NAME2 = 'Kay Farms'", true},
    {"with the EIN option and his return filed", "CHKSSN = 0", true},
    {"with a company name line, as another of the TIN", "NAME2 = 'Kay Farms'", false, true},
    {"with the EIN option, as another of the TIN", "CHKSSN = 0", false, true},
};

// Whatever his shape, the TIN of a recipient the payer has, typed for a
// new return, leads to a return the user can save. Where the selection
// window lists him for the type, he is asked about, and Yes begins his
// return or shows the one he has, which Save stores; where it does not, the
// user is told why, and the recipient he types next is added and has his
// return saved.
TEST_P(ScreenTableTest, AKnownRecipientsTinInEveryShapeLeadsToAReturnSaved) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  int n = 0;
  for (const KnownShape &k : kKnownShapes) {
    SCOPED_TRACE(k.shape);
    ++n;
    // Numbers above those the recipients added here take (the payer's highest plus one).
    const int persId = 100 * n;
    const QString digits = QStringLiteral("40010100%1").arg(n);
    const QString tin = richconst::FormatSSN(digits);
    const QString last = QStringLiteral("Known%1").arg(QChar(u'a' + n));
    testrows::AddPayee(1, persId,
                       {{"SSN", tin}, {"FNAME", "Kay"}, {"LNAME", last}, {"ADDRESS1", "8 Oak Ave"}, {"CITY", "Dover"},
                        {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
    if (k.shared)
      testrows::AddPayee(1, persId + 50,
                         {{"SSN", tin}, {"FNAME", "Kay"}, {"LNAME", "Twin"}, {"ADDRESS1", "9 Oak Ave"},
                          {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
    ChoosePayer();
    if (k.filed) {
      SaveReturnOf(tin);
      if (HasFatalFailure()) return;
    }
    if (*k.change)
      Exec(QStringLiteral("UPDATE PERSON SET %1 WHERE PersID IN (?, ?)").arg(QLatin1String(k.change)),
           {persId, persId + 50});
    // What the lists show of him now.
    ChoosePayer();
    const bool upper = selectionclicks::Tins(w_->lstEmployee()).contains(tin);
    const bool lower = selectionclicks::Tins(w_->lstFinishedW2()).contains(tin);
    const int before = Returns(tin);
    const auto returnsOf = [this](int id) {
      return Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?").arg(Def().table()), {id});
    };

    // From a recipient without a return, New asks nothing of the one shown.
    PickUpper(kBob);
    Click(w_->cmdNew());
    settle();
    ASSERT_EQ(TinBox()->text(), "") << "a new return";
    const bool listed = upper || lower;
    if (listed && k.shared) {
      prompts_->message(QStringLiteral("Kay %1 and other recipients of this payer have the TIN %2").arg(last, tin),
                        prompt::Yes);
    } else if (listed) {
      prompts_->message(QStringLiteral("Kay %1, a recipient of this payer, has the TIN %2").arg(last, tin), prompt::Yes);
    } else {
      prompts_->message(QStringLiteral("Kay %1, a recipient of this payer, has the TIN %2, but a %3 cannot be started")
                            .arg(last, tin, Def().displayName))
          // The one typed is the third on the TIN where two have it.
          .message(k.shared ? QStringLiteral("2 other recipients of this payer have the TIN %1.  All 3 recipients").arg(tin)
                            : QStringLiteral("Another recipient of this payer has the TIN ") + tin)
          .message(payees_ui::kMsgSavedForForms.left(40));
    }
    QTimer::singleShot(0, [digits, listed] {
      auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!payee) {
        ADD_FAILURE() << "the payee screen did not open";
        return;
      }
      using payeetyping::Type;
      Type(payee->txtSSN, digits);
      QTest::keyClick(payee->txtSSN, Qt::Key_Tab);
      QApplication::processEvents();
      if (!listed) {
        // Another recipient of the TIN, typed as the message says.
        Type(payee->txtFName, QStringLiteral("Lee"));
        Type(payee->txtLName, QStringLiteral("Other"));
        Type(payee->txtAddress1, QStringLiteral("3 Elm St"));
        Type(payee->txtCity, QStringLiteral("Dover"));
        Type(payee->cboState, QStringLiteral("de"));
        Type(payee->txtZip, QStringLiteral("19901"));
        payeetyping::Click(payee->cmdSave);
      }
      if (payee->isVisible()) {
        ADD_FAILURE() << "the payee screen stayed open";
        payee->reject();
      }
    });
    TinBox()->setFocus();
    QTest::keyClick(TinBox(), Qt::Key_4);
    settle();
    prompts_->verifyDone();
    if (listed && k.shared) {
      // Both listed for the pick: he is clicked.
      RowListView *list = w_->lstEmployee();
      int his = -1;
      for (int i = 0; i < list->count(); ++i)
        if (list->textAt(i).contains(last)) his = i;
      ASSERT_GE(his, 0) << "listed for the pick";
      selectionclicks::ClickRow(list, his);
      settle();
    }
    ASSERT_EQ(TinBox()->text(), tin) << "a recipient of the TIN shows";
    const int shown = static_cast<int>(screen_->Document().key.persId);
    if (listed) {
      EXPECT_EQ(shown, persId) << "his return";
      EXPECT_EQ(BoxOf(RowOf(Source::LName))->text(), last);
    } else {
      EXPECT_EQ(BoxOf(RowOf(Source::LName))->text(), QStringLiteral("Other")) << "the recipient added";
    }
    if (lower) {
      EXPECT_EQ(BoxOf(FirstData())->text(), Value(0).shown) << "his filed return";
      SaveCorrected(1);
      EXPECT_EQ(Stored(FirstData().column, tin), Value(1).stored) << "his return saved";
      EXPECT_EQ(returnsOf(persId), "1");
    } else {
      TypeData(0);
      Save();
      EXPECT_EQ(returnsOf(shown), "1") << "the return saved for the one shown";
      EXPECT_EQ(Returns(tin), before + 1);
    }
  }
}

// A recipient added from a new return with a company name line: on a type
// whose lists show him his return is begun, and saved; on one whose lists
// leave him out (a recipient who must be an individual) the user is told
// why, and the new return stays with the payer's lines, on which the next
// recipient added has his return saved.
TEST_P(ScreenTableTest, ARecipientAddedAsTheListsLeaveHimOutIsToldAndTheNewReturnStays) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  const bool listed = payees::GroupOf(Code()) == payees::RecipientGroup::General;
  const auto addWhenItOpens = [](const QString &digits, const QString &last, const QString &company) {
    QTimer::singleShot(0, [digits, last, company] {
      auto *payee = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!payee) {
        ADD_FAILURE() << "the payee screen did not open";
        return;
      }
      using payeetyping::Type;
      Type(payee->txtSSN, digits);
      Type(payee->txtFName, QStringLiteral("Lou"));
      Type(payee->txtLName, last);
      if (!company.isEmpty()) Type(payee->txtName2, company);
      Type(payee->txtAddress1, QStringLiteral("3 Elm St"));
      Type(payee->txtCity, QStringLiteral("Dover"));
      Type(payee->cboState, QStringLiteral("de"));
      Type(payee->txtZip, QStringLiteral("19901"));
      payeetyping::Click(payee->cmdSave);
      if (payee->isVisible()) {
        ADD_FAILURE() << "the payee screen was not saved";
        payee->reject();
      }
    });
  };
  const auto payerShown = [this] {
    for (const formtable::Box &b : Def().boxes)
      if (b.source == Source::Payer)
        if (auto *box = Screen()->findChild<QLineEdit *>(b.name)) return box->text();
    return QString();
  };
  Click(w_->cmdNew());
  settle();
  prompts_->message(listed ? payees_ui::kMsgSavedForForms.left(40)
                           : QStringLiteral("The recipient is saved, but a %1 cannot be started").arg(Def().displayName));
  addWhenItOpens(QStringLiteral("456789012"), QStringLiteral("Farmer"), QStringLiteral("Lou Farms"));
  TinBox()->setFocus();
  QTest::keyClick(TinBox(), Qt::Key_4);
  settle();
  prompts_->verifyDone();
  const QString lou = Text("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND LNAME = 'Farmer'");
  ASSERT_FALSE(lou.isEmpty()) << "the recipient saved";
  EXPECT_EQ(selectionclicks::Tins(w_->lstEmployee()).contains(QStringLiteral("456-78-9012")), listed);
  EXPECT_EQ(payerShown(), "Acme Co") << "the payer's lines stay";
  if (listed) {
    ASSERT_EQ(TinBox()->text(), "456-78-9012") << "his return begun";
  } else {
    EXPECT_EQ(TinBox()->text(), "") << "the new return stays for the next recipient";
    EXPECT_EQ(w_->cmdDelete()->text(), "&Cancel") << "still a new return";
    prompts_->message(payees_ui::kMsgSavedForForms.left(40));
    addWhenItOpens(QStringLiteral("456789013"), QStringLiteral("Fielder"), QString());
    TinBox()->setFocus();
    QTest::keyClick(TinBox(), Qt::Key_4);
    settle();
    prompts_->verifyDone();
    ASSERT_EQ(TinBox()->text(), "456-78-9013") << "the next recipient's return begun";
  }
  const int shown = static_cast<int>(screen_->Document().key.persId);
  TypeData(0);
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?").arg(Def().table()),
                 {shown}),
            "1");
}

// Every refusal of a date says which box it is about, as the box is left
// and at Save: a text that is no date, and a year after the box's last.
TEST_P(ScreenTableTest, EveryDateRefusalNamesItsBox) {
  PickUpper(kBob);
  TypeData(0);
  int dates = 0;
  for (const formtable::Box &b : Def().boxes) {
    // A whole date, month, day and year (a box of a year alone is no date).
    const bool date = b.kind == Kind::FullDate || (b.kind == Kind::Date && b.maxLength >= 10);
    if (!date || b.group == Group::Hidden) continue;
    auto *box = qobject_cast<entryscreen::TextBox *>(Screen()->findChild<QLineEdit *>(b.name));
    if (!box || !box->isVisibleTo(Screen())) continue;
    ++dates;
    SCOPED_TRACE(b.name.toStdString());
    const QString label = formdata::BoxLabel(b);
    const QString name = label.isEmpty() ? b.caption : label;
    // Each date is refused from the return as typed: a date box emptied
    // would be refused for itself at the next box's Save.
    const QString held = box->text();
    for (const char *text : {"13/45/2014", "01/01/2099"}) {
      SCOPED_TRACE(text);
      prompts_->allowAny();
      const size_t before = prompts_->seen().size();
      TypeInto(box, QLatin1String(text));
      settle();
      ClickSave();
      int told = 0;
      for (size_t i = before; i < prompts_->seen().size(); ++i) {
        const QString said = prompts_->seen()[i].text;
        if (!said.contains(QStringLiteral("date"), Qt::CaseInsensitive) &&
            !said.contains(QStringLiteral("year"), Qt::CaseInsensitive))
          continue;
        ++told;
        EXPECT_TRUE(said.contains(name)) << "names no box: " << said.toStdString();
      }
      EXPECT_GE(told, 1) << "the date is refused";
      box->setText(held);
      box->Leave();
      settle();
    }
  }
  if (dates == 0) GTEST_SKIP() << "the form has no date box";
}

// A box that stops taking characters short of the room its paper box has
// (an account number, a description's last line) says its limit under it,
// in the words every screen shares, or where its screen has no room under
// it at itself: as its tip, shown as the box is entered; typed past the
// limit, the box keeps the characters it shows, and the file holds just
// those.
TEST_P(ScreenTableTest, ABoxCutAtItsLimitSaysItAndStoresWhatItShows) {
  PickUpper(kBob);
  TypeData(0);
  std::vector<std::pair<const formtable::Box *, entryscreen::TextBox *>> cut;
  for (const formtable::Box &b : Def().boxes) {
    if (!b.saysLimit) continue;
    auto *box = qobject_cast<entryscreen::TextBox *>(Screen()->findChild<QLineEdit *>(b.name));
    if (!box || !box->isVisibleTo(Screen())) continue;
    SCOPED_TRACE(b.name.toStdString());
    const QString words = QStringLiteral("Maximum characters allowed for E-file in this field = %1").arg(b.maxLength);
    const auto *note = Screen()->findChild<QLabel *>(b.name + QStringLiteral("Limit"));
    if (b.limitAtBox) {
      // Said at the box while it has the focus, clicked into or tabbed to,
      // and gone once it is left; its tip says it too.
      ASSERT_NE(note, nullptr) << "no word of the limit";
      EXPECT_EQ(note->text(), words);
      EXPECT_EQ(box->toolTip(), words);
      if (box->hasFocus()) {
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
      }
      EXPECT_FALSE(note->isVisibleTo(Screen())) << "while the box is not entered";
      QTest::mouseClick(box, Qt::LeftButton);
      settle();
      ASSERT_TRUE(note->isVisibleTo(Screen())) << "said as the box is entered";
      EXPECT_EQ(note->parentWidget(), box->parentWidget());
      EXPECT_LE(std::abs(note->y() - box->geometry().bottom()), 2) << "just under the box";
      QTest::keyClick(box, Qt::Key_Tab);
      settle();
      EXPECT_FALSE(note->isVisibleTo(Screen())) << "gone with the box left";
    } else {
      ASSERT_NE(note, nullptr) << "no word of the limit";
      EXPECT_TRUE(note->isVisibleTo(Screen()));
      EXPECT_EQ(note->text(), words);
    }
    // Of lines the e-file joins into one field, the first is typed and the
    // others emptied: the field then holds it whole.
    const formtable::Box *typed = &b;
    for (const formtable::Box &first : Def().boxes)
      if (first.joinedLines.contains(b.column)) {
        typed = &first;
        for (const QString &line : first.joinedLines)
          if (line != first.column) BoxOf(*Def().BoxOf(line))->clear();
      }
    auto *into = qobject_cast<entryscreen::TextBox *>(BoxOf(*typed));
    ASSERT_NE(into, nullptr);
    TypeInto(into, QString(typed->maxLength + 5, QLatin1Char('K')));
    settle();
    EXPECT_EQ(into->text(), QString(typed->maxLength, QLatin1Char('K')));
    cut.emplace_back(typed, into);
  }
  if (cut.empty()) GTEST_SKIP() << "the form has no box that says its limit";
  Save();
  for (const auto &[b, box] : cut) EXPECT_EQ(Stored(b->column, kBob), box->text()) << b->column.toStdString();
}

// The two lists' panels count alike, by the type's one noun ("employee"
// on the W-2s): each its own list's rows, and the place of the row picked
// in it; so too after a save moves a recipient from the one to the other.
TEST_P(ScreenTableTest, BothListsAreCountedAlikeByTheTypesNoun) {
  const QString noun = Def().employeesNoun ? QStringLiteral("employee") : QStringLiteral("recipient");
  const auto expectCounted = [&](const char *when) {
    SCOPED_TRACE(when);
    for (const auto &[panel, list] : {std::pair{w_->pnlCount1(), w_->lstEmployee()},
                                      std::pair{w_->pnlCount2(), w_->lstFinishedW2()}}) {
      const QString text = panel->text();
      if (text.isEmpty()) continue;
      const int n = list->count();
      const QString counted = QStringLiteral("%1 %2%3").arg(n).arg(noun, n == 1 ? QString() : QStringLiteral("s"));
      EXPECT_TRUE(text == counted || text.endsWith(QStringLiteral(" of ") + counted))
          << text.toStdString() << " where the list holds " << counted.toStdString();
    }
  };
  expectCounted("the payer chosen");
  PickUpper(kAnn);
  EXPECT_EQ(w_->pnlCount1()->text(), QStringLiteral("1 of 2 %1s").arg(noun));
  expectCounted("a recipient picked");
  TypeData(0);
  Save();
  expectCounted("his return saved");
  PickLower(kAnn);
  expectCounted("his return picked");
}

// Gus and Eve, two payees of Acme on one TIN (Eve the first on file), each
// with a return: the payee screen opened from either one's return (a
// click on the TIN box, or on the street box) edits that payee, whose
// street then shows on his return and in his rows alone; the return's
// Save then stores it for him.
// The payer's second name line ("dba ...") shows with the payer on every
// type's screen and is kept in the return's copy of the payer.
TEST_P(ScreenTableTest, ThePayersSecondNameLineShowsAndIsStored) {
  const auto &boxes = Def().boxes;
  const auto line = std::find_if(boxes.begin(), boxes.end(), [](const formtable::Box &b) {
    return b.source == Source::Payer2 && b.group == Group::Payer;
  });
  ASSERT_NE(line, boxes.end()) << "no box of the payer's second name line";
  Exec(QStringLiteral("UPDATE COMPANY SET NAME2 = 'dba Acme Hardware' WHERE CompanyID = 1"));
  ChoosePayer();
  SaveReturnOf(kBob);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Stored(line->column, kBob), "dba Acme Hardware");
  PickUpper(kAnn);
  EXPECT_EQ(BoxOf(*line)->text(), "dba Acme Hardware") << "shown for a new return";
  PickLower(kBob);
  EXPECT_EQ(BoxOf(*line)->text(), "dba Acme Hardware") << "shown with the stored return";
}

TEST_P(ScreenTableTest, TwoPayeesOnOneTinAreEachEditedFromTheirOwnReturn) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  const QString tin = QStringLiteral("333-33-3334");
  for (const auto &[persId, first, street] : {std::tuple{3, "Eve", "8 Elm St"}, std::tuple{4, "Gus", "9 Elm St"}})
    testrows::AddPayee(1, persId,
                       {{"SSN", tin}, {"FNAME", first}, {"LNAME", "Dunn"}, {"ADDRESS1", street}, {"CITY", "Dover"},
                        {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  ChoosePayer();
  // The entry of a list that names the payee.
  const auto rowOf = [](RowListView *list, const QString &first) {
    for (int i = 0; i < list->count(); ++i)
      if (list->dataAt(i, Qt::DisplayRole).toString().contains(first)) return i;
    return -1;
  };
  const auto stored = [this](const QString &column, int persId) {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM %2 WHERE COMPFEDID = 1 AND PERSID = ?")
                    .arg(sql::quoteIdentifier(column), Def().table()),
                {persId});
  };
  for (const auto &[persId, first] : {std::pair{4, "Gus"}, std::pair{3, "Eve"}}) {
    const int row = rowOf(w_->lstEmployee(), QLatin1String(first));
    ASSERT_GE(row, 0) << first;
    selectionclicks::ClickRow(w_->lstEmployee(), row);
    settle();
    ASSERT_EQ(screen_->Document().key.persId, persId) << first;
    TypeData(0);
    Save();
    ASSERT_EQ(stored(FirstData().column, persId), Value(0).stored) << first;
  }

  const formtable::Box &street = RowOf(Source::Address);
  struct Edit {
    int persId;
    const char *first, *street;
    bool byTinBox;
  };
  for (const Edit &e : {Edit{4, "Gus", "40 Gus Rd", true}, Edit{3, "Eve", "30 Eve Rd", false}}) {
    SCOPED_TRACE(e.first);
    const int row = rowOf(w_->lstFinishedW2(), QLatin1String(e.first));
    ASSERT_GE(row, 0);
    selectionclicks::ClickRow(w_->lstFinishedW2(), row);
    settle();
    ASSERT_EQ(screen_->Document().key.persId, e.persId);
    ASSERT_EQ(BoxOf(RowOf(Source::FName))->text(), QLatin1String(e.first));
    QString opened;
    QTimer::singleShot(0, [&opened, &e] {
      auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!screen) return;
      opened = screen->txtFName->text();
      payeetyping::Type(screen->txtAddress1, QLatin1String(e.street));
      payeetyping::Click(screen->cmdSave);
      if (screen->isVisible()) screen->reject();
    });
    prompts_->allowAny();
    QTest::mouseClick(e.byTinBox ? TinBox() : BoxOf(street), Qt::LeftButton);
    settle();
    EXPECT_EQ(opened, QLatin1String(e.first)) << "the payee screen opened on the return's own payee";
    EXPECT_EQ(Text("SELECT ADDRESS1 FROM PERSON WHERE CompanyID = 1 AND PersID = ?", {e.persId}),
              QLatin1String(e.street));
    EXPECT_EQ(screen_->Document().key.persId, e.persId) << "the screen goes on with the payee edited";
    EXPECT_EQ(BoxOf(RowOf(Source::FName))->text(), QLatin1String(e.first));
    EXPECT_TRUE(BoxOf(street)->text().startsWith(QLatin1String(e.street))) << BoxOf(street)->text().toStdString();
    EXPECT_TRUE(stored(street.column, e.persId).startsWith(QLatin1String(e.street)));

    // The return shown, corrected and saved, is the payee's own.
    SaveCorrected(e.persId);
    EXPECT_EQ(stored(FirstData().column, e.persId), Value(e.persId).stored);
  }
  EXPECT_EQ(Text("SELECT ADDRESS1 FROM PERSON WHERE CompanyID = 1 AND PersID = 4"), "40 Gus Rd");
  EXPECT_EQ(Text("SELECT ADDRESS1 FROM PERSON WHERE CompanyID = 1 AND PersID = 3"), "30 Eve Rd");
  EXPECT_TRUE(stored(street.column, 4).startsWith(QLatin1String("40 Gus Rd")));
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(Def().table())), "2");

  // A form whose Delete clears the payee's switch clears Gus's alone: Eve's
  // return stays listed among the filed ones.
  if (!Def().switchResetOnDelete || !HasVoidMark()) return;
  selectionclicks::ClickRow(w_->lstFinishedW2(), rowOf(w_->lstFinishedW2(), QStringLiteral("Gus")));
  settle();
  ASSERT_EQ(screen_->Document().key.persId, 4);
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(VoidBox(), Qt::LeftButton);
  settle();
  const QString sw = QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = ?").arg(Def().switchColumn());
  EXPECT_EQ(Text(sw, {4}), "0");
  EXPECT_EQ(Text(sw, {3}), "-1");
  EXPECT_GE(rowOf(w_->lstFinishedW2(), QStringLiteral("Eve")), 0);
}

// With a filed return shown, the Tax Forms menu opens the next type: the
// screen shown first asks about its unsaved edits (answered to keep them,
// it stays; else it closes) and the new one takes the work over whole: its
// picks load, its New starts a return, its Save stores it, and its Close
// asks about what was typed.
TEST_P(ScreenTableTest, AFormOpenedFromTheMenuOverAFiledReturnTakesTheWorkOver) {
  const std::vector<std::string> types = RegisteredReturnTypes();
  const auto at = std::find(types.begin(), types.end(), GetParam());
  const QString next = QString::fromStdString(at + 1 == types.end() ? types.front() : *(at + 1));
  SaveReturnOf(kBob);
  PickUpper(kAnn);
  PickLower(kBob);
  ASSERT_EQ(TinBox()->text(), kBob);
  QLineEdit *typed = FirstDataBox();
  typed->clear();
  TypeInto(typed, Value(3).typed);
  ASSERT_TRUE(screen_->Document().dirty);
  QPointer<QWidget> first(Screen());

  // Kept for its edits: nothing else opens.
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::Yes);
  OpenFromMenu(next);
  prompts_->verifyDone();
  ASSERT_FALSE(first.isNull()) << "the screen with unsaved edits stays";
  ASSERT_EQ(frmDataList::Loaded(), w_);
  EXPECT_EQ(w_->FormCode(), QString::fromStdString(GetParam()));
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(0).stored);

  // Let go: the next type's screen takes over.
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::No);
  OpenFromMenu(next);
  prompts_->verifyDone();
  EXPECT_TRUE(first.isNull()) << "the screen shown first is closed";
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(0).stored) << "its edit was let go";
  opened_ = next;
  w_ = frmDataList::Loaded();
  ASSERT_NE(w_, nullptr);
  ASSERT_EQ(w_->FormCode(), next);
  screen_ = w_->Screen();
  ASSERT_NE(screen_, nullptr);
  EXPECT_EQ(w_->Session().screen(), screen_) << "the new screen is the session's";
  ChoosePayer();

  // A pick loads, typing and Save store the return, a pick of it loads it.
  PickUpper(kAnn);
  ASSERT_EQ(TinBox()->text(), kAnn) << "the pick loads";
  TypeData(0);
  Save();
  ASSERT_EQ(Returns(kAnn), 1) << "saved";
  EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored);
  PickUpper(kBob);
  PickLower(kAnn);
  EXPECT_EQ(TinBox()->text(), kAnn);
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown) << "the stored return loads";

  // Close with a typed box asks; answered to keep it, the screen stays.
  FirstDataBox()->clear();
  TypeInto(FirstDataBox(), Value(2).typed);
  QPushButton *close = nullptr;
  for (QPushButton *b : Screen()->findChildren<QPushButton *>())
    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Close")) close = b;
  ASSERT_NE(close, nullptr);
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::Yes);
  Click(close);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(frmDataList::Loaded(), w_) << "kept for its edit";
  EXPECT_EQ(FirstDataBox()->text(), Value(2).shown);
}

// No box drops a typed character without a word: each box of the return
// that takes typing (its own, the account number, the state lines), empty,
// gets a digit, a point, a minus, a letter and a slash, each either shown
// or refused with a message titled by its form. A box of a number with a
// fraction keeps the point.
TEST_P(ScreenTableTest, NoBoxDropsATypedCharacterWithoutAWord) {
  PickUpper(kAnn);
  prompts_->allowAny();
  int swept = 0;
  for (const formtable::Box &b : Def().boxes) {
    if (b.group != Group::Return && b.group != Group::Account) continue;
    QWidget *box = Screen()->findChild<QWidget *>(b.name);
    if (!box || !box->isVisibleTo(Screen()) || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus) continue;
    auto *edit = qobject_cast<QLineEdit *>(box);
    auto *list = qobject_cast<QComboBox *>(box);
    if ((!edit && !list) || (edit && edit->isReadOnly())) continue;
    ++swept;
    for (const char c : {'7', '.', '-', 'a', '/'}) {
      SCOPED_TRACE(b.name.toStdString() + " '" + c + "'");
      // A box laid out in groups (a date, a TIN) puts its separators itself.
      if (auto *grouped = qobject_cast<entryscreen::TextBox *>(box); grouped && grouped->group && c == grouped->separator)
        continue;
      if (c == '-' && (b.name.contains(QLatin1String("SSN")) || b.name.contains(QLatin1String("EIN")))) continue;
      if (edit) edit->clear();
      if (list) list->setCurrentIndex(-1);
      const auto shown = [&] { return edit ? edit->text() : list->currentText(); };
      const QString before = shown();
      const size_t told = prompts_->seen().size();
      QTest::keyClick(list ? static_cast<QWidget *>(list->lineEdit()) : box, c);
      settle();
      EXPECT_TRUE(shown() != before || prompts_->seen().size() > told) << "dropped without a word";
      // The word is the screen's, titled by its form as its other messages are.
      for (size_t i = told; i < prompts_->seen().size(); ++i)
        EXPECT_TRUE(prompts_->seen()[i].title.startsWith(Def().displayName))
            << prompts_->seen()[i].title.toStdString() << ": " << prompts_->seen()[i].text.toStdString();
      if (c == '.' && b.keys == formtable::Keys::Decimal) {
        EXPECT_EQ(shown(), ".") << "a fraction is kept";
      }
    }
    if (edit) edit->clear();
    if (list) list->setCurrentIndex(-1);
  }
  EXPECT_GT(swept, 0);
}

// The void mark is a command, never a typed value: a click or its key runs
// the one delete road with its question, and whatever it comes to, nothing
// typed beside the mark is lost. A new return has nothing stored to delete
// (and says so, in those words); a filed one asks, keeps the typed values
// on No and is deleted on Yes; the void return's boxes typed again are
// written with its undelete; leaving the screen purges nothing kept.
TEST_P(ScreenTableTest, TheVoidMarkRunsTheDeleteAndKeepsWhatIsTyped) {
  if (!HasVoidMark()) GTEST_SKIP() << "the form has no void mark";
  auto *entry = EntryScreen::Of(screen_);
  ASSERT_NE(entry, nullptr);
  QLabel *status = entry->lblRecordUpdated();
  const QString column = FirstData().column;
  const auto press = [this](bool key, const QString &said = {}, int answer = prompt::OK) {
    // While its question is open the mark still shows what the file holds.
    const QString before = VoidBox()->text();
    if (!said.isEmpty())
      prompts_->message(said, answer).whileShown([this, before] { EXPECT_EQ(VoidBox()->text(), before); });
    if (key)
      QTest::keyClick(VoidBox(), Qt::Key_X);
    else
      QTest::mouseClick(VoidBox(), Qt::LeftButton);
    settle();
    prompts_->verifyDone();
  };
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "the mark's key" : "a click on the mark");
    const QString tin = key ? kBob : kAnn;
    PickUpper(tin);
    TypeData(0);
    // A new return has nothing stored to delete, before Ann's return is
    // filed and after.
    press(key, QStringLiteral("form has not been saved, so there is nothing to delete"));
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(FirstDataBox()->text(), Value(0).shown) << "what was typed stays";
    EXPECT_TRUE(screen_->Document().dirty);
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
    Save();
    ASSERT_EQ(Returns(tin), 1);
    EXPECT_EQ(Stored(QStringLiteral("VOID"), tin), "");
    EXPECT_EQ(Stored(column, tin), Value(0).stored) << "saved with what was typed";
    EXPECT_TRUE(Complete(tin));
  }
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "the mark's key on a filed return" : "a click on a filed return");
    PickLower(kBob);
    PickLower(kAnn);
    ASSERT_EQ(TinBox()->text(), kAnn);
    QLineEdit *box = FirstDataBox();
    box->clear();
    TypeInto(box, Value(1).typed);
    press(key, QStringLiteral("Are you sure you want to delete"), prompt::No);
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(box->text(), Value(1).shown) << "a No keeps what was typed";
    EXPECT_TRUE(screen_->Document().dirty);
    EXPECT_FALSE(status->isVisible() && status->text().contains(QLatin1String("deleted"))) << status->text().toStdString();
    Save();
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "");
    EXPECT_EQ(Stored(column, kAnn), Value(1).stored) << "the Update after a No writes the typed values";
  }
  {
    SCOPED_TRACE("the delete answered Yes, the void return typed again and undeleted by its key");
    PickLower(kBob);
    PickLower(kAnn);
    press(false, QStringLiteral("Are you sure you want to delete"), prompt::Yes);
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "X");
    EXPECT_EQ(Stored(column, kAnn), Value(1).stored) << "the boxes are kept for Undelete";
    EXPECT_EQ(VoidBox()->text(), "X");
    EXPECT_TRUE(status->isVisible() && status->text().endsWith(QLatin1String(" form deleted.")))
        << status->text().toStdString();
    ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
    QLineEdit *box = FirstDataBox();
    box->clear();
    TypeInto(box, Value(2).typed);
    EXPECT_FALSE(status->isVisible()) << "the line clears as typing begins";
    AnswerCompletion();
    press(true);
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "");
    EXPECT_EQ(Stored(column, kAnn), Value(2).stored) << "the undelete writes what was typed with it";
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  }
  // Leaving the screen purges the void returns: none is left to purge.
  frmDataList::Unload();
  settle();
  EXPECT_EQ(Returns(kAnn), 1);
  EXPECT_EQ(Stored(column, kAnn), Value(2).stored);
  EXPECT_EQ(Returns(kBob), 1);
}

// A click on the void mark that deletes nothing leaves the mark as the file
// holds the return shown (the empty screen none): with nothing filed and
// nothing picked, nothing is said; with a return filed but none picked, the
// user is asked to pick one, before a pick and after one; the delete's
// question answered No keeps the filed return. The return typed after the
// refusal is saved as typed, not void, and counts.
TEST_P(ScreenTableTest, AVoidClickThatDeletesNothingLeavesTheMarkAsStored) {
  if (!HasVoidMark()) GTEST_SKIP() << "the form has no void mark";
  const auto click = [this](const char *said = nullptr, int answer = prompt::OK) {
    if (said) prompts_->message(QLatin1String(said), answer);
    QTest::mouseClick(VoidBox(), Qt::LeftButton);
    settle();
    prompts_->verifyDone();
  };
  const char *const pickFirst = "Please select a payee/recipient before deleting its tax record.";
  {
    SCOPED_TRACE("nothing filed, nothing picked");
    click();
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  }
  SaveReturnOf(kAnn);
  {
    SCOPED_TRACE("a return filed, the payer chosen afresh");
    ChoosePayer();
    click(pickFirst);
    EXPECT_EQ(VoidBox()->text(), "");
    PickUpper(kBob);
    EXPECT_EQ(VoidBox()->text(), "") << "nothing carried to the return picked next";
  }
  {
    SCOPED_TRACE("a recipient picked, his return typed");
    TypeData(0);
    click("form has not been saved, so there is nothing to delete");
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(FirstDataBox()->text(), Value(0).shown) << "what was typed stays";
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
    Save();
    ASSERT_EQ(Returns(kBob), 1);
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kBob), "");
    EXPECT_EQ(Stored(FirstData().column, kBob), Value(0).stored);
    EXPECT_TRUE(Complete(kBob)) << "the return counts";
  }
  {
    SCOPED_TRACE("a filed return, the delete answered No");
    PickLower(kAnn);
    ASSERT_EQ(TinBox()->text(), kAnn);
    click("Are you sure you want to delete", prompt::No);
    EXPECT_EQ(VoidBox()->text(), "");
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "");
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  }
}

TEST_P(ScreenTableTest, DeleteThenUndeleteBringsTheReturnBack) {
  if (!HasVoidMark()) GTEST_SKIP() << "the form has no void mark, so no Undelete";
  SaveReturnOf(kAnn);
  SaveReturnOf(kBob);
  const QString column = FirstData().column;
  PickLower(kBob);
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(VoidBox(), Qt::LeftButton);
  settle();
  EXPECT_EQ(Stored(QStringLiteral("VOID"), kBob), "X");
  EXPECT_EQ(Stored(column, kBob), Value(0).stored) << "the boxes are kept for Undelete";

  // Picked again, the void return offers Undelete; a form whose Delete
  // clears the switch lists the recipient among those without a return.
  PickLower(kAnn);
  if (Def().switchResetOnDelete)
    PickUpper(kBob);
  else
    PickLower(kBob);
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());
  settle();
  EXPECT_EQ(Stored(QStringLiteral("VOID"), kBob), "");
  EXPECT_EQ(Stored(column, kBob), Value(0).stored);
  EXPECT_TRUE(Complete(kBob));
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
}

TEST_P(ScreenTableTest, AFurtherReturnOfTheSameRecipientGetsTheNextNumber) {
  if (Def().newQuestion.isEmpty()) GTEST_SKIP() << "one return per recipient";
  StartSecondReturnOf(kBob);
  EXPECT_EQ(FirstDataBox()->text(), "") << "the return's boxes are emptied";
  EXPECT_EQ(TinBox()->text(), kBob) << "the recipient stays";
  TypeData(1);
  Save();
  EXPECT_EQ(Returns(kBob), 2);
  EXPECT_EQ(Stored(FirstData().column, kBob, QStringLiteral("2")), Value(1).stored);
  EXPECT_EQ(Stored(FirstData().column, kBob, QStringLiteral("1")), Value(0).stored) << "the first stays";
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON WHERE SSN = ?", {kBob}), "1") << "no second recipient";
}

TEST_P(ScreenTableTest, SaveOnALoadedEditedReturnUpdatesItInPlaceWithOneClick) {
  SaveReturnOf(kBob);
  PickUpper(kAnn);
  PickLower(kBob);
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  // Typing in the screen makes it the active window; the Save of the
  // selection window beside it is clicked once, the press activating it.
  // No prompt is scripted but the completion question of a form that asks
  // one: any other question fails the test.
  QLineEdit *box = FirstDataBox();
  box->setFocus();
  box->clear();
  TypeInto(box, Value(2).typed);
  ASSERT_TRUE(w_->Screen()->Document().dirty);
  ASSERT_EQ(main_->WorkArea()->activeSubWindow(), Screen()->parentWidget());
  AnswerCompletion();
  selectionclicks::ClickActivating(w_->cmdSave());
  settle();
  EXPECT_EQ(main_->WorkArea()->activeSubWindow(), w_->parentWidget());
  EXPECT_EQ(Returns(kBob), 1) << "updated in place";
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(2).stored);
  EXPECT_TRUE(Complete(kBob));
  EXPECT_FALSE(w_->Screen()->Document().dirty);
}

// A return saved unfinished (the save said it was kept) outlives the next
// choice of its payer; listed among the forms filed, as every stored return
// is, and picked there, it loads, and completing it finishes that return,
// not a second.
TEST_P(ScreenTableTest, AnUnfinishedReturnIsKeptAndCompletedInPlace) {
  PickUpper(kAnn);
  if (!TypeUnfinished()) GTEST_SKIP() << "every return the form saves is finished";
  AnswerCompletion(prompt::No);
  Click(w_->cmdSave());
  settle();
  ASSERT_EQ(Returns(kAnn), 1) << "saved";
  ASSERT_FALSE(Complete(kAnn));

  ChoosePayer();
  ASSERT_EQ(Returns(kAnn), 1) << "the payer's choice keeps a saved return";
  EXPECT_FALSE(Complete(kAnn));
  ASSERT_TRUE(selectionclicks::Tins(w_->lstFinishedW2()).contains(kAnn)) << "listed, as it is stored";

  PickLower(kAnn);
  FirstDataBox()->clear();
  TypeData(0);
  Save();
  EXPECT_EQ(Returns(kAnn), 1) << "the return shown is the one saved";
  EXPECT_TRUE(Complete(kAnn));
  EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored);
}

// The last recipient of the upper list saved: the window has no next one
// to move to, so the screen goes on with the return it saved, in its update
// state; a correction saved then updates that return.
TEST_P(ScreenTableTest, AfterASaveTheScreenUpdatesTheReturnItSaved) {
  PickUpper(kBob);
  ASSERT_EQ(w_->lstEmployee()->currentRow(), w_->lstEmployee()->count() - 1) << "the last of the upper list";
  TypeData(0);
  Save();
  ASSERT_EQ(Returns(kBob), 1);
  EXPECT_EQ(TinBox()->text(), kBob) << "the saved return stays on the screen";
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");

  SaveCorrected(1);
  EXPECT_EQ(Returns(kBob), 1) << "updated, not a second return";
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(1).stored);
  EXPECT_TRUE(Complete(kBob));
}

// The second of two returns deleted: the screen shows it as it is stored
// (void, its boxes kept, its number chosen in the form selector, Undelete
// offered); the next update of the first removes it, and the count says
// the one return left.
TEST_P(ScreenTableTest, AfterADeleteTheScreenShowsWhatIsStored) {
  if (!HasVoidMark()) GTEST_SKIP() << "the form has no void mark";
  if (Def().newQuestion.isEmpty()) GTEST_SKIP() << "one return per recipient";
  StartSecondReturnOf(kBob);
  TypeData(1);
  Save();
  ASSERT_EQ(Returns(kBob), 2);

  PickUpper(kAnn);
  PickLower(kBob);
  auto *selector = Screen()->findChild<QComboBox *>(QStringLiteral("cboAmount"));
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->count(), 2);
  selector->setCurrentIndex(1);
  emit selector->activated(1);
  settle();
  ASSERT_EQ(FirstDataBox()->text(), Value(1).shown) << "the second return shown";
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(VoidBox(), Qt::LeftButton);
  settle();
  EXPECT_EQ(Stored(QStringLiteral("VOID"), kBob, QStringLiteral("2")), "X");
  EXPECT_EQ(w_->Screen()->Document().key.idClient, "2");
  EXPECT_EQ(VoidBox()->text(), "X");
  EXPECT_EQ(FirstDataBox()->text(), Value(1).shown) << "the boxes as stored";
  EXPECT_EQ(w_->cmdDelete()->text(), "Undelete");
  EXPECT_TRUE(selector->currentText().trimmed().endsWith(QLatin1String(" 2"))) << selector->currentText().toStdString();

  // Another return chosen in the selector: the window's commands follow the
  // return shown, so its Save updates it and its Delete deletes it.
  selector->setCurrentIndex(0);
  emit selector->activated(0);
  settle();
  ASSERT_EQ(FirstDataBox()->text(), Value(0).shown) << "the first return shown";
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  selector->setCurrentIndex(1);
  emit selector->activated(1);
  settle();
  EXPECT_EQ(w_->cmdDelete()->text(), "Undelete") << "the void return chosen again";

  // Opened again, the recipient's first return shows with the count of his
  // two stored returns.
  PickUpper(kAnn);
  PickLower(kBob);
  ASSERT_EQ(FirstDataBox()->text(), Value(0).shown) << "the first return shown";
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  auto *shown = dynamic_cast<ReturnScreen *>(EntryScreen::Of(w_->Screen()));
  ASSERT_NE(shown, nullptr);
  QLabel *count = shown->lblTaxCount();
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->isVisibleTo(Screen()) && count->text().contains(QLatin1String(" 2 ")))
      << count->text().toStdString();
  SaveCorrected(2);
  EXPECT_EQ(Returns(kBob), 1) << "the void return goes with the next update";
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(2).stored);
  EXPECT_TRUE(count->isHidden() || count->text().contains(QLatin1String(" 1 "))) << count->text().toStdString();
}

// A value a box refuses when it is left is refused by the Save too. The
// Save click that leaves the box is held by the box's notice, shown once:
// the click replayed after it runs the save, which refuses the value
// without telling it again (the work area having handed the focus to
// another widget meanwhile), nothing is stored, the box has the focus again
// and the screen stays edited. A Save clicked later, the box still holding
// the value and the focus never leaving it, refuses it from the same rule
// and says so.
struct RefusedCase {
  const char *name;
  const formtable::Box *box;
  bool stored;       // typed into Ann's stored return (else into Bob's new one)
  QString typed;     // typed into the box; empty: its stored text made longer than the box holds
  QString pasted;    // pasted into the box after what is typed
  const char *said;  // what the refusal says (empty: any words)
  bool storedEmpty = false;  // the box's value emptied in Ann's stored return, the box only entered
  // Typed into another box before the box is entered (a state code before
  // its number box).
  const formtable::Box *firstBox = nullptr;
  QString typedFirst{};
};

void ScreenTableTest::ExpectRefusedAtLeaveAndAtSave(const RefusedCase &c) {
  SCOPED_TRACE(c.name);
  const QString column = c.box->column;
  const QString tin = c.stored ? kAnn : kBob;
  const QString saved = c.stored ? Stored(column, tin) : QString();
  if (c.stored) {
    if (c.typed.isEmpty() && c.pasted.isEmpty())
      Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND %3 = ?")
               .arg(Def().table(), sql::quoteIdentifier(column), sql::quoteIdentifier(TinColumn())),
           {c.storedEmpty ? QString() : QString(c.box->maxLength + 2, QLatin1Char('A')), kAnn});
    PickUpper(kBob);
    PickLower(kAnn);
  } else {
    PickUpper(kBob);
    TypeData(0);
  }
  if (c.firstBox) TypeInto(BoxOf(*c.firstBox), c.typedFirst);
  const QString before = c.stored ? Stored(column, tin) : QString();
  QLineEdit *box = BoxOf(*c.box);
  box->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  if (c.storedEmpty) {
    // Entered only.
  } else if (!c.typed.isEmpty()) {
    box->selectAll();
    QTest::keyClicks(box, c.typed);
  } else if (!c.pasted.isEmpty()) {
    box->selectAll();
    QGuiApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  } else {
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);  // an edit that leaves it still too long
  }
  if (!c.storedEmpty) {
    ASSERT_TRUE(screen_->Document().dirty);
  }
  // The click leaves the box: its notice takes the button's release. The
  // notice holds the activation, and the window is active again only once
  // the events under way are done (as under a window manager), so the box
  // has not the focus back yet when the click is replayed.
  QWidget *top = main_->window();
  prompts_->message(QLatin1String(c.said)).whileShown([this] {
    QTest::mouseRelease(w_->cmdSave(), Qt::LeftButton);
    QApplication::setActiveWindow(nullptr);
  });
  const size_t told = prompts_->seen().size();
  QTest::mousePress(w_->cmdSave(), Qt::LeftButton);
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(top);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), told + 1) << "the notice is shown once";
  const auto expectRefused = [&] {
    EXPECT_EQ(Returns(tin), c.stored ? 1 : 0) << "nothing stored";
    if (c.stored) {
      EXPECT_EQ(Stored(column, tin), before) << "the stored value stays";
    }
    EXPECT_TRUE(box->hasFocus()) << "the user is sent to the box";
    if (!c.storedEmpty) {
      EXPECT_TRUE(screen_->Document().dirty);
    }
    EXPECT_FALSE(w_->cmdSave()->isDown());
  };
  expectRefused();
  // A Save clicked with the focus still in the box: no leave, the save's own
  // refusal says it.
  prompts_->message(QLatin1String(c.said));
  w_->cmdSave()->click();
  settle();
  prompts_->verifyDone();
  expectRefused();
  // The next case starts afresh: the screen emptied, Ann's return as saved.
  screen_->Clear();
  if (c.stored)
    Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND %3 = ?")
             .arg(Def().table(), sql::quoteIdentifier(column), sql::quoteIdentifier(TinColumn())),
         {saved, kAnn});
  ChoosePayer();
}

// Cases every type has where its boxes are: an amount past the cents, on a
// new return and on a stored one; a whole number typed with a point; a
// state code the program does not know; a date in a year after the box's
// last. (A stored text longer than its box takes when typed is no such
// value: it is shown and saved whole.)
TEST_P(ScreenTableTest, AValueABoxRefusesIsRefusedAtSaveToo) {
  QWidget *top = ActiveTop();
  ASSERT_TRUE(top);
  const auto shown = [this](const formtable::Box &b) {
    QLineEdit *box = Screen()->findChild<QLineEdit *>(b.name);
    return box && box->isVisibleTo(Screen()) && box->isEnabled() && !box->isReadOnly();
  };
  const auto ruled = [&](const formtable::Box &b) {
    return (b.group == Group::Return || b.group == Group::Account) && b.kind != Kind::FullDate && shown(b);
  };
  const formtable::Box *amount = nullptr, *count = nullptr, *text = nullptr, *state = nullptr, *date = nullptr;
  for (const formtable::Box &b : Def().boxes) {
    auto *plain = qobject_cast<entryscreen::TextBox *>(Screen()->findChild<QLineEdit *>(b.name));
    if (!date && plain && shown(b) && plain->group && plain->separator == QLatin1Char('/')) date = &b;
    if (!state && plain && shown(b) && !Def().stateLines.empty() &&
        b.column.compare(Def().stateLines.front().state, Qt::CaseInsensitive) == 0)
      state = &b;
    if (!ruled(b)) continue;
    if (!amount && b.kind == Kind::Amount && qobject_cast<entryscreen::AmountBox *>(BoxOf(b))) amount = &b;
    if (!count && plain && !plain->group && b.keys == formtable::Keys::Digits && (b.maxLength == 0 || b.maxLength >= 4))
      count = &b;
    if (!text && plain && b.keys == formtable::Keys::Any && b.maxLength > 0 && b.maxLength < 60 &&
        (b.kind == Kind::Text || b.kind == Kind::Escaped))
      text = &b;
  }
  ASSERT_NE(amount, nullptr) << "every return type has an amount box";
  const RefusedCase cases[] = {
      {"an amount past the cents, new return", amount, false, QStringLiteral("500.005"), {}, "two decimals"},
      {"an amount past the cents, stored return", amount, true, QStringLiteral("300.129"), {}, "two decimals"},
      {"a whole number with a point", count, true, {}, QStringLiteral("12.5"), ""},
      {"a state the program does not know", state, true, QStringLiteral("QQ"), {}, ""},
      {"a date after the box's last year", date, true, QStringLiteral("01012099"), {}, ""},
  };
  SaveReturnOf(kAnn);
  for (const RefusedCase &c : cases) {
    if (!c.box) continue;
    ExpectRefusedAtLeaveAndAtSave(c);
    if (HasFatalFailure()) return;
  }
}

// A click on another payee in either list that leaves a box holding a value
// it refuses: the box's notice takes the click's release, the pick is not
// made, and the list goes on marking the payee whose return is shown, not
// the one pressed; the refused value stays in the box, unsaved.
TEST_P(ScreenTableTest, APickHeldByARefusedBoxLeavesTheListOnTheReturnShown) {
  QWidget *top = ActiveTop();
  ASSERT_TRUE(top);
  const formtable::Box *amount = nullptr;
  for (const formtable::Box &b : Def().boxes) {
    auto *box = qobject_cast<entryscreen::AmountBox *>(Screen()->findChild<QLineEdit *>(b.name));
    if (!amount && box && b.kind == Kind::Amount && (b.group == Group::Return || b.group == Group::Account) &&
        box->isVisibleTo(Screen()) && box->isEnabled() && !box->isReadOnly())
      amount = &b;
  }
  ASSERT_NE(amount, nullptr) << "every return type has an amount box";
  SaveReturnOf(kAnn);
  const struct {
    const char *name;
    bool bobStored;  // Bob is in the lower list (else in the upper one)
  } cases[] = {{"Bob in the upper list", false}, {"Bob in the lower list", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bobStored) SaveReturnOf(kBob);
    RowListView *lower = w_->lstFinishedW2();
    RowListView *other = c.bobStored ? lower : w_->lstEmployee();
    PickLower(kAnn);
    const int ann = static_cast<int>(selectionclicks::Tins(lower).indexOf(kAnn));
    ASSERT_EQ(lower->currentRow(), ann);
    const QString before = Stored(amount->column, kAnn);
    QLineEdit *box = BoxOf(*amount);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("300.129"));
    const int bob = static_cast<int>(selectionclicks::Tins(other).indexOf(kBob));
    ASSERT_GE(bob, 0);
    const QPoint at = other->visualRect(other->model()->index(bob, 0)).center();
    prompts_->message(QStringLiteral("two decimals")).whileShown([other, at] {
      QTest::mouseRelease(other->viewport(), Qt::LeftButton, {}, at);
      QApplication::setActiveWindow(nullptr);
    });
    const size_t told = prompts_->seen().size();
    QTest::mousePress(other->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(top);
    settle();
    prompts_->verifyDone();
    EXPECT_EQ(prompts_->seen().size(), told + 1) << "the notice is shown once";
    EXPECT_EQ(lower->currentRow(), ann) << "Ann's return is shown";
    EXPECT_TRUE(lower->isRowSelected(ann));
    if (!c.bobStored) {
      EXPECT_FALSE(other->isRowSelected(bob)) << "Bob is not marked in the upper list";
    }
    EXPECT_EQ(screen_->Document().key.persId, 1) << "Ann's return stays on the screen";
    EXPECT_EQ(box->text(), "300.129");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(Stored(amount->column, kAnn), before);
    EXPECT_EQ(Returns(kBob), c.bobStored ? 1 : 0);
    // The next case starts afresh: the screen emptied, the lists read again.
    screen_->Clear();
    ChoosePayer();
  }
}

// A stored return whose box the save refuses (a state no e-file record
// codes, a W-2 without its city line, a W-2c state the program does not
// know, a recipient without his city line; the 1098-T, whose stored boxes
// hold nothing it refuses, an amount past the cents typed), opened, edited
// and updated: the refusal is said once and the user sent to the box. From
// there Close and a pick in the lists ask once about the unsaved edits, as
// they ask of any edited return: staying keeps the return as typed, going
// on leaves it unsaved.
TEST_P(ScreenTableTest, AfterARefusedUpdateCloseAndTheListsAskOnceAndLeave) {
  SaveReturnOf(kAnn);
  const QString saved = Stored(FirstData().column, kAnn);
  const auto store = [&](const QString &column, const QString &value) {
    Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND %3 = ?")
             .arg(Def().table(), sql::quoteIdentifier(column), sql::quoteIdentifier(TinColumn())),
         {value, kAnn});
  };
  const formtable::Box *refusedBox = nullptr;  // the box the user is sent to
  QString typed = Value(1).typed, said;
  if (Code() == QLatin1String("1098T")) {
    typed = QStringLiteral("300.129");
    refusedBox = &FirstData();
    said = QStringLiteral("two decimals");
  } else if (Code() == QLatin1String("W2")) {
    store(RowOf(Source::CSZ).column, QString());
    refusedBox = &RowOf(Source::CSZ);
    said = QStringLiteral("Please enter a valid City, State and ZIP code.");
  } else if (Code() == QLatin1String("W2C")) {
    for (const formtable::Box &b : Def().boxes)
      if (!refusedBox && b.stateLine && b.kind == Kind::Code) refusedBox = &b;
    ASSERT_NE(refusedBox, nullptr);
    store(refusedBox->column, QStringLiteral("QQ"));
    said = QStringLiteral("Please select a proper state.");
  } else if (!Def().stateLines.empty()) {
    store(Def().stateLines.front().state, QStringLiteral("AE"));
    store(Def().stateLines.front().id, QStringLiteral("AE-1"));
    refusedBox = FirstStateLine(false);
    said = QStringLiteral("holds \"AE\", which is not a state the e-file records can code");
  } else {
    store(RowOf(Source::CSZ).column, QString());
    said = QStringLiteral("city is required");
  }
  const QString question = UnsavedQuestion(QStringLiteral("Update"));
  const auto openEditAndUpdate = [&] {
    PickLower(kAnn);
    ASSERT_EQ(screen_->Document().key.persId, 1);
    QLineEdit *box = FirstDataBox();
    if (refusedBox == &FirstData()) {
      // Typed, and left by the Update's click.
      box->setFocus(Qt::TabFocusReason);
      box->selectAll();
      QTest::keyClicks(box, typed);
    } else {
      box->clear();
      TypeInto(box, typed);
    }
    prompts_->message(said);
    Click(w_->cmdSave());
    settle();
    prompts_->verifyDone();
    ASSERT_EQ(Stored(FirstData().column, kAnn), saved) << "the update was refused";
    if (refusedBox) {
      EXPECT_TRUE(BoxOf(*refusedBox)->hasFocus()) << "the user is sent to the box";
    }
  };
  openEditAndUpdate();
  if (HasFatalFailure()) return;
  const size_t told = prompts_->seen().size();
  prompts_->message(question, prompt::Yes);
  Click(Screen()->findChild<QPushButton *>(QStringLiteral("cmdClose")));
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), told + 1) << "Close asks once, and says nothing else";
  ASSERT_EQ(frmDataList::Loaded(), w_) << "stay: the screen stays";
  EXPECT_EQ(screen_->Document().key.persId, 1);
  EXPECT_EQ(FirstDataBox()->text(), typed == Value(1).typed ? Value(1).shown : typed) << "as typed";

  prompts_->message(question, prompt::Yes);
  PickUpper(kBob);
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 1) << "stay: Ann's return stays";
  prompts_->message(question, prompt::No);
  PickUpper(kBob);
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 2) << "the list took its click";
  EXPECT_EQ(prompts_->seen().size(), told + 3) << "each pick asks once, and says nothing else";

  openEditAndUpdate();
  if (HasFatalFailure()) return;
  prompts_->message(question, prompt::No);
  Click(Screen()->findChild<QPushButton *>(QStringLiteral("cmdClose")));
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(frmDataList::Loaded(), nullptr) << "the screen is left";
  EXPECT_EQ(Stored(FirstData().column, kAnn), saved) << "nothing typed is kept";
}

// A click on CORRECTED over boxes that hold values asks before it empties
// them: Yes empties them and marks the return, No marks it and keeps them;
// a new return typed into and a stored one opened ask alike, and one with
// nothing typed is marked without a question.
TEST_P(ScreenTableTest, CorrectedOverBoxesHoldingValuesAsksBeforeItEmptiesThem) {
  const formtable::Box *corrected = Def().BoxOf(QStringLiteral("CORRECTED"));
  if (!corrected || corrected->group == Group::Hidden) GTEST_SKIP() << "the form has no CORRECTED mark";
  const QString question = QStringLiteral("marking it CORRECTED empties its boxes");
  QLineEdit *mark = BoxOf(*corrected);
  const auto click = [&] {
    QTest::mouseClick(mark, Qt::LeftButton);
    settle();
  };
  SaveReturnOf(kAnn);
  PickUpper(kBob);
  click();
  EXPECT_EQ(mark->text(), "X") << "nothing typed: marked without a question";

  const struct {
    const char *name;
    bool stored;  // the return opened from the lower list, else typed anew
    int answer;
  } cases[] = {
      {"typed, emptied", false, prompt::Yes},
      {"typed, kept", false, prompt::No},
      {"stored, emptied", true, prompt::Yes},
      {"stored, kept", true, prompt::No},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString tin = c.stored ? kAnn : kBob;
    screen_->Clear();
    ChoosePayer();
    if (c.stored) {
      PickLower(kAnn);
    } else {
      PickUpper(kBob);
      TypeData(0);
    }
    ASSERT_EQ(FirstDataBox()->text(), Value(0).shown);
    ASSERT_EQ(mark->text(), "");
    prompts_->message(question, c.answer);
    click();
    prompts_->verifyDone();
    EXPECT_EQ(mark->text(), "X") << "marked either way";
    EXPECT_EQ(TinBox()->text(), tin) << "the recipient stays";
    EXPECT_EQ(FirstDataBox()->text(), c.answer == prompt::Yes ? QString() : Value(0).shown);
    EXPECT_TRUE(screen_->Document().dirty);
    if (c.answer == prompt::Yes) continue;
    // Kept, the return saves as shown, marked.
    Save();
    prompts_->verifyDone();
    EXPECT_EQ(Stored(QStringLiteral("CORRECTED"), tin), "X");
    EXPECT_EQ(Stored(FirstData().column, tin), Value(0).stored);
  }
}

// A pick in the upper list while a return opened from the lower list holds
// unsaved edits, the question answered "stay": the return stays on the
// screen, and so do the lists and the commands (Update still updates it).
TEST_P(ScreenTableTest, StayingWithUnsavedEditsLeavesTheListsOnTheReturnShown) {
  SaveReturnOf(kAnn);
  PickLower(kAnn);
  RowListView *lower = w_->lstFinishedW2();
  const int ann = static_cast<int>(selectionclicks::Tins(lower).indexOf(kAnn));
  ASSERT_EQ(lower->currentRow(), ann);
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  QLineEdit *box = FirstDataBox();
  box->clear();
  TypeInto(box, Value(1).typed);
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::Yes);
  PickUpper(kBob);
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 1) << "Ann's return stays on the screen";
  EXPECT_EQ(box->text(), Value(1).shown);
  EXPECT_EQ(lower->currentRow(), ann);
  EXPECT_TRUE(lower->isRowSelected(ann));
  EXPECT_EQ(w_->lstEmployee()->selectionModel()->selectedRows().size(), 0) << "Bob is not marked";
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");
  // Answered "go on", the question is not asked again and Bob is shown.
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::No);
  PickUpper(kBob);
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 2) << "Bob is shown";
  EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored) << "Ann's edit was let go";
}

// Another payer picked in the payer box with edits unsaved, answered
// "stay": the next Save saves the return shown, without asking again.
TEST_P(ScreenTableTest, AfterStayingOnAPayerSwitchTheNextSaveSaves) {
  testrows::AddPayer(2, {{"NAME", "Beta Co"}, {"COMP_ID", "12-3456782"}, {"OFFICECODE", "BET"}});
  // The form opened again lists him.
  OpenFromMenu(Code());
  w_ = frmDataList::Loaded();
  ASSERT_NE(w_, nullptr);
  screen_ = w_->Screen();
  ChoosePayer();
  PickUpper(kAnn);
  TypeData(0);
  QComboBox *payer = w_->cboCompany();
  const int beta = payer->findText(QStringLiteral("Beta"), Qt::MatchContains);
  ASSERT_GE(beta, 0);
  prompts_->message(QStringLiteral("You have unsaved data"), prompt::Yes);
  payer->setCurrentIndex(beta);
  emit payer->activated(beta);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 1) << "Ann's return stays on the screen";
  EXPECT_EQ(main_->Context()->payer(), 1) << "Acme stays in work";
  // A click on the payer box opens his list, asking nothing: nothing new is
  // unsaved since the answer.
  QTest::mouseClick(payer->lineEdit(), Qt::LeftButton);
  settle();
  payer->hidePopup();
  settle();
  EXPECT_EQ(payer->currentData().toLongLong(), 1) << "the payer box holds the payer in work";
  EXPECT_EQ(screen_->Document().key.persId, 1);
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Returns(kAnn), 1) << "saved at once";
}

// A new return begun by a pick in the upper list and typed into is left
// only past the question asked of an edited filed return, whichever way it
// is left: a pick in the lower list (a filed return opened) or in the upper
// one, Close, another form from the Tax Forms menu. Staying keeps the new
// return with what was typed and both lists as they were; going on makes
// the pick and stores nothing typed. Nothing typed, no question is asked.
TEST_P(ScreenTableTest, LeavingATypedNewReturnAsksAboutItsUnsavedData) {
  testrows::AddPayee(1, 3,
                     {{"SSN", kDee}, {"FNAME", "Dee"}, {"LNAME", "Dunn"}, {"ADDRESS1", "7 Oak Ave"}, {"CITY", "Dover"},
                      {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  SaveReturnOf(kAnn);
  RowListView *upper = w_->lstEmployee(), *lower = w_->lstFinishedW2();
  const QString question = UnsavedQuestion(QStringLiteral("Save"));

  // Nothing typed: Ann's filed return opens at once.
  PickUpper(kBob);
  ASSERT_EQ(screen_->Document().key.persId, 2);
  PickLower(kAnn);
  ASSERT_EQ(screen_->Document().key.persId, 1) << "a new return with nothing typed is left without a word";

  // Bob picked afresh in the upper list and his new return typed into;
  // what the screen and the lists then show.
  QLineEdit *box = nullptr;
  const auto shown = [&] {
    return std::tuple{screen_->Document().key.persId, box->text(), ListMarks(upper), ListMarks(lower),
                      w_->cmdSave()->text(), w_->lblIndex()};
  };
  const auto typeBobsReturn = [&] {
    screen_->Clear();
    ChoosePayer();
    PickUpper(kBob);
    box = FirstDataBox();
    TypeInto(box, Value(2).typed);
    EXPECT_TRUE(screen_->Document().dirty);
    const int bob = static_cast<int>(selectionclicks::Tins(upper).indexOf(kBob));
    EXPECT_EQ(std::get<2>(shown()), std::tuple(bob, QList<int>{bob})) << "Bob is marked";
    return shown();
  };

  const std::vector<std::string> types = RegisteredReturnTypes();
  const auto at = std::find(types.begin(), types.end(), GetParam());
  const QString next = QString::fromStdString(at + 1 == types.end() ? types.front() : *(at + 1));
  const struct {
    const char *name;
    std::function<void()> leave;
  } ways[] = {
      {"a pick in the lower list", [&] { PickLower(kAnn); }},
      {"a pick in the upper list", [&] { PickUpper(kDee); }},
      {"Close", [&] {
         Click(Screen()->findChild<QPushButton *>(QStringLiteral("cmdClose")));
         settle();
       }},
      {"the Tax Forms menu", [&] { OpenFromMenu(next); }},
  };
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    const auto before = typeBobsReturn();
    prompts_->message(question, prompt::Yes);
    way.leave();
    prompts_->verifyDone();
    ASSERT_EQ(frmDataList::Loaded(), w_) << "the screen stays";
    EXPECT_EQ(shown(), before) << "the new return and both lists stay as they were";
    EXPECT_EQ(Returns(kBob), 0);
  }

  // Going on: Ann's filed return opens, nothing of Bob's is stored.
  typeBobsReturn();
  prompts_->message(question, prompt::No);
  PickLower(kAnn);
  prompts_->verifyDone();
  EXPECT_EQ(screen_->Document().key.persId, 1) << "Ann's return is shown";
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
  const int ann = static_cast<int>(selectionclicks::Tins(lower).indexOf(kAnn));
  EXPECT_EQ(lower->currentRow(), ann);
  EXPECT_TRUE(lower->isRowSelected(ann));
  EXPECT_EQ(upper->selectionModel()->selectedRows().size(), 0) << "Bob is not marked";
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");
  EXPECT_EQ(Returns(kBob), 0) << "nothing typed is stored";
}

// A search of the selection window that finds one entry picks it; one that
// finds several lists them alone and empties the screen. With unsaved edits
// on the screen the question is asked once, worded as leaving the return
// any other way is (Save for a new return, Update for a filed one), and its
// answer is the pick's: staying keeps the return as typed with both lists as
// they were; going on shows what was found and stores nothing typed.
TEST_P(ScreenTableTest, ASearchWithUnsavedEditsAsksOnceAndThePickTakesTheAnswer) {
  AddTheDunns();
  SaveReturnOf(kAnn);
  RowListView *upper = w_->lstEmployee(), *lower = w_->lstFinishedW2();
  QLineEdit *box = nullptr;
  const auto shown = [&] {
    return std::tuple{screen_->Document().key.persId, box->text(), ListMarks(upper), ListMarks(lower),
                      w_->cmdSave()->text()};
  };
  const struct {
    const char *name;
    bool filed;  // Ann's filed return edited (else Bob's new one typed)
    const char *search;
    bool top;
    QString found;  // the one entry found; empty: the two Dunns
    int foundPersId;
    const char *action;
  } cases[] = {
      {"a new return, one match in the upper list", false, "Dee", true, kDee, 3, "Save"},
      {"a new return, one match in the lower list", false, "Able", false, kAnn, 1, "Save"},
      {"a new return, two matches", false, "Dunn", true, {}, 0, "Save"},
      {"a filed return, one match in the upper list", true, "Dee", true, kDee, 3, "Update"},
      {"a filed return, two matches", true, "Dunn", true, {}, 0, "Update"},
  };
  for (const auto &c : cases)
    for (const int answer : {prompt::Yes, prompt::No}) {
      SCOPED_TRACE(std::string(c.name) + (answer == prompt::Yes ? ", staying" : ", going on"));
      screen_->Clear();
      ChoosePayer();
      if (c.filed) {
        PickLower(kAnn);
        box = FirstDataBox();
        box->clear();
        TypeInto(box, Value(1).typed);
      } else {
        PickUpper(kBob);
        box = FirstDataBox();
        TypeInto(box, Value(2).typed);
      }
      ASSERT_TRUE(screen_->Document().dirty);
      const auto before = shown();

      const size_t told = prompts_->seen().size();
      prompts_->message(UnsavedQuestion(QLatin1String(c.action)), answer);
      Search(c.search, c.top);
      prompts_->verifyDone();
      EXPECT_EQ(prompts_->seen().size(), told + 1) << "the question is asked once";
      if (answer == prompt::Yes) {
        EXPECT_EQ(shown(), before) << "the return and both lists stay as they were";
      } else if (c.found.isEmpty()) {
        EXPECT_EQ(selectionclicks::Tins(upper), (QStringList{kDee, kDon})) << "the Dunns alone are listed";
        EXPECT_FALSE(screen_->Document().dirty) << "the screen is emptied";
        EXPECT_EQ(box->text(), "");
      } else {
        RowListView *list = c.top ? upper : lower;
        const int found = static_cast<int>(selectionclicks::Tins(list).indexOf(c.found));
        EXPECT_EQ(list->currentRow(), found) << "the entry found is picked";
        EXPECT_TRUE(list->isRowSelected(found));
        EXPECT_EQ(screen_->Document().key.persId, c.foundPersId) << "and shown";
      }
      EXPECT_EQ(Returns(kBob), 0) << "nothing typed is stored";
      EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored) << "Ann's return is as filed";
    }
}

// A search that empties the screen (it finds nothing, or several that it
// lists alone) leaves the window as a payer's fresh choice does: Save
// offered, nothing to delete or undelete until a return is picked, and the
// screen's void mark asks for a pick. The return shown before stays as
// filed, whatever was typed over it or clicked after.
TEST_P(ScreenTableTest, ASearchThatEmptiesTheScreenLeavesNothingToDelete) {
  AddTheDunns();
  SaveReturnOf(kAnn);
  const auto buttons = [&] {
    const auto state = [](QPushButton *b) { return std::pair{b->text(), b->isEnabled()}; };
    return std::tuple{state(w_->cmdSave()), state(w_->cmdDelete()), state(w_->cmdNew())};
  };
  ChoosePayer();
  const auto fresh = buttons();
  ASSERT_FALSE(std::get<1>(fresh).second) << "a payer's fresh choice has nothing to delete";
  const QString filedVoid = Stored(QStringLiteral("VOID"), kAnn);
  const struct {
    const char *name;
    bool edited;   // Ann's filed return typed over (else shown as filed)
    bool deleted;  // Ann's return deleted first, its Undelete offered
    const char *search;
  } cases[] = {
      {"an edited return, nothing found", true, false, "Zed"},
      {"an edited return, several found", true, false, "Dunn"},
      {"a return as filed, nothing found", false, false, "Zed"},
      {"a deleted return, nothing found", false, true, "Zed"},  // last: it leaves the return void
  };
  for (const auto &c : cases) {
    if (c.deleted && !HasVoidMark()) continue;
    SCOPED_TRACE(c.name);
    ChoosePayer();
    PickLower(kAnn);
    ASSERT_TRUE(w_->cmdDelete()->isEnabled()) << "the filed return shown can be deleted";
    if (c.deleted) {
      prompts_->message("Are you sure you want to delete", prompt::Yes);
      Click(w_->cmdDelete());
      settle();
      ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
    }
    if (c.edited) {
      QLineEdit *box = FirstDataBox();
      box->clear();
      TypeInto(box, Value(1).typed);
      ASSERT_TRUE(screen_->Document().dirty);
      prompts_->message(UnsavedQuestion(QStringLiteral("Update")), prompt::No);
    }
    Search(c.search);
    prompts_->verifyDone();
    ASSERT_EQ(FirstDataBox()->text(), "") << "the screen is emptied";
    EXPECT_EQ(buttons(), fresh);
    if (HasVoidMark()) {
      // A form whose Delete clears the switch lists a deleted return's
      // recipient up there, leaving no filed return to pick.
      if (w_->lstFinishedW2()->count() > 0)
        prompts_->message("Please select a payee/recipient before deleting its tax record.");
      QTest::mouseClick(VoidBox(), Qt::LeftButton);
      settle();
      prompts_->verifyDone();
      EXPECT_EQ(Returns(kAnn), 1);
      EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), c.deleted ? QStringLiteral("X") : filedVoid);
    }
    EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored) << "Ann's return is as filed";
  }
}

// The payee screen opened from a typed new return asks about its unsaved
// data first; answered "go on", the payee saved there is looked up in the
// lists without the question asked again, and his return starts afresh
// with nothing typed stored.
TEST_P(ScreenTableTest, ThePayeeScreensLookUpAfterATypedReturnAsksNothingMore) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  PickUpper(kBob);
  TypeData(0);
  ASSERT_TRUE(screen_->Document().dirty);
  QString opened;
  QTimer::singleShot(0, [&opened] {
    auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    if (!screen) return;
    opened = screen->txtFName->text();
    payeetyping::Type(screen->txtAddress1, QStringLiteral("99 New Rd"));
    payeetyping::Click(screen->cmdSave);
    if (screen->isVisible()) screen->reject();
  });
  const size_t told = prompts_->seen().size();
  prompts_->message(UnsavedQuestion(QStringLiteral("Save")), prompt::No)
      .message(payees_ui::kMsgSavedForForms.left(40));
  QTest::mouseClick(BoxOf(RowOf(Source::Address)), Qt::LeftButton);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), told + 2) << "the question is asked once";
  EXPECT_EQ(opened, "Bob");
  EXPECT_EQ(screen_->Document().key.persId, 2) << "Bob's return is shown";
  EXPECT_TRUE(BoxOf(RowOf(Source::Address))->text().startsWith(QLatin1String("99 New Rd")));
  EXPECT_EQ(FirstDataBox()->text(), "");
  EXPECT_EQ(Returns(kBob), 0) << "nothing typed is stored";
}

// The forms' own rules of single boxes, each told as its box is left and
// applied again at Save.
TEST_P(ScreenTableTest, AFormsOwnBoxRuleIsRefusedAtSaveToo) {
  struct Own {
    const char *code, *box, *typed, *said;  // typed: empty, the box's stored value emptied, the box entered
  };
  const Own own[] = {
      {"5498", "txt13b", "2015", "Please enter a correct year."},
      {"5498", "txt14b", "q", "Please enter valid code of QR or DD."},
      {"5498", "txt15b", "ha", "Code H cannot be present with any other codes."},
      {"1099G", "txtBox2", "1900", "Please enter a correct year in Box 3."},
      {"W2", "txtEmp_City", "", "Please enter a valid City, State and ZIP code."},
      {"W2G", "txtDate", "01012099", "The year in Box 2 cannot be greater than current year."},
      {"W2G", "txtDate", "01011900", "Please enter a valid date"},
      {"1099A", "txtDate", "01012099", "The year in Box 1 cannot be greater than current year."},
      {"1099R", "txt9aPercent", "150", "Please enter correct percentage."},
      {"1099LTC", "txtDate", "01011900", "Please enter a valid date in \"Date certified\" - XX/XX/XXXX."},
      {"W2C", "txt15_State1B", "QQ", "Please select a proper state."},
  };
  QWidget *top = ActiveTop();
  ASSERT_TRUE(top);
  bool any = false;
  for (const Own &o : own) {
    if (Code() != QLatin1String(o.code)) continue;
    if (!any) SaveReturnOf(kAnn);
    any = true;
    const formtable::Box *b = nullptr;
    for (const formtable::Box &row : Def().boxes)
      if (row.name == QLatin1String(o.box)) b = &row;
    ASSERT_NE(b, nullptr) << o.box;
    const QString typed = QLatin1String(o.typed);
    const RefusedCase c{o.box, b, true, typed, {}, o.said, typed.isEmpty()};
    ExpectRefusedAtLeaveAndAtSave(c);
    if (HasFatalFailure()) return;
  }
  if (!any) GTEST_SKIP() << "no rule of the form's own on a single box";
}

// Half a state line, a number without its code or a code without its
// number, is named as the number box is left by the Save click: the save
// that follows refuses the line without naming it again, the user is sent
// back to the number box and nothing is stored; a later Save names it.
TEST_P(ScreenTableTest, HalfAStateLineIsNamedOnceWhenSaveLeavesIt) {
  if (!PairsStateLines()) GTEST_SKIP() << "the form does not pair its state lines";
  QWidget *top = ActiveTop();
  ASSERT_TRUE(top);
  const formtable::Box *state = FirstStateLine(false), *number = FirstStateLine(true);
  ASSERT_TRUE(state && number) << "the form's first state line";
  SaveReturnOf(kAnn);
  const RefusedCase cases[] = {
      {"a number without its code, new return", number, false, QStringLiteral("77"), {}, "State"},
      {"a code without its number, stored return", number, true, {}, {}, "State", true, state, QStringLiteral("ny")},
  };
  for (const RefusedCase &c : cases) {
    ExpectRefusedAtLeaveAndAtSave(c);
    if (HasFatalFailure()) return;
  }
}

// A click on another payee that leaves a box whose notice only warns (half
// a state line; the box keeps nothing back) picks that payee once the
// notice is answered: one click is enough. Unsaved edits of the return
// shown are asked about first, as for any pick.
TEST_P(ScreenTableTest, APickPastAWarningIsMadeByTheOneClick) {
  if (!PairsStateLines()) GTEST_SKIP() << "the form does not pair its state lines";
  QWidget *top = ActiveTop();
  ASSERT_TRUE(top);
  const formtable::Box *state = FirstStateLine(false), *number = FirstStateLine(true);
  ASSERT_TRUE(state && number) << "the form's first state line";
  SaveReturnOf(kAnn);
  // Ann's return stored with a number and no code.
  Exec(QStringLiteral("UPDATE %1 SET %2 = '', %3 = '77' WHERE COMPFEDID = 1 AND %4 = ?")
           .arg(Def().table(), sql::quoteIdentifier(state->column), sql::quoteIdentifier(number->column),
                sql::quoteIdentifier(TinColumn())),
       {kAnn});
  const struct {
    const char *name;
    bool bobStored;  // Bob is in the lower list (else in the upper one)
    bool edited;     // the number typed again (else only entered): Leave is asked first
  } cases[] = {{"Bob in the upper list, the return as stored", false, false},
               {"Bob in the lower list, the number typed", true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bobStored) SaveReturnOf(kBob);
    RowListView *other = c.bobStored ? w_->lstFinishedW2() : w_->lstEmployee();
    if (c.bobStored)
      PickLower(kBob);
    else
      PickUpper(kBob);
    PickLower(kAnn);
    ASSERT_EQ(screen_->Document().key.persId, 1);
    QLineEdit *box = BoxOf(*number);
    ASSERT_EQ(box->text(), "77");
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (c.edited) {
      box->selectAll();
      QTest::keyClicks(box, QStringLiteral("78"));
      ASSERT_TRUE(screen_->Document().dirty);
    }
    const int bob = static_cast<int>(selectionclicks::Tins(other).indexOf(kBob));
    ASSERT_GE(bob, 0);
    const QPoint at = other->visualRect(other->model()->index(bob, 0)).center();
    prompts_->message(QStringLiteral("State")).whileShown([other, at] {
      QTest::mouseRelease(other->viewport(), Qt::LeftButton, {}, at);
      QApplication::setActiveWindow(nullptr);
    });
    if (c.edited) prompts_->message(QStringLiteral("You have unsaved data"), prompt::No);
    const size_t told = prompts_->seen().size();
    QTest::mousePress(other->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(top);
    settle();
    prompts_->verifyDone();
    EXPECT_EQ(prompts_->seen().size(), told + (c.edited ? 2 : 1)) << "the notice is shown once";
    EXPECT_EQ(screen_->Document().key.persId, 2) << "Bob is shown";
    EXPECT_EQ(other->currentRow(), bob);
    EXPECT_TRUE(other->isRowSelected(bob));
    EXPECT_EQ(Stored(number->column, kAnn), "77") << "Ann's return as stored";
  }
}

// A recipient's record holds names, a suffix and an account number longer
// than the screen's boxes take when typed: picked, his return shows them
// whole and stores them whole, saying nothing of a cut; opened again and
// saved unchanged, it still holds them whole. A box's limit binds what is
// typed.
TEST_P(ScreenTableTest, ARecipientsLongValuesAreShownAndSavedWhole) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  const QString first = QStringLiteral("Bartholomew-Alexander-Maximilian-Johnson"),
                last = QStringLiteral("Fitzgerald-Worthington-Smythe-Abernathys"), suffix = QStringLiteral("III"),
                account = QStringLiteral("EMP-1010-2020-3030-4040-5050");
  ASSERT_EQ(first.size(), 40);
  ASSERT_EQ(last.size(), 40);
  Exec(QStringLiteral("UPDATE PERSON SET FNAME = ?, LNAME = ?, SUFFIX = ?, ControlID = ?, Comp_ID = '12-3456781' "
                      "WHERE CompanyID = 1 AND PersID = 1"),
       {first, last, suffix, account});
  ChoosePayer();
  struct Held {
    Source source;
    QString value;
  };
  std::vector<std::pair<const formtable::Box *, QString>> boxes;
  for (const Held &h : {Held{Source::FName, first}, Held{Source::LName, last}, Held{Source::Suffix, suffix},
                        Held{Source::Acct, account}})
    for (const formtable::Box &b : Def().boxes)
      if (b.source == h.source && BoxOf(b)) boxes.emplace_back(&b, h.value);
  bool longer = false;
  for (const auto &[b, value] : boxes) longer = longer || (b->maxLength > 0 && value.size() > b->maxLength);
  if (!longer) GTEST_SKIP() << "no box of the recipient's shorter than his values";
  PickUpper(kAnn);
  prompts_->verifyDone();
  for (const auto &[b, value] : boxes)
    EXPECT_EQ(BoxOf(*b)->text(), value) << b->column.toStdString() << " shows " << BoxOf(*b)->text().toStdString();
  EXPECT_FALSE(screen_->Document().dirty) << "the recipient's record is no edit";
  TypeData(0);
  Save();
  ASSERT_EQ(Returns(kAnn), 1);
  for (const auto &[b, value] : boxes) EXPECT_EQ(Stored(b->column, kAnn), value) << b->column.toStdString();
  // Opened again and saved unchanged.
  PickUpper(kBob);
  PickLower(kAnn);
  for (const auto &[b, value] : boxes) EXPECT_EQ(BoxOf(*b)->text(), value) << b->column.toStdString();
  Save();
  prompts_->verifyDone();
  for (const auto &[b, value] : boxes) EXPECT_EQ(Stored(b->column, kAnn), value) << b->column.toStdString();
}

// A write the file does not take (a full disk) is no save: the stored
// return stays as it was, the screen shows it with what the user typed and
// counts as edited (Close asks), the status line says nothing was added,
// updated or deleted, and no void mark shows that the file does not hold;
// the next save, once the file takes writes, stores what was typed. Each
// failed command is told in one message that names the cause, even when
// it is the first write the open file refuses.
TEST_P(ScreenTableTest, AWriteTheFileDoesNotTakeLeavesTheScreenAsTypedAndEdited) {
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  auto *entry = EntryScreen::Of(screen_);
  ASSERT_NE(entry, nullptr);
  QLabel *status = entry->lblRecordUpdated();
  const QString column = FirstData().column;
  // The file opened afresh for each command, that its refusal is the first.
  const auto failing = [this](auto &&act, const char *failed, const char *asked = nullptr) {
    DBObj::Instance().CloseDB();
    openDatabase();
    FailingWrites full(databasePath(), SQLITE_FULL);
    if (asked)
      prompts_->message(QLatin1String(asked), prompt::Yes);
    else
      AnswerCompletion();
    prompts_->message(QLatin1String(failed) + QStringLiteral(": the disk is full."));
    act();
    prompts_->verifyDone();
  };
  const auto closeAsks = [this] {
    prompts_->message("You have unsaved data.", prompt::Yes);
    Click(Screen()->findChild<QPushButton *>(QStringLiteral("cmdClose")));
    settle();
    prompts_->verifyDone();
    ASSERT_NE(frmDataList::Loaded(), nullptr) << "the user stayed";
  };
  const auto saysNothingDone = [status] {
    EXPECT_TRUE(status->isHidden() || !status->text().contains(QLatin1String("form")))
        << status->text().toStdString();
  };

  {
    SCOPED_TRACE("a new recipient's first return");
    PickUpper(kAnn);
    TypeData(0);
    failing([this] { ClickSave(); }, "could not be saved");
    EXPECT_EQ(Returns(kAnn), 0);
    saysNothingDone();
    EXPECT_EQ(TinBox()->text(), kAnn);
    EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
    EXPECT_TRUE(screen_->Document().dirty);
    closeAsks();
    Save();
    ASSERT_EQ(Returns(kAnn), 1) << "saved once the file takes writes";
    EXPECT_EQ(Stored(column, kAnn), Value(0).stored);
  }
  {
    SCOPED_TRACE("an update");
    PickUpper(kBob);
    PickLower(kAnn);
    QLineEdit *box = FirstDataBox();
    box->clear();
    TypeInto(box, Value(1).typed);
    failing([this] { ClickSave(); }, "could not be saved");
    EXPECT_EQ(Stored(column, kAnn), Value(0).stored);
    saysNothingDone();
    EXPECT_EQ(box->text(), Value(1).shown);
    EXPECT_TRUE(screen_->Document().dirty);
    closeAsks();
    Save();
    EXPECT_EQ(Stored(column, kAnn), Value(1).stored);
  }
  if (!Def().newQuestion.isEmpty()) {
    SCOPED_TRACE("a further return of the recipient");
    PickUpper(kBob);
    PickLower(kAnn);
    prompts_->message(Def().newQuestion, prompt::Yes);
    Click(w_->cmdNew());
    settle();
    TypeData(2);
    failing([this] { ClickSave(); }, "could not be saved");
    EXPECT_EQ(Returns(kAnn), 1);
    saysNothingDone();
    EXPECT_EQ(FirstDataBox()->text(), Value(2).shown);
    EXPECT_TRUE(screen_->Document().dirty);
    EXPECT_FALSE(Screen()->findChild<QPushButton *>(QStringLiteral("cmdClose"))->isEnabled())
        << "Close stays off while the return is being entered";
    Save();
    EXPECT_EQ(Returns(kAnn), 2) << "the further return saved once the file takes writes";
    EXPECT_EQ(Stored(column, kAnn, QStringLiteral("2")), Value(2).stored);
    EXPECT_EQ(Stored(column, kAnn), Value(1).stored) << "the first stays";
  }
  if (HasVoidMark()) {
    SCOPED_TRACE("a delete");
    PickUpper(kBob);
    PickLower(kAnn);
    QLineEdit *box = FirstDataBox();
    box->clear();
    TypeInto(box, Value(3).typed);
    failing(
        [this] {
          QTest::mouseClick(VoidBox(), Qt::LeftButton);
          settle();
        },
        "could not be deleted", "Are you sure you want to delete");
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "");
    EXPECT_EQ(VoidBox()->text(), "") << "no void mark the file does not hold";
    EXPECT_FALSE(status->text().contains(QLatin1String("deleted"))) << status->text().toStdString();
    EXPECT_EQ(box->text(), Value(3).shown) << "what was typed stays";
    EXPECT_TRUE(screen_->Document().dirty);
    EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
    closeAsks();
    Save();
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "") << "the update stores no void mark";
    EXPECT_EQ(Stored(column, kAnn), Value(3).stored);
  }
  if (HasVoidMark()) {
    SCOPED_TRACE("an undelete");
    PickUpper(kBob);
    PickLower(kAnn);
    prompts_->message("Are you sure you want to delete", prompt::Yes);
    QTest::mouseClick(VoidBox(), Qt::LeftButton);
    settle();
    prompts_->verifyDone();
    ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
    failing(
        [this] {
          QTest::mouseClick(VoidBox(), Qt::LeftButton);
          settle();
        },
        "could not be restored");
    EXPECT_EQ(Stored(QStringLiteral("VOID"), kAnn), "X");
    EXPECT_EQ(VoidBox()->text(), "X") << "the return is still void";
    EXPECT_EQ(w_->cmdDelete()->text(), "Undelete");
  }
}

// Every command that replaces the screen goes one road off it: with typed
// values on the screen, Print, Import and Reports ask once, and "stay"
// stops the command there, the screen and its lists as they were. Nor does
// another window's write of the payer's returns empty what is typed.
TEST_P(ScreenTableTest, CommandsThatReplaceTheScreenAskOnceAndStayOnStay) {
  PickUpper(kAnn);
  TypeData(0);
  const auto typedStays = [this] {
    ASSERT_EQ(frmDataList::Loaded(), w_) << "the selection window stays";
    EXPECT_TRUE(Screen()->isVisible());
    EXPECT_EQ(TinBox()->text(), kAnn);
    EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
    EXPECT_TRUE(screen_->Document().dirty);
    EXPECT_EQ(std::get<0>(ListMarks(w_->lstEmployee())), static_cast<int>(selectionclicks::Tins(w_->lstEmployee()).indexOf(kAnn)));
  };
  const struct {
    const char *command, *window;
  } commands[] = {{"mnuTaxPrint", "frmTaxPrint"},
                  {"mnuImportCurrentYear", "frmDataImportPrep"},
                  {"mnuPayerInfo", "frmPrintCriteria"},
                  {"mnuMasterFiles", "frmMasterPayers"}};
  for (const auto &c : commands) {
    SCOPED_TRACE(c.command);
    const size_t before = prompts_->seen().size();
    prompts_->message("You have unsaved data.", prompt::Yes);
    main_->MenuItem(c.command)->trigger();
    settle();
    prompts_->verifyDone();
    EXPECT_EQ(prompts_->seen().size(), before + 1) << "asked once";
    EXPECT_EQ(dialogs::FindWindow(QLatin1String(c.window)), nullptr) << "the command stopped at the stay";
    typedStays();
  }
  {
    SCOPED_TRACE("the payer's returns written elsewhere (an import)");
    work::records().returnsWritten(1, Code());
    settle();
    typedStays();
  }
}

// A list refill the file refuses (a full disk under the work table the
// upper list is read through) says what failed, and the lists, the pick
// and the return shown stay as they were.
TEST_P(ScreenTableTest, ARefillTheFileRefusesLeavesListsAndScreenAsTheyWere) {
  if (Def().byPersId) GTEST_SKIP() << "the W-2c's lists are read with no work table";
  SaveReturnOf(kAnn);
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  ChoosePayer();
  PickLower(kAnn);
  ASSERT_EQ(TinBox()->text(), kAnn);
  const QStringList upper = selectionclicks::Tins(w_->lstEmployee());
  const QStringList lower = selectionclicks::Tins(w_->lstFinishedW2());
  const QString counts = w_->pnlCount1()->text() + w_->pnlCount2()->text();
  ASSERT_FALSE(lower.isEmpty());
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message("The recipient lists could not be read again: the disk is full.");
    Search("Bob");
    prompts_->verifyDone();
  }
  EXPECT_EQ(selectionclicks::Tins(w_->lstEmployee()), upper);
  EXPECT_EQ(selectionclicks::Tins(w_->lstFinishedW2()), lower);
  EXPECT_EQ(w_->pnlCount1()->text() + w_->pnlCount2()->text(), counts);
  EXPECT_EQ(std::get<0>(ListMarks(w_->lstFinishedW2())), static_cast<int>(selectionclicks::Tins(w_->lstFinishedW2()).indexOf(kAnn)));
  EXPECT_EQ(TinBox()->text(), kAnn) << "the return shown stays";
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
  Search("Bob");
  EXPECT_EQ(TinBox()->text(), kBob) << "the search goes on once the file takes writes";
}

// The form selector replaces the transaction shown: its unsaved edits are
// asked about first; staying keeps them and the selector names the
// transaction shown, letting them go shows the one chosen.
TEST_P(ScreenTableTest, TheFormSelectorAsksBeforeItDropsUnsavedEdits) {
  if (Def().newQuestion.isEmpty()) GTEST_SKIP() << "one return per recipient";
  StartSecondReturnOf(kBob);
  TypeData(1);
  Save();
  ASSERT_EQ(Returns(kBob), 2);
  PickUpper(kAnn);
  PickLower(kBob);
  auto *selector = Screen()->findChild<QComboBox *>(QStringLiteral("cboAmount"));
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->count(), 2);
  ASSERT_EQ(FirstDataBox()->text(), Value(0).shown);
  QLineEdit *box = FirstDataBox();
  box->clear();
  TypeInto(box, Value(2).typed);
  const auto choose = [&](int answer) {
    prompts_->message("You have unsaved data.", answer);
    selector->setCurrentIndex(1);
    emit selector->activated(1);
    settle();
    prompts_->verifyDone();
  };
  choose(prompt::Yes);
  EXPECT_EQ(box->text(), Value(2).shown) << "staying keeps what was typed";
  EXPECT_EQ(selector->currentIndex(), 0) << "the selector names the transaction shown";
  EXPECT_TRUE(screen_->Document().dirty);
  choose(prompt::No);
  EXPECT_EQ(box->text(), Value(1).shown) << "the second transaction shown";
  EXPECT_EQ(Stored(FirstData().column, kBob), Value(0).stored) << "nothing written";
}

// The status line says what the last commit did of the return shown: a
// save that goes on to the next recipient leaves none over his return; a
// save that stays says it until another return is shown. The window's keys
// save from inside the screen (no letter typed), Enter goes on to the next
// box, and an amount saved without its box laid out is stored in the one
// form every save stores.
TEST_P(ScreenTableTest, TheStatusLineAndTheWindowKeysFollowTheReturnShown) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the recipient is typed on the screen";
  auto *entry = EntryScreen::Of(screen_);
  ASSERT_NE(entry, nullptr);
  QLabel *status = entry->lblRecordUpdated();
  PickUpper(kAnn);
  TypeData(0);
  Save();
  ASSERT_EQ(Returns(kAnn), 1);
  ASSERT_EQ(TinBox()->text(), kBob) << "on to the next recipient";
  EXPECT_TRUE(status->isHidden()) << status->text().toStdString();

  QWidget *top = ActiveTop();
  if (!top) GTEST_SKIP() << "the platform makes no window active";
  TypeData(0);
  QLineEdit *box = FirstDataBox();
  const bool amount = FirstData().kind == Kind::Amount;
  if (amount) {
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("99"));  // not left, so not laid out
  } else {
    box->setFocus();
  }
  ASSERT_TRUE(box->hasFocus());
  AnswerCompletion();
  QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
  settle();
  ASSERT_EQ(Returns(kBob), 1) << "Alt+S saved from inside the screen";
  if (amount) {
    EXPECT_EQ(Stored(FirstData().column, kBob), "99.00");
  }
  EXPECT_FALSE(box->text().contains(QLatin1Char('s'))) << box->text().toStdString();
  EXPECT_TRUE(status->isVisible() && status->text().contains(QLatin1String(" form "))) << status->text().toStdString();
  PickLower(kAnn);
  EXPECT_TRUE(status->isHidden()) << "another return shown";

  QLineEdit *first = FirstDataBox();
  first->setFocus();
  ASSERT_TRUE(first->hasFocus());
  QTest::keyClick(first, Qt::Key_Return);
  settle();
  EXPECT_FALSE(first->hasFocus()) << "Enter goes on to the next box";
}

// A new return started for Acme and Ann, typed and saved, is stored; the
// return made current in the work context loads into a cleared screen, and
// load by its key shows it again after another payee's return.
TEST_P(ScreenWithoutSelectionTest, ANewReturnIsStartedSavedAndLoadedByItsKey) {
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));
  EXPECT_EQ(screen_->Payer(), 1) << "the payer chosen in the context";
  screen_->startNew(Payee(1));
  ASSERT_EQ(TinBox()->text(), kAnn);
  EXPECT_FALSE(screen_->ShownPayerName().isEmpty()) << "the payer shows";
  TypeData(0);
  ASSERT_TRUE(SaveShown());
  ASSERT_EQ(Returns(kAnn), 1);
  EXPECT_EQ(Stored(FirstData().column, kAnn), Value(0).stored);
  EXPECT_TRUE(Complete(kAnn));
  const ReturnKey ann{1, QStringLiteral("1")};
  EXPECT_EQ(screen_->ShownReturn(), ann);

  screen_->Clear();
  work::WorkInHandTestAccess::setCurrentReturn(*main_->Context(), ann);
  EXPECT_EQ(TinBox()->text(), kAnn) << "the current return loads";
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
  EXPECT_EQ(screen_->ShownReturn(), ann);

  screen_->startNew(Payee(2));
  ASSERT_EQ(TinBox()->text(), kBob);
  EXPECT_EQ(FirstDataBox()->text(), "");
  screen_->load(ann);
  EXPECT_EQ(TinBox()->text(), kAnn);
  EXPECT_EQ(FirstDataBox()->text(), Value(0).shown);
  EXPECT_EQ(screen_->ShownReturn(), ann);
  EXPECT_FALSE(screen_->Document().dirty);
}

// A return an import stored, with marks and a zero given, opened on its
// screen and updated unchanged: the save is not refused, and the stored
// row, its completeness, the recipient's row with his switch and the
// payer's transmittal figures stay as the import left them.
TEST_P(ScreenWithoutSelectionTest, AnImportedReturnUpdatedUnchangedStaysAsImported) {
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  QStringList row = RowWithMarks(m, QStringLiteral("234-56-7811"), QStringLiteral("Yes"));
  for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
    if (b.box->sums1096 == formtable::Sum1096::FedTax)
      if (QString *cell = CellOf(m, row, b.column); cell && cell->isEmpty()) *cell = QStringLiteral("0");
  const imports::ImportRequest request{type, *imports::LoadImportPayer(1), true, QStringLiteral("2013"), false};
  const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of({row}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(out.counts.total, 1);
  const QString select = QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1").arg(Def().table());
  const QString mark = QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1")
                           .arg(Def().finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED"), Def().table());
  const auto figures = [&] {
    return StoredRows(QStringLiteral("SELECT * FROM [1096] WHERE COMPFEDID = 1")) +
           StoredRows(QStringLiteral("SELECT * FROM W3 WHERE COMPFEDID = 1"));
  };
  const QString persId = Text(QStringLiteral("SELECT PERSID FROM %1 WHERE COMPFEDID = 1").arg(Def().table()));
  const QString recipient =
      QStringLiteral("SELECT * FROM PERSON WHERE CompanyID = 1 AND PersID = %1").arg(persId.toLongLong());
  const QStringList stored = StoredRows(select), counted = figures(), held = StoredRows(recipient);
  const QString complete = Text(mark);
  const QString idClient = Text(QStringLiteral("SELECT ID_CLIENT FROM %1 WHERE COMPFEDID = 1").arg(Def().table()));

  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));
  screen_->load(ReturnKey{persId.toLongLong(), idClient});
  ASSERT_EQ(TinBox()->text(), QStringLiteral("234-56-7811"));
  AnswerCompletion(complete == QLatin1String("X") ? prompt::Yes : prompt::No);
  ASSERT_TRUE(screen_->Verify()) << "the save is not refused";
  ASSERT_NE(screen_->Write(Writing::Update), SaveResult::NothingKept);
  EXPECT_EQ(StoredRows(select), stored);
  EXPECT_EQ(Text(mark), complete);
  EXPECT_EQ(figures(), counted);
  EXPECT_EQ(StoredRows(recipient), held) << "the recipient's switch follows the finished return";
}

// A recipient's first and last names longer than the screen's boxes take
// when typed (but within his record's 40 characters) are taken whole by the
// workbook import, as his record and the screen take them; the return
// opened on its screen and updated unchanged still holds them whole.
TEST_P(ScreenWithoutSelectionTest, AnImportedReturnKeepsTheRecipientsLongNamesWhole) {
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const QString first = QStringLiteral("Bartholomew-Alexander"), last = QStringLiteral("Fitzgerald-Worthington");
  QStringList row = RowWithMarks(m, QStringLiteral("234-56-7811"), QString());
  QString *firstCell = m.first.isEmpty() ? nullptr : CellOf(m, row, m.first);
  QString *lastCell = m.last.isEmpty() ? nullptr : CellOf(m, row, m.last);
  if (!firstCell || !lastCell) GTEST_SKIP() << "the import has no first and last name of its own";
  std::vector<const formtable::Box *> boxes;
  for (const formtable::Box &b : Def().boxes)
    if ((b.source == Source::FName || b.source == Source::LName) && b.maxLength > 0 && b.maxLength < first.size())
      boxes.push_back(&b);
  if (boxes.empty()) GTEST_SKIP() << "no name box shorter than the names";
  *firstCell = first;
  *lastCell = last;
  const imports::ImportRequest request{type, *imports::LoadImportPayer(1), true, QStringLiteral("2013"), false};
  const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of({row}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(out.counts.total, 1) << "refused: " << Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).toStdString();
  const QString persId = Text(QStringLiteral("SELECT PERSID FROM %1 WHERE COMPFEDID = 1").arg(Def().table()));
  const QString idClient = Text(QStringLiteral("SELECT ID_CLIENT FROM %1 WHERE COMPFEDID = 1").arg(Def().table()));
  const auto held = [&](const formtable::Box &b) { return b.source == Source::FName ? first : last; };
  for (const formtable::Box *b : boxes) EXPECT_EQ(Stored(b->column, QStringLiteral("234-56-7811")), held(*b));

  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));
  screen_->load(ReturnKey{persId.toLongLong(), idClient});
  for (const formtable::Box *b : boxes) EXPECT_EQ(BoxOf(*b)->text(), held(*b)) << b->column.toStdString();
  AnswerCompletion(Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1")
                            .arg(Def().finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED"),
                                 Def().table())) == QLatin1String("X")
                       ? prompt::Yes
                       : prompt::No);
  ASSERT_TRUE(screen_->Verify()) << "the save is not refused";
  ASSERT_NE(screen_->Write(Writing::Update), SaveResult::NothingKept);
  for (const formtable::Box *b : boxes)
    EXPECT_EQ(Stored(b->column, QStringLiteral("234-56-7811")), held(*b)) << b->column.toStdString();
}

// Every rule of the screen's Save is asked alike of an imported row: what
// it asks of the recipient (a TIN, a name, a street, a city line), the
// amount (none, or one alone), and each state line's pair of state and
// number and its state. A row missing or holding each part, by a workbook
// and by a text file, is refused in the words the screen refuses a stored
// return with that part with, or taken on both roads and, opened, not
// refused. A row without a TIN is refused by the import naming its column,
// as it names no recipient.
TEST_P(ScreenWithoutSelectionTest, EveryRuleOfTheSaveRefusesAlikeOnTheScreenAndAtImport) {
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const imports::ImportPayer payer = *imports::LoadImportPayer(1);
  const auto importBook = [&](const QStringList &row) {
    return imports::ImportReturnRows({type, payer, true, QStringLiteral("2013"), false}, sheetrows::Of({row}), {});
  };
  // The same row as a tab-delimited text file, laid out as the Help lays
  // one out: its fields in the template's order.
  const auto importText = [&](const QStringList &row) {
    QStringList fields;
    QStringList cells = row;
    for (const QString &name : imports::TemplateColumns(m)) {
      const QString *cell = CellOf(m, cells, name);
      fields << (cell ? *cell : QString());
    }
    QFile file(folder() + QStringLiteral("people.txt"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fields.join(u'\t').toUtf8() + '\n');
    file.close();
    return imports::ImportReturnText({type, payer, true, QStringLiteral("2013"), false}, file.fileName(),
                                     imports::TextOptions{}, {});
  };
  const auto returnOf = [&](const QString &tin) {
    return Text(QStringLiteral("SELECT PERSID || '|' || ID_CLIENT FROM %1 WHERE COMPFEDID = 1 AND %2 = ?")
                    .arg(Def().table(), sql::quoteIdentifier(TinColumn())),
                {tin});
  };
  const auto noteOf = [&](const QString &tin) {
    return Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = ? AND SSN = ?"), {type->listText, tin});
  };
  // The screen's judgement of a stored return shown: its words, empty when
  // it passes.
  const auto screenSays = [&](const work::ReturnDocument &doc) {
    prompts_->allowAny();
    screen_->Show(doc);
    settle();
    const size_t shown = prompts_->seen().size();
    const bool passed = screen_->Verify();
    QStringList said;
    for (size_t i = shown; i < prompts_->seen().size(); ++i) said << prompts_->seen()[i].text;
    EXPECT_EQ(passed, said.isEmpty()) << said.join(u'|').toStdString();
    return said.join(u'|');
  };
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));

  const QString whole = QStringLiteral("234-56-7810");
  QStringList complete = RowWithMarks(m, whole, QString());
  ASSERT_TRUE(importBook(complete).imported());
  const QString key = returnOf(whole);
  ASSERT_FALSE(key.isEmpty()) << noteOf(whole).toStdString();
  work::ReturnDocument stored;
  ASSERT_TRUE(formdata::LoadByKey(Def(), stored, 1,
                                  ReturnKey{key.section(u'|', 0, 0).toLongLong(), key.section(u'|', 1)}, {}));
  ASSERT_TRUE(screenSays(stored).isEmpty()) << "the whole return passes";

  using S = formtable::Source;
  struct Part {
    std::string name;
    QStringList cells;              // the row's cells left empty
    std::vector<S> sources;         // the stored return's boxes left empty
    std::vector<std::pair<QString, QString>> given{};  // cells given a value, the same boxes too
    const char *refused = nullptr;  // where it must be refused, words the refusal holds
    QString column{};               // the column its refusal names, where it names one
    // The stored return's boxes given a value that no import row can carry;
    // a part with such boxes is judged on the screen alone.
    std::vector<std::pair<QString, QString>> onScreenOnly{};
  };
  std::vector<Part> parts = {
      {"names", {m.first, m.middle, m.last, m.name2}, {S::FName, S::MI, S::LName, S::Name2}},
      {"street", {m.street1, m.street2}, {S::Address, S::Address2Line, S::StreetLine}},
      {"city line", {m.city, m.state, m.zip}, {S::CSZ}},
      {"TIN", {m.tin}, {S::SSN}},
  };
  // The amounts: none at all, and the first alone (a date that counts as
  // one stays: the import lists its own fault besides).
  QStringList amounts;
  for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
    if (b.box->entered && b.box->kind == Kind::Amount && CellOf(m, complete, b.column) &&
        !CellOf(m, complete, b.column)->isEmpty())
      amounts << b.column;
  if (!amounts.isEmpty()) {
    parts.push_back({"no amount", amounts, {}});
    parts.push_back({"one amount", amounts.mid(1), {}});
  }
  // A return marked void asks no amount. The import roads cannot carry a
  // void return (their templates have no VOID column, the modules fix it
  // empty), so this part is the screen's alone.
  const bool voidBox = std::any_of(Def().boxes.begin(), Def().boxes.end(), [](const formtable::Box &b) {
    return b.column.compare(QLatin1String("VOID"), Qt::CaseInsensitive) == 0;
  });
  if (voidBox)
    parts.push_back({"void, no amount", amounts, {}, {}, nullptr, {}, {{QStringLiteral("VOID"), QStringLiteral("X")}}});
  else
    std::cout << "[ SKIPPED  ] \"void, no amount\": " << Code().toStdString() << " has no VOID box to mark\n";
  // Each state line: a state without its number, a number without its
  // state, and a state the e-file records cannot code.
  const auto cellOfBox = [&](const QString &column) {
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
      if (b.box->column.compare(column, Qt::CaseInsensitive) == 0) return b.column;
    return QString();
  };
  for (std::size_t i = 0; i < Def().stateLines.size(); ++i) {
    const QString state = cellOfBox(Def().stateLines[i].state), id = cellOfBox(Def().stateLines[i].id);
    if (state.isEmpty() || id.isEmpty()) continue;
    const std::string line = " of state line " + std::to_string(i + 1);
    const char *paired = formdata::SaveRuleOf(Def().code).stateWords.isEmpty() ? nullptr : "State";
    parts.push_back({"a state without its number" + line, {id}, {}, {{state, QStringLiteral("TX")}}, paired, id});
    parts.push_back({"a number without its state" + line, {state}, {}, {{id, QStringLiteral("12-345")}}, paired, state});
    parts.push_back({"a state no record codes" + line, {}, {}, {{state, QStringLiteral("AE")}, {id, QStringLiteral("AE-1")}},
                     "holds \"AE\", which is not a state the e-file records can code", state});
    // A state the import records the number of (WY), that no other case
    // finds it recorded.
    parts.push_back({"a whole line" + line, {}, {}, {{state, QStringLiteral("wy")}, {id, QStringLiteral("12-345")}}});
  }
  // Each date box: left empty, a year after its last, one more than a
  // century back, and a text that is no date.
  for (const formtable::Box &b : Def().boxes) {
    if (!formdata::IsRuledDate(b)) continue;
    const QString date = cellOfBox(b.column);
    if (date.isEmpty()) continue;
    const std::string in = " in " + date.toStdString();
    const QString late = QStringLiteral("01/15/%1").arg(2015 + b.yearsAfter);
    parts.push_back({"no date" + in, {date}, {}, {}, nullptr, date});
    parts.push_back({"a year after its last" + in, {}, {}, {{date, late}}, "cannot be greater than current year", date});
    parts.push_back({"a century back" + in, {}, {}, {{date, QStringLiteral("01/15/1900")}}, "Please enter a valid date", date});
    parts.push_back({"no date at all" + in, {}, {}, {{date, QStringLiteral("13/45/2014")}}, "Please enter a valid date", date});
  }
  // A box's shape: the first amount box the row fills given what is no
  // amount and (where it takes none) a minus sign; each box of whole
  // numbers or decimals given a letter. (A stored amount of more than
  // cents is shown to the cent, and taken so.)
  bool amountRuled = false;
  for (const formtable::Box &b : Def().boxes) {
    const QString cell = cellOfBox(b.column);
    if (cell.isEmpty()) continue;
    const std::string in = " in " + cell.toStdString();
    if (formdata::IsRuledAmount(b) && !amountRuled) {
      amountRuled = true;
      parts.push_back({"no amount" + in, {}, {}, {{cell, QStringLiteral("12abc")}}, "This is not an amount", cell});
      if (!b.minus)
        parts.push_back({"a minus sign" + in, {}, {}, {{cell, QStringLiteral("-5")}}, "takes no negative amount", cell});
    }
    // A cell that fills another box first gives that box its value; the
    // 1099-G's year shows a stored text as its number, and takes it so.
    bool first = Code() != QLatin1String("1099G") || !b.column.startsWith(QLatin1String("BOX2AMT"));
    bool fills = false;
    for (const imports::BoxOfColumn &c : imports::BoxesOfColumns(m)) fills = fills || (c.column == cell && c.box == &b);
    first = first && fills;
    if (formdata::IsRuledText(b) && first)
      parts.push_back({"a letter" + in, {}, {}, {{cell, QStringLiteral("a")}}, "please enter digits", cell});
  }
  // Each coded amount (the W-2's box 12 lines) given without its code.
  for (const formtable::Box &b : Def().boxes) {
    if (b.codedBy.isEmpty()) continue;
    const QString amount = cellOfBox(b.column), code = cellOfBox(b.codedBy);
    if (amount.isEmpty() || code.isEmpty()) continue;
    parts.push_back({"an amount without its code in " + amount.toStdString(), {code}, {}, {{amount, QStringLiteral("120")}},
                     "holds an amount without its code", code});
  }
  int n = 0;
  for (const Part &part : parts) {
    SCOPED_TRACE(part.name);
    const bool noTin = part.cells.contains(m.tin);
    const QString tin = noTin ? QString() : QStringLiteral("234-57-%1").arg(++n, 4, 10, QLatin1Char(u'0'));
    QStringList row = RowWithMarks(m, tin, QString());
    for (const QString &cell : part.cells)
      if (QString *at = cell.isEmpty() ? nullptr : CellOf(m, row, cell)) at->clear();
    for (const auto &[cell, value] : part.given)
      if (QString *at = CellOf(m, row, cell)) *at = value;
    // The stored return missing or holding the same part, as the screen
    // shows it.
    work::ReturnDocument missing = stored;
    QStringList emptied;
    for (const formtable::Box &b : Def().boxes)
      if (std::find(part.sources.begin(), part.sources.end(), b.source) != part.sources.end()) emptied << b.column;
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
      if (part.cells.contains(b.column)) emptied << b.box->column;
    for (const QString &column : emptied) missing.setValue(column, QString());
    for (const auto &[cell, value] : part.given)
      for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
        if (b.column == cell) missing.setValue(b.box->column, b.capitals ? value.toUpper() : value);
    for (const auto &[column, value] : part.onScreenOnly) missing.setValue(column, value);
    const QString said = screenSays(missing);
    if (part.refused) {
      EXPECT_TRUE(said.contains(QLatin1String(part.refused))) << said.toStdString();
    }
    if (!part.onScreenOnly.empty()) {
      // The screen says what the type's rule of the save says of the same
      // return: a void one without an amount is taken.
      const formdata::Refused rule = formdata::SaveRefused(formdata::CheckedDocument(Def(), missing));
      EXPECT_FALSE(rule.has_value()) << rule->text().toStdString();
      EXPECT_EQ(said, QString()) << "a void return without an amount refused on the screen";
      continue;  // no import road carries it
    }

    for (const bool byText : {false, true}) {
      SCOPED_TRACE(byText ? "text file" : "workbook");
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
      const imports::ImportOutcome out = byText ? importText(row) : importBook(row);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      // A row without a TIN names no recipient to file it for, whether
      // the screen would save such a return (the 1098-T's with the
      // student's name) or not.
      if (noTin) {
        EXPECT_EQ(out.counts.total, 0);
        EXPECT_EQ(Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = ?"), {type->listText}),
                  QStringLiteral("No %1 in %2").arg(m.noun, m.tin));
        continue;
      }
      const QString taken = returnOf(tin);
      if (said.isEmpty()) {
        ASSERT_FALSE(taken.isEmpty()) << "taken on the screen, refused at import: " << noteOf(tin).toStdString();
        work::ReturnDocument doc;
        ASSERT_TRUE(formdata::LoadByKey(Def(), doc, 1,
                                        ReturnKey{taken.section(u'|', 0, 0).toLongLong(), taken.section(u'|', 1)}, {}));
        EXPECT_EQ(screenSays(doc), QString()) << "the imported return, opened, is refused";
        Exec(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = 1 AND %2 = ?")
                 .arg(Def().table(), sql::quoteIdentifier(TinColumn())),
             {tin});
      } else {
        EXPECT_TRUE(taken.isEmpty()) << "refused on the screen (" << said.toStdString() << "), taken at import"
                                     << StoredRows(QStringLiteral("SELECT * FROM %1").arg(Def().table())).join(u'\n').toStdString();
        EXPECT_TRUE(noteOf(tin).startsWith(imports::ScreenNote(said)))
            << noteOf(tin).toStdString() << " | " << said.toStdString();
        // A refusal of a state line's box names the column the row gave it in.
        if (!part.column.isEmpty()) {
          EXPECT_TRUE(noteOf(tin).endsWith(QStringLiteral(" (column %1)").arg(part.column))) << noteOf(tin).toStdString();
        }
      }
    }
  }
}

// A recipient of this year, his return stored by the import and his
// address saved on the recipient screen, whom last year's file holds with
// a part of his address missing (the state and ZIP, the city, the city of
// an address abroad, the street), taken over by the roll-over's "Replace
// with last year's": he takes last year's name (his own in other letters), keeps this year's address
// whole (last year's is not one his screen saves) and is listed once with
// why, no box of this year is emptied, the recipient screen saves him
// unchanged, his return is updated unchanged, and the payer's e-file that
// built before still builds.
TEST_P(ScreenWithoutSelectionTest, ARollOverReplacingARecipientEmptiesNothingOfThisYear) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the return keeps its own recipient";
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const imports::ImportPayer payer = *imports::LoadImportPayer(1);
  UseSampleEfileService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  ASSERT_TRUE(efile::FillSSACountry());
  // The payer's e-file of the type built: true when it builds, none for a
  // type that has none.
  const auto efileBuilds = [&]() -> std::optional<bool> {
    if (Code() == QLatin1String("W2")) return efiletexts::BuildEfw2({{1}, {}}).status.ok();
    if (!irs::FindFireForm(Code())) return std::nullopt;
    return efiletexts::BuildFire({Code(), {1}, {}}).status.ok();
  };
  const QString recipient = QStringLiteral("SELECT * FROM PERSON WHERE CompanyID = 1 AND SSN = ?");
  const auto values = [](const QString &select, const sql::Params &params) {
    QMap<QString, QString> out;
    auto row = db().GetDBHandle()->query(sql::Hold::Compared, select, params);
    if (!row->eof())
      for (int i = 0; i < row->fieldCount(); ++i) out.insert(row->fieldName(i).toUpper(), row->value(i).toString());
    return out;
  };
  const QVariantMap us{{"ADDRESS1", "40 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78704"},
                       {"COUNTRYCODE", ""}, {"PROVINCE", ""}, {"POSTALCODE", ""}, {"COUNTRYNAME", ""}};
  const QVariantMap abroad{{"ADDRESS1", "200 King St W"}, {"CITY", "Toronto"}, {"STATE", ""}, {"ZIP", ""},
                           {"COUNTRYCODE", "CA"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5V 2T6"},
                           {"COUNTRYNAME", "CANADA"}};
  const struct {
    const char *part;
    const QVariantMap &here;
    QVariantMap last;  // last year's address boxes
    const char *lacks;  // what the reason he is listed with says last year's address lacks
  } cases[] = {
      {"state and ZIP", us, {{"Address1", "9 Oak Ave"}, {"City", "Dallas"}}, "no state or ZIP code"},
      {"city", us, {{"Address1", "9 Oak Ave"}, {"State", "TX"}, {"Zip", "75201"}}, "no city"},
      {"foreign city", abroad, {{"Address1", "9 Bay St"}, {"PROVINCE", "ON"}, {"POSTALCODE", "M5J 2N8"},
                                {"COUNTRYCODE", "CA"}, {"COUNTRYNAME", "CANADA"}}, "no city"},
      {"street", us, {{"City", "Dallas"}, {"State", "TX"}, {"Zip", "75201"}}, "no street"},
  };
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.part);
    const QString tin = QStringLiteral("234-56-79%1").arg(++n, 2, 10, QLatin1Char('0'));
    const imports::ImportOutcome in =
        imports::ImportReturnRows({type, payer, true, QStringLiteral("2013"), false}, sheetrows::Of({RowWithMarks(m, tin, QString())}), {});
    ASSERT_TRUE(in.imported()) << in.FailureMessage().toStdString();
    // His address this year, saved as the recipient screen saves it.
    payees::PayeeLoad held = payees::LoadPayeeByTin(1, tin);
    ASSERT_EQ(held.status, result::Status::Ok);
    payees::PayeeRecord rec = held.record;
    for (auto [field, value] : std::initializer_list<std::pair<QString *, QString>>{
             {&rec.Address1, c.here["ADDRESS1"].toString()}, {&rec.City, c.here["CITY"].toString()},
             {&rec.State, c.here["STATE"].toString()}, {&rec.Zip, c.here["ZIP"].toString()},
             {&rec.CountryCode, c.here["COUNTRYCODE"].toString()}, {&rec.Province, c.here["PROVINCE"].toString()},
             {&rec.PostalCode, c.here["POSTALCODE"].toString()}, {&rec.CountryName, c.here["COUNTRYNAME"].toString()}})
      *field = value;
    ASSERT_FALSE(payees::CheckPayeeAddress(rec, payees::AddressCheck::Edit));
    {
      const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
      ASSERT_TRUE(payees::UpdatePayee(rec, rec.SSN, {}, {}).ok());
    }
    const QString key = Text(QStringLiteral("SELECT PERSID || '|' || ID_CLIENT FROM %1 WHERE COMPFEDID = 1 AND %2 = ?")
                                 .arg(Def().table(), sql::quoteIdentifier(TinColumn())),
                             {tin});
    const ReturnKey returnKey{key.section(u'|', 0, 0).toLongLong(), key.section(u'|', 1)};
    const QString select = QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1 AND PERSID = %2")
                               .arg(Def().table())
                               .arg(returnKey.persId);
    const std::optional<bool> builtBefore = efileBuilds();
    const QMap<QString, QString> personBefore = values(recipient, {tin}), returnBefore = values(select, {});

    // Last year's payer of Acme's TIN, holding him alone.
    auto tables = SmallPriorYear();
    for (PriorTableSpec &t : tables) {
      if (t.name == QLatin1String("Company"))
        for (QVariantList &r : t.rows)
          if (r[0].toInt() == 9) r[2] = QStringLiteral("12-3456781");
      if (t.name == QLatin1String("Person")) t.rows.clear();
    }
    // Him by his names in other letters (whatever capitals his type keeps):
    // the same person.
    QVariantMap last{{"SSN", tin}, {"CHKSSN", true}, {"LName", "DOE"}, {"FName", "ann"}, {"CompanyID", 9},
                     {"PersID", 1}};
    last.insert(c.last);
    AddPriorRow(tables, QStringLiteral("Person"), last);
    const QString path = folder() + QStringLiteral("W2013-%1.mdb").arg(n);
    ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, tables));
    rollover::LinkPreviousData(*prioryear::open(path));
    rollover::ImportRequest request;
    request.path = path;
    request.singleCompany = true;
    request.priorCompanyId = QStringLiteral("9");
    request.taxId = QStringLiteral("12-3456781");
    request.intoPayer = 1;
    request.sameRecipient = rollover::SameRecipient::Replace;
    rollover::PriorImport out;
    const auto failure = rollover::ImportPriorYear(request, {}, &out);
    rollover::DeleteW2013Data();
    ASSERT_FALSE(failure) << failure->step().toStdString() << " " << failure->detail().toStdString();
    // Last year's name is whole and taken; his address is not, and stays
    // this year's: he is replaced in part and listed once with why.
    EXPECT_EQ(out.replaced, 0);
    EXPECT_EQ(out.partly, 1) << "his name is taken, his address kept";
    EXPECT_EQ(out.kept, 0);
    ASSERT_EQ(out.refused.size(), 1u);
    EXPECT_EQ(out.refused[0].tin, tin);
    const QString reason = out.refused[0].reason;
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Kept this year's address: last year's address (")) &&
                reason.endsWith(QStringLiteral(") has ") + QLatin1String(c.lacks)))
        << reason.toStdString();

    const QMap<QString, QString> personAfter = values(recipient, {tin}), returnAfter = values(select, {});
    EXPECT_EQ(personAfter.value(QStringLiteral("LNAME")), QStringLiteral("DOE")) << "last year's name is taken";
    EXPECT_EQ(personAfter.value(QStringLiteral("FNAME")), QStringLiteral("ann")) << "last year's name is taken";
    for (const char *column : {"ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE",
                               "COUNTRYCODE", "COUNTRYNAME"}) {
      EXPECT_EQ(personAfter.value(QLatin1String(column)), personBefore.value(QLatin1String(column)))
          << "the recipient's " << column << " stays this year's";
    }
    for (const QString &column : Def().shape.streets + QStringList{Def().shape.cityLine}) {
      EXPECT_TRUE(returnBefore.contains(column.toUpper())) << column.toStdString();
      EXPECT_EQ(returnAfter.value(column.toUpper()), returnBefore.value(column.toUpper()))
          << "the return's " << column.toStdString() << " stays this year's";
    }
    for (auto v = personBefore.begin(); v != personBefore.end(); ++v) {
      if (!v.value().trimmed().isEmpty()) {
        EXPECT_FALSE(personAfter.value(v.key()).trimmed().isEmpty()) << "the recipient's " << v.key().toStdString();
      }
    }
    for (auto v = returnBefore.begin(); v != returnBefore.end(); ++v) {
      if (!v.value().trimmed().isEmpty()) {
        EXPECT_FALSE(returnAfter.value(v.key()).trimmed().isEmpty()) << "the return's " << v.key().toStdString();
      }
    }

    // The recipient screen saves him unchanged.
    prompts_->allowAny();
    const size_t asked = prompts_->seen().size();
    bool saved = false;
    QTimer::singleShot(0, [&saved] {
      auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!screen) {
        ADD_FAILURE() << "the recipient screen did not open";
        return;
      }
      payeetyping::Click(screen->cmdSave);
      saved = true;
      screen->reject();
    });
    payees_ui::OpenPayeeScreen(1, int(returnKey.persId), {}, main_.get());
    settle();
    EXPECT_TRUE(saved);
    for (size_t i = asked; i < prompts_->seen().size(); ++i)
      ADD_FAILURE() << "the recipient screen said: " << prompts_->seen()[i].text.toStdString();
    const QMap<QString, QString> personSaved = values(recipient, {tin});
    for (auto v = personAfter.begin(); v != personAfter.end(); ++v)
      EXPECT_EQ(personSaved.value(v.key()), v.value()) << "the recipient's " << v.key().toStdString() << " saved unchanged";

    // His return, opened and updated unchanged, stays as it is.
    const QStringList stored = StoredRows(select);
    main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));
    screen_->load(returnKey);
    ASSERT_EQ(TinBox()->text(), tin) << key.toStdString();
    AnswerCompletion(Complete(tin) ? prompt::Yes : prompt::No);
    const size_t shown = prompts_->seen().size();
    ASSERT_TRUE(screen_->Verify()) << (prompts_->seen().size() > shown ? prompts_->seen().back().text.toStdString()
                                                                       : std::string());
    ASSERT_NE(screen_->Write(Writing::Update), SaveResult::NothingKept);
    EXPECT_EQ(StoredRows(select), stored);
    if (builtBefore.value_or(false)) {
      EXPECT_EQ(efileBuilds(), std::optional<bool>(true)) << "the e-file still builds";
    }
  }
}

// A recipient's save that would leave his stored return refused by its own
// Save is refused before anything is written, in that Save's words and
// naming the return (his first name taken out); a street, city or ZIP taken
// out is refused by the recipient screen's own checks. Either way his
// record and his return stay as they were, and the return still passes.
TEST_P(ScreenWithoutSelectionTest, ARecipientSaveThatWouldLeaveHisReturnRefusedIsRefused) {
  if (RecipientTypedOnScreen()) GTEST_SKIP() << "the return keeps its own recipient";
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const QString tin = QStringLiteral("234-56-7811");
  const imports::ImportOutcome in = imports::ImportReturnRows(
      {type, *imports::LoadImportPayer(1), true, QStringLiteral("2013"), false},
      sheetrows::Of({RowWithMarks(*type->module(), tin, QString())}), {});
  ASSERT_TRUE(in.imported()) << in.FailureMessage().toStdString();
  const QString select = QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1").arg(Def().table());
  const int persId = Text(QStringLiteral("SELECT PERSID FROM %1 WHERE COMPFEDID = 1").arg(Def().table())).toInt();
  const QString person = QStringLiteral("SELECT * FROM PERSON WHERE CompanyID = 1 AND PersID = %1").arg(persId);
  const auto refused = [this]() -> QString {
    work::ReturnDocument doc;
    EXPECT_TRUE(formdata::LoadDocument(Def(), doc, QStringLiteral("COMPFEDID = 1"), {}));
    const formdata::Refused r = formdata::SaveRefused(formdata::CheckedDocument(Def(), doc));
    return r ? r->text() : QString();
  };
  ASSERT_EQ(refused(), QString()) << "the imported return passes";
  const QStringList storedReturn = StoredRows(select), storedPerson = StoredRows(person);

  using payees_ui::frmEmployees;
  const struct {
    const char *part;
    QLineEdit *frmEmployees::*box;
    bool byTheReturn;  // refused by the return's own words
  } parts[] = {{"first name", &frmEmployees::txtFName, true},
               {"street", &frmEmployees::txtAddress1, false},
               {"city", &frmEmployees::txtCity, false},
               {"ZIP", &frmEmployees::txtZip, false}};
  prompts_->allowAny();
  for (const auto &c : parts) {
    SCOPED_TRACE(c.part);
    const size_t asked = prompts_->seen().size();
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto *screen = qobject_cast<frmEmployees *>(QApplication::activeModalWidget());
      if (!screen) {
        ADD_FAILURE() << "the recipient screen did not open";
        return;
      }
      payeetyping::Type(screen->*c.box, QString());
      payeetyping::Click(screen->cmdSave);
      stayed = screen->isVisible();
      screen->reject();
    });
    payees_ui::OpenPayeeScreen(1, persId, {}, main_.get());
    settle();
    EXPECT_TRUE(stayed) << "the save was refused";
    ASSERT_GT(prompts_->seen().size(), asked) << "and said why";
    const QString said = prompts_->seen().back().text;
    if (c.byTheReturn) {
      EXPECT_TRUE(said.contains(QStringLiteral("The ") + Def().displayName + QStringLiteral(" would be refused")))
          << said.toStdString();
    }
    EXPECT_EQ(StoredRows(person), storedPerson);
    EXPECT_EQ(StoredRows(select), storedReturn);
    EXPECT_EQ(refused(), QString()) << "no stored return is left refused";
  }
}

// A business named in the last-name box alone (an EIN, no first name, no
// second name line) is carried on the second name line of a form that
// shows one, whichever road brings it: the screen's new return of the
// recipient and its save of one stored unplaced, a workbook row and a text-file
// row, the recipient screen's save and the names the roll-over hands to his
// returns. Each return so stored, opened, is taken unchanged.
TEST_P(ScreenWithoutSelectionTest, ABusinessInTheLastNameBoxIsPlacedAlikeOnEveryRoad) {
  if (!payees::ShowsName2(Def()) || Def().byPersId) GTEST_SKIP() << "no second name line";
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const imports::ImportPayer payer = *imports::LoadImportPayer(1);
  const QString zeta = QStringLiteral("ZETA SUPPLY LLC");
  const formtable::Box &last = RowOf(Source::LName), &name2 = RowOf(Source::Name2);
  const auto placed = [&](const QString &tin) { return Stored(last.column, tin) + u'|' + Stored(name2.column, tin); };
  const QString onSecondLine = u'|' + zeta;
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));

  // The screen's new return of the business, then its save.
  const QString ein = QStringLiteral("33-4455667");
  testrows::AddPayee(1, 3,
                     {{"SSN", ein}, {"LNAME", zeta}, {"ADDRESS1", "9 Elm St"}, {"CITY", "Dover"}, {"STATE", "DE"},
                      {"ZIP", "19901"}, {"CHKSSN", 0}});
  screen_->startNew(Payee(3));
  EXPECT_EQ(BoxOf(name2)->text(), zeta) << "shown on the second name line";
  EXPECT_EQ(BoxOf(last)->text(), QString());
  TypeData(0);
  prompts_->allowAny();
  ASSERT_TRUE(SaveShown()) << "the business, placed, is taken";
  const auto importRow = [&](const QString &tin, bool byText, const QString &business) {
    QStringList row = RowWithMarks(m, tin, QString());
    for (const QString &column : {m.first, m.middle, m.name2})
      if (QString *cell = column.isEmpty() ? nullptr : CellOf(m, row, column)) cell->clear();
    *CellOf(m, row, m.last) = business;
    if (!byText) return imports::ImportReturnRows({type, payer, true, QStringLiteral("2013"), false}, sheetrows::Of({row}), {});
    QStringList fields;
    for (const QString &column : imports::TemplateColumns(m)) {
      const QString *cell = CellOf(m, row, column);
      fields << (cell ? *cell : QString());
    }
    QFile file(folder() + QStringLiteral("business.txt"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fields.join(u'\t').toUtf8() + '\n');
    file.close();
    return imports::ImportReturnText({type, payer, true, QStringLiteral("2013"), false}, file.fileName(),
                                     imports::TextOptions{}, {});
  };
  EXPECT_EQ(placed(ein), onSecondLine) << "by the screen's new return";

  // A stored return that an earlier version left with the business in its
  // last-name column, opened and saved unchanged.
  Exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = '' WHERE COMPFEDID = 1 AND PERSID = 3")
           .arg(Def().table(), sql::quoteIdentifier(last.column), sql::quoteIdentifier(name2.column)),
       {zeta});
  // His return of a form without a second name line, which the save
  // hands the recipient's names to, keeps the business in its last name.
  const formtable::Entry &noName2 = *formtable::Find(QStringLiteral("1099CAP"));
  ASSERT_FALSE(payees::ShowsName2(noName2));
  testrows::AddReturnFor(noName2.code, 1, 3, QStringLiteral("1"), {ein, QString(), zeta, QStringLiteral("9 Elm St")});
  ASSERT_TRUE(TakenUnchanged(ein)) << "a stored business in the last-name column";
  ASSERT_NE(screen_->Write(Writing::Update), SaveResult::NothingKept);
  EXPECT_EQ(placed(ein), onSecondLine) << "by the screen's save";
  EXPECT_EQ(Text(QStringLiteral("SELECT %1LNAME FROM %2 WHERE COMPFEDID = 1 AND PERSID = 3")
                     .arg(noName2.shape.payee, noName2.table())),
            zeta)
      << "the " << noName2.displayName.toStdString() << " the save reaches";
  EXPECT_EQ(BoxOf(name2)->text(), zeta) << "the screen shows what it saved";

  // The recipient screen's save, and the roll-over's names handed to his
  // returns.
  payees::PayeeRecord business = Payee(3);
  business.Address1 = QStringLiteral("10 Elm St");
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payees::UpdatePayee(business, ein).ok());
  }
  EXPECT_EQ(placed(ein), onSecondLine) << "by the recipient's save";
  EXPECT_TRUE(TakenUnchanged(ein)) << "after the recipient's save";
  QStringList handed;
  for (const auto &[column, value] : payees::PropagatedColumns(Def().code, business))
    if (column.compare(last.column, Qt::CaseInsensitive) == 0 || column.compare(name2.column, Qt::CaseInsensitive) == 0)
      handed << value;
  EXPECT_EQ(handed.join(u'|'), onSecondLine) << "by the roll-over";

  // The imports of a type whose template takes an SSN alone bring no
  // business. A name of letters beyond ASCII and signs is placed alike
  // (as the imports keep names: brackets taken out).
  if (m.tinForm != imports::TinForm::SsnOrEin) return;
  int n = 0;
  const std::pair<QString, QString> businesses[] = {
      {zeta, zeta}, {QStringLiteral("M\u00dcLLER/SCHMIDT (GMBH)"), QStringLiteral("M\u00dcLLER/SCHMIDT GMBH")}};
  for (const auto &[business, kept] : businesses)
    for (const bool byText : {false, true}) {
      SCOPED_TRACE((byText ? "text file: " : "workbook: ") + business.toStdString());
      const QString tin = QStringLiteral("33-445567%1").arg(n++);
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
      const imports::ImportOutcome out = importRow(tin, byText, business);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      ASSERT_EQ(Returns(tin), 1) << Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).toStdString();
      EXPECT_EQ(placed(tin), u'|' + kept);
      EXPECT_TRUE(TakenUnchanged(tin));
    }
}

// A recipient held with a second street line and no first ("Apt 4" under
// an empty street, as a roll-over can keep him or a list import bring him)
// has that line for his street on every road: a new return of him on the
// screen and its save, the recipient screen's save, what a save hands his
// returns, a workbook row giving him so and the recipients list import.
// A form of two street lines carries it on the first and leaves the second
// empty; none refuses him for want of a street.
TEST_P(ScreenWithoutSelectionTest, ASecondStreetLineAloneIsTheStreetOnEveryRoad) {
  if (Def().byPersId) GTEST_SKIP() << "the recipient is typed on the form";
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const imports::ImportPayer payer = *imports::LoadImportPayer(1);
  const QString apt = QStringLiteral("Apt 4");
  const formtable::Box &street = RowOf(Source::Address);
  const formtable::Box *second = Def().shape.streets.size() > 1 ? &RowOf(Source::Address2Line) : nullptr;
  const QString placed = apt + u'|';
  const auto stored = [&](const QString &tin) {
    return Stored(street.column, tin) + u'|' + (second ? Stored(second->column, tin) : QString());
  };
  const auto held = [&](const QString &tin) {
    return Text(QStringLiteral("SELECT ADDRESS1 || '|' || ADDRESS2 FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {tin});
  };
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));

  // A new return of him on the screen, and its save.
  const QString tin = QStringLiteral("234-56-7831");
  testrows::AddPayee(1, 3,
                     {{"SSN", tin}, {"FNAME", "Ida"}, {"LNAME", "Ives"}, {"ADDRESS1", ""}, {"ADDRESS2", apt},
                      {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", -1}});
  screen_->startNew(Payee(3));
  EXPECT_EQ(BoxOf(street)->text().toStdString(), apt.toStdString()) << "shown as the street";
  if (second) {
    EXPECT_EQ(BoxOf(*second)->text(), QString());
  }
  TypeData(0);
  prompts_->allowAny();
  const size_t asked = prompts_->seen().size();
  const bool saved = SaveShown();
  QStringList said;
  for (size_t i = asked; i < prompts_->seen().size(); ++i) said << prompts_->seen()[i].text;
  ASSERT_TRUE(saved) << said.join(u'|').toStdString();
  EXPECT_EQ(stored(tin).toStdString(), placed.toStdString()) << "by the screen's new return";

  // What a save of him hands his returns.
  QStringList handed;
  for (const auto &[column, value] : payees::PropagatedColumns(Def().code, Payee(3)))
    if (column.compare(street.column, Qt::CaseInsensitive) == 0 ||
        (second && column.compare(second->column, Qt::CaseInsensitive) == 0))
      handed << value;
  if (!second) handed << QString();
  EXPECT_EQ(handed.join(u'|').toStdString(), placed.toStdString()) << "by the recipient's save";

  // The recipient screen saves him, his line as his street.
  const size_t before = prompts_->seen().size();
  bool clicked = false;
  QTimer::singleShot(0, [&clicked] {
    auto *screen = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
    if (!screen) {
      ADD_FAILURE() << "the recipient screen did not open";
      return;
    }
    payeetyping::Click(screen->cmdSave);
    clicked = true;
    if (screen->isVisible()) screen->reject();
  });
  payees_ui::OpenPayeeScreen(1, 3, {}, main_.get());
  settle();
  EXPECT_TRUE(clicked);
  for (size_t i = before; i < prompts_->seen().size(); ++i)
    ADD_FAILURE() << "the recipient screen said: " << prompts_->seen()[i].text.toStdString();
  EXPECT_EQ(held(tin).toStdString(), placed.toStdString()) << "the recipient screen's save";
  EXPECT_EQ(stored(tin).toStdString(), placed.toStdString()) << "his return after the recipient's save";
  TakenUnchanged(tin);

  // A workbook row giving him so.
  if (!m.street2.isEmpty()) {
    const QString rowTin = QStringLiteral("234-56-7832");
    QStringList row = RowWithMarks(m, rowTin, QString());
    *CellOf(m, row, m.street1) = QString();
    *CellOf(m, row, m.street2) = apt;
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    const imports::ImportOutcome out =
        imports::ImportReturnRows({type, payer, true, QStringLiteral("2013"), false}, sheetrows::Of({row}), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(Returns(rowTin), 1) << Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).toStdString();
    EXPECT_EQ(stored(rowTin).toStdString(), placed.toStdString()) << "by the workbook";
    EXPECT_EQ(held(rowTin).toStdString(), placed.toStdString()) << "the recipient the workbook makes";
    TakenUnchanged(rowTin);
  }

  // The recipients list import makes him with his line as his street; a
  // new return of him shows it there.
  QStringList listed(16);
  const QString listedTin = QStringLiteral("234-56-7833");
  listed[0] = listedTin;
  listed[1] = QStringLiteral("Una");
  listed[3] = QStringLiteral("Urby");
  listed[7] = apt;
  listed[8] = QStringLiteral("Aurora");
  listed[9] = QStringLiteral("IL");
  listed[10] = QStringLiteral("60505");
  Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
  const imports::ImportOutcome list = imports::ImportRecipientRows(payer, true, sheetrows::Of({listed}), {});
  ASSERT_TRUE(list.imported()) << list.FailureMessage().toStdString();
  EXPECT_EQ(held(listedTin).toStdString(), placed.toStdString()) << "by the recipients list "
                                     << Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).toStdString();
}

// A business named by its last name alone is listed by it, with no comma
// after it, in every list of recipients: the recipients list, the
// selection window's lists, the print screen's and the e-file screen's,
// even where his stored list line (as last year's file wrote it) ends in
// one.
TEST_P(ScreenWithoutSelectionTest, ABusinessWithoutAFirstNameIsListedWithoutAComma) {
  if (Def().byPersId) GTEST_SKIP() << "the recipient is typed on the form";
  const QString ein = QStringLiteral("33-4455667"), zeta = QStringLiteral("ZETA SUPPLY LLC");
  testrows::AddPayee(1, 3,
                     {{"SSN", ein}, {"LNAME", zeta}, {"NAMELIST", ein + QStringLiteral("     ") + zeta + u','},
                      {"ADDRESS1", "9 Elm St"}, {"CITY", "Dover"}, {"STATE", "DE"}, {"ZIP", "19901"}, {"CHKSSN", 0}});
  testrows::Columns done{{QStringLiteral("EFILE"), QStringLiteral("N")}};
  done.insert(Def().finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED"),
              Def().finishedByYear ? QVariant(QStringLiteral("X")) : QVariant(-1));
  testrows::AddReturnFor(Def().code, 1, 3, QStringLiteral("1"), {ein, QString(), zeta, QStringLiteral("9 Elm St")}, done);
  Exec(QStringLiteral("UPDATE PERSON SET %1 = -1 WHERE CompanyID = 1 AND PersID = 3")
           .arg(Def().switchColumn()));
  QStringList lines;
  const auto payees = payees::PayeesOf(1, payees::PayeeOrder::Tin);
  ASSERT_TRUE(payees);
  for (const payees::ListedPayee &p : *payees)
    if (p.persId == 3) lines << QStringLiteral("recipients list: ") + p.nameList;
  const payees::RecipientLists selection = payees::FillRecipientLists(1, Def().code, payees::kSortTin);
  for (const auto *list : {&selection.upper, &selection.lower})
    for (const payees::RecipientItem &i : *list)
      if (i.tin == ein) lines << QStringLiteral("selection list: ") + i.text;
  const auto printed = print::ListPayees({Def().code, 1, false, {}, QStringLiteral("TIN")}, print::PayeeList::NotPrinted);
  ASSERT_TRUE(printed);
  for (const print::PayeeItem &i : *printed)
    if (i.payee == 3) lines << QStringLiteral("print list: ") + i.text;
  for (const efileservice::RecipientLine &l : efileservice::Recipients(1, Def().code, false, QStringLiteral("TIN")))
    if (l.key.persId == 3) lines << QStringLiteral("e-file list: ") + l.text;
  // Every list that shows him (the selection window's and the e-file
  // screen's by the type's groups and whether it e-files).
  EXPECT_GE(lines.size(), 2) << lines.join(u'\n').toStdString();
  for (const QString &line : lines) {
    EXPECT_TRUE(line.contains(zeta)) << line.toStdString();
    EXPECT_FALSE(line.contains(zeta + u',')) << line.toStdString();
  }
}

// A payer held with a second street line and no first ("Suite 9" under an
// empty street, as a roll-over can keep him) has that line for his street
// on every road: a new return on the screen and its save, a workbook's
// returns and the e-file's payer record, which neither refuses him for
// want of a street nor leaves his delivery address blank.
TEST_P(ScreenWithoutSelectionTest, APayersSecondStreetLineAloneIsHisStreetOnEveryRoad) {
  if (Def().byPersId) GTEST_SKIP() << "the recipient is typed on the form";
  const imports::ImportType *type = nullptr;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module() && t.module()->code.compare(Code(), Qt::CaseInsensitive) == 0) type = &t;
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const QString suite = QStringLiteral("Suite 9");
  Exec(QStringLiteral("UPDATE COMPANY SET ADDRESS1 = '', ADDRESS2 = ? WHERE CompanyID = 1"), {suite});
  const formtable::Box *line1 = nullptr, *line2 = nullptr;
  for (const formtable::Box &b : Def().boxes) {
    if (b.group != Group::Payer) continue;
    if (b.source == Source::Address1) line1 = &b;
    if (b.source == Source::Address2) line2 = &b;
  }
  ASSERT_TRUE(line1 && line2);
  const QString placed = suite + u'|';
  const auto stored = [&](const QString &tin) { return Stored(line1->column, tin) + u'|' + Stored(line2->column, tin); };
  main_->Context()->putPayerInWork(1, QStringLiteral("Acme Co"));

  screen_->startNew(Payee(1));
  EXPECT_EQ(BoxOf(*line1)->text().toStdString(), suite.toStdString()) << "shown as his street";
  EXPECT_EQ(BoxOf(*line2)->text().toStdString(), "");
  TypeData(0);
  prompts_->allowAny();
  ASSERT_TRUE(SaveShown());
  EXPECT_EQ(stored(kAnn).toStdString(), placed.toStdString()) << "by the screen's new return";

  const QString tin = QStringLiteral("234-56-7841");
  Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
  const imports::ImportOutcome out = imports::ImportReturnRows(
      {type, *imports::LoadImportPayer(1), true, QStringLiteral("2013"), false},
      sheetrows::Of({RowWithMarks(m, tin, QString())}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(Returns(tin), 1) << Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).toStdString();
  EXPECT_EQ(stored(tin).toStdString(), placed.toStdString()) << "by the workbook";

  // His transmittal rebuilt from the returns: the W-3 or the 1096.
  ASSERT_TRUE(efileservice::RebuildTransmittals(1, Code()));
  const bool w3 = Code() == QLatin1String("W2");
  auto rows = db().GetDBHandle()->query(sql::Hold::Compared,
                                        QStringLiteral("SELECT %1 || '|' || %2 FROM %3 WHERE COMPFEDID = 1")
                                            .arg(w3 ? QStringLiteral("E_ADDRLN1") : QStringLiteral("P_ADDRLN1"),
                                                 w3 ? QStringLiteral("E_ADDRLN2") : QStringLiteral("P_ADDRLN2"),
                                                 w3 ? QStringLiteral("W3") : QStringLiteral("[1096]")));
  int transmittals = 0;
  for (; !rows->eof(); rows->moveNext(), ++transmittals)
    EXPECT_EQ(rows->value(0).toString().toStdString(), placed.toStdString()) << "his transmittal";
  // A type the 2014 1096 prints no square for stands on no transmittal.
  if (w3 || MOD1096::FindType(Code())) {
    EXPECT_GT(transmittals, 0);
  }

  // The e-file's payer record carries it as his street.
  UseSampleEfileService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  ASSERT_TRUE(efile::FillSSACountry());
  if (Code() == QLatin1String("W2")) {
    const auto built = efiletexts::BuildEfw2({{1}, {}});
    ASSERT_TRUE(built.status.ok()) << built.status.message().toStdString();
    EXPECT_TRUE(built.text.contains(QStringLiteral("SUITE 9"))) << built.text.toStdString();
  } else if (irs::FindFireForm(Code())) {
    const auto built = efiletexts::BuildFire({Code(), {1}, {}});
    ASSERT_TRUE(built.status.ok()) << built.status.message().toStdString();
    EXPECT_TRUE(built.text.contains(QStringLiteral("SUITE 9"))) << built.text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Registered, ScreenWithoutSelectionTest, ::testing::ValuesIn(RegisteredReturnTypes()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return "Form" + info.param; });

// The print screen opened by an entry screen's Print button, in a main
// window of 1024 x 768: it opens whole in the work area at its top left,
// where the Print Forms menu opens it, not cascaded off the windows it
// replaces.
class PrintFromScreenTest : public ScreenTableTest {};

TEST_P(PrintFromScreenTest, ThePrintScreenOpensWholeAtTheTopLeft) {
  main_->resize(1024, 768);
  settle();
  print_ui::InstallPrintScreen();
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  entryscreen::seams().ShowPrintScreen = print_ui::ShowTaxPrint;
  QPushButton *print = nullptr;
  for (QPushButton *b : Screen()->findChildren<QPushButton *>())
    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Print")) print = b;
  ASSERT_NE(print, nullptr);
  prompts_->allowAny();
  print->click();
  settle();
  print_ui::frmTaxPrint *w = print_ui::frmTaxPrint::Loaded();
  ASSERT_NE(w, nullptr);
  QWidget *frame = dialogs::FrameOf(w);
  EXPECT_EQ(frame->pos(), QPoint(0, 0));
  EXPECT_TRUE(main_->WorkArea()->viewport()->rect().contains(frame->geometry()))
      << "frame " << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x"
      << frame->height();
  (void)dialogs::LeaveAllExcept({});
  settle();
}

INSTANTIATE_TEST_SUITE_P(Forms, PrintFromScreenTest, ::testing::Values("W2", "1099MISC"),
                         [](const ::testing::TestParamInfo<std::string> &info) { return "Form" + info.param; });

INSTANTIATE_TEST_SUITE_P(Registered, ScreenTableTest, ::testing::ValuesIn(RegisteredReturnTypes()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return "Form" + info.param; });

}  // namespace
