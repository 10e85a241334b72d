#pragma once
// A program folder for the payer windows: windows shown without a modal
// run (so the test can work in them), no waits, a few countries in the
// country list, and helpers that type and click as a person does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "data/processvalues.h"
#include "dialogs/seams.h"
#include "payerfixture.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/seams.h"

class PayerUiTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddOtherPayerTables();
    QApplication::setQuitOnLastWindowClosed(false);
    saved_ = payers_ui::seams();
    savedDialogs_ = dialogs::seams();
    payers_ui::seams().ShowModal = [](QDialog *w) { w->show(); };
    payers_ui::seams().Pause = [](int) {};
    dialogs::seams().ShowInMain = [](QWidget *w) { w->show(); };
    Globals::TutorialClosed = true;
    Globals::TutorialDismissed = false;
    for (const char *row : {"('CANADA', 'CA', '038')", "('FRANCE', 'FR', '074')", "('HONG KONG', 'HK', '098')"})
      Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ") +
           QString::fromLatin1(row));
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName().startsWith(QLatin1String("frm"))) windows << w;
    for (const auto &w : windows) delete w.data();
    payers_ui::seams() = saved_;
    dialogs::seams() = savedDialogs_;
    PayerFixture::TearDown();
  }

  // The payers and recipients screen, as the menu command opens it.
  frmMasterPayers *OpenMaster() {
    frmMasterPayers *m = frmMasterPayers::Show();
    Activate(m);
    return m;
  }
  // Picks a payer in the payer list as the user does.
  void ChoosePayer(frmMasterPayers *m, int companyId) {
    for (int i = 0; i < m->cboCompany->count(); ++i)
      if (m->cboCompany->itemData(i).toInt() == companyId) {
        m->cboCompany->setCurrentIndex(i);
        emit m->cboCompany->activated(i);
        return;
      }
    ADD_FAILURE() << "no payer " << companyId << " in the list";
  }
  // The payer screen opened by "Add New Payer" or "View/Edit".
  frmCompany *AddPayerScreen(frmMasterPayers *m) {
    Click(m->cmdNewPayer);
    return Shown();
  }
  frmCompany *EditPayerScreen(frmMasterPayers *m, int companyId) {
    ChoosePayer(m, companyId);
    Click(m->cmdPayerEdit);
    return Shown();
  }
  frmCompany *Shown() {
    frmCompany *w = frmCompany::Loaded();
    EXPECT_NE(w, nullptr);
    if (w) Activate(w);
    return w;
  }

  static void Activate(QWidget *w) {
    QWidget *top = w->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
  }
  // Focus into the box, its text selected as on entry, and typed over.
  static void Type(QLineEdit *box, const QString &text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void Type(QComboBox *combo, const QString &text) {
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, text);
  }
  // Leaves the box for the next one, as Tab does.
  static void Leave(QWidget *box) {
    QWidget *next = box->nextInFocusChain();
    while (next && next != box &&
           (box->isAncestorOf(next) || !next->isVisible() || !next->isEnabled() || next->focusPolicy() == Qt::NoFocus))
      next = next->nextInFocusChain();
    if (next) next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  static void Click(QPushButton *b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void Choose(QComboBox *combo, const QString &beginning) {
    for (int i = 0; i < combo->count(); ++i)
      if (!beginning.isEmpty() && combo->itemText(i).startsWith(beginning)) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        return;
      }
    ADD_FAILURE() << "no entry " << beginning.toStdString();
  }

  // Types a complete new US payer into the payer screen.
  void FillNewPayer(frmCompany *w, const QString &name = QStringLiteral("Acme Supply")) {
    Type(w->txtTIN, QStringLiteral("123456789"));
    Leave(w->txtTIN);
    Type(w->txtCoName, name);
    Type(w->txtName2, QStringLiteral("Branch East"));
    Type(w->txtAddress1, QStringLiteral("12 Elm St"));
    Type(w->txtCity, QStringLiteral("Springfield"));
    Type(w->cboState, QStringLiteral("il"));
    Leave(w->cboState);
    Type(w->txtZip, QStringLiteral("627011234"));
    Leave(w->txtZip);
    Type(w->txtPhone, QStringLiteral("5551234567"));
    Leave(w->txtPhone);
    Type(w->txtContactName, QStringLiteral("Pat Doe"));
    Type(w->txtEmail, QStringLiteral("pat@example.com"));
    Leave(w->txtEmail);
  }

  static qint64 Payers() { return Count(QStringLiteral("SELECT COUNT(*) FROM COMPANY")); }

 private:
  payers_ui::Seams saved_;
  dialogs::Seams savedDialogs_;
};
