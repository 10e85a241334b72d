#include "platform/waitdialog.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/https.h"

namespace web {

namespace {

// Shown half a second into the request, so a quick one does not flash.
// Its bar and text are set directly: the request's own event loop paints
// them. (A progress dialog's setValue runs the events itself, from inside
// the request's progress signal, and under a window system that stalled
// the upload for good.)
class WaitWindow : public QDialog {
 public:
  WaitWindow(const QString &caption, const std::function<void()> &cancel, QWidget *parent)
      : QDialog(parent), cancel_(cancel) {
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption, this));
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    sent_ = new QLabel(this);
    // The line is there from the start, so the window keeps its size as
    // the text comes and changes.
    sent_->setMinimumWidth(sent_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 34);
    sent_->setMinimumHeight(sent_->fontMetrics().height());
    layout->addWidget(sent_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setAutoDefault(false);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cancelButton, &QPushButton::clicked, this, &WaitWindow::cancelOnce);
    QTimer::singleShot(500, this, [this] { show(); });
  }

  void progress(qint64 sent, qint64 total) {
    const QLocale locale;
    if (sent < total) {
      bar_->setRange(0, 1000);
      bar_->setValue(int(sent * 1000 / total));
      sent_->setText(
          QStringLiteral("Sent %1 of %2").arg(locale.formattedDataSize(sent), locale.formattedDataSize(total)));
    } else {
      bar_->setRange(0, 0);
      sent_->setText(QStringLiteral("Sent all %1; waiting for the answer...").arg(locale.formattedDataSize(total)));
    }
  }

  // Escape and the close box cancel as the button does; the window stays
  // until the request has ended.
  void reject() override { cancelOnce(); }

 private:
  void cancelOnce() {
    if (cancelled_) return;
    cancelled_ = true;
    if (cancel_) cancel_();
  }

  std::function<void()> cancel_;
  bool cancelled_ = false;
  QProgressBar *bar_ = nullptr;
  QLabel *sent_ = nullptr;
};

class WaitDialog : public Waiter {
 public:
  void begin(const QString &caption, const std::function<void()> &cancel) override {
    window_ = std::make_unique<WaitWindow>(caption.isEmpty() ? QStringLiteral("Please wait...") : caption, cancel,
                                           QApplication::activeWindow());
  }
  void progress(qint64 sent, qint64 total) override {
    if (window_ && total > 0) window_->progress(sent, total);
  }
  void end() override { window_.reset(); }

 private:
  std::unique_ptr<WaitWindow> window_;
};

}  // namespace

void installWaitDialog() {
  static WaitDialog dialog;
  setWaiter(&dialog);
}

}  // namespace web
