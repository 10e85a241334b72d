// What the W-2G screen does that other forms do not: the type of wager is
// chosen from a list and kept as its code and description, the date won is
// typed as digits and kept in Box4 while the tax withheld is kept in Box2,
// a return is complete only with winnings and their date, its check names
// the winner's and payer's missing boxes, and Delete removes the return.
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "forms/entryscreen/amountbox.h"
#include "../../selection/selectionfixture.h"
#include "../entryscreen/typing.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/formdata/ownrules.h"
#include "forms/table/table.h"
#include "forms/w2g/frmw2g.h"

namespace {

const QString kAnn = QStringLiteral("111-11-1112");

// Acme's payees with addresses, a state ID number of Acme's for NY, and
// the W-2G screen beside the selection window with Acme chosen.
class W2GTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    entryscreen::ResetSeams();
    Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '5 Oak Ave', CITY = 'Dover', STATE = 'DE', ZIP = '19901'"));
    Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES "
                        "('12-3456781', 'Acme Co', 'NY', 'NY-77', 1)"));
    m_ = new frmW2G;
    OpenBeside(QStringLiteral("W2G"), m_->View());
    ChoosePayer(QStringLiteral("acm"));
  }
  void TearDown() override {
    SelectionTest::TearDown();
    entryscreen::ResetSeams();
  }
  QLineEdit *B(const char *name) const {
    QLineEdit *box = m_->Named(QLatin1String(name));
    if (!box) ADD_FAILURE() << "no box " << name;
    return box;
  }
  QComboBox *Wager() const { return m_->findChild<QComboBox *>(QStringLiteral("cboWagerCode")); }
  // Chosen with the arrow keys, as a person does without the mouse.
  void ChooseWager(int entry) {
    Wager()->setFocus();
    for (int i = Wager()->currentIndex(); i < entry; ++i) QTest::keyClick(Wager(), Qt::Key_Down);
  }
  static QString Row(const QString &columns) {
    return Text(QStringLiteral("SELECT %1 FROM W2G WHERE COMPFEDID = 1 AND PERSID = 1").arg(columns));
  }
  static int Returns() { return Text(QStringLiteral("SELECT COUNT(*) FROM W2G WHERE COMPFEDID = 1")).toInt(); }

  frmW2G *m_ = nullptr;
};

TEST_F(W2GTest, ABoxByBoxW2GKeepsDateAndTaxInTheirOldColumnsAndReloads) {
  PickUpper(kAnn);
  ASSERT_EQ(B("txt_EE_SSN")->text(), kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("1500"));
  // The slashes come as the digits are typed.
  B("txtDate")->setFocus();
  QTest::keyClicks(B("txtDate"), QStringLiteral("1225"));
  EXPECT_EQ(B("txtDate")->text(), "12/25/");
  QTest::keyClicks(B("txtDate"), QStringLiteral("2014"));
  EXPECT_EQ(B("txtDate")->text(), "12/25/2014");
  ChooseWager(7);
  EXPECT_EQ(Wager()->currentText(), "7 - Slot machines");
  TypeInto(B("txtFed_Tax"), QStringLiteral("300"));
  prompts_->message(entryscreen::kLettersOnlyMsg);  // the digit is told
  TypeInto(B("txtState"), QStringLiteral("n1y"));
  EXPECT_EQ(B("txtState")->text(), "NY");
  EXPECT_EQ(B("txtStateID")->text(), "NY-77") << "Acme's number for NY";
  TypeInto(B("txtLocalName"), QStringLiteral("reno"));
  Save();

  EXPECT_EQ(Row("Box1 || '|' || Box4 || '|' || Box2 || '|' || Box3 || '|' || WagerType || '|' || Box13a || '|' || "
                "Box13b || '|' || Box18 || '|' || FINISHED"),
            "1500.00|12/25/2014|300.00|7|Slot machines|NY|NY-77|RENO|-1");
  EXPECT_EQ(Row("E_NAME || '|' || EE_FNAME || '|' || EE_CSZ"), "Acme Co|Ann|Dover, DE 19901");

  m_->Clear();
  PickLower(kAnn);
  EXPECT_EQ(B("txtDate")->text(), "12/25/2014");
  EXPECT_EQ(B("txtFed_Tax")->text(), "300.00");
  EXPECT_EQ(Wager()->currentText(), "7 - Slot machines");
  EXPECT_FALSE(m_->bChange());
}

TEST_F(W2GTest, CompleteNeedsWinningsAndTheirDateOrTheCorrectedMark) {
  const struct {
    const char *box1, *date, *corrected;
    bool complete;
  } cases[] = {
      {"100.00", "12/25/2014", "", true},  {"100.00", "", "", false},     {"0.00", "12/25/2014", "", false},
      {"", "12/25/2014", "", false},       {"", "", "X", true},           {"100.00", "02/30/2014", "", false},
  };
  for (const auto &c : cases) {
    formdata::ReturnValues v;
    v.box.insert(QStringLiteral("BOX1"), QLatin1String(c.box1));
    v.box.insert(QStringLiteral("BOX4"), QLatin1String(c.date));
    v.box.insert(QStringLiteral("CORRECTED"), QLatin1String(c.corrected));
    EXPECT_EQ(formdata::HasData(*formtable::Find(QStringLiteral("W2G")), v), c.complete) << c.box1 << " " << c.date << " " << c.corrected;
  }
}

