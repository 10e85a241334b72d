#include "rollover/payeepass.h"

#include <sqlite3.h>

#include <cstring>

#include "data/statements.h"
#include "payees/payeerecord.h"
#include "platform/sqlerrors.h"
#include "rollover/steps.h"

namespace rollover {

namespace {

sqlite3 *handle() { return db().Connection().handle(); }

[[noreturn]] void fail(const QString &step, int rc, const QString &statement) {
  const QString message = QString::fromUtf8(sqlite3_errmsg(handle()));
  throw StepError(step, message, sql::errorNumberFor(rc, message), statement);
}

sqlite3_stmt *prepare(const QString &step, const QString &statement) {
  const QByteArray text = statement.toUtf8();
  sqlite3_stmt *st = nullptr;
  if (const int rc = sqlite3_prepare_v2(handle(), text.constData(), int(text.size()), &st, nullptr); rc != SQLITE_OK) {
    sqlite3_finalize(st);
    fail(step, rc, statement);
  }
  return st;
}

// "123", "-45": read here; anything else goes to the engine.
bool plainWholeNumber(const char *data, qsizetype size, qint64 *out) {
  qsizetype at = size > 0 && data[0] == '-' ? 1 : 0;
  if (size - at < 1 || size - at > 18) return false;
  qint64 v = 0;
  for (; at < size; ++at) {
    if (data[at] < '0' || data[at] > '9') return false;
    v = v * 10 + (data[at] - '0');
  }
  *out = data[0] == '-' ? -v : v;
  return true;
}

// A person's suffix that last year's second name line held ("JR", "Sr.",
// "III"), as this year's suffix box keeps it; empty for any other line.
QString suffixOnNameLine2(const QString &line) {
  static const QStringList suffixes = {"JR", "SR", "II", "III", "IV", "V"};
  QString s = line.trimmed().toUpper();
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return suffixes.contains(s) ? s : QString();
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
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

QByteArrayView trimmedOfBlanks(QByteArrayView v) {
  while (!v.isEmpty() && v.front() == ' ') v = v.sliced(1);
  while (!v.isEmpty() && v.back() == ' ') v.chop(1);
  return v;
}

void bindText(sqlite3_stmt *st, int place, const StagedPayee::Text &t) {
  if (t.null) sqlite3_bind_null(st, place);
  else sqlite3_bind_text(st, place, t.bytes.data() ? t.bytes.data() : "", int(t.bytes.size()), SQLITE_STATIC);
}

void bindText(sqlite3_stmt *st, int place, const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(st, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindWhole(sqlite3_stmt *st, int place, const WholeValue &v) {
  switch (v.kind) {
    case WholeValue::Integer:
      sqlite3_bind_int64(st, place, v.integer);
      break;
    case WholeValue::Real:
      sqlite3_bind_double(st, place, v.real);
      break;
    case WholeValue::Text:
      sqlite3_bind_text(st, place, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
      break;
    case WholeValue::Null:
      sqlite3_bind_null(st, place);
  }
}

StagedPayee::Text textOf(const prioryear::Source::Utf8Value &v) { return {QByteArrayView(v.data, v.size), v.null}; }

}  // namespace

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

WholeReader::~WholeReader() {
  sqlite3_finalize(put_);
  sqlite3_finalize(get_);
  sqlite3_finalize(clear_);
}

WholeValue WholeReader::read(const prioryear::Source::Utf8Value &value) {
  WholeValue out;
  if (value.null) return out;
  if (plainWholeNumber(value.data, value.size, &out.integer)) {
    out.kind = WholeValue::Integer;
    return out;
  }
  // Rare: the engine's own reading of the text ("7.0", " 12", "1e3", "A").
  const QString step = QStringLiteral("Reading whole numbers");
  if (!put_) {
    Run(step, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RollWhole (v INTEGER);"));
    put_ = prepare(step, QStringLiteral("INSERT INTO temp.RollWhole (v) VALUES (?);"));
    get_ = prepare(step, QStringLiteral("SELECT v FROM temp.RollWhole;"));
    clear_ = prepare(step, QStringLiteral("DELETE FROM temp.RollWhole;"));
  }
  sqlite3_bind_text(put_, 1, value.data ? value.data : "", int(value.size), SQLITE_STATIC);
  const int rc = sqlite3_step(put_);
  sqlite3_reset(put_);
  if (rc != SQLITE_DONE) fail(step, rc, QString());
  if (sqlite3_step(get_) == SQLITE_ROW) {
    switch (sqlite3_column_type(get_, 0)) {
      case SQLITE_INTEGER:
        out.kind = WholeValue::Integer;
        out.integer = sqlite3_column_int64(get_, 0);
        break;
      case SQLITE_FLOAT:
        out.kind = WholeValue::Real;
        out.real = sqlite3_column_double(get_, 0);
        break;
      default:
        out.kind = WholeValue::Text;
        out.text = QByteArray(static_cast<const char *>(sqlite3_column_blob(get_, 0)), sqlite3_column_bytes(get_, 0));
    }
  }
  sqlite3_reset(get_);
  sqlite3_step(clear_);
  sqlite3_reset(clear_);
  return out;
}

// A prepared statement whose failures name the step.
class PayeePass::Statement {
 public:
  Statement(const QString &step, const QString &statement)
      : step_(step), statement_(statement), st_(prepare(step, statement)) {}
  ~Statement() { sqlite3_finalize(st_); }
  sqlite3_stmt *operator*() const { return st_; }
  // Runs an insert with the values bound; each run binds every value anew.
  void run() {
    const int rc = sqlite3_step(st_);
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) fail(step_, rc, statement_);
  }

 private:
  QString step_, statement_;
  sqlite3_stmt *st_ = nullptr;
};

PayeePass::PayeePass(Rules rules, const QString &payeeStep, const QString &accountStep)
    : rules_(std::move(rules)), payeeStep_(payeeStep), accountStep_(accountStep) {
  for (const auto &[old, id] : rules_.payers)
    if (const std::string key = old.key(); !key.empty()) newPayer_.emplace(key, id);
  highest_ = std::make_unique<Statement>(payeeStep_,
                                         QStringLiteral("SELECT IFNULL(MAX(PersID), 0) FROM PERSON WHERE CompanyID = ?;"));
  addPayee_ = std::make_unique<Statement>(
      payeeStep_, QStringLiteral("INSERT INTO PERSON (PERSID, COMPANYID, COMP_ID, SSN, CHKSSN, NAMELIST, LNAME, MNAME, "
                                 "FNAME, NAME2, SUFFIX, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, "
                                 "COUNTRYCODE, COUNTRYNAME, PHONE, ControlID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"));
  addAccount_ = std::make_unique<Statement>(
      accountStep_, QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
                                   "(?, ?, ?, ?, ?);"));
}

PayeePass::~PayeePass() = default;

namespace {

// The payee's texts as read and as staged.
void stageTexts(const prioryear::Source::Utf8Row &row, StagedPayee &p) {
  for (int c = 0; c < kPayeeTexts; ++c) {
    StagedPayee::Text t = textOf(row[size_t(c)]);
    p.read[size_t(c)] = t;
    switch (c) {
      case PLName: case PFName: case PName2: case PAddress1: case PAddress2: case PCity:
        if (!t.null) t.bytes = trimmedOfBlanks(t.bytes);
        [[fallthrough]];
      case PMName: case PState: case PZip: case PProvince: case PPostalCode: case PCountryCode: case PCountryName:
      case PControlId: case PNameList:
        if (t.null) t = {QByteArrayView("", 0), false};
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
  if (rules_.refused(p)) return;
  const auto payer = newPayer_.find(p.payer.key());
  if (payer == newPayer_.end()) {
    rules_.orphaned(p);
    return;
  }
  if (rules_.joins && rules_.joins(p)) return;
  // A payer's payees are numbered 1, 2, 3 ... in the order of the file;
  // those joining a payer of this year count on from its highest.
  auto [number, first] = last_.try_emplace(payer->second, 0);
  if (first && rules_.countOnFromThisYear) {
    sqlite3_stmt *st = **highest_;
    sqlite3_bind_int64(st, 1, payer->second);
    if (const int rc = sqlite3_step(st); rc == SQLITE_ROW) number->second = sqlite3_column_int64(st, 0);
    else if (rc != SQLITE_DONE) fail(payeeStep_, rc, QString());
    sqlite3_reset(st);
  }
  const Numbers n{payer->second, ++number->second};
  if (p.payer.kind == WholeValue::Integer && p.payee.kind == WholeValue::Integer)
    firstOfNumberPair_.emplace(std::pair(p.payer.integer, p.payee.integer), n);
  else if (const std::string a = p.payer.key(), b = p.payee.key(); !a.empty() && !b.empty())
    firstOfOtherPair_.emplace(std::to_string(a.size()) + ':' + a + b, n);
  if (!rules_.appendAfterPayees) {
    append(p, n);
    return;
  }
  Held held{{}, n};
  for (int c = 0; c < kPayeeTexts; ++c)
    held.texts.push_back({QByteArray(row[size_t(c)].data, row[size_t(c)].size), row[size_t(c)].null});
  held_.push_back(std::move(held));
}

void PayeePass::appendHeld() {
  prioryear::Source::Utf8Row row(size_t(PPersId + 1));
  for (const Held &h : held_) {
    for (int c = 0; c < kPayeeTexts; ++c)
      row[size_t(c)] = {h.texts[size_t(c)].first.constData(), h.texts[size_t(c)].first.size(), h.texts[size_t(c)].second};
    StagedPayee p;
    stageTexts(row, p);
    append(p, h.numbers);
  }
  held_.clear();
}

void PayeePass::append(const StagedPayee &p, const Numbers &n) {
  sqlite3_stmt *w = **addPayee_;
  const auto &s = p.staged;
  sqlite3_bind_int64(w, 1, n.payee);
  sqlite3_bind_int64(w, 2, n.payer);
  bindText(w, 3, s[PCompId]);
  bindText(w, 4, s[PSsn]);
  if (s[PChkSsn].null) sqlite3_bind_int64(w, 5, -1);
  else bindText(w, 5, s[PChkSsn]);
  // The suffix a person's second name line holds moves to the suffix.
  QString suffix;
  if (filled(s[PName2]) && lengthOf(s[PSsn]) == 11 && filled(s[PLName]) && filled(s[PFName]))
    suffix = suffixOnNameLine2(s[PName2].string());
  const bool suffixed = !suffix.isEmpty();
  if (!filled(s[PNameList])) {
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
  if (suffixed) sqlite3_bind_text(w, 10, "", 0, SQLITE_STATIC);
  else bindText(w, 10, s[PName2]);
  bindText(w, 11, suffix);
  for (int c = PAddress1; c <= PControlId; ++c) bindText(w, c + 4, s[size_t(c)]);
  addPayee_->run();
  ++appended_;
}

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
  if (row.size() != 4) return;
  const prioryear::Source::Utf8Value &number = row[3];
  if (number.null || number.size == 0) return;
  const Numbers *n = firstOf(whole_.read(row[0]), whole_.read(row[1]));
  if (!n) return;
  sqlite3_stmt *w = **addAccount_;
  const WholeValue client = whole_.read(row[2]);
  sqlite3_bind_int64(w, 1, n->payer);
  sqlite3_bind_int64(w, 2, n->payee);
  bindWhole(w, 3, client);
  sqlite3_bind_text(w, 4, form.constData(), int(form.size()), SQLITE_STATIC);
  sqlite3_bind_text(w, 5, number.data ? number.data : "", int(number.size), SQLITE_STATIC);
  addAccount_->run();
}

HeldTins::HeldTins(const QString &step, PayerId payer) : step_(step), payer_(payer) {
  sqlite3_stmt *highest = prepare(step_, QStringLiteral("SELECT MAX(PersID) FROM PERSON WHERE CompanyID = ?;"));
  sqlite3_bind_int64(highest, 1, payer_);
  const int rc = sqlite3_step(highest);
  const bool holdsAny = rc == SQLITE_ROW && sqlite3_column_type(highest, 0) != SQLITE_NULL;
  if (holdsAny) highest_ = sqlite3_column_int64(highest, 0);
  sqlite3_finalize(highest);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(step_, rc, QString());
  // The payer kept off its indexes (+): found by the TIN's.
  if (holdsAny)
    find_ = prepare(step_, QStringLiteral("SELECT 1 FROM PERSON WHERE SSN = ? AND +CompanyID = ? AND PersID <= ? "
                                          "LIMIT 1;"));
}

HeldTins::~HeldTins() { sqlite3_finalize(find_); }

bool HeldTins::holds(QByteArrayView tin) {
  if (!find_) return false;
  sqlite3_bind_text(find_, 1, tin.data() ? tin.data() : "", int(tin.size()), SQLITE_STATIC);
  sqlite3_bind_int64(find_, 2, payer_);
  sqlite3_bind_int64(find_, 3, highest_);
  const int rc = sqlite3_step(find_);
  sqlite3_reset(find_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(step_, rc, QString());
  return rc == SQLITE_ROW;
}

}  // namespace rollover
