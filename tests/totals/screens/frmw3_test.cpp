#include "totals/screens/frmw3.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionFrame>

#include "data/globals.h"
#include "payers/payerrecord.h"
#include "pastedtins.h"
#include "data/richconst_format.h"
#include "screenfixture.h"
#include "testrows.h"
#include "totals/modw3.h"
#include "totals/modw3c.h"
#include "data/dbbatch.h"
#include "people/payersave.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

// Payer 1 (EIN 12-3456781, type 941, kind None Apply) with four W-2s: Ann on
// paper in IL, Bo e-filed in il and WI, a void paper W-2 in IL and a paper
// W-2 not yet completed in MO. Counted are Ann's and Bo's only.
class ScreenW3Test : public TransmittalScreenTest {
 protected:
  void SetUp() override {
    TransmittalScreenTest::SetUp();
    AddPerson(1, 1, "123-45-6789", "Ann", "O\"Hara");
    AddPerson(1, 2, "987-65-4321", "Bo", "Ng");
    Exec("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1");
    const QString ein = "12-3456781";
    AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"FEDERALID", ein}, {"EFILE", "N"}, {"WAGES", "1000.5"},
                 {"FEDTX_WH", "100"}, {"STATE_LN1", "IL"}, {"STWGS_LN1", "900"}, {"STTX_LN1", "45"}});
    AddW2(1, 2, {{"EE_SSN", "987-65-4321"}, {"FEDERALID", ein}, {"EFILE", "Y"}, {"WAGES", "2000"},
                 {"STATE_LN1", "il"}, {"STWGS_LN1", "1800"}, {"STATE_LN2", "WI"}, {"STWGS_LN2", "200"},
                 {"LOCTX_LN2", "7.25"}});
    AddW2(1, 1, {{"EE_SSN", "123-45-6789"}, {"FEDERALID", ein}, {"EFILE", "N"}, {"VOID", "X"}, {"WAGES", "5000"},
                 {"STATE_LN1", "IL"}, {"STWGS_LN1", "5000"}});
    AddW2(1, 2, {{"EE_SSN", "987-65-4321"}, {"FEDERALID", ein}, {"EFILE", "N"}, {"YEAR", ""}, {"WAGES", "300"},
                 {"STATE_LN1", "MO"}, {"STWGS_LN1", "300"}});
    // Another payer of the same EIN has its own IL number, stored first.
    Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, 'Branch', 'IL', 'IL-77', 2)",
         {ein});
    Exec("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, 'Payer 1', 'IL', 'IL-99', 1)",
         {ein});
    // The stored rows, as the W-2 and e-file screens build them.
    ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Created);
    ASSERT_EQ(modW3::CalculateEfileW3(1), modW3::Stored::Created);
  }
  // The screen opened from the menu, then the payer chosen in the selection window.
  frmW3 *Open() {
    auto *w = new frmW3(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    host_.Choose(1, "Payer 1");
    w->ClearW3();
    w->SetNameW3(host_.work.payerText());
    w->PayerChosen();
    return w;
  }
  static QStringList Items(QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i).toUpper();
    return out;
  }
  static QString Box(QWidget *w, const char *name) { return Find(w, name)->text(); }
};

