// A small data set built into the wage file and compared, record by record
// and character by character, with records made by hand.
#include <gtest/gtest.h>

#include <QHash>

#include "efile/problems.h"
#include "efile/recordlayout.h"
#include "efile/recordlimits.h"
#include "efile/ssa/efw2build.h"
#include "efiletexts.h"
#include "efile/servicesettings.h"
#include "efile/tablesetup.h"
#include "data/statements.h"
#include "efilefixture.h"
#include "fieldposition.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "payers/payerrecord.h"
#include "platform/sqlcursor.h"
#include "platform/transaction.h"
#include "testrows.h"
#include "work/factguard.h"
#include "work/records.h"
#include "oldertinforms.h"

namespace {

// A hand-made record: blanks, with the given texts at their 1-based
// positions.
QString record(int length, std::initializer_list<std::pair<int, QString>> parts) {
  QString line(length, QLatin1Char(' '));
  for (const auto &[pos, text] : parts) line.replace(pos - 1, text.size(), text);
  return line;
}
std::string S(const QString &s) { return s.toStdString(); }
#define EXPECT_LINE(actual, expected) EXPECT_EQ(S(actual), S(expected))
QString z(int n) { return QString(n, QLatin1Char('0')); }
QString amount(const char *digits, int width) { return QString::fromLatin1(digits).rightJustified(width, QLatin1Char('0')); }

class Efw2BuildTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    testrows::AddPayer(1, {{"Name", "Acme Tools"}, {"Name2", ""}, {"Address1", "12 Oak St"}, {"City", "Dayton"},
                           {"State", "oh"}, {"Zip", "45402-1234"}, {"Telephone", "(937) 555-0100"},
                           {"Fax", "(937) 555-0101"}, {"CONTACTNAME", "Jo Ray"}, {"Email", "jo@acme.test"},
                           {"Type", "941 (Regular)"}});
    testrows::AddPayer(2, {{"Name", "No W3 Inc"}});
    // A paper and an e-file W-3: the paper row, which counts the W-2s not
    // yet e-filed that the file sends, serves.
    testrows::AddTransmittal("W3", 1, "P", {{"E_FEDID", "31-1234567"}, {"SICKPAYTX", "10.5"}, {"941_CHKBX", "X"}});
    testrows::AddTransmittal("W3", 1, "E", {{"E_FEDID", "99-9999999"}, {"SICKPAYTX", ""}, {"941_CHKBX", "X"}});
    testrows::AddPayee(1, 1,
                       {{"SSN", "222-33-4444"}, {"FNAME", "Mary"}, {"LNAME", "O\"Brien"}, {"CITY", "Dayton"},
                        {"STATE", "oh"}, {"ZIP", "45402"}, {"W2", -1}});
    testrows::AddPayee(1, 2,
                       {{"SSN", "APPLIED FOR"}, {"FNAME", "Luc"}, {"LNAME", "Roy"}, {"CITY", "Ottawa"},
                        {"PROVINCE", "ON"}, {"POSTALCODE", "K1A 0B1"}, {"COUNTRYCODE", "CA"}, {"W2", -1}});
    testrows::AddPayee(2, 1, {{"SSN", "555-66-7777"}, {"FNAME", "Al"}, {"LNAME", "Bo"}, {"W2", -1}});
    testrows::AddReturnFor(
        "W2", 1, 1, "1", {"222-33-4444", "Mary", "O\"Brien", "5 Elm Rd"},
        {{"EE_MNAME", "ann"}, {"WAGES", "1000.50"}, {"FEDTX_WH", "100"}, {"SS_WAGES", "1000.50"}, {"SSTX_WH", "62.03"},
         {"MED_WAGES", "1000.50"}, {"MEDTX_WH", "14.51"}, {"SS_TIPS", "200"}, {"ALLOC_TIPS", "12.50"},
         {"BX13_COD1", "dd"}, {"BX13_AMT1", "300"}, {"STAT_EE", "X"}, {"STATE_LN1", "ny"}, {"E_ID_LN1", "ab-1"},
         {"STWGS_LN1", "1000.50"}, {"STTX_LN1", "50"}, {"CONTR_NO", "C7"}, {"EFILE", "N"}});
    testrows::AddReturnFor("W2", 1, 2, "1", {"APPLIED FOR", "Luc", "Roy", "1 Rue"},
                           {{"WAGES", "20"}, {"STATE_LN1", "OH"}, {"STWGS_LN1", "20"}, {"STATE_LN2", "pr"},
                            {"LOCTX_LN2", "3"}, {"EFILE", "N"}});
    // Not taken: already e-filed, not counted for the year, voided (the
    // mark in either case).
    const struct {
      int persId;
      const char *id, *ssn, *wages, *year, *efiled, *voided;
    } left[] = {{1, "2", "222-33-4444", "5", "X", "Y", ""}, {1, "3", "222-33-4444", "5", "", "N", ""},
                {1, "4", "222-33-4444", "7000", "X", "N", "X"}, {2, "2", "APPLIED FOR", "9000", "X", "N", "x"}};
    for (const auto &w : left)
      testrows::AddReturn("W2", 1, w.persId, w.id,
                          {{"EE_SSN", w.ssn}, {"WAGES", w.wages}, {"YEAR", w.year}, {"EFILE", w.efiled},
                           {"VOID", w.voided}});
  }
};

