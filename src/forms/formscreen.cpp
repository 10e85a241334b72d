#include "forms/formscreen.h"

#include "payees/payeerecord.h"

void FormScreen::startNew(const payees::PayeeRecord &payee) {
  key_ = {payee.PersID, QString()};
  Steps()->SetSSN(payee.SSN);
  Clear();
  SetInfo(payee);
}