TEST_F(W2GTest, StateWinningsAloneWithoutADateAreKeptUnfinished) {
  PickUpper(kAnn);
  TypeInto(B("txtStateIncome"), QStringLiteral("40"));
  Save();
  ASSERT_EQ(Row("Box14 || '|' || Box4 || '|' || FINISHED"), "40.00||0");
  // Not complete, but stored: she is listed among the forms filed, where
  // her form is found.
  m_->Clear();
  PickLower(kAnn);
  EXPECT_EQ(B("txtStateIncome")->text(), "40.00") << "still there after the reload";
  EXPECT_EQ(Returns(), 1);
}

// Leaving the date box rewrites a date in full (a two-digit year is of this
// century) and judges it by its year; a text that is no date stays as typed.
TEST_F(W2GTest, LeavingTheDateBoxRewritesTheDateAndJudgesItsYear) {
  const QString late = QStringLiteral("The year in Box 2 cannot be greater than current year.");
  const QString invalid = QStringLiteral("Please enter a valid date in Box 2 - XX/XX/XXXX.");
  const struct {
    const char *typed, *shown;
    QString message;
  } cases[] = {
      {"122514", "12/25/2014", {}},          {"12252014", "12/25/2014", {}},   {"011515", "01/15/2015", late},
      {"12311913", "12/31/1913", invalid},   {"02302014", "02/30/2014", invalid},
  };
  PickUpper(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("5"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    B("txtDate")->clear();
    if (!c.message.isEmpty()) prompts_->message(c.message);
    const size_t before = prompts_->seen().size();
    TypeInto(B("txtDate"), QLatin1String(c.typed));
    EXPECT_EQ(B("txtDate")->text(), QLatin1String(c.shown));
    EXPECT_EQ(prompts_->seen().size(), before + (c.message.isEmpty() ? 0 : 1));
  }
  B("txtDate")->clear();  // the refused box holds the focus until the window closes
}

TEST_F(W2GTest, AnEmptiedDateIsStoredEmptyAndTheFormKeptUnfinished) {
  PickUpper(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("10"));
  TypeInto(B("txtDate"), QStringLiteral("01022014"));
  TypeInto(B("txtStateIncome"), QStringLiteral("5"));
  Save();
  ASSERT_EQ(Row("Box4 || '|' || FINISHED"), "01/02/2014|-1");
  PickLower(kAnn);
  B("txtAmt")->clear();
  B("txtDate")->clear();
  Save();
  EXPECT_EQ(Row("Box4 || '|' || Box1 || '|' || Box14 || '|' || FINISHED"), "||5.00|0");
  EXPECT_EQ(Returns(), 1) << "only Delete removes a W-2G";
}

// A row of an older file may hold no void mark: the save gives its own row
// an empty one and touches no other payer's rows, nor the payees' payer TIN.
TEST_F(W2GTest, ASaveEmptiesTheVoidMarkOfItsOwnRowOnly) {
  PickUpper(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("10"));
  TypeInto(B("txtDate"), QStringLiteral("01022014"));
  Save();
  Exec(QStringLiteral("INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT) VALUES (2, 1, '1')"));
  Exec(QStringLiteral("UPDATE W2G SET VOID = NULL"));
  Exec(QStringLiteral("UPDATE COMPANY SET E_SSN = '999-99-9999' WHERE CompanyID = 1"));
  Exec(QStringLiteral("UPDATE PERSON SET Comp_ID = '12-3456781'"));
  PickLower(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("20"));
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(COMPFEDID || ':' || ifnull(VOID, 'none'), ' ') FROM "
                                "(SELECT * FROM W2G ORDER BY COMPFEDID)")),
            "1: 2:none");
  EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(DISTINCT Comp_ID) FROM PERSON")), "12-3456781");
}