TEST_F(Efw2BuildTest, TheWageFileMatchesTheRecordsMadeByHand) {
  const auto b = efiletexts::BuildEfw2({{1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  EXPECT_EQ(b.notices, (QStringList{"No W3 Inc has no W-3; its W-2s were left out."}));
  EXPECT_EQ(b.payersBuilt, (QList<qint64>{1}));
  EXPECT_EQ(b.wageRecords, 2);
  // The W-2s the text carries, which the run marks e-filed: those of the
  // wage records, in their order.
  QStringList staged, listed;
  for (auto c = db().Connection().query(
           sql::Hold::Compared, QStringLiteral("SELECT CompanyID, PersID, ID_CLIENT FROM Efile_SSA_RW ORDER BY rowid"));
       !c->eof(); c->moveNext())
    staged << QStringLiteral("%1/%2/%3").arg(c->value(0).toString(), c->value(1).toString(), c->value(2).toString());
  for (const SentReturn &r : b.returns) listed << QStringLiteral("%1/%2/%3").arg(r.companyId).arg(r.persId).arg(r.idClient);
  EXPECT_EQ(listed, staged);
  EXPECT_EQ(listed.size(), 2);
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  // RA RE RW RO RS RW RS RS RT RU RF, and nothing after the last line end.
  ASSERT_EQ(lines.size(), 12);
  EXPECT_TRUE(lines.last().isEmpty());
  QStringList kinds;
  for (int i = 0; i < 11; ++i) {
    kinds << lines[i].left(2);
    EXPECT_EQ(lines[i].size(), lines[i].startsWith(QLatin1String("RW")) ? 692 : 512) << i;
  }
  EXPECT_EQ(kinds, (QStringList{"RA", "RE", "RW", "RO", "RS", "RW", "RS", "RS", "RT", "RU", "RF"}));
  EXPECT_FALSE(b.text.contains(QStringLiteral("\\r")));

  EXPECT_LINE(lines[1], record(512, {{1, "RE2014 311234567"}, {26, "0"}, {97 - 57, "ACME TOOLS"}, {119, "12 OAK ST"},
                                   {141, "DAYTON"}, {163, "OH454021234N"}, {219, "R 0Jo Ray"}, {249, "9375550100"},
                                   {269, "9375550101"}, {279, "jo@acme.test"}}));
  const QString z11 = z(11);
  // A domestic address leaves the country code (186-187) blank.
  EXPECT_EQ(lines[2],
            record(692, {{1, "RW222334444MARY"}, {27, "ann"}, {42, "O'BRIEN"}, {88, "5 ELM RD"}, {110, "DAYTON"},
                         {132, "OH45402"}, {186, "  00000100050000000100000000010005000000006203"},
                         {232, "000001000500000000145100000020000"}, {276, z11.repeated(6)}, {353, z11.repeated(4)},
                         {408, z11.repeated(5) + "00000030000"}, {486, "1 00"}, {513, "C7     DD00000030000"}, {535, z11},
                         {548, z11}, {561, z11}, {620, "NYab-1"}, {642, "0000010005000000005000" + z11 + z11}}));
  EXPECT_LINE(lines[3], record(512, {{1, "RO"}, {12, "00000001250" + z11.repeated(7)}, {111, z11},
                                   {275, z11.repeated(7)}, {363, z11 + z11}}));
  EXPECT_LINE(lines[4], record(512, {{1, "RS36"}, {10, "222334444MARY"}, {34, "ann"}, {49, "O'BRIEN"},
                                   {95, "5 ELM RD"}, {117, "DAYTON"}, {139, "OH45402"}, {248, "AB-1"},
                                   {274, "360000010005000000005000"}, {309, z11 + z11}}));
  // The foreign employee applied for an SSN: blank SSN, no ZIP, foreign
  // address; its state lines go out with their codes (a state given in
  // small letters coded as well).
  EXPECT_LINE(lines[5].mid(0, 11), "RW         ");
  EXPECT_LINE(lines[5].mid(87, 100), QStringLiteral("1 RUE").leftJustified(22) + QStringLiteral("OTTAWA").leftJustified(22) +
                                       QString(2 + 5 + 4 + 5, QLatin1Char(' ')) + "ON" +
                                       QString(21, QLatin1Char(' ')) + "K1A 0B1        CA");
  EXPECT_LINE(lines[6].mid(0, 4), "RS39");
  EXPECT_LINE(lines[7].mid(0, 4), "RS72");
  EXPECT_LINE(lines[7].mid(319, 11), "00000000300");

  const QString z15 = z(15);
  EXPECT_LINE(lines[8], record(512, {{1, "RT0000002"}, {10, amount("102050", 15) + amount("10000", 15) + amount("100050", 15) +
                                                       amount("6203", 15) + amount("100050", 15) + amount("1451", 15) +
                                                       amount("20000", 15)},
                                   {130, z15.repeated(6)}, {235, z15.repeated(4)},
                                   {295, amount("30000", 15) + z15 + amount("1050", 15) + z15.repeated(4)}}));
  EXPECT_LINE(lines[9], record(512, {{1, "RU0000001" + amount("1250", 15) + z15.repeated(7)}, {145, z15},
                                   {355, z15.repeated(9)}}));
  EXPECT_LINE(lines[10], record(512, {{1, "RF     000000002"}}));
}

// The establishment number (RE 27-30) is the payer's location code: one
// changed by the payer's save goes into the wage file, though the W-3 row
// stored held the code before it.
TEST_F(Efw2BuildTest, TheEstablishmentNumberIsThePayersLocationCode) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET OfficeCode = '0001', Comp_ID = '31-1234567' WHERE CompanyID = 1"));
    exec(QStringLiteral("UPDATE W3 SET ESTAB_NUM = '0001' WHERE COMPFEDID = 1"));
  }
  payers::PayerLoad payer = payers::LoadPayer(1);
  ASSERT_EQ(payer.status, result::Status::Ok);
  payer.record.OfficeCode = QStringLiteral("0007");
  payer.record.Fax.reset();  // as the payer screen reads him
  {
    const work::FactWriter writer(work::Scope::Arranging);  // as the save writes
    ASSERT_TRUE(payers::UpdatePayer(payer.record, payer.record.Name).ok());
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 1);
  ASSERT_TRUE(lines[1].startsWith(QLatin1String("RE")));
  EXPECT_EQ(lines[1].mid(26, 4), "0007");
  EXPECT_EQ(lines[1].mid(218, 9), "R 0Jo Ray") << "the contact as the payer's, fax kept";
  EXPECT_EQ(lines[1].mid(268, 10), "9375550101");
}

// A payer whose W-2s are all void is told why none goes into the file.
TEST_F(Efw2BuildTest, APayerWhoseW2sAreAllVoidIsToldSo) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET VOID = 'X' WHERE COMPFEDID = 1"));
  }
  const int voided = scalar(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND EFILE = 'N'")).toInt();
  ASSERT_GT(voided, 1);
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  EXPECT_EQ(b.status.status, result::Status::Refused);
  EXPECT_EQ(b.status.message(),
            QStringLiteral("Acme Tools has no W-2 to e-file: its %1 W-2 returns are void.").arg(voided));
}

