#pragma once
// The W-2 screen beside the selection window, on the selection tests'
// payers (Acme Co with payees Ann Able, Bob Baker and Cy Cole; Dee Dunn in
// last year's pool). Boxes are typed into as a person does: entered, typed,
// left.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "../../selection/selectionfixture.h"
#include "../entryscreen/typing.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/w2/frmw2.h"

class W2Test : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    entryscreen::ResetSeams();
    entryscreen::seams().ShowPayeeScreen = [this](const payees_ui::PayeeScreenRequest &r) { payeeScreens_.push_back(r); };
    entryscreen::seams().ShowPayerScreen = [this](PayerId companyId) { payerScreens_.push_back(companyId); };
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("UPDATE PERSON SET W2 = 0"));
    w2_ = new frmW2;
    OpenBeside(QStringLiteral("W2"), w2_->View());
    ChoosePayer("acm");
  }

  static void Type(QLineEdit *box, const QString &text) { TypeInto(box, text); }
  void ChooseCode(int line, const QString &code) {
    QComboBox *box = w2_->cbo12Code[line];
    box->setCurrentIndex(box->findText(code));
  }

  void TearDown() override {
    SelectionTest::TearDown();
    entryscreen::ResetSeams();
  }

  frmW2 *w2_ = nullptr;
  std::vector<payees_ui::PayeeScreenRequest> payeeScreens_;
  std::vector<PayerId> payerScreens_;
};
