#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "data/globals.h"
#include "data/nextnumbers.h"
#include "forms/table/table.h"
#include "programfolder_fixture.h"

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
  void run(const QString &sql, const sql::Params &p = {}) { db().GetDBHandle()->exec(sql, p); }
  // Stub return table with the columns the lookup reads.
  void returnTable(const QString &name) {
    run(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(name));
    run(QStringLiteral("CREATE TABLE \"%1\" (PERSID INTEGER, COMPFEDID INTEGER, ID_CLIENT TEXT(10) COLLATE NOCASE)")
            .arg(name));
  }
  void irsTable(const QString &name) {
    run(QStringLiteral("CREATE TABLE \"%1\" (COMPANYID INTEGER, Return_Type TEXT(1) COLLATE NOCASE, "
                       "Agency TEXT(3) COLLATE NOCASE, Pay_Year TEXT(4) COLLATE NOCASE, CRLF TEXT(2) COLLATE NOCASE, "
                       "Rec_Sequence_Num TEXT(8) COLLATE NOCASE)")
            .arg(name));
  }
  void irsRow(const QString &table, int company, const QString &type, const QString &seq,
              const QString &agency = "IRS", const QString &crlf = "OO") {
    run(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?, '2014', ?, ?)").arg(table),
        {company, type, agency, crlf, seq});
  }
  // The forms whose returns are numbered per payee, and those the IRS run files.
  static QStringList Numbered() { return formtable::NumberedForms(); }
  static QStringList IrsForms() {
    QStringList codes;
    for (const formtable::Entry &e : formtable::All())
      if (e.efile == formtable::EFile::IRS) codes << e.code;
    return codes;
  }
  void expectFailure(const std::optional<QString> &n) {
    EXPECT_FALSE(n.has_value());
  }
};

TEST_F(NextNumberTest, ClientIdPerPayeeAndForm) {
  returnTable("W2");
  EXPECT_EQ(richconst::NextClientID("W2", "4", "2", Numbered()), "1");
  for (const char *id : {"1", "2", "10"}) run("INSERT INTO W2 VALUES (4, 2, ?)", {QString::fromLatin1(id)});
  run("INSERT INTO W2 VALUES (4, 3, '50')");   // another payer
  run("INSERT INTO W2 VALUES (5, 2, '70')");   // another payee
  run("INSERT INTO W2 VALUES (6, 2, NULL)");
  EXPECT_EQ(richconst::NextClientID("W2", "4", "2", Numbered()), "11");
  EXPECT_EQ(richconst::NextClientID("w2", " 4 ", "2", Numbered()), "11");
  EXPECT_EQ(richconst::NextClientID("W2", "6", "2", Numbered()), "1");
  EXPECT_EQ(Numbered().size(), 21);
  EXPECT_FALSE(Numbered().contains("1098T"));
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
  expectFailure(richconst::NextCompanyID());
  run("CREATE TABLE COMPANY (COMPANYID INTEGER)");
  EXPECT_EQ(richconst::NextCompanyID(), "1");
  run("INSERT INTO COMPANY VALUES (7)");
  run("INSERT INTO COMPANY VALUES (19)");
  EXPECT_EQ(richconst::NextCompanyID(), "20");
}

TEST_F(NextNumberTest, PayeeRecordSequence) {
  irsTable("IRS_1099MISC");
  richconst::EfileRunKeys keys{"IRS", "2", "A", "1099MISC", ""};
  EXPECT_EQ(richconst::NextSequenceNumber(keys, IrsForms()), "3");
  EXPECT_EQ(richconst::NextSequenceNumberCRLF(keys, IrsForms()), "4");
  irsRow("IRS_1099MISC", 2, "A", "00000007");
  irsRow("IRS_1099MISC", 2, "A", "00000006");
  irsRow("IRS_1099MISC", 3, "A", "00000040");              // another payer
  irsRow("IRS_1099MISC", 2, "A", "00000050", "IRS", "XX");  // not for filing
  EXPECT_EQ(richconst::NextSequenceNumber(keys, IrsForms()), "00000008");
  EXPECT_EQ(richconst::NextSequenceNumberCRLF(keys, IrsForms()), "00000008");
  // Codes compare without regard to case.
  EXPECT_EQ(richconst::NextSequenceNumber({"irs", "2", "A", "1099MISC", ""}, IrsForms()), "00000008");

  const char *msg = "The next number could not be read";
  prompts_->message(msg).message(msg).message(msg);
  EXPECT_FALSE(richconst::NextSequenceNumber({"IRS", "", "A", "1099MISC", ""}, IrsForms()).has_value());
  keys.formCode = "1099DIV";  // no table
  EXPECT_FALSE(richconst::NextSequenceNumber(keys, IrsForms()).has_value());
  keys.formCode = "1099MISC; DROP TABLE x";
  EXPECT_FALSE(richconst::NextSequenceNumber(keys, IrsForms()).has_value());
}

TEST_F(NextNumberTest, PayerAndStateTotalsSequence) {
  irsTable("IRS_C");
  irsTable("IRS_K");
  const richconst::EfileRunKeys keys{"IRS", "2", "A", QString(), "00000012"};
  EXPECT_EQ(richconst::NextSequenceNumberC(keys), "5");
  EXPECT_EQ(richconst::NextSequenceNumberK(keys), "00000012");
  EXPECT_EQ(richconst::NextSequenceNumberCK(keys), "5");

  irsRow("IRS_C", 2, "A", "00000011");
  irsRow("IRS_C", 2, "6", "00000090");  // another return type
  EXPECT_EQ(richconst::NextSequenceNumberC(keys), "00000012");
  EXPECT_EQ(richconst::NextSequenceNumberCK(keys), "00000012");

  irsRow("IRS_K", 2, "A", "00000013");
  irsRow("IRS_K", 2, "A", "00000014");
  EXPECT_EQ(richconst::NextSequenceNumberK(keys), "00000015");
  EXPECT_EQ(richconst::NextSequenceNumberCK(keys), "00000015");
}

TEST_F(NextNumberTest, SequenceFailuresHandOutNoNumber) {
  irsTable("IRS_C");
  irsRow("IRS_C", 2, "A", "00000011");
  const richconst::EfileRunKeys keys{"IRS", "2", "A", "", ""};
  // Without the state-totals table the end-of-payer number must not stand in.
  prompts_->message("IRS_K").message("IRS_K");
  EXPECT_FALSE(richconst::NextSequenceNumberCK(keys).has_value());
  EXPECT_FALSE(richconst::NextSequenceNumberK(keys).has_value());
  DBObj::Instance().CloseDB();
  prompts_->message("IRS_C");
  EXPECT_FALSE(richconst::NextSequenceNumberC(keys).has_value());
}

}  // namespace
