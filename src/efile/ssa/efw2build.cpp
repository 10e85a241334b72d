#include "efile/ssa/efw2build.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

#include "data/dbobj.h"
#include "data/richconst_text.h"
#include "efile/defaultrows.h"
#include "efile/recordline.h"
#include "efile/recordtext.h"
#include "efile/recordlayout.h"
#include "efile/servicesettings.h"
#include "efile/staging.h"
#include "efile/ssa/efw2rules.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/transaction.h"

namespace efw2 {

namespace {

using efile::Values;
const QString kYear = QStringLiteral("2014");
const QString kAgency = QStringLiteral("SSA");

// A refusal that ends the build; the transaction undoes what it staged.
using Refusal = efile::Refused;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString upper(const QString &s) { return s.toUpper(); }
// Stored text as the user typed it.
QString typed(const QString &s) { return richconst::RestoreQuotes(s).trimmed(); }

const formtable::Entry &w2Form() {
  static const formtable::Entry *form = formtable::DataEntry(QStringLiteral("W2"));
  return *form;
}

// The W-3's third-party sick pay mark, which sets the employer record's
// third-party indicator.
QString ThirdPartyColumn() {
  for (const formtable::Box &b : formtable::Find(QStringLiteral("W3"))->boxes)
    if (b.efw2 == QLatin1String("Third_Party_Indicator")) return b.column;
  return {};
}

QString boxCaption(const QString &column) {
  const formtable::Box *box = w2Form().BoxOf(column);
  return box ? box->caption : column;
}

// Whom a message is about.
struct Subject {
  QString payer;
  QString recipient;  // empty for the payer's own fields
};

QString about(const Subject &s) {
  return s.recipient.isEmpty() ? QStringLiteral("payer %1").arg(s.payer)
                               : QStringLiteral("the W-2 of %1 (payer %2)").arg(s.recipient, s.payer);
}

QString cents(const QString &stored, int width, const Subject &who, const QString &column) {
  const Cents c = AmountToCents(stored, width);
  switch (c.issue) {
    case Cents::None: return c.digits;
    case Cents::Negative:
      throw Refusal{QStringLiteral("Box \"%1\" of %2 holds a negative amount; negative amounts cannot be e-filed.")
                        .arg(boxCaption(column), about(who))};
    case Cents::NotNumber:
      throw Refusal{QStringLiteral("Box \"%1\" of %2 does not hold an amount.").arg(boxCaption(column), about(who))};
    case Cents::TooWide: break;
  }
  throw Refusal{QStringLiteral("The amount in box \"%1\" of %2 is too large for the e-file record.")
                    .arg(boxCaption(column), about(who))};
}

// Checks a text value against its record field before anything is staged:
// printable ASCII (accents taken off) at most the field's width.
QString fit(const efile::RecordPair &pair, const QString &field, const QString &text, const Subject &who,
            const QString &what) {
  const std::optional<QString> ascii = efile::PrintableAscii(text);
  if (!ascii)
    throw Refusal{QStringLiteral("%1 of %2 holds \"%3\", which the e-file text cannot carry.")
                      .arg(what, about(who), efile::FirstUnprintable(text))};
  const QString &value = *ascii;
  const efile::Field *f = pair.field(field);
  if (f && value.size() > f->twinWidth)
    throw Refusal{QStringLiteral("%1 of %2 is longer than the %3 characters the e-file record holds.")
                      .arg(what, about(who))
                      .arg(f->twinWidth)};
  return value;
}

struct Payer {
  qint64 id = 0;
  QString name;
  std::unique_ptr<sql::Cursor> company, w3;
};

// Stages a record: its work row (keys, tax year, agency) and its twin row
// (the record's fields and the keys). The line is checked here, so no
// staged record can make a malformed line.
void stage(const efile::RecordPair &pair, const Values &values, const Values &keys, const Subject &who) {
  const efile::LineResult line = efile::RecordLine(pair, values);
  if (!line.tooWide.isEmpty())
    throw Refusal{QStringLiteral("The %1 field of %2 is longer than the e-file record holds.")
                      .arg(line.tooWide, about(who))};
  if (!line.unprintable.isEmpty())
    throw Refusal{QStringLiteral("The %1 field of %2 holds \"%3\", which the e-file text cannot carry.")
                      .arg(line.unprintable, about(who), efile::FirstUnprintable(values.value(line.unprintable)))};
  efile::StageWork(pair, values, {{QStringLiteral("Tax_Year"), kYear}, {QStringLiteral("Agency"), kAgency}}, keys);
  efile::StageTwin(pair, values, keys);
}

const efile::RecordPair &pairOf(const char *kind) {
  return *efile::FindPair(QStringLiteral("SSA_") + QString::fromLatin1(kind));
}

void emptyStaging() {
  for (const auto &pair : efile::RecordPairs()) {
    if (pair.agency != efile::Agency::SSA) continue;
    if (pair.work != QLatin1String("SSA_RA")) db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(pair.work));
    db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(pair.twin));
  }
}

