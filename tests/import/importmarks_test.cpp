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
#include "platform/sheet/sheetreader.h"
#include "sheetrows.h"
#include "twinbooks.h"

namespace {

using imports::ModuleDef;
using imports::ReturnColumn;

QString L(const char *s) { return QString::fromLatin1(s); }

// EachTypeWithMarks finds the import types to test and Import runs rows held in memory, so these
// tests reach the return tables without a file unless they write one themselves.
class ImportMarks : public ImportFixture {
 protected:
  // The check of each import type whose sheet has a mark column.
  template <typename Check>
  void EachTypeWithMarks(Check check) {
    int types = 0;
    for (const imports::ImportType &type : imports::ImportTypes()) {
      const ModuleDef *m = type.module();
      // A type with no module, or whose module has no mark column on its sheet, has nothing to
      // check and is not counted.
      if (!m || SheetMarks(*m).empty()) continue;
      SCOPED_TRACE(type.listText.toStdString());
      ++types;
      check(type, m);
    }
    // Without this floor, a SheetMarks that came back empty for every type would let the tests
    // pass with no check run.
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
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining types are still
  // checked.
  EachTypeWithMarks([&](const imports::ImportType &type, const ModuleDef *m) {
    QList<QStringList> rows;
    // Each case gets its own number, 234-56-7811 for the first up to 234-56-7822 for the twelfth,
    // and the stored row is found again by it. The case's text goes into the mark cells of its row
    // alike.
    for (int i = 0; i < int(std::size(cases)); ++i)
      rows << RowWithMarks(*m, QStringLiteral("234-56-78%1").arg(11 + i), L(cases[i].cell));
    const imports::ImportOutcome out = Import(type, rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    // All twelve rows must be posted; if one was refused, the message prints the notes that say
    // why.
    ASSERT_EQ(out.counts.total, qint64(std::size(cases)))
        << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).join(u'|').toStdString();
    // The column that holds the payee's number differs by form: the module may name it, and
    // otherwise it is the form table's payee prefix followed by SSN.
    const QString tinColumn = m->returnTin.isEmpty() ? formtable::Find(m->code)->payeePrefix() + L("SSN") : m->returnTin;
    for (const ReturnColumn *r : SheetMarks(*m)) {
      // Of an exclusive pair marked alike, the first keeps its mark.
      bool second = false;
      for (const auto &[first, other] : m->exclusivePairs) second = second || other == r->from;
      // These two forms have a group of boxes, matched by name, where only the first can keep its
      // mark. On 5498MSA with "X" in each, BOX6_1 is expected to hold X and a BOX6_2 to be empty.
      second = second || (m->code == L("5498MSA") && r->from != L("BOX6_1") && r->from.startsWith(L("BOX6_")));
      second = second || (m->code == L("1099MSA") && r->from != L("BOX5_1") && r->from.startsWith(L("BOX5_")));
      // A null QString equals an empty one in Qt, so both ways of expecting an unmarked box
      // compare alike.
      for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(r->column, type.table(), tinColumn),
                       {QStringLiteral("234-56-78%1").arg(11 + i)}),
                  second ? QString() : L(cases[i].stored))
            << r->column.toStdString() << " cell \"" << cases[i].cell << '"';
    }
  });
}

