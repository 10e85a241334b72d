/*
 * Puts a layer between SQLite and the system's file access that can refuse writes to chosen files
 * with a chosen error. install() makes the layer SQLite's default, and from then on each file
 * opened through it carries the system's own file behind it. While a FailingWrites object lives,
 * writes to names that begin with its prefix fail; other calls pass through. The rule is global,
 * so one applies at a time, whichever connection or thread does the writing.
 */
#include "faultvfs.h"

#include <cerrno>

#include <QFile>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Guards the prefix and the two codes, which are set by a test and read by whichever thread
// writes. The counter is atomic because refused() reads it without the lock.
std::mutex g_mutex;
std::string g_prefix;
int g_code = 0;
int g_systemError = 0;
std::atomic<int> g_refused{0};
sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// The file as the engine holds it, with the system's file after it.
struct File {
  // Must stay the first member: the engine holds a pointer to this part, and the functions below
  // cast it back to File.
  sqlite3_file base;
  sqlite3_file *real;
  char name[1024];
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

// A g_code of 0 means no rule is set. Only the start of the name is compared, so a prefix of
// /t/a.db also covers /t/a.db-journal and /t/a.db-wal. The count runs on over all rules and is not
// reset.
bool refuses(sqlite3_file *f, int *code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_code || std::strncmp(reinterpret_cast<File *>(f)->name, g_prefix.c_str(), g_prefix.size()) != 0) return false;
  *code = g_code;
  ++g_refused;
  return true;
}

int xClose(sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
  int code = 0;
  if (refuses(f, &code)) return code;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
// Truncating, syncing and locking are not refused, so the engine can still roll back and let go of
// its locks after a failed write.
int xTruncate(sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int xSync(sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file *f, int op, void *arg) {
  // Growing a file ahead of its writes is a write too.
  if (op == SQLITE_FCNTL_SIZE_HINT) {
    int code = 0;
    if (refuses(f, &code)) return code;
  }
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file *f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **out) { return real(f)->pMethods->xFetch(real(f), o, n, out); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *out, int flags, int *outFlags) {
  File *f = reinterpret_cast<File *>(out);
  // The engine allocates szOsFile bytes for each file, and install() makes that enough for both
  // parts, so the system's file starts right behind this one.
  f->real = reinterpret_cast<sqlite3_file *>(f + 1);
  std::memset(f->name, 0, sizeof f->name);
  // One byte less than the array is copied into zeroed memory, so the name always ends in a zero;
  // a longer one is cut at 1023 bytes.
  if (name) std::strncpy(f->name, name, sizeof f->name - 1);
  const int rc = g_system->xOpen(g_system, name, f->real, flags, outFlags);
  // SQLite calls xClose after a failed open only if the methods are set, so the system's choice is
  // passed on.
  f->base.pMethods = f->real->pMethods ? &g_methods : nullptr;
  return rc;
}

// The system's error of the last failure, as the engine asks it.
int xGetLastError(sqlite3_vfs *vfs, int n, char *out) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // What the system told of the refused write, also that it told none.
    if (g_code) return g_systemError;
  }
  return g_system->xGetLastError(g_system, n, out);
}

void install() {
  static std::once_flag once;
  // Done once because the layer becomes the default: a second lookup would find the layer itself,
  // and its calls would go round without end.
  std::call_once(once, [] {
    g_system = sqlite3_vfs_find(nullptr);
    // The copy keeps the system's functions for what is not replaced here, such as deleting files
    // and making full paths.
    g_vfs = *g_system;
    g_vfs.zName = "vantrel-test-faults";
    g_vfs.szOsFile = int(sizeof(File)) + g_system->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.pNext = nullptr;
    // Version 3 of the table is the one that includes xFetch and xUnfetch, so the shared memory
    // and mapping functions must be filled in too.
    g_methods = sqlite3_io_methods{3,         xClose,     xRead,     xWrite,       xTruncate,   xSync,
                                   xFileSize, xLock,      xUnlock,   xCheckReservedLock, xFileControl,
                                   xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                   xShmUnmap, xFetch,     xUnfetch};
  });
  // The 1 makes it the default for connections opened from now on without a named file system;
  // those already open keep theirs.
  sqlite3_vfs_register(&g_vfs, 1);
}

}  // namespace

FailingWrites::FailingWrites(const QString &pathPrefix, int code, int systemError) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The engine hands over names as encoded bytes, so the prefix is encoded the same way before
  // they are compared.
  g_prefix = QFile::encodeName(pathPrefix).toStdString();
  g_code = code;
  g_systemError = systemError;
}

// Ends the rule whoever set it: with two objects alive, the first to go also ends the other's.
// Files still open write normally again.
FailingWrites::~FailingWrites() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_code = 0;
  g_systemError = 0;
  g_prefix.clear();
}

void FailingWrites::installFileSystem() { install(); }

int FailingWrites::refused() { return g_refused; }

const DiskFaultKind kDiskFaultKinds[3] = {
    {"a full quota", EDQUOT, "the disk is full"},
    {"a read-only file system", EROFS, "the disk is read-only"},
    {"a failing disk", EIO, "the disk reported an error writing to it"},
};
