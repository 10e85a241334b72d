// Recipient lists of a payer with 10,000 payees (half of them with a
// 1099-MISC) and a pool of 2,000 of last year's recipients; and a payer edit
// copied into his returns (a W-2 for each of 10,000 or 100,000 payees, a
// 1099-MISC for every other one) beside its floor.
#include <benchmark/benchmark.h>

#include "benchmemory.h"
#include "benchpayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "data/appinfo.h"
#include "data/statements.h"
#include "forms/formdata/peoplechange.h"
#include "payees/payeerecord.h"
#include "payees/recipientlists.h"
#include "payers/payerrecord.h"
#include "platform/settings.h"
#include "platform/sqlengine.h"
#include "platform/transaction.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

constexpr int kPayees = 10000;
constexpr int kPool = 2000;

struct Fixture : BenchPayerFolder {
  explicit Fixture(int payees = kPayees) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= payees; ++i) {
      const QString ssn = QStringLiteral("%1-%2-%3")
                              .arg(100 + i % 800, 3, 10, QLatin1Char('0'))
                              .arg(10 + i % 89, 2, 10, QLatin1Char('0'))
                              .arg(i, 4, 10, QLatin1Char('0'));
      const bool has = i % 2 == 0;
      d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, [1099MISC]) "
             "VALUES (1, ?, ?, ?, ?, '', -1, ?)",
             {i, ssn, QStringLiteral("First%1").arg(i % 97), QStringLiteral("O'Last%1").arg(i % 389), has ? -1 : 0});
      if (has) {
        d.exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
               "VALUES (1, ?, '1', '1099MISC', ?)",
               {i, QStringLiteral("ACC%1").arg(i)});
        d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, ?, '1')", {i});
      }
      d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, ?, '1')", {i});
    }
    for (int i = 1; i <= kPool; ++i)
      d.exec("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) VALUES (?, ?, 'Pool', ?)",
             {i, QStringLiteral("900-00-%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Name%1").arg(i)});
    tx.commit();
  }
};

void BM_RecipientLists(benchmark::State &state, const char *code, const char *sort) {
  Fixture f;
  for (auto _ : state) {
    const auto lists = payees::FillRecipientLists(1, QString::fromLatin1(code), QString::fromLatin1(sort));
    if (lists.status != result::Status::Ok) state.SkipWithError("fill failed");
    benchmark::DoNotOptimize(lists.upper.size());
  }
  state.SetItemsProcessed(state.iterations() * (kPayees + kPool));
}
BENCHMARK_CAPTURE(BM_RecipientLists, general_by_tin, "1099MISC", "TIN")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecipientLists, general_by_last_name, "1099MISC", "Last Name")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecipientLists, individual_w2, "W2", "TIN")->Unit(benchmark::kMillisecond);

// One save of the payer under a new name, as his screen saves it: the
// payer row and every one of his returns rewritten, in one unit.
[[gnu::noinline]] bool SaveUnderName(payers::PayerRecord &p, int n) {
  p.Name = QStringLiteral("Bench Payer %1").arg(n);
  const work::FactWriter writer(work::Scope::Arranging);  // the payer's write, as his save opens it
  return payers::UpdatePayer(p, payers::LoadPayer(1).record.Name).ok();
}

// The payer's saves. The first, untimed, gives his returns his columns, as
// a return saved on its screen already holds them. Argument: the payees.
void BM_PayerEditIntoReturns(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  payers::PayerRecord p = payers::LoadPayer(1).record;
  int n = 0;
  if (!SaveUnderName(p, n)) state.SkipWithError("save failed");
  for (auto _ : state)
    if (!SaveUnderName(p, ++n)) state.SkipWithError("save failed");
}
BENCHMARK(BM_PayerEditIntoReturns)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The returns of a payer's payees in each fixture of his screen's save.
enum class Held {
  // Whole W-2s, as their screens save them (an employee named, with a
  // street and a city line, boxes 1 to 6 filled, all above a household
  // employer's minimum: a change of kind that refuses none of them, which
  // the save then writes).
  WholeW2s,
  // Whole 1099-MISCs as an import writes them: TIN, names, street and city
  // line, one amount.
  Miscs,
  // A W-2, 1099-MISC, 1099-INT, 1099-DIV or 1099-R in turn, each whole.
  Mixed,
  // Unfinished 1099-MISCs, as a return saved without its address is kept:
  // TIN, names and one amount, no address.
  Unfinished,
};

