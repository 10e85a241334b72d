#pragma once
// What every return's save shares: how its values reach the statements and
// how its outcome reaches the screen.
#include <QString>
#include <QVariant>

#include "data/dbbatch.h"
#include "data/richconst_text.h"
#include "data/result.h"
#include "data/stored.h"

namespace formdata {

// A text box's value as stored; an amount without its thousands separators.
inline QVariant Text(const QString &text) { return stored::Plain(text); }
inline QVariant AmountText(const QString &text) { return stored::Plain(richconst::RemoveCommas(text)); }

inline result::Result NotSaved(const QString &message, result::Status status = result::Status::Failed) {
  result::Result r;
  r.status = status;
  r.message = message;
  return r;
}

// Keeps the batch's work and answers Ok, or answers the failure with the
// form's own message.
inline result::Result Outcome(DBBatch &batch, const QString &notSaved,
                              result::Status onFailure = result::Status::Failed) {
  if (batch.Commit()) return result::Result::Done();
  return NotSaved(notSaved, onFailure);
}

}  // namespace formdata