TEST_F(ScreenW3Test, EachViewShowsItsOwnTotalsAndStates) {
  frmW3 *w = Open();
  auto *method = Find<QComboBox>(w, "cboMethod");
  EXPECT_EQ(method->currentText(), "All");
  EXPECT_EQ(w->FilingMethod(), modW3::Filing::All);
  // All: Ann's and Bo's W-2s; the void and the unfinished one count nowhere.
  EXPECT_EQ(Box(w, "txtC"), "2");
  EXPECT_EQ(Box(w, "txt1"), "3,000.50");
  EXPECT_EQ(Box(w, "txt2"), "100.00");
  EXPECT_EQ(Box(w, "txtE"), "12-3456781");
  EXPECT_EQ(Box(w, "Label66"), "Payer 1");
  EXPECT_EQ(Box(w, "txt941"), "X") << "the payer's type";
  EXPECT_EQ(Box(w, "txtNoneApply"), "X");
  EXPECT_EQ(Box(w, "txt16"), "2,900.00") << "every state: 900 + 1,800 + 200";
  EXPECT_EQ(Items(Find<QComboBox>(w, "cboState")), (QStringList{"", "IL", "MO", "WI"}));
  EXPECT_TRUE(host_.work.listing().upper.isEmpty());
  ASSERT_EQ(host_.work.listing().lower.size(), 4) << "one entry per W-2 of the payer";
  EXPECT_TRUE(host_.work.listing().lower.contains("  123-45-6789 :  O'Hara, Ann\t\t\t\t1"));
  EXPECT_FALSE(w->bChange());

  // A state of every method: Ann's IL line and Bo's il line.
  Choose(Find<QComboBox>(w, "cboState"), "IL");
  EXPECT_EQ(Box(w, "txtState"), "IL");
  EXPECT_EQ(Box(w, "txtStateID"), "IL-99");
  EXPECT_EQ(Box(w, "txtC"), "2");
  EXPECT_EQ(Box(w, "txt16"), "2,700.00");
  EXPECT_EQ(Box(w, "txt17"), "45.00");
  Choose(Find<QComboBox>(w, "cboState"), "WI");
  EXPECT_EQ(Box(w, "txtState"), "WI");
  EXPECT_EQ(Box(w, "txtStateID"), "") << "no state ID there";
  EXPECT_EQ(Box(w, "txtC"), "1");
  EXPECT_EQ(Box(w, "txt16"), "200.00");
  EXPECT_EQ(Box(w, "txt19"), "7.25");
  EXPECT_EQ(Box(w, "txt17"), "");

  // Paper: the stored paper row, box c its own count (Ann's W-2), as its
  // paper prints it.
  Choose(method, "Paper");
  EXPECT_EQ(w->FilingMethod(), modW3::Filing::Paper);
  EXPECT_EQ(Box(w, "txt1"), "1,000.50");
  EXPECT_EQ(Box(w, "txtC"), "1");
  EXPECT_EQ(Box(w, "txt16"), "2,900.00");
  EXPECT_EQ(Items(Find<QComboBox>(w, "cboState")), (QStringList{"", "IL", "MO"}));
  EXPECT_EQ(host_.work.listing().lower.size(), 3) << "the paper W-2s";
  // The lists' counts say what they hold, in the words the selection window
  // counts them by.
  EXPECT_EQ(host_.work.listing().lowerCaption, "3 employees");
  EXPECT_EQ(host_.work.listing().upperCaption, "") << "nothing under an empty list";
  Choose(Find<QComboBox>(w, "cboState"), "IL");
  EXPECT_EQ(Box(w, "txtC"), "1") << "Ann's paper W-2; the void one counts nowhere";
  EXPECT_EQ(Box(w, "txt16"), "900.00");

  // E-File.
  Choose(method, "E-File");
  EXPECT_EQ(Box(w, "txt1"), "2,000.00");
  EXPECT_EQ(Items(Find<QComboBox>(w, "cboState")), (QStringList{"", "IL", "WI"}));

  // The blank method empties the screen and the lists.
  Choose(method, "");
  EXPECT_EQ(Box(w, "txtE"), "");
  EXPECT_TRUE(host_.work.listing().lower.isEmpty());
  EXPECT_EQ(host_.work.listing().lowerCaption, "");
}

// A W-2 written elsewhere while the W-3 shows the payer is counted at once
// in the method shown; the control number typed and not saved stays.
// At its place beside the selection window on a 1024x768 screen, the
// boxes of the contact and the state line show what they hold whole: an
// e-mail address, a state number of 20 characters, the telephone and fax
// numbers.
TEST_F(ScreenW3Test, TheContactAndStateNumberBoxesShowTheirValuesWhole) {
  frmW3 *w = Open();
  auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->setGeometry(330, 0, 694, 728);
  QApplication::processEvents();
  const struct {
    const char *box, *text;
  } values[] = {{"txtEmail", "ia.payroll@cedarridge.test"},
                {"txtStateID", "12345678901234567890"},
                {"txtPhone", "(555) 123-4567"},
                {"txtFax", "(555) 123-4568"}};
  for (const auto &v : values) {
    QLineEdit *box = Find(w, v.box);
    box->setText(QLatin1String(v.text));
    box->setCursorPosition(0);
    QApplication::processEvents();
    // The room a line edit gives its text: its width less its frame and margins.
    QStyleOptionFrame option;
    option.initFrom(box);
    const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins());
    EXPECT_GE(room.width() - 4, box->fontMetrics().horizontalAdvance(box->text()))
        << v.box << " " << box->width() << " px shows " << v.text << " cut";
  }
}

TEST_F(ScreenW3Test, W2sWrittenElsewhereAreCountedAtOnceKeepingWhatWasTyped) {
  frmW3 *w = Open();
  ASSERT_EQ(Box(w, "txtC"), "2");
  Type(w, "txtControl", "C9");
  AddPerson(1, 3, "111-22-3333", "Cy", "Poe");
  Exec("UPDATE PERSON SET W2 = -1 WHERE PersID = 3");
  AddW2(1, 3, {{"EE_SSN", "111-22-3333"}, {"FEDERALID", "12-3456781"}, {"EFILE", "N"}, {"WAGES", "500"},
               {"STATE_LN1", "IL"}, {"STWGS_LN1", "500"}});
  work::records().returnsWritten(1, "1099MISC");
  EXPECT_EQ(Box(w, "txtC"), "2") << "no W-2 was written";

  work::records().returnsWritten(1, "W2");
  EXPECT_EQ(Box(w, "txtC"), "3");
  EXPECT_EQ(Box(w, "txt1"), "3,500.50");
  EXPECT_EQ(Box(w, "txt16"), "3,400.00");
  EXPECT_EQ(host_.work.listing().lower.size(), 5);
  EXPECT_EQ(Box(w, "txtControl"), "C9");
  EXPECT_TRUE(w->bChange());

  Exec("DELETE FROM W2 WHERE PERSID = 3");
  work::records().returnsWritten(1, QString());
  EXPECT_EQ(Box(w, "txtC"), "2") << "an import of the recipients counts for every type";
  EXPECT_EQ(Box(w, "txtControl"), "C9");
  // Closed as the selection window closes it: the typed text is not kept.
  prompts_->message("You have unsaved data.", prompt::No);
  Close(w);
}