TEST_F(Efw2BuildTest, AWrongValueStopsTheBuildAndChangesNothing) {
  const auto good = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(good.status.ok());
  const int staged = count(QStringLiteral("SSA_RW"));
  const struct {
    const char *update, *message;
  } cases[] = {
      {"UPDATE W2 SET FEDTX_WH = '-5' WHERE PERSID = 1",
       "Box \"2 Fed. income tax withheld\" of the W-2 of Mary O'Brien (payer Acme Tools) holds a negative amount; "
       "negative amounts cannot be e-filed."},
      {"UPDATE W2 SET EE_ADDR1 = '123456789 123456789 1234' WHERE PERSID = 1",
       "Box \"f Employee's address and ZIP code\" of the W-2 of Mary O'Brien (payer Acme Tools) is longer than the 22 characters "
       "the e-file record holds."},
      // Text that is no amount is refused, never read as zero; a state
      // amount too, although it only decides whether a state record is made.
      {"UPDATE W2 SET WAGES = '$' WHERE PERSID = 1",
       "Box \"1 Wages, tips, other comp.\" of the W-2 of Mary O'Brien (payer Acme Tools) does not hold an amount."},
      {"UPDATE W2 SET STWGS_LN1 = '1e308', STTX_LN1 = '' WHERE PERSID = 1",
       "Box \"16 State wages, tips, etc.\" of the W-2 of Mary O'Brien (payer Acme Tools) does not hold an amount."},
      {"UPDATE W2 SET ALLOC_TIPS = '12abc' WHERE PERSID = 1",
       "Box \"8 Allocated tips\" of the W-2 of Mary O'Brien (payer Acme Tools) does not hold an amount."},
      // Only printable ASCII reaches the text.
      {"UPDATE W2 SET EE_ADDR1 = '5 Elm Rd \u2116 4' WHERE PERSID = 1",
       "Box \"f Employee's address and ZIP code\" of the W-2 of Mary O'Brien (payer Acme Tools) holds \"\u2116\", "
       "which the e-file text cannot carry."},
      {"UPDATE W2 SET CONTR_NO = 'C\t7' WHERE PERSID = 1",
       "Box \"d Control number\" of the W-2 of Mary O'Brien (payer Acme Tools) holds \"U+0009\", which the e-file "
       "text cannot carry."},
      {"UPDATE COMPANY SET City = 'K\u00f8ge \u20ac' WHERE CompanyID = 1",
       "The city of payer Acme Tools holds \"\u20ac\", which the e-file text cannot carry."},
      // Box 12 lines of one code, or of two codes that share one field,
      // summing past it: the codes and the limit are named.
      {"UPDATE W2 SET BX13_COD1 = 'D', BX13_AMT1 = '600000000', BX13_COD2 = 'd', BOX13_LN2 = '400000000' "
       "WHERE PERSID = 1",
       "The amounts of code D in box 12 of the W-2 of Mary O'Brien (payer Acme Tools) add up to more than the e-file "
       "record holds (999,999,999.99)."},
      {"UPDATE W2 SET BX13_COD1 = 'A', BX13_AMT1 = '600000000', BX13_COD2 = 'B', BOX13_LN2 = '400000000' "
       "WHERE PERSID = 1",
       "The amounts of codes A and B in box 12 of the W-2 of Mary O'Brien (payer Acme Tools) add up to more than the "
       "e-file record holds (999,999,999.99)."},
      // An amount of box 12 without its code reaches no field of the file.
      {"UPDATE W2 SET BX13_COD1 = '', BX13_AMT1 = '120' WHERE PERSID = 1",
       "Box \"12a\" of the W-2 of Mary O'Brien (payer Acme Tools) holds an amount without its code: please choose "
       "the code, or take the amount out."},
      {"UPDATE W2 SET BX13_COD4 = ' ', BOX13_LN4 = '0.01' WHERE PERSID = 1",
       "Box \"12d\" of the W-2 of Mary O'Brien (payer Acme Tools) holds an amount without its code: please choose "
       "the code, or take the amount out."},
      // A TIN field holds digits alone: a letter typed or imported into
      // the SSN or the W-3's other EIN is refused, never sent.
      {"UPDATE W2 SET EE_SSN = '222-33-444A' WHERE PERSID = 1",
       "The SSN of the W-2 of Mary O'Brien (payer Acme Tools) is not nine digits."},
      {"UPDATE W3 SET OTHER_EIN = '31-12345X7' WHERE COMPFEDID = 1",
       "The other EIN of payer Acme Tools is not nine digits."},
      {"UPDATE W3 SET OTHER_EIN = 'see attached' WHERE COMPFEDID = 1",
       "The other EIN of payer Acme Tools is not nine digits."},
  };
  for (const auto &c : cases) {
    sql::Transaction undo(db().Connection());
    exec(QString::fromUtf8(c.update));
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_EQ(b.status.status, result::Status::Refused);
    EXPECT_EQ(b.status.message(), QString::fromUtf8(c.message));
    EXPECT_TRUE(b.text.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SSA_RW")), staged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE EFILE = 'Y'")), 1);
    undo.rollback();
  }
}

// A disk that fills while the records are staged stops the build with the
// engine's own cause.
TEST_F(Efw2BuildTest, AFullDiskIsNamedAsTheCause) {
  // Enough W-2s that their staged records need pages the file does not
  // have yet: a few fit in the room left on the staging tables' pages.
  exec(QStringLiteral("CREATE TEMP TABLE more AS SELECT * FROM W2 WHERE COMPFEDID = 1"));
  for (int copy = 1; copy <= 40; ++copy) {
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE temp.more SET ID_CLIENT = ?"), {QStringLiteral("C%1").arg(copy)});
    }
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("INSERT INTO W2 SELECT * FROM temp.more"));
    }
  }
  const int pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
  db().Connection().scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
  const auto b = efiletexts::BuildEfw2({{1, 2}, {}});
  db().Connection().scalar(QStringLiteral("PRAGMA max_page_count = 1073741823"));
  EXPECT_EQ(b.status.status, result::Status::Refused);
  EXPECT_FALSE(b.status.message().contains(QLatin1String("not an error"))) << b.status.message().toStdString();
  EXPECT_TRUE(b.status.message().contains(QLatin1String("full"))) << b.status.message().toStdString();
}

// The whole selection is checked before anything is written: every problem
// of the run comes back at once, each naming payer, recipient, form and box.
TEST_F(Efw2BuildTest, EveryProblemOfTheRunIsListedAtOnce) {
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE COMPANY SET Address2 = 'Suite 4\u00ba', Address1 = '1234 Industrial Parkway West' "
                           "WHERE CompanyID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '98765 Long Meadow Crescent' WHERE PERSID = 1"));
  }
  const int staged = count(QStringLiteral("SSA_RW"));
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  EXPECT_EQ(b.status.status, result::Status::Refused);
  EXPECT_TRUE(b.text.isEmpty());
  EXPECT_EQ(count(QStringLiteral("SSA_RW")), staged);
  QStringList rows;
  for (const efile::Problem &p : b.problems)
    rows << QStringList{p.payer, p.recipient, p.form, p.box, p.what}.join(QLatin1Char('|'));
  EXPECT_EQ(rows, (QStringList{
                      QString::fromUtf8("Acme Tools|||The second address line|holds \"\u00ba\", which the e-file text "
                                        "cannot carry"),
                      "Acme Tools|||The street address|is 28 characters long, longer than the 22 characters the e-file "
                      "record holds",
                      "Acme Tools|Mary O'Brien|W-2|Box \"f Employee's address and ZIP code\"|is 26 characters long, "
                      "longer than the 22 characters the e-file record holds"}));
  EXPECT_EQ(b.status.message().count(QLatin1Char('\n')), 2) << "one sentence a problem";
}

// Every payer text the wage file keeps fewer characters of than its box
// takes: one character past the field is refused by the name the payer
// screen's note gives it, naming the payer's key for the screen that mends
// it; at the field's width it is taken.
TEST_F(Efw2BuildTest, EachPayerTextPastItsFieldIsRefusedByItsScreensName) {
  ASSERT_FALSE(efile::PayerCarriedTexts().empty());
  for (const efile::CarriedText &t : efile::PayerCarriedTexts()) {
    if (!t.pair.startsWith(QLatin1String("SSA_"))) continue;
    SCOPED_TRACE(t.what.toStdString());
    for (const int length : {t.limit.width + 1, t.limit.width}) {
      sql::Transaction undo(db().Connection());
      // The columns share the length, one blank between them as joined.
      QStringList sets = sharedLength(t.columns, length);
      // The province goes into the record of a foreign employer.
      if (t.columns.contains(QStringLiteral("Province")))
        sets << QStringLiteral("CountryCode = 'FR'") << QStringLiteral("PostalCode = '75001'");
      exec(QStringLiteral("UPDATE COMPANY SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE CompanyID = 1"));
      const auto b = efiletexts::BuildEfw2({{1}, {}});
      if (length > t.limit.width) {
        ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
        EXPECT_EQ(b.problems[0].box, t.what);
        EXPECT_EQ(b.problems[0].keys.payer, 1);
        EXPECT_TRUE(b.problems[0].recipient.isEmpty());
      } else {
        EXPECT_TRUE(b.status.ok()) << S(b.status.message());
      }
      undo.rollback();
    }
  }
}

