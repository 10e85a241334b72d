/*
 * Lets the user pick the printer for the tax forms and remembers the choice in the settings.
 * ChooseTaxFormPrinter runs the dialog and hands back the chosen name, or nothing if it was
 * cancelled. The constructor builds the widgets and then has Form_Load fill the list from
 * InstalledPrinters, whose names also decide in cmdOK_Click whether the entered text is accepted.
 * A source given to SetPrinterSource takes the place of the system's printers, and must be set
 * before the dialog is made, since the list is read only once.
 */
#include "print/ui/frmtaxprinter.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/appinfo.h"
#include "platform/modal.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/twips.h"

namespace print_ui {

namespace {

// Held inside a function so that it exists at its first use, whatever the order of start-up. It is
// returned by reference, which is how SetPrinterSource replaces it.
std::function<Printers()> &Source() {
  static std::function<Printers()> source;
  return source;
}

}  // namespace

void SetPrinterSource(std::function<Printers()> source) { Source() = std::move(source); }

Printers InstalledPrinters() {
  // A source that is set answers alone, even with an empty list; setting an empty function brings
  // the system's printers back.
  if (Source()) return Source()();
  return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

frmTaxPrinter::frmTaxPrinter(const QString &current, QWidget *parent) : QDialog(parent), current_(current) {
  setWindowTitle(QStringLiteral("Printer For Tax Forms Printing"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
  setPalette(pal);
  setAutoFillBackground(true);

  cboPrinters = new QComboBox(this);
  cboPrinters->setObjectName(QStringLiteral("cboPrinters"));
  // The user may type a name as well as pick one. NoInsert keeps typed text out of the list.
  cboPrinters->setEditable(true);
  cboPrinters->setInsertPolicy(QComboBox::NoInsert);
  // The dialog is as wide as its title needs: the window manager elides a
  // longer one in the middle. Title bars set their text in bold; their
  // icon and buttons take about 120 pixels.
  QFont titleFont = font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 120;
  cboPrinters->setMinimumWidth(std::max(platform::TwipsToPixels(4095), titleWidth));
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(cboPrinters);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, &frmTaxPrinter::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTaxPrinter::cmdCancel_Click);
  // Comes last because it fills cboPrinters. Its message about missing printers therefore opens
  // before the dialog itself is shown.
  Form_Load();
}

void frmTaxPrinter::Form_Load() {
  const Printers printers = InstalledPrinters();
  // Without a stored choice the system's default printer is preselected.
  const QString stored = platform::getSetting(appinfo::kAppTitle, appinfo::kAppTitle, kTaxFormPrinterKey,
                                              printers.defaultName);
  names_ = printers.names;
  // Adding names to an empty box makes the first one current. The index set next replaces that,
  // with -1 for a name not in the list.
  cboPrinters->addItems(names_);
  // A stored printer that is no longer installed preselects nothing.
  cboPrinters->setCurrentIndex(int(names_.indexOf(stored)));
  if (cboPrinters->currentIndex() < 0) cboPrinters->clearEditText();
  // Nothing to choose: the user learns why, and that printing still works
  // by way of a PDF file.
  if (names_.isEmpty())
    prompt::msgBox(QStringLiteral("No printer is installed on this computer.") + QChar(13) + QChar(13) +
                       QStringLiteral("You can still preview the forms; when you print, ") + appinfo::kProductName +
                       QStringLiteral(" offers to save them as a PDF file instead."),
                   prompt::OKOnly | prompt::Information, QStringLiteral("Printer For Tax Forms Printing"));
}

// The name must match exactly, capitals included. With "Laser A" in use, typing "laser a" keeps
// and stores "Laser A". An empty box is refused and the dialog stays open.
void frmTaxPrinter::cmdOK_Click() {
  const QString text = cboPrinters->currentText();
  if (text.isEmpty()) {
    prompt::msgBox(QStringLiteral("Please select a printer that you \r\nwould like to use for ") + appinfo::kAppTitle +
                       QLatin1Char('.'),
                   prompt::OKOnly, QStringLiteral("Printer For Tax Forms Printing"));
    return;
  }
  // A name that matches no installed printer keeps the printer in use.
  chosen_ = names_.contains(text) ? text : current_;
  platform::saveSetting(appinfo::kAppTitle, appinfo::kAppTitle, kTaxFormPrinterKey, chosen_);
  accept();
}

void frmTaxPrinter::cmdCancel_Click() { reject(); }

std::optional<QString> ChooseTaxFormPrinter(const QString &current, QWidget *parent) {
  frmTaxPrinter dialog(current, parent);
  // Closing the window counts as cancelling, so the caller can tell "no change" from a chosen
  // name.
  if (platform::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace print_ui
