#include "totals/screens/frm1096.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "data/dbbatch.h"
#include "data/globals.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "totals/mod1096.h"
#include "totals/screens/host1096.h"
#include "work/records.h"
#include "screenfixture.h"
#include "testrows.h"
#include "registeredforms.h"

namespace {

class Screen1096Test : public TransmittalScreenTest {
 protected:
  void SetUp() override {
    TransmittalScreenTest::SetUp();
    Exec("UPDATE COMPANY SET Name = 'Joe\"s Diner', CONTACTNAME = '', Telephone = '' WHERE CompanyID = 1");
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    AddPerson(1, 2, "987-65-4321", "Bo", "Ng");
    Exec("UPDATE PERSON SET [1099MISC] = -1 WHERE PersID = 1");
    AddReturn("1099MISC", 1, 1, {{"RENTS", "1234.5"}, {"FEDTX_WH", "100"}});
    AddReturn("1099MISC", 1, 1, {{"RENTS", "10"}, {"EFILE", "Y"}});
  }
  frm1096 *Open(bool payerChosen = true) {
    if (payerChosen) host_.Choose(1, "Joe's Diner");
    return Show(new frm1096(host_));
  }
};

// The selection window's Save on a 1096 that shows no payer saves
// nothing and says why.
TEST_F(Screen1096Test, ASaveWithNoPayerShownSaysWhy) {
  frm1096 *w = Open(false);
  prompts_->message("Please select a payer to display its 1096 information.");
  EXPECT_FALSE(w->Update1096());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096]"), 0);
}

TEST_F(Screen1096Test, OpensBesideTheSelectionWindow) {
  frm1096 *w = Open(false);
  EXPECT_EQ(w->windowTitle(), "Tax Form 1096");
  EXPECT_EQ(Find<QLabel>(w, "lblFormYear")->text(), "2014");
  EXPECT_TRUE(Find<QLabel>(w, "lblWarning")->isHidden());
  EXPECT_FALSE(Find<QComboBox>(w, "cboMethod")->isEnabled());
  Close(w);

  frm1096 *withPayer = Open();
  EXPECT_FALSE(Find<QLabel>(withPayer, "lblWarning")->isHidden());
  EXPECT_EQ(Find<QComboBox>(withPayer, "cboMethod")->currentText(), "All");
  EXPECT_TRUE(Find<QComboBox>(withPayer, "cboMethod")->isEnabled());
  EXPECT_EQ(withPayer->FilingMethod(), "A");
  EXPECT_EQ(withPayer->ShownPayer(), 1);
}

// A type's box on the 1096 reads its display name and number from its
// entry; the boxes of forms the program does not make keep their own.
// A return written elsewhere (a save, an import, a purge) while the 1096
// shows its type is counted at once, the lists follow, and what the user
// typed and did not save yet stays; other payers and types change nothing.
TEST_F(Screen1096Test, ReturnsWrittenElsewhereAreCountedAtOnceKeepingWhatWasTyped) {
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  ASSERT_EQ(Find(w, "txtForms")->text(), "2");
  Type(w, "txtContact", "Sue");
  ASSERT_TRUE(w->bChange());

  AddReturn("1099MISC", 1, 2, {{"RENTS", "100"}, {"FEDTX_WH", "5"}});
  Exec("UPDATE PERSON SET [1099MISC] = -1 WHERE PersID = 2");
  work::records().returnsWritten(2, "1099MISC");
  work::records().returnsWritten(1, "1099INT");
  EXPECT_EQ(Find(w, "txtForms")->text(), "2") << "not this payer's or this type's returns";

  work::records().returnsWritten(1, "1099MISC");
  EXPECT_EQ(Find(w, "txtForms")->text(), "3");
  EXPECT_EQ(Find(w, "txtFedTax")->text(), "105.00");
  EXPECT_EQ(Find(w, "txtAmount")->text(), "1,344.50");
  EXPECT_EQ(Find(w, "txtMISC")->text(), "X");
  EXPECT_TRUE(host_.work.listing().upper.isEmpty());
  EXPECT_EQ(host_.work.listing().lower.size(), 2);
  EXPECT_EQ(Find(w, "txtContact")->text(), "Sue");
  EXPECT_TRUE(w->bChange()) << "the typed contact is still to be saved";

  // The payer saved elsewhere: his name is shown as stored.
  Exec("UPDATE COMPANY SET Name = 'Joe Diner' WHERE CompanyID = 1");
  work::records().payerSaved(1);
  EXPECT_EQ(Find(w, "txtPayer")->text(), "Joe Diner");
  EXPECT_EQ(Find(w, "txtContact")->text(), "Sue");
  // Closed as the selection window closes it: the typed text is not kept.
  prompts_->message("You have unsaved data.", prompt::No);
  Close(w);
}

