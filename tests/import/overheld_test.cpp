// Imports over recipients the payer already holds, the commonest second
// import of a year: another type for the same people, the same rows added
// again. More people than the post takes in one piece, so every piece and
// the seams between them are seen.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <sqlite3.h>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/statements.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/newrecipients.h"
#include "import/runimport.h"
#include "platform/sqlengine.h"
#include "platform/sqlpages.h"
#include "importfixture.h"
#include "sheetrows.h"

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

// Enough people that the statements over them run in more than one piece.
constexpr int kPeople = 2600;

class OverHeld : public ImportFixture {
 protected:
  static const imports::ImportType &Type(const char *code) { return *imports::FindImportType(L(code)); }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append) {
    const imports::ImportRequest request{&Type(code), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // Person i's SSN, a good one for every i below 810,000.
  static QString Tin(int i) {
    return QStringLiteral("301-%1-%2").arg(10 + i / 9000 % 90).arg(1000 + i % 9000);
  }
  // Person i's row of the type, at `street`.
  static QStringList Row(const char *code, int i, const QString &street) {
    const imports::ModuleDef &m = *Type(code).module();
    QStringList row = RowWithMarks(m, Tin(i), QString());
    *CellOf(m, row, m.first) = QStringLiteral("First%1").arg(i);
    *CellOf(m, row, m.street1) = street;
    return row;
  }
  // How many recipients hold each combination, a line each.
  static std::string Groups(const QString &columns) {
    return Column(QStringLiteral("SELECT %1 || ' x' || COUNT(*) FROM PERSON WHERE CompanyID = 1 GROUP BY %1 ORDER BY 1")
                      .arg(columns))
        .join(u'\n')
        .toStdString();
  }
};

// The W-2s of people 0 to kPeople - 1 held; the 1099-MISCs then name every
// other one of them (every tenth of those at another street) and a hundred
// new people. Each held one keeps his W-2 switch, takes the 1099-MISC's
// where a row names him and the street of his row; the others keep what
// they had; one whose 1099-MISC switch was left on without a return keeps
// it, as the post leaves a switch no return of it touches.
TEST_F(OverHeld, AnotherTypeSwitchesOnAndMovesOnlyThePeopleItsRowsName) {
  QList<QStringList> w2s;
  for (int i = 0; i < kPeople; ++i) w2s << Row("W2", i, L("1 Main St"));
  const imports::ImportOutcome first = Import("W2", w2s, false);
  ASSERT_TRUE(first.imported()) << first.FailureMessage().toStdString();
  ASSERT_EQ(first.counts.total, kPeople)
      << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).mid(0, 3).join(u'|').toStdString();
  Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1 WHERE SSN = ?"), {Tin(1)});
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '040')"));
  QList<QStringList> miscs;
  const imports::ModuleDef &misc = *Type("1099MISC").module();
  for (int i = 0; i < kPeople; i += 2) {
    miscs << Row("1099MISC", i, i % 20 == 0 ? L("9 New Rd") : L("1 Main St"));
    // Every other one of those moves abroad: he takes the list's name of
    // his country.
    if (i % 40 == 0)
      for (const auto &[column, value] : {std::pair{"CITY", "Montreal"}, std::pair{"STATE", ""}, std::pair{"ZIP", ""},
                                          std::pair{"PROVINCE", "QC"}, std::pair{"POSTALCODE", "H2X 1Y4"},
                                          std::pair{"COUNTRYCODE", "CA"}})
        *CellOf(misc, miscs.back(), L(column)) = L(value);
  }
  for (int i = kPeople; i < kPeople + 100; ++i) miscs << Row("1099MISC", i, L("7 Far Ln"));
  const imports::ImportOutcome out = Import("1099MISC", miscs, false);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  ASSERT_EQ(out.counts.total, kPeople / 2 + 100)
      << Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr")).mid(0, 3).join(u'|').toStdString();
  EXPECT_EQ(out.moved.count, kPeople / 20);
  EXPECT_EQ(Groups(L("W2 || ' ' || [1099MISC] || ' ' || ADDRESS1 || ' ' || CITY || ' ' || CHKSSN || ' ' || "
                     "(NAMELIST <> '')")),
            "-1 -1 1 Main St Austin -1 1 x1171\n-1 -1 9 New Rd Austin -1 1 x65\n-1 -1 9 New Rd Montreal -1 1 x65\n"
            "-1 0 1 Main St Austin -1 1 x1299\n0 -1 7 Far Ln Austin -1 1 x100");
  EXPECT_EQ(Groups(L("CITY || '|' || STATE || '|' || ZIP || '|' || PROVINCE || '|' || POSTALCODE || '|' || "
                     "COUNTRYCODE || '|' || COUNTRYNAME")),
            "Austin|TX|78701|||| x2635\nMontreal|||QC|H2X 1Y4|CA|CANADA x65");
  EXPECT_EQ(Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE SSN = ?"), {Tin(1)}), L("-1"));
  // Every 1099-MISC found the recipient of its TIN.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND "
                                 "p.PersID = r.PERSID AND p.SSN = r.R_SSN")),
            kPeople / 2 + 100);
}

