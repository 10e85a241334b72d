#include "forms/formscreen.h"

#include "payees/payeerecord.h"

void FormScreen::startNew(const payees::PayeeRecord &payee, const QString &number) {
  key_ = {payee.PersID, QString()};
  keyTin_ = payee.SSN;
  ShowNew(payee, number);
}
