#include "platform/stepdialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>

#include "platform/steps.h"

namespace steps {

namespace {

class StepWindow : public QDialog {
 public:
  StepWindow(const QString &caption, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("stepWindow"));
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    // The work cannot be left halfway: no close box.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption, this));
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    step_ = new QLabel(this);
    step_->setObjectName(QStringLiteral("step"));
    step_->setMinimumWidth(step_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 34);
    step_->setMinimumHeight(step_->fontMetrics().height());
    layout->addWidget(step_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }
  void setStep(const QString &name) { step_->setText(name); }
  // Escape does not end the work.
  void reject() override {}

 private:
  QLabel *step_ = nullptr;
};

class StepDialog : public Shower {
 public:
  explicit StepDialog(int showAfterMs) : showAfterMs_(showAfterMs) {}
  void begin(const QString &caption, When when) override {
    end();
    window_ = new StepWindow(caption, QApplication::activeWindow());
    atOnce_ = when == When::AtOnce;
    clock_.start();
  }
  void step(const QString &name) override {
    // The work may close the window it stands over, and this one with it.
    if (!window_) return;
    window_->setStep(name);
    if (!window_->isVisible() && (atOnce_ || clock_.elapsed() >= showAfterMs_)) window_->show();
    // Painted now, and every window the work uncovered with it: the work
    // holds the thread until its next step.
    if (window_->isVisible()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  bool holdInput() override {
    // The wait holds the program however long it runs: shown now, modal,
    // so no other window takes a click, a key or its close box meanwhile.
    if (!window_) return false;
    if (!window_->isVisible()) window_->show();
    return window_->isVisible() && window_->isModal();
  }
  void end() override { delete window_.data(); }

 private:
  int showAfterMs_;
  bool atOnce_ = false;
  QElapsedTimer clock_;
  QPointer<StepWindow> window_;
};

}  // namespace

void installStepDialog(int showAfterMs) {
  static std::unique_ptr<StepDialog> dialog;
  setShower(nullptr);
  dialog = std::make_unique<StepDialog>(showAfterMs);
  setShower(dialog.get());
}

}  // namespace steps
