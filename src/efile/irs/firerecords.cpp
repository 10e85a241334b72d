#include "efile/irs/firerecords.h"

#include "data/richconst_text.h"
#include "data/streetlines.h"
#include "efile/cents.h"
#include "efile/fieldvalue.h"
#include "efile/irs/firerules.h"
#include "efile/problems.h"
#include "efile/recordlimits.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"

#include <algorithm>
#include <initializer_list>

namespace irs {

namespace {

const QString kYear = QStringLiteral("2014");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
// The blank fields every payee record has, made once.
const QString kBlank1 = blanks(1), kBlank4 = blanks(4);

QString typedText(const QString &s) { return richconst::RestoreQuotes(s).trimmed(); }

// Printable ASCII as stored, as the user typed it: trimmed of its blanks
// and its double quotes back to the apostrophes they stand for (the
// letters in capitals where asked), written once into room made for it.
QString typedPlain(QByteArrayView text, bool capitals) {
  while (!text.isEmpty() && text.front() == ' ') text = text.sliced(1);
  while (!text.isEmpty() && text.back() == ' ') text.chop(1);
  if (text.isEmpty()) return {};
  QString out(text.size(), Qt::Uninitialized);
  QChar *to = out.data();
  for (const char c : text)
    *to++ = QLatin1Char(c == '"' ? '\'' : capitals && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
  return out;
}

const QString &kForeignAddress = efile::kForeignPlaceName;
// The address a foreign payee's record carries across its city, state and
// ZIP code, named as one column where a problem is noted.
constexpr const char *kForeignAddressColumn = "PERSON_FOREIGN_ADDRESS";

// A text cut into fields of these widths, one after another.
QStringList spread(const QString &text, std::initializer_list<int> widths) {
  int total = 0;
  for (const int w : widths) total += w;
  const QString padded = text.leftJustified(total);
  QStringList out;
  int at = 0;
  for (const int w : widths) {
    out << padded.mid(at, w);
    at += w;
  }
  return out;
}

// How messages name the payer's and the recipient's own fields.
const QMap<QString, QString> &fieldNames() {
  static const QMap<QString, QString> names{
      {QStringLiteral("SSN"), QStringLiteral("The TIN")},
      {QStringLiteral("FNAME"), QStringLiteral("The name")},
      {QStringLiteral("MNAME"), QStringLiteral("The name")},
      {QStringLiteral("LNAME"), QStringLiteral("The name")},
      {QStringLiteral("NAME2"), QStringLiteral("The second name line")},
      {QStringLiteral("ACCT_NO"), QStringLiteral("The account number")},
      {QStringLiteral("PERSON_CITY"), QStringLiteral("The city")},
      {QStringLiteral("PERSON_STATE"), QStringLiteral("The state")},
      {QStringLiteral("PERSON_ZIP"), QStringLiteral("The ZIP code")},
      {QStringLiteral("PERSON_PROVINCE"), QStringLiteral("The province")},
      {QStringLiteral("PERSON_POSTALCODE"), QStringLiteral("The postal code")},
      {QStringLiteral("PERSON_COUNTRYCODE"), QStringLiteral("The country code")},
      {QString::fromLatin1(kForeignAddressColumn), kForeignAddress},
  };
  return names;
}

// The payer's own data at a box, as a problem names it.
efile::ProblemPlace payerPlace(const QString &payerName, PayerId payer, const QString &box) {
  return {payerName, {}, {}, box, QStringLiteral("payer %1").arg(payerName), efile::ProblemKeys::OfPayer(payer)};
}

}  // namespace

PayeeFieldsAt::PayeeFieldsAt(const efile::RecordPair &pair, const FireForm &form) {
  const auto at = [&](const char *name) { return pair.indexOf(QString::fromLatin1(name)); };
  recType = at("Rec_Type");
  payYear = at("Pay_Year");
  correctIndicator = at("Correct_Indicator");
  nameControl = at("Name_Control");
  tinType = at("TIN_Type");
  payeeTin = at("Payee_TIN");
  payerAccount = at("Payer_Account");
  officeCode = at("Office_Code");
  name1 = at("Payee_Name1");
  name2 = at("Payee_Name2");
  address = at("Payee_Address");
  foreignIndicator = at("Foreign_Indicator");
  city = at("Payee_City");
  state = at("Payee_State");
  zip = at("Payee_Zip");
  stateTax = at("State_Tax_Withheld");
  localTax = at("Local_Tax_Withheld");
  fedState = at("Fed_State");
  for (const AmountSlot &a : form.amounts) amounts.push_back(pair.indexOf(a.field));
}

FormFacts::FormFacts(const FireForm &f)
    : form(f),
      type(*formtable::DataEntry(f.code)),
      pair(*efile::FindPair(QStringLiteral("IRS_") + f.code)),
      at(pair, f) {}

ReturnColumns::ReturnColumns(const FormFacts &facts, const sql::ForwardCursor &rows) {
  for (int i = 0; i < rows.fieldCount(); ++i) byName_.insert(rows.fieldName(i).toUpper(), i);
  resolve(facts);
}

int ReturnColumns::position(const QString &name) const {
  const int i = byName_.value(name, -1);
  return i >= 0 ? i : byName_.value(name.toUpper(), -1);
}

void ReturnColumns::resolve(const FormFacts &facts) {
  facts_ = &facts;
  const QString p = facts.type.payeePrefix();
  persId = column(QStringLiteral("PERSID"));
  idClient = column(QStringLiteral("ID_CLIENT"));
  tin = column(facts.type.tinColumn);
  fname = column(p + QStringLiteral("FNAME"));
  mname = column(p + QStringLiteral("MNAME"));
  lname = column(p + QStringLiteral("LNAME"));
  name2 = column(p + QStringLiteral("NAME2"));
  street = column(facts.type.street());
  account = column(QStringLiteral("ACCT_NO"));
  city = column(QStringLiteral("PERSON_CITY"));
  state = column(QStringLiteral("PERSON_STATE"));
  zip = column(QStringLiteral("PERSON_ZIP"));
  province = column(QStringLiteral("PERSON_PROVINCE"));
  postal = column(QStringLiteral("PERSON_POSTALCODE"));
  countryCode = column(QStringLiteral("PERSON_COUNTRYCODE"));
  countryName = column(QStringLiteral("PERSON_COUNTRYNAME"));
  for (const AmountSlot &a : facts.form.amounts) amounts.push_back(column(a.column));
  for (const FireForm::StateLine &l : facts.form.stateLines)
    stateLines.push_back({column(l.state), column(l.stateTax), column(l.localTax), column(l.id)});
  for (auto it = facts.form.ownSlots.cbegin(); it != facts.form.ownSlots.cend(); ++it)
    own_.push_back({it.key(), column(it.value())});
}

const ReturnColumns::OwnField &ReturnColumns::ownField(const char *field) const {
  // The form's own fields ask by the same few names for every return.
  for (const OwnField &f : ownFields_)
    if (f.key == field || qstrcmp(f.key, field) == 0) return f;
  const QString name = QString::fromLatin1(field);
  const efile::RecordPair &pair = facts_->pair;
  OwnField f;
  f.key = field;
  if (const efile::Field *in = pair.field(name)) f.width = in->twinWidth;
  f.at = efile::RecordField(pair, name);
  f.column = own(field);
  if (const auto lines = facts_->form.ownLines.constFind(name); lines != facts_->form.ownLines.cend()) f.lines = &*lines;
  return ownFields_.emplace_back(std::move(f));
}

const Column &ReturnColumns::own(const char *field) const {
  static const Column none;
  for (const auto &[name, column] : own_)
    if (name == QLatin1StringView(field)) return column;
  return none;
}

ReturnFields::ReturnFields(const FormFacts &f, const sql::ForwardCursor &row, const ReturnColumns &c,
                           const QString &payerName, PayerId payer)
    : facts(f), form(f.form), type(f.type), pair(f.pair), columns(c), row_(&row), payerName_(payerName),
      payer_(payer) {}

QString ReturnFields::at(int i) const { return row_->text(i); }

QString ReturnFields::stored(const QString &column) const {
  const int i = columns.position(column);
  if (i >= 0) return at(i);
  return row_->text(column);
}

std::optional<QByteArrayView> ReturnFields::storedBytes(const Column &column) const {
  return column.at >= 0 ? row_->storedText(column.at) : std::nullopt;
}

QString ReturnFields::stored(const Column &column) const { return column.at >= 0 ? at(column.at) : stored(column.name); }

QString ReturnFields::typed(const Column &column) const {
  if (const std::optional<QByteArrayView> bytes = plain(column)) return typedPlain(*bytes, false);
  return typedText(stored(column));
}

std::optional<QByteArrayView> ReturnFields::plain(const Column &column) const {
  if (column.at < 0) return std::nullopt;
  const std::optional<QByteArrayView> bytes = row_->storedText(column.at);
  if (!bytes) return std::nullopt;
  for (const char c : *bytes)
    if (c < 0x20 || c > 0x7e) return std::nullopt;
  return bytes;
}

QString ReturnFields::upper(const Column &column) const {
  if (const std::optional<QByteArrayView> bytes = plain(column)) return typedPlain(*bytes, true);
  return typed(column).toUpper();
}

bool ReturnFields::blank(const Column &column) const {
  if (const std::optional<QByteArrayView> bytes = plain(column))
    return std::all_of(bytes->begin(), bytes->end(), [](char c) { return c == ' '; });
  return typed(column).isEmpty();
}

QString ReturnFields::stateCode(const Column &column, const PostalCodes &postal) const {
  // The code is that of the column's text in capitals, so the same bytes
  // give the same code.
  if (column.at >= 0)
    if (const std::optional<QByteArrayView> bytes = row_->storedText(column.at)) {
      auto &seen = columns.statesSeen;
      auto it = std::find_if(seen.begin(), seen.end(), [&](const auto &s) { return s.at == column.at; });
      if (it == seen.end()) it = seen.insert(seen.end(), {column.at, nullptr, {}, {}});
      if (it->postal != &postal || it->stored != *bytes) *it = {column.at, &postal, bytes->toByteArray(), postal.value(upper(column))};
      return it->code;
    }
  return postal.value(upper(column));
}

QString ReturnFields::nameLine(const Column &first, const Column &middle, const Column &last) const {
  const std::optional<QByteArrayView> parts[] = {plain(first), plain(middle), plain(last)};
  if (!parts[0] || !parts[1] || !parts[2])
    return NameLine(stored(first) + QLatin1Char(' ') + stored(middle) + QLatin1Char(' ') + stored(last));
  // Printable ASCII: the letters, digits, blanks, hyphens and ampersands
  // kept, in capitals, the blanks around them left off; a character left
  // out between two words leaves one blank (an apostrophe, inside a word,
  // none), as NameLine does. Each blank stands for a character left out,
  // so the line never outgrows the room made for it.
  QString out(parts[0]->size() + parts[1]->size() + parts[2]->size() + 2, Qt::Uninitialized);
  QChar *const begin0 = out.data();
  QChar *to = begin0;
  bool firstPart = true;
  for (const std::optional<QByteArrayView> &part : parts) {
    if (!firstPart) *to++ = QLatin1Char(' ');
    firstPart = false;
    bool gap = false;
    for (const char c : *part) {
      const bool upperCase = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '&';
      const bool lowerCase = c >= 'a' && c <= 'z';
      if (!upperCase && !lowerCase) {
        gap = gap || (c != '\'' && c != '"');
        continue;
      }
      if (gap && c != ' ' && to != begin0 && to[-1] != QLatin1Char(' ')) *to++ = QLatin1Char(' ');
      gap = false;
      *to++ = QLatin1Char(lowerCase ? char(c - 'a' + 'A') : c);
    }
  }
  const QChar *begin = out.constData();
  qsizetype end = to - begin, start = 0;
  while (start < end && begin[start] == QLatin1Char(' ')) ++start;
  while (end > start && begin[end - 1] == QLatin1Char(' ')) --end;
  if (start == 0) {
    out.truncate(end);
    return out;
  }
  return out.mid(start, end - start);
}

QString ReturnFields::typed(const QString &column) const { return typedText(stored(column)); }

QString ReturnFields::recipient() const {
  const QString name = (typed(columns.fname) + QLatin1Char(' ') + typed(columns.lname)).trimmed();
  if (!name.isEmpty()) return name;
  const QString second = typed(columns.name2);
  return second.isEmpty() ? efile::kNoName : second;
}

QString ReturnFields::about() const {
  return QStringLiteral("the %1 of %2 (payer %3)").arg(type.displayName, recipient(), payerName_);
}

QString ReturnFields::box(const QString &column) const {
  const QString own = column.startsWith(type.payeePrefix()) ? column.mid(type.payeePrefix().size()) : column;
  if (fieldNames().contains(own)) return fieldNames().value(own);
  if (column.compare(facts.type.street(), Qt::CaseInsensitive) == 0) return QStringLiteral("The street address");
  const QString caption = facts.type.CaptionOf(column);
  return QStringLiteral("Box \"%1\"").arg(caption.isEmpty() ? column : caption);
}

QString ReturnFields::fit(const char *field, const QString &text, const QString &column) const {
  const efile::Field *f = pair.field(QString::fromLatin1(field));
  return fitTo(f ? f->twinWidth : int(text.size()), text, column);
}

QString ReturnFields::fitTo(int width, const QString &text, const QString &column) const {
  // Most texts fit: the box and the return are named only for a refusal.
  return efile::FitText(text, width, [&] { return place(column); });
}

bool ReturnFields::payeeOwn(const QString &column) const {
  // The recipient's name, TIN and address: the payee screen keeps them
  // and every return of his copies them.
  for (const Column *own : {&columns.tin, &columns.fname, &columns.mname, &columns.lname, &columns.name2,
                            &columns.street, &columns.city, &columns.state, &columns.zip, &columns.province,
                            &columns.postal, &columns.countryCode, &columns.countryName})
    if (!own->name.isEmpty() && own->name.compare(column, Qt::CaseInsensitive) == 0) return true;
  return column == QLatin1String(kForeignAddressColumn);
}

efile::ProblemKeys ReturnFields::keys(const QString &column) const {
  const qint64 persId = stored(columns.persId).toLongLong();
  if (payeeOwn(column)) return efile::ProblemKeys::OfPayee(payer_, persId);
  return efile::ProblemKeys::OfReturn(payer_, type.code, {persId, stored(columns.idClient)});
}

void RefuseTin(const ReturnFields &r) {
  efile::RefuseAt({r.payerName(), r.recipient(), r.type.displayName, QStringLiteral("The TIN"), r.about(),
                   r.keys(r.columns.tin.name)},
                  QStringLiteral("is neither an SSN (nnn-nn-nnnn) nor an EIN (nn-nnnnnnn)"));
}

efile::ProblemPlace ReturnFields::place(const QString &column) const {
  return {payerName_, recipient(), type.displayName, box(column), about(), keys(column)};
}

void ReturnFields::refuse(const QString &column, const QString &what) const { efile::RefuseAt(place(column), what); }

QString ReturnFields::date(const QString &column) const {
  const QString d = RecordDate(stored(column));
  if (!d.isEmpty()) return d;
  refuse(column, QStringLiteral("does not hold a date (mm/dd/yyyy)"));
  return blanks(8);
}

QString ReturnFields::amountTo(int width, const Column &column, bool signedField) const {
  // An amount stored as text is read once from the row's bytes; most of a
  // return's amount boxes are empty, and take the zeros of their width.
  if (column.at >= 0)
    if (const std::optional<QByteArrayView> bytes = row_->storedText(column.at)) {
      if (bytes->isEmpty() && width > 0) return efile::Zeros(width);
      return digits(width, efile::CentsAtWidth(efile::ReadCents(*bytes, signedField), width), column.name);
    }
  return amountOf(width, stored(column), column.name, signedField);
}

QString ReturnFields::amountOf(int width, const QString &stored, const QString &column, bool signedField) const {
  return digits(width, efile::AmountToCents(stored, width, signedField), column);
}

QString ReturnFields::digits(int width, const efile::Cents &c, const QString &column) const {
  return efile::FieldAmount(c, width, [&] { return place(column); });
}

efile::Values PayerRecord(const FireForm &form, const sql::Cursor &company, const QString &payerName) {
  const efile::RecordPair &a = *efile::FindPair(QStringLiteral("IRS_A"));
  // His street lines as every road places them: a second alone is his
  // street.
  const streetlines::Lines street =
      streetlines::Placed(company.text(QStringLiteral("Address1")), company.text(QStringLiteral("Address2")));
  auto c = [&](const char *column) {
    const QString name = QString::fromLatin1(column);
    if (name == QLatin1String("Address1")) return typedText(street.first);
    if (name == QLatin1String("Address2")) return typedText(street.second);
    return typedText(company.text(name));
  };
  const PayerId payer = company.text(QStringLiteral("CompanyID")).toLongLong();
  auto fitted = [&](const QString &text, int width, const QString &box) {
    return efile::FitText(text, width, [&] { return payerPlace(payerName, payer, box); });
  };
  // The payer's texts are named as his screen names them.
  auto fit = [&](const char *field, const QString &text, const char *what) {
    const QString name = efile::CarriedTextName(a.work, QString::fromLatin1(field));
    return fitted(text, a.field(QString::fromLatin1(field))->twinWidth,
                  name == QLatin1String(field) ? QString::fromLatin1(what) : name);
  };
  // The payer record holds the payer's own TIN: none (or one applied for)
  // is a fault, as one that is no nine digits.
  Tin tin = PayerTin(company.text(QStringLiteral("E_SSN")), company.text(QStringLiteral("Comp_ID")));
  if (!tin.ok || tin.digits.trimmed().isEmpty()) {
    efile::RefuseAt(payerPlace(payerName, payer, QStringLiteral("The TIN")),
                    tin.ok ? QStringLiteral("holds no TIN, which the e-file record requires")
                           : QStringLiteral("is not nine digits"));
    tin.digits = blanks(9);
  }
  // What the record requires of the payer's name and address, beside what
  // it holds of them. A ZIP code longer than its field is refused by its
  // width.
  for (const efile::ContentField *f : efile::ContentOf(efile::Agency::IRS, QStringLiteral("A"))) {
    if (f->usOnly && !c("CountryCode").isEmpty()) continue;
    if (f->shape == efile::Shape::UsZip &&
        ZipCode(company.text(QStringLiteral("Zip"))).size() > a.field(f->field)->twinWidth)
      continue;
    QStringList lines;
    for (const QString &column : f->columns) lines << c(column.toLatin1().constData());
    efile::JudgedAt(*f, efile::JoinLines(lines), [&] { return payerPlace(payerName, payer, f->what); });
  }
  efile::Values v;
  v[QStringLiteral("Rec_Type")] = QStringLiteral("A");
  v[QStringLiteral("Pay_Year")] = kYear;
  v[QStringLiteral("Payer_TIN")] = tin.digits;
  v[QStringLiteral("Name_Control")] = blanks(4);
  v[QStringLiteral("Last_Filing")] = blanks(1);
  v[QStringLiteral("Return_Type")] = form.returnType;
  v[QStringLiteral("Amount_Code")] = form.amountCodes;
  v[QStringLiteral("Foreign_Indicator")] = c("CountryCode").isEmpty() ? blanks(1) : QStringLiteral("1");
  v[QStringLiteral("Payer_Name1")] = fit("Payer_Name1", c("Name").toUpper(), "The name");
  v[QStringLiteral("Payer_Name2")] = fit("Payer_Name2", c("Name2").toUpper(), "The second name line");
  v[QStringLiteral("Transfer_Agent")] = QStringLiteral("0");
  v[QStringLiteral("Payer_Address")] =
      fit("Payer_Address", efile::JoinLines({c("Address1"), c("Address2")}).toUpper(), "The street address");
  if (c("CountryCode").isEmpty()) {
    v[QStringLiteral("Payer_City")] = fit("Payer_City", c("City").toUpper(), "The city");
    v[QStringLiteral("Payer_State")] = fit("Payer_State", c("State").toUpper(), "The state");
    v[QStringLiteral("Payer_Zip")] = fit("Payer_Zip", ZipCode(company.text(QStringLiteral("Zip"))), "The ZIP code");
  } else {
    const int city = a.field(QStringLiteral("Payer_City"))->twinWidth, state = a.field(QStringLiteral("Payer_State"))->twinWidth,
              zip = a.field(QStringLiteral("Payer_Zip"))->twinWidth;
    const QString place =
        fitted(efile::ForeignPlace(c("City"), c("Province"), c("State"), c("PostalCode"), c("CountryName"),
                                   c("CountryCode")),
               city + state + zip, kForeignAddress);
    const QStringList parts = spread(place, {city, state, zip});
    v[QStringLiteral("Payer_City")] = parts[0];
    v[QStringLiteral("Payer_State")] = parts[1];
    v[QStringLiteral("Payer_Zip")] = parts[2];
  }
  v[QStringLiteral("Payer_Phone")] = fit("Payer_Phone", Phone(company.text(QStringLiteral("Telephone"))), "The telephone number");
  v[QStringLiteral("Fed_State")] = blanks(1);
  return v;
}

namespace {

int combinedLine(const ReturnFields &r, const PostalCodes &postal, QString &code);

// A TIN of up to nine digits as its field holds it, zeros on the left.
QString nineDigits(qint64 n) {
  QString out(9, QLatin1Char('0'));
  QChar *to = out.data() + 9;
  for (; n > 0 && to != out.data(); n /= 10) *--to = QLatin1Char(char('0' + n % 10));
  return out;
}

}  // namespace

namespace {

// Each field the IRS payee record declares, with the return's column that
// fills it (the name line's by its first name), in the declaration's order.
struct PayeeContent {
  const efile::ContentField *field;
  Column ReturnColumns::*column;
};
const std::vector<PayeeContent> &PayeeContents() {
  static const std::vector<PayeeContent> contents = [] {
    static const std::pair<const char *, Column ReturnColumns::*> kFilledBy[] = {
        {"Payee_Name1", &ReturnColumns::fname}, {"Payee_Address", &ReturnColumns::street},
        {"Payee_City", &ReturnColumns::city},   {"Payee_State", &ReturnColumns::state},
        {"Payee_Zip", &ReturnColumns::zip}};
    std::vector<PayeeContent> out;
    for (const efile::ContentField *f : efile::ContentOf(efile::Agency::IRS, QStringLiteral("B")))
      for (const auto &[field, column] : kFilledBy)
        if (f->field == QLatin1String(field)) out.push_back({f, column});
    return out;
  }();
  return contents;
}

}  // namespace

efile::Record PayeeRecord(const ReturnFields &r, const PostalCodes &postal) {
  const PayeeFieldsAt &at = r.facts.at;
  const ReturnColumns &c = r.columns;
  // Most TINs are stored as nnn-nn-nnnn or nn-nnnnnnn, read from the row's
  // bytes; any other text as PayeeTin reads it.
  Tin tin;
  const std::optional<QByteArrayView> tinBytes = r.storedBytes(c.tin);
  if (const std::optional<qint64> n = tinBytes ? PlainTinNumber(*tinBytes) : std::nullopt)
    tin = *n < 0 ? PayeeTin(QString()) : Tin{tinBytes->size() == 10 ? QStringLiteral("1") : QStringLiteral("2"), nineDigits(*n)};
  else
    tin = PayeeTin(r.stored(c.tin));
  if (!tin.ok) {
    RefuseTin(r);
    tin.digits = blanks(9);
    tin.type = blanks(1);
  }
  efile::Record v(r.pair);
  // The fields by their positions, found once for the build; a field the
  // line does not carry takes nothing, as by its name.
  const auto put = [&](int field, QString value) {
    if (field >= 0 && r.pair.fields[field].inRecord()) v[field] = std::move(value);
  };
  const auto fit = [&](int field, const QString &text, const QString &column) {
    put(field, r.fitTo(field < 0 ? int(text.size()) : r.pair.fields[field].twinWidth, text, column));
  };
  const auto amount = [&](int field, const Column &column, bool signedField = false) {
    put(field, r.amountTo(field < 0 ? 0 : r.pair.fields[field].twinWidth, column, signedField));
  };
  put(at.recType, QStringLiteral("B"));
  put(at.payYear, kYear);
  put(at.correctIndicator, kBlank1);
  put(at.nameControl, kBlank4);
  put(at.tinType, tin.type);
  put(at.payeeTin, tin.digits);
  fit(at.payerAccount, r.upper(c.account), c.account.name);
  put(at.officeCode, kBlank4);
  for (std::size_t i = 0; i < r.form.amounts.size(); ++i)
    amount(at.amounts[i], c.amounts[i], r.form.amounts[i].signedField);

  // The first name line joins the name's parts as stored (an empty middle
  // name leaves two blanks); a payee with only a second line is named by it.
  QString name1 = r.nameLine(c.fname, c.mname, c.lname);
  QString name2 = NameLine(r.stored(c.name2));
  if (name1.trimmed().isEmpty()) {
    name1 = name2;
    name2.clear();
  }
  // What the record asks of the recipient's name and address, beside what
  // it holds of them; a text that holds is judged only by its shape (most
  // are plain text). The name line is measured as the line carries it: an
  // empty middle name leaves no second blank there.
  const QString country = r.upper(c.countryCode);
  // A ZIP code longer than its field is refused by its width.
  const QString zip = country.isEmpty() ? ZipCode(r.stored(c.zip)) : QString();
  for (const PayeeContent &p : PayeeContents()) {
    if (p.field->usOnly && !country.isEmpty()) continue;
    const Column &column = c.*p.column;
    const bool blank = p.column == &ReturnColumns::fname ? name1.trimmed().isEmpty() : r.blank(column);
    if (!blank && p.field->shape == efile::Shape::Text) continue;
    if (p.field->shape == efile::Shape::UsZip && zip.size() > (at.zip < 0 ? 9 : r.pair.fields[at.zip].twinWidth))
      continue;
    efile::JudgedAt(*p.field, blank ? QString() : r.typed(column), [&] { return r.place(column.name); });
  }
  fit(at.name1, efile::SingleBlanks(name1), c.fname.name);
  fit(at.name2, name2, c.name2.name);
  fit(at.address, r.upper(c.street), c.street.name);

  if (country.isEmpty()) {
    put(at.foreignIndicator, kBlank1);
    fit(at.city, r.upper(c.city), c.city.name);
    fit(at.state, r.upper(c.state), c.state.name);
    fit(at.zip, zip, c.zip.name);
  } else {
    put(at.foreignIndicator, QStringLiteral("1"));
    const auto width = [&](int field) { return field < 0 ? 0 : r.pair.fields[field].twinWidth; };
    const QString place = r.fitTo(
        width(at.city) + width(at.state) + width(at.zip),
        efile::ForeignPlace(r.typed(c.city), r.typed(c.province), r.typed(c.state), r.typed(c.postal),
                            r.typed(c.countryName), country),
        QString::fromLatin1(kForeignAddressColumn));
    const QStringList parts = spread(place, {width(at.city), width(at.state), width(at.zip)});
    put(at.city, parts[0]);
    put(at.state, parts[1]);
    put(at.zip, parts[2]);
  }

  // The taxes of one state line: the line of a state in the combined
  // program, else the first. Of two lines of the program's states the
  // first is reported. The combined program knows only its own states: a
  // return of other states carries no state code and counts in no state's
  // totals.
  // A state the state records cannot code (stored by an earlier version,
  // which took any two letters) is refused as the return's screen refuses
  // it, on whichever line it stands.
  for (const ReturnColumns::StateLine &lc : c.stateLines) {
    if (lc.state.name.isEmpty()) continue;
    const QString state = r.typed(lc.state).toUpper();
    if (state.isEmpty() || formdata::StateLineCodable(state)) continue;
    const efile::ProblemPlace at = r.place(lc.state.name);
    const formtable::Box *box = r.facts.type.BoxOf(lc.state.name);
    efile::Refuse({at.payer, at.recipient, at.form, at.box,
                   QStringLiteral("holds \"%1\", which is not a state the e-file records can code").arg(state),
                   formdata::UncodableStateWords(
                       QStringLiteral("%1 of %2")
                           .arg(box && !box->caption.isEmpty() ? formdata::BoxNamed(*box) : at.box, at.about),
                       state),
                   at.keys});
  }
  // The line is found once for both.
  QString combinedCode;
  const int combined = combinedLine(r, postal, combinedCode);
  const int line = r.form.stateLines.empty() ? -1 : std::max(combined, 0);
  if (line >= 0) {
    const FireForm::StateLine &l = r.form.stateLines[std::size_t(line)];
    const ReturnColumns::StateLine &lc = c.stateLines[std::size_t(line)];
    if (!l.stateTax.isEmpty()) amount(at.stateTax, lc.stateTax);
    if (!l.localTax.isEmpty()) amount(at.localTax, lc.localTax);
  }
  if (r.form.combinedFedState)
    put(at.fedState, combinedCode);
  if (r.form.ownFields) r.form.ownFields(r, v);
  // An own field that carries the first line's state number carries that
  // of the line reported, so the number goes with its state's taxes.
  if (line > 0) {
    const QString &first = r.form.stateLines.front().id, &reported = r.form.stateLines[std::size_t(line)].id;
    for (auto it = r.form.ownSlots.cbegin(); it != r.form.ownSlots.cend(); ++it)
      if (!first.isEmpty() && !reported.isEmpty() && it.value() == first)
        v[it.key()] = r.fit(it.key().toLatin1().constData(), r.typed(reported).toUpper(), reported);
  }
  return v;
}

namespace {

// The first state line of a state in the combined program, and that
// state's code of the program; -1 (and no code) for none.
int combinedLine(const ReturnFields &r, const PostalCodes &postal, QString &code) {
  code.clear();
  if (!r.form.combinedFedState) return -1;
  for (std::size_t i = 0; i < r.form.stateLines.size(); ++i) {
    const Column &state = r.columns.stateLines[i].state;
    if (state.name.isEmpty()) continue;
    if (QString found = r.stateCode(state, postal); !found.isEmpty()) {
      code = std::move(found);
      return int(i);
    }
  }
  return -1;
}

}  // namespace

QString CombinedStateCode(const ReturnFields &r, const PostalCodes &postal) {
  QString code;
  combinedLine(r, postal, code);
  return code;
}

}  // namespace irs
