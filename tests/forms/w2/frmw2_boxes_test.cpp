// The W-2 boxes as the user types: boxes 4 and 6 from boxes 3, 5 and 7 at
// the 2014 rates and wage base, the largest amount, the separators, the
// box 12 years and the state lines.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>

#include "forms/entryscreen/amountbox.h"
#include "w2fixture.h"

namespace {

class W2BoxTest : public W2Test {
 protected:
  void SetUp() override {
    W2Test::SetUp();
    PickUpper(QStringLiteral("111-11-1112"));
  }
};

TEST_F(W2BoxTest, Box4And6FollowTheRatesBelowAtAndAboveTheWageBase) {
  const struct {
    const char *box3, *box5;
    bool cut;  // the information message of the wage base
    const char *shown3, *box4, *box6;
  } cases[] = {
      {"50000", "50000", false, "50,000.00", "3,100.00", "725.00"},
      {"1234.56", "1234.56", false, "1,234.56", "76.54", "17.90"},
      {"117000", "117000", false, "117,000.00", "7,254.00", "1,696.50"},
      {"120000", "130000", true, "117,000.00", "7,254.00", "1,885.00"},
      {"0", "0", false, "0.00", "", ""},
  };
  for (const auto &c : cases) {
    w2_->ClearReturn();
    if (c.cut) prompts_->message("Year 2014 Maximum Social Security Earnings Taxable is $117,000.00");
    Type(w2_->txt3, QLatin1String(c.box3));
    Type(w2_->txt5, QLatin1String(c.box5));
    EXPECT_EQ(w2_->txt3->text(), QLatin1String(c.shown3)) << c.box3;
    EXPECT_EQ(w2_->txt4->text(), QLatin1String(c.box4)) << c.box3;
    EXPECT_EQ(w2_->txt6->text(), QLatin1String(c.box6)) << c.box5;
  }
}

TEST_F(W2BoxTest, Box7AddsToBox4AndAHandTypedBox4StaysUntilBox3Changes) {
  Type(w2_->txt3, QStringLiteral("1000"));
  Type(w2_->txt5, QStringLiteral("2000"));
  Type(w2_->txt7, QStringLiteral("500"));
  EXPECT_EQ(w2_->txt4->text(), "93.00") << "6.2 percent of boxes 3 and 7";
  w2_->txt4->clear();
  Type(w2_->txt4, QStringLiteral("90"));
  Type(w2_->txt3, QString());  // entered and left without a change (the text stays selected and nothing is typed)
  EXPECT_EQ(w2_->txt4->text(), "90.00");

  w2_->optNo->setChecked(true);
  w2_->txt3->clear();
  Type(w2_->txt3, QStringLiteral("1500"));
  EXPECT_EQ(w2_->txt4->text(), "90.00") << "no automatic calculation";
  prompts_->message("Social security tax withheld (Box 4) cannot exceed $7,254.00.");
  w2_->txt4->clear();
  Type(w2_->txt4, QStringLiteral("7254.01"));
  QCoreApplication::processEvents();  // the focus comes back once the leave is done
  EXPECT_EQ(w2_->txt4->text(), "7254.01") << "the amount stays, with the focus back in box 4";
  w2_->txt4->setText(QStringLiteral("1.00"));
}

TEST_F(W2BoxTest, AmountBoxesRefuseTheTooLargeAndWhatIsNotOneAmount) {
  const char *const tooLarge = "The maximum amount allowed in this field is 999,999,999.99.";
  const char *const notAnAmount = "This is not an amount.";
  const struct {
    const char *typed;
    const char *refused;  // the message, or null
    const char *shown;
  } cases[] = {
      {"123456789", nullptr, "123,456,789.00"}, {"999999999.99", nullptr, "999,999,999.99"},
      {"1234567890", tooLarge, "1234567890"},    {"1234567890.", tooLarge, "1234567890."},
      {"12..34", notAnAmount, "12..34"},         {"..34", notAnAmount, "..34"},
      {".", notAnAmount, "."},                   {"1.2.3", notAnAmount, "1.2.3"},
      // A minus sign is left out, and the user told so.
      {"2500.5", nullptr, "2,500.50"},          {"-5", "This box takes no negative amount.", "5.00"},
      // A letter is told, not dropped unseen; a thousands separator is kept,
      // and a comma out of its place refuses the amount as typed.
      {"5a", notAnAmount, "5.00"},              {"1,250", nullptr, "1,250.00"},
      {"12,345.67", nullptr, "12,345.67"},      {"123,456,789.99", nullptr, "123,456,789.99"},
      {"12,50", notAnAmount, "12,50"},          {"1,23.00", notAnAmount, "1,23.00"},
      {"1000,", notAnAmount, "1000,"},          {"5,", notAnAmount, "5,"},
  };
  for (const auto &c : cases) {
    w2_->txt2->clear();
    if (c.refused) prompts_->message(c.refused);
    Type(w2_->txt2, QLatin1String(c.typed));
    EXPECT_EQ(w2_->txt2->text(), QLatin1String(c.shown)) << c.typed;
  }
  w2_->txt2->clear();
  EXPECT_EQ(prompts_->seen().back().title, "W-2 Tax");
}

// A year takes digits (a letter, point or minus told), a code is chosen
// from the list (a typed letter chooses the code it begins, a letter no
// code begins told); the empty year shows no hint text and the Tab key goes
// from the code to the amount by it.
TEST_F(W2BoxTest, Box12YearsAndCodesTakeOnlyWhatTheyMayHold) {
  for (entryscreen::TextBox *year : w2_->txtYear) EXPECT_EQ(year->placeholderText(), "");
  EXPECT_EQ(w2_->txtYear[0]->text(), "");
  for (int i = 0; i < 3; ++i) prompts_->message(entryscreen::kDigitsOnlyMsg);
  Type(w2_->txtYear[1], QStringLiteral("1a.3-9"));
  EXPECT_EQ(w2_->txtYear[1]->text(), "13");
  EXPECT_EQ(w2_->txtYear[1]->property(entryscreen::kSaidAtBox).toString(), "This box holds at most 2 characters.")
      << "the 9 has no room";
  prompts_->verifyDone();
  QTest::keyClicks(w2_->cbo12Code[0]->lineEdit(), QStringLiteral("q"));
  EXPECT_EQ(w2_->cbo12Code[0]->currentText(), "Q") << "the code typed, chosen from the list";
  prompts_->message(entryscreen::kCodeListMsg);
  QTest::keyClicks(w2_->cbo12Code[0]->lineEdit(), QStringLiteral("X"));
  prompts_->verifyDone();
  EXPECT_EQ(w2_->cbo12Code[0]->currentText(), "Q");
  EXPECT_EQ(frmW2::Box12Codes().size(), 28);
  EXPECT_FALSE(frmW2::Box12Codes().contains(QStringLiteral("X")));

  w2_->show();
  QApplication::setActiveWindow(w2_);
  w2_->cbo12Code[2]->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w2_->txt12Amount[2]) << "the empty year is passed by";
  w2_->txtYear[2]->setText(QStringLiteral("12"));
  w2_->cbo12Code[2]->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w2_->txtYear[2]) << "a year held is reached";

  // The list opens from a click on its text too, not only on its arrow.
  QTest::mouseClick(w2_->cbo12Code[1]->lineEdit(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(w2_->cbo12Code[1]->view()->isVisible()) << "the list is open";
  w2_->cbo12Code[1]->hidePopup();
}

TEST_F(W2BoxTest, StateLinesLookUpTheStateAndThePayersNumber) {
  Exec(QStringLiteral("DELETE FROM StateID WHERE CompanyID = 1"));
  Exec(QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES "
                      "(1, '12-3456781', 'Acme Co', 'NY', 'NY-77')"));
  prompts_->message("Please select a proper state.");
  Type(w2_->txtStateBox[0], QStringLiteral("qq"));
  w2_->txtStateBox[0]->clear();

  Type(w2_->txt1, QStringLiteral("800"));
  Type(w2_->txtStateBox[0], QStringLiteral("ny"));
  EXPECT_EQ(w2_->txtStateID[0]->text(), "NY-77") << "the payer's stored number";
  EXPECT_EQ(w2_->txt16[0]->text(), "800.00") << "box 16 takes box 1";

  prompts_->message("For Box 15 Both State Code and ID must be entered.");
  Type(w2_->txtStateBox[1], QStringLiteral("oh"));
  w2_->txtStateID[1]->onLeave();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM StateID WHERE CompanyID = 1 AND State = 'OH'"), 0) << "nothing written";
  Type(w2_->txtStateID[1], QStringLiteral("oh-1"));
  EXPECT_EQ(Text("SELECT StateID FROM StateID WHERE CompanyID = 1 AND State = 'OH'"), "OH-1");
}

}  // namespace

