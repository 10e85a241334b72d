/*
 * Wraps a text browser in a window with three navigation buttons. Pages are changed through the
 * browser, by showPage, a followed link or the history buttons, and its signals in turn update the
 * Back and Forward buttons and the title.
 */
#include "shell/helpwindow.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "dialogs/opendocument.h"
#include "platform/desktop.h"

HelpWindow::HelpWindow(const QString &windowType, const QUrl &contents, QWidget *owner)
    : QWidget(owner, Qt::Window), contents_(contents) {
  // The object name is where the window type is kept; windowType() reads it back, so it must not
  // be renamed.
  setObjectName(windowType);
  setAttribute(Qt::WA_DeleteOnClose);
  // An open help window never keeps the program running on its own.
  setAttribute(Qt::WA_QuitOnClose, false);

  contentsButton_ = new QToolButton(this);
  contentsButton_->setText(tr("Contents"));
  backButton_ = new QToolButton(this);
  backButton_->setText(tr("Back"));
  forwardButton_ = new QToolButton(this);
  forwardButton_->setText(tr("Forward"));
  backButton_->setEnabled(false);
  forwardButton_->setEnabled(false);

  browser_ = new QTextBrowser(this);
  // Topic links stay in the window; links that leave the help folder open
  // in the user's browser or mail program.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
    // A relative link is resolved against the page now shown, so it must be read before the source
    // changes.
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile()) browser_->setSource(target);
    else dialogs::OpenLink(target);
  });

  auto *bar = new QHBoxLayout;
  bar->addWidget(contentsButton_);
  bar->addWidget(backButton_);
  bar->addWidget(forwardButton_);
  bar->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);

  // The contents page is looked up at the click, through the same path as any other page.
  connect(contentsButton_, &QToolButton::clicked, this, [this] { showPage(contents_); });
  connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { updateTitle(); });

  resize(720, 560);
  updateTitle();
}

// A page that is already shown is read again; the comparison includes the anchor, so another
// anchor in the same file counts as a new page.
void HelpWindow::showPage(const QUrl &page) {
  if (browser_->source() == page) browser_->reload();
  else browser_->setSource(page);
}

QUrl HelpWindow::page() const { return browser_->source(); }

// A page titled "Payers" gives a caption ending in " Help - Payers"; without a title the suffix is
// left off.
void HelpWindow::updateTitle() {
  const QString base = appinfo::kAppTitle + tr(" Help");
  const QString topic = browser_->documentTitle();
  setWindowTitle(topic.isEmpty() ? base : base + QStringLiteral(" - ") + topic);
}
