#include "import/keptwhereblank.h"

#include "platform/namefold.h"

namespace imports {

std::span<const KeptWhereBlank> FactsKeptWhereBlank() {
  static const KeptWhereBlank kFacts[] = {{"MNAME", &payees::PayeeRecord::MName, "middle initial"},
                                          {"SUFFIX", &payees::PayeeRecord::Suffix, "suffix"},
                                          {"ADDRESS2", &payees::PayeeRecord::Address2, "second street line"},
                                          {"PHONE", &payees::PayeeRecord::Phone, "telephone"}};
  return kFacts;
}

std::span<const KeptWhereBlank> FactsKeptInOtherCapitals() {
  static const KeptWhereBlank kFacts[] = {{"ADDRESS1", &payees::PayeeRecord::Address1, "street"},
                                          {"ADDRESS2", &payees::PayeeRecord::Address2, "second street line"},
                                          {"CITY", &payees::PayeeRecord::City, "city"},
                                          {"STATE", &payees::PayeeRecord::State, "state"},
                                          {"ZIP", &payees::PayeeRecord::Zip, "ZIP code"},
                                          {"PROVINCE", &payees::PayeeRecord::Province, "province"},
                                          {"POSTALCODE", &payees::PayeeRecord::PostalCode, "postal code"}};
  return kFacts;
}

void KeepOwnSpelling(payees::PayeeRecord &row, const payees::PayeeRecord &held) {
  for (const KeptWhereBlank &fact : FactsKeptInOtherCapitals()) {
    QString &given = row.*fact.member;
    const QString &his = held.*fact.member;
    if (given != his && sql::NameFolded(given) == sql::NameFolded(his)) given = his;
  }
}

QString KeptWhereBlankNote(const QStringList &facts) {
  return QStringLiteral("The list's cells are blank: the recipient keeps the %1 on file").arg(facts.join(QStringLiteral(", ")));
}

}  // namespace imports
