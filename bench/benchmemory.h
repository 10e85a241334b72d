#pragma once
// The peak resident memory of a benchmark's process, as the kernel counts
// it; run one benchmark per process (--benchmark_filter) for a peak of its
// own, and reset the mark after a fixture that held much on its own.
#include <malloc.h>

#include <QFile>

// The process' peak resident memory (VmHWM) in MB.
inline double HighWaterMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The peak counts from here.
inline void ResetHighWater() {
  malloc_trim(0);
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
}
