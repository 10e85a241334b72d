// What a screen shows is what it saves, whichever window changed the record:
// a payer or payee written by another window is shown fresh on the entry
// screen, and after a delete the lists follow the purge of the void return,
// so an Update never writes into a return other than the one shown.
#include <QScrollArea>
#include <QTest>

#include "returnformfixture.h"
#include "work/records.h"

namespace {

const QString kAnn = QStringLiteral("111-11-1112");
const QString kBob = QStringLiteral("222-22-2223");

// The screen's TIN box and the payee the selection window has selected in
// either list agree; no list entry selected is fine too.
void ExpectListAgreesWithScreen(frmDataList *w, const QString &shownTin) {
  for (RowListView *list : {w->lstEmployee(), w->lstFinishedW2()}) {
    const int row = list->currentRow();
    if (row < 0 || !list->isRowSelected(row)) continue;
    EXPECT_EQ(list->dataAt(row, Qt::UserRole).toString().trimmed(), shownTin) << list->objectName().toStdString();
  }
}

// Ann's return saved beside Bob's, then Bob's deleted (kept void for
// Undelete) and Ann's updated: her update purges Bob's void row. The window
// then goes on to the next filed return, which must be a real one.
TEST_P(ReturnFormTest, AfterADeleteAnUpdateWritesOnlyIntoTheReturnShown) {
  PickUpper(kAnn);
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  ASSERT_EQ(Tins(w_->lstFinishedW2()), QStringList({kAnn, kBob}));
  PickLower(kBob);
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  Click(w_->cmdDelete());
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");

  PickLower(kAnn);
  Type(B(F().second), QStringLiteral("5"));
  Save();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERSID = 2").arg(Table())), 0) << "Bob's void row went";
  EXPECT_FALSE(Tins(w_->lstFinishedW2()).contains(kBob)) << "the lists follow the purge";
  const QString shown = B("txt_EE_SSN")->text().trimmed();
  ExpectListAgreesWithScreen(w_, shown);

  // Whatever the screen shows next is what an Update writes.
  prompts_->allowAny();
  if (!shown.isEmpty()) {
    B(F().second)->clear();
    Type(B(F().second), QStringLiteral("777"));
    Save();
  }
  const QString annSecond =
      Text(QStringLiteral("SELECT %1 FROM %2 WHERE PERSID = 1").arg(QLatin1String(F().secondColumn), Table()));
  if (shown == kAnn)
    EXPECT_EQ(annSecond, "777.00");
  else
    EXPECT_EQ(annSecond, "5.00") << "Ann's return took a value typed for " << shown.toStdString();
}

// A filed return picked in the lower list that is no longer stored (gone
// behind the window) leaves no other return shown for an Update.
TEST_P(ReturnFormTest, ALowerListPickThatFindsNoReturnEmptiesTheScreen) {
  PickUpper(kAnn);
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  PickLower(kAnn);
  Exec(QStringLiteral("DELETE FROM %1 WHERE PERSID = 2").arg(Table()));
  PickLower(kBob);
  EXPECT_EQ(B("txt_EE_SSN")->text(), "");
  EXPECT_EQ(B(F().amount)->text(), "");
  EXPECT_FALSE(m_->bChange());
}

// A record written by another window (the payer screen, the payee screen,
// the payers-and-recipients screen, an import) is announced; the entry
// screen that shows it reloads it, so that its next Update writes it as
// stored now and not as it was shown before.
struct FreshCase {
  const char *name;
  bool filed;         // Bob's stored return shown (else Ann's, not yet stored)
  bool payer;         // the payer's street changed (else the payee's)
};

TEST_P(ReturnFormTest, ARecordChangedInAnotherWindowIsShownFreshAndSavedSo) {
  const FreshCase cases[] = {
      {"payer, stored return", true, true},
      {"payer, new return", false, true},
      {"payee, stored return", true, false},
      {"payee, new return", false, false},
  };
  const formtable::Shape &shape = m_->Def().shape;
  for (const FreshCase &c : cases) {
    SCOPED_TRACE(c.name);
    Exec(QStringLiteral("UPDATE COMPANY SET Address1 = '10 Ranch Rd' WHERE CompanyID = 1"));
    Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '99 Lone Star Blvd'"));
    Exec(QStringLiteral("UPDATE %1 SET %2 = '99 Lone Star Blvd', %3ADDRLN1 = '10 Ranch Rd'")
             .arg(Table(), shape.street(), shape.payer));
    ChoosePayer("ACO");
    ChoosePayer("acm");
    if (c.filed)
      PickLower(kBob);
    else
      PickUpper(kAnn);
    const qint64 persId = c.filed ? 2 : 1;
    QLineEdit *street = m_->BoxOf(c.payer ? formtable::Source::Address1 : formtable::Source::Address);
    ASSERT_NE(street, nullptr);
    ASSERT_EQ(street->text(), c.payer ? "10 Ranch Rd" : "99 Lone Star Blvd");

    if (c.payer) {
      Exec(QStringLiteral("UPDATE COMPANY SET Address1 = '11 Ranch Rd' WHERE CompanyID = 1"));
      work::records().payerSaved(1);
    } else {
      Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '100 Lone Star Blvd' WHERE PersID = ?"), {persId});
      Exec(QStringLiteral("UPDATE %1 SET %2 = '100 Lone Star Blvd' WHERE PERSID = ?").arg(Table(), shape.street()),
           {persId});
      work::records().payeeSaved(1, persId);
    }
    EXPECT_EQ(street->text(), c.payer ? "11 Ranch Rd" : "100 Lone Star Blvd");
    EXPECT_FALSE(m_->bChange()) << "a reload leaves nothing unsaved";

    // Another payer's or payee's change is not this screen's.
    work::records().payerSaved(3);
    work::records().payeeSaved(1, 3);
    EXPECT_EQ(street->text(), c.payer ? "11 Ranch Rd" : "100 Lone Star Blvd");

    B(F().second)->clear();
    Type(B(F().second), QStringLiteral("779"));
    prompts_->allowAny();
    Save();
    const QString column = c.payer ? shape.payer + QStringLiteral("ADDRLN1") : shape.street();
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE PERSID = ?").arg(column, Table()), {persId}),
              c.payer ? "11 Ranch Rd" : "100 Lone Star Blvd")
        << "the Update writes what is stored now";
    Exec(QStringLiteral("DELETE FROM %1 WHERE PERSID = 1").arg(Table()));
    Exec(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE PersID = 1").arg(Table()));
  }
}

// Returns written elsewhere (an import) while the screen shows one of them:
// the stored return is shown as it is now, so the next Update writes that;
// a return no longer stored leaves the screen without payee and return.
TEST_P(ReturnFormTest, AReturnRewrittenElsewhereIsShownAsStoredAndOneGoneEmptiesTheScreen) {
  PickLower(kBob);
  ASSERT_EQ(B(F().amount)->text(), "100.00");
  Exec(QStringLiteral("UPDATE %1 SET %2 = '555' WHERE PERSID = 2").arg(Table(), QLatin1String(F().amountColumn)));
  work::records().returnsWritten(1, QStringLiteral("W2"));
  work::records().returnsWritten(3, m_->FormCode());
  EXPECT_EQ(B(F().amount)->text(), "100.00") << "another type's or another payer's returns";

  work::records().returnsWritten(1, m_->FormCode());
  EXPECT_EQ(B(F().amount)->text(), "555.00");
  EXPECT_FALSE(m_->bChange());
  B(F().second)->clear();
  Type(B(F().second), QStringLiteral("7"));
  Save();
  EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE PERSID = 2").arg(QLatin1String(F().amountColumn), Table())),
            "555.00");

