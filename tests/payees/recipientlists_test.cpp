/*
 * Tests the two lists from which a recipient is picked for a type of return. The upper list offers
 * the payer's payees who lack the return and, for the 1099, 1098 and W2 types tried here, people
 * from a shared pool whose TIN the payer does not have; the lower list holds the payees who have
 * the return. Filling them also writes the upper list to the work table RecipientTemp, so that
 * table is checked too. The last tests sort lists again in memory and compare them with the
 * database's own order.
 */
#include "payees/recipientlists.h"

#include "../payers/payerfixture.h"
#include "payees/payeerecord.h"
#include "data/statements.h"
#include "platform/sqlcursor.h"

using namespace payees;

namespace {

// Payee 2 of payer 1 has a 1099MISC and a W2; his fellow payees have no return. In the pool, 10
// repeats Ann's TIN and must not be offered to payer 1, 11 has the TIN of payer 2's payee and
// still is, 12 has an EIN, and 13 has a quote in the stored name.
class RecipientListTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddPayer(SamplePayer(1));
    AddPayer(SamplePayer(2));
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    AddPerson(1, 2, "987-65-4321", "Bo", "Ng");
    AddPerson(1, 3, "12-3456789", "", "", "Acme");
    AddPerson(1, 4, "111-22-3333", "Cy", "Doe", "Shop");
    AddPerson(2, 1, "555-44-3333", "Di", "Fox");
    Exec("UPDATE PERSON SET [1099MISC] = -1, W2 = -1 WHERE CompanyID = 1 AND PersID = 2");
    const char *pool[][4] = {{"10", "123-45-6789", "Ann", "Lee"},
                             {"11", "555-44-3333", "Di", "Fox"},
                             {"12", "98-7654321", "", ""},
                             {"13", "APPLIED FOR", "Ed", "Gr\"ay"}};
    for (const auto &p : pool)
      Exec("INSERT INTO Recipient (TempID, SSN, FirstName, LastName, NameLine2) VALUES (?, ?, ?, ?, ?)",
           {p[0], p[1], p[2], p[3], QString::fromLatin1(p[0]) == QLatin1String("12") ? "Pool Co" : ""});
    // ACC-2 goes in before ACC-1, so taking the first row stored would give the wrong account. The
    // W2 row shows whether the type of form is looked at.
    Exec("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
         "(1, 1, '2', '1099MISC', 'ACC-2'), (1, 1, '1', '1099MISC', 'ACC-1'), (1, 1, '1', 'W2', 'W2-ACC')");
  }
  static QStringList Tins(const QVector<RecipientItem> &items) {
    QStringList out;
    for (const auto &i : items) out << i.tin;
    return out;
  }
};

TEST_F(RecipientListTest, GeneralTypeListsPayeesWithAndWithoutTheReturnAndThePoolTheyLack) {
  const auto lists = FillRecipientLists(1, "1099MISC", "Select Sort Option");
  ASSERT_EQ(lists.status, result::Status::Ok);
  EXPECT_TRUE(lists.filled);
  EXPECT_EQ(lists.sortOption, "TIN");
  // Three payees without the return and three of the four pool rows. TINs sort as text: 12-3456789
  // comes before 123-45-6789 because a dash is lower than a 3.
  EXPECT_EQ(Tins(lists.upper), (QStringList{"111-22-3333", "12-3456789", "123-45-6789", "555-44-3333", "98-7654321",
                                            "APPLIED FOR"}));
  EXPECT_EQ(Tins(lists.lower), (QStringList{"987-65-4321"}));
  // The text ends in PersID and TempID. A payee shows his own number in both places; a pool row
  // has PersID 0, which tells it from a payee.
  EXPECT_EQ(lists.upper[2].text, " 123-45-6789 :  Lee, Ann\t\t\t\t\t     1     1");
  EXPECT_EQ(lists.upper[1].text, " 12-3456789 :   Acme\t\t\t\t\t     3     3");
  EXPECT_EQ(lists.upper[4].text, " 98-7654321 :   Pool Co\t\t\t\t\t     0     12");
  EXPECT_EQ(lists.upper[5].text, " APPLIED FOR :  Gr'ay, Ed\t\t\t\t\t     0     13") << "quotes restored";
  EXPECT_EQ(lists.upper[4].persId, 0);
  EXPECT_EQ(lists.upper[4].tempId, 12);
  EXPECT_EQ(lists.lower[0].text, " 987-65-4321 :  Ng, Bo \t\t\t\t\t     2");

  // The work table holds the upper list; a payee's account number for the type is its return 1's.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM RecipientTemp"), 6);
  EXPECT_EQ(Text("SELECT ControlID FROM RecipientTemp WHERE PersID = 1"), "ACC-1");
  EXPECT_EQ(Text("SELECT ControlID FROM RecipientTemp WHERE PersID = 3"), "");
  // Di Fox is in the pool and is also payee 1 of payer 2; PersID 0 shows that the pool's row was
  // read.
  const auto pooled = LoadPoolRecipient(1, "555-44-3333");
  EXPECT_EQ(pooled.status, result::Status::Ok);
  EXPECT_EQ(pooled.record.FName, "Di");
  EXPECT_EQ(pooled.record.PersID, 0);

  // Payee 2 now belongs in the upper list as well, which makes four payees and three pool rows.
  const auto none = FillRecipientLists(1, "1098", "TIN");
  EXPECT_EQ(none.lower.size(), 0) << "no payee has a 1098";
  EXPECT_EQ(none.upper.size(), 7);
}

