// Damaged and crafted files from outside (last year's Jet file, .xls
// workbooks, delimited text) are read by the file reader helper: whatever a file does to
// the libraries there, it is refused clearly and this process goes on.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

#include "platform/filereader/client.h"
#include "platform/prioryear/source.h"
#include "platform/sheet/sheetreader.h"
#include "priorfile.h"

namespace {

QByteArray bytesOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Everything the roll-over reads of the file: each table's columns and rows.
void readAll(const QString &path) {
  const auto source = prioryear::open(path);
  for (const QString &table : source->tables()) ReadRows(*source, table, source->columns(table));
}

// A Jet file of last year, as the roll-over finds it, with enough rows
// that its data runs over several pages.
QString lastYearsFile(const QTemporaryDir &dir) {
  std::vector<PriorTableSpec> tables = SmallPriorYear();
  for (PriorTableSpec &t : tables)
    if (t.name == QLatin1String("Person"))
      for (int i = 0; i < 600; ++i) t.rows.push_back(t.rows.front());
  const QString path = dir.filePath("W2013.mdb");
  EXPECT_TRUE(WritePriorFile(PriorKind::Jet, path, tables));
  return path;
}

TEST(DamagedFiles, EachDamagedJetFileIsRefusedAndTheCallerGoesOn) {
  QTemporaryDir dir;
  const QString good = lastYearsFile(dir);
  const QByteArray whole = bytesOf(good);
  ASSERT_GT(whole.size(), 8 * 4096);
  ASSERT_NO_THROW(readAll(good));
  const struct {
    const char *name;
    std::function<QByteArray()> make;
  } cases[] = {
      {"cut after the catalog", [&] { return whole.left(3 * 4096 + 229); }},
      {"cut in the middle of its rows", [&] { return whole.left(whole.size() / 2 + 1000); }},
      {"the header page alone", [&] { return whole.left(4096); }},
      {"the catalog page overwritten", [&] { return whole.left(2 * 4096) + QByteArray(4096, '\xFF') + whole.mid(3 * 4096); }},
      {"random bytes", [&] {
         QByteArray b(whole.size(), '\0');
         QRandomGenerator gen(67);
         for (char &c : b) c = char(gen.bounded(256));
         return b;
       }},
      {"empty", [] { return QByteArray(); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("damaged.mdb");
    writeBytes(path, c.make());
    EXPECT_THROW(readAll(path), prioryear::SourceError);
  }
}

// Whatever the damage (the file cut short, any one page emptied or
// overwritten, the catalog or a table's definition among them), the
// refusal names the file and what of it could not be read: a table by its
// name, never by an empty one.
TEST(DamagedFiles, EachRefusalNamesTheFileAndTheTable) {
  QTemporaryDir dir;
  const QString good = lastYearsFile(dir);
  const QByteArray whole = bytesOf(good);
  const qsizetype pages = whole.size() / 4096;
  std::vector<std::pair<std::string, QByteArray>> cases;
  for (qsizetype p = 1; p < pages; ++p) {
    QByteArray zeroed = whole;
    zeroed.replace(p * 4096, 4096, QByteArray(4096, '\0'));
    cases.push_back({"page " + std::to_string(p) + " emptied", zeroed});
    QByteArray garbled = whole;
    QRandomGenerator gen{quint32(p)};
    for (qsizetype i = 0; i < 4096; ++i) garbled[p * 4096 + i] = char(gen.bounded(256));
    cases.push_back({"page " + std::to_string(p) + " overwritten", garbled});
  }
  for (const qsizetype cut : {qsizetype(2 * 4096 + 100), qsizetype(3 * 4096 + 229), whole.size() / 2})
    cases.push_back({"cut at " + std::to_string(cut), whole.left(cut)});
  // A few bytes of the catalog's rows damaged, where the tables' names are
  // kept: a name may then read garbled, or empty.
  const QString named = QStringLiteral("FormAlignment");
  const qsizetype catalog =
      whole.indexOf(QByteArray(reinterpret_cast<const char *>(named.utf16()), named.size() * 2), 3 * 4096) / 4096;
  ASSERT_GT(catalog, 2);
  for (quint32 seed = 0; seed < 40; ++seed) {
    QByteArray damaged = whole;
    QRandomGenerator gen{1000 + seed};
    for (int i = 0; i < 8; ++i) damaged[catalog * 4096 + gen.bounded(4096)] = char(gen.bounded(256));
    cases.push_back({"catalog bytes, seed " + std::to_string(seed), damaged});
  }
  const std::vector<PriorTableSpec> specs = SmallPriorYear();
  int refused = 0;
  for (const auto &[name, bytes] : cases) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath("W2013-damaged.mdb");
    writeBytes(path, bytes);
    try {
      const auto source = prioryear::open(path);
      for (const QString &table : source->tables()) EXPECT_FALSE(table.trimmed().isEmpty()) << "a table with no name";
      std::vector<prioryear::Source::TableRead> reads;
      for (const QString &table : source->tables()) {
        QStringList columns;
        for (const PriorTableSpec &t : specs)
          if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            for (const PriorColumn &c : t.columns) columns << c.name;
        reads.push_back({table, columns, [](const prioryear::Source::Utf8Row &) {}});
      }
      source->eachUtf8(reads);
      for (const QString &table : source->tables()) (void)source->columns(table);
    } catch (const prioryear::SourceError &e) {
      ++refused;
      const QString said = QString::fromStdString(e.what());
      EXPECT_TRUE(said.contains(path)) << said.toStdString();
      EXPECT_FALSE(said.contains(QLatin1String("table  "))) << said.toStdString();
    }
  }
  EXPECT_GT(refused, 0);
}

// The helper itself crashing, falling silent or answering nonsense: the
// file is refused, nothing is handed on, and the caller is not held past
// the time limit.
TEST(DamagedFiles, AHelperThatCrashesOrFallsSilentRefusesTheFile) {
  QTemporaryDir dir;
  const QString jet = lastYearsFile(dir);
  const QString plain = dir.filePath("W2013.db");
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, plain, SmallPriorYear()));
  const QString xls = dir.filePath("book.xls");
  writeBytes(xls, QByteArray(4096, 'x'));
  const QString csv = dir.filePath("rows.csv");
  writeBytes(csv, "a,b\r\n1,2\r\n");
  const QString helper = filereader::HelperProgram();
  const int silence = filereader::SilenceLimit();
  filereader::SetSilenceLimit(500);
  const struct {
    const char *name, *script;
  } cases[] = {
      {"crashes", "kill -SEGV $$"},
      {"falls silent", "exec sleep 30"},
      {"answers nonsense", "printf '\\377\\377\\377\\377'; sleep 30"},
      {"stops in the middle of its answer", "printf '\\000\\000\\000\\020L'"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString script = dir.filePath("helper.sh");
    writeBytes(script, QByteArray("#!/bin/sh\n") + c.script + "\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    filereader::SetHelperProgram(script);
    EXPECT_THROW(prioryear::open(jet), prioryear::SourceError);
    EXPECT_THROW(prioryear::open(plain), prioryear::SourceError) << "a SQLite file is read in the helper too";
    for (const QString &path : {xls, csv}) {
      int rows = 0;
      const sheet::ReadResult r =
          sheet::ReadSheet(path, QStringLiteral("Sheet1"), 10, 5, [&](int, const QStringList &) { ++rows; });
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen) << path.toStdString();
      EXPECT_EQ(rows, 0);
    }
  }
  filereader::SetHelperProgram(helper);
  filereader::SetSilenceLimit(silence);
  EXPECT_NO_THROW(readAll(jet)) << "the real helper reads the file";
}

// A plain SQLite file of last year brings its own schema: it is read in the
// helper, read-only, its tables' rows as they are, its virtual tables
// neither listed nor read, and nothing of it changes.
TEST(PriorYearSqlite, IsReadInTheHelperWithoutItsTriggersOrVirtualTables) {
  QTemporaryDir dir;
  const QString path = dir.filePath("W2013.db");
  ASSERT_TRUE(WritePriorFile(PriorKind::Sqlite, path, SmallPriorYear()));
  {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Marks (n TEXT);"
                               "CREATE TRIGGER Stamp AFTER INSERT ON Marks BEGIN INSERT INTO Marks VALUES ('fired'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The module is none of this engine's: its definition is stored as
    // text all the same, as a file made elsewhere would hold it.
    sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', "
                               "'Remote', 'Remote', 0, 'CREATE VIRTUAL TABLE Remote USING some_module(anything)')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const QByteArray before = bytesOf(path);
  const auto source = prioryear::open(path);
  const QStringList tables = source->tables();
  EXPECT_TRUE(tables.contains(QStringLiteral("Marks")));
  EXPECT_FALSE(tables.contains(QStringLiteral("Remote"))) << "a virtual table is listed";
  EXPECT_THROW(source->columns(QStringLiteral("Remote")), prioryear::SourceError);
  EXPECT_TRUE(ReadRows(*source, QStringLiteral("Marks"), {QStringLiteral("n")}).empty());
  EXPECT_FALSE(ReadRows(*source, QStringLiteral("Company"), source->columns(QStringLiteral("Company"))).empty());
  EXPECT_EQ(bytesOf(path), before) << "the file was written";
  EXPECT_FALSE(QFile::exists(path + "-journal"));
  EXPECT_FALSE(QFile::exists(path + "-wal"));
}

}  // namespace
