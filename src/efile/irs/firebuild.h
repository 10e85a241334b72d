#pragma once
// The IRS information-return file (FIRE) of one form for chosen payers:
// the transmitter record T first, then per payer its payer record A, a
// payee record B per return, its end-of-payer record C and, for the forms
// of the combined federal/state program, a state-totals record K per
// state; one end-of-transmission record F last. The records are staged in
// the IRS record tables and written from their twins.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/keys.h"
#include "efile/builttext.h"

namespace irs {

using ReturnKey = ::ReturnKey;

struct Request {
  QString form;  // form code: "1098", "1098T", "1099MISC" ...
  // The payers, in the order of their blocks in the file.
  QList<PayerId> payers;
  // With one payer: only these returns (empty: every return to send).
  QList<ReturnKey> returns;
};

using SentReturn = ::SentReturn;

// What the build answers (see efile::BuiltText), and how many payee
// records (B lines) the text holds.
struct Build : efile::BuiltText {
  int payees = 0;
};

// Runs the build in the frame every e-file build runs in (see
// efile/buildrun.h): one transaction over the staging tables (the e-file
// tables must be set up), the text written to the device line by line as
// it is made. Nothing is marked e-filed. Anything that would make a
// malformed record (a value wider than its field, a negative amount, a
// missing service setting) refuses the whole build, changes nothing and
// names what is wrong, every problem of the selection listed.
Build BuildFire(const Request &request, QIODevice &out);

}  // namespace irs