// A recipient held abroad whom a row of another type places in the states
// takes that address whole, whether or not the type's sheet has the
// foreign parts: no province, postal code or country of the old one is
// left beside the state and ZIP code of the new. A held one the rows do
// not name keeps what he holds, both places included. Alike where the
// held ones abroad are found by their index, in a file made before it, and
// where the payer holds many more abroad than the rows name.
TEST_F(OverHeld, AnAddressInTheStatesOverOneHeldAbroadIsTakenWhole) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JA', '110')"));
  const imports::ModuleDef &misc = *Type("1099MISC").module();
  enum Held { kIndexed, kManyAbroad, kBeforeTheIndex };
  for (const Held held : {kIndexed, kManyAbroad, kBeforeTheIndex}) {
    if (held == kBeforeTheIndex) Exec(QStringLiteral("DROP INDEX PERSON_Abroad"));
    for (const char *code : {"W2", "1098E", "3921", "3922", "1099CAP"}) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(int(held)));
      for (const QString &table : formtable::ReturnTables()) Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(table)));
      Exec(QStringLiteral("DELETE FROM PERSON"));
      QStringList abroad = Row("1099MISC", 0, L("3-14-2 Kita Aoyama"));
      for (const auto &[column, value] : {std::pair{"CITY", "Minato-ku"}, std::pair{"STATE", ""}, std::pair{"ZIP", ""},
                                          std::pair{"PROVINCE", "TOKYO"}, std::pair{"POSTALCODE", "107-0061"},
                                          std::pair{"COUNTRYCODE", "JA"}})
        *CellOf(misc, abroad, L(column)) = L(value);
      ASSERT_TRUE(Import("1099MISC", {abroad}, false).imported());
      ASSERT_EQ(Text(QStringLiteral("SELECT PROVINCE || '|' || COUNTRYCODE || '|' || COUNTRYNAME FROM PERSON")),
                L("TOKYO|JA|JAPAN"));
      // Held and not named: one of both places, and (many abroad) twenty
      // more in Quebec.
      const QString others = QStringLiteral(
          "INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, STATE, ZIP, PROVINCE, "
          "POSTALCODE, COUNTRYCODE, COUNTRYNAME) VALUES (1, ?, ?, 'Other', 'Lee', 'Lee, Other', '2 Elm', 'Dover', ?, ?, "
          "'QC', 'H2X 1Y4', '', '')");
      Exec(others, {100, Tin(100), L("DE"), L("19901")});
      for (int i = 1; held == kManyAbroad && i <= 20; ++i) Exec(others, {100 + i, Tin(100 + i), L(""), L("")});
      const imports::ModuleDef &m = *Type(code).module();
      QStringList home = Row(code, 0, L("4417 Cedar Ave"));
      *CellOf(m, home, m.city) = L("Salem");
      *CellOf(m, home, m.state) = L("OR");
      *CellOf(m, home, m.zip) = L("97301");
      const imports::ImportOutcome out = Import(code, {home}, false);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(Column(QStringLiteral("SELECT ADDRESS1 || '|' || CITY || '|' || STATE || '|' || ZIP || '|' || PROVINCE || "
                                      "'|' || POSTALCODE || '|' || COUNTRYCODE || '|' || COUNTRYNAME FROM PERSON WHERE "
                                      "PersID <= 100 ORDER BY PersID"))
                    .join(u'\n')
                    .toStdString(),
                "4417 Cedar Ave|Salem|OR|97301||||\n2 Elm|Dover|DE|19901|QC|H2X 1Y4||");
    }
  }
}

// The same rows added again to a payer holding their returns: each held
// person's new return is numbered on from the highest he holds (a gap
// kept, a TIN twice in the rows numbered in the rows' order), a new
// person's from 1, and no recipient is made twice.
TEST_F(OverHeld, TheSameRowsAddedAgainNumberOnFromEachPersonsHighest) {
  for (const char *code : {"W2", "1099MISC"}) {
    SCOPED_TRACE(code);
    const formtable::Entry &form = *formtable::Find(L(code));
    const QString tin = form.payeePrefix() + L("SSN");
    QList<QStringList> rows;
    for (int i = 0; i < kPeople; ++i) rows << Row(code, i, L("1 Main St"));
    const imports::ImportOutcome held = Import(code, rows, false);
    ASSERT_TRUE(held.imported()) << held.FailureMessage().toStdString();
    // Person 5's highest is 4, not his count.
    Exec(QStringLiteral("UPDATE %1 SET ID_CLIENT = '4' WHERE %2 = ?").arg(form.table(), tin), {Tin(5)});
    rows << Row(code, 7, L("1 Main St")) << Row(code, kPeople, L("1 Main St"));
    const imports::ImportOutcome out = Import(code, rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, kPeople + 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), kPeople + 1);
    EXPECT_EQ(Column(QStringLiteral("SELECT n || ' x' || COUNT(*) FROM (SELECT group_concat(ID_CLIENT, ' ') AS n FROM "
                                    "(SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = 1 ORDER BY PERSID, rowid) "
                                    "GROUP BY PERSID) GROUP BY n ORDER BY n")
                          .arg(form.table())),
              (QStringList{L("1 x1"), L("1 2 x") + QString::number(kPeople - 2), L("1 2 3 x1"), L("4 5 x1")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID "
                                   "= r.PERSID AND p.SSN = r.%2")
                        .arg(form.table(), tin)),
              2 * kPeople + 2);
    EXPECT_EQ(Groups(imports::Quoted(L(code))), "-1 x" + std::to_string(kPeople + 1));
    Exec(QStringLiteral("DELETE FROM %1").arg(form.table()));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// Added again, each held person's new return is numbered on from the
// highest of his own returns: a void one counts; one under his number of
// another TIN or of another payer does not, nor is another payer's
// recipient of his number taken for him; a number that is no number
// counts as 0, one with a tail as its leading digits. Alike whether the
// held ones are most of the returns and recipients the payer's tables hold
// or few.
TEST_F(OverHeld, AddedAgainEachIsNumberedOnFromHisOwnReturnsAlone) {
  constexpr int kFew = 40;
  // Another payer's recipient under the number person 12 takes, stored
  // before him.
  Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                      "STATE, ZIP, W2) VALUES (2, 13, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', 'Dover', 'DE', "
                      "'19901', -1)"),
       {Tin(901)});
  QList<QStringList> rows;
  for (int i = 0; i < kFew; ++i) rows << Row("W2", i, L("1 Main St"));
  ASSERT_TRUE(Import("W2", rows, false).imported());
  const auto number = [](int i) {
    return Text(QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(i)});
  };
  ASSERT_EQ(number(12), L("13"));
  const auto hold = [](int company, const QString &persId, const char *idClient, const QString &tin, const char *voidMark) {
    Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (?, ?, ?, ?, "
                        "'10.00', 'X', ?)"),
         {company, persId, L(idClient), tin, L(voidMark)});
  };
  hold(1, number(2), "7", Tin(2), "X");
  hold(1, number(4), "9", Tin(900), "");
  hold(2, number(6), "8", Tin(6), "");
  hold(1, number(10), "A5", Tin(10), "");
  hold(1, number(10), "3", Tin(10), "");
  // Numbers read as the engine casts them: leading zeros, leading spaces
  // and a tail that is no digit.
  hold(1, number(0), "07", Tin(0), "");
  hold(1, number(8), " 6x", Tin(8), "");
  rows << Row("W2", kFew, L("1 Main St"));
  const QStringList numbered = {L("8"), L("8"), L("2"), L("2"), L("7"), L("4"), L("2"), L("1")};
  const auto added = [&] {
    const qint64 last = Count(QStringLiteral("SELECT MAX(rowid) FROM W2"));
    const imports::ImportOutcome out = Import("W2", rows, true);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList got;
    for (const int i : {0, 2, 4, 6, 8, 10, 12, kFew})
      got << Text(QStringLiteral("SELECT ID_CLIENT FROM W2 WHERE rowid > ? AND EE_SSN = ?"), {last, Tin(i)});
    return got;
  };
  EXPECT_EQ(added(), numbered) << "the held ones most of the rows";
  // Each held one's returns numbered back to 1, beside ten times as many
  // returns of another payer: the held ones are few beside the rows.
  Exec(QStringLiteral("DELETE FROM W2 WHERE COMPFEDID = 1 AND rowid > (SELECT MAX(rowid) - ? FROM W2)"), {kFew + 1});
  Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) INSERT INTO W2 "
                      "(COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) SELECT 3, i, '50', '', '1.00', 'X', '' "
                      "FROM n"));
  EXPECT_EQ(added(), numbered) << "the held ones few";
}

