// Every return screen built on the box table, as a person uses it beside the
// selection window: the menu command, a new recipient's return with every
// box filled, updates, Delete and Undelete, further returns and the form
// selector, CORRECTED, the checks before a save, and the state lines.
#include <QMdiSubWindow>
#include <memory>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "data/statements.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/formdata/documentsave.h"
#include "forms/table/table.h"
#include "forms/screenregistry.h"
#include "payees/payeerecord.h"
#include "../../selection/selectionclicks.h"
#include "documentview.h"
#include "returnformfixture.h"
#include "work/records.h"
#include "worksession/session.h"

namespace {

using formtable::Group;
using formtable::Keys;

const char *const kSecondState = "It looks like you are about to enter tax data for a second state.  If you decide";

TEST_P(ReturnFormTest, TheMenuCommandOpensTheScreenBesideTheSelectionWindow) {
  frmDataList::Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString code = QLatin1String(F().code);
  F().registerScreen();
  FormScreen *made = forms::CreateEntryScreen(code, area_);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(frmDataList::OpenForForm(area_, code, made));
  frmDataList *w = frmDataList::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lblForm(), code);
  auto *screen = dynamic_cast<ReturnScreen *>(EntryScreen::Of(w->Screen()));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->objectName(), QStringLiteral("frm") + code);
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tax Form ") + QLatin1String(F().displayName));
  EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("lblFormYear"))->text(), "2014");

  QPointer<ReturnScreen> alive(screen);
  frmDataList::Unload();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the screen goes with the selection window";
}

TEST_P(ReturnFormTest, ANewRecipientsReturnWithEveryBoxFilledIsSavedAndReloadsBoxByBox) {
  Exec(QStringLiteral("UPDATE Recipient SET AddressType = 'USA', Address1 = '1 Elm St', City = 'Springfield', "
                      "State = 'IL', Zip = '62701' WHERE SSN = '555-55-5556'"));
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES "
                      "('12-3456781', 'Acme Co', 'IL', 'IL-555', 1)"));
  ChoosePayer("acm");
  PickUpper(QStringLiteral("555-55-5556"));
  ASSERT_EQ(B("txt_EE_SSN")->text(), "555-55-5556");
  ASSERT_EQ(B("txtPayer")->text(), "Acme Co");
  ASSERT_EQ(B("txt_EE_CSZ")->text(), "Springfield, IL 62701");

  const formtable::Entry &def = m_->Def();
  std::vector<std::pair<const formtable::Box *, TypedValue>> typed;
  int n = 0;
  for (const formtable::Box &b : def.boxes) {
    if (b.group != Group::Return && b.group != Group::Account) continue;
    if (b.column == QLatin1String("VOID")) continue;  // a click deletes the return
    if (b.paperOnlyNotice) prompts_->message(kSecondState);
    TypedValue e = ValueFor(b, n++);
    for (const auto &[name, own] : F().ownValues)
      if (b.name == QLatin1String(name)) e = own;
    B(b.name)->clear();
    Type(B(b.name), e.typed);
    if (b.stateLine && b.keys == Keys::Any) e = {e.typed, B(b.name)->text(), B(b.name)->text()};
    typed.emplace_back(&b, e);
  }
  EXPECT_TRUE(m_->bChange());
  if (F().onSave) prompts_->message(F().onSave);
  Save();

  EXPECT_EQ(Count("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = '555-55-5556'"), 4)
      << "the payer's next payee number";
  EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE PersID = 4 AND CompanyID = 1").arg(Table())), -1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE SSN = '555-55-5556'"), 0) << "she leaves the pool";
  EXPECT_EQ(m_->lblRecordUpdated()->text(), QStringLiteral("New %1 form added.").arg(QLatin1String(F().displayName)));
  for (const auto &[b, e] : typed)
    EXPECT_EQ(Text(QStringLiteral("SELECT IFNULL(%1, '') FROM %2 WHERE COMPFEDID = 1 AND PERSID = 4").arg(b->column,
                                                                                                         Table())),
              e.stored)
        << b->column.toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT ID_CLIENT || '|' || R_SSN || '|' || R_FNAME || '|' || R_CSZ || '|' || "
                                "P_NAME || '|' || FINISHED || '|' || EFILE FROM %1 WHERE PERSID = 4")
                     .arg(Table())),
            "1|555-55-5556|Dee|Springfield, IL 62701|Acme Co|-1|N");
  EXPECT_EQ(m_->Document().key, (ReturnKey{4, QStringLiteral("1")})) << "the screen holds the return it stored";
  EXPECT_FALSE(m_->bChange());

  // Another recipient shown, then hers reloaded from the finished list.
  PickUpper(QStringLiteral("111-11-1112"));
  ASSERT_NE(B("txt_EE_SSN")->text(), "555-55-5556");
  PickLower(QStringLiteral("555-55-5556"));
  for (const auto &[b, e] : typed) EXPECT_EQ(B(b->name)->text(), e.shown) << b->name.toStdString();
  EXPECT_EQ(m_->Document().payer, 1);
  EXPECT_EQ(m_->Document().key, (ReturnKey{4, QStringLiteral("1")}));
  EXPECT_TRUE(m_->chkSSN()->isChecked());
  EXPECT_FALSE(m_->bChange());
}