// Box d holds the recipient's account number whole (the W-2 screen and
// import keep up to 50 characters), the wage file's control number field
// seven: a longer one is named at the W-2 that holds it, and neither cut
// nor written; one of seven is written in its place as typed.
TEST_F(Efw2BuildTest, ABoxDLongerThanItsFieldIsNamedAtItsW2AndNeverCut) {
  const QString fifty = QStringLiteral("ACCOUNT-0001-OF-THE-EASTERN-PAYROLL-AND-ITS-BRANCH");
  ASSERT_EQ(fifty.size(), 50);
  for (const QString &number : {QStringLiteral("EMP-1000"), fifty}) {
    SCOPED_TRACE(S(number));
    sql::Transaction undo(db().Connection());
    exec(QStringLiteral("UPDATE W2 SET CONTR_NO = '%1' WHERE PERSID = 1 AND ID_CLIENT = '1'").arg(number));
    const int staged = count(QStringLiteral("SSA_RW"));
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_EQ(b.status.status, result::Status::Refused);
    EXPECT_TRUE(b.text.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SSA_RW")), staged);
    ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
    const efile::Problem &p = b.problems[0];
    EXPECT_EQ(p.recipient, QStringLiteral("Mary O'Brien"));
    EXPECT_EQ(p.box, QStringLiteral("Box \"d Control number\""));
    EXPECT_EQ(p.what, QStringLiteral("is %1 characters long, longer than the 7 characters the e-file record holds")
                          .arg(number.size()));
    EXPECT_EQ(p.keys.screen, efile::ProblemKeys::Screen::Return);
    EXPECT_EQ(p.keys.formCode, QStringLiteral("W2"));
    EXPECT_EQ(p.keys.payee, 1);
    undo.rollback();
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET CONTR_NO = 'EMP-100' WHERE PERSID = 1 AND ID_CLIENT = '1'"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_EQ(scalar(QStringLiteral("SELECT ControlNumber FROM Efile_SSA_RW ORDER BY rowid LIMIT 1")).toString(),
            QStringLiteral("EMP-100"));
  // The wage record's line carries the W-2's form fields past its 512
  // characters, box d first.
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 2);
  EXPECT_LINE(lines[2].mid(512, 7), "EMP-100");
}

// Each amount is read once and refused once, in the order the build
// reaches it; a state amount past the first one above zero is checked when
// its state record is made, a state line without one is left out.
TEST_F(Efw2BuildTest, AmountsAreRefusedOnceInTheOrderTheBuildReachesThem) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET WAGES = '1e5', BX13_COD1 = 'dd', BX13_AMT1 = '-3', ALLOC_TIPS = '123456789012', "
                        "STWGS_LN1 = '-1', STTX_LN1 = '5', LOCWG_LN1 = 'abc', STATE_LN2 = 'OH', "
                        "STWGS_LN2 = '99999999999999999', STTX_LN2 = '', LOCWG_LN2 = 'x', LOCTX_LN2 = '' "
                        "WHERE PERSID = 1"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  EXPECT_EQ(b.status.status, result::Status::Refused);
  QStringList rows;
  for (const efile::Problem &p : b.problems) rows << p.box + QLatin1Char('|') + p.what;
  EXPECT_EQ(S(rows.join(QLatin1Char('\n'))),
            S(QStringList{"Box \"1 Wages, tips, other comp.\"|does not hold an amount",
                          "Box \"12a\"|holds a negative amount; negative amounts cannot be e-filed",
                          "Box \"16 State wages, tips, etc.\"|holds a negative amount; negative amounts cannot be e-filed",
                          "Box \"18 Local wages, tips, etc.\"|does not hold an amount",
                          "Box \"8 Allocated tips\"|holds an amount too large for the e-file record",
                          "Box \"16 State wages, tips, etc. (line 2)\"|holds an amount too large for the e-file record", "Box \"18 Local wages, tips, etc. (line 2)\"|does not hold an amount"}
                  .join(QLatin1Char('\n'))));
}

TEST_F(Efw2BuildTest, AccentsComeOffTheLettersOfEveryTextField) {
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE W2 SET EE_FNAME = 'José Luis', EE_LNAME = 'Peña', EE_ADDR1 = 'Größe Straße 1' "
                           "WHERE PERSID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE COMPANY SET Name = 'Crème Brûlée Café' WHERE CompanyID = 1"));
  }
  // A name typed with a separate combining accent is taken the same way.
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE PERSON SET CITY = 'Montre\u0301al' WHERE CompanyID = 1 AND PersID = 1"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  for (const QString &l : lines)
    for (const QChar c : l) ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() <= 0x7e) << S(l);
  EXPECT_LINE(lines[1].mid(39, 57).trimmed(), "CREME BRULEE CAFE");
  EXPECT_LINE(lines[2].mid(11, 15).trimmed(), "JOSE LUIS");
  EXPECT_LINE(lines[2].mid(41, 20).trimmed(), "PENA");
  EXPECT_LINE(lines[2].mid(87, 22).trimmed(), "GROSSE STRASSE 1");
  EXPECT_LINE(lines[2].mid(109, 22).trimmed(), "MONTREAL");
  // The state record repeats the employee's fields as the wage record has them.
  ASSERT_TRUE(lines[4].startsWith(QLatin1String("RS")));
  EXPECT_LINE(lines[4].mid(18, 15).trimmed(), "JOSE LUIS");
  EXPECT_EQ(lines[2].size(), 692);
}

TEST_F(Efw2BuildTest, StagedRowsHoldEachValueAsTheRecordDoesBesideItsLine) {
  // Values the line carries otherwise than typed: accents off, a name's run
  // of blanks as one; the staged rows keep the record's own value of each.
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE W2 SET EE_FNAME = 'José', EE_ADDR1 = 'Größe  Straße 1' WHERE PERSID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QString::fromUtf8("UPDATE COMPANY SET Name = 'Crème  Brûlée' WHERE CompanyID = 1"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  EXPECT_LINE(lines[1].mid(39, 57).trimmed(), "CREME BRULEE");
  const struct {
    const char *table, *column, *value;
  } staged[] = {{"Efile_SSA_RE", "Employer_Name", "CREME  BRULEE"}, {"SSA_RE", "Employer_Name", "CREME  BRULEE"},
                {"Efile_SSA_RW", "Employee_FName", "JOSE"},          {"SSA_RW", "Employee_FName", "JOSE"},
                {"Efile_SSA_RW", "Employee_Delivery_Addr", "GROSSE  STRASSE 1"},
                {"Efile_SSA_RS", "Employee_FName", "JOSE"},          {"Efile_SSA_RW", "Wages_Tips", "00000100050"},
                {"Efile_SSA_RW", "Employee_Zip", "45402"}};
  // Payer 1's first W-2 in the text's order is the one changed.
  for (const auto &s : staged)
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                         .arg(QLatin1String(s.column), QLatin1String(s.table)))
                  .toString(),
              QLatin1String(s.value))
        << s.table << "." << s.column;
}

