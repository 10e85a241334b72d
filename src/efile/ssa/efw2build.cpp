#include "efile/ssa/efw2build.h"

#include "efile/recordlimits.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/keyfaults.h"
#include "data/statements.h"
#include "data/richconst_text.h"
#include "data/streetlines.h"
#include "efile/buildrun.h"
#include "efile/cents.h"
#include "efile/defaultrows.h"
#include "efile/fieldvalue.h"
#include "efile/problems.h"
#include "efile/recordline.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"
#include "efile/recordlayout.h"
#include "efile/servicesettings.h"
#include "efile/staging.h"
#include "efile/textout.h"
#include "efile/ssa/efw2rules.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"
#include "totals/modw3.h"
#include "forms/formdata/counted.h"

namespace efw2 {

namespace {

using efile::Values;
const QString kYear = QStringLiteral("2014");
const QString kAgency = QStringLiteral("SSA");

// A refusal that ends the build; the transaction undoes what it staged.
using Refusal = efile::Refused;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
// Capitals. Nearly every text is ASCII, whose small letters are a to z
// alone, and most are capitals already: those are made here, any other
// text as Qt makes it.
QString upper(const QString &s) {
  qsizetype small = 0;
  for (const QChar c : s) {
    if (c.unicode() >= 0x80) return s.toUpper();
    if (c.unicode() >= 'a' && c.unicode() <= 'z') ++small;
  }
  if (small == 0) return s;
  QString out = s;
  for (QChar &c : out)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - ('a' - 'A'));
  return out;
}
// Stored text as the user typed it.
const auto typed = efile::Typed;

const formtable::Entry &w2Form() {
  static const formtable::Entry *form = formtable::DataEntry(QStringLiteral("W2"));
  return *form;
}

// The caption of a box of the W-2, or of the W-3 (the payer's totals).
QString boxCaption(const QString &column) {
  QString caption = w2Form().CaptionOf(column);
  if (caption.isEmpty() && !w2Form().BoxOf(column)) caption = formtable::Find(QStringLiteral("W3"))->CaptionOf(column);
  return caption.isEmpty() ? column : caption;
}

// Whom a message is about: a payer, or the employee of the W-2 the row
// holds, named only when a message needs it (most W-2s need none).
struct Subject {
  QString payer;
  const sql::ForwardCursor *row = nullptr;  // none for the payer's own fields
  int first = -1, last = -1;               // the employee's name columns
  qint64 payerKey = 0;
  int persId = -1, idClient = -1;          // the W-2's key columns

  // Empty for the payer's own fields.
  QString recipient() const {
    if (!row) return {};
    const QString name = typed(row->text(first) + QLatin1Char(' ') + row->text(last));
    return name.isEmpty() ? efile::kNoName : name;
  }
};

QString about(const Subject &s) {
  const QString recipient = s.recipient();
  return recipient.isEmpty() ? QStringLiteral("payer %1").arg(s.payer)
                             : QStringLiteral("the W-2 of %1 (payer %2)").arg(recipient, s.payer);
}

// Whose a box is: the payer's or the employee's own data (his name, SSN
// and address, which the payee screen keeps and every W-2 of his copies),
// or the form's (a box of the W-2, or of the payer's W-3).
enum class Owner { Own, Form };

// The record a problem is in, by its keys.
efile::ProblemKeys keysOf(const Subject &who, Owner owner) {
  if (!who.row)
    return owner == Owner::Own ? efile::ProblemKeys::OfPayer(who.payerKey)
                               : efile::ProblemKeys::OfReturn(who.payerKey, QStringLiteral("W3"), {});
  const qint64 persId = who.row->text(who.persId).toLongLong();
  return owner == Owner::Own
             ? efile::ProblemKeys::OfPayee(who.payerKey, persId)
             : efile::ProblemKeys::OfReturn(who.payerKey, QStringLiteral("W2"), {persId, who.row->text(who.idClient)});
}

// Where a problem of a W-2 or its payer is, as its message names it; the
// build goes on checking the rest of the selection.
efile::ProblemPlace place(const Subject &who, const QString &box, Owner owner) {
  const QString recipient = who.recipient();
  return {who.payer, recipient, recipient.isEmpty() ? QString() : QStringLiteral("W-2"), box, about(who),
          keysOf(who, owner)};
}

// Notes what keeps a W-2 out of the file: a box of the W-2.
void refuse(const Subject &who, const QString &box, const QString &what, const QString &message) {
  const efile::ProblemPlace at = place(who, box, Owner::Form);
  efile::Refuse({at.payer, at.recipient, at.form, box, what, message, at.keys});
}

// An amount's digits at its field's width; one that cannot be written is
// refused and stands as zeros. Every amount is a box of the W-2 (or W-3).
QString cents(const Cents &c, int width, const Subject &who, const QString &column) {
  return efile::FieldAmount(
      c, width, [&] { return place(who, QStringLiteral("Box \"%1\"").arg(boxCaption(column)), Owner::Form); });
}

QString cents(const QString &stored, int width, const Subject &who, const QString &column) {
  return cents(AmountToCents(stored, width), width, who, column);
}

// Checks a text value against its record field before anything is staged:
// printable ASCII (accents taken off) at most the field's width.
// A value refused here is noted and stands as blanks in the record the
// build goes on with (and never writes).
QString fit(const efile::Field *f, const QString &text, const Subject &who, const QString &what, Owner owner) {
  return efile::FitText(text, f ? f->twinWidth : efile::kAnyWidth, [&] { return place(who, what, owner); });
}

QString fit(const efile::RecordPair &pair, const QString &field, const QString &text, const Subject &who,
            const QString &what, Owner owner) {
  return fit(pair.field(field), text, who, what, owner);
}

const efile::RecordPair &pairOf(const char *kind) {
  return *efile::FindPair(QStringLiteral("SSA_") + QString::fromLatin1(kind));
}

// The position of a record field; -1 when the record has no such field,
// whose value then goes nowhere.
int at(const efile::RecordPair &pair, const char *name) { return pair.indexOf(QString::fromLatin1(name)); }

// Fills a field by name, for the records a build makes once per payer.
void set(efile::Record &r, const char *name, const QString &value) {
  if (const int i = at(r.pair(), name); i >= 0) r[i] = value;
}

QString get(const efile::Record &r, int field) { return field < 0 ? QString() : r[field]; }

struct Payer {
  qint64 id = 0;
  QString name;
  std::unique_ptr<sql::Cursor> company, w3;
};

// Makes a record's line into `out`, refusing one that cannot be written
// with a message naming whom it is about; the record's values are left as
// the line carries them, ready to be staged from the line's bytes.
const efile::LineBytes &line(efile::Record &record, const Subject &who, efile::LineBytes &out) {
  return efile::CheckedLine(record, out, [&] { return about(who); });
}

void emptyStaging() {
  for (const auto &pair : efile::RecordPairs()) {
    if (pair.agency != efile::Agency::SSA) continue;
    if (pair.work != QLatin1String("SSA_RA")) db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(pair.work));
    db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(pair.twin));
  }
}

void checkService() {
  efile::RequireServiceValue(efile::ServiceSettingValue(efile::ServiceValue::EIN), QStringLiteral("^\\d{9}$"),
                             efile::ServiceValue::EIN, QStringLiteral("EIN"), QStringLiteral("nine digits"),
                             QStringLiteral("W-2"));
  efile::RequireServiceValue(efile::ServiceSettingValue(efile::ServiceValue::PIN), QStringLiteral("^\\d{8}$"),
                             efile::ServiceValue::PIN, QStringLiteral("PIN"), QStringLiteral("eight digits"),
                             QStringLiteral("W-2"));
  // The submitter record's name, address and contact, as its layout
  // requires them.
  efile::RequireServiceContent(efile::Agency::SSA, QStringLiteral("RA"), QStringLiteral("W-2"));
}

