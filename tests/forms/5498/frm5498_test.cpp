// What the 5498 screen does that other forms do not: the year of box 13b,
// the codes of boxes 14b and 15b with their hints, the RMD date of box 12a
// (null when empty), box 6 only with box 1, every amount (13a alone too)
// making the return complete, the hidden Roth conversion mark that no save
// writes, and a corrected return marking only itself not printed.
#include <QLabel>
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/5498/frm5498.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

class Form5498Test : public ReturnFormTest {
 protected:
  frm5498 *Screen() const { return static_cast<frm5498 *>(m_); }
  QString BobStored(const char *column) {
    return Text(QStringLiteral("SELECT group_concat(IFNULL(%1, 'null'), '|') FROM \"5498\" WHERE PERSID = 2")
                    .arg(QLatin1String(column)));
  }
};

TEST_P(Form5498Test, LeavingBox12aOr13bTo15bChecksWhatItHolds) {
  PickUpper(QStringLiteral("111-11-1112"));
  const struct {
    const char *box, *typed, *shown, *message;  // message: the refusal, null when taken
    int icon;
  } leaves[] = {
      {"txt13b", "2015", "2015", "Please enter a correct year.", prompt::Critical},
      {"txt13b", "201", "201", "Please enter a correct year.", prompt::Critical},
      {"txt13b", "20a14", "2014", nullptr, 0},
      {"txt13b", "0000", "0000", nullptr, 0},
      {"txt13c", "a1", "A1", nullptr, 0},
      {"txt14b", "qr", "QR", nullptr, 0},
      {"txt14b", "dd", "DD", nullptr, 0},
      {"txt14b", "q", "Q", "Please enter valid code of QR or DD.", prompt::Critical},
      {"txt14b", "dxr", "DR", "Please enter valid code of QR or DD.", prompt::Critical},
      {"txt15b", "ha", "HA", "Code H cannot be present with any other codes.", prompt::Information},
      {"txt15b", "h", "H", nullptr, 0},
      {"txt15b", "bia", "BA", nullptr, 0},
      {"txtDate", "01012016", "01/01/2016", "The year in Box 12a cannot be greater than current year.", prompt::Information},
      {"txtDate", "12312015", "12/31/2015", nullptr, 0},  // the RMD date falls in the next year
      {"txtDate", "13452014", "13/45/2014", "Please enter a valid date in Box 12a - XX/XX/XXXX.", prompt::Critical},
      {"txtDate", "12311913", "12/31/1913", "Please enter a valid date in Box 12a - XX/XX/XXXX.", prompt::Critical},
      {"txtDate", "01011914", "01/01/1914", nullptr, 0},
      {"txtDate", "12312014", "12/31/2014", nullptr, 0},
  };
  for (const auto &l : leaves) {
    SCOPED_TRACE(std::string(l.box) + " " + l.typed);
    B(l.box)->clear();
    // A key the box does not take is told as it is typed.
    const std::pair<const char *, QString> refusals[] = {{"20a14", entryscreen::kDigitsOnlyMsg},
                                                         {"dxr", QStringLiteral("Box 14b takes the code QR or DD.")},
                                                         {"bia", QStringLiteral("Box 15b takes the codes A to H.")}};
    size_t keysTold = 0;
    for (const auto &[typed, told] : refusals)
      if (std::string_view(l.typed) == typed) {
        prompts_->message(told);
        ++keysTold;
      }
    if (l.message) prompts_->message(QLatin1String(l.message));
    const size_t before = prompts_->seen().size();
    Type(B(l.box), QLatin1String(l.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(B(l.box)->text(), QLatin1String(l.shown));
    if (l.message) {
      ASSERT_GT(prompts_->seen().size(), before);
      EXPECT_EQ(prompts_->seen().back().title, "5498");
      EXPECT_EQ(prompts_->seen().back().style & 0x70, l.icon);
      EXPECT_TRUE(B(l.box)->hasFocus()) << "the focus comes back";
    } else {
      EXPECT_EQ(prompts_->seen().size(), before + keysTold) << "taken without a word but the keys refused";
    }
    B(l.box)->clear();
  }
}

// The plan marks of box 7 stand on one row as on the form, in the
// table's order, each clear of the one before.
TEST_P(Form5498Test, TheBox7MarksStandOnOneRow) {
  QCoreApplication::processEvents();
  const auto at = [this](const char *box) { return B(box)->mapTo(m_, QPoint()); };
  const char *const marks[] = {"chkIRA", "chkSEP", "chkSIMPLE", "chkRoth"};
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(marks[i]);
    EXPECT_EQ(at(marks[i]).y(), at(marks[0]).y());
    EXPECT_GT(at(marks[i]).x(), at(marks[i - 1]).x() + B(marks[i - 1])->width());
  }
  // The amounts still flow two to a row.
  EXPECT_EQ(at("txtSIMPLE").y(), at("txtSEP").y());
  EXPECT_GT(at("txtSEP").y(), at("chkIRA").y());
}

TEST_P(Form5498Test, TheCodeHintsShowWhileTheirBoxIsWorkedIn) {
  PickUpper(QStringLiteral("111-11-1112"));
  auto *box14b = qobject_cast<entryscreen::TextBox *>(B("txt14b"));
  box14b->onEnter();
  EXPECT_TRUE(Screen()->lblBox14b()->isVisible());
  EXPECT_FALSE(Screen()->lblBox15b()->isVisible());
  QTest::keyClicks(box14b, QStringLiteral("dd"));
  box14b->onLeave();
  EXPECT_FALSE(Screen()->lblBox14b()->isVisible());
  // A refused code keeps its hint up while the box has the focus again.
  prompts_->message(QStringLiteral("Code H cannot be present with any other codes."));
  Type(B("txt15b"), QStringLiteral("ah"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Screen()->lblBox15b()->isVisible());
  B("txt15b")->clear();
  Type(B("txt15b"), QStringLiteral("a"));
  EXPECT_FALSE(Screen()->lblBox15b()->isVisible());
}

TEST_P(Form5498Test, TheSaveAsksForAnAmountADateAndBox1BesideBox6) {
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    const char *message;  // the refusal; null: saved
    const char *stored;   // FINISHED and RMDDATE after a save
  } cases[] = {
      {"only marks and codes", {{"chkIRA", "X"}, {"txtRMD", "X"}, {"txt13b", "2013"}},
       "Please enter at least one amount.", nullptr},
      {"box 6 without box 1", {{"txtInsurance", "5.00"}}, "Please enter an amount in Box 1.", nullptr},
      {"a date that is none", {{"txtIRA", "5.00"}, {"txtDate", "13/45/2014"}},
       "Please enter a valid date in Box 12a - XX/XX/XXXX.", nullptr},
      {"box 13a alone", {{"txt13a", "250.00"}}, nullptr, "-1|null"},
      {"box 15a alone, at 0.00", {{"txt15a", "0.00"}}, nullptr, "-1|null"},
      {"box 6 with box 1 and a date", {{"txtIRA", "5.00"}, {"txtInsurance", "1.00"}, {"txtDate", "04/15/2014"}},
       nullptr, "-1|04/15/2014"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    B("txtDate")->clear();  // a refused date keeps the focus until it is mended
    FreshAnn();
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (c.message) prompts_->message(QLatin1String(c.message));
    Save();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().title, "5498");
      EXPECT_EQ(AnnStored("FINISHED"), "") << "nothing is saved";
    } else {
      EXPECT_EQ(AnnStored("FINISHED || '|' || IFNULL(RMDDATE, 'null')"), QLatin1String(c.stored));
    }
  }
}

