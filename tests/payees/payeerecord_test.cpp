/*
 * Tests how a payee's record is composed, checked, saved, loaded and deleted. Two plain tests call
 * the composing functions on records in memory; the others save through the module and then read
 * the columns with SQL, because the stored row differs from the record. Saving changes apostrophes
 * and works out the NAMELIST text and the TIN form flag CHKSSN. Payees are numbered per payer, so
 * several tests give two payers the same PersID to see that the other payer's rows stay as they
 * were.
 */
#include "payees/payeerecord.h"

#include "platform/sqlcursor.h"

#include "../payers/payerfixture.h"
#include "payees/payeechecks.h"
#include "testrows.h"
#include "work/factguard.h"
#include "oldertinforms.h"

using namespace payees;

namespace {

// Payers 1 and 2 exist before each test; a test that needs payer 3 adds it. No payee is added
// here, so counts over PERSON start from nothing.
class PayeeRecordTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddOtherPayerTables();
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
  }
  // A US payee who passes the insert checks as he stands, with no country code and no phone. A
  // test changes one field or a few and can tie the result to them.
  static PayeeRecord Sample(int companyId, int persId) {
    PayeeRecord r;
    r.CompanyID = companyId;
    r.PersID = persId;
    r.SSN = QStringLiteral("123-45-6789");
    r.FName = QStringLiteral("Ann");
    r.MName = QStringLiteral("B");
    r.LName = QStringLiteral("Lee");
    r.Address1 = QStringLiteral("5 Oak");
    r.City = QStringLiteral("Dover");
    r.State = QStringLiteral("DE");
    r.Zip = QStringLiteral("19901");
    return r;
  }
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

// The text is the TIN, a run of blanks and a name. An SSN or APPLIED FOR has 11 characters and 3
// blanks, an EIN 10 characters and 5 blanks, so names start after 14 or 15 characters. In the SSN
// cases a second line follows whatever name there is, with no comma: "Lee Shop", not "Lee, Shop".
TEST(PayeeNameList, FollowsTheTinFormAndTheNamesPresent) {
  struct Case {
    const char *tin, *first, *mi, *last, *name2, *expected;
  };
  const Case cases[] = {
      {"123-45-6789", "Ann", "B", "Lee", "", "123-45-6789   Lee, Ann B"},
      {"123-45-6789", " Ann ", "", " Lee ", "", "123-45-6789   Lee, Ann"},
      {"123-45-6789", "Ann", "B", "", "Shop", "123-45-6789   Ann B Shop"},
      {"123-45-6789", "", "", "Lee", "Shop", "123-45-6789   Lee Shop"},
      {"123-45-6789", "", "", "", "Shop", "123-45-6789   Shop"},
      {"APPLIED FOR", "Ann", "", "Lee", "", "APPLIED FOR   Lee, Ann"},
      {"12-3456789", "", "", "", "Acme Co", "12-3456789     Acme Co"},
      {"12-3456789", "Ann", "B", "Lee", "", "12-3456789     Lee, Ann B"},
      // A business is listed by its name, not by its second line; a person
      // with an EIN by the trade name of his second line.
      {"47-9988776", "", "", "Green Valley Supply Inc", "Attn Accounts Payable", "47-9988776     Green Valley Supply Inc"},
      {"47-9988776", "", "", "Green Valley Supply Inc", "", "47-9988776     Green Valley Supply Inc"},
      {"12-3456789", "Ann", "B", "Lee", "Lee Rentals", "12-3456789     Lee Rentals"},
      {"123456789", "Ann", "", "Lee", "", "kept"},
  };
  for (const auto &c : cases) {
    PayeeRecord r;
    r.SSN = QString::fromLatin1(c.tin);
    r.FName = QString::fromLatin1(c.first);
    r.MName = QString::fromLatin1(c.mi);
    r.LName = QString::fromLatin1(c.last);
    r.Name2 = QString::fromLatin1(c.name2);
    // A TIN of digits alone has neither form, and the text the record already holds comes back
    // unchanged. In the other cases the marker shows that an old text is replaced.
    r.NameList = QStringLiteral("kept");
    EXPECT_EQ(ComposeNameList(r), QString::fromLatin1(c.expected)) << c.tin << " " << c.last;
  }
}

