// A new recipient's PERSON row and first return row, for the 1099-MISC and
// for other members of the table of differences.
#include "forms/formdata/createreturn.h"
#include "forms/formdata/insertemp.h"
#include "forms/formdata/printtotals.h"
#include "forms/formdata/sourcevalue.h"
#include "payees/payeerecord.h"
#include "formdatafixture.h"
#include "registeredforms.h"

using namespace formdata;
using namespace formtable;

namespace {

using Fields = QMap<QString, QString>;

// Runs InsertEmp and Create on sample screen values and compares what they stored, read back by
// SQL, with text written out in the tests. Where both run, InsertEmp goes first and stores the
// PERSON row; Create then stores the return row and puts the number it chose into the same
// ScreenValues. The tables are shared within a test, so the loops over forms give each form a
// PersID of its own. The remaining tests hold the composed list line to the one a payee record
// composes, and check that a missing key or a failing insert is reported.
class NewReturnTest : public FormDataTest {};

TEST_F(NewReturnTest, A1099MiscRecipientGetsItsPersonRowAndFirstReturnColumnByColumn) {
  ScreenValues v = Sample(1, 7);
  ASSERT_TRUE(InsertEmp(*DataEntry("1099MISC"), v));
  ASSERT_TRUE(Create(*DataEntry("1099MISC"), v));
  // Create writes the number it took back into v. This payee has no earlier 1099-MISC, so the
  // numbering starts at 1.
  EXPECT_EQ(v.IDClient, "1");

  // Row keys its map by the column name in capitals, so CompanyID is expected below as COMPANYID.
  const Fields person =
      Row("SELECT CHKSSN, CompanyID, Comp_ID, PersID, SSN, NameList, CONTROLID, LName, FName, MName, Suffix, Name2, "
          "Province, PostalCode, CountryCode, CountryName, Address2, Address1, City, State, Zip, [1099MISC] "
          "FROM PERSON WHERE CompanyID = 1 AND PersID = 7");
  // The whole map is compared, to the letter: the blanks around AC'1 and both kinds of quote
  // count. CITY, STATE and ZIP stay empty here although the return row below holds the city line
  // in R_CSZ.
  const Fields wantPerson{{"CHKSSN", "-1"},
                          {"COMPANYID", "1"},
                          {"COMP_ID", "12-3456781"},
                          {"PERSID", "7"},
                          {"SSN", "123-45-6789"},
                          {"NAMELIST", "123-45-6789   O\"Brien, Jane Q Jane\"s Shop"},
                          {"CONTROLID", " AC'1 "},
                          {"LNAME", "O\"Brien"},
                          {"FNAME", "Jane"},
                          {"MNAME", "Q"},
                          {"SUFFIX", "J'r"},
                          {"NAME2", "Jane\"s Shop"},
                          {"PROVINCE", ""},
                          {"POSTALCODE", ""},
                          {"COUNTRYCODE", ""},
                          {"COUNTRYNAME", ""},
                          {"ADDRESS2", ""},
                          {"ADDRESS1", "5 Oak\"s Way Apt 2"},
                          {"CITY", ""},
                          {"STATE", ""},
                          {"ZIP", ""},
                          {"1099MISC", "0"}};
  EXPECT_EQ(person, wantPerson);

  // There is no WHERE, so this relies on the Create above having stored the only row of the table.
  const Fields ret = Row(
      "SELECT PERSID, COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ, P_PHONE, R_FNAME, R_LNAME, "
      "R_MNAME, R_SUFFIX, R_NAME2, R_ADDR, R_CSZ, R_SSN, P_STATE1, P_STATEID1, ID_CLIENT, ACCT_NO, P_STATE2, RENTS, "
      "VOID, FINISHED, PRINTED, EFILE FROM [1099MISC]");
  // COMPFEDID holds the payer's key, 1, and FEDERALID his number, 12-3456781. Null and empty text
  // are told apart: ACCT_NO and P_STATE2 are left null, while RENTS and VOID are stored empty.
  const Fields wantReturn{{"PERSID", "7"},
                          {"COMPFEDID", "1"},
                          {"FEDERALID", "12-3456781"},
                          {"P_NAME", "O\"Neil Farms"},
                          {"P_NAME2", "Bob\"s Branch"},
                          {"P_ADDRLN1", "1 Main\"s St"},
                          {"P_ADDRLN2", "Suite 2"},
                          {"P_CSZ", "Coeur d\"Alene, ID 83814"},
                          {"P_PHONE", "(555) 123-4567"},
                          {"R_FNAME", "Jane"},
                          {"R_LNAME", "O\"Brien"},
                          {"R_MNAME", "Q"},
                          {"R_SUFFIX", "J'r"},
                          {"R_NAME2", "Jane\"s Shop"},
                          {"R_ADDR", "5 Oak\"s Way Apt 2"},
                          {"R_CSZ", "Dover, DE 19901"},
                          {"R_SSN", "123-45-6789"},
                          {"P_STATE1", "DE"},
                          {"P_STATEID1", "99-1"},
                          {"ID_CLIENT", "1"},
                          {"ACCT_NO", "<null>"},
                          {"P_STATE2", "<null>"},
                          {"RENTS", ""},
                          {"VOID", ""},
                          {"FINISHED", "0"},
                          {"PRINTED", "0"},
                          {"EFILE", "N"}};
  EXPECT_EQ(ret, wantReturn);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(NewReturnTest, TheNextReturnTakesThePayeesNextFreeNumber) {
  // The rows are chosen so that each wrong way of numbering gives its own answer. The payee's
  // highest number is 10, so the next is 11. Filling the gap would give 2 and counting his rows 3;
  // forgetting the payee would give 31, forgetting the payer 41.
  Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 7, '1'), (1, 7, '10'), (1, 8, '30'), "
       "(2, 7, '40')");
  ScreenValues v = Sample(1, 7);
  ASSERT_TRUE(Create(*DataEntry("1099MISC"), v));
  EXPECT_EQ(v.IDClient, "11") << "10 ranks above 9; other payees and payers do not count";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 7 AND ID_CLIENT = '11'"), 1);
}