namespace {

class W2ClickTest : public W2Test {
 protected:
  void SetUp() override {
    W2Test::SetUp();
    PickUpper(QStringLiteral("111-11-1112"));
  }
};

// Box 16 takes box 1 when it is entered; a person who clicks into it and
// types replaces that amount, never adds to it. Ctrl+A selects all of an
// amount so that typing replaces it too.
TEST_F(W2ClickTest, TypingIntoAClickedBoxReplacesWhatTheScreenFilledIn) {
  Type(w2_->txt1, QStringLiteral("50000"));
  Type(w2_->txtStateBox[0], QStringLiteral("il"));
  Type(w2_->txtStateID[0], QStringLiteral("ab-1"));
  QTest::mouseClick(w2_->txt16[0], Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(w2_->txt16[0]->text(), "50000.00") << "box 16 follows box 1";
  QTest::keyClicks(w2_->txt16[0], QStringLiteral("123"));
  EXPECT_EQ(w2_->txt16[0]->text(), "123");

  w2_->txt16[0]->setCursorPosition(1);
  QTest::keyClick(w2_->txt16[0], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w2_->txt16[0], QStringLiteral("9"));
  EXPECT_EQ(w2_->txt16[0]->text(), "9");
}

}  // namespace

namespace {

class W2CapTest : public W2Test {
 protected:
  void SetUp() override {
    W2Test::SetUp();
    PickUpper(QStringLiteral("111-11-1112"));
  }
  // The screen's window shown and active, so keys and clicks reach it as a
  // person's do.
  void ShowActive() {
    QWidget *top = w2_->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

// After box 3 was cut to the wage base, boxes 4 and 6 follow boxes 3 and 5
// again when box 3 goes back below it.
TEST_F(W2CapTest, Boxes4And6FollowAgainBelowTheWageBase) {
  prompts_->message("Year 2014 Maximum Social Security Earnings Taxable is $117,000.00");
  Type(w2_->txt3, QStringLiteral("120000"));
  Type(w2_->txt5, QStringLiteral("130000"));
  ASSERT_EQ(w2_->txt4->text(), "7,254.00");
  // Entering a box selects its amount, so typing replaces it.
  Type(w2_->txt3, QStringLiteral("50000"));
  Type(w2_->txt5, QStringLiteral("50000"));
  EXPECT_EQ(w2_->txt4->text(), "3,100.00");
  EXPECT_EQ(w2_->txt6->text(), "725.00");
}

// After the cap, box 4 holds the "7,254.00" the screen wrote there; keys
// and clicks move the focus among boxes 3, 4 and 5 with each message shown
// once (the script fails on any other), no loop between two boxes, and the
// focus back where a refusal sends it.
TEST_F(W2CapTest, AfterTheCapKeysAndClicksMoveTheFocusWithoutALoop) {
  ShowActive();
  if (HasFatalFailure()) return;
  const auto key = [&](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
    settle();
  };
  QTest::mouseClick(w2_->txt3, Qt::LeftButton);
  settle();
  QTest::keyClicks(w2_->txt3, QStringLiteral("120000"));
  prompts_->message("Year 2014 Maximum Social Security Earnings Taxable is $117,000.00");
  key(Qt::Key_Tab);
  EXPECT_EQ(w2_->txt3->text(), "117,000.00");
  EXPECT_EQ(w2_->txt4->text(), "7254.00") << "box 4 entered, its amount bare";
  ASSERT_EQ(QApplication::focusWidget(), w2_->txt4);

  key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), w2_->txt3);
  EXPECT_EQ(entryscreen::AmountOf(w2_->txt4->text()), 7254.0) << "its own formatted amount is an amount";
  QTest::mouseClick(w2_->txt4, Qt::LeftButton);
  settle();
  QTest::mouseClick(w2_->txt3, Qt::LeftButton);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), w2_->txt3);

