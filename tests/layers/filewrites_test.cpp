// Every file the program and its tools write for the user goes by one road
// (platform/outputfile.h): written beside its name, checked, renamed into
// place, and never over a database. The test reads every source as its
// tokens (comments left out, literals as the compiler reads them, layout
// aside) and fails on a file opened for writing, emptied, renamed or
// removed anywhere else, or a command run that may write one. The few lines
// allowed, each by its construct, are the road itself and what is not an
// output: the database engine's own files, the program's own log, settings
// and lock, the e-file text's scratch file, and devices in memory. The
// guard every test runs under (tests/support/filewriteguard.cpp) sees the
// writes the tests make; this scan is for the code no test runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "patternscan.h"

namespace {

// The ways a source opens, makes, replaces, empties or removes a file by
// its name, read from its tokens (no blanks but between two words).
using Writer = ScanPattern;
const Writer kWriters[] = {
    // A write mode however it is spelt or held: named anywhere, not only
    // where a device is opened.
    {"a write mode",
     R"(\b(QIODevice|QIODeviceBase|QFile|QFileDevice|QSaveFile|QBuffer|QTemporaryFile)(::OpenModeFlag)?::)"
     R"((WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"},
    {"an open mode made from a number", R"(\bOpenMode(Flag)?(>?[({]|>?::fromInt\b))"},
    {"a stream to a file", R"(\b(std::)?(o|)fstream\b)"},
    {"fopen or popen", R"(\b(fopen|freopen|fdopen|popen)(64)?\()"},
    {"a save file", R"(\bQSaveFile\b)"},
    {"a temporary file", R"(\b(QTemporaryFile|mkstemp|mkostemp|tmpfile)(64)?\b)"},
    {"a system open to write", R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)"},
    // Its flags a number, a variable or anything but the read flag.
    {"a system open not plainly reading",
     R"(((?<![\w.>:])::|(?<=[;{}()=,!&|?]))(open|openat|__open)(64)?\((?!\)|QIODevice)(?![^;]*\bO_RDONLY\b))"},
    {"creat", R"(\bcreat(64)?\()"},
    {"a copy, link or rename by name", R"(\b(QFile::copy|rename|renameat2?|link|linkat|symlink)\()"},
    {"a file object's copy", R"((\.|->)copy\()"},
    // A file's or folder's own removal through its object; QString's and
    // the containers' remove take what they remove.
    {"a file or folder removed through its object", R"((\.|->)(remove\(\)|moveToTrash\(|removeRecursively\(|rmpath\())"},
    // A function that writes files taken by its address, to be called
    // under another name.
    {"a file function taken by its address",
     R"(&(QFile|QFileDevice|QDir|QSaveFile|QTemporaryFile)::\w+|&(::|std::)?(remove|rename|unlink|truncate|fopen|system)\b(?!\())"},
    {"a file emptied or cut short", R"(((?<![\w.>:])|(?<![\w>])::)f?truncate(64)?\(|\bQFile(Device)?::resize\()"},
    {"a file removed by its name",
     R"(\b(QFile::remove|QFile::moveToTrash|unlink|unlinkat|rmdir)\(|((?<![\w.>:])|::|std::)remove\(|)"
     R"(\bQDir\([^;]*\)\.(remove|removeRecursively|rmdir|rmpath)\()"},
    {"a command the shell or another program runs",
     R"(((?<![\w.>:])|(?<![\w>])::|\bstd::)system\(|\bQProcess::(execute|startDetached|startCommand|start)\(|)"
     R"(\bexec[lv]p?e?\()"},
    // A child writes what it likes, seen by neither this scan nor the guard
    // of the tests: every process object made is one, however it is then
    // started (start, startCommand, open), and so is every other way of
    // starting a program.
    {"a process object made",
     R"(\bnew QProcess\b|(?<!include)<QProcess>|\bQProcess [A-Za-z_]\w*[;({=,)]|\bQProcess[({]|\bpublic QProcess\b)"},
    {"a child started by the system", R"(\bposix_spawnp?\(|((?<![\w.>:])|(?<![\w>])::)(v?fork|clone3?)\()"},
    {"the filesystem library", R"(<filesystem>|\bfilesystem::)"},
    {"an image or document saved by its name", R"((\.|->)save\((?!\)))"},
    {"an image or document writer", R"(\b(QImageWriter|QTextDocumentWriter|QPictureIO)\b)"},
    {"a process's output to a file", R"(\bsetStandard(Output|Error)File\((?!QProcess::nullDevice\(\)\)))"},
    {"a database written by a statement",
     R"((?i:\bATTACH\s+(DATABASE\b|[?:@$'"]))|\bsqlcipher_export\b)"},
    {"the workbook writer's file", R"(\bworkbook_new(_opt)?\()"},
    {"a PDF writer on a file name", R"(\bQPdfWriter\b(?!>)[^;{}]*?\((?!&)[A-Za-z_"])"},
    {"a printer to a file", R"(\bsetOutputFileName\()"},
    {"a database file made", R"(\b(sqlite3_open(_v2)?|Database::create)\()"},
    {"a file opened owner-only in place", R"(\bOpenOwnerOnly\()"},
    {"a lock file", R"(\bQLockFile\b)"},
    {"a settings store", R"(\bQSettings\b)"},
};