TEST_F(NewReturnTest, OtherMembersWriteTheirOwnColumns) {
  // Both checks are SQL expressions put into a SELECT, with columns joined by '|' so that one text
  // compares several. In SQLite a null makes the whole joined text null, so a column expected to
  // be null is wrapped in IFNULL.
  struct Case {
    const char *form;
    const char *personCheck;  // SELECT over PERSON
    const char *personWant;
    const char *returnCheck;  // SELECT over the return table
    const char *returnWant;
  };
  // Each row picks columns where its form departs from the others. The 1098T drops the second name
  // from both PERSON and the list line and leaves R_NAME2 null; the W2 alone splits off "Rear" as
  // a second address line. Empty columns show as adjacent bars: the W2G's "-1||||5 Oak..." is
  // CHKSSN, then an empty CONTROLID, Suffix and Name2, then the address.
  const Case cases[] = {
      {"1099C", "NameList || '|' || Name2", "123-45-6789   O\"Brien, Jane Q Jane\"s Shop|Jane\"s Shop",
       "C_NAME || '|' || C_ADDRLN2 || '|' || D_LNAME || '|' || D_NAME2 || '|' || D_ADDR || '|' || D_SSN || '|' || "
       "ID_CLIENT",
       "O\"Neil Farms|Suite 2|O\"Brien|Jane\"s Shop|5 Oak\"s Way Apt 2|123-45-6789|1"},
      {"1099LTC", "NameList || '|' || Name2", "123-45-6789   O\"Brien, Jane Q Jane\"s Shop|Jane\"s Shop",
       "PA_NAME2 || '|' || PO_FNAME || '|' || PO_CSZ || '|' || ID_CLIENT", "Bob\"s Branch|Jane|Dover, DE 19901|1"},
      {"1099R", "Name2", "Jane\"s Shop", "R_ADDR1 || '|' || R_CSZ", "5 Oak\"s Way Apt 2|Dover, DE 19901"},
      {"1098T", "NameList || '|' || Name2", "123-45-6789   O\"Brien, Jane Q|",
       "IFNULL(R_NAME2, 'null') || '|' || ID_CLIENT || '|' || R_LNAME", "null|1|O\"Brien"},
      {"1099G", "Name2", "Jane\"s Shop", "IFNULL(P_NAME2, 'null') || '|' || ID_CLIENT", "Bob\"s Branch|1"},
      {"1099CAP", "Name2 || '|' || Suffix", "|J'r", "R_NAME2 || '|' || R_SUFFIX", "|J'r"},
      {"W2G", "CHKSSN || '|' || CONTROLID || '|' || Suffix || '|' || Name2 || '|' || Address1", "-1||||5 Oak\"s Way Apt 2",
       "E_NAME || '|' || E_PHONE || '|' || EE_ADDR1 || '|' || EE_CSZ || '|' || Box13a || Box13b || '|' || "
       "IFNULL(EE_SUFFIX, 'null') || '|' || ID_CLIENT",
       "O\"Neil Farms|(555) 123-4567|5 Oak\"s Way Apt 2|Dover, DE 19901|DE99-1|null|1"},
      {"W2", "CHKSSN || '|' || ControlID || '|' || Address1 || '|' || Address2 || '|' || Name2",
       "-1| AC'1 |5 Oak\"s Way Apt 2|Rear|",
       "E_NAME || '|' || E_ADDRLN1 || '|' || EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY || '|' || STATE_LN1 || "
       "E_ID_LN1 || STATE_LN2 || E_ID_LN2 || '|' || EE_SUFFIX || '|' || ID_CLIENT",
       "O\"Neil Farms|1 Main\"s St|5 Oak\"s Way Apt 2|Rear|Dover, DE 19901|DE99-1PA88-2|J'r|1"},
  };
  // Raised before use, so the first case is payee 11. A payee of its own for each case keeps the
  // PERSON rows apart under payer 1.
  int persId = 10;
  for (const Case &c : cases) {
    ScreenValues v = Sample(1, ++persId);
    v.ChkSSN = false;  // the W-2G sets CHKSSN whatever the box says; the W-2 leaves the column's default
    const Entry &f = *DataEntry(QLatin1String(c.form));
    ASSERT_TRUE(InsertEmp(f, v)) << c.form;
    ASSERT_TRUE(Create(f, v)) << c.form;
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = ?")
                       .arg(QLatin1String(c.personCheck)),
                   {persId}),
              QLatin1String(c.personWant))
        << c.form;
    // The form's code is also its table's name. A name cannot be bound as a parameter, so it is
    // put into the text, quoted because most of these begin with a digit; the payee's key is
    // bound.
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM \"%2\" WHERE COMPFEDID = 1 AND PERSID = ?")
                       .arg(QLatin1String(c.returnCheck), QLatin1String(c.form)),
                   {persId}),
              QLatin1String(c.returnWant))
        << c.form;
  }
  EXPECT_EQ(Errors(), 0);
}