// The payer's payees with their returns of the kind held, the payer's
// columns as his save writes them: the returns the payer screen's
// judgement reads before it writes.
struct PayerReturns : BenchPayerFolder {
  PayerReturns(int payees, Held held) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= payees; ++i) {
      const QString ssn = QStringLiteral("%1-%2-%3")
                              .arg(100 + i % 800, 3, 10, QLatin1Char('0'))
                              .arg(10 + i % 89, 2, 10, QLatin1Char('0'))
                              .arg(i % 10000, 4, 10, QLatin1Char('0'));
      const QString first = QStringLiteral("First%1").arg(i % 97), last = QStringLiteral("Last%1").arg(i % 389);
      const QString street = held == Held::Unfinished ? QString() : QStringLiteral("%1 Elm St").arg(i);
      const QString city = held == Held::Unfinished ? QString() : QStringLiteral("Dover, DE 19901");
      const QString wages = QStringLiteral("%1.00").arg(20000 + i % 30000);
      int type = 0;  // W-2, 1099-MISC, -INT, -DIV, -R
      if (held == Held::Miscs || held == Held::Unfinished) type = 1;
      if (held == Held::Mixed) type = i % 5;
      const char *code[] = {"W2", "[1099MISC]", "[1099INT]", "[1099DIV]", "[1099R]"};
      d.exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, ADDRESS1, CITY, "
                            "STATE, ZIP, %1) VALUES (1, ?, ?, ?, ?, '', -1, ?, ?, ?, ?, -1)")
                 .arg(QLatin1String(code[type])),
             {i, ssn, first, last, street, city.isEmpty() ? QString() : QStringLiteral("Dover"),
              city.isEmpty() ? QString() : QStringLiteral("DE"), city.isEmpty() ? QString() : QStringLiteral("19901")});
      switch (type) {
        case 0:
          d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, "
                 "WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, MED_WAGES, MEDTX_WH) VALUES (1, ?, '1', 'X', ?, ?, ?, ?, "
                 "'Dover, DE 19901', ?, '100.00', ?, ?, ?, ?)",
                 {i, ssn, first, last, street, wages, wages, QString::number(wages.toDouble() * 0.062, 'f', 2), wages,
                  QString::number(wages.toDouble() * 0.0145, 'f', 2)});
          break;
        case 4:
          d.exec("INSERT INTO [1099R] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, R_LNAME, R_ADDR1, R_CSZ, "
                 "TXTGROSSDIST, TXT2a, TXT7) VALUES (1, ?, '1', -1, ?, ?, ?, ?, ?, ?, ?, '7')",
                 {i, ssn, first, last, street, city, wages, wages});
          break;
        default: {
          const char *column[] = {"", "RENTS", "INTEREST", "ORD_DIV"};
          d.exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, R_LNAME, "
                                "R_ADDR, R_CSZ, %2) VALUES (1, ?, '1', ?, ?, ?, ?, ?, ?, ?)")
                     .arg(QLatin1String(code[type]), QLatin1String(column[type])),
                 {i, held == Held::Unfinished ? 0 : -1, ssn, first, last, street, city, wages});
        }
      }
    }
    tx.commit();
    // His columns in his returns, as a save of his gave them.
    payers::PayerRecord p = payers::LoadPayer(1).record;
    p.Type = QStringLiteral("941 (Regular)");
    if (!payers::UpdatePayer(p, p.Name).ok()) qFatal("the payer's first save failed");
  }
};

