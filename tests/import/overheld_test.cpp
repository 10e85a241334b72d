// Imports over recipients the payer already holds, the commonest second
// import of a year: another type for the same people, the same rows added
// again. More people than the post takes in one piece, so every piece and
// the seams between them are seen.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/statements.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "sheetrows.h"

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

// Enough people that the statements over them run in more than one piece.
constexpr int kPeople = 2600;

class OverHeld : public ImportFixture {
 protected:
  static const imports::ImportType &Type(const char *code) { return *imports::FindImportType(L(code)); }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append) {
    const imports::ImportRequest request{&Type(code), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // Person i's SSN, a good one for every i below 810,000.
  static QString Tin(int i) {
    return QStringLiteral("301-%1-%2").arg(10 + i / 9000 % 90).arg(1000 + i % 9000);
  }
  // Person i's row of the type, at `street`.
  static QStringList Row(const char *code, int i, const QString &street) {
    const imports::ModuleDef &m = *Type(code).module();
    QStringList row = RowWithMarks(m, Tin(i), QString());
    *CellOf(m, row, m.first) = QStringLiteral("First%1").arg(i);
    *CellOf(m, row, m.street1) = street;
    return row;
  }
  // How many recipients hold each combination, a line each.
  static std::string Groups(const QString &columns) {
    return Column(QStringLiteral("SELECT %1 || ' x' || COUNT(*) FROM PERSON WHERE CompanyID = 1 GROUP BY %1 ORDER BY 1")
                      .arg(columns))
        .join(u'\n')
        .toStdString();
  }
};

// The W-2s of people 0 to kPeople - 1 held; the 1099-MISCs then name every
// other one of them (every tenth of those at another street) and a hundred
// new people. Each held one keeps his W-2 switch, takes the 1099-MISC's
// where a row names him and the street of his row; the others keep what
// they had; one whose 1099-MISC switch was left on without a return keeps
// it, as the post leaves a switch no return of it touches.
TEST_F(OverHeld, AnotherTypeSwitchesOnAndMovesOnlyThePeopleItsRowsName) {
  QList<QStringList> w2s;
  for (int i = 0; i < kPeople; ++i) w2s << Row("W2", i, L("1 Main St"));
  const imports::ImportOutcome first = Import("W2", w2s, false);
  ASSERT_TRUE(first.imported()) << first.FailureMessage().toStdString();
  ASSERT_EQ(first.counts.total, kPeople)
      << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).mid(0, 3).join(u'|').toStdString();
  Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1 WHERE SSN = ?"), {Tin(1)});
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '040')"));
  QList<QStringList> miscs;
  const imports::ModuleDef &misc = *Type("1099MISC").module();
  for (int i = 0; i < kPeople; i += 2) {
    miscs << Row("1099MISC", i, i % 20 == 0 ? L("9 New Rd") : L("1 Main St"));
    // Every other one of those moves abroad: he takes the list's name of
    // his country.
    if (i % 40 == 0)
      for (const auto &[column, value] : {std::pair{"CITY", "Montreal"}, std::pair{"STATE", ""}, std::pair{"ZIP", ""},
                                          std::pair{"PROVINCE", "QC"}, std::pair{"POSTALCODE", "H2X 1Y4"},
                                          std::pair{"COUNTRYCODE", "CA"}})
        *CellOf(misc, miscs.back(), L(column)) = L(value);
  }
  for (int i = kPeople; i < kPeople + 100; ++i) miscs << Row("1099MISC", i, L("7 Far Ln"));
  const imports::ImportOutcome out = Import("1099MISC", miscs, false);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(out.counts.total, kPeople / 2 + 100)
      << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).mid(0, 3).join(u'|').toStdString();
  EXPECT_EQ(out.moved.count, kPeople / 20);
  EXPECT_EQ(Groups(L("W2 || ' ' || [1099MISC] || ' ' || ADDRESS1 || ' ' || CITY || ' ' || CHKSSN || ' ' || "
                     "(NAMELIST <> '')")),
            "-1 -1 1 Main St Austin -1 1 x1171\n-1 -1 9 New Rd Austin -1 1 x65\n-1 -1 9 New Rd Montreal -1 1 x65\n"
            "-1 0 1 Main St Austin -1 1 x1299\n0 -1 7 Far Ln Austin -1 1 x100");
  EXPECT_EQ(Groups(L("CITY || '|' || STATE || '|' || ZIP || '|' || PROVINCE || '|' || POSTALCODE || '|' || "
                     "COUNTRYCODE || '|' || COUNTRYNAME")),
            "Austin|TX|78701|||| x2635\nMontreal|||QC|H2X 1Y4|CA|CANADA x65");
  EXPECT_EQ(Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE SSN = ?"), {Tin(1)}), L("-1"));
  // Every 1099-MISC found the recipient of its TIN.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND "
                                 "p.PersID = r.PERSID AND p.SSN = r.R_SSN")),
            kPeople / 2 + 100);
}