efile::Record employerRecord(const Payer &p) {
  const efile::RecordPair &re = pairOf("RE");
  const Subject who{p.name, nullptr, -1, -1, p.id, -1, -1};
  // His street lines as every road places them: a second alone is his
  // delivery address.
  const streetlines::Lines street =
      streetlines::Placed(p.company->text(QStringLiteral("Address1")), p.company->text(QStringLiteral("Address2")));
  auto c = [&](const char *col) {
    const QString name = QString::fromLatin1(col);
    if (name == QLatin1String("Address1")) return typed(street.first);
    if (name == QLatin1String("Address2")) return typed(street.second);
    return typed(p.company->text(name));
  };
  auto w = [&](const QString &col) { return p.w3->text(col); };
  // A state and ZIP code belong to an address in the states: beside a
  // country they are left blank, as the layout asks.
  const bool abroad = !c("CountryCode").trimmed().isEmpty();
  const Zip zip = EmployerZip(abroad ? QString() : c("Zip"));
  QString other = richconst::StripAddressChars(w(QStringLiteral("OTHER_EIN")));
  if (other.trimmed().isEmpty()) other = blanks(9);
  // An other EIN is the employer's too: nine digits or none, never a
  // letter or a note typed into the W-3's box.
  else if (!NineDigits(other)) {
    efile::RefuseAt(place(who, QStringLiteral("The other EIN"), Owner::Form), QStringLiteral("is not nine digits"));
    other = blanks(9);
  }
  efile::Record v(re);
  // The payer's texts are named as his screen names them.
  const auto named = [](const char *field) {
    return efile::CarriedTextName(QStringLiteral("SSA_RE"), QString::fromLatin1(field));
  };
  // What the record requires of the employer's EIN, name and address,
  // beside what it holds of them.
  const QString ein = richconst::StripAddressChars(w(QStringLiteral("E_FEDID")));
  if (!NineDigits(ein))
    efile::RefuseAt(place(who, QStringLiteral("The EIN"), Owner::Own),
                    ein.isEmpty() ? QStringLiteral("holds no EIN, which the e-file record requires")
                                  : QStringLiteral("is not nine digits"));
  // A field the record may leave blank and that holds no value of its
  // form is written blank.
  QSet<QString> leftBlank;
  for (const efile::ContentField *f : efile::ContentOf(efile::Agency::SSA, QStringLiteral("RE"))) {
    if (f->usOnly && !c("CountryCode").isEmpty()) continue;
    QStringList lines;
    for (const QString &column : f->columns) lines << c(column.toLatin1().constData());
    if (!efile::JudgedAt(*f, efile::JoinLines(lines), [&] { return place(who, f->what, Owner::Own); }))
      leftBlank.insert(f->field);
  }
  // The payer's own data, but for the W-3's own box of the other EIN.
  auto put = [&](const char *field, const QString &text, const QString &what, Owner owner = Owner::Own) {
    if (leftBlank.contains(QLatin1String(field))) return;
    set(v, field, fit(re, QString::fromLatin1(field), text, who, what, owner));
  };
  set(v, "Rec_Identifier", QStringLiteral("RE"));
  set(v, "Tax_Year", kYear);
  set(v, "Agent_Code", blanks(1));
  put("Employer_EIN", ein, "The EIN");
  set(v, "Agent_EIN", blanks(9));
  set(v, "Final_Indicator", QStringLiteral("0"));
  // Box d is the payer's location code, as the W-3's views and paper take
  // it afresh from his record (an earlier version's row may hold another).
  put("Establishment_Number", upper(c("OfficeCode")), "The establishment number");
  put("Other_EIN", other, "The other EIN", Owner::Form);
  put("Employer_Name", upper(efile::JoinLines({c("Name"), c("Name2")})), named("Employer_Name"));
  put("Employer_Loc_Addr", upper(c("Address2")), named("Employer_Loc_Addr"));
  put("Employer_Delivery_Addr", upper(c("Address1")), named("Employer_Delivery_Addr"));
  put("Employer_City", upper(c("City")), named("Employer_City"));
  put("Employer_State", abroad ? QString() : upper(c("State")), "The state");
  put("Employer_Zip", zip.zip, "The ZIP code");
  put("Employer_Zip_Ext", zip.ext, "The ZIP code");
  // A foreign employer: its province, postal code and country code.
  if (const QString country = upper(c("CountryCode")); !country.isEmpty()) {
    put("Employer_Province", upper(c("Province")), "The province");
    put("Employer_Postal", upper(c("PostalCode")), "The postal code");
    put("Employer_Country", country, "The country code");
  }
  auto box = [&](const QString &col) { return w(col); };
  set(v, "Employer_Kind", EmployerKind(box));
  // A payer with W-2s and no kind of payer at all is not filed as a
  // regular one: the user chooses his kind first. Third-party sick pay alone
  // is a kind: it files as code R with the indicator set.
  if (!KindOfPayerMarked(box))
    efile::RefuseAt(place(who, QStringLiteral("The kind of payer"), Owner::Own),
                    QStringLiteral("is not chosen (box b of the W-3), which the e-file record requires"));
  set(v, "Employment_Code", EmploymentCode(box));
  set(v, "Tax_Code", blanks(1));
  set(v, "Third_Party_Indicator", ThirdPartyIndicator(box));
  put("ContactName", c("CONTACTNAME"), named("ContactName"));
  put("ContactPhone", richconst::StripAddressChars(c("Telephone")), "The telephone number");
  put("ContactFax", richconst::StripAddressChars(c("Fax")), "The fax number");
  put("ContactEmail", c("Email"), named("ContactEmail"));
  return v;
}

QString mark(const QString &v) { return v == QLatin1String("X") ? QStringLiteral("1") : QStringLiteral("0"); }

// How a W-2 text box is written into its wage record field.
enum class Form {
  Name,     // a first or last name: cleaned, commas off, capitals
  Initial,  // the middle name: cleaned, as typed
  Upper,    // as typed, in capitals
  Typed,    // as typed
  Code,     // a box 12 code: trimmed, in capitals
};

QString formed(Form form, const QString &stored) {
  switch (form) {
    case Form::Name: return upper(CleanName(stored, true));
    case Form::Initial: return CleanName(stored, false);
    case Form::Upper: return upper(typed(stored));
    case Form::Typed: return typed(stored);
    case Form::Code: return upper(stored.trimmed());
  }
  return stored;
}

struct TextBox {
  const char *field;
  const char *column;
  Form form;
  const char *what;  // how a message names it; nullptr: by the box's caption
};

// The text fields of the wage record before its amounts, and after them,
// each checked in this order (the first that cannot be written is named).
const TextBox kNameAndAddress[] = {
    {"Employee_FName", "EE_FNAME", Form::Name, nullptr},
    {"Employee_MI", "EE_MNAME", Form::Initial, nullptr},
    {"Employee_LName", "EE_LNAME", Form::Name, nullptr},
    {"Employee_Loc_Addr", "EE_ADDR2", Form::Upper, nullptr},
    {"Employee_Delivery_Addr", "EE_ADDR1", Form::Upper, nullptr},
    {"Employee_City", "CITY", Form::Upper, "The city"},
    {"Employee_State", "STATE", Form::Upper, "The state"},
};
const TextBox kForeignAddress[] = {
    {"Employee_Province", "PROVINCE", Form::Upper, "The province"},
    {"Employee_Postal", "POSTALCODE", Form::Upper, "The postal code"},
};
const TextBox kOtherBoxes[] = {
    {"ControlNumber", "CONTR_NO", Form::Typed, nullptr},   {"Box12aCode", "BX13_COD1", Form::Code, nullptr},
    {"Box12bCode", "BX13_COD2", Form::Code, nullptr},      {"Box12cCode", "BX13_COD3", Form::Code, nullptr},
    {"Box12dCode", "BX13_COD4", Form::Code, nullptr},      {"Box14Line1", "OTH_LN1", Form::Upper, nullptr},
    {"Box14Line2", "OTH_LN2", Form::Typed, nullptr},       {"Box14Line3", "OTH_LN3", Form::Upper, nullptr},
    {"Box15StateName", "STATE_LN1", Form::Upper, nullptr}, {"Box15StateID", "E_ID_LN1", Form::Typed, nullptr},
    {"Box20LocalName", "LOC_LN1", Form::Typed, nullptr},
};

