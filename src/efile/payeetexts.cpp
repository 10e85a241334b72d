#include "efile/payeetexts.h"

#include "efile/recordlimits.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"

namespace efile {

namespace {

QString FileOf(Agency agency) { return agency == Agency::SSA ? QStringLiteral("W-2") : QStringLiteral("IRS"); }

// A text as long as its field holds, in the characters the record carries;
// what is wrong with it otherwise (the build's own sentences).
QString LengthFault(const QString &text, const RecordLimit &limit) {
  if (limit.width <= 0 || text.isEmpty()) return {};
  const std::optional<QString> ascii = PrintableAscii(text);
  if (!ascii) return QStringLiteral("holds \"%1\", which the e-file text cannot carry").arg(FirstUnprintable(text));
  if (ascii->size() <= limit.width) return {};
  return QStringLiteral("is %1 characters long, longer than the %2 characters the %3 e-file record holds")
      .arg(ascii->size())
      .arg(limit.width)
      .arg(limit.record);
}

}  // namespace

std::vector<PayeeTextFault> PayeeTextFaults(Agency agency, const std::function<QString(const QString &)> &text) {
  const QString file = FileOf(agency);
  const auto joined = [&](const QStringList &columns) {
    QStringList lines;
    for (const QString &c : columns) lines << text(c);
    return JoinLines(lines);
  };
  const bool abroad = !text(QStringLiteral("COUNTRYCODE")).trimmed().isEmpty();
  std::vector<PayeeTextFault> out;
  for (const ContentField &f : RecordContent()) {
    if (f.agency != agency || f.whose != Whose::Payee || (f.usOnly && abroad)) continue;
    const Judgement j = Judge(f, joined(f.columns));
    if (j.verdict == Judgement::Refused) out.push_back({f.field, f.what, j.what, f.columns});
  }
  for (const CarriedText &t : PayeeCarriedTexts())
    if (t.limit.record == file)
      if (const QString fault = LengthFault(joined(t.columns), t.limit); !fault.isEmpty())
        out.push_back({t.field, t.what, fault, t.columns});
  if (agency == Agency::IRS) {
    // An address abroad fills the IRS payee record's city, state and ZIP
    // code fields with the place. (Its one street field, which carries both
    // street lines, is among the carried texts above.)
    if (abroad) {
      const QStringList place = {QStringLiteral("CITY"),       QStringLiteral("PROVINCE"),    QStringLiteral("STATE"),
                                 QStringLiteral("POSTALCODE"), QStringLiteral("COUNTRYNAME"), QStringLiteral("COUNTRYCODE")};
      const QString foreign = ForeignPlace(text(place[0]).trimmed(), text(place[1]).trimmed(), text(place[2]).trimmed(),
                                           text(place[3]).trimmed(), text(place[4]).trimmed(), text(place[5]).trimmed());
      if (const QString fault = LengthFault(foreign, ForeignPlaceLimit()); !fault.isEmpty())
        out.push_back({QStringLiteral("Payee_City"), kForeignPlaceName, fault, place});
    }
  }
  return out;
}

}  // namespace efile
