// The database side of saving a 1099-MISC: known and new recipients, the
// finished mark, void returns, state lines, the e-file log, and one
// transaction for the whole save.
#include "forms/1099misc/frm1099misc.h"

#include <functional>
#include "forms/formdata/returnsave.h"

#include "forms/formdata/savesteps.h"
#include "../formdata/formdatafixture.h"

using namespace formdata;

namespace {

// Each save call below takes this form-table entry. The pointer is dereferenced without a check,
// so the table must list 1099MISC.
const formtable::Entry &Misc() { return *formtable::DataEntry(QStringLiteral("1099MISC")); }
// The rules come from the screen class itself, so these tests save under the same ones it
// provides.
SaveRules Rules() { return frm1099MISC::MiscRules(); }

// Known builds the usual starting point, a payee of payer 1 with one saved return, and hands back
// the values that find that return again. Most tests edit those values, save them and read the row
// with ReturnText.
class Save1099MiscTest : public FormDataTest {
 protected:
  void SetUp() override {
    FormDataTest::SetUp();
    AddOtherPayerTables();
  }
  // Values as a screen of payer 1 would hand them over. A persId of 0 stands for a recipient who
  // has no PERSON row yet.
  static ReturnValues Values(int persId = 1) {
    ReturnValues v;
    // Assigns the ScreenValues part alone; what ReturnValues adds to it keeps its defaults until
    // it is set.
    static_cast<ScreenValues &>(v) = Sample(1, persId);
    // Amounts carry the thousands comma as typed; the tests expect them stored without it,
    // 1,250.00 as 1250.00.
    v.box["RENTS"] = QStringLiteral("1,250.00");
    v.box["FEDTX_WH"] = QStringLiteral("100.00");
    v.box["STATETX1"] = QStringLiteral("12.00");
    v.box["STATEINC1"] = QStringLiteral("1,250.00");
    // State and state number exist both as fields and as boxes. The state line test clears the
    // boxes, so they must be filled here for that to have an effect.
    v.box["P_STATE1"] = v.State1;
    v.box["P_STATEID1"] = v.StateID1;
    v.box["P_STATE2"] = v.State2;
    v.box["P_STATEID2"] = v.StateID2;
    return v;
  }
  // A further return of a known payee, inserted and then updated, as a save
  // of the upper list runs it.
  Result Save(ReturnValues &v) {
    // The insert puts the new return's number into v.IDClient, and the update finds the row by it,
    // so the order cannot be turned round. A failed insert is returned as it is and no update
    // runs.
    const Result r = InsertReturn(Misc(), v);
    return r.ok() ? UpdateReturn(Misc(), v, Rules()) : r;
  }
  // A payee of payer 1 with one saved return.
  ReturnValues Known(int persId, const char *tin = "123-45-6789") {
    // The name is seeded in its stored form, with a double quote in place of the apostrophe.
    AddPerson(1, persId, QLatin1String(tin), QStringLiteral("Jane"), QStringLiteral("O\"Brien"));
    ReturnValues v = Values(persId);
    v.SSN = QLatin1String(tin);
    // HeldTin is the TIN the return is stored under. A test that changes the TIN sets SSN alone
    // and leaves this one, so that the save can tell the two apart.
    v.HeldTin = v.SSN;
    const Result r = Save(v);
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return v;
  }
  // Reads one return by payer, payee and return number, so v must have been through a save first.
  // expr is put into the statement as SQL; as || gives NULL when one operand is NULL, an expected
  // text such as "|1250.00|-1" also shows that none of its columns is NULL.
  QString ReturnText(const QString &expr, const ReturnValues &v) {
    return Text(QStringLiteral("SELECT %1 FROM [1099MISC] WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?")
                    .arg(expr),
                {v.CompanyID, v.PersID, v.IDClient});
  }
};

TEST_F(Save1099MiscTest, ANewRecipientFromThePoolBecomesAPayeeWithItsFirstReturn) {
  // Keys 1 to 41 are taken at payer 1, with TINs 900-00-0001 to 900-00-0041, so the next free key
  // there is 42.
  for (int i = 1; i <= 41; ++i) AddPerson(1, i, QStringLiteral("900-00-%1").arg(i, 4, 10, QLatin1Char('0')), "A", "B");
  AddPerson(2, 42, "123-45-6789", "Same", "Tin");  // another payer's payee with the same key and TIN
  Exec("INSERT INTO Recipient (SSN, AddressType, City, State, Zip) VALUES ('123-45-6789', 'Canada', 'Toronto', 'ON', "
       "'M5V 2T6')");

  // The key starts at 0 and the return number empty; SaveNewRecipient fills in both.
  ReturnValues v = Values(0);
  const Result r = SaveNewRecipient(Misc(), v, RecipientRow::Insert, Rules());
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  // Keys are counted within the payer: 41 + 1 = 42. Counted over the whole table, payer 2's payee
  // 42 would have made it 43.
  EXPECT_EQ(v.PersID, 42);
  EXPECT_EQ(v.IDClient, "1");

  const auto person = Row("SELECT City, State, Zip, Province, PostalCode, CountryCode, CountryName, [1099MISC] "
                          "FROM PERSON WHERE CompanyID = 1 AND PersID = 42");
  // City, state and ZIP come from the return's own city line, not the pool's Toronto, while
  // province, postal code and country are taken over from the pool row. The -1 is the payee's
  // switch for this form.
  const QMap<QString, QString> want{{"CITY", "Dover"},     {"STATE", "DE"},         {"ZIP", "19901"},
                                    {"PROVINCE", "ON"},    {"POSTALCODE", "M5V 2T6"}, {"COUNTRYCODE", "CA"},
                                    {"COUNTRYNAME", "Canada"}, {"1099MISC", "-1"}};
  EXPECT_EQ(person, want);
  // City and province are empty and the switch is 0, which joined together read "0".
  EXPECT_EQ(Text("SELECT City || Province || [1099MISC] FROM PERSON WHERE CompanyID = 2"), "0")
      << "the other payer's payee is not touched";
  // The pool entry is used up once its recipient has become a payee.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 0);

  // The amounts have lost their commas and the return is marked finished, while the account number
  // keeps its outer blanks and its apostrophe.
  EXPECT_EQ(ReturnText("RENTS || '|' || FEDTX_WH || '|' || STATEINC1 || '|' || FINISHED || '|' || ACCT_NO || '|' || "
                       "R_SSN || '|' || P_NAME",
                       v),
            "1250.00|100.00|1250.00|-1| AC'1 |123-45-6789|O\"Neil Farms");
  EXPECT_EQ(Text("SELECT AccountNumber FROM ControlID WHERE CompanyID = 1 AND PersID = 42 AND ClientID = '1' AND "
                 "TaxForm = '1099MISC'"),
            " AC'1 ");
  EXPECT_EQ(Text("SELECT PayerName || '|' || TaxForm || '|' || Pay_Year || '|' || FileIndicator || '|' || Agency || "
                 "'|' || Filed FROM EfileLog WHERE CompanyID = 1"),
            "O\"Neil Farms|1099MISC|2014|OO|IRS|0");
  EXPECT_EQ(Errors(), 0);
}

// APPLIED FOR is no number of one person, so a pool row holding it cannot be taken for this
// recipient: neither row is removed and neither gives its address.
TEST_F(Save1099MiscTest, AnAppliedForRecipientLeavesOtherPoolEntriesAlone) {
  Exec("INSERT INTO Recipient (SSN, AddressType, City, State, Zip) VALUES ('APPLIED FOR', 'USA', 'Elsewhere', 'NY', "
       "'10001'), ('APPLIED FOR', 'USA', 'Other', 'NJ', '07001')");
  ReturnValues v = Values(0);
  v.SSN = QStringLiteral("APPLIED FOR");
  // With the city line empty, a city in PERSON could only have come from a pool row.
  v.CSZ.clear();
  ASSERT_TRUE(SaveNewRecipient(Misc(), v, RecipientRow::Insert, Rules()).ok());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 2);
  EXPECT_EQ(Text("SELECT City FROM PERSON WHERE CompanyID = 1"), "");
}

