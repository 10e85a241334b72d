/*
 * Builds the cases and shared steps for table-driven tests of a return screen beside the selection
 * window. SetUp reshapes the base fixture's stored data to the form under test, swaps the payee
 * and payer screens for recorders, then opens the form and chooses the payer. The expectation
 * helpers work on that one screen through m_ and read messages back from prompts_. A message must
 * be scripted before the action that raises it. Stored results are read with SQL, not from the
 * screen.
 */
#include "returnformfixture.h"

#include "forms/table/table.h"

#include <QCoreApplication>
#include <QTest>

#include "forms/1099div/frm1099div.h"
#include "forms/1099int/frm1099int.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/table/table.h"

// GoogleTest finds this overload by argument lookup and prints the code, such as 1099INT, where a
// failure would otherwise dump the struct's bytes.
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.code; }

// The strings are positional and follow FormCase's member order, so a member inserted in the
// struct shifts every value after it.
std::vector<FormCase> ReturnForms() {
  FormCase misc{"1099MISC",    "1099-MISC",    [] { return new frm1099MISC; },
                [] { entryscreen::RegisterScreen<frm1099MISC>(QStringLiteral("1099MISC")); },
                "txtRent",     "RENTS",        "txtCompen",
                "NONEE_COM",   "txtState1",    "txtStateID1",
                "txtStateTx1", "txtState2",    "txtStateID2",
                "txtStateInc2", "Please enter State and Payer's State No. in Box 17.",
                "Please enter at least one amount."};
  misc.onSave = "You have entered state income in box 18.";
  FormCase interest{"1099INT",     "1099-INT",      [] { return new frm1099INT; },
                    [] { entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT")); },
                    "txtInterest", "INTEREST",      "txtExempt",
                    "TAX_EXEMPT_INT", "txtState",   "txtStateID",
                    "txtStateTax", "txtState2",     "txtStateID2",
                    "txtStateTax2", "Please enter State in Box 13 and Payer's State No. in Box 14.",
                    "Please enter at least one Amount."};
  FormCase dividends{"1099DIV",      "1099-DIV",     [] { return new frm1099DIV; },
                     [] { entryscreen::RegisterScreen<frm1099DIV>(QStringLiteral("1099DIV")); },
                     "txtDividends", "ORD_DIV",      "txtExempt_INT",
                     "EXEMPT_INT",   "txtState",     "txtStateID",
                     "txtStateTax",  "txtState2",    "txtStateID2",
                     "txtStateTax2", "Please enter State in Box 12 and Payer's State No. in Box 13.",
                     "Please enter at least one amount."};
  // Box 2a holds at least boxes 2b to 2d.
  dividends.ownValues = {{"txtTotalGain", {QStringLiteral("999"), QStringLiteral("999.00"), QStringLiteral("999.00")}}};
  return {misc, interest, dividends};
}

void ReturnFormTest::SetUp() {
  SelectionTest::SetUp();
  entryscreen::ResetSeams();
  // Both lambdas capture this and only record the request, so no other window opens during a test.
  entryscreen::seams().ShowPayeeScreen = [this](const payees_ui::PayeeScreenRequest &r) { payeeScreens_.push_back(r); };
  entryscreen::seams().ShowPayerScreen = [this](PayerId companyId) { payerScreens_.push_back(companyId); };
  // Bob's filed return of this form, with its recipient boxes; Acme's payees get an address.
  const QString code = QLatin1String(F().code);
  const formtable::Shape &shape = formtable::Find(code)->shape;
  // Bob's return starts out in the 1099MISC table. For another form it is copied into that form's
  // table under the shape's column names, and only then deleted from the source. His switch in
  // PERSON moves with it: 0 for 1099MISC, -1 for the form.
  if (code != QLatin1String("1099MISC")) {
    Exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, %2, %3FNAME, FINISHED, %4NAME) SELECT "
                        "COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, FINISHED, P_NAME FROM \"1099MISC\"")
             .arg(Table(), shape.tin, shape.payee, shape.payer));
    Exec(QStringLiteral("DELETE FROM \"1099MISC\""));
    Exec(QStringLiteral("UPDATE PERSON SET \"1099MISC\" = 0, %1 = -1 WHERE CompanyID = 1 AND PersID = 2").arg(Table()));
  }
  Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '5 Oak Ave', CITY = 'Dover', STATE = 'DE', ZIP = '19901'"));
  // There is no WHERE, so every row of the form's table gets Bob's values. For 1099INT, %2 becomes
  // INTEREST and holds 100.00, the amount that makes the return complete.
  Exec(QStringLiteral("UPDATE %1 SET %4LNAME = 'Baker', %4FNAME = 'Bob', %3 = '5 Oak Ave', %5 = 'Dover, DE "
                      "19901', FEDERALID = '12-3456781', %2 = '100.00'")
           .arg(Table(), QLatin1String(F().amountColumn), shape.street(), shape.payee, shape.cityLine));
  m_ = F().make();
  OpenBeside(code, m_->View());
  ChoosePayer("acm");
}

// The seams are reset after the base teardown, which drops the lambdas holding this before the
// fixture is destroyed.
void ReturnFormTest::TearDown() {
  SelectionTest::TearDown();
  entryscreen::ResetSeams();
}

