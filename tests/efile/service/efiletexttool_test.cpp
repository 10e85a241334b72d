// The developer's e-file text tool writes SSNs: its file is its owner's only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "servicefixture.h"

namespace {

using EfileTextToolTest = ServiceTest;

TEST_F(EfileTextToolTest, TheTextFileIsReadableByItsOwnerOnly) {
  addW2Payer();
  DBObj::Instance().CloseDB();
  // The tool reads the settings from the user's store: here this test's
  // [Efile] settings, in a store of its own.
  const QString config = folder() + QStringLiteral("config");
  const QString store = config + QLatin1Char('/') + appinfo::kAppTitle;
  ASSERT_TRUE(QDir().mkpath(store));
  QFile test(folder() + QStringLiteral("settings.ini")), user(store + QLatin1Char('/') + appinfo::kAppTitle + ".ini");
  ASSERT_TRUE(test.open(QIODevice::ReadOnly));
  ASSERT_TRUE(user.open(QIODevice::WriteOnly));
  user.write("[Efile]\n");
  for (const QByteArray &line : test.readAll().split('\n'))
    if (line.startsWith("Efile\\")) user.write(line.mid(6) + '\n');
  user.close();
  const QString out = folder() + QStringLiteral("w2.txt");
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  tool.setProcessEnvironment(env);
  const mode_t mask = ::umask(022);
  tool.start(QStringLiteral(VANTREL_EFILETEXT), {databasePath(), QStringLiteral("--out"), out});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ::umask(mask);
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  QFile text(out);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text.readAll().contains("222334444"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  openDatabase();
}

}  // namespace
