// Every workbook from outside (.xls, .xlsx, .ods) is read by the file
// reader helper: with a helper that falls over, no kind is read here, and
// with the real one each gives its rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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
  const auto read = [](const QString &path, QList<QStringList> &rows) {
    rows.clear();
    return sheet::ReadSheet(path, QStringLiteral("Sheet1"), 10, 2,
                            [&](int, const QStringList &cells) { rows << cells; });
  };
  const QString helper = filereader::HelperProgram();
  const QString crashing = dir.filePath("helper.sh");
  QFile script(crashing);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nkill -SEGV $$\n");
  script.close();
  QFile::setPermissions(crashing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char *ext : {".xls", ".xlsx", ".ods"}) {
    SCOPED_TRACE(ext);
    const QString path = base + QLatin1String(ext);
    QList<QStringList> rows;
    filereader::SetHelperProgram(crashing);
    EXPECT_EQ(read(path, rows).status, sheet::ReadStatus::CannotOpen) << "read in this process";
    EXPECT_TRUE(rows.isEmpty());
    filereader::SetHelperProgram(helper);
    ASSERT_TRUE(read(path, rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Lee"));
  }
}

}  // namespace
