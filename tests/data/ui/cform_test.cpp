#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "data/statements.h"
#include "data/ui/cform.h"
#include "data/ui/cgrid.h"
#include "programfolder_fixture.h"

namespace {

const QString kImproper = "Improperly formatted SQL statement passed in.";

// A payee screen in miniature: one control of each kind the windows bind.
struct PayeeScreen {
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

  PayeeScreen() { cboState->addItems({"", "CA", "NY"}); }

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

const char *kSelect =
    "SELECT ID <<ID>>, Name <<Name>>, State <<State>>, SelComp <<SelComp>>, Wages <<Wages>>, Tips <<Tips>>, "
    "Fee <<Fee>>, Count <<Count>>, Hired <<Hired>>, Note <<Note>> FROM Payee";

class CFormTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    run("CREATE TABLE Payee (ID INTEGER, Name TEXT(50) COLLATE NOCASE, City TEXT(30) COLLATE NOCASE, "
        "State TEXT(2) COLLATE NOCASE, SelComp BOOLEAN, Wages DOUBLE, Tips DOUBLE, Fee CURRENCY, Count SMALLINT, "
        "Hired DATETIME, Note TEXT(20) COLLATE NOCASE)");
    run("INSERT INTO Payee VALUES (4, 'O''Brien', 'Acme', 'NY', -1, 1234.5, NULL, 1234.5, 3, '2014-01-15', 'hello')");
    run("INSERT INTO Payee VALUES (5, 'Smith', 'Troy', 'CA', 0, 10, 2, 0, 1, NULL, NULL)");
  }
  void run(const QString &sql, const sql::Params &p = {}) { db().GetDBHandle()->exec(sql, p); }
  QVariant value(const QString &sql, const sql::Params &p = {}) { return db().GetDBHandle()->scalar(sql, p); }
  int errorRows() { return value("SELECT count(*) FROM SQLErrors").toInt(); }
  QString formData(CForm &f, const QString &name) {
    bool got = false, key = false;
    const QString s = f.GetFormData(name, got, key);
    EXPECT_TRUE(got) << name.toStdString();
    return s;
  }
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
  EXPECT_EQ(f.GetRecordNum(), 1);
  EXPECT_EQ(s.txtID->text(), "4");
  EXPECT_EQ(s.txtName->text(), "O'Brien");
  EXPECT_EQ(s.cboState->currentText(), "NY");
  EXPECT_TRUE(s.chkSel->isChecked());
  EXPECT_EQ(s.txtWages->text(), "1234.5");
  EXPECT_EQ(s.txtTips->text(), "0.00");  // a null double
  EXPECT_EQ(s.txtFee->text(), "$1,234.50");
  EXPECT_EQ(s.txtCount->text(), "3");
  EXPECT_EQ(s.txtHired->text(), "01/15/2014");
  EXPECT_EQ(s.lblNote->text(), "hello");
  EXPECT_EQ(f.Field("name")->PriorValue(), "'O''Brien'");
  EXPECT_EQ(f.Field("SELCOMP")->PriorValue(), "True");

  // The values as the windows read them back.
  bool got = false, key = false;
  EXPECT_EQ(f.GetFormData("id", got, key), "4");
  EXPECT_TRUE(got);
  EXPECT_TRUE(key);
  EXPECT_EQ(formData(f, "NAME"), "'O''Brien'");
  EXPECT_EQ(formData(f, "STATE"), "'NY'");
  EXPECT_EQ(formData(f, "SELCOMP"), "-1");
  EXPECT_EQ(formData(f, "COUNT"), "3");
  EXPECT_EQ(formData(f, "HIRED"), "#01/15/2014#");
  EXPECT_EQ(formData(f, "NOTE"), "'hello'");
  EXPECT_EQ(f.GetFormDataNonSQL("NAME", got, key), "O'Brien");
  got = true;
  EXPECT_EQ(f.GetFormData("NOPE", got, key), "");
  EXPECT_FALSE(got);

