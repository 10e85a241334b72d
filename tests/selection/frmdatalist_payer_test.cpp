// Opening the window for a form type, and the payer choice with its
// clean-up of unfinished returns.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QAbstractItemView>

#include <sqlite3.h>

#include "data/dbobj.h"
#include "data/globals.h"
#include "faultvfs.h"
#include "forms/table/table.h"
#include "selection/frmsearch.h"
#include "selection/listwidgets.h"
#include "payers/payerlist.h"
#include "selection/selectionseams.h"
#include "selectionfixture.h"
#include "testscreen.h"
#include "testrows.h"

namespace {

class PayerChoiceTest : public SelectionTest {};

TEST_F(PayerChoiceTest, OpensWithThePayerListAndNoRecipients) {
  Open(QStringLiteral("1099MISC"));
  ASSERT_NE(w_, nullptr);
  EXPECT_EQ(w_->txtCompany()->text(), "Select Payer");
  EXPECT_TRUE(w_->txtCompany()->isVisible());
  ASSERT_EQ(w_->cboCompany()->count(), 3);
  const QString first = w_->cboCompany()->itemText(0);
  EXPECT_TRUE(first.startsWith("ACM   Acme Co ")) << first.toStdString();
  EXPECT_EQ(first.size(), QString("ACM   Acme Co ").size() + 120 - 7 + 1) << "the key stands far to the right";
  EXPECT_EQ(payerlist::KeyOf(first), 1);
  EXPECT_TRUE(w_->cboCompany()->itemText(1).contains("Acorn Inc")) << "ordered by name";
  EXPECT_EQ(w_->lstEmployee()->count(), 0);
  EXPECT_EQ(w_->lstFinishedW2()->count(), 0);
  EXPECT_EQ(w_->pnlCount1()->text(), "");
  EXPECT_FALSE(w_->cmdSave()->isEnabled());
  EXPECT_FALSE(w_->cmdDelete()->isEnabled());
  EXPECT_TRUE(w_->cmdNew()->isEnabled());
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 1) << "a pool TIN that is a payee's TIN is removed";
}

TEST_F(PayerChoiceTest, TheFormAndPayerChosenAreWrittenIntoTheWorkContext) {
  QSignalSpy payer(&context_, &WorkContext::payerChanged);
  Open(QStringLiteral("1099MISC"));
  EXPECT_EQ(context_.formCode(), "1099MISC");
  EXPECT_EQ(context_.payer(), 0);
  ChoosePayer("ac");
  ASSERT_EQ(payer.count(), 1);
  EXPECT_EQ(context_.payer(), 1);
  EXPECT_EQ(context_.payerText(), w_->txtCompany()->text());
  const QString second = w_->cboCompany()->itemText(1);
  ChoosePayer(second);
  EXPECT_EQ(payer.count(), 2);
  EXPECT_EQ(context_.payer(), payerlist::KeyOf(second).value_or(-1));
  EXPECT_NE(context_.payer(), 1);
}

// The payer in work stays chosen from one form to the next: the window
// opens on him with his lists, as though he were picked again; a form for
// employers leaves a payer without an EIN to be chosen, without a word.
TEST_F(PayerChoiceTest, ThePayerInWorkStaysChosenOnTheNextForm) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  ASSERT_EQ(context_.payer(), 1);
  const QString acme = w_->txtCompany()->text();
  Open(QStringLiteral("1099INT"));
  EXPECT_EQ(w_->PayerKey(), 1);
  EXPECT_EQ(w_->txtCompany()->text(), acme);
  EXPECT_EQ(screen_->Payer(), 1);
  EXPECT_EQ(w_->lstEmployee()->count(), 4) << "his recipients are listed";
  EXPECT_TRUE(w_->cmdSave()->isEnabled());
  EXPECT_EQ(context_.formCode(), "1099INT");

  ChoosePayer("bet");
  ASSERT_EQ(context_.payer(), 2);
  Open(QStringLiteral("W2"));
  EXPECT_EQ(w_->txtCompany()->text(), "Select Payer");
  EXPECT_EQ(w_->lstEmployee()->count(), 0);
  prompts_->verifyDone();
}

