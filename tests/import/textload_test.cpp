// Delimited text into a staging table: fields by position, quoted fields
// with their delimiter kept whole.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "data/dbbatch.h"
#include "helperscript.h"
#include "import/textload.h"
#include "importfixture.h"

namespace {

class TextLoad : public ImportFixture {};

TEST_F(TextLoad, FieldsFillColumnsByPositionAndQuotesKeepCommas) {
  const QString path = TextFile(QStringLiteral("w2.csv"),
                                "First,M,Last\r\n\"Smith, Jr.\", A ,O'Neil\n\nToo,many,fields" +
                                    QByteArray(",x").repeated(60) + "\n");
  DBBatch batch;
  const imports::TextLoad load = imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), u',',
                                                            QStringLiteral("\""), true, {});
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(load.rows, 3);
  EXPECT_EQ(Column(QStringLiteral("SELECT FIRSTNAME || '|' || MIDNAME || '|' || LASTNAME FROM y14W2 ORDER BY rowid")),
            (QStringList{"Smith, Jr.|A|O'Neil", "", "Too|many|fields"}));
}

TEST_F(TextLoad, MissingFileAndPreview) {
  DBBatch batch;
  EXPECT_FALSE(imports::LoadDelimitedText(batch, folder() + QStringLiteral("none.txt"), QStringLiteral("y14W2"), u'\t',
                                          {}, false, {})
                   .ok);
  const QString path = TextFile(QStringLiteral("p.txt"), "a\tb\tc\n1\t2\n");
  const imports::Preview p = imports::PreviewDelimitedText(path, u'\t', {});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.header, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(p.rows.size(), 2);
  EXPECT_FALSE(imports::PreviewDelimitedText(folder() + QStringLiteral("gone.txt"), u'\t', {}).ok);
}

// The file is split in the file reader helper: one that crashes loads
// and previews nothing.
TEST_F(TextLoad, AFileTheHelperCannotReadIsRefused) {
  const QString path = TextFile(QStringLiteral("w2.txt"), "First\tM\tLast\nAnn\tB\tLee\n");
  const HelperScript crashing("kill -SEGV $$");
  DBBatch batch;
  const imports::TextLoad load =
      imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), u'\t', {}, true, {});
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.rows, 0);
  EXPECT_TRUE(load.error.contains(QLatin1String("could not be read"))) << load.error.toStdString();
  const imports::Preview p = imports::PreviewDelimitedText(path, u'\t', {});
  EXPECT_FALSE(p.ok);
  EXPECT_TRUE(p.rows.isEmpty());
}

// The share read is told a few times a second at most, however many lines
// the file holds, and its last word is the whole file.
TEST_F(TextLoad, ProgressIsToldByTimeNotByLine) {
  QByteArray text = "First\tM\tLast\n";
  for (int i = 0; i < 20000; ++i) text += "Ann\tB\tLee" + QByteArray::number(i) + '\n';
  const QString path = TextFile(QStringLiteral("long.txt"), text);
  DBBatch batch;
  QList<int> told;
  QElapsedTimer clock;
  clock.start();
  const imports::TextLoad load = imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), u'\t', {}, true,
                                                            [&](int percent) { told << percent; });
  const qint64 ms = clock.elapsed();
  ASSERT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(load.rows, 20000);
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.last(), 100);
  EXPECT_LE(told.size(), ms / 250 + 3) << "told " << told.size() << " times in " << ms << " ms";
}

}  // namespace
