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

}  // namespace platform
