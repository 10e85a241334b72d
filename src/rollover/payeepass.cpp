#include "rollover/payeepass.h"

#include <sqlite3.h>

#include <cstring>

#include "data/statements.h"
#include "payees/payeerecord.h"
#include "platform/sqlerrors.h"
#include "rollover/steps.h"

namespace rollover {

namespace {

// A statement on the program's connection whose failures name the step.
class Pass {
 public:
  Pass(const QString &step, const QString &statement) : step_(step), statement_(statement) {
    const QByteArray text = statement.toUtf8();
    if (const int rc = sqlite3_prepare_v2(handle(), text.constData(), int(text.size()), &st_, nullptr); rc != SQLITE_OK)
      fail(rc);
  }
  ~Pass() { sqlite3_finalize(st_); }
  Pass(const Pass &) = delete;
  Pass &operator=(const Pass &) = delete;

  sqlite3_stmt *operator*() const { return st_; }
  // Steps a query: true on a row, false past the last.
  bool next() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(rc);
    return false;
  }
  // Runs an insert with the values bound; each run binds every value anew.
  void run() {
    const int rc = sqlite3_step(st_);
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) fail(rc);
  }

 private:
  static sqlite3 *handle() { return db().Connection().handle(); }
  [[noreturn]] void fail(int rc) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle()));
    throw StepError(step_, message, sql::errorNumberFor(rc, message), statement_);
  }
  QString step_, statement_;
  sqlite3_stmt *st_ = nullptr;
};

// A value as the engine compares it with '=' between two whole-number
// columns (no conversion either way): its type and its bytes. Empty for
// NULL, which equals nothing.
std::string keyOf(sqlite3_stmt *st, int column) {
  std::string key;
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(st, column);
      key.assign(1, 'i').append(reinterpret_cast<const char *>(&v), sizeof v);
      break;
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(st, column);
      key.assign(1, 'f').append(reinterpret_cast<const char *>(&v), sizeof v);
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const char tag = sqlite3_column_type(st, column) == SQLITE_TEXT ? 't' : 'b';
      const auto *bytes = static_cast<const char *>(sqlite3_column_blob(st, column));
      key.assign(1, tag).append(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, column)));
      break;
    }
    default:
      break;
  }
  return key;
}

std::string pairKey(const std::string &payer, const std::string &payee) {
  const auto size = quint32(payer.size());
  std::string key(reinterpret_cast<const char *>(&size), sizeof size);
  return key.append(payer).append(payee);
}

std::string pairKeyOf(sqlite3_stmt *st, int payerColumn, int payeeColumn) {
  const std::string payer = keyOf(st, payerColumn), payee = keyOf(st, payeeColumn);
  return payer.empty() || payee.empty() ? std::string() : pairKey(payer, payee);
}

bool wholeNumbers(sqlite3_stmt *st, int payerColumn, int payeeColumn) {
  return sqlite3_column_type(st, payerColumn) == SQLITE_INTEGER && sqlite3_column_type(st, payeeColumn) == SQLITE_INTEGER;
}

std::pair<qint64, qint64> numberPair(sqlite3_stmt *st, int payerColumn, int payeeColumn) {
  return {sqlite3_column_int64(st, payerColumn), sqlite3_column_int64(st, payeeColumn)};
}

// The staged payee that the old payer and payee numbers of the row name first, or null.
const PayeeNumbers::Numbered *firstOf(const PayeeNumbers &numbers, sqlite3_stmt *st, int payerColumn, int payeeColumn) {
  if (wholeNumbers(st, payerColumn, payeeColumn)) {
    const auto at = numbers.firstOfNumberPair.find(numberPair(st, payerColumn, payeeColumn));
    return at == numbers.firstOfNumberPair.end() ? nullptr : &numbers.rows[at->second];
  }
  const auto at = numbers.firstOfOtherPair.find(pairKeyOf(st, payerColumn, payeeColumn));
  return at == numbers.firstOfOtherPair.end() ? nullptr : &numbers.rows[at->second];
}

