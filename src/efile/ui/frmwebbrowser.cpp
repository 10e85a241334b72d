#include "efile/ui/frmwebbrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "efile/service/servicesite.h"
#include "platform/desktop.h"

namespace efile_ui {

namespace {

QPointer<frmWebBrowser> &slot() {
  static QPointer<frmWebBrowser> w;
  return w;
}

}  // namespace

frmWebBrowser *frmWebBrowser::Loaded() { return slot().data(); }

frmWebBrowser *frmWebBrowser::Open(const QString &address) {
  const bool fresh = !slot();
  if (fresh) {
    slot() = new frmWebBrowser;
    dialogs::seams().ShowInMain(slot());
  }
  slot()->lblWebAddress->setText(address);
  slot()->show();
  slot()->raise();
  if (fresh) slot()->cmdBrowse_Click();
  return slot();
}

frmWebBrowser::frmWebBrowser() {
  setObjectName(QStringLiteral("frmWebBrowser"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("E-File"));
  auto *v = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  lblWebAddress = new QLineEdit(this);
  lblWebAddress->setObjectName(QStringLiteral("lblWebAddress"));
  auto *open = new QPushButton(QStringLiteral("Open"), this);
  open->setObjectName(QStringLiteral("cmdBrowse"));
  row->addWidget(lblWebAddress, 1);
  row->addWidget(open);
  v->addLayout(row);
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  // The sentence reads whole in the window's width.
  lblMessage->setWordWrap(true);
  v->addWidget(lblMessage);
  setMinimumWidth(480);
  connect(open, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

void frmWebBrowser::cmdBrowse_Click() {
  const QString address = efileservice::SecureAddress(lblWebAddress->text());
  if (address.isEmpty()) {
    lblMessage->setText(QStringLiteral("Only secure (https) pages of the e-file service are opened."));
    FitMessage();
    return;
  }
  // The desktop says only that it took the address, not that a browser
  // showed the page: the message claims no more than that.
  lblMessage->setText(desktop::openUrl(QUrl(address))
                          ? QStringLiteral("The address was handed to your web browser.  If no browser window "
                                           "opens, copy the address above into your browser.")
                          : QStringLiteral("No web browser could be opened.  Copy the address above into your "
                                           "browser."));
  FitMessage();
}

void frmWebBrowser::FitMessage() {
  // The window was sized before the message was known: it grows until
  // every line of the message reads, its last one included.
  layout()->activate();
  const int needed = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
  if (needed <= height()) return;
  QWidget *frame = dialogs::FrameOf(this);
  frame->resize(frame->width(), frame->height() + needed - height());
  if (frame == this) return;
  // Still wholly inside the main window's work area.
  if (QWidget *area = frame->parentWidget())
    frame->move(frame->x(), std::max(0, std::min(frame->y(), area->height() - frame->height())));
}

}  // namespace efile_ui