// The caller's values matter here as much as the tables: key and return number stay unset, so a
// second try is again that of a new recipient, and the pool entry is still there for it.
TEST_F(Save1099MiscTest, AFailedPersonInsertStopsTheSave) {
  Exec("INSERT INTO Recipient (SSN, AddressType) VALUES ('123-45-6789', 'USA')");
  MakeFail("PERSON", "INSERT");
  ReturnValues v = Values(0);
  const Result r = SaveNewRecipient(Misc(), v, RecipientRow::Insert, Rules());
  EXPECT_EQ(r.status, Status::Failed);
  EXPECT_EQ(r.message, NoRecipientMessage("1099-MISC"));
  EXPECT_EQ(v.PersID, 0);
  EXPECT_TRUE(v.IDClient.isEmpty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC]"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 1);
  EXPECT_EQ(Logged("Person.InsertEmp1099MISC"), 1);
}

// One payee gets the numbers 1, 2 and 3 by three roads: his first save, an insert from the list,
// and SaveNewRecipient for a row that exists. The emptied first return still holds number 1, so
// that number is not given out again.
TEST_F(Save1099MiscTest, FurtherReturnsTakeThePayeesNextFreeNumber) {
  const ReturnValues first = Known(5);
  EXPECT_EQ(first.IDClient, "1");
  Exec("UPDATE [1099MISC] SET RENTS = '', FINISHED = 0");  // an emptied first return keeps its row

  ReturnValues again = Values(5);  // the list offers the payee again: its switch is off
  ASSERT_TRUE(Save(again).ok());
  EXPECT_EQ(again.IDClient, "2");

  ReturnValues entered = Values(5);  // a further return entered in the selection window
  // With RecipientRow::Exists the payee's PERSON row is used as it stands; the count of PERSON
  // below stays at 1.
  ASSERT_TRUE(SaveNewRecipient(Misc(), entered, RecipientRow::Exists, Rules()).ok());
  EXPECT_EQ(entered.IDClient, "3");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE PERSID = 5"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON"), 1);

  // A return without a payee key is refused. The row of payer 2 with key 0 is there to show that
  // the refusal does not clean up by that key alone.
  ReturnValues noKey = Values(0);
  Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (2, 0, '1')");
  EXPECT_FALSE(InsertReturn(Misc(), noKey).ok());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE PERSID = 0"), 1) << "nothing written, nothing removed";
}

