#include "platform/sqldatabase.h"

#include "platform/transaction.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <atomic>
#include <limits>
#include <map>
#include <string>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/jetfunctions.h"
#include "platform/namefold.h"
#include "platform/outputfile.h"
#include "platform/sqlcursor.h"
#include "platform/sqlengine.h"
#include "platform/sqlfile.h"
#include "platform/sqlfilekey.h"
#include "platform/sqlpages.h"
#include "platform/sqllease.h"
#include "platform/sqlwholecheck.h"
#include "platform/steps.h"

namespace sql {

namespace {

// The file's size and when it was last written (ns), asked by name: no
// descriptor of a file the engine has open is opened and closed beside it.
std::pair<qint64, qint64> sizeAndModified(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {-1, -1};
  return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QString lastMessage(sqlite3 *db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database");
}

bool onlyBlanksAndSemicolons(const char *tail) {
  for (const char *p = tail; p && *p; ++p) {
    if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  }
  return true;
}


struct StmtGuard {
  sqlite3_stmt *st;
  ~StmtGuard() { sqlite3_finalize(st); }
};

std::atomic<qint64> &checkLimit() {
  static std::atomic<qint64> limit{Database::kQuickCheckLimit};
  return limit;
}

Database::Opener &opener() {
  static Database::Opener o;
  return o;
}

// Counted on whichever thread opens (a check's connection on its own).
std::atomic<int> &keyedOpens() {
  static std::atomic<int> count = 0;
  return count;
}

// The salt at the head of a connection's main file, read through the
// engine's own handle; empty when the file is shorter than it.
QByteArray saltThrough(sqlite3 *db) {
  sqlite3_file *file = nullptr;
  if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods)
    return {};
  QByteArray salt(kKeySaltSize, '\0');
  if (file->pMethods->xRead(file, salt.data(), int(salt.size()), 0) != SQLITE_OK) return {};
  return salt;
}

// The files this process's connections have open, by device and inode: a
// connection opened on one of them beside its own (the engine's own open,
// an ATTACH) would write it unwatched, so the engine's file system refuses
// to open one for writing but for a connection of this class.
using FileId = std::pair<quint64, quint64>;

FileId idOf(const char *path) {
  struct stat st {};
  if (!path || ::stat(path, &st) != 0) return {0, 0};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

std::mutex &liveLock() {
  static std::mutex m;
  return m;
}

std::map<FileId, int> &liveFiles() {
  static std::map<FileId, int> files;
  return files;
}

// The names the live files were opened under, for their journals' names.
std::multimap<FileId, std::string> &liveNames() {
  static std::multimap<FileId, std::string> names;
  return names;
}

bool isLive(const FileId &id) {
  if (id == FileId{0, 0}) return false;
  const std::lock_guard lock(liveLock());
  return liveFiles().count(id) > 0;
}

// Set while this class opens a file itself (a connection, an attach of
// its own file, the key's test).
thread_local int ownOpens = 0;
struct OwnOpen {
  OwnOpen() { ++ownOpens; }
  ~OwnOpen() { --ownOpens; }
  OwnOpen(const OwnOpen &) = delete;
  OwnOpen &operator=(const OwnOpen &) = delete;
};

sqlite3_vfs *underneath = nullptr;
sqlite3_vfs watchedFiles;

int openWatched(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags) {
  if (ownOpens == 0 && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE) && isLive(idOf(name))) {
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return underneath->xOpen(underneath, name, file, flags, outFlags);
}

// Put under every connection opened from now on (the file system in place
// is kept underneath, a test's stand-in too).
void watchFileOpens() {
  static std::once_flag once;
  std::call_once(once, [] {
    underneath = sqlite3_vfs_find(nullptr);
    if (!underneath) return;
    watchedFiles = *underneath;
    watchedFiles.zName = "vantrel-watched";
    watchedFiles.xOpen = openWatched;
    watchedFiles.pNext = nullptr;
    sqlite3_vfs_register(&watchedFiles, 1);
  });
}

// What a statement's first word makes of it, read without copying the text.
enum class StatementKind {
  Plain,
  Pragma,  // its answer may hang on the schema or the file: asked afresh
  Schema,  // changes the schema or which files are attached: kept statements go stale
};

StatementKind kindOf(const QString &sql) {
  qsizetype i = 0;
  while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
  qsizetype j = i;
  while (j < sql.size() && sql[j].isLetter()) ++j;
  const QStringView word = QStringView(sql).mid(i, j - i);
  auto is = [&](QLatin1String w) { return word.compare(w, Qt::CaseInsensitive) == 0; };
  if (is(QLatin1String("PRAGMA"))) return StatementKind::Pragma;
  for (const char *w : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH", "VACUUM"})
    if (is(QLatin1String(w))) return StatementKind::Schema;
  return StatementKind::Plain;
}

// Sets the page size a keyed connection reads and writes its file with;
// the key's derivation, done at the first read, does not depend on it.
bool setPageSize(sqlite3 *db, int size) {
  return sqlite3_exec(db, QByteArray("PRAGMA cipher_page_size = " + QByteArray::number(size)).constData(), nullptr,
                      nullptr, nullptr) == SQLITE_OK;
}

bool readsSchema(sqlite3 *db) {
  return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Finds the page size that reads a keyed connection's file: the program's
// own, else that of older files. A wrong size fails like a wrong key, so
// 0 answers both; the key is derived once whatever the tries.
int readablePageSize(sqlite3 *db) {
  for (const int size : {Database::kPageSize, Database::kOldPageSize})
    if (setPageSize(db, size) && readsSchema(db)) return size;
  return 0;
}

}  // namespace

QVariant columnValue(sqlite3_stmt *st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(reinterpret_cast<const char *>(sqlite3_column_blob(st, i)),
                                 sqlite3_column_bytes(st, i)));
    default:
      return QVariant();
  }
}


Database::Database(sqlite3 *db, const QString &path)
    : self_(std::make_shared<Database *>(this)), db_(db), path_(path) {
  // No file the program writes for the user takes the place of a database
  // it has open, nor of its journal files.
  platform::KeepFromOutputs(path_);
}

qint64 Database::fullCheckLimit() { return checkLimit(); }
void Database::setFullCheckLimit(qint64 bytes) { checkLimit() = bytes; }

Database::~Database() {
  try {
    close();
  } catch (...) {
    if (db_) sqlite3_close_v2(db_);
  }
  unlist();
  platform::ReleaseFromOutputs(path_);
}

void Database::list() {
  fileId_ = idOf(QFile::encodeName(path_).constData());
  if (fileId_ == FileId{0, 0}) return;
  const std::lock_guard lock(liveLock());
  ++liveFiles()[fileId_];
  liveNames().emplace(fileId_, QFile::encodeName(path_).toStdString());
}

void Database::unlist() {
  if (fileId_ == FileId{0, 0}) return;
  const std::lock_guard lock(liveLock());
  if (const auto it = liveFiles().find(fileId_); it != liveFiles().end() && --it->second == 0) liveFiles().erase(it);
  const std::string name = QFile::encodeName(path_).toStdString();
  for (auto [it, end] = liveNames().equal_range(fileId_); it != end; ++it)
    if (it->second == name) {
      liveNames().erase(it);
      break;
    }
  fileId_ = {0, 0};
}

int TextSlots::bind(sqlite3_stmt *st, int index, QStringView text) {
  if (slots_.size() < std::size_t(index)) slots_.resize(std::size_t(index));
  QByteArray &slot = slots_[std::size_t(index) - 1];
  // Room for the longest encoding; a slot never shrinks, so after the
  // first values it is reused as it stands.
  const qsizetype room = text.size() * 3;
  if (room == 0) return sqlite3_bind_text(st, index, "", 0, SQLITE_STATIC);
  if (slot.size() < room) slot.resize(room);
  // Most texts are plain ASCII, which is its own UTF-8: copied as it is up
  // to the first other character, the rest encoded.
  char *end = slot.data();
  qsizetype plain = 0;
  for (; plain < text.size() && text[plain].unicode() < 0x80; ++plain) *end++ = char(text[plain].unicode());
  if (plain < text.size()) {
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    end = utf8.appendToBuffer(end, text.mid(plain));
  }
  return sqlite3_bind_text(st, index, slot.constData(), int(end - slot.constData()), SQLITE_STATIC);
}

std::unique_ptr<Database> Database::open(const QString &path, const QByteArray &key, OpenCheck check,
                                         Access access) {
  const QFileInfo info(path);
  if (info.isSymLink())
    throw Error(err::SymbolicLink, QStringLiteral("The file '%1' is a symbolic link to '%2', not a database file.")
                                       .arg(path, info.symLinkTarget()));
  if (!info.isFile()) throw Error(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
  // The engine names the journal and its shared memory after the path: a
  // file reached by two names would have two journals, each connection
  // blind to the other's commits. One name only.
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_nlink > 1)
    throw Error(err::HardLink, QStringLiteral("The file '%1' has %2 names (hard links), not one.").arg(path).arg(st.st_nlink));
  if (info.size() == 0)
    throw Error(err::UnrecognizedFormat, QStringLiteral("The file '%1' is empty.").arg(path));
  return openWith(path, key, SQLITE_OPEN_READWRITE, check, access);
}

int Database::keyedOpenCount() { return keyedOpens(); }

bool Database::keyOpens(const QString &path, const QByteArray &key) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return false;
  // Read-write, so that the journal files a read makes beside a file in
  // WAL mode are removed at the close; only the schema is read.
  sqlite3 *raw = nullptr;
  bool opens = false;
  ++keyedOpens();
  watchFileOpens();
  const OwnOpen own;
  if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_busy_timeout(raw, kBusyTimeoutMs) == SQLITE_OK) {
    // Keyed as an open is: the key for the file's salt, derived once a process.
    const FileKey fileKey = FileKey::forSalt(key, saltThrough(raw));
    FileKey::countEngineDerivation(fileKey.bytes());
    if (sqlite3_key(raw, fileKey.data(), fileKey.size()) == SQLITE_OK) opens = readablePageSize(raw) != 0;
  }
  sqlite3_close_v2(raw);
  return opens;
}

