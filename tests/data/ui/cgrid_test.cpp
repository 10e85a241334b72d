/*
 * Runs CGrid against a real QTableWidget and a small Wage table: rows are selected into cells,
 * edited as a user would, and written back. Fields are bound to grid columns first, then the
 * select, update, insert and criteria templates are set, since they are checked against those
 * fields. SetNewRow uses the criteria to find out whether a row already has a record, and
 * SaveCurrentRow updates or inserts accordingly. Rows and columns count from 1 in CGrid and from 0
 * in the Qt table, so the helpers convert between them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "data/statements.h"
#include "data/ui/cform.h"
#include "data/ui/cgrid.h"
#include "programfolder_fixture.h"

namespace {

const QString kImproper = "Improperly formatted SQL statement passed in.";

// The part before the dot is the name given to SetGrid; it sets grid fields apart from those of a
// screen, which have no prefix.
const char *kSelect = "SELECT ID <<G.ID>>, Name <<G.Name>>, Amt <<G.Amt>>, Paid <<G.Paid>> FROM Wage";

class CGridTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    run("CREATE TABLE Wage (ID INTEGER, Name TEXT(50) COLLATE NOCASE, Amt DOUBLE, Paid BOOLEAN)");
    run("INSERT INTO Wage VALUES (1, 'O''Brien', 1234.5, -1)");
    run("INSERT INTO Wage VALUES (2, 'Smith', NULL, 0)");
    // Four columns for the selected fields and a fifth for the row number, which comes from no
    // table column.
    table_.setColumnCount(5);
    table_.show();
  }
  void run(const QString &sql) { db().GetDBHandle()->exec(sql); }
  QVariant value(const QString &sql) { return db().GetDBHandle()->scalar(sql); }
  // Takes positions counted from 1. A cell without an item reads as empty text, so "" does not
  // tell a blank cell from one that was never filled.
  QString cell(int row, int column) {
    const QTableWidgetItem *item = table_.item(row - 1, column - 1);
    return item ? item->text() : QString();
  }
  // A cell without an item counts as not editable here.
  bool editable(int row, int column) {
    const QTableWidgetItem *item = table_.item(row - 1, column - 1);
    return item && (item->flags() & Qt::ItemIsEditable);
  }
  // Types into a cell as a person does: the editor opens, the old text is
  // replaced and Enter ends the edit.
  void type(int row, int column, const QString &text) {
    // A row added by setRowCount has no items yet, and editItem needs one to open an editor on.
    if (!table_.item(row - 1, column - 1)) table_.setItem(row - 1, column - 1, new QTableWidgetItem);
    table_.setCurrentCell(row - 1, column - 1);
    // A closed editor is deleted by a posted event. Without this flush, findChild could return the
    // editor of the cell typed into before, and the keys would go to the wrong place.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last cell's editor
    table_.editItem(table_.item(row - 1, column - 1));
    auto *editor = table_.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view takes the text when the editor closes
  }
  void bind(CGrid &g) {
    g.SetGrid(&table_, "G");
    g.AddField("ID", 4, true, 1, CGridFld::TextCell);
    g.AddField("Name", 2, false, 2, CGridFld::TextCell);
    g.AddField("Amt", 7, false, 3, CGridFld::TextCell);
    // With setting -2 an unmarked cell is locked, and column 5 is locked along with it.
    g.AddField("Paid", 6, false, 4, CGridFld::CheckCell, -2, 5);
    g.AddField("Line", 4, false, 5, CGridFld::RowNumber);
  }

  QTableWidget table_;
};

TEST_F(CGridTest, RowsLoadIntoTheGridAndEditedRowsAreUpdatedOrInserted) {
  CGrid g;
  bind(g);
  ASSERT_TRUE(g.SetSelect(kSelect));
  g.SetSelectOrderBy("order by ID");
  // The update leaves out Paid, so saving a row does not touch that column.
  ASSERT_TRUE(g.SetUpdate("UPDATE Wage SET Name = <<G.Name>>, Amt = <<G.Amt>> WHERE ID = <<G.ID>>"));
  ASSERT_TRUE(g.SetInsert("INSERT INTO Wage (ID, Name, Amt) VALUES (<<G.ID>>, <<G.Name>>, <<G.Amt>>)"));
  ASSERT_TRUE(g.SetCriteria("ID = <<G.ID>>"));
  EXPECT_EQ(g.SelectStatement(), "SELECT ID , NAME , AMT , PAID FROM WAGE ORDER BY ID");
  // The row number field is bound but not selected, so it does not count.
  EXPECT_EQ(g.SelectColumnCount(), 4);

  ASSERT_TRUE(g.ExecuteSelect());
  EXPECT_EQ(g.NumRecs(), 2);
  ASSERT_TRUE(g.LoadToGrid(-1));
  // The table had no rows; loading sets the row count to the records found.
  EXPECT_EQ(table_.rowCount(), 2);
  EXPECT_EQ(cell(1, 1), "1");
  EXPECT_EQ(cell(1, 2), "O'Brien");
  EXPECT_EQ(cell(1, 3), "1234.5");
  EXPECT_EQ(cell(1, 4), "x") << "a marked check cell";
  EXPECT_TRUE(editable(1, 4)) << "setting -2 locks only an unmarked cell";
  EXPECT_EQ(cell(2, 3), "") << "a null amount shows an empty cell";
  EXPECT_EQ(cell(2, 4), "") << "a false yes/no column stays unmarked";
  EXPECT_FALSE(editable(2, 4));
  EXPECT_FALSE(editable(2, 5)) << "the lock-also column goes with it";
  EXPECT_TRUE(editable(2, 2));
  // Prior values are kept as SQL text, in quotes and with inner quotes doubled, not as the cell
  // shows them.
  EXPECT_EQ(g.Field("Name")->PriorValue(), "'O''Brien'") << "row 1 gives the prior values";

  // The user changes the second row and the binding saves it.
  type(2, 2, "Smith-Jones");
  type(2, 3, "77");
  // Needed before the save: it looks up the record by the criteria, here ID = 2 from the row's
  // cell. The cells edited above do not include the key, so the record is still found.
  ASSERT_TRUE(g.SetNewRow(2, 2));
  EXPECT_EQ(g.State(), 1) << "the row's record was found";
  // Grid row 2 is the table's row 1, counted from 0.
  EXPECT_EQ(table_.currentRow(), 1);
  ASSERT_TRUE(g.SaveCurrentRow(2));
  EXPECT_EQ(value("SELECT Name FROM Wage WHERE ID = 2").toString(), "Smith-Jones");
  EXPECT_DOUBLE_EQ(value("SELECT Amt FROM Wage WHERE ID = 2").toDouble(), 77);
  EXPECT_EQ(value("SELECT Name FROM Wage WHERE ID = 1").toString(), "O'Brien") << "only that row's record";

  // A new row finds no record and is inserted; the select runs again.
  table_.setRowCount(3);
  type(3, 1, "3");
  type(3, 2, "Drop'); DELETE FROM Wage; --");
  ASSERT_TRUE(g.SetNewRow(3, 1));
  EXPECT_EQ(g.State(), 2);
  // With no record behind the row, the prior value is an empty SQL text.
  EXPECT_EQ(g.Field("Name")->PriorValue(), "''");
  ASSERT_TRUE(g.SaveCurrentRow(3));
  // After the insert the row counts as found, so another save would be an update. The rerun select
  // raises the count from 2 to 3.
  EXPECT_EQ(g.State(), 1);
  EXPECT_EQ(g.NumRecs(), 3);
  EXPECT_EQ(value("SELECT Name FROM Wage WHERE ID = 3").toString(), "Drop'); DELETE FROM Wage; --")
      << "typed text is a value, never statement text";
  // Joins storage type and value to check both at once. A NULL would make the whole text NULL, so
  // this also proves that the untouched cell was written as a number.
  EXPECT_EQ(value("SELECT typeof(Amt) || ':' || Amt FROM Wage WHERE ID = 3").toString(), "real:0.0")
      << "a blank amount cell is 0.00";
  EXPECT_EQ(value("SELECT count(*) FROM Wage").toInt(), 3);

  // Reading the row number column and the cells back as SQL text.
  bool got = false, key = false;
  // GetGridData reads from the row set here. It reports through got whether the field exists and
  // through key whether it was bound as a key, as ID was.
  g.SetRow(3);
  EXPECT_EQ(g.GetGridData("Line", got, key), "3");
  EXPECT_EQ(g.GetGridData("ID", got, key), "3");
  EXPECT_TRUE(key);
  EXPECT_EQ(g.GetGridData("Nope", got, key), "");
  EXPECT_FALSE(got);

  g.ClearGrid();
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(cell(1, c), "") << c;
}

TEST_F(CGridTest, AnEmptySelectLoadsNothingAndEdgeCasesKeepTheirRules) {
  CGrid g;
  bind(g);
  ASSERT_TRUE(g.SetSelect(std::string(kSelect).append(" WHERE ID > 100").c_str()));
  EXPECT_EQ(g.SelectStatement(), "SELECT ID , NAME , AMT , PAID FROM WAGE WHERE ID > 100");
  ASSERT_TRUE(g.ExecuteSelect());
  EXPECT_FALSE(g.LoadToGrid(-1));
  EXPECT_EQ(table_.rowCount(), 0);

  // This replaces the template's "ID > 100", which matched nothing; had both conditions applied,
  // Smith with ID 2 would not be found.
  g.SetSelectWhere("WHERE Name = ?", {"smith"});
  ASSERT_TRUE(g.ExecuteSelect());
  EXPECT_EQ(g.NumRecs(), 1) << "the condition's value is a parameter, compared without regard to case";

  EXPECT_TRUE(g.SetNewRow(0, 3));
  EXPECT_EQ(table_.currentRow(), -1) << "row 0 moves nothing";

  // The attempt brings up this message and the count stays as the select left it.
  prompts_->message("Whoa there!  You ain't allowed to set this!  BAD, BAD Programmer!");
  g.SetNumRecs(9);
  EXPECT_EQ(g.NumRecs(), 1);

  // Check cells by their setting; a number cell that is empty is NULL.
  table_.setRowCount(1);
  // Used directly on the table, without a grid. Setting -3 is the reverse of -2: a marked cell is
  // locked and an unmarked one can be edited.
  CGridFld lockMarked;
  lockMarked.SetField("FLAG", 6, false, 4, CGridFld::CheckCell, -3);
  lockMarked.PutData(&table_, 1, "1");
  EXPECT_EQ(cell(1, 4), "x");
  EXPECT_FALSE(editable(1, 4));
  lockMarked.PutData(&table_, 1, "0");
  EXPECT_TRUE(editable(1, 4));
  bool got = false, key = false;
  g.SetRow(1);
  // Neither cell has been filled. The ID field, bound as type 4, gives NULL, while Amt, bound as
  // type 7, gives 0.00; this is why the blank amount above was inserted as zero.
  EXPECT_EQ(g.GetGridData("ID", got, key), "NULL");
  EXPECT_EQ(g.GetGridData("Amt", got, key), "0.00");
}

TEST_F(CGridTest, BadTemplatesAreRefusedWithTheirMessages) {
  QLineEdit payer;
  CForm screen;
  screen.AddField("Payer", 2, false, 1, &payer);

  using Setter = bool (CGrid::*)(const QString &);
  const struct {
    Setter set;
    const char *templ;
    // Decides which refusal <<Payer>> meets. With the screen attached the name is known, and the
    // complaint is that no grid field is left; without it the name itself is unknown.
    bool withScreen;
    QStringList messages;
  } cases[] = {
      {&CGrid::SetSelect, "SELECT ID <<G.ID>> Wage", false,
       {"CGrid.SetSelect : ERROR - " + kImproper + "\rNo FROM clause in the select statement"}},
      {&CGrid::SetSelect, "SELECT Payer <<Payer>> FROM Wage", true,
       {"CGrid.SetSelect : ERROR - Setting Grid SQL that has no Grid fields!"}},
      {&CGrid::SetSelect, "SELECT Payer <<Payer>>, ID <<G.ID>> FROM Wage", false,
       {"CGrid.SetSelect : ERROR - Got a form field in the SQL that is not defined for the form object.\r"
        "Found PAYER in Field Name."}},
      {&CGrid::SetSelect, "SELECT ID <<G.NOPE>> FROM Wage", false,
       {"CGrid.CheckFieldExists : ERROR - Found field called NOPE in the SQL statement but the field does not exist "
        "in the Grid Fields collection.",
        "CGrid.SetSelect : ERROR - Got a field in the SQL that is not defined for the form object.\r"
        "Found G.NOPE in Field Name."}},
      {&CGrid::SetSelect, "SELECT ID <<G.ID NAME>> FROM Wage", false,
       {"CGrid.SetSelect : ERROR - " + kImproper + "\rSpace character in Field Name"}},
      {&CGrid::SetUpdate, "UPDATE Wage Name = <<G.Name>>", false, {"CGrid.SetUpdate : ERROR - " + kImproper}},
      {&CGrid::SetUpdate, "UPDATE Wage SET Name = <<G.Name,Amt>> WHERE ID = 1", false,
       {"CGrid.SetUpdate : ERROR - " + kImproper + "\rFound ',' in Field Name"}},
      {&CGrid::SetInsert, "INSERT INTO Wage (Name) VALUES (<<Payer>>)", true,
       {"CGrid.SetInsert : ERROR - Setting Grid SQL that has no Grid fields!"}},
      {&CGrid::SetCriteria, "ID = <<G.ID WHERE X>>", false,
       {"CGrid.SetCriteria : ERROR - " + kImproper + "\rSpace character in Field Name"}},
  };
  for (const auto &c : cases) {
    // A new grid for each case, so that no template or screen carries over from the one before.
    CGrid g;
    bind(g);
    if (c.withScreen) g.SetFormObj(&screen);
    for (const QString &m : c.messages) prompts_->message(m);
    EXPECT_FALSE((g.*c.set)(c.templ)) << c.templ;
    prompts_->verifyDone();
  }
  for (size_t i = 0; i < prompts_->seen().size(); ++i) {
    EXPECT_EQ(prompts_->seen()[i].style, prompt::OKOnly);
  }

  // A screen field in a grid template takes the screen's value.
  CGrid g;
  bind(g);
  g.SetFormObj(&screen);
  ASSERT_TRUE(g.SetSelect(kSelect));
  ASSERT_TRUE(g.SetUpdate("UPDATE Wage SET Name = <<Payer>>, Amt = <<G.Amt>> WHERE ID = <<G.ID>>"));
  ASSERT_TRUE(g.ExecuteSelect());
  ASSERT_TRUE(g.LoadToGrid(-1));
  // Set after the template was accepted: the screen's text is read when the update runs, not when
  // it is set.
  payer.setText("From the screen");
  ASSERT_TRUE(g.ExecuteUpdate(1));
  EXPECT_EQ(value("SELECT Name FROM Wage WHERE ID = 1").toString(), "From the screen");
  // With the screen field blank, the update still writes Amt but drops Name, so the earlier text
  // stays while Amt goes from 1234.5 to 5.
  payer.clear();
  type(1, 3, "5");
  ASSERT_TRUE(g.ExecuteUpdate(1)) << "a blank screen value leaves its column alone";
  EXPECT_EQ(value("SELECT Name FROM Wage WHERE ID = 1").toString(), "From the screen");
  EXPECT_DOUBLE_EQ(value("SELECT Amt FROM Wage WHERE ID = 1").toDouble(), 5);
}

}  // namespace