// A thousands separator typed in an amount box is kept where it stands
// between the thousands; anywhere else the amount is refused as no amount,
// the box keeping what was typed, never read a hundred times over.
TEST_F(ScreenW3Test, AnAmountsCommaIsKeptInItsPlaceAndRefusedOutOfIt) {
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  const struct {
    const char *typed, *shown;
    bool refused;
  } cases[] = {{"12,345.5", "12,345.50", false}, {"1,234", "1,234.00", false}, {"12,50", "12,50", true},
               {"1000,", "1000,", true},          {"1,23.00", "1,23.00", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.refused) prompts_->message("This is not an amount.");
    Type(w, "txt14", QLatin1String(c.typed));
    Leave(w);
    QApplication::processEvents();
    EXPECT_EQ(Box(w, "txt14"), QLatin1String(c.shown));
  }
  // The box refused keeps the focus till it holds an amount.
  Type(w, "txt14", QStringLiteral("1.5"));
  Leave(w);
  EXPECT_EQ(Box(w, "txt14"), "1.50");
  prompts_->verifyDone();
}

TEST_F(ScreenW3Test, TheSaveKeepsTheMethodsOwnCountAndBothMarks) {
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ASSERT_EQ(Box(w, "txtC"), "1") << "the paper row's own count";
  Type(w, "txtControl", "C-1");
  QTest::mouseClick(Find(w, "txt944"), Qt::LeftButton);
  Type(w, "txtSickPayCheck", "x");
  Type(w, "txtFederalGovt", "x");
  Type(w, "txt14", "1234.5a");
  Leave(w);
  EXPECT_EQ(Box(w, "txt14"), "1,234.50");
  EXPECT_EQ(Box(w, "txt941"), "") << "one kind of payer";
  EXPECT_EQ(Box(w, "txt944"), "X");
  EXPECT_EQ(Box(w, "txtSickPayCheck"), "X");
  EXPECT_EQ(Box(w, "txtNoneApply"), "");
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "bea o'neil");
  EXPECT_TRUE(w->bChange());

  prompts_->message("This W-3 changed the payer's record: kind of payer \"944 (Annual)\", kind of employer "
                    "\"Federal govt.\" and contact \"bea o'neil\".");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Find<QLabel>(w, "lblRecordUpdated")->text(), "W-3 form updated.");
  EXPECT_FALSE(w->bChange());
  EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, TOT_FORMS, [941_CHKBX], [944_CHKBX], SICK_CHKBX, FederalGovt, SICKPAYTX, "
                 "CONTACT_NAME FROM W3 ORDER BY FILING"),
            (QStringList{"E||1||X|X|X||bea o\"neil", "P|C-1|1||X|X|X|1234.50|bea o\"neil"}))
      << "box c's 2 is not stored: the paper row keeps its own count; the kinds are the payer's on both rows";
  EXPECT_EQ(Rows("SELECT Type, Kind, CONTACTNAME FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"944 (Annual)|Federal govt.|bea o\"neil"})
      << "the kind of payer stays the payer's type beside sick pay";

  // Reloaded.
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtControl"), "C-1");
  EXPECT_EQ(Box(w, "txt14"), "1,234.50");
  EXPECT_EQ(Box(w, "txtContact"), "bea o'neil");
  EXPECT_EQ(Box(w, "txtSickPayCheck"), "X");

  // A rebuild of the paper row keeps the W-3's sick pay mark beside the type.
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT [944_CHKBX], SICK_CHKBX, CTRL_NO FROM W3 WHERE FILING = 'P'"), QStringList{"X|X|C-1"});
}

// Box 15 follows the W-2s: their one state with its ID, "X" for several;
// the save stores it with the state figures in each method's row.
TEST_F(ScreenW3Test, TheStateBoxFollowsTheW2sAndTheSaveStoresIt) {
  frmW3 *w = Open();
  auto *method = Find<QComboBox>(w, "cboMethod");
  EXPECT_EQ(Box(w, "txtState"), "X") << "IL and WI";
  EXPECT_EQ(Box(w, "txtStateID"), "");
  EXPECT_EQ(Find<QComboBox>(w, "cboState")->currentText(), "") << "several states: the user picks";
  Choose(method, "Paper");
  EXPECT_EQ(Box(w, "txtState"), "IL") << "Ann's paper W-2 alone counts";
  EXPECT_EQ(Box(w, "txtStateID"), "IL-99");
  Choose(method, "All");
  Type(w, "txtControl", "C-1");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT FILING, STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALTAX FROM W3 ORDER BY FILING"),
            (QStringList{"E|X||2000.00||7.25", "P|IL|IL-99|900.00|45.00|"}));

  // Every W-2 in one state, with the ID its lines give.
  Exec("UPDATE W2 SET STATE_LN1 = 'ME', E_ID_LN1 = 'ME-1234', STATE_LN2 = '' WHERE COMPFEDID = 1");
  work::records().returnsWritten(1, "W2");
  EXPECT_EQ(Box(w, "txtState"), "ME");
  EXPECT_EQ(Box(w, "txtStateID"), "ME-1234");
  EXPECT_EQ(Box(w, "txt16"), "2,900.00");
  EXPECT_EQ(Find<QComboBox>(w, "cboState")->currentText(), "ME") << "the list shows the state box 15 shows";
  EXPECT_EQ(Box(w, "txtC"), "2");
  EXPECT_FALSE(w->bChange()) << "nothing to save";
  Find<QComboBox>(w, "cboState")->setFocus();
  QTest::keyClick(Find<QComboBox>(w, "cboState"), Qt::Key_Up);
  EXPECT_EQ(Find<QComboBox>(w, "cboState")->currentText(), "ME") << "the blank entry is the same state";
  EXPECT_EQ(Box(w, "txt16"), "2,900.00");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT FILING, STATE_1, STATE_LN1, STATEWAGE FROM W3 ORDER BY FILING"),
            (QStringList{"E|ME|ME-1234|2000.00", "P|ME|ME-1234|900.00"}));
  // A rebuild from the W-2 screen keeps the row following its W-2s.
  Exec("UPDATE W2 SET STATE_LN1 = 'NH' WHERE COMPFEDID = 1 AND EFILE = 'N'");
  ASSERT_EQ(modW3::CalculatePaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT STATE_1, STATE_LN1 FROM W3 WHERE FILING = 'P'"), QStringList{"NH|ME-1234"})
      << "the ID the W-2s' lines give";
}