// The lines a writer is allowed on: the construct each holds, and why.
using Allowed = ScanAllowance;
const Allowed kAllowed[] = {
    // The road itself.
    {"platform/outputfile.cpp", "::mkostemp(pattern.data(),O_CLOEXEC)", "the road's new file beside the name"},
    {"platform/outputfile.cpp", "QIODevice::open(QIODevice::WriteOnly|QIODevice::Unbuffered)", "the road's device"},
    {"platform/outputfile.cpp", "::link(from.constData(),to.constData())", "the road's file put in place, no file over"},
    {"platform/outputfile.cpp", "::rename(from.constData(),to.constData())", "the road's file put in place over the old"},
    {"platform/outputfile.cpp", "::unlink(from.constData())", "the road's part file, once linked into place"},
    {"platform/outputfile.cpp", "::unlink(QFile::encodeName(temp_).constData())", "the road's part file not committed"},
    {"platform/outputfile.cpp", "::unlink(QFile::encodeName(part).constData())", "a part file a killed run left"},
    // The program's own log, settings and lock.
    {"platform/ownerfile.h", "bool OpenOwnerOnly(", "the program's own log and settings"},
    {"platform/ownerfile.cpp", "bool OpenOwnerOnly(", "the program's own log and settings"},
    {"platform/ownerfile.cpp", "int flags=O_WRONLY|O_CREAT|O_NOFOLLOW|O_CLOEXEC;", "owner-only, appended in place"},
    {"platform/ownerfile.cpp", "if(mode&QIODevice::Append)flags|=O_APPEND;", "the mode asked for, read"},
    {"platform/ownerfile.cpp", "if(mode&QIODevice::Truncate)flags|=O_TRUNC;", "the mode asked for, read"},
    {"platform/ownerfile.cpp", "::open(QFile::encodeName(path).constData(),flags,S_IRUSR|S_IWUSR)",
     "the log or settings file, owner-only"},
    {"platform/settings.cpp", "#include<QSettings>", "the program's own settings"},
    {"platform/settings.cpp", "std::unique_ptr<QSettings>store(", "the program's own settings"},
    {"platform/settings.cpp", "std::make_unique<QSettings>(g_file,QSettings::IniFormat)", "the program's own settings"},
    {"platform/settings.cpp", "std::make_unique<QSettings>(QSettings::IniFormat,QSettings::UserScope,appName,appName)",
     "the program's own settings"},
    {"platform/settings.cpp", "OpenOwnerOnly(f,path,QIODevice::WriteOnly|QIODevice::Append)",
     "the settings store, made owner-only"},
    {"efile/service/requestlog.cpp", "OpenOwnerOnly(f,RequestLogPath(),QIODevice::WriteOnly|QIODevice::Truncate)",
     "the program's request log, emptied"},
    {"efile/service/requestlog.cpp", "OpenOwnerOnly(f,path,QIODevice::WriteOnly|QIODevice::Append)",
     "the program's request log, appended"},
    {"platform/singleinstance.h", "class QLockFile;", "the program's own lock beside it"},
    {"platform/singleinstance.h", "std::unique_ptr<QLockFile>lock_;", "the program's own lock beside it"},
    {"platform/singleinstance.cpp", "#include<QLockFile>", "the program's own lock beside it"},
    {"platform/singleinstance.cpp", "std::make_unique<QLockFile>(lockPath)", "the program's own lock beside it"},
    {"platform/singleinstance.cpp", "QLockFile::LockFailedError", "the lock's state, read"},
    // The database engine's own files.
    {"platform/sqldatabase.cpp", "sqlite3_open_v2(path.toUtf8().constData(),&raw,SQLITE_OPEN_READWRITE,nullptr)",
     "the key's test on a file that exists, read only"},
    {"platform/sqldatabase.cpp", "Database::create(const QString&path,const QByteArray&key){", "the engine's own"},
    {"platform/sqldatabase.cpp", "::open(QFile::encodeName(path).constData(),O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC,0600)",
     "a new database or copy, owner-only, never over a file", 2},
    {"platform/sqldatabase.cpp", "sqlite3_open_v2(path.toUtf8().constData(),&raw,flags|SQLITE_OPEN_NOMUTEX,nullptr)",
     "the engine's own connection"},
    {"platform/sqldatabase.cpp", "sqlcipher_export('vt_export')", "the engine's compaction, into a new file"},
    {"platform/sqldatabase.cpp", "\"ATTACH DATABASE ? AS %1 KEY ?\"", "the engine's attach of a file by its key"},
    {"platform/sqlfile.cpp", "::open(QFile::encodeName(path).constData(),folder?O_RDONLY|O_DIRECTORY:O_RDWR)",
     "a file or folder opened to be flushed to the disk"},
    {"platform/sqlfile.cpp", "if(QFileInfo::exists(f)&&!QFile::remove(f))", "a closed database and its journals removed"},
    {"platform/sqlfile.cpp", "QFile::remove(target+QStringLiteral(\"-shm\"))", "a shared-memory index of no connection"},
    {"platform/sqlfile.cpp", "QFile::remove(tempPath+QStringLiteral(\"-shm\"))", "a shared-memory index of no connection"},
    {"platform/sqlfile.cpp", "QFile::copy(path+suffix,keepPath+suffix)", "a damaged file kept aside before its repair"},
    {"platform/sqlfile.cpp", "QFile::copy(source,tempPath)", "a restored backup copied beside the file it replaces"},
    {"platform/sqlfile.cpp", "QFile::copy(journal,tempPath+QStringLiteral(\"-wal\"))",
     "a restored backup's journal copied beside its copy, read into it as it is checked"},
    {"platform/sqlfile.cpp", "std::rename(QFile::encodeName(tempPath).constData(),QFile::encodeName(target).constData())",
     "a compacted, repaired or restored file put in place of the closed one"},
    {"platform/sqlfile.cpp", "Database::create(tempPath,key)", "the repair's new file"},
    {"platform/sqlwholecheck.cpp",
     "sqlite3_open_v2(path.toUtf8().constData(),&db,SQLITE_OPEN_READONLY|SQLITE_OPEN_FULLMUTEX,nullptr)",
     "opened read-only"},
    {"platform/filereader/helper/sqlitereading.cpp",
     "sqlite3_open_v2(name.constData(),&db_,SQLITE_OPEN_READONLY|SQLITE_OPEN_PRIVATECACHE,nullptr)",
     "the helper reading a user's file, opened read-only"},
    {"data/basedatabase.cpp", "sql::Database::create(path,key)", "a new base database, never over a file"},
    {"data/basedatabase.cpp", "QFile::remove(path);", "the base database the build tool failed to make"},
    {"data/basedatabase.cpp", "QFile::remove(path+QStringLiteral(\"-wal\"))", "its journal, once closed"},
    {"data/basedatabase.cpp", "QFile::remove(path+QStringLiteral(\"-shm\"))", "its shared-memory index, once closed"},
    {"payers/payeelessreturns.cpp", "sql::Database::create(asidePath,key)", "the repair's file set aside, never over a file"},
    // Not a file of the user's.
    {"efile/service/efilerun.cpp", "#include<QTemporaryFile>", "the e-file text's scratch file"},
    {"efile/service/efilerun.cpp", "QTemporaryFile text(VBConst::AppPath()", "the e-file text's scratch file under a fresh name"},
    {"efile/service/uploadbody.cpp", "{open(QIODevice::WriteOnly|QIODevice::Unbuffered);}", "a device in memory over the road's"},
    {"efile/service/efilerun.cpp", "DroppedText(){open(QIODevice::WriteOnly|QIODevice::Unbuffered);}",
     "a device that keeps nothing: a check's build text is thrown away"},
    {"app/efiletext.cpp", "held.open(QIODevice::WriteOnly)", "a buffer in memory for the standard output"},
    {"platform/filereader/messages.cpp", "QDataStream out(&body,QIODevice::WriteOnly)", "a message built in memory"},
    {"print/formlayout.cpp", "sheet.copy(", "a form sheet's copy on paper, no file", 2},
    {"reports/workbook.cpp", "workbook_new_opt(file.constData(),&options)", "written into the road's new file (partPath)"},
    {"platform/sheet/sheetwriter.cpp", "workbook_new(name.constData())", "written into the road's new file (partPath)"},
    {"platform/process.cpp", "QProcess::startDetached(program,arguments,workingFolder)",
     "the user's own program opening a document, started apart"},
    {"platform/process.cpp", "auto*child=new QProcess;", "a program of the program's own, its output to no file"},
    {"platform/filereader/client.cpp", "QProcess p;", "the file reader, its answers read from its output"},
};

