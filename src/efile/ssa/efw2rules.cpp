/*
 * Turns stored W-2, W-3 and address text into the fixed-width values and codes of the wage
 * records. The text rules stand alone and keep no state. The W-3 rules read marks through a lookup
 * the caller passes in and share one table, KindFields, built from the form definition on its
 * first use. Text that fits no rule is mostly passed on, and NineDigits is the separate test of a
 * number's shape.
 */
#include "efile/ssa/efw2rules.h"

#include <algorithm>

#include "data/richconst_text.h"
#include "forms/table/table.h"

namespace efw2 {

QString RecordSsn(const QString &stored) {
  if (stored.trimmed().compare(QLatin1String("APPLIED FOR"), Qt::CaseInsensitive) == 0)
    return QString(9, QLatin1Char(' '));
  const QString ssn = richconst::StripAddressChars(stored);
  if (ssn == QLatin1String("123456789") || ssn == QLatin1String("111111111") || ssn == QLatin1String("333333333") ||
      ssn.startsWith(QLatin1String("000")))
    return QStringLiteral("000000000");
  // Any other number passes at whatever length it has; NineDigits tells whether it fills the
  // field.
  return ssn;
}

// The nine blanks RecordSsn gives for "APPLIED FOR" fail this test, so a caller has to allow them
// itself.
bool NineDigits(const QString &text) {
  return text.size() == 9 &&
         std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

namespace {

QString extensionOf(const QString &zip) {
  // "12345-6789" gives 6789, while nine digits without the dash give blanks.
  const QString ext = zip.size() == 10 ? zip.right(4) : QString();
  return ext.trimmed().isEmpty() || ext == QLatin1String("0000") ? QString(4, QLatin1Char(' ')) : ext;
}

}  // namespace

Zip EmployeeZip(const QString &stored) {
  const QString zip = stored.trimmed();
  return {zip.size() < 5 ? QString(5, QLatin1Char(' ')) : zip.left(5), extensionOf(zip)};
}

Zip EmployerZip(const QString &stored) {
  const QString zip = stored.trimmed();
  // A short ZIP is kept and padded: "123" becomes "123" and two blanks, where EmployeeZip gives
  // five blanks.
  return {zip.left(5).leftJustified(5, QLatin1Char(' ')), extensionOf(zip)};
}

QString CleanName(const QString &stored, bool dropCommas) {
  QString name = richconst::StripFileNameChars2(richconst::RestoreQuotes(stored)).trimmed();
  if (dropCommas) name.remove(QLatin1Char(','));
  return name;
}

const std::vector<KindField> &KindFields() {
  static const std::vector<KindField> fields = [] {
    std::vector<KindField> out;
    for (const formtable::Box &b : formtable::Find(QStringLiteral("W3"))->boxes) {
      // Boxes with neither kind set are ordinary W-3 boxes.
      if (b.payerType.isEmpty() && b.employerKind.isEmpty()) continue;
      out.push_back({b.column, b.efw2, b.efw2Code, !b.payerType.isEmpty()});
    }
    return out;
  }();
  return fields;
}

namespace {

bool marked(const std::function<QString(const QString &)> &box, const KindField &k) {
  return box(k.column) == QLatin1String("X");
}

// The code of the W-3's marked boxes that fill the field: of several, the
// one latest in the SSA's order of precedence (rank); none when no box is
// marked.
QString markedCode(const std::function<QString(const QString &)> &box, const QString &field, const QString &rank,
                   const char *none) {
  // With T and Y marked in "NTSYF" the indexes are 1 and 3, so Y is returned. A code missing from
  // rank gives -1 and counts as unmarked.
  qsizetype best = -1;
  for (const KindField &k : KindFields())
    if (k.field == field && marked(box, k)) best = std::max(best, rank.indexOf(k.code));
  return best < 0 ? QString::fromLatin1(none) : rank.mid(best, 1);
}

}  // namespace

QString EmployerKind(const std::function<QString(const QString &)> &box) {
  return markedCode(box, QStringLiteral("Employer_Kind"), QStringLiteral("NTSYF"), "N");
}

bool KindOfPayerMarked(const std::function<QString(const QString &)> &box) {
  return std::any_of(KindFields().begin(), KindFields().end(),
                     [&](const KindField &k) { return k.payerKind && marked(box, k); });
}

QString EmploymentCode(const std::function<QString(const QString &)> &box) {
  return markedCode(box, QStringLiteral("Employment_Code"), QStringLiteral("AHMQXRF"), "R");
}

QString ThirdPartyIndicator(const std::function<QString(const QString &)> &box) {
  for (const KindField &k : KindFields())
    if (k.field == QLatin1String("Third_Party_Indicator") && marked(box, k)) return QStringLiteral("1");
  return QStringLiteral("0");
}

QString WeeksWorked(const QString &stored) {
  // "5" becomes "05"; "0" becomes "00" and so two blanks.
  const QString w = richconst::PadLeftZeros(stored.trimmed(), 2);
  return w == QLatin1String("00") ? QStringLiteral("  ") : w;
}

}  // namespace efw2