// A Canadian recipient's city line on the screen and in the saved return is
// the one his record composes, as the payee screen and the imports write
// it, and the save leaves his address parts as they were.
TEST_P(ReturnFormTest, ACanadianRecipientsCityLineIsTheOneHisRecordComposes) {
  Exec(QStringLiteral("UPDATE PERSON SET City = 'Toronto', State = '', Zip = '', Province = 'ON', PostalCode = "
                      "'M5V 2T6', CountryCode = 'CA', CountryName = 'CANADA' WHERE PersID = 1"));
  payees::PayeeRecord ann;
  ann.Address1 = QStringLiteral("5 Oak Ave");
  ann.City = QStringLiteral("Toronto");
  ann.Province = QStringLiteral("ON");
  ann.PostalCode = QStringLiteral("M5V 2T6");
  ann.CountryCode = QStringLiteral("CA");
  ann.CountryName = QStringLiteral("CANADA");
  const QString line = payees::ComposeCityLine(ann);
  ASSERT_EQ(line, "Toronto, ON, M5V 2T6 CANADA");
  FreshAnn();
  EXPECT_EQ(B("txt_EE_CSZ")->text(), line);
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  const formtable::Shape &shape = formtable::Find(QLatin1String(F().code))->shape;
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE PERSID = 1").arg(shape.cityLine, Table())), line);
  EXPECT_EQ(Text("SELECT City || '|' || State || '|' || Zip || '|' || Province || '|' || PostalCode FROM PERSON "
                 "WHERE PersID = 1 AND CompanyID = 1"),
            "Toronto|||ON|M5V 2T6");
}

TEST_P(ReturnFormTest, AnUpdateRewritesTheReturnAndSaysSo) {
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  ASSERT_EQ(B(F().amount)->text(), "100.00");
  Type(B(F().second), QStringLiteral("75"));
  QSignalSpy written(&work::records(), &work::Records::returnsChanged);
  Save();
  EXPECT_EQ(m_->lblRecordUpdated()->text(), QStringLiteral("%1 form updated.").arg(QLatin1String(F().displayName)));
  ASSERT_EQ(written.count(), 1) << "the 1096 and the lists of the payer's returns hear of it";
  EXPECT_EQ(written.at(0).at(1).toString(), m_->FormCode());
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 || '|' || FINISHED FROM %2 WHERE PERSID = 2")
                     .arg(QLatin1String(F().secondColumn), Table())),
            "75.00|-1");
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Table())), 1);
}