// The window, its screen and every other window work on one payer, the
// session's: a payer put in work elsewhere is the window's and the screen's
// at once. A window opened afresh on the session starts with its buttons
// and picks as they start, whatever the window before left.
TEST_F(PayerChoiceTest, TheWindowAndItsScreenWorkOnTheSessionsOnePayer) {
  Open(QStringLiteral("1099MISC"));
  ASSERT_EQ(&w_->Session(), static_cast<work::Session *>(&context_));
  ChoosePayer("acm");
  EXPECT_EQ(screen_->Payer(), 1);
  PickUpper(QStringLiteral("111-11-1112"));
  Click(w_->cmdNew());
  ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");

  context_.putPayerInWork(3, QStringLiteral("Acorn Inc"));
  EXPECT_EQ(w_->PayerKey(), 3);
  EXPECT_EQ(screen_->Payer(), 3);

  Open(QStringLiteral("1099INT"));
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_EQ(context_.mode(), ScreenMode::Adding);
  EXPECT_FALSE(context_.picks().upper()) << "the pick was the other window's";
  EXPECT_EQ(context_.screen(), screen_) << "the new window's screen";
  EXPECT_EQ(screen_->Payer(), 3);
}

TEST_F(PayerChoiceTest, RefusesWithoutAnyPayer) {
  Exec("DELETE FROM COMPANY");
  prompts_->message("You must create at least one payer before you can create a tax form.");
  TestScreen screen(QStringLiteral("1099MSA"));
  EXPECT_FALSE(frmDataList::OpenForForm(area_, QStringLiteral("1099MSA"), &screen));
  EXPECT_EQ(prompts_->seen().back().title, "1099-SA");
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
}

TEST_F(PayerChoiceTest, TypedPrefixChoosesTheFirstMatchingPayerAndFillsTheLists) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("ac");
  EXPECT_EQ(w_->cboCompany()->currentText(), w_->cboCompany()->itemText(0)) << "the full entry";
  EXPECT_EQ(w_->PayerKey(), 1);
  EXPECT_EQ(w_->txtCompany()->text(), w_->cboCompany()->itemText(0));
  EXPECT_EQ(context_.payerText(), w_->txtCompany()->text());
  EXPECT_EQ(Tins(w_->lstEmployee()), (QStringList{"111-11-1112", "333-33-3334", "555-55-5556"}));
  EXPECT_EQ(Tins(w_->lstFinishedW2()), (QStringList{"222-22-2223"}));
  EXPECT_EQ(w_->lstEmployee()->dataAt(2, Qt::UserRole + 1).toInt(), 50) << "the pool number is its key";
  EXPECT_EQ(w_->pnlCount1()->text(), "3 recipients");
  EXPECT_EQ(w_->pnlCount2()->text(), "1 recipient") << "each list counts its own rows";
  EXPECT_TRUE(built1096_.isEmpty()) << "the clean-up changed nothing: no 1096 is built for it";
  EXPECT_TRUE(w_->cmdSave()->isEnabled());
  EXPECT_TRUE(w_->cmdSearch()->isEnabled());
  EXPECT_EQ(frmSearch::InUse(), frmSearch::Lists::Selection);
  EXPECT_TRUE(screen_->TakeCalls().isEmpty()) << "1099-MISC: no set-up members, no notice";

  ChoosePayer("ACO");
  EXPECT_EQ(w_->PayerKey(), 3) << "letter case ignored";
  EXPECT_EQ(w_->lstEmployee()->count(), 1) << "only the pool";
}

TEST_F(PayerChoiceTest, TextThatBeginsNoPayerAndEndsInNoNumberResetsTheWindow) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  screen_->TakeCalls();
  ChoosePayer("zz top");
  EXPECT_EQ(w_->txtCompany()->text(), "Select Payer");
  EXPECT_EQ(w_->lstEmployee()->count(), 0);
  EXPECT_EQ(w_->lstFinishedW2()->count(), 0);
  EXPECT_EQ(w_->pnlCount2()->text(), "");
  EXPECT_EQ(w_->PayerKey(), 1) << "the previous key stays";
  EXPECT_TRUE(screen_->TakeCalls().isEmpty());
}

TEST_F(PayerChoiceTest, PayerWithoutEinIsRefusedForTheW2Family) {
  Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR) VALUES (2, 1, '1', '')");
  Open(QStringLiteral("W2"));
  prompts_->message("an SSN cannot be used as the Payer TIN when filling a W-2 form.");
  ChoosePayer("bet");
  EXPECT_EQ(prompts_->seen().back().title, "Reminder");
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Clear"}));
  EXPECT_EQ(w_->lstEmployee()->count(), 0);
  EXPECT_EQ(w_->PayerKey(), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 1) << "no clean-up";

  ChoosePayer("acm");
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"Clear"})) << "W-2: the screen emptied for the payer";
  EXPECT_EQ(w_->lstEmployee()->count(), 4) << "Ann, Bob, Cy and the pool's Dee";
  EXPECT_TRUE(built1096_.isEmpty()) << "W-2 is not summarised on the 1096";
}