TEST_F(ScreenW3Test, AFailedSaveSaysSoAndKeepsWhatWasTyped) {
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  MakeFail("W3");
  Type(w, "txtControl", "C-2");
  prompts_->message(frmW3::kMsgSaveFailed);
  EXPECT_FALSE(w->UpdateW3());
  EXPECT_TRUE(Find<QLabel>(w, "lblRecordUpdated")->isHidden());
  EXPECT_EQ(Box(w, "txtControl"), "C-2");
  EXPECT_TRUE(w->bChange());
  EXPECT_EQ(Rows("SELECT CTRL_NO FROM W3 WHERE FILING = 'P'"), QStringList{""});
  EXPECT_EQ(Text("SELECT Telephone FROM COMPANY WHERE CompanyID = 1"), "(555) 123-4567") << "nothing else kept";

  // The two checks before any write.
  Find(w, "txtPhone")->clear();
  prompts_->message(frmW3::kMsgPhone);
  EXPECT_FALSE(w->UpdateW3());
  Find(w, "txtContact")->clear();
  prompts_->message(frmW3::kMsgContact);
  EXPECT_FALSE(w->UpdateW3());
}

TEST_F(ScreenW3Test, APayerWithoutCountedW2sShowsNothing) {
  Exec("UPDATE W2 SET YEAR = ''");
  prompts_->message(modW3::kMsgNoW3All);
  frmW3 *w = Open();
  EXPECT_EQ(Box(w, "txtE"), "");
  EXPECT_FALSE(Find<QComboBox>(w, "cboMethod")->isEnabled());
  EXPECT_EQ(host_.work.payer(), 0) << "the payer is out of work: the selection window asks for one";
  prompts_->message(frmW3::kMsgNoPayer);
  EXPECT_FALSE(w->UpdateW3()) << "no W-3 shown: nothing to save, and the save says so";
}

// An EIN pasted into box h from a workbook or a mail, in any form the TIN
// rule reads, is that TIN as the rule writes it, never cut to the box's
// length; the W-3 saves it.
TEST_F(ScreenW3Test, AnOtherEinPastedInAnyFormOfTheRuleIsSavedWhole) {
  frmW3 *w = Open();
  for (const auto &t : pastedtins::kPasted) {
    SCOPED_TRACE(t.pasted);
    pastedtins::PasteInto(Find(w, "txtH"), t.pasted);
    const QString digits = QLatin1String(t.digits);
    const QString tin = t.groups == pastedtins::G::Ssn ? richconst::FormatSSN(digits) : richconst::FormatEIN(digits);
    EXPECT_EQ(Box(w, "txtH"), tin);
    ASSERT_TRUE(w->UpdateW3());
    EXPECT_EQ(Rows("SELECT DISTINCT OTHER_EIN FROM W3"), QStringList{tin});
  }
}