TEST_F(Efw2BuildTest, TheServicePinStaysInNoTableAfterTheBuild) {
  efile::SetServiceSetting(efile::ServiceValue::PIN, QStringLiteral("97531864"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  ASSERT_EQ(scalar(QStringLiteral("SELECT PIN FROM SSA_RA")), "97531864");
  const auto good = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(good.status.ok());
  EXPECT_TRUE(good.text.startsWith(QLatin1String("RA01234567897531864")));
  // A refused build forgets it as well.
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET WAGES = 'x'"));
  }
  EXPECT_FALSE(efiletexts::BuildEfw2({{1}, {}}).status.ok());
  for (const char *table : {"SSA_RA", "Efile_SSA_RA"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PIN LIKE '%97531864%'").arg(QLatin1String(table))), 0)
        << table;
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%97531864%'")), 0);
}

// A build that finds no W-2 to send is refused as well, and keeps the PIN
// no longer than one that was built.
TEST_F(Efw2BuildTest, ABuildWithNoW2ToSendForgetsTheServicePin) {
  efile::SetServiceSetting(efile::ServiceValue::PIN, QStringLiteral("97531864"));
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  ASSERT_EQ(scalar(QStringLiteral("SELECT PIN FROM SSA_RA")), "97531864");
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EFILE = 'Y'"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_FALSE(b.status.ok());
  EXPECT_EQ(S(b.status.message()), "Acme Tools has no W-2 to e-file.");
  for (const char *table : {"SSA_RA", "Efile_SSA_RA"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PIN LIKE '%97531864%'").arg(QLatin1String(table))), 0)
        << table;
}

TEST_F(Efw2BuildTest, EachWageRecordIsFollowedByItsOwnRecordsEvenWhenTwoW2sShareAKey) {
  // A second W-2 under the same payer, recipient and return number as
  // Luc's, with a state line of its own.
  testrows::AddReturnFor("W2", 1, 2, "1", {"999-88-7777", "Luc", "Roy", "1 Rue"},
                         {{"WAGES", "30"}, {"STATE_LN1", "IL"}, {"STWGS_LN1", "30"}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  EXPECT_EQ(b.wageRecords, 3);
  QStringList kinds;
  for (const QString &l : b.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) kinds << l.left(4);
  EXPECT_EQ(kinds, (QStringList{"RA01", "RE20", "RW22", "RO  ", "RS36", "RW99", "RS17", "RW  ", "RS39", "RS72",
                                "RT00", "RU00", "RF  "}));
}

// The wage records go in the order the engine gives the W-2s' SSNs and
// return numbers as stored: capitals alike, a text before a longer one it
// begins, dashes kept, W-2s alike in both in the order read; and so when a
// key is stored as a blob, which the engine orders after every text.
TEST_F(Efw2BuildTest, WageRecordsFollowTheStoredOrderOfSsnsAndReturnNumbers) {
  const struct {
    int persId;
    const char *ssn, *id;
  } w2s[] = {{31, "222-33-4444", "b"}, {30, "222-33-4444", "B"}, {29, "222-33-4444", "A"}, {28, "222334444", "1"},
             {27, "222-33-4444", "10"}, {26, "222-33-4444", "9"},  {25, "222-33-4444", "1a"}, {24, "123-45-6789", "Z"},
             {23, "applied for", "1"},  {22, "222-33-4444", "a"},  {21, "123-45-6789", "z"}};
  int wages = 100;
  // One held with the digits alone, as older roads stored some.
  const oldertinforms::ArrangingOlderForms older;
  for (const auto &w : w2s) {
    testrows::AddPayee(1, w.persId, {{"SSN", w.ssn}, {"FNAME", "Al"}, {"LNAME", "Doe"}, {"CITY", "Dayton"},
                                     {"STATE", "OH"}, {"ZIP", "45402"}, {"W2", -1}});
    testrows::AddReturnFor("W2", 1, w.persId, w.id, {w.ssn, "Al", "Doe", "1 Main"},
                           {{"WAGES", QString::number(wages++)}, {"EFILE", "N"}});
  }
  const efile::FieldSpan span = efile::SpanOf(*efile::FindPair(QStringLiteral("SSA_RW")), QStringLiteral("Wages_Tips"));
  const auto inText = [&] {
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_TRUE(b.status.ok()) << S(b.status.message());
    QStringList out;
    for (const QString &l : b.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (l.startsWith(QLatin1String("RW"))) out << QString::number(l.mid(span.offset, span.width).toLongLong());
    return out;
  };
  const QString engineOrder = QStringLiteral(
      "SELECT CAST(ROUND(W2.WAGES * 100) AS INTEGER) FROM W2 INNER JOIN PERSON ON PERSON.CompanyID = W2.COMPFEDID AND "
      "PERSON.PersID = W2.PERSID WHERE W2.COMPFEDID = 1 AND PERSON.W2 = -1 AND W2.YEAR = 'X' AND W2.EFILE = 'N' AND "
      "UPPER(COALESCE(W2.VOID, '')) <> 'X' ORDER BY W2.EE_SSN, W2.ID_CLIENT");
  const auto order = [&] { return S(column(engineOrder).join(QLatin1Char(' '))); };
  EXPECT_EQ(S(inText().join(QLatin1Char(' '))), order());
  EXPECT_EQ(column(engineOrder).size(), 13);
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_SSN = CAST(EE_SSN AS BLOB) WHERE COMPFEDID = 1 AND PERSID = 28"));
  }
  EXPECT_EQ(S(inText().join(QLatin1Char(' '))), order());
}

// Many W-2s of two payers are staged as the text carries them, in its
// order: a row of each table per record, across the records the build
// stages together and those left at each payer's end.
TEST_F(Efw2BuildTest, ManyW2sAreStagedInTheTextsOrder) {
  testrows::AddTransmittal("W3", 2, "E", {{"E_FEDID", "32-7654321"}, {"941_CHKBX", "X"}});
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET Address1 = '1 Main St', City = 'Dayton', State = 'OH', Zip = '45402' "
                        "WHERE CompanyID = 2"));
  }
  // "payer/PersID" → the SSN the wage record carries; the fixture's two.
  QHash<QString, QString> ssnOf{{QStringLiteral("1/1"), QStringLiteral("222334444")},
                                {QStringLiteral("1/2"), QString(9, QLatin1Char(' '))}};
  for (const auto &[payer, returns] : {std::pair{1, 123}, std::pair{2, 7}})
    for (int i = 0; i < returns; ++i) {
      const int persId = 10 + i;
      // Stored out of their SSNs' order; every third with allocated tips.
      const QString ssn = QStringLiteral("%1-55-%2").arg(400 + payer).arg((i * 37) % returns, 4, 10, QLatin1Char('0'));
      ssnOf.insert(QStringLiteral("%1/%2").arg(payer).arg(persId), QString(ssn).remove(QLatin1Char('-')));
      testrows::AddPayee(payer, persId,
                         {{"SSN", ssn}, {"FNAME", "Al"}, {"LNAME", "Doe"}, {"CITY", "Dayton"}, {"STATE", "OH"},
                          {"ZIP", "45402"}, {"W2", -1}});
      testrows::Columns boxes{{"WAGES", QString::number(100 + i)}, {"STATE_LN1", "OH"},
                              {"STWGS_LN1", QString::number(100 + i)}, {"EFILE", "N"}};
      if (i % 3 == 0) boxes.insert(QStringLiteral("ALLOC_TIPS"), QStringLiteral("5"));
      testrows::AddReturnFor("W2", payer, persId, "1", {ssn, "Al", "Doe", "1 Main"}, boxes);
    }
  const auto b = efiletexts::BuildEfw2({{1, 2}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  // Per kind, the SSN of each record in the text's order (an optional
  // record's is its wage record's).
  QHash<QString, QStringList> inText;
  const efile::FieldSpan rwSsn = efile::SpanOf(*efile::FindPair(QStringLiteral("SSA_RW")), QStringLiteral("SSN")),
                         rsSsn = efile::SpanOf(*efile::FindPair(QStringLiteral("SSA_RS")), QStringLiteral("SSN"));
  QString wage;
  for (const QString &l : b.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QString kind = l.left(2);
    if (kind == QLatin1String("RW")) wage = l.mid(rwSsn.offset, rwSsn.width);
    if (kind == QLatin1String("RW") || kind == QLatin1String("RO")) inText[kind] << wage;
    if (kind == QLatin1String("RS")) inText[kind] << l.mid(rsSsn.offset, rsSsn.width);
  }
  ASSERT_EQ(inText[QStringLiteral("RW")].size(), 123 + 7 + 2);
  ASSERT_EQ(inText[QStringLiteral("RO")].size(), 41 + 3 + 1);
  for (const char *kind : {"RW", "RO", "RS"}) {
    const efile::RecordPair &pair = *efile::FindPair(QStringLiteral("SSA_") + QLatin1String(kind));
    QStringList staged;
    for (auto r = db().Connection().forwardQuery(
             QStringLiteral("SELECT CompanyID || '/' || PersID FROM %1 ORDER BY rowid").arg(pair.work));
         !r->eof(); r->moveNext())
      staged << ssnOf.value(r->text(0), r->text(0));
    EXPECT_EQ(staged, inText[QLatin1String(kind)]) << kind;
    if (QLatin1String(kind) != QLatin1String("RO")) {
      EXPECT_EQ(column(QStringLiteral("SELECT SSN FROM %1 ORDER BY rowid").arg(pair.twin)), inText[QLatin1String(kind)])
          << kind;
    }
  }
}

// Each box 12 code's amount reaches the field the public layout gives it:
// the wage record's per-code fields, or the optional record (and its
// total) for the codes kept there; the codes with no field of their own go
// out only in the print fields behind the record.
TEST_F(Efw2BuildTest, EveryBox12CodeFillsItsFieldOfTheWageOrOptionalRecord) {
  const struct {
    const char *code;
    char record;  // 'W' wage, 'O' optional, '-' neither
    int at;       // 1-based position in its record
    int totalAt;  // in the total optional record
  } cases[] = {
      {"D", 'W', 287, 0},  {"e", 'W', 298, 0},  {"F", 'W', 309, 0},  {"G", 'W', 320, 0},  {"H", 'W', 331, 0},
      {"W", 'W', 364, 0},  {"Q", 'W', 386, 0},  {"C", 'W', 408, 0},  {"V", 'W', 419, 0},  {"Y", 'W', 430, 0},
      {"AA", 'W', 441, 0}, {"BB", 'W', 452, 0}, {"DD", 'W', 463, 0}, {"A", 'O', 23, 25},  {"B", 'O', 23, 25},
      {"R", 'O', 34, 40},  {"S", 'O', 45, 55},  {"T", 'O', 56, 70},  {"M", 'O', 67, 85},  {"N", 'O', 78, 100},
      {"Z", 'O', 89, 115}, {"EE", 'O', 111, 145}, {"J", '-', 0, 0},  {"K", '-', 0, 0},    {"L", '-', 0, 0},
      {"P", '-', 0, 0},    {"CC", '-', 0, 0},
  };
  // The per-code stretch of the wage record, 287 to 473: zeros, blanks at
  // its two filler fields (342 and 397).
  QString codes = z(11).repeated(17);
  codes.replace(342 - 287, 11, QString(11, QLatin1Char(' ')));
  codes.replace(397 - 287, 11, QString(11, QLatin1Char(' ')));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    sql::Transaction undo(db().Connection());
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE W2 SET BX13_COD1 = ?, BX13_AMT1 = '400.25' WHERE PERSID = 2").replace(
          QLatin1Char('?'), QLatin1Char('\'') + QLatin1String(c.code) + QLatin1Char('\'')));
    }
    const auto b = efiletexts::BuildEfw2({{1}, {ReturnKey{2, QStringLiteral("1")}}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    QHash<QString, QString> line;
    for (const QString &l : b.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) line.insert(l.left(2), l);
    QString expected = codes;
    if (c.record == 'W') expected.replace(c.at - 287, 11, QStringLiteral("00000040025"));
    EXPECT_LINE(line[QStringLiteral("RW")].mid(286, 187), expected);
    // The print fields keep the line as typed.
    EXPECT_LINE(line[QStringLiteral("RW")].mid(519, 13), QString::fromLatin1(c.code).toUpper().leftJustified(2) + "00000040025");
    EXPECT_EQ(line.contains(QStringLiteral("RO")), c.record == 'O');
    EXPECT_EQ(line.contains(QStringLiteral("RU")), c.record == 'O');
    if (c.record == 'O') {
      EXPECT_LINE(line[QStringLiteral("RO")].mid(c.at - 1, 11), "00000040025");
      EXPECT_EQ(line[QStringLiteral("RO")].count(QLatin1Char('4')), 1);
      EXPECT_LINE(line[QStringLiteral("RU")].mid(c.totalAt - 1, 15), amount("40025", 15));
    }
    undo.rollback();
  }
}

// Lines of one code add up in its field, and the totals add up the fields;
// the suffix is written (capitals, no point), in the state records too.
TEST_F(Efw2BuildTest, Box12LinesOfOneCodeAddUpAndTheSuffixIsWritten) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET BX13_COD1 = 'D', BX13_AMT1 = '100', BX13_COD2 = 'd', BOX13_LN2 = '50.25', "
                        "BX13_COD3 = 'EE', BOX13_LN3 = '7', BX13_COD4 = 'A', BOX13_LN4 = '1.5', EE_SUFFIX = 'Jr.' "
                        "WHERE PERSID = 1"));
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET BX13_COD1 = 'D', BX13_AMT1 = '1' WHERE PERSID = 2"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_TRUE(lines[2].startsWith(QLatin1String("RW222334444")));
  EXPECT_LINE(lines[2].mid(61, 4), "JR  ");
  EXPECT_LINE(lines[2].mid(286, 11), "00000015025");
  ASSERT_TRUE(lines[3].startsWith(QLatin1String("RO")));
  EXPECT_LINE(lines[3].mid(11, 22), "0000000125000000000150");
  EXPECT_LINE(lines[3].mid(110, 11), "00000000700");
  ASSERT_TRUE(lines[4].startsWith(QLatin1String("RS")));
  EXPECT_LINE(lines[4].mid(68, 4), "JR  ");
  QHash<QString, QString> line;
  for (const QString &l : lines) line.insert(l.left(2), l);
  EXPECT_LINE(line[QStringLiteral("RT")].mid(144, 15), amount("15125", 15));
  EXPECT_LINE(line[QStringLiteral("RU")].mid(0, 39), "RU0000001" + amount("1250", 15) + amount("150", 15));
  EXPECT_LINE(line[QStringLiteral("RU")].mid(144, 15), amount("700", 15));
}

// A foreign employer's province, postal code and country code stand in the
// employer record's foreign address fields (179-218).
TEST_F(Efw2BuildTest, AForeignEmployerKeepsItsProvincePostalCodeAndCountry) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET City = 'Ottawa', State = '', Zip = '', Province = 'on', "
                        "PostalCode = 'k1a 0b1', CountryCode = 'ca' WHERE CompanyID = 1"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QString re = b.text.split(QStringLiteral("\r\n")).value(1);
  ASSERT_TRUE(re.startsWith(QLatin1String("RE")));
  EXPECT_LINE(re.mid(140, 22).trimmed(), "OTTAWA");
  EXPECT_LINE(re.mid(178, 40), QStringLiteral("ON").leftJustified(23) + QStringLiteral("K1A 0B1").leftJustified(15) + "CA");
}