TEST_F(PayerChoiceTest, ChoiceDiscardsUnfinishedReturnsAndSetsTheSwitchesByWhatIsLeft) {
  AddReturn(1, "111-11-1112", "1", "", false);
  AddReturn(3, "333-33-3334", "1", "", false);
  Exec("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID IN (1, 3)");
  Exec("INSERT INTO \"1099MISC\" (COMPFEDID, PERSID, ID_CLIENT, FINISHED) VALUES (3, 1, '1', 0)");
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 1"), 1);
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE CompanyID = 1 AND PersID = 2"), -1);
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE CompanyID = 1 AND PersID = 1"), 0);
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE CompanyID = 1 AND PersID = 3"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 3"), 1) << "other payers untouched";
  EXPECT_EQ(built1096_, (QStringList{"1 1099MISC"})) << "the returns the clean-up changed, told";
}

TEST_F(PayerChoiceTest, W2ReturnsCountAsFinishedByTheirYearMark) {
  Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR) VALUES (1, 1, '1', NULL), (1, 2, '1', 'X'), "
       "(1, 3, '1', '')");
  Open(QStringLiteral("W2"));
  ChoosePayer("acm");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 1);
  EXPECT_EQ(Count("SELECT PERSID FROM W2"), 2);
  EXPECT_EQ(Count("SELECT W2 FROM PERSON WHERE CompanyID = 1 AND PersID = 2"), -1);
}

// An unfinished return that holds a typed amount stays at the choice, and
// so stays listed: an earlier version's row with no mark at all and its
// switch on, and one whose switch a writer left off, of every type.
TEST_F(PayerChoiceTest, AnUnfinishedReturnHoldingATypedAmountStaysListedForEveryType) {
  int types = 0;
  for (const formtable::Entry &type : formtable::All()) {
    if (type.transmittal || !type.hasDataModule()) continue;
    const QStringList typed = type.typedColumns();
    const formtable::Box *amount = nullptr;
    for (const formtable::Box &b : type.boxes)
      if (b.kind == formtable::Kind::Amount && typed.contains(b.column)) {
        amount = &b;
        break;
      }
    if (!amount) continue;
    SCOPED_TRACE(type.code.toStdString());
    ++types;
    const QVariant none = type.finishedByYear ? QVariant() : QVariant(0);
    const QString mark = type.finishedByYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED");
    Exec(QStringLiteral("DELETE FROM %1").arg(type.table()));
    for (const int persId : {1, 3})
      testrows::AddReturn(type.code, 1, persId, QStringLiteral("1"),
                          {{amount->column, QStringLiteral("250.00")}, {mark, persId == 1 ? none : QVariant(QString())}});
    Exec(QStringLiteral("UPDATE PERSON SET %1 = CASE PersID WHEN 1 THEN -1 ELSE 0 END WHERE CompanyID = 1")
             .arg(type.switchColumn()));
    Open(type.code);
    ChoosePayer("acm");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(type.table())), 2);
    for (const char *persId : {"1", "3"})
      EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = %2")
                          .arg(type.switchColumn(), QLatin1String(persId))),
                -1)
          << "payee " << persId;
    const QStringList lower = Tins(w_->lstFinishedW2());
    EXPECT_TRUE(lower.contains(QStringLiteral("111-11-1112"))) << lower.join(u' ').toStdString();
    EXPECT_TRUE(lower.contains(QStringLiteral("333-33-3334"))) << lower.join(u' ').toStdString();
    frmDataList::Unload();
  }
  EXPECT_GT(types, 20);
}

TEST_F(PayerChoiceTest, FailedCleanUpKeepsNothingAndTheChoiceGoesOn) {
  AddReturn(1, "111-11-1112", "1", "", false);
  Exec("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID = 1");
  // The switch reset fails after the unfinished return was deleted.
  Exec("CREATE TRIGGER fail_switch BEFORE UPDATE OF \"1099MISC\" ON PERSON BEGIN SELECT RAISE(ABORT, 'no'); END");
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE COMPFEDID = 1"), 2) << "the delete was undone";
  EXPECT_EQ(Count("SELECT \"1099MISC\" FROM PERSON WHERE PersID = 1 AND CompanyID = 1"), -1);
  EXPECT_EQ(Logged("Cleanup Tax table"), 1);
  EXPECT_EQ(w_->lstFinishedW2()->count(), 2) << "the lists show the returns as they are";
}

