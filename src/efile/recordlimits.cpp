#include "efile/recordlimits.h"

#include <QStringList>
#include <algorithm>

#include "efile/recordlayout.h"

namespace efile {

namespace {

struct Carried {
  const char *column;
  const char *pair, *field;  // the record field the build writes the column into alone
};

// The fields the W-2 build fills from one column each (the IRS records
// take 40 characters of these texts, as much as the boxes).
const Carried kPayer[] = {
    {"Address1", "SSA_RE", "Employer_Delivery_Addr"},
    {"Address2", "SSA_RE", "Employer_Loc_Addr"},
    {"City", "SSA_RE", "Employer_City"},
    {"CONTACTNAME", "SSA_RE", "ContactName"},
    {"Email", "SSA_RE", "ContactEmail"},
};
const Carried kPayee[] = {
    {"FNAME", "SSA_RW", "Employee_FName"},
    {"LNAME", "SSA_RW", "Employee_LName"},
    {"ADDRESS1", "SSA_RW", "Employee_Delivery_Addr"},
    {"ADDRESS2", "SSA_RW", "Employee_Loc_Addr"},
    {"CITY", "SSA_RW", "Employee_City"},
};

template <std::size_t N>
RecordLimit LimitOf(const Carried (&table)[N], const QString &column) {
  for (const Carried &c : table) {
    if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) != 0) continue;
    const RecordPair *pair = FindPair(QLatin1String(c.pair));
    const Field *field = pair ? pair->field(QLatin1String(c.field)) : nullptr;
    if (field && field->twinWidth > 0) return {field->twinWidth, QStringLiteral("W-2")};
  }
  return {};
}

}  // namespace

qint64 MostCents(const QString &pair, const QString &field) {
  const RecordPair *p = FindPair(pair);
  const Field *f = p ? p->field(field) : nullptr;
  if (!f || f->twinWidth <= 0) return 0;
  qint64 most = 0;
  for (int i = 0; i < f->twinWidth && i < 18; ++i) most = most * 10 + 9;
  return most;
}

QString CodedSumsFault(const std::vector<formtable::Box> &boxes,
                       const std::function<qint64(const formtable::Box &)> &cents,
                       const std::function<QString(const formtable::Box &)> &text) {
  struct Sum {
    QString pair, field;
    qint64 cents = 0;
    QStringList codes;
  };
  std::vector<Sum> sums;
  for (const formtable::Box &amount : boxes) {
    if (amount.codedBy.isEmpty()) continue;
    const auto code = std::find_if(boxes.begin(), boxes.end(), [&](const formtable::Box &b) {
      return b.column.compare(amount.codedBy, Qt::CaseInsensitive) == 0;
    });
    if (code == boxes.end()) continue;
    const QString typed = text(*code).trimmed().toUpper();
    if (typed.isEmpty()) continue;
    for (const formtable::CodedField &f : code->efw2Codes) {
      if (f.code != typed || f.field.isEmpty()) continue;
      const QString pair =
          f.record == formtable::Efw2Record::Optional ? QStringLiteral("SSA_RO") : QStringLiteral("SSA_RW");
      auto at = std::find_if(sums.begin(), sums.end(), [&](const Sum &s) { return s.pair == pair && s.field == f.field; });
      if (at == sums.end()) at = sums.insert(sums.end(), Sum{pair, f.field, 0, {}});
      at->cents += cents(amount);
      if (!at->codes.contains(f.code)) at->codes << f.code;
    }
  }
  const auto shown = [](qint64 cents) {
    QString whole = QString::number(cents / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
    return whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
  };
  for (const Sum &s : sums) {
    const qint64 most = MostCents(s.pair, s.field);
    if (most <= 0 || s.cents <= most) continue;
    const QString codes = s.codes.size() == 1
                              ? QStringLiteral("code ") + s.codes.front()
                              : QStringLiteral("codes ") + s.codes.mid(0, s.codes.size() - 1).join(QStringLiteral(", ")) +
                                    QStringLiteral(" and ") + s.codes.back();
    return QStringLiteral("The amounts of %1 in box 12 add up to %2, more than the %3 the e-file record holds.")
        .arg(codes, shown(s.cents), shown(most));
  }
  return {};
}

RecordLimit PayerTextLimit(const QString &column) { return LimitOf(kPayer, column); }

RecordLimit PayeeNameLineLimit() {
  for (const RecordPair &pair : RecordPairs()) {
    if (pair.agency != Agency::IRS) continue;
    if (const Field *f = pair.field(QStringLiteral("Payee_Name1")); f && f->twinWidth > 0)
      return {f->twinWidth, QStringLiteral("IRS")};
  }
  return {};
}
RecordLimit PayeeTextLimit(const QString &column) { return LimitOf(kPayee, column); }

}  // namespace efile