// An unknown name adds a test failure and gives null without ending the test, so pass only names
// the screen has.
QLineEdit *ReturnFormTest::B(const char *name) const {
  QLineEdit *box = m_->Named(QLatin1String(name));
  if (!box) ADD_FAILURE() << "no box " << name;
  return box;
}

bool ReturnFormTest::CorrectedCountsAsAmount() const { return QLatin1String(F().code) != QLatin1String("1099DIV"); }

// Ann's rows and her switch are reset before the payer is chosen again, so that the choice works
// from the changed data and she can be picked in the upper list.
void ReturnFormTest::FreshAnn() {
  Exec(QStringLiteral("DELETE FROM %1 WHERE PERSID = 1").arg(Table()));
  Exec(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE PersID = 1").arg(Table()));
  // The case before is let go: the screen keeps unsaved edits through a
  // payer's choice, so it is emptied here.
  m_->Clear(Clearing::Every);
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
}

void ReturnFormTest::ExpectVerify(const QString &message) {
  if (message.isEmpty()) {
    EXPECT_TRUE(m_->Verify());
    return;
  }
  // Scripting can match on part of a text, so the comparison after the check demands the whole
  // message.
  prompts_->message(message);
  EXPECT_FALSE(m_->Verify());
  ASSERT_FALSE(prompts_->seen().empty());
  EXPECT_EQ(prompts_->seen().back().text, message);
  EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().displayName));
}

// Gives seven lines, the first being "- Payer name is required." Their order matters because
// callers compare the joined text exactly.
QString ReturnFormTest::PayerLines(const char *party) {
  QStringList lines;
  for (const char *what : {"name", "address 1", "city", "State", "ZIP", "phone", "Federal identification number"})
    lines << QStringLiteral("- %1 %2 is required.").arg(QLatin1String(party), QLatin1String(what));
  return lines.join(QStringLiteral("\r\n"));
}

// Gives six lines. With addressOne false the third reads "- Recipient address is required."
QString ReturnFormTest::RecipientLines(const char *party, bool addressOne) {
  QStringList lines;
  for (const char *what :
       {"identification number", "name", addressOne ? "address 1" : "address", "city", "State", "ZIP"})
    lines << QStringLiteral("- %1 %2 is required.").arg(QLatin1String(party), QLatin1String(what));
  return lines.join(QStringLiteral("\r\n"));
}

// With the default recipient lines and a one-line amount message, the expected text has 7 + 6 + 1
// = 14 lines.
void ReturnFormTest::ExpectBlankScreenRefused(const QString &recipientLines, const QString &amountLine) {
  m_->Clear();
  ExpectVerify(QStringList{PayerLines(), recipientLines, amountLine}.join(QStringLiteral("\r\n")));
}

// Sets both boxes on every call, so nothing carries over from the case before.
void ReturnFormTest::SetPeople(bool noStreet, bool noPayer) {
  B("txt_EE_Address")->setText(noStreet ? QString() : QStringLiteral("5 Oak Ave"));
  B("txtPayer")->setText(noPayer ? QString() : QStringLiteral("Acme Co"));
}

void ReturnFormTest::ExpectDateLeaving(const char *box, const std::vector<LeaveCase> &cases) {
  QLineEdit *date = B(box);
  for (const LeaveCase &c : cases) {
    SCOPED_TRACE(c.text);
    // Counted per case, so that exactly one new message, or none, is accepted whatever earlier
    // cases showed.
    const size_t before = prompts_->seen().size();
    if (c.message) prompts_->message(QLatin1String(c.message));
    date->setText(QLatin1String(c.text));
    // Types nothing: the box is only entered and left, which puts the text just set through the
    // leaving check.
    Type(date, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(date->text(), QLatin1String(c.left));
    ASSERT_EQ(prompts_->seen().size(), before + (c.message ? 1 : 0));
    if (!c.message) continue;
    EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().displayName));
    // The mask keeps the icon bits alone, so the buttons in the style do not affect the
    // comparison.
    EXPECT_EQ(prompts_->seen().back().style & (prompt::Critical | prompt::Information), c.icon);
    EXPECT_TRUE(date->hasFocus()) << "the focus goes back to the box";
  }
}

// The columns text becomes group_concat's first argument, so several columns must form one
// expression, such as A || B. Two finished returns read "-1|-1"; no return reads as empty.
QString ReturnFormTest::AnnStored(const char *columns) {
  return Text(
      QStringLiteral("SELECT group_concat(%1, '|') FROM %2 WHERE PERSID = 1").arg(QLatin1String(columns), Table()));
}

void ReturnFormTest::ExpectSaves(const std::vector<SaveCase> &cases) {
  for (const SaveCase &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    // setText skips the typing and leaving steps, leaving the judgement of the values to Save.
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (c.message) prompts_->message(QLatin1String(c.message));
    Save();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().text, c.message);
      EXPECT_EQ(prompts_->seen().back().title, QLatin1String(F().displayName));
      // Empty means no row at all, since FreshAnn deleted Ann's returns at the start of the case.
      EXPECT_EQ(AnnStored("FINISHED"), "") << "nothing is saved";
    } else {
      EXPECT_EQ(AnnStored("FINISHED"), QLatin1String(c.finished));
    }
  }
}
