#include "importfixture.h"

#include <QFile>
#include <map>
#include <vector>
#include <xlsxwriter.h>

#include "data/statements.h"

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
      if (rows[r][c].isEmpty()) continue;
      const QByteArray text = rows[r][c].toUtf8();
      worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
    }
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
  Recordset r;
  if (!db().OpenSnap(r, sql, params)) return out;
  for (; !r->eof(); r->moveNext()) out << r->value(0).toString();
  db().CloseSnap(r);
  return out;
}

void ScreenAsks(const imports::ModuleDef &m, QStringList &row) {
  struct Asked {
    const char *column, *value;
    const char *unless = nullptr;  // a column whose text stands in for it
  };
  static const std::map<QString, std::vector<Asked>> asked = {
      {QStringLiteral("1099A"), {{"BOX4", "3"}, {"BOX6_1", "Lot 7"}}},
      {QStringLiteral("1099LTC"), {{"INSURED_NAME1", "Bo Doe"}}},
      // The gross distribution, its code, and the taxable amount unless it
      // is marked not determined.
      {QStringLiteral("1099R"),
       {{"BOX1", "250.00"}, {"BOX2A", "250.00", "BOX2B_NOT_DETERMINED"}, {"BOX7_DIST_CODE", "7"}}},
      {QStringLiteral("3921"), {{"BOX1", "01/15/2014"}, {"BOX2", "01/15/2014"}, {"BOX3", "1"}, {"BOX4", "2"}, {"BOX5", "10"}}},
      {QStringLiteral("3922"), {{"BOX1", "01/15/2014"}, {"BOX2", "01/15/2014"}, {"BOX6", "10"}, {"BOX7", "01/15/2014"}}},
  };
  const auto it = asked.find(m.code);
  if (it == asked.end()) return;
  const auto cell = [&](const char *column) -> QString * {
    for (const imports::StageColumn &c : m.columns)
      if (c.name == QLatin1String(column) && c.sheet > 0 && c.sheet <= row.size()) return &row[c.sheet - 1];
    return nullptr;
  };
  for (const Asked &a : it->second) {
    if (a.unless && cell(a.unless) && !cell(a.unless)->trimmed().isEmpty()) continue;
    if (QString *at = cell(a.column); at && at->isEmpty()) *at = QLatin1String(a.value);
  }
}
