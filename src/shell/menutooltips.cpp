#include "shell/menutooltips.h"

#include <QAction>
#include <QMenu>

#include "forms/table/menu.h"
#include "shell/frmmain.h"

namespace modMenuToolTip {

namespace {

const char *const kCanEfile = "This form can be e-filed through the software.";
const char *const kCannotEfile = "This form can't be e-filed through the software.";

// The tip is as wide as the label the program laid out for it (5340 twips).
constexpr int kTipWidth = 356;

}  // namespace

QString MenuItemDescription(const QString &menuText) {
  // The item's caption without its access key.
  const QString caption = QString(menuText).remove(QLatin1Char('&'));
  for (const formtable::Entry *type : formtable::MenuOrder()) {
    if (caption != type->displayName) continue;
    const formtable::MenuTip &tip = type->menuTip;
    QString text;
    if (!tip.lead.isEmpty()) text += tip.lead + QLatin1Char('\n');
    text += tip.body;
    if (!type->transmittal) {
      const bool efiled = type->efile != formtable::EFile::None;
      text += QStringLiteral("\n\n") + QString::fromLatin1(efiled ? kCanEfile : kCannotEfile);
    }
    return text + QLatin1Char('\n');
  }
  return {};
}

QString TipText(const QString &description) {
  QString html = description.trimmed().toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<table width=\"%1\" bgcolor=\"#ffffff\" cellpadding=\"8\"><tr><td>"
                        "<span style=\"font-family:Arial; font-size:8.25pt; font-weight:bold; color:#0000ff;\">")
             .arg(kTipWidth) +
         html + QStringLiteral("</span></td></tr></table>");
}

void SetMenuTips(QMenu *menu) {
  if (!menu) return;
  for (QAction *action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString description = MenuItemDescription(action->text());
    // An item without a description shows no tip: an empty tip text
    // leaves the menu showing nothing over it.
    action->setToolTip(description.isEmpty() ? QString() : TipText(description));
  }
  menu->setToolTipsVisible(true);
}

void HookMenuSelect() {
  if (frmMain *m = frmMain::Instance()) SetMenuTips(m->Menu(QStringLiteral("mnuTaxForm")));
}

void UnhookMenuSelect() {
  if (frmMain *m = frmMain::Instance()) {
    if (QMenu *menu = m->Menu(QStringLiteral("mnuTaxForm"))) menu->setToolTipsVisible(false);
  }
}

}  // namespace modMenuToolTip