// Added again, each held one's switch is settled as his returns say: on
// for one the rows name, and for one they do not name who holds a return
// from before, whatever it held;
// off for one whose switch was neither on nor off and who holds none; one
// on or off already that the rows do not name keeps it, and so does
// another payer's recipient. Alike whether the held ones are most of the
// returns and recipients the payer's tables hold or few.
TEST_F(OverHeld, AddedAgainEachHeldSwitchIsSettledAsHisReturnsSay) {
  constexpr int kFew = 40;
  QList<QStringList> rows;
  for (int i = 0; i < kFew; ++i) rows << Row("W2", i, L("1 Main St"));
  ASSERT_TRUE(Import("W2", rows, false).imported());
  Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                      "STATE, ZIP, W2) VALUES (2, 3, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', 'Dover', 'DE', "
                      "'19901', 2)"),
       {Tin(901)});
  // Person: the switch he is given, whether his W-2 goes, whether the rows name him.
  const struct {
    int person;
    const char *sw;
    bool returnGoes, named;
  } held[] = {{1, "'X'", false, true}, {2, "0", false, true},    {3, "0", false, false}, {4, "2", false, false},
              {5, "2", true, false},    {6, "0", true, false},    {7, "5", false, true},  {8, "-1", true, false},
              {9, "'X'", false, false}, {10, "'2'", true, false}, {11, "1", true, false}};
  const auto settle = [&] {
    for (const auto &h : held) {
      Exec(QStringLiteral("UPDATE PERSON SET W2 = %1 WHERE CompanyID = 1 AND SSN = ?").arg(L(h.sw)), {Tin(h.person)});
      if (h.returnGoes) Exec(QStringLiteral("DELETE FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = ?"), {Tin(h.person)});
    }
    QList<QStringList> again;
    for (int i = 0; i < kFew; ++i)
      if (std::none_of(std::begin(held), std::end(held), [&](const auto &h) { return h.person == i && !h.named; }))
        again << Row("W2", i, L("1 Main St"));
    const imports::ImportOutcome out = Import("W2", again, true);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList got;
    for (const auto &h : held)
      got << Text(QStringLiteral("SELECT W2 FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(h.person)});
    got << Text(QStringLiteral("SELECT W2 FROM PERSON WHERE CompanyID = 2"));
    return got.join(u' ').toStdString();
  };
  const std::string settled = "-1 -1 -1 -1 0 0 -1 -1 -1 0 0 2";
  EXPECT_EQ(settle(), settled) << "the held ones most of the rows";
  // Beside ten times as many returns of another payer: the held ones are
  // few beside the rows.
  Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) INSERT INTO W2 "
                      "(COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) SELECT 3, i, '50', '', '1.00', 'X', '' "
                      "FROM n"));
  EXPECT_EQ(settle(), settled) << "the held ones few";
}

// Another type added to a payer holding none of its returns, over the
// people he holds: each held one the rows name is switched on, whatever he
// held; one they do not name whose switch was neither on nor off is
// switched off, as he holds none; one on or off keeps it, and so
// does another payer's recipient. Alike where the rows name most of the
// held ones, few, or none (a new recipient alone).
TEST_F(OverHeld, AnotherTypeAddedSettlesEachHeldSwitchAsHisReturnsSay) {
  constexpr int kFew = 40;
  // Person: the 1099-MISC switch he is given, whether the rows name him.
  const struct {
    int person;
    const char *sw;
    bool named;
  } held[] = {{1, "'X'", true}, {2, "0", true},  {3, "5", true},   {4, "-1", true}, {6, "'X'", false},
              {7, "2", false},  {8, "'2'", false}, {9, "1", false}, {10, "0", false}, {11, "-1", false},
              {13, "0.5", false}};
  const std::string settled = "-1 -1 -1 -1 0 0 0 0 0 -1 0 2";
  const std::string noneNamed = "0 0 0 -1 0 0 0 0 0 -1 0 2";
  for (const int named : {kFew, 14, 0}) {
    SCOPED_TRACE(named);
    QList<QStringList> w2s;
    for (int i = 0; i < kFew; ++i) w2s << Row("W2", i, L("1 Main St"));
    ASSERT_TRUE(Import("W2", w2s, false).imported());
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                        "STATE, ZIP, W2, [1099MISC]) VALUES (2, 3, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', "
                        "'Dover', 'DE', '19901', 0, 2)"),
         {Tin(901)});
    for (const auto &h : held)
      Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = %1 WHERE CompanyID = 1 AND SSN = ?").arg(L(h.sw)),
           {Tin(h.person)});
    QList<QStringList> miscs;
    for (int i = 0; i < named; ++i)
      if (std::none_of(std::begin(held), std::end(held), [&](const auto &h) { return h.person == i && !h.named; }))
        miscs << Row("1099MISC", i, i % 10 == 5 ? L("9 New Rd") : L("1 Main St"));
    miscs << Row("1099MISC", 500, L("7 Far Ln"));
    const imports::ImportOutcome out = Import("1099MISC", miscs, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList got;
    for (const auto &h : held)
      got << Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(h.person)});
    got << Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE CompanyID = 2"));
    EXPECT_EQ(got.join(u' ').toStdString(), named > 0 ? settled : noneNamed);
    // Every one the rows name holds his 1099-MISC and is on.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON p WHERE CompanyID = 1 AND [1099MISC] IS NOT -1 AND "
                                   "EXISTS (SELECT 1 FROM [1099MISC] r WHERE r.COMPFEDID = 1 AND r.PERSID = p.PersID)")),
              0);
    for (const char *table : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
  }
}

