// The import rows of the 1099-MISC, -SA, -OID, -PATR, -R, -S and -Q: each
// holds only what its import does its own way; its columns come from the
// form's box rows. All of them post by name and number the returns by
// recipient.
#include "import/incomemodules.h"

#include "data/keys.h"
#include "import/importsql.h"
#include "import/modulemakers.h"

namespace imports::income {

namespace {

using namespace make;

ModuleDef F1099PATR() {
  ModuleDef m = Start("1099PATR");
  NameAware(m);
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

ModuleDef F1099OID() {
  ModuleDef m = Start("1099OID");
  NameAware(m);
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

// The name of each imported return's distribution code, as the entry
// screen shows it; a code the list lacks has no name.
bool DistributionNames(DBBatch &batch, const ModuleDef &m, PayerId companyId) {
  batch.Run(QStringLiteral("UPDATE %1 SET Distr_Name = COALESCE((SELECT d.DistrName FROM DistributionCode d WHERE "
                           "d.TaxForm = ? AND d.DistrCode = %1.Distr_Code), '') WHERE COMPFEDID = ?")
                .arg(Quoted(m.code)),
            QStringLiteral("Update Distr_Name field in 1099Q table"), {m.code, companyId});
  return !batch.Failed();
}

ModuleDef F1099Q() {
  ModuleDef m = Start("1099Q");
  NameAware(m);
  // Box 5: a private program and a state program exclude each other, the
  // private one winning; the Coverdell mark stands on its own.
  m.exclusivePairs = {{QStringLiteral("BOX5_PRIVATE"), QStringLiteral("BOX5_STATE")}};
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  m.afterPost = DistributionNames;
  return m;
}

// Stored under the code 1099MSA; the import screen lists it, and its
// error rows name it, as "1099SA". Only a TIN in the SSN form passes.
ModuleDef F1099SA() {
  ModuleDef m = Start("1099MSA");
  NameAware(m);
  m.tinForm = TinForm::SsnOnly;
  m.copyingText = QStringLiteral("Copying 1099SA tax...");
  m.recordsText = QStringLiteral(" Number of Record: ");
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

// Box 1, the date of closing, must be given; a bad one takes its own row.
ModuleDef F1099S() {
  ModuleDef m = Start("1099S");
  NameAware(m);
  m.ssnForm = SsnForm::OnAllSsn;
  DatesByRow(m, {{QStringLiteral("BOX1"), true, false}});
  m.copyingText = QStringLiteral("Copying 1099-S tax...");
  // Its return table has no year mark to clear.
  std::erase_if(m.fixed, [](const auto &f) { return f.first == QStringLiteral("YEAR"); });
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

}  // namespace

std::vector<ModuleDef> Modules() { return {F1099PATR(), F1099OID(), F1099Q(), F1099SA(), F1099S()}; }

}  // namespace imports::income
