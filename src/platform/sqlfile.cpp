#include "platform/sqlfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sqldatabase.h"

namespace sql {

namespace {

std::function<void(FileStep)> &hookSlot() {
  static std::function<void(FileStep)> hook;
  return hook;
}

void passed(FileStep step) {
  if (hookSlot()) hookSlot()(step);
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Forces a file's (or a folder's) written data onto the disk.
void syncPath(const QString &path, bool folder) {
  const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void setFileStepHook(std::function<void(FileStep)> hook) { hookSlot() = std::move(hook); }

bool verifyDatabaseFile(const QString &path, const QByteArray &key, QString *why) {
  try {
    auto db = Database::open(path, key);
    const QString result = db->integrityCheck();
    db->close();
    if (result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) return true;
    if (why) *why = result;
  } catch (const Error &e) {
    if (why) *why = e.text();
  }
  return false;
}

bool journalIsGone(const QString &path) { return !QFileInfo::exists(path + QStringLiteral("-wal")); }

void removeDatabaseFile(const QString &path) {
  for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
    const QString f = path + suffix;
    if (QFileInfo::exists(f) && !QFile::remove(f))
      throw FileError(QStringLiteral("The file %1 cannot be removed.").arg(f));
  }
}

void compactDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key) {
  removeDatabaseFile(tempPath);
  try {
    {
      auto source = Database::open(path, key);
      source->exportTo(tempPath, key);
      source->close();
    }
    passed(FileStep::Exported);
    QString why;
    if (!verifyDatabaseFile(tempPath, key, &why))
      throw FileError(QStringLiteral("The compacted copy is not whole: %1").arg(why));
    passed(FileStep::Verified);
    replaceDatabaseFile(tempPath, path);
    passed(FileStep::Replaced);
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    throw;
  }
}

void copyVerifiedDatabase(const QString &source, const QString &tempPath, const QByteArray &key) {
  if (!QFileInfo(source).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(source));
  if (!journalIsGone(source)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(source));
  removeDatabaseFile(tempPath);
  try {
    if (!QFile::copy(source, tempPath))
      throw FileError(QStringLiteral("The file %1 cannot be copied to %2.").arg(source, tempPath));
    QFile::setPermissions(tempPath, QFile::ReadOwner | QFile::WriteOwner);
    passed(FileStep::Copied);
    QString why;
    if (!verifyDatabaseFile(tempPath, key, &why))
      throw FileError(QStringLiteral("The file %1 is not a whole database: %2").arg(source, why));
    passed(FileStep::Verified);
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    throw;
  }
}

void replaceDatabaseFile(const QString &tempPath, const QString &target) {
  if (!journalIsGone(target)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(target));
  if (!journalIsGone(tempPath)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(tempPath));
  // A shared-memory index without its journal belongs to no connection.
  QFile::remove(target + QStringLiteral("-shm"));
  QFile::remove(tempPath + QStringLiteral("-shm"));
  // The new file keeps the access rights of the one it replaces.
  if (QFileInfo::exists(target)) QFile::setPermissions(tempPath, QFile::permissions(target));
  syncPath(tempPath, false);
  if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0)
    throw FileError(QStringLiteral("The file %1 cannot take the place of %2: %3").arg(tempPath, target, systemError()));
  syncPath(QFileInfo(target).absolutePath(), true);
}

}  // namespace sql
