#include "platform/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Never destroyed: a database still open when the process ends (held by a
// static of its own) leaves this list as it closes, after the statics made
// later than it are gone.
std::mutex &keptMutex() {
  static auto *mutex = new std::mutex;
  return *mutex;
}
QStringList &kept() {
  static auto *files = new QStringList;
  return *files;
}

// The journal files the engine keeps beside a database, by their endings.
const char *const kJournalEndings[] = {"-wal", "-shm", "-journal"};

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
};

// The file a name leads to, links followed.
std::optional<FileId> idOf(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

// The same name in the same folder, however the folder is reached: a name
// not made yet is found by it.
bool sameEntry(const QString &a, const QString &b) {
  const QFileInfo ia(a), ib(b);
  if (ia.fileName() != ib.fileName()) return false;
  const auto da = idOf(ia.absolutePath()), db = idOf(ib.absolutePath());
  return da && db && *da == *db;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// True when one reading of the system's list of locks names the file.
bool listedInLocks(const FileId &id) {
  const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  QByteArray text;
  char buffer[16384];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(fd);
  const QByteArray wanted = QByteArray::number(major(id.dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(id.dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(id.ino));
  for (const QByteArray &line : text.split('\n'))
    for (const QByteArray &field : line.simplified().split(' '))
      if (field == wanted) return true;
  return false;
}

// True when some process holds a lock on the file (a database engine holds
// one on every database it has open). Read from the system's list of locks,
// so the file is never opened here: closing a descriptor of a file would drop
// every lock this process holds on it. The system hands the list out a page
// at a time, and an entry can slip between two pages while other processes
// take and drop their locks; a lock not found is therefore looked for again.
bool lockedByAnyone(const FileId &id) {
  for (int reading = 0; reading < 5; ++reading)
    if (listedInLocks(id)) return true;
  return false;
}

// The database a journal file's name belongs to ("x.mdb-wal" -> "x.mdb"), or "".
QString databaseOfJournal(const QString &path) {
  for (const char *ending : kJournalEndings)
    if (path.endsWith(QLatin1String(ending))) return path.chopped(int(std::strlen(ending)));
  return {};
}

}  // namespace

void KeepFromOutputs(const QString &path) {
  std::lock_guard<std::mutex> lock(keptMutex());
  kept() << QFileInfo(path).absoluteFilePath();
}

void ReleaseFromOutputs(const QString &path) {
  std::lock_guard<std::mutex> lock(keptMutex());
  kept().removeOne(QFileInfo(path).absoluteFilePath());
}

std::optional<QString> OutputRefusal(const QString &path) {
  QStringList files;
  {
    std::lock_guard<std::mutex> lock(keptMutex());
    files = kept();
  }
  const std::optional<FileId> target = idOf(path);
  const auto same = [&](const QString &file) {
    if (sameEntry(path, file)) return true;
    if (!target) return false;
    const auto other = idOf(file);
    return other && *other == *target;
  };
  for (const QString &database : files) {
    if (same(database))
      return QStringLiteral("The file %1 is the database %2.").arg(native(path), native(database));
    for (const char *ending : kJournalEndings)
      if (same(database + QLatin1String(ending)))
        return QStringLiteral("The file %1 is a journal file of the database %2.").arg(native(path), native(database));
  }
  if (target && lockedByAnyone(*target))
    return QStringLiteral("The file %1 is in use by another program.").arg(native(path));
  if (const QString database = databaseOfJournal(path); !database.isEmpty())
    if (const auto id = idOf(database); id && lockedByAnyone(*id))
      return QStringLiteral("The file %1 is a journal file of the database %2, which another program has open.")
          .arg(native(path), native(database));
  return std::nullopt;
}

OutputFile::OutputFile(const QString &path) : path_(path) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  file_.close();
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
}

bool OutputFile::open(QString *why) {
  const auto fail = [why](const QString &text) {
    if (why) *why = text;
    return false;
  };
  discard();
  if (const auto refusal = OutputRefusal(path_)) return fail(*refusal);
  struct stat st {};
  const QByteArray name = QFile::encodeName(path_);
  if (::lstat(name.constData(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return fail(QStringLiteral("it is a symbolic link"));
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("it is not a regular file"));
  }
  // Hidden beside the name, so that the rename stays on one disk; made
  // owner-only by its making.
  const QFileInfo info(path_);
  QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  temp_ = QFile::decodeName(pattern);
  if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    const QString error = file_.errorString();
    discard();
    return fail(error);
  }
  return true;
}

bool OutputFile::commit(QString *why) {
  const auto fail = [this, why](const QString &text) {
    if (why) *why = text;
    discard();
    return false;
  };
  if (temp_.isEmpty() || !file_.isOpen()) return fail(QStringLiteral("it was not opened"));
  if (!file_.flush()) return fail(file_.errorString());
  if (::fsync(file_.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  file_.close();
  // A database may have come to the name while the file was written.
  if (const auto refusal = OutputRefusal(path_)) return fail(*refusal);
  if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) != 0)
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  temp_.clear();
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace platform