TEST_F(PayerChoiceTest, TypesWithoutEFileFlashTheNotice) {
  Open(QStringLiteral("1099A"));
  ChoosePayer("acm");
  EXPECT_EQ(screen_->TakeCalls(), (QStringList{"FlashCaption"}));
  EXPECT_EQ(screen_->windowTitle(), "Tax Form 1099-A --- This software does not support E-File for this form type.");
  EXPECT_TRUE(built1096_.isEmpty()) << "the clean-up changed nothing: no 1096 is built for it";
}

// Right after start-up no return type was chosen yet; the 1096 is set up
// for the payer all the same, or its type boxes would refuse for want of one.
TEST_F(PayerChoiceTest, The1096IsSetUpForThePayerChosen) {
  for (const bool afterAReturnType : {false, true}) {
    SCOPED_TRACE(afterAReturnType);
    if (afterAReturnType) {
      Open(QStringLiteral("1099MISC"));
      ChoosePayer("acm");
      frmDataList::Unload();
    }
    built1096_.clear();
    auto *summary = new TestTransmittal;
    OpenBeside(QStringLiteral("1096"), summary);
    summary->calls.clear();
    ChoosePayer("acm");
    EXPECT_EQ(summary->calls, (QStringList{"Clear", "SetName ACM   A", "SetUpForPayer"}));
    EXPECT_TRUE(built1096_.isEmpty()) << "choosing the payer writes none of his returns";
    EXPECT_EQ(w_->pnlCount1()->text(), "") << "a transmittal keeps its lists";
    frmDataList::Unload();
  }
}

// A transmittal's Save leaves the search box, its Top/Bottom choice and the
// sort box as the window's rules for a transmittal set them before it.
TEST_F(PayerChoiceTest, ATransmittalsSaveLeavesTheSearchAndSortAsTheyWere) {
  auto *summary = new TestTransmittal;
  OpenBeside(QStringLiteral("1096"), summary);
  ChoosePayer("acm");
  context_.listRecipients({"111-11-1112 Able Ann"}, {"222-22-2223 Baker Bob"});
  w_->ShowCounts();
  const auto states = [this] {
    std::vector<std::string> out;
    for (QWidget *w : std::initializer_list<QWidget *>{w_->txtSearch(), w_->optTop(), w_->optBottom(),
                                                       w_->cmdSearch(), w_->cboSort(), w_->cmdNew()})
      out.push_back(w->objectName().toStdString() + (w->isEnabled() ? " on" : " off"));
    return out;
  };
  const auto before = states();
  EXPECT_FALSE(w_->txtSearch()->isEnabled()) << "a transmittal's lists are searched by no typed text";
  EXPECT_FALSE(w_->cboSort()->isEnabled());
  summary->calls.clear();
  Save();
  EXPECT_TRUE(summary->calls.contains(QStringLiteral("Update")));
  EXPECT_EQ(states(), before);
}

TEST_F(PayerChoiceTest, DeactivationRefillsThePayerListAndKeepsTheChoiceInWork) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  w_->Form_Deactivate();
  EXPECT_EQ(w_->cboCompany()->currentText(), "") << "the payer combo is refilled";
  EXPECT_EQ(w_->txtCompany()->text().left(9), "ACM   Acm");
  EXPECT_EQ(context_.payerText().left(9), "ACM   Acm") << "printing opens on it";
  EXPECT_EQ(context_.formCode(), "1099MISC");
}

}  // namespace

namespace {

TEST(PayerComboTest, DropDownShowsOneRowPerPayerUpToSixteen) {
  const std::pair<int, int> cases[] = {{3, 8}, {8, 8}, {12, 12}, {40, 16}};
  for (const auto &[payers, rows] : cases) {
    selection::PayerCombo combo;
    for (int i = 0; i < payers; ++i) combo.addItem(QString::number(i));
    combo.SetDropDownHeight();
    EXPECT_EQ(combo.maxVisibleItems(), rows) << payers;
  }
}

TEST_F(PayerChoiceTest, TransmittalCountsShowOnlyTheFiledEntries) {
  auto *w3 = new TestTransmittal;
  OpenBeside(QStringLiteral("W3"), w3);
  EXPECT_FALSE(w_->cmdNew()->isEnabled());
  EXPECT_FALSE(w_->cboSort()->isEnabled());
  context_.listRecipients({}, {"111-11-1112 Able Ann", "222-22-2223 Baker Bob", "333-33-3334 Cole Cy"});
  w_->ShowCounts();
  EXPECT_EQ(w_->pnlCount2()->text(), "3 employees");
}

// Closing writes nothing, so the 1096 rebuilt after each write stays as it is.
TEST_F(PayerChoiceTest, ClosingRebuildsNothing) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  built1096_.clear();
  frmDataList::Unload();
  EXPECT_TRUE(built1096_.isEmpty()) << "an empty screen";
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(frmSearch::InUse(), frmSearch::Lists::None);

  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  ClickUpper(0);
  built1096_.clear();
  frmDataList::Unload();
  EXPECT_TRUE(built1096_.isEmpty()) << "a payee shown";
  EXPECT_TRUE(screen_->isHidden()) << "the screen closes with the window";
}

}  // namespace

