/*
 * Sends an open request to the installed opener, else to Qt's desktop services.
 */
#include "platform/desktop.h"

#include <QDesktopServices>

namespace desktop {

namespace {
// Borrowed, not deleted here.
Opener *g_opener = nullptr;
}

void setOpener(Opener *opener) { g_opener = opener; }

bool openUrl(const QUrl &url) {
  if (g_opener) return g_opener->open(url);
  return QDesktopServices::openUrl(url);
}

bool openFile(const QString &path) { return openUrl(QUrl::fromLocalFile(path)); }

}  // namespace desktop
