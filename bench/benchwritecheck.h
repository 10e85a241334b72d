#pragma once
// Every benchmark of a path the program runs runs it under the write check
// the program holds its whole run to (app::InstallWriteCheck), so that its
// figures are the program's own. BENCH_WRITECHECK=off leaves the check out,
// to price it in paired rounds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "app/writecheck.h"

namespace bench {

inline void InstallProgramWriteCheck() {
  if (const char *v = std::getenv("BENCH_WRITECHECK"); v && std::strcmp(v, "off") == 0) return;
  app::InstallWriteCheck();
}

// The benchmarks named on the command line, under the check.
inline int RunUnderWriteCheck(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  InstallProgramWriteCheck();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
