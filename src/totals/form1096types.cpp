#include "totals/form1096types.h"

#include "forms/table/menu.h"
#include "forms/table/table.h"

namespace MOD1096 {

namespace {
QStringList cols(const char *names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What box 4 (federal income tax withheld) and box 5 (total amount
// reported) sum of each type's returns.
struct Sums {
  const char *code;
  const char *fedTax, *total;
};

// A type with box rows sums the boxes marked for the 1096
// (formtable::Box::sums1096); the others state their columns here.
const Sums kSums[] = {
    {"1098E", "", "INTEREST"},  // Stated here until 1098-E has its box rows.
    {"1099B", "BOX4", "BOX1D BOX13"},  // Stated here until 1099-B has its box rows.
    {"1099C", "", "DEBTAMT"},  // Stated here until 1099-C has its box rows.
    {"1099LTC", "", "GROSS_LTC DEATHPAID"},  // Stated here until 1099-LTC has its box rows.
    {"1099MSA", "", "DISTRIBUTION"},  // Stated here until 1099-MSA has its box rows.
    {"1099OID", "FEDTAX", "ORIGINAL_ISSUE OTHER_INTEREST MARKET_DISC ACQUISITION DISCOUNT"},  // Stated here until 1099-OID has its box rows.
    {"1099PATR", "FEDTAX", "DIVIDENDS DISTRIBUTIONS ALLOC REDEMPTION"},  // Stated here until 1099-PATR has its box rows.
    {"1099Q", "", "DISTRIBUTION"},  // Stated here until 1099-Q has its box rows.
    {"1099S", "", "GROSS_PROC"},  // Stated here until 1099-S has its box rows.
    // Stated here until 5498 has its box rows.
    {"5498", "",
     "IRA_CONTRI ROLLOVER ROTHAMT RE_CONTRIB MARKET SEP_CONTRI SIMPLE_CONTRI ROTH_CONTRI RMDAMOUNT TXT13A TXT14A"},
    {"5498ESA", "", "ESA_CONTRI ROLLOVER"},  // Stated here until 5498-ESA has its box rows.
    {"5498MSA", "", "MSA_CONTRI"},  // Stated here until 5498-MSA has its box rows.
};

}  // namespace

// The types are the form table's with a box on Form 1096, in its order
// (the order of the 1096's boxes and of the [1096] columns).
const std::vector<Type1096> &Types() {
  static const std::vector<Type1096> types = [] {
    std::vector<Type1096> t;
    for (const formtable::Entry &e : formtable::All()) {
      if (e.transmittal || e.box1096 == 0) continue;
      Type1096 type{e.code, e.displayName, e.box1096, e.code, {}, {}, e.individuals1096};
      for (const formtable::Box &b : e.boxes) {
        if (b.sums1096 == formtable::Sum1096::FedTax) type.fedTax << b.column;
        if (b.sums1096 == formtable::Sum1096::Total) type.total << b.column;
      }
      for (const Sums &s : kSums)
        if (e.code == QLatin1String(s.code)) {
          type.fedTax = cols(s.fedTax);
          type.total = cols(s.total);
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
    for (const formtable::Entry &e : formtable::Every())
      if (!e.transmittal && e.box1096 != 0) l << e.code;
    return l;
  }();
  return c;
}

const QStringList &Columns1096() {
  static const QStringList c = [] {
    QStringList l{QStringLiteral("COMPFEDID")};
    for (const formtable::Box &b : formtable::Find(QStringLiteral("1096"))->boxes) l << b.column;
    l << TypeColumns() << QStringLiteral("FILING");
    return l;
  }();
  return c;
}

}  // namespace MOD1096