// The fields the totals add up, named as the wage record names them; the
// total record names Soc_Sec_Tax Soc_Sec_Tax_Withheld.
const char *const kSums[] = {"Wages_Tips", "Fed_Tax_Withheld", "Soc_Sec_Wages", "Soc_Sec_Tax", "Med_Wages",
                             "Med_Tax_Withheld", "Soc_Sec_Tips", "Dependent_Care", "Section_401", "Section_403",
                             "Section_408", "Section_457", "Section_501", "Plan_Section_457", "Plan_Not_Section_457",
                             "Life_Insurance", "Health_Savings", "NonTax_CombatPay", "Stock_Options", "Section_409A",
                             "Roth_401", "Roth_403", "Employer_Sponsored"};

// The employee's address columns the wage record reads from PERSON.
constexpr int kAddressParts = 6;
const char *const kAddressNames[kAddressParts] = {"CITY", "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE"};
const QString kAddressColumns = QStringLiteral("CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE");

// A W-2's place in the file, found on its keys alone, and what the order
// keeps of its employee: its sort key, then its employee's address, one
// stretch of one text of them. The key is each of its SSN and return
// number as the columns' collation (NOCASE) compares them, a null first,
// so that the keys compare as their bytes do.
struct W2Place {
  qint64 w2Row = 0;
  quint32 at = 0, keySize = 0;
  std::array<quint16, kAddressParts> address{};  // each part's length
  quint8 nullParts = 0;                          // a bit per part
};

// The order of a payer's W-2s, with their employees' addresses, where it
// was found in memory (none where the engine found it).
struct W2Order {
  std::vector<W2Place> places;
  QByteArray texts;
  bool inMemory = false;
};

// A W-2's row as the build reads it: its W2 columns from the query and,
// past them, its employee's address as the order kept it (or, where the
// engine ordered the rows, as the query carries it). A part reads as the
// query's value of the same text would.
class W2Row {
 public:
  W2Row(const sql::ForwardCursor &rows, const W2Order &order)
      : rows_(rows), order_(order), columns_(order.inMemory ? rows.fieldCount() : -1) {}
  int fieldIndex(const QString &name) const {
    if (columns_ >= 0)
      for (int i = 0; i < kAddressParts; ++i)
        if (name.compare(QLatin1String(kAddressNames[i]), Qt::CaseInsensitive) == 0) return columns_ + i;
    return rows_.fieldIndex(name);
  }
  // The address of the W-2 of that place in the order, which the query's
  // current row is.
  void moveTo(std::size_t n) {
    if (columns_ < 0) return;
    const W2Place &p = order_.places.at(n);
    const char *part = order_.texts.constData() + p.at + p.keySize;
    for (int i = 0; i < kAddressParts; ++i) {
      const int size = p.address[std::size_t(i)];
      parts_[std::size_t(i)] = p.nullParts & (1u << i) ? QByteArrayView() : QByteArrayView(part, size);
      part += size;
    }
  }
  QString text(int i) const {
    if (i < columns_ || columns_ < 0) return rows_.text(i);
    const QByteArrayView v = part(i);
    return v.isNull() ? QString() : QString::fromUtf8(v.data(), v.size());
  }
  std::optional<QByteArrayView> storedText(int i) const {
    return i < columns_ || columns_ < 0 ? rows_.storedText(i) : part(i);
  }
  QByteArrayView bytes(int i) const { return i < columns_ || columns_ < 0 ? rows_.bytes(i) : part(i); }

 private:
  QByteArrayView part(int i) const { return parts_.at(std::size_t(i - columns_)); }
  const sql::ForwardCursor &rows_;
  const W2Order &order_;
  int columns_;  // the query's, where the address is kept apart; -1 otherwise
  std::array<QByteArrayView, kAddressParts> parts_{};
};

// What the build reads of one query of W-2 rows and where it writes it:
// every column by its position in the rows and every field by its
// position in its record, found once for the query. A column the rows do
// not have ends the build as reading it by name would.
struct W2Plan {
  struct Text {
    const efile::Field *field;
    int index;   // in the wage record
    int column;  // in the rows
    Form form;
    QString what;
    Owner owner;
    const efile::ContentField *content;  // what the record asks of it; nullptr: nothing
  };
  struct Amount {
    int index;  // in its record
    int column;
    QString name;  // the return column, as a message names it
  };
  struct StateLine {
    int state, id;  // columns
    QString stateWhat, idWhat;
    QString stateNamed;  // as the screen names the box ("Box 15"; a later line's by the first's)
    std::vector<Amount> amounts;  // in the state record
  };

  const efile::RecordPair &rw = pairOf("RW"), &ro = pairOf("RO"), &rs = pairOf("RS");
  int fname, lname, persId, idClient, ssn, zip, country, row;
  std::vector<Text> nameAndAddress, foreign, other;
  int countryField;
  std::vector<Amount> wages, tips;  // the wage record's amounts, the optional record's
  // A box 12 line: its code and amount columns, and the field each code's
  // amount fills (wage record, optional record; -1 where the record has
  // none). Every per-code field starts at zero.
  struct CodedLine {
    int code, amount;
    QString name;  // the amount's column, as a message names it
    QString codeWhat;  // how a message names the code's box
    QHash<QString, std::pair<int, int>> fields;
    bool codesEmpty = false;  // the empty text is among the codes
  };
  std::vector<CodedLine> coded;
  std::vector<int> wageCodeFields, optionalCodeFields;
  int suffix;
  QString suffixWhat;  // how a message names the suffix box
  int statutory, retirement, thirdParty;
  int statutoryColumn, retirementColumn, thirdPartyColumn;
  std::vector<StateLine> states;
  std::vector<std::pair<int, int>> copied;  // wage record field → state record field
  int rwIdentifier = at(rw, "Rec_Identifier"), roIdentifier = at(ro, "Rec_Identifier"),
      rsIdentifier = at(rs, "Rec_Identifier");
  const efile::ContentField *zipContent =
      efile::ContentFieldOf(efile::Agency::SSA, QStringLiteral("RW"), QStringLiteral("Employee_Zip"));
  int rwSsn = at(rw, "SSN"), rwSuffix = at(rw, "Employee_Suffix"), rwState = at(rw, "Employee_State"),
      rwZip = at(rw, "Employee_Zip"),
      rwZipExt = at(rw, "Employee_Zip_Ext"), rwLocAddr = at(rw, "Employee_Loc_Addr"),
      rwDeliveryAddr = at(rw, "Employee_Delivery_Addr");
  int stateCode1 = at(rs, "State_Code1"), stateCode2 = at(rs, "State_Code2"), quarterlyWages = at(rs, "Quarterly_Wages"),
      quarterlyTax = at(rs, "Quarterly_Tax"), weeksWorked = at(rs, "Weeks_Worked"),
      stateAccount = at(rs, "State_Account_Number");
  // What every state record holds where no W-2 box fills it.
  const QString noQuarter = blanks(11), noWeeks = WeeksWorked(QString());

