// A held recipient is found again by his payer, his TIN and his names,
// whatever road last wrote his record: the recipient screen's save, an
// import or the roll-over.
#include <gtest/gtest.h>

#include "import/importtypes.h"
#include "import/runimport.h"
#include "payees/payeerecord.h"
#include "importfixture.h"
#include "sheetrows.h"

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

class RecipientKey : public ImportFixture {
 protected:
  static const imports::ImportType &Type(const char *code) { return *imports::FindImportType(L(code)); }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append) {
    const imports::ImportRequest request{&Type(code), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // A 1099-MISC row of the recipient: TIN, first, last and second name line.
  static QStringList Misc(const QString &tin, const QString &first, const QString &last, const QString &name2) {
    const imports::ModuleDef &m = *Type("1099MISC").module();
    QStringList row = RowWithMarks(m, tin, QString());
    *CellOf(m, row, m.first) = first;
    *CellOf(m, row, m.last) = last;
    if (QString *cell = CellOf(m, row, m.name2)) *cell = name2;
    return row;
  }
  // The recipient screen's Update of the stored record as it was loaded.
  static void SaveUnchanged(const QString &tin) {
    const payees::PayeeLoad held = payees::LoadPayeeByTin(1, tin);
    ASSERT_EQ(held.status, result::Status::Ok) << tin.toStdString();
    const result::Result saved = payees::UpdatePayee(held.record, held.record.SSN);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
  }
};

// The same book added again after the recipient screen saved him as he
// was finds him: no second recipient of his TIN, the new return his.
TEST_F(RecipientKey, UnchangedScreenSaveThenTheSameBookAgainFindsHim) {
  struct Case {
    const char *tin, *first, *last, *name2;
  } cases[] = {
      {"47-7000001", "", "", "ACME WIDGETS LLC"},
      {"47-7000002", "", "ACME TOOLS INC", ""},
      {"622-72-5134", "Ann", "Doe", ""},
      {"622-72-5135", "Bo", "Lee", "JR"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tin);
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    const QList<QStringList> book = {Misc(L(c.tin), L(c.first), L(c.last), L(c.name2))};
    ASSERT_TRUE(Import("1099MISC", book, true).imported());
    SaveUnchanged(L(c.tin));
    const imports::ImportOutcome again = Import("1099MISC", book, true);
    ASSERT_TRUE(again.imported()) << again.FailureMessage().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT PersID) FROM [1099MISC] WHERE COMPFEDID = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 2);
  }
}

}  // namespace
