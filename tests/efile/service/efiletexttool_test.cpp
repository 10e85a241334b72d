// The developer's e-file text tool writes SSNs: its file is its owner's only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <sys/stat.h>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "servicefixture.h"
#include "work/records.h"

namespace {

class EfileTextToolTest : public ServiceTest {
 protected:
  // Runs the tool on the database, closed meanwhile, writing `out`. The
  // tool reads the settings from the user's store: here this test's [Efile]
  // settings, in a store of its own.
  void runTool(QProcess &tool, const QString &out) {
    DBObj::Instance().CloseDB();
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VANTREL_EFILETEXT), {databasePath(), QStringLiteral("--out"), out});
    ASSERT_TRUE(tool.waitForFinished(60000));
    openDatabase();
  }
};

TEST_F(EfileTextToolTest, TheTextFileIsReadableByItsOwnerOnly) {
  addW2Payer();
  const QString out = folder() + QStringLiteral("w2.txt");
  QProcess tool;
  const mode_t mask = ::umask(022);
  runTool(tool, out);
  ::umask(mask);
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  QFile text(out);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text.readAll().contains("222334444"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A recipient without the city the wage record requires: the tool names
// the problem and ends as failed, writing no file.
TEST_F(EfileTextToolTest, AMissingRequiredPartFailsTheRunAndWritesNoFile) {
  addW2Payer();
  const QString out = folder() + QStringLiteral("w2.txt");
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_LNAME = '' WHERE PERSID = 2"));
  }
  QProcess tool;
  runTool(tool, out);
  EXPECT_NE(tool.exitCode(), 0);
  EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError())
                  .contains(QLatin1String("of the W-2 of Luc (payer Acme Tools) is empty, and the e-file record requires it")));
  EXPECT_FALSE(QFile::exists(out));
  // The employee's city the wage record leaves blank: the file is written,
  // and the run says what it left blank.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_LNAME = 'Roy' WHERE PERSID = 2"));
    exec(QStringLiteral("UPDATE PERSON SET CITY = '' WHERE PersID = 2"));
  }
  QProcess blank;
  runTool(blank, out);
  EXPECT_EQ(blank.exitCode(), 0);
  EXPECT_TRUE(QString::fromLocal8Bit(blank.readAllStandardError())
                  .contains(QLatin1String("The city of the W-2 of Luc Roy (payer Acme Tools) is empty; the W-2 e-file "
                                          "leaves it blank.")));
  EXPECT_TRUE(QFile::exists(out));
}

// The stand-in service answers --help with its options and ends at once,
// holding no port; a mistaken option is named and nothing starts either.
TEST(EfileTestServiceTool, HelpAndMistakesStartNoService) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const QString port = QString::number(probe.serverPort());
  probe.close();
  const struct {
    QStringList args;
    int exitCode;
    const char *says;
  } cases[] = {
      {{QStringLiteral("--port"), port, QStringLiteral("--help")}, 0, "Usage: vantrel-efile-testservice [--port N]"},
      {{QStringLiteral("-h")}, 0, "--upload ...   how an upload is answered"},
      {{QStringLiteral("--port"), port, QStringLiteral("--uplod"), QStringLiteral("refuse")}, 2, "unknown option --uplod"},
      {{QStringLiteral("--port"), port, QStringLiteral("--upload"), QStringLiteral("later")}, 2,
       "--upload takes accept|refuse|malformed|slow|error, not later"},
      {{QStringLiteral("--port"), QStringLiteral("http")}, 2, "--port takes a number"},
      {{QStringLiteral("--folder")}, 2, "--folder needs a value"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QProcess tool;
    tool.start(QStringLiteral(VANTREL_TESTSERVICE), c.args);
    ASSERT_TRUE(tool.waitForFinished(20000)) << "it ends by itself";
    EXPECT_EQ(tool.exitCode(), c.exitCode);
    const QString said = QString::fromLocal8Bit(c.exitCode == 0 ? tool.readAllStandardOutput() : tool.readAllStandardError());
    EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, quint16(port.toUInt()))) << "the port is free";
  }
}

}  // namespace