TEST_F(RecipientListTest, SortOptionsOrderTheListsAndShapeTheItems) {
  auto lists = FillRecipientLists(1, "1099MISC", kSortLastName);
  // Pool row 12 and Acme both have an empty last name, and PersID 0 goes before 3.
  EXPECT_EQ(Tins(lists.upper), (QStringList{"98-7654321", "12-3456789", "111-22-3333", "555-44-3333", "APPLIED FOR",
                                            "123-45-6789"}))
      << "ties by payee number: the pool row first";
  lists = FillRecipientLists(1, "1099MISC", kSortFirstName);
  EXPECT_EQ(lists.upper[4].text, " 555-44-3333 :  Di Fox\t\t\t\t\t     0     11");
  lists = FillRecipientLists(1, "1099MISC", kSortCompanyName);
  EXPECT_EQ(lists.upper.last().text, " 111-22-3333 :  Shop\tCy Doe\t\t\t\t     4     4");
  EXPECT_EQ(lists.lower[0].text, " 987-65-4321 :   \tBo Ng\t\t\t\t     2");
}

TEST_F(RecipientListTest, IndividualTypesOfferSsnPayeesOnly) {
  const auto lists = FillRecipientLists(1, "W2", "TIN");
  ASSERT_EQ(lists.status, result::Status::Ok);
  EXPECT_EQ(Tins(lists.upper), (QStringList{"123-45-6789", "555-44-3333", "APPLIED FOR"}))
      << "no EIN payee, no payee with a second name line, no EIN from the pool";
  EXPECT_EQ(Tins(lists.lower), (QStringList{"987-65-4321"}));
  EXPECT_EQ(lists.upper[0].text, "  123-45-6789 :  Lee, Ann\t\t\t     1     1");
  EXPECT_EQ(lists.lower[0].text, "  987-65-4321 :  Ng, Bo\t\t\t     2");
  EXPECT_EQ(Text("SELECT ControlID FROM RecipientTemp WHERE PersID = 1"), "W2-ACC");
  EXPECT_EQ(FillRecipientLists(1, "W2", kSortCompanyName).upper[0].text, "  555-44-3333 :  \t\t     0     11")
      << "the TIN alone; ties by payee number put the pool first";
}

// An employee an earlier version kept without his names, holding a W-2,
// is listed by his second name line.
TEST_F(RecipientListTest, AnEmployeeWithoutNamesIsListedByHisSecondNameLine) {
  AddPerson(1, 5, "444-55-6666", "", "", "Max Hold Co");
  // The names are made null, not just empty. For a W2 a second name line keeps a payee off the
  // upper list, but the lower list takes him because he has the return.
  Exec("UPDATE PERSON SET W2 = -1, FNAME = NULL, LNAME = NULL WHERE CompanyID = 1 AND PersID = 5");
  const auto lists = FillRecipientLists(1, "W2", "TIN");
  ASSERT_EQ(lists.status, result::Status::Ok);
  ASSERT_EQ(Tins(lists.lower), (QStringList{"444-55-6666", "987-65-4321"}));
  EXPECT_EQ(lists.lower[0].text, "  444-55-6666 :  Max Hold Co\t\t\t     5");
}

