// The guard every test program runs under fails a test on a file changed
// outside its scratch folder, or on a database's file changed beside the
// engine, by whichever road the change is made.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "filewriteguard.h"
#include "platform/outputfile.h"
#include "platform/sqldatabase.h"

// The C library's own names of open and fopen, which it exports beside them.
extern "C" int __open64(const char *path, int flags, ...);
extern "C" FILE *_IO_fopen(const char *path, const char *mode);

namespace {

struct Road {
  const char *name;
  std::function<void(const QString &path)> change;
};

void PrintTo(const Road &r, std::ostream *os) { *os << r.name; }

QByteArray local(const QString &path) { return QFile::encodeName(path); }

const Road kRoads[] = {
    {"open", [](const QString &p) { ::close(::open(local(p).constData(), O_WRONLY | O_CREAT, 0600)); }},
    {"openWithNumericFlags", [](const QString &p) { ::close(::open(local(p).constData(), 01101, 0600)); }},
    {"openat", [](const QString &p) { ::close(::openat(AT_FDCWD, local(p).constData(), O_RDWR)); }},
    {"creat", [](const QString &p) { ::close(::creat(local(p).constData(), 0600)); }},
    {"fopen", [](const QString &p) { std::fclose(std::fopen(local(p).constData(), "w")); }},
    {"fopenForUpdate", [](const QString &p) { std::fclose(std::fopen(local(p).constData(), "rb+")); }},
    {"ofstream", [](const QString &p) { std::ofstream(local(p).toStdString(), std::ios::app) << "x"; }},
    {"QFileOpen", [](const QString &p) { QFile(p).open(QIODevice::WriteOnly); }},
    {"QFileOpenModeFromInt",
     [](const QString &p) { QFile(p).open(QIODevice::OpenMode::fromInt(2)); }},
    {"QSaveFile",
     [](const QString &p) {
       QSaveFile f(p);
       f.open(QIODevice::WriteOnly);
       f.write("x");
       f.commit();
     }},
    {"QFileResize", [](const QString &p) { QFile::resize(p, 0); }},
    {"truncate", [](const QString &p) { (void)::truncate(local(p).constData(), 0); }},
    {"QFileCopy", [](const QString &p) { QFile::copy(p, p + QStringLiteral(".copy")); }},
    {"QFileRename", [](const QString &p) { QFile::rename(p, p + QStringLiteral(".moved")); }},
    {"rename", [](const QString &p) { std::rename(local(p).constData(), local(p + QStringLiteral(".moved")).constData()); }},
    {"filesystemRename",
     [](const QString &p) {
       std::error_code e;
       std::filesystem::rename(local(p).toStdString(), local(p + QStringLiteral(".moved")).toStdString(), e);
     }},
    {"QFileRemove", [](const QString &p) { QFile::remove(p); }},
    {"QDirRemove", [](const QString &p) { QFileInfo(p).dir().remove(QFileInfo(p).fileName()); }},
    {"unlink", [](const QString &p) { ::unlink(local(p).constData()); }},
    {"remove", [](const QString &p) { std::remove(local(p).constData()); }},
    {"filesystemRemove",
     [](const QString &p) {
       std::error_code e;
       std::filesystem::remove(local(p).toStdString(), e);
     }},
};

// The failures the guard records while f runs, in place of the test's.
std::vector<std::string> FailuresOf(const std::function<void()> &f) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    f();
  }
  std::vector<std::string> out;
  for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i).message());
  return out;
}

class FileGuardRoadTest : public ::testing::TestWithParam<Road> {};

TEST_P(FileGuardRoadTest, FailsAChangeOutsideTheScratchFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kept.txt"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  const filewriteguard::OutsideScratch outside(local(dir.path()).toStdString());
  const std::vector<std::string> failures = FailuresOf([&] { GetParam().change(path); });
  ASSERT_FALSE(failures.empty());
  for (const std::string &f : failures) {
    EXPECT_NE(f.find("changed " + local(dir.path()).toStdString() + "/"), std::string::npos) << f;
    EXPECT_NE(f.find("outside the test's scratch folder), called from "), std::string::npos) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, FileGuardRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road> &info) { return std::string(info.param.name); });