  // Box 5 left empty below box 3 is refused once; the focus stays with it.
  QTest::mouseClick(w2_->txt5, Qt::LeftButton);
  settle();
  prompts_->message("Medicare wages and tips (Box 5) must be greater than OR equal to");
  QTest::mouseClick(w2_->txt4, Qt::LeftButton);
  settle();
  // A box 4 above the cap sends the focus back to itself, once.
  QTest::mouseClick(w2_->txt4, Qt::LeftButton);
  settle();
  QTest::keyClick(w2_->txt4, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w2_->txt4, QStringLiteral("8000"));
  prompts_->message("Social security tax withheld (Box 4) cannot exceed $7,254.00.");
  QTest::mouseClick(w2_->txt3, Qt::LeftButton);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), w2_->txt4) << "back in box 4";
  EXPECT_EQ(w2_->txt3->text(), "117,000.00");
  w2_->txt4->setText(QStringLiteral("1.00"));
}

}  // namespace

namespace {

// The Tab key walks the state and local lines box by box, the local boxes
// 18, 19 and 20 included, as a person who never takes the mouse does.
TEST_F(W2CapTest, TabWalksTheStateAndLocalLines) {
  ShowActive();
  if (HasFatalFailure()) return;
  QTest::mouseClick(w2_->txt17[0], Qt::LeftButton);
  settle();
  QStringList walked;
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    walked << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(walked, (QStringList{"txt18_1", "txt19_1", "txt20_1", "txtState2", "txtStateID2", "txt16_2", "txt17_2",
                                 "txt18_2", "txt19_2", "txt20_2"}));
}

}  // namespace

