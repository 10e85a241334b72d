// A return is judged alike whichever road it comes by: an imported row is
// judged by its values as the user gave them (a 0 is given), with the
// payer's facts the screen shows, and stored as complete only where the
// stored return is; a workbook and a text file of the same row store the
// same return, and the return they store passes its type's own rules when
// it is opened again.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/statements.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "importfixture.h"
#include "sheetrows.h"

namespace {

using imports::ModuleDef;

QString L(const char *s) { return QString::fromLatin1(s); }

class OneJudgement : public ImportFixture {
 protected:
  static const imports::ImportType &TypeOf(const char *code) {
    for (const imports::ImportType &t : imports::ImportTypes())
      if (t.module() && t.module()->code == QLatin1String(code)) return t;
    ADD_FAILURE() << "no import of " << code;
    return imports::ImportTypes().front();
  }
  static imports::ImportOutcome Import(const imports::ImportType &type, const QList<QStringList> &rows) {
    const imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // The same rows as a tab-delimited text file, whose fields stand in the
  // order of the staging table's columns.
  imports::ImportOutcome ImportText(const imports::ImportType &type, QList<QStringList> rows) const {
    const ModuleDef &m = *type.module();
    QByteArray text;
    for (QStringList &row : rows) {
      QStringList fields;
      // In the template's order, as the Help lays a text file out.
      for (const QString &name : imports::TemplateColumns(m)) {
        const QString *cell = CellOf(m, row, name);
        fields << (cell ? *cell : QString());
      }
      text += fields.join(u'\t').toUtf8() + '\n';
    }
    const imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    return imports::ImportReturnText(request, TextFile(L("rows.txt"), text), imports::TextOptions{}, {});
  }
  static QString Notes(const imports::ImportType &type) {
    return Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = ?"), {type.listText})
        .join(u'|');
  }
  // Every column of the payer's returns of the type, in their order.
  static QStringList Returns(const formtable::Entry &form) {
    return StoredRows(QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1 ORDER BY PERSID, ID_CLIENT").arg(form.table()));
  }
  // The payer's transmittal figures: the 1096 rows, or the W-3's.
  static QStringList Transmittals() {
    return Column(QStringLiteral("SELECT FILING || ' ' || totCount || ' ' || IFNULL(TotalAmt, '') || ' ' || "
                                 "IFNULL(FEDTAX, '') FROM [1096] WHERE COMPFEDID = 1 ORDER BY FILING")) +
           Column(QStringLiteral("SELECT * FROM W3 WHERE COMPFEDID = 1"));
  }
  static bool Complete(const formtable::Entry &form, const QString &where) {
    return Text(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1 AND %3")
                    .arg(form.finishedByYear ? L("YEAR") : L("FINISHED"), form.table(), where))
               .contains(QRegularExpression(QStringLiteral("^(X|-1)$")));
  }
};

// The 1099-R of a direct rollover: box 2a's 0 is given, as the screen takes
// 0.00 typed there, and is stored so.
TEST_F(OneJudgement, AZeroGivenIsJudgedAsTheUserGaveIt) {
  const imports::ImportType &type = TypeOf("1099R");
  const ModuleDef &m = *type.module();
  QStringList row = RowWithMarks(m, L("234-56-7811"), QString());
  *CellOf(m, row, L("BOX1")) = L("1000.00");
  *CellOf(m, row, L("BOX2A")) = L("0");
  *CellOf(m, row, L("BOX7_DIST_CODE")) = L("G");
  *CellOf(m, row, L("BOX7_IRA_SEP_SIMPLE")) = L("X");
  const imports::ImportOutcome out = Import(type, {row});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 1) << Notes(type).toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT TXT2a FROM [1099R] WHERE COMPFEDID = 1")), L("0.00"));
}

// The 1099-G's year of box 3 is judged only where the return names its
// payer, as the screen shows him: the import's rows name him too.
TEST_F(OneJudgement, ARuleThatReadsThePayerReadsTheImportsPayer) {
  const imports::ImportType &type = TypeOf("1099G");
  const ModuleDef &m = *type.module();
  QList<QStringList> rows;
  for (const auto &[tin, year] : {std::pair{"234-56-7811", "1900"}, std::pair{"234-56-7812", "2013"}}) {
    QStringList row = RowWithMarks(m, L(tin), QString());
    *CellOf(m, row, L("BOX2")) = L("100");
    *CellOf(m, row, L("BOX3")) = L(year);
    rows << row;
  }
  const imports::ImportOutcome out = Import(type, rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 1);
  EXPECT_EQ(Notes(type), L("234-56-7811 Please enter a correct year in Box 3. (column BOX3)"));
}

// An imported return is complete only where its boxes make it so: a
// 1099-DIV with box 5 alone is kept unfinished and left off the 1096.
TEST_F(OneJudgement, AnImportedReturnIsCompleteOnlyWhereItsBoxesMakeItSo) {
  const imports::ImportType &type = TypeOf("1099DIV");
  const ModuleDef &m = *type.module();
  const formtable::Entry &form = *formtable::Find(m.code);
  QStringList onlyBox5 = RowWithMarks(m, L("234-56-7811"), QString());
  for (const char *amount : {"BOX1A", "BOX1B", "BOX2A", "BOX3", "BOX4", "BOX6", "BOX8", "BOX9", "BOX10", "BOX11"})
    if (QString *cell = CellOf(m, onlyBox5, L(amount))) cell->clear();
  *CellOf(m, onlyBox5, L("BOX5")) = L("40");
  QStringList dividend = RowWithMarks(m, L("234-56-7812"), QString());
  *CellOf(m, dividend, L("BOX1A")) = L("60");
  const imports::ImportOutcome out = Import(type, {onlyBox5, dividend});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(out.counts.total, 2) << Notes(type).toStdString();
  const QString tin = form.payeePrefix() + L("SSN");
  EXPECT_FALSE(Complete(form, tin + L(" = '234-56-7811'")));
  EXPECT_TRUE(Complete(form, tin + L(" = '234-56-7812'")));
  EXPECT_EQ(Column(QStringLiteral("SELECT totCount FROM [1096] WHERE COMPFEDID = 1")), QStringList{L("1")});
  // Each recipient's switch is on for the return he holds, finished or not,
  // as the clean-up of the payer's returns sets it: both are listed.
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || [1099DIV] FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{L("234-56-7811 -1"), L("234-56-7812 -1")}));
}

