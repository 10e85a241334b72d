#include "import/importmodule.h"

#include "forms/table/table.h"

namespace imports {

formtable::Kind ModuleDef::KindOf(const ReturnColumn &c) const {
  const formtable::Entry *form = formtable::Find(code);
  const formtable::Box *box = form ? form->BoxOf(c.column) : nullptr;
  return box ? box->kind : c.kind;
}

QString ReturnTinColumn(const ModuleDef &m) {
  if (!m.returnTin.isEmpty()) return m.returnTin;
  const formtable::Entry *form = formtable::Find(m.code);
  return form ? form->payeePrefix() + QStringLiteral("SSN") : QString();
}

namespace {
QStringList ColumnsOfKind(const ModuleDef &m, formtable::Kind kind) {
  QStringList out;
  for (const ReturnColumn &r : m.returns)
    if (r.take == ReturnColumn::Take::ByBox && m.KindOf(r) == kind && !out.contains(r.from)) out << r.from;
  return out;
}
}  // namespace

QStringList ModuleDef::AmountColumns() const { return ColumnsOfKind(*this, formtable::Kind::Amount); }
QStringList ModuleDef::MarkColumns() const { return ColumnsOfKind(*this, formtable::Kind::Mark); }

}  // namespace imports
