#pragma once
// What the payer screen needs of the payers and recipients window that may
// have opened it, so that neither window includes the other's header.
#include <QString>

#include "data/keys.h"

namespace payers_ui {

class PayerList {
 public:
  virtual ~PayerList() = default;
  // The payer chosen in the list (0 for none).
  virtual PayerId ChosenPayer() const = 0;
  // Forgets the chosen payer.
  virtual void ForgetChoice() = 0;
  // The name the list is to show chosen once it is filled again.
  virtual void NoteNewPayer(const QString &name) = 0;
  // Fills the payer list again.
  virtual void RefreshList() = 0;
  // The chosen payer was deleted: the list forgets it and empties what it showed of it.
  virtual void PayerDeleted() = 0;
};

// The payers and recipients window while it is open; null otherwise.
PayerList *OpenPayerList();

}  // namespace payers_ui