// The font library rebuilds its cache of a font folder that a font
// installed meanwhile left stale, wherever the cache stands, and locks a
// cache it reads by opening it to write: the file and the change are the
// library's. The same file changed by the program fails as any other.
TEST(FileGuardTest, TheFontLibrarysOwnCacheIsNoChangeOfTheProgram) {
  QString font;
  for (QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
       font.isEmpty() && it.hasNext();)
    font = it.next();
  if (font.isEmpty()) GTEST_SKIP() << "no font on the machine";
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fonts")));
  ASSERT_TRUE(QFile::copy(font, dir.filePath(QStringLiteral("fonts/a.ttf"))));
  const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
  {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                .arg(dir.filePath(QStringLiteral("fonts")), dir.filePath(QStringLiteral("cache")))
                .toUtf8());
  }
  const auto build = [&] {
    FcConfig *config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8 *>(local(conf).constData()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    FcConfigDestroy(config);
  };
  build();
  const QStringList caches = QDir(dir.filePath(QStringLiteral("cache"))).entryList({QStringLiteral("*.cache-*")});
  ASSERT_EQ(caches.size(), 1);
  const QString cache = dir.filePath(QStringLiteral("cache/") + caches.first());
  // Another font installed: the cache is stale, and the library rebuilds it
  // where it stands, outside the scratch folder.
  ASSERT_TRUE(QFile::copy(font, dir.filePath(QStringLiteral("fonts/b.ttf"))));
  const QByteArray stale = [&] {
    QFile f(cache);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const filewriteguard::OutsideScratch outside(local(dir.path()).toStdString());
  EXPECT_EQ(FailuresOf(build), std::vector<std::string>{});
  QFile rebuilt(cache);
  ASSERT_TRUE(rebuilt.open(QIODevice::ReadOnly));
  EXPECT_NE(rebuilt.readAll(), stale) << "the stale cache was rebuilt";

  const std::vector<std::string> failures = FailuresOf([&] { ::close(::open(local(cache).constData(), O_RDWR)); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures.front().find("outside the test's scratch folder"), std::string::npos) << failures.front();
}

// The output road writes a part file and puts it in its place; a file
// only read is nobody's change.
TEST(FileGuardTest, PassesTheOutputRoadAndReads) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.txt"));
  const filewriteguard::OutsideScratch outside(local(dir.path()).toStdString());
  platform::OutputFile out(path, platform::OutputKind::Text);
  QString why;
  ASSERT_TRUE(out.open(&why)) << why.toStdString();
  out.device().write("whole");
  ASSERT_TRUE(out.commit(&why)) << why.toStdString();
  QFile read(path);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  EXPECT_EQ(read.readAll(), "whole");
}

// A writing run of the goldens or the layouts changes the kept files of its
// folder on purpose, and nothing beside them: a file of another folder, or
// of the same folder once the writing is over, fails as before.
TEST(FileGuardTest, AWritingRunChangesOnlyTheKeptFilesOfItsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("kept")));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("other")));
  const QString kept = dir.filePath(QStringLiteral("kept/golden.txt"));
  const QString other = dir.filePath(QStringLiteral("other/golden.txt"));
  const auto write = [](const QString &path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("written");
  };
  const filewriteguard::OutsideScratch outside(local(dir.path()).toStdString());
  {
    const filewriteguard::WritingKeptFiles keeping(local(dir.filePath(QStringLiteral("kept"))).toStdString());
    EXPECT_TRUE(FailuresOf([&] { write(kept); }).empty());
    EXPECT_EQ(FailuresOf([&] { write(other); }).size(), 1u);
  }
  EXPECT_EQ(FailuresOf([&] { write(kept); }).size(), 1u);
}

