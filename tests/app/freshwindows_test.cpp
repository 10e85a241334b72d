// A record edited in one window is shown fresh in the others. The payer or
// a payee is changed on the payer or payee screen opened from the 1099-MISC
// screen's boxes (Ann's stored return shown beside the selection window) or
// from the payers-and-recipients screen, or recipients and returns are
// posted by an import while that screen is open. Each window open then
// shows the record as stored now, and the next Update writes that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../selection/selectionclicks.h"
#include "../forms/entryscreen/typing.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/entryscreen/returnscreen.h"
#include "forms/table/table.h"
#include "import/importmodule.h"
#include "import/importpayer.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "mainwindow_fixture.h"
#include "work/factguard.h"
#include "workwindows.h"
#include "payees/payeerecord.h"
#include "payees/ui/frmemployees.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/frmmasterpayers.h"
#include "selection/frmdatalist.h"
#include "shell/seams.h"
#include "sheetrows.h"
#include "testrows.h"
#include "work/records.h"

#include <QSignalSpy>

namespace {

using formtable::Source;

// The clean-up at the end of the first test's loop spells Ann's number out again in its SQL, so a
// change here has to be made there too.
const QString kAnn = QStringLiteral("400-11-1111");
const QString kEve = QStringLiteral("400-22-2222");

// Gives the first column of the first row. No row and a stored empty text both come back as an
// empty string, so a check against "" could not tell them apart.
QString Text(const QString &sql) {
  auto c = db().GetDBHandle()->query(sql::Hold::Compared, sql, {});
  c->moveFirst();
  return c->eof() ? QString() : c->value(0).toString();
}

// A box's text replaced as a person does it: all of it selected, then typed over.
void Retype(QLineEdit *box, const QString &text) {
  // Without selectAll the keys would go in at the cursor and leave the old text standing: "11
  // Ranch Rd" would be mixed into "10 Ranch Rd".
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// main_ and settle are made public because the lambdas and free functions of the case table work
// on the fixture from outside it. The helpers that they call are public for the same reason.
class FreshWindowsTest : public MainWindowFixture {
 public:
  using MainWindowFixture::main_;
  using MainWindowFixture::settle;

 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    prompts_->allowAny();
  }
  // Runs after a test that stopped at a fatal assertion as well, so it closes windows which that
  // test left open. They go before the base fixture is torn down, the reverse of SetUp's order.
  void TearDown() override {
    frmDataList::Unload();
    dialogs::Unload(QStringLiteral("frmMasterPayers"));
    settle();
    MainWindowFixture::TearDown();
  }
  // Birch Ranch and Aspen Farm, each with Ann; Eve is Birch's too.
  static void AddPeople() {
    const testrows::Columns payer{{"Address1", "10 Ranch Rd"}, {"City", "Austin"},         {"State", "TX"},
                                  {"Zip", "78701"},          {"Telephone", "(512) 555-0100"}, {"CONTACTNAME", "Pat Doe"},
                                  {"EMAIL", "pat@example.com"}, {"Type", "941 (Regular)"}, {"Kind", "None Apply"}};
    testrows::Columns birch = payer, aspen = payer;
    // "bir", which OpenAnnsReturn types to choose the payer, begins both this name and this office
    // code, and neither of Aspen's.
    birch.insert({{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"}});
    aspen.insert({{"NAME", "Aspen Farm"}, {"COMP_ID", "12-3456780"}, {"OfficeCode", "ASP"}});
    testrows::AddPayer(1, birch);
    testrows::AddPayer(2, aspen);
    const testrows::Columns lives{{"ADDRESS1", "99 Lone Star Blvd"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}};
    // Ann has the same number and the same key 1 under both payers, so a query for her return
    // needs the payer's key as well. The loop's payer is that key and hides the column set of the
    // same name.
    for (int payer : {1, 2}) {
      testrows::Columns ann = lives;
      ann.insert({{"SSN", kAnn}, {"FNAME", "Ann"}, {"LNAME", "Lee"}});
      testrows::AddPayee(payer, 1, ann);
    }
    testrows::Columns eve = lives;
    eve.insert({{"SSN", kEve}, {"FNAME", "Eve"}, {"LNAME", "Ames"}});
    testrows::AddPayee(1, 2, eve);
  }
  // Tax Forms > 1099-MISC, Birch Ranch chosen, Ann's return typed and
  // saved, then opened again from the lower list.

 public:
  // Sets w_ and screen_, on which Box, Named and Type depend. A failed ASSERT leaves only this
  // function, so a caller must look at HasFatalFailure before it uses either pointer.
  void OpenMiscFor(const QString &typed) {
    shell::seams().MenuCommands.at(QStringLiteral("mnu1099MISC"))();
    settle();
    w_ = frmDataList::Loaded();
    ASSERT_NE(w_, nullptr);
    screen_ = dynamic_cast<ReturnScreen *>(EntryScreen::Of(w_->Screen()));
    ASSERT_NE(screen_, nullptr);
    selectionclicks::ChoosePayer(w_, typed);
    settle();
  }

 protected:
  // The return is saved first and then picked from the lower list, so that the edits under test
  // meet a stored return and not one still being typed.
  void OpenAnnsReturn() {
    OpenMiscFor(QStringLiteral("bir"));
    // Without this check a failed opening would go on to use a null w_ or screen_.
    if (HasFatalFailure()) return;
    selectionclicks::Pick(w_->lstEmployee(), kAnn);
    settle();
    Type("txtRent", QStringLiteral("100"));
    selectionclicks::Click(w_->cmdSave());
    settle();
    selectionclicks::Pick(w_->lstFinishedW2(), kAnn);
    settle();
    ASSERT_EQ(screen_->ShownPayeeTin(), kAnn);
  }

 public:
  QLineEdit *Box(Source source) const { return screen_->BoxOf(source); }
  // Finds the box by its object name and gives null when the screen has none of that name; Type
  // turns that null into a failure naming the box.
  QLineEdit *Named(const char *name) const { return screen_->Window()->findChild<QLineEdit *>(QLatin1String(name)); }
  void Type(const char *box, const QString &text) {
    QLineEdit *b = Named(box);
    ASSERT_NE(b, nullptr) << box;
    TypeInto(b, text);
  }
  // Ann's stored 1099-MISC column of Birch Ranch.
  static QString Stored(const QString &column) {
    // The column goes into the SQL as it stands, so it must be a plain column name: "P_NAME" gives
    // SELECT P_NAME FROM [1099MISC] and so on. Key 1 is Ann's from AddPeople.
    return Text(QStringLiteral("SELECT %1 FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1").arg(column));
  }

  // The payer or payee screen waits until it is closed: it is worked, saved
  // and closed while it waits.
  template <class Screen>
  static void SaveOnceOpen(const std::function<void(Screen *)> &edit, bool &done) {
    // Must be called before the click that opens the screen: that click does not return while the
    // modal screen is up, and the timer fires from the screen's own event loop. edit is copied
    // into the timer, but done is held by reference and has to outlive it, which is why each case
    // settles before its own done goes out of scope.
    QTimer::singleShot(0, [edit, &done] {
      auto *s = qobject_cast<Screen *>(QApplication::activeModalWidget());
      // A different modal window would hold the test up for good. It is closed instead, and done
      // stays false, so the case fails at its EXPECT_TRUE(done).
      if (!s) {
        if (QWidget *other = QApplication::activeModalWidget()) other->close();
        return;
      }
      edit(s);
      selectionclicks::Click(s->cmdSave);
      // Says that the screen was found, edited and its Save clicked, not that the save succeeded;
      // the stored and shown texts are what prove that.
      done = true;
      // Save may have closed the screen already; Close is clicked only if it still stands.
      if (s->isVisible()) s->cmdClose->click();
    });
  }
  frmMasterPayers *MasterOnBirch() {
    shell::seams().ShowMasterPayers();
    settle();
    frmMasterPayers *m = frmMasterPayers::Loaded();
    // An ASSERT can't be used in a function that returns a value, so the null is reported here and
    // handed on for the caller to assert.
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    const int birch = m->cboCompany->findText(QStringLiteral("Birch"), Qt::MatchContains);
    m->cboCompany->setCurrentIndex(birch);
    // Qt emits activated only when a user chooses an entry, not on setCurrentIndex, so the signal
    // is sent by hand for the screen to take the choice.
    emit m->cboCompany->activated(birch);
    settle();
    return m;
  }

  // Neither window is owned here. Both pointers go stale when the loop unloads the windows, so a
  // case that doesn't open Ann's return must not use Box, Named or Type.
  frmDataList *w_ = nullptr;
  ReturnScreen *screen_ = nullptr;
};

// What a window shows of the record, read back.
struct Shown {
  // read runs after the edit and looks at the window as it is then. The text need only be part of
  // what is read, so "Lane" matches a list entry that holds more than the last name.
  const char *where;
  std::function<QString(FreshWindowsTest &)> read;
  const char *text;  // what it holds (letter case aside)
};

// Each case: the windows opened first (Ann's stored return on the 1099-MISC
// screen, or none), the edit made in another window, what the windows then
// show, and what the next Update of Ann's return writes (null: none).
struct FreshCase {
  // column and written are set together or are both null. A case that sets them needs annsReturn
  // true, because the Update step works through the screen that OpenAnnsReturn leaves open.
  const char *name;
  bool annsReturn;
  std::function<void(FreshWindowsTest &)> edit;
  std::vector<Shown> shown;
  const char *column, *written;
};

// A sheet row of a 1099-MISC import: the recipient and box 1.
QStringList MiscRow(const QString &tin, const QString &first, const QString &last) {
  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("1099MISC"))->module();
  QStringList r(m.sheetColumns);
  const std::pair<const char *, QString> cells[] = {
      {"TIN", tin},         {"FIRSTNAME", first},         {"LASTNAME", last}, {"ADDR_LN1", QStringLiteral("5 Elm St")},
      {"CITY", "Austin"},   {"STATE", QStringLiteral("TX")}, {"ZIP", "78701"},  {"BOX1", QStringLiteral("5")}};
  // A column's sheet place counts from 1, so place 3 fills r[2]; a column with place 0 or less is
  // not on the sheet and is passed over. Cells not named here stay empty, and a name that matches
  // no column is dropped without a word.
  for (const auto &[column, value] : cells)
    for (const imports::StageColumn &c : m.columns)
      if (c.name == QLatin1String(column) && c.sheet > 0) r[c.sheet - 1] = value;
  return r;
}

QString ScreenBox(FreshWindowsTest &t, Source source) { return t.Box(source)->text(); }
// The window is looked up afresh and not taken from w_, and a closed one gives a text that no case
// expects, which then shows in the failure message. Ann's row is found by her number, since her
// name is what a case changes.
QString AnnsEntry(FreshWindowsTest &) {
  frmDataList *w = frmDataList::Loaded();
  if (!w) return QStringLiteral("(no selection window)");
  const int row = static_cast<int>(selectionclicks::Tins(w->lstFinishedW2()).indexOf(kAnn));
  return row >= 0 ? w->lstFinishedW2()->textAt(row) : QString();
}
QString PayerBox(FreshWindowsTest &) {
  frmDataList *w = frmDataList::Loaded();
  return w ? w->txtCompany()->text() : QStringLiteral("(no selection window)");
}

TEST_F(FreshWindowsTest, ARecordEditedInOneWindowIsShownFreshInTheOthers) {
  AddPeople();
  // Three places that show the payer's name outside the entry screen, kept apart from the table
  // and copied into the case that renames the payer.
  const Shown payerInWork[] = {
      {"the selection window's payer box", PayerBox, "Birch Ranches"},
      {"the work context", [](FreshWindowsTest &t) { return t.main_->Context()->payerText(); }, "Birch Ranches"},
      {"the main window's payer panel", [](FreshWindowsTest &t) { return t.main_->pnlPayer->text(); }, "Birch Ranches"},
  };
  const FreshCase cases[] = {
      {"payer street, from the screen's payer box", true,
       [](FreshWindowsTest &t) {
         bool done = false;
         SaveOnceOpen<frmCompany>([](frmCompany *c) { Retype(c->txtAddress1, QStringLiteral("11 Ranch Rd")); }, done);
         // Address1 is the payer's street box and Address, used in the next case, the payee's.
         QTest::mouseClick(t.Box(Source::Address1), Qt::LeftButton);
         t.settle();
         EXPECT_TRUE(done);
       },
       {{"the screen's payer street", [](FreshWindowsTest &t) { return ScreenBox(t, Source::Address1); }, "11 Ranch Rd"}},
       "P_ADDRLN1", "11 Ranch Rd"},
      {"payee street, from the screen's street box", true,
       [](FreshWindowsTest &t) {
         bool done = false;
         SaveOnceOpen<payees_ui::frmEmployees>(
             [](payees_ui::frmEmployees *p) { Retype(p->txtAddress1, QStringLiteral("100 Lone Star Blvd")); }, done);
         QTest::mouseClick(t.Box(Source::Address), Qt::LeftButton);
         t.settle();
         EXPECT_TRUE(done);
       },
       {{"the screen's street", [](FreshWindowsTest &t) { return ScreenBox(t, Source::Address); }, "100 Lone Star Blvd"}},
       "R_ADDR", "100 Lone Star Blvd"},
      {"payee name, from the screen's name box", true,
       [](FreshWindowsTest &t) {
         bool done = false;
         SaveOnceOpen<payees_ui::frmEmployees>(
             [](payees_ui::frmEmployees *p) { Retype(p->txtLName, QStringLiteral("Lane")); }, done);
         QTest::mouseClick(t.Box(Source::LName), Qt::LeftButton);
         t.settle();
         EXPECT_TRUE(done);
       },
       {{"the screen's last name", [](FreshWindowsTest &t) { return ScreenBox(t, Source::LName); }, "Lane"},
        {"Ann's entry in the lower list", AnnsEntry, "Lane"}},
       "R_LNAME", "Lane"},
      {"payer name, from the screen's payer box", true,
       [](FreshWindowsTest &t) {
         bool done = false;
         SaveOnceOpen<frmCompany>([](frmCompany *c) { Retype(c->txtCoName, QStringLiteral("Birch Ranches")); }, done);
         QTest::mouseClick(t.Box(Source::Payer), Qt::LeftButton);
         t.settle();
         EXPECT_TRUE(done);
       },
       {{"the screen's payer name", [](FreshWindowsTest &t) { return ScreenBox(t, Source::Payer); }, "Birch Ranches"},
        payerInWork[0], payerInWork[1], payerInWork[2]},
       "P_NAME", "Birch Ranches"},
      {"payer name, from the payers-and-recipients screen", false,
       [](FreshWindowsTest &t) {
         frmMasterPayers *m = t.MasterOnBirch();
         // Leaves only this lambda. The loop still reads the windows afterwards, so the readers
         // below must cope with a screen that isn't there.
         ASSERT_NE(m, nullptr);
         bool done = false;
         SaveOnceOpen<frmCompany>([](frmCompany *c) { Retype(c->txtCoName, QStringLiteral("Birch Ranches")); }, done);
         QTest::mouseClick(m->cmdPayerEdit, Qt::LeftButton);
         t.settle();
         EXPECT_TRUE(done);
       },
       {{"the payers-and-recipients screen's payer",
         [](FreshWindowsTest &) {
           frmMasterPayers *m = frmMasterPayers::Loaded();
           return m ? m->cboCompany->currentText() : QStringLiteral("(closed)");
         },
         "Birch Ranches"}},
       nullptr, nullptr},
      {"recipients and returns, from an import while the payers-and-recipients screen is open", false,
       [](FreshWindowsTest &t) {
         // The screen has to be open before the import runs; opened afterwards it would load the
         // new recipient anyway and prove nothing.
         ASSERT_NE(t.MasterOnBirch(), nullptr);
         const imports::ImportRequest request{imports::FindImportType(QStringLiteral("1099MISC")),
                                              *imports::LoadImportPayer(1), true, {}};
         // Zoe's number belongs to nobody in AddPeople, so her name can reach the list only
         // through the import.
         const QList<QStringList> rows{MiscRow(QStringLiteral("400-33-3333"), "Zoe", "Zeller")};
         ASSERT_TRUE(imports::ImportReturnRows(request, sheetrows::Of(rows), {}).imported());
       },
       {{"the payers-and-recipients screen's recipients",
         [](FreshWindowsTest &) {
           frmMasterPayers *m = frmMasterPayers::Loaded();
           QStringList entries;
           for (int i = 0; m && i < m->lstEmployee->count(); ++i) entries << m->lstEmployee->textAt(i);
           return entries.join(u'|');
         },
         "Zeller"}},
       nullptr, nullptr},
  };
  for (const FreshCase &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.annsReturn) OpenAnnsReturn();
    // Looks at the whole test so far, so it also stops here when the previous case's edit failed
    // fatally.
    if (HasFatalFailure()) return;
    c.edit(*this);
    settle();
    for (const Shown &s : c.shown) {
      const QString text = s.read(*this);
      // As a part is enough, a case's new text must not be contained in the old one: "Birch
      // Ranches" is not found in "Birch Ranch", but the other way round a stale window would pass.
      EXPECT_TRUE(text.contains(QLatin1String(s.text), Qt::CaseInsensitive)) << s.where << ": " << text.toStdString();
    }
    if (c.column) {
      w_ = frmDataList::Loaded();
      ASSERT_NE(w_, nullptr) << "the selection window stays open";
      // The edit must have left the same entry screen in the window, or screen_ would no longer be
      // the one that the Update saves.
      ASSERT_EQ(w_->Screen(), screen_->View());
      // The new amount shows that this Update really wrote the return: NONEE_COM must read 779.00
      // below. The edited column alone could have reached the return before the Update.
      Named("txtCompen")->clear();
      Type("txtCompen", QStringLiteral("779"));
      selectionclicks::Click(w_->cmdSave());
      settle();
      EXPECT_EQ(Stored(QLatin1String(c.column)), QLatin1String(c.written)) << "the Update writes what is stored now";
      EXPECT_EQ(Stored(QStringLiteral("NONEE_COM")), "779.00");
    }

    // From here on the case is undone for the next one. The windows go first, so that none is open
    // while the rows are put back beneath them.
    frmDataList::Unload();
    dialogs::Unload(QStringLiteral("frmMasterPayers"));
    settle();
    {
      const work::Records::Arranging arranging;
      db().Execute(QStringLiteral("DELETE FROM [1099MISC]"), QStringLiteral("test"));
    }
    {
      const work::Records::Arranging arranging;
      db().Execute(QStringLiteral("DELETE FROM PERSON WHERE SSN = '400-33-3333'"), QStringLiteral("test"));
    }
    {
      const work::Records::Arranging arranging;
      // Needs no WHERE, since everyone from AddPeople lives at this one street. The 1099MISC mark
      // is cleared along with the returns deleted above.
      db().Execute(QStringLiteral("UPDATE PERSON SET [1099MISC] = 0, ADDRESS1 = '99 Lone Star Blvd'"), QStringLiteral("test"));
    }
    {
      const work::Records::Arranging arranging;
      // Limited to Ann's number, because Eve's last name differs. The values put back here and in
      // the next block must stay the same as those in AddPeople.
      db().Execute(QStringLiteral("UPDATE PERSON SET LNAME = 'Lee' WHERE SSN = '400-11-1111'"), QStringLiteral("test"));
    }
    {
      const work::Records::Arranging arranging;
      db().Execute(QStringLiteral("UPDATE COMPANY SET Address1 = '10 Ranch Rd', NAME = 'Birch Ranch' WHERE CompanyID = 1"),
                   QStringLiteral("test"));
    }
  }
}

// The windows follow a unit of work once it is kept: the selection window's
// Save is announced once, the payer's 1096 rebuilt below the windows; a
// payee written inside a unit is not shown on the entry screen while the
// unit is open, nor when it is undone, and is shown once it is kept.
TEST_F(FreshWindowsTest, TheWindowsFollowAUnitOfWorkOnceItIsKept) {
  AddPeople();
  QSignalSpy returns(&work::records(), &work::Records::returnsChanged);
  OpenAnnsReturn();
  ASSERT_FALSE(HasFatalFailure());
  // OpenAnnsReturn has saved once itself; its announcements are dropped so that only the Save
  // below is counted.
  returns.clear();
  Type("txtRent", QStringLiteral("250"));
  selectionclicks::Click(w_->cmdSave());
  settle();
  EXPECT_EQ(returns.count(), 1) << "one Save, one announcement";
  EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 1 AND [1099MISC] = 'X'")), "1")
      << "the payer's 1096 follows his returns";
  // Ann's return is opened again, so that the entry screen shows her while the units below rename
  // her.
  selectionclicks::Pick(w_->lstFinishedW2(), kAnn);
  settle();

  QSignalSpy payees(&work::records(), &work::Records::payeeChanged);
  // Changes Ann's last name in the store directly, with no payee screen involved, inside a unit
  // that is then kept or undone. Its assertions leave only the lambda, not the test.
  const auto rename = [](const QString &last, bool keep) {
    payees::PayeeLoad ann = payees::LoadPayee(1, 1);
    ASSERT_EQ(ann.status, result::Status::Ok);
    ann.record.LName = last;
    DBBatch unit;
    {
      const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
      ASSERT_TRUE(payees::UpdatePayee(ann.record, ann.record.SSN).ok());
    }
    // Fail marks the unit as failed, so Commit undoes it and returns false; the result therefore
    // has to equal keep in both runs.
    if (!keep) unit.Fail();
    EXPECT_EQ(unit.Commit(), keep);
  };
  const auto lastName = [this] { return Box(Source::LName)->text(); };
  // The undone run comes first, while the stored name is still Lee, so the second run makes the
  // very same change and differs only in being kept.
  rename(QStringLiteral("Lane"), false);
  settle();
  EXPECT_EQ(payees.count(), 0);
  EXPECT_EQ(lastName(), "Lee") << "an undone unit is not shown";

  rename(QStringLiteral("Lane"), true);
  settle();
  // The spy has not been cleared since the undone run, so a count of 1 also shows that the undone
  // change was not announced late.
  EXPECT_EQ(payees.count(), 1);
  EXPECT_EQ(lastName(), "Lane");
}

}  // namespace
