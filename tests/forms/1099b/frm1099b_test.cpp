// What the 1099-B screen does that other forms do not: the Form 8949
// letter writes its caption lines, the dates are typed as mm/dd/yyyy and
// checked, the contract boxes 8 to 11 stand apart from a sale and add up,
// boxes 2 and 6 hold one mark each, the amounts but 1d and 1e take a minus
// sign, and a saved return goes into the IRS file from its boxes.
#include <QTest>

#include "../../efile/efilefixture.h"
#include "../entryscreen/returnformfixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"
#include "forms/1099b/frm1099b.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

class B1099Test : public ReturnFormTest {
 protected:
  // The cast is unchecked. It holds because the suite is instantiated only with Form1099B(), whose
  // factory makes a frm1099B.
  frm1099B *Screen() const { return static_cast<frm1099B *>(m_); }
  // Takes any SQL expression over the columns. Several returns of Ann come back joined by ";", and
  // no return gives an empty text, which the tests read as "nothing is saved".
  QString Ann(const char *columns) {
    return Text(QStringLiteral("SELECT group_concat(%1, ';') FROM \"1099B\" WHERE PERSID = 1").arg(QLatin1String(columns)));
  }
  // Ann without a return, with the boxes given pasted in (no box left).
  void Fill(const std::vector<std::pair<const char *, const char *>> &boxes) {
    FreshAnn();
    for (const auto &[box, text] : boxes) B(box)->setText(QLatin1String(text));
  }
};

TEST_P(B1099Test, EachForm8949LetterShowsItsCaptionLinesAndTheyAreSaved) {
  // The three caption boxes are compared as one text joined by "|", so the blank at the end of a
  // line counts. X and the empty letter have no caption, and "||" shows that they clear the lines
  // of the letter before them.
  const struct {
    const char *letter, *lines;
  } cases[] = {
      {"A", "Short-term transactions |reported on Form(s) 1099-B |showing basis was reported to the IRS"},
      {"B", "Short-term transactions reported|on Form(s) 1099-B showing|basis was NOT reported to the IRS"},
      {"D", "Long-term transaction for|which the cost or other basis is|being reported to the IRS"},
      {"E", "Long-term transaction for|which the cost or other basis is|NOT being reported to the IRS"},
      {"X", "||"},
      {"", "||"},
  };
  FreshAnn();
  QComboBox *list = Screen()->cbo8949();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.letter);
    list->setCurrentIndex(list->findText(QLatin1String(c.letter)));
    EXPECT_EQ(QStringList({B("txt8949_1")->text(), B("txt8949_2")->text(), B("txt8949_3")->text()}).join('|'),
              QLatin1String(c.lines));
  }
  list->setCurrentIndex(list->findText(QStringLiteral("B")));
  // An amount is needed, or the save would be refused before the letter and its lines reach the
  // table.
  Type(B("txtBox1D"), QStringLiteral("10"));
  Save();
  EXPECT_EQ(Ann("FORM8949_0 || '|' || FORM8949_1 || '|' || FORM8949_2 || '|' || FORM8949_3"),
            "B|Short-term transactions reported|on Form(s) 1099-B showing|basis was NOT reported to the IRS");
  // Stored lines that differ are shown as the letter's.
  Exec(QStringLiteral("UPDATE \"1099B\" SET FORM8949_1 = 'old' WHERE PERSID = 1"));
  // Picking Ann loads the row in which the first line was just overwritten; the caption has to
  // come from the stored letter B and not from that column.
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(B("txt8949_1")->text(), "Short-term transactions reported");

  // The box 1f code shows its words; none leaves them.
  QComboBox *code = Screen()->cbo1F();
  code->setCurrentIndex(code->findText(QStringLiteral("W")));
  EXPECT_EQ(Screen()->lbl1F()->text(), "Wash Sale");
  code->setCurrentIndex(0);
  EXPECT_EQ(Screen()->lbl1F()->text(), "Wash Sale");
}

