#pragma once
// The 1099-MISC screen beside the selection window, on the selection tests'
// payers (Acme Co with payees Ann Able, Bob Baker and Cy Cole; Dee Dunn in
// last year's pool). Boxes are typed into as a person does: entered, typed,
// left.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "../selection/selectionfixture.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/1099misc/frm1099misc.h"

class Misc1099Test : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    entry::ResetSeams();
    entry::seams().ShowPayeeScreen = [this](const payees_ui::PayeeScreenRequest &r) { payeeScreens_.push_back(r); };
    entry::seams().ShowPayerScreen = [this](int companyId) { payerScreens_.push_back(companyId); };
    // Acme's payees get an address, and Bob's filed return its recipient boxes.
    Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '5 Oak Ave', CITY = 'Dover', STATE = 'DE', ZIP = '19901'"));
    Exec(QStringLiteral("UPDATE \"1099MISC\" SET R_LNAME = 'Baker', R_FNAME = 'Bob', R_ADDR = '5 Oak Ave', "
                        "R_CSZ = 'Dover, DE 19901', FEDERALID = '12-3456781', RENTS = '100.00'"));
    m_ = new frm1099MISC;
    OpenBeside(QStringLiteral("1099MISC"), m_);
    ChoosePayer("acm");
  }

  // Enters the box, types, leaves it.
  static void Type(QLineEdit *box, const QString &text) {
    if (auto *amount = qobject_cast<entry::AmountBox *>(box)) {
      amount->Enter();
      QTest::keyClicks(box, text);
      amount->Leave();
    } else if (auto *plain = qobject_cast<entry::TextBox *>(box)) {
      if (plain->onEnter) plain->onEnter();
      box->selectAll();
      QTest::keyClicks(box, text);
      if (plain->onLeave) plain->onLeave();
    } else if (auto *mark = qobject_cast<entry::MarkBox *>(box)) {
      QTest::keyClicks(box, text);
      mark->Leave();
    } else {
      QTest::keyClicks(box, text);
    }
  }
  // Picks the upper-list entry of the TIN.
  void PickUpper(const QString &tin) {
    const int row = static_cast<int>(Tins(w_->lstEmployee()).indexOf(tin));
    ASSERT_GE(row, 0) << tin.toStdString();
    ClickUpper(row);
  }
  void PickLower(const QString &tin) {
    const int row = static_cast<int>(Tins(w_->lstFinishedW2()).indexOf(tin));
    ASSERT_GE(row, 0) << tin.toStdString();
    ClickLower(row);
  }
  void Save() { Click(w_->cmdSave()); }

  void TearDown() override {
    SelectionTest::TearDown();
    entry::ResetSeams();
  }

  frm1099MISC *m_ = nullptr;
  std::vector<payees_ui::PayeeScreenRequest> payeeScreens_;
  std::vector<int> payerScreens_;
};
