#pragma once
// The two recipient lists of the print screen (returns not yet printed and
// printed) and of the e-file screen (not yet e-filed and e-filed): one entry
// per return of the chosen payer and type, in the chosen order. Each entry
// carries its key (payee number and return number) beside the text shown,
// so no key is ever read back from a list's text.
#include <QString>
#include <optional>
#include <vector>

#include "data/keys.h"

namespace print {

struct PayeeItem {
  // Two blanks, the payee's list text (TIN and name, apostrophes restored),
  // three tabs, twelve blanks and the key "PERSID,ID_CLIENT".
  QString text;
  int payee = 0;
  QString idClient;
};

enum class PayeeList {
  NotPrinted,  // finished returns (W-2 family: YEAR 'X') not marked printed
  Printed,     // every return marked printed
  NotEfiled,   // EFILE 'N' (W-2: YEAR 'X'; corrected only when asked)
  Efiled,      // EFILE 'Y'
};

struct PayeeListChoice {
  // The form code of the screen: a return type, or "W3" (its W-2s) and
  // "W3C" (its W-2c forms).
  QString formCode;
  PayerId payer = 0;
  bool corrected = false;  // "Correction": corrected returns only
  QString yearCorrected;   // W-2c / W-3c: the correction year (blank: every year)
  QString sort;            // the sort choice's text
};

// The entries, or nothing when the list could not be read (logged). A type
// without a list (none chosen, the 1096) and the W-2 family's printed lists
// with "Correction" ticked come out empty.
std::optional<std::vector<PayeeItem>> ListPayees(const PayeeListChoice &choice, PayeeList list);

// The item text of one return; with accountFirst (the e-filed list sorted
// by "ID Number") the account number leads, padded to 22 characters.
QString PayeeItemText(const QString &nameList, int payee, const QString &idClient,
                      const QString &account = {}, bool accountFirst = false);

}  // namespace print
