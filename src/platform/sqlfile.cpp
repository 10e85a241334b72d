#include "platform/sqlfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sqlcursor.h"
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

namespace {

QString quotedName(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The definitions of one kind of schema object of the attached file.
QStringList definitions(Database &db, const QString &type) {
  QStringList out;
  auto rows = db.query(QStringLiteral("SELECT sql FROM vt_source.sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                       {type});
  for (rows->moveFirst(); !rows->eof(); rows->moveNext()) out << rows->value(0).toString();
  return out;
}

}  // namespace

bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key) {
  if (!QFileInfo(path).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(path));
  removeDatabaseFile(tempPath);
  try {
    {
      auto target = Database::create(tempPath, key);
      // The damaged file is attached read-only in effect: nothing is
      // written to it.
      target->exec(QStringLiteral("ATTACH DATABASE ? AS vt_source KEY ?"), {path, QString::fromUtf8(key)});
      const QString check = target->scalar(QStringLiteral("PRAGMA vt_source.integrity_check(1)")).toString();
      if (check.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) {
        target->exec(QStringLiteral("DETACH DATABASE vt_source"));
        target->close();
        removeDatabaseFile(tempPath);
        return false;
      }
      target->exec(QStringLiteral("BEGIN"));
      for (const QString &table : definitions(*target, QStringLiteral("table"))) target->exec(table);
      auto names = target->query(QStringLiteral("SELECT name FROM vt_source.sqlite_master WHERE type = 'table' AND "
                                                "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
      QStringList tables;
      for (names->moveFirst(); !names->eof(); names->moveNext()) tables << names->value(0).toString();
      // Rows first, into tables without indexes, so that only the tables'
      // own pages are read; the indexes are built afterwards.
      for (const QString &table : tables)
        target->exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM vt_source.%1").arg(quotedName(table)));
      if (target->scalar(QStringLiteral("SELECT count(*) FROM vt_source.sqlite_master WHERE name = 'sqlite_sequence'"))
              .toInt() > 0 &&
          target->scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))
                  .toInt() > 0) {
        target->exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        target->exec(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM vt_source.sqlite_sequence"));
      }
      for (const QString &type : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")})
        for (const QString &definition : definitions(*target, type)) target->exec(definition);
      const qint64 version = target->scalar(QStringLiteral("PRAGMA vt_source.user_version")).toLongLong();
      target->exec(QStringLiteral("COMMIT"));
      target->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(version));
      target->exec(QStringLiteral("DETACH DATABASE vt_source"));
      target->close();
    }
    passed(FileStep::Exported);
    QString why;
    if (!verifyDatabaseFile(tempPath, key, &why))
      throw FileError(QStringLiteral("The rebuilt copy is not whole: %1").arg(why));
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
  return true;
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
