#pragma once
// Payers 1 and 2 with a few countries, and the payee screen opened as its
// openers open it, shown offscreen and active so that focus moves as when
// a person clicks from box to box.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <ostream>

#include "../../payers/payerfixture.h"
#include "data/processvalues.h"
#include "payees/ui/frmemployees.h"
#include "payeetyping.h"

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

class PayeeScreenTest : public PayerFixture {
 protected:
  using frmEmployees = payees_ui::frmEmployees;

  void SetUp() override {
    PayerFixture::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
    Exec("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '038'), "
         "('GERMANY', 'DE', '082'), ('HONG KONG', 'HK', '098')");
    Globals::TutorialClosed = true;
    Globals::TutorialDismissed = false;
  }
  void TearDown() override {
    screen_.reset();
    PayerFixture::TearDown();
  }

  frmEmployees &Open(const payees_ui::PayeeScreenRequest &request) {
    screen_ = std::make_unique<frmEmployees>(request);
    screen_->show();
    screen_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
    return *screen_;
  }
  // "Add Recipients Manually" on the payers and recipients screen.
  frmEmployees &OpenNew(int companyId) {
    payees_ui::PayeeScreenRequest r;
    r.companyId = companyId;
    r.newRecord = true;
    r.recipientsChanged = [this] { ++navigatorRefreshes; };
    return Open(r);
  }
  // "View/Edit" of a recipient on the payers and recipients screen.
  frmEmployees &OpenEdit(int companyId, int persId) {
    payees_ui::PayeeScreenRequest r;
    r.companyId = companyId;
    r.persId = persId;
    r.recipientsChanged = [this] { ++navigatorRefreshes; };
    return Open(r);
  }
  // A payee box of an entry screen, with the recipient chosen in the
  // selection window.
  frmEmployees &OpenFromEntryScreen(int companyId, const QString &tin, const QString &formCode) {
    payees_ui::PayeeScreenRequest r;
    r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
    r.companyId = companyId;
    r.tin = tin;
    r.newRecord = tin.isEmpty();
    r.formCode = formCode;
    r.savedFromEntryScreen = [this](const QString &t, int) { searchedTins << t; };
    return Open(r);
  }

  // Clicks into the box (the box left before loses the focus) and types.
  static void Type(QWidget *box, const QString &text) { payeetyping::Type(box, text); }
  static void Focus(QWidget *box) { payeetyping::Focus(box); }
  static void Click(QAbstractButton *button) { payeetyping::Click(button); }
  // Chooses an entry of a list as a person does.
  static void Choose(QComboBox *list, const QString &startsWith) {
    Focus(list);
    const int at = list->findText(startsWith, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << startsWith.toStdString();
    list->setCurrentIndex(at);
    emit list->activated(at);
    QApplication::processEvents();
  }
  // A US individual typed into an empty screen.
  void TypeUsPayee(frmEmployees &w, const QString &ssnDigits, const QString &first, const QString &last) {
    Type(w.txtSSN, ssnDigits);
    Type(w.txtFName, first);
    Type(w.txtLName, last);
    Type(w.txtAddress1, "5 Oak St");
    Type(w.txtCity, "Dover");
    Type(w.cboState, "de");
    Type(w.txtZip, "19901");
  }
  static QString PersonText(const QString &column, int companyId, int persId) {
    return Text(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = ? AND PersID = ?").arg(column),
                {companyId, persId});
  }

  std::unique_ptr<frmEmployees> screen_;
  int navigatorRefreshes = 0;
  QStringList searchedTins;
};
