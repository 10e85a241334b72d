// What an import holds in memory for each row while it posts: the new
// recipients' lists and the judge's TINs, counted in bytes, so that a list
// that grows back to its old room per row is seen at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <malloc.h>
#include <sqlite3.h>

#include "import/heldimport.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "import/newrecipients.h"
#include "import/refusedfaults.h"
#include "import/rowjudge.h"
#include "import/runimport.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "importfixture.h"
#include "sheetrows.h"

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

class PassMemory : public ImportFixture {
 protected:
  static QString Tin(int i) { return QStringLiteral("302-%1-%2").arg(10 + i / 9000 % 90).arg(1000 + i % 9000); }
  static QStringList Row(const char *code, int i) {
    const imports::ModuleDef &m = *imports::FindImportType(L(code))->module();
    QStringList row = RowWithMarks(m, Tin(i), QString());
    *CellOf(m, row, m.first) = QStringLiteral("First%1").arg(i);
    *CellOf(m, row, m.street1) = QStringLiteral("%1 Main St").arg(i);
    return row;
  }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows) {
    const imports::ImportRequest request{imports::FindImportType(L(code)), Payer(), false, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
};

// The new recipients' lists per row and per recipient, whatever road: a
// sheet in TIN order keeps no list of that order, one in another order
// keeps it but never beside each recipient's place in it, and the hashes
// of each recipient's address key are half a hash and go before the held
// ones are looked up. Before, the 1099-MISC held 40 bytes a recipient over
// held W-2s and 35 into an empty payer (the order and the places beside
// the TINs, a whole hash each in room doubled as it grew), the W-2 24.
TEST_F(PassMemory, TheNewRecipientsListsHoldAFewBytesARecipient) {
  constexpr int kPeople = 3000;
  struct Case {
    const char *what;
    const char *code;
    bool held;      // the same people's W-2s held first
    bool shuffled;  // the rows out of TIN order
    double most;    // bytes a row, at the most
  };
  const Case cases[] = {
      {"1099-MISC over held W-2s, in TIN order", "1099MISC", true, false, 21.0},
      {"1099-MISC over held W-2s, out of order", "1099MISC", true, true, 25.0},
      {"1099-MISC into an empty payer, in TIN order", "1099MISC", false, false, 21.0},
      {"W-2 into an empty payer, out of order", "W2", false, true, 21.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const char *table : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
    if (c.held) {
      QList<QStringList> w2s;
      for (int i = 0; i < kPeople; ++i) w2s << Row("W2", i);
      ASSERT_TRUE(Import("W2", w2s).imported());
    }
    QList<QStringList> rows;
    for (int i = 0; i < kPeople; ++i) rows << Row(c.code, c.shuffled ? (i * 7919) % kPeople : i);
    const imports::ImportOutcome out = Import(c.code, rows);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, kPeople);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), kPeople);
    const double perRow = double(imports::MostListBytesForTesting()) / kPeople;
    EXPECT_GT(perRow, 4.0);  // the count is taken
    EXPECT_LE(perRow, c.most);
    // What it hands on to the post for the returns' numbers: in TIN order
    // no code a row, and a number for each held recipient in room made to
    // their count (before, a code a row and the numbers' room doubled as
    // it grew: 14.9 bytes a row over held W-2s).
    if (!c.shuffled) {
      EXPECT_LE(double(imports::StagedListBytesForTesting()) / kPeople, c.held ? 8.1 : 0.1);
    }
  }
}

// The TINs the judge keeps to tell a TIN passed twice are let go once it
// has said whether every row passed: their room is the post's.
TEST_F(PassMemory, TheJudgeKeepsNoTinOnceItHasSaidWhetherEveryRowPassed) {
  const imports::ModuleDef &m = *imports::FindModule(L("1099MISC"));
  for (const bool repeated : {false, true}) {
    SCOPED_TRACE(repeated ? "a TIN twice" : "each TIN once");
    QList<QStringList> rows;
    for (int i = 0; i < 3000; ++i) rows << Row("1099MISC", repeated && i == 2999 ? 0 : i);
    DBBatch batch;
    imports::HeldImport held(m);
    imports::RowJudge judge(batch, m, 1, false, false);
    ASSERT_TRUE(imports::HoldRows(m, 1, sheetrows::Of(rows), {}, {}, judge, held));
    EXPECT_GT(judge.TinBytes(), std::size_t(3000 * 4));
    EXPECT_EQ(judge.AllPass(), !repeated);
    EXPECT_EQ(judge.TinBytes(), std::size_t(0));
  }
}

