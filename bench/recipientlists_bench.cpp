// Recipient lists of a payer with 10,000 payees (half of them with a
// 1099-MISC) and a pool of 2,000 of last year's recipients; and a payer edit
// copied into 10,000 returns.
#include <benchmark/benchmark.h>

#include "benchpayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "data/appinfo.h"
#include "data/statements.h"
#include "payees/recipientlists.h"
#include "payers/payerrecord.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "benchwritecheck.h"

namespace {

constexpr int kPayees = 10000;
constexpr int kPool = 2000;

struct Fixture : BenchPayerFolder {
  Fixture() {
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= kPayees; ++i) {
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

void BM_PayerEditIntoReturns(benchmark::State &state) {
  Fixture f;
  payers::PayerRecord p = payers::LoadPayer(1).record;
  int n = 0;
  for (auto _ : state) {
    p.Name = QStringLiteral("Bench Payer %1").arg(++n);
    if (!payers::UpdatePayer(p, payers::LoadPayer(1).record.Name).ok()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_PayerEditIntoReturns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}
