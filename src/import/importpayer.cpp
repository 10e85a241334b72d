/*
 * Reads payers from the COMPANY table and turns a loaded one into the values that an import writes
 * into its returns. The list supplies keys, a key loads one ImportPayer, and PayerBoxValues maps
 * that record to screen values. The post step picks a form's payer columns with IsPayerSource and
 * binds them from those values. No state is kept between calls.
 */
#include "import/importpayer.h"

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/richconst.h"
#include "data/streetlines.h"
#include "payers/payerrecord.h"

namespace imports {

formdata::ScreenValues PayerBoxValues(const ImportPayer &p) {
  formdata::ScreenValues v;
  v.CompanyID = p.companyId;
  v.FedID = p.tin;
  v.Payer = p.name1.trimmed();
  v.Payer2 = p.name2.trimmed();
  v.Address1 = p.address1.trimmed();
  v.Address2 = p.address2.trimmed();
  v.E_CSZ = p.cityLine.trimmed();
  v.E_Phone = p.phone;
  return v;
}

// Each source accepted here needs its value set in PayerBoxValues, since the post step binds the
// columns chosen by this test from there.
bool IsPayerSource(formtable::Source s) {
  using formtable::Source;
  switch (s) {
    case Source::FedID:
    case Source::Payer:
    case Source::Payer2:
    case Source::Address1:
    case Source::Address2:
    case Source::E_CSZ:
    case Source::E_Phone: return true;
    default: return false;
  }
}

// An empty table gives an empty list; only a failed read gives nullopt.
std::optional<std::vector<PayerEntry>> PayerListEntries() {
  std::vector<PayerEntry> out;
  if (!rowwalk::Each(QStringLiteral("SELECT NAME, NAME2, CompanyID FROM COMPANY ORDER BY NAME, NAME2"), {},
                     [&out](const sql::ForwardCursor &row) {
                       const QString name = richconst::RestoreQuotes(row.text(0));
                       const QString name2 = richconst::RestoreQuotes(row.text(1));
                       // Trimming drops the joining blank when NAME2 is empty: "Acme" and "" give
                       // "Acme".
                       out.push_back({(name + u' ' + name2).trimmed(), row.text(2).toInt()});
                     }))
    return std::nullopt;
  return out;
}

std::optional<ImportPayer> LoadImportPayer(PayerId companyId) {
  Recordset snap;
  if (!db().OpenSnap(
          snap, sql::Hold::FirstRow,
          QStringLiteral("SELECT NAME, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, "
                         "COUNTRYCODE, COUNTRYNAME, TELEPHONE, COMP_ID, E_SSN FROM COMPANY WHERE CompanyID = ?"),
          {companyId}))
    return std::nullopt;
  if (snap->eof()) {
    db().CloseSnap(snap);
    return std::nullopt;
  }
  // Reads the snapshot's current row, so every use must come before CloseSnap.
  const auto t = [&](const char *c) { return snap->text(QString::fromLatin1(c)); };
  ImportPayer p;
  p.companyId = companyId;
  p.name1 = t("NAME");
  p.name2 = t("NAME2");
  // His street lines as every road places them.
  const streetlines::Lines street = streetlines::Placed(t("ADDRESS1"), t("ADDRESS2"));
  p.address1 = street.first;
  p.address2 = street.second;
  p.phone = t("TELEPHONE");
  // COMP_ID serves only when E_SSN is empty.
  p.tin = t("E_SSN").isEmpty() ? t("COMP_ID") : t("E_SSN");
  // The city line as the payer's returns carry it.
  if (!t("STATE").isEmpty() || !t("POSTALCODE").isEmpty())
    p.cityLine = payers::CityLine(t("CITY"), t("STATE"), t("ZIP"), t("PROVINCE"), t("POSTALCODE"), t("COUNTRYCODE"),
                                  t("COUNTRYNAME"));
  db().CloseSnap(snap);
  return p;
}

}  // namespace imports
