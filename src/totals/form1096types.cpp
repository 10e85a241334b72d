/*
 * Derives the 1096 types and column lists from the form table, each built once on first call and
 * kept unchanged afterwards, so references and pointers handed out stay valid while the program
 * runs.
 */
#include "totals/form1096types.h"

#include "forms/table/menu.h"
#include "forms/table/table.h"

namespace MOD1096 {

// The types are the form table's with a box on Form 1096, in its order
// (the order of the 1096's boxes and of the [1096] columns).
const std::vector<Type1096> &Types() {
  static const std::vector<Type1096> types = [] {
    std::vector<Type1096> t;
    for (const formtable::Entry &e : formtable::All()) {
      if (e.transmittal || e.box1096 == 0) continue;
      // Filled by position, so the order must match the fields of Type1096.
      Type1096 type{e.code, e.displayName, e.box1096, e.code, {}, {}, e.individuals1096};
      for (const formtable::Box &b : e.boxes) {
        if (b.sums1096 == formtable::Sum1096::FedTax) type.fedTax << b.column;
        if (b.sums1096 == formtable::Sum1096::Total) type.total << b.column;
      }
      t.push_back(type);
    }
    return t;
  }();
  return types;
}

const Type1096 *FindType(const QString &code) {
  for (const auto &t : Types())
    if (t.code.compare(code, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const QStringList &TypeColumns() {
  static const QStringList c = [] {
    QStringList l;
    // Reads Every() where Types() reads All(), so a column may stand here whose code FindType
    // answers with nullptr.
    for (const formtable::Entry &e : formtable::Every())
      if (!e.transmittal && e.box1096 != 0) l << e.code;
    return l;
  }();
  return c;
}

const QStringList &Columns1096() {
  static const QStringList c = [] {
    QStringList l{QStringLiteral("COMPFEDID")};
    // A box added to the 1096 entry joins the insert lists by itself, but is stored as NULL until
    // Compute maps a value to it.
    for (const formtable::Box &b : formtable::Find(QStringLiteral("1096"))->boxes) l << b.column;
    l << TypeColumns() << QStringLiteral("FILING");
    return l;
  }();
  return c;
}

}  // namespace MOD1096