// A statement that writes a database file (an attach, which makes the file
// it names; a vacuum into a file), read from each literal as the engine
// reads it: adjacent literals joined, comments blanks, any letter case,
// the file named by any expression.
const QRegularExpression kFileStatement(QStringLiteral(R"((?i)^\s*ATTACH\b|\bATTACH\s*(DATABASE\b|[^\s\w]|\w+\s*\()|)"
                                                       R"(\bVACUUM\b[^;]*\bINTO\b)"));
// The statements allowed, each by its literal, and why.
const struct {
  const char *source, *literal, *why;
} kStatementsAllowed[] = {
    {"platform/sqldatabase.cpp", "ATTACH DATABASE ? AS %1 KEY ?", "the engine's attach of a file by its key"},
    {"platform/sqldatabase.cpp", "ATTACH", "a word the schema's statements start with, read"},
};

QString SqlAsRead(QString text) {
  static const QRegularExpression comment(QStringLiteral(R"(/\*.*?(\*/|$)|--[^\n]*)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  return text.replace(comment, QStringLiteral(" "));
}

QStringList Findings(const QString &source, const QString &code, QStringList *used = nullptr) {
  QStringList found = PatternFindings(source, code, kWriters, kAllowed, used);
  for (const Literal &l : Literals(code)) {
    if (!SqlAsRead(l.text).contains(kFileStatement)) continue;
    bool allowed = false;
    for (const auto &a : kStatementsAllowed)
      if (source == QLatin1String(a.source) && l.text == QLatin1String(a.literal)) {
        allowed = true;
        if (used) *used << QStringLiteral("%1: %2").arg(source, l.text);
      }
    if (!allowed) found << QStringLiteral("%1:%2: a database written by a statement: %3").arg(source).arg(l.line).arg(l.text);
  }
  return found;
}

TEST(FileWrites, NoSourceWritesAFileOutsideTheOneRoad) {
  ASSERT_GT(sourcewalk::All().size(), 100u) << "the sources were not found under " << sourcewalk::Root().toStdString();
  QStringList found, usedAllowances;
  for (const SourceFile *f : sourcewalk::Files()) found << Findings(f->path, f->text, &usedAllowances);
  EXPECT_TRUE(found.isEmpty()) << "files written outside platform/outputfile.h:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
  // An allowance no source needs any more goes from the list.
  QStringList unused = UnusedAllowances(kAllowed, usedAllowances);
  for (const auto &a : kStatementsAllowed)
    if (!usedAllowances.contains(QStringLiteral("%1: %2").arg(QLatin1String(a.source), QLatin1String(a.literal))))
      unused << QStringLiteral("%1: %2").arg(QLatin1String(a.source), QLatin1String(a.literal));
  EXPECT_TRUE(unused.isEmpty()) << "no longer needed:\n" << unused.join(QLatin1Char('\n')).toStdString();
}

// Sources that slip a write past a narrower scan, one way each (the files
// of fixtures/filewrites): each is found, under any name a source may have.
TEST(FileWrites, EveryPlantedWriteIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/filewrites");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 30) << "the planted sources were not found under " << fixtures.toStdString();
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    const QString code = ReadSource(fixtures + QLatin1Char('/') + name);
    EXPECT_FALSE(Findings(QStringLiteral("payers/planted.cpp"), code).isEmpty());
  }
}

// An allowance lets its construct through and nothing beside it: a second
// write on its line, or the construct again, is found.
TEST(FileWrites, AnAllowanceCoversItsConstructAlone) {
  const auto found = [](const char *code) { return Findings(QStringLiteral("platform/outputfile.cpp"), QString::fromLatin1(code)); };
  EXPECT_TRUE(found("ok = ::link(from.constData(), to.constData()) == 0;").isEmpty());
  for (const char *code : {"ok = ::link(from.constData(), to.constData()) == 0 && ::unlink(to.constData()) == 0;",
                           "::link(from.constData(), to.constData()); ::link(from.constData(), to.constData());",
                           "::link(from.constData(), to.constData()); QFile(to).open(QIODevice::WriteOnly);"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(found(code).size(), 1) << found(code).join(QLatin1Char('\n')).toStdString();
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
      {"FILE *f = fopen(name, \"w\");", "fopen or popen"},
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
      if (QRegularExpression(QString::fromLatin1(w.pattern)).match(Compact(QString::fromLatin1(c.code)).text).hasMatch())
        matched << QLatin1String(w.name);
    EXPECT_TRUE(matched.contains(QLatin1String(c.writer))) << matched.join(QStringLiteral(", ")).toStdString();
  }
  // Reading, a device over the road's, a painter's state, a comment, a
  // text cut short and the locale are not writes.
  for (const char *code : {"f.open(QIODevice::ReadOnly);", "QPdfWriter pdf(&out.device());",
                           "// out.open(QIODevice::WriteOnly)", "painter.save();",
                           "child->setStandardOutputFile(QProcess::nullDevice());",
                           "const int fd = ::open(name, O_RDONLY | O_CLOEXEC);", "bool open(QString *why = nullptr);",
                           "text.truncate(3);", "QLocale::system().name();", "#include <QPdfWriter>",
                           "/* f.open(QIODevice::WriteOnly); */ const char *s = R\"(// \" )\";"}) {
    SCOPED_TRACE(code);
    for (const Writer &w : kWriters)
      EXPECT_FALSE(QRegularExpression(QString::fromLatin1(w.pattern)).match(Compact(QString::fromLatin1(code)).text).hasMatch())
          << w.name;
  }
}

}  // namespace
