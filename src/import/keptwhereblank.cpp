#include "import/keptwhereblank.h"

namespace imports {

std::span<const KeptWhereBlank> FactsKeptWhereBlank() {
  static const KeptWhereBlank kFacts[] = {{"MNAME", &payees::PayeeRecord::MName, "middle initial"},
                                          {"SUFFIX", &payees::PayeeRecord::Suffix, "suffix"},
                                          {"ADDRESS2", &payees::PayeeRecord::Address2, "second street line"},
                                          {"PHONE", &payees::PayeeRecord::Phone, "telephone"}};
  return kFacts;
}

QString KeptWhereBlankNote(const QStringList &facts) {
  return QStringLiteral("The list's cells are blank: the recipient keeps the %1 on file").arg(facts.join(QStringLiteral(", ")));
}

}  // namespace imports
