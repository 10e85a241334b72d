#pragma once
// A program folder with one payer (key 1) and small workbooks written the
// way a user's would be, by libxlsxwriter.
#include <QList>
#include <QStringList>

#include "import/importmodule.h"
#include "import/importpayer.h"
#include "importrows.h"
#include "../payers/payerfixture.h"

class ImportFixture : public PayerFixture {
 protected:
  void SetUp() override;

  // The payer as the import screen loads it.
  static imports::ImportPayer Payer(int companyId = 1);
  // A workbook at folder()/name with the sheet; every cell text.
  QString Workbook(const QString &name, const QString &sheet, const QList<QStringList> &rows) const;
  // A text file at folder()/name.
  QString TextFile(const QString &name, const QByteArray &content) const;
  // One column of a table, ordered.
  static QStringList Column(const QString &sql, const sql::Params &params = {});
};
