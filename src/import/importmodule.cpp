#include "import/importmodule.h"

#include "forms/formdata/formtable.h"

namespace imports {

formdata::Kind ModuleDef::KindOf(const ReturnColumn &c) const {
  const formdata::FormDef *form = formdata::Form(code);
  const formdata::Box *box = form ? form->BoxOf(c.column) : nullptr;
  return box ? box->kind : c.kind;
}

namespace {
QStringList ColumnsOfKind(const ModuleDef &m, formdata::Kind kind) {
  QStringList out;
  for (const ReturnColumn &r : m.returns)
    if (r.take == ReturnColumn::Take::ByBox && m.KindOf(r) == kind && !out.contains(r.from)) out << r.from;
  return out;
}
}  // namespace

QStringList ModuleDef::AmountColumns() const { return ColumnsOfKind(*this, formdata::Kind::Amount); }
QStringList ModuleDef::MarkColumns() const { return ColumnsOfKind(*this, formdata::Kind::Mark); }

}  // namespace imports