// A TIN changed on a return is found under the TIN it was stored with and
// written into it; his other returns are his one save's (the screens'
// road hands it there: ReturnRecipientTest), never this statement's.
TEST_F(Save1099MiscTest, AChangedTinIsWrittenIntoTheReturnItWasChangedOn) {
  ReturnValues v = Known(3, "111-11-1111");
  // Two more returns hold the old TIN: this payee's second one, and one of payer 2 under the same
  // payee key. Both must keep it, hence the count of 2 below.
  Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, FEDERALID) VALUES (1, 3, '2', '111-11-1111', ?), "
       "(2, 3, '1', '111-11-1111', ?)",
       {v.FedID, SamplePayer(2).Comp_ID});
  v.SSN = QStringLiteral("222-22-2222");
  ASSERT_TRUE(UpdateReturn(Misc(), v, Rules()).ok());
  EXPECT_EQ(ReturnText("R_SSN", v), "222-22-2222");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE R_SSN = '111-11-1111'"), 2);
}

// Each payee starts with rents, state income and both taxes filled, and each case takes away or
// changes what decides the mark. Withheld tax alone does not finish a return, and a return that is
// not finished loses its printed mark too.
TEST_F(Save1099MiscTest, TheFinishedMarkAndThePayeesSwitch) {
  struct Case {
    const char *what;
    void (*edit)(ReturnValues &);
    const char *want;  // FINISHED|PRINTED|switch (on for any return stored: it stays listed)
  };
  // In "0 does not", RENTS holds "0" and the state income is empty: FINISHED becomes 0, PRINTED
  // falls from -1 to 0 and the switch stays -1, giving "0|0|-1". With "0.00" in the same box the
  // return is finished and keeps its printed mark.
  const Case cases[] = {
      {"federal tax only", [](ReturnValues &v) { v.box["RENTS"].clear(); v.box["STATEINC1"].clear(); }, "0|0|-1"},
      {"0.00 counts", [](ReturnValues &v) { v.box["RENTS"] = "0.00"; v.box["STATEINC1"].clear(); }, "-1|-1|-1"},
      {"0 does not", [](ReturnValues &v) { v.box["RENTS"] = "0"; v.box["STATEINC1"].clear(); }, "0|0|-1"},
      {"corrected", [](ReturnValues &v) { v.box["RENTS"].clear(); v.box["STATEINC1"].clear(); v.box["CORRECTED"] = "X"; }, "-1|-1|-1"},
      {"state income", [](ReturnValues &v) { v.box["RENTS"].clear(); }, "-1|-1|-1"},
  };
  int persId = 0;
  for (const Case &c : cases) {
    ReturnValues v = Known(++persId, "123-45-6789");
    // The printed mark is set before the update, so that a 0 afterwards shows the update took it
    // away.
    Exec("UPDATE [1099MISC] SET PRINTED = -1 WHERE PERSID = ?", {persId});
    c.edit(v);
    ASSERT_TRUE(UpdateReturn(Misc(), v, Rules()).ok()) << c.what;
    EXPECT_EQ(Text("SELECT r.FINISHED || '|' || r.PRINTED || '|' || p.[1099MISC] FROM [1099MISC] r JOIN PERSON p ON "
                   "p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE r.PERSID = ?",
                   {persId}),
              QLatin1String(c.want))
        << c.what;
  }

  // With a second return the payee keeps its switch when one is emptied.
  ReturnValues first = Known(20);
  // This becomes return 2 of payee 20, while first still carries number 1, so the update below
  // reaches the first return alone.
  ReturnValues second = Values(20);
  ASSERT_TRUE(Save(second).ok());
  first.box["RENTS"].clear();
  first.box["STATEINC1"].clear();
  ASSERT_TRUE(UpdateReturn(Misc(), first, Rules()).ok());
  EXPECT_EQ(ReturnText("FINISHED", first), "0");
  EXPECT_EQ(ReturnText("FINISHED", second), "-1");
  EXPECT_EQ(Text("SELECT [1099MISC] FROM PERSON WHERE PersID = 20"), "-1");
}

