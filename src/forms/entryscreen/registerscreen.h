#pragma once
// One line registers a return type's entry screen for the menu commands:
//   entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT"));
#include <QString>

#include "forms/screenregistry.h"

class QMdiArea;
class QWidget;

namespace entryscreen {

// Places a new screen in the work area; it closes its frame when it goes.
FormScreen *OpenInArea(QWidget *screen, FormScreen *asForm, QMdiArea *area);

template <typename Screen>
void RegisterScreen(const QString &formCode) {
  forms::RegisterEntryScreen(formCode, [](QMdiArea *area) -> FormScreen * {
    if (!area) return nullptr;
    auto *screen = new Screen;
    return OpenInArea(screen, screen, area);
  });
}

}  // namespace entryscreen