// Saves timed in turn as a screen's save runs them: the change made
// (`change(n)` for the n-th save), its judgement where `judged`, then its
// write; the judgement's and the write's CPU told apart, and the peak of
// the process beside them.
// The judgement and the write of one timed save, each under a name of its
// own for callgrind to count alone (--toggle-collect='*TimedJudgement*',
// '*TimedWrite*'); the fixture's own saves are not among them.
[[gnu::noinline]] formdata::ChangeJudged TimedJudgement(const std::function<formdata::ChangeJudged()> &judge) {
  return judge();
}
[[gnu::noinline]] bool TimedWrite(const std::function<bool()> &write) { return write(); }

template <typename Change, typename Judge, typename Write>
void TimeSaves(benchmark::State &state, bool judged, Change change, Judge judge, Write write) {
  ResetHighWater();
  const double base = HighWaterMb();
  double judging = 0, writing = 0;
  int n = 0, refused = 0;
  for (auto _ : state) {
    ++n;
    change(n);
    const ThreadUsage a = ThreadUsage::Now();
    if (judged) {
      const formdata::ChangeJudged j = TimedJudgement(judge);
      if (!j.read) state.SkipWithError("the judgement could not read");
      refused += int(j.refused.size());
      benchmark::DoNotOptimize(j.refused.size());
    }
    const ThreadUsage b = ThreadUsage::Now();
    {
      const work::FactWriter writer(work::Scope::Arranging);  // the save's write, in the scope the save opens around it
      if (!TimedWrite(write)) state.SkipWithError("save failed");
    }
    const ThreadUsage c = ThreadUsage::Now();
    judging += b.since(a).user + b.since(a).sys;
    writing += c.since(b).user + c.since(b).sys;
  }
  state.counters["judgement_cpu_s"] = judging / n;
  state.counters["write_cpu_s"] = writing / n;
  state.counters["refused"] = double(refused) / n;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["peak_above_fixture_mb"] = HighWaterMb() - base;
}

