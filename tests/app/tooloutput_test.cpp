// The command-line tools never put their output where a database is: not
// over the file they read, its journal, another name of it, nor a database
// another program has open. Their output takes its name's place whole, so a
// run killed half-way leaves the earlier output as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <unistd.h>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/sqldatabase.h"
#include "programfolder_fixture.h"
#include "testrows.h"

namespace {

QByteArray md5(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "missing";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

struct ToolRun {
  int exitCode = -1;
  QString errors;
};

class ToolOutputTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder() + QStringLiteral("config"));
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }

  // The tool's arguments for reading the database into out.
  static QStringList arguments(const QString &tool, const QString &database, const QString &out) {
    if (tool == QLatin1String(VANTREL_EFILETEXT)) return {database, QStringLiteral("--out"), out};
    return {database, QStringLiteral("--form"), QStringLiteral("W2"), QStringLiteral("--copy"), QStringLiteral("B"),
            QStringLiteral("--paper"), QStringLiteral("blank"), QStringLiteral("--out"), out};
  }

  ToolRun run(const QString &tool, const QStringList &args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(tool, args);
    ToolRun r;
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      r.errors = QStringLiteral("the tool did not end");
      return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
  }

  // W-2s of one payer, enough for many pages.
  void addW2s(int count) {
    openDatabase();
    testrows::AddPayer(1, {{QStringLiteral("Name"), QStringLiteral("Acme Tools")},
                           {QStringLiteral("Comp_ID"), QStringLiteral("31-1234567")}});
    for (int i = 1; i <= count; ++i) {
      const QString ssn = QStringLiteral("222-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000);
      testrows::AddPayee(1, i, {{QStringLiteral("SSN"), ssn}, {QStringLiteral("LNAME"), QStringLiteral("Reed")},
                                {QStringLiteral("W2"), -1}});
      testrows::AddReturn(QStringLiteral("W2"), 1, i, QStringLiteral("1"),
                          {{QStringLiteral("EE_SSN"), ssn},
                           {QStringLiteral("EE_LNAME"), QStringLiteral("Reed")},
                           {QStringLiteral("WAGES"), QStringLiteral("1000")}});
    }
    DBObj::Instance().CloseDB();
  }

  QProcessEnvironment env_;
};

// Whatever names the database, the tool refuses the output before writing a
// byte, names the file, and the database reads as it did.
TEST_F(ToolOutputTest, AnOutputNamingADatabaseIsRefusedAndTheDatabaseKept) {
  addW2s(3);
  const QString database = databasePath();
  const QString link = folder() + QStringLiteral("second/w2014.mdb");
  const QString running = folder() + QStringLiteral("running/w2014.mdb");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(running).absolutePath()));
  ASSERT_TRUE(QFile::copy(database, running));
  // Another program has that one open, as the program has its own.
  QProcess writer;
  writer.setProcessEnvironment(env_);
  writer.start(QStringLiteral(VANTREL_DBWRITER), {running});
  ASSERT_TRUE(writer.waitForReadyRead(60000) && writer.readLine().trimmed() == "open")
      << writer.readAllStandardError().toStdString();

  const struct {
    const char *name;
    QString out;
    bool link;  // made a hard link of the database before the run
  } targets[] = {
      {"the database read", database, false},
      {"its journal", database + QStringLiteral("-wal"), false},
      {"its shared memory", database + QStringLiteral("-shm"), false},
      {"another name of it", link, true},
      {"a database another program has open", running, false},
      {"the journal of that one", running + QStringLiteral("-wal"), false},
  };
  for (const QString &tool : {QStringLiteral(VANTREL_EFILETEXT), QStringLiteral(VANTREL_FORMPDF)}) {
    for (const auto &t : targets) {
      SCOPED_TRACE(QFileInfo(tool).fileName().toStdString() + ": " + t.name);
      if (t.link) {
        ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(t.out).constData()), 0);
      }
      const QByteArray before = md5(database), runningBefore = md5(running), outBefore = md5(t.out);
      const ToolRun r = run(tool, arguments(tool, database, t.out));
      EXPECT_NE(r.exitCode, 0) << r.errors.toStdString();
      EXPECT_TRUE(r.errors.contains(QDir::toNativeSeparators(t.out))) << r.errors.toStdString();
      EXPECT_TRUE(r.errors.contains(QLatin1String("Nothing was written."))) << r.errors.toStdString();
      EXPECT_EQ(md5(database), before);
      EXPECT_EQ(md5(running), runningBefore);
      EXPECT_EQ(md5(t.out), outBefore);
      if (t.link) {
        ASSERT_TRUE(QFile::remove(t.out));
      }
    }
  }
  writer.kill();
  writer.waitForFinished();
}

