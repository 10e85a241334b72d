#include "platform/steps.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace steps {

namespace {
Shower *&installed() {
  static Shower *shower = nullptr;
  return shower;
}

// The works waiting now (one within another's wait too), and the calls put
// off until the last of them ends.
struct Waits {
  std::mutex lock;
  int running = 0;
  std::vector<std::function<void()>> putOff;
};
Waits &waits() {
  static Waits w;
  return w;
}

Shown *&innermost() {
  thread_local Shown *shown = nullptr;
  return shown;
}

bool onWindowsThread() {
  const QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// The work on its own thread, and the windows' thread's wait for it, each
// under a name of its own: a profile of the program (bench/goals.sh)
// counts the work beside the step that waits for it, and leaves out the
// wait's painting of the busy window, which lasts as long as the work
// takes on the clock (a profiler's run takes fifty times as long).
__attribute__((noinline)) void waitedInLoop(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags) {
  loop.exec(flags);
}

__attribute__((noinline)) void workWaitedFor(const std::function<void()> &work, std::exception_ptr &thrown) {
  try {
    work();
  } catch (...) {
    thrown = std::current_exception();
  }
}

void post(std::function<void()> call) {
  if (QCoreApplication *app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
  else
    call();
}

}  // namespace

void setShower(Shower *shower) { installed() = shower; }

Shown::Shown(const QString &caption, When when)
    : shower_(installed()), outer_(innermost()), owner_(std::this_thread::get_id()), alive_(std::make_shared<bool>(true)) {
  innermost() = this;
  if (shower_) shower_->begin(caption, when);
}

Shown::~Shown() {
  *alive_ = false;
  innermost() = outer_;
  if (shower_) shower_->end();
}

void Shown::step(const QString &name) {
  if (!shower_) return;
  QCoreApplication *app = QCoreApplication::instance();
  if (std::this_thread::get_id() != owner_ && app && app->thread() != QThread::currentThread()) {
    // From the work waited for: the windows' thread, which runs its events
    // until the work ends, tells it (a step still on its way once the work
    // is shown no more is dropped).
    QMetaObject::invokeMethod(app, [this, alive = alive_, name] {
      if (*alive) step(name);
    }, Qt::QueuedConnection);
    return;
  }
  shower_->step(name);
}

void Shown::waitFor(const std::function<void()> &work) {
  if (!onWindowsThread()) {
    work();
    return;
  }
  // Where no window keeps the others from input, what the user does
  // waits in its queue until the work is done.
  const bool held = shower_ && shower_->holdInput();
  {
    const std::lock_guard guard(waits().lock);
    ++waits().running;
  }
  // The work allocates from a heap of its own thread: what this thread's
  // heap holds free (the windows a Backup closed) goes back to the system
  // first, so the work's pages do not come on top of it.
  malloc_trim(0);
  std::exception_ptr thrown;
  {
    QEventLoop loop;
    std::thread worker([&] {
      workWaitedFor(work, thrown);
      QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    waitedInLoop(loop, held ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // The loop ends early only where the program is quitting: the work
    // still ends before anything it uses goes.
    worker.join();
  }
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard guard(waits().lock);
    if (--waits().running == 0) due.swap(waits().putOff);
  }
  for (auto &call : due) post(std::move(call));
  if (thrown) std::rethrow_exception(thrown);
}

void waitFor(const std::function<void()> &work) {
  if (Shown *shown = onWindowsThread() ? innermost() : nullptr)
    shown->waitFor(work);
  else
    work();
}

void afterWaiting(std::function<void()> call) {
  {
    const std::lock_guard guard(waits().lock);
    if (waits().running > 0) {
      waits().putOff.push_back(std::move(call));
      return;
    }
  }
  call();
}

bool waiting() {
  const std::lock_guard guard(waits().lock);
  return waits().running > 0;
}

}  // namespace steps
