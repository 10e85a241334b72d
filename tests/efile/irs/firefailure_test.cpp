// What stops an IRS file: a value the record cannot hold, a missing service
// setting, a failed statement. Each refuses the whole build with a message,
// keeps the staging tables as they were and marks no return.
#include <gtest/gtest.h>

#include "data/statements.h"
#include "efile/irs/firebuild.h"
#include "efile/recordlimits.h"
#include "efiletexts.h"
#include "data/appinfo.h"
#include "efile/servicesettings.h"
#include "platform/settings.h"
#include "efile/tablesetup.h"
#include "firetestdata.h"
#include "testrows.h"
#include "platform/transaction.h"
#include "work/records.h"

namespace {

// Puts one valid 1098 return and one row left by an earlier run in place, so each test needs only
// a single disturbance to make the build refuse. Tests call BuildFire and hand its result to
// expectNothingChanged, which compares the tables with this starting state; a change to the rows
// made here therefore has to be carried into that helper and into the expected messages.
class FireFailureTest : public FireTest {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    payee(1, 1, QStringLiteral("1098"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
    // The double quote stored in the last name comes out as an apostrophe in the expected
    // messages, which all say Mary O'Brien. EFILE starts as N, the value expectNothingChanged
    // later takes to mean not marked.
    testrows::AddReturnFor("1098", 1, 1, "1", {"401-22-7788", "Mary", "O\"Brien", "5 Elm"},
                           {{"INTEREST", "10"}, {"EFILE", "N"}});
    // A fatal failure inside SetUp keeps googletest from running the test body, so no test goes on
    // without the 1098 tables.
    ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1098")));
    // A row of an earlier run, which a refused build must leave.
    {
      // The object lives until the block closes, so it is gone before a test body starts its
      // build.
      const work::Records::Arranging arranging;
      exec(QStringLiteral("INSERT INTO IRS_A (CompanyID, Payer_Name1) VALUES (9, 'EARLIER RUN')"));
    }
  }
  // Must be called while the state left by the build is still there, before any rollback by the
  // test, since a rollback would also remove rows the build wrote wrongly. The checks are all
  // non-fatal, so one run reports every table that changed.
  void expectNothingChanged(const efiletexts::Text<irs::Build> &b) {
    EXPECT_EQ(b.status.status, result::Status::Refused);
    EXPECT_TRUE(b.text.isEmpty());
    EXPECT_TRUE(b.returns.isEmpty());
    // Comparing the whole column catches both ways of touching the table: a build that cleared it
    // gives an empty list, one that added a payer gives a second name.
    EXPECT_EQ(column(QStringLiteral("SELECT Payer_Name1 FROM IRS_A")), (QStringList{"EARLIER RUN"}));
    EXPECT_EQ(count(QStringLiteral("IRS_C")), 0);
    // Counts over the whole table, not just the selected payer, so a mark on any return fails the
    // check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [1098] WHERE EFILE <> 'N'")).toInt(), 0);
  }
};

TEST_F(FireFailureTest, AValueTheRecordCannotHoldStopsTheBuild) {
  // Widths are passed by as little as one character: the street address is four groups of ten plus
  // one, 41 against 40, the name is 28 + 1 + 12 = 41, and the DESC1 text is 61 against 60. The ZIP
  // code counts without its hyphen, 5 + 5 = 10 digits against 9. The no-break space is reported as
  // U+00A0, because printed as itself it would look like an ordinary blank.
  const struct {
    const char *update, *message;
  } cases[] = {
      {"UPDATE [1098] SET INTEREST = '-5'",
       "Box \"1 Mortgage interest received from payer(s)/borrower(s)\" of the 1098 of Mary O'Brien (payer Acme "
       "Mortgage) holds a negative amount; negative amounts cannot be e-filed."},
      {"UPDATE [1098] SET POINTPAID = '12a'",
       "Box \"2 Points paid on purchase of principal residence\" of the 1098 of Mary O'Brien (payer Acme Mortgage) "
       "does not hold an amount."},
      {"UPDATE [1098] SET INTEREST = '10000000000.00'",
       "The amount in Box \"1 Mortgage interest received from payer(s)/borrower(s)\" of the 1098 of Mary O'Brien "
       "(payer Acme Mortgage) is too large for the e-file record."},
      {"UPDATE [1098] SET R_ADDR = '123456789 123456789 123456789 123456789 1'",
       "The street address of the 1098 of Mary O'Brien (payer Acme Mortgage) is longer than the 40 characters the "
       "e-file record holds."},
      // 41 characters with the words one blank apart, as the line carries them.
      {"UPDATE [1098] SET R_FNAME = 'Marianne Elisabeth Theodoras', R_LNAME = 'Obrien-Smith'",
       "The name of the 1098 of Marianne Elisabeth Theodoras Obrien-Smith (payer Acme Mortgage) is longer than the 40 "
       "characters the e-file record holds."},
      {"UPDATE [1098] SET DESC1 = '1234567890123456789012345678901234567890123456789012345678901'",
       "Box \"5\" of the 1098 of Mary O'Brien (payer Acme Mortgage) is longer than the 60 characters the e-file "
       "record holds."},
      {"UPDATE [1098] SET R_SSN = '40122778'",
       "The TIN of the 1098 of Mary O'Brien (payer Acme Mortgage) is neither an SSN (nnn-nn-nnnn) nor an EIN "
       "(nn-nnnnnnn)."},
      {"UPDATE PERSON SET ZIP = '16501-12345'",
       "The ZIP code of the 1098 of Mary O'Brien (payer Acme Mortgage) is longer than the 9 characters the e-file "
       "record holds."},
      {"UPDATE PERSON SET COUNTRYCODE = 'CA', PROVINCE = 'British Columbia', POSTALCODE = 'V6B 1A1', "
       "COUNTRYNAME = 'Canada', CITY = 'North Vancouver Island District'",
       "The foreign address (city, province, postal code and country) of the 1098 of Mary O'Brien (payer Acme "
       "Mortgage) is longer than the 51 characters the e-file record holds."},
      {"UPDATE COMPANY SET Name = 'Acme Mortgage and Loan Company of the Great Lakes' WHERE CompanyID = 1",
       "The name of payer Acme Mortgage and Loan Company of the Great Lakes is longer than the 40 characters the e-file "
       "record holds."},
      {"UPDATE COMPANY SET Comp_ID = '31-12345678' WHERE CompanyID = 1",
       "The TIN of payer Acme Mortgage is not nine digits."},
      {"UPDATE [1098] SET POINTPAID = '$'",
       "Box \"2 Points paid on purchase of principal residence\" of the 1098 of Mary O'Brien (payer Acme Mortgage) "
       "does not hold an amount."},
      {"UPDATE [1098] SET R_ADDR = '5 Elm \u20ac'",
       "The street address of the 1098 of Mary O'Brien (payer Acme Mortgage) holds \"\u20ac\", which the e-file "
       "text cannot carry."},
      {"UPDATE [1098] SET R_LNAME = '\u03a9mega'",
       "The name of the 1098 of Mary \u03a9mega (payer Acme Mortgage) holds \"\u03a9\", which the e-file text "
       "cannot carry."},
      {"UPDATE COMPANY SET Address1 = '12\u00a0Oak St' WHERE CompanyID = 1",
       "The street address and its second line of payer Acme Mortgage holds \"U+00A0\", which the e-file text "
       "cannot carry."},
  };
  for (const auto &c : cases) {
    // Opened before the update, so that rolling back restores the fixture's data and the next case
    // again has exactly one fault.
    sql::Transaction undo(db().Connection());
    // The cases contain characters outside ASCII. Read as Latin-1, the three UTF-8 bytes of the
    // euro sign would become three separate characters, and neither the stored value nor the
    // message would match.
    exec(QString::fromUtf8(c.update));
    const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
    // The message is compared whole, so a second problem caused by the same update would fail the
    // case too.
    EXPECT_EQ(b.status.message(), QString::fromUtf8(c.message));
    expectNothingChanged(b);
    undo.rollback();
  }
}

// The whole selection is checked before anything is written: the problems
// of the payer and of every return come back together.
TEST_F(FireFailureTest, EveryProblemOfTheRunIsListedAtOnce) {
  // A second recipient under the same payer, so that one run meets faults in the payer and in two
  // different returns.
  payee(1, 2, QStringLiteral("1098"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
  testrows::AddReturnFor("1098", 1, 2, "1", {"401-22-7789", "Al", "Bo", "6 Elm"}, {{"INTEREST", "-3"}, {"EFILE", "N"}});
  {
    const work::Records::Arranging arranging;
    // Ten digits where a TIN has nine. No transaction wraps this update or the next one: a single
    // build follows, so nothing has to be restored for another case.
    exec(QStringLiteral("UPDATE COMPANY SET Comp_ID = '31-12345678' WHERE CompanyID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    // The condition limits the bad amount to Mary O'Brien's return; Al Bo's keeps the negative
    // interest it was added with.
    exec(QStringLiteral("UPDATE [1098] SET POINTPAID = '12a' WHERE PERSID = 1"));
  }
  // Only payer 1 is named and the last list is empty, yet the returns of both recipients are
  // expected in the result.
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
  expectNothingChanged(b);
  QStringList rows;
  // Joins each problem into one comparable line. A payer's own problem has no recipient and no
  // form, which leaves the three bars in a row in the first expected line. The order counts as
  // well: the payer first, then the returns.
  for (const efile::Problem &p : b.problems) rows << QStringList{p.payer, p.recipient, p.form, p.box}.join(QLatin1Char('|'));
  EXPECT_EQ(rows, (QStringList{"Acme Mortgage|||The TIN",
                               "Acme Mortgage|Mary O'Brien|1098|Box \"2 Points paid on purchase of principal residence\"",
                               "Acme Mortgage|Al Bo|1098|Box \"1 Mortgage interest received from payer(s)/borrower(s)\""}));
  // The message has one line per problem, so three problems split into three pieces.
  EXPECT_EQ(b.status.message().split(QLatin1Char('\n')).size(), 3);
}

TEST_F(FireFailureTest, TheServicesIdentityMustBeSet) {
  efile::SetServiceSetting(efile::ServiceValue::TCC, QString());
  // Setting up the tables has to succeed even with the TCC empty; the refusal is expected from the
  // build alone.
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
  EXPECT_EQ(b.status.message(),
            QStringLiteral("The e-file service's TCC is not set (five characters); the IRS file cannot be made. "
                           "Set EfileServiceTCC in the section [Efile] of %1.")
                .arg(platform::settingsFilePath(appinfo::kAppTitle)));
  expectNothingChanged(b);
}

TEST_F(FireFailureTest, AFailedStatementStopsTheRunAndRollsBack) {
  // RAISE(ABORT) undoes only the failing statement and leaves earlier ones of the same transaction
  // standing. The unchanged tables checked below therefore depend on the build rolling back its
  // own work. The trigger's text, refused, returns as the end of the message.
  exec(QStringLiteral("CREATE TRIGGER refuse_c BEFORE INSERT ON Efile_IRS_C BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // Taken just before the build, so the later comparison counts only what the build logs, whatever
  // the log held already.
  const int logged = count(QStringLiteral("SQLErrors"));
  const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
  EXPECT_EQ(S(b.status.message()), "The IRS e-file could not be built: refused");
  expectNothingChanged(b);
  EXPECT_EQ(count(QStringLiteral("IRS_1098")), 0);
  // Exactly one log row is added, and it has to outlast the rollback that clears the staging rows.
  EXPECT_EQ(count(QStringLiteral("SQLErrors")), logged + 1);
}

TEST_F(FireFailureTest, AFormTheIrsFileDoesNotCarryIsRefused) {
  // The exact message matters here: a build that merely found no returns, or failed on a
  // statement, would also be refused, but not with these words.
  const auto b = efiletexts::BuildFire({QStringLiteral("1099A"), {1}, {}});
  EXPECT_EQ(S(b.status.message()), "Form 1099A cannot be e-filed with the IRS.");
  expectNothingChanged(b);
}

}  // namespace

// What the records require of the payer's and the recipient's own data,
// beside its width: each part missing or malformed is listed by its box,
// with the keys of the record that holds it, and nothing is written.
TEST_F(FireFailureTest, EachRequiredPartMissingIsListedWithItsRecordsKeys) {
  using Screen = efile::ProblemKeys::Screen;
  // Empty is meant broadly: NULL, blanks only, and a name made of nothing but punctuation all give
  // the same text as an empty string. In the foreign address case the state and ZIP code are
  // emptied too, and still only the city may be reported. The TIN cases clear E_SSN along with
  // Comp_ID, so neither column can supply a number.
  const struct {
    const char *update, *box, *what;
    Screen screen;
  } cases[] = {
      {"UPDATE [1098] SET R_FNAME = '', R_LNAME = ''", "The name", "is empty, and the e-file record requires it",
       Screen::Payee},
      {"UPDATE [1098] SET R_FNAME = '.', R_LNAME = ',', R_MNAME = ''", "The name",
       "is empty, and the e-file record requires it", Screen::Payee},
      {"UPDATE [1098] SET R_ADDR = '  '", "The street address", "is empty, and the e-file record requires it",
       Screen::Payee},
      {"UPDATE PERSON SET CITY = ''", "The city", "is empty, and the e-file record requires it", Screen::Payee},
      {"UPDATE PERSON SET STATE = NULL", "The state", "is empty, and the e-file record requires it", Screen::Payee},
      {"UPDATE PERSON SET STATE = 'ZZ'", "The state",
       "holds \"ZZ\", which is no US state's two-letter code as the e-file record requires", Screen::Payee},
      {"UPDATE PERSON SET ZIP = ''", "The ZIP code", "is empty, and the e-file record requires it", Screen::Payee},
      {"UPDATE PERSON SET ZIP = 'ABCDE'", "The ZIP code",
       "holds \"ABCDE\", which is not five or nine digits as the e-file record requires", Screen::Payee},
      {"UPDATE PERSON SET ZIP = '1650'", "The ZIP code",
       "holds \"1650\", which is not five or nine digits as the e-file record requires", Screen::Payee},
      // A foreign address needs its city; its state and ZIP code are not asked.
      {"UPDATE PERSON SET COUNTRYCODE = 'FR', COUNTRYNAME = 'France', POSTALCODE = '75001', CITY = '', STATE = '', "
       "ZIP = ''",
       "The city", "is empty, and the e-file record requires it", Screen::Payee},
      {"UPDATE COMPANY SET Name = '' WHERE CompanyID = 1", "The name", "is empty, and the e-file record requires it",
       Screen::Payer},
      {"UPDATE COMPANY SET Address1 = '', Address2 = '' WHERE CompanyID = 1", "The street address",
       "is empty, and the e-file record requires it", Screen::Payer},
      {"UPDATE COMPANY SET City = '' WHERE CompanyID = 1", "The city", "is empty, and the e-file record requires it",
       Screen::Payer},
      {"UPDATE COMPANY SET State = 'O' WHERE CompanyID = 1", "The state",
       "holds \"O\", which is no US state's two-letter code as the e-file record requires", Screen::Payer},
      {"UPDATE COMPANY SET Zip = '4540' WHERE CompanyID = 1", "The ZIP code",
       "holds \"4540\", which is not five or nine digits as the e-file record requires", Screen::Payer},
      {"UPDATE COMPANY SET Comp_ID = '', E_SSN = '' WHERE CompanyID = 1", "The TIN",
       "holds no TIN, which the e-file record requires", Screen::Payer},
      {"UPDATE COMPANY SET Comp_ID = 'APPLIED FOR', E_SSN = '' WHERE CompanyID = 1", "The TIN",
       "holds no TIN, which the e-file record requires", Screen::Payer},
  };
  for (const auto &c : cases) {
    // All cases fail on the same source lines, so the update's text is attached to tell which one
    // it was.
    SCOPED_TRACE(c.update);
    sql::Transaction undo(db().Connection());
    exec(QString::fromUtf8(c.update));
    const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
    expectNothingChanged(b);
    // Fatal on purpose, as the next line reads the first element, which an empty list does not
    // have. It also proves that one missing part is not reported twice.
    ASSERT_EQ(b.problems.size(), 1) << b.status.message().toStdString();
    const efile::Problem &p = b.problems[0];
    EXPECT_EQ(p.box, QString::fromLatin1(c.box));
    EXPECT_EQ(p.what, QString::fromUtf8(c.what));
    EXPECT_EQ(p.keys.screen, c.screen);
    EXPECT_EQ(p.keys.payer, 1);
    // A problem in the payer's own data carries 0 as its payee key; one in a return carries the
    // recipient's number, here 1.
    EXPECT_EQ(p.keys.payee, c.screen == Screen::Payee ? 1 : 0);
    EXPECT_TRUE(p.keys.leadsToScreen());
    undo.rollback();
  }
  // A recipient without a name is named so.
  {
    // The table above compares only the parts of a problem; this one looks at the full sentence,
    // where (no name) stands in for the missing recipient. The loop's last update has been rolled
    // back, so the name is the only fault.
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1098] SET R_FNAME = '', R_LNAME = ''"));
  }
  EXPECT_EQ(efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}}).status.message(),
            "The name of the 1098 of (no name) (payer Acme Mortgage) is empty, and the e-file record requires it.");
}

// Every payer text the IRS payer record keeps fewer characters of than the
// payer's columns hold: one character past the field is refused by the name
// the payer screen's note gives it; at the field's width it is taken.
TEST_F(FireFailureTest, EachPayerTextPastItsFieldIsRefusedByItsScreensName) {
  // Counts the texts really tried. Without it, a prefix that matched nothing would skip every
  // entry and the test would pass without a single build.
  int checked = 0;
  for (const efile::CarriedText &t : efile::PayerCarriedTexts()) {
    if (!t.pair.startsWith(QLatin1String("IRS_"))) continue;
    SCOPED_TRACE(t.what.toStdString());
    ++checked;
    // Tries both sides of the limit: for a field 40 wide, 41 characters must be refused and 40
    // accepted. An off-by-one in either direction fails one of the two.
    for (const int length : {t.limit.width + 1, t.limit.width}) {
      sql::Transaction undo(db().Connection());
      // The assignments for all columns of the text go into one UPDATE, so a text spread over
      // several columns changes as a whole.
      exec(QStringLiteral("UPDATE COMPANY SET ") + sharedLength(t.columns, length).join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE CompanyID = 1"));
      const auto b = efiletexts::BuildFire({QStringLiteral("1098"), {1}, {}});
      if (length > t.limit.width) {
        ASSERT_EQ(b.problems.size(), 1) << b.status.message().toStdString();
        EXPECT_EQ(b.problems[0].box, t.what);
        EXPECT_EQ(b.problems[0].keys.screen, efile::ProblemKeys::Screen::Payer);
      } else {
        // This build succeeds, unlike the others in these tests, so the rollback below has to undo
        // more than the changed payer columns before the next text is tried.
        EXPECT_TRUE(b.status.ok()) << b.status.message().toStdString();
      }
      undo.rollback();
    }
  }
  EXPECT_GE(checked, 4);
}