// Another type added over a file whose one payer's people the rows name
// every one of: each is switched on. Where one is left unnamed, or one
// lies at a rowid below the first (another program wrote him there), and
// his switch is neither on nor off, he is still found and switched off.
TEST_F(OverHeld, AnotherTypeOverEveryRecipientOfTheFileStillFindsOneLeftOut) {
  constexpr int kFew = 30;
  const struct {
    const char *what;
    int unnamed;     // the person the rows leave out, -1 none
    bool belowFirst;  // a person of the payer at rowid 0, left out
    const char *settled;  // the switches of persons 0, 1 and 29 and of the one at rowid 0
  } cases[] = {{"every one named", -1, false, "-1 -1 -1 "},
               {"the last left out", 29, false, "-1 -1 0 "},
               {"one below the first rowid left out", -1, true, "-1 -1 -1 0"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QList<QStringList> w2s, miscs;
    for (int i = 0; i < kFew; ++i) w2s << Row("W2", i, L("1 Main St"));
    ASSERT_TRUE(Import("W2", w2s, false).imported());
    if (c.belowFirst)
      Exec(QStringLiteral("INSERT INTO PERSON (rowid, CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, "
                          "CITY, STATE, ZIP) VALUES (0, 1, 900, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', 'Dover', "
                          "'DE', '19901')"),
           {Tin(900)});
    Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = 'X'"));
    for (int i = 0; i < kFew; ++i)
      if (i != c.unnamed) miscs << Row("1099MISC", i, L("1 Main St"));
    const imports::ImportOutcome out = Import("1099MISC", miscs, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList got;
    for (const int i : {0, 1, kFew - 1})
      got << Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(i)});
    got << Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE rowid = 0"));
    EXPECT_EQ(got.join(u' ').toStdString(), c.settled);
    for (const char *table : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
  }
}

// A file whose recipients' rows are numbered far apart (another program
// wrote one at a rowid of its own, and the engine numbers the next rows
// after it): another type added over the held ones still switches them
// on, and the post holds no mark for every rowid below theirs.
TEST_F(OverHeld, AnotherTypeAddedOverRecipientsNumberedFarApartSwitchesThemOn) {
  Exec(QStringLiteral("INSERT INTO PERSON (rowid, CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, "
                      "CITY, STATE, ZIP) VALUES (1099511627776, 2, 1, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', "
                      "'Dover', 'DE', '19901')"),
       {Tin(901)});
  QList<QStringList> w2s, miscs;
  for (int i = 0; i < 30; ++i) w2s << Row("W2", i, L("1 Main St"));
  ASSERT_TRUE(Import("W2", w2s, false).imported());
  ASSERT_GT(Count(QStringLiteral("SELECT MIN(rowid) FROM PERSON WHERE CompanyID = 1")), 1099511627776LL);
  Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = 5 WHERE CompanyID = 1 AND SSN = ?"), {Tin(29)});
  for (int i = 0; i < 20; ++i) miscs << Row("1099MISC", i, i % 10 == 5 ? L("9 New Rd") : L("1 Main St"));
  const imports::ImportOutcome out = Import("1099MISC", miscs, true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND [1099MISC] = -1")), 20);
  EXPECT_EQ(Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(29)}), L("0"));
  EXPECT_EQ(Text(QStringLiteral("SELECT ADDRESS1 FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(5)}),
            L("9 New Rd"));
}

// Added again over every person the payer holds, each held one's new
// return is numbered on from his own returns of his TIN and each switch
// settled as his returns say, alike where the payer also holds one whom
// no row names or a second recipient of a TIN the rows give (whose row is
// refused, filed under neither), each with a switch neither on nor off and
// no return, where a recipient under a number another of the payer's
// recipients has was stored first and holds another TIN (the row of the
// TIN he left is a new recipient's, that of the TIN two now hold refused),
// or where a number is stored as a fraction.
TEST_F(OverHeld, AddedAgainOverEveryHeldOneEachIsNumberedAndSwitchedAsHisRecordsSay) {
  constexpr int kFew = 40;
  const QString other = QStringLiteral(
      "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, STATE, ZIP, W2) "
      "SELECT 1, MAX(PersID) + 1, ?, -1, 'Twin', 'Lee', 'Lee, Twin', '5 Twin Ct', 'Dover', 'DE', '19901', 'X' FROM "
      "PERSON WHERE CompanyID = 1");
  const struct {
    const char *what;
    QString sql;
    sql::Params params;
    const char *numbers, *switches;
  } cases[] = {
      {"each held one named, his switch on", {}, {}, "2 2 2 2 2 2", ""},
      {"one held whom no row names", other, {Tin(900)}, "2 2 2 2 2 2", "41:0"},
      {"a second recipient of a TIN the rows give", other, {Tin(3)}, "2 2  2 2 2", "41:0"},
      {"a number held twice, first under another TIN",
       L("UPDATE PERSON SET SSN = ?, PersID = (SELECT PersID FROM PERSON WHERE SSN = ?) WHERE SSN = ?"),
       {Tin(1), Tin(5), Tin(2)}, " 1 2 2 1 2", ""},
      {"a number stored as a fraction", L("UPDATE PERSON SET PersID = PersID + 0.5 WHERE SSN = ?"), {Tin(4)},
       "2 2 2 1 2 2", ""},
  };
  QList<QStringList> rows;
  for (int i = 0; i < kFew; ++i) rows << Row("W2", i, L("1 Main St"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Import("W2", rows, false).imported());
    if (!c.sql.isEmpty()) Exec(c.sql, c.params);
    const qint64 last = Count(QStringLiteral("SELECT MAX(rowid) FROM W2"));
    const imports::ImportOutcome out = Import("W2", rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList numbers;
    for (int i = 1; i <= 6; ++i)
      numbers << Text(QStringLiteral("SELECT ID_CLIENT FROM W2 WHERE rowid > ? AND EE_SSN = ?"), {last, Tin(i)});
    EXPECT_EQ(numbers.join(u' ').toStdString(), c.numbers);
    EXPECT_EQ(Text(QStringLiteral("SELECT COALESCE(group_concat(PersID || ':' || W2, ' '), '') FROM (SELECT PersID, W2 "
                                  "FROM PERSON WHERE CompanyID = 1 AND W2 IS NOT -1 ORDER BY rowid)"))
                  .toStdString(),
              c.switches);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// Over an Overwrite, a held one who held a W-2 and whom the rows no longer
// name is switched off; those they name are on; one of the payer's who held
// none, and another payer's recipient under a number the payer's hold, keep
// their switches. Alike whether the numbers and rows of those holding the
// W-2s run on one by one, lie apart, are few far apart, or one's number is
// no integer.
TEST_F(OverHeld, AnOverwriteSwitchesOffOnlyTheHeldItsRowsNoLongerName) {
  const struct {
    const char *what, *arrange, *switches;
    int off;  // of those the rows no longer name
  } ways[] = {
      {"in runs", "", "-1 x2340\n0 x259\n2 x1", kPeople / 10 - 1},
      {"apart",
       "UPDATE PERSON SET PersID = 2 * PersID WHERE CompanyID = 1; UPDATE W2 SET PERSID = 2 * PERSID WHERE COMPFEDID = 1",
       "-1 x2340\n0 x259\n2 x1", kPeople / 10 - 1},
      // Few hold a W-2, far apart among those who hold none.
      {"few apart", "DELETE FROM W2 WHERE COMPFEDID = 1 AND PERSID % 20 <> 4", "-1 x2469\n0 x130\n2 x1", 130},
      // Person 3 and his W-2 under a number no integer.
      {"a number no integer",
       "UPDATE PERSON SET PersID = PersID + 0.5 WHERE CompanyID = 1 AND SSN = '301-10-1003'; UPDATE W2 SET PERSID = "
       "PERSID + 0.5 WHERE COMPFEDID = 1 AND EE_SSN = '301-10-1003'",
       "-1 x2340\n0 x259\n2 x1", kPeople / 10 - 1},
  };
  for (const auto &way : ways) {
    SCOPED_TRACE(way.what);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    QList<QStringList> rows, again;
    for (int i = 0; i < kPeople; ++i) {
      rows << Row("W2", i, L("1 Main St"));
      if (i % 10 != 3) again << Row("W2", i, L("1 Main St"));
    }
    ASSERT_TRUE(Import("W2", rows, false).imported());
    for (const QString &statement : L(way.arrange).split(u';', Qt::SkipEmptyParts)) Exec(statement);
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                        "STATE, ZIP, W2) VALUES (2, 8, ?, -1, 'Other', 'Lee', 'Lee, Other', '5 Elm', 'Dover', 'DE', "
                        "'19901', -1)"),
         {Tin(kPeople + 1)});
    Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (2, 8, '1', ?, "
                        "'10.00', 'X', '')"),
         {Tin(kPeople + 1)});
    // Person 13, whom the rows no longer name, holds no W-2, his switch left at 2.
    Exec(QStringLiteral("DELETE FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = ?"), {Tin(13)});
    Exec(QStringLiteral("UPDATE PERSON SET W2 = 2 WHERE CompanyID = 1 AND SSN = ?"), {Tin(13)});
    const imports::ImportOutcome out = Import("W2", again, false);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Groups(L("W2")), way.switches);
    EXPECT_EQ(Text(QStringLiteral("SELECT W2 FROM PERSON WHERE CompanyID = 2")), L("-1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND W2 = 0 AND SSN IN (%1)")
                        .arg([] {
                          QStringList tins;
                          for (int i = 3; i < kPeople; i += 10) tins << QLatin1Char('\'') + Tin(i) + QLatin1Char('\'');
                          return tins.join(u',');
                        }())),
              way.off);
  }
}

