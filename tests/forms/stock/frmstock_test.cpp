// What the Form 3921 and 3922 screens do that other forms do not: their
// date boxes lay typed digits out as mm/dd/yyyy and refuse what is no date
// of the last hundred tax years; the share counts lose leading zeros and
// keep their decimals; a price per share takes whole cents; the
// 3921's box 6 lines drop the characters a name may not hold; their saves
// ask for their own boxes; and a further return of the same employee
// starts from empty boxes.
#include <QTest>
#include <map>

#include "../entryscreen/returnformfixture.h"
#include "forms/3921/frm3921.h"
#include "forms/3922/frm3922.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

FormCase StockCase(const char *code, std::function<ReturnScreen *()> make, std::function<void()> reg) {
  FormCase c{};
  c.code = code;
  c.displayName = code;
  c.make = std::move(make);
  c.registerScreen = std::move(reg);
  c.amountColumn = "BOX3";
  return c;
}
const FormCase k3921 = StockCase(
    "3921", [] { return new frm3921; }, [] { entryscreen::RegisterScreen<frm3921>(QStringLiteral("3921")); });
const FormCase k3922 = StockCase(
    "3922", [] { return new frm3922; }, [] { entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922")); });

const QString kAnn = QStringLiteral("111-11-1112");
const QString kBob = QStringLiteral("222-22-2223");

class StockTest : public ReturnFormTest {
 protected:
  bool Is3921() const { return QLatin1String(F().code) == QLatin1String("3921"); }
  // The date boxes and share box of the form.
  const char *Date1() const { return Is3921() ? "txtDate" : "txtBox1"; }
  const char *Shares() const { return Is3921() ? "txtShares" : "txtBox6"; }
  // Leaves a date box holding the text; a refusal shows the message.
  void LeaveDate(const QString &text, const char *message) {
    if (message) prompts_->message(QLatin1String(message));
    B(Date1())->setText(text);
    Type(B(Date1()), QString());
    QCoreApplication::processEvents();
  }
  QString Stored(const char *column, const QString &tin, const char *idClient = "1") {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM %2 WHERE R_SSN = '%3' AND ID_CLIENT = '%4'")
                    .arg(QLatin1String(column), Table(), tin, QLatin1String(idClient)));
  }
};

TEST_P(StockTest, DatesAreLaidOutAsTypedAndCheckedOnLeaving) {
  PickUpper(kAnn);
  QLineEdit *date = B(Date1());
  date->setFocus();
  date->clear();
  const char *shown[] = {"1", "12/", "12/3", "12/31/", "12/31/2", "12/31/20", "12/31/201", "12/31/2014"};
  const QString digits = QStringLiteral("12312014");
  for (int i = 0; i < digits.size(); ++i) {
    QTest::keyClick(date, digits.at(i).toLatin1());
    EXPECT_EQ(date->text(), QLatin1String(shown[i]));
    EXPECT_EQ(date->cursorPosition(), date->text().size());
  }
  prompts_->message(entryscreen::kDigitsOnlyMsg);  // the letter is told
  for (char extra : {'5', '/', 'a'}) QTest::keyClick(date, extra);
  prompts_->verifyDone();
  EXPECT_EQ(date->text(), "12/31/2014") << "a ninth digit, a slash or a letter adds nothing";
  QTest::keyClick(date, Qt::Key_Backspace);
  EXPECT_EQ(date->text(), "12/31/201");
  date->clear();
  QTest::keyClicks(date, QStringLiteral("12"));
  QTest::keyClick(date, Qt::Key_Backspace);
  EXPECT_EQ(date->text(), "12") << "a backspace behind a slash removes it";
  date->clear();

  const char *box1 = "Please enter a valid date in Box 1 - XX/XX/XXXX.";
  const struct {
    const char *text, *message, *left;
    int icon;
  } cases[] = {
      {"12/31/2014", nullptr, "12/31/2014", 0},
      {"1/5/1914", nullptr, "01/05/1914", 0},
      {"12/31/2015", "The year in Box 1 cannot be greater than current year.", "12/31/2015", prompt::Information},
      {"12/31/1913", box1, "12/31/1913", prompt::Information},
      {"02/30/2014", box1, "02/30/2014", prompt::Critical},
      {"12.31.2014", box1, "12.31.2014", prompt::Critical},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const size_t before = prompts_->seen().size();
    LeaveDate(QLatin1String(c.text), c.message);
    EXPECT_EQ(B(Date1())->text(), QLatin1String(c.left));
    ASSERT_EQ(prompts_->seen().size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().code));
      EXPECT_EQ(prompts_->seen().back().style & c.icon, c.icon);
      EXPECT_TRUE(B(Date1())->hasFocus()) << "the focus goes back to the box";
    }
  }
  B(Date1())->clear();  // an empty box is left unchecked
}

