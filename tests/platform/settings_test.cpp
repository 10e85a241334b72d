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

// A number setting stays within its bounds: past the largest it is the
// largest (never a number that overflows into a negative one or nothing).
TEST(Settings, ANumberIsBoundedAndAnythingElseIsTheFallback) {
  QTemporaryDir dir;
  platform::useSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
  const struct {
    const char *stored;  // nullptr: unset
    qint64 read;
  } cases[] = {
      {nullptr, 60},  {"10", 10},        {" 25 ", 25},      {"2147483", 2147483}, {"2147484", 2147483},
      {"3000000", 2147483}, {"99999999999999999999999", 2147483}, {"0", 60}, {"-5", 60},
      {"-99999999999999999999999", 60}, {"ten", 60}, {"10s", 60},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "unset");
    if (c.stored)
      platform::saveSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("ServiceTimeout"),
                            QString::fromLatin1(c.stored));
    else
      platform::deleteSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("ServiceTimeout"));
    EXPECT_EQ(platform::getNumberSetting(QStringLiteral("App"), QStringLiteral("Efile"), QStringLiteral("ServiceTimeout"),
                                         60, 1, 2147483),
              c.read);
  }
  platform::useSettingsFile(QString());
}

}  // namespace