// The payer's e-file log row marked filed stays so through an Update that
// changes nothing; an Update that changes a box offers him for e-filing
// again.
TEST_P(ReturnFormTest, AnUpdateThatChangesNothingLeavesThePayerMarkedFiled) {
  PickLower(QStringLiteral("222-22-2223"));
  Type(B(F().second), QStringLiteral("75"));
  Save();
  const QString filed = QStringLiteral("SELECT GROUP_CONCAT(Filed) FROM EfileLog WHERE CompanyID = 1 AND TaxForm = ?");
  ASSERT_EQ(Text(filed, {QLatin1String(F().code)}), "0");
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("UPDATE EfileLog SET Filed = -1"));
  }
  Exec(QStringLiteral("CREATE TEMP TABLE LogWrites (n)"));
  for (const char *on : {"INSERT", "DELETE", "UPDATE"})
    Exec(QStringLiteral("CREATE TEMP TRIGGER Log%1 AFTER %1 ON main.EfileLog BEGIN INSERT INTO LogWrites VALUES (1); "
                        "END")
             .arg(QLatin1String(on)));
  const auto cleanUp = qScopeGuard([] {
    for (const char *on : {"INSERT", "DELETE", "UPDATE"}) Exec(QStringLiteral("DROP TRIGGER Log%1").arg(QLatin1String(on)));
    Exec(QStringLiteral("DROP TABLE LogWrites"));
  });

  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  Save();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LogWrites"), 0) << "an Update that changes nothing writes no log row";
  EXPECT_EQ(Text(filed, {QLatin1String(F().code)}), "-1");

  Type(B(F().second), QStringLiteral("80"));
  Save();
  EXPECT_EQ(Text(filed, {QLatin1String(F().code)}), "0") << "a changed return is offered for e-filing again";
}

// A return an earlier version stored without a payer's TIN at all (null,
// shown empty) is updated, its TIN changed too, as any other.
TEST_P(ReturnFormTest, AReturnStoredWithANullPayerTinIsUpdated) {
  Exec(QStringLiteral("UPDATE %1 SET FEDERALID = NULL WHERE PERSID = 2").arg(Table()));
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  Type(B(F().second), QStringLiteral("75"));
  Save();
  EXPECT_EQ(m_->lblRecordUpdated()->text(), QStringLiteral("%1 form updated.").arg(QLatin1String(F().displayName)));
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE PERSID = 2").arg(QLatin1String(F().secondColumn), Table())),
            "75.00");
}

TEST_P(ReturnFormTest, TheDocumentSavedWithoutTheScreenWritesTheRowsTheScreenWrites) {
  PickLower(QStringLiteral("222-22-2223"));
  Type(B(F().second), QStringLiteral("75"));
  Type(B(F().amount), QStringLiteral("1,250.5"));
  const work::ReturnDocument typed = m_->Document();
  EXPECT_TRUE(typed.dirty);
  EXPECT_EQ(typed.value(QLatin1String(F().secondColumn)), "75.00");  // as the box shows it, left
  const QString returns = QStringLiteral("SELECT * FROM %1 WHERE PERSID = 2").arg(Table());
  const QString payee = QStringLiteral("SELECT * FROM PERSON WHERE PersID = 2 AND CompanyID = 1");
  Exec(QStringLiteral("CREATE TEMP TABLE KeptReturns AS SELECT * FROM %1").arg(Table()));
  Exec(QStringLiteral("CREATE TEMP TABLE KeptPayees AS SELECT * FROM PERSON"));

  Save();
  const QString byScreen = Rows(returns), payeeByScreen = Rows(payee);
  ASSERT_TRUE(byScreen.contains(QStringLiteral("=1250.5"))) << byScreen.toStdString();
  Exec(QStringLiteral("DELETE FROM %1").arg(Table()));
  Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM KeptReturns").arg(Table()));
  Exec(QStringLiteral("DELETE FROM PERSON"));
  Exec(QStringLiteral("INSERT INTO PERSON SELECT * FROM KeptPayees"));
  ASSERT_NE(Rows(returns), byScreen);

  const formtable::Entry &form = m_->Def();
  DocumentView view(form, typed,
                    DocumentSteps::TableSaves(form, form.code == QLatin1String("1099MISC") ? frm1099MISC::MiscRules()
                                                                                          : formdata::SaveRules{}));
  work::Session session;
  session.chooseForm(form.code);
  session.putPayerInWork(1);
  session.setScreen(&view);
  session.pickLower(0, QStringLiteral("222-22-2223"), 2);
  session.setLowerList(1, true);
  bool verifyFailed = false;
  ASSERT_EQ(session.saveListed(verifyFailed), SaveResult::Saved);
  EXPECT_EQ(Rows(returns), byScreen);
  EXPECT_EQ(Rows(payee), payeeByScreen);
}

