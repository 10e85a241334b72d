#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "data/globals.h"
#include "data/nextnumbers.h"
#include "forms/table/table.h"
#include "programfolder_fixture.h"
#include "testrows.h"
#include "work/records.h"
#include "oldertinforms.h"

namespace {

TEST(NextNumbers, IncrementAlphaNum) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"", "1"},     {"0", "1"},     {"9", "10"},     {"99", "100"},           {"a", "b"},
      {"az", "ba"},  {"zz", "1aa"},  {"Z", "1A"},     {"A9", "B0"},            {"0001", "0002"},
      {"00000009", "00000010"},      {"12-", "12"},   {"1-9", "10"},           {"x-y", "x-z"},
  };
  for (const auto &c : cases) EXPECT_EQ(richconst::IncrementAlphaNum(c.in), QString::fromLatin1(c.out)) << c.in;
  bool carry = true;
  EXPECT_EQ(richconst::IncrementAlphaChar('-', carry), "");
  EXPECT_FALSE(carry);
  EXPECT_EQ(richconst::IncrementAlphaChar('z', carry), "a");
  EXPECT_TRUE(carry);
}

class NextNumberTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }
  void run(const QString &sql, const sql::Params &p = {}) {
    const work::Records::Arranging arranging;  // stub tables in place of the file's
    db().GetDBHandle()->exec(sql, p);
  }
  // Stub return table with the columns the lookup reads.
  void returnTable(const QString &name) {
    run(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(name));
    run(QStringLiteral("CREATE TABLE \"%1\" (PERSID INTEGER, COMPFEDID INTEGER, ID_CLIENT TEXT(10) COLLATE NOCASE)")
            .arg(name));
  }
  // The forms whose returns are numbered per payee.
  static QStringList Numbered() { return formtable::NumberedForms(); }
  void expectFailure(const std::optional<QString> &n) {
    EXPECT_FALSE(n.has_value());
  }
};

TEST_F(NextNumberTest, ClientIdPerPayeeAndForm) {
  returnTable("W2");
  EXPECT_EQ(richconst::NextClientID("W2", "4", "2", Numbered()), "1");
  {
    const work::Records::Arranging arranging;
    for (const char *id : {"1", "2", "10"}) run("INSERT INTO W2 VALUES (4, 2, ?)", {QString::fromLatin1(id)});
    run("INSERT INTO W2 VALUES (4, 3, '50')");   // another payer
    run("INSERT INTO W2 VALUES (5, 2, '70')");   // another payee
    run("INSERT INTO W2 VALUES (6, 2, NULL)");
  }
  EXPECT_EQ(richconst::NextClientID("W2", "4", "2", Numbered()), "11");
  EXPECT_EQ(richconst::NextClientID("w2", " 4 ", "2", Numbered()), "11");
  EXPECT_EQ(richconst::NextClientID("W2", "6", "2", Numbered()), "1");
  // Numbered are the types that keep several returns to a payee; the 1098-T,
  // 1099-G, 1099-H, 1099-Q, 5498-ESA and 5498-SA keep one.
  for (const char *one : {"1098T", "1099G", "1099H", "1099Q", "5498ESA", "5498SA"})
    EXPECT_FALSE(Numbered().contains(QLatin1String(one))) << one;
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal) continue;
    EXPECT_EQ(Numbered().contains(e.code), !e.oneReturnPerPayee()) << e.code.toStdString();
  }
  EXPECT_TRUE(Numbered().contains("W2C"));
}

TEST_F(NextNumberTest, ClientIdFailuresHandOutNoNumber) {
  returnTable("W2");
  run("DROP TABLE IF EXISTS \"1099A\"");
  const char *msg = "The next number could not be read";
  prompts_->message(msg).message(msg).message(msg).message(msg);
  expectFailure(richconst::NextClientID("1099A", "4", "2", Numbered()));  // no such table
  expectFailure(richconst::NextClientID("1098T", "4", "2", Numbered()));  // one return per payee: no number kept
  expectFailure(richconst::NextClientID("W2", "", "2", Numbered()));      // payee box not filled
  expectFailure(richconst::NextClientID("W2", "4", "2 OR 1=1", Numbered()));
  EXPECT_EQ(prompts_->seen().at(0).text, "The next number could not be read from the table [1099A]. Nothing has been numbered.");
  EXPECT_EQ(prompts_->seen().at(0).style, prompt::Critical);
}

TEST_F(NextNumberTest, CompanyId) {
  run("DROP TABLE IF EXISTS COMPANY");
  prompts_->message("from the table COMPANY");
  expectFailure(richconst::NextCompanyID(formtable::ReturnTables()));
  run("CREATE TABLE COMPANY (COMPANYID INTEGER)");
  EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), "1");
  testrows::AddPayer(7);
  testrows::AddPayer(19);
  EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), "20");
}

// A number a recipient, a return or a payer's other row still holds is
// never handed out again, though the payer's or the recipient's own row is
// gone: a new one would own those rows.
TEST_F(NextNumberTest, NextNumbersAreAboveEveryNumberAnyTableHolds) {
  testrows::AddPayer(3);
  {
    const oldertinforms::ArrangingOlderForms older;
    run("INSERT INTO PERSON (CompanyID, PersID, SSN) VALUES (3, 2, '111111111'), (5, 1, '222222222')");
  }
  EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), "6");
  run("INSERT INTO W2 (COMPFEDID, PERSID) VALUES (9, 1), (3, 7)");
  EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), "10");
  run("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State) VALUES (12, '', '', 'NY')");
  run("INSERT INTO \"1096\" (COMPFEDID) VALUES (11)");
  EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), "13");

  const auto highestPayee = [](int payer) {
    return db().GetDBHandle()->scalar(richconst::HighestPayeeNumberSql(formtable::ReturnTables()), {payer});
  };
  EXPECT_EQ(highestPayee(3).toInt(), 7);
  run("INSERT INTO \"1099MISC\" (COMPFEDID, PERSID) VALUES (3, 11), (4, 40)");
  run("INSERT INTO ControlID (CompanyID, PersID) VALUES (3, 4)");
  EXPECT_EQ(highestPayee(3).toInt(), 11);
  EXPECT_TRUE(highestPayee(6).isNull());
}

}  // namespace