// A database's journal removed beside the engine takes its commits with it.
TEST(FileGuardTest, FailsADatabasesFileChangedBesideTheEngine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("held.db"));
  auto db = sql::Database::create(path, "key");
  db->exec(QStringLiteral("CREATE TABLE t (x)"));
  db->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
  // Each call is made, and harms nothing here: nothing is written.
  EXPECT_NONFATAL_FAILURE(QFile(path + QStringLiteral("-wal")).open(QIODevice::WriteOnly | QIODevice::Append),
                          "a file of a database this process has open");
  EXPECT_NONFATAL_FAILURE(QFile(path).open(QIODevice::ReadWrite), "a file of a database this process has open");
  EXPECT_NONFATAL_FAILURE(::unlink(local(path + QStringLiteral("-journal")).constData()),
                          "a file of a database this process has open");
}

// The engine's files are known by the file, whatever name reaches it, and
// every caller is judged: a link, a descriptor's name (in /proc or /dev),
// the process's folders in /proc, the library's other names of open and
// fopen, a part file's name and another file put under the engine's
// descriptor (or the engine's closed, so that the next open takes its
// number), a ".." after a link to a folder are no way round the guard,
// a new name is judged at both its ends, a mode that lets others
// read a database fails, and the engine's own write of a file it was not
// given to hold is a write like any other.
TEST(FileGuardTest, EveryNameOfADatabasesFileAndEveryCallerIsJudged) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("held.db"));
  const QString wal = path + QStringLiteral("-wal");
  auto db = sql::Database::create(path, "key");
  db->exec(QStringLiteral("CREATE TABLE t (x)"));
  db->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
  ASSERT_TRUE(QFileInfo::exists(wal));
  const QString soft = dir.filePath(QStringLiteral("soft")), hard = dir.filePath(QStringLiteral("hard"));
  ASSERT_EQ(::symlink(local(wal).constData(), local(soft).constData()), 0);
  // The engine's descriptor of its file, by the name the system gives it.
  QString descriptor;
  for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
    if (fd.symLinkTarget() == QFileInfo(path).canonicalFilePath()) descriptor = fd.filePath();
  ASSERT_FALSE(descriptor.isEmpty());
  const QString outside = dir.filePath(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside));
  const QString through = dir.filePath(QStringLiteral("through"));
  ASSERT_EQ(::symlink(local(outside).constData(), local(through).constData()), 0);
  const filewriteguard::OutsideScratch away(local(outside).toStdString());
  // A link in another folder to a folder beside the database: ".." after
  // it is the database's folder, though the text says the link's.
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere")), beside = dir.filePath(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkpath(elsewhere) && QDir().mkpath(beside));
  ASSERT_EQ(::symlink(local(beside).constData(), local(elsewhere + QStringLiteral("/link")).constData()), 0);
  const int engineFd = descriptor.mid(descriptor.lastIndexOf('/') + 1).toInt();
  const QString journal = path + QStringLiteral("-journal");
  const QString part = dir.filePath(QStringLiteral(".held.db-journal.a1b2c3"));
  const struct {
    const char *name;
    std::function<void()> change;
    const char *fault;
  } cases[] = {
      {"a write through a symbolic link to the journal",
       [&] { ::close(::open(local(soft).constData(), O_WRONLY | O_APPEND)); }, "a file of a database this process has open"},
      {"a second name of the journal made", [&] { (void)::link(local(wal).constData(), local(hard).constData()); },
       "a file of a database this process has open"},
      {"the journal cut short through its second name", [&] { (void)::truncate(local(hard).constData(), QFileInfo(hard).size()); },
       "a file of a database this process has open"},
      {"the engine's descriptor opened again to write",
       [&] { ::close(::open(local(descriptor).constData(), O_RDWR)); }, "a file of a database this process has open"},
      {"the engine's descriptor opened again by its name in /dev/fd",
       [&] { ::close(::open(local(QStringLiteral("/dev/fd/%1").arg(engineFd)).constData(), O_RDWR)); },
       "a file of a database this process has open"},
      {"the journal opened through the process's root folder in /proc",
       [&] { ::close(::open(local(QStringLiteral("/proc/self/root") + wal).constData(), O_WRONLY | O_APPEND)); },
       "a file of a database this process has open"},
      {"the journal opened through the process's working folder in /proc",
       [&] {
         const QString was = QDir::currentPath();
         QDir::setCurrent(dir.path());
         ::close(::open(local(QStringLiteral("/proc/self/cwd/held.db-wal")).constData(), O_WRONLY | O_APPEND));
         QDir::setCurrent(was);
       },
       "a file of a database this process has open"},
      {"the journal opened by the library's own name of open",
       [&] { ::close(__open64(local(wal).constData(), O_WRONLY | O_APPEND)); }, "a file of a database this process has open"},
      {"the journal opened by the library's old name of fopen",
       [&] {
         if (FILE *f = _IO_fopen(local(wal).constData(), "r+")) std::fclose(f);
       },
       "a file of a database this process has open"},
      {"a file named like a part of the journal put in its place",
       [&] {
         ::close(::open(local(part).constData(), O_WRONLY | O_CREAT, 0600));
         (void)::rename(local(part).constData(), local(journal).constData());
         const filewriteguard::DamagingOnPurpose undo;
         ::unlink(local(journal).constData());
       },
       "a file of a database this process has open"},
      {"another file put under the engine's descriptor",
       [&] {
         const int kept = ::dup(engineFd);
         const int other = ::open(local(dir.filePath(QStringLiteral("other"))).constData(), O_RDWR | O_CREAT, 0600);
         (void)::dup2(other, engineFd);
         const filewriteguard::DamagingOnPurpose undo;
         (void)::dup2(kept, engineFd);
         ::close(kept);
         ::close(other);
       },
       "a file of a database this process has open"},
      {"the file reached by .. after a link to a folder",
       [&] { ::close(::open(local(elsewhere + QStringLiteral("/link/../held.db")).constData(), O_WRONLY | O_APPEND)); },
       "a file of a database this process has open"},
      {"the engine's descriptor closed, its number taken by the next open",
       [&] {
         const int kept = ::dup(engineFd);
         ::close(engineFd);
         const int other = ::open(local(dir.filePath(QStringLiteral("other"))).constData(), O_RDWR | O_CREAT, 0600);
         const filewriteguard::DamagingOnPurpose undo;
         (void)::dup2(kept, engineFd);
         ::close(kept);
         if (other != engineFd) ::close(other);
       },
       "a file of a database this process has open"},
      {"the file made readable by others", [&] { QFile::setPermissions(path, QFileDevice::Permissions(0x6644)); },
       "its mode lets others read"},
      {"the journal made readable by others", [&] { (void)::chmod(local(soft).constData(), 0640); },
       "its mode lets others read"},
      {"a file written through a link to a folder outside",
       [&] { ::close(::open(local(through + QStringLiteral("/x")).constData(), O_WRONLY | O_CREAT, 0600)); },
       "outside the test's scratch folder"},
      {"a new file the engine attaches outside",
       [&] {
         try {
           db->exec(QStringLiteral("ATTACH DATABASE ? AS other KEY ?"), {outside + QStringLiteral("/new.db"), QStringLiteral("key")});
           db->exec(QStringLiteral("CREATE TABLE other.t (x)"));
         } catch (const sql::Error &) {
         }
       },
       "outside the test's scratch folder"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> failures = FailuresOf(c.change);
    EXPECT_FALSE(failures.empty()) << "passed";
    if (!failures.empty()) {
      EXPECT_NE(failures.front().find(c.fault), std::string::npos) << failures.front();
    }
  }
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

}  // namespace
