#include "platform/outputfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/drives.h"
#include "platform/settings.h"
#include "platform/ziparchive.h"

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

// The room tests give every output; below zero, the disk's own.
std::atomic<qint64> g_room{-1};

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

bool isWorkbook(const QString &path, int fd, const QByteArray &head);

// Why the regular file at path is not one an output of the kind takes the
// place of, or nothing. Only a file no process holds locked is read here.
std::optional<QString> notOfKind(const QString &path, OutputKind kind, qint64 size) {
  if (kind == OutputKind::Database)
    return QStringLiteral("The file %1 already exists; a database copy takes the place of no file.").arg(native(path));
  if (size == 0) return std::nullopt;  // nothing in it to lose
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return QStringLiteral("The file %1 cannot be read: %2.").arg(native(path), QString::fromLocal8Bit(std::strerror(errno)));
  QByteArray head(4096, Qt::Uninitialized);
  const ssize_t n = ::read(fd, head.data(), size_t(head.size()));
  head.resize(n > 0 ? n : 0);
  std::optional<QString> refusal;
  switch (kind) {
    case OutputKind::Pdf:
      if (!head.left(1024).contains("%PDF-"))
        refusal = QStringLiteral("The file %1 is not a PDF document; only a PDF is replaced by one.").arg(native(path));
      break;
    case OutputKind::Workbook:
      if (!isWorkbook(path, fd, head))
        refusal = QStringLiteral("The file %1 is not a workbook; only a workbook is replaced by one.").arg(native(path));
      break;
    case OutputKind::Text: {
      bool binary = head.contains('\0');
      QByteArray more(1 << 16, Qt::Uninitialized);
      for (ssize_t m; !binary && (m = ::read(fd, more.data(), size_t(more.size()))) > 0;)
        binary = std::memchr(more.constData(), 0, size_t(m)) != nullptr;
      if (binary)
        refusal = QStringLiteral("The file %1 is not a text file; only a text file is replaced by one.").arg(native(path));
      break;
    }
    case OutputKind::Database:
      break;
  }
  ::close(fd);
  return refusal;
}

QString writeFailure(const QString &path, int error) { return OutputWriteFailure(path, error); }

// The settings store the part files are listed in; empty: none.
QString &partsApp() {
  static auto *app = new QString;
  return *app;
}
QString listingApp() {
  std::lock_guard<std::mutex> lock(keptMutex());
  return partsApp();
}
QString partsSection() { return QStringLiteral("OutputParts"); }

// A part file's key in the list: the process that made it and the part
// file's own ending ("4711-aB3xYz").
QString partKey(const QString &part) {
  return QString::number(::getpid()) + QLatin1Char('-') + part.right(6);
}

// The names of the streams in a compound-document file's directory (a
// legacy workbook keeps its sheets in "Workbook" or "Book", a Word
// document in "WordDocument"); empty when the file is not one or its
// directory cannot be followed within the first sectors the header lists.
QStringList compoundStreams(int fd) {
  QByteArray header(512, Qt::Uninitialized);
  if (::pread(fd, header.data(), 512, 0) != 512 || !header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return {};
  const auto u16 = [](const QByteArray &b, int at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); };
  const auto u32 = [&](const QByteArray &b, int at) { return quint32(u16(b, at) | quint32(u16(b, at + 2)) << 16); };
  const int shift = u16(header, 0x1E);
  if (shift != 9 && shift != 12) return {};
  const qint64 sector = qint64(1) << shift;
  QByteArray block(int(sector), Qt::Uninitialized);
  const auto read = [&](quint32 at) { return ::pread(fd, block.data(), size_t(sector), (qint64(at) + 1) * sector) == sector; };
  // The next sector of a chain, from the allocation table the header's
  // first 109 entries reach.
  const quint32 perSector = quint32(sector / 4);
  const auto next = [&](quint32 at) -> std::optional<quint32> {
    const quint32 table = at / perSector;
    if (table >= 109 || !read(u32(header, 0x4C + int(table) * 4))) return std::nullopt;
    return u32(block, int(at % perSector) * 4);
  };
  QStringList names;
  quint32 at = u32(header, 0x30);
  for (int sectors = 0; at < 0xFFFFFFFA && sectors < 256; ++sectors) {
    if (!read(at)) return {};
    for (int entry = 0; entry + 128 <= int(sector); entry += 128) {
      const int bytes = std::min<int>(u16(block, entry + 0x40), 64);
      if (bytes < 2) continue;
      names << QString::fromUtf16(reinterpret_cast<const char16_t *>(block.constData() + entry), bytes / 2 - 1);
    }
    const auto following = next(at);
    if (!following) return {};
    at = *following;
  }
  return names;
}