namespace {

// Void and the box 13 marks are check boxes: a click or the space bar ticks
// and unticks them, and a ticked mark is stored as "X" as before.
TEST_F(W2CapTest, VoidAndBox13AreCheckBoxes) {
  for (entryscreen::MarkBox *mark : {w2_->txtVoid, w2_->txtStat_E, w2_->txtRetire, w2_->txtSickPay})
    EXPECT_TRUE(mark->ShowsCheckBox()) << mark->objectName().toStdString();
  QTest::mouseClick(w2_->txtRetire, Qt::LeftButton);
  EXPECT_EQ(w2_->txtRetire->text(), "X");
  QTest::mouseClick(w2_->txtRetire, Qt::LeftButton);
  EXPECT_EQ(w2_->txtRetire->text(), "") << "a second click unticks it";
  w2_->txtSickPay->setFocus();
  QTest::keyClick(w2_->txtSickPay, Qt::Key_Space);
  EXPECT_EQ(w2_->txtSickPay->text(), "X");
  QTest::keyClick(w2_->txtSickPay, Qt::Key_Space);
  EXPECT_EQ(w2_->txtSickPay->text(), "");
  QTest::keyClicks(w2_->txtStat_E, QStringLiteral("x"));
  w2_->txtStat_E->Leave();
  EXPECT_EQ(w2_->txtStat_E->text(), "X") << "typing x still ticks it";
  // The drawing shows the state: a ticked box looks otherwise than an empty one.
  const QImage ticked = w2_->txtStat_E->grab().toImage();
  w2_->txtStat_E->clear();
  EXPECT_NE(w2_->txtStat_E->grab().toImage(), ticked);
}

}  // namespace

namespace {

// A box 12 code list that the Tab key opened lets Tab and Shift+Tab go on:
// the open list never keeps the focus, and a code picked in it stays.
TEST_F(W2CapTest, TabGoesThroughTheOpenBox12CodeLists) {
  ShowActive();
  if (HasFatalFailure()) return;
  // The key goes where a person's key goes: into the open list when there is one.
  const auto key = [&](Qt::Key k) {
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *to = popup ? popup->focusWidget() : QApplication::focusWidget();
    QTest::keyClick(to ? to : popup, k);
    settle();
  };
  // The list reached by Tab.
  w2_->cbo12Code[0]->setFocus(Qt::TabFocusReason);
  settle();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Tab opens the code list";
  key(Qt::Key_Down);
  key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), w2_->txt12Amount[0])
      << "Tab goes on from the open list, by the empty year, to the amount";
  EXPECT_EQ(w2_->cbo12Code[0]->currentIndex(), 1) << "the code moved to in the list is kept";
  // Reached by Shift+Tab, it lets Shift+Tab go back.
  w2_->cbo12Code[0]->setFocus(Qt::BacktabFocusReason);
  settle();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_NE(QApplication::focusWidget(), w2_->cbo12Code[0]) << "Shift+Tab goes back from the open list";
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

