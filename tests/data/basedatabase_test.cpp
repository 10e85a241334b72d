#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "data/basedatabase.h"
#include "platform/sqldatabase.h"

namespace {

const QByteArray kKey = "base-test-key";

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

QStringList Names(const QList<sql::ColumnDef> &columns) {
  QStringList names;
  for (const auto &c : columns) names << c.name;
  return names;
}

// Columns made from the program's lists join their table as soon as the
// file that makes it has run: a later file's column and a table made like
// it stand after them and have them.
TEST(BaseDatabase, MadeColumnsJoinTheirTableBeforeTheFilesAfterIt) {
  QTemporaryDir dir;
  const QStringList files = {
      Write(dir, "1.sql", "CREATE TABLE \"T\" (\"A\" TEXT(5));"),
      Write(dir, "2.sql", "ALTER TABLE \"T\" ADD COLUMN \"Z\" TEXT(1);\nCREATE TABLE \"U\" LIKE \"T\";\n"),
  };
  const QString path = dir.filePath("base.db");
  basedb::Build(path, kKey, files, {},
                {{QStringLiteral("T"), {QStringLiteral("ALTER TABLE \"T\" ADD COLUMN \"B\" TEXT(1)")}}});
  auto db = sql::Database::open(path, kKey);
  EXPECT_EQ(Names(db->columns("T")), QStringList({"A", "B", "Z"}));
  EXPECT_EQ(Names(db->columns("U")), QStringList({"A", "B", "Z"}));
}

TEST(BaseDatabase, MadeColumnsOfATableNoFileMakesLeaveNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("base.db");
  EXPECT_THROW(basedb::Build(path, kKey, {Write(dir, "1.sql", "CREATE TABLE \"T\" (\"A\" TEXT(5));")}, {},
                             {{QStringLiteral("NOPE"), {QStringLiteral("ALTER TABLE \"NOPE\" ADD COLUMN \"B\" TEXT(1)")}}}),
               std::runtime_error);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