  // The second row: nulls load as empty text, a false flag unticks.
  load(f, 5);
  EXPECT_FALSE(s.chkSel->isChecked());
  EXPECT_EQ(s.txtHired->text(), "");
  EXPECT_EQ(s.lblNote->text(), "");
  EXPECT_EQ(s.txtFee->text(), "$0.00");
}

TEST_F(CFormTest, TypedValuesAreSavedAsBoundParameters) {
  PayeeScreen s;
  CForm f;
  s.bind(f);
  load(f, 4);
  // The user edits the screen.
  const QString typed = "Mc'Gee'; DROP TABLE Payee; --";
  s.txtName->clear();
  QTest::keyClicks(s.txtName, typed);
  s.chkSel->click();
  s.cboState->setCurrentIndex(1);
  s.txtCount->setText("12a");  // no number: saved as 0
  s.txtHired->setText("03/01/2014");

  ASSERT_TRUE(f.SetUpdate("UPDATE Payee SET ID = <<ID>>, Name = <<Name>>, State = <<State>>, SelComp = <<SelComp>>, "
                          "Count = <<Count>>, Hired = <<Hired>>, Note = <<Note>> WHERE ID = 0"));
  f.SetUpdateWhere(" WHERE ID = ?", {4});
  ASSERT_TRUE(f.ExecuteUpdate());
  EXPECT_EQ(value("SELECT Name FROM Payee WHERE ID = 4").toString(), typed);
  EXPECT_EQ(value("SELECT State FROM Payee WHERE ID = 4").toString(), "CA");
  EXPECT_EQ(value("SELECT SelComp FROM Payee WHERE ID = 4").toInt(), 0);
  EXPECT_EQ(value("SELECT Count FROM Payee WHERE ID = 4").toInt(), 0);
  EXPECT_EQ(value("SELECT Hired FROM Payee WHERE ID = 4").toString(), "2014-03-01");
  EXPECT_EQ(value("SELECT Note FROM Payee WHERE ID = 4").toString(), "hello");
  EXPECT_EQ(value("SELECT count(*) FROM Payee").toInt(), 2);

  // A blank box leaves its column as stored.
  s.txtName->clear();
  s.txtHired->setText("31/31/2014");
  ASSERT_TRUE(f.ExecuteUpdate());
  EXPECT_EQ(value("SELECT Name FROM Payee WHERE ID = 4").toString(), typed);
  EXPECT_EQ(value("SELECT Hired FROM Payee WHERE ID = 4").toString(), "2014-03-01");
  EXPECT_EQ(errorRows(), 0);

  // Text conditions of a template ignore case, as the old engine did.
  CForm byCity;
  s.bind(byCity);
  ASSERT_TRUE(byCity.SetSelect("SELECT ID <<ID>> FROM Payee WHERE City = 'troy'"));
  ASSERT_TRUE(byCity.ExecuteSelect());
  EXPECT_EQ(byCity.NumRecs(), 1);
  ASSERT_TRUE(byCity.LoadToForm());
  EXPECT_EQ(s.txtID->text(), "5");
}

TEST_F(CFormTest, UpdateWithoutTemplateOrValuesOrKey) {
  QLineEdit name, note;
  CForm f;
  f.AddField("NAME", 2, true, 1, &name);
  f.AddField("NOTE", 2, false, 1, &note);
  f.SetUpdateWhere("ID = 4");
  EXPECT_FALSE(f.ExecuteUpdate());  // no update template: nothing runs

  ASSERT_TRUE(f.SetUpdate("UPDATE Payee SET Note = <<NOTE>> WHERE ID = 4"));
  EXPECT_TRUE(f.ExecuteUpdate());  // every value blank: nothing to do
  EXPECT_EQ(value("SELECT Note FROM Payee WHERE ID = 4").toString(), "hello");

  ASSERT_TRUE(f.SetUpdate("UPDATE Payee SET Name = <<NAME>>, Note = <<NOTE>> WHERE ID = 4"));
  note.setText("changed");
  const QString keyMessage = "ExecuteUpdate: Got a Key field in the UPDATE Statement and there is no data for that field.";
  prompts_->message(keyMessage);
  EXPECT_FALSE(f.ExecuteUpdate());
  EXPECT_EQ(f.LastError(), keyMessage);
  EXPECT_EQ(value("SELECT Note FROM Payee WHERE ID = 4").toString(), "hello");
  EXPECT_EQ(errorRows(), 0);
}

