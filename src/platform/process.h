#pragma once
// Programs the program starts and waits for, and waits that keep the
// windows alive.
#include <QString>
#include <QStringList>

namespace platform {

enum class ChildResult {
  Missing,        // no such program file
  FailedToStart,
  Finished,
  TimedOut,       // still running when the time limit passed; left running
};

// Starts the program as a child of this process and waits for that child
// alone to end, processing window events meanwhile, for at most timeoutMs.
// A child still running at the limit is left to run; it is never killed.
ChildResult runChildAndWait(const QString &program, const QStringList &arguments, int timeoutMs);

// Starts a program that goes on by itself; this process does not wait for
// it. False when it could not be started.
bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder);

// True when a process whose executable file name equals name, letter case
// ignored, is running. Only looks; never touches the process.
bool isProcessRunning(const QString &name);

// Asks this user's processes whose executable file name begins with
// namePrefix (letter case ignored) to end, and ends those still running
// after graceMs. Returns how many were asked.
int endProcesses(const QString &namePrefix, int graceMs);
// Processes events until no process named name runs or timeoutMs passed;
// true when none runs.
bool waitUntilEnded(const QString &name, int timeoutMs);
// Returns after at least ms milliseconds, processing window events
// meanwhile; 0 or less returns at once.
void pause(int ms);

}  // namespace platform