void checkService() {
  const QString ein = efile::ServiceSettingValue(efile::ServiceValue::EIN);
  const QString pin = efile::ServiceSettingValue(efile::ServiceValue::PIN);
  static const QRegularExpression nine(QStringLiteral("^\\d{9}$")), eight(QStringLiteral("^\\d{8}$"));
  if (!nine.match(ein).hasMatch())
    throw Refusal{QStringLiteral("The e-file service's EIN is not set (nine digits); the W-2 file cannot be made. "
                                 "Set %1.").arg(efile::WhereToSet(efile::ServiceValue::EIN))};
  if (!eight.match(pin).hasMatch())
    throw Refusal{QStringLiteral("The e-file service's PIN is not set (eight digits); the W-2 file cannot be made. "
                                 "Set %1.").arg(efile::WhereToSet(efile::ServiceValue::PIN))};
}

Values employerRecord(const Payer &p) {
  const efile::RecordPair &re = pairOf("RE");
  const Subject who{p.name, {}};
  auto c = [&](const char *col) { return typed(p.company->text(QString::fromLatin1(col))); };
  auto w = [&](const QString &col) { return p.w3->text(col); };
  const Zip zip = EmployerZip(c("Zip"));
  QString other = richconst::StripAddressChars(w(QStringLiteral("OTHER_EIN")));
  if (other.trimmed().isEmpty()) other = blanks(9);
  Values v;
  v[QStringLiteral("Rec_Identifier")] = QStringLiteral("RE");
  v[QStringLiteral("Tax_Year")] = kYear;
  v[QStringLiteral("Agent_Code")] = blanks(1);
  v[QStringLiteral("Employer_EIN")] = fit(re, QStringLiteral("Employer_EIN"),
                                          richconst::StripAddressChars(w(QStringLiteral("E_FEDID"))), who,
                                          QStringLiteral("The EIN"));
  v[QStringLiteral("Agent_EIN")] = blanks(9);
  v[QStringLiteral("Final_Indicator")] = QStringLiteral("0");
  v[QStringLiteral("Establishment_Number")] =
      fit(re, QStringLiteral("Establishment_Number"), upper(typed(w(QStringLiteral("ESTAB_NUM")))), who,
          QStringLiteral("The establishment number"));
  v[QStringLiteral("Other_EIN")] = fit(re, QStringLiteral("Other_EIN"), other, who, QStringLiteral("The other EIN"));
  v[QStringLiteral("Employer_Name")] =
      fit(re, QStringLiteral("Employer_Name"),
          upper(efile::JoinLines({c("Name"), c("Name2")})), who, QStringLiteral("The name"));
  v[QStringLiteral("Employer_Loc_Addr")] =
      fit(re, QStringLiteral("Employer_Loc_Addr"), upper(c("Address2")), who, QStringLiteral("The address line 2"));
  v[QStringLiteral("Employer_Delivery_Addr")] =
      fit(re, QStringLiteral("Employer_Delivery_Addr"), upper(c("Address1")), who, QStringLiteral("The address"));
  v[QStringLiteral("Employer_City")] = fit(re, QStringLiteral("Employer_City"), upper(c("City")), who,
                                           QStringLiteral("The city"));
  v[QStringLiteral("Employer_State")] = fit(re, QStringLiteral("Employer_State"), upper(c("State")), who,
                                            QStringLiteral("The state"));
  v[QStringLiteral("Employer_Zip")] = zip.zip;
  v[QStringLiteral("Employer_Zip_Ext")] = zip.ext;
  auto box = [&](const QString &col) { return w(col); };
  v[QStringLiteral("Employer_Kind")] = EmployerKind(box);
  v[QStringLiteral("Employment_Code")] = EmploymentCode(box);
  v[QStringLiteral("Tax_Code")] = blanks(1);
  v[QStringLiteral("Third_Party_Indicator")] =
      w(ThirdPartyColumn()) == QLatin1String("X") ? QStringLiteral("1") : QStringLiteral("0");
  v[QStringLiteral("ContactName")] = fit(re, QStringLiteral("ContactName"), c("CONTACTNAME"), who,
                                         QStringLiteral("The contact name"));
  v[QStringLiteral("ContactPhone")] = fit(re, QStringLiteral("ContactPhone"), richconst::StripAddressChars(c("Telephone")),
                                          who, QStringLiteral("The telephone number"));
  v[QStringLiteral("ContactFax")] = fit(re, QStringLiteral("ContactFax"), richconst::StripAddressChars(c("Fax")), who,
                                        QStringLiteral("The fax number"));
  v[QStringLiteral("ContactEmail")] = fit(re, QStringLiteral("ContactEmail"), c("Email"), who,
                                          QStringLiteral("The e-mail address"));
  return v;
}

