#include "efile/ssa/efw2rules.h"

#include "data/richconst_text.h"

namespace efw2 {

QString RecordSsn(const QString &stored) {
  if (stored.trimmed().compare(QLatin1String("APPLIED FOR"), Qt::CaseInsensitive) == 0)
    return QString(9, QLatin1Char(' '));
  const QString ssn = richconst::StripAddressChars(stored);
  if (ssn == QLatin1String("123456789") || ssn == QLatin1String("111111111") || ssn == QLatin1String("333333333") ||
      ssn.startsWith(QLatin1String("000")))
    return QStringLiteral("000000000");
  return ssn;
}

namespace {

QString extensionOf(const QString &zip) {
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
  return {zip.left(5).leftJustified(5, QLatin1Char(' ')), extensionOf(zip)};
}

QString CleanName(const QString &stored, bool dropCommas) {
  QString name = richconst::StripFileNameChars2(richconst::RestoreQuotes(stored)).trimmed();
  if (dropCommas) name.remove(QLatin1Char(','));
  return name;
}

namespace {

QString lastChecked(const std::function<QString(const QString &)> &box,
                    std::initializer_list<std::pair<const char *, const char *>> order, const char *none) {
  QString code = QString::fromLatin1(none);
  for (const auto &[column, value] : order)
    if (box(QString::fromLatin1(column)) == QLatin1String("X")) code = QString::fromLatin1(value);
  return code;
}

}  // namespace

QString EmployerKind(const std::function<QString(const QString &)> &box) {
  return lastChecked(box,
                     {{"NONEAPPLY", "N"}, {"501cNonGovt", "T"}, {"StateNon501c", "S"}, {"State501c", "Y"},
                      {"FederalGovt", "F"}},
                     "N");
}

QString EmploymentCode(const std::function<QString(const QString &)> &box) {
  return lastChecked(box,
                     {{"943_CHKBX", "A"}, {"942_CHKBX", "H"}, {"MIL_CHKBX", "M"}, {"MDGVT_CHKBX", "Q"},
                      {"CT1_CHKBX", "X"}, {"941_CHKBX", "R"}, {"944_CHKBX", "F"}},
                     "R");
}

QString WeeksWorked(const QString &stored) {
  const QString w = richconst::PadLeftZeros(stored.trimmed(), 2);
  return w == QLatin1String("00") ? QStringLiteral("  ") : w;
}

}  // namespace efw2