// Every type checks the recipient's TIN as it is left, not only at Save.
TEST_P(ReturnFormTest, TheRecipientsTinIsCheckedAsItIsLeft) {
  FreshAnn();
  auto *tin = qobject_cast<entryscreen::TextBox *>(m_->BoxOf(formtable::Source::SSN));
  ASSERT_NE(tin, nullptr);
  ASSERT_TRUE(tin->onLeave) << "the TIN box has its leave";
  tin->setText(QStringLiteral("123-45-6789"));
  prompts_->message(QStringLiteral("Please enter a valid SSN."));
  tin->onLeave();
  prompts_->verifyDone();
  tin->setText(QStringLiteral("111-11-1112"));  // a valid one says nothing
  tin->onLeave();
}

TEST_P(ReturnFormTest, DeleteKeepsTheReturnForUndeleteWhichBringsItBackWhole) {
  // The status line says what each command did.
  const auto said = [this](const char *what) {
    return QString::fromLatin1(what).arg(QLatin1String(F().displayName));
  };
  PickUpper(QStringLiteral("111-11-1112"));
  Type(B(F().amount), QStringLiteral("1000"));
  Save();
  EXPECT_EQ(m_->lblRecordUpdated()->text(), said("New %1 form added."));
  PickLower(QStringLiteral("111-11-1112"));
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(B("txtVoid"), Qt::LeftButton);
  const QString row = QStringLiteral("SELECT VOID || '|' || %1 FROM %2 WHERE PERSID = 1")
                          .arg(QLatin1String(F().amountColumn), Table());
  EXPECT_EQ(Text(row), "X|1000.00");
  EXPECT_EQ(m_->lblRecordUpdated()->text(), said("%1 form deleted."));

  PickLower(QStringLiteral("222-22-2223"));
  PickLower(QStringLiteral("111-11-1112"));
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());
  EXPECT_EQ(Text(row), "|1000.00");
  EXPECT_EQ(B(F().amount)->text(), "1,000.00");
  EXPECT_EQ(m_->lblRecordUpdated()->text(), said("%1 form restored."));
}

// A second screen of the form, made with the work context and no selection
// window, follows what the user picks in the selection window beside the
// first: the payer chosen and each stored return made current load into
// it; a recipient without a stored return leaves it as it was.
TEST_P(ReturnFormTest, AScreenWithTheWorkContextFollowsThePicksOfTheSelectionWindow) {
  std::unique_ptr<ReturnScreen> follower(F().make());
  follower->follow(&context_);
  EXPECT_EQ(follower->Payer(), 1) << "the payer chosen before";

  PickLower(QStringLiteral("222-22-2223"));
  const ReturnKey bob{2, QStringLiteral("1")};
  ASSERT_EQ(context_.currentReturn(), bob);
  EXPECT_EQ(follower->ShownReturn(), bob);
  EXPECT_EQ(follower->BoxOf(formtable::Source::SSN)->text(), "222-22-2223");
  EXPECT_EQ(follower->Named(QLatin1String(F().amount))->text(), "100.00");
  EXPECT_FALSE(follower->bChange());

  PickUpper(QStringLiteral("111-11-1112"));
  EXPECT_TRUE(context_.currentReturn().isNull());
  EXPECT_EQ(follower->ShownReturn(), bob) << "a return not yet stored is not followed";

  Type(B(F().amount), QStringLiteral("1000"));
  Save();
  PickLower(QStringLiteral("111-11-1112"));
  const ReturnKey ann{1, QStringLiteral("1")};
  ASSERT_EQ(context_.currentReturn(), ann);
  EXPECT_EQ(follower->ShownReturn(), ann);
  EXPECT_EQ(follower->Named(QLatin1String(F().amount))->text(), "1,000.00");
  EXPECT_EQ(follower->BoxOf(formtable::Source::FName)->text(), "Ann");

  context_.putPayerInWork(3, QStringLiteral("Acorn Inc"));
  EXPECT_EQ(follower->Payer(), 3);
  EXPECT_EQ(follower->BoxOf(formtable::Source::SSN)->text(), "") << "another payer's return is not left shown";
}

