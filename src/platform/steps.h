#pragma once
// The steps of a long piece of work told as it passes them, for a window
// that names them (platform/stepdialog.h installs the program's). The core
// knows no windows: without a shower installed (a tool, a test) the steps
// go nowhere.
#include <QString>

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
  void step(const QString &name);

 private:
  Shower *shower_ = nullptr;
};

}  // namespace steps