TEST_F(CFormTest, InsertAndDeleteThroughTemplates) {
  QLineEdit id, name;
  CForm f;
  f.AddField("ID", 4, false, 1, &id);
  f.AddField("NAME", 2, true, 1, &name);
  ASSERT_TRUE(f.SetInsert("INSERT INTO Payee (ID, Name, Note) VALUES (<<ID>>, <<NAME>>, 'fixed')"));
  id.setText("9");
  EXPECT_FALSE(f.ExecuteInsert());  // key without data: no box, no row
  EXPECT_EQ(f.LastError(),
            "CForm.ExecuteInsert: Got a Key field in the insert statement and there is no data for that field.");
  EXPECT_EQ(value("SELECT count(*) FROM Payee").toInt(), 2);

  name.setText("New 'One'");
  ASSERT_TRUE(f.ExecuteInsert());
  EXPECT_EQ(value("SELECT Name || '|' || Note FROM Payee WHERE ID = 9").toString(), "New 'One'|FIXED");

  ASSERT_TRUE(f.SetDelete("DELETE FROM Payee WHERE ID = 0"));
  f.SetDeleteWhere("ID = ?", {9});
  ASSERT_TRUE(f.ExecuteDelete());
  EXPECT_EQ(value("SELECT count(*) FROM Payee WHERE ID = 9").toInt(), 0);
  EXPECT_EQ(value("SELECT count(*) FROM Payee").toInt(), 2);
}

TEST_F(CFormTest, SelectPiecesAndConditions) {
  QLineEdit a, b;
  CForm f;
  f.AddField("A", 2, false, 1, &a);
  f.AddField("b", 2, false, 1, &b);
  ASSERT_TRUE(f.SetSelect("SELECT A <<A>>, B <<B>> FROM T WHERE X = 1"));
  EXPECT_EQ(f.SelectCondition(), "X = 1");
  EXPECT_EQ(f.SelectColumnCount(), 2);
  EXPECT_EQ(f.SelectStatement(), "SELECT A , B FROM T WHERE X = 1");
  f.SetSelectWhere(" WHERE ID = 4");
  EXPECT_EQ(f.SelectCondition(), "ID = 4");
  f.SetSelectWhere("where x = 1");
  EXPECT_EQ(f.SelectStatement(), "SELECT A , B FROM T WHERE where x = 1");
  // A second template replaces the first.
  ASSERT_TRUE(f.SetSelect("SELECT Name <<A>> FROM Payee WHERE ID = 99"));
  EXPECT_EQ(f.SelectStatement(), "SELECT NAME FROM PAYEE WHERE ID = 99");

  a.setText("kept");
  ASSERT_TRUE(f.ExecuteSelect());
  EXPECT_EQ(f.NumRecs(), 0);
  EXPECT_FALSE(f.LoadToForm());
  EXPECT_EQ(f.GetRecordNum(), -1);
  EXPECT_EQ(a.text(), "kept");

  ASSERT_TRUE(f.SetSelect("SELECT Name <<A>> FROM NoSuchTable"));
  EXPECT_FALSE(f.ExecuteSelect());
  EXPECT_FALSE(f.LoadToForm());
}