TEST_P(ReturnFormTest, AFailedStatementKeepsNothingAndSaysSo) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(B(F().amount), QStringLiteral("1000"));
  MakeFail(QStringLiteral("EFileLog"), "INSERT");
  prompts_->message("could not be saved");
  Save();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERSID = 1").arg(Table())), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE PersID = 1 AND CompanyID = 1").arg(Table())), 0);
  EXPECT_EQ(B(F().amount)->text(), "1,000.00") << "the screen keeps what was typed";
}

TEST_P(ReturnFormTest, AFurtherReturnOfTheSameRecipientTakesTheNextNumberAndTheSelectorOffersBoth) {
  PickLower(QStringLiteral("222-22-2223"));
  prompts_->message("form for the same recipient?", prompt::Yes);
  Click(w_->cmdNew());
  EXPECT_EQ(B(F().amount)->text(), "") << "the return's boxes are emptied";
  EXPECT_EQ(B("txt_EE_SSN")->text(), "222-22-2223");
  Type(B(F().second), QStringLiteral("700"));
  Save();
  const QString where = QStringLiteral(" FROM %1 WHERE PERSID = 2 AND ID_CLIENT = ").arg(Table());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = 2").arg(Table())), 2);
  EXPECT_EQ(Text(QStringLiteral("SELECT ") + QLatin1String(F().secondColumn) + where + "'2'"), "700.00");
  EXPECT_EQ(Text(QStringLiteral("SELECT ") + QLatin1String(F().amountColumn) + where + "'1'"), "100.00")
      << "the first stays";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '222-22-2223'"), 1) << "no second recipient";

  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(m_->lblTaxCount()->text(), " This recipient has:  2 forms. ");
  ASSERT_EQ(m_->cboAmount()->count(), 2);
  EXPECT_EQ(m_->cboAmount()->itemText(1), "Transaction:  2");
  m_->cboAmount()->setCurrentIndex(1);
  emit m_->cboAmount()->activated(1);
  EXPECT_EQ(B(F().second)->text(), "700.00");
  EXPECT_EQ(m_->Document().key.idClient, "2");
}

TEST_P(ReturnFormTest, ClickingCorrectedEmptiesTheReturnsBoxesAndMarksIt) {
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(B(F().amount)->text(), "100.00");
  prompts_->message("marking it CORRECTED empties its boxes", prompt::Yes);
  QTest::mouseClick(B("txtCorrected"), Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(B(F().amount)->text(), "");
  EXPECT_EQ(B("txtCorrected")->text(), "X");
  EXPECT_EQ(B("txt_EE_SSN")->text(), "222-22-2223") << "the recipient stays";
  EXPECT_TRUE(m_->bChange());
  const QString stored = QStringLiteral("SELECT CORRECTED || '|' || %1 || '|' || FINISHED FROM %2 WHERE PERSID = 2")
                             .arg(QLatin1String(F().amountColumn), Table());
  if (!CorrectedCountsAsAmount()) {
    // The mark is no amount: the save still asks for one.
    prompts_->message(F().amountMessage);
    Save();
    EXPECT_EQ(Text(stored), "|100.00|-1") << "nothing is saved";
    return;
  }
  Save();
  EXPECT_EQ(Text(stored), "X||-1") << "a corrected return is complete without amounts";
}

// A return already e-filed that the user corrects: the e-file carries
// first filings only, so the update that marks it says the correction goes
// on paper; it stays e-filed, and a later update says nothing more.
TEST_P(ReturnFormTest, CorrectingAnEfiledReturnSaysTheCorrectionGoesOnPaper) {
  if (!CorrectedCountsAsAmount()) GTEST_SKIP() << "the mark alone saves no return of this type";
  Exec(QStringLiteral("UPDATE %1 SET EFILE = 'Y' WHERE PERSID = 2").arg(Table()));
  PickLower(QStringLiteral("222-22-2223"));
  prompts_->message("marking it CORRECTED empties its boxes", prompt::No);
  QTest::mouseClick(B("txtCorrected"), Qt::LeftButton);
  Type(B(F().amount), QStringLiteral("350"));
  prompts_->message(QStringLiteral("This %1 was e-filed. Its correction is not e-filed").arg(F().displayName));
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().displayName));
  EXPECT_TRUE(prompts_->seen().back().text.contains(QLatin1String("with \"Correction\" ticked")));
  EXPECT_EQ(Text(QStringLiteral("SELECT CORRECTED || '|' || EFILE || '|' || %1 FROM %2 WHERE PERSID = 2")
                     .arg(QLatin1String(F().amountColumn), Table())),
            "X|Y|350.00");
  const size_t told = prompts_->seen().size();
  Type(B(F().amount), QStringLiteral("360"));
  Save();
  EXPECT_EQ(prompts_->seen().size(), told) << "said once, by the update that marked it";
}