// A business named in the last-name box with no first name is listed by
// its name, with no comma after it, in every order.
TEST_F(RecipientListTest, ABusinessWithNoFirstNameIsListedWithoutATrailingComma) {
  AddPerson(1, 6, "33-4455667", "", "ZETA SUPPLY LLC");
  for (const QString &order : {QStringLiteral("TIN"), kSortLastName, kSortFirstName}) {
    SCOPED_TRACE(order.toStdString());
    const auto lists = FillRecipientLists(1, "1099MISC", order);
    ASSERT_EQ(lists.status, result::Status::Ok);
    const auto zeta = std::find_if(lists.upper.begin(), lists.upper.end(),
                                   [](const RecipientItem &i) { return i.tin == "33-4455667"; });
    ASSERT_NE(zeta, lists.upper.end());
    EXPECT_TRUE(zeta->text.contains("ZETA SUPPLY LLC")) << zeta->text.toStdString();
    EXPECT_FALSE(zeta->text.contains(",")) << zeta->text.toStdString();
  }
}

TEST_F(RecipientListTest, W2cTransmittalsAndUnknownCodes) {
  Exec("UPDATE PERSON SET W2C = -1 WHERE PersID = 2");
  Exec("DELETE FROM RecipientTemp");
  auto lists = FillRecipientLists(1, "W2C", "Last Name");
  // Unlike the W2 lists, these offer nobody from the pool. Ann is the one SSN payee left who has
  // neither a second name line nor the return.
  EXPECT_EQ(Tins(lists.upper), (QStringList{"123-45-6789"}));
  EXPECT_EQ(Tins(lists.lower), (QStringList{"987-65-4321"}));
  EXPECT_EQ(lists.upper[0].text, "  123-45-6789 :  Lee, Ann\t\t\t\t     1");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM RecipientTemp"), 0) << "the W-2c lists use no work table";

  // A type without recipient lists is no failure: the status is Ok and filled is false. A caller
  // must look at filled before taking empty lists to mean that there is nobody to show.
  lists = FillRecipientLists(1, "W3", "Select Sort Option");
  EXPECT_EQ(lists.status, result::Status::Ok);
  EXPECT_FALSE(lists.filled);
  EXPECT_EQ(lists.sortOption, "TIN");
  EXPECT_EQ(FillRecipientLists(1, "1099\"X", "TIN").status, result::Status::Failed);
}