// A return's screen composes a new recipient's list line as his own
// screen does, whatever the type: an EIN's name one column after an SSN's.
TEST_F(NewReturnTest, TheListLineIsTheRecipientRecordsOwn) {
  struct Case {
    const char *tin;
    const char *name2;
    const char *mi;
    const char *want;
  };
  // An EIN has 10 characters and 5 blanks follow, so the name starts after 15; an SSN has 11 and
  // 3, so after 14. APPLIED FOR is laid out like an SSN. Under an EIN the second name replaces the
  // person's, unless it is only blanks; under an SSN it follows, and an empty initial leaves two
  // blanks before it. Nine digits without dashes, or no TIN, give an empty line.
  const Case cases[] = {
      {"12-3456789", "Acme Rentals", "Q", "12-3456789     Acme Rentals"},
      {"12-3456789", "  ", "Q", "12-3456789     Doe, Jane Q"},
      {"123-45-6789", "Acme Rentals", "", "123-45-6789   Doe, Jane  Acme Rentals"},
      {"APPLIED FOR", "", "Q", "APPLIED FOR   Doe, Jane Q"},
      {"123456789", "", "Q", ""},
      {"", "", "Q", ""},
  };
  for (const Case &c : cases) {
    ScreenValues v;
    v.SSN = QLatin1String(c.tin);
    v.LName = QStringLiteral("Doe");
    v.FName = QStringLiteral("Jane");
    v.MI = QLatin1String(c.mi);
    v.Name2 = QLatin1String(c.name2);
    EXPECT_EQ(ComposeListLine(v), QLatin1String(c.want)) << c.tin;
    payees::PayeeRecord rec;
    rec.SSN = v.SSN;
    rec.LName = v.LName;
    rec.FName = v.FName;
    rec.MName = v.MI;
    rec.Name2 = v.Name2;
    // The two composers are compared only where a line is expected. What ComposeNameList gives for
    // undashed digits or an empty TIN is not held here.
    if (*c.want) {
      EXPECT_EQ(payees::ComposeNameList(rec), ComposeListLine(v)) << c.tin;
    }
  }
  // A business whose name is its last name line is listed by it, whatever
  // its second line holds.
  ScreenValues business;
  // Unlike the Acme Rentals rows above, FName and MI are left empty. There the EIN's line took
  // Name2; here it takes LName.
  business.SSN = QStringLiteral("47-9988776");
  business.LName = QStringLiteral("Green Valley Supply Inc");
  business.Name2 = QStringLiteral("Attn Accounts Payable");
  EXPECT_EQ(ComposeListLine(business), QStringLiteral("47-9988776     Green Valley Supply Inc"));
}

