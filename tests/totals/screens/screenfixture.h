#pragma once
// The transmittal screens (1096, W-3, W-3c) offscreen in a work area of
// their own, with the selection window and the main window played by
// TestHost, and the helpers to use them as a person does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "worksession/ui/workcontext.h"
#include "totals/screens/host1096.h"
#include "../totalsfixture.h"

// The window around a transmittal screen: a work context of its own (what
// the selection window would show is read back from it), the payer handed
// to the screen, and the main window's print screen and help.
struct TestHost : Host1096 {
  mutable WorkContext work;
  PayerId companyId = 0;
  QString help;
  bool unloaded = false, printShown = false;
  std::function<void()> unload;  // closes the screen, as the selection window's unload does

  // The payer chosen in the selection window: handed to the screen and in work.
  void Choose(PayerId payer, const QString &text) {
    companyId = payer;
    work.putPayerInWork(payer, text);
  }
  WorkContext *Work() const override { return &work; }
  PayerId PayerKey() const override { return companyId; }
  void CloseWork() override {
    unloaded = true;
    if (unload) unload();
  }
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
  // Closes the screen as the selection window's unload does: its frame in
  // the work area is closed (the screen asks about unsaved edits unless
  // its own Close or Print has asked already).
  static void Close(QWidget *screen) { qobject_cast<QMdiSubWindow *>(screen->parentWidget())->close(); }
  // Shows the screen in the work area as the active window, closed by the
  // host's unload.
  template <typename Screen>
  Screen *Show(Screen *w) {
    host_.unload = [w] { Close(w); };
    w->AddTo(area_.get())->show();
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QApplication::setActiveWindow(area_.get());
    return w;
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