// Voiding or saving a return removes the payer's other void returns, so at a payer only the latest
// voided one can be undeleted.
TEST_F(Save1099MiscTest, DeleteAndUndeleteKeepTheReturnAndPurgeOnlyThisPayersOtherVoids) {
  ReturnValues kept = Known(1);
  ReturnValues gone = Known(2, "222-22-2222");
  Exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, VOID) VALUES (2, 9, '1', 'X')");

  // The order decides the outcome: voiding kept second purges gone. With the two lines exchanged,
  // kept would be the one removed.
  ASSERT_TRUE(MarkVoid(Misc(), gone, true).ok());
  ASSERT_TRUE(MarkVoid(Misc(), kept, true).ok());
  EXPECT_EQ(ReturnText("VOID", kept), "X") << "the voided return stays while it can be undeleted";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 2"), 0);
  // His only return is gone, so the payee's switch for the form goes off.
  EXPECT_EQ(Text("SELECT [1099MISC] FROM PERSON WHERE CompanyID = 1 AND PersID = 2"), "0");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 2"), 1) << "another payer's void return stays";

  ASSERT_TRUE(MarkVoid(Misc(), kept, false).ok());
  EXPECT_EQ(ReturnText("VOID || '|' || RENTS || '|' || FINISHED", kept), "|1250.00|-1") << "undeleted whole";

  // A return saved with its VOID mark (the screen's own way) stays too,
  // until another return of the payer is saved.
  kept.box["VOID"] = QStringLiteral("X");
  ASSERT_TRUE(UpdateReturn(Misc(), kept, Rules()).ok());
  EXPECT_EQ(ReturnText("VOID", kept), "X");
  // Saving payee 3's return is what purges payee 1's void one.
  ReturnValues other = Known(3, "333-33-3333");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1"), 0);
  EXPECT_EQ(ReturnText("VOID", other), "");
}

TEST_F(Save1099MiscTest, StateLinesThatHoldSomethingAreKept) {
  ReturnValues v = Known(1);
  ReturnValues other = Known(2, "222-22-2222");
  // Payee 2 gets the same leftover as payee 1, to show that the tidying is bound to the return
  // being saved.
  Exec("UPDATE [1099MISC] SET P_STATEID2B = 'b', P_STATEID1B = 'keep' WHERE PERSID = 2");
  Exec("UPDATE [1099MISC] SET P_STATEID2B = 'b' WHERE PERSID = 1");
  v.box["STATETX1"].clear();  // state, number and income but no tax
  v.box["P_STATE2"].clear();
  v.box["P_STATEID2"].clear();
  ASSERT_TRUE(UpdateReturn(Misc(), v, Rules()).ok());
  EXPECT_EQ(ReturnText("P_STATE1 || '|' || P_STATEID1 || '|' || STATEINC1", v), "DE|99-1|1250.00");
  EXPECT_EQ(ReturnText("P_STATE2 || P_STATEID2 || P_STATEID2B || STATEINC2", v), "") << "an empty line is tidied";
  EXPECT_EQ(ReturnText("P_STATEID2B", other), "b") << "other returns are not touched";
}