// Reads a W-2 column (null as empty).
struct W2Row {
  const sql::Cursor &c;
  QString operator()(const char *col) const { return c.text(QString::fromLatin1(col)); }
  QString operator()(const QString &col) const { return c.text(col); }
};

QString mark(const QString &v) { return v == QLatin1String("X") ? QStringLiteral("1") : QStringLiteral("0"); }

// Whether an amount is above zero; a text that is no amount (or a negative
// one) refuses the build rather than reading as zero.
bool positive(const QString &stored, const Subject &who, const QString &column) {
  return cents(stored, 20, who, column).toLongLong() > 0;
}

struct Employee {
  Values rw, ro;
  QList<Values> rs;
  bool hasRo = false;
};

// The state codes are those of the W-2's state lines, in order.
Employee employeeRecords(const sql::Cursor &row, const Subject &who, const QStringList &stateCodes) {
  const efile::RecordPair &rwp = pairOf("RW");
  const W2Row w{row};
  auto text = [&](const char *field, const QString &value, const char *column) {
    return fit(rwp, QString::fromLatin1(field), value, who,
               QStringLiteral("Box \"%1\"").arg(boxCaption(QString::fromLatin1(column))));
  };
  auto amt = [&](const QString &column, int width = 11) { return cents(w(column), width, who, column); };
  Employee e;
  Values &v = e.rw;
  const Zip zip = EmployeeZip(w("ZIP"));
  const QString zero = QStringLiteral("0");
  v[QStringLiteral("Rec_Identifier")] = QStringLiteral("RW");
  v[QStringLiteral("SSN")] = RecordSsn(w("EE_SSN"));
  if (v[QStringLiteral("SSN")].size() != 9)
    throw Refusal{QStringLiteral("The SSN of %1 is not nine digits.").arg(about(who))};
  v[QStringLiteral("Employee_FName")] = text("Employee_FName", upper(CleanName(w("EE_FNAME"), true)), "EE_FNAME");
  v[QStringLiteral("Employee_MI")] = text("Employee_MI", CleanName(w("EE_MNAME"), false), "EE_MNAME");
  v[QStringLiteral("Employee_LName")] = text("Employee_LName", upper(CleanName(w("EE_LNAME"), true)), "EE_LNAME");
  v[QStringLiteral("Employee_Suffix")] = blanks(4);
  v[QStringLiteral("Employee_Loc_Addr")] = text("Employee_Loc_Addr", upper(typed(w("EE_ADDR2"))), "EE_ADDR2");
  v[QStringLiteral("Employee_Delivery_Addr")] =
      text("Employee_Delivery_Addr", upper(typed(w("EE_ADDR1"))), "EE_ADDR1");
  v[QStringLiteral("Employee_City")] = fit(rwp, QStringLiteral("Employee_City"), upper(typed(w("CITY"))), who,
                                           QStringLiteral("The city"));
  v[QStringLiteral("Employee_State")] = fit(rwp, QStringLiteral("Employee_State"), upper(typed(w("STATE"))), who,
                                            QStringLiteral("The state"));
  v[QStringLiteral("Employee_Zip")] = zip.zip;
  v[QStringLiteral("Employee_Zip_Ext")] = zip.ext;
  const QString country = upper(typed(w("COUNTRYCODE")));
  if (!country.isEmpty()) {
    v[QStringLiteral("Employee_Province")] = fit(rwp, QStringLiteral("Employee_Province"), upper(typed(w("PROVINCE"))),
                                                 who, QStringLiteral("The province"));
    v[QStringLiteral("Employee_Postal")] = fit(rwp, QStringLiteral("Employee_Postal"),
                                               upper(typed(w("POSTALCODE"))), who, QStringLiteral("The postal code"));
    v[QStringLiteral("Employee_Country")] = fit(rwp, QStringLiteral("Employee_Country"), country, who,
                                                QStringLiteral("The country code"));
  } else if (!zip.zip.trimmed().isEmpty()) {
    v[QStringLiteral("Employee_Country")] = QStringLiteral("US");
  }
  // The amounts of the wage record, where the W-2's box rows place them.
  for (const formtable::Box &b : w2Form().boxes)
    if (!b.efw2.isEmpty() && rwp.field(b.efw2)) v[b.efw2] = amt(b.column);
  // The amounts by box 12 code travel in the print fields behind the record;
  // the record's own per-code fields hold zeros.
  for (const char *f : {"Section_401", "Section_403", "Section_408", "Section_457", "Section_501", "Health_Savings",
                        "Plan_Not_Section_457", "NonTax_CombatPay", "Life_Insurance", "Stock_Options", "Section_409A",
                        "Roth_401", "Roth_403", "Employer_Sponsored"})
    v[QString::fromLatin1(f)] = cents(zero, 11, who, QString());
  v[QStringLiteral("Statutory_Indicator")] = mark(w("STAT_EE"));
  v[QStringLiteral("Retirement_Indicator")] = mark(w("RET_PLN"));
  v[QStringLiteral("Third_Party_Indicator")] = mark(w("SICKPAY"));
  v[QStringLiteral("ControlNumber")] = text("ControlNumber", typed(w("CONTR_NO")), "CONTR_NO");
  v[QStringLiteral("Box12aCode")] = text("Box12aCode", upper(w("BX13_COD1").trimmed()), "BX13_COD1");
  v[QStringLiteral("Box12bCode")] = text("Box12bCode", upper(w("BX13_COD2").trimmed()), "BX13_COD2");
  v[QStringLiteral("Box12cCode")] = text("Box12cCode", upper(w("BX13_COD3").trimmed()), "BX13_COD3");
  v[QStringLiteral("Box12dCode")] = text("Box12dCode", upper(w("BX13_COD4").trimmed()), "BX13_COD4");
  v[QStringLiteral("Box14Line1")] = text("Box14Line1", upper(typed(w("OTH_LN1"))), "OTH_LN1");
  v[QStringLiteral("Box14Line2")] = text("Box14Line2", typed(w("OTH_LN2")), "OTH_LN2");
  v[QStringLiteral("Box14Line3")] = text("Box14Line3", upper(typed(w("OTH_LN3"))), "OTH_LN3");
  v[QStringLiteral("Box15StateName")] = text("Box15StateName", upper(typed(w("STATE_LN1"))), "STATE_LN1");
  v[QStringLiteral("Box15StateID")] = text("Box15StateID", typed(w("E_ID_LN1")), "E_ID_LN1");
  v[QStringLiteral("Box20LocalName")] = text("Box20LocalName", typed(w("LOC_LN1")), "LOC_LN1");

  // The optional record (allocated tips), written when one of its amounts
  // is above zero.
  const efile::RecordPair &rop = pairOf("RO");
  auto inRo = [&](const formtable::Box &b) { return !b.efw2.isEmpty() && !rwp.field(b.efw2) && rop.field(b.efw2); };
  for (const formtable::Box &b : w2Form().boxes)
    if (inRo(b) && positive(w(b.column), who, b.column)) e.hasRo = true;
  if (e.hasRo) {
    e.ro[QStringLiteral("Rec_Identifier")] = QStringLiteral("RO");
    for (const formtable::Box &b : w2Form().boxes)
      if (inRo(b)) e.ro[b.efw2] = amt(b.column);
  }

  // A state record for each state line with a state or local amount.
  const efile::RecordPair &rsp = pairOf("RS");
  const std::vector<formtable::StateLine> &lines = w2Form().stateLines;
  for (int line = 1; line <= int(lines.size()); ++line) {
    std::vector<const formtable::Box *> amounts;
    for (const formtable::Box &b : w2Form().boxes)
      if (b.stateLine == line && !b.efw2State.isEmpty()) amounts.push_back(&b);
    if (std::none_of(amounts.begin(), amounts.end(),
                     [&](const formtable::Box *b) { return positive(w(b->column), who, b->column); }))
      continue;
    Values s;
    for (const char *f : {"SSN", "Employee_FName", "Employee_MI", "Employee_LName", "Employee_Suffix",
                          "Employee_Loc_Addr", "Employee_Delivery_Addr", "Employee_City", "Employee_State",
                          "Employee_Zip", "Employee_Zip_Ext"})
      s[QString::fromLatin1(f)] = v.value(QString::fromLatin1(f));
    s[QStringLiteral("Rec_Identifier")] = QStringLiteral("RS");
    const formtable::StateLine &l = lines[line - 1];
    s[QStringLiteral("State_Code1")] = s[QStringLiteral("State_Code2")] =
        fit(rsp, QStringLiteral("State_Code1"), stateCodes.value(line - 1), who,
            QStringLiteral("Box \"%1\"").arg(boxCaption(l.state)));
    s[QStringLiteral("Quarterly_Wages")] = s[QStringLiteral("Quarterly_Tax")] = blanks(11);
    s[QStringLiteral("Weeks_Worked")] = WeeksWorked(QString());
    s[QStringLiteral("State_Account_Number")] =
        fit(rsp, QStringLiteral("State_Account_Number"), upper(typed(w(l.id))), who,
            QStringLiteral("Box \"%1\"").arg(boxCaption(l.id)));
    for (const formtable::Box *b : amounts) s[b->efw2State] = amt(b->column);
    e.rs << s;
  }
  return e;
}

