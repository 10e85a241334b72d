#pragma once
// The installed printers.
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// The first installed printer whose name equals name exactly (letter case
// counts); for an empty name the system's default printer. A null
// QPrinterInfo when there is none.
QPrinterInfo findPrinter(const QString &name);

// The names of the installed printers (tests set what they are).
QStringList installedPrinterNames();
void setInstalledPrinterNames(std::function<QStringList()> source);

// With no printer installed, whether the user chose to keep printed forms
// as a PDF file instead: a yes is kept for the rest of the run of the
// program; nullopt until then (tests start each run afresh).
std::optional<bool> pdfInsteadOfPrinter();
void setPdfInsteadOfPrinter(std::optional<bool> answer);

}  // namespace platform