namespace {

class PayerShownTest : public SelectionTest {};

// The chosen payer's entry shows from its beginning: the location code and
// the name, not the key at its far end.
TEST_F(PayerShownTest, TheChosenPayerShowsItsNameNotItsKey) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  QApplication::processEvents();
  for (QLineEdit *shown : {w_->cboCompany()->lineEdit(), w_->txtCompany()}) {
    SCOPED_TRACE(shown->objectName().toStdString());
    ASSERT_TRUE(shown->text().startsWith("ACM   Acme Co"));
    EXPECT_EQ(shown->cursorPosition(), 0);
  }
}

// One click on the payer's text opens the list of payers, as the arrow
// does; a payer picked there is chosen.
TEST_F(PayerShownTest, AClickOnThePayersTextOpensTheList) {
  Open(QStringLiteral("1099MISC"));
  QComboBox *payers = w_->cboCompany();
  QTest::mouseClick(payers->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(payers->view()->isVisible());
  QTest::keyClick(payers->view(), Qt::Key_Down);
  QTest::keyClick(payers->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(payers->view()->isVisible());
  EXPECT_NE(w_->PayerKey(), 0) << "a payer is chosen";
}

// A Delete that cannot be pressed looks like every disabled button, also
// after it read Undelete in red.
TEST_F(PayerShownTest, ADisabledDeleteIsGrey) {
  Open(QStringLiteral("1099MISC"));
  ASSERT_FALSE(w_->cmdDelete()->isEnabled());
  const QPalette app = QApplication::palette();
  EXPECT_EQ(w_->cmdDelete()->palette().color(QPalette::Disabled, QPalette::ButtonText),
            app.color(QPalette::Disabled, QPalette::ButtonText));
  EXPECT_NE(w_->cmdDelete()->palette().color(QPalette::Disabled, QPalette::ButtonText),
            app.color(QPalette::Active, QPalette::ButtonText))
      << "the style greys a disabled button's text";
}

}  // namespace

namespace {

class FullDiskChoiceTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    FailingWrites::installFileSystem();
    DBObj::Instance().CloseDB();
    openDatabase();
  }
};

// A payer chosen, or another form opened on the payer in work, whose lists
// the file refuses to read (a full disk under their work table) says what
// failed; the payer, the lists and the return shown stay as they were, and
// nothing claims a payer the window does not show.
TEST_F(FullDiskChoiceTest, AChoiceWhoseListsCannotBeReadLeavesTheWorkAsItWas) {
  Open(QStringLiteral("1099MISC"));
  ChoosePayer("acm");
  ClickLower(0);
  const QString acme = w_->txtCompany()->text();
  const QStringList upper = Tins(w_->lstEmployee()), lower = Tins(w_->lstFinishedW2());
  ASSERT_EQ(lower, QStringList{"222-22-2223"});
  screen_->TakeCalls();
  const QString failed = QStringLiteral(
      "The payer chosen could not be shown, as the payer's recipient lists could not be read: the disk is full. Nothing "
      "was changed");
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message(failed);
    ChoosePayer("aco");
    prompts_->verifyDone();
  }
  EXPECT_EQ(w_->txtCompany()->text(), acme);
  EXPECT_TRUE(w_->cboCompany()->currentText().startsWith("ACM   Acme Co"));
  EXPECT_EQ(context_.payer(), 1);
  EXPECT_EQ(Tins(w_->lstEmployee()), upper);
  EXPECT_EQ(Tins(w_->lstFinishedW2()), lower);
  EXPECT_EQ(w_->lstFinishedW2()->currentRow(), 0) << "the pick stays";
  EXPECT_TRUE(screen_->TakeCalls().isEmpty()) << "the return shown stays";

  // Another form on the payer in work: its window asks for a payer, and so
  // none is in work.
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message(failed);
    Open(QStringLiteral("1099INT"));
    prompts_->verifyDone();
  }
  EXPECT_EQ(w_->txtCompany()->text(), "Select Payer");
  EXPECT_EQ(context_.payer(), 0);
  EXPECT_EQ(w_->lstEmployee()->count(), 0);

  ChoosePayer("aco");
  EXPECT_EQ(context_.payer(), 3) << "the choice goes on once the file takes writes";
}

}  // namespace