// Every type: one row with marks and zeros given, by a workbook and by a
// text file, stores the same return and the same transmittal figures; the
// stored return, opened, passes the type's own rules, and is as complete
// as the stored mark says.
TEST_F(OneJudgement, AWorkbookAndATextFileStoreTheSameReturnThatPassesItsOwnRules) {
  int types = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const ModuleDef *m = type.module();
    const formtable::Entry *form = m ? formtable::Find(m->code) : nullptr;
    if (!form) continue;
    SCOPED_TRACE(type.listText.toStdString());
    ++types;
    QStringList row = RowWithMarks(*m, L("234-56-7811"), L("Yes"));
    // The tax withheld given as 0, in every box of it the row leaves empty.
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
      if (b.box->sums1096 == formtable::Sum1096::FedTax)
        if (QString *cell = CellOf(*m, row, b.column); cell && cell->isEmpty()) *cell = L("0");
    const imports::ImportOutcome byBook = Import(type, {row});
    ASSERT_TRUE(byBook.imported()) << byBook.FailureMessage().toStdString();
    ASSERT_EQ(byBook.counts.total, 1) << Notes(type).toStdString();
    const QStringList stored = Returns(*form), figures = Transmittals();
    ASSERT_EQ(stored.size(), 1);

    const imports::ImportOutcome byText = ImportText(type, {row});
    ASSERT_TRUE(byText.imported()) << byText.FailureMessage().toStdString();
    ASSERT_EQ(byText.counts.total, 1) << Notes(type).toStdString();
    EXPECT_EQ(Returns(*form), stored);
    EXPECT_EQ(Transmittals(), figures);

    work::ReturnDocument doc;
    ASSERT_TRUE(formdata::LoadDocument(*form, doc, QStringLiteral("COMPFEDID = 1"), {}));
    if (const formdata::OwnCheck own = formdata::OwnChecksOf(form->code)) {
      const formdata::Refused refused = own(formdata::CheckedDocument(*form, doc));
      EXPECT_FALSE(refused) << refused->text().toStdString();
    }
    if (form->code != L("W2C")) {  // a W-2c is complete by the user's answer
      EXPECT_EQ(formdata::HasData(*form, formdata::ValuesOf(*form, doc)), Complete(*form, L("1")));
    }
  }
  EXPECT_GE(types, 26);
}

}  // namespace