TEST_P(StockTest, BoxesAreTidiedOnLeaving) {
  PickUpper(kAnn);
  const char *price = Is3921() ? "txtSharePrice" : "txtBox3";
  Type(B(price), QStringLiteral("12.34"));
  EXPECT_EQ(B(price)->text(), "12.34");
  Type(B(Shares()), QStringLiteral("00012"));
  EXPECT_EQ(B(Shares())->text(), "12");
  prompts_->message(entryscreen::kDecimalMsg).message(entryscreen::kDecimalMsg);  // the letter and the minus
  Type(B(Shares()), QStringLiteral("4a5.5-"));
  prompts_->verifyDone();
  EXPECT_EQ(B(Shares())->text(), "45.5") << "digits and the point";
  if (Is3921()) {
    Type(B("txtNote1"), QStringLiteral("Acme (Del.) #2"));
    EXPECT_EQ(B("txtNote1")->text(), "Acme Del. 2");
    B("txtNote2")->setText(QStringLiteral("Smith \"Holdings\""));  // as a pasted text holds it
    Type(B("txtNote2"), QString());
    EXPECT_EQ(B("txtNote2")->text(), "Smith 'Holdings'");
  }
}

// A typed value is kept as typed or refused with a message, never changed:
// a price per share of more than whole cents (the e-file's amounts carry
// cents) and a number of shares that is no number are refused, the focus
// back in the box; a fraction of a share is stored and printed as typed.
TEST_P(StockTest, PricesAndSharesAreKeptAsTypedOrRefused) {
  PickUpper(kAnn);
  const char *price = Is3921() ? "txtSharePrice" : "txtBox3";
  const QString box = QLatin1String(Is3921() ? "5" : "6");
  const struct {
    const char *box, *typed, *message;
  } cases[] = {
      {price, "12.3456", "Box 3 takes dollars and cents: please enter no more than two decimals."},
      {price, "12.340", nullptr},
      {"shares", "4.5.5", "shares"},
      {"shares", ".", "shares"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    const char *name = QLatin1String(c.box) == QLatin1String("shares") ? Shares() : c.box;
    const QString message = c.message && QLatin1String(c.message) == QLatin1String("shares")
                                ? QStringLiteral("Please enter a valid number of shares in Box %1.").arg(box)
                                : QLatin1String(c.message);
    const size_t before = prompts_->seen().size();
    if (c.message) prompts_->message(message);
    Type(B(name), QLatin1String(c.typed));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts_->seen().size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(B(name)->text(), QLatin1String(c.typed)) << "the text stays";
      EXPECT_TRUE(B(name)->hasFocus());
      B(name)->clear();
    }
  }
  const std::map<std::string, const char *> typed =
      Is3921() ? std::map<std::string, const char *>{{"txtDate", "01152014"}, {"txtDateExercised", "02152014"},
                                                      {"txtSharePrice", "12.5"}, {"txtFMV", "20"}, {"txtShares", "45.5"}}
               : std::map<std::string, const char *>{{"txtBox1", "01152014"}, {"txtBox2", "02152014"},
                                                      {"txtBox3", "10"}, {"txtBox6", "45.5"}, {"txtBox7", "03152014"}};
  for (const auto &[name, text] : typed) Type(B(name.c_str()), QLatin1String(text));
  EXPECT_EQ(B(Shares())->text(), "45.5");
  Save();
  EXPECT_EQ(Stored(Is3921() ? "BOX5" : "BOX6", kAnn), "45.5");
}