TEST_F(Screen1096Test, EveryTypeWithA1096BoxHasItsCaptionedBox) {
  frm1096 *w = Open(false);
  QStringList captions;
  for (QLabel *l : w->findChildren<QLabel *>()) captions << l->text();
  int types = 0;
  for (const formtable::Entry &type : formtable::Every()) {
    if (type.transmittal || type.box1096 == 0) continue;
    EXPECT_TRUE(captions.contains(type.displayName + "\n" + QString::number(type.box1096))) << type.code.toStdString();
    ++types;
  }
  int added = 0;
  for (const formtable::Entry *e : registeredforms::AddedEntries()) added += e->box1096 != 0;
  EXPECT_EQ(types, registeredforms::kReturnTypes - registeredforms::kAddedForms - 2 + added)
      << "every return type but the W-2 and W-2c, the 1099-H among them";
  for (const char *other : {"1097-BTC\n50", "1098-C\n78", "1099-K\n10", "1099-MISC\n95", "1099-H\n71", "W-2G\n32"})
    EXPECT_TRUE(captions.contains(other)) << other;
  EXPECT_EQ(MOD1096::TypeColumns().size(), types);
  const qsizetype g = MOD1096::TypeColumns().indexOf("1099G");
  EXPECT_EQ(MOD1096::TypeColumns().mid(g, 3), QStringList({"1099G", "1099H", "1099INT"})) << "in the order of the list";
  Close(w);
}