TEST_F(NewReturnTest, ARecipientKeyIsNeededAndAFailedInsertSaysSo) {
  // A PersID of 0 stands for no recipient: both calls must return false, and the counts below show
  // that neither left a row behind.
  ScreenValues v = Sample(1, 0);
  EXPECT_FALSE(InsertEmp(*DataEntry("1099MISC"), v));
  EXPECT_FALSE(Create(*DataEntry("1099MISC"), v));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC]"), 0);

  MakeFail("PERSON", "INSERT");
  // With a key now given, the missing recipient no longer explains the refusal; the forced insert
  // failure does. The logged name ends in the form's code, so another form would be logged under
  // another name.
  v.PersID = 3;
  EXPECT_FALSE(InsertEmp(*DataEntry("1099DIV"), v));
  EXPECT_EQ(Logged("Person.InsertEmp1099DIV"), 1);
}

// Every member's operations against the base database: a column named in
// the table of differences that its table lacks fails here.
TEST_F(NewReturnTest, EveryMembersOperationsFitItsTables) {
  int persId = 100;
  int members = 0;
  for (const Entry &f : All()) {
    if (!f.hasDataModule()) continue;
    // Counted before the W2 leaves the loop early below, so the total still includes it.
    ++members;
    ScreenValues v = Sample(1, ++persId);
    // EXPECT rather than ASSERT, so one member whose columns do not fit does not hide the members
    // after it.
    EXPECT_TRUE(InsertEmp(f, v)) << f.code.toStdString();
    EXPECT_TRUE(Create(f, v)) << f.code.toStdString();
    if (f.code == QLatin1String("W2")) continue;  // PrintW2 is made by its print run
    // Create stores FINISHED as 0, as the first test shows for the 1099-MISC, so the return is
    // marked before its totals are made. The table holds just this loop's row, hence one row
    // expected in the print table.
    Exec(QStringLiteral("UPDATE \"%1\" SET FINISHED = -1").arg(f.code));
    EXPECT_TRUE(AddPrintTotals(f, 1)) << f.code.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(f.printTable)), 1) << f.code.toStdString();
  }
  // Guards the loop itself: a member that lost its data module would be skipped without any other
  // failure.
  EXPECT_EQ(members, registeredforms::kReturnTypes - 2) << "every return type but the W-2c and the 1099-H";
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
