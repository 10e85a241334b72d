#include "payees/nameplacing.h"

#include <QStringList>
#include <algorithm>

#include "forms/table/table.h"

namespace payees {

namespace {

// The TIN is laid out as an EIN ("12-3456789"): a dash in its third place,
// as the entry screens tell an EIN from an SSN (told where it lies: every
// row an import judges asks it).
bool EinLaidOut(const QString &tin) {
  const QStringView t = QStringView(tin).trimmed();
  return t.size() > 2 && t[2] == u'-';
}

}  // namespace

bool ShowsName2(const formtable::Entry &form) {
  return std::any_of(form.boxes.begin(), form.boxes.end(),
                     [](const formtable::Box &b) { return b.source == formtable::Source::Name2; });
}

ReturnNames PlacedNames(bool showsName2, const QString &tin, ReturnNames names) {
  if (showsName2 && EinLaidOut(tin) && names.first.trimmed().isEmpty() && names.name2.trimmed().isEmpty() &&
      !names.last.trimmed().isEmpty()) {
    names.name2 = names.last;
    names.last.clear();
  }
  return names;
}

PlacedNamesSql PlacedNamesIn(const QString &tin, const QString &first, const QString &last, const QString &name2) {
  const QString business = QStringLiteral("(SUBSTR(%1, 3, 1) = '-' AND COALESCE(%2, '') = '' AND COALESCE(%3, '') = '' "
                                          "AND COALESCE(%4, '') <> '')")
                               .arg(tin, first, name2, last);
  return {QStringLiteral("CASE WHEN %1 THEN '' ELSE %2 END").arg(business, last),
          QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(business, last, name2)};
}

QString SuffixOnNameLine2(const QString &tin, const QString &name2) {
  if (tin.size() != 11) return {};
  static const QStringList suffixes = {QStringLiteral("JR"), QStringLiteral("SR"), QStringLiteral("II"),
                                       QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V")};
  QString suffix = name2.trimmed().toUpper();
  if (suffix.endsWith(QLatin1Char('.'))) suffix.chop(1);
  return suffixes.contains(suffix) ? suffix : QString();
}

}  // namespace payees
