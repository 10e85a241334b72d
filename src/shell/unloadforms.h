#pragma once
// Closes the program's windows ("frm..." by object name) except those named,
// both the children of the main window's work area and top-level windows.
#include <QStringList>

class QMdiArea;

namespace shell {

void UnloadFormsExcept(QMdiArea *area, const QStringList &keep);

}  // namespace shell
