// The settings store holds secrets (the e-file PIN): its file is its
// owner's alone, from the first value written and after every rewrite.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/settings.h"

namespace {

TEST(Settings, TheFileIsReadableByItsOwnerOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("sub/settings.ini"));
  platform::useSettingsFile(path);
  constexpr auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                          QFile::WriteOther | QFile::ExeOther;
  platform::saveSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("EfileServicePIN"),
                        QStringLiteral("12345678"));
  EXPECT_EQ(QFile::permissions(path) & others, 0);
  EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
  // A file that others could read is closed to them at the next write.
  QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup);
  platform::saveSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("EfileServicePIN"),
                        QStringLiteral("87654321"));
  EXPECT_EQ(QFile::permissions(path) & others, 0);
  EXPECT_EQ(platform::getSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("EfileServicePIN")),
            QStringLiteral("87654321"));
  platform::useSettingsFile(QString());
}

}  // namespace
