// Every workbook and delimited text file from outside (.xls, .xlsx, .ods,
// .csv, .txt) is read by the file reader helper: with a helper that falls
// over, no kind is read here, and with the real one each gives its rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "helperscript.h"
#include "platform/sheet/sheetreader.h"
#include "twinbooks.h"

namespace {

TEST(WorkbookApart, EveryKindIsReadInTheHelper) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"),
                               {{twinbooks::Text("Name"), twinbooks::Text("Amount")},
                                {twinbooks::Text("Lee"), twinbooks::Number(12.5)}}));
  for (const char *ext : {".csv", ".txt"}) {
    QFile text(base + QLatin1String(ext));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Name,Amount\r\n\"Lee\",12.5\r\n");
  }
  const auto read = [](const QString &path, QList<QStringList> &rows) {
    rows.clear();
    return sheet::ReadSheet(path, QStringLiteral("Sheet1"), 10, 2,
                            [&](int, const QStringList &cells) { rows << cells; });
  };
  for (const char *ext : {".xls", ".xlsx", ".ods", ".csv", ".txt"}) {
    SCOPED_TRACE(ext);
    const QString path = base + QLatin1String(ext);
    QList<QStringList> rows;
    {
      const HelperScript crashing("kill -SEGV $$");
      EXPECT_EQ(read(path, rows).status, sheet::ReadStatus::CannotOpen) << "read in this process";
      EXPECT_TRUE(rows.isEmpty());
    }
    ASSERT_TRUE(read(path, rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Lee"));
  }
}

}  // namespace
