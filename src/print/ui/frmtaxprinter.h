#pragma once
// "Printer For Tax Forms Printing": the printer returns are printed on,
// chosen apart from the system's default printer and kept in the settings
// store under "Tax Form Printer".
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace print_ui {

// The printers the dialog offers, by name, and the system's default.
struct Printers {
  QStringList names;
  QString defaultName;
};
// The installed printers; tests put a list of their own in their place
// (nullptr restores the installed ones).
void SetPrinterSource(std::function<Printers()> source);
Printers InstalledPrinters();

inline const QString kTaxFormPrinterKey = QStringLiteral("Tax Form Printer");

class frmTaxPrinter : public QDialog {
  Q_OBJECT
 public:
  // current: the printer in use (its name; empty when none).
  explicit frmTaxPrinter(const QString &current, QWidget *parent = nullptr);

  QComboBox *cboPrinters = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

  // The printer chosen with OK: a listed printer whose name was chosen or
  // typed, else the printer in use.
  QString chosen() const { return chosen_; }

  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  void Form_Load();

  QString current_;
  QStringList names_;
  QString chosen_;
};

// Shows the dialog modally. On OK the chosen printer's name is stored and
// returned; nothing on Cancel.
std::optional<QString> ChooseTaxFormPrinter(const QString &current, QWidget *parent = nullptr);

}  // namespace print_ui