QString stateCode(const QString &state) {
  const QString letters = upper(typed(state));
  if (letters.isEmpty()) return blanks(2);
  const QVariant code =
      db().Connection().scalar(QStringLiteral("SELECT StateCode FROM SSA_Postal WHERE State = ?"), {letters});
  return code.isNull() ? letters : code.toString();
}

// The totals of a payer's records: the sum of each amount field, in cents.
void addTo(QMap<QString, qint64> &sums, const Values &v, const QStringList &fields) {
  for (const auto &f : fields) sums[f] += v.value(f).trimmed().toLongLong();
}

QString total(qint64 value, int width, const Subject &who) {
  const QString digits = QString::number(value);
  if (digits.size() > width)
    throw Refusal{QStringLiteral("A total of %1 is too large for the e-file record.").arg(about(who))};
  return digits.rightJustified(width, QLatin1Char('0'));
}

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

}  // namespace

const QStringList &StepCaptions() {
  static const QStringList captions{QStringLiteral("Create Record RE"), QStringLiteral("Create Record RW/RO/RS"),
                                    QStringLiteral("Create Record RT/RU"), QStringLiteral("Create Record RF"),
                                    QStringLiteral("Create W-2 File...")};
  return captions;
}

Build BuildEfw2(const Request &request) {
  Build out;
  try {
    sql::Transaction tx(db().Connection());
    checkService();
    emptyStaging();
    QString text;
    auto append = [&](const efile::RecordPair &pair, const Values &values) {
      text += efile::FullLine(pair, values) + efile::kLineEnd;
    };
    // RA: the service's submitter row, from the current settings.
    append(pairOf("RA"), efile::DefaultRowValues(pairOf("RA")));

    const QStringList rwSums{"Wages_Tips", "Fed_Tax_Withheld", "Soc_Sec_Wages", "Soc_Sec_Tax", "Med_Wages",
                             "Med_Tax_Withheld", "Soc_Sec_Tips", "Dependent_Care", "Section_401", "Section_403",
                             "Section_408", "Section_457", "Section_501", "Plan_Section_457", "Plan_Not_Section_457",
                             "Life_Insurance", "Health_Savings", "NonTax_CombatPay", "Stock_Options", "Section_409A",
                             "Roth_401", "Roth_403", "Employer_Sponsored"};
    for (const qint64 payerId : request.payers) {
      Payer p;
      p.id = payerId;
      p.company = db().Connection().query(QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = ?"), {payerId});
      if (p.company->eof()) {
        out.notices << QStringLiteral("Payer %1 does not exist; it was left out.").arg(payerId);
        continue;
      }
      p.name = typed(p.company->text(QStringLiteral("Name")));
      // The e-file W-3 row serves when the payer has both.
      p.w3 = db().Connection().query(
          QStringLiteral("SELECT * FROM W3 WHERE COMPFEDID = ? ORDER BY CASE WHEN FILING = 'E' THEN 0 ELSE 1 END"),
          {payerId});
      if (p.w3->eof()) {
        out.notices << QStringLiteral("%1 has no W-3; its W-2s were left out.").arg(p.name);
        continue;
      }
      QString select = QStringLiteral(
          "SELECT W2.*, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PROVINCE, PERSON.POSTALCODE, "
          "PERSON.COUNTRYCODE FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
          "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = ? AND PERSON.W2 = -1 AND W2.YEAR = 'X' AND "
          "W2.EFILE = 'N' AND UPPER(COALESCE(W2.VOID, '')) <> 'X'");
      sql::Params params{payerId};
      if (!request.returns.isEmpty()) {
        QStringList one;
        for (const auto &r : request.returns) {
          one << QStringLiteral("(W2.PERSID = ? AND W2.ID_CLIENT = ?)");
          params << r.persId << r.idClient;
        }
        select += QStringLiteral(" AND (") + one.join(QStringLiteral(" OR ")) + QLatin1Char(')');
      }
      select += QStringLiteral(" ORDER BY W2.EE_SSN, W2.ID_CLIENT");
      auto rows = db().Connection().query(select, params);
      if (rows->eof()) {
        out.notices << QStringLiteral("%1 has no W-2 to e-file.").arg(p.name);
        continue;
      }
      const Values re = employerRecord(p);
      const Values payerKey{{QStringLiteral("CompanyID"), QString::number(payerId)}};
      stage(pairOf("RE"), re, payerKey, {p.name, {}});
      QString block;
      QMap<QString, qint64> rw, ro;
      int rwCount = 0, roCount = 0;
      for (; !rows->eof(); rows->moveNext()) {
        const Subject who{p.name, typed(rows->text(QStringLiteral("EE_FNAME")) + QLatin1Char(' ') +
                                        rows->text(QStringLiteral("EE_LNAME")))};
        QStringList stateCodes;
        for (const formtable::StateLine &l : w2Form().stateLines) stateCodes << stateCode(rows->text(l.state));
        const Employee e = employeeRecords(*rows, who, stateCodes);
        const Values keys{{QStringLiteral("CompanyID"), QString::number(payerId)},
                          {QStringLiteral("PersID"), rows->text(QStringLiteral("PERSID"))},
                          {QStringLiteral("ID_CLIENT"), rows->text(QStringLiteral("ID_CLIENT"))}};
        stage(pairOf("RW"), e.rw, keys, who);
        ++rwCount;
        addTo(rw, e.rw, rwSums);
        if (e.hasRo) {
          stage(pairOf("RO"), e.ro, keys, who);
          ++roCount;
          ro[QStringLiteral("Allocated_Tips")] += e.ro.value(QStringLiteral("Allocated_Tips")).toLongLong();
        }
        for (const auto &s : e.rs) stage(pairOf("RS"), s, keys, who);
      }
      const Subject payerWho{p.name, {}};
      Values rt{{QStringLiteral("Rec_Identifier"), QStringLiteral("RT")},
                {QStringLiteral("Total_RW"), total(rwCount, 7, payerWho)}};
      for (const auto &f : rwSums) {
        const QString field = f == QLatin1String("Soc_Sec_Tax") ? QStringLiteral("Soc_Sec_Tax_Withheld") : f;
        rt[field] = total(rw.value(f), 15, payerWho);
      }
      rt[QStringLiteral("Third_Party_Tax")] = cents(p.w3->text(QStringLiteral("SICKPAYTX")), 15, payerWho,
                                                    QStringLiteral("SICKPAYTX"));
      stage(pairOf("RT"), rt, payerKey, payerWho);
      if (roCount > 0) {
        const Values ru{{QStringLiteral("Rec_Identifier"), QStringLiteral("RU")},
                        {QStringLiteral("Total_RO"), total(roCount, 7, payerWho)},
                        {QStringLiteral("Allocated_Tips"), total(ro.value(QStringLiteral("Allocated_Tips")), 15, payerWho)}};
        stage(pairOf("RU"), ru, payerKey, payerWho);
      }
      const Values rf{{QStringLiteral("Rec_Identifier"), QStringLiteral("RF")},
                      {QStringLiteral("Total_RW"), total(rwCount, 9, payerWho)}};
      stage(pairOf("RF"), rf, payerKey, payerWho);
      out.payersBuilt << payerId;
    }
    if (out.payersBuilt.isEmpty()) {
      out.status = result::Result::Refusal(out.notices.isEmpty() ? QStringLiteral("There is no W-2 to e-file.")
                                                                 : out.notices.join(QLatin1Char('\n')));
      return out;
    }
    // The text, from the twins: each payer's block, then one final record
    // counting the wage records actually written. Each kind of record is
    // read once, in staging order, and each wage record is followed by its
    // optional and state records.
    const QStringList payerKey{QStringLiteral("CompanyID")};
    const QStringList returnKeys{QStringLiteral("CompanyID"), QStringLiteral("PersID"), QStringLiteral("ID_CLIENT")};
    auto byKey = [&](std::initializer_list<const char *> kinds, const QStringList &keys) {
      QHash<QString, QStringList> out;
      for (const char *kind : kinds)
        for (const auto &l : efile::KeyedTwinLines(pairOf(kind), keys, QStringLiteral("1 = 1"), {})) out[l.key] << l.line;
      return out;
    };
    const QHash<QString, QStringList> employer = byKey({"RE"}, payerKey), totals = byKey({"RT", "RU"}, payerKey),
                                      following = byKey({"RO", "RS"}, returnKeys);
    QHash<QString, QList<efile::KeyedLine>> wages;
    for (const auto &l : efile::KeyedTwinLines(pairOf("RW"), returnKeys, QStringLiteral("1 = 1"), {}))
      wages[l.key.section(QLatin1Char('|'), 0, 0)] << l;
    for (const qint64 payerId : out.payersBuilt) {
      const QString payer = QString::number(payerId);
      for (const auto &l : employer.value(payer)) text += l + efile::kLineEnd;
      for (const auto &rw : wages.value(payer)) {
        text += rw.line + efile::kLineEnd;
        ++out.wageRecords;
        for (const auto &l : following.value(rw.key)) text += l + efile::kLineEnd;
      }
      for (const auto &l : totals.value(payer)) text += l + efile::kLineEnd;
    }
    append(pairOf("RF"), {{QStringLiteral("Rec_Identifier"), QStringLiteral("RF")},
                          {QStringLiteral("Total_RW"), total(out.wageRecords, 9, {})}});
    tx.commit();
    out.text = text;
    out.status = result::Result::Done();
  } catch (const Refusal &r) {
    out = Build{};
    out.status = result::Result::Refusal(r.message);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Create W-2 File"));
    out = Build{};
    out.status = result::Result::Refusal(QStringLiteral("The W-2 e-file could not be built: ") + e.text());
  }
  forgetPin();
  return out;
}

}  // namespace efw2