TEST_F(Save1099MiscTest, TheEfileLogRowIsRenewedAsNotYetFiled) {
  // Two rows for this form, one filed and one not, must become a single row with the current name
  // and year. GROUP_CONCAT would show a leftover row as a second entry; the 1099INT row belongs to
  // another form and stays.
  Exec("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, FileIndicator, Agency, Pay_Year, Filed) VALUES "
       "(1, 'old', '1099MISC', 'X', 'IRS', '2013', -1), (1, 'old', '1099MISC', 'X', 'IRS', '2013', 0), "
       "(1, 'old', '1099INT', 'OO', 'IRS', '2014', -1)");
  Known(1);
  EXPECT_EQ(Text("SELECT GROUP_CONCAT(PayerName || '|' || FileIndicator || '|' || Pay_Year || '|' || Filed) FROM "
                 "EfileLog WHERE TaxForm = '1099MISC'"),
            "O\"Neil Farms|OO|2014|0")
      << "a changed return is offered for e-filing again";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM EfileLog WHERE TaxForm = '1099INT'"), 1);
}

// Every road of a return's save over a payer marked filed: only those that
// change a return he files offer him for e-filing again; one that leaves
// every row as it stood writes nothing into the log.
TEST_F(Save1099MiscTest, OnlyASaveThatChangesAReturnOffersItsPayerForEfilingAgain) {
  const ReturnValues v = Known(1);
  // Each edit works on a copy of v, so v keeps pointing at the first return with its first values.
  // The last name is a field of its own and not a box, hence the branch.
  const auto edited = [&v](const char *column, const char *value) {
    ReturnValues e = v;
    if (QLatin1String(column) == QLatin1String("LNAME"))
      e.LName = QLatin1String(value);
    else
      e.box[QLatin1String(column)] = QLatin1String(value);
    return e;
  };
  // filed is the log's mark expected after the save: -1 if the row was left alone, 0 if it was
  // renewed.
  struct Road {
    const char *what;
    std::function<Result()> save;
    const char *filed;
  };
  // The roads run in this order over one database and build on each other: the third changes
  // nothing only because the second has already stored 9.00, and the undelete needs the delete
  // before it.
  const Road roads[] = {
      {"an update that changes nothing", [&] { return UpdateReturn(Misc(), v, Rules()); }, "-1"},
      {"an update of a box", [&] { return UpdateReturn(Misc(), edited("RENTS", "9.00"), Rules()); }, "0"},
      {"the same update again", [&] { return UpdateReturn(Misc(), edited("RENTS", "9.00"), Rules()); }, "-1"},
      {"a name in other capitals", [&] { return UpdateReturn(Misc(), edited("LNAME", "O\"BRIEN"), Rules()); }, "0"},
      {"a delete", [&] { return MarkVoid(Misc(), v, true); }, "0"},
      {"an undelete", [&] { return MarkVoid(Misc(), v, false); }, "0"},
      {"a further return of his", [&] {
         ReturnValues f = v;
         // Without a number the insert takes the next free one. The copy leaves v on the first
         // return, which the last road removes.
         f.IDClient.clear();
         return InsertReturn(Misc(), f);
       }, "0"},
      {"a return removed", [&] { return RemoveReturn(Misc(), v); }, "0"},
  };
  for (const Road &road : roads) {
    SCOPED_TRACE(road.what);
    // Marked filed anew before each road, so a 0 afterwards can only come from that road.
    Exec("UPDATE EfileLog SET Filed = -1 WHERE TaxForm = '1099MISC'");
    const Result r = road.save();
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(Filed) FROM EfileLog WHERE TaxForm = '1099MISC'"), road.filed);
  }
}