// The numbers 1, 2 and 7 give 8: the gap from 3 to 6 is not filled. Payer 2's 40 does not raise
// payer 1's next number.
TEST_F(PayeeRecordTest, NextNumberIsTheHighestPlusOnePerPayer) {
  EXPECT_EQ(NextPersID(1), 1);
  for (int id : {1, 2, 7}) AddPerson(1, id, QStringLiteral("123-45-678%1").arg(id), "A", "B");
  AddPerson(2, 40, "111-22-3333", "A", "B");
  EXPECT_EQ(NextPersID(1), 8);
  EXPECT_EQ(NextPersID(2), 41);
  // The query now fails. A caller must test the optional before using it: falling back to 1 would
  // meet the payee who already has that number.
  Exec("ALTER TABLE PERSON RENAME TO PersonGone");
  EXPECT_EQ(NextPersID(1), std::nullopt) << "a failed query gives no number, never 1";
}

// Saving turns an apostrophe into a double quote and loading turns it back. SQL that compares a
// stored name must use the stored form, in NAMELIST as well as in LNAME.
TEST_F(PayeeRecordTest, InsertAndLoadKeepApostrophesAndTheTinForm) {
  PayeeRecord r = Sample(1, 1);
  r.LName = QStringLiteral("O'Neil");
  r.Address1 = QStringLiteral("5 King's Rd");
  r.Province = QStringLiteral("left over");
  r.CountryName = QStringLiteral("JAPAN");
  r.ControlID = QStringLiteral("GEN-1");
  ASSERT_TRUE(InsertPayee(r).ok());
  EXPECT_EQ(Text("SELECT LNAME FROM PERSON WHERE PersID = 1"), "O\"Neil");
  EXPECT_EQ(Text("SELECT NAMELIST FROM PERSON WHERE PersID = 1"), "123-45-6789   O\"Neil, Ann B");
  // The dash is the fourth character of 123-45-6789, so the flag is -1; the EIN below has its dash
  // third and gets 0.
  EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE PersID = 1"), -1);
  const auto loaded = LoadPayee(1, 1);
  ASSERT_EQ(loaded.status, result::Status::Ok);
  EXPECT_EQ(loaded.record.LName, "O'Neil");
  EXPECT_EQ(loaded.record.Address1, "5 King's Rd");
  EXPECT_EQ(loaded.record.Province, "") << "a US address keeps no province";
  EXPECT_EQ(loaded.record.CountryName, "") << "nor a country's name";
  EXPECT_EQ(loaded.record.ControlID, "GEN-1");
  EXPECT_EQ(LoadPayeeByTin(1, "123-45-6789").record.PersID, 1);
  EXPECT_EQ(LoadPayeeByTin(2, "123-45-6789").status, result::Status::NotFound);

  PayeeRecord business = Sample(1, 2);
  business.SSN = QStringLiteral("12-3456789");
  business.Name2 = QStringLiteral("Acme");
  ASSERT_TRUE(InsertPayee(business, QStringLiteral("1099MISC")).ok());
  EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE PersID = 2"), 0);
  EXPECT_EQ(Text("SELECT ControlID FROM PERSON WHERE PersID = 2"), "") << "a type was chosen: no general number";
}

