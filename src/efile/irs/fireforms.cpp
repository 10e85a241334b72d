#include "efile/irs/fireforms.h"

#include "efile/irs/firerecords.h"
#include "efile/irs/firerules.h"

namespace irs {

namespace {

using efile::Values;

// Form 1098: the two free texts of the return go out as special data.
void own1098(const ReturnFields &r, Values &v) {
  v[QStringLiteral("Special_Data")] = r.fit(
      "Special_Data", (r.typed(QStringLiteral("INSURANCE")) + QLatin1Char(' ') + r.typed(QStringLiteral("DESC1"))).toUpper(),
      QStringLiteral("DESC1"));
}

// Form 1098-T: the student's and the period's check marks as indicators.
void own1098T(const ReturnFields &r, Values &v) {
  v[QStringLiteral("Half_Time")] = Indicator(r.stored(QStringLiteral("HALFTIME")));
  v[QStringLiteral("Graduate")] = Indicator(r.stored(QStringLiteral("GRADUATE")));
  v[QStringLiteral("Academic")] = Indicator(r.stored(QStringLiteral("BOX6")));
  v[QStringLiteral("Method2006")] = Indicator(r.stored(QStringLiteral("METHOD2006")));
}

FireForm row(const char *code, const char *returnType, const char *amountCodes) {
  FireForm f;
  f.code = QString::fromLatin1(code);
  f.returnType = QString::fromLatin1(returnType);
  f.amountCodes = QString::fromLatin1(amountCodes);
  return f;
}

std::vector<FireForm> build() {
  std::vector<FireForm> forms;
  {
    FireForm f = row("1098", "3", "1235");
    f.amounts = {{"Amount1", "INTEREST"}, {"Amount2", "POINTPAID"}, {"Amount3", "OVERPAID"}};
    f.ownFields = own1098;
    f.ownColumns = {QStringLiteral("INSURANCE"), QStringLiteral("DESC1")};
    forms.push_back(f);
  }
  {
    FireForm f = row("1098T", "8", "123457");
    f.amounts = {{"Amount1", "TUITION"}, {"Amount2", "RELATEDPAY"}, {"Amount3", "BOX3"},
                 {"Amount4", "GRANTS"},  {"Amount5", "BOX5"},       {"Amount7", "BOX7"}};
    f.ownFields = own1098T;
    f.ownColumns = {QStringLiteral("HALFTIME"), QStringLiteral("GRADUATE"), QStringLiteral("BOX6"), QStringLiteral("METHOD2006")};
    forms.push_back(f);
  }
  return forms;
}

}  // namespace

const std::vector<FireForm> &FireForms() {
  static const std::vector<FireForm> forms = build();
  return forms;
}

const FireForm *FindFireForm(const QString &code) {
  for (const auto &f : FireForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

}  // namespace irs
