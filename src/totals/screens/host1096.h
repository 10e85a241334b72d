#pragma once
// What a transmittal screen (1096, W-3, W-3c) asks of the window around it:
// the work context it reads the work in hand from and tells what it shows
// (the type the 1096 totals, the recipients listed and their counts, which
// the selection window follows), the payer handed to the screen, closing
// the work, the print screen and the help window. The screen's adapter
// provides it.
#include <QString>

#include "data/keys.h"

class WorkContext;

class Host1096 {
 public:
  virtual ~Host1096() = default;

  // The work in hand; null outside the main window.
  virtual WorkContext *Work() const = 0;
  // The payer the selection window handed to the screen; 0: none.
  virtual PayerId PayerKey() const = 0;
  // Ends the work: the selection window closes, and this screen with it
  // (through its Unload).
  virtual void CloseWork() = 0;

  // The print screen and help.
  virtual void ShowPrintScreen() {}
  virtual void ShowHelpTopic(const QString &) {}
};