TEST_F(ScreenW3Test, ClosingWithUnsavedEditsAsksFirst) {
  frmW3 *w = Open();
  Type(w, "txtH", "99-1234567");
  prompts_->message("You have unsaved data.", prompt::Yes);
  QTest::mouseClick(Find<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(host_.unloaded) << "Yes stays to save";
  prompts_->message("You have unsaved data.", prompt::No);
  QTest::mouseClick(Find<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_TRUE(host_.unloaded);
}

TEST_F(ScreenW3Test, BoxesKeepTheirTypingRules) {
  frmW3 *w = Open();
  Type(w, "txt941", "q");
  EXPECT_EQ(Box(w, "txt941"), "X") << "other keys change nothing";
  QTest::mouseClick(Find(w, "txt941"), Qt::LeftButton);
  EXPECT_EQ(Box(w, "txt941"), "X") << "a click never removes a mark";
  Type(w, "txtMilitary", "x");
  EXPECT_EQ(Box(w, "txt941"), "");
  EXPECT_EQ(Box(w, "txtMilitary"), "X");
  Find(w, "txtPhone")->clear();
  Type(w, "txtPhone", "55512345678");
  EXPECT_EQ(Box(w, "txtPhone"), "(555) 123-4567");
  // The contact is the payer's, kept as typed as the payer screen keeps it.
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Ann Lee");
  EXPECT_EQ(Box(w, "txtContact"), "Ann Lee");
}

}  // namespace

namespace {

// A file of an earlier version: the payer's W-2s are stored but no W3 row.
// The save writes the rows of the methods his W-2s are filed by and says
// so once they are written; what was typed stays on the screen.
// The screen opened on the payer in work and its e-file view write no row:
// the view shows the e-file row as its W-2s build it, one the file lacks or
// holds out of date alike, and Save writes it.
TEST_F(ScreenW3Test, ShowingTheEfileRowWritesItOnlyAtSave) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "a stored row out of date" : "no stored row");
    if (stored)
      Exec("UPDATE W3 SET WAGES = '1.00', TOT_FORMS = 7, CTRL_NO = 'C-4' WHERE FILING = 'E'");
    else
      Exec("DELETE FROM W3 WHERE FILING = 'E'");
    const QStringList before = Rows("SELECT * FROM W3 ORDER BY FILING");
    host_.Choose(1, "Payer 1");
    auto *w = new frmW3(host_);
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    w->SetNameW3(host_.work.payerText());
    w->PayerChosen();
    Choose(Find<QComboBox>(w, "cboMethod"), "E-File");
    EXPECT_EQ(Box(w, "txt1"), "2,000.00");
    EXPECT_EQ(Box(w, "txtControl"), stored ? "C-4" : "");
    EXPECT_EQ(Rows("SELECT * FROM W3 ORDER BY FILING"), before);
    ASSERT_TRUE(w->UpdateW3());
    EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, TOT_FORMS, WAGES FROM W3 ORDER BY FILING"),
              (QStringList{stored ? "E|C-4|1|2000.00" : "E||1|2000.00", "P||1|1000.50"}));
    Close(w);
  }
}

TEST_F(ScreenW3Test, TheSaveWritesTheRowsAFileWithoutThemLacks) {
  Exec("DELETE FROM W3");
  frmW3 *w = Open();
  Type(w, "txtControl", "C-7");
  Leave(w);
  ASSERT_TRUE(w->UpdateW3());
  QApplication::processEvents();
  EXPECT_EQ(Find<QLabel>(w, "lblRecordUpdated")->text(), "W-3 form updated.");
  EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, TOT_FORMS, WAGES FROM W3 ORDER BY FILING"),
            (QStringList{"E|C-7|1|2000.00", "P|C-7|1|1000.50"}));
  EXPECT_EQ(Box(w, "txtControl"), "C-7");
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtControl"), "C-7");
  // Every method's view shows what its rows hold alike.
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  EXPECT_EQ(Box(w, "txtControl"), "C-7");
  Exec("UPDATE W3 SET CTRL_NO = 'C-9' WHERE FILING = 'E'");
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  Choose(Find<QComboBox>(w, "cboMethod"), "All");
  EXPECT_EQ(Box(w, "txtControl"), "") << "the rows differ: the view of both shows neither";

  // The W-2s no longer counted (written behind the screen): no row to
  // write, and the save says so rather than "updated".
  Exec("DELETE FROM W3");
  Exec("UPDATE W2 SET YEAR = ''");
  Find(w, "txtControl")->clear();
  Type(w, "txtControl", "C-8");
  Find<QLabel>(w, "lblRecordUpdated")->hide();
  prompts_->message(modW3::kMsgNoW3);
  EXPECT_FALSE(w->UpdateW3());
  EXPECT_TRUE(Find<QLabel>(w, "lblRecordUpdated")->isHidden());
  EXPECT_EQ(Box(w, "txtControl"), "C-8");
  EXPECT_TRUE(w->bChange());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3"), 0);
  EXPECT_EQ(Text("SELECT Telephone FROM COMPANY WHERE CompanyID = 1"), "(555) 123-4567") << "nothing else kept";
}

// Box d is the payer's location code, as every build of the W-3 writes it:
// it shows the payer's code and cannot be typed, a key typed there is told
// where it changes, and what it shows is what the rows hold after a save,
// a W-2 saved and the W-3 opened again.
TEST_F(ScreenW3Test, BoxDIsThePayersLocationCodeAndOpensAsSaved) {
  Exec("UPDATE COMPANY SET OfficeCode = '001' WHERE CompanyID = 1");
  // A box d an earlier version let be typed, stored in the paper row.
  Exec("UPDATE W3 SET ESTAB_NUM = 'EST-9' WHERE FILING = 'P'");
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  Find(w, "txtD")->selectAll();
  prompts_->message("Box d is the payer's location code: change it on the payer screen.");
  Type(w, "txtD", "E");
  Type(w, "txtControl", "CTRL-77");
  Leave(w);
  const QString shown = Box(w, "txtD");
  EXPECT_EQ(shown, "001");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT ESTAB_NUM, CTRL_NO FROM W3 WHERE FILING = 'P'"), QStringList{"001|CTRL-77"});

  // A W-2 saved between, then the W-3 opened again.
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  Close(w);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtD"), shown);
  EXPECT_EQ(Box(w, "txtControl"), "CTRL-77");
  EXPECT_EQ(Rows("SELECT ESTAB_NUM, CTRL_NO FROM W3 WHERE FILING = 'P'"), QStringList{"001|CTRL-77"});
}