QString textOf(sqlite3_stmt *st, int column) {
  const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

// The characters of a text up to its first NUL, as the engine's length() counts them.
qsizetype lengthOf(sqlite3_stmt *st, int column) {
  if (sqlite3_column_type(st, column) == SQLITE_NULL) return -1;
  const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
  qsizetype n = 0;
  for (const char *p = text; p && *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
  return n;
}

// value <> '' for a text: false for NULL as for ''.
bool filledText(sqlite3_stmt *st, int column) {
  return sqlite3_column_type(st, column) != SQLITE_NULL && sqlite3_column_bytes(st, column) > 0;
}

// A person's suffix that last year's second name line held ("JR", "Sr.",
// "III"), as this year's suffix box keeps it; empty for any other line.
QString suffixOnNameLine2(const QString &line) {
  static const QStringList suffixes = {"JR", "SR", "II", "III", "IV", "V"};
  QString s = line.trimmed().toUpper();
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return suffixes.contains(s) ? s : QString();
}

// Binds the value of a read column where the row holds it: valid until the
// read steps on, so the insert runs first. Same type, same bytes.
void bindRead(sqlite3_stmt *to, int place, sqlite3_stmt *from, int column) {
  switch (sqlite3_column_type(from, column)) {
    case SQLITE_INTEGER:
      sqlite3_bind_int64(to, place, sqlite3_column_int64(from, column));
      break;
    case SQLITE_FLOAT:
      sqlite3_bind_double(to, place, sqlite3_column_double(from, column));
      break;
    case SQLITE_TEXT:
      sqlite3_bind_text(to, place, reinterpret_cast<const char *>(sqlite3_column_text(from, column)),
                        sqlite3_column_bytes(from, column), SQLITE_STATIC);
      break;
    case SQLITE_BLOB:
      sqlite3_bind_blob(to, place, sqlite3_column_blob(from, column), sqlite3_column_bytes(from, column), SQLITE_STATIC);
      break;
    default:
      sqlite3_bind_null(to, place);
  }
}

void bindText(sqlite3_stmt *st, int place, const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(st, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

PayeeNumbers NumberStagedPayees(const QString &step, const QString &staged, const QString &payers,
                                bool countOnFromThisYear) {
  // Last year's payer number → the new number of its first staged payer.
  std::unordered_map<std::string, PayerId> newPayer;
  {
    Pass read(step, QStringLiteral("SELECT Comp_Num, CompanyID FROM ") + payers + QStringLiteral(" ORDER BY rowid;"));
    while (read.next()) {
      const std::string key = keyOf(*read, 0);
      if (!key.empty()) newPayer.emplace(key, sqlite3_column_int64(*read, 1));
    }
  }
  Pass highest(step, QStringLiteral("SELECT IFNULL(MAX(PersID), 0) FROM PERSON WHERE CompanyID = ?;"));
  std::unordered_map<PayerId, qint64> last;  // the payee number given last, by payer
  PayeeNumbers out;
  Pass read(step, QStringLiteral("SELECT Row, CompNum, OldPersID FROM ") + staged + QStringLiteral(" ORDER BY Row;"));
  while (read.next()) {
    const auto payer = newPayer.find(keyOf(*read, 1));
    if (payer == newPayer.end()) continue;
    auto [number, first] = last.try_emplace(payer->second, 0);
    if (first && countOnFromThisYear) {
      sqlite3_bind_int64(*highest, 1, payer->second);
      if (highest.next()) number->second = sqlite3_column_int64(*highest, 0);
      sqlite3_reset(*highest);
    }
    out.rows.push_back({sqlite3_column_int64(*read, 0), payer->second, ++number->second});
    if (wholeNumbers(*read, 1, 2))
      out.firstOfNumberPair.emplace(numberPair(*read, 1, 2), out.rows.size() - 1);
    else if (const std::string pair = pairKeyOf(*read, 1, 2); !pair.empty())
      out.firstOfOtherPair.emplace(pair, out.rows.size() - 1);
  }
  return out;
}

void AppendAccountNumbers(const QString &step, const PayeeNumbers &numbers, const QStringList &forms) {
  Pass add(step, QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (?, "
                                "?, ?, ?, ?);"));
  for (const QString &form : forms) {
    const QString account = form == QLatin1String("W2") ? QStringLiteral("CONTR_NO") : QStringLiteral("ACCT_NO");
    Pass read(step, QStringLiteral("SELECT COMPFEDID, PERSID, ID_CLIENT, ") + account + QStringLiteral(" FROM temp.") +
                        sql::quoteIdentifier(QStringLiteral("W2013") + form) + QStringLiteral(" WHERE ") + account +
                        QStringLiteral(" IS NOT NULL AND ") + account + QStringLiteral(" <> '' ORDER BY rowid;"));
    const QByteArray code = form.toUtf8();
    while (read.next()) {
      const PayeeNumbers::Numbered *first = firstOf(numbers, *read, 0, 1);
      if (!first) continue;
      const PayeeNumbers::Numbered &payee = *first;
      sqlite3_bind_int64(*add, 1, payee.payer);
      sqlite3_bind_int64(*add, 2, payee.payee);
      bindRead(*add, 3, *read, 2);
      sqlite3_bind_text(*add, 4, code.constData(), int(code.size()), SQLITE_STATIC);
      bindRead(*add, 5, *read, 3);
      add.run();
    }
  }
}

int AppendPayees(const QString &step, const QString &stagedRows, const PayeeNumbers &numbers) {
  // The staged query's columns: Row, COMP_ID, SSN, CHKSSN, NameList, LName,
  // MName, FName, NAME2, then Address1 ... ControlID as PERSON takes them.
  enum { Row, CompId, Ssn, ChkSsn, NameList, LName, MName, FName, Name2, Address1, ControlId = 19 };
  Pass add(step, QStringLiteral("INSERT INTO PERSON (PERSID, COMPANYID, COMP_ID, SSN, CHKSSN, NAMELIST, LNAME, MNAME, "
                                "FNAME, NAME2, SUFFIX, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE, "
                                "COUNTRYCODE, COUNTRYNAME, PHONE, ControlID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"));
  Pass read(step, stagedRows);
  size_t at = 0;
  int appended = 0;
  while (read.next()) {
    sqlite3_stmt *r = *read, *w = *add;
    const qint64 row = sqlite3_column_int64(r, Row);
    while (at < numbers.rows.size() && numbers.rows[at].row < row) ++at;
    if (at == numbers.rows.size() || numbers.rows[at].row != row) continue;  // not numbered
    const PayeeNumbers::Numbered &n = numbers.rows[at];
    sqlite3_bind_int64(w, 1, n.payee);
    sqlite3_bind_int64(w, 2, n.payer);
    bindRead(w, 3, r, CompId);
    bindRead(w, 4, r, Ssn);
    if (sqlite3_column_type(r, ChkSsn) == SQLITE_NULL) sqlite3_bind_int64(w, 5, -1);
    else bindRead(w, 5, r, ChkSsn);
    // The suffix a person's second name line holds moves to the suffix.
    QString suffix;
    if (filledText(r, Name2) && lengthOf(r, Ssn) == 11 && filledText(r, LName) && filledText(r, FName))
      suffix = suffixOnNameLine2(textOf(r, Name2));
    const bool suffixed = !suffix.isEmpty();
    if (!filledText(r, NameList)) {
      payees::PayeeRecord rec;
      rec.SSN = textOf(r, Ssn);
      rec.FName = textOf(r, FName);
      rec.MName = textOf(r, MName);
      rec.LName = textOf(r, LName);
      rec.Name2 = suffixed ? QString() : textOf(r, Name2);
      bindText(w, 6, payees::ComposeNameList(rec));
    } else {
      bindRead(w, 6, r, NameList);
    }
    bindRead(w, 7, r, LName);
    bindRead(w, 8, r, MName);
    bindRead(w, 9, r, FName);
    if (suffixed) sqlite3_bind_text(w, 10, "", 0, SQLITE_STATIC);
    else bindRead(w, 10, r, Name2);
    bindText(w, 11, suffix);
    for (int c = Address1; c <= ControlId; ++c) bindRead(w, c + 3, r, c);
    add.run();
    ++appended;
  }
  return appended;
}

}  // namespace rollover
