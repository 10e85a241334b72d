#pragma once
// The peak resident memory of a benchmark's process, as the kernel counts
// it; run one benchmark per process (--benchmark_filter) for a peak of its
// own, and reset the mark after a fixture that held much on its own.
#include <malloc.h>
#include <sys/resource.h>

#include <QFile>

// The process' peak resident memory (VmHWM) in MB.
inline double HighWaterMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The process' resident memory now (VmRSS) in MB.
inline double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// One count of the process's reads and writes so far (/proc/self/io), in MB.
inline double ProcessIoMb(const QByteArray &field) {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : io.readAll().split('\n'))
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().toDouble() / 1e6;
  return 0;
}

// The bytes the process has handed to write calls so far (files and
// journals alike), in MB: what a pass writes, whatever the machine's load.
inline double WrittenMb() { return ProcessIoMb("wchar"); }

// The bytes the process has taken from read calls so far, in MB.
inline double ReadMb() { return ProcessIoMb("rchar"); }

// The peak counts from here.
inline void ResetHighWater() {
  malloc_trim(0);
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
}

// The calling thread's time on a CPU and waiting for one (a run queue), in
// seconds, as the kernel counts them: a pass whose wall time is well over
// its CPU time waited for a CPU (a loaded machine) when `waiting` makes up
// the difference, and was blocked (on disk or a lock) when it does not.
struct SchedTimes {
  double running = 0, waiting = 0;
  static SchedTimes Now() {
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    SchedTimes t;
    if (!stat.open(QIODevice::ReadOnly)) return t;
    const QList<QByteArray> f = stat.readAll().trimmed().split(' ');
    t.running = f.value(0).toDouble() / 1e9;
    t.waiting = f.value(1).toDouble() / 1e9;
    return t;
  }
};

// The calling thread's user and system time and the page faults it took,
// as getrusage counts them: a pass whose CPU time varies at the same
// instructions shows here whether the kernel's work (first touches of new
// memory, each page zeroed) or its own moved.
struct ThreadUsage {
  double user = 0, sys = 0;
  long minorFaults = 0, majorFaults = 0, involuntary = 0;
  static ThreadUsage Now() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6, u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6, u.ru_minflt,
            u.ru_majflt, u.ru_nivcsw};
  }
  ThreadUsage since(const ThreadUsage &b) const {
    return {user - b.user, sys - b.sys, minorFaults - b.minorFaults, majorFaults - b.majorFaults,
            involuntary - b.involuntary};
  }
};