// The faults of rows the checks refuse are kept as they are found by their
// words' codes, not beside each row as words: through the staged rows'
// checks the heap outside the engine's own pages, and the engine's pages
// of the temporary schema, grow by a few bytes a refused row, however many
// faults and however long their notes. Before, every refused row's faults
// and then its note were held till the rows were listed (about 1,300 bytes
// a row here).
TEST_F(PassMemory, ARefusedRowsFaultsTakeAFewBytesARowHoweverLongTheirNotes) {
  constexpr int kRows = 6000;
  const imports::ModuleDef &m = *imports::FindModule(L("W2"));
  const QStringList amounts = m.AmountColumns();
  ASSERT_GE(amounts.size(), 3);
  QList<QStringList> rows;
  for (int i = 0; i < kRows; ++i) {
    rows << Row("W2", i);
    for (int k = 0; k < 3; ++k) *CellOf(m, rows.back(), amounts[k]) = QStringLiteral("%1,00x.5").arg(i);
  }
  // The heap in use outside the engine, at each step the import tells.
  const auto heap = [] { return double(mallinfo2().uordblks) - double(sqlite3_memory_used()); };
  // The pages of the temporary schema, which the engine holds in memory.
  const auto tempPages = [] { return Count(QStringLiteral("PRAGMA temp.page_count")); };
  double atStart = 0, most = 0;
  qint64 tempAtStart = 0, tempMost = 0;
  bool checking = false;
  const imports::ImportRequest request{imports::FindImportType(L("W2")), Payer(), false, {}};
  const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), [&](const QString &step) {
    if (step.startsWith(QLatin1String("Clean up"))) {
      checking = true;
      atStart = most = heap();
      tempAtStart = tempMost = tempPages();
    } else if (checking) {
      most = std::max(most, heap());
      tempMost = std::max(tempMost, tempPages());
    }
  });
  ASSERT_TRUE(checking);
  EXPECT_EQ(out.counts.total, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr")), kRows);
  // Every row is listed with each of its faults.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE NOTES LIKE '%%(column %1)%%(column %2)%%(column %3)%%'")
                      .arg(amounts[0], amounts[1], amounts[2])),
            kRows);
  // Nor do the faults' words fill the engine's memory (the temporary
  // schema's pages): each row's faults read as every other row's, and their
  // words are kept once. When they were kept there with each row's words,
  // about 320 bytes of the pages a row.
  const double temp = double(tempMost - tempAtStart) * double(Count(QStringLiteral("PRAGMA temp.page_size"))) / kRows;
  EXPECT_LE(temp, 32.0);
  EXPECT_LE((most - atStart) / kRows + temp, 40.0);
}

// A refused row's note reads the same whether its faults' words are kept
// once for every row or, past the room for them, with each fault: in the
// order of its parts (as typed, the one put first before the others; its
// TIN's reason once; its own checks'), its notices apart.
TEST_F(PassMemory, ARefusedRowsNoteReadsTheSameWhereverItsWordsAreKept) {
  const QString amount = L("This is not an amount. (column BOX1)"), date = L("Not a date (column DOB)"),
                read = L("The cell could not be read (column BOX2)"), tin = L("Invalid SSN"), notice = L("BOX9 too long");
  // All kept once, the shorter kept once and the longer with their faults, none kept once.
  for (const qsizetype room : {imports::RefusedFaults::kWordsRoom, qsizetype(30), qsizetype(0)}) {
    SCOPED_TRACE(room);
    DBBatch batch;
    imports::RefusedFaults faults(batch, room);
    for (qint64 rowid = 1; rowid <= 3; ++rowid) faults.Early(rowid, amount);
    faults.EarlyFirst(2, read);
    faults.Tin(2, tin);
    faults.Late(2, tin);
    faults.Late(2, date);
    faults.Late(3, date);
    faults.Notice(3, notice);
    faults.Notice(4, notice);  // a row not refused takes no notice
    ASSERT_EQ(faults.Count(), 3);
    QStringList listed;
    ASSERT_TRUE(faults.Each([&](qint64 rowid, const QString &note, const QStringList &notices) {
      listed << QStringLiteral("%1: %2 [%3]").arg(rowid).arg(note, notices.join(u'|'));
    }));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1: %1 []").arg(amount),
                                   QStringLiteral("2: %1; %2; %3; %4 []").arg(read, amount, tin, date),
                                   QStringLiteral("3: %1; %2 [%3]").arg(amount, date, notice)}));
  }
}

}  // namespace