// Each edit spoils one thing in a sample that would otherwise pass. The focus names the box to go
// to, and is empty for the missing ZIP and the missing province.
TEST_F(PayeeRecordTest, AddressChecksRefuseWithTheirMessageAndBox) {
  struct Case {
    const char *what;
    void (*edit)(PayeeRecord &);
    QString message;
    const char *focus;
  };
  const Case cases[] = {
      {"phone of 8", [](PayeeRecord &r) { r.Phone = QStringLiteral("555-1234"); }, kMsgPhoneInsert, "txtPhone"},
      {"no street", [](PayeeRecord &r) { r.Address1.clear(); }, kMsgAddress, "txtAddress1"},
      {"no city", [](PayeeRecord &r) { r.City.clear(); }, kMsgCity, "txtCity"},
      {"US without ZIP", [](PayeeRecord &r) { r.Zip.clear(); }, kMsgStateZip, ""},
      {"Canada without province",
       [](PayeeRecord &r) {
         // The postal code is filled in so that the province is what this address lacks; the
         // sample's state and ZIP do not stand in for it.
         r.CountryCode = QStringLiteral("CA");
         r.PostalCode = QStringLiteral("K1A 0B1");
       },
       kMsgProvince, ""},
      {"foreign without postal code", [](PayeeRecord &r) { r.CountryCode = QStringLiteral("FR"); }, kMsgAddress,
       "txtPostal"},
  };
  for (const auto &c : cases) {
    PayeeRecord r = Sample(1, 1);
    c.edit(r);
    const auto result = InsertPayee(r);
    EXPECT_EQ(result.status, result::Status::Refused) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_EQ(result.focus, QString::fromLatin1(c.focus)) << c.what;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 0);
  PayeeRecord r = Sample(1, 1);
  r.Phone = QStringLiteral("555-1234");
  // The same phone that got the insert message above gets the edit message here, so the caller
  // must pass the kind of check that fits.
  EXPECT_EQ(CheckPayeeAddress(r, AddressCheck::Edit)->message, kMsgPhoneEdit);
  r.Phone = QStringLiteral("(555) 123-4567");
  // The French address above was refused for its empty postal code; this one passes. The full
  // phone is set first, or the phone would be refused instead.
  r.CountryCode = QStringLiteral("HK");
  r.CountryName = QStringLiteral("HONG KONG");
  EXPECT_FALSE(CheckPayeeAddress(r, AddressCheck::Insert)) << "Hong Kong needs no postal code";
  ASSERT_TRUE(InsertPayee(r).ok());
  EXPECT_EQ(Text("SELECT STATE || ZIP FROM PERSON WHERE PersID = 1"), "") << "a foreign address keeps no state or ZIP";
}

// The second argument is the TIN the row holds now, not the new one in the record. That lets the
// TIN itself be changed, and a row that does not hold the TIN given comes back as NotFound.
TEST_F(PayeeRecordTest, AnUpdateFindsTheRowByTheTinItWasLoadedWith) {
  ASSERT_TRUE(InsertPayee(Sample(1, 1)).ok());
  // Payer 2 gets a payee with the same PersID and TIN, so an update that left out the payer would
  // reach him too.
  ASSERT_TRUE(InsertPayee(Sample(2, 1)).ok());
  PayeeRecord r = LoadPayee(1, 1).record;
  // Going from an SSN to an EIN also turns the flag from -1 to 0 and makes NAMELIST show the
  // second line instead of the person's name.
  r.SSN = QStringLiteral("12-3456789");
  r.Name2 = QStringLiteral("Lee Consulting");
  r.ControlID = QStringLiteral("G'9");
  EXPECT_EQ(UpdatePayee(r, QStringLiteral("999-99-9999")).status, result::Status::NotFound);
  EXPECT_EQ(Text("SELECT SSN FROM PERSON WHERE CompanyID = 1"), "123-45-6789") << "nothing written";
  ASSERT_TRUE(UpdatePayee(r, QStringLiteral("123-45-6789")).ok());
  EXPECT_EQ(Text("SELECT SSN FROM PERSON WHERE CompanyID = 1"), "12-3456789");
  EXPECT_EQ(Text("SELECT NAMELIST FROM PERSON WHERE CompanyID = 1"), "12-3456789     Lee Consulting");
  EXPECT_EQ(Text("SELECT ControlID FROM PERSON WHERE CompanyID = 1"), "G\"9");
  EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE CompanyID = 1"), 0) << "the TIN form is checked on save";
  EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE CompanyID = 2"), -1);
}

