#pragma once
// The screen values a column can take (ScreenValues, formvalues.h).

namespace formtable {

// A value of the screen (ScreenValues) that a column takes.
enum class Source {
  Empty,      // the empty text
  CompanyID,  // number
  PersID,     // number
  IDClient,
  FedID,
  Payer,
  Payer2,
  Address1,
  Address2,
  E_CSZ,
  E_Phone,
  SSN,
  FName,
  LName,
  MI,
  Suffix,
  Name2,
  Address,      // recipient street
  Address2Line, // recipient second street line (W-2)
  StreetLine,   // the street as one line: both lines joined when there is a second
  CSZ,          // recipient city line
  Acct,
  State1,
  StateID1,
  State2,
  StateID2,
  ChkSSN,       // -1 when the SSN box is ticked, else 0
  SsnOn,        // always -1
  NameList,     // the composed list line
  OnlyReturn,   // "1": the number of the one return a type keeps per recipient
};

}  // namespace formtable
