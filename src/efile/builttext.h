#pragma once
// What an e-file text build answers, whichever service the text is for.
#include <QList>
#include <QStringList>

#include "data/keys.h"
#include "data/result.h"
#include "efile/problems.h"

namespace efile {

struct BuiltText {
  result::Result status;  // Refused: the message naming payer, recipient and box
  QList<PayerId> payersBuilt;
  QList<SentReturn> returns;  // the returns the text carries, in its order
  QStringList notices;        // payers left out, and why
  // Refused: every problem found in the selection (status names them
  // all); made or refused, the notices of fields the file leaves blank.
  ProblemList problems;
};

}  // namespace efile
