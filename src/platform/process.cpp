#include "platform/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

ChildResult runChildAndWait(const QString &program, const QStringList &arguments, int timeoutMs) {
  if (!QFileInfo(program).isFile()) return ChildResult::Missing;
  auto *child = new QProcess;
  child->setProgram(program);
  child->setArguments(arguments);
  child->setWorkingDirectory(QFileInfo(program).absolutePath());
  child->setStandardOutputFile(QProcess::nullDevice());
  child->setStandardErrorFile(QProcess::nullDevice());
  child->start();
  if (!child->waitForStarted(10000)) {
    delete child;
    return ChildResult::FailedToStart;
  }
  QElapsedTimer clock;
  clock.start();
  while (child->state() != QProcess::NotRunning) {
    if (clock.elapsed() >= timeoutMs) {
      // Destroying a QProcess ends its child; the object is let go instead,
      // so the child finishes its work on its own.
      child->disconnect();
      return ChildResult::TimedOut;
    }
    // The child may run for minutes: the caller goes on answering its events meanwhile.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    child->waitForFinished(10);
  }
  delete child;
  return ChildResult::Finished;
}

bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) {
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool isProcessRunning(const QString &name) {
  const QDir proc(QStringLiteral("/proc"));
  const QStringList ids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &id : ids) {
    bool numeric = false;
    id.toLongLong(&numeric);
    if (!numeric) continue;
    QString exe = QFileInfo(proc.filePath(id + QStringLiteral("/exe"))).symLinkTarget();
    if (exe.isEmpty()) {
      QFile cmdline(proc.filePath(id + QStringLiteral("/cmdline")));
      if (!cmdline.open(QIODevice::ReadOnly)) continue;
      exe = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
    }
    if (exe.isEmpty()) continue;
    const QString base = QFileInfo(exe).fileName();
    if (base.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

namespace {

// This user's processes whose executable name begins with prefix.
std::vector<pid_t> processesNamed(const QString &prefix) {
  std::vector<pid_t> found;
  const QDir proc(QStringLiteral("/proc"));
  for (const QString &id : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const pid_t pid = pid_t(id.toLongLong(&numeric));
    if (!numeric || pid == ::getpid()) continue;
    struct stat st {};
    if (::stat(QFile::encodeName(proc.filePath(id)).constData(), &st) != 0 || st.st_uid != ::getuid()) continue;
    QString exe = QFileInfo(proc.filePath(id + QStringLiteral("/exe"))).symLinkTarget();
    if (exe.isEmpty()) {
      QFile cmdline(proc.filePath(id + QStringLiteral("/cmdline")));
      if (!cmdline.open(QIODevice::ReadOnly)) continue;
      exe = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
    }
    if (!exe.isEmpty() && QFileInfo(exe).fileName().startsWith(prefix, Qt::CaseInsensitive)) found.push_back(pid);
  }
  return found;
}

}  // namespace

int endProcesses(const QString &namePrefix, int graceMs) {
  const std::vector<pid_t> asked = processesNamed(namePrefix);
  for (pid_t pid : asked) ::kill(pid, SIGTERM);
  QElapsedTimer clock;
  clock.start();
  while (!processesNamed(namePrefix).empty() && clock.elapsed() < graceMs) pause(20);
  for (pid_t pid : processesNamed(namePrefix)) ::kill(pid, SIGKILL);
  return int(asked.size());
}

bool waitUntilEnded(const QString &name, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (isProcessRunning(name)) {
    if (clock.elapsed() >= timeoutMs) return false;
    pause(20);
  }
  return true;
}

void pause(int ms) {
  if (ms <= 0) return;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QThread::msleep(1);
    QCoreApplication::processEvents();
  }
}

}  // namespace platform
