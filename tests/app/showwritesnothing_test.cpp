// Showing writes nothing the user gave. A payer holds a return of every
// type; every return type's window, its selection lists and each of their
// entries, the transmittals and the payers-and-recipients screen are opened
// and worked through for each payer, as a person looks around without
// saving. The payers, recipients, account numbers, state IDs and every
// return table read the same afterwards, row for row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "../selection/selectionclicks.h"
#include "data/statements.h"
#include "data/ui/reportrunners.h"
#include "dialogs/windows.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "workwindows.h"
#include "payers/returntables.h"
#include "payers/ui/frmmasterpayers.h"
#include "platform/report/render.h"
#include "platform/sqlcursor.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "reports/ui/frmprintcriteria.h"
#include "platform/sqltable.h"
#include "selection/frmdatalist.h"
#include "shell/seams.h"
#include "testrows.h"
#include "work/records.h"

namespace {

const QString kAnn = QStringLiteral("400-11-1111");
const QString kEve = QStringLiteral("400-22-2222");

// Every row of the tables a person's entries are kept in, as text, by table.
std::map<QString, QStringList> Dump() {
  QStringList tables{QStringLiteral("COMPANY"), QStringLiteral("PERSON"), QStringLiteral("ControlID"),
                     QStringLiteral("StateID")};
  // The transmittals' rows are totals the program keeps of these.
  for (const auto &t : returntables::All())
    if (t.kind != returntables::Kind::Transmittal) tables << t.code;
  std::map<QString, QStringList> out;
  for (const QString &table : tables) {
    QStringList &rows = out[table];
    auto c = db().GetDBHandle()->query(QStringLiteral("SELECT * FROM ") + sql::quoteIdentifier(table) +
                                           QStringLiteral(" ORDER BY rowid"),
                                       {});
    for (c->moveFirst(); !c->eof(); c->moveNext()) {
      QStringList fields;
      for (int i = 0; i < c->fieldCount(); ++i)
        fields << (c->value(i).isNull() ? QStringLiteral("<null>") : c->value(i).toString());
      rows << fields.join(QLatin1Char('|'));
    }
  }
  return out;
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

  // Birch Ranch holds a return of every type for Ann, and a W-2 for Eve;
  // Aspen Farm a W-2 and a 1099-MISC for its own Ann. Each recipient has
  // an account number of his own longer than a W-2 carries, and his W-2 a
  // number of its own.
  static void AddPayers() {
    const testrows::Columns payer{{"Address1", "10 Ranch Rd"},   {"City", "Austin"},
                                  {"State", "TX"},               {"Zip", "78701"},
                                  {"Telephone", "(512) 555-0100"}, {"CONTACTNAME", "Pat Doe"},
                                  {"EMAIL", "pat@example.com"},  {"Type", "941 (Regular)"},
                                  {"Kind", "None Apply"},        {"Fax", ""}};
    testrows::Columns birch = payer, aspen = payer;
    birch.insert({{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OfficeCode", "BIR"}});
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

    const auto give = [](const formtable::Entry &type, int companyId, int persId, const QString &ssn,
                         const char *first, const char *last) {
      testrows::Columns more{{"VOID", ""}};
      for (const formtable::Box &b : type.boxes)
        if (b.entered && b.kind == formtable::Kind::Amount) {
          more.insert(b.column, QStringLiteral("100.00"));
          break;
        }
      if (type.code == QLatin1String("W2")) more.insert({{"EFILE", "N"}, {"CONTR_NO", persId == 1 ? "Z-9" : "A-1"}});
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
  }

  // The window of the menu command, each payer chosen in turn and every
  // entry of its lists clicked.
  void LookThrough(const QString &command) {
    SCOPED_TRACE(command.toStdString());
    shell::seams().MenuCommands.at(command)();
    settle();
    frmDataList *list = frmDataList::Loaded();
    if (!list) return;  // a type without a screen says so
    for (const char *payer : {"bir", "asp", "bir"}) {
      selectionclicks::ChoosePayer(list, QLatin1String(payer));
      settle();
      if (frmDataList::Loaded() != list) return;
      for (RowListView *entries : {list->lstEmployee(), list->lstFinishedW2()})
        for (int row = 0; row < entries->count(); ++row) {
          selectionclicks::ClickRow(entries, row);
          settle();
        }
    }
    frmDataList::Unload();
    settle();
  }

  // The rows of each table gone and come since `before`, said per table.
  static void ExpectSame(const std::map<QString, QStringList> &before, const char *after) {
    const auto now = Dump();
    for (const auto &[table, rows] : before) {
      const QStringList &later = now.at(table);
      if (later == rows) continue;
      QStringList said;
      for (const QString &r : rows)
        if (!later.contains(r)) said << QStringLiteral("  - ") + r;
      for (const QString &r : later)
        if (!rows.contains(r)) said << QStringLiteral("  + ") + r;
      ADD_FAILURE() << table.toStdString() << " written by " << after << ":\n"
                    << said.join(QLatin1Char('\n')).toStdString();
    }
  }
};

TEST_F(ShowWritesNothingTest, EveryWindowAndListOfEveryTypeLeavesTheStoredRowsAsTheyWere) {
  const auto before = Dump();
  ASSERT_GE(before.at(QStringLiteral("PERSON")).size(), 3);
  for (const formtable::Entry &type : formtable::All()) {
    const QString command = QStringLiteral("mnu") + type.code;
    if (!shell::seams().MenuCommands.count(command)) continue;
    LookThrough(command);
    ExpectSame(before, qPrintable(command));
  }

  // The payers-and-recipients screen, each payer chosen.
  shell::seams().ShowMasterPayers();
  settle();
  frmMasterPayers *master = frmMasterPayers::Loaded();
  ASSERT_NE(master, nullptr);
  for (int i = 0; i < master->cboCompany->count(); ++i) {
    master->cboCompany->setCurrentIndex(i);
    emit master->cboCompany->activated(i);
    settle();
  }
  dialogs::Unload(QStringLiteral("frmMasterPayers"));
  settle();
  ExpectSame(before, "the payers-and-recipients screen");
}

// Every list report previewed for each payer and form it offers, and the
// print screen shown for each payer and form, print nothing into the rows.
TEST_F(ShowWritesNothingTest, EveryReportPreviewAndThePrintScreenLeaveTheStoredRowsAsTheyWere) {
  int previews = 0;
  richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  report::setPreviewPresenter([&previews](const report::Job &) { ++previews; });
  const auto before = Dump();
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
  each(print->cboPayer, [&] { each(print->cboTaxForm, [] {}); });
  print->close();
  settle();
  shell::seams().ShowTaxPrint = shown;
  ExpectSame(before, "the print screen");
  report::setPreviewPresenter(nullptr);
  richconst::SetReportFolder({});
}

}  // namespace