// Each TIN saved, over each flag the payee held, gives the flag that the
// three statements it has always been give (0 for "APPLIED FOR", 0 for a
// dash third, -1 for a dash fourth, in that order) run on a copy under
// payer 2: saved one by one (payer 1) and by the many payees' statement
// (payer 3), and where the many payees' statement is told the TINs their
// rows hold (payer 4: every other one holds his TIN already, the rest
// another). The payer's payees the save does not write keep their flags,
// stale ones too.
TEST_F(PayeeRecordTest, ASaveSetsTheTinFormFlagOfThePayeesItWritesAsTheWholePayerStatementsDid) {
  AddPayer(SamplePayer(3));
  // Each TIN is paired with the flag held before. 12-- has a dash third and fourth, so it is set
  // to 0 and then to -1; 12- ends at 0 and 123- at -1. A TIN that meets no condition, such as 12
  // or 123456789, keeps its flag, even the text True.
  const struct {
    const char *tin;
    QVariant flag;
  } cases[] = {{"123-45-6789", -1}, {"123-45-6789", 0},  {"12-3456789", 0},  {"12-3456789", -1},
               {"APPLIED FOR", 0},  {"applied for", -1}, {"12--", 0},        {"12-", -1},
               {"123-", 0},         {"12", -1},          {"", 0},            {"123456789", 0},
               {"123456789", -1},   {"123-45-6789", "True"}, {"123456789", "True"}};
  // The cases take PersID 1 to 15. The payees no save writes get 16 and 17, so "PersID <= count"
  // leaves them out of the comparisons.
  const int count = int(std::size(cases));
  // The saves are handed TINs of every shape, the digits alone among them,
  // as no road of the program hands them (each writes the screens' form).
  const oldertinforms::ArrangingOlderForms older;
  int id = 0;
  for (const auto &c : cases) {
    ++id;
    for (int payer : {1, 2, 3}) testrows::AddPayee(payer, id, {{"SSN", "000-00-0000"}, {"CHKSSN", c.flag}});
    // Odd numbers hold the new TIN already. Number 7 is the telling one: the save does not change
    // its 12--, but its flag is 0 and must become -1, so an unchanged TIN is no reason to skip the
    // flag.
    testrows::AddPayee(4, id, {{"SSN", id % 2 ? c.tin : "000-00-0000"}, {"CHKSSN", c.flag}});
  }
  // Beside them, payees of payers 1 and 3 the saves do not write, their
  // flags stale for their TINs.
  for (int payer : {1, 3}) {
    // Statements run over the whole payer would turn these flags round, 0 to -1 for the SSN and -1
    // to 0 for the EIN, so a save that reaches too far shows here.
    testrows::AddPayee(payer, count + 1, {{"SSN", "123-45-6789"}, {"CHKSSN", 0}});
    testrows::AddPayee(payer, count + 2, {{"SSN", "12-3456789"}, {"CHKSSN", -1}});
  }
  std::vector<PayeeRecord> many;
  std::vector<qint64> rowids;
  id = 0;
  for (const auto &c : cases) {
    ++id;
    PayeeRecord r = Sample(1, id);
    r.SSN = QString::fromLatin1(c.tin);
    ASSERT_TRUE(UpdatePayee(r, QStringLiteral("000-00-0000")).ok()) << c.tin;
    // The same record serves payer 3, so both ways of saving write the same facts. Record and
    // rowid are added in one pass because the joint save pairs them by index.
    r.CompanyID = 3;
    many.push_back(r);
    rowids.push_back(Count("SELECT rowid FROM PERSON WHERE CompanyID = 3 AND PersID = ?", {id}));
    // Payer 2 is the yardstick: plain SQL changes the TIN and leaves the flag to the three
    // statements further down.
    Exec(QStringLiteral("UPDATE PERSON SET SSN = '%1' WHERE CompanyID = 2 AND PersID = %2").arg(c.tin).arg(id));
  }
  ASSERT_TRUE(WritePayeeRecords(
                  many.size(), [&](std::size_t i) -> const PayeeRecord & { return many[i]; },
                  [&](std::size_t i) { return rowids[i]; })
                  .ok());
  std::vector<qint64> heldRowids;
  QStringList heldTins;
  // The records pass to payer 4 in place, after payer 3's save is done with them. The TINs told
  // must match the rows, so the odd and even rule has to stay the same as where the rows were
  // added.
  for (PayeeRecord &r : many) {
    r.CompanyID = 4;
    heldRowids.push_back(Count("SELECT rowid FROM PERSON WHERE CompanyID = 4 AND PersID = ?", {r.PersID}));
    heldTins << (r.PersID % 2 ? r.SSN : QStringLiteral("000-00-0000"));
  }
  ASSERT_TRUE(WritePayeeRecords(
                  many.size(), [&](std::size_t i) -> const PayeeRecord & { return many[i]; },
                  [&](std::size_t i) { return heldRowids[i]; }, [&](std::size_t i) { return heldTins[qsizetype(i)]; })
                  .ok());
  // The order decides for 12--: with the last two swapped it would end at 0 instead of -1.
  for (const char *statement : {"UPDATE PERSON SET CHKSSN = 0 WHERE SSN = 'APPLIED FOR' AND COMPANYID = 2",
                                "UPDATE PERSON SET CHKSSN = 0 WHERE substr(SSN, 3, 1) = '-' AND COMPANYID = 2",
                                "UPDATE PERSON SET CHKSSN = -1 WHERE substr(SSN, 4, 1) = '-' AND COMPANYID = 2"})
    Exec(statement);
  // The storage type is part of the text, so a flag kept as the number 0 does not match one kept
  // as the text 0.
  const auto flags = [&](int payer) {
    QStringList out;
    auto c = Db().query(sql::Hold::Compared,
                        "SELECT PersID, SSN, CHKSSN, typeof(CHKSSN) FROM PERSON WHERE CompanyID = ? AND PersID <= ? "
                        "ORDER BY PersID",
                        {payer, count});
    for (; !c->eof(); c->moveNext())
      out << c->value(0).toString() + ":" + c->value(1).toString() + ":" + c->value(2).toString() + ":" +
                 c->value(3).toString();
    return out;
  };
  EXPECT_EQ(flags(1), flags(2)) << "saved one by one";
  EXPECT_EQ(flags(3), flags(2)) << "saved together";
  EXPECT_EQ(flags(4), flags(2)) << "saved together, told the TINs held";
  const auto facts = [&](int payer) {
    QStringList out;
    auto c = Db().query(sql::Hold::Compared,
                        "SELECT PersID || '|' || LNAME || '|' || FNAME || '|' || ADDRESS1 || '|' || CITY || '|' || "
                        "NAMELIST || '|' || ControlID FROM PERSON WHERE CompanyID = ? AND PersID <= ? ORDER BY PersID",
                        {payer, count});
    for (; !c->eof(); c->moveNext()) out << c->value(0).toString();
    return out;
  };
  EXPECT_EQ(facts(4), facts(3));
  for (int payer : {1, 3}) {
    EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE CompanyID = ? AND PersID = ?", {payer, count + 1}), 0)
        << "a payee not written keeps his flag";
    EXPECT_EQ(Count("SELECT CHKSSN FROM PERSON WHERE CompanyID = ? AND PersID = ?", {payer, count + 2}), -1)
        << "a payee not written keeps his flag";
  }
}

