// The 1099 forms of the combined federal/state program: payee records with
// their own fields, and state totals for the program's states only.
#include <gtest/gtest.h>

#include "data/statements.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/irs/firerecords.h"
#include "efile/recordlayout.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "firetestdata.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using testrows::AddReturnFor;

class Fire1099Test : public FireTest {};

// The payee record the form makes of the one return in its table (of a
// domestic payee).
efile::Record onlyPayeeRecord(const irs::FireForm &form) {
  auto row = db().Connection().forwardQuery(
      QStringLiteral("SELECT r.*, NULL AS PERSON_COUNTRYCODE, 'Erie' AS PERSON_CITY, 'PA' AS PERSON_STATE, "
                     "'16501' AS PERSON_ZIP FROM [%1] r")
          .arg(form.code));
  const irs::FormFacts facts(form);
  return irs::PayeeRecord(irs::ReturnFields(facts, *row, irs::ReturnColumns(facts, *row), QStringLiteral("Acme")), {});
}

// The 1099-MISC's payee record reads its box rows: in a scratch copy of
// the entry, two boxes under other columns fill their fields from those
// columns, and a box that leaves the file takes its amount code with it.
TEST_F(Fire1099Test, MiscRecordReadsItsBoxRows) {
  formtable::Entry scratch = *formtable::Find(QStringLiteral("1099MISC"));
  for (formtable::Box &b : scratch.boxes) {
    if (b.column == QLatin1String("RENTS")) b.column = QStringLiteral("RENT_PAID");
    if (b.column == QLatin1String("P_STATEID1")) b.column = QStringLiteral("PAYER_STATE_NO");
    if (b.column == QLatin1String("CROP_INS")) b.fire.clear();
  }
  const irs::FireForm form = irs::ReadBoxRows(*irs::FindFireForm(QStringLiteral("1099MISC")), scratch);
  EXPECT_EQ(S(form.amountCodes), "12345678BCDE");
  EXPECT_TRUE(form.combinedFedState);

  {
    const work::Records::Arranging arranging;  // columns a later year's table has
    exec(QStringLiteral("ALTER TABLE [1099MISC] ADD COLUMN RENT_PAID TEXT"));
    exec(QStringLiteral("ALTER TABLE [1099MISC] ADD COLUMN PAYER_STATE_NO TEXT"));
  }
  AddReturnFor("1099MISC", 1, 1, "1", {"111-22-3333", "Al", "Doe", "1 Main"},
               {{"RENTS", "99"}, {"RENT_PAID", "12.34"}, {"CROP_INS", "5"}, {"P_STATEID1", "old-1"},
                {"PAYER_STATE_NO", "nj-77"}, {"P_STATE1", "NJ"}, {"STATETX1", "1"}});
  const efile::Record v = onlyPayeeRecord(form);
  EXPECT_LINE(v.value(QStringLiteral("Amount1")), amt("1234", 12));
  EXPECT_LINE(v.value(QStringLiteral("Special_Data")), QStringLiteral("NJ-77"));
  EXPECT_TRUE(v.value(QStringLiteral("Amount_A")).isNull());
}

// The payee's name line keeps his words apart where a character left out
// stood between them, both for plain text and for text with accents (the
// record's line then makes each run of blanks one).
TEST_F(Fire1099Test, NameLinesKeepWordsApart) {
  const struct {
    const char *first, *last, *line;
  } cases[] = {
      {"C/O R.", "Jones (Agent)", "C O R JONES AGENT"},
      {"Hoffmann/Bauer", "(KG)", "HOFFMANN BAUER KG"},
      {"Ann O'Neil-Roe", "Smith/Lee", "ANN ONEIL-ROE SMITH LEE"},
      {"Zo\u00EB/Ann", "Lee", "ZOE ANN LEE"},
  };
  const irs::FireForm &form = *irs::FindFireForm(QStringLiteral("1099MISC"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1099MISC]"));
    }
    AddReturnFor("1099MISC", 1, 1, "1", {"111-22-3333", QString::fromUtf8(c.first), QString::fromUtf8(c.last), "1 Main"},
                 {{"RENTS", "99"}});
    EXPECT_EQ(onlyPayeeRecord(form).value(QStringLiteral("Payee_Name1")).simplified(), QString::fromUtf8(c.line));
  }
}

// The name line is measured as the record carries it, its words one blank
// apart: a first and last name of 40 characters together, with no middle
// name between them, fit; one more does not, and the build says so.
TEST_F(Fire1099Test, ANameLineIsMeasuredWithItsWordsOneBlankApart) {
  const QString first = QStringLiteral("Bartholomew-Alistair"), last = QStringLiteral("Vandenberghe-Oostrh");
  ASSERT_EQ(first.size() + 1 + last.size(), 40);
  for (const bool longer : {false, true}) {
    SCOPED_TRACE(longer);
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1099MISC]"));
    }
    payee(1, 1, QStringLiteral("1099MISC"), QStringLiteral("Newark"), QStringLiteral("NJ"), QStringLiteral("07102"));
    AddReturnFor("1099MISC", 1, 1, "1", {"111-22-3333", first, longer ? last + u'S' : last, "1 Main"},
                 {{"RENTS", "99"}, {"EFILE", "N"}});
    const auto b = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
    if (longer) {
      EXPECT_FALSE(b.status.ok());
      EXPECT_TRUE(b.status.message().contains(QStringLiteral("longer than the 40 characters"))) << S(b.status.message());
      continue;
    }
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    bool found = false;
    for (const QString &line : lines(b.text))
      if (line.startsWith(u'B')) {
        EXPECT_EQ(line.mid(247, 40), (first + u' ' + last).toUpper());
        found = true;
      }
    EXPECT_TRUE(found);
  }
}