TEST_P(ReturnFormTest, RefusedReturnsShowTheirMessageAndWriteNothing) {
  const QString amountMessage = QLatin1String(F().amountMessage);
  const struct {
    const char *what;
    std::function<void()> edit;
    QString message;
  } cases[] = {
      {"no amount", [] {}, amountMessage},
      {"only a state tax", [this] { Type(B(F().stateTax), QStringLiteral("5")); }, amountMessage},
      {"state code without number",
       [this] {
         Type(B(F().amount), QStringLiteral("5"));
         B(F().state)->setText(QStringLiteral("IL"));
       },
       QLatin1String(F().stateMessage)},
      {"second line number without code",
       [this] {
         Type(B(F().amount), QStringLiteral("5"));
         B(F().stateId2)->setText(QStringLiteral("77"));
       },
       QLatin1String(F().stateMessage)},
      // Only what the recipient lacks is asked for: a TIN on screen is not.
      {"no address, an amount",
       [this] {
         Type(B(F().amount), QStringLiteral("5"));
         B("txt_EE_Address")->clear();
       },
       QStringLiteral("- Recipient address 1 is required.")},
      {"no address, no amount", [this] { B("txt_EE_Address")->clear(); },
       QStringLiteral("- Recipient address 1 is required.\r\n- Please enter at least one Amount.")},
      {"last name alone",
       [this] {
         Type(B(F().amount), QStringLiteral("5"));
         B("txt_EE_FName")->clear();
       },
       QStringLiteral("- Recipient name is required.")},
      {"an EIN where an SSN is marked",
       [this] {
         Type(B(F().amount), QStringLiteral("5"));
         B("txt_EE_SSN")->setText(QStringLiteral("12-3456789"));
       },
       QStringLiteral("- Recipient identification number is required.")},
      {"a bad SSN", [this] { B("txt_EE_SSN")->setText(QStringLiteral("000-11-1111")); }, QString()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    m_->Clear(Clearing::Every);  // the case before let go
    ChoosePayer("acm");
    PickUpper(QStringLiteral("111-11-1112"));
    c.edit();
    prompts_->message(c.message.toStdString().c_str());
    Save();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(prompts_->seen().back().text.toStdString(), c.message.toStdString());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERSID = 1").arg(Table())), 0);
  }
}

// The 1099-DIV's corrected mark is no amount: its check still asks for one.
TEST_P(ReturnFormTest, ACorrectedReturnNeedsNoAmountAndABusinessNeedsNoFirstName) {
  Exec(QStringLiteral("UPDATE PERSON SET FNAME = '', LNAME = '', NAME2 = 'Able Works' WHERE PersID = 1"));
  PickUpper(QStringLiteral("111-11-1112"));
  prompts_->message(F().amountMessage);
  EXPECT_FALSE(m_->Verify()) << "past the names: the business name stands for both";
  Type(B("txtCorrected"), QStringLiteral("x"));
  if (!CorrectedCountsAsAmount()) prompts_->message(F().amountMessage);
  EXPECT_EQ(m_->Verify(), CorrectedCountsAsAmount());
}

TEST_P(ReturnFormTest, AmountsAboveTheLimitAreRefusedAndStayAsTyped) {
  PickUpper(QStringLiteral("111-11-1112"));
  const struct {
    const char *typed, *shown;
    bool refused;
  } cases[] = {
      {"9999999999.99", "9,999,999,999.99", false},
      {"12345678901", "12345678901", true},
      {"00000000001", "00000000001", true},
      {"1234567890", "1,234,567,890.00", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    B(F().second)->clear();
    if (c.refused) prompts_->message("The maximum amount allowed in this field is 9,999,999,999.99.");
    Type(B(F().second), QLatin1String(c.typed));
    EXPECT_EQ(B(F().second)->text(), QLatin1String(c.shown));
    if (c.refused) {
      EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().displayName) + QStringLiteral(" Tax"))
          << "titled by its form, as its other messages are";
    }
  }
  // Two points are no amount: refused, never read as another amount.
  B(F().second)->clear();
  prompts_->message("This is not an amount.");
  Type(B(F().second), QStringLiteral("12..34"));
  EXPECT_EQ(B(F().second)->text(), "12..34");
  B(F().second)->clear();
}