TEST_F(W2GTest, TheCheckNamesWhatTheW2GCannotBeSavedWithout) {
  const QString winnerLines = QStringLiteral("- Winner address is required.");  // only the street is missing
  const struct {
    const char *amount, *date, *state, *stateId;
    bool noStreet;
    QString message;
  } cases[] = {
      {"25", "", "", "", false, QStringLiteral("Please enter a valid date in Box 2 - XX/XX/XXXX.")},
      {"25", "02/30/2014", "", "", false, QStringLiteral("Please enter a valid date in Box 2 - XX/XX/XXXX.")},
      {"", "", "", "", false, QStringLiteral("Please enter an amount in Box 1.")},
      {"", "", "", "", true, winnerLines + QStringLiteral("\r\n- Please enter an amount in Box 1.")},
      {"25", "12/25/2014", "", "", true, winnerLines},
      // Last: its refusal sends the user to the state number box, whose
      // leaving names the half line.
      {"25", "12/25/2014", "", "NY-9", false, QStringLiteral("Please enter State and Payer's State No. in Box 13.")},
  };
  PickUpper(kAnn);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    B("txtDate")->clear();
    B("txtAmt")->setFocus();  // away from the date box, whose leaving has its own check
    B("txt_EE_Address")->setText(c.noStreet ? QString() : QStringLiteral("5 Oak Ave"));
    B("txtAmt")->setText(QLatin1String(c.amount));
    B("txtDate")->setText(QLatin1String(c.date));  // pasted
    B("txtState")->setText(QLatin1String(c.state));
    B("txtStateID")->setText(QLatin1String(c.stateId));
    prompts_->message(c.message);
    EXPECT_FALSE(m_->Verify());
    EXPECT_EQ(prompts_->seen().back().text, c.message);
    // The form's own check of the same document, with no screen, refuses
    // the dates alone, in the same words.
    const formdata::Refused alone =
        formdata::OwnChecksOf(QStringLiteral("W2G"))(
            formdata::CheckedDocument(*formtable::Find(QStringLiteral("W2G")), m_->Document()));
    EXPECT_EQ(alone ? alone->text() : QString(),
              c.message.startsWith(QLatin1String("Please enter a valid date")) ? c.message : QString());
  }
}

// A winner with two W-2Gs, the second kept without winnings: the form
// selector names that one for what it is, from its stored row; once its
// winnings are saved it is listed as the other.
TEST_F(W2GTest, TheSelectorSaysWhichReturnHasNoAmountInBox1) {
  PickUpper(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("1500"));
  TypeInto(B("txtDate"), QStringLiteral("12252014"));
  Save();
  ASSERT_EQ(Returns(), 1);
  PickLower(kAnn);
  prompts_->message("W-2G form for the same winner?", prompt::Yes);
  Click(w_->cmdNew());
  TypeInto(B("txtStateIncome"), QStringLiteral("40"));
  Save();
  ASSERT_EQ(Returns(), 2);

  const auto entries = [this] {
    QStringList said;
    for (int i = 0; i < m_->cboAmount()->count(); ++i) said << m_->cboAmount()->itemText(i);
    return said.join(QStringLiteral(" | "));
  };
  m_->Clear();
  PickLower(kAnn);
  EXPECT_EQ(m_->lblTaxCount()->text(), " This recipient has:  2 forms. ");
  EXPECT_EQ(entries(), "Transaction:  1 | Transaction:  2  (no amount in Box 1)");
  // Its entry still opens it.
  m_->cboAmount()->setCurrentIndex(1);
  emit m_->cboAmount()->activated(1);
  EXPECT_EQ(m_->Document().key.idClient, "2");
  EXPECT_EQ(B("txtStateIncome")->text(), "40.00");

  TypeInto(B("txtAmt"), QStringLiteral("60"));
  TypeInto(B("txtDate"), QStringLiteral("12262014"));
  Save();
  m_->Clear();
  PickLower(kAnn);
  EXPECT_EQ(entries(), "Transaction:  1 | Transaction:  2");
}

TEST_F(W2GTest, DeleteAsksThenRemovesTheReturn) {
  PickUpper(kAnn);
  TypeInto(B("txtAmt"), QStringLiteral("10"));
  TypeInto(B("txtDate"), QStringLiteral("01022014"));
  Save();
  ASSERT_EQ(Returns(), 1);
  const int listed = w_->lstFinishedW2()->count();
  PickLower(kAnn);
  prompts_->message(QStringLiteral("Are you sure you want to delete this W-2G transaction?"), prompt::Yes);
  Click(w_->cmdDelete());
  EXPECT_EQ(Returns(), 0);
  EXPECT_EQ(w_->lstFinishedW2()->count(), listed - 1);
  EXPECT_EQ(Text(QStringLiteral("SELECT W2G FROM PERSON WHERE CompanyID = 1 AND PersID = 1")), "0");
}

}  // namespace

namespace {

// The cashier box holds five characters; a sixth typed is refused with a
// word at the box, never a modal box that would take the keys typed after
// it: the Tab that follows goes on to the next box.
TEST_F(W2GTest, ACashierLongerThanTheBoxIsToldAtTheBox) {
  PickUpper(kAnn);
  TypeInto(B("txtCashier"), QStringLiteral("J. Doe"));
  EXPECT_EQ(B("txtCashier")->text(), "J. Do");
  EXPECT_EQ(B("txtCashier")->property(entryscreen::kSaidAtBox).toString(), "This box holds at most 5 characters.");
  QTest::keyClick(B("txtCashier"), Qt::Key_Tab);
  EXPECT_FALSE(B("txtCashier")->hasFocus()) << "the Tab typed after the refused key is not swallowed";
  prompts_->verifyDone();
}

}  // namespace