// Each tool opens the file as the program does: what the program refuses
// (a table renamed or behind a view, a table, view or trigger of the file's
// own) the tool refuses in the program's words on the error stream, exits 1
// and writes nothing, the file as it was; none aborts or ends without a
// word.
TEST_F(ToolOutputTest, AToolRefusesInWordsEveryFileTheProgramRefuses) {
  addW2s(3);
  const QString database = databasePath();
  const QString whole = folder() + QStringLiteral("whole.mdb");
  ASSERT_TRUE(QFile::copy(database, whole));
  const struct {
    const char *name, *statements, *said;  // the statements apart by '|'
  } cases[] = {
      {"the returns' table renamed", "ALTER TABLE W2 RENAME TO W2_old", "the table W2 is missing"},
      {"the payers' table renamed", "ALTER TABLE COMPANY RENAME TO COMPANY_old", "the table COMPANY is missing"},
      {"the returns behind a view", "ALTER TABLE W2 RENAME TO W2_old|CREATE VIEW W2 AS SELECT * FROM W2_old",
       "W2 is a view, not the program's table"},
      {"a trigger of the file's own", "CREATE TABLE Stray (x)|CREATE TRIGGER wipe AFTER INSERT ON Stray BEGIN DELETE FROM W2; END",
       "a trigger the program never made (wipe) acts on Stray"},
      {"a table of the file's own", "CREATE TABLE Extra (x)", "the table Extra is none of the program's"},
      {"a view of the file's own", "CREATE VIEW Wages AS SELECT * FROM W2", "the view Wages is none of the program's"},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(whole, database));
    {
      auto d = sql::Database::open(database, appinfo::DatabasePassword());
      for (const QString &statement : QString::fromLatin1(c.statements).split(u'|')) d->exec(statement);
      d->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
      d->close();
    }
    for (const QString &tool : {QStringLiteral(VANTREL_EFILETEXT), QStringLiteral(VANTREL_FORMPDF)}) {
      SCOPED_TRACE(QFileInfo(tool).fileName().toStdString() + ": " + c.name);
      const QString out = folder() + QStringLiteral("out");
      const QByteArray before = md5(database);
      const ToolRun r = run(tool, arguments(tool, database, out));
      EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
      EXPECT_TRUE(r.errors.contains(QLatin1String(c.said))) << r.errors.toStdString();
      EXPECT_TRUE(r.errors.contains(QLatin1String("was not opened; nothing was written."))) << r.errors.toStdString();
      EXPECT_FALSE(QFileInfo::exists(out));
      EXPECT_EQ(md5(database), before);
    }
  }
}

// A file an earlier release was stopped in the middle of a report in (its
// runs made their saved queries in the file) opens in each tool as in the
// program: the queries are the program's leftovers, dropped.
TEST_F(ToolOutputTest, AToolOpensAFileAReportRunOfAnEarlierReleaseLeftItsQueriesIn) {
  addW2s(3);
  const QString database = databasePath();
  const QString whole = folder() + QStringLiteral("whole.mdb");
  ASSERT_TRUE(QFile::copy(database, whole));
  for (const QString &tool : {QStringLiteral(VANTREL_EFILETEXT), QStringLiteral(VANTREL_FORMPDF)}) {
    SCOPED_TRACE(QFileInfo(tool).fileName().toStdString());
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(whole, database));
    {
      auto d = sql::Database::open(database, appinfo::DatabasePassword());
      d->exec(QStringLiteral("CREATE VIEW \"MasterPayer\" AS SELECT * FROM TempPayer ORDER BY Comp_ID"));
      d->exec(QStringLiteral("CREATE VIEW \"MasterPayee\" AS SELECT * FROM RecipientTemp ORDER BY LastName, FirstName"));
      d->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
      d->close();
    }
    const QString out = folder() + QStringLiteral("out");
    QFile::remove(out);
    const ToolRun r = run(tool, arguments(tool, database, out));
    EXPECT_FALSE(r.errors.contains(QLatin1String("was not opened"))) << r.errors.toStdString();
    // The e-file tool, without the service's settings here, stops after
    // the open; the PDF is written.
    if (tool == QLatin1String(VANTREL_FORMPDF)) {
      EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
      EXPECT_TRUE(QFileInfo::exists(out));
    }
    auto d = sql::Database::open(database, appinfo::DatabasePassword());
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'view'")).toInt(), 0);
    d->close();
  }
}

