#include "efile/irs/firebuild.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "data/keyfaults.h"
#include "data/statements.h"
#include "efile/buildrun.h"
#include "efile/cents.h"
#include "efile/irs/fireforms.h"
#include "efile/irs/firerecords.h"
#include "efile/irs/firerules.h"
#include "efile/recordline.h"
#include "efile/servicesettings.h"
#include "efile/staging.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "efile/textout.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"
#include "forms/formdata/counted.h"

namespace irs {

namespace {

using efile::Refused;
using efile::Values;

const QString kYear = QStringLiteral("2014");
const QString kAgency = QStringLiteral("IRS");
const QString kMark = QStringLiteral("OO");  // the row mark of a run's work rows

const efile::RecordPair &pairOf(const QString &kind) { return *efile::FindPair(QStringLiteral("IRS_") + kind); }

// Sequence numbers and counts, zeros on the left.
QString number(qint64 n, int width) { return efile::ZeroFilled(n, width); }

// The amount fields of a record, in record order.
QStringList amountFields(const efile::RecordPair &pair) {
  QStringList out;
  for (const auto &f : pair.recordFields())
    if (f.fill == efile::Fill::Amount) out << f.name;
  return out;
}

void emptyStaging(const FireForm &form) {
  QStringList tables{QStringLiteral("Efile_IRS_T")};
  for (const char *kind : {"A", "C", "K", "F"}) tables << pairOf(QString::fromLatin1(kind)).work << pairOf(QString::fromLatin1(kind)).twin;
  for (const auto &t : efile::PayeeTables(form.code)) {
    efile::CreateRecordTable(t);
    tables << t;
  }
  for (const auto &t : tables) db().Connection().exec(QStringLiteral("DELETE FROM %1").arg(t));
}

// The transmitter row the e-file set-up wrote from the service's settings.
Values transmitter() {
  const efile::RecordPair &t = pairOf(QStringLiteral("T"));
  if (!db().TableExists(t.work))
    throw Refused{QStringLiteral("The e-file tables are not set up; open the e-file screen to set them up.")};
  auto c =
      db().Connection().query(sql::Hold::FirstRow, QStringLiteral("SELECT * FROM IRS_T WHERE Pay_Year = ?"), {kYear});
  if (c->eof()) throw Refused{QStringLiteral("The transmitter record is missing; open the e-file screen to set it up.")};
  Values v;
  for (const auto &f : t.recordFields()) v[f.name] = c->text(f.name);
  efile::RequireServiceValue(v.value(QStringLiteral("Trans_TIN")), QStringLiteral("^\\d{9}$"), efile::ServiceValue::EIN,
                             QStringLiteral("EIN"), QStringLiteral("nine digits"), QStringLiteral("IRS"));
  efile::RequireServiceValue(v.value(QStringLiteral("TCC")).toUpper(), QStringLiteral("^[0-9A-Z]{5}$"),
                             efile::ServiceValue::TCC, QStringLiteral("TCC"), QStringLiteral("five characters"),
                             QStringLiteral("IRS"));
  // The transmitter's name, address and contact, as its layout requires
  // them.
  efile::RequireServiceContent(efile::Agency::IRS, QStringLiteral("T"), QStringLiteral("IRS"), &v);
  return v;
}

PostalCodes postalCodes() {
  PostalCodes out;
  auto c = db().Connection().forwardQuery(QStringLiteral("SELECT State, StateCode FROM IRS_Postal"));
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
  for (const auto &l : facts.form.stateLines)
    for (const auto &c : {l.state, l.stateTax, l.localTax, l.id})
      if (!c.isEmpty()) out << c;
  out << facts.form.ownColumns;
  out.removeDuplicates();
  for (auto &c : out) c = QStringLiteral("r.") + c;
  return out;
}

// The returns of a payer to send: finished returns of payees flagged for
// the form, neither corrected nor voided, not yet e-filed; with
// `alsoCorrected`, its corrected returns as well, for a reading that counts
// them as it goes.
QString returnsWhere(const FormFacts &facts, const QList<ReturnKey> &only, sql::Params &params,
                     bool alsoCorrected = false) {
  const QString where = QStringLiteral(
                      " FROM %1 r INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE "
                      "r.COMPFEDID = ? AND p.%2 = -1 AND r.FINISHED = -1 AND %3"
                      "UPPER(COALESCE(r.VOID, '')) <> 'X' AND %4")
                      .arg(facts.type.table(), facts.type.switchColumn(),
                           alsoCorrected ? QString() : QStringLiteral("COALESCE(r.CORRECTED, '') = '' AND "),
                           counted::SqlNotEfiled(QStringLiteral("r")));
  return where + efile::ChosenReturns(QStringLiteral("r"), only, params);
}

// The payer's corrected returns of the form that are not yet e-filed: the
// IRS file carries first filings only, so they are left out.
int correctedReturns(const FormFacts &facts, PayerId payerId) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  return db().Connection()
      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 r INNER JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND "
                             "p.PersID = r.PERSID WHERE r.COMPFEDID = ? AND p.%2 = -1 AND r.FINISHED = -1 AND "
                             "COALESCE(r.CORRECTED, '') <> '' AND UPPER(COALESCE(r.VOID, '')) <> 'X' AND %3")
                  .arg(facts.type.table(), facts.type.switchColumn(), counted::SqlNotEfiled(QStringLiteral("r"))),
              {payerId})
      .toInt();
}

