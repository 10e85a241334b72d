#pragma once
// A private program folder for a benchmark: a copy of the base database,
// opened through the database object, with one payer stored (CompanyID 1).
#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/dbobj.h"
#include "payers/payerrecord.h"
#include "platform/settings.h"
#include "platform/sqlengine.h"

// The one payer every benchmark's file holds.
inline void InsertBenchPayer() {
  payers::PayerRecord p;
  p.CompanyID = 1;
  p.Comp_ID = "12-3456789";
  p.Name = "Bench Payer";
  p.OfficeCode = "0001";
  p.Address1 = "1 Main";
  p.City = "Springfield";
  p.State = "IL";
  p.Zip = "62701";
  p.Telephone = "(555) 123-4567";
  p.ContactName = "Pat";
  p.Type = "941 (Regular)";
  p.Kind = "None Apply";
  payers::InsertPayer(p);
}

struct BenchPayerFolder {
  QTemporaryDir dir;
  BenchPayerFolder() {
    platform::useSettingsFile(dir.filePath("settings.ini"));
    const QString path = dir.filePath("w2014.mdb");
    QFile::copy(QStringLiteral(VANTREL_BASE_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DBObj::DestroyInstance();
    DBObj::Instance().DatabaseName(path);
    DBObj::Instance().OpenDB();
    InsertBenchPayer();
  }
  ~BenchPayerFolder() { DBObj::DestroyInstance(); }
  // The database as a program just started finds it after the computer
  // has been busy elsewhere: none of its pages in the database's own cache
  // nor in the system's file cache.
  void ColdCache() const {
    sqlite3_db_release_memory(sql::Engine::handle(*db().GetDBHandle()));
    for (const QString &name : {QStringLiteral("w2014.mdb"), QStringLiteral("w2014.mdb-wal")}) {
      const int fd = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_RDONLY);
      if (fd < 0) continue;
      ::fdatasync(fd);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
};