TEST_F(CFormTest, MisuseIsShownWithTheClassAndOperation) {
  QLineEdit a;
  CForm f;
  f.AddField("A", 2, false, 1, &a);
  const struct {
    bool (CForm::*setter)(const QString &);
    const char *templ;
    QStringList messages;
  } cases[] = {
      {&CForm::SetSelect, "SELECT A <<A>> T", {"CForm.SetSelect : ERROR - " + kImproper + "\rNo FROM clause in the select statement"}},
      {&CForm::SetSelect, "SELECT Zip <<Zip>> FROM Payee",
       {"CForm.CheckFieldExists : ERROR - Found field called ZIP in the SQL statement but the field does not exist in "
        "the Grid Fields collection.",
        "CForm.SetSelect : ERROR - Got a form field in the SQL that is not defined for the form object.\rFound ZIP in Field Name."}},
      {&CForm::SetSelect, "SELECT A <<A>>, City <<CITY NAME>> FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {&CForm::SetSelect, "SELECT A <<A,B>> FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rFound ',' in Field Name"}},
      {&CForm::SetSelect, "SELECT A <<A FROM Payee", {"CForm.SetSelect : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {&CForm::SetUpdate, "UPDATE Payee Name = <<A>>", {"CForm.SetUpdate : ERROR - " + kImproper}},
      {&CForm::SetUpdate, "UPDATE Payee SET Name = <<B>> WHERE ID = 1",
       {"CForm.CheckFieldExists : ERROR - Found field called B",
        "CForm.SetUpdate : ERROR - Got a form field in the SQL that is not defined for the form object.\rFound B in Field Name."}},
      {&CForm::SetDelete, "DELETE Payee", {"CForm.SetDelete : ERROR - " + kImproper + "\rNo FROM clause in the delete statement"}},
      {&CForm::SetCriteria, "ID = <<X WHERE Y>>", {"CForm.SetCriteria : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {&CForm::SetInsert, "INSERT INTO Payee SELECT * FROM Other", {"CForm.SetInsert : ERROR - Sorry - We don't support select based inserts yet!"}},
      {&CForm::SetInsert, "INSERT INTO Payee", {"CForm.SetInsert : ERROR - " + kImproper}},
      {&CForm::SetInsert, "INSERT INTO Payee (Name) VALUES ()", {"CForm.SetInsert : ERROR - " + kImproper + " No values list."}},
      {&CForm::SetInsert, "INSERT INTO Payee (Name) VALUES (<<Q>>)",
       {"CForm.CheckFieldExists : ERROR - Found field called Q",
        "CForm.SetInsert : ERROR - Got a form field in the SQL that is not defined for the form object.\rFound Q in Field Name."}},
  };
  for (const auto &c : cases) {
    for (const auto &m : c.messages) prompts_->message(m);
    const size_t before = prompts_->seen().size();
    EXPECT_FALSE((f.*c.setter)(c.templ)) << c.templ;
    ASSERT_EQ(prompts_->seen().size(), before + size_t(c.messages.size())) << c.templ;
    for (qsizetype i = 0; i < c.messages.size(); ++i) {
      const auto &seen = prompts_->seen()[before + size_t(i)];
      EXPECT_TRUE(seen.text.startsWith(c.messages[i])) << seen.text.toStdString();
      EXPECT_EQ(seen.style, prompt::OKOnly);
      EXPECT_EQ(seen.title, "Vantrel for 2014");
    }
  }
  prompts_->message("Whoa there!  You ain't allowed to set this!  BAD, BAD Programmer!");
  f.SetNumRecs(5);
  EXPECT_EQ(f.NumRecs(), 0);
  f.PutDataToForm("NOPE", "x");  // no field of that name: nothing happens
}

TEST_F(CFormTest, QualifiedTokensNameGridFields) {
  QTableWidget table(3, 2);
  table.setItem(0, 1, new QTableWidgetItem("12.5"));
  CGrid grid;
  grid.SetGrid(&table, "GRD");
  grid.AddField("Amt", 7, false, 2, 1);
  QLineEdit name;
  name.setText("Gridded");
  CForm f;
  f.AddField("NAME", 2, false, 1, &name);

  // Without the grid attached, or with a grid lacking the field, the token is refused.
  prompts_->message("CForm.SetUpdate : ERROR - Got a field in the SQL that is not defined for the form object.\rFound GRD.AMT");
  EXPECT_FALSE(f.SetUpdate("UPDATE Payee SET Wages = <<GRD.AMT>> WHERE ID = 4"));
  f.SetGridObj(&grid);
  prompts_->message("CGrid.CheckFieldExists : ERROR - Found field called NOPE in the SQL statement but the field does "
                    "not exist in the Grid Fields collection.")
      .message("CForm.SetUpdate : ERROR - Got a field in the SQL that is not defined for the form object.\rFound GRD.NOPE in Field Name.");
  EXPECT_FALSE(f.SetUpdate("UPDATE Payee SET Wages = <<GRD.NOPE>> WHERE ID = 4"));

  ASSERT_TRUE(f.SetUpdate("UPDATE Payee SET Wages = <<GRD.AMT>>, Name = <<NAME>> WHERE ID = 4"));
  bool got = false, key = true;
  EXPECT_EQ(f.GetGridData("AMT", got, key), "12.50");
  EXPECT_TRUE(got);
  EXPECT_FALSE(key);
  ASSERT_TRUE(f.ExecuteUpdate());
  EXPECT_DOUBLE_EQ(value("SELECT Wages FROM Payee WHERE ID = 4").toDouble(), 12.5);
  EXPECT_EQ(value("SELECT Name FROM Payee WHERE ID = 4").toString(), "Gridded");

  // An empty amount cell counts as 0.00; the grid reaches the screen binding back.
  grid.SetRow(2);
  EXPECT_EQ(f.GetGridData("AMT", got, key), "0.00");
  grid.SetFormObj(&f);
  EXPECT_EQ(grid.GetFormData("NAME", got, key), "'Gridded'");
  f.ClearGridObj();
  got = true;
  EXPECT_EQ(f.GetGridData("AMT", got, key), "");
}

TEST_F(CFormTest, CriteriaFindTheRowAndNavigationMovesIt) {
  QLineEdit id, name;
  CForm f;
  f.AddField("ID", 4, false, 1, &id);
  f.AddField("NAME", 2, false, 1, &name);
  ASSERT_TRUE(f.SetSelect("SELECT ID <<ID>>, Name <<NAME>> FROM Payee"));
  ASSERT_TRUE(f.SetCriteria("ID = <<ID>>"));
  ASSERT_TRUE(f.ExecuteSelect());
  EXPECT_EQ(f.NumRecs(), 2);
  id.setText("5");
  ASSERT_TRUE(f.RepositionRecordset());
  EXPECT_EQ(f.GetRecordNum(), 2);
  ASSERT_TRUE(f.LoadToForm());
  EXPECT_EQ(name.text(), "Smith");
  EXPECT_EQ(f.Field("NAME")->PriorValue(), "'Smith'");

  EXPECT_TRUE(f.MoveToFirst());
  EXPECT_EQ(f.GetRecordNum(), 1);
  EXPECT_EQ(f.MoveToNext(), 2);
  EXPECT_EQ(f.MoveToNext(), 2);
  EXPECT_EQ(f.MoveToNext(), 0);  // at the end
  EXPECT_FALSE(f.LoadToForm());
  EXPECT_TRUE(f.MoveToFirst());
  EXPECT_EQ(f.MoveToSearch("NAME = ?", {"o'brien"}), 2);
  EXPECT_EQ(f.GetRecordNum(), 1);
  id.setText("77");
  EXPECT_FALSE(f.RepositionRecordset());
}

}  // namespace
