#pragma once
// Documents and web links open in the user's own programs (PDF viewer,
// browser, mail program). Tests install an opener that records the call.
#include <QString>
#include <QUrl>

namespace desktop {

class Opener {
 public:
  virtual ~Opener() = default;
  // True when the desktop accepted the request.
  virtual bool open(const QUrl &url) = 0;
};

// Installs an opener (tests); nullptr restores the desktop's own.
void setOpener(Opener *opener);

bool openUrl(const QUrl &url);
bool openFile(const QString &path);

}  // namespace desktop