// At the size the program gives the screen beside the selection window,
// each caption line of every letter shows whole.
TEST_P(B1099Test, TheCaptionLinesOfEachLetterShowWhole) {
  m_->Window()->parentWidget()->resize(730, 650);
  QComboBox *list = Screen()->cbo8949();
  for (const char *letter : {"A", "B", "D", "E"}) {
    SCOPED_TRACE(letter);
    list->setCurrentIndex(list->findText(QLatin1String(letter)));
    // The resize and the new texts take effect in the layout only when events run; widths measured
    // earlier could be the old ones.
    QCoreApplication::processEvents();
    for (const char *name : {"txt8949_1", "txt8949_2", "txt8949_3"}) {
      SCOPED_TRACE(name);
      QLineEdit *line = B(name);
      EXPECT_TRUE(line->isVisible());
      // The 8 pixels allow for the frame and margins inside a line edit, without which a box
      // exactly as wide as its text would still cut it off.
      EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()) + 8);
    }
  }
}

TEST_P(B1099Test, ADateIsTypedAsMonthDayYear) {
  FreshAnn();
  QLineEdit *box = B("txtBox1B");
  // Slashes are put in as the digits come: "0704" already ends as "07/04/". A full date takes no
  // further digit, and a typed slash is dropped without a prompt.
  const struct {
    const char *before, *typed, *after;
  } cases[] = {
      {"", "12312014", "12/31/2014"},
      {"12/31/2014", "9", "12/31/2014"},  // a ninth digit
      {"12/31/2014", "/", "12/31/2014"},
      {"12/31/2014", "ab", "12/31/2014"},  // each letter told
      {"", "0704", "07/04/"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    box->setText(QLatin1String(c.before));
    box->setFocus();
    // The keys have to arrive behind the text already there, as if the user were going on typing.
    box->setCursorPosition(int(box->text().size()));
    // One prompt is queued for each character that is neither digit nor slash, so "ab" expects
    // two. verifyDone() then fails if one of them was not shown.
    for (const char ch : std::string_view(c.typed))
      if (ch != '/' && (ch < '0' || ch > '9')) prompts_->message(entryscreen::kDigitsOnlyMsg);
    QTest::keyClicks(box, QLatin1String(c.typed));
    prompts_->verifyDone();
    EXPECT_EQ(box->text(), QLatin1String(c.after));
  }
  // The last case leaves the half date "07/04/", which would be refused if the box were left with
  // it.
  box->clear();
}

TEST_P(B1099Test, TheChecksBeforeASave) {
  // Boxes 4 and 13 are not among those named here: they may stand beside the contract boxes, as a
  // case below shows.
  const QString futures = QStringLiteral("Boxes 8-11 are used.  Boxes 1b\u20133 and 5-7 should not be used.");
  // A refused row has no finished value, as it is never read. The dates are measured against tax
  // year 2014: 2015 is too late and 01/01/1913 too early, but 01/01/1914 still passes, as do equal
  // dates in 1b and 1c. Box 11 is compared to the cent: 100.10 and 0.20 make 100.30, so 100.31 is
  // refused, while with -0.20 the total is 99.90.
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    QString message;       // the refusal; empty: saved
    const char *finished;  // after a save
  } cases[] = {
      {"1b after the tax year", {{"txtBox1B", "12/31/2015"}, {"txtBox1D", "5"}},
       "The year in Box 1b cannot be greater than current year.", nullptr},
      {"1b before 1914", {{"txtBox1B", "01/01/1913"}, {"txtBox1D", "5"}},
       "Please enter a valid date in Box 1b - XX/XX/XXXX.", nullptr},
      {"1c no date", {{"txtBox1C", "02/30/2014"}, {"txtBox1D", "5"}},
       "Please enter a valid date in Box 1c - XX/XX/XXXX.", nullptr},
      {"1c before 1b", {{"txtBox1B", "03/02/2014"}, {"txtBox1C", "03/01/2014"}, {"txtBox1D", "5"}},
       "The date in Box 1c must be greater than the date in box 1b.", nullptr},
      {"equal dates", {{"txtBox1B", "01/01/1914"}, {"txtBox1C", "01/01/1914"}, {"txtBox1D", "5"}}, {}, "-1"},
      {"box 2 with box 8", {{"txtBox2_1", "X"}, {"txtBox8", "5.00"}, {"txtBox11", "5.00"}}, futures, nullptr},
      {"box 4 and 13 with box 8", {{"txtBox4", "1"}, {"txtBox13", "2"}, {"txtBox8", "5.00"}, {"txtBox11", "5.00"}},
       {}, "-1"},
      {"box 11 off by a cent",
       {{"txtBox8", "100.10"}, {"txtBox9", "0.20"}, {"txtBox11", "100.31"}},
       "Box 11 must equal the total of boxes 8, 9 and 10.", nullptr},
      {"box 11 adds up with a loss", {{"txtBox8", "100.10"}, {"txtBox9", "-0.20"}, {"txtBox11", "99.90"}}, {}, "-1"},
      {"box 8 without box 11", {{"txtBox8", "5.00"}}, "Box 11 must equal the total of boxes 8, 9 and 10.", nullptr},
      {"only corrected and a date", {{"txtCorrected", "X"}, {"txtBox1B", "01/02/2014"}},
       "Please enter at least one amount.", nullptr},
      {"nothing", {}, "Please enter at least one amount.", nullptr},
      {"only box 13", {{"txtBox13", "40.00"}}, {}, "0"},  // an amount, but no finished return
      {"a date acquired with box 13", {{"txtBox1B", "01/02/2014"}, {"txtBox13", "40.00"}}, {}, "-1"},
      {"state without its number", {{"txtBox1D", "5"}, {"txtBox14_1", "FL"}},
       "Please enter State in Box 14 and Payer's State No. in Box 15.", nullptr},
      {"unknown state", {{"txtBox1D", "5"}, {"txtBox14_1", "ZZ"}, {"txtBox15_1", "1"}},
       "Please enter a proper state.", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with Ann having no return. Without that, a return saved by an earlier row
    // would make the check for nothing saved fail.
    Fill(c.boxes);
    if (!c.message.isEmpty()) prompts_->message(c.message);
    Save();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(prompts_->seen().back().text, c.message);
      EXPECT_EQ(prompts_->seen().back().title, "1099-B");
      EXPECT_EQ(Ann("FINISHED"), "") << "nothing is saved";
    } else {
      // -1 is a finished return. 0 is one that is stored but not finished, as when box 13 is all
      // there is; a date acquired beside it is enough to finish it.
      EXPECT_EQ(Ann("FINISHED"), QLatin1String(c.finished));
    }
  }
}

