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
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/modw3c.h"
#include "totals/w3employees.h"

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

// Whether the transmittal takes over the payer of the return type in work
// before it.
bool TakesPayerOf(Transmittal kind, const QString &previous) {
  switch (kind) {
    case Transmittal::F1096: {
      const formtable::Entry *type = formtable::Find(previous);
      return type && !type->transmittal && type->summarisedOn1096;
    }
    case Transmittal::W3: return previous == QLatin1String("W2");
    case Transmittal::W3C: return previous == QLatin1String("W2C");
  }
  return false;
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
  const bool takes = work.payer() != 0 && TakesPayerOf(kind, previous);
  const PayerId payer = chosen ? chosen->payer : takes ? work.payer() : 0;
  const QString payerText = chosen ? chosen->payerText : takes ? work.payerText() : QString();
  work.takeOverTransmittal(CodeOf(kind),
                           kind == Transmittal::F1096 && TakesPayerOf(kind, previous) ? previous : QString(), payer,
                           payerText);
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
  return kind && inWork != 0 && TakesPayerOf(*kind, formLeft) ? inWork : 0;
}

bool BuildTransmittalAhead(const QString &code, PayerId payer, const QString &formLeft) {
  const std::optional<Transmittal> kind = KindOf(code);
  const formtable::Entry *type = formtable::Find(code);
  if (!kind || !type || payer <= 0) return true;
  // The same builds the screen runs once it shows the payer: each writes
  // the work tables it reads, and the 1096 also the payer's stored paper row.
  const auto build = [&] {
    switch (*kind) {
      case Transmittal::W3:
        return modW3::EmployeesW3(payer, modW3::Filing::All).has_value() &&
               modW3::CalculateAllW3(payer) != modW3::Shown::Failed;
      case Transmittal::F1096: {
        const QString summed = TakesPayerOf(*kind, formLeft) ? formLeft : QString();
        if (summed.isEmpty()) return true;
        return MOD1096::Build1096(payer, summed) != MOD1096::Stored::Failed &&
               MOD1096::Build1096Type(payer, summed) != MOD1096::View::Failed;
      }
      case Transmittal::W3C: return modW3C::YearListW3C(payer).has_value();
    }
    return true;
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
  if (payer != 0) {
    (void)MOD1096::Build1096(static_cast<int>(payer), frmMain::Instance()->Context()->summarisedForm());
    if (screen) {
      screen->Build1096Type();
      screen->FillPayeeList1096();
      screen->DisplayPayeeCount();
    }
  } else {
    frmMain::Instance()->Context()->forgetListing();
    if (screen) screen->Show1096Help();
  }
  OfferSaveFor(screen && screen->ShowsPayer());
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
