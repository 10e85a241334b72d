// The lists read in one pass forward hold none of their rows, however many
// they read: a recipient's returns, a payer's recipients, those of one TIN.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "formdatafixture.h"
#include "forms/formdata/returnlist.h"
#include "forms/table/table.h"
#include "payees/payeelist.h"
#include "payees/payeerecord.h"
#include "platform/sqlcursor.h"

namespace {

// Stores 3000 rows for each kind of list with one recursive SQL statement, reads them through the
// list calls, and asks the cursor's counters whether rows were held meanwhile. The counters are
// static and so shared between passes, which is why each pass restarts the peak and takes its own
// starting count.
class OnePassTest : public FormDataTest {};

TEST_F(OnePassTest, ALongListHoldsNoneOfTheRowsItReads) {
  constexpr int kRows = 3000;
  const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
  // Each kind of list has its own payer, 1, 2 or 3, so the 3000 recipients stored for the TIN are
  // not counted among payer 2's.
  Exec(numbers + QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) SELECT 1, 7, i, 'Last' FROM n"),
       {kRows});
  Exec(numbers + QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2) "
                                "SELECT 2, i, '', 'First' || i, 'Last' || i, '' FROM n"),
       {kRows});
  Exec(numbers + QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME) SELECT 3, i, '123-45-6789', 'Last' FROM n"),
       {kRows});
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  struct Pass {
    const char *what;
    std::function<qsizetype()> read;  // the rows listed
  };
  const std::vector<Pass> passes = {
      {"a recipient's returns",
       [&] {
         formdata::PayeeReturnsAsked asked;
         asked.payer = 1;
         asked.persId = 7;
         asked.byNumber = true;
         return formdata::PayeeReturns(w2, asked).size();
       }},
      {"a payer's recipients by name", [] { return payees::PayeesOf(2, payees::PayeeOrder::LastName)->size(); }},
      {"a payer's recipients as stored", [] { return payees::PayeesOf(2, payees::PayeeOrder::Stored)->size(); }},
      {"the recipients of one TIN",
       [] { return qsizetype(payees::LoadPayeesByTin(3, QStringLiteral("123-45-6789")).records.size()); }},
  };
  for (const Pass &p : passes) {
    SCOPED_TRACE(p.what);
    sql::Cursor::RestartMostRowsHeld();
    const qint64 before = sql::Cursor::RowsHeld();
    // The count matters as much as the peak: a list that read nothing would also hold nothing.
    EXPECT_EQ(p.read(), kRows);
    EXPECT_EQ(sql::Cursor::MostRowsHeld() - before, 0);
    // The peak covers the time of reading; this checks that nothing stays held once the list is
    // done.
    EXPECT_EQ(sql::Cursor::RowsHeld(), before);
  }
}

}  // namespace
