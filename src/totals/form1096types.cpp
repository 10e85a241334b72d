#include "totals/form1096types.h"

namespace MOD1096 {

namespace {
QStringList cols(const char *names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}  // namespace

const std::vector<Type1096> &Types() {
  static const std::vector<Type1096> types = [] {
    struct Row {
      const char *code, *form;
      int box6;
      const char *fedTax, *total;
      bool ssnOnly;
    };
    const Row rows[] = {
        {"W2G", "W-2G", 32, "Box2", "Box1", false},
        {"1098", "1098", 81, "", "INTEREST POINTPAID", false},
        {"1098E", "1098-E", 84, "", "INTEREST", true},
        {"1098T", "1098-T", 83, "", "", true},
        {"1099A", "1099-A", 80, "", "", false},
        {"1099B", "1099-B", 79, "BOX4", "BOX1D BOX13", false},
        {"1099C", "1099-C", 85, "", "DEBTAMT", false},
        {"1099CAP", "1099-CAP", 73, "", "BOX2", true},
        {"1099DIV", "1099-DIV", 91, "FEDTX_WH", "ORD_DIV CAP_GAIN NONTX_DST CASH NONCASH EXEMPT_INT", false},
        {"1099G", "1099-G", 86, "", "", false},
        {"1099INT", "1099-INT", 92, "FEDTX_WH", "INTEREST INT_BOND TAX_EXEMPT_INT MARKET_DISC BOND_PREM", false},
        {"1099LTC", "1099-LTC", 93, "", "GROSS_LTC DEATHPAID", false},
        {"1099MISC", "1099-MISC", 95, "FEDTX_WH",
         "RENTS ROYALTY OTHER_INC FISH_BOAT MED_PMTS NONEE_COM SUB_PMTS CROP_INS PARACHUTE ATTORNEYPAID", false},
        {"1099MSA", "1099-SA", 94, "", "DISTRIBUTION", false},
        {"1099OID", "1099-OID", 96, "FEDTAX", "ORIGINAL_ISSUE OTHER_INTEREST MARKET_DISC ACQUISITION DISCOUNT", false},
        {"1099PATR", "1099-PATR", 97, "FEDTAX", "DIVIDENDS DISTRIBUTIONS ALLOC REDEMPTION", false},
        {"1099Q", "1099-Q", 31, "", "DISTRIBUTION", false},
        {"1099R", "1099-R", 98, "TXTFEDTAX", "TXTGROSSDIST", false},
        {"1099S", "1099-S", 75, "", "GROSS_PROC", false},
        {"3921", "3921", 25, "", "BOX3 BOX4", true},
        {"3922", "3922", 26, "", "BOX3 BOX4 BOX5", true},
        {"5498", "5498", 28, "",
         "IRA_CONTRI ROLLOVER ROTHAMT RE_CONTRIB MARKET SEP_CONTRI SIMPLE_CONTRI ROTH_CONTRI RMDAMOUNT TXT13A TXT14A",
         false},
        {"5498ESA", "5498-ESA", 72, "", "ESA_CONTRI ROLLOVER", true},
        {"5498MSA", "5498-SA", 27, "", "MSA_CONTRI", true},
    };
    std::vector<Type1096> t;
    for (const auto &r : rows) {
      const QString code = QString::fromLatin1(r.code);
      t.push_back({code, QString::fromLatin1(r.form), r.box6, code, cols(r.fedTax), cols(r.total), r.ssnOnly});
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
  static const QStringList c = cols(
      "W2G 1098 1098E 1098T 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC 1099MSA "
      "1099OID 1099PATR 1099Q 1099R 1099S 3921 3922 5498 5498ESA 5498MSA");
  return c;
}

const QStringList &Columns1096() {
  static const QStringList c = [] {
    QStringList l = cols(
        "COMPFEDID FEDERALID P_NAME P_NAME2 P_ADDRLN1 P_ADDRLN2 P_CSZ P_CONTACT P_EMAIL P_PHONE P_FAX P_SSN "
        "totCount FEDTAX TotalAmt CHKFINAL");
    l << TypeColumns() << QStringLiteral("FILING");
    return l;
  }();
  return c;
}

}  // namespace MOD1096
