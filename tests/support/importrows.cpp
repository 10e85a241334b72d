#include "importrows.h"

#include <map>

#include "data/statements.h"
#include "forms/table/table.h"
#include "import/boxrules.h"

namespace {
QString L(const char *s) { return QString::fromLatin1(s); }
}  // namespace

using imports::ModuleDef;
using imports::ReturnColumn;

QString *CellOf(const ModuleDef &m, QStringList &row, const QString &column) {
  for (const imports::StageColumn &c : m.columns)
    if (c.name == column && c.sheet > 0 && c.sheet <= row.size()) return &row[c.sheet - 1];
  return nullptr;
}

std::vector<const ReturnColumn *> SheetMarks(const ModuleDef &m) {
  std::vector<const ReturnColumn *> out;
  for (const ReturnColumn &r : m.returns) {
    if (m.KindOf(r) != formtable::Kind::Mark) continue;
    for (const imports::StageColumn &c : m.columns)
      if (c.name == r.from && c.sheet > 0) out.push_back(&r);
  }
  return out;
}

QStringList RowWithMarks(const ModuleDef &m, const QString &tin, const QString &cell) {
  QStringList row(m.sheetColumns);
  const auto set = [&](const QString &column, const QString &value) {
    if (QString *at = CellOf(m, row, column)) *at = value;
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
  const auto cell = [&](const char *column) { return CellOf(m, row, QLatin1String(column)); };
  for (const Asked &a : it->second) {
    if (a.unless && cell(a.unless) && !cell(a.unless)->trimmed().isEmpty()) continue;
    if (QString *at = cell(a.column); at && at->isEmpty()) *at = QLatin1String(a.value);
  }
}

QStringList StoredRows(const QString &select) {
  Recordset r;
  if (!db().OpenSnap(r, sql::Hold::Compared, select)) return {QStringLiteral("(unreadable)")};
  QStringList out;
  for (; !r->eof(); r->moveNext()) {
    QStringList values;
    const QStringList names = r->fieldNames();
    for (int i = 0; i < names.size(); ++i) values << names[i] + u'=' + r->value(i).toString();
    out << values.join(u'|');
  }
  db().CloseSnap(r);
  return out;
}