// The contact block is the payer's: the save writes it into his record as
// typed, says so once kept, and his 1096 rows follow, the 1099-MISC one
// saved earlier included; the payer screen's save keeps the fax, and the
// W-3 built again shows it.
TEST_F(ScreenW3Test, TheContactSavedIsThePayersAsTypedAndTheSaveSaysSo) {
  testrows::AddTransmittal("1096", 1, "P", {{"1099MISC", "X"}, {"P_CONTACT", "Pat Doe"}, {"totCount", 1}});
  frmW3 *w = Open();
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Pat Quill");
  Type(w, "txtFax", "5551234568");
  Leave(w);
  prompts_->message("This W-3 changed the payer's record: contact \"Pat Quill\" and fax \"(555) 123-4568\". The "
                    "payer screen and the payer's 1096 forms show the same.");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT CONTACTNAME, Fax FROM COMPANY WHERE CompanyID = 1"), QStringList{"Pat Quill|(555) 123-4568"});
  EXPECT_EQ(Rows("SELECT P_CONTACT, P_FAX FROM [1096] WHERE COMPFEDID = 1"), QStringList{"Pat Quill|(555) 123-4568"});
  EXPECT_EQ(Rows("SELECT FILING, CONTACT_NAME, FAX FROM W3 ORDER BY FILING"),
            (QStringList{"E|Pat Quill|(555) 123-4568", "P|Pat Quill|(555) 123-4568"}));
  // Saved again as it stands: the payer record is as it was, and nothing is said.
  ASSERT_TRUE(w->UpdateW3());

  // The payer screen's save, which shows no fax, keeps it.
  const payers::PayerLoad payer = payers::LoadPayer(1);
  ASSERT_EQ(payer.status, result::Status::Ok);
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payers::UpdatePayer(payer.record, payer.record.Name).ok());
  }
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtContact"), "Pat Quill");
  EXPECT_EQ(Box(w, "txtFax"), "(555) 123-4568");
}

// Another filing method replaces the W-3 shown: with edits not saved the
// screen asks first; staying keeps the method and what was typed.
TEST_F(ScreenW3Test, AnotherMethodAsksAboutUnsavedEditsFirst) {
  frmW3 *w = Open();
  auto *method = Find<QComboBox>(w, "cboMethod");
  const auto pick = [method](const char *text) {
    const int i = method->findText(QString::fromLatin1(text));
    method->setCurrentIndex(i);
    emit method->activated(i);
  };
  Type(w, "txtH", "99-1234567");
  prompts_->message("You have unsaved data.", prompt::Yes);
  pick("Paper");
  EXPECT_EQ(method->currentText(), "All");
  EXPECT_EQ(w->FilingMethod(), modW3::Filing::All);
  EXPECT_EQ(Box(w, "txtH"), "99-1234567");
  EXPECT_EQ(Box(w, "txtC"), "2");
  EXPECT_TRUE(w->bChange());

  prompts_->message("You have unsaved data.", prompt::No);
  pick("Paper");
  EXPECT_EQ(w->FilingMethod(), modW3::Filing::Paper);
  EXPECT_EQ(Box(w, "txtH"), "");
  EXPECT_FALSE(w->bChange());
}

// A view the file refuses shows no figures, employees or counts in their
// place, and Save says the read failed and writes nothing.
TEST_F(ScreenW3Test, AFailedReadShowsNoFiguresListsOrCounts) {
  frmW3 *w = Open();
  auto *method = Find<QComboBox>(w, "cboMethod");
  const QStringList stored = Rows("SELECT * FROM W3");
  MakeFail("TempW3", "INSERT");
  prompts_->message("The W-3 information could not be read. Please try again.");
  const int paper = method->findText("Paper");
  method->setCurrentIndex(paper);
  emit method->activated(paper);
  for (const char *box : {"txtE", "Label66", "txtC", "txt1"}) EXPECT_EQ(Box(w, box), "") << box;
  EXPECT_TRUE(host_.work.listing().upper.isEmpty() && host_.work.listing().lower.isEmpty());
  EXPECT_EQ(host_.work.listing().upperCaption, "Employees not read");
  EXPECT_EQ(host_.work.listing().lowerCaption, "Employees not read");
  prompts_->message("The W-3 information could not be read. Please try again.");
  EXPECT_FALSE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT * FROM W3"), stored);
}

// The Employer's State ID typed over the W-2s' one is stored, shown again
// and printed; a state chosen in box 15 asks before it clears it.
TEST_F(ScreenW3Test, TheStateIdTypedIsStoredShownAndAskedForBeforeAStateClearsIt) {
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  ASSERT_EQ(Box(w, "txtStateID"), "IL-99");
  Find(w, "txtStateID")->clear();
  Type(w, "txtStateID", "TX-778899");
  EXPECT_TRUE(w->bChange());
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT STATE_1, STATE_LN1, TYPED FROM W3 WHERE FILING = 'P'"), QStringList{"IL|TX-778899|STATE_LN1"});
  // A W-2 saved rebuilds the row: the ID typed stays.
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT STATE_LN1 FROM W3 WHERE FILING = 'P'"), QStringList{"TX-778899"});
  Close(w);

  w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtStateID"), "TX-778899") << "reopened";
  prompts_->message("TX-778899 was typed", prompt::No);
  Choose(Find<QComboBox>(w, "cboState"), "MO");
  EXPECT_EQ(Box(w, "txtStateID"), "TX-778899") << "No keeps it, and is not asked again on the way to MO";
  EXPECT_TRUE(w->bChange()) << "another state beside it, not saved";
  prompts_->message("You have unsaved data.", prompt::No);
  Close(w);
  w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  prompts_->message("TX-778899 was typed", prompt::Yes);
  Choose(Find<QComboBox>(w, "cboState"), "IL");
  EXPECT_EQ(Box(w, "txtStateID"), "IL-99") << "Yes takes the state's own";
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT STATE_LN1, TYPED FROM W3 WHERE FILING = 'P'"), QStringList{"IL-99|"});
  prompts_->verifyDone();
}

