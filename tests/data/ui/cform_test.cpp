/*
 * Drives CForm through its full cycle against a small Payee table and checks what lands in real Qt
 * controls. A template ties columns to fields with <<name>> marks; CForm takes the marks out, runs
 * the statement and writes the row found into the controls bound to those names. Fields are bound
 * first, because SetSelect refuses a name it does not know, then come ExecuteSelect and
 * LoadToForm. Refused templates return false and show messages, which the last test compares with
 * the fixture's record of prompts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/statements.h"
#include "data/ui/cform.h"
#include "programfolder_fixture.h"

namespace {

// Shared by several refusals; the cases append a carriage return and the particular reason to it.
const QString kImproper = "Improperly formatted SQL statement passed in.";

// A payee screen in miniature: one control of each kind the windows bind.
struct PayeeScreen {
  // Declared first because the controls below take it as their parent while they are being
  // initialised. It also deletes them, so the raw pointers are valid just as long as the screen
  // is.
  QWidget window;
  QLineEdit *txtID = new QLineEdit(&window);
  QLineEdit *txtName = new QLineEdit(&window);
  QComboBox *cboState = new QComboBox(&window);
  QCheckBox *chkSel = new QCheckBox(&window);
  QLineEdit *txtWages = new QLineEdit(&window);
  QLineEdit *txtTips = new QLineEdit(&window);
  QLineEdit *txtFee = new QLineEdit(&window);
  QLineEdit *txtCount = new QLineEdit(&window);
  QLineEdit *txtHired = new QLineEdit(&window);
  QLabel *lblNote = new QLabel(&window);

  // Both rows' states have to be in the list, since the combo is not editable and can show just a
  // text it holds.
  PayeeScreen() { cboState->addItems({"", "CA", "NY"}); }

  // The names given here are the ones a template may put between << and >>. The form writes to
  // these controls later, so the screen has to live as long as the form is loaded.
  void bind(CForm &f) {
    f.AddField("ID", 4, true, 1, txtID);
    f.AddField("Name", 2, false, 1, txtName);
    f.AddField("State", 2, false, 5, cboState);
    f.AddField("SelComp", 6, false, 3, chkSel);
    f.AddField("Wages", 2, false, 1, txtWages);
    f.AddField("Tips", 2, false, 1, txtTips);
    f.AddField("Fee", 2, false, 1, txtFee);
    f.AddField("Count", 4, false, 1, txtCount);
    f.AddField("Hired", 5, false, 1, txtHired);
    f.AddField("Note", 2, false, 2, lblNote);
  }
};

// Each mark follows the column it belongs to. City is in the table but has no mark, as no control
// shows it.
const char *kSelect =
    "SELECT ID <<ID>>, Name <<Name>>, State <<State>>, SelComp <<SelComp>>, Wages <<Wages>>, Tips <<Tips>>, "
    "Fee <<Fee>>, Count <<Count>>, Hired <<Hired>>, Note <<Note>> FROM Payee";

class CFormTest : public ProgramFolderTest {
 protected:
  // The database must be open before run() can reach it through db().
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    run("CREATE TABLE Payee (ID INTEGER, Name TEXT(50) COLLATE NOCASE, City TEXT(30) COLLATE NOCASE, "
        "State TEXT(2) COLLATE NOCASE, SelComp BOOLEAN, Wages DOUBLE, Tips DOUBLE, Fee CURRENCY, Count SMALLINT, "
        "Hired DATETIME, Note TEXT(20) COLLATE NOCASE)");
    // The doubled quote is SQL's escape, so the stored name is O'Brien. Tips is NULL here to show
    // how an empty amount loads.
    run("INSERT INTO Payee VALUES (4, 'O''Brien', 'Acme', 'NY', -1, 1234.5, NULL, 1234.5, 3, '2014-01-15', 'hello')");
    run("INSERT INTO Payee VALUES (5, 'Smith', 'Troy', 'CA', 0, 10, 2, 0, 1, NULL, NULL)");
  }
  void run(const QString &sql, const sql::Params &p = {}) { db().GetDBHandle()->exec(sql, p); }
  // A failed ASSERT leaves this helper but not the test that called it, so the checks after a
  // failed load still run. Setting the template again on each call lets one form load several rows
  // in turn.
  void load(CForm &f, int id) {
    ASSERT_TRUE(f.SetSelect(kSelect));
    f.SetSelectWhere("ID = ?", {id});
    ASSERT_TRUE(f.ExecuteSelect());
    ASSERT_TRUE(f.LoadToForm());
  }
};

TEST_F(CFormTest, LoadsARowIntoEveryKindOfControl) {
  PayeeScreen s;
  CForm f;
  s.bind(f);
  load(f, 4);
  EXPECT_EQ(f.NumRecs(), 1);
  EXPECT_EQ(s.txtID->text(), "4");
  EXPECT_EQ(s.txtName->text(), "O'Brien");
  EXPECT_EQ(s.cboState->currentText(), "NY");
  EXPECT_TRUE(s.chkSel->isChecked());
  // Wages and Fee both hold 1234.5 and are bound with the same arguments. The declared column type
  // makes the difference: DOUBLE gives 1234.5, CURRENCY gives $1,234.50.
  EXPECT_EQ(s.txtWages->text(), "1234.5");
  EXPECT_EQ(s.txtTips->text(), "0.00");  // a null double
  EXPECT_EQ(s.txtFee->text(), "$1,234.50");
  EXPECT_EQ(s.txtCount->text(), "3");
  EXPECT_EQ(s.txtHired->text(), "01/15/2014");
  EXPECT_EQ(s.lblNote->text(), "hello");

  // The second row: nulls load as empty text, a false flag unticks.
  load(f, 5);
  EXPECT_FALSE(s.chkSel->isChecked());
  EXPECT_EQ(s.txtHired->text(), "");
  EXPECT_EQ(s.lblNote->text(), "");
  // Fee is a stored zero in this row, not a null, so it is formatted like other currency amounts.
  EXPECT_EQ(s.txtFee->text(), "$0.00");

  // Text conditions of a template ignore case, as the old engine did.
  CForm byCity;
  s.bind(byCity);
  // The row holds 'Troy'; the column's NOCASE collation makes 'troy' match it. A template may use
  // a few of the bound fields, here ID alone.
  ASSERT_TRUE(byCity.SetSelect("SELECT ID <<ID>> FROM Payee WHERE City = 'troy'"));
  ASSERT_TRUE(byCity.ExecuteSelect());
  EXPECT_EQ(byCity.NumRecs(), 1);
  ASSERT_TRUE(byCity.LoadToForm());
  EXPECT_EQ(s.txtID->text(), "5");
}

TEST_F(CFormTest, SelectPiecesAndConditions) {
  QLineEdit a, b;
  CForm f;
  f.AddField("A", 2, false, 1, &a);
  // Bound in lower case and named <<B>> in the template: field names match without regard to case.
  f.AddField("b", 2, false, 1, &b);
  ASSERT_TRUE(f.SetSelect("SELECT A <<A>>, B <<B>> FROM T WHERE X = 1"));
  // Taking out a mark leaves the blank that stood before it, which is why "A <<A>>," becomes "A
  // ,".
  EXPECT_EQ(f.SelectStatement(), "SELECT A , B FROM T WHERE X = 1");
  // The new condition replaces the template's own, and the keyword it brings along is not doubled.
  f.SetSelectWhere(" WHERE ID = 4");
  EXPECT_EQ(f.SelectStatement(), "SELECT A , B FROM T WHERE ID = 4");
  f.SetSelectWhere("where x = 1");
  EXPECT_EQ(f.SelectStatement(), "SELECT A , B FROM T WHERE where x = 1");
  // A second template replaces the first.
  ASSERT_TRUE(f.SetSelect("SELECT Name <<A>> FROM Payee WHERE ID = 99"));
  EXPECT_EQ(f.SelectStatement(), "SELECT NAME FROM PAYEE WHERE ID = 99");

  // With no row found LoadToForm reports false and leaves the controls as they were, so the text
  // set here must survive.
  a.setText("kept");
  ASSERT_TRUE(f.ExecuteSelect());
  EXPECT_EQ(f.NumRecs(), 0);
  EXPECT_FALSE(f.LoadToForm());
  EXPECT_EQ(a.text(), "kept");

  // SetSelect checks the template's form and its field names, not the tables, so a missing table
  // shows up when the statement runs.
  ASSERT_TRUE(f.SetSelect("SELECT Name <<A>> FROM NoSuchTable"));
  EXPECT_FALSE(f.ExecuteSelect());
  EXPECT_FALSE(f.LoadToForm());
}

TEST_F(CFormTest, MisuseIsShownWithTheClassAndOperation) {
  QLineEdit a;
  CForm f;
  f.AddField("A", 2, false, 1, &a);
  // A name without its closing >> runs on into the text after it, so "<<A FROM Payee" is reported
  // as a name with a space.
  const struct {
    const char *templ;
    QStringList messages;
  } cases[] = {
      {"SELECT A <<A>> T", {"CForm.SetSelect : ERROR - " + kImproper + "\rNo FROM clause in the select statement"}},
      {"SELECT Zip <<Zip>> FROM Payee",
       {"CForm.CheckFieldExists : ERROR - Found field called ZIP in the SQL statement but the field does not exist in "
        "the Grid Fields collection.",
        "CForm.SetSelect : ERROR - Got a form field in the SQL that is not defined for the form object.\rFound ZIP in Field Name."}},
      {"SELECT A <<A>>, City <<CITY NAME>> FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {"SELECT A <<A,B>> FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rFound ',' in Field Name"}},
      {"SELECT A <<A FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {"SELECT A <<GRD.A>> FROM Payee",
       {"CForm.SetSelect : ERROR - Got a field in the SQL that is not defined for the form object.\rFound GRD.A in Field Name."}},
  };
  for (const auto &c : cases) {
    for (const auto &m : c.messages) prompts_->message(m);
    // The record of prompts grows over all cases, so each case looks from this index on. The first
    // case adds one message; the Zip case then starts at 1 and reads entries 1 and 2.
    const size_t before = prompts_->seen().size();
    EXPECT_FALSE(f.SetSelect(c.templ)) << c.templ;
    ASSERT_EQ(prompts_->seen().size(), before + size_t(c.messages.size())) << c.templ;
    for (qsizetype i = 0; i < c.messages.size(); ++i) {
      const auto &seen = prompts_->seen()[before + size_t(i)];
      // Compared by its beginning, so text that follows the expected part is not checked.
      EXPECT_TRUE(seen.text.startsWith(c.messages[i])) << seen.text.toStdString();
      EXPECT_EQ(seen.style, prompt::OKOnly);
      EXPECT_EQ(seen.title, "Vantrel for 2014");
    }
  }
}

}  // namespace
