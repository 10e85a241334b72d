#include "import/keptwhereblank.h"

#include "data/streetlines.h"
#include "platform/namefold.h"

namespace imports {

std::span<const KeptWhereBlank> FactsKeptWhereBlank() {
  static const KeptWhereBlank kFacts[] = {{"MNAME", &payees::PayeeRecord::MName, "middle initial"},
                                          {"SUFFIX", &payees::PayeeRecord::Suffix, "suffix"},
                                          {"ADDRESS2", &payees::PayeeRecord::Address2, "second street line"},
                                          {"PHONE", &payees::PayeeRecord::Phone, "telephone"}};
  return kFacts;
}

namespace {
bool IsSecondStreetLine(const KeptWhereBlank &fact) { return qstrcmp(fact.column, "ADDRESS2") == 0; }
}  // namespace

QString HeldToKeep(const KeptWhereBlank &fact, const payees::PayeeRecord &held) {
  if (IsSecondStreetLine(fact)) return streetlines::Placed(held.Address1, held.Address2).second;
  return held.*fact.member;
}

QString HeldToKeepIn(const KeptWhereBlank &fact, const QString &alias) {
  const QString of = alias + u'.';
  if (IsSecondStreetLine(fact))
    return streetlines::PlacedIn(of + QStringLiteral("ADDRESS1"), of + QStringLiteral("ADDRESS2")).second;
  return of + QLatin1String(fact.column);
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
  // His street lines as every road places them: a street alone on his
  // second line is the street a row gives on its first.
  payees::PayeeRecord placed = held;
  const streetlines::Lines street = streetlines::Placed(held.Address1, held.Address2);
  placed.Address1 = street.first;
  placed.Address2 = street.second;
  for (const KeptWhereBlank &fact : FactsKeptInOtherCapitals()) {
    QString &given = row.*fact.member;
    const QString &his = placed.*fact.member;
    if (given != his && sql::NameFolded(given) == sql::NameFolded(his)) given = his;
  }
}

QString KeptWhereBlankNote(const QStringList &facts) {
  return QStringLiteral("The list's cells are blank: the recipient keeps the %1 on file").arg(facts.join(QStringLiteral(", ")));
}

}  // namespace imports