// The save's checks of the form's own boxes, each case from a complete
// return with some boxes changed; an empty message: the return is saved.
TEST_P(StockTest, SaveAsksForTheFormsOwnBoxes) {
  struct Case {
    const char *name;
    std::map<std::string, const char *> typed;  // box: text ("" empties it)
    const char *message, *focus;
  };
  const std::map<std::string, const char *> complete3921 = {
      {"txtDate", "01152014"}, {"txtDateExercised", "02152014"}, {"txtSharePrice", "12.5"},
      {"txtFMV", "20"},        {"txtShares", "100"}};
  const std::map<std::string, const char *> complete3922 = {
      {"txtBox1", "01152014"}, {"txtBox2", "02152014"}, {"txtBox3", "10"}, {"txtBox6", "50"}, {"txtBox7", "03152014"}};
  const std::vector<Case> cases3921 = {
      {"box 3 zero", {{"txtSharePrice", "0.00"}}, "Please enter a valid amount in Box 3.", "txtSharePrice"},
      {"box 4 missing", {{"txtFMV", ""}}, "Please enter amounts in Box 3 and 4.", nullptr},
      {"box 2 missing", {{"txtDateExercised", ""}}, "Please enter a valid date in Box 2.", "txtDateExercised"},
      {"box 5 missing", {{"txtShares", ""}}, "Please enter a valid number of shares in Box 5.", "txtShares"},
      {"void with shares and no dates",
       {{"txtVoid", "x"}, {"txtDate", ""}, {"txtDateExercised", ""}, {"txtSharePrice", ""}, {"txtFMV", ""}},
       "Please enter a valid date in Box 1.", "txtDate"},
      {"void and empty",
       {{"txtVoid", "x"}, {"txtDate", ""}, {"txtDateExercised", ""}, {"txtSharePrice", ""}, {"txtFMV", ""},
        {"txtShares", ""}},
       nullptr, nullptr},
  };
  const std::vector<Case> cases3922 = {
      {"box 6 without box 7", {{"txtBox7", ""}}, "Please enter a valid date in Box 7 - XX/XX/XXXX.", "txtBox7"},
      {"box 6 missing", {{"txtBox6", ""}}, "Please enter a valid number of shares in Box 6.", "txtBox6"},
      {"no box data but 6 and 8",
       {{"txtBox1", ""}, {"txtBox2", ""}, {"txtBox3", ""}, {"txtBox7", ""}, {"txtBox8", "4"}},
       "Please enter an amount in Box 3, 4 and/or 5.", nullptr},
      {"void with shares and no dates",
       {{"txtVoid", "x"}, {"txtBox1", ""}, {"txtBox2", ""}, {"txtBox3", ""}, {"txtBox7", ""}},
       "Please enter a valid date in Box 1 - XX/XX/XXXX.", "txtBox1"},
      {"void and empty",
       {{"txtVoid", "x"}, {"txtBox1", ""}, {"txtBox2", ""}, {"txtBox3", ""}, {"txtBox6", ""}, {"txtBox7", ""}},
       nullptr, nullptr},
  };
  PickUpper(kAnn);
  for (const Case &c : Is3921() ? cases3921 : cases3922) {
    SCOPED_TRACE(c.name);
    m_->ClearReturn();
    for (const auto &[box, text] : Is3921() ? complete3921 : complete3922)
      if (!c.typed.count(box)) Type(B(box.c_str()), QLatin1String(text));
    for (const auto &[box, text] : c.typed) {
      B(box.c_str())->clear();
      // The void mark takes no typing: a void return is shown as stored.
      if (box == "txtVoid")
        B(box.c_str())->setText(QStringLiteral("X"));
      else if (*text)
        Type(B(box.c_str()), QLatin1String(text));
    }
    if (c.message) prompts_->message(QLatin1String(c.message));
    Save();
    QCoreApplication::processEvents();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().text, QLatin1String(c.message));
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE R_SSN = '%2'").arg(Table(), kAnn)), 0);
      if (c.focus) {
        EXPECT_TRUE(B(c.focus)->hasFocus()) << c.focus;
      }
    } else {
      EXPECT_EQ(Stored("VOID", kAnn), "X");
      EXPECT_EQ(Stored("FINISHED", kAnn), "0");
    }
  }
}

