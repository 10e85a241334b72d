#include "forms/formscreen.h"

#include "payees/payeerecord.h"

void FormScreen::startNew(PayerId payer, const payees::PayeeRecord &payee) {
  payer_ = payer;
  key_ = {payee.PersID, QString()};
  Steps()->SetSSN(payee.SSN);
  Clear();
  SetInfo(payee);
}