// An address abroad stored beside a state and ZIP code (a record written
// before every road stored one address) leaves the record's state and ZIP
// code blank where its province, postal code and country are filled.
TEST_F(Efw2BuildTest, NoStateOrZipGoesBesideACountry) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE COMPANY SET City = 'Ottawa', State = 'OH', Zip = '45402', Province = 'ON', "
                        "PostalCode = 'K1A 0B1', CountryCode = 'CA' WHERE CompanyID = 1"));
    exec(QStringLiteral("UPDATE PERSON SET STATE = 'OR', ZIP = '97301' WHERE CompanyID = 1 AND PersID = 2"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  const QString re = lines.value(1);
  ASSERT_TRUE(re.startsWith(QLatin1String("RE")));
  EXPECT_LINE(re.mid(162, 11), QString(11, QLatin1Char(' '))) << "the employer's state and ZIP code";
  EXPECT_LINE(re.mid(216, 2), "CA");
  QString rw;
  for (const QString &line : lines)
    if (line.startsWith(QLatin1String("RW")) && line.mid(11, 3) == QLatin1String("LUC")) rw = line;
  ASSERT_FALSE(rw.isEmpty()) << S(b.text);
  EXPECT_LINE(rw.mid(131, 11), QString(11, QLatin1Char(' '))) << "the employee's state and ZIP code";
  EXPECT_LINE(rw.mid(185, 2), "CA");
}

// The employee's street lines stand as every road places them: a second
// line under an empty first is his delivery address, and the location
// address (suite, apartment) is then blank; two lines keep their places.
TEST_F(Efw2BuildTest, AStreetOnTheSecondLineAloneIsTheDeliveryAddress) {
  const efile::RecordPair &rwPair = *efile::FindPair(QStringLiteral("SSA_RW"));
  const int loc = FieldPosition(rwPair, QStringLiteral("Employee_Loc_Addr")) - 1,
            delivery = FieldPosition(rwPair, QStringLiteral("Employee_Delivery_Addr")) - 1;
  const struct {
    const char *line1, *line2, *location, *street;
  } cases[] = {
      {"", "12 Elm St", "", "12 ELM ST"},
      {"  ", " 12 Elm St ", "", "12 ELM ST"},
      {"12 Elm St", "Apt 4", "APT 4", "12 ELM ST"},
      {"12 Elm St", "", "", "12 ELM ST"},
  };
  for (const auto &c : cases) {
    sql::Transaction undo(db().Connection());
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = ?, EE_ADDR2 = ? WHERE PERSID = 1"),
         {QString::fromLatin1(c.line1), QString::fromLatin1(c.line2)});
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    QString rw;
    for (const QString &line : b.text.split(QStringLiteral("\r\n")))
      if (line.startsWith(QLatin1String("RW222334444"))) rw = line;
    ASSERT_FALSE(rw.isEmpty()) << S(b.text);
    EXPECT_LINE(rw.mid(loc, 22), QString::fromLatin1(c.location).leftJustified(22)) << c.line1 << "|" << c.line2;
    EXPECT_LINE(rw.mid(delivery, 22), QString::fromLatin1(c.street).leftJustified(22)) << c.line1 << "|" << c.line2;
    undo.rollback();
  }
}

}  // namespace