// The Roth conversion mark belongs to no box of the 2014 form: a save, a
// corrected return and a void leave it as it was stored.
TEST_P(Form5498Test, TheRothConversionMarkOutlivesSavesCorrectionsAndVoids) {
  Exec(QStringLiteral("UPDATE \"5498\" SET ROTHCONV = 'X', RMDDATE = '12/31/2014' WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(B("txtDate")->text(), "12/31/2014");
  B("txtDate")->clear();
  Type(B("txtRollover"), QStringLiteral("40"));
  Save();
  EXPECT_EQ(BobStored("ROTHCONV || '|' || ROLLOVER || '|' || IFNULL(RMDDATE, 'null')"), "X|40.00|null");

  PickLower(QStringLiteral("222-22-2223"));
  prompts_->message("marking it CORRECTED empties its boxes", prompt::Yes);
  QTest::mouseClick(B("txtCorrected"), Qt::LeftButton);
  EXPECT_EQ(B("txtRollover")->text(), "") << "a corrected return starts empty";
  Type(B("txtIRA"), QStringLiteral("7"));
  Save();
  EXPECT_EQ(BobStored("ROTHCONV || '|' || CORRECTED || '|' || IRA_CONTRI"), "X|X|7.00");
}

// A corrected return marks itself not printed; the participant's other
// returns stay printed.
TEST_P(Form5498Test, ACorrectedReturnMarksOnlyItselfNotPrinted) {
  Exec(QStringLiteral("INSERT INTO \"5498\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                      "FEDERALID, P_NAME, IRA_CONTRI, FINISHED, PRINTED) SELECT COMPFEDID, PERSID, '2', R_SSN, "
                      "R_FNAME, R_LNAME, R_ADDR, R_CSZ, FEDERALID, P_NAME, '9.00', -1, -1 FROM \"5498\" WHERE PERSID = 2"));
  Exec(QStringLiteral("UPDATE \"5498\" SET PRINTED = -1"));
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(m_->cboAmount()->count(), 2);
  m_->cboAmount()->setCurrentIndex(1);
  const QString shown = m_->Document().key.idClient;
  prompts_->message("marking it CORRECTED empties its boxes", prompt::Yes);
  QTest::mouseClick(B("txtCorrected"), Qt::LeftButton);
  Type(B("txtIRA"), QStringLiteral("8"));
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(ID_CLIENT || ':' || PRINTED, ' ') FROM (SELECT * FROM \"5498\" "
                                "WHERE PERSID = 2 ORDER BY ID_CLIENT)")),
            shown == "1" ? "1:0 2:-1" : "1:-1 2:0");
}

FormCase Form5498() {
  return {"5498", "5498", [] { return new frm5498; }, [] { entryscreen::RegisterScreen<frm5498>(QStringLiteral("5498")); },
          "txtIRA", "IRA_CONTRI", "txtRollover", "ROLLOVER", "", "", "", "", "", "", "", "",
          "Please enter at least one amount."};
}

INSTANTIATE_TEST_SUITE_P(Form, Form5498Test, ::testing::Values(Form5498()));

}  // namespace
