#pragma once
// A file system under the database engine that fails writes on purpose:
// while a FailingWrites lives, every write into a file whose name begins
// with its path (a database, its journal, a copy made beside it) fails
// with the code given, as a full disk (SQLITE_FULL) or a file that cannot
// be written (SQLITE_IOERR_WRITE) makes the system's own fail. Everything
// else passes to the system's file system; the machine's disk is never
// filled.
#include <QString>

class FailingWrites {
 public:
  // Puts the stand-in under every connection opened from now on in this
  // process (it passes everything on while no FailingWrites lives): a
  // test opens its database after it.
  static void installFileSystem();
  // systemError: the system's error number the engine is told of the
  // failure (ENOSPC, EDQUOT, EROFS, EIO ...), as the system's own file
  // system tells it; 0 tells none.
  FailingWrites(const QString &pathPrefix, int code, int systemError = 0);
  ~FailingWrites();
  FailingWrites(const FailingWrites &) = delete;
  FailingWrites &operator=(const FailingWrites &) = delete;
  // How many writes were refused so far.
  static int refused();
};

// The write faults the free space does not show, each with the system's
// error number and the cause the program names it by.
struct DiskFaultKind {
  const char *name;
  int systemError;
  const char *cause;
};
extern const DiskFaultKind kDiskFaultKinds[3];
