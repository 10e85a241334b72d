/*
 * Keeps one process-wide sink, empty until set, and hands each caption to it.
 */
#include "totals/status.h"

namespace totals {

namespace {
StatusSink &sink() {
  static StatusSink s;
  return s;
}
}  // namespace

void SetStatusSink(StatusSink s) { sink() = std::move(s); }

void ShowStatus(const QString &caption) {
  if (sink()) sink()(caption);
}

}  // namespace totals
