// Every file the program and its tools write for the user goes by one road
// (platform/outputfile.h): written beside its name, checked, renamed into
// place, and never over a database. The test reads every source (comments
// left out) and fails on a file opened for writing anywhere else. The few
// places allowed are the road itself and what is not an output: the
// database engine's own files, the program's own log and settings, the
// e-file text's scratch file, and devices in memory.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "patternscan.h"

namespace {

const QString kSources = QStringLiteral(VANTREL_SOURCE_DIR);

// The ways a source opens, makes or replaces a file by its name.
using Writer = ScanPattern;
const Writer kWriters[] = {
    // A write mode however it is spelt or held: named anywhere, not only
    // where a device is opened.
    {"a write mode",
     R"(\b(QIODevice|QIODeviceBase|QFile|QFileDevice|QSaveFile|QBuffer|QTemporaryFile)(::OpenModeFlag)?::)"
     R"((WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"},
    {"an open mode made from a number", R"(\bOpenMode(Flag)?\s*[({])"},
    {"a stream to a file", R"(\b(std::)?(o|)fstream\b)"},
    {"fopen", R"(\b(fopen|freopen|fdopen)\s*\()"},
    {"a save file", R"(\bQSaveFile\b)"},
    {"a temporary file", R"(\b(QTemporaryFile|mkstemp|mkostemp|tmpfile)\b)"},
    {"a system open to write", R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b)"},
    {"creat", R"(\bcreat\s*\()"},
    {"a copy, link or rename by name", R"(\b(QFile::copy|rename|renameat2?|link|linkat)\s*\()"},
    {"a file object's copy", R"((\.|->)copy\s*\()"},
    {"the filesystem library", R"(<filesystem>|\bfilesystem::)"},
    {"an image or document saved by its name", R"((\.|->)save\s*\(\s*[^)\s])"},
    {"an image or document writer", R"(\b(QImageWriter|QTextDocumentWriter|QPictureIO)\b)"},
    {"a process's output to a file", R"(\bsetStandard(Output|Error)File\s*\((?!\s*QProcess::nullDevice\(\)\s*\)))"},
    {"a database written by a statement",
     R"((?i:\bVACUUM\s+INTO\b|\bATTACH\s+DATABASE\b)|\bATTACH\s+[?:@$'"]|\bsqlcipher_export\b)"},
    {"the workbook writer's file", R"(\bworkbook_new(_opt)?\s*\()"},
    {"a PDF writer on a file name", R"(\bQPdfWriter\b[^;\n]*\(\s*(?!&)[A-Za-z_"])"},
    {"a printer to a file", R"(\bsetOutputFileName\s*\()"},
    {"a database file made", R"(\b(sqlite3_open(_v2)?|Database::create)\s*\()"},
    {"a file opened owner-only in place", R"(\bOpenOwnerOnly\s*\()"},
    {"a lock file", R"(\bQLockFile\b)"},
    {"a settings store", R"(\bQSettings\b)"},
};

// Where a writer is allowed, and why.
using Allowed = ScanAllowance;
const Allowed kAllowed[] = {
    {"platform/outputfile.cpp", "a temporary file", "the road itself: its new file beside the name"},
    {"platform/outputfile.cpp", "a copy, link or rename by name", "the road itself: the rename into place"},
    {"platform/outputfile.cpp", "a write mode", "the road itself: its device"},
    {"platform/ownerfile.h", "a file opened owner-only in place", "the program's own log and settings"},
    {"platform/ownerfile.cpp", "a file opened owner-only in place", "the program's own log and settings"},
    {"platform/ownerfile.cpp", "a system open to write", "the program's own log and settings, appended in place"},
    {"platform/ownerfile.cpp", "a write mode", "the program's own log and settings: the mode asked for, read"},
    {"platform/settings.cpp", "a write mode", "the settings store, made owner-only"},
    {"efile/service/requestlog.cpp", "a write mode", "the program's request log, appended"},
    {"platform/sqldatabase.cpp", "a database written by a statement", "the database engine's compaction, into a new file"},
    {"platform/filereader/messages.cpp", "a write mode", "a message built in memory"},
    {"print/formlayout.cpp", "a file object's copy", "a form sheet's copy on paper, no file"},
    {"reports/workbook.cpp", "the workbook writer's file", "written into the road's new file (partPath)"},
    {"platform/sheet/sheetwriter.cpp", "the workbook writer's file", "written into the road's new file (partPath)"},
    {"platform/settings.cpp", "a file opened owner-only in place", "the settings store, made owner-only"},
    {"platform/settings.cpp", "a settings store", "the program's own settings"},
    {"platform/singleinstance.h", "a lock file", "the program's own lock beside it"},
    {"platform/singleinstance.cpp", "a lock file", "the program's own lock beside it"},
    {"efile/service/requestlog.cpp", "a file opened owner-only in place", "the program's request log, appended"},
    {"platform/sqldatabase.cpp", "a system open to write", "the database engine: a new database, never over a file"},
    {"platform/sqldatabase.cpp", "a database file made", "the database engine"},
    {"platform/sqlfile.cpp", "a system open to write", "the database engine's compaction and repair"},
    {"platform/sqlfile.cpp", "a copy, link or rename by name", "the database engine's compaction, repair and restore"},
    {"platform/sqlfile.cpp", "a database file made", "the database engine's repair, into a new file"},
    {"platform/sqlwholecheck.cpp", "a database file made", "opened read-only"},
    {"platform/filereader/helper/sqlitereading.cpp", "a database file made", "opened read-only"},
    {"data/basedatabase.cpp", "a database file made", "a new database, never over a file"},
    {"payers/payeelessreturns.cpp", "a database file made", "the repair's file set aside, never over a file"},
    {"efile/service/efilerun.cpp", "a temporary file", "the e-file text's scratch file under a fresh name"},
    {"efile/service/uploadbody.cpp", "a write mode", "a device in memory over the road's"},
    {"app/efiletext.cpp", "a write mode", "a buffer in memory for the standard output"},
};

