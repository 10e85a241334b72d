// The workbook writer is judged as every caller is, by what it writes: a
// workbook it is given a name outside the scratch folder for fails the
// test, though the library itself opens it; the road's workbook passes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <xlsxwriter.h>

#include "filewriteguard.h"
#include "platform/sheet/sheetwriter.h"

namespace {

TEST(WriterGuard, TheWorkbookWriterIsJudgedByWhatItWrites) {
  QTemporaryDir dir;
  const QString outside = dir.filePath(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside));
  const filewriteguard::OutsideScratch away(QFile::encodeName(outside).toStdString());
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    lxw_workbook *book = workbook_new(QFile::encodeName(outside + QStringLiteral("/book.xlsx")).constData());
    ASSERT_NE(book, nullptr);
    workbook_add_worksheet(book, nullptr);
    workbook_close(book);
  }
  ASSERT_GT(results.size(), 0) << "the writer's own file passed";
  EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("outside the test's scratch folder"),
            std::string::npos)
      << results.GetTestPartResult(0).message();
  QString why;
  EXPECT_TRUE(sheet::WriteWorkbook(dir.filePath(QStringLiteral("kept.xlsx")), {{QStringLiteral("Sheet1"), {{"a"}}}}, &why))
      << why.toStdString();
}

}  // namespace
