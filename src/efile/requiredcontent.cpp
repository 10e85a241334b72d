#include "efile/requiredcontent.h"

#include <QSet>
#include <algorithm>

#include "data/statements.h"
#include "platform/sqlcursor.h"

namespace efile {

namespace {

// The state codes a US address may carry, read once: the list is the
// program's own and the same in every file.
const QSet<QString> &StateCodes() {
  static QSet<QString> codes;
  if (codes.isEmpty()) try {
      auto rows = db().Connection().forwardQuery(QStringLiteral("SELECT State FROM States"));
      for (; !rows->eof(); rows->moveNext()) codes.insert(rows->value(0).toString().trimmed().toUpper());
    } catch (const sql::Error &) {
    }
  return codes;
}

// The shape of a value that is there: what is wrong with it, without the
// record's verdict; empty when it holds.
QString ShapeFault(Shape shape, const QString &value);

// What the TY2014 layouts ask of the fields filled from the user's own
// data and from the service's settings. The wage file's employee record
// requires the employee's name and fills his address where it is known;
// its employer record, its submitter record, the IRS transmitter record and
// the IRS payer and payee records require the address.
struct Declared {
  Agency agency;
  const char *record, *field;
  Whose whose;
  const char *columns;  // blank-separated
  ServiceValue setting;
  const char *what;
  Need need;
  Shape shape;
  bool usOnly;
};

constexpr auto SSA = Agency::SSA, IRS = Agency::IRS;
constexpr auto Payer = Whose::Payer, Payee = Whose::Payee, Service = Whose::Service;
constexpr auto Req = Need::Required, Opt = Need::Optional;
constexpr auto Text = Shape::Text, State = Shape::UsState, Zip = Shape::UsZip, Phone = Shape::Phone,
               Email = Shape::Email;
constexpr auto None = ServiceValue::None;

const Declared kDeclared[] = {
    // The submitter: the e-file service, from its settings.
    {SSA, "RA", "Comp_Name", Service, "", ServiceValue::Name, "company name", Req, Text, false},
    {SSA, "RA", "Comp_Delivery_Addr", Service, "", ServiceValue::Street, "street address", Req, Text, false},
    {SSA, "RA", "Comp_City", Service, "", ServiceValue::City, "city", Req, Text, false},
    {SSA, "RA", "Comp_State", Service, "", ServiceValue::State, "state", Req, State, false},
    {SSA, "RA", "Comp_Zip", Service, "", ServiceValue::Zip9, "ZIP code", Req, Zip, false},
    {SSA, "RA", "Submitter_Name", Service, "", ServiceValue::Contact, "contact name", Req, Text, false},
    {SSA, "RA", "Submitter_Delivery_Addr", Service, "", ServiceValue::Street, "street address", Req, Text, false},
    {SSA, "RA", "Submitter_City", Service, "", ServiceValue::City, "city", Req, Text, false},
    {SSA, "RA", "Submitter_State", Service, "", ServiceValue::State, "state", Req, State, false},
    {SSA, "RA", "Submitter_Zip", Service, "", ServiceValue::Zip9, "ZIP code", Req, Zip, false},
    {SSA, "RA", "Contact_Name", Service, "", ServiceValue::Contact, "contact name", Req, Text, false},
    {SSA, "RA", "Contact_Phone", Service, "", ServiceValue::Phone, "contact telephone", Req, Phone, false},
    {SSA, "RA", "Contact_Email", Service, "", ServiceValue::Email, "contact e-mail", Req, Email, false},
    // The IRS transmitter: the e-file service, from its settings.
    {IRS, "T", "Trans_Name1", Service, "", ServiceValue::Contact, "contact name", Req, Text, false},
    {IRS, "T", "Comp_Name1", Service, "", ServiceValue::Name, "company name", Req, Text, false},
    {IRS, "T", "Comp_Address", Service, "", ServiceValue::Street, "street address", Req, Text, false},
    {IRS, "T", "Comp_City", Service, "", ServiceValue::City, "city", Req, Text, false},
    {IRS, "T", "Comp_State", Service, "", ServiceValue::State, "state", Req, State, false},
    {IRS, "T", "Comp_Zip", Service, "", ServiceValue::Zip9, "ZIP code", Req, Zip, false},
    {IRS, "T", "Comp_Contact_Name", Service, "", ServiceValue::Contact, "contact name", Req, Text, false},
    {IRS, "T", "Comp_Contact_Phone", Service, "", ServiceValue::Phone, "contact telephone", Req, Phone, false},
    {IRS, "T", "Comp_Contact_Email", Service, "", ServiceValue::Email, "contact e-mail", Req, Email, false},
    // The employer.
    {SSA, "RE", "Employer_Name", Payer, "Name Name2", None, "The name", Req, Text, false},
    {SSA, "RE", "Employer_Delivery_Addr", Payer, "Address1", None, "The street address", Req, Text, false},
    {SSA, "RE", "Employer_City", Payer, "City", None, "The city", Req, Text, false},
    {SSA, "RE", "Employer_State", Payer, "State", None, "The state", Req, State, true},
    {SSA, "RE", "Employer_Zip", Payer, "Zip", None, "The ZIP code", Req, Zip, true},
    // The employee: his name, and his address where it is known.
    {SSA, "RW", "Employee_FName", Payee, "FNAME", None, "The first name", Req, Text, false},
    {SSA, "RW", "Employee_LName", Payee, "LNAME", None, "The last name", Req, Text, false},
    {SSA, "RW", "Employee_Delivery_Addr", Payee, "ADDRESS1", None, "The street address", Opt, Text, false},
    {SSA, "RW", "Employee_City", Payee, "CITY", None, "The city", Opt, Text, false},
    {SSA, "RW", "Employee_State", Payee, "STATE", None, "The state", Opt, State, true},
    {SSA, "RW", "Employee_Zip", Payee, "ZIP", None, "The ZIP code", Opt, Zip, true},
    // The IRS payer.
    {IRS, "A", "Payer_Name1", Payer, "Name", None, "The name", Req, Text, false},
    {IRS, "A", "Payer_Address", Payer, "Address1", None, "The street address", Req, Text, false},
    {IRS, "A", "Payer_City", Payer, "City", None, "The city", Req, Text, false},
    {IRS, "A", "Payer_State", Payer, "State", None, "The state", Req, State, true},
    {IRS, "A", "Payer_Zip", Payer, "Zip", None, "The ZIP code", Req, Zip, true},
    // The IRS payee of every form: a name line of any of his names, and
    // his mailing address.
    {IRS, "B", "Payee_Name1", Payee, "FNAME MNAME LNAME NAME2", None, "The name", Req, Text, false},
    {IRS, "B", "Payee_Address", Payee, "ADDRESS1 ADDRESS2", None, "The street address", Req, Text, false},
    {IRS, "B", "Payee_City", Payee, "CITY", None, "The city", Req, Text, false},
    {IRS, "B", "Payee_State", Payee, "STATE", None, "The state", Req, State, true},
    {IRS, "B", "Payee_Zip", Payee, "ZIP", None, "The ZIP code", Req, Zip, true},
};

}  // namespace

const std::vector<ContentField> &RecordContent() {
  static const std::vector<ContentField> all = [] {
    std::vector<ContentField> out;
    for (const Declared &d : kDeclared) {
      const QString columns = QString::fromLatin1(d.columns);
      out.push_back({d.agency, QString::fromLatin1(d.record), QString::fromLatin1(d.field), d.whose,
                     columns.isEmpty() ? QStringList() : columns.split(QLatin1Char(' ')), d.setting,
                     QString::fromLatin1(d.what), d.need, d.shape, d.usOnly});
    }
    return out;
  }();
  return all;
}

std::vector<const ContentField *> ContentOf(Agency agency, const QString &record) {
  std::vector<const ContentField *> out;
  for (const ContentField &f : RecordContent())
    if (f.agency == agency && f.record == record) out.push_back(&f);
  return out;
}

const ContentField *ContentFieldOf(Agency agency, const QString &record, const QString &field) {
  for (const ContentField &f : RecordContent())
    if (f.agency == agency && f.record == record && f.field.compare(field, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString RecordType(const RecordPair &pair) {
  for (const Field &f : pair.fields)
    if (f.inRecord()) return f.twinDefault;
  return {};
}

namespace {
const QString kRequires = QStringLiteral("the e-file record requires it");
// Said of every empty field a record requires: one text for them all.
const QString kEmptyRequired = QStringLiteral("is empty, and ") + kRequires;
}  // namespace

Judgement Judge(const ContentField &f, const QString &value) {
  const QString trimmed = value.trimmed();
  const QString fault = trimmed.isEmpty() ? QString() : ShapeFault(f.shape, trimmed);
  if (!trimmed.isEmpty() && fault.isEmpty()) return {};
  if (f.required())
    return {Judgement::Refused, trimmed.isEmpty() ? kEmptyRequired : fault + QStringLiteral(" as the e-file record requires")};
  const QString left = QStringLiteral("the %1 e-file leaves it blank").arg(f.file());
  return {Judgement::LeftBlank, trimmed.isEmpty() ? QStringLiteral("is empty; ") + left : fault + QStringLiteral("; ") + left};
}

QString BoxNote(Whose whose, const QString &column, const QString &text, std::optional<Agency> file) {
  const QString value = text.trimmed();
  if (value.isEmpty()) return {};
  QString fault, what;
  QStringList refused, leftBlank;
  for (const ContentField &f : RecordContent()) {
    if (f.whose != whose || (file && f.agency != *file) || f.columns.size() != 1 ||
        f.columns.front().compare(column, Qt::CaseInsensitive) != 0)
      continue;
    const QString shape = ShapeFault(f.shape, value);
    if (shape.isEmpty()) continue;
    fault = shape;
    what = f.what;
    QStringList &files = f.required() ? refused : leftBlank;
    if (!files.contains(f.file())) files << f.file();
  }
  if (fault.isEmpty()) return {};
  QString note = QStringLiteral("%1 %2: it prints on paper forms").arg(what, fault);
  if (!refused.isEmpty())
    note += QStringLiteral(", but the %1 forms cannot be e-filed until it is mended").arg(refused.join(QStringLiteral(" and ")));
  if (!leftBlank.isEmpty())
    note += QStringLiteral("; the %1 e-file leaves it blank").arg(leftBlank.join(QStringLiteral(" and ")));
  return note + QLatin1Char('.');
}

QString MissingFault(const QString &text) {
  return text.trimmed().isEmpty() ? kEmptyRequired : QString();
}

QString StateFault(const QString &state) {
  const QString code = state.trimmed();
  if (code.isEmpty()) return MissingFault(code);
  const QString fault = ShapeFault(Shape::UsState, code);
  return fault.isEmpty() ? fault : fault + QStringLiteral(" as the e-file record requires");
}

QString ZipFault(const QString &zip) {
  const QString stored = zip.trimmed();
  if (stored.isEmpty()) return MissingFault(stored);
  const QString fault = ShapeFault(Shape::UsZip, stored);
  return fault.isEmpty() ? fault : fault + QStringLiteral(" as the e-file record requires");
}

namespace {

// Five digits, or nine with a hyphen or a blank between the fifth and the
// sixth where the text has one: the shape of a US ZIP code, read on every
// record of a build, so by its characters.
bool ZipShape(QStringView zip) {
  const auto digits = [&](qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
      if (zip[i] < QLatin1Char('0') || zip[i] > QLatin1Char('9')) return false;
    return true;
  };
  switch (zip.size()) {
    case 5: return digits(0, 5);
    case 9: return digits(0, 9);
    case 10: return digits(0, 5) && (zip[5] == QLatin1Char('-') || zip[5] == QLatin1Char(' ')) && digits(6, 4);
    default: return false;
  }
}

}  // namespace

namespace {

QString ShapeFault(Shape shape, const QString &value) {
  switch (shape) {
    case Shape::Text: return {};
    case Shape::UsState: {
      const QString code = value.toUpper();
      // A longer text is refused by the field's width.
      if (code.size() > 2) return {};
      // Without the program's list (a file that lacks it), two letters
      // pass. Read on every record of a build, so by its characters.
      const auto letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
      const bool twoLetters = code.size() == 2 && letter(code[0]) && letter(code[1]);
      const QSet<QString> &known = StateCodes();
      if (twoLetters && (known.isEmpty() || known.contains(code))) return {};
      return QStringLiteral("holds \"%1\", which is no US state's two-letter code").arg(value);
    }
    case Shape::UsZip:
      if (ZipShape(value)) return {};
      return QStringLiteral("holds \"%1\", which is not five or nine digits").arg(value);
    case Shape::Phone: {
      // The area code and the number: ten digits at least.
      int digits = 0;
      bool other = false;
      for (const QChar c : value) {
        digits += c.isDigit() ? 1 : 0;
        other = other || !(c.isDigit() || QStringView(u" ()-.+/").contains(c));
      }
      if (other) return QStringLiteral("holds \"%1\", which is no telephone number").arg(value);
      if (digits >= 10) return {};
      return QStringLiteral("holds \"%1\", which has fewer than the 10 digits of a telephone number with its area code")
          .arg(value);
    }
    case Shape::Email: {
      const qsizetype at = value.indexOf(QLatin1Char('@'));
      const QString domain = value.mid(at + 1);
      const bool plain = std::all_of(value.begin(), value.end(), [](QChar c) { return c > u' ' && c <= u'~'; });
      const qsizetype dot = domain.lastIndexOf(QLatin1Char('.'));
      if (plain && at > 0 && !domain.contains(QLatin1Char('@')) && dot > 0 && dot + 1 < domain.size()) return {};
      return QStringLiteral("holds \"%1\", which is no e-mail address").arg(value);
    }
  }
  return {};
}

}  // namespace

QString ServiceSettingFault(ServiceValue setting, const QString &value) {
  const QString set = value.trimmed();
  if (set.isEmpty()) return {};
  for (const ContentField &f : RecordContent()) {
    if (f.whose != Whose::Service || f.setting != setting) continue;
    // A state is refused by its shape, however long: the settings have no
    // screen whose box would cut it.
    if (f.shape == Shape::UsState && set.size() != 2)
      return QStringLiteral("holds \"%1\", which is no US state's two-letter code").arg(set);
    if (QString fault = ShapeFault(f.shape, set); !fault.isEmpty()) return fault;
  }
  return {};
}

}  // namespace efile
