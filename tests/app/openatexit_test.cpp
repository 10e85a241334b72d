// A program that returns from main with the database open, in the middle
// of a unit of work, ends cleanly: the libraries' statics end in an order in
// which closing the database reaches nothing already gone.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "data/appinfo.h"
#include "platform/sqldatabase.h"

namespace {

struct HelperRun {
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  QString errors;
};

HelperRun runHelper(const QString &program, const QStringList &args, const QString &home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(program, args);
  HelperRun run;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return run;
  }
  run.status = p.exitStatus();
  run.code = p.exitCode();
  run.errors = QString::fromLocal8Bit(p.readAllStandardError());
  return run;
}

TEST(ExitTest, AProgramReturningFromMainWithTheDatabaseOpenEndsCleanly) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w2014.mdb")), home = dir.filePath(QStringLiteral("config"));
  const QString helper = QStringLiteral(VANTREL_OPENATEXIT);
  // Under a memory checker where there is one: a read of a static already
  // destroyed does not always crash by itself.
  const QString checker = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
  for (const bool checked : {false, true}) {
    if (checked && checker.isEmpty()) continue;
    SCOPED_TRACE(checked ? "under the memory checker" : "plain");
    const HelperRun run = checked ? runHelper(checker, {QStringLiteral("-q"), QStringLiteral("--error-exitcode=99"), helper, path}, home)
                            : runHelper(helper, {path}, home);
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QLatin1String("Invalid"))) << run.errors.toStdString();
  }
  // The committed row is in the file, the work left open is not.
  auto db = sql::Database::open(path, appinfo::DatabasePassword());
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(n) FROM probe")).toString(),
            checker.isEmpty() ? QStringLiteral("1") : QStringLiteral("1,1"));
}

}  // namespace
