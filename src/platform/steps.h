#pragma once
// The steps of a long piece of work told as it passes them, for a window
// that names them (platform/stepdialog.h installs the program's). The core
// knows no windows: without a shower installed (a tool, a test) the steps
// go nowhere.
#include <QString>
#include <functional>
#include <memory>
#include <thread>

namespace steps {

// When the work's window comes up: once the work has run a while (a quick
// one never flashes), or at its first step (a work the user has just asked
// for that holds the program until it ends: he sees it has begun).
enum class When { AfterAWhile, AtOnce };

class Shower {
 public:
  virtual ~Shower() = default;
  virtual void begin(const QString &caption, When when) = 0;
  virtual void step(const QString &name) = 0;
  virtual void end() = 0;
  // The work waits on a thread of its own (Shown::waitFor): its window is
  // put on the screen now and keeps every other window from input. False
  // where no window does (none installed, or a test's record).
  virtual bool holdInput() { return false; }
};

// Installs the shower (the program's window at start-up, a test's record);
// nullptr removes it.
void setShower(Shower *shower);

// One piece of work, from its construction to its end: each step named
// reaches the shower installed when the work began.
class Shown {
 public:
  explicit Shown(const QString &caption, When when = When::AfterAWhile);
  ~Shown();
  Shown(const Shown &) = delete;
  Shown &operator=(const Shown &) = delete;
  // Named from the work waited for (waitFor), the step is told on the
  // thread the work was shown on, in order, while the wait lasts.
  void step(const QString &name);
  // Runs work on a thread of its own while this (the windows') thread
  // waits for it in an event loop: the work's window painted and every
  // other window kept from input meanwhile, and the calls put off with
  // afterWaiting run once the wait ends. What work throws is thrown here.
  // work uses nothing of this thread's but step: a database connection it
  // needs it opens itself. Called off the windows' thread (a tool, a
  // worker) it runs work where it stands.
  void waitFor(const std::function<void()> &work);

 private:
  Shower *shower_ = nullptr;
  Shown *outer_ = nullptr;
  std::thread::id owner_;
  std::shared_ptr<bool> alive_;
};

// Shown::waitFor of the work whose window is up (the innermost Shown
// alive); where none is, work runs where it stands: a step of a larger work
// (a compaction within a backup) waits as the work it is part of.
void waitFor(const std::function<void()> &work);

// Runs call now, or, while a work waits (Shown::waitFor), once that wait
// ends, through the event loop: something that could write the database,
// close it or raise a window of its own (the outcome of the database's own
// background check) does not run under a work that holds the program.
void afterWaiting(std::function<void()> call);

// Whether a work waits now.
bool waiting();

}  // namespace steps
