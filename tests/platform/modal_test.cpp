#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <functional>

#include "platform/modal.h"

namespace {

// A window that runs `opening` once as it is first shown.
class OpeningDialog : public QDialog {
 public:
  std::function<void(QDialog &)> opening;
  int shown = 0;

 protected:
  void showEvent(QShowEvent *event) override {
    QDialog::showEvent(event);
    if (shown++ == 0 && opening) opening(*this);
  }
};

// Ends a run that would otherwise never end, and says so.
void Watchdog(QDialog &dialog, bool &stuck) {
  QTimer::singleShot(3000, &dialog, [&dialog, &stuck] {
    stuck = true;
    dialog.show();
    dialog.done(-7);
  });
}

// A window that ends as it opens answers at once with its result; one left
// open runs modally until it ends, shown once.
TEST(RunModal, AWindowThatEndsAsItOpensAnswersAtOnce) {
  const struct {
    const char *name;
    std::function<void(QDialog &)> opening;
    int answer;
  } cases[] = {
      {"accepted as it opens", [](QDialog &d) { d.accept(); }, QDialog::Accepted},
      {"rejected as it opens", [](QDialog &d) { d.reject(); }, QDialog::Rejected},
      {"done(5) as it opens", [](QDialog &d) { d.done(5); }, 5},
      {"closed as it opens", [](QDialog &d) { d.close(); }, QDialog::Rejected},
      {"ended by its loop", [](QDialog &d) { QTimer::singleShot(0, &d, [&d] { d.done(3); }); }, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    OpeningDialog dialog;
    dialog.opening = c.opening;
    bool stuck = false;
    Watchdog(dialog, stuck);
    const int answer = platform::RunModal(dialog);
    EXPECT_FALSE(stuck) << "the run waited on a window that had ended";
    EXPECT_EQ(answer, c.answer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.shown, 1);
  }
}

// The window is modal while it is open, as exec() makes it.
TEST(RunModal, TheWindowIsModalWhileOpen) {
  OpeningDialog dialog;
  bool modal = false;
  dialog.opening = [&modal](QDialog &d) {
    modal = d.isModal() || d.windowModality() != Qt::NonModal;
    QTimer::singleShot(0, &d, [&d] { d.accept(); });
  };
  EXPECT_EQ(platform::RunModal(dialog), QDialog::Accepted);
  EXPECT_TRUE(modal);
}

}  // namespace
