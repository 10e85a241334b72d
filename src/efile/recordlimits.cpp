#include "efile/recordlimits.h"

#include <QStringList>
#include <algorithm>

#include "efile/recordlayout.h"
#include "efile/recordtext.h"
#include "forms/table/table.h"

namespace efile {

namespace {

// A record field the build fills from the payer's or payee's own texts:
// one column, or the lines it carries joined (one blank between those that
// hold text), and how the screens, the imports and the build name it.
struct Carried {
  const char *columns;  // one column, or the joined ones, blank-separated
  const char *pair, *field;
  const char *what;
};

// The fields the W-2 build fills from them, and the IRS payer record's:
// its street field carries both address lines, and its name lines and city
// take fewer characters than the columns hold.
const Carried kPayer[] = {
    {"Name Name2", "SSA_RE", "Employer_Name", "The name and its second line"},
    {"Address1", "SSA_RE", "Employer_Delivery_Addr", "The street address"},
    {"Address2", "SSA_RE", "Employer_Loc_Addr", "The second address line"},
    {"City", "SSA_RE", "Employer_City", "The city"},
    {"Province", "SSA_RE", "Employer_Province", "The province"},
    {"CONTACTNAME", "SSA_RE", "ContactName", "The contact name"},
    {"Email", "SSA_RE", "ContactEmail", "The e-mail address"},
    {"Name", "IRS_A", "Payer_Name1", "The name"},
    {"Name2", "IRS_A", "Payer_Name2", "The second name line"},
    {"Address1 Address2", "IRS_A", "Payer_Address", "The street address and its second line"},
    {"City", "IRS_A", "Payer_City", "The city"},
};
const Carried kPayee[] = {
    {"FNAME", "SSA_RW", "Employee_FName", "The first name"},
    {"LNAME", "SSA_RW", "Employee_LName", "The last name"},
    {"ADDRESS1", "SSA_RW", "Employee_Delivery_Addr", "The street address"},
    {"ADDRESS2", "SSA_RW", "Employee_Loc_Addr", "The second address line"},
    {"CITY", "SSA_RW", "Employee_City", "The city"},
};

int WidthOf(const char *pairName, const char *fieldName) {
  const RecordPair *pair = FindPair(QLatin1String(pairName));
  const Field *field = pair ? pair->field(QLatin1String(fieldName)) : nullptr;
  return field ? field->twinWidth : 0;
}

// How a note names the e-file of a record: the W-2's wage file, or the
// IRS file of the 1098s and 1099s.
QString RecordOf(const char *pairName) {
  const RecordPair *pair = FindPair(QLatin1String(pairName));
  return pair && pair->agency == Agency::IRS ? QStringLiteral("IRS") : QStringLiteral("W-2");
}

template <std::size_t N>
std::vector<CarriedText> TextsOf(const Carried (&table)[N]) {
  std::vector<CarriedText> out;
  for (const Carried &c : table)
    if (const int width = WidthOf(c.pair, c.field); width > 0)
      out.push_back({QString::fromLatin1(c.columns).split(QLatin1Char(' ')), QString::fromLatin1(c.what),
                     {width, RecordOf(c.pair)}, QString::fromLatin1(c.pair), QString::fromLatin1(c.field)});
  return out;
}

RecordLimit LimitOf(const std::vector<CarriedText> &texts, const QString &column) {
  for (const CarriedText &t : texts)
    if (t.columns.size() == 1 && column.compare(t.columns.front(), Qt::CaseInsensitive) == 0) return t.limit;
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

namespace {

// Two column names alike in either case, as comparing them so says; two
// ASCII names are told apart at their first letter that differs, without
// the comparison's folding of the whole of each.
bool SameColumn(const QString &a, const QString &b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (fold(x) != fold(y)) return false;
  }
  return true;
}

// Each coded amount's place among the boxes and the place of the first box
// of its code's column, in the amounts' order.
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
Pairs PairsOf(const std::vector<formtable::Box> &boxes) {
  Pairs pairs;
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    if (boxes[a].codedBy.isEmpty()) continue;
    for (std::size_t c = 0; c < boxes.size(); ++c)
      if (SameColumn(boxes[c].column, boxes[a].codedBy)) {
        pairs.emplace_back(a, c);
        break;
      }
  }
  return pairs;
}

// The same, found once for each form of the form table, whose boxes do
// not change (any other list of boxes is paired as it is asked for).
const Pairs &CodedPairs(const std::vector<formtable::Box> &boxes) {
  static const std::vector<Pairs> forms = [] {
    std::vector<Pairs> out;
    for (const formtable::Entry &e : formtable::All()) out.push_back(PairsOf(e.boxes));
    return out;
  }();
  const std::vector<formtable::Entry> &all = formtable::All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (&all[i].boxes == &boxes) return forms[i];
  thread_local Pairs other;
  other = PairsOf(boxes);
  return other;
}

}  // namespace

QString CodedSumsFault(const std::vector<formtable::Box> &boxes,
                       const std::function<qint64(const formtable::Box &)> &cents,
                       const std::function<QString(const formtable::Box &)> &text) {
  struct Sum {
    QString pair, field;
    qint64 cents = 0;
    QStringList codes;
  };
  std::vector<Sum> sums;
  for (const auto &[amountAt, codeAt] : CodedPairs(boxes)) {
    const formtable::Box &amount = boxes[amountAt];
    const auto code = boxes.begin() + std::ptrdiff_t(codeAt);
    // Most codes are empty, told so without a text made of them.
    const QString given = text(*code);
    if (QStringView(given).trimmed().isEmpty()) continue;
    const QString typed = given.trimmed().toUpper();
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

const std::vector<CarriedText> &PayerCarriedTexts() {
  static const std::vector<CarriedText> texts = TextsOf(kPayer);
  return texts;
}

const std::vector<CarriedText> &PayeeCarriedTexts() {
  static const std::vector<CarriedText> texts = [] {
    std::vector<CarriedText> out = TextsOf(kPayee);
    if (const RecordLimit line = PayeeNameLineLimit(); line.width > 0)
      out.push_back({{QStringLiteral("FNAME"), QStringLiteral("MNAME"), QStringLiteral("LNAME")},
                     QStringLiteral("The first name, middle initial and last name"), line, QString(),
                     QStringLiteral("Payee_Name1")});
    // The IRS payee record's one street field carries both street lines.
    if (const RecordLimit street = PayeeStreetLimit(); street.width > 0)
      out.push_back({{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")},
                     QStringLiteral("The street address and its second line"), street, QString(),
                     QStringLiteral("Payee_Address")});
    return out;
  }();
  return texts;
}

QString CarriedTextName(const QString &pair, const QString &field) {
  for (const auto *texts : {&PayerCarriedTexts(), &PayeeCarriedTexts()})
    for (const CarriedText &t : *texts)
      if (t.pair == pair && t.field == field) return t.what;
  return field;
}

RecordLimit PayerTextLimit(const QString &column) { return LimitOf(PayerCarriedTexts(), column); }

namespace {

// A field of the IRS payee record, the same in every form's.
RecordLimit IrsPayeeLimit(const QString &field) {
  for (const RecordPair &pair : RecordPairs()) {
    if (pair.agency != Agency::IRS) continue;
    if (const Field *f = pair.field(field); f && f->twinWidth > 0) return {f->twinWidth, QStringLiteral("IRS")};
  }
  return {};
}

}  // namespace

RecordLimit PayeeNameLineLimit() { return IrsPayeeLimit(QStringLiteral("Payee_Name1")); }
RecordLimit PayeeStreetLimit() { return IrsPayeeLimit(QStringLiteral("Payee_Address")); }
RecordLimit PayeeTextLimit(const QString &column) { return LimitOf(PayeeCarriedTexts(), column); }

QString ForeignPlace(const QString &city, const QString &province, const QString &state, const QString &postal,
                     const QString &countryName, const QString &countryCode) {
  return JoinLines(
             {city, province.isEmpty() ? state : province, postal, countryName.isEmpty() ? countryCode : countryName})
      .toUpper();
}

RecordLimit ForeignPlaceLimit() {
  int width = 0;
  for (const char *field : {"Payer_City", "Payer_State", "Payer_Zip"}) width += WidthOf("IRS_A", field);
  return {width, QStringLiteral("IRS")};
}

}  // namespace efile