TEST_P(B1099Test, LeavingTheDatesAndBox11TellsWhatIsWrong) {
  FreshAnn();
  // Type also leaves the box at the end, so the refusal comes up within the next call and has to
  // be queued before it.
  prompts_->message(QStringLiteral("The year in Box 1b cannot be greater than current year."));
  Type(B("txtBox1B"), QStringLiteral("12312015"));
  // Events are run before the focus is looked at, so that a focus change still waiting in the
  // queue is counted.
  QCoreApplication::processEvents();
  EXPECT_TRUE(B("txtBox1B")->hasFocus());
  // The mask keeps only the icon part of the style, so the buttons of the prompt do not matter
  // here.
  EXPECT_EQ(prompts_->seen().back().style & 0x70, prompt::Information);
  // A year a century back is refused as no date is, with the critical icon.
  for (const char *box : {"txtBox1B", "txtBox1C"}) {
    SCOPED_TRACE(box);
    // Skipping the six characters of "txtBox" leaves "1B", which in lower case gives the "1b" of
    // the message.
    const QString refusal =
        QStringLiteral("Please enter a valid date in Box %1 - XX/XX/XXXX.").arg(QString::fromLatin1(box + 6).toLower());
    prompts_->message(refusal);
    Type(B(box), QStringLiteral("01011913"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(B(box)->hasFocus());
    EXPECT_EQ(prompts_->seen().back().text, refusal);
    EXPECT_EQ(prompts_->seen().back().style & 0x70, prompt::Critical);
    // The refused date is removed, or leaving the box for the next one would bring up the same
    // refusal again.
    B(box)->clear();
  }
  // Box 1b needs a valid date first, as box 1c is compared with it: 12/30/2014 is told, 12/31/2014
  // is not.
  Type(B("txtBox1B"), QStringLiteral("12312014"));
  EXPECT_EQ(B("txtBox1B")->text(), "12/31/2014");
  // Box 1c before 1b is told, and the focus moves on.
  prompts_->message(QStringLiteral("Box 1c date must be greater than Box 1b date."));
  Type(B("txtBox1C"), QStringLiteral("12302014"));
  Type(B("txtBox1C"), QStringLiteral("12312014"));  // equal dates: no message
  Type(B("txtBox8"), QStringLiteral("100.10"));
  Type(B("txtBox9"), QStringLiteral("0.20"));
  Type(B("txtBox11"), QStringLiteral("100.30"));  // no message
  prompts_->message(QStringLiteral("Box 11 must equal the total of boxes 8, 9 and 10."));
  // One cent above the 100.30 that boxes 8 and 9 add up to.
  Type(B("txtBox11"), QStringLiteral("100.31"));
  prompts_->verifyDone();
}

TEST_P(B1099Test, Boxes2And6HoldOneMarkEach) {
  FreshAnn();
  QTest::mouseClick(B("txtBox2_1"), Qt::LeftButton);
  QTest::mouseClick(B("txtBox2_2"), Qt::LeftButton);
  // The click on the second box has taken the mark away from the first, so the pair reads "|X".
  EXPECT_EQ(B("txtBox2_1")->text() + "|" + B("txtBox2_2")->text(), "|X");
  prompts_->message(entryscreen::kMarkOnlyMsg);
  QTest::keyClick(B("txtBox2_1"), Qt::Key_Q);  // a key the mark does not take, told
  // Even the refused key empties the partner: the X in txtBox2_2 is gone, and txtBox2_1 has not
  // received one.
  EXPECT_EQ(B("txtBox2_1")->text() + "|" + B("txtBox2_2")->text(), "|");
  Type(B("txtBox6_2"), QStringLiteral("x"));
  QTest::mouseClick(B("txtBox6_1"), Qt::LeftButton);
  EXPECT_EQ(B("txtBox6_1")->text() + "|" + B("txtBox6_2")->text(), "X|");
  QTest::mouseClick(B("txtBox3"), Qt::LeftButton);
  QTest::mouseClick(B("txtBox5"), Qt::LeftButton);
  EXPECT_EQ(B("txtBox3")->text() + B("txtBox5")->text(), "XX") << "the other marks stand alone";
}

// The e-file service's sample identity.
struct SampleService : EfileTest {
  using EfileTest::useSampleService;
};

// Only the contracts' profit or loss (boxes 8 to 11) takes a minus sign,
// as the IRS record takes no other negative amount: typed elsewhere, the
// sign is left out and the user told so; pasted, the box keeps the focus.
TEST_P(B1099Test, AMinusSignIsTakenOnlyByTheContractBoxes) {
  FreshAnn();
  for (const char *box : {"txtBox1D", "txtBox1E", "txtBox1G", "txtBox4", "txtBox13", "txtBox16_1"}) {
    // One prompt is queued for the one minus sign. The digits after it are still taken, so the box
    // ends with the positive amount.
    prompts_->message(QStringLiteral("This box takes no negative amount."));
    Type(B(box), QStringLiteral("-123456789"));
    prompts_->verifyDone();
    EXPECT_EQ(B(box)->text(), "123,456,789.00") << box;
  }
  auto *pasted = qobject_cast<entryscreen::AmountBox *>(B("txtBox4"));
  ASSERT_NE(pasted, nullptr);
  // setText goes past the keyboard, where the sign would have been dropped, so this minus is only
  // met on leaving the box.
  pasted->setText(QStringLiteral("-5"));
  prompts_->message(QStringLiteral("This box takes no negative amount."));
  pasted->Leave();
  QCoreApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_EQ(pasted->text(), "-5") << "a pasted minus is not taken as a positive amount";
  // With "-5" still in it, the box would refuse again when the focus moves on to box 8.
  pasted->clear();
  // The size limit counts the sign among the ten places before the point.
  Type(B("txtBox8"), QStringLiteral("-999999999"));
  EXPECT_EQ(B("txtBox8")->text(), "-999,999,999.00");
  Type(B("txtBox8"), QStringLiteral("9999999999"));
  EXPECT_EQ(B("txtBox8")->text(), "9,999,999,999.00");
  // Ten digits and a sign need eleven places. The second text shows that decimals make no
  // difference to the count.
  for (const char *tooLarge : {"-1234567890", "-1234567890.0"}) {
    prompts_->message(QStringLiteral("The maximum amount allowed in this field is 9,999,999,999.99."));
    // The text refused in the round before is still in the box and is removed before the next is
    // typed.
    B("txtBox8")->clear();
    Type(B("txtBox8"), QLatin1String(tooLarge));
    QCoreApplication::processEvents();
    EXPECT_EQ(B("txtBox8")->text(), QLatin1String(tooLarge)) << "kept as typed, to be mended";
  }
  B("txtBox8")->clear();
  // Three times -1,234.50 makes -3,703.50, the total typed into box 11 below, so no prompt about
  // the sum is due.
  for (const char *box : {"txtBox8", "txtBox9", "txtBox10"}) {
    Type(B(box), QStringLiteral("-1234.5"));
    EXPECT_EQ(B(box)->text(), "-1,234.50") << box;
  }
  Type(B("txtBox11"), QStringLiteral("-3703.5"));  // their total, as box 11 must be
  EXPECT_EQ(B("txtBox11")->text(), "-3,703.50");
}

TEST_P(B1099Test, SavingAReturnShownForARecipientUpdatesThatReturn) {
  Exec(QStringLiteral("DELETE FROM \"1099B\" WHERE PERSID = 1"));
  // Two returns for one recipient, told apart by number and amount: number 1 holds 1.00 and number
  // 2 holds 2.00.
  for (const char *number : {"1", "2"})
    Exec(QStringLiteral("INSERT INTO \"1099B\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                        "FEDERALID, P_NAME, BOX1D, FINISHED) VALUES (1, 1, ?, '111-11-1112', 'Ann', 'Able', '5 Oak "
                        "Ave', 'Dover, DE 19901', '12-3456781', 'Acme Co', ?, -1)"),
         {QLatin1String(number), QStringLiteral("%1.00").arg(QLatin1String(number))});
  // The rows were inserted by SQL and not by the screen's save, so the recipient's own mark for
  // this form is set by hand as well.
  Exec(QStringLiteral("UPDATE PERSON SET \"1099B\" = -1 WHERE PersID = 1"));
  ChoosePayer("acm");
  PickLower(QStringLiteral("111-11-1112"));
  // Number 1 has to be the return on show, or the edit below would say nothing about which row a
  // save updates.
  ASSERT_EQ(B("txtBox1D")->text(), "1.00");
  Type(B("txtBox1D"), QStringLiteral("7"));
  Save();
  // Both rows are read together: the shown one has changed to 7.00, its neighbour still has 2.00,
  // and no third has been added.
  EXPECT_EQ(Ann("ID_CLIENT || '=' || BOX1D"), "1=7.00;2=2.00");
}

// The payee screen's save reloads this screen: with edits not saved, a
// click on a recipient box first asks, and Yes (save first) keeps the user
// here.
TEST_P(B1099Test, ARecipientBoxAsksAboutUnsavedEditsBeforeThePayeeScreen) {
  FreshAnn();
  Type(B("txtBox1D"), QStringLiteral("10"));
  // Each click needs its own answer, queued before it. After Yes the list of payee screens is
  // still empty; after No there is exactly one.
  prompts_->message(QStringLiteral("You have unsaved data."), prompt::Yes);
  QTest::mouseClick(B("txt_EE_LName"), Qt::LeftButton);
  EXPECT_TRUE(payeeScreens_.empty());
  prompts_->message(QStringLiteral("You have unsaved data."), prompt::No);
  QTest::mouseClick(B("txt_EE_LName"), Qt::LeftButton);
  EXPECT_EQ(payeeScreens_.size(), 1u);
  // Answering No opens the payee screen but does not by itself take the typed amount out of the
  // box.
  EXPECT_EQ(B("txtBox1D")->text(), "10.00");
}

TEST_P(B1099Test, ASavedSaleGoesIntoTheIrsFileFromItsBoxes) {
  SampleService::useSampleService();
  // The e-file tables have to exist before the build below, so a failure to set them up ends the
  // test here.
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  FreshAnn();
  Screen()->cbo8949()->setCurrentIndex(Screen()->cbo8949()->findText(QStringLiteral("A")));
  Screen()->cbo1F()->setCurrentIndex(Screen()->cbo1F()->findText(QStringLiteral("W")));
  const std::pair<const char *, const char *> typed[] = {
      {"txtBox1A", "100 sh. xyz co."}, {"txtBox1B", "01022013"}, {"txtBox1C", "06302014"}, {"txtBox1D", "1500"},
      {"txtBox1E", "1000"},            {"txtBox1G", "25"},       {"txtBox4", "12"},        {"txtCUSIP", "123456789"},
      {"txtBox2_2", "x"},              {"txtBox3", "x"},         {"txtBox13", "3"},
  };
  // Type works through the keyboard, so dates are given as bare digits and the boxes lay them out
  // themselves.
  for (const auto &[box, text] : typed) Type(B(box), QLatin1String(text));
  Save();
  ASSERT_EQ(Ann("FINISHED"), "-1");
  const auto b = efiletexts::BuildFire({QStringLiteral("1099B"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 2);
  // The type "B " is followed by the codes of the amounts this form can carry. Code 1 is not among
  // them, so its field comes first in the payee's record but holds nothing of this sale.
  EXPECT_EQ(lines[1].mid(25, 16).trimmed(), "B 234579ABC");
  const QString payee = lines[2];
  QString amounts;
  // Cents in the order of the codes: 1d, 1e, 4 and 1g come first, so 1500 becomes 150000 and 25
  // becomes 2500.
  for (const char *cents : {"150000", "100000", "1200", "2500", "0", "300", "0", "0", "0", "0", "0"})
    amounts += QString::fromLatin1(cents).rightJustified(12, QLatin1Char('0'));
  // Amount codes 2, 3, 4, 5, 7 and 9 to C fill their places among the sixteen.
  EXPECT_EQ(payee.mid(54 + 12, 48), amounts.left(48));
  // The record has the year first: 01022013 typed in box 1b becomes 20130102. Only its presence is
  // tested here, not its place.
  EXPECT_TRUE(payee.contains(QStringLiteral("20130102"))) << "date acquired";
  EXPECT_TRUE(payee.contains(QStringLiteral("20140630"))) << "date sold";
  // The description was typed in small letters and is written to the file in capitals.
  EXPECT_TRUE(payee.contains(QStringLiteral("100 SH. XYZ CO."))) << "description";
}

// This form gives both amounts, two rows of state boxes (state, payer's state number, amount) and
// its own two refusal texts. The values go by position, so one left out in the middle would shift
// all that follow.
FormCase Form1099B() {
  return {"1099B",
          "1099-B",
          [] { return new frm1099B; },
          [] { entryscreen::RegisterScreen<frm1099B>(QStringLiteral("1099B")); },
          "txtBox1D",
          "BOX1D",
          "txtBox13",
          "BOX13",
          "txtBox14_1",
          "txtBox15_1",
          "txtBox16_1",
          "txtBox14_2",
          "txtBox15_2",
          "txtBox16_2",
          "Please enter State in Box 14 and Payer's State No. in Box 15.",
          "Please enter at least one amount."};
}

// The TEST_P bodies above run only through this line, once each with the one form given.
INSTANTIATE_TEST_SUITE_P(Form, B1099Test, ::testing::Values(Form1099B()));

}  // namespace