// Payers 2 and 3 get payees with the same numbers and TINs, so a delete by number or TIN alone
// would take rows from payer 3 too.
TEST_F(PayeeRecordTest, DeletingAPayeeRemovesItsReturnsAndAccountNumbersOnly) {
  AddPayer(SamplePayer(3));
  for (int payer : {2, 3}) {
    AddPerson(payer, 5, "123-45-6789", "Ann", "Lee");
    AddPerson(payer, 6, "987-65-4321", "Bo", "Ng");
    AddRowsEverywhere(payer, 5);
    AddRowsEverywhere(payer, 6);
  }
  // Adds up the account numbers and six tables of returns. The payer is CompanyID in the first and
  // COMPFEDID in the others; the names are quoted because a bare SQL name cannot begin with a
  // digit.
  const auto rowsOf = [&](int payer, int pers) {
    qint64 n = Count("SELECT COUNT(*) FROM ControlID WHERE CompanyID = ? AND PersID = ?", {payer, pers});
    for (const char *t : {"W2", "W2C", "W2G", "1099H", "1099MISC", "5498MSA"})
      n += Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE COMPFEDID = ? AND PERSID = ?").arg(t),
                 {payer, pers});
    return n;
  };
  ASSERT_EQ(rowsOf(2, 5), 7);
  ASSERT_TRUE(DeletePayee(2, 5).ok());
  EXPECT_EQ(rowsOf(2, 5), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 2 AND PersID = 5"), 0);
  EXPECT_EQ(rowsOf(3, 5), 7) << "payee 5 of another payer keeps its returns";
  EXPECT_EQ(rowsOf(2, 6), 7);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = 2"), 2) << "transmittals belong to the payer";
  EXPECT_EQ(DeletePayee(2, 5).status, result::Status::NotFound);

  // The delete is all or nothing: when the payee's own row cannot go, the 7 rows that belong to it
  // must still be there.
  MakeFail("PERSON", "DELETE");
  EXPECT_EQ(DeletePayee(2, 6).status, result::Status::Failed);
  EXPECT_EQ(rowsOf(2, 6), 7) << "a failed delete keeps the payee's returns";
}

}  // namespace