// A refused amount comes back selected once its notice is closed, and the
// next key typed replaces it as it replaces any selected text: the box is
// mended by typing the amount.
TEST_F(W2CapTest, TypingIntoARefusedAmountReplacesIt) {
  ShowActive();
  if (HasFatalFailure()) return;
  w2_->txt2->setFocus(Qt::TabFocusReason);
  settle();
  QTest::keyClicks(w2_->txt2, QStringLiteral("300.129"));
  // The notice holds the window's activation while it is shown, as a
  // message box does: the focus comes back with the window.
  QWidget *top = w2_->window();
  prompts_->message(formdata::MoreThanCentsMessage(QStringLiteral("Box 2")).left(20)).whileShown([] {
    QApplication::setActiveWindow(nullptr);
    settle();
  });
  QTest::keyClick(w2_->txt2, Qt::Key_Tab);
  settle();
  QApplication::setActiveWindow(top);
  settle();
  prompts_->verifyDone();
  ASSERT_EQ(QApplication::focusWidget(), w2_->txt2) << "the refused box has the focus back";
  ASSERT_EQ(w2_->txt2->selectedText(), "300.129");
  QTest::keyClicks(w2_->txt2, QStringLiteral("300.12"));
  EXPECT_EQ(w2_->txt2->text(), "300.12");
}

// A code list the Tab key opened is still open when the user clicks Save
// in the selection window: that one click closes the list and saves, with
// the code typed into the open list. The keys and the click go where a
// person's go, through the window (into the open list while there is one).
// Box 7 left by a click on Save while box 5 is below boxes 3 and 7: one
// message for the rule, in the save's words, and nothing saved.
TEST_F(W2CapTest, ASaveClickFromBox7TellsTheBox5RuleOnce) {
  ShowActive();
  if (HasFatalFailure()) return;
  Type(w2_->txt1, QStringLiteral("1000"));
  Type(w2_->txt3, QStringLiteral("1000"));
  Type(w2_->txt5, QStringLiteral("1000"));
  QTest::mouseClick(w2_->txt7, Qt::LeftButton);
  settle();
  QTest::keyClicks(w2_->txt7, QStringLiteral("200"));
  prompts_->message("Medicare wages and tips (Box 5) must be greater than OR equal to\r\nSocial Security Wage (Box 3) "
                    "and Social Security Tips (Box 7).");
  QWidget *top = w_->cmdSave()->window();
  const QPoint at = w_->cmdSave()->mapTo(top, w_->cmdSave()->rect().center());
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
  settle();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "0");
}

TEST_F(W2CapTest, OneSaveClickWhileACodeListIsOpenSavesWithTheCodeTyped) {
  ShowActive();
  if (HasFatalFailure()) return;
  Type(w2_->txt1, QStringLiteral("500"));
  Type(w2_->txt12Amount[1], QStringLiteral("120"));
  w2_->cbo12Code[1]->setFocus(Qt::TabFocusReason);
  settle();
  QWidget *popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "Tab opens the code list";
  QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_E);
  settle();
  EXPECT_EQ(w2_->cbo12Code[1]->currentText(), "E") << "a letter typed into the open list chooses its code";

  QWidget *top = w_->cmdSave()->window();
  const QPoint at = w_->cmdSave()->mapTo(top, w_->cmdSave()->rect().center());
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
  settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Text("SELECT BX13_COD2 || ' ' || BOX13_LN2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "E 120.00")
      << "the first click saved";
  EXPECT_EQ(Text("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "1");
  EXPECT_FALSE(w_->cmdSave()->isDown()) << "the button is not left pressed";

  // A click into another box closes the open list and enters that box.
  w2_->cbo12Code[2]->setFocus(Qt::TabFocusReason);
  settle();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QWidget *box = w2_->txtControl;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, box->rect().center()));
  settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), box);
}

}  // namespace

namespace {

// A box shows how much it holds, and a paste its limit cuts is told with
// what the box kept.
TEST_F(W2CapTest, APasteCutByTheBoxLimitIsTold) {
  EXPECT_EQ(w2_->txtControl->toolTip(), "At most 7 characters");
  EXPECT_EQ(w2_->txt14Other[0]->toolTip(), "At most 16 characters");
  QGuiApplication::clipboard()->setText(QStringLiteral("EMP-1001"));
  w2_->txtControl->clear();
  prompts_->message("This box holds at most 7 characters: what was pasted was cut to \"EMP-100\".");
  QTest::keyClick(w2_->txtControl, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w2_->txtControl->text(), "EMP-100");
  QGuiApplication::clipboard()->setText(QStringLiteral("E-9"));
  w2_->txtControl->clear();
  QTest::keyClick(w2_->txtControl, Qt::Key_V, Qt::ControlModifier);  // fits: nothing to tell
  EXPECT_EQ(w2_->txtControl->text(), "E-9");
  prompts_->verifyDone();
}

}  // namespace
