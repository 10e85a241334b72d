// The mark cells of every import row: any text in a mark cell is a mark
// and is stored as "X", whatever its length; an empty cell is no mark.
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

class ImportMarks : public ImportFixture {};

// The staged columns of the sheet that a return column keeps as a mark,
// found from the box kinds (not from the list the check works from).
std::vector<const ReturnColumn *> SheetMarks(const ModuleDef &m) {
  std::vector<const ReturnColumn *> out;
  for (const ReturnColumn &r : m.returns) {
    if (m.KindOf(r) != formtable::Kind::Mark) continue;
    for (const imports::StageColumn &c : m.columns)
      if (c.name == r.from && c.sheet > 0) out.push_back(&r);
  }
  return out;
}

// A row every check passes, with `cell` in each of the sheet's mark columns.
QStringList RowWithMarks(const ModuleDef &m, const QString &tin, const QString &cell) {
  QStringList row(m.sheetColumns);
  const auto set = [&](const QString &column, const QString &value) {
    for (const imports::StageColumn &c : m.columns)
      if (c.name == column && c.sheet > 0) row[c.sheet - 1] = value;
  };
  set(m.first, L("Ann"));
  set(m.last, L("Doe"));
  set(m.tin, tin);
  set(m.street1, L("5 Elm St"));
  set(m.city, L("Austin"));
  set(m.state, L("TX"));
  set(m.zip, L("78701"));
  if (!m.date.isEmpty()) set(m.date, L("01/02/2014"));
  for (const imports::DateColumn &d : m.dates) set(d.column, L("01/02/2014"));
  if (m.afterClean)
    for (const char *v : {"345-67-8901", "01/02/2014", ""})
      if (m.afterClean->fault(L(v)).isEmpty()) {
        set(m.afterClean->column, L(v));
        break;
      }
  for (const ReturnColumn *r : SheetMarks(m)) set(r->from, cell);
  // The 5498-SA's box 6 and the 1099-SA's box 5 mark one kind of account.
  if (m.code == L("5498MSA"))
    for (const char *other : {"BOX6_2", "BOX6_3"}) set(L(other), QString());
  if (m.code == L("1099MSA"))
    for (const char *other : {"BOX5_2", "BOX5_3"}) set(L(other), QString());
  ScreenAsks(m, row);
  // An amount, as the screen's save asks for one, in the type's last amount
  // box that counts for it; the 1099-B's in box 1d, as its last boxes are a
  // futures contract's, which no sale of boxes 1b to 7 goes with.
  QString amount;
  for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
    if ((m.amountByData ? b.box->data : b.box->entered) && b.box->kind == formtable::Kind::Amount) amount = b.column;
  if (m.code == L("1099B")) amount = L("BOX1D");
  if (!amount.isEmpty()) set(amount, L("7"));
  return row;
}

TEST_F(ImportMarks, AnyTextInAMarkCellIsAMark) {
  const struct {
    const char *cell, *stored;
  } cases[] = {{"X", "X"}, {"x", "X"}, {"yes", "X"}, {"1", "X"}, {"", ""}, {"0", "X"}};
  int types = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const ModuleDef *m = type.module();
    if (!m || SheetMarks(*m).empty()) continue;
    SCOPED_TRACE(type.listText.toStdString());
    ++types;
    QList<QStringList> rows;
    for (int i = 0; i < int(std::size(cases)); ++i)
      rows << RowWithMarks(*m, QStringLiteral("234-56-78%1").arg(11 + i), L(cases[i].cell));
    const imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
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
  }
  EXPECT_GE(types, 10) << "the rows with marks were found";
}

}  // namespace