// An Overwrite takes the replaced returns out of the file's pages, not
// only out of its tables: once the file is closed, no page of it read
// through its key holds a replaced W-2's control number (nor the list of
// account numbers), whether the payer held every W-2 of the file (the
// table emptied whole) or another payer holds one too (the payer's W-2s
// deleted by their payer).
TEST_F(OverHeld, AnOverwriteLeavesNoReplacedReturnInThePagesOfTheFile) {
  const imports::ModuleDef &w2 = *Type("W2").module();
  const auto rows = [&](const char *account) {
    QList<QStringList> these;
    for (int i = 0; i < kPeople; ++i) {
      these << Row("W2", i, L("1 Main St"));
      *CellOf(w2, these.back(), w2.account) = L(account) + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    }
    return these;
  };
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another payer holds a W-2" : "the payer holds every W-2");
    ASSERT_TRUE(Import("W2", rows("REPLACEDACCT"), false).imported());
    if (another)
      Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) VALUES (2, 8, '1', "
                          "?, '10.00', 'X', '')"),
           {Tin(kPeople + 1)});
    const imports::ImportOutcome out = Import("W2", rows("KEPTACCT"), false);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND CONTR_NO LIKE 'KEPTACCT%'")), kPeople);
    DBObj::Instance().CloseDB();
    {
      const sql::PageFile file(databasePath(), appinfo::DatabasePassword());
      ASSERT_TRUE(file.read());
      int replaced = 0, kept = 0;
      for (quint32 n = 1; n <= file.count(); ++n) {
        const QByteArray page = file.page(n);
        replaced += page.contains("REPLACEDACCT") ? 1 : 0;
        kept += page.contains("KEPTACCT") ? 1 : 0;
      }
        EXPECT_EQ(replaced, 0);
      EXPECT_GT(kept, 10);  // the reading sees the stored texts
    }
    openDatabase();
  }
}