// What the wage file requires of the employer's and the employee's own data,
// beside its width: each part missing or malformed is listed by its box, with
// the keys of the record that holds it, and nothing is written. A ZIP code
// of four digits is refused, not blanked.
TEST_F(Efw2BuildTest, EachRequiredPartMissingIsListedWithItsRecordsKeys) {
  using Screen = efile::ProblemKeys::Screen;
  const QString empty = QStringLiteral("is empty, and the e-file record requires it");
  // The employee's address the wage record carries where it is known: the
  // file is made with the field blank, and the list notes it.
  const QString leftBlank = QStringLiteral("is empty; the W-2 e-file leaves it blank");
  const struct {
    const char *update, *box;
    QString what;
    Screen screen;
    bool notice = false;
  } cases[] = {
      {"UPDATE W2 SET EE_FNAME = '' WHERE PERSID = 1", "Box \"e Employee's first name and initial\"", empty,
       Screen::Payee},
      {"UPDATE W2 SET EE_LNAME = ' ' WHERE PERSID = 1", "Box \"Last name\"", empty, Screen::Payee},
      {"UPDATE W2 SET EE_ADDR1 = '' WHERE PERSID = 1", "Box \"f Employee's address and ZIP code\"", leftBlank,
       Screen::Payee, true},
      {"UPDATE PERSON SET CITY = '' WHERE PersID = 1", "The city", leftBlank, Screen::Payee, true},
      {"UPDATE PERSON SET STATE = '' WHERE PersID = 1", "The state", leftBlank, Screen::Payee, true},
      {"UPDATE PERSON SET STATE = 'QQ' WHERE PersID = 1", "The state",
       "holds \"QQ\", which is no US state's two-letter code; the W-2 e-file leaves it blank", Screen::Payee, true},
      {"UPDATE PERSON SET ZIP = '' WHERE PersID = 1", "The ZIP code", leftBlank, Screen::Payee, true},
      {"UPDATE PERSON SET ZIP = '4540' WHERE PersID = 1", "The ZIP code",
       "holds \"4540\", which is not five or nine digits; the W-2 e-file leaves it blank", Screen::Payee, true},
      {"UPDATE PERSON SET ZIP = 'ABCDE' WHERE PersID = 1", "The ZIP code",
       "holds \"ABCDE\", which is not five or nine digits; the W-2 e-file leaves it blank", Screen::Payee, true},
      // The foreign employee's city, not a state or ZIP code.
      {"UPDATE PERSON SET CITY = '' WHERE PersID = 2", "The city", leftBlank, Screen::Payee, true},
      {"UPDATE COMPANY SET Name = '' WHERE CompanyID = 1", "The name", empty, Screen::Payer},
      {"UPDATE COMPANY SET Address1 = '' WHERE CompanyID = 1", "The street address", empty, Screen::Payer},
      {"UPDATE COMPANY SET City = '' WHERE CompanyID = 1", "The city", empty, Screen::Payer},
      {"UPDATE COMPANY SET State = '' WHERE CompanyID = 1", "The state", empty, Screen::Payer},
      {"UPDATE COMPANY SET Zip = 'ABCDE' WHERE CompanyID = 1", "The ZIP code",
       "holds \"ABCDE\", which is not five or nine digits as the e-file record requires", Screen::Payer},
      {"UPDATE W3 SET E_FEDID = '' WHERE COMPFEDID = 1", "The EIN", "holds no EIN, which the e-file record requires",
       Screen::Payer},
      {"UPDATE W3 SET E_FEDID = '31-12345' WHERE COMPFEDID = 1", "The EIN", "is not nine digits", Screen::Payer},
      // A payer with W-2s and no kind of payer marked is not filed as a
      // regular one.
      {"UPDATE W3 SET \"941_CHKBX\" = '' WHERE COMPFEDID = 1", "The kind of payer",
       "is not chosen (box b of the W-3), which the e-file record requires", Screen::Payer},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.update);
    sql::Transaction undo(db().Connection());
    exec(QString::fromUtf8(c.update));
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_EQ(b.status.status, c.notice ? result::Status::Ok : result::Status::Refused);
    EXPECT_EQ(b.text.isEmpty(), !c.notice);
    ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
    const efile::Problem &p = b.problems[0];
    EXPECT_EQ(p.notice, c.notice);
    EXPECT_EQ(p.box, QString::fromUtf8(c.box));
    EXPECT_EQ(p.what, c.what);
    EXPECT_EQ(p.keys.screen, c.screen);
    EXPECT_EQ(p.keys.payer, 1);
    if (c.screen == Screen::Payee) {
      EXPECT_GT(p.keys.payee, 0);
    }
    EXPECT_TRUE(p.keys.leadsToScreen());
    undo.rollback();
  }
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE W2 SET EE_FNAME = '', EE_LNAME = '' WHERE PERSID = 1"));
  }
  const auto b = efiletexts::BuildEfw2({{1}, {}});
  ASSERT_EQ(b.problems.size(), 2) << S(b.status.message());
  EXPECT_EQ(b.problems[0].message,
            "Box \"e Employee's first name and initial\" of the W-2 of (no name) (payer Acme Tools) is empty, and "
            "the e-file record requires it.");
  EXPECT_EQ(b.problems[0].form, "W-2");
}

