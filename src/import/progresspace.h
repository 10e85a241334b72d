#pragma once
// How often a count told while rows are read reaches the screen: each one
// told repaints the window, which costs more than reading a row, so a
// count goes out at most a few times a second. The first is told at once;
// the caller tells the last one itself when the read ends.
#include <QElapsedTimer>

namespace imports {

class ProgressPace {
 public:
  explicit ProgressPace(qint64 everyMs = 250) : everyMs_(everyMs) {}
  // Whether a count is to be told now.
  bool Due() {
    if (clock_.isValid() && clock_.elapsed() < everyMs_) return false;
    clock_.start();
    return true;
  }

 private:
  qint64 everyMs_;
  QElapsedTimer clock_;
};

}  // namespace imports
