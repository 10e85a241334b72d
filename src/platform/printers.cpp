/*
 * Looks printers up through Qt and holds two process-wide values, a replaceable source of names
 * and the PDF answer, which the setters write through references to function-local statics.
 */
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
std::optional<bool> &pdfAnswer() {
  static std::optional<bool> answer;
  return answer;
}
}  // namespace

// An empty function, as at the start, means the system's own list; findPrinter asks the system
// even when a source is set.
QStringList installedPrinterNames() { return source() ? source()() : QPrinterInfo::availablePrinterNames(); }

void setInstalledPrinterNames(std::function<QStringList()> s) { source() = std::move(s); }

std::optional<bool> pdfInsteadOfPrinter() { return pdfAnswer(); }

void setPdfInsteadOfPrinter(std::optional<bool> answer) { pdfAnswer() = answer; }

}  // namespace platform