// Every road lists the type's account numbers as its returns hold them:
// those of the returns from before and of the new ones; none where no
// return holds one, a line of the type left from before gone.
TEST_F(OverHeld, TheAccountNumbersListedAreThoseTheReturnsHold) {
  constexpr int kFew = 40;
  const imports::ModuleDef &m = *Type("W2").module();
  QList<QStringList> rows;
  for (int i = 0; i < kFew; ++i) rows << Row("W2", i, L("1 Main St"));
  const auto listed = [] {
    return Column(QStringLiteral("SELECT COALESCE((SELECT p.SSN FROM PERSON p WHERE p.CompanyID = c.CompanyID AND "
                                 "p.PersID = c.PersID), c.PersID) || ' ' || ClientID || ' ' || AccountNumber FROM "
                                 "ControlID c WHERE CompanyID = 1 AND TaxForm = 'W2' ORDER BY rowid"));
  };
  const auto import = [&](const QList<QStringList> &these, bool append) {
    Exec(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 99, "
                        "'1', 'W2', 'OLD')"));
    const imports::ImportOutcome out = Import("W2", these, append);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  };
  import(rows, false);
  EXPECT_EQ(listed(), QStringList());
  // A return from before holds one, the new ones none.
  Exec(QStringLiteral("UPDATE W2 SET CONTR_NO = 'H-3' WHERE EE_SSN = ?"), {Tin(3)});
  import(rows, true);
  EXPECT_EQ(listed(), QStringList{Tin(3) + L(" 1 H-3")});
  // A new one holds one, those from before none.
  Exec(QStringLiteral("UPDATE W2 SET CONTR_NO = ''"));
  QList<QStringList> again = rows;
  *CellOf(m, again[5], m.account) = L("N-5");
  import(again, true);
  EXPECT_EQ(listed(), QStringList{Tin(5) + L(" 3 N-5")});
  Exec(QStringLiteral("UPDATE W2 SET CONTR_NO = ''"));
  import(rows, true);
  EXPECT_EQ(listed(), QStringList());
  import(again, false);
  EXPECT_EQ(listed(), QStringList{Tin(5) + L(" 1 N-5")});
}

// An Overwrite numbers its new people on from the payer's recipients and
// his returns that stay, never from a replaced return: one under a number
// no recipient holds (a file another program wrote) goes with the rest,
// while the same stray number on a return of another type still counts.
TEST_F(OverHeld, AnOverwriteNumbersNewPeopleOnFromWhatStays) {
  constexpr int kFew = 20;
  // The new person's TIN comes last of the rows': he is numbered the rows'
  // count on from the highest number that stays.
  const struct {
    const char *what;
    qint64 strayW2, strayMisc, highest;
  } ways[] = {
      {"no stray number", 0, 0, kFew},
      {"a replaced W-2 under a stray number", 900, 0, kFew},
      {"a 1099-MISC kept under a stray number", 900, 950, 950},
  };
  for (const auto &way : ways) {
    SCOPED_TRACE(way.what);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM \"1099MISC\""));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    QList<QStringList> rows;
    for (int i = 0; i < kFew; ++i) rows << Row("W2", i, L("1 Main St"));
    ASSERT_TRUE(Import("W2", rows, false).imported());
    if (way.strayW2) Exec(QStringLiteral("UPDATE W2 SET PERSID = ? WHERE COMPFEDID = 1 AND EE_SSN = ?"), {way.strayW2, Tin(4)});
    if (way.strayMisc) {
      ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", 2, L("1 Main St"))}, true).imported());
      Exec(QStringLiteral("UPDATE \"1099MISC\" SET PERSID = ? WHERE COMPFEDID = 1"), {way.strayMisc});
    }
    rows << Row("W2", kFew, L("1 Main St"));
    const imports::ImportOutcome out = Import("W2", rows, false);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {Tin(kFew)}),
              way.highest + kFew + 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 w WHERE COMPFEDID = 1 AND NOT EXISTS (SELECT 1 FROM PERSON "
                                   "p WHERE p.CompanyID = 1 AND p.PersID = w.PERSID)")),
              0);
  }
}

