/*
 * Builds the print screen test environment and drives the screen through its widgets. Setup
 * replaces the process-wide run hook with a recorder, so a started run ends up in runs_ for a test
 * to inspect. The helpers then store payers, payees and returns, open the screen from the main
 * window's menu, and choose or read rows. Teardown undoes the setup in reverse.
 */
#include "printscreen_fixture.h"

#include <QAction>

#include "payers/payerrecord.h"
#include "testpayers.h"
#include "testrows.h"

void PrintScreenTest::SetUp() {
  ShellTest::SetUp();
  // Copied before the hook below is replaced, because TearDown puts this copy back for later
  // tests.
  saved_ = print_ui::hooks();
  print_ui::hooks().run = [this](print_ui::frmTaxPrint &, const print_ui::RunRequest &r) {
    runs_.push_back(r);
    return true;
  };
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  print_ui::InstallPrintScreen();
  main_ = std::make_unique<frmMain>();
  ASSERT_TRUE(main_->MDIForm_Load());
  main_->show();
  QApplication::processEvents();
  // The test-print notice stays out of the way.
  Exec("UPDATE LogFile SET TestPrint = '0', EfileMsg = '0'");
  AddPayer(1, "Acme");
  AddPayer(2, "Zeta");
}

void PrintScreenTest::TearDown() {
  // The screen closes while the main window and the recording hook, which captures this fixture,
  // still exist.
  if (print_ui::frmTaxPrint *w = print_ui::frmTaxPrint::Loaded()) w->close();
  QApplication::processEvents();
  main_.reset();
  print_ui::hooks() = saved_;
  ShellTest::TearDown();
}

void PrintScreenTest::AddPayer(int id, const char *name) {
  // The id is zero-padded to two digits: payer 1 gets 12-3456701.
  testrows::SavePayer(
      testrows::PayerOf(id, QString::fromLatin1(name), QStringLiteral("12-34567%1").arg(id, 2, 10, QLatin1Char('0'))));
}

void PrintScreenTest::AddPayee(int payer, int persId, const char *ssn, const char *first, const char *last,
                               const char *formCode) {
  // Gives, for example, "111-11-1111   Hale, Amy".
  const QString nameList = QString::fromLatin1(ssn) + QStringLiteral("   ") + QString::fromLatin1(last) +
                           QStringLiteral(", ") + QString::fromLatin1(first);
  testrows::AddNamedPayee(payer, persId, ssn, first, last,
                          {{"NAMELIST", nameList}, {QString::fromLatin1(formCode), -1}});
}

void PrintScreenTest::AddReturn(const char *table, int payer, int persId, const char *idClient,
                                QMap<QString, QVariant> more) {
  // Defaults fill only absent keys, so a caller's own PRINTED or EFILE wins.
  if (!more.contains("PRINTED")) more.insert("PRINTED", 0);
  if (!more.contains("EFILE")) more.insert("EFILE", "N");
  testrows::AddReturn(QString::fromLatin1(table), payer, persId, QString::fromLatin1(idClient), more);
}

print_ui::frmTaxPrint &PrintScreenTest::Open() {
  main_->MenuItem("mnuTaxPrint")->trigger();
  QApplication::processEvents();
  print_ui::frmTaxPrint *w = print_ui::frmTaxPrint::Loaded();
  EXPECT_NE(w, nullptr);
  return *w;
}

void PrintScreenTest::Pick(QComboBox *box, const QString &text) {
  ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is emitted
  // by hand.
  emit box->activated(index);
}

void PrintScreenTest::Highlight(RowListView *list, std::initializer_list<int> rows) {
  for (int r : rows) list->setRowSelected(r, true);
}

QStringList PrintScreenTest::Texts(RowListView *list) {
  QStringList t;
  for (int i = 0; i < list->count(); ++i) t << list->textAt(i);
  return t;
}
