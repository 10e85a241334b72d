/*
 * Dresses the main window's toolbar and status box, finding their controls by object name, so
 * those must exist first. Tips and pictures come from a fixed table, then the form buttons' tips
 * from the form table. Two buttons get click handlers that run through RunCommand, and three
 * labels join the status box. It is meant for one call per window: a second would connect the
 * clicks twice and add the labels again.
 */
#include "shell/toolbar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <utility>

#include "data/appinfo.h"
#include "data/globals.h"
#include "dialogs/windows.h"
#include "forms/table/menu.h"
#include "selection/frmsearch.h"
#include "shell/commandregistry.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace shell {

namespace {

// One button's row, matched by object name.
struct Tip {
  const char *button;
  const char *text;  // "%1": the product name
  QStyle::StandardPixmap picture;  // SP_CustomBase: the button shows its caption
};

const Tip kTips[] = {
    {"butPrint", "Open %1 printing page", QStyle::SP_FileDialogDetailedView},
    {"butCompanies", "Payer/Company Information", QStyle::SP_DirHomeIcon},
    {"butemployees", "recipient/payee Information", QStyle::SP_FileDialogInfoView},
    {"butHelp", "Help For %1", QStyle::SP_DialogHelpButton},
    {"butopen", "Open %1 Database", QStyle::SP_DialogOpenButton},
    {"butClose", "Close %1 Database", QStyle::SP_DialogCloseButton},
    {"cmdOthers", "Other Tax Forms", QStyle::SP_CustomBase},
    {"cmdFind", "Search Tax Record", QStyle::SP_FileDialogContentsView},
};

}  // namespace

void SetUpToolbar(frmMain &m) {
  const QFont arial(QStringLiteral("Arial"));
  for (QPushButton *b : m.PnlToolBar->findChildren<QPushButton *>()) b->setFont(arial);
  for (const Tip &t : kTips) {
    QPushButton *b = m.Button(QString::fromLatin1(t.button));
    if (!b) continue;
    QString tip = QString::fromLatin1(t.text);
    // Calling arg on a text without a place marker makes Qt print a warning, so only tips that
    // hold "%1" go through it.
    b->setToolTip(tip.contains(QLatin1String("%1")) ? tip.arg(appinfo::kProductName) : tip);
    // A button without a picture must leave here with its caption, as the lines below clear the
    // text and it would stand blank.
    if (t.picture == QStyle::SP_CustomBase) continue;
    b->setIcon(b->style()->standardIcon(t.picture));
    b->setText(QString());
  }
  // The forms' buttons show their captions.
  for (const formtable::Entry *type : formtable::MenuOrder()) {
    if (type->toolButton.name.isEmpty()) continue;
    if (QPushButton *b = m.Button(type->toolButton.name)) b->setToolTip(type->toolButton.tip);
  }
  m.Button(QStringLiteral("butHelp"))->setCursor(Qt::WhatsThisCursor);

  // Find: the search window, while a list window offers its lists to search.
  QObject::connect(m.Button(QStringLiteral("cmdFind")), &QPushButton::clicked, &m, [] {
    (void)RunCommand(QStringLiteral("frmMain.cmdFind"), [] {
      // With no lists in use the click does nothing.
      if (frmSearch::InUse() != frmSearch::Lists::None) Call(seams().ShowSearch);
    });
  });
  // The Tax Forms menu as a pop-up, left-aligned at half the window's
  // inner width less 8000 twips, 500 twips down.
  QObject::connect(m.Button(QStringLiteral("cmdPopupMenu")), &QPushButton::clicked, &m, [&m] {
    (void)RunCommand(QStringLiteral("frmMain.cmdPopupMenu"), [&m] {
      QMenu *menu = m.Menu(QStringLiteral("mnuTaxForm"));
      if (!menu) return;
      const int innerTwips = dialogs::PixelsToTwips(m.centralWidget()->width());
      // An inner width of 24000 twips gives 24000 / 2 - 8000 = 4000 twips from the left. Below
      // 16000 twips the result is negative, and the point lies left of the area's edge.
      const QPoint at(dialogs::TwipsToPixels(innerTwips / 2 - 8000), dialogs::TwipsToPixels(500));
      menu->popup(m.centralWidget()->mapToGlobal(at));
    });
  });

  // The key-state indicators stand after the pnlIn panel.
  auto *status = qobject_cast<QBoxLayout *>(m.PnlStatusBox->layout());
  QLabel *pnlIn = m.PnlStatusBox->findChild<QLabel *>(QStringLiteral("pnlIn"));
  // With pnlIn at index 2 the labels go in at 3, 4 and 5; counting up after each insertion keeps
  // them in the order INS, CAPS, NUM.
  int at = status && pnlIn ? status->indexOf(pnlIn) + 1 : -1;
  for (const auto &[name, caption] : {std::pair{"KeyIn", "INS"}, std::pair{"KeyCap", "CAPS"}, std::pair{"KeyNum", "NUM"}}) {
    // The status box is the parent and so owns the label, even when there is no box layout to
    // place it in.
    auto *indicator = new QLabel(QString::fromLatin1(caption), m.PnlStatusBox);
    indicator->setObjectName(QString::fromLatin1(name));
    indicator->setFrameShape(QFrame::Panel);
    indicator->setFrameShadow(QFrame::Sunken);
    if (status) status->insertWidget(at++, indicator);
  }
}

}  // namespace shell
