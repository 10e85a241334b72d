/*
 * Hands a file or address to the desktop and returns whether it was taken, showing a message
 * before each false.
 */
#include "dialogs/opendocument.h"

#include <QDir>
#include <QFileInfo>

#include "platform/desktop.h"
#include "platform/prompt.h"

namespace dialogs {

bool OpenDocument(const QString &path) {
  const QString shown = QDir::toNativeSeparators(path);
  // A folder fails this test too, so it gets the not-found message and never reaches the desktop.
  if (!QFileInfo(path).isFile()) {
    prompt::msgBox(QStringLiteral("The file \"%1\" was not found.").arg(shown), prompt::OKOnly | prompt::Exclamation);
    return false;
  }
  if (desktop::openFile(path)) return true;
  prompt::msgBox(QStringLiteral("The file \"%1\" could not be opened. Please make sure a program that opens it (such "
                                "as a PDF viewer) is installed.")
                     .arg(shown),
                 prompt::OKOnly | prompt::Exclamation);
  return false;
}

bool OpenLink(const QUrl &url) {
  // An invalid address is not passed to the desktop and ends in the same message.
  if (url.isValid() && desktop::openUrl(url)) return true;
  prompt::msgBox(QStringLiteral("The address \"%1\" could not be opened. Please make sure a web browser is installed.")
                     .arg(url.toString()),
                 prompt::OKOnly | prompt::Exclamation);
  return false;
}

}  // namespace dialogs