TEST_F(Screen1096Test, ATypeBoxShowsTheTotalsOfAllFilingsAndItsRecipients) {
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txtMISC")->text(), "X");
  EXPECT_EQ(host_.work.summarisedForm(), "1099MISC");
  EXPECT_EQ(Find(w, "txtPayer")->text(), "Joe's Diner");
  EXPECT_EQ(Find(w, "txtForms")->text(), "2");
  EXPECT_EQ(Find(w, "txtFedTax")->text(), "100.00");
  EXPECT_EQ(Find(w, "txtAmount")->text(), "1,244.50");
  EXPECT_EQ(Find(w, "txtFedID")->text(), "12-3456781");
  EXPECT_TRUE(Find<QLabel>(w, "lblWarning")->isHidden());
  EXPECT_EQ(host_.work.listing().upper, QStringList{"987-65-4321 :  Ng, Bo\t\t\t\t\t2"});
  EXPECT_EQ(host_.work.listing().lower, QStringList{"123-45-6789 :  Lee, Ann\t\t\t\t\t1"});
  EXPECT_EQ(host_.work.listing().upperCaption, "1 recipient");
  EXPECT_FALSE(w->bChange());

  // A type without returns: the message, an empty screen but for the box, empty lists.
  prompts_->message("No information of 1099A for this payer.\r\nPlease select the payer's proper tax form box");
  QTest::mouseClick(Find(w, "txt1099A"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txt1099A")->text(), "X");
  EXPECT_EQ(Find(w, "txtMISC")->text(), "");
  EXPECT_EQ(Find(w, "txtPayer")->text(), "");
  EXPECT_FALSE(Find<QLabel>(w, "lblWarning")->isHidden());
  EXPECT_TRUE(host_.work.listing().upper.isEmpty() && host_.work.listing().lower.isEmpty());
  EXPECT_EQ(host_.work.listing().lowerCaption, "0 recipients");

  // The square of a type the 1096 keeps no column for does nothing (a
  // type the program keeps returns of has its box checked with every
  // type's).
  for (const auto &other : formtable::Find(QStringLiteral("1096"))->sheet.typeGrid.others) {
    if (!other.column.isEmpty()) continue;
    QLineEdit *square = Find(w, ("txt" + QString(other.name).remove('-')).toLatin1().constData());
    QTest::mouseClick(square, Qt::LeftButton);
    EXPECT_EQ(square->text(), "") << other.name.toStdString();
  }
  // A key in an unmarked box selects like a click.
  Type(w, "txtMISC", "q");
  EXPECT_EQ(Find(w, "txtMISC")->text(), "X");
  EXPECT_EQ(Find(w, "txtForms")->text(), "2");
}

TEST_F(Screen1096Test, WithoutAPayerATypeBoxAsksForOne) {
  host_.work.listRecipients({"stale"}, {"stale"});
  frm1096 *w = Open(false);
  w->Show1096Help();
  auto *howTo = w->findChild<QLabel *>("lblHowTo");
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(howTo->isVisible()) << "the how-to is a line on the screen, no box";
  EXPECT_EQ(howTo->text(), "1. Select your Payer/Company from the list on the left.\n2. Choose the Tax Form for which "
                           "you want to view the 1096 Summary from the boxes below.");
  EXPECT_TRUE(prompts_->seen().empty());
  prompts_->message("Please select a school to display its 1096 information.");
  QTest::mouseClick(Find(w, "txt1098E"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txt1098E")->text(), "X");
  EXPECT_EQ(host_.work.summarisedForm(), "1098E");
  EXPECT_EQ(host_.work.listing().upper, QStringList{"stale"}) << "the lists keep what they held";
  EXPECT_EQ(Find<QComboBox>(w, "cboMethod")->currentText(), "All");
  EXPECT_FALSE(Find<QComboBox>(w, "cboMethod")->isEnabled());
}

// With the payer chosen, how to start says only what is left, the type to
// choose; once a type's figures are shown it says nothing more.
TEST_F(Screen1096Test, TheHowToSaysWhatIsLeftToDoAndGoesWithTheFigures) {
  frm1096 *w = Open();
  w->Show1096Help();
  auto *howTo = w->findChild<QLabel *>("lblHowTo");
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(howTo->isVisible());
  EXPECT_EQ(howTo->text(), "Choose the Tax Form for which you want to view the 1096 Summary from the boxes below.");
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txtForms")->text(), "2");
  EXPECT_FALSE(howTo->isVisible()) << "the 1096 is filled";
}

// The type in work opens a paper or e-file 1096 on its own box: a return
// type's, and of the types the program keeps no returns of those the form
// table links to the screen (filed on paper alone), the others' squares
// staying inert.
TEST_F(Screen1096Test, TheTypeInWorkMarksItsBoxWhenAMethodIsChosen) {
  struct Case {
    QString inWork, box;
    bool marked, methodOpen;
  };
  std::vector<Case> cases{{QStringLiteral("1099MISC"), QStringLiteral("txtMISC"), true, true}};
  for (const auto &other : formtable::Find(QStringLiteral("1096"))->sheet.typeGrid.others)
    if (!other.column.isEmpty())
      cases.push_back({other.column, QStringLiteral("txt") + QString(other.name).remove(QLatin1Char('-')), other.linked,
                       !other.linked});
  ASSERT_GT(cases.size(), 1u);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.inWork.toStdString());
    host_.work.sumType(c.inWork);
    frm1096 *w = Open();
    // No paper 1096 is stored: a linked type is looked up, its paper
    // returns shown as they make it, and where it has none it says so.
    if (c.marked && c.inWork != QLatin1String("1099MISC"))
      prompts_->message(QStringLiteral("No information of %1 for this payer.\r\nPlease select the payer's proper tax "
                                       "form box to view its 1096 data.").arg(c.inWork));
    Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
    EXPECT_EQ(Find(w, c.box.toLatin1().constData())->text(), c.marked ? "X" : "");
    EXPECT_EQ(Find<QComboBox>(w, "cboMethod")->isEnabled(), c.methodOpen);
    if (c.inWork == QLatin1String("1099MISC")) {
      EXPECT_EQ(Find(w, "txtForms")->text(), "1");
    }
    Close(w);
  }
}

TEST_F(Screen1096Test, ThePaper1096IsEditedAndSaved) {
  ASSERT_EQ(MOD1096::Build1096(1, "1099MISC"), MOD1096::Stored::Created);
  testrows::AddTransmittal("1096", 1, "E",
                            {{"P_NAME", "Joe\"s Diner"}, {"FEDERALID", "12-3456781"}, {"1099MISC", "X"},
                             {"totCount", 1}, {"TotalAmt", "10.00"}});
  testrows::AddTransmittal("W3", 1, "P");
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Choose(Find<QComboBox>(w, "cboMethod"), "Paper");
  EXPECT_EQ(w->FilingMethod(), "P");
  EXPECT_EQ(Find(w, "txtForms")->text(), "1") << "the stored paper row, not the all-filings totals";
  EXPECT_EQ(Find(w, "txtAmount")->text(), "1,234.50");
  EXPECT_EQ(Find(w, "txtMISC")->text(), "X");

  // The selection window's Save with the contact missing.
  prompts_->message("Please enter Payer's contact name.");
  EXPECT_FALSE(w->Update1096());

  // The contact is the payer's, kept as typed as the payer screen keeps it.
  Type(w, "txtContact", "Jo O'Brien");
  EXPECT_EQ(Find(w, "txtContact")->text(), "Jo O'Brien");
  Type(w, "txtPhone", "5551234567");
  EXPECT_EQ(Find(w, "txtPhone")->text(), "(555) 123-4567");
  Type(w, "txtEmail", "Jo@Example.com");
  // A comma out of its place among the thousands is no separator to drop:
  // the amount is refused as typed.
  prompts_->message("This is not an amount.");
  Type(w, "txtAmount", "12,50");
  Leave(w);
  QApplication::processEvents();
  EXPECT_EQ(Find(w, "txtAmount")->text(), "12,50");
  Type(w, "txtAmount", "5,0a00.5");
  Leave(w);
  EXPECT_EQ(Find(w, "txtAmount")->text(), "5,000.50");
  Type(w, "chkFinal", "qx");
  Leave(w);
  EXPECT_EQ(Find(w, "chkFinal")->text(), "X");
  EXPECT_TRUE(w->bChange());

  // Once kept, the save says what it changed of the payer record.
  prompts_->message("This 1096 changed the payer's record: contact \"Jo O'Brien\", telephone \"(555) 123-4567\" "
                    "and e-mail address \"Jo@Example.com\". The payer screen, the payer's W-3 and the payer's other "
                    "1096 forms show the same.");
  EXPECT_TRUE(w->Update1096());
  EXPECT_FALSE(w->bChange());
  QLabel *updated = Find<QLabel>(w, "lblRecordUpdated");
  EXPECT_FALSE(updated->isHidden());
  EXPECT_EQ(updated->text(), "1096 form updated.");
  EXPECT_EQ(Rows("SELECT FILING, totCount, TotalAmt, CHKFINAL, P_CONTACT, P_PHONE, P_EMAIL FROM [1096] ORDER BY "
                 "FILING"),
            (QStringList{"E|1|10.00|X|Jo O\"Brien|(555) 123-4567|Jo@Example.com",
                         "P|1|5000.50|X|Jo O\"Brien|(555) 123-4567|Jo@Example.com"}));
  EXPECT_EQ(Rows("SELECT CONTACT_NAME, PHONE FROM W3"), QStringList{"Jo O\"Brien|(555) 123-4567"});
  EXPECT_EQ(Rows("SELECT CONTACTNAME, Telephone, Email FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"Jo O\"Brien|(555) 123-4567|Jo@Example.com"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return updated->isHidden(); }, 2000)) << "the message goes after two ticks";

  // Reloaded: the apostrophe shows again and nothing counts as edited.
  Choose(Find<QComboBox>(w, "cboMethod"), "E-File");
  EXPECT_EQ(Find(w, "txtForms")->text(), "1");
  EXPECT_EQ(Find(w, "txtAmount")->text(), "10.00");
  EXPECT_EQ(Find(w, "txtContact")->text(), "Jo O'Brien");
  EXPECT_FALSE(w->bChange());

  // A failed save keeps nothing and says so.
  Type(w, "txtFax", "5550001111");
  MakeFail("W3");
  prompts_->message("The 1096 could not be saved. Nothing was changed");
  EXPECT_FALSE(w->Update1096());
  EXPECT_TRUE(w->bChange());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096] WHERE P_FAX <> ''"), 0);
}