// The payer screen's save as frmCompany::SaveCompData runs it: the
// judgement of what the change leaves of his returns, then his write
// (arguments: the payees; the change, 0 a new name, 1 a new kind of
// employer, every other save back to the one before, 2 his EIN turned to an
// SSN, which deletes his W-2s: one save; 1: the judgement and the write, 0:
// the write alone; the returns held, Held). The judgement's and the write's
// CPU are told apart, and the peak of the process beside them.
void BM_PayerScreenSave(benchmark::State &state) {
  const int payees = int(state.range(0));
  const int change = int(state.range(1));
  const bool judged = state.range(2) != 0;
  PayerReturns f(payees, Held(state.range(3)));
  payers::PayerRecord p = payers::LoadPayer(1).record;
  const QString kinds[] = {QStringLiteral("941 (Regular)"), QStringLiteral("Household Employer")};
  QString stored;
  TimeSaves(
      state, judged,
      [&](int n) {
        stored = p.Name;
        if (change == 1)
          p.Type = kinds[n % 2];
        else if (change == 2)
          p.SetTin(QStringLiteral("321-54-98%1").arg(n % 100, 2, 10, QLatin1Char('0')), false);
        else
          p.Name = QStringLiteral("Bench Payer %1").arg(n);
      },
      [&] { return formdata::PayerChangeJudged(p); }, [&] { return payers::UpdatePayer(p, stored).ok(); });
}
// Over whole W-2s each change; over the other returns held a new name, and
// an SSN where they hold W-2s.
BENCHMARK(BM_PayerScreenSave)
    ->ArgsProduct({{10000, 100000}, {0, 1}, {1, 0}, {int(Held::WholeW2s)}})
    ->ArgsProduct({{10000, 100000}, {0}, {1, 0}, {int(Held::Miscs), int(Held::Mixed), int(Held::Unfinished)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_PayerScreenSave)
    ->ArgsProduct({{10000, 100000}, {2}, {1, 0}, {int(Held::WholeW2s), int(Held::Mixed)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One recipient holding `returns` returns over four types (W-2s,
// 1099-MISCs, 1099-INTs and 1099-DIVs in turn, each whole), saved as the
// recipient screen saves him: the judgement of his returns with his new
// name, then his write (arguments: the returns; 1: both, 0: the write
// alone).
// `others`: recipients of the same payer beside him, each with a TIN of
// either form (every third an EIN's) and no return, whom his save does not
// write.
struct OneRecipient : BenchPayerFolder {
  explicit OneRecipient(int returns, int others = 0) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 2; i <= others + 1; ++i) {
      QString tin = QStringLiteral("%1").arg(500000000 + i);
      if (i % 3 == 0)
        tin.insert(2, u'-');
      else
        tin.insert(3, u'-').insert(6, u'-');
      d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, ADDRESS1, CITY, STATE, ZIP) "
             "VALUES (1, ?, ?, 'Other', ?, '', ?, '2 Oak St', 'Dover', 'DE', '19901')",
             {i, tin, QStringLiteral("Other%1").arg(i), i % 3 == 0 ? 0 : -1});
    }
    d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, ADDRESS1, CITY, STATE, ZIP, W2, "
           "[1099MISC], [1099INT], [1099DIV]) VALUES (1, 1, '401-23-4567', 'Ann', 'Lee', '', -1, '1 Elm St', 'Dover', "
           "'DE', '19901', -1, -1, -1, -1)");
    for (int i = 0; i < returns; ++i) {
      const QString number = QString::number(i / 4 + 1), amount = QStringLiteral("%1.00").arg(2000 + i);
      switch (i % 4) {
        case 0:
          d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, YEAR, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, "
                 "WAGES) VALUES (1, 1, ?, 'X', '401-23-4567', 'Ann', 'Lee', '1 Elm St', 'Dover, DE 19901', ?)",
                 {number, amount});
          break;
        default: {
          const char *table[] = {"", "[1099MISC]", "[1099INT]", "[1099DIV]"};
          const char *column[] = {"", "RENTS", "INTEREST", "ORD_DIV"};
          d.exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, R_LNAME, "
                                "R_ADDR, R_CSZ, %2) VALUES (1, 1, ?, -1, '401-23-4567', 'Ann', 'Lee', '1 Elm St', "
                                "'Dover, DE 19901', ?)")
                     .arg(QLatin1String(table[i % 4]), QLatin1String(column[i % 4])),
                 {number, amount});
        }
      }
    }
    tx.commit();
    // The payer's columns in his returns, as his save gave them.
    const payers::PayerRecord p = payers::LoadPayer(1).record;
    if (!payers::UpdatePayer(p, p.Name).ok()) qFatal("the payer's first save failed");
  }
};

// Recipient 1's last name changed and saved, as the recipient screen saves
// him (judged: the judgement of his returns, then his write; else the write
// alone), each save timed.
void TimeRecipientSaves(benchmark::State &state, bool judged) {
  payees::PayeeRecord r = payees::LoadPayee(1, 1).record;
  QString ssn;
  TimeSaves(
      state, judged,
      [&](int n) {
        ssn = r.SSN;
        r.LName = QStringLiteral("Lee%1").arg(n);
      },
      [&] { return formdata::PayeeChangeJudged(1, r); }, [&] { return payees::UpdatePayee(r, ssn).ok(); });
}