// True when the file is a workbook: an .xlsx-family package whose content
// types name a workbook, an .ods package, or a legacy workbook. Another
// package (a Word or PowerPoint document) or compound file is not one.
bool isWorkbook(const QString &path, int fd, const QByteArray &head) {
  if (!head.startsWith("PK\x03\x04")) {
    const QStringList streams = compoundStreams(fd);
    return streams.contains(QStringLiteral("Workbook")) || streams.contains(QStringLiteral("Book"));
  }
  try {
    sheet::ZipArchive zip(path);
    // The start of an entry: a few pieces hold what is looked for.
    const auto start = [&zip](const QString &name) {
      QByteArray text;
      const auto entry = zip.Open(name, sheet::ZipArchive::Use::Streamed);
      for (QByteArray piece; text.size() < (1 << 20) && !(piece = entry->Next()).isEmpty();) text += piece;
      return text;
    };
    if (zip.Has(QStringLiteral("mimetype")))
      return start(QStringLiteral("mimetype")).startsWith("application/vnd.oasis.opendocument.spreadsheet");
    if (!zip.Has(QStringLiteral("[Content_Types].xml"))) return false;
    static const QRegularExpression workbookPart(QStringLiteral(
        R"(ContentType\s*=\s*["']application/vnd\.(openxmlformats-officedocument\.spreadsheetml|ms-excel)\.[^"']*main)"));
    return workbookPart.match(QString::fromUtf8(start(QStringLiteral("[Content_Types].xml")))).hasMatch();
  } catch (const sheet::ZipError &) {
    return false;
  }
}

}  // namespace

void ListOutputPartsIn(const QString &appName) {
  std::lock_guard<std::mutex> lock(keptMutex());
  partsApp() = appName;
}

