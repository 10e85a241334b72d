/*
 * Prepares the database and the work area for a selection test and drives the window as a user
 * would. SetUp writes the payers, payees and returns first and creates an empty work area last, so
 * a window opened later finds the rows in place. Open or OpenBeside must then run before the click
 * helpers, which work on the window stored in w_. TearDown closes the selection window before it
 * deletes the area.
 */
#include "selectionfixture.h"
#include "testscreen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>

#include "data/globals.h"
#include "forms/table/table.h"
#include "selection/selectionseams.h"
#include "selectionclicks.h"
#include "testrows.h"
#include "work/records.h"

void SelectionTest::SetUp() {
  PayerFixture::SetUp();
  frmDataList::ResetVariables();
  // Window variables and hooks are static and outlive a test, so they are reset before anything
  // here uses them.
  selection::ResetHooks();
  // The payer's 1096 is rebuilt below the windows once for each unit that
  // wrote his returns of a type the 1096 totals (MOD1096::Follow1096).
  QObject::connect(&work::records(), &work::Records::returnsChanged, &followed_,
                   [this](PayerId payer, const QString &code) {
                     // Find gives null for a code it does not know, so the pointer is tested
                     // first. A write for payer 1 of a counted type 1099MISC would add "1
                     // 1099MISC". The connection ends with followed_, so the captured fixture is
                     // not used after it is gone.
                     const formtable::Entry *type = formtable::Find(code);
                     if (type && type->summarisedOn1096 && !type->transmittal)
                       built1096_ << QString::number(payer) + QLatin1Char(' ') + code;
                   });

  // AddReturn and the test screen read and write BOX1 as the amount, so the tables need the column
  // before the first return is added.
  for (const char *table : {"1099MISC", "1099G", "1099A"})
    Exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN BOX1 TEXT(20)").arg(QLatin1String(table)));

  auto acme = SamplePayer(1);
  acme.Name = QStringLiteral("Acme Co");
  acme.OfficeCode = QStringLiteral("ACM");
  AddPayer(acme);
  auto beta = SamplePayer(2);
  beta.Name = QStringLiteral("Beta LLC");
  beta.OfficeCode = QStringLiteral("BET");
  beta.Comp_ID.clear();
  beta.E_SSN = QStringLiteral("123-45-0000");
  AddPayer(beta);
  // Shares its first two letters with Acme, so a test has to type "acm" to mean Acme.
  auto acorn = SamplePayer(3);
  acorn.Name = QStringLiteral("Acorn Inc");
  acorn.OfficeCode = QStringLiteral("ACO");
  AddPayer(acorn);

  AddPerson(1, 1, QStringLiteral("111-11-1112"), QStringLiteral("Ann"), QStringLiteral("Able"));
  AddPerson(1, 2, QStringLiteral("222-22-2223"), QStringLiteral("Bob"), QStringLiteral("Baker"));
  AddPerson(1, 3, QStringLiteral("333-33-3334"), QStringLiteral("Cy"), QStringLiteral("Cole"));
  AddReturn(2, QStringLiteral("222-22-2223"), QStringLiteral("1"), QStringLiteral("100.00"), true);
  // AddReturn writes the return row alone, so the mark on Bob's PERSON row that he has a finished
  // 1099-MISC is set by hand. The column name starts with a digit and must be quoted.
  Exec(QStringLiteral("UPDATE PERSON SET \"1099MISC\" = -1 WHERE CompanyID = 1 AND PersID = 2"));
  // Recipient 51 repeats Ann's TIN. The upper list still counts three entries, so a pool recipient
  // who is already a payee is not listed twice.
  Exec(QStringLiteral("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) VALUES "
                      "(50, '555-55-5556', 'Dee', 'Dunn'), (51, '111-11-1112', 'Ann', 'Able')"));

  area_ = new QMdiArea;
  area_->resize(1200, 900);
  area_->show();
}

void SelectionTest::TearDown() {
  // What a test left unsaved is let go as the windows close.
  prompts_->allowAny();
  frmDataList::Unload();
  delete area_;
  area_ = nullptr;
  selection::ResetHooks();
  PayerFixture::TearDown();
}

frmDataList *SelectionTest::OpenBeside(const QString &formCode, FormScreen *screen) {
  // The screen's window is in the area before the selection window opens, since that one is opened
  // for a screen already there.
  area_->addSubWindow(screen->Window())->show();
  EXPECT_TRUE(frmDataList::OpenForForm(area_, formCode, screen, &context_));
  // The windows are shown and active before a person's first click.
  QCoreApplication::processEvents();
  w_ = frmDataList::Loaded();
  return w_;
}

frmDataList *SelectionTest::Open(const QString &formCode) {
  screen_ = new TestScreen(formCode);
  OpenBeside(formCode, screen_);
  // Opening makes calls on the screen too; they are dropped so that a test sees its own.
  screen_->TakeCalls();
  return w_;
}

void SelectionTest::ChoosePayer(const QString &typed) { selectionclicks::ChoosePayer(w_, typed); }

void SelectionTest::ClickRow(RowListView *list, int row) { selectionclicks::ClickRow(list, row); }

void SelectionTest::Click(QAbstractButton *button) { selectionclicks::Click(button); }

void SelectionTest::PickUpper(const QString &tin) { selectionclicks::Pick(w_->lstEmployee(), tin); }

void SelectionTest::PickLower(const QString &tin) { selectionclicks::Pick(w_->lstFinishedW2(), tin); }

QStringList SelectionTest::Tins(RowListView *list) { return selectionclicks::Tins(list); }

// Yes and no are stored as -1 and 0. The PERSON row is left alone, so a payee given a return here
// does not get the mark that Bob has.
void SelectionTest::AddReturn(int persId, const QString &tin, const QString &idClient, const QString &amount,
                              bool finished, const QString &voidMark, const QString &corrected, bool printed) {
  testrows::AddReturn(QStringLiteral("1099MISC"), 1, persId, idClient,
                      {{QStringLiteral("R_SSN"), tin},
                       {QStringLiteral("R_FNAME"), QStringLiteral("x")},
                       {QStringLiteral("BOX1"), amount},
                       {QStringLiteral("FINISHED"), finished ? -1 : 0},
                       {QStringLiteral("VOID"), voidMark},
                       {QStringLiteral("CORRECTED"), corrected},
                       {QStringLiteral("PRINTED"), printed ? -1 : 0},
                       {QStringLiteral("P_NAME"), QStringLiteral("Acme Co")}});
}
