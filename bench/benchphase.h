#pragma once
// One timed phase of a window benchmark: its wall time and the benchmark
// thread's CPU time, in seconds, with the events it posted handled.

#include <QApplication>
#include <QElapsedTimer>

#include "benchmemory.h"

struct Phase {
  double wall = 0, cpu = 0;
};

template <class Work>
Phase Timed(Work &&work) {
  const SchedTimes before = SchedTimes::Now();
  QElapsedTimer t;
  t.start();
  work();
  QApplication::processEvents();
  return {double(t.nsecsElapsed()) / 1e9, SchedTimes::Now().running - before.running};
}