  PickLower(kBob);
  Exec(QStringLiteral("DELETE FROM %1 WHERE PERSID = 2").arg(Table()));
  work::records().returnsWritten(1, QString());
  EXPECT_EQ(m_->ShownPayeeTin(), "");
  EXPECT_EQ(B(F().amount)->text(), "");
  EXPECT_EQ(m_->Document().key.persId, 0);
}

// A recipient's stored account number put into his new return is his
// record, not an edit: after a save the window goes on to the next
// recipient, whose number is filled in, and leaving him asks nothing. The
// question, where there is something unsaved, is a question.
TEST_P(ReturnFormTest, ARecipientsStoredAccountNumberIsNoUnsavedEdit) {
  Exec(QStringLiteral("UPDATE PERSON SET ControlID = 'ACC-' || PersID, Comp_ID = '12-3456781'"));
  QLineEdit *acct = m_->BoxOf(formtable::Source::Acct);
  ASSERT_NE(acct, nullptr);
  PickUpper(kAnn);
  ASSERT_EQ(acct->text(), "ACC-1");
  EXPECT_FALSE(m_->bChange());
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  ASSERT_EQ(acct->text(), "ACC-3") << "the next recipient, Cy";
  EXPECT_FALSE(m_->bChange());
  PickLower(kBob);  // a question here fails the test

  Type(B(F().second), QStringLiteral("7"));
  prompts_->message(
      "You have unsaved data.  Do you want to stay and click Update on the form screen to save it?", prompt::Yes);
  PickUpper(QStringLiteral("333-33-3334"));
  prompts_->verifyDone();
  EXPECT_EQ(B("txt_EE_SSN")->text(), kBob) << "Yes stays";
}