// A Save over the 1096 the returns call for, none being stored, builds
// its row and says it was saved, as a save of a stored one does.
TEST_F(Screen1096Test, ASaveThatBuildsTheRowSaysItWasSaved) {
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Lou Vance', Telephone = '(555) 123-4567' WHERE CompanyID = 1");
  ASSERT_EQ(Count("SELECT COUNT(*) FROM [1096]"), 0);
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  for (const char *method : {"All", "Paper"}) {
    SCOPED_TRACE(method);
    Exec("DELETE FROM [1096]");
    Choose(Find<QComboBox>(w, "cboMethod"), method);
    {
      DBBatch unit;
      w->WriteBegun();
      ASSERT_TRUE(w->Update1096());
      ASSERT_TRUE(unit.Commit());
    }
    w->WriteEnded(true);
    prompts_->verifyDone();
    EXPECT_GT(Count("SELECT COUNT(*) FROM [1096]"), 0) << "the row is built";
    QLabel *updated = Find<QLabel>(w, "lblRecordUpdated");
    EXPECT_FALSE(updated->isHidden());
    EXPECT_EQ(updated->text(), "1096 form updated.");
  }
}

// On a file an earlier version wrote (the payer's e-mail NULL, no 1096 row
// stored), a contact saved through the command's unit is kept, and said
// once it is kept.
TEST_F(Screen1096Test, AContactSavedOnAFileOfAnEarlierVersionIsKept) {
  Exec("UPDATE COMPANY SET Email = NULL WHERE CompanyID = 1");
  ASSERT_EQ(Count("SELECT COUNT(*) FROM [1096]"), 0);
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Type(w, "txtContact", "Lou Vance");
  Type(w, "txtPhone", "5551234567");
  Type(w, "txtEmail", "lou@example.com");
  Leave(w);
  {
    DBBatch unit;
    w->WriteBegun();
    ASSERT_TRUE(w->Update1096()) << "the contact is the payer's: the unit keeps it";
    ASSERT_TRUE(unit.Commit());
  }
  prompts_->message("This 1096 changed the payer's record: contact \"Lou Vance\", telephone \"(555) 123-4567\" "
                    "and e-mail address \"lou@example.com\".");
  w->WriteEnded(true);
  prompts_->verifyDone();
  EXPECT_EQ(Rows("SELECT CONTACTNAME, Telephone, Email FROM COMPANY WHERE CompanyID = 1"),
            QStringList{"Lou Vance|(555) 123-4567|lou@example.com"});
  EXPECT_FALSE(w->bChange());
}