// Box 14 follows the W-2s until the user types another value; a row an
// earlier version stored keeps one that differs from their sum, and the
// screen says so beside it with the sum.
TEST_F(ScreenW3Test, Box14FollowsTheW2sUnlessTypedAndAnEarlierVersionsValueIsSaidBesideTheSum) {
  Exec("UPDATE W2 SET SICKPAY = 'X' WHERE COMPFEDID = 1 AND EFILE = 'N'");
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT SICKPAYTX, TYPED FROM W3 WHERE FILING = 'P'"), QStringList{"100.00|"});
  Exec("UPDATE W2 SET FEDTX_WH = '60' WHERE COMPFEDID = 1 AND EFILE = 'N'");
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT SICKPAYTX FROM W3 WHERE FILING = 'P'"), QStringList{"60.00"}) << "not typed: the W-2s' sum";

  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Find<QLabel>(w, "lbl14Note")->text(), "") << "the W-2s' own sum";
  Find(w, "txt14")->clear();
  Type(w, "txt14", "75");
  Leave(w);
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT SICKPAYTX, TYPED FROM W3 WHERE FILING = 'P'"), QStringList{"75.00|SICKPAYTX"});
  Exec("UPDATE W2 SET FEDTX_WH = '70' WHERE COMPFEDID = 1 AND EFILE = 'N'");
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT SICKPAYTX FROM W3 WHERE FILING = 'P'"), QStringList{"75.00"}) << "typed: kept";
  Close(w);
  w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txt14"), "75.00");
  EXPECT_EQ(Find<QLabel>(w, "lbl14Note")->text(), "Typed; the W-2s give 70.00.");
  Close(w);

  // A row of an earlier version: no mark, a value of its own.
  Exec("UPDATE W3 SET TYPED = NULL, SICKPAYTX = '80.00' WHERE FILING = 'P'");
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT SICKPAYTX, quote(TYPED) FROM W3 WHERE FILING = 'P'"), QStringList{"80.00|NULL"});
  w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txt14"), "80.00");
  EXPECT_EQ(Find<QLabel>(w, "lbl14Note")->text(),
            "Kept as stored before this version; the W-2s give 70.00. Save keeps it as typed.");
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT SICKPAYTX, TYPED FROM W3 WHERE FILING = 'P'"), QStringList{"80.00|SICKPAYTX"});
  Close(w);
  // One that holds the W-2s' sum follows them from now on.
  Exec("UPDATE W3 SET TYPED = NULL, SICKPAYTX = '70.00' WHERE FILING = 'P'");
  ASSERT_EQ(modW3::W2ScreenPaperW3(1), modW3::Stored::Updated);
  EXPECT_EQ(Rows("SELECT SICKPAYTX, quote(TYPED) FROM W3 WHERE FILING = 'P'"), QStringList{"70.00|''"});
}

}  // namespace