int RemoveLeftOutputParts() {
  const QString app = listingApp();
  if (app.isEmpty()) return 0;
  static const QRegularExpression key(QStringLiteral("^([0-9]+)-([A-Za-z0-9]{6})$"));
  int removed = 0;
  for (const QString &k : settingKeys(app, partsSection())) {
    const auto m = key.match(k);
    const pid_t pid = m.hasMatch() ? pid_t(m.captured(1).toLongLong()) : 0;
    // Still being written by a running copy or tool: left to it.
    if (pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    const QString part = getSetting(app, partsSection(), k);
    const QFileInfo info(part);
    struct stat st {};
    // Only a part file the road made: hidden, its own ending, a regular file.
    if (m.hasMatch() && info.fileName().startsWith(QLatin1Char('.')) &&
        info.fileName().endsWith(QLatin1Char('.') + m.captured(2)) &&
        ::lstat(QFile::encodeName(part).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::unlink(QFile::encodeName(part).constData()) == 0)
      ++removed;
    deleteSetting(app, partsSection(), k);
  }
  return removed;
}

int StartListingOutputParts(const QString &appName) {
  ListOutputPartsIn(appName);
  return RemoveLeftOutputParts();
}

void KeepFromOutputs(const QString &path) {
  std::lock_guard<std::mutex> lock(keptMutex());
  kept() << QFileInfo(path).absoluteFilePath();
}

void ReleaseFromOutputs(const QString &path) {
  std::lock_guard<std::mutex> lock(keptMutex());
  kept().removeOne(QFileInfo(path).absoluteFilePath());
}

std::optional<QString> OutputRefusal(const QString &path, OutputKind kind) {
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
  // A database open in WAL mode anywhere holds a lock on its shared memory
  // for as long as it is open, whatever becomes of the locks on the file.
  const auto lockedWithShm = [](const QString &file, const std::optional<FileId> &id) {
    if (id && lockedByAnyone(*id)) return true;
    const auto shm = idOf(file + QStringLiteral("-shm"));
    return shm && lockedByAnyone(*shm);
  };
  if (target && lockedWithShm(path, target))
    return QStringLiteral("The file %1 is in use by another program.").arg(native(path));
  if (const QString database = databaseOfJournal(path); !database.isEmpty())
    if (lockedWithShm(database, idOf(database)))
      return QStringLiteral("The file %1 is a journal file of the database %2, which another program has open.")
          .arg(native(path), native(database));
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) return std::nullopt;  // a new name
  if (S_ISLNK(st.st_mode))
    return QStringLiteral("The file %1 is a symbolic link; nothing is written through one.").arg(native(path));
  if (S_ISDIR(st.st_mode)) return QStringLiteral("%1 is a folder, not a file.").arg(native(path));
  if (!S_ISREG(st.st_mode)) return QStringLiteral("The file %1 is not a regular file.").arg(native(path));
  if (!(st.st_mode & S_IWUSR) || ::access(name.constData(), W_OK) != 0)
    return QStringLiteral("The file %1 is read-only.").arg(native(path));
  return notOfKind(path, kind, qint64(st.st_size));
}

// Writes go to the file in large pieces; the first failure is kept, and
// every write after it fails too.
class OutputFile::Device : public QIODevice {
 public:
  Device(int fd, const QString &path) : fd_(fd), path_(path) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  ~Device() override { closeFile(); }
  bool isSequential() const override { return true; }
  int error() const { return error_; }
  int fd() const { return fd_; }

  bool flushHeld() {
    qsizetype at = 0;
    while (!error_ && at < held_.size()) {
      qsizetype piece = held_.size() - at;
      const qint64 room = g_room.load();
      if (room >= 0 && written_ + piece > room) piece = qsizetype(std::max<qint64>(0, room - written_));
      if (piece == 0) {
        error_ = ENOSPC;
        break;
      }
      const ssize_t n = ::write(fd_, held_.constData() + at, size_t(piece));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : ENOSPC;
        break;
      }
      at += n;
      written_ += n;
    }
    held_.clear();
    // Told in the program's words: "the disk is full".
    if (error_) {
      const QString cause = writeFailureCause(path_, error_);
      setErrorString(cause.isEmpty() ? QString::fromLocal8Bit(std::strerror(error_)) : cause);
    }
    return !error_;
  }

  void closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    QIODevice::close();
  }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override {
    if (error_ || fd_ < 0) return -1;
    held_.append(data, qsizetype(size));
    if (held_.size() >= kPiece && !flushHeld()) return -1;
    return size;
  }

 private:
  static constexpr qsizetype kPiece = 1 << 16;
  int fd_;
  QString path_;
  int error_ = 0;
  qint64 written_ = 0;
  QByteArray held_;
};

OutputFile::OutputFile(const QString &path, OutputKind kind) : path_(path), kind_(kind) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  device_.reset();
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
  unlist();
}

void OutputFile::unlist() {
  if (listedAs_.isEmpty()) return;
  deleteSetting(listingApp(), partsSection(), listedAs_);
  listedAs_.clear();
}

bool OutputFile::fail(int error, QString *why) {
  if (why) *why = writeFailure(path_, error);
  discard();
  return false;
}

bool OutputFile::open(QString *why) {
  discard();
  if (const auto refusal = OutputRefusal(path_, kind_)) {
    if (why) *why = *refusal;
    return false;
  }
  // Hidden beside the name, so that the rename stays on one disk; made
  // owner-only by its making.
  const QFileInfo info(path_);
  QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno, why);
  temp_ = QFile::decodeName(pattern);
  if (const QString app = listingApp(); !app.isEmpty()) {
    listedAs_ = partKey(temp_);
    saveSetting(app, partsSection(), listedAs_, temp_);
  }
  device_ = std::make_unique<Device>(fd, path_);
  return true;
}

