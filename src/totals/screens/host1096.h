#pragma once
// What a transmittal screen (1096, W-3, W-3c) reads and sets around it: the
// work in hand (the chosen payer, the type the 1096 totals, the return type
// in work, as the work context holds them), the selection window beside it
// (the type chosen on the 1096, the recipient lists and their counts), the
// print screen and the help window. The screen's adapter provides it.
#include <QString>
#include <QStringList>

#include "data/keys.h"

class Host1096 {
 public:
  virtual ~Host1096() = default;

  // The work in hand, and the selection window.
  virtual PayerId PayerKey() const = 0;     // the chosen payer; 0: none
  virtual QString CompanyName() const = 0;  // the chosen payer as the lists show him; empty: none
  virtual QString TypeLabel() const = 0;    // the form code of the type chosen on the 1096 screen
  virtual void SetTypeLabel(const QString &code) = 0;
  virtual QString FormLabel() const = 0;    // the code of the return type the window works on
  virtual void SetFormLink(const QString &link) = 0;
  virtual QString SortText() const = 0;     // the sort choice ("TIN", "Last Name", ...)
  // The two recipient lists: payees without returns of the type, and with.
  virtual void SetRecipientLists(const QStringList &upper, const QStringList &lower) = 0;
  virtual int RecipientCount(bool lower) const = 0;
  virtual void SetCountCaptions(const QString &upper, const QString &lower) = 0;
  virtual void EnableNewDelete(bool enabled) = 0;
  // The payer box's text ("Select Payer" when the W-3 finds nothing to show).
  virtual void SetPayerText(const QString &) {}
  virtual int SelectionWidth() const = 0;   // pixels; the 1096 screen stands right of it
  // Unloads the selection window, which closes the working windows (this
  // screen through frm1096::Unload1096).
  virtual void UnloadSelection() = 0;

  // The print screen and help.
  virtual void ShowPrintScreen() {}
  virtual void ShowHelpTopic(const QString &) {}
  // After Close: the search window's list flags cleared, the tutorial's first tab.
  virtual void AfterClose() {}
};