TEST_P(ReturnFormTest, AKnownStateBringsThePayersNumberAndAnUnknownOneIsRefused) {
  // Another payer with the same TIN has its own number for the state.
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES "
                      "('12-3456781', 'Other', 'IL', 'XX-1', 9), ('12-3456781', 'Acme Co', 'IL', 'IL-555', 1)"));
  PickUpper(QStringLiteral("111-11-1112"));
  Type(B(F().state), QStringLiteral("il"));
  EXPECT_EQ(B(F().state)->text(), "IL");
  EXPECT_EQ(B(F().stateId)->text(), "IL-555") << "the number of this payer";

  prompts_->message("Please enter a proper state.");
  B(F().state)->clear();
  Type(B(F().state), QStringLiteral("qq"));
  EXPECT_EQ(B(F().state)->text(), "QQ") << "the code stays for the user to mend";
  QCoreApplication::processEvents();  // the focus comes back once the leave is done
  EXPECT_TRUE(B(F().state)->hasFocus());
  B(F().state)->clear();
  Type(B(F().state), QStringLiteral("il"));
}

TEST_P(ReturnFormTest, HalfAStateLineIsNamedOnLeavingAndTheSecondLineWarns) {
  PickUpper(QStringLiteral("111-11-1112"));
  prompts_->message(F().stateMessage);
  Type(B(F().stateId), QStringLiteral("77"));
  B(F().stateId)->clear();
  // Passing through the empty second line says nothing (an unexpected
  // prompt fails the test); typing there warns once.
  QWidget *top = area_->window();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  B(F().warnsOnLine2)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(B(F().warnsOnLine2), Qt::Key_Tab);
  B(F().warnsOnLine2)->setFocus(Qt::BacktabFocusReason);
  prompts_->message(kSecondState);
  QTest::keyClicks(B(F().warnsOnLine2), QStringLiteral("10"));
  B(F().state)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(B(F().warnsOnLine2)->text(), "10.00");
  prompts_->verifyDone();
}

// A recipient added through the payee screen after New and saved, once no
// recipient is left without a return, leaves a screen that shows no
// recipient: a TIN typed there goes into a new recipient, as after New.
// The payee screen opened to edit a recipient the screen did not show, and
// its save failed.
TEST_P(ReturnFormTest, ATinTypedOnAScreenThatShowsNoRecipientAddsOne) {
  Exec(QStringLiteral("DELETE FROM RECIPIENT"));  // last year's pool
  ChoosePayer("acm");
  while (w_->lstEmployee()->count() > 0) {
    ClickRow(w_->lstEmployee(), 0);
    Type(B(F().amount), QStringLiteral("10"));
    Save();
  }
  prompts_->message(QStringLiteral("for the same recipient?"), prompt::No);
  Click(w_->cmdNew());
  QTest::keyClick(B("txt_EE_SSN"), Qt::Key_4);
  ASSERT_EQ(payeeScreens_.size(), 1u);
  ASSERT_TRUE(payeeScreens_[0].newRecord);
  // The payee screen adds him and closes.
  AddPerson(1, 4, QStringLiteral("444-44-4445"), QStringLiteral("Dee"), QStringLiteral("Dunn"));
  Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '4 Elm St', CITY = 'Dover', STATE = 'DE', ZIP = '19901' "
                      "WHERE PersID = 4"));
  payeeScreens_[0].savedFromEntryScreen(QStringLiteral("444-44-4445"), 0);
  ASSERT_EQ(B("txt_EE_SSN")->text(), "444-44-4445");
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  ASSERT_EQ(B("txt_EE_SSN")->text(), "");
  ASSERT_NE(w_->cmdDelete()->text(), "&Cancel") << "no New under way";

  QTest::keyClick(B("txt_EE_SSN"), Qt::Key_5);
  ASSERT_EQ(payeeScreens_.size(), 2u);
  EXPECT_TRUE(payeeScreens_[1].newRecord) << "Add Recipient";
  EXPECT_EQ(payeeScreens_[1].firstKey, "5");
  // A recipient shown is edited.
  PickLower(QStringLiteral("222-22-2223"));
  QTest::keyClick(B("txt_EE_SSN"), Qt::Key_5);
  ASSERT_EQ(payeeScreens_.size(), 3u);
  EXPECT_FALSE(payeeScreens_[2].newRecord) << "Edit Recipient";
  EXPECT_EQ(payeeScreens_[2].tin, "222-22-2223");
}