// A mark cell that holds a number is read by its value, whatever format
// shows it (1 shown "1.00" marks, 0 shown "000000000" leaves empty).
TEST_F(ImportMarks, ANumberInAMarkCellIsReadByItsValue) {
  const imports::ImportType &type = *imports::FindImportType(L("1099MISC"));
  const ModuleDef &m = *type.module();
  const std::vector<const ReturnColumn *> marks = SheetMarks(m);
  ASSERT_FALSE(marks.empty());
  const QString mark = marks.front()->from;
  int markAt = -1;
  // Sheet positions count from 1 and the row's list from 0, so a column at position 5 is index 4.
  // If no column has the name, markAt stays -1 and the assert below stops the test.
  for (const imports::StageColumn &c : m.columns)
    if (c.name == mark) markAt = c.sheet - 1;
  ASSERT_GE(markAt, 0);
  const struct {
    twinbooks::Cell cell;
    const char *stored;
  } cases[] = {{twinbooks::Number(1, L("#,##0.00")), "X"}, {twinbooks::Number(0, L("000000000")), ""},
               {twinbooks::Number(1), "X"}};
  // Starts with one empty row, which the next loop fills with the headings of the columns that
  // have a place on the sheet.
  twinbooks::Rows rows = {{}};
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0) rows[0] << twinbooks::Text(c.name);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    // The marks are left blank here, then the one at markAt is replaced by the number under test;
    // the other cells go in as text.
    const QStringList texts = RowWithMarks(m, QStringLiteral("234-56-78%1").arg(11 + i), QString());
    QList<twinbooks::Cell> row;
    for (int k = 0; k < texts.size(); ++k) row << (k == markAt ? cases[i].cell : twinbooks::Text(texts[k]));
    rows << row;
  }
  const QString base = folder() + L("marks");
  // Write takes the path without an extension, and the loop below expects to find an .xlsx, an
  // .xls and an .ods there.
  ASSERT_TRUE(twinbooks::Write(base, type.sheet, rows));
  for (const char *ext : {".xlsx", ".xls", ".ods"}) {
    SCOPED_TRACE(ext);
    QList<QStringList> read;
    const sheet::ReadResult r = sheet::ReadSheet(base + QLatin1String(ext), type.sheet, 10, m.sheetColumns,
                                                 [&](int index, const QStringList &cells) {
                                                   // Index 0 is the heading row, which must not reach
                                                   // the import as a payee.
                                                   if (index > 0) read << cells;
                                                 },
                                                 m.SheetReading());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const imports::ImportOutcome out = Import(type, read);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, 0)
        << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).join(u'|').toStdString();
    for (int i = 0; i < int(std::size(cases)); ++i)
      EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE R_SSN = ?").arg(marks.front()->column, type.table()),
                     {QStringLiteral("234-56-78%1").arg(11 + i)}),
                L(cases[i].stored))
          << i;
  }
}

// A text that is no answer a mark takes, in any one mark cell of a row,
// refuses the row and names the cell; the other rows are posted.
TEST_F(ImportMarks, AStrayTextInAMarkCellRefusesTheRowNamingTheCell) {
  EachTypeWithMarks([&](const imports::ImportType &type, const ModuleDef *m) {
    const std::vector<const ReturnColumn *> marks = SheetMarks(*m);
    QList<QStringList> rows;
    // One row for each mark column, with the stray text in that column alone, so a refusal can be
    // tied to a single cell.
    for (int i = 0; i < int(marks.size()); ++i) {
      // 811 + i keeps three digits, so the numbers sort as text in the order of marks:
      // 234-56-7811, then 234-56-7812. They stay clear of 234-56-7999 below as long as there are
      // fewer than 189 marks.
      QStringList row = RowWithMarks(*m, QStringLiteral("234-56-7%1").arg(811 + i), QString());
      *CellOf(*m, row, marks[std::size_t(i)]->from) = L("maybe");
      rows << row;
    }
    // "No" is an accepted answer, so this row shows that refusing its neighbours does not stop a
    // good row.
    rows << RowWithMarks(*m, L("234-56-7999"), L("No"));
    const imports::ImportOutcome out = Import(type, rows);
    // The import as a whole still counts as done when some of its rows are refused.
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, 1) << "the row with no stray text";
    // The filter keeps to this type's refusals, and the order by SSN makes notes[i] belong to
    // marks[i], which the loop below relies on.
    const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = ? ORDER BY SSN"), {type.listText});
    ASSERT_EQ(notes.size(), qsizetype(marks.size()));
    for (int i = 0; i < int(marks.size()); ++i)
      EXPECT_TRUE(notes[i].contains(QStringLiteral("\"maybe\" in %1").arg(marks[std::size_t(i)]->from)))
          << notes[i].toStdString();
  });
}

}  // namespace
