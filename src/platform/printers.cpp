#include "platform/printers.h"

namespace platform {

QPrinterInfo findPrinter(const QString &name) {
  if (name.isEmpty()) return QPrinterInfo::defaultPrinter();
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  for (const QPrinterInfo &p : printers) {
    if (p.printerName() == name) return p;
  }
  return QPrinterInfo();
}

namespace {
std::function<QStringList()> &source() {
  static std::function<QStringList()> s;
  return s;
}
}  // namespace

QStringList installedPrinterNames() { return source() ? source()() : QPrinterInfo::availablePrinterNames(); }

void setInstalledPrinterNames(std::function<QStringList()> s) { source() = std::move(s); }

}  // namespace platform
