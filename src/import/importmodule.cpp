/*
 * Answers questions about a ModuleDef by joining its return columns to the boxes of its form,
 * looked up by the form code. A box found there decides a column's kind, and the kind written in
 * the module counts only where there is none. From this come the lists of staged amount, mark and
 * code columns, the dates to judge and the choice of capitals. SheetReading gathers most of these
 * into the settings the sheet reader takes. Nothing is cached: each call walks the module's
 * columns again.
 */
#include "import/importmodule.h"

#include "import/templates.h"

#include <algorithm>

#include "forms/table/table.h"
#include "import/boxrules.h"

namespace imports {

formtable::Kind ModuleDef::KindOf(const ReturnColumn &c) const {
  const formtable::Entry *form = formtable::Find(code);
  const formtable::Box *box = form ? form->BoxOf(c.column) : nullptr;
  return box ? box->kind : c.kind;
}

bool ModuleDef::PostsInCapitals(const ReturnColumn &c) const {
  if (c.take == ReturnColumn::Take::Upper) return true;
  if (c.take != ReturnColumn::Take::ByBox) return false;
  const formtable::Entry *form = formtable::Find(code);
  return PostsInCapitals(c, form ? form->BoxOf(c.column) : nullptr);
}

// For callers that walk many columns and have already found the box, sparing a second lookup of
// the form.
bool ModuleDef::PostsInCapitals(const ReturnColumn &c, const formtable::Box *box) const {
  if (c.take == ReturnColumn::Take::Upper) return true;
  if (c.take != ReturnColumn::Take::ByBox) return false;
  // Its kind as KindOf tells it, from the same box.
  const formtable::Kind kind = box ? box->kind : c.kind;
  // Amounts and marks are ruled out first, so a box of theirs flagged upper still gives false. A
  // text box gives true only with that flag, and a text column without a box gives false.
  return kind != formtable::Kind::Amount && kind != formtable::Kind::Mark &&
         (kind == formtable::Kind::Code || kind == formtable::Kind::Date || (box && box->upper));
}

QString ReturnTinColumn(const ModuleDef &m) {
  if (!m.returnTin.isEmpty()) return m.returnTin;
  const formtable::Entry *form = formtable::Find(m.code);
  return form ? form->payeePrefix() + QStringLiteral("SSN") : QString();
}

namespace {
// Gives the staged names (`from`), not the return table's, each once even where it feeds several
// return columns.
QStringList ColumnsOfKind(const ModuleDef &m, formtable::Kind kind, bool signedOnly = false) {
  const formtable::Entry *form = formtable::Find(m.code);
  QStringList out;
  for (const ReturnColumn &r : m.returns) {
    // The `from` of an Expr column is an expression, which would match no staged column name.
    if (r.take != ReturnColumn::Take::ByBox) continue;
    // Its kind as KindOf tells it, from the box found once.
    const formtable::Box *box = form ? form->BoxOf(r.column) : nullptr;
    if ((box ? box->kind : r.kind) != kind || out.contains(r.from)) continue;
    // A column without a box is never counted as signed, since only a box can say it takes a
    // minus.
    if (!signedOnly || (box && box->minus)) out << r.from;
  }
  return out;
}
}  // namespace

QStringList ModuleDef::AmountColumns() const { return ColumnsOfKind(*this, formtable::Kind::Amount); }
QStringList ModuleDef::MarkColumns() const { return ColumnsOfKind(*this, formtable::Kind::Mark); }
QStringList ModuleDef::SignedAmountColumns() const { return ColumnsOfKind(*this, formtable::Kind::Amount, true); }

std::vector<std::pair<QString, QStringList>> ModuleDef::CodeColumns() const {
  const formtable::Entry *form = formtable::Find(code);
  std::vector<std::pair<QString, QStringList>> out;
  if (!form) return out;
  for (const ReturnColumn &r : returns) {
    if (r.take != ReturnColumn::Take::ByBox) continue;
    const formtable::Box *box = form->BoxOf(r.column);
    if (!box || box->codes.isEmpty()) continue;
    QStringList codes = box->codes;
    codes.removeAll(QString());
    // Not merged by name: a staged column feeding two list boxes appears twice, each time with
    // that box's codes.
    out.emplace_back(r.from, codes);
  }
  return out;
}

sheet::ColumnReading ModuleDef::SheetReading() const {
  const QStringList amounts = AmountColumns();
  QStringList percents, dated;
  // Every column of a date box is a date column, whichever check judges it.
  for (const BoxOfColumn &b : BoxesOfColumns(*this)) {
    if (b.box->place.sign == QLatin1String("%")) percents << b.column;
    if (b.box->kind == formtable::Kind::Date || b.box->kind == formtable::Kind::FullDate) dated << b.column;
  }
  // Added by itself because JudgedDates does not add the module's main date column.
  if (!date.isEmpty()) dated << date;
  for (const DateColumn &d : JudgedDates(*this)) dated << d.column;
  // A mark cell that holds a number is read by its value (1 marks, 0
  // leaves empty), whatever format shows it.
  const QStringList marks = MarkColumns();
  sheet::ColumnReading out;
  for (const StageColumn &c : columns) {
    // Sheet columns count from 1 and the reader's from 0, so column C (3) is entered as 2; a
    // column with sheet 0 would become -1.
    if (c.sheet <= 0) continue;
    if (amounts.contains(c.name) || marks.contains(c.name)) out.numbers.insert(c.sheet - 1);
    if (percents.contains(c.name)) out.percents.insert(c.sheet - 1);
    if (dated.contains(c.name)) out.dates.insert(c.sheet - 1);
    if (c.name == zip) out.digits.insert(c.sheet - 1, 5);
    if (c.name == tin) out.digits.insert(c.sheet - 1, 9);
  }
  out.textBreaks = TextBreaks();
  // The sheet's first row names the template's columns, in any order; a
  // text file read as a sheet begins so.
  for (const QString &name : TemplateColumns(*this)) out.names << QStringList{name};
  return out;
}

sheet::LineBreaks ModuleDef::TextBreaks() const {
  sheet::LineBreaks out;
  for (const StageColumn &c : columns)
    if (c.sheet > 0) out.longestField = std::max(out.longestField, c.width);
  out.mostFields = sheetColumns;
  return out;
}

std::vector<DateColumn> JudgedDates(const ModuleDef &m) {
  std::vector<DateColumn> out = m.dates;
  // Looks into `out` as it grows, so a staged column feeding two whole-date boxes is added once.
  const auto judged = [&](const QString &column) {
    if (column == m.date || (m.afterClean && m.afterClean->column == column)) return true;
    for (const DateColumn &d : out)
      if (d.column == column) return true;
    return false;
  };
  for (DateColumn &d : out) d.reformat = true;
  const formtable::Entry *form = formtable::Find(m.code);
  for (const ReturnColumn &r : m.returns) {
    if (r.take != ReturnColumn::Take::ByBox || m.KindOf(r) != formtable::Kind::FullDate) continue;
    // Not required, reformatted, and a bad one refuses its own row only.
    if (!judged(r.from)) out.push_back({r.from, false, true, true});
    // Applies to the module's own entries too: the box's last year replaces theirs, and without a
    // box the year stays as it was.
    if (const formtable::Box *box = form ? form->BoxOf(r.column) : nullptr)
      for (DateColumn &d : out)
        if (d.column == r.from) d.lastYear = LastYearOf(*box);
  }
  return out;
}

}  // namespace imports
