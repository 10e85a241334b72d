#include "platform/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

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