TEST_F(Fire1099Test, MiscWithTwoStatesOfTheProgramAndOneOutsideIt) {
  payee(1, 1, QStringLiteral("1099MISC"), QStringLiteral("Newark"), QStringLiteral("NJ"), QStringLiteral("07102"));
  payee(1, 2, QStringLiteral("1099MISC"), QStringLiteral("Fresno"), QStringLiteral("CA"), QStringLiteral("93650"));
  payee(1, 3, QStringLiteral("1099MISC"), QStringLiteral("Austin"), QStringLiteral("TX"), QStringLiteral("73301"));
  const struct {
    int persId;
    const char *ssn, *first, *rents, *royalty, *other, *nonemployee, *stateTax, *state, *stateId, *tin2, *sales;
  } returns[] = {
      {1, "111-22-3333", "Al", "100", "", "", "2500.50", "10", "nj", "nj-77", "X", "X"},
      {2, "222-33-4444", "Bo", "", "50", "", "", "5.25", "CA", "ca1", "", ""},
      {3, "333-44-5555", "Cy", "", "", "7", "", "1", "TX", "tx9", "", ""},
  };
  for (const auto &r : returns)
    AddReturnFor("1099MISC", 1, r.persId, "1", {r.ssn, r.first, "Doe", "1 Main"},
                 {{"RENTS", r.rents}, {"ROYALTY", r.royalty}, {"OTHER_INC", r.other}, {"NONEE_COM", r.nonemployee},
                  {"STATETX1", r.stateTax}, {"P_STATE1", r.state}, {"P_STATEID1", r.stateId}, {"TIN_2", r.tin2},
                  {"DIR_SALES", r.sales}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 9);
  QString kinds;
  for (const auto &line : l) {
    EXPECT_EQ(line.size(), 750);
    kinds += line.left(1);
  }
  EXPECT_EQ(kinds, QStringLiteral("TABBBCKKF"));
  // Position 6: the payer files federal and state together.
  EXPECT_LINE(l[1], record(750, {{1, "A20141"}, {12, "311234567"}, {26, "A 12345678ABCDE"}, {53, "ACME MORTGAGE"},
                                 {133, "0"}, {134, "12 OAK ST SUITE 4"}, {174, "DAYTON"}, {214, "OH45402"},
                                 {225, "9375550100"}, {500, "00000002"}}));
  EXPECT_LINE(l[2], record(750, {{1, "B2014"}, {11, "2111223333"},
                                 {55, amt("10000", 12) + z(12 * 5) + amt("250050", 12) + z(12 * 9)}, {248, "AL DOE"},
                                 {368, "1 MAIN"}, {448, "NEWARK"}, {488, "NJ07102"}, {500, "00000003"}, {544, "2  1"},
                                 {663, "NJ-77"}, {723, amt("1000", 12) + z(12) + "34"}}));
  EXPECT_LINE(l[3].mid(662, 86), QStringLiteral("CA1").leftJustified(60) + amt("525", 12) + z(12) + "06");
  // A state outside the program: no state code, and no state totals.
  EXPECT_LINE(l[4].mid(662, 86), QStringLiteral("TX9").leftJustified(60) + amt("100", 12) + z(12) + "  ");
  EXPECT_LINE(l[5], record(750, {{1, "C00000003"}, {16, amt("10000", 18) + amt("5000", 18) + amt("700", 18) + z(18 * 3) +
                                                          amt("250050", 18) + z(18 * 9)},
                                 {500, "00000006"}}));
  EXPECT_LINE(l[6], record(750, {{1, "K00000001"}, {16, z(18) + amt("5000", 18) + z(18 * 14)}, {500, "00000007"},
                                 {707, amt("525", 18) + z(18)}, {747, "06"}}));
  EXPECT_LINE(l[7], record(750, {{1, "K00000001"}, {16, amt("10000", 18) + z(18 * 5) + amt("250050", 18) + z(18 * 9)},
                                 {500, "00000008"}, {707, amt("1000", 18) + z(18)}, {747, "34"}}));
  EXPECT_LINE(l[8], record(750, {{1, "F00000001" + z(21)}, {50, "00000003"}, {500, "00000009"}}));

  // Without a state of the program the payer files federal only.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET P_STATE1 = 'TX'"));
  }
  const auto federal = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
  ASSERT_TRUE(federal.status.ok());
  EXPECT_EQ(lines(federal.text).value(1).mid(5, 1), QStringLiteral(" "));
  EXPECT_EQ(lines(federal.text).size(), 7);
}

