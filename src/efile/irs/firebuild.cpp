#include "efile/irs/firebuild.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "data/dbobj.h"
#include "data/richconst_text.h"
#include "efile/irs/fireforms.h"
#include "efile/irs/firerecords.h"
#include "efile/irs/firerules.h"
#include "efile/recordline.h"
#include "efile/servicesettings.h"
#include "efile/staging.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "forms/table/table.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/transaction.h"

namespace irs {

namespace {

using efile::Refused;
using efile::Values;

const QString kYear = QStringLiteral("2014");
const QString kAgency = QStringLiteral("IRS");
const QString kMark = QStringLiteral("OO");  // the row mark of a run's work rows

const efile::RecordPair &pairOf(const QString &kind) { return *efile::FindPair(QStringLiteral("IRS_") + kind); }

QString number(qint64 n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

// Stored text as the user typed it.
QString typed(const QString &s) { return richconst::RestoreQuotes(s).trimmed(); }

// The amount fields of a record, in record order.
QStringList amountFields(const efile::RecordPair &pair) {
  QStringList out;
  for (const auto &f : pair.recordFields())
    if (f.fill == efile::Fill::Amount) out << f.name;
  return out;
}

// Stages a record: the work row keeps decimal amounts, its twin the whole
// cents of the record.
QString stage(const efile::RecordPair &pair, const Values &record, Values work, const Values &keys) {
  static QHash<const efile::RecordPair *, QStringList> amounts;
  if (!amounts.contains(&pair)) amounts.insert(&pair, amountFields(pair));
  for (const auto &f : amounts.value(&pair))
    if (const auto it = record.constFind(f); it != record.cend()) work[f] = DecimalOf(*it);
  efile::StageWork(pair, record, work, keys);
  return efile::StageTwin(pair, record, keys);
}

void emptyStaging(const FireForm &form) {
  QStringList tables{QStringLiteral("Efile_IRS_T")};
  for (const char *kind : {"A", "C", "K", "F"}) tables << pairOf(QString::fromLatin1(kind)).work << pairOf(QString::fromLatin1(kind)).twin;
  for (const auto &t : efile::PayeeTables(form.code)) {
    if (!db().TableExists(t)) efile::CreateRecordTable(t);
    tables << t;
  }
  for (const auto &t : tables) db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(t));
}

// The transmitter row the e-file set-up wrote from the service's settings.
Values transmitter() {
  const efile::RecordPair &t = pairOf(QStringLiteral("T"));
  if (!db().TableExists(t.work))
    throw Refused{QStringLiteral("The e-file tables are not set up; open the e-file screen to set them up.")};
  auto c = db().Connection().query(QStringLiteral("SELECT * FROM IRS_T WHERE Pay_Year = ?"), {kYear});
  if (c->eof()) throw Refused{QStringLiteral("The transmitter record is missing; open the e-file screen to set it up.")};
  Values v;
  for (const auto &f : t.recordFields()) v[f.name] = c->text(f.name);
  static const QRegularExpression nine(QStringLiteral("^\\d{9}$")), tcc(QStringLiteral("^[0-9A-Z]{5}$"));
  if (!nine.match(v.value(QStringLiteral("Trans_TIN"))).hasMatch())
    throw Refused{QStringLiteral("The e-file service's EIN is not set (nine digits); the IRS file cannot be made. "
                                 "Set %1.").arg(efile::WhereToSet(efile::ServiceValue::EIN))};
  if (!tcc.match(v.value(QStringLiteral("TCC")).toUpper()).hasMatch())
    throw Refused{QStringLiteral("The e-file service's TCC is not set (five characters); the IRS file cannot be made. "
                                 "Set %1.").arg(efile::WhereToSet(efile::ServiceValue::TCC))};
  return v;
}

PostalCodes postalCodes() {
  PostalCodes out;
  auto c = db().Connection().query(QStringLiteral("SELECT State, StateCode FROM IRS_Postal"));
  for (; !c->eof(); c->moveNext()) out.insert(c->value(0).toString().trimmed().toUpper(), c->value(1).toString());
  return out;
}

// The return columns a payee record reads.
QStringList returnColumns(const FormFacts &facts) {
  const QString p = facts.type.payeePrefix();
  QStringList out{QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"), facts.type.tinColumn,
                  p + QStringLiteral("FNAME"), p + QStringLiteral("MNAME"), p + QStringLiteral("LNAME"),
                  p + QStringLiteral("NAME2"), facts.type.street(), QStringLiteral("ACCT_NO")};
  for (const auto &a : facts.form.amounts) out << a.column;
  for (const auto &c : {facts.form.stateColumn, facts.form.stateTaxColumn, facts.form.localTaxColumn})
    if (!c.isEmpty()) out << c;
  out << facts.form.ownColumns;
  out.removeDuplicates();
  for (auto &c : out) c = QStringLiteral("r.") + c;
  return out;
}

std::unique_ptr<sql::Cursor> returnsOf(const FormFacts &facts, qint64 payer, const QList<ReturnKey> &only) {
  // Finished returns of payees flagged for the form, neither corrected nor
  // voided, not yet e-filed.
  QString select = QStringLiteral(
                       "SELECT %1, p.CITY AS PERSON_CITY, p.STATE AS PERSON_STATE, p.ZIP AS PERSON_ZIP, "
                       "p.PROVINCE AS PERSON_PROVINCE, p.POSTALCODE AS PERSON_POSTALCODE, "
                       "p.COUNTRYCODE AS PERSON_COUNTRYCODE FROM %2 r INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID "
                       "AND p.PersID = r.PERSID WHERE r.COMPFEDID = ? AND p.%3 = -1 AND r.FINISHED = -1 AND "
                       "COALESCE(r.CORRECTED, '') = '' AND UPPER(COALESCE(r.VOID, '')) <> 'X' AND r.EFILE = 'N'")
                       .arg(returnColumns(facts).join(QStringLiteral(", ")), facts.type.table(), facts.type.switchColumn());
  sql::Params params{payer};
  if (!only.isEmpty()) {
    QStringList one;
    for (const auto &r : only) {
      one << QStringLiteral("(r.PERSID = ? AND r.ID_CLIENT = ?)");
      params << r.persId << r.idClient;
    }
    select += QStringLiteral(" AND (") + one.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  }
  return db().Connection().query(select, params);
}

struct Payee {
  Values record;
  qint64 persId = 0;
  QString idClient;
  QString tin;  // the order of the records: TIN, then return number
};

// The sums of a group of payee records: count and amounts in cents.
struct Totals {
  int payees = 0;
  QMap<QString, qint64> cents;
  void add(const Values &b, const QStringList &fields) {
    ++payees;
    for (const auto &f : fields) cents[f] += b.value(f).toLongLong();
  }
};

QString total(qint64 cents, int width, const QString &payerName) {
  const QString digits = cents < 0 ? QLatin1Char('-') + number(-cents, width - 1) : number(cents, width);
  if (digits.size() > width)
    throw Refused{QStringLiteral("A total of payer %1 is too large for the e-file record.").arg(payerName)};
  return digits;
}

// An end-of-payer (C) or state-totals (K) record of these totals.
Values totalsRecord(const char *kind, const Totals &t, const QString &payerName) {
  Values v{{QStringLiteral("Rec_Type"), QString::fromLatin1(kind)}, {QStringLiteral("Payee_Count"), number(t.payees, 8)}};
  static const QStringList payeeAmounts{"Amount1",  "Amount2",  "Amount3",  "Amount4",  "Amount5",  "Amount6",
                                        "Amount7",  "Amount8",  "Amount9",  "Amount_A", "Amount_B", "Amount_C",
                                        "Amount_D", "Amount_E", "Amount_F", "Amount_G"};
  for (const auto &a : payeeAmounts)
    v[QStringLiteral("Control_Total") + a.mid(6)] = total(t.cents.value(a), 18, payerName);
  if (QLatin1String(kind) == QLatin1String("K")) {
    v[QStringLiteral("State_Tax_Withheld")] = total(t.cents.value(QStringLiteral("State_Tax_Withheld")), 18, payerName);
    v[QStringLiteral("Local_Tax_Withheld")] = total(t.cents.value(QStringLiteral("Local_Tax_Withheld")), 18, payerName);
  }
  return v;
}

}  // namespace

const QStringList &StepCaptions() {
  static const QStringList captions{QStringLiteral("Create Record A"), QStringLiteral("Create Record B"),
                                    QStringLiteral("Create Record C"), QStringLiteral("Create Record K"),
                                    QStringLiteral("Create Record F"), QStringLiteral("Create Electronic File...")};
  return captions;
}

Build BuildFire(const Request &request) {
  Build out;
  const FireForm *form = FindFireForm(request.form);
  const formtable::Entry *type = formtable::Find(form ? form->code : QString());
  if (!form || !type) {
    out.status = result::Result::Refusal(QStringLiteral("Form %1 cannot be e-filed with the IRS.").arg(request.form));
    return out;
  }
  efile::ProblemScope problems;
  // Every problem found so far, and the one that ended the build, in one list.
  const auto refusedWith = [&](const QString &message) {
    out = Build{};
    out.problems = problems.problems();
    if (!out.problems.isEmpty() && !message.isEmpty())
      out.problems << efile::Problem{{}, {}, {}, {}, message, message};
    out.status = result::Result::Refusal(out.problems.isEmpty() ? message : efile::Sentences(out.problems));
  };
  try {
    sql::Transaction tx(db().Connection());
    Values t = transmitter();
    emptyStaging(*form);
    const PostalCodes postal = postalCodes();
    const FormFacts facts(*form);
    const efile::RecordPair &bPair = facts.pair;
    const QStringList sums = amountFields(bPair);
    const Values runMarks{{QStringLiteral("Pay_Year"), kYear}, {QStringLiteral("Agency"), kAgency},
                          {QStringLiteral("CRLF"), kMark}};
    Values typeMarks = runMarks;
    typeMarks[QStringLiteral("Return_Type")] = form->returnType;
    QStringList lines;  // the payers' blocks, in the order of the file
    int sequence = 1;   // the transmitter record is the first
    for (const qint64 payerId : request.payers) {
      auto company = db().Connection().query(QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = ?"), {payerId});
      if (company->eof()) {
        out.notices << QStringLiteral("Payer %1 does not exist; it was left out.").arg(payerId);
        continue;
      }
      const QString payerName = typed(company->text(QStringLiteral("Name")));
      auto rows = returnsOf(facts, payerId, request.returns);
      if (rows->eof()) {
        out.notices << QStringLiteral("%1 has no %2 to e-file.").arg(payerName, type->displayName);
        continue;
      }
      Values a = PayerRecord(*form, *company, payerName);
      const QHash<QString, int> columns = ColumnPositions(*rows);
      QList<Payee> payees;
      payees.reserve(rows->recordCount());
      for (; !rows->eof(); rows->moveNext()) {
        const ReturnFields fields(facts, *rows, columns, payerName);
        Payee p{PayeeRecord(fields, postal), fields.stored(QStringLiteral("PERSID")).toLongLong(),
                fields.stored(QStringLiteral("ID_CLIENT")), {}};
        p.tin = p.record.value(QStringLiteral("Payee_TIN"));
        payees << p;
      }
      // Payee records go out in the order of payee TIN, then return number.
      std::stable_sort(payees.begin(), payees.end(), [](const Payee &x, const Payee &y) {
        return x.tin != y.tin ? x.tin < y.tin : x.idClient < y.idClient;
      });
      const Values payerKey{{QStringLiteral("CompanyID"), QString::number(payerId)}};
      a[QStringLiteral("Rec_Sequence_Num")] = number(++sequence, 8);
      QStringList block;
      Totals c;
      QMap<QString, Totals> states;
      for (Payee &p : payees) {
        p.record[QStringLiteral("Rec_Sequence_Num")] = number(++sequence, 8);
        c.add(p.record, sums);
        const QString state = p.record.value(QStringLiteral("Fed_State"));
        if (!state.trimmed().isEmpty()) states[state].add(p.record, sums);
        Values keys = payerKey;
        keys[QStringLiteral("PersID")] = QString::number(p.persId);
        keys[QStringLiteral("ID_CLIENT")] = p.idClient;
        block << stage(bPair, p.record, runMarks, keys);
        out.returns << SentReturn{payerId, p.persId, p.idClient};
      }
      Values cRecord = totalsRecord("C", c, payerName);
      cRecord[QStringLiteral("Rec_Sequence_Num")] = number(++sequence, 8);
      block << stage(pairOf(QStringLiteral("C")), cRecord, typeMarks, payerKey);
      // A state-totals record per state code, in the order of the codes.
      for (auto it = states.begin(); it != states.end(); ++it) {
        Values k = totalsRecord("K", it.value(), payerName);
        k[QStringLiteral("Fed_State")] = it.key();
        k[QStringLiteral("Rec_Sequence_Num")] = number(++sequence, 8);
        block << stage(pairOf(QStringLiteral("K")), k, typeMarks, payerKey);
      }
      // A payer whose returns carry a state of the combined program files
      // federal and state together.
      a[QStringLiteral("Fed_State")] = states.isEmpty() ? QStringLiteral(" ") : QStringLiteral("1");
      block.prepend(stage(pairOf(QStringLiteral("A")), a, runMarks, payerKey));
      lines << block;
      // The payer's own end-of-transmission row: its payee count.
      const Values f{{QStringLiteral("Rec_Type"), QStringLiteral("F")},
                     {QStringLiteral("A_Count"), number(1, 8)},
                     {QStringLiteral("Zero_Field"), number(0, 21)},
                     {QStringLiteral("Total_Payees"), number(payees.size(), 8)},
                     {QStringLiteral("Rec_Sequence_Num"), number(sequence + 1, 8)}};
      efile::StageWork(pairOf(QStringLiteral("F")), f, runMarks, payerKey);
      out.payees += int(payees.size());
      out.payersBuilt << payerId;
    }
    // Problems found: nothing is kept (the transaction rolls back).
    if (!problems.problems().isEmpty()) throw Refused{};
    if (out.payersBuilt.isEmpty()) {
      out.status = result::Result::Refusal(
          out.notices.isEmpty() ? QStringLiteral("There is no %1 to e-file.").arg(type->displayName)
                                : out.notices.join(QLatin1Char('\n')));
      out.returns.clear();
      return out;
    }
    // The transmitter and the end of transmission count the records the
    // text actually carries.
    t[QStringLiteral("Payee_Count")] = number(out.payees, 8);
    lines.prepend(efile::StageTwin(pairOf(QStringLiteral("T")), t, {}));
    const Values f{{QStringLiteral("Rec_Type"), QStringLiteral("F")},
                   {QStringLiteral("A_Count"), number(out.payersBuilt.size(), 8)},
                   {QStringLiteral("Zero_Field"), number(0, 21)},
                   {QStringLiteral("Total_Payees"), number(out.payees, 8)},
                   {QStringLiteral("Rec_Sequence_Num"), number(++sequence, 8)}};
    lines << efile::StageTwin(pairOf(QStringLiteral("F")), f, {});
    if (lines.size() != sequence) throw Refused{QStringLiteral("The IRS file does not hold every record that was built.")};
    tx.commit();
    // The text is written once at its full size: a join followed by the
    // last line end would copy the whole file a second time.
    qsizetype size = 0;
    for (const QString &l : std::as_const(lines)) size += l.size() + efile::kLineEnd.size();
    out.text.reserve(size);
    for (const QString &l : std::as_const(lines)) out.text.append(l).append(efile::kLineEnd);
    out.status = result::Result::Done();
  } catch (const Refused &r) {
    refusedWith(r.message);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Create IRS File"));
    refusedWith(QStringLiteral("The IRS e-file could not be built: ") + e.text());
  }
  return out;
}

}  // namespace irs
