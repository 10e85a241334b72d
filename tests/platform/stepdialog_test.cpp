#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <future>
#include <stdexcept>

#include "platform/stepdialog.h"
#include "platform/steps.h"

namespace {

QDialog *StepWindow() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("stepWindow") && w->isVisible()) return qobject_cast<QDialog *>(w);
  return nullptr;
}

QString StepShown() {
  QDialog *window = StepWindow();
  const QLabel *step = window ? window->findChild<QLabel *>(QStringLiteral("step")) : nullptr;
  return step ? step->text() : QString();
}

// The window comes up at the first step once the work has run its while,
// names each step and the work's caption, and goes with the work.
TEST(StepDialogTest, AWorkPastItsWhileIsShownWithItsStepAndGoesWithIt) {
  steps::installStepDialog(0);
  {
    steps::Shown shown(QStringLiteral("Repairing the database w2014.mdb..."));
    EXPECT_EQ(StepWindow(), nullptr) << "shown before any step";
    shown.step(QStringLiteral("Checking the tables' keys"));
    ASSERT_NE(StepWindow(), nullptr);
    EXPECT_EQ(StepShown(), "Checking the tables' keys");
    EXPECT_TRUE(StepWindow()->isModal());
    bool captioned = false;
    for (const QLabel *label : StepWindow()->findChildren<QLabel *>())
      captioned |= label->text() == "Repairing the database w2014.mdb...";
    EXPECT_TRUE(captioned);
    shown.step(QStringLiteral("Copying the rows of W2"));
    EXPECT_EQ(StepShown(), "Copying the rows of W2");
    // Escape does not leave the work halfway.
    StepWindow()->reject();
    EXPECT_NE(StepWindow(), nullptr);
  }
  EXPECT_EQ(StepWindow(), nullptr) << "the window outlived the work";
  // A quick work never flashes a window.
  steps::installStepDialog(60000);
  {
    steps::Shown shown(QStringLiteral("Repairing..."));
    shown.step(QStringLiteral("Making the indexes"));
    EXPECT_EQ(StepWindow(), nullptr);
  }
  // A work the user has just asked for shows from its first step.
  {
    steps::Shown shown(QStringLiteral("Backing up the database..."), steps::When::AtOnce);
    shown.step(QStringLiteral("Closing the windows and the database"));
    EXPECT_NE(StepWindow(), nullptr);
  }
  EXPECT_EQ(StepWindow(), nullptr);
  steps::setShower(nullptr);
}

// A work that closes the window its own stands over goes on without it
// and ends without a second deletion.
TEST(StepDialogTest, AWorkThatClosesTheWindowBelowItsOwnGoesOn) {
  steps::installStepDialog(0);
  {
    auto *below = new QDialog;
    below->show();
    below->activateWindow();
    QApplication::setActiveWindow(below);
    steps::Shown shown(QStringLiteral("Backing up the database..."), steps::When::AtOnce);
    shown.step(QStringLiteral("Closing the windows and the database"));
    delete below;
    shown.step(QStringLiteral("Compacting the database"));
  }
  EXPECT_EQ(StepWindow(), nullptr);
  steps::setShower(nullptr);
}

// A work handed to a thread of its own: the windows' thread answers its
// events while it runs (a timer fires there), the work's window is up and
// modal though the work had not yet shown it, a step the work names is
// shown, the database's own news waits until the work is done, and what
// the work throws reaches the caller.
TEST(StepDialogTest, AWorkThatWaitsLeavesTheWindowsThreadAnsweringBehindItsWindow) {
  steps::installStepDialog(60000);
  QWidget other;
  other.show();
  std::promise<void> answered;
  bool onItsOwnThread = false, timerFired = false, heldBehindTheWindow = false, putOffUntilTheEnd = false;
  QStringList order;
  {
    steps::Shown shown(QStringLiteral("Restoring the database..."));
    // The timer can fire only if the windows' thread runs its events while
    // the work waits for it.
    QTimer::singleShot(0, &other, [&] {
      timerFired = true;
      const QWidget *modal = QApplication::activeModalWidget();
      heldBehindTheWindow = modal && modal == StepWindow() && modal->isVisible();
      steps::afterWaiting([&] { order << "put off"; });
      putOffUntilTheEnd = order.isEmpty();
      answered.set_value();
    });
    shown.waitFor([&] {
      onItsOwnThread = QThread::currentThread() != qApp->thread();
      answered.get_future().wait_for(std::chrono::seconds(20));
      order << "work";
      shown.step(QStringLiteral("Checking the copy"));
    });
    order << "returned";
    EXPECT_EQ(StepShown(), "Checking the copy") << "a step the work named was not shown";
    EXPECT_THROW(shown.waitFor([] { throw std::runtime_error("the disk failed"); }), std::runtime_error);
  }
  QApplication::processEvents();
  EXPECT_TRUE(onItsOwnThread);
  EXPECT_TRUE(timerFired) << "the windows' thread stood still while the work ran";
  EXPECT_TRUE(heldBehindTheWindow) << "another window could take input";
  EXPECT_TRUE(putOffUntilTheEnd);
  EXPECT_EQ(order, (QStringList{"work", "returned", "put off"}));
  // Outside any wait it runs at once.
  bool now = false;
  steps::afterWaiting([&] { now = true; });
  EXPECT_TRUE(now);
  steps::setShower(nullptr);
}

}  // namespace