// A payer's many payee records are staged as the text carries them, in its
// order, a row of each table per record: across the records the build
// stages together and those left at the payer's end.
TEST_F(Fire1099Test, ManyPayeeRecordsAreStagedInTheTextsOrder) {
  constexpr int kReturns = 123;
  for (int p = 1; p <= kReturns; ++p) {
    // Stored out of their TINs' order.
    const int n = (p * 37) % kReturns + 1;
    payee(1, p, QStringLiteral("1099MISC"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
    AddReturnFor("1099MISC", 1, p, "1",
                 {QStringLiteral("111-22-%1").arg(n, 4, 10, QLatin1Char('0')), "Al", "Doe", "1 Main"},
                 {{"RENTS", QString::number(p)}, {"EFILE", "N"}});
  }
  const auto b = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList sequences, tins;
  for (const QString &line : lines(b.text))
    if (line.startsWith(QLatin1Char('B'))) {
      sequences << line.mid(499, 8);
      tins << line.mid(11, 9);
    }
  ASSERT_EQ(sequences.size(), kReturns);
  const efile::RecordPair &pair = *efile::FindPair(QStringLiteral("IRS_1099MISC"));
  QStringList staged, stagedTins;
  for (auto r = db().Connection().forwardQuery(QStringLiteral("SELECT Rec_Sequence_Num FROM %1 ORDER BY rowid").arg(pair.twin));
       !r->eof(); r->moveNext())
    staged << r->text(0);
  for (auto r = db().Connection().forwardQuery(
           QStringLiteral("SELECT r.R_SSN FROM %1 w JOIN [1099MISC] r ON r.COMPFEDID = w.CompanyID AND "
                          "r.PERSID = w.PersID AND r.ID_CLIENT = w.ID_CLIENT ORDER BY w.rowid")
               .arg(pair.work));
       !r->eof(); r->moveNext())
    stagedTins << r->text(0).remove(QLatin1Char('-'));
  EXPECT_EQ(staged, sequences);
  EXPECT_EQ(stagedTins, tins);
}

// Payee rows are put in many at a time: every row of every such group,
// not only the first, carries the run's marks in its work row and empty
// fillers in its twin.
TEST_F(Fire1099Test, EveryStagedPayeeRowCarriesTheRunsMarksAndEmptyFillers) {
  constexpr int kReturns = 123;
  for (int p = 1; p <= kReturns; ++p) {
    payee(1, p, QStringLiteral("1099MISC"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
    AddReturnFor("1099MISC", 1, p, "1",
                 {QStringLiteral("111-22-%1").arg(p, 4, 10, QLatin1Char('0')), "Al", "Doe", "1 Main"},
                 {{"RENTS", QString::number(p)}, {"EFILE", "N"}});
  }
  const auto b = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const efile::RecordPair &pair = *efile::FindPair(QStringLiteral("IRS_1099MISC"));
  const auto count = [](const QString &table, const QString &column, const QString &value) {
    return db()
        .Connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {value})
        .toInt();
  };
  const QList<std::pair<QString, QString>> marks{
      {QStringLiteral("Pay_Year"), QStringLiteral("2014")}, {QStringLiteral("Agency"), QStringLiteral("IRS")},
      {QStringLiteral("CRLF"), QStringLiteral("OO")}};
  int checked = 0;
  for (const auto &[column, value] : marks)
    if (const efile::Field *f = pair.field(column); f && f->inWork()) {
      EXPECT_EQ(count(pair.work, column, value), kReturns) << S(column);
      ++checked;
    }
  for (const efile::Field &f : pair.fields)
    if (f.inRecord() && f.fill == efile::Fill::Blank) {
      EXPECT_EQ(db()
                    .Connection()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(pair.twin, f.name))
                    .toInt(),
                kReturns)
          << S(f.name);
      ++checked;
    }
  EXPECT_GE(checked, 4);
}

TEST_F(Fire1099Test, InterestAndDividendsCarryTheirOwnFields) {
  payee(1, 1, QStringLiteral("1099INT"), QStringLiteral("Newark"), QStringLiteral("NJ"), QStringLiteral("07102"));
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE PERSON SET [1099INT] = -1, [1099DIV] = -1"));
  }
  const testrows::Named al{"111-22-3333", "Al", "Doe", "2 Oak"};
  AddReturnFor("1099INT", 1, 1, "1", al,
               {{"INTEREST", "1"}, {"PENALTY", "2"}, {"INT_BOND", "3"}, {"FEDTX_WH", "4"}, {"EXPENSES", "5"},
                {"FORG_TXPD", "6"}, {"TAX_EXEMPT_INT", "8"}, {"PRIVATE_BOND", "9"}, {"MARKET_DISC", "10"},
                {"BOND_PREM", "11"}, {"POSSESSION", "canada"}, {"CUSIP", "123456789ab"}, {"P_RTN", "021000021"},
                {"STATE", "ma"}, {"STATEID", "ma-1"}, {"STATETAX", "0.5"}, {"TIN_2", "X"}, {"EFILE", "N"}});
  AddReturnFor("1099DIV", 1, 1, "1", al,
               {{"ORD_DIV", "1"}, {"QUA_DIV", "2"}, {"CAP_GAIN", "3"}, {"UNS_12GN", "6"}, {"SECT_12GN", "7"},
                {"GAIN_28RT", "8"}, {"NONTX_DST", "9"}, {"FEDTX_WH", "10"}, {"EXPENSES", "11"}, {"FORG_TXPD", "12"},
                {"CASH", "13"}, {"NONCASH", "14"}, {"EXEMPT_INT", "15"}, {"BOND_INT", "16"}, {"FORUS_POS", "france"},
                {"STATE", "wi"}, {"STATEID", "w1"}, {"STATETAX", "2"}, {"EFILE", "N"}});
  auto amounts = [](std::initializer_list<const char *> cents) {
    QString out;
    for (const char *s : cents) out += amt(s, 12);
    return out;
  };
  auto b = efiletexts::BuildFire({QStringLiteral("1099INT"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList l = lines(b.text);
  EXPECT_EQ(l[1].mid(0, 6) + l[1].mid(25, 18), QStringLiteral("A20141") + QStringLiteral("6 12345689AB").leftJustified(18));
  EXPECT_LINE(l[2].mid(54, 192),
              amounts({"100", "200", "300", "400", "500", "600", "0", "800", "900", "1000", "1100", "0", "0", "0", "0", "0"}));
  EXPECT_LINE(l[2].mid(543, 205), QStringLiteral("2  ") + QStringLiteral("CANADA").leftJustified(40) +
                                      QStringLiteral("123456789AB  ") + QStringLiteral("021000021").leftJustified(63) +
                                      QStringLiteral("MA-1").leftJustified(60) + amt("50", 12) + z(12) + "25");
  EXPECT_EQ(l[4].left(1) + l[4].mid(746, 2), QStringLiteral("K25"));

  b = efiletexts::BuildFire({QStringLiteral("1099DIV"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  l = lines(b.text);
  EXPECT_EQ(l[1].mid(25, 18), QStringLiteral("1 1236789ABCDEFG").leftJustified(18));
  EXPECT_LINE(l[2].mid(54, 192), amounts({"100", "200", "300", "0", "0", "600", "700", "800", "900", "1000", "1100",
                                          "1200", "1300", "1400", "1500", "1600"}));
  EXPECT_LINE(l[2].mid(543, 205), QStringLiteral("   ") + QStringLiteral("FRANCE").leftJustified(40) + QString(76, ' ') +
                                      QStringLiteral("W1").leftJustified(60) + amt("200", 12) + z(12) + "55");
}

}  // namespace

namespace {

class Fire1099DatesTest : public FireTest {};

TEST_F(Fire1099DatesTest, CancelledDebtAndRealEstateCarryDatesCodesAndDescriptions) {
  payee(1, 1, QStringLiteral("1099C"), QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"));
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE PERSON SET [1099S] = -1"));
  }
  const testrows::Named al{"111-22-3333", "Al", "Doe", "2 Oak"};
  AddReturnFor("1099C", 1, 1, "0", al,
               {{"DEBTAMT", "1500"}, {"INTEREST", "12.5"}, {"FAIRMARKET", "900"}, {"BOX6", "g"},
                {"TXTDATE", "3/7/2014"}, {"DESC1", "Auto loan"}, {"DESC2", "acct 9"}, {"YESCHK", "X"}, {"EFILE", "N"}});
  AddReturnFor("1099S", 1, 1, "1", al,
               {{"GROSS_PROC", "250000"}, {"REAL_TAX", "1200.40"}, {"TXTDATE", "12/30/2014"}, {"TXT_NOTE1", "Lot 4"},
                {"TXT_NOTE2", "Block 2"}, {"CHKBOX4", ""}, {"EFILE", "N"}});
  auto b = efiletexts::BuildFire({QStringLiteral("1099C"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 5);
  EXPECT_EQ(l[1].mid(25, 18), QStringLiteral("5 237").leftJustified(18));
  EXPECT_LINE(l[2].mid(54, 192), z(12) + amt("150000", 12) + amt("1250", 12) + z(36) + amt("90000", 12) + z(12 * 9));
  EXPECT_LINE(l[2].mid(247, 40), QStringLiteral("AL DOE").leftJustified(40));
  EXPECT_LINE(l[2].mid(367, 40), QStringLiteral("2 OAK").leftJustified(40));
  EXPECT_LINE(l[2].mid(543, 207), QStringLiteral("   G20140307") + QStringLiteral("AUTO LOAN ACCT 9").leftJustified(39) +
                                      "1" + QString(67 + 60 + 26 + 2, QLatin1Char(' ')));

  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  l = lines(b.text);
  EXPECT_EQ(l[1].mid(25, 18), QStringLiteral("S 25").leftJustified(18));
  EXPECT_LINE(l[2].mid(54, 192), z(12) + amt("25000000", 12) + z(24) + amt("120040", 12) + z(12 * 11));
  EXPECT_LINE(l[2].mid(543, 207), QStringLiteral("    20141230") + QStringLiteral("LOT 4 BLOCK 2").leftJustified(39) +
                                      QString(68 + 60, QLatin1Char(' ')) + z(24) + QString(4, QLatin1Char(' ')));

  // A two-digit year is of this century.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099S] SET TXTDATE = '1/15/14'"));
  }
  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_EQ(lines(b.text)[2].mid(547, 8), QStringLiteral("20140115"));

  // A text that is no date stops the build.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099S] SET TXTDATE = '02/30/2014'"));
  }
  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  EXPECT_EQ(S(b.status.message()), "Box \"1 Date of closing\" of the 1099-S of Al Doe (payer Acme Mortgage) does not "
                                 "hold a date (mm/dd/yyyy).");
}

// A description or address of several lines joins the lines that hold
// text: an empty line adds no blank, so a text that fits its field is not
// refused. Names and texts lose their accents.
TEST_F(Fire1099DatesTest, JoinedLinesAndAccentedNames) {
  payee(1, 1, QStringLiteral("1099C"), QString::fromUtf8("Bogotá"), QStringLiteral("PA"), QStringLiteral("16501"));
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE PERSON SET [1099S] = -1"));
  }
  const QString long38 = QStringLiteral("12345678901234567890123456789012345678");
  const QString long39 = long38 + QLatin1Char('9');
  AddReturnFor("1099C", 1, 1, "0",
               {"111-22-3333", QString::fromUtf8("José Luis"), QString::fromUtf8("Peña"), QString::fromUtf8("2 Año Nuevo")},
               {{"DEBTAMT", "1500"}, {"BOX6", "g"}, {"TXTDATE", "3/7/2014"}, {"DESC1", ""}, {"DESC2", long38},
                {"EFILE", "N"}});
  AddReturnFor("1099S", 1, 1, "1", {"111-22-3333", "Al", "Doe", "2 Oak"},
               {{"GROSS_PROC", "250000"}, {"TXTDATE", "12/30/2014"}, {"TXT_NOTE1", long38}, {"TXT_NOTE2", ""},
                {"TXT_NOTE3", QVariant()}, {"TXT_NOTE4", " "}, {"EFILE", "N"}});
  auto b = efiletexts::BuildFire({QStringLiteral("1099C"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  QStringList l = lines(b.text);
  EXPECT_LINE(l[2].mid(247, 40), QStringLiteral("JOSE LUIS PENA").leftJustified(40));
  EXPECT_LINE(l[2].mid(367, 40), QStringLiteral("2 ANO NUEVO").leftJustified(40));
  EXPECT_LINE(l[2].mid(447, 40), QStringLiteral("BOGOTA").leftJustified(40));
  // An empty first line leaves nothing: the field starts with the second.
  EXPECT_LINE(l[2].mid(555, 39), long38 + QLatin1Char(' '));

  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_LINE(lines(b.text)[2].mid(555, 39), long38 + QLatin1Char(' '));
  // The lines that hold text, one blank between them: an empty line between
  // two others leaves no second blank. Together they must fit.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099S] SET TXT_NOTE1 = 'Lot 4', TXT_NOTE3 = 'Block 2'"));
  }
  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  EXPECT_LINE(lines(b.text)[2].mid(555, 39), QStringLiteral("LOT 4 BLOCK 2").leftJustified(39));
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099S] SET TXT_NOTE1 = ?, TXT_NOTE3 = 'x'"), {long39});
  }
  b = efiletexts::BuildFire({QStringLiteral("1099S"), {1}, {}});
  EXPECT_FALSE(b.status.ok());
  EXPECT_TRUE(b.status.message().contains(QLatin1String("longer than the 39 characters"))) << S(b.status.message());
}

// The lines one field carries joined are those the box rows name: in a
// scratch copy of the 1099-S entry whose box 3 joins its first and third
// lines only, the description holds those two, and its date comes from
// the column the rows give it.
TEST_F(Fire1099DatesTest, TheLinesOfAJoinedFieldComeFromTheBoxRows) {
  formtable::Entry scratch = *formtable::Find(QStringLiteral("1099S"));
  for (formtable::Box &b : scratch.boxes) {
    if (b.column == QLatin1String("TXT_NOTE1")) b.joinedLines = QStringList{"TXT_NOTE1", "TXT_NOTE3"};
    if (b.column == QLatin1String("TXTDATE")) b.column = QStringLiteral("CLOSED_ON");
  }
  const irs::FireForm form = irs::ReadBoxRows(*irs::FindFireForm(QStringLiteral("1099S")), scratch);
  EXPECT_TRUE(form.ownColumns.contains(QStringLiteral("TXT_NOTE3")));
  EXPECT_FALSE(form.ownColumns.contains(QStringLiteral("TXT_NOTE2")));

  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("ALTER TABLE [1099S] ADD COLUMN CLOSED_ON TEXT"));
  }
  AddReturnFor("1099S", 1, 1, "1", {"111-22-3333", "Al", "Doe", "2 Oak"},
               {{"GROSS_PROC", "10"}, {"TXTDATE", "1/2/2014"}, {"CLOSED_ON", "5/6/2014"}, {"TXT_NOTE1", "Lot 4"},
                {"TXT_NOTE2", "Block 2"}, {"TXT_NOTE3", "Unit 9"}, {"TXT_NOTE4", "Erie"}});
  const efile::Record v = onlyPayeeRecord(form);
  EXPECT_LINE(v.value(QStringLiteral("Description")), QStringLiteral("LOT 4 UNIT 9"));
  EXPECT_LINE(v.value(QStringLiteral("Closing_Date")), QStringLiteral("20140506"));
}

}  // namespace

namespace {

class Fire1099RTest : public FireTest {};

TEST_F(Fire1099RTest, DistributionsCarryCodesMarksAndTheIraAmount) {
  payee(1, 1, QStringLiteral("1099R"), QStringLiteral("Mesa"), QStringLiteral("AZ"), QStringLiteral("85201"));
  const struct {
    const char *id, *gross, *taxable, *fedTax, *code, *notDetermined, *whole, *ira, *share9a, *rothYear, *share8,
        *stateNumber, *stateTax;
  } returns[] = {
      {"1", "5000", "4000", "500", "7d", "X", "", "X", "5", "2010", "", "az-1", "40"},
      {"2", "100", "", "", "1", "", "X", "", "", "", "12", "az-1", ""},
  };
  for (const auto &r : returns)
    AddReturnFor("1099R", 1, 1, r.id, {"111-22-3333", "Al", "Doe", "3 Elm"},
                 {{"TXTGROSSDIST", r.gross}, {"TXT2a", r.taxable}, {"TXTFEDTAX", r.fedTax}, {"TXT7", r.code},
                  {"TXT2b_1", r.notDetermined}, {"TXT2b_2", r.whole}, {"TXTIRA", r.ira}, {"TXT9aPERCENT", r.share9a},
                  {"Year_Roth", r.rothYear}, {"TXT8PERCENT", r.share8}, {"TXTSTATE_1", "az"},
                  {"TXTSTATELN_1", r.stateNumber}, {"TXT10_1", r.stateTax}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1099R"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 7);  // T A B B C K F
  EXPECT_EQ(l[1].mid(0, 6) + l[1].mid(25, 18), QStringLiteral("A20141") + QStringLiteral("9 12345689AB").leftJustified(18));
  // An IRA distribution reports its gross distribution again as amount A.
  EXPECT_LINE(l[2].mid(54, 192), amt("500000", 12) + amt("400000", 12) + z(12) + amt("50000", 12) + z(12 * 5) +
                                     amt("500000", 12) + z(12 * 6));
  EXPECT_LINE(l[2].mid(543, 205), QStringLiteral(" 7D11 052010") + QString(107, QLatin1Char(' ')) +
                                      QStringLiteral("AZ-1").leftJustified(60) + amt("4000", 12) + z(12) + "04");
  EXPECT_LINE(l[3].mid(54, 192), amt("10000", 12) + z(12 * 15));
  EXPECT_LINE(l[3].mid(543, 112), QStringLiteral(" 1   1      12").leftJustified(112));
  EXPECT_LINE(l[4].mid(15, 18 * 10), amt("510000", 18) + amt("400000", 18) + z(18) + amt("50000", 18) + z(18 * 5) +
                                         amt("500000", 18));
  EXPECT_LINE(l[5].mid(0, 9) + l[5].mid(706, 42), QStringLiteral("K00000002") + amt("4000", 18) + z(18) + "    04");
}

// Of two state lines the record carries the code and the state and local
// taxes of the first line whose state is in the combined program, else
// those of the first line; the state totals follow the code.
TEST_F(Fire1099RTest, TwoStateLinesReportTheLineOfTheProgramsState) {
  payee(1, 1, QStringLiteral("1099R"), QStringLiteral("Mesa"), QStringLiteral("AZ"), QStringLiteral("85201"));
  const struct {
    const char *state1, *state2;
    const char *code;           // positions 747-748
    const char *stateTax, *localTax;  // cents, 723-734 and 735-746
    const char *stateNumber;    // the payer's state number of that line, 663-722
  } cases[] = {
      {"NY", "CA", "06", "2000", "400", "CA-22"},  // the second line is the program's
      {"ca", "NJ", "06", "1000", "300", "NY-11"},  // both are: the first
      {"NY", "TX", "  ", "1000", "300", "NY-11"},  // neither: the first line, no code
      {"", "CA", "06", "2000", "400", "CA-22"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.state1) + "/" + c.state2);
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1099R]"));
    }
    AddReturnFor("1099R", 1, 1, "1", {"111-22-3333", "Al", "Doe", "2 Oak"},
                 {{"TXTGROSSDIST", "100"}, {"TXT7", "7"}, {"TXTSTATE_1", c.state1}, {"TXTSTATELN_1", "ny-11"},
                  {"TXT10_1", "10"}, {"TXT13_1", "3"}, {"TXTSTATE_2", c.state2}, {"TXTSTATELN_2", "ca-22"},
                  {"TXT10_2", "20"}, {"TXT13_2", "4"}, {"EFILE", "N"}});
    const auto b = efiletexts::BuildFire({QStringLiteral("1099R"), {1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    const QStringList l = lines(b.text);
    ASSERT_TRUE(l[2].startsWith(QLatin1Char('B')));
    EXPECT_LINE(l[2].mid(662, 86), QString::fromLatin1(c.stateNumber).leftJustified(60) + amt(c.stateTax, 12) +
                                       amt(c.localTax, 12) + c.code);
    const bool coded = QLatin1String(c.code) != QLatin1String("  ");
    EXPECT_EQ(l[4].startsWith(QLatin1Char('K')), coded);
    if (coded) {
      EXPECT_LINE(l[4].mid(706, 42), amt(c.stateTax, 18) + amt(c.localTax, 18) + "    " + c.code);
    }
  }
}

// The IRS layout has two places for the share of the total distribution; a
// whole distribution (100 %) is told by leaving them blank.
TEST_F(Fire1099RTest, AWholeShareOfTheDistributionLeavesThePercentageBlank) {
  payee(1, 1, QStringLiteral("1099R"), QStringLiteral("Mesa"), QStringLiteral("AZ"), QStringLiteral("85201"));
  for (const auto &[id, share] :
       {std::pair{"1", "100"}, std::pair{"2", "99"}, std::pair{"3", "33.5"}, std::pair{"4", "10.4"}})
    AddReturnFor("1099R", 1, 1, id, {"111-22-3333", "Al", "Doe", "2 Oak"},
                 {{"TXTGROSSDIST", "100"}, {"TXT7", "7"}, {"TXT9aPERCENT", share}, {"EFILE", "N"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1099R"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 8);  // T A B B B B C F
  EXPECT_EQ(l[2].mid(549, 2), QStringLiteral("  "));
  EXPECT_EQ(l[3].mid(549, 2), QStringLiteral("99"));
  // A fraction the box keeps goes to the nearest whole percentage.
  EXPECT_EQ(l[4].mid(549, 2), QStringLiteral("34"));
  EXPECT_EQ(l[5].mid(549, 2), QStringLiteral("10"));
}

}  // namespace

namespace {

class Fire1099BTest : public FireTest {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    payee(1, 1, QStringLiteral("1099B"), QStringLiteral("Fresno"), QStringLiteral("CA"), QStringLiteral("93650"));
  }
  static void sale(const char *id, std::initializer_list<std::pair<const char *, const char *>> boxes) {
    testrows::Columns columns{{"EFILE", "N"}};
    for (const auto &[c, v] : boxes) columns.insert(QString::fromLatin1(c), QString::fromLatin1(v));
    AddReturnFor("1099B", 1, 1, id, {"111-22-3333", "Al", "Doe", "2 Oak"}, columns);
  }
};

TEST_F(Fire1099BTest, SalesCarryDatesCodesMarksAndASignedProfitOrLoss) {
  sale("1", {{"BOX1D", "1000"}, {"BOX1E", "800"}, {"BOX4", "10"}, {"BOX1G", "5"}, {"BOX13", "7"}, {"BOX8", "-12.5"},
             {"BOX9", "3"}, {"BOX10", "-4"}, {"BOX11", "-13.5"}, {"BOX1B", "11/2/2013"}, {"BOX1C", "03/15/2014"},
             {"CUSIP", "037833100"}, {"PROPERTY_DISC", "100 sh Apple"}, {"FORM8949_0", "d"}, {"BOX1F", "w"},
             {"TIN_2", "X"}, {"BOX5", "X"}, {"BOX3", "X"}, {"BOX2_1", "X"}, {"BOX2_2", "X"}, {"BOX6_1", "X"},
             {"BOX7", "X"}, {"BOX14_1", "ca"}, {"BOX15_1", "ca-9"}, {"BOX16_1", "2"}});
  const auto b = efiletexts::BuildFire({QStringLiteral("1099B"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << S(b.status.message());
  const QStringList l = lines(b.text);
  ASSERT_EQ(l.size(), 6);  // T A B C K F
  EXPECT_EQ(l[1].mid(0, 6) + l[1].mid(25, 18), QStringLiteral("A20141") + QStringLiteral("B 234579ABC").leftJustified(18));
  EXPECT_LINE(l[2].mid(54, 192), z(12) + amt("100000", 12) + amt("80000", 12) + amt("1000", 12) + amt("500", 12) + z(12) +
                                     amt("700", 12) + z(12) + "-00000001250" + amt("300", 12) + "-00000000400" +
                                     "-00000001350" + z(48));
  EXPECT_LINE(l[2].mid(543, 205), QStringLiteral("222120140315") + QStringLiteral("037833100").leftJustified(13) + QStringLiteral("100 SH APPLE").leftJustified(39) +
                                      "201311021DW" + QString(44, QLatin1Char(' ')) + QStringLiteral("CA-9").leftJustified(60) +
                                      amt("200", 12) + z(12) + "06");
  // The totals of a loss keep its sign.
  EXPECT_LINE(l[3].mid(159, 72), QLatin1Char('-') + amt("1250", 17) + amt("300", 18) + QLatin1Char('-') + amt("400", 17) +
                                     QLatin1Char('-') + amt("1350", 17));
  EXPECT_LINE(l[4].mid(159, 18), QLatin1Char('-') + amt("1250", 17));
}

TEST_F(Fire1099BTest, TheMarksBecomeTheRecordsCodes) {
  const struct {
    std::initializer_list<std::pair<const char *, const char *>> marks;
    const char *codes;  // positions 544-547 and 616
  } cases[] = {
      {{}, "     "},
      {{{"TIN_2", "X"}}, "2    "},
      {{{"BOX5", "X"}}, " 1   "},
      {{{"BOX5", "X"}, {"BOX3", "X"}}, " 2   "},
      {{{"BOX3", "X"}}, "     "},
      {{{"BOX2_1", "X"}}, "  1  "},
      {{{"BOX2_2", "X"}}, "  2  "},
      {{{"BOX2_1", "X"}, {"BOX2_2", "X"}}, "  2  "},
      {{{"BOX6_1", "X"}}, "   1 "},
      {{{"BOX6_1", "X"}, {"BOX6_2", "X"}}, "   2 "},
      {{{"BOX7", "X"}}, "    1"},
  };
  for (const auto &c : cases) {
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("DELETE FROM [1099B]"));
    }
    sale("1", c.marks);
    const auto b = efiletexts::BuildFire({QStringLiteral("1099B"), {1}, {}});
    ASSERT_TRUE(b.status.ok()) << S(b.status.message());
    const QString line = lines(b.text).value(2);
    EXPECT_EQ(S(line.mid(543, 4) + line.mid(615, 1)), c.codes);
  }
}

}  // namespace

namespace {

class FireStateLinesTest : public FireTest {};

// Every form with two state lines: whichever line is reported (the line of
// the combined program's state, first or second, else the first), the
// payee record's state number, state and local tax and state code are all
// that line's, and the state totals count that line's tax under its code.
TEST_F(FireStateLinesTest, EveryStateFieldOfTheRecordIsTheReportedLines) {
  int forms = 0;
  for (const irs::FireForm &form : irs::FireForms()) {
    if (form.stateLines.size() < 2) continue;
    ++forms;
    SCOPED_TRACE(S(form.code));
    payee(1, forms, form.code, QStringLiteral("Fresno"), QStringLiteral("CA"), QStringLiteral("93650"));
    const struct {
      const char *state1, *state2;
      int reported;  // 1 or 2
      const char *code;
    } cases[] = {{"TX", "CA", 2, "06"}, {"CA", "TX", 1, "06"}, {"NY", "TX", 1, "  "}};
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.state1) + "/" + c.state2);
      {
        const work::Records::Arranging arranging;
        exec(QStringLiteral("DELETE FROM [%1]").arg(form.code));
      }
      testrows::Columns columns{{"EFILE", "N"}, {form.amounts.front().column, "100"}};
      const char *states[] = {c.state1, c.state2};
      for (int i = 0; i < 2; ++i) {
        const irs::FireForm::StateLine &l = form.stateLines[std::size_t(i)];
        const QString n = QString::number(i + 1);
        if (!l.state.isEmpty()) columns.insert(l.state, QString::fromLatin1(states[i]));
        if (!l.id.isEmpty()) columns.insert(l.id, QString::fromLatin1(states[i]) + QStringLiteral("-") + n + n);
        if (!l.stateTax.isEmpty()) columns.insert(l.stateTax, n + QStringLiteral("0.25"));
        if (!l.localTax.isEmpty()) columns.insert(l.localTax, n + QStringLiteral("1.50"));
      }
      AddReturnFor(form.code, 1, forms, "1", {"111-22-3333", "Al", "Doe", "2 Oak"}, columns);
      const auto b = efiletexts::BuildFire({form.code, {1}, {}});
      ASSERT_TRUE(b.status.ok()) << S(b.status.message());
      const QStringList l = lines(b.text);
      ASSERT_TRUE(l.value(2).startsWith(QLatin1Char('B')));
      const irs::FireForm::StateLine &line = form.stateLines[std::size_t(c.reported - 1)];
      const QString n = QString::number(c.reported);
      const QString number = QString::fromLatin1(states[c.reported - 1]) + QStringLiteral("-") + n + n;
      const QString stateTax = line.stateTax.isEmpty() ? z(12) : amt(qPrintable(n + QStringLiteral("025")), 12);
      const QString localTax = line.localTax.isEmpty() ? z(12) : amt(qPrintable(n + QStringLiteral("150")), 12);
      EXPECT_LINE(l[2].mid(662, 86), number.leftJustified(60) + stateTax + localTax + c.code);
      const bool coded = QLatin1String(c.code) != QLatin1String("  ");
      ASSERT_EQ(l.value(4).startsWith(QLatin1Char('K')), coded);
      if (coded) {
        EXPECT_LINE(l[4].mid(706, 42), amt(qPrintable(n + QStringLiteral("025")), 18) +
                                           (line.localTax.isEmpty() ? z(18) : amt(qPrintable(n + QStringLiteral("150")), 18)) +
                                           "    " + c.code);
      }
    }
  }
  EXPECT_GE(forms, 5);  // the 1099-B, -DIV, -INT, -MISC and -R
}

// A state line stored with a state the state records cannot code (a file of
// an earlier version, which took any two letters) keeps its return out of
// the file on every form with state lines, on either line and beside a
// state of the program, refused at its box in the words its screen uses.
TEST_F(FireStateLinesTest, AStoredStateTheRecordsCannotCodeIsRefusedAtItsBox) {
  int forms = 0;
  for (const irs::FireForm &form : irs::FireForms()) {
    if (form.stateLines.empty() || form.stateLines.front().state.isEmpty()) continue;
    ++forms;
    SCOPED_TRACE(S(form.code));
    payee(1, forms, form.code, QStringLiteral("Fresno"), QStringLiteral("CA"), QStringLiteral("93650"));
    const formtable::Entry &type = *formtable::Find(form.code);
    for (std::size_t line = 0; line < form.stateLines.size(); ++line) {
      if (form.stateLines[line].state.isEmpty()) continue;
      SCOPED_TRACE(line);
      {
        const work::Records::Arranging arranging;
        exec(QStringLiteral("DELETE FROM [%1]").arg(form.code));
      }
      testrows::Columns columns{{"EFILE", "N"}, {form.amounts.front().column, "100"}};
      for (std::size_t i = 0; i < form.stateLines.size(); ++i) {
        const irs::FireForm::StateLine &l = form.stateLines[i];
        if (!l.state.isEmpty()) columns.insert(l.state, i == line ? QStringLiteral("ae") : QStringLiteral("CA"));
        if (!l.id.isEmpty()) columns.insert(l.id, QStringLiteral("n-1"));
      }
      AddReturnFor(form.code, 1, forms, "1", {"111-22-3333", "Al", "Doe", "2 Oak"}, columns);
      const auto b = efiletexts::BuildFire({form.code, {1}, {}});
      EXPECT_FALSE(b.status.ok());
      EXPECT_TRUE(b.text.isEmpty());
      ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
      const efile::Problem &p = b.problems[0];
      EXPECT_FALSE(p.notice);
      EXPECT_EQ(p.keys.screen, efile::ProblemKeys::Screen::Return);
      const formtable::Box *box = type.BoxOf(form.stateLines[line].state);
      ASSERT_NE(box, nullptr);
      // A later line's state box, which has no caption of its own, is
      // named by the first line's with its line: "this box" says nothing
      // in a list of problems.
      const QString named = box->caption.isEmpty()
                                ? QStringLiteral("Box \"%1\"").arg(type.CaptionOf(box->column))
                                : formdata::BoxNamed(*box);
      if (line > 0) {
        EXPECT_TRUE(named.endsWith(QStringLiteral(" (line 2)\""))) << S(named);
      }
      EXPECT_EQ(S(p.sentence()),
                S(formdata::UncodableStateWords(named + QStringLiteral(" of ") + p.about(), QStringLiteral("AE"))));
    }
  }
  EXPECT_GE(forms, 5);
}

}  // namespace
