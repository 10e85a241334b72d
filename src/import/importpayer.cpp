#include "import/importpayer.h"

#include "data/statements.h"
#include "data/richconst.h"
#include "payers/payerrecord.h"

namespace imports {

std::optional<std::vector<PayerEntry>> PayerListEntries() {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT NAME, NAME2, CompanyID FROM COMPANY ORDER BY NAME, NAME2")))
    return std::nullopt;
  std::vector<PayerEntry> out;
  for (; !snap->eof(); snap->moveNext()) {
    const QString name = richconst::RestoreQuotes(snap->text(QStringLiteral("NAME")));
    const QString name2 = richconst::RestoreQuotes(snap->text(QStringLiteral("NAME2")));
    out.push_back({(name + u' ' + name2).trimmed(), snap->text(QStringLiteral("CompanyID")).toInt()});
  }
  db().CloseSnap(snap);
  return out;
}

std::optional<ImportPayer> LoadImportPayer(PayerId companyId) {
  Recordset snap;
  if (!db().OpenSnap(snap,
                     QStringLiteral("SELECT NAME, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, "
                                    "COUNTRYCODE, COUNTRYNAME, TELEPHONE, COMP_ID, E_SSN FROM COMPANY WHERE CompanyID = ?"),
                     {companyId}))
    return std::nullopt;
  if (snap->eof()) {
    db().CloseSnap(snap);
    return std::nullopt;
  }
  const auto t = [&](const char *c) { return snap->text(QString::fromLatin1(c)); };
  ImportPayer p;
  p.companyId = companyId;
  p.name1 = t("NAME");
  p.name2 = t("NAME2");
  p.address1 = t("ADDRESS1");
  p.address2 = t("ADDRESS2");
  p.phone = t("TELEPHONE");
  p.tin = t("E_SSN").isEmpty() ? t("COMP_ID") : t("E_SSN");
  // The city line as the payer's returns carry it.
  if (!t("STATE").isEmpty() || !t("POSTALCODE").isEmpty())
    p.cityLine = payers::CityLine(t("CITY"), t("STATE"), t("ZIP"), t("PROVINCE"), t("POSTALCODE"), t("COUNTRYCODE"),
                                  t("COUNTRYNAME"));
  db().CloseSnap(snap);
  return p;
}

}  // namespace imports