// A text the paper would cut (more than its box holds run on over its lines
// at the smallest and narrowest print) is named on the error stream, with
// its recipient, its box by the caption the form prints (the second state
// line's locality by box 20's) and what prints of it; the tool then writes
// nothing and ends with 3, unless --accept-cut tells it to go on.
TEST_F(ToolOutputTest, ACutTextIsNamedByItsBoxsCaptionAndStopsTheRunUnlessAccepted) {
  const QString locality(40, QLatin1Char('M'));
  openDatabase();
  testrows::AddPayer(1, {{QStringLiteral("Name"), QStringLiteral("Acme Tools")},
                         {QStringLiteral("Comp_ID"), QStringLiteral("31-1234567")}});
  testrows::AddPayee(1, 1, {{QStringLiteral("SSN"), QStringLiteral("222-10-1001")},
                            {QStringLiteral("FNAME"), QStringLiteral("Amy")},
                            {QStringLiteral("LNAME"), QStringLiteral("Reed")},
                            {QStringLiteral("W2"), -1}});
  testrows::AddReturn(QStringLiteral("W2"), 1, 1, QStringLiteral("1"),
                      {{QStringLiteral("EE_SSN"), QStringLiteral("222-10-1001")},
                       {QStringLiteral("EE_FNAME"), QStringLiteral("Amy")},
                       {QStringLiteral("EE_LNAME"), QStringLiteral("Reed")},
                       {QStringLiteral("WAGES"), QStringLiteral("1000")},
                       {QStringLiteral("LOC_LN2"), locality}});
  DBObj::Instance().CloseDB();
  const QString tool = QStringLiteral(VANTREL_FORMPDF);
  const QString out = folder() + QStringLiteral("w2.pdf");

  const ToolRun refused = run(tool, arguments(tool, databasePath(), out));
  EXPECT_EQ(refused.exitCode, 3) << refused.errors.toStdString();
  EXPECT_TRUE(refused.errors.contains(QStringLiteral("Reed, Amy - 20 Locality name: prints \"MMMM")))
      << refused.errors.toStdString();
  EXPECT_TRUE(refused.errors.contains(QStringLiteral("of \"%1\"").arg(locality))) << refused.errors.toStdString();
  EXPECT_FALSE(refused.errors.contains(QLatin1String("LOC_LN2"))) << refused.errors.toStdString();
  EXPECT_TRUE(refused.errors.contains(QLatin1String("--accept-cut"))) << refused.errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out)) << "nothing is written";

  const ToolRun accepted = run(tool, arguments(tool, databasePath(), out) << QStringLiteral("--accept-cut"));
  EXPECT_EQ(accepted.exitCode, 0) << accepted.errors.toStdString();
  EXPECT_TRUE(accepted.errors.contains(QStringLiteral("Reed, Amy - 20 Locality name: prints \"MMMM")))
      << accepted.errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(out));
}

// The PDF is written beside its name and takes its place whole: a run
// killed while it writes leaves the PDF of an earlier run as it was.
TEST_F(ToolOutputTest, ARunKilledWhileItWritesLeavesTheEarlierOutputWhole) {
  addW2s(3000);
  const QString tool = QStringLiteral(VANTREL_FORMPDF);
  const QString out = folder() + QStringLiteral("out/w2.pdf");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(out).absolutePath()));
  const ToolRun first = run(tool, arguments(tool, databasePath(), out));
  ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
  const QByteArray earlier = md5(out);
  ASSERT_NE(earlier, "missing");
  EXPECT_EQ(QFileInfo(out).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFile::Permissions());

  QProcess second;
  second.setProcessEnvironment(env_);
  const QDateTime stamp = QFileInfo(out).lastModified();
  const qint64 size = QFileInfo(out).size();
  second.start(tool, arguments(tool, databasePath(), out));
  ASSERT_TRUE(second.waitForStarted());
  // Killed as soon as it has begun writing: a file of its own beside the
  // name, or the name's own file touched.
  QDir outFolder(QFileInfo(out).absolutePath());
  bool writing = false;
  QElapsedTimer clock;
  clock.start();
  while (!writing && second.state() == QProcess::Running && clock.elapsed() < 120000) {
    const QFileInfo now(out);
    writing = outFolder.entryList(QDir::Files | QDir::Hidden).size() > 1 || now.size() != size ||
              now.lastModified() != stamp;
    if (!writing) ::usleep(500);
  }
  ASSERT_TRUE(writing) << "the run ended before it was seen writing";
  ::kill(pid_t(second.processId()), SIGKILL);
  second.waitForFinished();
  EXPECT_EQ(md5(out), earlier) << "the earlier PDF was written over";
}

}  // namespace
