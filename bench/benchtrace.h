#pragma once
// The calling thread's CPU over each statement of a trace (TRACE_SQL), from
// its first step to its end: a statement run while another's rows are read
// is counted in both.
#include <sqlite3.h>
#include <time.h>

#include <map>

// The CPU the calling thread has run, in milliseconds.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// For a trace callback told SQLITE_TRACE_STMT and SQLITE_TRACE_PROFILE: at
// a statement's start marks the thread's CPU and gives -1; at its end gives
// the CPU since (0 where its start was not seen).
inline double StatementCpuMs(unsigned type, void *statement) {
  static std::map<void *, double> started;
  const double now = ThreadCpuMs();
  if (type == SQLITE_TRACE_STMT) {
    started.emplace(statement, now);
    return -1;
  }
  const auto at = started.find(statement);
  if (at == started.end()) return 0;
  const double cpu = now - at->second;
  started.erase(at);
  return cpu;
}