void BM_RecipientScreenSave(benchmark::State &state) {
  OneRecipient f(int(state.range(0)));
  TimeRecipientSaves(state, state.range(1) != 0);
}
BENCHMARK(BM_RecipientScreenSave)
    ->ArgsProduct({{1, 100, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The same recipient holding 4 returns beside `others` recipients of his
// payer (the first argument: 0, 1, 1,000 or 100,000), judged and written (1)
// or written alone (0): what his save costs is his own, however many
// others his payer holds.
void BM_RecipientScreenSaveBesideOthers(benchmark::State &state) {
  OneRecipient f(4, int(state.range(0)));
  TimeRecipientSaves(state, state.range(1) != 0);
}
BENCHMARK(BM_RecipientScreenSaveBesideOthers)
    ->ArgsProduct({{0, 1, 1000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// One recipient holding `returns` returns of one type alone, each whole
// (arguments: the returns; 1: judged and written, 0: written alone; the
// type: 0 the 1099-MISC, whose rules are the shared ones, 1 the 1099-R,
// whose own rules say they read no box of his), saved as the recipient
// screen saves him.
struct OneRecipientOfOneType : BenchPayerFolder {
  OneRecipientOfOneType(int returns, bool retirement) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    d.exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, CHKSSN, ADDRESS1, CITY, "
                          "STATE, ZIP, %1) VALUES (1, 1, '401-23-4567', 'Ann', 'Lee', '', -1, '1 Elm St', 'Dover', "
                          "'DE', '19901', -1)")
               .arg(QLatin1String(retirement ? "[1099R]" : "[1099MISC]")));
    const QString insert =
        retirement ? QStringLiteral("INSERT INTO [1099R] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, "
                                    "R_LNAME, R_ADDR1, R_CSZ, TXTGROSSDIST, TXT2a, TXT7) VALUES (1, 1, ?, -1, "
                                    "'401-23-4567', 'Ann', 'Lee', '1 Elm St', 'Dover, DE 19901', ?, ?, '7')")
                   : QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, R_SSN, R_FNAME, "
                                    "R_LNAME, R_ADDR, R_CSZ, RENTS) VALUES (1, 1, ?, -1, '401-23-4567', 'Ann', 'Lee', "
                                    "'1 Elm St', 'Dover, DE 19901', ?)");
    for (int i = 0; i < returns; ++i) {
      const QString amount = QStringLiteral("%1.00").arg(2000 + i);
      sql::Params params{QString::number(i + 1), amount};
      if (retirement) params << amount;
      d.exec(insert, params);
    }
    tx.commit();
    const payers::PayerRecord p = payers::LoadPayer(1).record;
    if (!payers::UpdatePayer(p, p.Name).ok()) qFatal("the payer's first save failed");
  }
};

void BM_RecipientScreenSaveOfOneType(benchmark::State &state) {
  OneRecipientOfOneType f(int(state.range(0)), state.range(2) != 0);
  TimeRecipientSaves(state, state.range(1) != 0);
}
BENCHMARK(BM_RecipientScreenSaveOfOneType)
    ->ArgsProduct({{10000}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The statements a payer's save writes (its UPDATEs, with their values in
// their text), noted from one save (which, as the benchmark's untimed
// first, gives his returns his columns).
std::vector<std::string> WritesOfOneSave(sqlite3 *h, payers::PayerRecord p) {
  std::vector<std::string> writes;
  sqlite3_trace_v2(
      h, SQLITE_TRACE_STMT,
      [](unsigned, void *ctx, void *stmt, void *) {
        auto *sqlite = static_cast<sqlite3_stmt *>(stmt);
        if (sqlite3_stmt_readonly(sqlite)) return 0;
        char *text = sqlite3_expanded_sql(sqlite);
        if (text && sqlite3_strnicmp(text, "UPDATE", 6) == 0) static_cast<std::vector<std::string> *>(ctx)->push_back(text);
        sqlite3_free(text);
        return 0;
      },
      &writes);
  const bool saved = SaveUnderName(p, 0);
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  if (!saved) writes.clear();
  return writes;
}

// The writes in one transaction, by plain sqlite3 calls.
[[gnu::noinline]] bool ReplayWrites(sqlite3 *h, const std::vector<std::string> &writes) {
  bool ok = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const std::string &w : writes) ok = ok && sqlite3_exec(h, w.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// Its floor: the same writes by plain sqlite3 calls in one transaction,
// with no checks before them and nothing noted for the rest of the program.
void BM_PayerEditIntoReturnsFloor(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  const std::vector<std::string> writes = WritesOfOneSave(h, payers::LoadPayer(1).record);
  if (writes.size() < 3) state.SkipWithError("the save wrote too little");
  // The program's watch over the rows written is no part of the least.
  sqlite3_update_hook(h, nullptr, nullptr);
  sqlite3_set_authorizer(h, nullptr, nullptr);
  for (auto _ : state)
    if (!ReplayWrites(h, writes)) state.SkipWithError(sqlite3_errmsg(h));
  state.counters["statements"] = double(writes.size());
}
BENCHMARK(BM_PayerEditIntoReturnsFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}