// The same rows added again to a payer holding their returns: each held
// person's new return is numbered on from the highest he holds (a gap
// kept, a TIN twice in the rows numbered in the rows' order), a new
// person's from 1, and no recipient is made twice.
TEST_F(OverHeld, TheSameRowsAddedAgainNumberOnFromEachPersonsHighest) {
  for (const char *code : {"W2", "1099MISC"}) {
    SCOPED_TRACE(code);
    const formtable::Entry &form = *formtable::Find(L(code));
    const QString tin = form.payeePrefix() + L("SSN");
    QList<QStringList> rows;
    for (int i = 0; i < kPeople; ++i) rows << Row(code, i, L("1 Main St"));
    const imports::ImportOutcome held = Import(code, rows, false);
    ASSERT_TRUE(held.imported()) << held.FailureMessage().toStdString();
    // Person 5's highest is 4, not his count.
    Exec(QStringLiteral("UPDATE %1 SET ID_CLIENT = '4' WHERE %2 = ?").arg(form.table(), tin), {Tin(5)});
    rows << Row(code, 7, L("1 Main St")) << Row(code, kPeople, L("1 Main St"));
    const imports::ImportOutcome out = Import(code, rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, kPeople + 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), kPeople + 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT n || ' x' || COUNT(*) FROM (SELECT group_concat(ID_CLIENT, ' ') AS n FROM "
                                    "(SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = 1 ORDER BY PERSID, rowid) "
                                    "GROUP BY PERSID) GROUP BY n ORDER BY n")
                          .arg(form.table())),
              (QStringList{L("1 x1"), L("1 2 x") + QString::number(kPeople - 2), L("1 2 3 x1"), L("4 5 x1")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID "
                                   "= r.PERSID AND p.SSN = r.%2")
                        .arg(form.table(), tin)),
              2 * kPeople + 2);
    EXPECT_EQ(Groups(imports::Quoted(L(code))), "-1 x" + std::to_string(kPeople + 1));
    Exec(QStringLiteral("DELETE FROM %1").arg(form.table()));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// Every type: rows that make a complete return and rows that do not,
// imported into an empty payer and added over the payer's own returns;
// each stored return is marked finished exactly where its boxes, loaded as
// the screen loads them, make it complete.
TEST_F(OverHeld, EachReturnIsMarkedFinishedWhereItsBoxesMakeItComplete) {
  int unfinished = 0, finished = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const formtable::Entry *form = m ? formtable::Find(m->code) : nullptr;
    if (!form || form->code == L("W2C")) continue;  // a W-2c is complete by the user's answer
    SCOPED_TRACE(type.listText.toStdString());
    QList<QStringList> rows;
    for (int i = 0; i < 6; ++i) {
      QStringList row = RowWithMarks(*m, Tin(i), QString());
      // Every other row without its amounts: as complete as its other boxes
      // make it.
      if (i % 2 == 1)
        for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
          if (b.box->kind == formtable::Kind::Amount)
            if (QString *cell = CellOf(*m, row, b.column)) cell->clear();
      rows << row;
    }
    for (const bool append : {false, true}) {
      const imports::ImportOutcome out = imports::ImportReturnRows(
          imports::ImportRequest{&type, Payer(), append, {}}, sheetrows::Of(rows), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    }
    // Each row of new people alone, added: a row the judge of the rows as
    // read passes is posted with the mark it found, finished or not.
    for (int i = 0; i < rows.size(); ++i) {
      QStringList row = rows[i];
      *CellOf(*m, row, m->tin) = Tin(100 + i);
      const imports::ImportOutcome out = imports::ImportReturnRows(
          imports::ImportRequest{&type, Payer(), true, {}}, sheetrows::Of({row}), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    }
    const QStringList rowids = Column(QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = 1").arg(form->table()));
    EXPECT_GE(rowids.size(), 6 / 2);
    for (const QString &rowid : rowids) {
      work::ReturnDocument doc;
      ASSERT_TRUE(formdata::LoadDocument(*form, doc, QStringLiteral("rowid = %1").arg(rowid), {}));
      const bool complete = formdata::HasData(*form, formdata::ValuesOf(*form, doc));
      const bool marked = Text(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(form->finishedByYear ? L("YEAR") : L("FINISHED"), form->table()),
                               {rowid})
                              .contains(QRegularExpression(QStringLiteral("^(X|-1)$")));
      EXPECT_EQ(marked, complete) << "return " << rowid.toStdString();
      ++(complete ? finished : unfinished);
    }
    Exec(QStringLiteral("DELETE FROM %1").arg(form->table()));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
  EXPECT_GT(unfinished, 20);
  EXPECT_GT(finished, 100);
}

}  // namespace
