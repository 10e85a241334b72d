#include "efile/recordlimits.h"

#include "efile/recordlayout.h"

namespace efile {

namespace {

struct Carried {
  const char *column;
  const char *pair, *field;  // the record field the build writes the column into alone
};

// The fields the W-2 build fills from one column each (the IRS records
// take 40 characters of these texts, as much as the boxes).
const Carried kPayer[] = {
    {"Address1", "SSA_RE", "Employer_Delivery_Addr"},
    {"Address2", "SSA_RE", "Employer_Loc_Addr"},
    {"City", "SSA_RE", "Employer_City"},
    {"CONTACTNAME", "SSA_RE", "ContactName"},
    {"Email", "SSA_RE", "ContactEmail"},
};
const Carried kPayee[] = {
    {"FNAME", "SSA_RW", "Employee_FName"},
    {"LNAME", "SSA_RW", "Employee_LName"},
    {"ADDRESS1", "SSA_RW", "Employee_Delivery_Addr"},
    {"ADDRESS2", "SSA_RW", "Employee_Loc_Addr"},
    {"CITY", "SSA_RW", "Employee_City"},
};

template <std::size_t N>
RecordLimit LimitOf(const Carried (&table)[N], const QString &column) {
  for (const Carried &c : table) {
    if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) != 0) continue;
    const RecordPair *pair = FindPair(QLatin1String(c.pair));
    const Field *field = pair ? pair->field(QLatin1String(c.field)) : nullptr;
    if (field && field->twinWidth > 0) return {field->twinWidth, QStringLiteral("W-2")};
  }
  return {};
}

}  // namespace

RecordLimit PayerTextLimit(const QString &column) { return LimitOf(kPayer, column); }
RecordLimit PayeeTextLimit(const QString &column) { return LimitOf(kPayee, column); }

}  // namespace efile
