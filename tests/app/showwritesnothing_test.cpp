// Showing writes nothing the user gave. A payer holds a return of every
// type; every return type's window, its selection lists and each of their
// entries, the transmittals, the payers-and-recipients screen with each
// payer's screen and state ID numbers, the import screen, the e-file
// screen, the reports and the print screen with a preview run are opened
// and worked through for each payer, as a person looks around without
// saving. The payers, recipients, account numbers, state IDs, every return
// table and the W-3's and W-3c's tables read the same afterwards, row for
// row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "../selection/selectionclicks.h"
#include "data/statements.h"
#include "data/ui/reportrunners.h"
#include "dialogs/windows.h"
#include "forms/formscreen.h"
#include "sampleservice.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "efile/ui/frmtaxefile.h"
#include "forms/table/table.h"
#include "import/ui/frmdataimportprep.h"
#include "mainwindow_fixture.h"
#include "everywindow.h"
#include "workwindows.h"
#include "payers/returntables.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/frmstateid.h"
#include "payers/ui/seams.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "platform/sqlcursor.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "print/ui/printruns.h"
#include "reports/ui/frmprintcriteria.h"
#include "platform/sqltable.h"
#include "selection/frmdatalist.h"
#include "shell/efilewindows.h"
#include "shell/seams.h"
#include "testrows.h"
#include "work/records.h"

namespace {

const QString kAnn = QStringLiteral("400-11-1111");
const QString kEve = QStringLiteral("400-22-2222");
const QString kMax = QStringLiteral("400-33-3333");

// A stored value as text; a null is told apart from the empty text, since
// a file of an earlier version holds nulls where this one writes ''.
QString Shown(const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : QLatin1Char('\'') + v.toString() + QLatin1Char('\''); }

// The rows of one table by rowid, each value under its column's name.
struct TableRows {
  QStringList columns;
  std::map<qint64, QStringList> rows;
};

// Every row of the tables a person's entries are kept in, by table.
std::map<QString, TableRows> Dump() {
  QStringList tables{QStringLiteral("COMPANY"), QStringLiteral("PERSON"), QStringLiteral("ControlID"),
                     QStringLiteral("StateID")};
  // The transmittals' rows too: the W-3 and W-3c shown are built in their
  // work tables, their rows made at Save.
  for (const auto &t : returntables::All()) tables << t.code;
  std::map<QString, TableRows> out;
  for (const QString &table : tables) {
    TableRows &dump = out[table];
    auto c = db().GetDBHandle()->query(
        sql::Hold::Compared,
        QStringLiteral("SELECT rowid, * FROM ") + sql::quoteIdentifier(table) + QStringLiteral(" ORDER BY rowid"), {});
    dump.columns = c->fieldNames().mid(1);
    for (c->moveFirst(); !c->eof(); c->moveNext()) {
      QStringList fields;
      for (int i = 1; i < c->fieldCount(); ++i) fields << Shown(c->value(i));
      dump.rows[c->value(0).toLongLong()] = fields;
    }
  }
  return out;
}

// What differs between two dumps of a table: rows gone, rows come, and
// each column changed in a row kept, as "row N COLUMN: 'x' -> <null>".
QStringList Differences(const TableRows &before, const TableRows &after) {
  QStringList said;
  for (const auto &[rowid, fields] : before.rows) {
    const auto now = after.rows.find(rowid);
    if (now == after.rows.end()) {
      said << QStringLiteral("  row %1 gone: %2").arg(rowid).arg(fields.join(QLatin1Char('|')));
      continue;
    }
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i] != now->second.value(i))
        said << QStringLiteral("  row %1 %2: %3 -> %4").arg(rowid).arg(before.columns.value(i), fields[i], now->second.value(i));
  }
  for (const auto &[rowid, fields] : after.rows)
    if (!before.rows.count(rowid)) said << QStringLiteral("  row %1 come: %2").arg(rowid).arg(fields.join(QLatin1Char('|')));
  return said;
}

class ShowWritesNothingTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    prompts_->allowAny();
    AddPayers();
  }
  void TearDown() override {
    frmDataList::Unload();
    dialogs::Unload(QStringLiteral("frmMasterPayers"));
    settle();
    MainWindowFixture::TearDown();
  }

  // Birch Ranch holds a return of every type for Ann, and an e-filed W-2
  // for Eve; Aspen Farm a W-2 and a 1099-MISC for its own Ann. Each
  // recipient has an account number of his own longer than a W-2 carries,
  // and his W-2 a number of its own.
  static void AddPayers() {
    const testrows::Columns payer{{"Address1", "10 Ranch Rd"},   {"City", "Austin"},
                                  {"State", "TX"},               {"Zip", "78701"},
                                  {"Telephone", "(512) 555-0100"}, {"CONTACTNAME", "Pat Doe"},
                                  {"EMAIL", "pat@example.com"},  {"Type", "941 (Regular)"},
                                  {"Kind", "None Apply"},        {"Fax", ""}};
    testrows::Columns birch = payer, aspen = payer;
    // A file of an earlier version holds no e-mail at all for Birch.
    birch.insert({{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"}, {"EMAIL", QVariant()}});
    aspen.insert({{"NAME", "Aspen Farm"}, {"COMP_ID", "12-3456780"}, {"OfficeCode", "ASP"}});
    testrows::AddPayer(1, birch);
    testrows::AddPayer(2, aspen);
    const testrows::Columns lives{{"ADDRESS1", "99 Lone Star Blvd"}, {"CITY", "Austin"}, {"STATE", "TX"},
                                  {"ZIP", "78701"},                 {"CHKSSN", -1}};
    const auto person = [&](int companyId, int persId, const QString &ssn, const char *first, const char *last,
                            const char *account) {
      testrows::Columns p = lives;
      p.insert({{"SSN", ssn}, {"FNAME", first}, {"LNAME", last}, {"CONTROLID", account}});
      testrows::AddPayee(companyId, persId, p);
    };
    person(1, 1, kAnn, "Ann", "Lee", "EMP-1001");
    person(1, 2, kEve, "Eve", "Ames", "EMP-1005");
    person(2, 1, kAnn, "Ann", "Lee", "ASP-2001");
    // Aspen's Max, as an earlier version left him: no names, no list name,
    // no account number, and unfinished returns holding what was typed, a
    // W-2 with his wages and no year mark at all and a 1099-INT, each with
    // his switch on.
    testrows::AddPayee(2, 2, {{"SSN", kMax}, {"CHKSSN", -1}, {"FNAME", QVariant()}, {"LNAME", QVariant()},
                              {"NAME2", "Max Hold Co"}, {"NAMELIST", QVariant()}, {"CONTROLID", QVariant()},
                              {"ADDRESS1", "5 Elm St"}, {"W2", -1}, {"1099INT", -1}});
    // Aspen's Kim has her city, state and ZIP typed, her street not yet.
    testrows::AddPayee(2, 3, {{"SSN", QStringLiteral("444-55-6666")}, {"CHKSSN", -1}, {"FNAME", "Kim"},
                              {"LNAME", "Ray"}, {"ADDRESS1", ""}, {"CITY", "Dallas"}, {"STATE", "TX"},
                              {"ZIP", "75201"}});

    const auto give = [](const formtable::Entry &type, int companyId, int persId, const QString &ssn,
                         const char *first, const char *last) {
      // Ann's returns at Birch hold no void mark at all, as an earlier
      // version's rows do; the others an empty one.
      testrows::Columns more{{"VOID", companyId == 1 && persId == 1 ? QVariant() : QVariant(QString(""))}};
      for (const formtable::Box &b : type.boxes)
        if (b.entered && b.kind == formtable::Kind::Amount) {
          more.insert(b.column, QStringLiteral("100.00"));
          break;
        }
      // Eve's W-2 is e-filed, so the W-3 has an e-file row to build.
      if (type.code == QLatin1String("W2"))
        more.insert({{"EFILE", persId == 2 ? "Y" : "N"}, {"CONTR_NO", persId == 1 ? "Z-9" : "A-1"}});
      testrows::AddReturnFor(type.code, companyId, persId, QStringLiteral("1"),
                             {ssn, QLatin1String(first), QLatin1String(last), QStringLiteral("99 Lone Star Blvd")},
                             more);
      {
        const work::Records::Arranging arranging;
        db().GetDBHandle()->exec(QStringLiteral("UPDATE PERSON SET ") + type.switchColumn() +
                                     QStringLiteral(" = -1 WHERE CompanyID = ? AND PersID = ?"),
                                 {companyId, persId});
      }
    };
    for (const formtable::Entry &type : formtable::All()) {
      if (type.transmittal || !type.hasDataModule()) continue;
      give(type, 1, 1, kAnn, "Ann", "Lee");
      if (type.code == QLatin1String("W2") || type.code == QLatin1String("1099MISC")) give(type, 2, 1, kAnn, "Ann", "Lee");
    }
    give(*formtable::Find(QStringLiteral("W2")), 1, 2, kEve, "Eve", "Ames");
    // Ann's W-2c of a year whose W-3c the file lacks, as an earlier version
    // left it.
    testrows::AddReturnFor(QStringLiteral("W2C"), 1, 1, QStringLiteral("1"),
                           {kAnn, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("99 Lone Star Blvd")},
                           {{"YR_CORR", "2013"}, {"E_FEDIDNO", "12-3456789"}, {"WAGES", "100.00"}, {"CORR_WAGE", "150.00"}});
    {
      const work::Records::Arranging arranging;
      db().GetDBHandle()->exec(QStringLiteral("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1 AND PersID = 1"), {});
    }
    testrows::AddReturnFor(QStringLiteral("W2"), 2, 2, QStringLiteral("1"), {kMax, {}, {}, QStringLiteral("5 Elm St")},
                           {{"YEAR", QVariant()}, {"VOID", QVariant()}, {"EFILE", "N"}, {"WAGES", "250.00"}});
    testrows::AddReturnFor(QStringLiteral("1099INT"), 2, 2, QStringLiteral("1"), {kMax, {}, {}, QStringLiteral("5 Elm St")},
                           {{"FINISHED", 0}, {"VOID", QVariant()}, {"INTEREST", "75.00"}});
    // And a 1099-MISC shell: unfinished, nothing in any box the user types.
    testrows::AddReturn(QStringLiteral("1099MISC"), 2, 2, QStringLiteral("1"), {{"FINISHED", 0}});
    const QString account = QStringLiteral(
        "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (?, ?, '1', ?, ?)");
    {
      const work::Records::Arranging arranging;
      db().GetDBHandle()->exec(account, {1, 1, QStringLiteral("W2"), QStringLiteral("Z-9")});
      db().GetDBHandle()->exec(account, {1, 2, QStringLiteral("W2"), QStringLiteral("A-1")});
      db().GetDBHandle()->exec(account, {1, 1, QStringLiteral("1099MISC"), QStringLiteral("M-77")});
      db().GetDBHandle()->exec(
          QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES (1, '12-3456789', "
                         "'Birch Ranch', 'TX', 'TX-1')"),
          {});
    }
    // Birch's 1096 rows of an earlier version: an e-mail on one, none on
    // the other, and no paper 1096 of the 1099-MISC he files.
    testrows::AddTransmittal(QStringLiteral("1096"), 1, QStringLiteral("E"),
                             {{"1099INT", "X"}, {"totCount", 1}, {"P_EMAIL", "old@example.com"}});
    testrows::AddTransmittal(QStringLiteral("1096"), 1, QStringLiteral("P"), {{"1098", "X"}, {"totCount", 1}, {"P_EMAIL", ""}});
    // And his paper W-3 row of an earlier version, whose contact and street
    // are not his record's.
    testrows::AddTransmittal(QStringLiteral("W3"), 1, QStringLiteral("P"),
                             {{"TOT_FORMS", 1}, {"WAGES", "100.00"}, {"E_NAME", "Birch Ranch"}, {"E_ADDRLN1", "1 Old Rd"},
                              {"CONTACT_NAME", "Old Contact"}, {"PHONE", "(512) 555-0199"}});
  }

  // The form's screen as its menu command opens it, each payer chosen in
  // turn and every entry of its lists clicked; then the screen opened again
  // on the payer chosen last, as the Tax Forms menu opens a transmittal on
  // the payer in work, and its entries clicked.
  void LookThrough(const QString &code) {
    SCOPED_TRACE(code.toStdString());
    const auto clickEntries = [this](frmDataList *list) {
      for (RowListView *entries : {list->lstEmployee(), list->lstFinishedW2()})
        for (int row = 0; row < entries->count(); ++row) {
          selectionclicks::ClickRow(entries, row);
          settle();
        }
    };
    for (const bool inWork : {false, true}) {
      frmDataList *list = everywindow::OpenScreen(code);
      if (!list) return;
      if (inWork) clickEntries(list);
      for (const char *payer : {"bir", "asp", "bir"}) {
        if (inWork) break;
        selectionclicks::ChoosePayer(list, QLatin1String(payer));
        settle();
        if (frmDataList::Loaded() != list) return;
        clickEntries(list);
      }
      frmDataList::Unload();
      settle();
    }
  }

  // The transmittal's command run from the window of a type it totals, as
  // the menu runs it, each payer chosen there in turn: it takes the payer
  // (and the 1096 the type) over and is built for him at once, every entry
  // of its lists is clicked and each filing method chosen.
  void LookThroughFrom(const QString &form, const QString &transmittal) {
    SCOPED_TRACE((form + QStringLiteral(" then ") + transmittal).toStdString());
    for (const char *payer : {"bir", "asp"}) {
      main_->RunCommand(QStringLiteral("mnu") + form);
      settle();
      frmDataList *list = frmDataList::Loaded();
      ASSERT_NE(list, nullptr);
      selectionclicks::ChoosePayer(list, QLatin1String(payer));
      settle();
      main_->RunCommand(QStringLiteral("mnu") + transmittal);
      settle();
      list = frmDataList::Loaded();
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->Screen() ? list->Screen()->Type().code : QString(), transmittal);
      const auto clickEntries = [&] {
        for (RowListView *entries : {list->lstEmployee(), list->lstFinishedW2()})
          for (int row = 0; row < entries->count(); ++row) {
            selectionclicks::ClickRow(entries, row);
            settle();
          }
      };
      clickEntries();
      if (auto *method = list->Screen() ? list->Screen()->Window()->findChild<QComboBox *>(QStringLiteral("cboMethod"))
                                        : nullptr)
        for (int i = 1; i < method->count(); ++i) {
          method->setCurrentIndex(i);
          emit method->activated(i);
          settle();
          clickEntries();
        }
      frmDataList::Unload();
      settle();
    }
  }

  // What each table holds that it did not hold in `before`, said per table;
  // `before` then takes what the file holds, so that each window is told of
  // its own writes only. The one row a look may remove is an abandoned
  // shell (`shell`: its table and rowid), which holds nothing the user gave:
  // it must be gone, and is left out of the comparison.
  static void ExpectSame(std::map<QString, TableRows> &before, const char *after,
                         const std::optional<std::pair<QString, qint64>> &shell = std::nullopt) {
    auto now = Dump();
    if (shell) {
      EXPECT_EQ(now.at(shell->first).rows.count(shell->second), 0u) << "the abandoned shell stays after " << after;
      before.at(shell->first).rows.erase(shell->second);
    }
    for (const auto &[table, rows] : before) {
      const QStringList said = Differences(rows, now.at(table));
      if (!said.isEmpty())
        ADD_FAILURE() << table.toStdString() << " written by " << after << ":\n"
                      << said.join(QLatin1Char('\n')).toStdString();
    }
    before = std::move(now);
  }
};

TEST_F(ShowWritesNothingTest, EveryWindowAndListOfEveryTypeLeavesTheStoredRowsAsTheyWere) {
  auto before = Dump();
  ASSERT_GE(before.at(QStringLiteral("PERSON")).rows.size(), 4u);
  // The clean-up at Aspen's choice for the 1099-MISC removes his shell
  // there, and nothing else.
  const auto &misc = before.at(QStringLiteral("1099MISC"));
  ASSERT_FALSE(misc.rows.empty());
  const std::pair<QString, qint64> shell{QStringLiteral("1099MISC"), misc.rows.rbegin()->first};
  ASSERT_EQ(misc.rows.rbegin()->second.value(int(misc.columns.indexOf(QStringLiteral("FINISHED")))), QStringLiteral("'0'"));
  for (const QString &code : everywindow::ScreenCodes()) {
    LookThrough(code);
    ExpectSame(before, qPrintable(code), code == shell.first ? std::optional(shell) : std::nullopt);
  }

  for (const auto &[form, transmittal] : {std::pair{"W2", "W3"}, {"W2C", "W3C"}, {"1099MISC", "1096"}}) {
    LookThroughFrom(QLatin1String(form), QLatin1String(transmittal));
    ExpectSame(before, transmittal);
  }

  // The payers-and-recipients screen, each payer chosen, his payer screen
  // opened and closed.
  shell::seams().ShowMasterPayers();
  settle();
  frmMasterPayers *master = frmMasterPayers::Loaded();
  ASSERT_NE(master, nullptr);
  const auto showModal = payers_ui::seams().ShowModal;
  payers_ui::seams().ShowModal = [](QDialog *w) { w->show(); };
  for (int i = 0; i < master->cboCompany->count(); ++i) {
    master->cboCompany->setCurrentIndex(i);
    emit master->cboCompany->activated(i);
    settle();
    master->cmdPayerEdit->click();
    settle();
    frmCompany *payer = frmCompany::Loaded();
    ASSERT_NE(payer, nullptr) << "no payer screen for " << master->cboCompany->itemText(i).toStdString();
    // His state ID numbers, each one clicked.
    payer->cmdStateID->click();
    settle();
    frmStateID *ids = frmStateID::Loaded();
    ASSERT_NE(ids, nullptr);
    for (int row = 0; row < ids->gridStateID->rowCount(); ++row) {
      ids->gridStateID->setCurrentCell(row, 0);
      settle();
    }
    ids->cmdClose->click();
    settle();
    payer->cmdClose->click();
    settle();
    ASSERT_EQ(frmCompany::Loaded(), nullptr);
  }
  payers_ui::seams().ShowModal = showModal;
  dialogs::Unload(QStringLiteral("frmMasterPayers"));
  settle();
  ExpectSame(before, "the payers-and-recipients screen");

  // The import screen, from the menu over the payer in work: each payer and
  // each type looked at, then closed without an import.
  int looked = 0;
  QTimer::singleShot(0, [&looked] {
    auto *screen = qobject_cast<imports_ui::frmDataImportPrep *>(QApplication::activeModalWidget());
    if (!screen) return;
    for (int i = 0; i < screen->cboCompany->count(); ++i) {
      screen->cboCompany->setCurrentIndex(i);
      emit screen->cboCompany->activated(i);
      QApplication::processEvents();
      for (int f = 0; f < screen->cboTaxForm->count(); ++f, ++looked) {
        screen->cboTaxForm->setCurrentIndex(f);
        emit screen->cboTaxForm->activated(f);
        QApplication::processEvents();
      }
    }
    screen->reject();
  });
  main_->RunCommand(QStringLiteral("mnuImportCurrentYear"));
  settle();
  EXPECT_GT(looked, 10) << "the import screen was not looked through";
  ExpectSame(before, "the import screen");

  // The e-file screen of a user with an e-file account: each type and each
  // payer chosen, the returns listed, nothing sent.
  shell::InstallEfileWindows();
  UseSampleEfileService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  efile::CreateEfileAccount();
  db().Connection().exec(QStringLiteral("INSERT INTO EfileAccount (Efile_EMAIL, UserID, AccountCreated) VALUES "
                                        "('a@b.test', '1a2b3c4d-0000-4000-8000-00000000abcd', '-1')"));
  db().Connection().exec(QStringLiteral("UPDATE LogFile SET EfileGuide = '0'"));
  main_->RunCommand(QStringLiteral("mnuElectronicFiling"));
  settle();
  efile_ui::frmTaxEfile *efiling = efile_ui::frmTaxEfile::Loaded();
  ASSERT_NE(efiling, nullptr) << "no e-file screen";
  int listed = 0;
  for (int f = 0; f < efiling->cboTaxForms->count(); ++f) {
    efiling->cboTaxForms->setCurrentIndex(f);
    emit efiling->cboTaxForms->activated(f);
    settle();
    for (int i = 0; i < efiling->cboPayer->count(); ++i, ++listed) {
      efiling->cboPayer->setCurrentIndex(i);
      emit efiling->cboPayer->activated(i);
      settle();
    }
  }
  dialogs::Unload(efiling);
  settle();
  EXPECT_GT(listed, 10) << "the e-file screen was not looked through";
  ExpectSame(before, "the e-file screen");
}

// Every list report previewed for each payer and form it offers, and the
// print screen shown for each payer and form, print nothing into the rows.
TEST_F(ShowWritesNothingTest, EveryReportPreviewAndThePrintScreenLeaveTheStoredRowsAsTheyWere) {
  int previews = 0;
  richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  report::setPreviewPresenter([&previews](const report::Job &) { ++previews; });
  auto before = Dump();
  const auto each = [this](QComboBox *box, const std::function<void()> &then) {
    for (int i = 0; box->isEnabled() && i < box->count(); ++i) {
      box->setCurrentIndex(i);
      emit box->activated(i);
      settle();
      then();
    }
  };
  main_->MenuItem("mnuPayerInfo")->trigger();
  settle();
  reports_ui::frmPrintCriteria *reports = reports_ui::frmPrintCriteria::Loaded();
  ASSERT_NE(reports, nullptr);
  each(reports->cboReports, [&] {
    each(reports->cboPayer, [&] {
      each(reports->cboTaxForms, [&] {
        if (reports->cmdPreview->isEnabled()) reports->cmdPreview->click();
        settle();
      });
    });
  });
  reports->close();
  settle();
  EXPECT_GT(previews, 10) << "the reports were not previewed";
  ExpectSame(before, "the reports");

  const auto shown = shell::seams().ShowTaxPrint;
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  print_ui::InstallPrintScreen();
  main_->MenuItem("mnuTaxPrint")->trigger();
  settle();
  print_ui::frmTaxPrint *print = print_ui::frmTaxPrint::Loaded();
  ASSERT_NE(print, nullptr);
  // Each type chosen, and where the 1096 box is offered, ticked and
  // unticked: choosing what to print shows it.
  int ticked = 0;
  each(print->cboPayer, [&] {
    each(print->cboTaxForm, [&] {
      if (!print->opt1096->isVisible() || !print->opt1096->isEnabled()) return;
      for (int click = 0; click < 2; ++click) {
        print->opt1096->click();
        settle();
      }
      ++ticked;
    });
  });
  EXPECT_GT(ticked, 10) << "the 1096 box was not ticked";
  // A print run to the preview: each payer's returns of each type, all of
  // those not yet printed.
  const print_ui::PrintScreenHooks runs = print_ui::hooks();
  print_ui::InstallPrintRuns([] { return std::optional<QString>(); });
  const int shownBefore = previews;
  each(print->cboPayer, [&] {
    each(print->cboTaxForm, [&] {
      if (!print->lstPayees->isVisible() || print->lstPayees->count() == 0) return;
      for (int row = 0; row < print->lstPayees->count(); ++row) print->lstPayees->setRowSelected(row, true);
      if (print->cmdPreview->isEnabled()) print->cmdPreview->click();
      settle();
    });
  });
  print_ui::hooks() = runs;
  EXPECT_GT(previews, shownBefore) << "no return was previewed";
  print->close();
  settle();
  shell::seams().ShowTaxPrint = shown;
  ExpectSame(before, "the print screen");
  report::setPreviewPresenter(nullptr);
  richconst::SetReportFolder({});
}

}  // namespace