TEST_F(RecipientListTest, AFailedFillChangesNothing) {
  ASSERT_EQ(FillRecipientLists(1, "1099MISC", "TIN").status, result::Status::Ok);
  MakeFail("RecipientTemp", "INSERT");
  // This fill would have put 7 rows in the table. The earlier 6 remain, so clearing the old rows
  // and adding the new ones stand or fall together.
  const auto lists = FillRecipientLists(1, "1098", "TIN");
  EXPECT_EQ(lists.status, result::Status::Failed);
  EXPECT_TRUE(lists.upper.isEmpty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM RecipientTemp"), 6) << "the last fill's rows stay";
}


// The lists come in the order the engine gives `ORDER BY <column>, PersID`
// (the columns' NOCASE collation; rows equal in both in the order stored),
// and held lists sorted again in memory come as a fill in the new order.
// The names differ only in case, hold bytes beyond ASCII, are null or
// empty, or are shared by payees told apart by PersID.
TEST_F(RecipientListTest, ListsComeInTheEnginesOrderAndSortedAgainAsAFillInTheNewOrder) {
  // The numbers are added out of order, so the order by PersID and the order stored differ. "Ann
  // LEE" and "ann lee" are equal without case, and 7 must come before 9 although 9 went in first.
  // NOCASE folds ASCII letters alone, so the accented names keep their case in the comparison.
  AddPerson(1, 9, "222-33-4444", "ann", "lee");
  AddPerson(1, 7, "333-44-5555", "Ann", "LEE");
  AddPerson(1, 8, "444-55-6666", QString::fromUtf8("\xC3\x89mile"), QString::fromUtf8("\xC3\xA9tienne"), "zeta");
  AddPerson(1, 5, "666-77-8888", "Zed", "Lee_", "Alpha");
  AddPerson(1, 6, "777-88-9999", "", "", "");
  Exec("UPDATE PERSON SET LNAME = NULL, FNAME = NULL WHERE CompanyID = 1 AND PersID = 6");
  Exec("UPDATE PERSON SET [1099MISC] = -1, CHKSSN = -1 WHERE CompanyID = 1 AND PersID IN (7, 8)");
  Exec("INSERT INTO Recipient (TempID, SSN, FirstName, LastName, NameLine2) VALUES (20, '900-00-0001', NULL, 'lee', "
       "'b'), (21, '900-00-0002', 'a', 'LEB', NULL)");
  // A row is named by both numbers, since pool rows share PersID 0 and would look alike without
  // their TempID.
  const auto keys = [](const RecipientRows &rows) {
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i)
      out << QString::number(rows.persId(i)) + QLatin1Char('/') + QString::number(rows.tempId(i));
    return out;
  };
  const auto engine = [](const QString &sql) {
    QStringList out;
    for (auto rows = db().GetDBHandle()->forwardQuery(sql); !rows->eof(); rows->moveNext())
      out << rows->text(0) + QLatin1Char('/') + rows->text(1);
    return out;
  };
  // The shown text is compared too, because its shape changes with the order: sorting must compose
  // the items anew and not merely move them.
  const auto entries = [](const RecipientRows &rows) {
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i) out << rows.text(i) + QLatin1Char('|') + rows.tin(i);
    return out;
  };
  struct Option {
    QString option, pool, person;
  };
  for (const char *code : {"1099MISC", "W2"}) {
    const bool individual = QLatin1String(code) == QLatin1String("W2");
    for (const Option &o : {Option{kSortFirstName, "FirstName", "FNAME"}, Option{kSortLastName, "LastName", "LNAME"},
                            Option{kSortCompanyName, "NameLine2", "NAME2"}, Option{kSortTin, "SSN", "SSN"}}) {
      SCOPED_TRACE(std::string(code) + " by " + o.option.toStdString());
      const auto read = ReadRecipientLists(1, QString::fromLatin1(code), o.option);
      ASSERT_EQ(read.status, result::Status::Ok);
      // RecipientTemp holds the upper list just read, so this comparison has to come before the
      // read below fills the table again.
      EXPECT_EQ(keys(read.upper), engine("SELECT PersID, TempID FROM RecipientTemp ORDER BY " + o.pool +
                                         ", PersID, rowid"));
      EXPECT_EQ(keys(read.lower),
                engine(QStringLiteral("SELECT PersID, 0 FROM PERSON WHERE CompanyID = 1 AND %1[%2] = -1 ORDER BY %3, "
                                      "PersID, rowid")
                           .arg(individual ? "CHKSSN = -1 AND " : "", code, o.person)));
      auto held = ReadRecipientLists(1, QString::fromLatin1(code), kSortTin);
      ASSERT_TRUE(held.upper.sortBy(OrderOf(o.option)));
      ASSERT_TRUE(held.lower.sortBy(OrderOf(o.option)));
      EXPECT_EQ(entries(held.upper), entries(read.upper));
      EXPECT_EQ(entries(held.lower), entries(read.lower));
    }
  }
}

TEST_F(RecipientListTest, ListsWithAValueStoredAsNoTextAreNotSortedInMemory) {
  // The cast stores bytes instead of text. SQLite sorts a blob after any text, an order that
  // comparing names in memory would not give, so the list declines to sort and the caller has to
  // read it in the new order.
  Exec("UPDATE PERSON SET LNAME = CAST(x'4c6565' AS BLOB) WHERE CompanyID = 1 AND PersID = 2");
  auto lists = ReadRecipientLists(1, "1099MISC", kSortTin);
  ASSERT_EQ(lists.lower.size(), 1);
  const QString before = lists.lower.text(0);
  EXPECT_FALSE(lists.lower.sortBy(RecipientRows::Order::LastName));
  EXPECT_EQ(lists.lower.text(0), before) << "nothing changed";
  EXPECT_TRUE(lists.upper.sortBy(RecipientRows::Order::LastName)) << "the other list is all text";
  // Rows made from bare texts decline as well: having something to show is not enough to be
  // sorted.
  EXPECT_FALSE(RecipientRows::Texts({"a", "b"}).sortBy(RecipientRows::Order::Tin));
}

}  // namespace
