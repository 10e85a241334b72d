#pragma once
// The installed printers.
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The first installed printer whose name equals name exactly (letter case
// counts); for an empty name the system's default printer. A null
// QPrinterInfo when there is none.
QPrinterInfo findPrinter(const QString &name);

// The names of the installed printers (tests set what they are).
QStringList installedPrinterNames();
void setInstalledPrinterNames(std::function<QStringList()> source);

}  // namespace platform