namespace {

// The household-employer mark over a W-2 a household employer's W-2 Save
// refuses (under the $1,900 minimum with social security wages): the W-3's
// save is refused in the W-2's words, and nothing is written.
TEST_F(ScreenW3Test, AHouseholdMarkThatWouldLeaveAW2RefusedIsRefusedInItsWords) {
  Exec("UPDATE W2 SET SS_WAGES = '1000.50', SSTX_WH = '62.03', MED_WAGES = '1000.50', MEDTX_WH = '14.51', EE_FNAME = 'Ann', EE_LNAME = 'O\"Hara', "
       "EE_SSN = '223-45-6789', EE_ADDR1 = '5 Oak St', EMP_CITY = 'Dover, DE 19901' WHERE PERSID = 1 AND COALESCE(VOID, '') = ''");
  const QStringList before = Rows("SELECT Type || '|' || Kind FROM COMPANY") +
                             Rows("SELECT FILING || CTRL_NO || [941_CHKBX] || [942_CHKBX] FROM W3 ORDER BY FILING");
  frmW3 *w = Open();
  Type(w, "txtControl", "C-9");
  QTest::mouseClick(Find(w, "txtHouseHold"), Qt::LeftButton);
  ASSERT_EQ(Box(w, "txtHouseHold"), "X");
  prompts_->message(QStringLiteral("The W-2 of O'Hara, Ann would be refused:\r\nWages, tips, other compensation amount "
                                   "entered is less than the current year minimum of $1,900."));
  EXPECT_FALSE(w->UpdateW3());
  prompts_->verifyDone();
  EXPECT_TRUE(w->bChange()) << "the screen keeps what was typed";
  EXPECT_EQ(Rows("SELECT Type || '|' || Kind FROM COMPANY") +
                Rows("SELECT FILING || CTRL_NO || [941_CHKBX] || [942_CHKBX] FROM W3 ORDER BY FILING"),
            before);
}

// The kind of payer emptied on the W-3 over W-2s that stay: the save asks
// first, as the payer screen does. No stores nothing; Yes empties it in the
// payer's record and the rows alike, so the paper, the screen opened again
// and the wage file's refusal agree.
TEST_F(ScreenW3Test, AKindOfPayerEmptiedOverW2sAsksFirstAndIsEmptiedEverywhere) {
  const auto stored = [this] {
    return Rows("SELECT Type FROM COMPANY WHERE CompanyID = 1") +
           Rows("SELECT FILING || [941_CHKBX] FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING");
  };
  const QStringList before = stored();
  ASSERT_EQ(before, (QStringList{"941 (Regular)", "EX", "PX"}));
  const QString question = QStringLiteral("Saving empties this payer's kind of payer (box b of the payer's W-3), which the "
                                          "payer's 3 W-2s need: the wage file cannot be made without them. Save without them?");
  frmW3 *w = Open();
  QTest::mouseClick(Find(w, "txt941"), Qt::LeftButton);
  QTest::keyClick(Find(w, "txt941"), Qt::Key_End);
  QTest::keyClick(Find(w, "txt941"), Qt::Key_Backspace);
  ASSERT_EQ(Box(w, "txt941"), "");
  prompts_->message(question, prompt::No);
  EXPECT_FALSE(w->UpdateW3());
  prompts_->verifyDone();
  EXPECT_EQ(stored(), before) << "No stores nothing";
  EXPECT_TRUE(w->bChange()) << "the screen keeps what was typed";
  prompts_->message(question, prompt::Yes);
  prompts_->message(QStringLiteral("This W-3 changed the payer's record: kind of payer \"\"."));
  EXPECT_TRUE(w->UpdateW3());
  prompts_->verifyDone();
  EXPECT_EQ(stored(), (QStringList{"", "E", "P"}));
  Close(w);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = Open();
  EXPECT_EQ(Box(w, "txt941"), "");
}

// Inside the command's unit the save's words wait for its commit: an undone
// unit says nothing of a change and leaves the file as it was; a kept one
// says it once.
TEST_F(ScreenW3Test, TheChangeIsSaidOnlyOnceTheUnitIsKept) {
  frmW3 *w = Open();
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Kim");
  Type(w, "txtControl", "C-5");
  const QString company = Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1");
  {
    DBBatch unit;
    w->WriteBegun();
    ASSERT_TRUE(w->UpdateW3());  // no word yet: the script expects none
    unit.Fail();
    EXPECT_FALSE(unit.Commit());
    w->WriteEnded(false);
  }
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1"), company);
  EXPECT_EQ(Rows("SELECT CTRL_NO FROM W3 ORDER BY FILING"), (QStringList{"", ""}));
  EXPECT_TRUE(Find<QLabel>(w, "lblRecordUpdated")->isHidden());
  EXPECT_TRUE(w->bChange());

  DBBatch unit;
  w->WriteBegun();
  ASSERT_TRUE(w->UpdateW3());
  ASSERT_TRUE(unit.Commit());
  prompts_->message("This W-3 changed the payer's record: contact \"Kim\".");
  w->WriteEnded(true);
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT CONTACTNAME FROM COMPANY WHERE CompanyID = 1"), "Kim");
  EXPECT_FALSE(w->bChange());
}

// The location code changed on the payer screen is box d everywhere: the
// screen, and the W-3 rows the paper form and the wage file read.
TEST_F(ScreenW3Test, ALocationCodeSavedOnThePayerScreenIsBoxD) {
  Exec("UPDATE COMPANY SET OfficeCode = '0001'");
  Exec("UPDATE W3 SET ESTAB_NUM = '0001'");
  payers::PayerLoad payer = payers::LoadPayer(1);
  ASSERT_EQ(payer.status, result::Status::Ok);
  payer.record.OfficeCode = QStringLiteral("0007");
  payer.record.Fax.reset();  // as the payer screen reads it
  ASSERT_EQ(payers::SavePayer(payer.record, payer.record.Name, {}).status, payers::PayerSaved::Status::Kept);
  EXPECT_EQ(Rows("SELECT FILING || ESTAB_NUM FROM W3 ORDER BY FILING"), (QStringList{"E0007", "P0007"}));
  frmW3 *w = Open();
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(Box(w, "txtD"), "0007");
}

// A W-3 save of a contact and a fax: the payer takes both, and the W-3c's
// row an import built with another contact and no fax takes them too.
TEST_F(ScreenW3Test, TheContactAndFaxSavedReachTheW3cRowToo) {
  Exec("INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, CONTACT, FAX) VALUES (1, '2013', 1, 'Pat Doe', '')");
  frmW3 *w = Open();
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Nora Quist");
  Type(w, "txtFax", "5035550199");
  Leave(w);
  prompts_->allowAny();
  ASSERT_TRUE(w->UpdateW3());
  EXPECT_EQ(Rows("SELECT CONTACTNAME || '|' || Fax FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"Nora Quist|(503) 555-0199"});
  EXPECT_EQ(Rows("SELECT quote(CONTACT) || '|' || quote(FAX) FROM W3C"), QStringList{"'Nora Quist'|'(503) 555-0199'"})
      << "every copy follows the payer";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3C"), 1);
}

}  // namespace
