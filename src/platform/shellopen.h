#pragma once
// Documents and links open in the user's own programs (browser, mail
// program, PDF viewer). The result is not examined.
#include <QUrl>
#include <functional>

namespace platform {

void openUrl(const QUrl &url);
// Tests see the address instead of a program being started; an empty
// function restores the desktop.
void setUrlOpener(std::function<void(const QUrl &)> opener);

}  // namespace platform
