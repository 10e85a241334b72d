#pragma once
// What every return's save shares: how its values reach the statements and
// how its outcome reaches the screen.
#include <QString>
#include <QVariant>
#include <cmath>

#include "data/dbbatch.h"
#include "data/richconst_text.h"
#include "data/result.h"
#include "data/stored.h"

namespace formdata {

// A text box's value as stored; an amount in the one form every save
// stores it in, without its thousands separators and with two decimals
// ("99" and "99.00" both as "99.00"), whether or not the box laid it out
// before the save. A text that is no amount is kept as it is.
inline QVariant Text(const QString &text) { return stored::Plain(text); }
inline QVariant AmountText(const QString &text) {
  const QString bare = richconst::RemoveCommas(text).trimmed();
  bool ok = false;
  const double value = bare.toDouble(&ok);
  if (bare.isEmpty() || !ok || !std::isfinite(value)) return stored::Plain(richconst::RemoveCommas(text));
  return QString::number(std::round(value * 100.0) / 100.0 + 0.0, 'f', 2);  // + 0.0: no "-0.00"
}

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
