// The mark cells of every import row: a cell is taken as the user meant
// it (X, Y, Yes, True, 1 mark the box; N, No, False, 0 and blanks leave it
// empty), and any other text refuses the row, naming its cell.
#include <gtest/gtest.h>

#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "sheetrows.h"

namespace {

using imports::ModuleDef;
using imports::ReturnColumn;

QString L(const char *s) { return QString::fromLatin1(s); }

class ImportMarks : public ImportFixture {
 protected:
  // The check of each import type whose sheet has a mark column.
  template <typename Check>
  void EachTypeWithMarks(Check check) {
    int types = 0;
    for (const imports::ImportType &type : imports::ImportTypes()) {
      const ModuleDef *m = type.module();
      if (!m || SheetMarks(*m).empty()) continue;
      SCOPED_TRACE(type.listText.toStdString());
      ++types;
      check(type, m);
    }
    EXPECT_GE(types, 10) << "the rows with marks were found";
  }
  static imports::ImportOutcome Import(const imports::ImportType &type, const QList<QStringList> &rows) {
    const imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
};

TEST_F(ImportMarks, AMarkCellIsTakenAsTheUserMeantIt) {
  const struct {
    const char *cell, *stored;
  } cases[] = {{"X", "X"},  {"x", "X"},     {"Y", "X"}, {"N", ""},     {"No", ""},   {"False", ""},
               {"0", ""},   {"1", "X"},     {"TRUE", "X"}, {" yes ", "X"}, {"n", ""}, {"", ""}};
  EachTypeWithMarks([&](const imports::ImportType &type, const ModuleDef *m) {
    QList<QStringList> rows;
    for (int i = 0; i < int(std::size(cases)); ++i)
      rows << RowWithMarks(*m, QStringLiteral("234-56-78%1").arg(11 + i), L(cases[i].cell));
    const imports::ImportOutcome out = Import(type, rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, qint64(std::size(cases)))
        << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).join(u'|').toStdString();
    const QString tinColumn = m->returnTin.isEmpty() ? formtable::Find(m->code)->payeePrefix() + L("SSN") : m->returnTin;
    for (const ReturnColumn *r : SheetMarks(*m)) {
      // Of an exclusive pair marked alike, the first keeps its mark.
      bool second = false;
      for (const auto &[first, other] : m->exclusivePairs) second = second || other == r->from;
      second = second || (m->code == L("5498MSA") && r->from != L("BOX6_1") && r->from.startsWith(L("BOX6_")));
      second = second || (m->code == L("1099MSA") && r->from != L("BOX5_1") && r->from.startsWith(L("BOX5_")));
      for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(r->column, type.table(), tinColumn),
                       {QStringLiteral("234-56-78%1").arg(11 + i)}),
                  second ? QString() : L(cases[i].stored))
            << r->column.toStdString() << " cell \"" << cases[i].cell << '"';
    }
  });
}

// A text that is no answer a mark takes, in any one mark cell of a row,
// refuses the row and names the cell; the other rows are posted.
TEST_F(ImportMarks, AStrayTextInAMarkCellRefusesTheRowNamingTheCell) {
  EachTypeWithMarks([&](const imports::ImportType &type, const ModuleDef *m) {
    const std::vector<const ReturnColumn *> marks = SheetMarks(*m);
    QList<QStringList> rows;
    for (int i = 0; i < int(marks.size()); ++i) {
      QStringList row = RowWithMarks(*m, QStringLiteral("234-56-7%1").arg(811 + i), QString());
      *CellOf(*m, row, marks[std::size_t(i)]->from) = L("maybe");
      rows << row;
    }
    rows << RowWithMarks(*m, L("234-56-7999"), L("No"));
    const imports::ImportOutcome out = Import(type, rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, 1) << "the row with no stray text";
    const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = ? ORDER BY SSN"), {type.listText});
    ASSERT_EQ(notes.size(), qsizetype(marks.size()));
    for (int i = 0; i < int(marks.size()); ++i)
      EXPECT_TRUE(notes[i].contains(QStringLiteral("\"maybe\" in %1").arg(marks[std::size_t(i)]->from)))
          << notes[i].toStdString();
  });
}

}  // namespace