// Every type: rows that make a complete return and rows that do not,
// imported into an empty payer and added over the payer's own returns;
// each stored return is marked finished exactly where its boxes, loaded as
// the screen loads them, make it complete.
TEST_F(OverHeld, EachReturnIsMarkedFinishedWhereItsBoxesMakeItComplete) {
  int unfinished = 0, finished = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const formtable::Entry *form = m ? formtable::Find(m->code) : nullptr;
    if (!form || form->code == L("W2C")) continue;  // a W-2c is complete by the user's answer
    SCOPED_TRACE(type.listText.toStdString());
    QList<QStringList> rows;
    for (int i = 0; i < 6; ++i) {
      QStringList row = RowWithMarks(*m, Tin(i), QString());
      // Every other row without its amounts: as complete as its other boxes
      // make it.
      if (i % 2 == 1)
        for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
          if (b.box->kind == formtable::Kind::Amount)
            if (QString *cell = CellOf(*m, row, b.column)) cell->clear();
      rows << row;
    }
    for (const bool append : {false, true}) {
      const imports::ImportOutcome out = imports::ImportReturnRows(
          imports::ImportRequest{&type, Payer(), append, {}}, sheetrows::Of(rows), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    }
    // Each row of new people alone, added: a row the judge of the rows as
    // read passes is posted with the mark it found, finished or not.
    for (int i = 0; i < rows.size(); ++i) {
      QStringList row = rows[i];
      *CellOf(*m, row, m->tin) = Tin(100 + i);
      const imports::ImportOutcome out = imports::ImportReturnRows(
          imports::ImportRequest{&type, Payer(), true, {}}, sheetrows::Of({row}), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    }
    const QStringList rowids = Column(QStringLiteral("SELECT rowid FROM %1 WHERE COMPFEDID = 1").arg(form->table()));
    EXPECT_GE(rowids.size(), 6 / 2);
    for (const QString &rowid : rowids) {
      work::ReturnDocument doc;
      ASSERT_TRUE(formdata::LoadDocument(*form, doc, QStringLiteral("rowid = %1").arg(rowid), {}));
      const bool complete = formdata::HasData(*form, formdata::ValuesOf(*form, doc));
      const bool marked = Text(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(form->finishedByYear ? L("YEAR") : L("FINISHED"), form->table()),
                               {rowid})
                              .contains(QRegularExpression(QStringLiteral("^(X|-1)$")));
      EXPECT_EQ(marked, complete) << "return " << rowid.toStdString();
      ++(complete ? finished : unfinished);
    }
    Exec(QStringLiteral("DELETE FROM %1").arg(form->table()));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
  EXPECT_GT(unfinished, 20);
  EXPECT_GT(finished, 100);
}

// The statements the engine runs while the count lasts, each run once
// however many rows it steps over.
class StatementsRun {
 public:
  StatementsRun() : h_(sql::Engine::handle(*db().GetDBHandle())) {
    sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &StatementsRun::OnTrace, this);
  }
  ~StatementsRun() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  StatementsRun(const StatementsRun &) = delete;
  StatementsRun &operator=(const StatementsRun &) = delete;
  qint64 count = 0;

 private:
  static int OnTrace(unsigned, void *self, void *statement, void *) {
    // The tests' check of each unit's writes reads back the rows written,
    // a stretch of rowids a statement: it is none of the import's.
    const QByteArrayView text(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    if (text.contains("WHERE rowid BETWEEN ? AND ?") && !text.startsWith("UPDATE")) return 0;
    ++static_cast<StatementsRun *>(self)->count;
    return 0;
  }
  sqlite3 *h_;
};

// The roads over held recipients: another type for the same people (its
// returns replaced, or added to where the payer holds none), the same rows
// added again, and the same rows over the returns (Overwrite).
struct HeldRoad {
  const char *code;
  bool append;
};
constexpr HeldRoad kHeldRoads[] = {{"1099MISC", false}, {"W2", true}, {"W2", false}, {"1099MISC", true}};

class OverHeldRoads : public OverHeld {
 protected:
  // The W-2s of `people` held, person 1's 1099-MISC switch on already and
  // a second recipient of person 3's TIN; then the road's rows of every
  // one of them, every tenth (from 5) at another street, every twentieth
  // 1099-MISC abroad, and three new people (no W-2 of person 3, which
  // would be refused: two recipients hold his TIN). The statements the
  // road's import runs.
  qint64 HoldAndImport(const HeldRoad &road, int people, imports::ImportOutcome *out = nullptr) {
    QList<QStringList> w2s;
    for (int i = 0; i < people; ++i) w2s << Row("W2", i, L("1 Main St"));
    const imports::ImportOutcome held = Import("W2", w2s, false);
    EXPECT_TRUE(held.imported()) << held.FailureMessage().toStdString();
    Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1 WHERE SSN = ?"), {Tin(1)});
    Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, ADDRESS2, "
                        "CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, SUFFIX, W2, [1099MISC]) "
                        "SELECT 1, MAX(PersID) + 1, ?, -1, 'Twin', 'Lee', 'Lee, Twin', '5 Twin Ct', '', 'Dover', 'DE', "
                        "'19901', '', '', '', '', '', 0, 0 FROM PERSON"),
         {Tin(3)});
    Exec(QStringLiteral("INSERT OR IGNORE INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', "
                        "'040')"));
    const imports::ModuleDef &m = *Type(road.code).module();
    QList<QStringList> rows;
    const bool w2 = QLatin1String(road.code) == QLatin1String("W2");
    for (int i = 0; i < people + 3; ++i) {
      if (w2 && i == 3) continue;
      rows << Row(road.code, i, i % 10 == 5 ? L("9 New Rd") : L("1 Main St"));
      if (QLatin1String(road.code) == QLatin1String("1099MISC") && i % 20 == 0)
        for (const auto &[column, value] :
             {std::pair{"CITY", "Montreal"}, std::pair{"STATE", ""}, std::pair{"ZIP", ""}, std::pair{"PROVINCE", "QC"},
              std::pair{"POSTALCODE", "H2X 1Y4"}, std::pair{"COUNTRYCODE", "CA"}})
          *CellOf(m, rows.back(), L(column)) = L(value);
    }
    StatementsRun run;
    const imports::ImportOutcome done = Import(road.code, rows, road.append);
    EXPECT_TRUE(done.imported()) << done.FailureMessage().toStdString();
    EXPECT_EQ(done.counts.total, people + 3 - (w2 ? 1 : 0));
    if (out) *out = done;
    return run.count;
  }
  static void Clear() {
    for (const char *table : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
  }
};

// Each road leaves the held recipients its rows name as the rows say: one
// whose switch is on already keeps it, one whose address is the row's is
// left, one who moves takes the whole address of his row (the list's name
// of a country abroad) and is told, and of two recipients of one TIN the
// one the row names takes the returns; every return is numbered on from
// its recipient's highest and finds the recipient of its TIN.
TEST_F(OverHeldRoads, EveryRoadLeavesTheHeldItNamesAsTheirRowsSay) {
  constexpr int kFew = 60;
  // The twin, whom no row names, is left on every road: a 1099-MISC finds
  // person 3 by his names, and the W-2 rows give none of person 3 (who
  // keeps his earlier W-2 where the rows are added, and has none where
  // they replace the payer's).
  const std::string people[] = {
      // another type for the same people
      "-1 -1 1 Main St Austin  1 x51\n-1 -1 1 Main St Montreal CANADA 1 x3\n-1 -1 9 New Rd Austin  1 x6\n"
      "0 -1 1 Main St Austin  1 x2\n0 -1 1 Main St Montreal CANADA 1 x1\n0 0 5 Twin Ct Dover  1 x1\n",
      // the same rows added again
      "-1 -1 1 Main St Austin  1 x1\n-1 0 1 Main St Austin  1 x56\n-1 0 9 New Rd Austin  1 x6\n"
      "0 0 5 Twin Ct Dover  1 x1\n",
      // Overwrite
      "-1 -1 1 Main St Austin  1 x1\n-1 0 1 Main St Austin  1 x55\n-1 0 9 New Rd Austin  1 x6\n"
      "0 0 1 Main St Austin  1 x1\n0 0 5 Twin Ct Dover  1 x1\n",
      // another type added to
      "-1 -1 1 Main St Austin  1 x51\n-1 -1 1 Main St Montreal CANADA 1 x3\n-1 -1 9 New Rd Austin  1 x6\n"
      "0 -1 1 Main St Austin  1 x2\n0 -1 1 Main St Montreal CANADA 1 x1\n0 0 5 Twin Ct Dover  1 x1\n"};
  const QStringList returns[] = {{L("1 x63")}, {L("1 x4"), L("1 2 x59")}, {L("1 x62")}, {L("1 x63")}};
  const int moved[] = {9, 6, 6, 9};
  for (std::size_t k = 0; k < std::size(kHeldRoads); ++k) {
    const HeldRoad &road = kHeldRoads[k];
    SCOPED_TRACE(std::string(road.code) + (road.append ? " added" : " replaced"));
    imports::ImportOutcome out;
    HoldAndImport(road, kFew, &out);
    EXPECT_EQ(out.moved.count, moved[k]);
    EXPECT_EQ(Groups(L("W2 || ' ' || [1099MISC] || ' ' || ADDRESS1 || ' ' || CITY || ' ' || COUNTRYNAME || ' ' || "
                       "(NAMELIST <> '')")) + "\n",
              people[k]);
    // Person 1 keeps the switch that was on; person 3's twin is left.
    EXPECT_EQ(Text(QStringLiteral("SELECT [1099MISC] FROM PERSON WHERE SSN = ?"), {Tin(1)}), L("-1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE SSN = ?"), {Tin(3)}), 2);
    const formtable::Entry &form = *formtable::Find(L(road.code));
    EXPECT_EQ(Column(QStringLiteral("SELECT n || ' x' || COUNT(*) FROM (SELECT group_concat(ID_CLIENT, ' ') AS n FROM "
                                    "(SELECT PERSID, ID_CLIENT FROM %1 WHERE COMPFEDID = 1 ORDER BY PERSID, rowid) "
                                    "GROUP BY PERSID) GROUP BY n ORDER BY n")
                         .arg(form.table())),
              returns[k]);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID "
                                   "= r.PERSID AND p.SSN = r.%2 AND p.FNAME <> 'Twin'")
                        .arg(form.table(), form.payeePrefix() + L("SSN"))),
              Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(form.table())));
    EXPECT_EQ(Groups(L("CHKSSN || ' ' || SUFFIX || '|' || PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE")),
              QLatin1String(road.code) == QLatin1String("1099MISC") ? "-1 |QC|H2X 1Y4|CA x4\n-1 ||| x60"
                                                                      : "-1 ||| x64");
    Clear();
  }
}

