// The program writes its file through one connection, the database
// object's (data/dbobj.h): every write there is held to the write check. No
// source above the engine opens another connection to an existing file,
// which could be the program's own and would write past the check. The scan
// reads every source (comments left out); the few places allowed are the
// engine itself, its whole-file work on a closed file, readers that open
// read-only, and the database object. Making a new file (create, which
// refuses an existing one) is no way into the program's file. Nor does any
// source but the file's own upkeep open an upkeep scope, in which no
// watcher is told of a row and the list of tables may be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "patternscan.h"

namespace {

// The ways a source opens a connection to a file that exists.
using Opener = ScanPattern;
const Opener kOpeners[] = {
    {"the engine's open", R"(\bDatabase\s*::\s*open\w*\b)"},
    {"another name for the connection's type",
     R"(\busing\s+\w+\s*=\s*(::\s*)?(sql\s*::\s*)?Database\s*;|\btypedef\s+(::\s*)?(sql\s*::\s*)?Database\b)"},
    {"the connection's type taken from a connection", R"(\bdecltype\s*\([^;]*\b(Connection|GetDBHandle)\s*\()"},
    {"the engine's open called on a connection",
     R"((\.|->)\s*open\w*\s*\([^;]*(\bkey\b|Password\s*\())"},
    {"the engine library's own open", R"(\bsqlite3_open\w*)"},
    {"Qt's database connections", R"(\bQSqlDatabase\b)"},
    // The engine's handle writes a blob or undoes a hook unseen.
    {"the engine's own handle", R"(#include"platform/sqlengine\.h")"},
    // An access keyword redefined before a header opens what it keeps
    // private (the connection's handle among it).
    {"an access keyword redefined", R"(#(define|undef) (private|protected|public|class|struct|friend)\b)"},
    // The file's own upkeep: while one lasts no watcher is told of a row and
    // the list of tables may be written.
    {"the file's own upkeep", R"(\bUpkeep\b)"},
};

// The lines an opener is allowed on: the construct each holds, and why.
using Allowed = ScanAllowance;
const Allowed kAllowed[] = {
    {"data/dbobj.cpp",
     "auto d=sql::Database::open(path,appinfo::DatabasePassword(),sql::OpenCheck::Integrity,sql::Access::Alone);",
     "a closed file (a repaired one) read by the open's own check, held alone"},
    {"platform/sqldatabase.cpp", "return Database::open(path,key,check,access);",
     "the engine itself (the program's own connection, its journal left until the open's check passed)"},
    {"data/basedatabase.cpp", "auto lists=sql::Database::open(path,key);",
     "the base file the build tool has just made, read for its lists' rows"},
    {"platform/sqldatabase.cpp", "std::unique_ptr<Database>Database::open(", "the engine itself"},
    {"platform/sqldatabase.cpp", "std::unique_ptr<Database>Database::openWith(", "the engine itself"},
    {"platform/sqldatabase.cpp", "sqlite3_open_v2(path.toUtf8().constData(),&raw,SQLITE_OPEN_READWRITE,nullptr)",
     "the key's test, closed at once: no row read or written"},
    {"platform/sqldatabase.cpp", "sqlite3_open_v2(path.toUtf8().constData(),&raw,flags|SQLITE_OPEN_NOMUTEX,nullptr)",
     "the engine's own connection, told to the watchers"},
    {"platform/sqlfile.cpp", "auto db=Database::open(path,key);", "the proof of a whole file while it is closed"},
    {"platform/sqlfile.cpp", "auto source=Database::open(path,key);", "compaction of a file while it is closed"},
    {"platform/sqlwholecheck.cpp",
     "sqlite3_open_v2(path.toUtf8().constData(),&db,SQLITE_OPEN_READONLY|SQLITE_OPEN_FULLMUTEX,nullptr)",
     "opened read-only"},
    {"platform/filereader/helper/sqlitereading.cpp",
     "sqlite3_open_v2(name.constData(),&db_,SQLITE_OPEN_READONLY|SQLITE_OPEN_PRIVATECACHE,nullptr)",
     "the helper reading a user's file, opened read-only"},
    {"data/basedatabase.cpp", "auto db=sql::Database::open(path,key);",
     "the base file the build tool has just made, read for its schema"},
    {"platform/bulkjournal.cpp", "#include\"platform/sqlengine.h\"", "the connection's own journal setting"},
    {"platform/heldrows.cpp", "#include\"platform/sqlengine.h\"", "the connection's own table of held rows"},
    {"platform/sqlchangemark.cpp", "#include\"platform/sqlengine.h\"", "the connection's own count of changes"},
    {"platform/sqlcursor.cpp", "#include\"platform/sqlengine.h\"", "the connection's own cursors"},
    {"platform/sqlfile.cpp", "#include\"platform/sqlengine.h\"", "the file's copies, read and written whole"},
    {"platform/sqldatabase.cpp", "#include\"platform/sqlengine.h\"", "the connection itself (its journal's mode asked)"},
    {"platform/sqlfunctions.cpp", "#include\"platform/sqlengine.h\"", "the connection's own functions"},
    {"platform/sqlstatement.cpp", "#include\"platform/sqlengine.h\"", "the connection's own statements"},
    {"platform/transaction.cpp", "#include\"platform/sqlengine.h\"", "the connection's own transactions"},
    {"platform/sqldatabase.h", "class Upkeep{", "the upkeep scope itself"},
    {"platform/sqldatabase.h", "explicit Upkeep(Database&db):db_(db){++db_.upkeep_;}", "the upkeep scope itself"},
    {"platform/sqldatabase.h", "~Upkeep(){db_.endUpkeep();}", "the upkeep scope itself"},
    {"platform/sqldatabase.h", "Upkeep(const Upkeep&)=delete;", "the upkeep scope itself"},
    {"platform/sqldatabase.h", "Upkeep&operator=(const Upkeep&)=delete;", "the upkeep scope itself"},
    {"platform/sqlfile.cpp", "std::optional<Database::Upkeep>upkeep(std::in_place,*target);",
     "the repair's rebuild, which reads a damaged list of tables on the new file it builds"},
    {"data/schemaupkeep.cpp", "const sql::Database::Upkeep upkeep(c);",
     "the program's own changes of its tables, made once per file (a column widened; the transmittals' mark of "
     "their typed boxes added, which only the upkeep alters a transmittal's table for)",
     2},
    {"data/schemaupkeep.cpp", "const sql::Database::Upkeep making(c);",
     "the program's indexes a file of an earlier release lacks, made once"},
    {"data/tinupkeep.cpp", "const sql::Database::Upkeep upkeep(c);",
     "the TINs older roads stored in another form, written as the screens write them at the file's open"},
};

QStringList Findings(const QString &source, const QString &code, QStringList *used = nullptr) {
  return PatternFindings(source, code, kOpeners, kAllowed, used);
}

TEST(SecondConnection, NoSourceOpensAnotherConnectionToAFileThatExists) {
  ASSERT_GT(sourcewalk::All().size(), 100u) << "the sources were not found under " << sourcewalk::Root().toStdString();
  QStringList found, used;
  for (const SourceFile *f : sourcewalk::Files()) found << Findings(f->path, f->text, &used);
  EXPECT_TRUE(found.isEmpty()) << "connections opened beside the program's own (data/dbobj.h):\n"
                               << found.join(QLatin1Char('\n')).toStdString();
  // An allowance no source needs any more goes from the list.
  const QStringList unused = UnusedAllowances(kAllowed, used);
  EXPECT_TRUE(unused.isEmpty()) << "no longer needed:\n" << unused.join(QLatin1Char('\n')).toStdString();
}

// Sources that open a second connection, one spelling each (the files of
// fixtures/secondconnection): each is found in a module's source; what is
// no such opening is not.
TEST(SecondConnection, EveryPlantedSpellingIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/secondconnection");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 12) << "the planted sources were not found under " << fixtures.toStdString();
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(Findings(QStringLiteral("payers/planted.cpp"), ReadSource(fixtures + QLatin1Char('/') + name)).isEmpty());
  }
  for (const char *code : {"sql::Database &d = db().Connection();", "sql::Database::create(aside, key)->close();",
                           "if (!f.open(QIODevice::ReadOnly)) return;", "// sql::Database::open(path, key)",
                           "const bool opens = sql::Database::keyOpens(name, key);",
                           "if (auto f = table.open(source, columns, keyed)) {"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Findings(QStringLiteral("payers/planted.cpp"), QString::fromUtf8(code)).isEmpty());
  }
}

}  // namespace