// What becomes of a payer's corrected returns, for the run's notices: the
// payer's other returns were sent, or it had none.
QString correctedNote(int n, const QString &form, const QString &payer, bool sent) {
  const QString which = n == 1 ? QStringLiteral("its corrected %1 is").arg(form)
                               : QStringLiteral("its %1 corrected %2 returns are").arg(n).arg(form);
  const QString lead = sent ? payer + QStringLiteral(": ") : QStringLiteral("%1 has no %2 to e-file: ").arg(payer, form);
  return lead + which + QStringLiteral(" not e-filed, as the IRS file carries first filings only; print and mail ") +
         (n == 1 ? QStringLiteral("it.") : QStringLiteral("them."));
}

// A return in the order of the payer's block: payee TIN, then return
// number, then the order the returns were read in. A payer may have a
// hundred thousand returns: each place is kept small, its TIN as a number
// (nine digits, or -1 for none, which comes first as its blanks would) and
// its return number as a stretch of the block's one text of them.
struct Place {
  qint64 tin = 0;
  qint64 rowid = 0;
  quint32 idAt = 0, idSize = 0;
};

// What the first reading of a payer's returns keeps: the payer record and
// the order of its returns. A payee record is made only when its line is
// written, in that order, so no more than one is held at a time.
struct PayerBlock {
  qint64 id = 0;
  QString name;
  Values a;
  std::vector<Place> places;
  QString idClients;  // every place's return number, one after another
  QStringView idClient(const Place &p) const { return QStringView(idClients).mid(p.idAt, p.idSize); }
  bool combined = false;  // a return carries a state of the combined program
  int corrected = 0;      // corrected returns left out, counted when the payer's returns are chosen by payer
};

// The rows of a payer's returns to send, with the columns listed after
// the rowid (ROW_ID).
std::unique_ptr<sql::ForwardCursor> readReturns(const FormFacts &facts, const QList<ReturnKey> &only, qint64 payerId,
                                                QStringList columns, bool alsoCorrected) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  columns.prepend(QStringLiteral("r.rowid AS ROW_ID"));
  sql::Params params{payerId};
  const QString where = returnsWhere(facts, only, params, alsoCorrected);
  return db().Connection().forwardQuery(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + where, params);
}

// Notes the payee TIN of the return of that rowid, which the payee record
// cannot hold, as a problem of the run; the message names the return and
// its keys as every problem of the build does. The return's payee record
// notes it again when it is made, as the same problem.
void refuseTin(const FormFacts &facts, const PayerBlock &block, qint64 rowid) {
  const QString p = facts.type.payeePrefix();
  auto row = db().Connection().forwardQuery(
      QStringLiteral("SELECT r.PERSID, r.ID_CLIENT, r.%1FNAME, r.%1LNAME, r.%1NAME2 FROM %2 r WHERE r.rowid = ?")
          .arg(p, facts.type.table()),
      {rowid});
  const ReturnColumns positions(facts, *row);
  RefuseTin(ReturnFields(facts, *row, positions, block.name, block.id));
}

