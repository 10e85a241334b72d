/*
 * Gives the import tests a stored payer, input files to import and a way to read results back.
 * SetUp adds the payer that Payer later loads, so it has to run first. Workbook and TextFile write
 * under folder() and return the full path, while Column reads from db().
 */
#include "importfixture.h"

#include <QFile>
#include <xlsxwriter.h>

#include "data/statements.h"
#include "work/factguard.h"

void ImportFixture::SetUp() {
  PayerFixture::SetUp();
  AddPayer(SamplePayer(1));
}

imports::ImportPayer ImportFixture::Payer(int companyId) { return *imports::LoadImportPayer(companyId); }

QString ImportFixture::Workbook(const QString &name, const QString &sheet, const QList<QStringList> &rows) const {
  const QString path = folder() + name;
  const QByteArray file = path.toUtf8(), sheetName = sheet.toUtf8();
  lxw_workbook *book = workbook_new(file.constData());
  lxw_worksheet *ws = workbook_add_worksheet(book, sheetName.constData());
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      // An empty cell is left out of the sheet, and later cells keep their own column.
      if (rows[r][c].isEmpty()) continue;
      const QByteArray text = rows[r][c].toUtf8();
      worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
    }
  // The file is written only here, so the path is of no use before the close.
  EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
  return path;
}

QString ImportFixture::TextFile(const QString &name, const QByteArray &content) const {
  QFile f(folder() + name);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
  return f.fileName();
}

QStringList ImportFixture::Column(const QString &sql, const sql::Params &params) {
  QStringList out;
  // The test's own read sees what the import left, the e-file mark among it.
  const work::FactWriter checking(work::Scope::TestReads);
  Recordset r;
  // A failed open returns an empty list, just as a query with no rows does.
  if (!db().OpenSnap(r, sql::Hold::Compared, sql, params)) return out;
  for (; !r->eof(); r->moveNext()) out << r->value(0).toString();
  db().CloseSnap(r);
  return out;
}
