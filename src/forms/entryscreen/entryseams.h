#pragma once
// What the entry screens need of windows built elsewhere. Each entry does
// the least it must until its owner replaces it.
#include <QString>
#include <functional>

#include "data/keys.h"
#include "payees/ui/payeescreen.h"

namespace entryscreen {

struct Seams {
  // The payee screen, modal (default: payees_ui::ShowPayeeScreen).
  std::function<void(const payees_ui::PayeeScreenRequest &request)> ShowPayeeScreen;
  // The payer screen, modal, editing the payer (its CompanyID). Until the
  // payer screen exists: nothing.
  std::function<void(PayerId companyId)> ShowPayerScreen;
  // The print screen, modeless, on the payer and form in work. Until it
  // exists: nothing.
  std::function<void()> ShowPrintScreen;
};

Seams &seams();
void ResetSeams();

}  // namespace entryscreen
