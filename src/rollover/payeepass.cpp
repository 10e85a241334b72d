/*
 * Carries last year's payees and their account numbers into the PERSON and ControlID tables.
 * payee() stages a row's texts as views, sets aside refused and orphaned rows, then either joins
 * or numbers and inserts the payee at once, or holds a copy for a later batch. number() keeps the
 * new numbers under the old payer and payee pair, and account() looks that pair up, so payees have
 * to be read before account rows. With appendAfterPayees, the first account() or appendHeld()
 * closes the numbering, and appendHeld() writes the held rows.
 */
#include "rollover/payeepass.h"

#include <cstring>

#include "data/nextnumbers.h"
#include "data/richconst.h"
#include "forms/table/table.h"
#include "data/statements.h"
#include "data/streetlines.h"
#include "payees/nameplacing.h"
#include "payees/payeerecord.h"
#include "platform/sqlerrors.h"
#include "platform/sqlstatement.h"
#include "rollover/steps.h"

namespace rollover {

namespace {

// Runs what the engine is asked, its failure named by the step.
template <typename F>
auto named(const QString &step, const QString &statement, F &&f) {
  try {
    return f();
  } catch (const sql::Error &e) {
    throw StepError(step, e.text(), e.number(), statement);
  }
}

std::unique_ptr<sql::Statement> prepare(const QString &step, const QString &statement) {
  return named(step, statement, [&] { return std::make_unique<sql::Statement>(db().Connection(), statement); });
}

// "123", "-45": read here; anything else goes to the engine.
bool plainWholeNumber(const char *data, qsizetype size, qint64 *out) {
  qsizetype at = size > 0 && data[0] == '-' ? 1 : 0;
  // At most 18 digits, so the sum below cannot overflow: 999999999999999999 is under the 64-bit
  // limit of about 9.22e18. An empty text or a lone "-" has no digit and is left to the engine.
  if (size - at < 1 || size - at > 18) return false;
  qint64 v = 0;
  for (; at < size; ++at) {
    if (data[at] < '0' || data[at] > '9') return false;
    v = v * 10 + (data[at] - '0');
  }
  *out = data[0] == '-' ? -v : v;
  return true;
}

// value <> '' for a text: false for NULL as for ''.
bool filled(const StagedPayee::Text &t) { return !t.null && !t.bytes.isEmpty(); }

// The characters of a text up to its first NUL, as the engine's length()
// counts them; -1 for null.
qsizetype lengthOf(const StagedPayee::Text &t) {
  if (t.null) return -1;
  qsizetype n = 0;
  for (const char c : t.bytes) {
    if (c == '\0') break;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so "é", the two bytes C3 A9, is one
    // character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Narrows the view without copying. Only spaces go; a tab at either end stays.
QByteArrayView trimmedOfBlanks(QByteArrayView v) {
  while (!v.isEmpty() && v.front() == ' ') v = v.sliced(1);
  while (!v.isEmpty() && v.back() == ' ') v.chop(1);
  return v;
}

// Values by place, from 1.
void bindText(sql::Statement &st, int place, const StagedPayee::Text &t) {
  // Places count from 1, as in the statement's column list, while the binding calls count from 0.
  if (t.null) st.bindNull(place - 1);
  else st.bindUtf8(place - 1, t.bytes.data(), int(t.bytes.size()));
}

void bindText(sql::Statement &st, int place, const QString &text) { st.bind(place - 1, text); }

void bindWhole(sql::Statement &st, int place, const WholeValue &v) {
  switch (v.kind) {
    case WholeValue::Integer:
      st.bind(place - 1, v.integer);
      break;
    case WholeValue::Real:
      st.bindReal(place - 1, v.real);
      break;
    case WholeValue::Text:
      st.bindUtf8(place - 1, v.text.constData(), int(v.text.size()));
      break;
    case WholeValue::Null:
      st.bindNull(place - 1);
  }
}

StagedPayee::Text textOf(const prioryear::Source::Utf8Value &v) { return {QByteArrayView(v.data, v.size), v.null}; }

}  // namespace

QString SuffixOnNameLine2(const StagedPayee &p) {
  const auto &s = p.staged;
  // "123-45-6789" has 11 characters; "12-3456789" has 10 and gives no suffix, nor does a null TIN
  // (-1).
  if (!filled(s[PName2]) || lengthOf(s[PSsn]) != 11) return {};
  return payees::SuffixOnNameLine2(s[PSsn].string().left(11), s[PName2].string());
}

QString RecipientNameKey(const QString &first, const QString &last, const QString &name2) {
  const auto key = [](const QString &v) { return richconst::NameKey(richconst::RestoreQuotes(v)); };
  // The separator keeps the parts apart: "AB" with "C" and "A" with "BC" would otherwise give one
  // key.
  return key(first) + u'\x1f' + key(last) + u'\x1f' + key(name2);
}

QString RecipientNameKey(const StagedPayee &p) {
  const auto &s = p.staged;
  return RecipientNameKey(s[PFName].string(), s[PLName].string(),
                          SuffixOnNameLine2(p).isEmpty() ? s[PName2].string() : QString());
}

QVariant WholeValue::variant() const {
  switch (kind) {
    case Integer:
      return QVariant(qlonglong(integer));
    case Real:
      return QVariant(real);
    case Text:
      return QVariant(QString::fromUtf8(text));
    case Null:
      break;
  }
  return {};
}

// The leading letter keeps the kinds apart, so a number's bytes cannot pass for a text. Null gives
// the empty key, which callers take as no key at all, while an empty text still gives "t".
std::string WholeValue::key() const {
  std::string k;
  switch (kind) {
    case Integer:
      k.assign(1, 'i').append(reinterpret_cast<const char *>(&integer), sizeof integer);
      break;
    case Real:
      k.assign(1, 'f').append(reinterpret_cast<const char *>(&real), sizeof real);
      break;
    case Text:
      k.assign(1, 't').append(text.constData(), size_t(text.size()));
      break;
    case Null:
      break;
  }
  return k;
}

WholeReader::WholeReader() = default;

WholeReader::~WholeReader() = default;

// A text that is no plain whole number is stored in an INTEGER column and read back, so the
// column's affinity decides: " 12" returns as the integer 12, "7.5" as a real, "A" as text. Null
// returns at once as null.
WholeValue WholeReader::read(const prioryear::Source::Utf8Value &value) {
  WholeValue out;
  if (value.null) return out;
  if (plainWholeNumber(value.data, value.size, &out.integer)) {
    out.kind = WholeValue::Integer;
    return out;
  }
  // Rare: the engine's own reading of the text ("7.0", " 12", "1e3", "A").
  const QString step = QStringLiteral("Reading whole numbers");
  // Made on first need and kept, so a file of plain numbers makes no temporary table.
  if (!put_) {
    Run(step, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RollWhole (v INTEGER);"));
    put_ = prepare(step, QStringLiteral("INSERT INTO temp.RollWhole (v) VALUES (?);"));
    get_ = prepare(step, QStringLiteral("SELECT v FROM temp.RollWhole;"));
    clear_ = prepare(step, QStringLiteral("DELETE FROM temp.RollWhole;"));
  }
  named(step, QString(), [&] {
    put_->bindUtf8(0, value.data, int(value.size));
    put_->runRebinding();
    if (get_->next()) {
      switch (get_->type(0)) {
        case sql::Statement::Type::Integer:
          out.kind = WholeValue::Integer;
          out.integer = get_->int64(0);
          break;
        case sql::Statement::Type::Real:
          out.kind = WholeValue::Real;
          out.real = get_->real(0);
          break;
        default:
          out.kind = WholeValue::Text;
          out.text = get_->bytes(0).toByteArray();
      }
      // Ends the query so that the next reading starts it afresh. The row is then deleted, because
      // the query takes the first row it finds and that has to be the value just stored.
      get_->reset();
    }
    clear_->runRebinding();
  });
  return out;
}

// A prepared statement whose failures name the step.
class PayeePass::Statement {
 public:
  Statement(const QString &step, const QString &statement)
      : step_(step), statement_(statement), st_(prepare(step, statement)) {}
  sql::Statement &operator*() const { return *st_; }
  // Runs an insert with the values bound; each run binds every value anew.
  void run() {
    named(step_, statement_, [this] { st_->runRebinding(); });
  }
  // The first column of the first row of a query, or none.
  std::optional<qint64> first() {
    return named(step_, QString(), [this]() -> std::optional<qint64> {
      if (!st_->next()) return std::nullopt;
      const qint64 v = st_->int64(0);
      // Ends the query after its one row, so the next call runs it from the start with its new
      // value.
      st_->reset();
      return v;
    });
  }

 private:
  QString step_, statement_;
  std::unique_ptr<sql::Statement> st_;
};

PayeePass::PayeePass(Rules rules, const QString &payeeStep, const QString &accountStep)
    : rules_(std::move(rules)), payeeStep_(payeeStep), accountStep_(accountStep) {
  // A null old number has an empty key and is left out, so payees without a payer number end as
  // orphans. Of two equal old numbers, emplace keeps the first.
  for (const auto &[old, id] : rules_.payers)
    if (const std::string key = old.key(); !key.empty()) newPayer_.emplace(key, id);
  highest_ = std::make_unique<Statement>(
      payeeStep_, QStringLiteral("SELECT IFNULL((%1), 0);").arg(richconst::HighestPayeeNumberSql(formtable::ReturnTables())));
  // append() binds by place in this list, PERSID at 1 to ControlID at 22; a column added or moved
  // here shifts the places there.
  addPayee_ = std::make_unique<Statement>(
      payeeStep_, QStringLiteral("INSERT INTO PERSON (PERSID, COMPANYID, COMP_ID, SSN, CHKSSN, NAMELIST, LNAME, MNAME, "
                                 "FNAME, NAME2, SUFFIX, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, "
                                 "COUNTRYCODE, COUNTRYNAME, PHONE, ControlID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"));
  addAccount_ = std::make_unique<Statement>(
      accountStep_, QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
                                   "(?, ?, ?, ?, ?);"));
}

// Defined here, where Statement is a complete type, as destroying the owned statements requires.
PayeePass::~PayeePass() = default;

namespace {

// The payee's texts as read and as staged.
void stageTexts(const prioryear::Source::Utf8Row &row, StagedPayee &p) {
  // The staged texts are mostly views of the row's own bytes, so those bytes have to outlive p.
  for (int c = 0; c < kPayeeTexts; ++c) {
    StagedPayee::Text t = textOf(row[size_t(c)]);
    p.read[size_t(c)] = t;
    // Names, street lines and city lose their outer blanks, and they and the second group turn
    // null into an empty text. The TIN and the columns of the default case keep null, which
    // append() binds as null or, for CHKSSN, as -1.
    switch (c) {
      case PLName: case PFName: case PName2: case PAddress1: case PAddress2: case PCity:
        if (!t.null) t.bytes = trimmedOfBlanks(t.bytes);
        [[fallthrough]];
      case PMName: case PState: case PZip: case PProvince: case PPostalCode: case PCountryCode: case PCountryName:
      case PControlId: case PNameList:
        if (t.null) t = {QByteArrayView("", 0), false};
        break;
      case PSsn:
        if (!t.null) {
          // Last year's TIN in any form the imports take is the TIN the
          // screens write, judged and found in that form.
          const prioryear::Source::Utf8Value &flag = row[size_t(PChkSsn)];
          const QByteArrayView f(flag.data, flag.null ? 0 : flag.size);
          const int kind = flag.null ? 1 : (f == "0" || f.compare("false", Qt::CaseInsensitive) == 0) ? 0 : -1;
          const QByteArray formed = richconst::TinInScreensForm(QString::fromUtf8(t.bytes), kind).toUtf8();
          if (formed != t.bytes) {
            // p.tin keeps the formed bytes alive after this block, since the staged text is only a
            // view of them.
            p.tin = formed;
            t.bytes = QByteArrayView(p.tin.constData(), p.tin.size());
          }
        }
        break;
      default:
        break;
    }
    p.staged[size_t(c)] = t;
  }
}

}  // namespace

void PayeePass::payee(const prioryear::Source::Utf8Row &row) {
  if (row.size() != size_t(PPersId + 1)) return;
  StagedPayee p;
  p.payer = whole_.read(row[PCompanyId]);
  if (rules_.onlyPayer && !(p.payer.kind == WholeValue::Integer && p.payer.integer == *rules_.onlyPayer)) return;
  p.payee = whole_.read(row[PPersId]);
  stageTexts(row, p);
  // Refusal comes before the payer is looked up, so a refused row is not reported as an orphan
  // too.
  if (rules_.refused(p)) return;
  const auto payer = newPayer_.find(p.payer.key());
  if (payer == newPayer_.end()) {
    rules_.orphaned(p);
    return;
  }
  if (rules_.appendAfterPayees) {
    // Joined or numbered once every payee is read (settle).
    Held held{{}, {}};
    // Entry for entry beside the held payees from unsettled_ on; settleHeld() relies on both lists
    // growing together.
    unsettledNumbers_.push_back({p.payer, p.payee, payer->second});
    // Copied as read, because the held payee is used after this call; stageHeld() stages the
    // copies again.
    for (int c = 0; c < kPayeeTexts; ++c)
      held.texts.push_back({QByteArray(row[size_t(c)].data, row[size_t(c)].size), row[size_t(c)].null});
    held_.push_back(std::move(held));
    // A few hundred at a time: those joining are let go as they are read.
    if (held_.size() - unsettled_ >= 256) settleHeld();
    return;
  }
  // A payee who joins gets no number here, so account() passes over his account rows unless
  // another row of the same pair was numbered.
  if (rules_.joins && rules_.joins(p)) return;
  append(p, number(p, payer->second));
}

PayeePass::Numbers PayeePass::number(const StagedPayee &p, PayerId payer) {
  // A payer's payees are numbered 1, 2, 3 ... in the order of the file;
  // those joining a payer of this year count on from its highest.
  auto [number, first] = last_.try_emplace(payer, 0);
  // True just when the payer is new to last_, so his highest number is asked for once. With 7
  // stored, the next payees get 8 and 9; without counting on, they get 1 and 2.
  if (first && rules_.countOnFromThisYear) {
    (**highest_).bind(0, qint64(payer));
    if (const std::optional<qint64> highest = highest_->first()) number->second = *highest;
  }
  const Numbers n{payer, ++number->second};
  // A pair met twice keeps its first numbers, as emplace does not overwrite. For other kinds the
  // length of the payer's key goes in front: payer "AtB" with payee "C" and payer "A" with payee
  // "BtC" both run together as "tAtBtC", but are kept as "4:tAtBtC" and "2:tAtBtC". A null payee
  // is numbered but cannot be looked up.
  if (p.payer.kind == WholeValue::Integer && p.payee.kind == WholeValue::Integer)
    firstOfNumberPair_.emplace(std::pair(p.payer.integer, p.payee.integer), n);
  else if (const std::string a = p.payer.key(), b = p.payee.key(); !a.empty() && !b.empty())
    firstOfOtherPair_.emplace(std::to_string(a.size()) + ':' + a + b, n);
  return n;
}

void PayeePass::stageHeld(const Held &h, StagedPayee &p) const {
  // The row may end with this call, since p's views point into h's texts. Its payer and payee
  // places stay unset; those numbers are kept apart from the texts.
  prioryear::Source::Utf8Row row(size_t(PPersId + 1));
  for (int c = 0; c < kPayeeTexts; ++c)
    row[size_t(c)] = {h.texts[size_t(c)].first.constData(), h.texts[size_t(c)].first.size(), h.texts[size_t(c)].second};
  stageTexts(row, p);
}

void PayeePass::settle() {
  // The last batch is closed once. A payee read afterwards would not be settled by a later call,
  // so all payees have to come before the first account() or appendHeld().
  if (settled_ || !rules_.appendAfterPayees) return;
  settleHeld();
  settled_ = true;
}

void PayeePass::settleHeld() {
  const std::size_t count = held_.size() - unsettled_;
  if (count == 0) return;
  // Each staged again from its held texts as it is asked for: its texts
  // are views of those, which stay.
  StagedPayee asked;
  const auto payeeAt = [&](std::size_t at) -> const StagedPayee & {
    // One payee is reused for every request, so the reference joinAll gets is good only until it
    // asks for the next.
    asked = StagedPayee();
    stageHeld(held_[unsettled_ + at], asked);
    return asked;
  };
  // Without joinAll, or past the end of a shorter answer, a payee counts as not joined.
  const std::vector<bool> joined = rules_.joinAll ? rules_.joinAll(count, payeeAt) : std::vector<bool>();
  // The list is closed up in place. With unsettled_ at 10 and three waiting, the second of them
  // joining, entry 10 stays, 12 moves to 11 and the size becomes 12.
  std::size_t kept = unsettled_;
  for (std::size_t at = 0; at < count; ++at) {
    if (at < joined.size() && joined[at]) continue;
    Held &h = held_[unsettled_ + at];
    // number() reads only the old payer and payee, so the texts need no staging here.
    StagedPayee p;
    p.payer = unsettledNumbers_[at].payer;
    p.payee = unsettledNumbers_[at].payee;
    h.numbers = number(p, unsettledNumbers_[at].into);
    if (kept != unsettled_ + at) held_[kept] = std::move(h);
    ++kept;
  }
  held_.resize(kept);
  unsettled_ = kept;
  // The next batch is indexed from 0 again, in step with the new unsettled_.
  unsettledNumbers_.clear();
}

void PayeePass::appendHeld() {
  // After this each held payee has his final number, so the rows below are written in file order
  // without numbering anything.
  settle();
  for (const Held &h : held_) {
    StagedPayee p;
    stageHeld(h, p);
    append(p, h.numbers);
  }
  held_.clear();
}

void PayeePass::append(const StagedPayee &p, const Numbers &n) {
  sql::Statement &w = **addPayee_;
  const auto &s = p.staged;
  w.bind(0, qint64(n.payee));
  w.bind(1, qint64(n.payer));
  bindText(w, 3, s[PCompId]);
  bindText(w, 4, s[PSsn]);
  if (s[PChkSsn].null) w.bind(4, qint64(-1));
  else bindText(w, 5, s[PChkSsn]);
  const QString suffix = SuffixOnNameLine2(p);
  const bool suffixed = !suffix.isEmpty();
  // A list line of last year's ending in a comma (a last name alone
  // written as "last, first") is made again from the names.
  if (!filled(s[PNameList]) || s[PNameList].string().trimmed().endsWith(u',')) {
    payees::PayeeRecord rec;
    rec.SSN = s[PSsn].string();
    rec.FName = s[PFName].string();
    rec.MName = s[PMName].string();
    rec.LName = s[PLName].string();
    rec.Name2 = suffixed ? QString() : s[PName2].string();
    bindText(w, 6, payees::ComposeNameList(rec));
  } else {
    bindText(w, 6, s[PNameList]);
  }
  bindText(w, 7, s[PLName]);
  bindText(w, 8, s[PMName]);
  bindText(w, 9, s[PFName]);
  if (suffixed) w.bindUtf8(9, "", 0);
  else bindText(w, 10, s[PName2]);
  bindText(w, 11, suffix);
  // Column c goes to place c + 4, PAddress1 to 12 and PControlId to 22, so these columns have to
  // keep the INSERT's order. The bindings further down replace some of those made here.
  for (int c = PAddress1; c <= PControlId; ++c) bindText(w, c + 4, s[size_t(c)]);
  // A second street line alone is his street, as every road places it.
  if (!filled(s[PAddress1]) && filled(s[PAddress2])) {
    const streetlines::Lines street = streetlines::Placed(s[PAddress1].string(), s[PAddress2].string());
    bindText(w, PAddress1 + 4, street.first);
    bindText(w, PAddress2 + 4, street.second);
  }
  // One address, in the states or abroad, as the recipient screen stores
  // it: one abroad keeps no state or ZIP code, one in the states no
  // province, postal code or country name.
  const bool abroad = filled(s[PCountryCode]);
  // c + 3 is place c + 4 counted from 0. A column that is not filled is already bound empty and is
  // left alone.
  for (const PayeeColumn c : {PState, PZip})
    if (abroad && filled(s[c])) w.bindUtf8(c + 3, "", 0);
  for (const PayeeColumn c : {PProvince, PPostalCode, PCountryName})
    if (!abroad && filled(s[c])) w.bindUtf8(c + 3, "", 0);
  addPayee_->run();
  // Counted after the run, which throws on failure, so a failed insert is not counted.
  ++appended_;
}

// Builds its keys just as number() does; the two have to change together. Both sides come through
// WholeReader, so a payee read as "7" is found by an account row's "7.0". A null on either side
// finds nothing.
const PayeePass::Numbers *PayeePass::firstOf(const WholeValue &payer, const WholeValue &payee) const {
  if (payer.kind == WholeValue::Integer && payee.kind == WholeValue::Integer) {
    const auto at = firstOfNumberPair_.find({payer.integer, payee.integer});
    return at == firstOfNumberPair_.end() ? nullptr : &at->second;
  }
  const std::string a = payer.key(), b = payee.key();
  if (a.empty() || b.empty()) return nullptr;
  const auto at = firstOfOtherPair_.find(std::to_string(a.size()) + ':' + a + b);
  return at == firstOfOtherPair_.end() ? nullptr : &at->second;
}

void PayeePass::account(const QByteArray &form, const prioryear::Source::Utf8Row &row) {
  // Only the numbers have to be settled, not the rows written, so account numbers can be posted
  // before appendHeld().
  settle();
  // The four values are old payer, old payee, client and account number; a row with an empty
  // account number is skipped.
  if (row.size() != 4) return;
  const prioryear::Source::Utf8Value &number = row[3];
  if (number.null || number.size == 0) return;
  const Numbers *n = firstOf(whole_.read(row[0]), whole_.read(row[1]));
  // No numbers are kept for a payee who was refused, orphaned, joined or left out by onlyPayer, so
  // his account row is skipped.
  if (!n) return;
  sql::Statement &w = **addAccount_;
  const WholeValue client = whole_.read(row[2]);
  w.bind(0, qint64(n->payer));
  w.bind(1, qint64(n->payee));
  bindWhole(w, 3, client);
  w.bindUtf8(3, form.constData(), int(form.size()));
  w.bindUtf8(4, number.data, int(number.size));
  addAccount_->run();
}

HeldTins::HeldTins(const QString &step, PayerId payer) : step_(step), payer_(payer) {
  const bool holdsAny = named(step_, QString(), [this] {
    sql::Statement highest(db().Connection(), QStringLiteral("SELECT MAX(PersID) FROM PERSON WHERE CompanyID = ?;"));
    highest.bind(0, qint64(payer_));
    // MAX gives a row even for a payer without payees, its value null, hence the test of the type.
    // The highest number is fixed here, so payees added later under higher numbers are not taken
    // as held.
    const bool any = highest.next() && highest.type(0) != sql::Statement::Type::Null;
    if (any) highest_ = highest.int64(0);
    return any;
  });
  // The payer kept off its indexes (+): found by the TIN's.
  if (holdsAny)
    find_ = prepare(step_, QStringLiteral("SELECT COALESCE(FNAME, ''), COALESCE(LNAME, ''), COALESCE(NAME2, '') FROM "
                                          "PERSON WHERE SSN = ? AND +CompanyID = ? AND PersID <= ?;"));
}

HeldTins::~HeldTins() = default;

// The names have to be a RecipientNameKey and the TIN in the form PERSON stores. Several payees
// may share a TIN, so its rows are tried until one has the same names. A payer without payees has
// no query and holds none.
bool HeldTins::holds(QByteArrayView tin, const QString &names) {
  if (!find_) return false;
  return named(step_, QString(), [&] {
    find_->bindUtf8(0, tin.data(), int(tin.size()));
    find_->bind(1, qint64(payer_));
    find_->bind(2, qint64(highest_));
    bool found = false;
    while (!found && find_->next())
      found = RecipientNameKey(QString::fromUtf8(find_->bytes(0)), QString::fromUtf8(find_->bytes(1)),
                               QString::fromUtf8(find_->bytes(2))) == names;
    // A match stops the query midway; the reset readies it for the next call's values.
    find_->reset();
    return found;
  });
}

}  // namespace rollover
