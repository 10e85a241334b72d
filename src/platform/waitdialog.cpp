#include "platform/waitdialog.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>
#include <memory>

#include "platform/https.h"

namespace web {

namespace {

class WaitDialog : public Waiter {
 public:
  void begin(const QString &caption, const std::function<void()> &cancel) override {
    caption_ = caption.isEmpty() ? QStringLiteral("Please wait...") : caption;
    dialog_ = std::make_unique<QProgressDialog>(caption_,
                                                QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), cancel);
  }
  // A slow link shows its progress, so a long upload is seen to move.
  void progress(qint64 sent, qint64 total) override {
    if (!dialog_ || total <= 0) return;
    const QLocale locale;
    dialog_->setRange(0, 1000);
    dialog_->setValue(int(std::min(sent, total) * 1000 / total));
    dialog_->setLabelText(caption_ + QStringLiteral("\n\nSent %1 of %2")
                                         .arg(locale.formattedDataSize(sent), locale.formattedDataSize(total)));
  }
  void end() override { dialog_.reset(); }

 private:
  QString caption_;
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

void installWaitDialog() {
  static WaitDialog dialog;
  setWaiter(&dialog);
}

}  // namespace web