TEST_F(Screen1096Test, BoxesKeepTheirTypingRules) {
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  QLineEdit *phone = Find(w, "txtPhone");
  Type(w, "txtPhone", "(");
  EXPECT_EQ(phone->text(), "(");
  phone->clear();
  const char *steps[] = {"(5", "(55", "(555) ", "(555) 1", "(555) 12", "(555) 123-", "(555) 123-4", "(555) 123-45",
                         "(555) 123-456", "(555) 123-4567", "(555) 123-4567"};
  const QString digits = "55512345678";
  for (int i = 0; i < digits.size(); ++i) {
    QTest::keyClick(phone, digits.at(i).toLatin1());
    EXPECT_EQ(phone->text(), steps[i]) << i;
  }
  QTest::keyClick(phone, 'a');
  EXPECT_EQ(phone->text(), "(555) 123-4567");
  phone->setSelection(6, 3);
  QTest::keyClick(phone, '9');
  EXPECT_EQ(phone->text(), "(555) 945-67");
  EXPECT_EQ(phone->cursorPosition(), 7);

  // Amounts: commas go while typing; too large stays as typed with the message.
  QLineEdit *tax = Find(w, "txtFedTax");
  tax->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(tax->text(), "100.00");
  tax->selectAll();
  QTest::keyClicks(tax, "12345678901234567");
  prompts_->message("The maximum amount allowed in this field is 9,999,999,999,999,999.99.");
  Leave(w);
  EXPECT_EQ(tax->text(), "12345678901234567");
  QApplication::processEvents();
  EXPECT_TRUE(tax->hasFocus());
  tax->selectAll();
  QTest::keyClicks(tax, "9999999999999999.99");
  Leave(w);
  EXPECT_EQ(tax->text(), "9,999,999,999,999,999.99");

  // Final-return box: a click marks it, backspace does not clear it.
  QLineEdit *final = Find(w, "chkFinal");
  QTest::mouseClick(final, Qt::LeftButton);
  EXPECT_EQ(final->text(), "X");
  QTest::keyClick(final, Qt::Key_Backspace);
  EXPECT_EQ(final->text(), "X");
}

