#include "selection/selectionseams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include "data/globals.h"
#include "forms/formscreen.h"

namespace selection {

Hooks &hooks() {
  static Hooks h;
  return h;
}

void ResetHooks() { hooks() = Hooks{}; }

void Yield() { QCoreApplication::processEvents(); }

void Pause(int ms) {
  if (hooks().pause) {
    hooks().pause(ms);
    return;
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QThread::msleep(1);
    QCoreApplication::processEvents();
  }
}

}  // namespace selection
