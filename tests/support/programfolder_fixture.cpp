#include "programfolder_fixture.h"

#include <QFile>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/printers.h"
#include "platform/sqldatabase.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

QString baseDatabasePath() { return QStringLiteral(VANTREL_BASE_DB); }

namespace {

// Where the test that runs a death test keeps its folder, for the child.
constexpr char kStartedInFolder[] = "VANTREL_TEST_STARTED_IN";

// Told by the flag the child is started with: the style a test sets for
// its death tests is not yet set while the child's fixture is made.
bool inDeathTestChild() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

}  // namespace

void ProgramFolderTest::SetUp() {
  // A death test's child runs the test again from its start and dies with
  // no destructor run: its folder is made inside the folder of the test
  // that started it, and goes with that one.
  const QString startedIn = qEnvironmentVariable(kStartedInFolder);
  if (inDeathTestChild() && !startedIn.isEmpty())
    dir_ = std::make_unique<QTemporaryDir>(startedIn + QStringLiteral("/child-XXXXXX"));
  else
    dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  if (!inDeathTestChild()) qputenv(kStartedInFolder, dir_->path().toLocal8Bit());
  ASSERT_TRUE(QFile::copy(baseDatabasePath(), databasePath()));
  QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
  platform::useSettingsFile(dir_->filePath(QStringLiteral("settings.ini")));
  platform::setProgramFolder(dir_->path());
  DBObj::DestroyInstance();
  // Each test is a run of the program of its own: nothing answered yet.
  platform::setPdfInsteadOfPrinter(std::nullopt);
  prompts_ = std::make_unique<ScriptedPrompts>();
}

void ProgramFolderTest::TearDown() {
  DBObj::DestroyInstance();
  if (prompts_) prompts_->verifyDone();
  prompts_.reset();
  platform::setProgramFolder(QString());
  platform::useSettingsFile(QString());
  if (!inDeathTestChild()) qunsetenv(kStartedInFolder);
}

QString ProgramFolderTest::folder() const { return platform::programFolder(); }

QString ProgramFolderTest::databasePath() const { return dir_->filePath(appinfo::kDatabaseFile); }

void ProgramFolderTest::openDatabase() {
  DBObj::Instance().DatabaseName(databasePath());
  ASSERT_TRUE(DBObj::Instance().OpenDB());
}

void ProgramFolderTest::reopenAfter(const QStringList &statements) {
  DBObj::Instance().CloseDB();
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    for (const QString &statement : statements) d->exec(statement);
    d->close();
  }
  openDatabase();
}

QByteArray ProgramFolderTest::databaseBytes() const {
  QFile file(databasePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ProgramFolderTest::plantedInto(const QByteArray &whole, const QStringList &statements) {
  QFile::remove(databasePath());
  {
    QFile file(databasePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(whole) != whole.size()) return {};
  }
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    for (const QString &statement : statements) d->exec(statement);
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  return databaseBytes();
}
