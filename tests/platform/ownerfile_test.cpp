// Files with names and TINs are made owner-only on the file itself; a
// symbolic link in a file's place never passes the change to its target.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/ownerfile.h"
#include "platform/sqlfile.h"

namespace {

mode_t modeOf(const QString &path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

void write(const QString &path, mode_t mode) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  ::chmod(QFile::encodeName(path).constData(), mode);
}

TEST(OwnerFile, ANewOrOpenFileIsOwnerOnlyAndALinkInItsPlaceIsRefused) {
  QTemporaryDir dir;
  const mode_t mask = ::umask(0);  // the widest the system would give
  const QString fresh = dir.filePath("fresh.txt"), wide = dir.filePath("wide.txt");
  QFile f;
  ASSERT_TRUE(platform::OpenOwnerOnly(f, fresh, QIODevice::WriteOnly | QIODevice::Append));
  f.close();
  EXPECT_EQ(modeOf(fresh), 0600u);
  write(wide, 0664);
  ASSERT_TRUE(platform::OpenOwnerOnly(f, wide, QIODevice::WriteOnly | QIODevice::Append));
  f.close();
  EXPECT_EQ(modeOf(wide), 0600u);
  ::umask(mask);

  // Somebody else's file behind a link: neither opened nor changed.
  const QString target = dir.filePath("theirs.txt"), link = dir.filePath("log.txt");
  write(target, 0644);
  ASSERT_TRUE(QFile::link(target, link));
  QString why;
  EXPECT_FALSE(platform::OpenOwnerOnly(f, link, QIODevice::WriteOnly | QIODevice::Append, &why));
  EXPECT_EQ(why, QStringLiteral("it is a symbolic link"));
  EXPECT_FALSE(platform::RestrictToOwner(link));
  EXPECT_EQ(modeOf(target), 0644u);
  // The database's own files: the same.
  const QString database = dir.filePath("w2014.mdb");
  ASSERT_TRUE(QFile::link(target, database));
  write(dir.filePath("w2014.mdb-wal"), 0644);
  sql::restrictToOwner(database);
  EXPECT_EQ(modeOf(target), 0644u);
  EXPECT_EQ(modeOf(dir.filePath("w2014.mdb-wal")), 0600u);
}

}  // namespace
