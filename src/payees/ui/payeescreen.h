#pragma once
// Opening the payee screen. Its two openers are the payers and recipients
// screen (a payee of the payer chosen there, or a new one) and the payee
// boxes of every entry screen (the recipient chosen in the selection
// window, or a new one). The screen is modal: the call returns when it has
// closed. What the opener must do after a change travels as callbacks.
#include <QString>
#include <functional>

#include "data/keys.h"

class QWidget;

namespace payees_ui {

enum class PayeeScreenOpener {
  PayersAndRecipients,  // the payers and recipients screen
  EntryScreen,          // a payee box of an entry screen, beside the selection window
};

// The boxes of a new payee that a key typed on an entry screen goes on into.
enum class PayeeBox { Tin, FirstName, LastName };

struct PayeeScreenRequest {
  PayeeScreenOpener opener = PayeeScreenOpener::PayersAndRecipients;
  PayerId companyId = 0;       // the payer
  bool newRecord = false;  // "Add Recipient": an empty screen for a new payee of the payer
  int persId = 0;          // edit: the payee (entry screen: the return's own; 0 for a recipient of
                           // last year's pool, who is no payee of the payer yet)
  QString tin;             // entry screen, edit: the recipient's TIN shown; it finds the recipient of
                           // last year's pool, never a payee whose number is known
  QString formCode;        // entry screen: the selection window's return type ("W2", "1099MISC" ...)
  // Entry screen, new payee: the character whose key, typed into the entry
  // screen's box, opened the screen; it goes into the same box here, and
  // what is typed next follows it.
  QString firstKey;
  PayeeBox firstKeyBox = PayeeBox::Tin;
  // Payers and recipients screen: the payer's payees changed (added, saved
  // or deleted); reload the recipient list.
  std::function<void()> recipientsChanged;
  // Entry screen: the payee was saved and the screen is closing; refill the
  // recipient lists and select the payee saved (which reloads the entry
  // screen): persId picks him out where another payee shares his TIN.
  // kSeveralShareTin: no payee was saved, the user is to pick one of the
  // payer's payees of the TIN for the return begun.
  std::function<void(const QString &tin, int persId)> savedFromEntryScreen;
};

inline constexpr int kSeveralShareTin = -1;

// Shows the payee screen modally as its openers do: sets the program-wide
// opening flags, the mode and the caption ("Add Recipient" or "Edit
// Recipient"), and returns when the screen has closed.
void ShowPayeeScreen(const PayeeScreenRequest &request, QWidget *parent = nullptr);

// The payers and recipients screen's two commands: "Add Recipients
// Manually" (persId 0) and the recipient's "View/Edit" (persId of the
// payee). recipientsChanged runs after every change of the payer's payees.
void OpenPayeeScreen(PayerId companyId, int persId = 0, std::function<void()> recipientsChanged = {},
                     QWidget *parent = nullptr);

}  // namespace payees_ui