// Every kind of payer of box b files: third-party sick pay alone as a
// regular payer (code R) with its indicator, beside the kind of employer
// as stored; only a payer with no kind at all is refused, by name.
TEST_F(Efw2BuildTest, EveryKindOfPayerFilesAndOnlyAPayerOfNoKindIsRefused) {
  const struct {
    const char *marks, *code, *indicator;  // no code: refused
  } cases[] = {
      {"SICK_CHKBX = 'X'", "R", "1"},
      {"SICK_CHKBX = 'X', \"943_CHKBX\" = 'X'", "A", "1"},
      {"MIL_CHKBX = 'X'", "M", "0"},
      {"SICK_CHKBX = 'x'", nullptr, nullptr},
      {"SICK_CHKBX = ''", nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.marks);
    sql::Transaction undo(db().Connection());
    exec(QStringLiteral("UPDATE W3 SET \"941_CHKBX\" = '', State501c = 'X', ") + QString::fromLatin1(c.marks) +
         QStringLiteral(" WHERE COMPFEDID = 1"));
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    if (!c.code) {
      EXPECT_EQ(b.status.status, result::Status::Refused);
      ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
      EXPECT_EQ(b.problems[0].message,
                "The kind of payer of payer Acme Tools is not chosen (box b of the W-3), which the e-file record "
                "requires.");
    } else {
      ASSERT_TRUE(b.status.ok()) << S(b.status.message());
      const QString re = b.text.split(QStringLiteral("\r\n")).value(1);
      EXPECT_LINE(re.mid(173, 1), "Y") << "the kind of employer as stored";
      EXPECT_LINE(re.mid(218, 1), c.code);
      EXPECT_LINE(re.mid(220, 1), c.indicator);
    }
    undo.rollback();
  }
}

// A state line stored with a state the state record cannot code (a file of
// an earlier version, which took any two letters) keeps its W-2 out of the
// file, with or without the line's amounts, in the words its screen refuses
// it with; the letters never reach the numeric state code.
TEST_F(Efw2BuildTest, AStoredStateLineOfAStateTheRecordsCannotCodeIsRefusedAtItsBox) {
  using Screen = efile::ProblemKeys::Screen;
  const struct {
    const char *update, *state, *recipient;
    int line;
  } cases[] = {
      {"UPDATE W2 SET STATE_LN2 = 'zz' WHERE PERSID = 2", "ZZ", "Luc Roy", 2},
      {"UPDATE W2 SET STATE_LN1 = 'AE' WHERE PERSID = 1", "AE", "Mary O'Brien", 1},
      // A line with no amount writes no state record, and is refused all the same.
      {"UPDATE W2 SET STATE_LN2 = 'FM', E_ID_LN2 = 'fm-1' WHERE PERSID = 1", "FM", "Mary O'Brien", 2},
  };
  // The screen names the first line's state box by its number; the second
  // line's box, which has no caption, by the first's and its line.
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  const formtable::Box &first = *w2.BoxOf(QStringLiteral("STATE_LN1"));
  ASSERT_FALSE(first.caption.isEmpty());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.update);
    sql::Transaction undo(db().Connection());
    exec(QString::fromUtf8(c.update));
    const auto b = efiletexts::BuildEfw2({{1}, {}});
    EXPECT_EQ(b.status.status, result::Status::Refused);
    EXPECT_TRUE(b.text.isEmpty());
    ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
    const efile::Problem &p = b.problems[0];
    EXPECT_FALSE(p.notice);
    EXPECT_EQ(p.form, "W-2");
    EXPECT_EQ(p.recipient, QString::fromUtf8(c.recipient));
    EXPECT_EQ(p.keys.screen, Screen::Return);
    EXPECT_TRUE(p.keys.leadsToScreen());
    const QString line = c.line == 1 ? QString() : QStringLiteral(" (line %1)").arg(c.line);
    EXPECT_EQ(p.box, QStringLiteral("Box \"%1\"").arg(first.caption) + line);
    EXPECT_EQ(S(p.sentence()),
              S(formdata::UncodableStateWords(QStringLiteral("%1%2 of the W-2 of %3 (payer Acme Tools)")
                                                  .arg(formdata::BoxNamed(first), line, QString::fromUtf8(c.recipient)),
                                              QString::fromUtf8(c.state))));
    undo.rollback();
  }
}

namespace {

// The states a state line takes are those the state record codes: every
// state of the state record's code table, and no other code of the
// program's list of address states (a military post code, a freely
// associated state).
class StateLineStatesTest : public EfileTest {};

TEST_F(StateLineStatesTest, AStateLineTakesTheStatesTheStateRecordCodes) {
  QStringList coded, listed;
  for (auto c = db().Connection().query(sql::Hold::Compared, QStringLiteral("SELECT State FROM SSA_Postal")); !c->eof();
       c->moveNext())
    coded << c->value(0).toString();
  for (auto c = db().Connection().query(sql::Hold::Compared, QStringLiteral("SELECT State FROM States")); !c->eof();
       c->moveNext())
    listed << c->value(0).toString();
  ASSERT_GE(coded.size(), 56);
  for (const QString &state : listed)
    EXPECT_EQ(formdata::StateLineCodable(state), coded.contains(state, Qt::CaseInsensitive)) << state.toStdString();
  for (const QString &state : coded) EXPECT_TRUE(formdata::StateLineCodable(state.toLower())) << state.toStdString();
  for (const char *state : {"AA", "AE", "AP", "FM", "MH", "PW", "ZZ", "", "N", "NYC", "N1", "1N", "N Y"})
    EXPECT_FALSE(formdata::StateLineCodable(QLatin1String(state))) << state;
  for (const char *state : {" Ny ", "gU", "\tpr"}) EXPECT_TRUE(formdata::StateLineCodable(QLatin1String(state))) << state;
}

}  // namespace