QIODevice &OutputFile::device() {
  if (!device_) device_ = std::make_unique<Device>(-1, path_);  // not opened: takes nothing
  return *device_;
}

QString OutputFile::partPath() const { return temp_; }

bool OutputFile::flush(QString *why) {
  if (!device_ || device_->fd() < 0) {
    if (why) *why = QStringLiteral("The file %1 was not opened for writing.").arg(native(path_));
    return false;
  }
  if (device_->flushHeld()) return true;
  if (why) *why = writeFailure(path_, device_->error());
  return false;
}

bool OutputFile::commit(QString *why) {
  if (temp_.isEmpty() || !device_ || device_->fd() < 0) {
    if (why) *why = QStringLiteral("The file %1 was not opened for writing.").arg(native(path_));
    discard();
    return false;
  }
  if (!device_->flushHeld()) return fail(device_->error(), why);
  // What a writer wrote by the name is measured as the disk would have.
  struct stat st {};
  if (::fstat(device_->fd(), &st) != 0) return fail(errno, why);
  if (const qint64 room = g_room.load(); room >= 0 && qint64(st.st_size) > room) return fail(ENOSPC, why);
  if (::fsync(device_->fd()) != 0) return fail(errno, why);
  if (::close(device_->fd()) != 0) {
    const int error = errno;
    device_.reset();
    return fail(error, why);
  }
  device_.reset();
  // A database may have come to the name while the file was written.
  if (const auto refusal = OutputRefusal(path_, kind_)) {
    if (why) *why = *refusal;
    discard();
    return false;
  }
  const QByteArray from = QFile::encodeName(temp_), to = QFile::encodeName(path_);
  if (kind_ == OutputKind::Database) {
    // Takes no file's place, even one that came to the name just now.
    if (::link(from.constData(), to.constData()) != 0) {
      const int error = errno;
      if (error == EEXIST) {
        if (why) *why = *notOfKind(path_, kind_, 0);
        discard();
        return false;
      }
      return fail(error, why);
    }
    ::unlink(from.constData());
  } else if (::rename(from.constData(), to.constData()) != 0) {
    return fail(errno, why);
  }
  temp_.clear();
  unlist();
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool WriteOutput(const QString &path, OutputKind kind, const QByteArray &data, QString *why) {
  OutputFile out(path, kind);
  if (!out.open(why)) return false;
  out.device().write(data);
  return out.commit(why);
}

bool CopyInto(OutputFile &out, const QString &source, QString *why) {
  const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = QStringLiteral("The file %1 cannot be read: %2.").arg(native(source), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  QByteArray block(1 << 20, Qt::Uninitialized);
  ssize_t n = 0;
  while ((n = ::read(fd, block.data(), size_t(block.size()))) > 0 || (n < 0 && errno == EINTR))
    if (n > 0 && out.device().write(block.constData(), n) != n) break;
  const int readError = n < 0 ? errno : 0;
  ::close(fd);
  if (readError) {
    if (why) *why = QStringLiteral("The file %1 cannot be read: %2.").arg(native(source), QString::fromLocal8Bit(std::strerror(readError)));
    return false;
  }
  return out.flush(why);
}

QString OutputWriteFailure(const QString &path, int systemError, const QString &writerSays) {
  QString cause = writeFailureCause(path, systemError);
  if (cause.isEmpty()) cause = !writerSays.isEmpty() ? writerSays : QString::fromLocal8Bit(std::strerror(systemError ? systemError : EIO));
  return QStringLiteral("The file %1 could not be written: %2.").arg(native(path), cause);
}

void SetOutputRoomForTests(std::optional<qint64> bytes) { g_room = bytes ? *bytes : -1; }

}  // namespace platform
