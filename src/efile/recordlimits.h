#pragma once
// The payer's and payee's own texts that an e-file record keeps fewer
// characters of than their screen boxes take: the W-2 wage file's fields
// for streets, cities, names and the contact are shorter than the boxes
// (the paper forms take the whole text). A build refuses a longer text; the
// screens say so while it is typed.
#include <QString>

namespace efile {

struct RecordLimit {
  int width = 0;   // 0: every record takes what the box takes
  QString record;  // "W-2 (SSA)"
};

// column: the payer's stored column in COMPANY ("Address1", "City",
// "CONTACTNAME") or the payee's in PERSON ("FNAME", "ADDRESS1").
RecordLimit PayerTextLimit(const QString &column);
RecordLimit PayeeTextLimit(const QString &column);

}  // namespace efile
