/*
 * Runs the steps a transmittal's code calls for, returning nothing at the first that fails. One
 * static slot carries a finished build to a later caller. KeepAhead overwrites it, TakeAhead
 * empties it on an exact match and DropAhead clears it.
 */
#include "totals/transmittalbuild.h"

#include "totals/modw3c.h"
#include "totals/w3employees.h"
#include "totals/w3statelines.h"

namespace totals {

namespace {

std::optional<Built> &Ahead() {
  static std::optional<Built> ahead;
  return ahead;
}

}  // namespace

std::optional<Built> BuildTransmittal(const QString &code, PayerId payer, const QString &summed) {
  Built built;
  built.code = code;
  built.payer = payer;
  built.summed = summed;
  if (payer <= 0) return built;
  if (code == QLatin1String("W3")) {
    const auto employees = modW3::EmployeesW3(payer, modW3::Filing::All);
    if (!employees) return std::nullopt;
    built.w3.employees = *employees;
    built.w3.shown = modW3::CalculateAllW3(payer);
    if (built.w3.shown == modW3::Shown::Failed) return std::nullopt;
    // Any outcome besides Loaded and Failed leaves the figures at a zero count, yet still returns
    // a build.
    if (built.w3.shown == modW3::Shown::Loaded) {
      const auto figures = modW3::StateInfoW3(payer, QString(), modW3::Filing::All);
      if (!figures) return std::nullopt;
      built.w3.figures = *figures;
    }
  } else if (code == QLatin1String("1096")) {
    if (summed.isEmpty()) return built;
    built.view1096 = MOD1096::Build1096Type(payer, summed);
    if (built.view1096 == MOD1096::View::Failed) return std::nullopt;
  } else if (code == QLatin1String("W3C")) {
    const auto years = modW3C::YearListW3C(payer);
    if (!years) return std::nullopt;
    built.w3cYears = *years;
  }
  return built;
}

void KeepAhead(Built built) { Ahead() = std::move(built); }

std::optional<Built> TakeAhead(const QString &code, PayerId payer, const QString &summed) {
  std::optional<Built> &ahead = Ahead();
  // A mismatch leaves the slot filled: a build kept for payer 5 survives a request for payer 6.
  if (!ahead || ahead->code != code || ahead->payer != payer || ahead->summed != summed) return std::nullopt;
  std::optional<Built> taken = std::move(ahead);
  // Moving from an optional leaves it engaged; without this reset the slot would still hold a
  // moved-from build.
  ahead.reset();
  return taken;
}

void DropAhead() { Ahead().reset(); }

}  // namespace totals
