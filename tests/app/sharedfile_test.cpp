// The database stays whole while another process opens it beside the
// program: the program keeps its locks on the file and its journal, so the
// other process never takes the journal for unused and removes it, and
// every commit survives the program being killed afterwards. The program's
// own tools refuse a file the program has open. The writer counts every
// descriptor of the database's files closed by code other than the
// engine's: none may be.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <csignal>
#include <functional>

#include "data/appinfo.h"
#include "platform/sqldatabase.h"
#include "programfolder_fixture.h"

namespace {

const QByteArray kKey = appinfo::kShippedDatabasePassword.toUtf8();

// The rows of table probe, read by a plain engine connection of this
// process (with the file's page size).
int probeRows(const QString &path, QString *why = nullptr) {
  int rows = -1;
  for (const int pageSize : {sql::Database::kPageSize, sql::Database::kOldPageSize}) {
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_key(raw, kKey.constData(), int(kKey.size())) == SQLITE_OK &&
        sqlite3_exec(raw, QByteArray("PRAGMA cipher_page_size = " + QByteArray::number(pageSize)).constData(), nullptr,
                     nullptr, nullptr) == SQLITE_OK) {
      sqlite3_stmt *st = nullptr;
      if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM probe", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int(st, 0);
      else if (why)
        *why = QString::fromUtf8(sqlite3_errmsg(raw));
      sqlite3_finalize(st);
    }
    sqlite3_close_v2(raw);
    if (rows >= 0) break;
  }
  return rows;
}

class Writer {
 public:
  Writer(const QString &path, const QProcessEnvironment &env) {
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(VANTREL_DBWRITER), {path});
  }
  ~Writer() {
    process_.kill();
    process_.waitForFinished(10000);
  }
  bool waitFor(const QByteArray &line) {
    while (!process_.canReadLine()) {
      if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(30000)) return false;
    }
    return process_.readLine().trimmed() == line;
  }
  // How many descriptors of the database's files the writer closed beside
  // the engine.
  int closedOutside() {
    process_.write("-1\n");
    while (!process_.canReadLine())
      if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(30000)) return -1;
    const QByteArray line = process_.readLine().trimmed();
    return line.startsWith("outside ") ? line.mid(8).toInt() : -1;
  }
  bool commit(int n) {
    process_.write(QByteArray::number(n) + '\n');
    return waitFor("ok " + QByteArray::number(n));
  }
  void killHard() {
    ::kill(pid_t(process_.processId()), SIGKILL);
    process_.waitForFinished(10000);
  }
  QByteArray errors() { return process_.readAllStandardError(); }

 private:
  QProcess process_;
};

struct Visitor {
  const char *name;
  // Runs the second process on the file; false with why when it did not
  // do what it should.
  std::function<bool(const QString &path, const QProcessEnvironment &env, QString &why)> run;
};

// One of the program's tools: refused, with the cause, while the program
// holds the file.
bool toolRefuses(const QString &tool, const QStringList &args, const QProcessEnvironment &env, QString &why) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(tool, args);
  if (!p.waitForFinished(60000)) {
    why = QStringLiteral("the tool did not end");
    return false;
  }
  why = QString::fromLocal8Bit(p.readAllStandardError());
  return p.exitCode() == 1 && why.contains(QLatin1String("is in use by another program"));
}

TEST(SharedFile, EveryCommitSurvivesAnotherProcessOpeningTheFileAndTheProgramKilled) {
  const Visitor visitors[] = {
      {"a plain engine connection",
       [](const QString &path, const QProcessEnvironment &, QString &why) { return probeRows(path, &why) == 3; }},
      {"vantrel-efiletext",
       [](const QString &path, const QProcessEnvironment &env, QString &why) {
         return toolRefuses(QStringLiteral(VANTREL_EFILETEXT), {path}, env, why);
       }},
      {"vantrel-formpdf",
       [](const QString &path, const QProcessEnvironment &env, QString &why) {
         return toolRefuses(QStringLiteral(VANTREL_FORMPDF),
                            {path, QStringLiteral("--form"), QStringLiteral("W2"), QStringLiteral("--copy"),
                             QStringLiteral("A"), QStringLiteral("--paper"), QStringLiteral("blank"),
                             QStringLiteral("--out"), path + QStringLiteral(".pdf")},
                            env, why);
       }},
  };
  for (const Visitor &v : visitors) {
    SCOPED_TRACE(v.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w2014.mdb"));
    ASSERT_TRUE(QFile::copy(baseDatabasePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sql::Database::open(path, kKey)->exec(QStringLiteral("CREATE TABLE probe (n INTEGER)"));
    // The tools read their settings from a store of this test's own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    Writer writer(path, env);
    ASSERT_TRUE(writer.waitFor("open")) << writer.errors().toStdString();
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(writer.commit(n));
    QString why;
    EXPECT_TRUE(v.run(path, env, why)) << why.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal"))) << "the journal of the running program was removed";
    for (int n = 4; n <= 6; ++n) ASSERT_TRUE(writer.commit(n));
    EXPECT_EQ(writer.closedOutside(), 0) << "a descriptor of the database's files was closed beside the engine";
    writer.killHard();
    EXPECT_EQ(probeRows(path, &why), 6) << why.toStdString();
  }
}

}  // namespace