namespace {

// The city line a recipient's returns carry is made of the parts his
// record holds: no comma or blank is left where a part is missing, and a
// missing street does not drop it.
TEST(PayeeCityLine, IsMadeOfThePartsThatExist) {
  struct Case {
    const char *street, *city, *state, *zip, *province, *postal, *code, *country, *line;
  };
  // State and ZIP are joined by a blank. A Canadian postal code has a comma before it even after a
  // province, "ON, M5V 2T6"; the British one follows its province after a blank, "GREATER LONDON
  // NW1 6XE", but the city after a comma. The country's name comes last, after a blank, and stands
  // alone when there is nothing else.
  const Case cases[] = {
      {"40 Elm St", "Austin", "TX", "78704", "", "", "", "", "Austin, TX 78704"},
      {"", "Austin", "TX", "78704", "", "", "", "", "Austin, TX 78704"},
      {"40 Elm St", "Austin", "", "", "", "", "", "", "Austin"},
      {"40 Elm St", "Austin", "TX", "", "", "", "", "", "Austin, TX"},
      {"40 Elm St", "", "TX", "78704", "", "", "", "", "TX 78704"},
      {"1 King St", "Toronto", "", "", "ON", "M5V 2T6", "CA", "CANADA", "Toronto, ON, M5V 2T6 CANADA"},
      {"1 King St", "", "", "", "ON", "M5V 2T6", "CA", "CANADA", "ON, M5V 2T6 CANADA"},
      {"1 King St", "Toronto", "", "", "", "M5V 2T6", "CA", "CANADA", "Toronto, M5V 2T6 CANADA"},
      {"221B Baker St", "LONDON", "", "", "GREATER LONDON", "NW1 6XE", "GB", "UNITED KINGDOM",
       "LONDON, GREATER LONDON NW1 6XE UNITED KINGDOM"},
      {"221B Baker St", "LONDON", "", "", "", "NW1 6XE", "GB", "UNITED KINGDOM", "LONDON, NW1 6XE UNITED KINGDOM"},
      {"221B Baker St", "", "", "", "", "", "GB", "UNITED KINGDOM", "UNITED KINGDOM"},
      {"", "", "", "", "", "", "", "", ""},
  };
  for (const Case &c : cases) {
    PayeeRecord r;
    r.Address1 = QString::fromLatin1(c.street);
    r.City = QString::fromLatin1(c.city);
    r.State = QString::fromLatin1(c.state);
    r.Zip = QString::fromLatin1(c.zip);
    r.Province = QString::fromLatin1(c.province);
    r.PostalCode = QString::fromLatin1(c.postal);
    r.CountryCode = QString::fromLatin1(c.code);
    r.CountryName = QString::fromLatin1(c.country);
    EXPECT_EQ(ComposeCityLine(r), QString::fromLatin1(c.line)) << c.street << "|" << c.city << "|" << c.state;
  }
}

}  // namespace
