#pragma once
// What an entry screen hands to its data module: the payer and recipient
// boxes, the keys and the first state line, as typed. Each screen maps its
// own boxes onto these fields by meaning (the W-2 screen's employer name box
// fills Payer, the W-2G winner's boxes fill the recipient fields, ...).
#include <QString>

#include "data/keys.h"

namespace formdata {

struct ScreenValues {
  // Keys: the payer (COMPANY.CompanyID, COMPFEDID of the returns), the
  // recipient within the payer (PersID) and the return's number (ID_CLIENT).
  PayerId CompanyID = 0;
  int PersID = 0;
  QString IDClient;

  // Payer boxes.
  QString FedID;     // the payer's TIN as shown
  QString Payer;     // name
  QString Payer2;    // second name line
  QString Address1;  // street, first line
  QString Address2;  // street, second line
  QString E_CSZ;     // city, state and ZIP in one line
  QString E_Phone;

  // Recipient boxes.
  bool ChkSSN = true;  // the TIN is in SSN form
  QString SSN;         // the TIN as typed: 123-45-6789, 12-3456789 or "APPLIED FOR"
  QString FName, LName, MI, Suffix, Name2;
  QString Address;      // street: both lines joined as the screens show them (W-2: the first line)
  QString EE_Address2;  // the W-2's second street line
  QString CSZ;       // city, state and ZIP in one line
  QString Acct;      // account number

  // State lines (the W-2 keeps two on its first row; the others one).
  QString State1, StateID1, State2, StateID2;
};

}  // namespace formdata
