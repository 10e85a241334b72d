#pragma once
// The transmittal screens (1096, W-3, W-3c) offscreen in a work area of
// their own, with the selection window and the main window played by
// TestHost, and the helpers to use them as a person does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "totals/screens/host1096.h"
#include "../totalsfixture.h"

// The selection window and the main window as a transmittal screen sees them.
struct TestHost : Host1096 {
  PayerId companyId = 0;
  QString companyName, typeLabel, formLabel = "1096", formLink, sort = "TIN";
  QStringList upper{"stale"}, lower{"stale"};
  QString count1, count2, help;
  bool newDelete = true, unloaded = false, printShown = false;
  QString payerText;
  std::function<void()> unload;  // closes the screen, as the selection window does

  PayerId PayerKey() const override { return companyId; }
  QString CompanyName() const override { return companyName; }
  QString TypeLabel() const override { return typeLabel; }
  void SetTypeLabel(const QString &c) override { typeLabel = c; }
  QString FormLabel() const override { return formLabel; }
  void SetFormLink(const QString &l) override { formLink = l; }
  QString SortText() const override { return sort; }
  void SetRecipientLists(const QStringList &u, const QStringList &l) override { upper = u, lower = l; }
  int RecipientCount(bool second) const override { return int((second ? lower : upper).size()); }
  void SetCountCaptions(const QString &a, const QString &b) override { count1 = a, count2 = b; }
  void EnableNewDelete(bool e) override { newDelete = e; }
  int SelectionWidth() const override { return 200; }
  void UnloadSelection() override {
    unloaded = true;
    if (unload) unload();
  }
  void SetPayerText(const QString &t) override { payerText = t; }
  void ShowPrintScreen() override { printShown = true; }
  void ShowHelpTopic(const QString &t) override { help = t; }
};

class TransmittalScreenTest : public TotalsFixture {
 protected:
  void SetUp() override {
    TotalsFixture::SetUp();
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1400, 900);
    area_->show();
  }
  void TearDown() override {
    area_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TotalsFixture::TearDown();
  }
  template <typename T = QLineEdit>
  static T *Find(QWidget *w, const char *name) {
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Types into a box as a person does: focus, keys, then Tab away.
  static void Type(QWidget *w, const char *name, const QString &keys) {
    QLineEdit *e = Find(w, name);
    e->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(e, keys);
  }
  static void Leave(QWidget *w) {
    Find<QPushButton>(w, "cmdHelp")->setFocus();
    QApplication::processEvents();
  }
  static void Choose(QComboBox *combo, const QString &text) {
    combo->setFocus();
    const int target = combo->findText(text, Qt::MatchFixedString);
    for (int tries = 0; combo->currentIndex() != target && tries < 50; ++tries)
      QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), target) << text.toStdString();
  }

  TestHost host_;
  std::unique_ptr<QMdiArea> area_;
};
