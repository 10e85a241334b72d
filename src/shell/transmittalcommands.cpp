#include "shell/transmittalcommands.h"

#include <optional>

#include "data/ui/writtenfirst.h"
#include "worksession/ui/workcontext.h"
#include "forms/table/table.h"
#include "payers/ui/formcommands.h"
#include "platform/prompt.h"
#include "shell/commandregistry.h"
#include "shell/formwindows.h"
#include "shell/frmmain.h"
#include "shell/screen1096.h"
#include "shell/screenw3.h"
#include "totals/transmittalbuild.h"

namespace shell {

namespace {

const QString kNoPayer = QStringLiteral("You must create at least one payer before you can create a tax form.");

enum class Transmittal { F1096, W3, W3C };

QString CodeOf(Transmittal kind) {
  switch (kind) {
    case Transmittal::F1096: return QStringLiteral("1096");
    case Transmittal::W3: return QStringLiteral("W3");
    case Transmittal::W3C: return QStringLiteral("W3C");
  }
  return {};
}

// The type in work before the 1096 that it goes on to total (empty: none):
// one its paper form summarises.
QString SummedBy(Transmittal kind, const QString &previous) {
  if (kind != Transmittal::F1096) return {};
  const formtable::Entry *type = formtable::Find(previous);
  return type && !type->transmittal && type->summarisedOn1096 ? previous : QString();
}

std::optional<Transmittal> KindOf(const QString &code) {
  for (const Transmittal kind : {Transmittal::F1096, Transmittal::W3, Transmittal::W3C})
    if (CodeOf(kind) == code) return kind;
  return std::nullopt;
}

bool StartTransmittal(const QString &title) {
  if (payers_ui::PayerExists()) return true;
  prompt::msgBox(kNoPayer, prompt::Critical, title);
  return false;
}

// A payer another window chose for the transmittal.
struct Chosen {
  PayerId payer = 0;
  QString payerText;
};

// Run once the work on screen was left: puts the transmittal in work with
// the payer chosen, else the payer of the return type that was in work
// when it fits (none otherwise), and opens the selection window beside its
// screen, which opens on that payer. Returns the payer taken over (0:
// none); nothing without the main window.
std::optional<PayerId> OpenBesideSelection(Transmittal kind, const std::optional<Chosen> &chosen = std::nullopt) {
  frmMain *main = frmMain::Instance();
  if (!main) return std::nullopt;
  WorkContext &work = *main->Context();
  // With no selection window open when the command began no return type
  // was in work.
  const QString previous = FormLeft();
  const PayerId payer = chosen ? chosen->payer : work.payer();
  const QString payerText = chosen ? chosen->payerText : payer != 0 ? work.payerText() : QString();
  work.takeOverTransmittal(CodeOf(kind), SummedBy(kind, previous), payer, payerText);
  OpenWithSelection(CodeOf(kind));
  return payer;
}

// The selection window's Save is for a transmittal that shows a payer.
void OfferSaveFor(bool showsPayer) {
  if (showsPayer) frmMain::Instance()->Context()->offerSave();
}

}  // namespace

PayerId TransmittalPayer(const QString &code, const QString &formLeft, PayerId inWork) {
  const std::optional<Transmittal> kind = KindOf(code);
  (void)formLeft;
  return kind && inWork > 0 ? inWork : 0;
}

bool BuildTransmittalAhead(const QString &code, PayerId payer, const QString &formLeft) {
  const std::optional<Transmittal> kind = KindOf(code);
  const formtable::Entry *type = formtable::Find(code);
  totals::DropAhead();
  if (!kind || !type || payer <= 0) return true;
  // The transmittal's one build, which the screen shows once it is set up
  // for the payer: it writes the work tables it reads alone.
  const QString summed = SummedBy(*kind, formLeft);
  const auto build = [&] {
    std::optional<totals::Built> built = totals::BuildTransmittal(code, payer, summed);
    if (built) totals::KeepAhead(std::move(*built));
    return built.has_value();
  };
  return richconst::WrittenFirst(
      build, QStringLiteral("The %1 could not be opened, as the payer's totals could not be built").arg(type->displayName),
      type->displayName);
}

void Run1096Command() {
  if (!StartTransmittal(QStringLiteral("1096"))) return;
  const std::optional<PayerId> opened = OpenBesideSelection(Transmittal::F1096);
  if (!opened) return;
  const PayerId payer = *opened;
  frm1096 *screen = Screen1096::Current() ? Screen1096::Current()->Form() : nullptr;
  // With the type in work that it totals, the 1096 shows its figures;
  // otherwise it says how to start (choose a payer, then a type). A 1096
  // shown offers its Save itself, on this road as on a type chosen.
  if (payer != 0 && !frmMain::Instance()->Context()->summarisedForm().isEmpty()) {
    if (screen) {
      screen->Build1096Type();
      screen->FillPayeeList1096();
      screen->DisplayPayeeCount();
    }
  } else {
    frmMain::Instance()->Context()->forgetListing();
    if (screen) screen->Show1096Help();
  }
}

namespace {

void RunW3(const std::optional<Chosen> &chosen) {
  if (!StartTransmittal(QStringLiteral("W-3"))) return;
  const std::optional<PayerId> opened = OpenBesideSelection(Transmittal::W3, chosen);
  if (!opened) return;
  const PayerId payer = *opened;
  frmW3 *screen = ScreenW3::Current() ? ScreenW3::Current()->Form() : nullptr;
  if (payer != 0) {
    // Set up as a payer chosen on the screen sets it up: every figure and
    // box 15 from his W-2s.
    if (screen) screen->PayerChosen();
  } else {
    frmMain::Instance()->Context()->forgetListing();
  }
  OfferSaveFor(screen && screen->ShowsPayer());
}

}  // namespace

void RunW3Command() { RunW3(std::nullopt); }

void RunW3CommandFor(PayerId payer, const QString &payerText) { RunW3(Chosen{payer, payerText}); }

void RunW3CCommand() {
  if (!StartTransmittal(QStringLiteral("W-3C"))) return;
  OpenBesideSelection(Transmittal::W3C);
}

void RegisterTransmittalCommands(std::map<QString, std::function<void()>> &commands) {
  commands[QStringLiteral("mnu1096")] = [] { Run1096Command(); };
  commands[QStringLiteral("mnuW3")] = [] { RunW3Command(); };
  commands[QStringLiteral("mnuW3C")] = [] { RunW3CCommand(); };
}

}  // namespace shell