// Choosing another payer empties the screen: edits not saved are asked
// about first. Yes keeps the payer and the edits; No goes on to the payer.
TEST_P(ReturnFormTest, AnotherPayerAsksAboutUnsavedEditsFirst) {
  PickLower(kBob);
  Type(B(F().second), QStringLiteral("7"));
  const QString typed = B(F().second)->text();
  prompts_->message(UnsavedQuestion(QStringLiteral("Update")), prompt::Yes);
  ChoosePayer("ACO");
  EXPECT_EQ(w_->PayerKey(), 1);
  EXPECT_EQ(B("txt_EE_SSN")->text(), kBob);
  EXPECT_EQ(B(F().second)->text(), typed);
  EXPECT_TRUE(m_->bChange());

  prompts_->message(UnsavedQuestion(QStringLiteral("Update")), prompt::No);
  ChoosePayer("ACO");
  EXPECT_EQ(w_->PayerKey(), 3);
  EXPECT_EQ(B("txt_EE_SSN")->text(), "");
  prompts_->verifyDone();
}

// What a save kept is said on the screen where the user looks: beside the
// commands, out of the scrolled form, and only of the return it wrote: once
// the window has gone on to the next recipient, nothing is said over his.
TEST_P(ReturnFormTest, TheSaveSaysWhatItKeptBesideTheCommands) {
  QLabel *notice = m_->lblRecordUpdated();
  for (QWidget *p = notice->parentWidget(); p && p != m_; p = p->parentWidget())
    EXPECT_EQ(qobject_cast<QScrollArea *>(p), nullptr) << "the line is not scrolled out of sight";
  PickUpper(kAnn);
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  ASSERT_NE(B("txt_EE_SSN")->text(), kAnn) << "the window went on to the next recipient";
  EXPECT_FALSE(notice->isVisible()) << notice->text().toStdString();
  EXPECT_EQ(notice->text(), QStringLiteral("New %1 form added.").arg(QLatin1String(F().displayName)))
      << "Ann's first return is added, not updated";

  PickLower(kBob);
  EXPECT_FALSE(notice->isVisible()) << "another return shown";
  Type(B(F().second), QStringLiteral("5"));
  Save();
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), QStringLiteral("%1 form updated.").arg(QLatin1String(F().displayName)));
}

}  // namespace