  explicit W2Plan(const W2Row &rows) {
    auto column = [&](const QString &name) {
      const int i = rows.fieldIndex(name);
      if (i < 0) throw sql::Error(sql::err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
      return i;
    };
    auto texts = [&](const auto &boxes, std::vector<Text> &out, Owner owner) {
      for (const TextBox &b : boxes) {
        const int i = at(rw, b.field);
        out.push_back({i < 0 ? nullptr : &rw.fields[i], i, column(QString::fromLatin1(b.column)), b.form,
                       b.what ? QString::fromLatin1(b.what)
                              : QStringLiteral("Box \"%1\"").arg(boxCaption(QString::fromLatin1(b.column))),
                       owner, efile::ContentFieldOf(efile::Agency::SSA, QStringLiteral("RW"), QString::fromLatin1(b.field))});
      }
    };
    fname = column(QStringLiteral("EE_FNAME"));
    lname = column(QStringLiteral("EE_LNAME"));
    persId = column(QStringLiteral("PERSID"));
    idClient = column(QStringLiteral("ID_CLIENT"));
    ssn = column(QStringLiteral("EE_SSN"));
    zip = column(QStringLiteral("ZIP"));
    country = column(QStringLiteral("COUNTRYCODE"));
    row = column(QStringLiteral("W2Row"));
    countryField = at(rw, "Employee_Country");
    // The employee's name and address are his own; the rest are the W-2's.
    texts(kNameAndAddress, nameAndAddress, Owner::Own);
    texts(kForeignAddress, foreign, Owner::Own);
    texts(kOtherBoxes, other, Owner::Form);
    // The amounts of the wage record, where the W-2's box rows place them;
    // the optional record takes those the wage record has no field for.
    for (const formtable::Box &b : w2Form().boxes) {
      if (b.efw2.isEmpty()) continue;
      if (const int i = rw.indexOf(b.efw2); i >= 0) wages.push_back({i, column(b.column), b.column});
      else if (const int j = ro.indexOf(b.efw2); j >= 0) tips.push_back({j, column(b.column), b.column});
    }
    // The amounts by box 12 code go to their per-code fields, as the code
    // box's rows place them, besides the print fields behind the record.
    for (const formtable::Box &b : w2Form().boxes) {
      if (b.codedBy.isEmpty()) continue;
      const formtable::Box *codeBox = w2Form().BoxOf(b.codedBy);
      if (!codeBox) continue;
      CodedLine line{column(codeBox->column), column(b.column), b.column,
                     QStringLiteral("Box \"%1\"").arg(codeBox->caption), {}};
      for (const formtable::CodedField &c : codeBox->efw2Codes) {
        const bool optional = c.record == formtable::Efw2Record::Optional;
        const int f = c.field.isEmpty() ? -1 : (optional ? ro : rw).indexOf(c.field);
        line.fields.insert(c.code, {optional ? -1 : f, optional ? f : -1});
        std::vector<int> &all = optional ? optionalCodeFields : wageCodeFields;
        if (f >= 0 && std::find(all.begin(), all.end(), f) == all.end()) all.push_back(f);
      }
      line.codesEmpty = line.fields.contains(QString());
      coded.push_back(std::move(line));
    }
    suffix = column(QStringLiteral("EE_SUFFIX"));
    suffixWhat = QStringLiteral("Box \"%1\"").arg(boxCaption(QStringLiteral("EE_SUFFIX")));
    statutory = at(rw, "Statutory_Indicator");
    retirement = at(rw, "Retirement_Indicator");
    thirdParty = at(rw, "Third_Party_Indicator");
    statutoryColumn = column(QStringLiteral("STAT_EE"));
    retirementColumn = column(QStringLiteral("RET_PLN"));
    thirdPartyColumn = column(QStringLiteral("SICKPAY"));
    const std::vector<formtable::StateLine> &lines = w2Form().stateLines;
    for (int line = 1; line <= int(lines.size()); ++line) {
      const formtable::StateLine &l = lines[line - 1];
      StateLine s{column(l.state), column(l.id), QStringLiteral("Box \"%1\"").arg(boxCaption(l.state)),
                  QStringLiteral("Box \"%1\"").arg(boxCaption(l.id)), {}, {}};
      // A later line's state box has no caption of its own: it is named by
      // the first line's, with its line.
      const formtable::Box *box = w2Form().BoxOf(l.state);
      if (box && !box->caption.isEmpty()) {
        s.stateNamed = formdata::BoxNamed(*box);
      } else if (!states.empty()) {
        const QString ofLine = QStringLiteral(" (line %1)").arg(line);
        s.stateWhat = states.front().stateWhat + ofLine;
        s.stateNamed = states.front().stateNamed + ofLine;
      } else {
        s.stateNamed = s.stateWhat;
      }
      for (const formtable::Box &b : w2Form().boxes)
        if (b.stateLine == line && !b.efw2State.isEmpty())
          s.amounts.push_back({rs.indexOf(b.efw2State), column(b.column), b.column});
      states.push_back(s);
    }
    for (const char *f : {"SSN", "Employee_FName", "Employee_MI", "Employee_LName", "Employee_Suffix",
                          "Employee_Loc_Addr", "Employee_Delivery_Addr", "Employee_City", "Employee_State",
                          "Employee_Zip", "Employee_Zip_Ext"})
      copied.push_back({at(rw, f), at(rs, f)});
  }
};

// Whether an amount is above zero; a text that is no amount (or a negative
// one) refuses the build rather than reading as zero. Any amount read fits
// twenty digits.
bool positive(const efile::StoredCents &amount, const Subject &who, const QString &column) {
  if (amount.issue == Cents::None) return amount.cents > 0;
  cents(Cents{{}, amount.issue}, 20, who, column);
  return false;
}

struct Employee {
  efile::Record rw, ro;
  std::vector<efile::Record> rs;
  bool hasRo = false;
  // The whole cents of each amount field of the wage and optional records,
  // as written there, for the payer's totals.
  std::vector<qint64> rwCents, roCents;
};

void put(efile::Record &r, int field, QString value) {
  if (field >= 0) r[field] = std::move(value);
}

// An amount in its eleven digits, and its whole cents as written (zero for
// one refused).
void putAmount(efile::Record &r, std::vector<qint64> &centsOf, int field, const efile::StoredCents &amount,
               const Subject &who, const QString &column) {
  Cents c = efile::CentsAtWidth(amount, 11);
  if (c.issue == Cents::None) {
    if (field < 0) return;
    r[field] = std::move(c.digits);
    centsOf[std::size_t(field)] = amount.cents;
    return;
  }
  QString zeros = cents(c, 11, who, column);  // refused
  if (field < 0) return;
  r[field] = std::move(zeros);
  centsOf[std::size_t(field)] = 0;
}

// The state codes are those of the W-2's state lines, in order.
Employee employeeRecords(const W2Plan &plan, const W2Row &row, const Subject &who,
                         const QStringList &stateCodes) {
  auto w = [&](int column) { return row.text(column); };
  // Each amount is read once, from the row's own bytes.
  auto read = [&](int column) { return efile::ReadCents(row.bytes(column)); };
  // A text box as its field takes it. Most text boxes of a return are
  // empty, and an empty box stays empty however it is formed: nothing, its
  // field left as the record made it. A stored text is read once, as its
  // bytes.
  auto formedText = [&](const W2Plan::Text &t) -> std::optional<QString> {
    const std::optional<QByteArrayView> stored = row.storedText(t.column);
    if (stored && stored->isEmpty()) return std::nullopt;
    return formed(t.form, stored ? QString::fromUtf8(*stored) : w(t.column));
  };
  auto putText = [&](efile::Record &r, const W2Plan::Text &t, const std::optional<QString> &value) {
    if (value) put(r, t.index, fit(t.field, *value, who, t.what, t.owner));
  };
  auto text = [&](efile::Record &r, const W2Plan::Text &t) { putText(r, t, formedText(t)); };
  Employee e{efile::Record(plan.rw), efile::Record(plan.ro), {}, false,
             std::vector<qint64>(std::size_t(plan.rw.fields.size()), 0),
             std::vector<qint64>(std::size_t(plan.ro.fields.size()), 0)};
  efile::Record &v = e.rw;
  // A ZIP code beside a country is left blank, as the layout asks of an
  // address abroad.
  const QString storedZip = w(plan.zip);
  const Zip zip = EmployeeZip(upper(typed(w(plan.country))).isEmpty() ? storedZip : QString());
  put(v, plan.rwIdentifier, QStringLiteral("RW"));
  const QString ssn = RecordSsn(w(plan.ssn));
  put(v, plan.rwSsn, ssn);
  // Nine digits, or the nine blanks of an SSN applied for.
  if (!NineDigits(ssn) && !(ssn.size() == 9 && ssn.trimmed().isEmpty())) {
    efile::RefuseAt(place(who, QStringLiteral("The SSN"), Owner::Own), QStringLiteral("is not nine digits"));
    put(v, plan.rwSsn, blanks(9));
  }
  // The name and address formed once, for their fields and for what the
  // record requires of them.
  std::vector<std::optional<QString>> nameAndAddress;
  nameAndAddress.reserve(plan.nameAndAddress.size());
  std::optional<QString> *location = nullptr, *delivery = nullptr;
  for (const W2Plan::Text &t : plan.nameAndAddress) {
    nameAndAddress.push_back(formedText(t));
    if (t.index >= 0 && t.index == plan.rwLocAddr) location = &nameAndAddress.back();
    if (t.index >= 0 && t.index == plan.rwDeliveryAddr) delivery = &nameAndAddress.back();
  }
  // The street lines as every road places them: a second line under an
  // empty first is the street (the delivery address), not a suite.
  if (location && delivery && (!*delivery || (*delivery)->trimmed().isEmpty()) && *location &&
      !(*location)->trimmed().isEmpty()) {
    *delivery = (*location)->trimmed();
    location->reset();
  }
  for (int i = 0; i < 3; ++i) putText(v, plan.nameAndAddress[std::size_t(i)], nameAndAddress[std::size_t(i)]);
  // What the record asks of the employee's name and address, beside what
  // it holds of them: his name it requires; his address it carries where
  // it is known, and leaves blank otherwise.
  // A domestic address leaves the country code blank, as the layout asks
  // of an address in the states.
  const QString country = upper(typed(w(plan.country)));
  const bool domestic = country.isEmpty();
  for (std::size_t i = 0; i < plan.nameAndAddress.size(); ++i) {
    const W2Plan::Text &t = plan.nameAndAddress[i];
    if (!t.content || (t.content->usOnly && !domestic)) continue;
    const QString value = t.content->shape == efile::Shape::Text ? nameAndAddress[i].value_or(QString()) : typed(w(t.column));
    if (!efile::JudgedAt(*t.content, value, [&] { return place(who, t.what, Owner::Own); })) nameAndAddress[i].reset();
  }
  const bool zipKnown = !domestic || !plan.zipContent ||
                        efile::JudgedAt(*plan.zipContent, storedZip,
                                        [&] { return place(who, QStringLiteral("The ZIP code"), Owner::Own); });
  // The suffix as letters (JR, SR, III): capitals, no points or commas.
  QString suffix = upper(CleanName(w(plan.suffix), true));
  suffix.remove(QLatin1Char('.'));
  put(v, plan.rwSuffix,
      fit(plan.rwSuffix < 0 ? nullptr : &plan.rw.fields[plan.rwSuffix], suffix, who, plan.suffixWhat, Owner::Own));
  // A state beside a country is left blank too.
  for (std::size_t i = 3; i < plan.nameAndAddress.size(); ++i)
    if (domestic || plan.nameAndAddress[i].index != plan.rwState) putText(v, plan.nameAndAddress[i], nameAndAddress[i]);
  const auto fieldAt = [&](int i) { return i < 0 ? nullptr : &plan.rw.fields[i]; };
  if (zipKnown) {
    put(v, plan.rwZip, fit(fieldAt(plan.rwZip), zip.zip, who, QStringLiteral("The ZIP code"), Owner::Own));
    put(v, plan.rwZipExt, fit(fieldAt(plan.rwZipExt), zip.ext, who, QStringLiteral("The ZIP code"), Owner::Own));
  }
  if (!country.isEmpty()) {
    for (const auto &t : plan.foreign) text(v, t);
    put(v, plan.countryField,
        fit(plan.countryField < 0 ? nullptr : &plan.rw.fields[plan.countryField], country, who,
            QStringLiteral("The country code"), Owner::Own));
  }
  for (const auto &a : plan.wages) putAmount(v, e.rwCents, a.index, read(a.column), who, a.name);
  // Box 12: each code's amounts, added up, in the field of its code.
  std::vector<qint64> wageCodes(plan.wageCodeFields.size(), 0), optionalCodes(plan.optionalCodeFields.size(), 0);
  for (const W2Plan::CodedLine &l : plan.coded) {
    // Most lines are empty: an empty code is looked up only where it is one.
    const std::optional<QByteArrayView> code = row.storedText(l.code);
    if (!l.codesEmpty && (code ? code->trimmed().isEmpty() : w(l.code).trimmed().isEmpty())) {
      // An amount without its code reaches no field: the W-2's screen
      // refuses it, and so does the file (a text that is no amount is
      // refused as every amount is).
      if (const std::optional<QByteArrayView> amount = row.storedText(l.amount); !amount || !amount->isEmpty()) {
        const efile::StoredCents held = read(l.amount);
        if (held.issue != Cents::None)
          cents(efile::CentsAtWidth(held, 11), 11, who, l.name);
        else if (held.cents != 0)
          refuse(who, l.codeWhat, QStringLiteral("holds an amount without its code"),
                 QStringLiteral("%1 of %2 holds an amount without its code: please choose the code, or take the "
                                "amount out.")
                     .arg(l.codeWhat, about(who)));
      }
      continue;
    }
    const auto found = l.fields.constFind(upper(w(l.code).trimmed()));
    if (found == l.fields.cend()) continue;
    const efile::StoredCents read11 = read(l.amount);
    const Cents c = efile::CentsAtWidth(read11, 11);
    cents(c, 11, who, l.name);
    const qint64 amount = c.issue == Cents::None ? read11.cents : 0;
    const auto add = [&](const std::vector<int> &fields, std::vector<qint64> &sums, int field) {
      if (field < 0) return;
      sums[std::size_t(std::find(fields.begin(), fields.end(), field) - fields.begin())] += amount;
    };
    add(plan.wageCodeFields, wageCodes, found->first);
    add(plan.optionalCodeFields, optionalCodes, found->second);
  }
  const auto codeAmount = [&](efile::Record &r, std::vector<qint64> &centsOf, int field, qint64 sum, bool optional) {
    if (field < 0) return;
    const Cents c = efile::CentsAtWidth({sum, Cents::None}, 11);
    centsOf[std::size_t(field)] = c.issue == Cents::None ? sum : 0;
    if (c.issue == Cents::None) {
      r[field] = c.digits;
      return;
    }
    // The codes whose amounts share the field (A and B share one).
    QStringList codes;
    if (!plan.coded.empty())
      for (auto it = plan.coded.front().fields.cbegin(); it != plan.coded.front().fields.cend(); ++it)
        if ((optional ? it->second : it->first) == field) codes << it.key();
    codes.sort();
    refuse(who, QStringLiteral("Box \"12\""), QStringLiteral("adds up to an amount too large for the e-file record"),
           QStringLiteral("The amounts of %2 %3 in box 12 of %1 add up to more than the e-file record holds "
                          "(999,999,999.99).")
               .arg(about(who), codes.size() > 1 ? QStringLiteral("codes") : QStringLiteral("code"),
                    codes.join(QStringLiteral(" and "))));
    r[field] = QString(11, QLatin1Char('0'));
  };
  for (std::size_t i = 0; i < wageCodes.size(); ++i) codeAmount(v, e.rwCents, plan.wageCodeFields[i], wageCodes[i], false);
  put(v, plan.statutory, mark(w(plan.statutoryColumn)));
  put(v, plan.retirement, mark(w(plan.retirementColumn)));
  put(v, plan.thirdParty, mark(w(plan.thirdPartyColumn)));
  for (const auto &t : plan.other) text(v, t);

  // The optional record (allocated tips and the box 12 codes it keeps),
  // written when one of its amounts is above zero.
  std::vector<efile::StoredCents> tips;
  for (const auto &a : plan.tips)
    if (positive(tips.emplace_back(read(a.column)), who, a.name)) e.hasRo = true;
  for (const qint64 sum : optionalCodes)
    if (sum > 0) e.hasRo = true;
  if (e.hasRo) {
    put(e.ro, plan.roIdentifier, QStringLiteral("RO"));
    for (std::size_t i = 0; i < plan.tips.size(); ++i)
      putAmount(e.ro, e.roCents, plan.tips[i].index, tips[i], who, plan.tips[i].name);
    for (std::size_t i = 0; i < optionalCodes.size(); ++i)
      codeAmount(e.ro, e.roCents, plan.optionalCodeFields[i], optionalCodes[i], true);
  }

  // A state record for each state line with a state or local amount.
  std::vector<qint64> unsummed(std::size_t(plan.rs.fields.size()), 0);  // no total adds the state amounts
  for (int line = 0; line < int(plan.states.size()); ++line) {
    const W2Plan::StateLine &l = plan.states[line];
    // A state the state record cannot code (stored by an earlier version,
    // which took any two letters) is refused as the W-2's screen refuses it,
    // whether or not the line makes a record.
    if (const QString state = typed(w(l.state)); !state.isEmpty() && !formdata::StateLineCodable(state)) {
      const QString where = QStringLiteral("%1 of %2").arg(l.stateNamed, about(who));
      refuse(who, l.stateWhat,
             QStringLiteral("holds \"%1\", which is not a state the e-file records can code").arg(state.toUpper()),
             formdata::UncodableStateWords(where, state.toUpper()));
    }
    std::vector<efile::StoredCents> amounts;
    for (const auto &a : l.amounts) amounts.push_back(read(a.column));
    // Checked in order up to the first amount above zero.
    bool any = false;
    for (std::size_t i = 0; i < amounts.size() && !any; ++i) any = positive(amounts[i], who, l.amounts[i].name);
    if (!any) continue;
    efile::Record s(plan.rs);
    for (const auto &[from, to] : plan.copied) put(s, to, get(v, from));
    put(s, plan.rsIdentifier, QStringLiteral("RS"));
    const QString code = fit(plan.stateCode1 < 0 ? nullptr : &plan.rs.fields[plan.stateCode1],
                             stateCodes.value(line), who, l.stateWhat, Owner::Form);
    put(s, plan.stateCode1, code);
    put(s, plan.stateCode2, code);
    put(s, plan.quarterlyWages, plan.noQuarter);
    put(s, plan.quarterlyTax, plan.noQuarter);
    put(s, plan.weeksWorked, plan.noWeeks);
    put(s, plan.stateAccount,
        fit(plan.stateAccount < 0 ? nullptr : &plan.rs.fields[plan.stateAccount], upper(typed(w(l.id))), who,
            l.idWhat, Owner::Form));
    for (std::size_t i = 0; i < amounts.size(); ++i)
      putAmount(s, unsummed, l.amounts[i].index, amounts[i], who, l.amounts[i].name);
    e.rs.push_back(std::move(s));
  }
  return e;
}

// The code of each state the W-2s name, asked of the table once a state.
class StateCodes {
 public:
  QString operator()(const QString &state) {
    const QString letters = upper(typed(state));
    if (letters.isEmpty()) return blanks(2);
    auto it = codes_.constFind(letters);
    if (it == codes_.cend()) {
      const QVariant code =
          db().Connection().scalar(QStringLiteral("SELECT StateCode FROM SSA_Postal WHERE State = ?"), {letters});
      it = codes_.insert(letters, code.isNull() ? letters : code.toString());
    }
    return *it;
  }

