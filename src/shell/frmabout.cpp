/*
 * Builds the about box as a child window of the main window and fills it from the product and
 * support information. Show creates the window, has it framed through the ShowInMain seam and only
 * then calls Form_Load, which measures and places that frame and writes the title, tax year and
 * release. The provider and support lines are already set by the constructor. A mouse release on
 * the email or website label arrives in eventFilter, which opens the matching address.
 */
#include "shell/frmabout.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <cmath>

#include "data/appinfo.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/shellopen.h"
#include "shell/supportinfo.h"

namespace {

QLabel *label(const QString &text, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

// A half goes to the even number; a negative place becomes 0.
int placeTwips(double value) { return std::max(0, int(std::nearbyint(value))); }

}  // namespace

frmAbout *frmAbout::Show() {
  static QPointer<frmAbout> window;
  // With WA_DeleteOnClose a closed window is deleted a little later: until then the pointer is
  // still set but its frame is hidden, so a hidden frame counts as gone and a new window is built.
  if (!window || dialogs::FrameOf(window)->isHidden()) {
    window = new frmAbout;
    dialogs::seams().ShowInMain(window);
    window->Form_Load();
  }
  dialogs::FrameOf(window)->show();
  dialogs::FrameOf(window)->raise();
  return window;
}

frmAbout::frmAbout() {
  setObjectName(QStringLiteral("frmAbout"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto *grid = new QGridLayout(this);
  lblTitle = label({}, this);
  QFont big = lblTitle->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  lblTitle->setFont(big);
  lblTaxYear = label({}, this);
  lblVersion = label({}, this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  int row = 0;
  // The row counter moves on only with the last widget of a row: "Release:" and the version number
  // both stand in row 2, in columns 0 and 1.
  grid->addWidget(lblTitle, row++, 0, 1, 2);
  grid->addWidget(lblTaxYear, row++, 0, 1, 2);
  grid->addWidget(label(QStringLiteral("Release:"), this), row, 0);
  grid->addWidget(lblVersion, row++, 1);
  grid->addWidget(label(QStringLiteral("Provided by:"), this), row++, 0, 1, 2);
  for (const QString &line : {supportinfo::ProviderName(), supportinfo::ProviderStreet(), supportinfo::ProviderCity(),
                              supportinfo::ProviderPhone()})
    grid->addWidget(label(line, this), row++, 0, 1, 2);
  grid->addWidget(label(QStringLiteral("If you need help with this program, please contact Technical Support:"), this),
                  row++, 0, 1, 2);
  grid->addWidget(label(QStringLiteral("Phone:  "), this), row, 0);
  grid->addWidget(label(supportinfo::SupportPhone(), this), row++, 1);
  lblEmail = label(supportinfo::SupportEmail(), this);
  lblEmail->setObjectName(QStringLiteral("lblEmail"));
  grid->addWidget(label(QStringLiteral("Email:  "), this), row, 0);
  grid->addWidget(lblEmail, row++, 1);
  lblWebsite = label(supportinfo::SupportWebsite(), this);
  lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
  grid->addWidget(label(QStringLiteral("Website:  "), this), row, 0);
  grid->addWidget(lblWebsite, row++, 1);
  // A QLabel has no clicked signal, so these two are only styled as links and their mouse events
  // are watched through the event filter.
  for (QLabel *link : {lblEmail, lblWebsite}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: #0000EE; text-decoration: underline;"));
    link->installEventFilter(this);
  }
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  grid->addWidget(cmdClose, row, 1, Qt::AlignRight);
  connect(cmdClose, &QPushButton::clicked, this, [this] { dialogs::Unload(this); });
}

void frmAbout::Form_Load() {
  QWidget *frame = dialogs::FrameOf(this);
  frame->adjustSize();
  QWidget *mainWindow = dialogs::FindWindow(QStringLiteral("frmMain"));
  const int mainH = dialogs::PixelsToTwips(mainWindow ? mainWindow->height() : 0);
  const int mainW = dialogs::PixelsToTwips(mainWindow ? mainWindow->width() : 0);
  const int ownH = dialogs::PixelsToTwips(frame->height());
  const int ownW = dialogs::PixelsToTwips(frame->width());
  // Centred across, and 1500 twips above the middle: a main window 12000 twips high and a frame of
  // 6000 give (12000 - 3000 - 6000) / 2 = 1500. Without a main window both its sizes are 0, the
  // results turn negative and the box goes to 0, 0.
  dialogs::PlaceWindow(this, placeTwips((mainW - ownW) / 2.0), placeTwips((mainH - 3000 - ownH) / 2.0));

  setWindowTitle(QStringLiteral("About ") + appinfo::kProductName);
  lblTitle->setText(appinfo::kProductName);
  lblTaxYear->setText(QStringLiteral("for Tax Year 2014 "));
  lblVersion->setText(supportinfo::ProgramVersion());
}

void frmAbout::lblEmail_Click() { platform::openUrl(QUrl(QStringLiteral("mailto:") + supportinfo::SupportEmail())); }

// fromUserInput supplies the scheme when the website is written without one.
void frmAbout::lblWebsite_Click() { platform::openUrl(QUrl::fromUserInput(supportinfo::SupportWebsite())); }

bool frmAbout::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblEmail) lblEmail_Click();
    if (watched == lblWebsite) lblWebsite_Click();
  }
  return QWidget::eventFilter(watched, event);
}
