#pragma once
// Opening a document or a web page in the user's own program, and saying so
// when the desktop could not open it (no PDF viewer or browser installed, a
// file that is not there), so that a click never ends in silence.
#include <QString>
#include <QUrl>

namespace dialogs {

// False when it could not be opened; the user has been told, with the file
// or address named.
bool OpenDocument(const QString &path);
bool OpenLink(const QUrl &url);

}  // namespace dialogs
