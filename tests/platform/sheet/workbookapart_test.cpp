// Every workbook and delimited text file from outside (.xls, .xlsx, .ods,
// .csv, .txt) is read by the file reader helper: with a helper that falls
// over, no kind is read here, and with the real one each gives its rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "helperscript.h"
#include "platform/filereader/client.h"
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

// A helper that ends without its answer is refused with how it ended,
// whatever kind of file it was reading, never as a bare "could not be read."
TEST(WorkbookApart, AReaderThatEndsWithoutAnAnswerIsNamedAsTheCause) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"), {{twinbooks::Text("Name")}}));
  const struct {
    const char *name;
    QByteArray script;
    const char *cause;
  } endings[] = {
      {"out of memory", "kill -ABRT $$", "the file is damaged, or too large for the memory the reader may take."},
      {"out of time", "kill -XCPU $$", "reading the file took longer than the reader may take."},
      {"stopped by the system", "kill -KILL $$", "the file took more time or memory than the reader may take."},
      {"silent", "exec sleep 5", "The file reader did not answer within 1 seconds."},
  };
  const int silence = filereader::SilenceLimit();
  filereader::SetSilenceLimit(1000);
  for (const char *ext : {".xls", ".xlsx", ".ods"}) {
    for (const auto &e : endings) {
      SCOPED_TRACE(std::string(ext) + ": " + e.name);
      const HelperScript helper(e.script);
      const sheet::ReadResult r =
          sheet::ReadSheet(base + QLatin1String(ext), QStringLiteral("Sheet1"), 10, 2, [](int, const QStringList &) {});
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(r.error.startsWith(QStringLiteral("The workbook %1 could not be read. The file reader ")
                                         .arg(base + QLatin1String(ext))))
          << r.error.toStdString();
      EXPECT_TRUE(r.error.endsWith(QLatin1String(e.cause))) << r.error.toStdString();
    }
  }
  filereader::SetSilenceLimit(silence);
}

// Rows reach the caller as the helper sends them, whatever kind of
// workbook: none is held till the whole answer is in. A row sent before
// the helper fell has been handed on, and the read is still refused.
TEST(WorkbookApart, RowsArriveAsTheHelperSendsThem) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"), {{twinbooks::Text("Name")}}));
  // One sheet row (index 0, the cell "A"), framed as the helper frames it,
  // then the helper is stopped.
  const HelperScript helper(
      "printf '\\000\\000\\000\\017S\\000\\000\\000\\000\\000\\000\\000\\001\\000\\000\\000\\002\\000A'\n"
      "kill -KILL $$");
  for (const char *ext : {".xls", ".xlsx", ".ods"}) {
    SCOPED_TRACE(ext);
    QList<QStringList> rows;
    const sheet::ReadResult r = sheet::ReadSheet(base + QLatin1String(ext), QStringLiteral("Sheet1"), 10, 2,
                                                 [&](int, const QStringList &cells) { rows << cells; });
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_EQ(rows, (QList<QStringList>{{"A", ""}}));
  }
}

}  // namespace