// A new recipient's return begun over a filed one and cancelled on both
// screens: the filed return clicked again loads, and Delete does what it
// asks; before the click there is nothing to delete.
TEST_P(ReturnFormTest, AFiledReturnPickedAfterACancelledNewOneLoadsAndIsDeleted) {
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(B(F().amount)->text(), "100.00");
  prompts_->message(QStringLiteral("for the same recipient?"), prompt::No);
  Click(w_->cmdNew());
  QTest::keyClick(B("txt_EE_SSN"), Qt::Key_4);
  ASSERT_EQ(payeeScreens_.size(), 1u);
  ASSERT_TRUE(payeeScreens_[0].newRecord) << "Add Recipient, cancelled";
  ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");
  Click(w_->cmdDelete());
  prompts_->verifyDone();
  ASSERT_EQ(B(F().amount)->text(), "");

  const QString row = QStringLiteral("SELECT IFNULL(VOID, '') || '|' || %1 FROM %2 WHERE PERSID = 2")
                          .arg(QLatin1String(F().amountColumn), Table());
  EXPECT_FALSE(w_->cmdDelete()->isEnabled()) << "nothing shown to delete";
  EXPECT_EQ(Text(row), "|100.00");

  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(B(F().amount)->text(), "100.00") << "the filed return loads";
  EXPECT_EQ(w_->cmdSave()->text(), "&Update");
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  Click(w_->cmdDelete());
  prompts_->verifyDone();
  EXPECT_EQ(Text(row), "X|100.00");
  EXPECT_EQ(m_->lblRecordUpdated()->text(), QStringLiteral("%1 form deleted.").arg(QLatin1String(F().displayName)));
}

INSTANTIATE_TEST_SUITE_P(Forms, ReturnFormTest, ::testing::ValuesIn(ReturnForms()),
                         [](const ::testing::TestParamInfo<FormCase> &info) {
                           return std::string("Form") + info.param.code;
                         });

// Typing in the return screen makes it the active window; one click on the
// selection window's Save must save.
TEST_P(ReturnFormTest, OneClickOnSaveOfTheInactiveSelectionWindowSaves) {
  PickUpper(QStringLiteral("111-11-1112"));
  area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_->parentWidget()));
  ASSERT_EQ(area_->activeSubWindow(), m_->parentWidget());
  B(F().amount)->setFocus();
  Type(B(F().amount), QStringLiteral("10"));
  // Both halves of the click wait in the queue, as they do when a person
  // clicks, and the press activates the selection window on its way to the
  // button, as the work area does.
  selectionclicks::ClickActivating(w_->cmdSave());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERSID = 1").arg(Table())), 1);
}

}  // namespace

namespace {

// A return shown for one payer is not left on the screen when another payer
// is chosen: pressing Update then wrote a copy of it under the new payer.
TEST_P(ReturnFormTest, ChoosingAnotherPayerEmptiesTheScreenSoNoReturnIsSavedUnderIt) {
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(B("txt_EE_SSN")->text(), "222-22-2223");
  ChoosePayer("ACO");
  EXPECT_EQ(B("txt_EE_SSN")->text(), "");
  EXPECT_EQ(B("txtPayer")->text(), "");
  EXPECT_EQ(B(F().amount)->text(), "");
  prompts_->allowAny();
  Save();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 3").arg(Table())), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1").arg(Table())), 1);
}

}  // namespace