TEST_F(Screen1096Test, LeavingWithUnsavedDataAsksFirst) {
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Type(w, "txtContact", "Pat");
  prompts_->message("You have unsaved data.", prompt::Yes);
  QTest::mouseClick(Find<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(host_.unloaded);
  EXPECT_TRUE(w->isVisible());

  prompts_->message("You have unsaved data.", prompt::Yes);
  QTest::mouseClick(Find<QPushButton>(w, "cmdCompPrint"), Qt::LeftButton);
  EXPECT_FALSE(host_.printShown);

  QTest::mouseClick(Find<QPushButton>(w, "cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(host_.help, "W3_1096.htm");

  prompts_->message("You have unsaved data.", prompt::No);
  QTest::mouseClick(Find<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_TRUE(host_.unloaded);
  EXPECT_TRUE(area_->subWindowList().isEmpty() || !area_->subWindowList().first()->isVisible());
}

// Another filing method or type replaces the figures shown: with edits
// not saved the screen asks first, and staying keeps the method, the type
// and what was typed; letting them go shows the other view.
TEST_F(Screen1096Test, AnotherMethodOrTypeAsksAboutUnsavedEditsFirst) {
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  Type(w, "txtContact", "Sue");
  auto *method = Find<QComboBox>(w, "cboMethod");
  // A method picked from the box's list, as a click picks it.
  const auto pick = [method](const char *text) {
    const int i = method->findText(QString::fromLatin1(text));
    method->setCurrentIndex(i);
    emit method->activated(i);
  };

  prompts_->message("You have unsaved data.", prompt::Yes);
  pick("E-File");
  EXPECT_EQ(method->currentText(), "All");
  EXPECT_EQ(w->FilingMethod(), "A");
  EXPECT_EQ(Find(w, "txtForms")->text(), "2");
  prompts_->message("You have unsaved data.", prompt::Yes);
  QTest::mouseClick(Find(w, "txtINT"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txtMISC")->text(), "X");
  EXPECT_EQ(Find(w, "txtINT")->text(), "");
  EXPECT_EQ(host_.work.summarisedForm(), "1099MISC");
  EXPECT_EQ(Find(w, "txtContact")->text(), "Sue");
  EXPECT_TRUE(w->bChange());

  prompts_->message("You have unsaved data.", prompt::No);
  pick("E-File");
  EXPECT_EQ(w->FilingMethod(), "E");
  EXPECT_EQ(Find(w, "txtForms")->text(), "1");
  EXPECT_EQ(Find(w, "txtContact")->text(), "");
  EXPECT_FALSE(w->bChange());
  EXPECT_TRUE(prompts_->seen().size() == 3u);
}

// A view the file refuses shows no figures, recipients or counts in their
// place, and Save says the read failed and writes nothing.
TEST_F(Screen1096Test, AFailedReadShowsNoFiguresListsOrCounts) {
  frm1096 *w = Open();
  MakeFail("Temp1096", "INSERT");
  prompts_->message("The 1096 information could not be read. Please try again.");
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  for (const char *box : {"txtPayer", "txtForms", "txtAmount", "txtFedID"}) EXPECT_EQ(Find(w, box)->text(), "") << box;
  EXPECT_TRUE(host_.work.listing().upper.isEmpty() && host_.work.listing().lower.isEmpty());
  EXPECT_EQ(host_.work.listing().upperCaption, "Recipients not read");
  EXPECT_EQ(host_.work.listing().lowerCaption, "Recipients not read");
  prompts_->message("The 1096 information could not be read. Please try again.");
  EXPECT_FALSE(w->Update1096());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1096]"), 0);

  // Read again once the file answers: the figures and counts are back.
  Exec("DROP TRIGGER \"fail_Temp1096_INSERT\"");
  prompts_->message("No information of 1099INT");
  QTest::mouseClick(Find(w, "txtINT"), Qt::LeftButton);
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  EXPECT_EQ(Find(w, "txtForms")->text(), "2");
  EXPECT_EQ(host_.work.listing().lowerCaption, "1 recipient");
}

// The view of all methods sums the paper and e-file rows and stores no
// amount: box 4 or 5 changed there is refused at Save, saying where it is
// changed, and nothing is written; the same save with the amounts as shown
// keeps the contact typed there.
TEST_F(Screen1096Test, AnAmountChangedOnTheViewOfAllMethodsIsRefusedNotLost) {
  Exec("UPDATE COMPANY SET CONTACTNAME = 'Lou Vance', Telephone = '(555) 123-4567' WHERE CompanyID = 1");
  frm1096 *w = Open();
  QTest::mouseClick(Find(w, "txtMISC"), Qt::LeftButton);
  ASSERT_EQ(Find<QComboBox>(w, "cboMethod")->currentText(), "All");
  ASSERT_TRUE(w->Update1096());  // the rows of both methods made as shown
  const QString rows = QStringLiteral("SELECT FILING, totCount, FEDTAX, TotalAmt, P_CONTACT FROM [1096] ORDER BY FILING");
  const QStringList stored = Rows(rows);
  ASSERT_EQ(stored, (QStringList{"E|1|0.00|10.00|Lou Vance", "P|1|100.00|1234.50|Lou Vance"}));
  for (const char *box : {"txtFedTax", "txtAmount"}) {
    SCOPED_TRACE(box);
    const QString shown = Find(w, box)->text();
    Find(w, box)->setFocus();
    QApplication::processEvents();
    Find(w, box)->selectAll();
    QTest::keyClicks(Find(w, box), "55");
    Leave(w);
    prompts_->message(frm1096::kAmountsOfBoth);
    EXPECT_FALSE(w->Update1096());
    prompts_->verifyDone();
    EXPECT_EQ(Rows(rows), stored) << "nothing written";
    Find(w, box)->setText(shown);
  }
  Find(w, "txtContact")->clear();
  Type(w, "txtContact", "Ada Vance");
  Leave(w);
  prompts_->message("This 1096 changed the payer's record: contact \"Ada Vance\". The payer screen, the payer's W-3 "
                    "and the payer's other 1096 forms show the same.");
  EXPECT_TRUE(w->Update1096());
  EXPECT_EQ(Rows(rows), (QStringList{"E|1|0.00|10.00|Ada Vance", "P|1|100.00|1234.50|Ada Vance"}));
}

}  // namespace