// Finished takes a valid box 1 date and the shares both; CORRECTED alone.
TEST_P(StockTest, CompleteTakesTheFirstDateAndTheShares) {
  PickUpper(kAnn);
  const char *amounts[] = {"txtSharePrice", "txtFMV"};
  if (Is3921()) {
    Type(B("txtDateExercised"), QStringLiteral("02152014"));
    for (const char *a : amounts) Type(B(a), QStringLiteral("5"));
  } else {
    Type(B("txtBox3"), QStringLiteral("5"));
    Type(B("txtBox2"), QStringLiteral("02152014"));
    Type(B("txtBox7"), QStringLiteral("03152014"));
  }
  Type(B(Date1()), QStringLiteral("01152014"));
  Type(B(Shares()), QStringLiteral("10"));
  Save();
  EXPECT_EQ(Stored("FINISHED", kAnn), "-1");
  EXPECT_EQ(Stored("BOX1", kAnn), "01/15/2014");
  EXPECT_EQ(Stored(Is3921() ? "BOX5" : "BOX6", kAnn), "10");
  EXPECT_EQ(Stored("BOX3", kAnn), "5.00");
}

// A further return of the same employee starts from empty boxes and is
// saved as return 2 beside return 1.
TEST_P(StockTest, ANewReturnForTheSameEmployeeStartsEmpty) {
  Exec(QStringLiteral("UPDATE %1 SET BOX1 = '01/15/2014', BOX2 = '02/15/2014', BOX3 = '7.00', %2 = '9'")
           .arg(Table(), QLatin1String(Is3921() ? "BOX4 = '8.00', BOX5" : "BOX7 = '03/15/2014', BOX6")));
  PickLower(kBob);
  ASSERT_EQ(B(Date1())->text(), "01/15/2014");
  prompts_->message(QStringLiteral("form for the same employee?"), prompt::Yes);
  Click(w_->cmdNew());
  for (const formtable::Box &b : m_->Def().boxes)
    if (b.group == formtable::Group::Return) {
      EXPECT_EQ(B(b.name)->text(), "") << b.name.toStdString();
    }
  Type(B(Date1()), QStringLiteral("04152014"));
  Type(B(Is3921() ? "txtDateExercised" : "txtBox2"), QStringLiteral("05152014"));
  Type(B(Is3921() ? "txtSharePrice" : "txtBox3"), QStringLiteral("3"));
  if (Is3921()) Type(B("txtFMV"), QStringLiteral("4"));
  if (!Is3921()) Type(B("txtBox7"), QStringLiteral("06152014"));
  Type(B(Shares()), QStringLiteral("20"));
  Save();
  EXPECT_EQ(Stored("BOX1", kBob, "2"), "04/15/2014");
  EXPECT_EQ(Stored(Is3921() ? "BOX5" : "BOX6", kBob, "2"), "20");
  EXPECT_EQ(Stored("BOX1", kBob, "1"), "01/15/2014") << "the first stays";
  EXPECT_EQ(Stored("BOX3", kBob, "1"), "7.00");
}

INSTANTIATE_TEST_SUITE_P(Form, StockTest, ::testing::Values(k3921, k3922));

}  // namespace
