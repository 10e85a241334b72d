#pragma once
// The SSA wage file (EFW2) of chosen payers' W-2s: the employer record RE
// from the payer and its W-3, a wage record RW per W-2 (with its optional
// record RO and state records RS), the totals RT/RU per payer, the
// submitter record RA first and one final record RF last. The records are
// staged in the SSA record tables and written from their twins.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/keys.h"
#include "efile/builttext.h"

namespace efw2 {

using ReturnKey = ::ReturnKey;

struct Request {
  // The payers, in the order of their blocks in the file.
  QList<PayerId> payers;
  // With one payer: only these W-2s (empty: every W-2 not yet e-filed).
  QList<ReturnKey> returns;
};

// What the build answers (see efile::BuiltText), and how many wage
// records (RW lines) the text holds.
struct Build : efile::BuiltText {
  int wageRecords = 0;
};

// Runs the build in the frame every e-file build runs in (see
// efile/buildrun.h): one transaction over the staging tables (the e-file
// tables must be set up), the text written to the device line by line as
// it is made. Nothing is marked e-filed. Anything that would make a
// malformed record (a value wider than its field, a negative amount, a
// missing service setting) refuses the whole build, changes nothing and
// names what is wrong, every problem of the selection listed.
Build BuildEfw2(const Request &request, QIODevice &out);

}  // namespace efw2
