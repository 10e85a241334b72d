/*
 * Starts the helper as a child process, cuts its standard output into length-prefixed messages and
 * hands each to the sink once it is whole. Run is a thin layer over RunRaw that puts a data stream
 * on the fields. The loop blocks the calling thread until the end message, a failure or a limit.
 * Messages handed over before a failure are not taken back, so a caller must check ok() before it
 * relies on them.
 */
#include "platform/filereader/client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <csignal>

namespace filereader {

namespace {

// An empty path stands for the default, so setting one brings back the program beside this one.
QString &helperSlot() {
  static QString path;
  return path;
}

int &silenceSlot() {
  static int ms = 30000;
  return ms;
}

// The defaults of Answer stay, not whole and Unreadable, so ok() is false.
Answer failed(const QString &why) {
  Answer a;
  a.message = why;
  return a;
}

// Why the helper ended with no answer's end: a signal (its limits of time
// and memory stop it so, as does a fault reading the file) or its own end.
QString stoppedWhy(const QProcess &p) {
  if (p.exitStatus() == QProcess::CrashExit) {
    // A crashed process's exit code is the signal that ended it.
    if (p.exitCode() == SIGXCPU)
      return QStringLiteral("The file reader was stopped before its answer was complete: reading the file took longer "
                            "than the reader may take.");
    // A process at its hard limit of processor time and one picked by the out-of-memory killer
    // both end by SIGKILL, so the text names both causes.
    if (p.exitCode() == SIGKILL)
      return QStringLiteral("The file reader was stopped by the system before its answer was complete: the file took "
                            "more time or memory than the reader may take.");
    return QStringLiteral("The file reader failed on the file before its answer was complete: the file is damaged, or "
                          "too large for the memory the reader may take.");
  }
  return QStringLiteral("The file reader stopped before its answer was complete.");
}

void stop(QProcess &p) {
  if (p.state() == QProcess::NotRunning) return;
  p.kill();
  p.waitForFinished(5000);
}

}  // namespace

QString HelperProgram() {
  if (!helperSlot().isEmpty()) return helperSlot();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/vantrel-filereader");
}

void SetHelperProgram(const QString &path) { helperSlot() = path; }
int SilenceLimit() { return silenceSlot(); }
void SetSilenceLimit(int ms) { silenceSlot() = ms; }

Answer Run(const QStringList &arguments, const MessageSink &sink) {
  return RunRaw(arguments, [&](Kind kind, QByteArrayView fields) {
    if (!sink) return;
    // The bytes are shared, not copied: a sink must copy what it wants to keep after the call.
    const QByteArray bytes = QByteArray::fromRawData(fields.data(), fields.size());
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    sink(kind, in);
  });
}

Answer RunRaw(const QStringList &arguments, const RawMessageSink &sink) {
  const QString program = HelperProgram();
  if (!QFileInfo(program).isExecutable()) return failed(QStringLiteral("The file reader %1 is missing.").arg(program));
  QProcess p;
  p.setProgram(program);
  p.setArguments(arguments);
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(10000)) return failed(QStringLiteral("The file reader could not be started."));

  QByteArray buffer;
  qsizetype at = 0;  // start of the first message not yet taken
  qint64 received = 0;
  for (;;) {
    // Every whole message in the buffer.
    while (buffer.size() - at >= 4) {
      // A message is four bytes of big-endian length, then the body, whose first byte is the kind.
      // With 10 bytes waiting and a length of 9, only 6 of the body are there, so the loop breaks
      // to read more.
      const quint32 length = qFromBigEndian<quint32>(buffer.constData() + at);
      // A length of zero would leave no kind to read; one too large is refused before the buffer
      // grows for it.
      if (length == 0 || length > kMaxMessage) {
        stop(p);
        return failed(QStringLiteral("The file reader's answer cannot be read."));
      }
      if (buffer.size() - at - 4 < qsizetype(length)) break;
      // The body points into the buffer, which must not change until the sink returns; it is
      // trimmed and extended only after this inner loop.
      const QByteArray body = QByteArray::fromRawData(buffer.constData() + at + 4, length);
      at += 4 + qsizetype(length);
      const quint8 kind = quint8(body[0]);
      if (kind == End) {
        QDataStream in(body);
        in.setVersion(QDataStream::Qt_6_0);
        in.skipRawData(1);
        Answer a;
        quint8 status = Unreadable;
        in >> status >> a.message;
        // An end whose fields are cut short leaves the stream in error, so the answer does not
        // count as whole.
        a.whole = in.status() == QDataStream::Ok;
        a.status = status <= NotFound ? Status(status) : Unreadable;
        p.closeReadChannel(QProcess::StandardOutput);
        if (!p.waitForFinished(2000)) stop(p);
        return a;
      }
      if (sink) sink(Kind(kind), QByteArrayView(body).sliced(1));
    }
    // The part already taken is dropped once it is half the buffer, so little is moved: at 600 of
    // 1000 bytes 400 move, at 100 nothing does yet.
    if (at > 0 && at >= buffer.size() / 2) {
      buffer.remove(0, at);
      at = 0;
    }
    // The helper may exit with its end message still unread, so its exit counts as a failure only
    // when no bytes are left.
    if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0) return failed(stoppedWhy(p));
    if (p.bytesAvailable() == 0 && !p.waitForReadyRead(SilenceLimit())) {
      // The wait also fails when the helper exits; only one still running was silent.
      if (p.state() != QProcess::NotRunning) {
        stop(p);
        return failed(QStringLiteral("The file reader did not answer within %1 seconds.").arg(SilenceLimit() / 1000));
      }
    }
    const QByteArray more = p.readAllStandardOutput();
    // The total counts messages already handed over, not just what the buffer holds.
    received += more.size();
    if (received > kMaxAnswer) {
      stop(p);
      return failed(QStringLiteral("The file holds more than can be read."));
    }
    buffer += more;
  }
}

}  // namespace filereader
