#include "platform/waitdialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

#include "platform/https.h"

namespace web {

namespace {

class WaitDialog : public Waiter {
 public:
  void begin(const QString &caption, const std::function<void()> &cancel) override {
    dialog_ = std::make_unique<QProgressDialog>(caption.isEmpty() ? QStringLiteral("Please wait...") : caption,
                                                QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), cancel);
  }
  void end() override { dialog_.reset(); }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

void installWaitDialog() {
  static WaitDialog dialog;
  setWaiter(&dialog);
}

}  // namespace web