QStringList Sources() { return SourcesUnder(kSources); }

QStringList Findings(const QString &source, const QString &code, QStringList *used = nullptr) {
  return PatternFindings(source, code, kWriters, kAllowed, used);
}

QString Read(const QString &path) { return ReadSource(path); }

TEST(FileWrites, NoSourceWritesAFileOutsideTheOneRoad) {
  const QStringList sources = Sources();
  ASSERT_GT(sources.size(), 100) << "the sources were not found under " << kSources.toStdString();
  QStringList found, usedAllowances;
  for (const QString &source : sources)
    found << Findings(source, Read(kSources + QLatin1Char('/') + source), &usedAllowances);
  EXPECT_TRUE(found.isEmpty()) << "files written outside platform/outputfile.h:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
  // An allowance no source needs any more goes from the list.
  for (const Allowed &a : kAllowed)
    EXPECT_TRUE(usedAllowances.contains(QStringLiteral("%1: %2").arg(QLatin1String(a.source), QLatin1String(a.pattern))))
        << "no longer needed: " << a.source << ", " << a.pattern;
}

// Sources that slip a write past a narrower scan, one way each (the files
// of fixtures/filewrites): each is found, under any name a source may have.
TEST(FileWrites, EveryPlantedWriteIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/filewrites");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 15) << "the planted sources were not found under " << fixtures.toStdString();
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    const QString code = Read(fixtures + QLatin1Char('/') + name);
    EXPECT_FALSE(Findings(QStringLiteral("payers/planted.cpp"), code).isEmpty());
  }
}

// The scan finds what it is for: each way of writing a file, in a source
// of its own.
TEST(FileWrites, EveryWayOfWritingAFileIsFound) {
  const struct {
    const char *code;
    const char *writer;
  } cases[] = {
      {"QFile out(path);\nout.open(QIODevice::WriteOnly | QIODevice::Truncate);", "a write mode"},
      {"file.open(QIODevice::Append);", "a write mode"},
      {"std::ofstream out(name);", "a stream to a file"},
      {"FILE *f = fopen(name, \"w\");", "fopen"},
      {"QSaveFile file(path);", "a save file"},
      {"int fd = ::open(name, O_WRONLY | O_CREAT, 0600);", "a system open to write"},
      {"lxw_workbook *book = workbook_new(name);", "the workbook writer's file"},
      {"QPdfWriter pdf(path);", "a PDF writer on a file name"},
      {"QFile::copy(a, b);", "a copy, link or rename by name"},
      {"sqlite3_open_v2(name, &db, SQLITE_OPEN_CREATE, nullptr);", "a database file made"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    QStringList matched;
    for (const Writer &w : kWriters)
      if (QRegularExpression(QString::fromLatin1(w.pattern)).match(WithoutComments(QString::fromLatin1(c.code))).hasMatch())
        matched << QLatin1String(w.name);
    EXPECT_TRUE(matched.contains(QLatin1String(c.writer))) << matched.join(QStringLiteral(", ")).toStdString();
  }
  // Reading, a device over the road's, a painter's state and a comment are
  // not writes.
  for (const char *code : {"f.open(QIODevice::ReadOnly);", "QPdfWriter pdf(&out.device());",
                           "// out.open(QIODevice::WriteOnly)", "painter.save();",
                           "child->setStandardOutputFile(QProcess::nullDevice());"}) {
    SCOPED_TRACE(code);
    for (const Writer &w : kWriters)
      EXPECT_FALSE(QRegularExpression(QString::fromLatin1(w.pattern)).match(WithoutComments(QString::fromLatin1(code))).hasMatch())
          << w.name;
  }
}

}  // namespace