std::unique_ptr<Database> Database::create(const QString &path, const QByteArray &key) {
  if (QFileInfo::exists(path))
    throw Error(err::DatabaseExists, QStringLiteral("The file '%1' already exists.").arg(path));
  // Made readable by its owner only before a byte is in it; the engine
  // takes an empty file for a new database.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return openWith(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

namespace {

// Set while openUnwritten opens a file: its journal is left as it was.
thread_local bool deferringJournal = false;

bool journalDeferred() { return deferringJournal; }

}  // namespace

void takeJournal(Database &db) {
  // A file already in it is left alone, asked by the engine's handle: a
  // statement through the connection would wait for a check of the whole
  // file under way, as a write does.
  bool wal = false;
  sqlite3_stmt *mode = nullptr;
  if (sqlite3_prepare_v2(Engine::handle(db), "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW)
    wal = sqlite3_stricmp(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)), "wal") == 0;
  sqlite3_finalize(mode);
  if (!wal) db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

std::unique_ptr<Database> openUnwritten(const QString &path, const QByteArray &key, OpenCheck check, Access access) {
  struct Deferring {
    Deferring() { deferringJournal = true; }
    ~Deferring() { deferringJournal = false; }
  } deferring;
  return Database::open(path, key, check, access);
}

std::unique_ptr<Database> Database::openWith(const QString &path, const QByteArray &key, int flags,
                                             OpenCheck check, Access access) {
  // The file and the journal files left beside it are readable by their
  // owner only before the engine opens them; the journal files the engine
  // makes take the file's own mode.
  restrictToOwner(path);
  // Asked of the file before the engine opens it: a journal longer than its
  // header holds frames not yet written into the file.
  constexpr qint64 kWalHeader = 32;
  const bool journalHeldFrames = QFileInfo(path + QStringLiteral("-wal")).size() > kWalHeader;
  sqlite3 *raw = nullptr;
  watchFileOpens();
  // A connection is used by the thread that opened it and no other (the
  // whole-file check reads through a connection of its own), so its calls
  // take no lock: an e-file build binds and reads a million values, and the
  // lock around each was about a sixteenth of its instructions.
  int rc;
  {
    const OwnOpen own;
    rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  std::unique_ptr<Database> db(new Database(raw, path));
  if (rc != SQLITE_OK) {
    const QString msg = lastMessage(raw);
    const int systemError = raw ? sqlite3_system_errno(raw) : 0;
    sqlite3_close_v2(raw);
    db->db_ = nullptr;
    throw Error(errorNumberFor(rc, msg), msg, rc, systemError);
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Asked by every statement the connection prepares (sqlrowwatch.cpp).
  sqlite3_set_authorizer(raw, &Database::authorize, db.get());
  ++keyedOpens();
  // The key derived once, from the salt at the file's head (a new file's
  // made here), in the raw form the engine takes as it stands: the
  // whole-file check below and any other connection to the same file are
  // keyed with the same bytes, not with a derivation of their own. A wrong
  // password derives a key that reads no page, as the engine's own
  // derivation would.
  const FileKey fileKey =
      FileKey::forSalt(key, (flags & SQLITE_OPEN_CREATE) ? FileKey::newSalt() : saltThrough(raw));
  FileKey::countEngineDerivation(fileKey.bytes());
  if (sqlite3_key(raw, fileKey.data(), fileKey.size()) != SQLITE_OK) db->fail(sqlite3_errcode(raw));
  // A plain SQLite library accepts the key and ignores it; refuse to run
  // rather than write a file in the clear.
  if (db->cipherVersion().isEmpty()) {
    sqlite3_close_v2(raw);
    db->db_ = nullptr;
    throw Error(err::InvalidOperation, QStringLiteral("The database library does not encrypt files."));
  }
  if (access == Access::Alone) {
    // The first read then takes the file to itself, or fails (busy) while
    // another connection has it open; nothing has been written.
    sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  try {
    // The first read proves the key (and finds the page size of a file made
    // before); nothing has been written before it. A new file takes the
    // program's page size before its first page is written.
    if (flags & SQLITE_OPEN_CREATE) {
      setPageSize(raw, kPageSize);
    } else if (const int size = readablePageSize(raw)) {
      db->pageSize_ = size;
    } else {
      setPageSize(raw, kPageSize);
    }
    try {
      db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const Error &e) {
      if (e.number() != err::Locked) throw;
      throw Error(err::Locked, QStringLiteral("The file '%1' is in use by another program.").arg(path));
    }
    // Every page read from the file is decrypted and checked again: a set
    // statement over thousands of rows (an import's post) rereads its pages
    // many times over when the cache holds only the default 2 MB, and so
    // does the whole-file check below, which reads every index against its
    // table. The room is taken only as pages are read; nothing is written.
    db->exec(QStringLiteral("PRAGMA cache_size=-65536"));
    // A connection that has the file to itself checks it whole at once: a
    // check of its own beside it could not open the file.
    const qint64 checkLimit = access == Access::Alone ? std::numeric_limits<qint64>::max() : fullCheckLimit();
    if (check == OpenCheck::Integrity) {
      // Still nothing written: a damaged file is refused as it stands, so
      // that a repair can read everything that is left of it.
      QString result;
      try {
        result = db->checkIntegrity(checkLimit);
      } catch (const Error &e) {
        result = e.text();
      }
      if (result.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw Error(err::Corrupt, QStringLiteral("The file '%1' is damaged: %2").arg(path, result));
    }
    if (!journalDeferred()) takeJournal(*db);
    db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    db->exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    // The temporary schema lives in memory: what its tables let go can be
    // given back (PRAGMA temp.incremental_vacuum), not kept for the
    // connection's life.
    db->exec(QStringLiteral("PRAGMA temp.auto_vacuum=INCREMENTAL"));
    // The journal files an older run left wider than the file are
    // restricted as well, by name: the connection keeps its locks.
    restrictToOwner(path);
    if (check == OpenCheck::Integrity && QFileInfo(path).size() > checkLimit) {
      // Sampled so far: the whole file is read on a thread of its own, and
      // the program hears of the outcome through its event loop, though
      // not while a work that holds the program waits (a Restore's check
      // of its backup): a damaged file's outcome asks the user and may
      // start a repair.
      std::weak_ptr<Database *> self = db->self_;
      db->wholeCheck_ = std::make_unique<WholeFileCheck>(path, fileKey, db->pageSize_, [self] {
        if (QCoreApplication *app = QCoreApplication::instance())
          QMetaObject::invokeMethod(app, [self] {
            steps::afterWaiting([self] {
              if (const auto db = self.lock()) (*db)->settleWholeCheck();
            });
          }, Qt::QueuedConnection);
      });
    }
  } catch (...) {
    // Kept statements would leave the connection (and its journal) open.
    db->clearStatementCache();
    sqlite3_close_v2(raw);
    db->db_ = nullptr;
    throw;
  }
  registerJetFunctions(raw);
  registerNameFold(raw);
  db->key_ = fileKey;
  db->journalHeldFramesAtOpen_ = journalHeldFrames;
  // The file as the open leaves it (taking the journal rewrites its head).
  if (const auto [size, modified] = sizeAndModified(path); size >= 0) {
    db->openedSize_ = size;
    db->openedModifiedNs_ = modified;
  }
  db->list();
  // Told of every commit that reached the journal; it also checkpoints as
  // the engine would by itself.
  sqlite3_wal_hook(raw, &Database::afterCommit, db.get());
  if (opener()) opener()(*db);
  return db;
}

bool Database::holdsFile(const char *path) {
  const FileId id = idOf(path);
  if (isLive(id)) return true;
  if (id == FileId{0, 0}) return false;
  const std::lock_guard lock(liveLock());
  for (const auto &[file, name] : liveNames())
    for (const char *suffix : {"-wal", "-shm", "-journal"})
      if (idOf((name + suffix).c_str()) == id) return true;
  return false;
}

void Database::watchOpens(Opener o) { opener() = std::move(o); }

int Database::afterCommit(void *self, sqlite3 *raw, const char *schema, int frames) {
  static_cast<Database *>(self)->lastWriteFault_ = 0;
  static_cast<Database *>(self)->lastWriteError_ = 0;
  if (frames >= kCheckpointFrames) {
    int logged = 0, copied = 0;
    sqlite3_wal_checkpoint_v2(raw, schema, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (copied > 0 && std::strcmp(schema, "main") == 0) static_cast<Database *>(self)->checkpointedFile_ = true;
  }
  return SQLITE_OK;
}

void Database::close() {
  wholeCheck_.reset();
  key_ = FileKey();
  if (!db_) return;
  if (txDepth_ > 0 && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  txDepth_ = 0;
  Transaction::abandoned(*this);
  clearStatementCache();
  sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) fail(rc);
  db_ = nullptr;
  unlist();
}

void Database::fail(int rc) const {
  // Some calls (a flush of the cache among them) fail without leaving
  // their cause with the connection, whose message then reads "not an
  // error": the code's own wording is taken.
  const QString text = db_ && sqlite3_errcode(db_) != SQLITE_OK ? lastMessage(db_) : QString::fromUtf8(sqlite3_errstr(rc));
  throw failure(rc, text);
}

Error Database::failure(int rc, const QString &text) const {
  // The system's error of the failure tells a full disk, a read-only one,
  // a missing file and a failing disk apart where the engine says "I/O error".
  // A function's failure (a copy into another file) carries the engine's
  // words only: they tell the disk's error.
  const int engineCode =
      (rc & 0xff) == SQLITE_ERROR && text.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive) ? SQLITE_IOERR
                                                                                                           : rc;
  const int systemError = db_ && ((engineCode & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL ||
                                  (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN)
                              ? sqlite3_system_errno(db_)
                              : 0;
  Error e(errorNumberFor(rc, text), text, engineCode, systemError);
  ++failures_;
  lastFailure_ = text;
  switch (rc & 0xff) {
    case SQLITE_IOERR:
      // Of the disk's errors, those of writing (not of reading) stop a save.
      if (rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_DIR_FSYNC ||
          rc == SQLITE_IOERR_TRUNCATE)
        lastWriteFault_ = e.number(), lastWriteError_ = systemError;
      [[fallthrough]];
    case SQLITE_FULL:
    case SQLITE_READONLY:
      if ((rc & 0xff) != SQLITE_IOERR) lastWriteFault_ = e.number(), lastWriteError_ = systemError;
      [[fallthrough]];
    case SQLITE_CORRUPT:
      if (faultHook_) {
        // The hook is taken out while it runs: what it does on this
        // connection cannot call it again.
        FaultHook hook = std::move(faultHook_);
        faultHook_ = {};
        try {
          hook(e);
        } catch (...) {
        }
        if (!faultHook_) faultHook_ = std::move(hook);
      }
      break;
    default:
      break;
  }
  return e;
}

void Database::settleWholeCheck() {
  if (!wholeCheck_ || !wholeCheck_->finished()) return;
  const QString result = wholeCheck_->result();
  wholeCheck_.reset();
  if (result.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) checkFailed(result);
}

void Database::holdForCheck() const {
  const QString result = wholeCheck_->result();
  wholeCheck_.reset();
  if (result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) return;
  checkFailed(result);
  throw Error(err::Corrupt, QStringLiteral("The file '%1' is damaged: %2").arg(path_, result));
}

void Database::checkFailed(const QString &result) const {
  const_cast<Database *>(this)->setQueryOnly(true);
  failure(SQLITE_CORRUPT, QStringLiteral("The file '%1' is damaged: %2").arg(path_, result));
}

void Database::setQueryOnly(bool on) {
  if (db_) sqlite3_exec(db_, on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
}

void Database::bind(sqlite3_stmt *st, int index, const QVariant &value, TextSlots &texts) const {
  int rc = SQLITE_OK;
  if (value.isNull() || !value.isValid()) {
    rc = sqlite3_bind_null(st, index);
  } else {
    switch (value.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(st, index, value.toBool() ? -1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(st, index, value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(st, index, value.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        rc = sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::QDate:
        rc = sqlite3_bind_text(st, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                               SQLITE_TRANSIENT);
        break;
      case QMetaType::QDateTime:
        rc = sqlite3_bind_text(st, index,
                               value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                               -1, SQLITE_TRANSIENT);
        break;
      case QMetaType::QString:
        // A null text is stored as empty text, as before, never as NULL.
        rc = texts.bind(st, index, *static_cast<const QString *>(value.constData()));
        break;
      default: {
        const QByteArray t = value.toString().toUtf8();
        rc = sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
      }
    }
  }
  if (rc != SQLITE_OK) fail(rc);
}

sqlite3_stmt *Database::prepareNew(const QString &sql) const {
  if (!db_) throw Error(err::InvalidOperation, QStringLiteral("The database is not open."));
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt *st = nullptr;
  const char *tail = nullptr;
  preparing_ = &sql;
  guardedAsked_ = false;
  // The right a drop gives the DELETE of its table is its own statement's.
  dropping_ = false;
  beginHeldReads();
  const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, &tail);
  preparing_ = nullptr;
  if (rc != SQLITE_OK) fail(rc);
  if (!st) throw Error(err::SyntaxError, QStringLiteral("Empty statement."));
  if (!heldReadsHandedOut(st, sql)) {
    sqlite3_finalize(st);
    fail(SQLITE_AUTH);
  }
  if (!onlyBlanksAndSemicolons(tail)) {
    sqlite3_finalize(st);
    throw Error(err::SyntaxError, QStringLiteral("Characters found after end of SQL statement."));
  }
  return st;
}

void Database::bindAll(Lease &lease, const Params &params) const {
  sqlite3_stmt *st = lease.get();
  if (sqlite3_bind_parameter_count(st) != params.size())
    throw Error(err::TooFewParameters, QStringLiteral("Expected %1 values, got %2.")
                                           .arg(sqlite3_bind_parameter_count(st))
                                           .arg(params.size()));
  for (int i = 0; i < params.size(); ++i) bind(st, i + 1, params[i], lease.texts());
}

Database::Lease Database::acquire(const QString &sql, const Params &params, bool *schema) const {
  if (!db_) throw Error(err::InvalidOperation, QStringLiteral("The database is not open."));
  // Only plain statements are kept, so a kept one needs no second look.
  if (const auto it = cache_.find(sql); it != cache_.end()) {
    const std::shared_ptr<Cached> &entry = it->second;
    // A statement in use further up (a nested call) gets a copy of its own,
    // and so does a guarded write outside the scope it was allowed in: the
    // guard judges it again.
    if (entry->busy || (entry->guarded && !keptStatementAllowed(entry->scopes, entry->upkeep))) {
      Lease lease(prepareNew(sql), nullptr);
      if (wholeCheck_ && !sqlite3_stmt_readonly(lease.get())) holdForCheck();
      bindAll(lease, params);
      return lease;
    }
    Lease lease(entry->st, entry);
    entry->busy = true;
    if (wholeCheck_ && !sqlite3_stmt_readonly(lease.get())) holdForCheck();
    bindAll(lease, params);
    return lease;
  }
  const StatementKind kind = kindOf(sql);
  if (schema) *schema = kind == StatementKind::Schema;
  if (kind != StatementKind::Plain) {
    Lease lease(prepareNew(sql), nullptr);
    if (wholeCheck_ && !sqlite3_stmt_readonly(lease.get())) holdForCheck();
    bindAll(lease, params);
    return lease;
  }
  if (cache_.size() >= kCacheLimit) const_cast<Database *>(this)->clearStatementCache();
  auto entry = std::make_shared<Cached>();
  entry->st = prepareNew(sql);
  entry->guarded = guardedAsked_;
  if (guardedAsked_) {
    entry->scopes = scopesOpen();
    entry->upkeep = upkeep_ > 0;
  }
  entry->busy = true;
  cache_.emplace(sql, entry);
  Lease lease(entry->st, entry);
  if (wholeCheck_ && !sqlite3_stmt_readonly(lease.get())) holdForCheck();
  bindAll(lease, params);
  return lease;
}

void Database::clearStatementCache() {
  for (auto &[text, entry] : cache_) {
    // One in use is finalized by its lease when it is given back.
    if (entry->busy) entry->dropped = true;
    else sqlite3_finalize(entry->st);
  }
  cache_.clear();
}

void Database::exec(const QString &sql, const Params &params) {
  bool schema = false;
  try {
    Lease lease = acquire(sql, params, &schema);
    int rc;
    sqlite3_int64 before = 0, highest = 0;
    int cacheBefore = 0, unused = 0;
    if (watchMemory_) {
      sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &highest, 1);
      sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &cacheBefore, &unused, 0);
    }
    while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) {
    }
    if (watchMemory_) {
      sqlite3_int64 now = 0;
      int cacheAfter = 0;
      sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 0);
      sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &cacheAfter, &unused, 0);
      mostStatementMemory_ =
          std::max<qint64>(mostStatementMemory_, highest - before - std::max(0, cacheAfter - cacheBefore));
    }
    if (rc != SQLITE_DONE) {
      // The statement's own error is reported by finalize for older libraries.
      const int code = sqlite3_extended_errcode(db_);
      fail(code != SQLITE_OK ? code : rc);
    }
  } catch (...) {
    if (schema) clearStatementCache();
    throw;
  }
  if (schema) clearStatementCache();
}

void Database::execScript(const QString &script) {
  if (!db_) throw Error(err::InvalidOperation, QStringLiteral("The database is not open."));
  if (wholeCheck_) holdForCheck();
  clearStatementCache();
  char *msg = nullptr;
  const int rc = sqlite3_exec(db_, script.toUtf8().constData(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    const QString text = msg ? QString::fromUtf8(msg) : lastMessage(db_);
    sqlite3_free(msg);
    throw failure(sqlite3_extended_errcode(db_), text);
  }
}

namespace {

// A bare table name opens the whole table, as the old engine allowed.
QString selectText(const QString &sqlText) {
  QString sql = sqlText.trimmed();
  static const QRegularExpression bareName(QStringLiteral(R"(^(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))$)"));
  if (const auto m = bareName.match(sql); m.hasMatch()) {
    const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(name);
  }
  return sql;
}

}  // namespace

std::unique_ptr<ForwardCursor> Database::forwardQuery(const QString &sqlText, const Params &params) {
  std::unique_ptr<ForwardCursor> cursor(new ForwardCursor(this));
  cursor->lease_ = std::make_unique<Lease>(acquire(selectText(sqlText), params));
  sqlite3_stmt *st = cursor->lease_->get();
  const int n = sqlite3_column_count(st);
  cursor->names_.reserve(n);
  for (int i = 0; i < n; ++i) cursor->names_ << QString::fromUtf8(sqlite3_column_name(st, i));
  cursor->moveNext();
  return cursor;
}

QVariant Database::scalar(const QString &sql, const Params &params) {
  Lease lease = acquire(selectText(sql), params);
  sqlite3_stmt *st = lease.get();
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return sqlite3_column_count(st) > 0 ? columnValue(st, 0) : QVariant();
  if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(db_));
  return QVariant();
}

std::unique_ptr<Cursor> Database::query(Hold why, const QString &sqlText, const Params &params, CursorKind kind) {
  const QString sql = selectText(sqlText);
  std::unique_ptr<Cursor> cursor(new Cursor(this, why, sql));
  Lease lease = acquire(sql, params);
  sqlite3_stmt *st = lease.get();
  const int n = sqlite3_column_count(st);
  QString table;
  bool oneTable = n > 0;
  for (int i = 0; i < n; ++i) {
    cursor->names_ << QString::fromUtf8(sqlite3_column_name(st, i));
    const char *decl = sqlite3_column_decltype(st, i);
    cursor->declTypes_ << (decl ? QString::fromUtf8(decl) : QString());
    const char *t = sqlite3_column_table_name(st, i);
    const char *o = sqlite3_column_origin_name(st, i);
    cursor->origins_ << (o ? QString::fromUtf8(o) : QString());
    if (t) {
      const QString tn = QString::fromUtf8(t);
      if (table.isEmpty()) table = tn;
      else if (table.compare(tn, Qt::CaseInsensitive) != 0) oneTable = false;
    }
  }
  bool withRowid = false;
  if (kind == CursorKind::Dynaset || kind == CursorKind::Table) {
    static const QRegularExpression selectHead(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b|ALL\b))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto m = selectHead.match(sql);
    if (oneTable && !table.isEmpty() && m.hasMatch()) {
      const QString rewritten =
          QStringLiteral("SELECT _rowid_ AS \"__rowid__\", ") + sql.mid(m.capturedEnd());
      try {
        lease = acquire(rewritten, params);
        st = lease.get();
        withRowid = true;
      } catch (const Error &) {
        // Rows that cannot name their rowid stay read-only.
      }
    }
  }
  if (withRowid) cursor->table_ = table;
  const int first = withRowid ? 1 : 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Cursor::Row row;
    row.values.reserve(n);
    if (withRowid) row.rowid = sqlite3_column_int64(st, 0);
    for (int i = 0; i < n; ++i) row.values << columnValue(st, i + first);
    cursor->rows_ << row;
  }
  cursor->held(cursor->rows_.size());
  if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(db_));
  return cursor;
}

int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

void Database::flushCache() {
  if (!db_) return;
  if (const int rc = sqlite3_db_cacheflush(db_); rc != SQLITE_OK) fail(rc);
}

qint64 Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

QStringList Database::tableNames() const {
  QStringList names;
  auto c = const_cast<Database *>(this)->query(
      sql::Hold::Schema,
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^' "
                     "AND name <> 'TableAttributes' ORDER BY rowid"));
  for (; !c->eof(); c->moveNext()) names << c->value(0).toString();
  return names;
}

QStringList Database::viewNames() const {
  QStringList names;
  auto c = const_cast<Database *>(this)->query(
      sql::Hold::Schema, QStringLiteral("SELECT name FROM (SELECT 0 AS f, rowid AS r, name FROM sqlite_temp_master WHERE "
                                        "type = 'view' UNION ALL SELECT 1, rowid, name FROM main.sqlite_master WHERE "
                                        "type = 'view') ORDER BY f, r"));
  for (; !c->eof(); c->moveNext()) names << c->value(0).toString();
  return names;
}

bool Database::hasTableOrView(const QString &name) const {
  auto c = const_cast<Database *>(this)->forwardQuery(
      QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE AND ((type = 'table' AND name NOT "
                     "LIKE 'sqlite^_%' ESCAPE '^' AND name <> 'TableAttributes') OR type = 'view') "
                     "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE name = ? COLLATE NOCASE AND type IN ('table', "
                     "'view')"),
      {name, name});
  return !c->eof();
}

QList<ColumnDef> Database::columns(const QString &table) const {
  QList<ColumnDef> cols;
  auto c = const_cast<Database *>(this)->forwardQuery(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
  const int notNull = c->fieldIndex(QStringLiteral("notnull"));
  for (; !c->eof(); c->moveNext()) {
    ColumnDef col = columnFromDeclared(c->text(QStringLiteral("name")), c->text(QStringLiteral("type")));
    col.required = c->integer(notNull) != 0;
    QString def = c->text(QStringLiteral("dflt_value"));
    if (def.size() >= 2 && def.startsWith(QLatin1Char('\'')) && def.endsWith(QLatin1Char('\'')))
      def = def.mid(1, def.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    col.defaultValue = def;
    cols << col;
  }
  if (cols.isEmpty()) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
  return cols;
}

void Database::createTable(const TableDef &def) {
  exec(createTableSql(def));
  for (const auto &ix : def.indexes) {
    if (ix.primary || ix.unique) continue;
    QStringList fields;
    for (const auto &f : ix.fields) fields << quoteIdentifier(f);
    exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
             .arg(quoteIdentifier(def.name + QLatin1Char('.') + ix.name), quoteIdentifier(def.name),
                  fields.join(QStringLiteral(", "))));
  }
}

void Database::createView(const QString &name, const QString &selectSql) {
  exec(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoteIdentifier(name), selectSql));
}

void Database::dropView(const QString &name) {
  exec(QStringLiteral("DROP VIEW temp.%1").arg(quoteIdentifier(name)));
}

QString Database::inlineParams(const QString &sql, const Params &params) const {
  QString out;
  int next = 0;
  QChar quote;
  for (const QChar ch : sql) {
    if (!quote.isNull()) {
      out += ch;
      if (ch == quote) quote = QChar();
      continue;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
      quote = ch;
      out += ch;
    } else if (ch == QLatin1Char('[')) {
      quote = QLatin1Char(']');
      out += ch;
    } else if (ch == QLatin1Char('?')) {
      if (next >= params.size())
        throw Error(err::TooFewParameters, QStringLiteral("Too few values for the statement."));
      const QVariant &v = params[next++];
      if (v.isNull() || !v.isValid()) {
        out += QStringLiteral("NULL");
      } else if (v.typeId() == QMetaType::Bool) {
        out += v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
      } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong) {
        out += QString::number(v.toLongLong());
      } else if (v.typeId() == QMetaType::Double) {
        out += QString::number(v.toDouble(), 'g', 17);
      } else {
        char *lit = sqlite3_mprintf("%Q", v.toString().toUtf8().constData());
        out += QString::fromUtf8(lit);
        sqlite3_free(lit);
      }
    } else {
      out += ch;
    }
  }
  if (next != params.size()) throw Error(err::TooFewParameters, QStringLiteral("Too many values for the statement."));
  return out;
}

FileKey Database::exportTo(const QString &path, const QByteArray &newKey) {
  // A connection opened on an existing file may not create others, so the
  // new file is made (empty, owner-only) before it is attached; attached
  // empty, it takes the program's page size, and the salt made here. A file
  // that holds bytes already keeps the salt it may hold: the engine derives
  // its key.
  if (!QFileInfo::exists(path)) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Error(err::InvalidOperation, QStringLiteral("The file '%1' cannot be made.").arg(path));
    ::close(fd);
  }
  const bool empty = QFileInfo(path).size() == 0;
  FileKey copyKey = FileKey::forSalt(newKey, empty ? FileKey::newSalt() : QByteArray());
  attachKeyed(QStringLiteral("vt_export"), path, copyKey.bytes());
  try {
    scalar(QStringLiteral("SELECT sqlcipher_export('vt_export')"));
  } catch (...) {
    try {
      exec(QStringLiteral("DETACH DATABASE vt_export"));
    } catch (...) {
    }
    throw;
  }
  exec(QStringLiteral("DETACH DATABASE vt_export"));
  return copyKey;
}

void Database::attachKeyed(const QString &schema, const QString &path, const QByteArray &key) {
  // The file itself under another name is watched as itself; another
  // connection's file would be written beside it unwatched.
  const FileId id = idOf(QFile::encodeName(path).constData());
  const bool itself = id != FileId{0, 0} && id == fileId_;
  if (!itself && isLive(id))
    throw Error(err::Locked, QStringLiteral("The file '%1' is open in this program; it is not attached beside it.").arg(path));
  std::optional<OwnOpen> own;
  if (itself) own.emplace();
  const auto attached = [&] {
    if (!itself) return;
    const std::string name = schema.toStdString();
    std::erase_if(ownSchemas_, [&](const auto &s) { return s.first == name; });
    ownSchemas_.emplace_back(name, sqlite3_db_filename(db_, name.c_str()));
  };
  // An ATTACH reads the file with the engine's default page size, which
  // holds for the whole process: it is set for the attach alone.
  const qint64 before = scalar(QStringLiteral("PRAGMA cipher_default_page_size")).toLongLong();
  const auto setDefault = [&](qint64 size) {
    sqlite3_exec(db_, QByteArray("PRAGMA cipher_default_page_size = " + QByteArray::number(size)).constData(),
                 nullptr, nullptr, nullptr);
  };
  const QString attach = QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(quoteIdentifier(schema));
  // The file's key for its salt, derived once a process: the file itself
  // read through this connection's handle, another (which no connection of
  // this process has open) from its head. A file with no salt yet takes
  // the password, and the engine makes its salt.
  const FileKey fileKey = FileKey::forSalt(key, itself ? keySalt() : PageFile::saltOf(path));
  for (const int size : {kPageSize, kOldPageSize}) {
    setDefault(size);
    FileKey::countEngineDerivation(fileKey.bytes());
    QString keyText = QString::fromUtf8(fileKey.bytes());
    try {
      exec(attach, {path, keyText});
      wipeSecret(keyText);
      setDefault(before);
      attached();
      return;
    } catch (const Error &) {
      wipeSecret(keyText);
      setDefault(before);
      // Only a file no size reads is refused, with what the last try met.
      if (size == kOldPageSize) throw;
    }
  }
}

QByteArray Database::keySalt() const { return saltThrough(db_); }

bool Database::fileHoldsSameBytes(const QString &path) const {
  sqlite3_file *file = nullptr;
  sqlite3_int64 size = 0;
  if (!db_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return false;
  QFile other(path);
  if (other.size() != size || !other.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 kChunk = 1 << 20;
  QByteArray mine(kChunk, '\0');
  for (qint64 at = 0; at < size; at += kChunk) {
    const qint64 n = std::min<qint64>(kChunk, size - at);
    const QByteArray theirs = other.read(n);
    if (theirs.size() != n || file->pMethods->xRead(file, mine.data(), int(n), at) != SQLITE_OK ||
        std::memcmp(mine.constData(), theirs.constData(), std::size_t(n)) != 0)
      return false;
  }
  return true;
}

bool Database::fileWholeSinceOpen() const {
  if (!db_ || journalHeldFramesAtOpen_ || checkpointedFile_ || openedSize_ < 0) return false;
  // Any other writer into the file (another connection's checkpoint, a pass
  // that writes the file beside its journal) changes when it was last written.
  const auto [size, modified] = sizeAndModified(path_);
  return size == openedSize_ && modified == openedModifiedNs_;
}

QString Database::columnCollation(const QString &table, const QString &column) const {
  if (!db_) return {};
  const char *collation = nullptr;
  if (sqlite3_table_column_metadata(db_, "main", table.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                    &collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !collation)
    return {};
  return QString::fromUtf8(collation);
}

int Database::mostValues() const { return db_ ? sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 0; }

QString Database::cipherVersion() const {
  if (!db_) return {};
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA cipher_version", -1, &st, nullptr) != SQLITE_OK) return {};
  StmtGuard guard{st};
  if (sqlite3_step(st) != SQLITE_ROW) return {};
  return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
}

}  // namespace sql

namespace sql {

void Database::releaseCache() {
  if (db_) sqlite3_db_release_memory(db_);
}

bool Database::writeOutChangedPages() { return db_ && sqlite3_db_cacheflush(db_) == SQLITE_OK; }

qint64 Database::pagesRead() const {
  int read = 0, most = 0;
  if (db_) sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &read, &most, 0);
  return read;
}

PageCacheScope::PageCacheScope(Database &db, int kib) : db_(db) {
  sqlite3 *h = db_.handle();
  if (!h) return;
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    before_ = sqlite3_column_int64(st, 0);
    set_ = true;
  }
  sqlite3_finalize(st);
  if (!set_) return;
  int held = 0, most = 0;
  sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_USED, &held, &most, 0);
  sqlite3_exec(h, QStringLiteral("PRAGMA cache_size = -%1").arg(kib).toUtf8().constData(), nullptr, nullptr, nullptr);
  int now = held;
  sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_USED, &now, &most, 0);
  // The pages let go are pieces of a page each among the heap's, which the
  // pass in the scope would take its room beside rather than from: given
  // back to the system at once, the process grows no larger than before.
  if (held - now >= kGiveBackBytes) malloc_trim(0);
}

PageCacheScope::~PageCacheScope() {
  if (set_ && db_.handle())
    sqlite3_exec(db_.handle(), QStringLiteral("PRAGMA cache_size = %1").arg(before_).toUtf8().constData(), nullptr,
                 nullptr, nullptr);
}

}  // namespace sql