// Reads what the order of a payer's returns needs, and only that: each
// return's rowid, TIN and return number (and, for a form of the combined
// program, its states), refusing a TIN the payee record cannot hold as the
// record would. Chosen by payer, the payer's corrected returns are read in
// the same pass and counted, not placed.
void readPlaces(const FormFacts &facts, const PostalCodes &postal, const QList<ReturnKey> &only, PayerBlock &block) {
  QStringList columns{QStringLiteral("r.ID_CLIENT"), QStringLiteral("r.") + facts.type.tinColumn};
  if (facts.form.combinedFedState)
    for (const auto &l : facts.form.stateLines)
      if (!l.state.isEmpty()) columns << QStringLiteral("r.") + l.state;
  const bool countCorrected = only.isEmpty();
  if (countCorrected) columns << QStringLiteral("COALESCE(r.CORRECTED, '') <> '' AS IS_CORRECTED");
  auto rows = readReturns(facts, only, block.id, columns, countCorrected);
  const ReturnColumns positions(facts, *rows);
  const int isCorrected = countCorrected ? positions.position(QStringLiteral("IS_CORRECTED")) : -1;
  const int tinAt = positions.tin.at, idAt = positions.idClient.at;
  for (; !rows->eof(); rows->moveNext()) {
    if (isCorrected >= 0 && rows->integer(isCorrected) != 0) {
      ++block.corrected;
      continue;
    }
    const ReturnFields fields(facts, *rows, positions, block.name, block.id);
    // Most TINs are stored as nnn-nn-nnnn or nn-nnnnnnn and read from the
    // row's bytes; any other text as the payee record reads it.
    std::optional<qint64> number;
    if (const std::optional<QByteArrayView> bytes = rows->storedText(tinAt)) number = PlainTinNumber(*bytes);
    if (!number) {
      const Tin tin = PayeeTin(fields.stored(positions.tin));
      if (!tin.ok) refuseTin(facts, block, rows->integer(0));
      number = !tin.ok || tin.digits.trimmed().isEmpty() ? -1 : tin.digits.toLongLong();
    }
    // One return of a state of the combined program is enough to know it.
    if (!block.combined && !CombinedStateCode(fields, postal).trimmed().isEmpty()) block.combined = true;
    const quint32 idStart = quint32(block.idClients.size());
    const std::optional<QByteArrayView> id = rows->storedText(idAt);
    if (id && std::all_of(id->begin(), id->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      block.idClients.append(QLatin1StringView(*id));
    else
      block.idClients += fields.stored(positions.idClient);
    block.places.push_back({*number, rows->integer(0), idStart, quint32(block.idClients.size()) - idStart});
  }
  block.places.shrink_to_fit();
  block.idClients.squeeze();
  std::stable_sort(block.places.begin(), block.places.end(), [&block](const Place &x, const Place &y) {
    return x.tin != y.tin ? x.tin < y.tin : block.idClient(x) < block.idClient(y);
  });
}

// The payer's returns, every column a payee record reads, in the order of
// its block: the order is handed to the query through a temporary table,
// which the query walks as the outer loop.
std::unique_ptr<sql::ForwardCursor> returnsInOrder(const FormFacts &facts, const PayerBlock &block) {
  sql::Database &d = db().Connection();
  d.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FireOrder (Seq INTEGER PRIMARY KEY, Rid INTEGER NOT NULL)"));
  d.exec(QStringLiteral("DELETE FROM temp.FireOrder"));
  {
    sql::Statement insert(d, QStringLiteral("INSERT INTO temp.FireOrder (Rid) VALUES (?)"));
    for (const Place &p : block.places) {
      insert.bind(0, p.rowid);
      insert.run();
    }
  }
  return d.forwardQuery(QStringLiteral(
                            "SELECT %1, p.CITY AS PERSON_CITY, p.STATE AS PERSON_STATE, p.ZIP AS PERSON_ZIP, "
                            "p.PROVINCE AS PERSON_PROVINCE, p.POSTALCODE AS PERSON_POSTALCODE, "
                            "p.COUNTRYCODE AS PERSON_COUNTRYCODE, p.COUNTRYNAME AS PERSON_COUNTRYNAME, o.Rid AS FIRE_ROW FROM temp.FireOrder o CROSS JOIN %2 r ON r.rowid = o.Rid "
                            "CROSS JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID ORDER BY o.Seq")
                            .arg(returnColumns(facts).join(QStringLiteral(", ")), facts.type.table()));
}

// The amount fields a group of payee records adds up, by name and by
// position in the payee record.
struct Sums {
  QStringList names;
  std::vector<int> fields;
  explicit Sums(const efile::RecordPair &pair) : names(amountFields(pair)) {
    for (const auto &n : names) fields.push_back(pair.indexOf(n));
  }
};

// The sums of a group of payee records: count and amounts in cents.
struct Totals {
  const Sums *sums = nullptr;
  efile::Tally tally;
  // A record's amounts, read once for every group it counts in, from the
  // digits its line holds (an amount the form does not fill holds none).
  static void amountsOf(const efile::Record &b, const efile::LineBytes &line, const Sums &s,
                        std::vector<qint64> &out) {
    out.resize(s.fields.size());
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
      const auto [at, size] = line.values[std::size_t(s.fields[i])];
      out[i] = at < 0 ? efile::CentsOf(b[s.fields[i]]) : digitsIn(line.line.constData() + at, size, b[s.fields[i]]);
    }
  }
  // Whole cents written as digits, a minus first for a loss; anything else
  // is read as CentsOf reads the field.
  static qint64 digitsIn(const char *text, int size, const QString &field) {
    const bool negative = size > 0 && text[0] == '-';
    int i = negative ? 1 : 0;
    // Most amounts are zeros on the left of a few digits, or zeros only:
    // the zeros are passed eight at a time.
    constexpr quint64 kEightZeros = 0x3030303030303030u;
    for (quint64 w = 0; i + 8 <= size && (std::memcpy(&w, text + i, sizeof w), w == kEightZeros);) i += 8;
    while (i < size && text[i] == '0') ++i;
    qint64 n = 0;
    if (size - i > 18) return efile::CentsOf(field);
    for (; i < size; ++i) {
      if (text[i] < '0' || text[i] > '9') return efile::CentsOf(field);
      n = n * 10 + (text[i] - '0');
    }
    return negative ? -n : n;
  }
  void add(const std::vector<qint64> &amounts, const Sums &s) {
    sums = &s;
    tally.add(amounts);
  }
  qint64 value(const QString &name) const {
    const qsizetype i = sums ? sums->names.indexOf(name) : -1;
    return i < 0 ? 0 : tally.at(std::size_t(i));
  }
};

// An end-of-payer (C) or state-totals (K) record of these totals.
Values totalsRecord(const char *kind, const Totals &t, const QString &payerName) {
  Values v{{QStringLiteral("Rec_Type"), QString::fromLatin1(kind)},
           {QStringLiteral("Payee_Count"), number(t.tally.records, 8)}};
  static const QStringList payeeAmounts{"Amount1",  "Amount2",  "Amount3",  "Amount4",  "Amount5",  "Amount6",
                                        "Amount7",  "Amount8",  "Amount9",  "Amount_A", "Amount_B", "Amount_C",
                                        "Amount_D", "Amount_E", "Amount_F", "Amount_G"};
  for (const auto &a : payeeAmounts)
    v[QStringLiteral("Control_Total") + a.mid(6)] = efile::Total(t.value(a), 18, payerName);
  if (QLatin1String(kind) == QLatin1String("K")) {
    v[QStringLiteral("State_Tax_Withheld")] = efile::Total(t.value(QStringLiteral("State_Tax_Withheld")), 18, payerName);
    v[QStringLiteral("Local_Tax_Withheld")] = efile::Total(t.value(QStringLiteral("Local_Tax_Withheld")), 18, payerName);
  }
  return v;
}

// The IRS file's own records: T first, then per payer its A, a B per
// return, its C and its K records, and one F last. Every payer's returns
// are placed before the text begins, since T counts them all.
class FireSteps : public efile::BuildSteps {
 public:
  FireSteps(const Request &request, const FireForm &form, const formtable::Entry &type, Build &out)
      : request_(request), form_(form), type_(type), out_(out) {}

  void open() override {
    t_ = transmitter();
    emptyStaging(form_);
    postal_ = postalCodes();
    facts_.emplace(form_);
    sums_.emplace(facts_->pair);
    fedState_ = facts_->pair.indexOf(QStringLiteral("Fed_State"));
    sequenceField_ = facts_->pair.indexOf(QStringLiteral("Rec_Sequence_Num"));
    typeMarks_ = runMarks_;
    typeMarks_[QStringLiteral("Return_Type")] = form_.returnType;
  }

  bool readPayer(PayerId payerId, std::unique_ptr<sql::Cursor> company, const QString &name,
                 QStringList &notices) override {
    const FormFacts &facts = *facts_;
    PayerBlock block;
    block.id = payerId;
    block.name = name;
    sql::Params params{payerId};
    const counted::Reading reading;  // the counting rule's reads of the e-file mark
    // Chosen one by one, the returns are those listed as ready, which a
    // corrected return never is; chosen by payer, its corrected returns
    // are named as left out.
    if (db().Connection().scalar(QStringLiteral("SELECT 1") + returnsWhere(facts, request_.returns, params) +
                                     QStringLiteral(" LIMIT 1"),
                                 params).isNull()) {
      const int corrected = request_.returns.isEmpty() ? correctedReturns(facts, payerId) : 0;
      notices << (corrected > 0 ? correctedNote(corrected, type_.displayName, block.name, false)
                                : efile::NothingToSend(facts.type.table(), payerId, type_.displayName, block.name,
                                                       request_.returns.isEmpty()));
      return false;
    }
    block.a = PayerRecord(form_, *company, block.name);
    readPlaces(facts, postal_, request_.returns, block);
    if (block.corrected > 0) notices << correctedNote(block.corrected, type_.displayName, block.name, true);
    out_.payees += int(block.places.size());
    blocks_.push_back(std::move(block));
    return true;
  }

  // The transmitter record counts every payee record the text carries.
  void writeFirst(efile::TextOut &text) override {
    out_.returns.reserve(out_.payees);
    t_[QStringLiteral("Payee_Count")] = number(out_.payees, 8);
    text.line(efile::StageTwin(pairOf(QStringLiteral("T")), t_, {}));
    sequence_ = 1;  // the transmitter record is the first
    // Each kind of record is staged through its own prepared inserts, its
    // work row keeping decimal amounts, its twin the whole cents of the
    // record.
    const QStringList payerKeys{QStringLiteral("CompanyID")};
    stageA_ = std::make_unique<efile::Stager>(pairOf(QStringLiteral("A")), runMarks_, payerKeys, DecimalText);
    stageB_ = std::make_unique<efile::Stager>(
        facts_->pair, runMarks_, QStringList{QStringLiteral("CompanyID"), QStringLiteral("PersID"), QStringLiteral("ID_CLIENT")},
        DecimalText);
    stageB_->holdRecords(efile::kHeldRecords);
    stageC_ = std::make_unique<efile::Stager>(pairOf(QStringLiteral("C")), typeMarks_, payerKeys, DecimalText);
    stageK_ = std::make_unique<efile::Stager>(pairOf(QStringLiteral("K")), typeMarks_, payerKeys, DecimalText);
  }

  void writePayer(int n, efile::TextOut &text, QList<SentReturn> &returns) override {
    const FormFacts &facts = *facts_;
    const Sums &sums = *sums_;
    PayerBlock &block = blocks_[std::size_t(n)];
    const PayerId payerId = block.id;
    const QStringList payerKey{QString::number(payerId)};
    Values &a = block.a;
    a[QStringLiteral("Rec_Sequence_Num")] = number(++sequence_, 8);
    // A payer whose returns carry a state of the combined program files
    // federal and state together.
    a[QStringLiteral("Fed_State")] = block.combined ? QStringLiteral("1") : QStringLiteral(" ");
    write(text, *stageA_, a, payerKey);
    Totals c;
    QMap<QString, Totals> states;
    const QString payer = QString::number(payerId);
    auto rows = returnsInOrder(facts, block);
    const ReturnColumns columns(facts, *rows);
    const int rowColumn = rows->fieldIndex(QStringLiteral("FIRE_ROW"));
    int written = 0;
    std::vector<qint64> amounts;
    for (; !rows->eof(); rows->moveNext()) {
      const ReturnFields fields(facts, *rows, columns, block.name, block.id);
      efile::Record b = PayeeRecord(fields, postal_);
      // The payee's number is stored as a number: read as one.
      const std::optional<qint64> storedId = columns.persId.at >= 0 ? rows->storedInteger(columns.persId.at) : std::nullopt;
      const qint64 persId = storedId ? *storedId : fields.stored(columns.persId).toLongLong();
      const QString idClient = fields.stored(columns.idClient);
      b[sequenceField_] = number(++sequence_, 8);
      // The line is made once in the text's bytes, and added up, staged
      // and written from those bytes.
      const efile::LineBytes &line =
          efile::WriteRecord(text, *stageB_, b, bytes_, {payer, QString::number(persId), idClient}, [] { return QString(); });
      Totals::amountsOf(b, line, sums, amounts);
      c.add(amounts, sums);
      if (fedState_ >= 0)
        if (const QString &state = b[fedState_]; !state.trimmed().isEmpty()) states[state].add(amounts, sums);
      returns << SentReturn{payerId, persId, idClient, rows->integer(rowColumn)};
      ++written;
    }
    stageB_->finish();
    if (written != int(block.places.size()))
      throw Refused{KeyFaultsSaid().isEmpty()
                        ? QStringLiteral("The returns of payer %1 changed while the IRS file was made.").arg(block.name)
                        : KeyFaultsSaid()};
    Values cRecord = totalsRecord("C", c, block.name);
    cRecord[QStringLiteral("Rec_Sequence_Num")] = number(++sequence_, 8);
    write(text, *stageC_, cRecord, payerKey);
    // A state-totals record per state code, in the order of the codes.
    for (auto it = states.begin(); it != states.end(); ++it) {
      Values k = totalsRecord("K", it.value(), block.name);
      k[QStringLiteral("Fed_State")] = it.key();
      k[QStringLiteral("Rec_Sequence_Num")] = number(++sequence_, 8);
      write(text, *stageK_, k, payerKey);
    }
    // The payer's own end-of-transmission row: its payee count.
    const Values f{{QStringLiteral("Rec_Type"), QStringLiteral("F")},
                   {QStringLiteral("A_Count"), number(1, 8)},
                   {QStringLiteral("Zero_Field"), number(0, 21)},
                   {QStringLiteral("Total_Payees"), number(written, 8)},
                   {QStringLiteral("Rec_Sequence_Num"), number(sequence_ + 1, 8)}};
    efile::StageWork(pairOf(QStringLiteral("F")), f, runMarks_, {{QStringLiteral("CompanyID"), payerKey[0]}});
  }

  // A payer's record of these values, written as every record is.
  void write(efile::TextOut &text, efile::Stager &stager, const Values &values, const QStringList &payerKey) {
    efile::Record record = efile::RecordOf(stager.pair(), values);
    efile::WriteRecord(text, stager, record, bytes_, payerKey, [] { return QString(); });
  }

  // The end of transmission counts the payers and the payee records.
  void writeLast(efile::TextOut &text, const efile::BuiltText &built) override {
    const Values f{{QStringLiteral("Rec_Type"), QStringLiteral("F")},
                   {QStringLiteral("A_Count"), number(built.payersBuilt.size(), 8)},
                   {QStringLiteral("Zero_Field"), number(0, 21)},
                   {QStringLiteral("Total_Payees"), number(out_.payees, 8)},
                   {QStringLiteral("Rec_Sequence_Num"), number(++sequence_, 8)}};
    text.line(efile::StageTwin(pairOf(QStringLiteral("F")), f, {}));
    if (text.lines() != sequence_) throw Refused{QStringLiteral("The IRS file does not hold every record that was built.")};
    db().Connection().exec(QStringLiteral("DROP TABLE IF EXISTS temp.FireOrder"));
  }

 private:
  const Request &request_;
  const FireForm &form_;
  const formtable::Entry &type_;
  Build &out_;
  const Values runMarks_{{QStringLiteral("Pay_Year"), kYear}, {QStringLiteral("Agency"), kAgency},
                         {QStringLiteral("CRLF"), kMark}};
  Values typeMarks_;
  Values t_;
  PostalCodes postal_;
  std::optional<FormFacts> facts_;
  std::optional<Sums> sums_;
  int fedState_ = -1, sequenceField_ = -1;
  // First every payer's record and the order of its returns.
  std::vector<PayerBlock> blocks_;
  int sequence_ = 0;
  std::unique_ptr<efile::Stager> stageA_, stageB_, stageC_, stageK_;
  efile::LineBytes bytes_;  // the payee record's line, its room kept from one record to the next
};

}  // namespace

Build BuildFire(const Request &request, QIODevice &device) {
  Build out;
  const FireForm *form = FindFireForm(request.form);
  const formtable::Entry *type = formtable::Find(form ? form->code : QString());
  if (!form || !type) {
    out.status = efile::BuildStatus::Refusal(QStringLiteral("Form %1 cannot be e-filed with the IRS.").arg(request.form));
    return out;
  }
  FireSteps steps(request, *form, *type, out);
  efile::RunBuild({type->displayName, QStringLiteral("Create IRS File"), QStringLiteral("The IRS e-file could not be built: ")},
                  request.payers, steps, device, out);
  if (!out.status.ok()) out.payees = 0;
  return out;
}

}  // namespace irs