 private:
  QHash<QString, QString> codes_;
};

// The submitter rows that the set-up wrote with the service's PIN keep it
// no longer than the build needs it: the text holds it, the tables don't.
void forgetPin() {
  try {
    for (const auto &pair : efile::RecordPairs()) {
      const efile::Field *pin = pair.field(QStringLiteral("PIN"));
      if (pair.agency != efile::Agency::SSA || !pin) continue;
      if (pin->workSetting == efile::ServiceValue::PIN)
        db().Connection().exec(QStringLiteral("UPDATE %1 SET PIN = ''").arg(pair.work));
      if (pin->twinSetting == efile::ServiceValue::PIN)
        db().Connection().exec(QStringLiteral("UPDATE %1 SET PIN = ''").arg(pair.twin));
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Create W-2 File"));
  }
}

// The rows a payer's W-2s are read from: finished W-2s of employees
// flagged for the W-2, neither void nor yet e-filed (only those chosen,
// when chosen one by one).
QString w2Rows(const QList<ReturnKey> &only, sql::Params &params) {
  return QStringLiteral(
             " FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
             "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = ? AND PERSON.W2 = -1 AND ") +
         counted::SqlCountedW2(QStringLiteral("W2")) + QStringLiteral(" AND ") +
         counted::SqlNotEfiled(QStringLiteral("W2")) +
         efile::ChosenReturns(QStringLiteral("W2"), only, params);
}

// Appends a key's part to `keys`: 0 for a null, else 1 and the text with
// its capitals made small letters, then a 0 that ends it before any byte
// of a longer text. False for a text holding a 0 byte, which the
// collation compares otherwise.
bool AppendKeyPart(QByteArray &keys, QByteArrayView text) {
  if (text.isNull()) {
    keys.append('\0');
    return true;
  }
  keys.append('\1');
  for (const char c : text) {
    if (c == '\0') return false;
    keys.append(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
  }
  keys.append('\0');
  return true;
}

// The places of the payer's W-2s of `from`, in the order read; false
// when a key or an address part is stored as a number or a blob, or a key
// holds a 0 byte. Kept out of line, so that a profiler counts the reading
// of the keys alone.
[[gnu::noinline]] bool ReadW2Places(const QString &from, const sql::Params &params, std::vector<W2Place> &places,
                                    QByteArray &texts) {
  auto rows = db().Connection().forwardQuery(
      QStringLiteral("SELECT W2.rowid, W2.EE_SSN, W2.ID_CLIENT, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, "
                     "PERSON.POSTALCODE, PERSON.COUNTRYCODE") +
          from,
      params);
  for (; !rows->eof(); rows->moveNext()) {
    const std::optional<QByteArrayView> ssn = rows->storedText(1), id = rows->storedText(2);
    if (!ssn || !id) return false;
    W2Place p;
    p.w2Row = rows->integer(0);
    p.at = quint32(texts.size());
    if (!AppendKeyPart(texts, *ssn) || !AppendKeyPart(texts, *id)) return false;
    p.keySize = quint32(texts.size()) - p.at;
    for (int i = 0; i < kAddressParts; ++i) {
      const std::optional<QByteArrayView> part = rows->storedText(3 + i);
      if (!part || part->size() > 0xffff) return false;
      if (part->isNull()) p.nullParts |= quint8(1u << i);
      p.address[std::size_t(i)] = quint16(part->size());
      texts.append(*part);
    }
    places.push_back(p);
  }
  return true;
}

// The payer's W-2s of `from`, every column the records read, in the order
// of the file: by SSN, then return number, as the columns' collation
// orders them (a null first), W-2s alike in both in the order read. The
// order is found on the keys alone, with the employees' addresses from
// PERSON (a few short texts), and handed to the query through a temporary
// table of the W-2s' rowids in it, which the query walks as its outer
// loop: sorting the whole rows would hold every one of them at once. The
// rows are then read from W2 alone: read in this order they fall on its
// pages at random, and two tables' pages read so no longer stay in the
// page cache beside the staged rows' pages (at 100,000 W-2s, seven times
// the pages read again). `returns` is made ready for the payer's W-2s.
std::unique_ptr<sql::ForwardCursor> w2sInOrder(const QString &from, const sql::Params &params,
                                               QList<SentReturn> &returns, W2Order &order) {
  sql::Database &d = db().Connection();
  d.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Efw2Order (Seq INTEGER PRIMARY KEY, W2Row INTEGER NOT NULL, ") +
         kAddressColumns + QLatin1Char(')'));
  d.exec(QStringLiteral("DELETE FROM temp.Efw2Order"));
  order.inMemory = ReadW2Places(from, params, order.places, order.texts);
  if (order.inMemory) {
    const QByteArray &texts = order.texts;
    const auto keyOf = [&](const W2Place &p) { return std::string_view(texts.constData() + p.at, p.keySize); };
    std::stable_sort(order.places.begin(), order.places.end(),
                     [&](const W2Place &x, const W2Place &y) { return keyOf(x) < keyOf(y); });
    sql::Statement insert(d, QStringLiteral("INSERT INTO temp.Efw2Order (W2Row) VALUES (?)"));
    for (const W2Place &p : order.places) {
      insert.bind(0, p.w2Row);
      insert.runRebinding();
    }
    returns.reserve(returns.size() + qsizetype(order.places.size()));
    return d.forwardQuery(QStringLiteral(
        "SELECT W2.*, o.W2Row FROM temp.Efw2Order o CROSS JOIN W2 ON W2.rowid = o.W2Row ORDER BY o.Seq"));
  }
  // A key or an address stored as a number or a blob: the engine orders
  // the rows and keeps the addresses itself.
  order.places.clear();
  order.texts.clear();
  d.exec(QStringLiteral("INSERT INTO temp.Efw2Order (W2Row, ") + kAddressColumns +
             QStringLiteral(") SELECT W2.rowid, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, "
                            "PERSON.POSTALCODE, PERSON.COUNTRYCODE") +
             from + QStringLiteral(" ORDER BY W2.EE_SSN, W2.ID_CLIENT"),
         params);
  return d.forwardQuery(QStringLiteral(
      "SELECT W2.*, o.CITY, o.STATE, o.ZIP, o.PROVINCE, o.POSTALCODE, o.COUNTRYCODE, o.W2Row "
      "FROM temp.Efw2Order o CROSS JOIN W2 ON W2.rowid = o.W2Row ORDER BY o.Seq"));
}

// The wage file's own records: RA first, then per employer its RE, an RW
// per W-2 (with its RO and RS records) and its totals RT and RU, and one
// RF last.
class Efw2Steps : public efile::BuildSteps {
 public:
  Efw2Steps(const Request &request, Build &out) : request_(request), out_(out) {}

  void open() override {
    checkService();
    emptyStaging();
    // RA: the service's submitter row, from the current settings.
    ra_ = efile::FullLine(pairOf("RA"), efile::DefaultRowValues(pairOf("RA")));
    // Each kind of record is staged through its own prepared inserts; a
    // W-2's records are held and inserted many at a time.
    const efile::Values marks{{QStringLiteral("Tax_Year"), kYear}, {QStringLiteral("Agency"), kAgency}};
    const QStringList payerKeys{QStringLiteral("CompanyID")};
    const QStringList returnKeys{QStringLiteral("CompanyID"), QStringLiteral("PersID"), QStringLiteral("ID_CLIENT")};
    for (const char *kind : {"RE", "RT", "RU", "RF"})
      stagers_.emplace(QLatin1String(kind), std::make_unique<efile::Stager>(pairOf(kind), marks, payerKeys));
    for (const char *kind : {"RW", "RO", "RS"}) {
      auto stager = std::make_unique<efile::Stager>(pairOf(kind), marks, returnKeys);
      stager->holdRecords(efile::kHeldRecords);
      stagers_.emplace(QLatin1String(kind), std::move(stager));
    }
    const efile::RecordPair &rwPair = pairOf("RW"), &rtPair = pairOf("RT");
    for (const char *f : kSums)
      sums_.push_back({at(rwPair, f), at(rtPair, QLatin1String(f) == QLatin1String("Soc_Sec_Tax") ? "Soc_Sec_Tax_Withheld" : f)});
    // Optional record field → total optional record field: every amount,
    // named alike but for the two taxes of Puerto Rico and the islands.
    const efile::RecordPair &roPair = pairOf("RO"), &ruPair = pairOf("RU");
    for (int i = 0; i < int(roPair.fields.size()); ++i) {
      const efile::Field &f = roPair.fields[i];
      if (f.fill != efile::Fill::Amount) continue;
      int j = ruPair.indexOf(f.name);
      if (j < 0) j = ruPair.indexOf(QString(f.name).replace(QLatin1String("Tax_Withheld_"), QLatin1String("Tax_")));
      if (j >= 0) optionalSums_.push_back({i, j});
    }
  }

  bool readPayer(PayerId payerId, std::unique_ptr<sql::Cursor>, const QString &name, QStringList &notices) override {
    const counted::Reading reading;  // the counting rule's reads of the e-file mark
    if (db().Connection().scalar(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ? LIMIT 1"), {payerId}).isNull()) {
      notices << QStringLiteral("%1 has no W-3; its W-2s were left out.").arg(name);
      return false;
    }
    sql::Params params{payerId};
    const QString from = w2Rows(request_.returns, params);
    if (db().Connection().scalar(QStringLiteral("SELECT 1") + from + QStringLiteral(" LIMIT 1"), params).isNull()) {
      // A payer whose W-2s are all void is told why nothing goes.
      notices << efile::NothingToSend(QStringLiteral("W2"), payerId, QStringLiteral("W-2"), name,
                                      request_.returns.isEmpty());
      return false;
    }
    // Only the payer is kept: its rows are read again when its block is
    // written, so that a file of many payers holds one payer's at a time.
    payers_.push_back({payerId, name, {}, {}});
    return true;
  }

  void writeFirst(efile::TextOut &text) override { text.line(ra_); }

  void writePayer(int n, efile::TextOut &text, QList<SentReturn> &returns) override {
    const counted::Reading reading;  // the counting rule's reads of the e-file mark
    Payer &p = payers_[std::size_t(n)];
    const PayerId payerId = p.id;
    p.company = db().Connection().query(sql::Hold::Record, QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = ?"),
                                        {payerId});
    p.w3 = w3Of(payerId);
    sql::Params params{payerId};
    const QString from = w2Rows(request_.returns, params);
    W2Order order;
    auto rows = w2sInOrder(from, params, returns, order);
    W2Row row(*rows, order);
    const W2Plan plan(row);
    const QString payer = QString::number(payerId);
    const QStringList payerKey{payer};
    const Subject payerWho{p.name, nullptr, -1, -1, p.id, -1, -1};
    efile::Stager &stageRe = stager("RE"), &stageRw = stager("RW"), &stageRo = stager("RO"), &stageRs = stager("RS");
    efile::Record re = employerRecord(p);
    efile::WriteRecord(text, stageRe, re, bytes_, payerKey, [&] { return about(payerWho); });
    efile::Tally rw, ro;
    std::vector<qint64> rwAmounts(sums_.size(), 0), roAmounts(optionalSums_.size(), 0);
    for (std::size_t n = 0; !rows->eof(); rows->moveNext(), ++n) {
      if (order.inMemory && rows->integer(plan.row) != order.places.at(n).w2Row)
        throw Refusal{KeyFaultsSaid().isEmpty()
                          ? QStringLiteral("The W-2s changed while the wage file was made; make it again.")
                          : KeyFaultsSaid()};
      row.moveTo(n);
      const Subject who{p.name, rows.get(), plan.fname, plan.lname, p.id, plan.persId, plan.idClient};
      const auto aboutWho = [&] { return about(who); };
      QStringList stateCodes;
      for (const auto &l : plan.states) stateCodes << stateCode_(rows->text(l.state));
      Employee e = employeeRecords(plan, row, who, stateCodes);
      // The employee's number, stored as one, is written as its text reads.
      const std::optional<qint64> persId = rows->storedInteger(plan.persId);
      const QStringList keys{payer, persId ? QString::number(*persId) : rows->text(plan.persId),
                             rows->text(plan.idClient)};
      returns.append({payerId, persId ? *persId : keys[1].toLongLong(), keys[2], rows->integer(plan.row)});
      // Each line is made once: checked, staged and written as made. A
      // wage record is followed by its optional and state records.
      efile::WriteRecord(text, stageRw, e.rw, bytes_, keys, aboutWho);
      for (std::size_t i = 0; i < sums_.size(); ++i)
        rwAmounts[i] = sums_[i].first >= 0 ? e.rwCents[std::size_t(sums_[i].first)] : 0;
      rw.add(rwAmounts);
      if (e.hasRo) {
        efile::WriteRecord(text, stageRo, e.ro, bytes_, keys, aboutWho);
        for (std::size_t i = 0; i < optionalSums_.size(); ++i)
          roAmounts[i] = e.roCents[std::size_t(optionalSums_[i].first)];
        ro.add(roAmounts);
      }
      for (auto &s : e.rs) efile::WriteRecord(text, stageRs, s, bytes_, keys, aboutWho);
    }
    // The W-2 records still held go in before the payer's totals.
    for (efile::Stager *s : {&stageRw, &stageRo, &stageRs}) s->finish();
    const auto aboutPayer = [&] { return about(payerWho); };
    efile::Record rt(pairOf("RT"));
    set(rt, "Rec_Identifier", QStringLiteral("RT"));
    set(rt, "Total_RW", efile::Total(rw.records, 7, p.name));
    for (std::size_t i = 0; i < sums_.size(); ++i)
      if (sums_[i].second >= 0) rt[sums_[i].second] = efile::Total(rw.at(i), 15, p.name);
    set(rt, "Third_Party_Tax", cents(thirdPartyTax(p, from, params, rw.records), 15, payerWho, QStringLiteral("SICKPAYTX")));
    efile::WriteRecord(text, stager("RT"), rt, bytes_, payerKey, aboutPayer);
    if (ro.records > 0) {
      efile::Record ru(pairOf("RU"));
      set(ru, "Rec_Identifier", QStringLiteral("RU"));
      set(ru, "Total_RO", efile::Total(ro.records, 7, p.name));
      for (std::size_t i = 0; i < optionalSums_.size(); ++i)
        ru[optionalSums_[i].second] = efile::Total(ro.at(i), 15, p.name);
      efile::WriteRecord(text, stager("RU"), ru, bytes_, payerKey, aboutPayer);
    }
    // The payer's own final record is staged; the text ends with one
    // final record for the whole file.
    efile::Record rf(pairOf("RF"));
    set(rf, "Rec_Identifier", QStringLiteral("RF"));
    set(rf, "Total_RW", efile::Total(rw.records, 9, p.name));
    stager("RF").stage(rf, line(rf, payerWho, bytes_), payerKey);
    out_.wageRecords += rw.records;
    p.company.reset();
    p.w3.reset();
  }

  void writeLast(efile::TextOut &text, const efile::BuiltText &) override {
    text.line(efile::FullLine(pairOf("RF"), {{QStringLiteral("Rec_Identifier"), QStringLiteral("RF")},
                                             {QStringLiteral("Total_RW"), efile::Total(out_.wageRecords, 9, {})}}));
  }

  void close() override { forgetPin(); }

 private:
  efile::Stager &stager(const char *kind) { return *stagers_.at(QLatin1String(kind)); }
  // The payer's W-3 of the W-2s the file sends, those not yet e-filed: the
  // paper row counts them (the e-file row counts those sent before). A
  // file whose rows were not yet rebuilt has only the other.
  static std::unique_ptr<sql::Cursor> w3Of(PayerId payer) {
    return db().Connection().query(
        sql::Hold::Record,
        QStringLiteral("SELECT * FROM W3 WHERE COMPFEDID = ? ORDER BY CASE WHEN FILING = 'P' THEN 0 ELSE 1 END"),
        {payer});
  }
  // Box 14 of the W-2s sent: the paper row's, as the user may have typed
  // it, where the file sends every W-2 not yet e-filed, which that row
  // counts; else the federal tax withheld of the sick-pay W-2s sent.
  static QString thirdPartyTax(const Payer &p, const QString &from, const sql::Params &params, qint64 sent) {
    const counted::Reading reading;  // the counting rule's reads of the e-file mark
    const modW3::SickPayReading sickPayRule;  // and box 14's of the sick-pay mark
    sql::Database &d = db().Connection();
    const QVariant counted = d.scalar(
        QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = ? AND ") + counted::SqlCountedW2({}) +
            QStringLiteral(" AND ") + counted::SqlNotEfiled({}),
        {p.id});
    if (p.w3->text(QStringLiteral("FILING")).toUpper() == QLatin1String("P") && counted.toLongLong() == sent)
      return p.w3->text(QStringLiteral("SICKPAYTX"));
    // The W-2s the file sends, summed as every road sums the sick-pay W-2s
    // (their tax withheld was read whole as each wage record was made).
    const QVariant sum = d.scalar(
        QStringLiteral("SELECT ") + modW3::SqlSickPaySum(QStringLiteral("w.rowid IN (SELECT W2.rowid") + from +
                                                         QStringLiteral(")")),
        params);
    return sum.isNull() ? QString() : sum.toString();
  }

  const Request &request_;
  Build &out_;
  QString ra_;
  std::map<QString, std::unique_ptr<efile::Stager>> stagers_;
  std::vector<std::pair<int, int>> sums_;          // wage record field → total record field
  std::vector<std::pair<int, int>> optionalSums_;  // optional record field → total optional record field
  std::vector<Payer> payers_;
  StateCodes stateCode_;
  efile::LineBytes bytes_;  // the line being made, staged and written
};

}  // namespace

Build BuildEfw2(const Request &request, QIODevice &device) {
  Build out;
  Efw2Steps steps(request, out);
  efile::RunBuild({QStringLiteral("W-2"), QStringLiteral("Create W-2 File"), QStringLiteral("The W-2 e-file could not be built: ")},
                  request.payers, steps, device, out);
  if (!out.status.ok()) out.wageRecords = 0;
  return out;
}

}  // namespace efw2