// The post's passes over held recipients are set-based: twice the people
// on each road run the same statements, not a statement or a search more
// for each held one.
TEST_F(OverHeldRoads, EachRoadRunsAsManyStatementsForTwiceThePeople) {
  for (const HeldRoad &road : kHeldRoads) {
    SCOPED_TRACE(std::string(road.code) + (road.append ? " added" : " replaced"));
    const qint64 few = HoldAndImport(road, 60);
    Clear();
    const qint64 more = HoldAndImport(road, 120);
    Clear();
    EXPECT_EQ(more, few);
  }
}

// Another type for the same people lists every held one its rows name to
// switch on: those are written a piece at a time as their read finds them,
// so the most listed at once is the same for twice the people, and the
// first moved are named by number across the pieces.
TEST_F(OverHeldRoads, TheHeldAreListedAPieceAtATimeHoweverManyTheRowsName) {
  const HeldRoad &another = kHeldRoads[0];
  std::size_t most[2] = {};
  for (const int k : {0, 1}) {
    imports::ImportOutcome out;
    HoldAndImport(another, kPeople * (k + 1), &out);
    most[k] = imports::MostHeldListedForTesting();
    // Every tenth from 5 at another street, every twentieth abroad.
    EXPECT_EQ(out.moved.count, kPeople * (k + 1) * 3 / 20);
    EXPECT_EQ(out.moved.names.join(u'|').toStdString(), "First0 Doe|First5 Doe|First15 Doe|First20 Doe|First25 Doe");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE [1099MISC] = -1")), kPeople * (k + 1) + 3);
    Clear();
  }
  EXPECT_GT(most[0], 0u);
  EXPECT_EQ(most[1], most[0]);
}

}  // namespace

// A new recipient whose row gives both a place abroad and a state or ZIP
// code keeps one address, as a held one does: abroad where the row names
// a country, in the states where it names none.
TEST_F(OverHeld, ANewRecipientsRowOfBothPlacesGivesHimOne) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JA', '110')"));
  const imports::ModuleDef &misc = *Type("1099MISC").module();
  QList<QStringList> rows;
  for (const char *code : {"JA", ""}) {
    rows << Row("1099MISC", int(rows.size()), L("3-14-2 Kita Aoyama"));
    for (const auto &[column, value] : {std::pair{"CITY", "Minato-ku"}, std::pair{"STATE", "OR"}, std::pair{"ZIP", "97301"},
                                        std::pair{"PROVINCE", "TOKYO"}, std::pair{"POSTALCODE", "107-0061"},
                                        std::pair{"COUNTRYCODE", code}})
      *CellOf(misc, rows.back(), L(column)) = L(value);
  }
  // Into an empty payer, and into one holding another recipient.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    if (held) {
      ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", 9, L("1 Main St"))}, false).imported());
    }
    const imports::ImportOutcome out = Import("1099MISC", rows, held);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT STATE || '|' || ZIP || '|' || PROVINCE || '|' || POSTALCODE || '|' || "
                                    "COUNTRYCODE || '|' || COUNTRYNAME FROM PERSON WHERE SSN <> ? ORDER BY SSN"),
                     {Tin(9)})
                  .join(u'\n')
                  .toStdString(),
              "||TOKYO|107-0061|JA|JAPAN\nOR|97301||||");
  }
}
