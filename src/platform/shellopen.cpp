/*
 * URLs go to the function set by setUrlOpener(), or to QDesktopServices while none is set.
 */
#include "platform/shellopen.h"

#include <QDesktopServices>

namespace platform {

namespace {
// Built on first use, so it is ready even during static initialization.
std::function<void(const QUrl &)> &opener() {
  static std::function<void(const QUrl &)> f;
  return f;
}
}  // namespace

void openUrl(const QUrl &url) {
  if (opener()) {
    opener()(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<void(const QUrl &)> f) { opener() = std::move(f); }

}  // namespace platform