// The log insert is made to fail because it comes after the return, the account number and the
// payer's name have been written; all of these must be back at their old values afterwards.
TEST_F(Save1099MiscTest, AFailedStatementUndoesTheWholeSave) {
  ReturnValues v = Known(1);
  Exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')");
  ReturnValues edited = v;
  edited.box["RENTS"] = QStringLiteral("9.00");
  edited.Acct = QStringLiteral("NEW");
  edited.Payer = QStringLiteral("Renamed");
  // Set only after Known, whose own save has to write the log row.
  MakeFail("EfileLog", "INSERT");
  const Result r = UpdateReturn(Misc(), edited, Rules());
  EXPECT_EQ(r.status, Status::Failed);
  EXPECT_EQ(r.message, NotSavedMessage("1099-MISC"));
  EXPECT_EQ(ReturnText("RENTS || '|' || ACCT_NO || '|' || P_NAME", v), "1250.00| AC'1 |O\"Neil Farms");
  EXPECT_EQ(Text("SELECT GROUP_CONCAT(AccountNumber) FROM ControlID"), " AC'1 ");
  // The W2 row was added without a payer name; IFNULL tells a name still NULL from one written as
  // empty.
  EXPECT_EQ(Text("SELECT IFNULL(E_NAME, '<null>') FROM W2 WHERE COMPFEDID = 1"), "<null>");
  // The log row of the first save is still there, so its replacement was undone as well.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM EfileLog WHERE TaxForm = '1099MISC'"), 1);
  EXPECT_EQ(Logged("Create EFileLog Record"), 1);

  // A new recipient's save that fails late leaves no payee behind either.
  // (Its payer renamed: a log row that stands as it would be written is
  // not written again, and the failing insert would not be reached.)
  ReturnValues fresh = Values(0);
  fresh.SSN = QStringLiteral("555-55-5555");
  fresh.Payer = QStringLiteral("Renamed");
  EXPECT_FALSE(SaveNewRecipient(Misc(), fresh, RecipientRow::Insert, Rules()).ok());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '555-55-5555'"), 0);
  // The key given during the save is taken back too; otherwise fresh would name a payee that does
  // not exist.
  EXPECT_EQ(fresh.PersID, 0);
}

// The payer's federal ID is part of what finds a return, besides the three keys. Each half of the
// test spoils one of them, and an update that finds no row reports NotFound in place of success.
TEST_F(Save1099MiscTest, AReturnThatIsNotThereIsNotReportedAsSaved) {
  ReturnValues v = Known(1);
  v.FedID = QStringLiteral("99-9999999");
  v.box["RENTS"] = QStringLiteral("5.00");
  EXPECT_EQ(UpdateReturn(Misc(), v, Rules()).status, Status::NotFound);
  // The right ID is put back, so that the second refusal rests on return number 7 alone.
  v.FedID = SamplePayer(1).Comp_ID;
  v.IDClient = QStringLiteral("7");
  EXPECT_EQ(UpdateReturn(Misc(), v, Rules()).status, Status::NotFound);
  EXPECT_EQ(Text("SELECT RENTS FROM [1099MISC]"), "1250.00");
}

// The second update writes what is already stored; it must still count as saved and not as
// NotFound.
TEST_F(Save1099MiscTest, AppliedForCanBeSavedAgain) {
  ReturnValues v = Known(1, "APPLIED FOR");
  v.box["RENTS"] = QStringLiteral("10.00");
  ASSERT_TRUE(UpdateReturn(Misc(), v, Rules()).ok());
  ASSERT_TRUE(UpdateReturn(Misc(), v, Rules()).ok());
  EXPECT_EQ(ReturnText("R_SSN || '|' || RENTS", v), "APPLIED FOR|10.00");
}

TEST_F(Save1099MiscTest, TheCityLineIsCutIntoCityStateAndZip) {
  struct Case {
    const char *line, *city, *state, *zip;
  };
  // The city ends at the first comma; the state is the next word and the ZIP what follows, up to a
  // further comma. "Springfield, IL" has no ZIP and so yields no state either, and a line without
  // a comma is all city. In the last case the outer blanks go, but the one before the comma stays
  // in "Dover ".
  const Case cases[] = {
      {"Springfield, IL 62704", "Springfield", "IL", "62704"},
      {"Springfield, IL", "Springfield", "", ""},
      {"Springfield IL 62704", "Springfield IL 62704", "", ""},
      {"Toronto, ON M5V 2T6, Canada", "Toronto", "ON", "M5V 2T6"},
      {"  Dover ,  DE   19901  ", "Dover ", "DE", "19901"},
  };
  for (const Case &c : cases) {
    const CityLineParts p = SplitCityLine(QLatin1String(c.line));
    EXPECT_EQ(p.city, QLatin1String(c.city)) << c.line;
    EXPECT_EQ(p.state, QLatin1String(c.state)) << c.line;
    EXPECT_EQ(p.zip, QLatin1String(c.zip)) << c.line;
  }
}

}  // namespace
