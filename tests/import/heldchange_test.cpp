// An import that changes a recipient the payer holds gives his new facts
// to every return of his, or keeps his record and lists the row why: one
// person carries one name and one address on all his returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/table/table.h"
#include "import/heldimport.h"
#include "import/heldnames.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "people/payeesave.h"
#include "importfixture.h"
#include "sheetrows.h"
#include "work/factguard.h"

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

class HeldChange : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    Exec(QStringLiteral("INSERT OR IGNORE INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', "
                        "'040')"));
  }
  static const imports::ImportType &Type(const char *code) { return *imports::FindImportType(L(code)); }
  static imports::ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append) {
    const imports::ImportRequest request{&Type(code), Payer(), append, {}};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  struct Address {
    const char *street, *city, *state, *zip, *province, *postal, *country;
  };
  static constexpr Address kToronto{"12 King St W", "Toronto", "", "", "ON", "M5V 2T6", "CA"};
  static constexpr Address kSalem{"4417 Cedar Ave", "Salem", "OR", "97301", "", "", ""};
  static constexpr Address kDover{"5 Bay Rd", "Dover", "DE", "19901", "", "", ""};
  // A row of the type for the recipient, with his names and address.
  static QStringList Row(const char *code, const char *tin, const char *first, const char *last, const Address &a) {
    const imports::ModuleDef &m = *Type(code).module();
    QStringList row = RowWithMarks(m, L(tin), QString());
    *CellOf(m, row, m.first) = L(first);
    *CellOf(m, row, m.last) = L(last);
    *CellOf(m, row, m.street1) = L(a.street);
    for (const auto &[column, value] : {std::pair{"CITY", a.city}, std::pair{"STATE", a.state}, std::pair{"ZIP", a.zip},
                                        std::pair{"PROVINCE", a.province}, std::pair{"POSTALCODE", a.postal},
                                        std::pair{"COUNTRYCODE", a.country}})
      if (QString *cell = CellOf(m, row, L(column))) *cell = L(value);
    return row;
  }
  // Each return of the TIN in the type's table: "first|last|street|city line".
  static QStringList Copies(const char *code, const char *tin) {
    const formtable::Entry &e = *formtable::Find(L(code));
    const formtable::Shape &s = e.shape;
    const QString p = s.payee;
    return Column(QStringLiteral("SELECT %1FNAME || '|' || %1LNAME || '|' || %2 || '|' || %3 FROM %4 WHERE %5 = ? "
                                 "ORDER BY rowid")
                      .arg(p, s.streets.size() > 1 ? s.streets.at(0) : s.street(), s.cityLine, e.table(), s.tin),
                  {L(tin)});
  }
  static std::string People() {
    return Column(QStringLiteral("SELECT SSN || '|' || FNAME || '|' || LNAME || '|' || ADDRESS1 || '|' || CITY FROM "
                                 "PERSON WHERE CompanyID = 1 ORDER BY SSN, PersID"))
        .join(u'\n')
        .toStdString();
  }
};

// A second book that moves a held recipient moves every return of his:
// those of the type imported before and those of another type; the words
// say his returns have it.
TEST_F(HeldChange, AMovedRecipientsEarlierReturnsTakeHisNewAddress) {
  struct Case {
    const char *first, *second;
    bool append;
    const Address &was;
  } cases[] = {{"1099MISC", "1099MISC", true, kToronto}, {"W2", "1099MISC", false, kDover},
               {"1099MISC", "W2", true, kToronto}, {"1099MISC", "W2", false, kToronto}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    for (const char *t : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import(c.first, {Row(c.first, "622-72-5134", "Ann", "Doe", c.was)}, true).imported());
    const imports::ImportOutcome out = Import(c.second, {Row(c.second, "622-72-5134", "Ann", "Doe", kSalem)}, c.append);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(People(), "622-72-5134|Ann|Doe|4417 Cedar Ave|Salem");
    for (const char *code : {c.first, c.second})
      for (const QString &copy : Copies(code, "622-72-5134"))
        EXPECT_EQ(copy.toStdString(), "Ann|Doe|4417 Cedar Ave|Salem, OR 97301") << code;
    EXPECT_EQ(out.moved.count, 1);
    EXPECT_TRUE(out.MovedMessage().contains(L("Ann Doe"))) << out.MovedMessage().toStdString();
    EXPECT_FALSE(out.MovedMessage().contains(L("old address"))) << out.MovedMessage().toStdString();
  }
}

// A book that files rows by TIN keeps a held recipient's names as the
// 1099-MISC's does: a W-2 of his names in capitals, by Overwrite, leaves
// his spelling on his record and on every return of his, the W-2 among
// them; a W-2 of other names under his TIN is refused naming him, and
// renames or moves no one.
TEST_F(HeldChange, ABookByTinKeepsHisNamesAndRefusesAnotherNameOfHisTin) {
  ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", "400-33-3005", "Tran", "Nguyen", kSalem)}, true).imported());
  const imports::ImportOutcome w2 = Import("W2", {Row("W2", "400-33-3005", "TRAN", "NGUYEN", kSalem)}, false);
  ASSERT_TRUE(w2.imported()) << w2.FailureMessage().toStdString();
  EXPECT_EQ(People(), "400-33-3005|Tran|Nguyen|4417 Cedar Ave|Salem");
  for (const char *code : {"W2", "1099MISC"})
    EXPECT_EQ(Copies(code, "400-33-3005").join(u'\n').toStdString(), "Tran|Nguyen|4417 Cedar Ave|Salem, OR 97301") << code;
  const imports::ImportOutcome other =
      Import("W2", {Row("W2", "400-33-3005", "Lina", "Castellanos", kDover)}, false);
  ASSERT_TRUE(other.imported()) << other.FailureMessage().toStdString();
  EXPECT_EQ(other.counts.errors, 1);
  EXPECT_EQ(other.moved.count, 0);
  EXPECT_EQ(People(), "400-33-3005|Tran|Nguyen|4417 Cedar Ave|Salem");
  EXPECT_EQ(Copies("1099MISC", "400-33-3005").join(u'\n').toStdString(), "Tran|Nguyen|4417 Cedar Ave|Salem, OR 97301");
  EXPECT_EQ(Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr")).join(u'\n').toStdString(),
            "SSN on file for another recipient: Tran Nguyen");
}

// A book that finds a held recipient by his TIN and names, their letter
// case aside, is not meant to rename him: his record keeps his spelling,
// and so does every return of his, the ones the book adds among them,
// whether the book moves him or not, by Add or Overwrite.
TEST_F(HeldChange, ABookFindingHimByNamesInAnotherCaseLeavesHisSpellingOnEveryReturn) {
  struct Case {
    bool append;
    const Address &given;
    const char *street;
  } cases[] = {{true, kDover, "5 Bay Rd|Dover, DE 19901"},
               {true, kSalem, "4417 Cedar Ave|Salem, OR 97301"},
               {false, kSalem, "4417 Cedar Ave|Salem, OR 97301"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.append ? "Add" : "Overwrite") + " to " + c.street);
    for (const char *t : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import("W2", {Row("W2", "622-72-5134", "Ann", "Doe", kDover)}, true).imported());
    ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", "622-72-5134", "Ann", "Doe", kDover)}, true).imported());
    const imports::ImportOutcome out =
        Import("1099MISC", {Row("1099MISC", "622-72-5134", "ANN", "DOE", c.given)}, c.append);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const QString street = L(c.street);
    EXPECT_EQ(People(), "622-72-5134|Ann|Doe|" + street.section(u'|', 0, 0).toStdString() + "|" +
                            street.section(u'|', 1).section(u',', 0, 0).toStdString());
    for (const char *code : {"W2", "1099MISC"})
      for (const QString &copy : Copies(code, "622-72-5134"))
        EXPECT_EQ(copy.toStdString(), (L("Ann|Doe|") + street).toStdString()) << code;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC]")), c.append ? 2 : 1);
  }
}

// So with a new recipient whose rows spell his names in two letter cases:
// the first row makes his record, and both returns carry it.
TEST_F(HeldChange, ANewRecipientsRowsInTwoLetterCasesLeaveOneSpellingOnHisReturns) {
  const imports::ImportOutcome out =
      Import("1099MISC",
             {Row("1099MISC", "622-72-5134", "Ann", "Doe", kDover), Row("1099MISC", "622-72-5134", "ANN", "DOE", kDover)},
             true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(People(), "622-72-5134|Ann|Doe|5 Bay Rd|Dover");
  EXPECT_EQ(Copies("1099MISC", "622-72-5134").join(u'\n').toStdString(),
            "Ann|Doe|5 Bay Rd|Dover, DE 19901\nAnn|Doe|5 Bay Rd|Dover, DE 19901");
}

// A 1098-E book by TIN naming him otherwise ("Ann & Bo", which his W-2
// would refuse too) is another person's row: refused naming him, his
// record and every return of his as they were, and he is not told as
// moved.
TEST_F(HeldChange, ABookByTinNamingHimOtherwiseIsRefusedAndChangesNothingOfHis) {
  ASSERT_TRUE(Import("W2", {Row("W2", "622-72-5134", "Ann", "Doe", kDover)}, false).imported());
  const imports::ImportOutcome out = Import("1098E", {Row("1098E", "622-72-5134", "Ann & Bo", "Doe", kSalem)}, false);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(People(), "622-72-5134|Ann|Doe|5 Bay Rd|Dover");
  EXPECT_EQ(Copies("W2", "622-72-5134").join(u'\n').toStdString(), "Ann|Doe|5 Bay Rd|Dover, DE 19901");
  EXPECT_TRUE(Copies("1098E", "622-72-5134").isEmpty());
  EXPECT_EQ(out.moved.count, 0);
  EXPECT_EQ(out.counts.listed, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr")).join(u'\n').toStdString(),
            "622-72-5134|TIN on file for another recipient: Ann Doe");
}

// A book by TIN leaves a held recipient his names alike where the rows
// are read in memory and from the staging table: one the rows spell in
// capitals, one named as he is, two held under one TIN kept as they are
// (their row refused), and a new one; alone and beside many recipients
// the rows do not name.
TEST_F(HeldChange, AHeldRecipientTakesHisBooksNamesWhereverTheRowsAreRead) {
  const auto run = [&](const QList<QStringList> &second, bool whole, bool beside) {
    for (const char *t : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    EXPECT_TRUE(Import("1099MISC",
                       {Row("1099MISC", "622-72-5134", "Ann", "Doe", kSalem),
                        Row("1099MISC", "400-33-3005", "Bo", "Lee", kSalem),
                        Row("1099MISC", "512-44-1010", "Cy", "Ray", kSalem)},
                       true)
                    .imported());
    {
      const work::FactWriter writer(work::Scope::Arranging);  // a second recipient of one TIN, as a screen keeps one
      Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP) VALUES "
                          "(1, 9, '512-44-1010', 'Cyrus', 'Ray', '4417 Cedar Ave', 'Salem', 'OR', '97301')"));
      // Many the rows do not name.
      for (int i = 0; beside && i < 20; ++i)
        Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME) VALUES (1, ?, ?, 'Eve', 'Ort')"),
             {20 + i, QStringLiteral("800-10-%1").arg(1000 + i)});
    }
    std::optional<imports::WholeStagingScope> staged;
    if (whole) staged.emplace();
    const imports::ImportOutcome out = Import("W2", second, false);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    std::string all = People() + "\n";
    for (const QString &line : Column(QStringLiteral("SELECT SSN || '|' || NAMELIST FROM PERSON ORDER BY SSN, PersID")))
      all += line.simplified().toStdString() + "\n";
    return all;
  };
  const QStringList annie = Row("W2", "622-72-5134", "ANN", "DOE", kSalem), bo = Row("W2", "400-33-3005", "Bo", "Lee", kSalem),
                    cyril = Row("W2", "512-44-1010", "Cyril", "Ray", kSalem), di = Row("W2", "733-10-2020", "Di", "Fox", kSalem);
  const std::string people = "400-33-3005|Bo|Lee|4417 Cedar Ave|Salem\n"
                             "512-44-1010|Cy|Ray|4417 Cedar Ave|Salem\n"
                             "512-44-1010|Cyrus|Ray|4417 Cedar Ave|Salem\n"
                             "622-72-5134|Ann|Doe|4417 Cedar Ave|Salem\n"
                             "733-10-2020|Di|Fox|4417 Cedar Ave|Salem\n";
  const QList<QStringList> rows = {annie, bo, cyril, di};
  for (const bool beside : {false, true}) {
    SCOPED_TRACE(beside ? "beside many" : "alone");
    const std::string whole = run(rows, true, beside);
    EXPECT_EQ(whole.substr(0, people.size()), people);
    EXPECT_NE(whole.find("622-72-5134|622-72-5134 Doe, Ann"), std::string::npos) << whole;
    EXPECT_EQ(run(rows, false, beside), whole);
  }
}

// A book that finds him by TIN leaves a held one his own spelling,
// whatever letter case its rows spell him in, first or later (his street
// is his TIN's first row's).
TEST_F(HeldChange, AHeldRecipientKeepsHisSpellingWhateverHisTinsRowsSpell) {
  struct Case {
    const char *what;
    QList<QStringList> rows;
    const char *people;
  } cases[] = {
      {"first row in capitals, the same street after",
       {Row("W2", "622-72-5134", "ANN", "DOE", kSalem), Row("W2", "622-72-5134", "Ann", "Doe", kSalem)},
       "622-72-5134|Ann|Doe|4417 Cedar Ave|Salem"},
      {"first row in capitals, another street after",
       {Row("W2", "622-72-5134", "ANN", "DOE", kSalem), Row("W2", "622-72-5134", "Ann", "Doe", kDover)},
       "622-72-5134|Ann|Doe|4417 Cedar Ave|Salem"},
      {"every row as he is",
       {Row("W2", "622-72-5134", "Ann", "Doe", kSalem), Row("W2", "622-72-5134", "Ann", "Doe", kSalem)},
       "622-72-5134|Ann|Doe|4417 Cedar Ave|Salem"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const char *t : {"W2", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import("W2", {Row("W2", "622-72-5134", "Ann", "Doe", kSalem)}, false).imported());
    for (const bool append : {true, false}) {
      SCOPED_TRACE(append ? "added" : "overwritten");
      const imports::ImportOutcome out = Import("W2", c.rows, append);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(People(), c.people);
      {
        const work::FactWriter writer(work::Scope::Arranging);  // his own spelling again for the next road
        Exec(QStringLiteral("UPDATE PERSON SET FNAME = 'Ann', LNAME = 'Doe'"));
      }
    }
  }
}

// One the rows do not name is not carried into his returns, though the
// post tidies his country columns (a missing code made empty): his W-2
// keeps what it holds.
TEST_F(HeldChange, OneTheRowsDoNotNameKeepsHisReturnsAsTheyAre) {
  ASSERT_TRUE(Import("W2", {Row("W2", "622-72-5134", "Ann", "Doe", kDover), Row("W2", "400-33-3005", "Bo", "Lee", kDover)},
                     false)
                  .imported());
  {
    const work::FactWriter writer(work::Scope::Arranging);  // a file of an older road: no country code, his W-2 at another street
    Exec(QStringLiteral("UPDATE PERSON SET COUNTRYCODE = NULL WHERE SSN = '400-33-3005'"));
    Exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '7 Old St' WHERE EE_SSN = '400-33-3005'"));
  }
  const imports::ImportOutcome out = Import("1098E", {Row("1098E", "622-72-5134", "Ann", "Doe", kSalem)}, false);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.moved.count, 1);
  EXPECT_EQ(Copies("W2", "622-72-5134").join(u'\n').toStdString(), "Ann|Doe|4417 Cedar Ave|Salem, OR 97301");
  EXPECT_EQ(Copies("W2", "400-33-3005").join(u'\n').toStdString(), "Bo|Lee|7 Old St|Dover, DE 19901");
}

// A held recipient whose TIN's rows give him two addresses takes his
// TIN's first row's, whichever of them he holds: his record, the moved
// count and every W-2 of his say the same.
TEST_F(HeldChange, ATinsRowsOfTwoAddressesLeaveTheHeldOneAtTheFirst) {
  struct Case {
    const char *first;
    const Address &held, &earlier, &later;
    int moved;
    const char *earlierMiddle = "";  // the earlier row his own combination by it
  } cases[] = {{"W2", kDover, kDover, kSalem, 0}, {"W2", kDover, kSalem, kDover, 1},
               {"1099MISC", kDover, kSalem, kDover, 1}, {"W2", kSalem, kDover, kDover, 1},
               {"W2", kDover, kSalem, kDover, 1, "Q"}, {"W2", kDover, kDover, kSalem, 0, "Q"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " held in " + c.held.city + ", rows " + c.earlier.city + " " + c.earlierMiddle +
                 " then " + c.later.city);
    for (const char *t : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import(c.first, {Row(c.first, "622-72-5134", "Ann", "Doe", c.held)}, true).imported());
    QStringList earlier = Row("W2", "622-72-5134", "Ann", "Doe", c.earlier);
    *CellOf(*Type("W2").module(), earlier, Type("W2").module()->middle) = L(c.earlierMiddle);
    const imports::ImportOutcome out = Import("W2", {earlier, Row("W2", "622-72-5134", "Ann", "Doe", c.later)}, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(People(), "622-72-5134|Ann|Doe|" + std::string(c.earlier.street) + '|' + c.earlier.city);
    EXPECT_EQ(out.moved.count, c.moved);
    for (const QString &copy : Copies("W2", "622-72-5134"))
      EXPECT_TRUE(copy.startsWith(L("Ann|Doe|") + L(c.earlier.street) + u'|' + L(c.earlier.city))) << copy.toStdString();
  }
}

// Many moved at once are saved a piece at a time: taken two to a piece,
// four moved (and one named otherwise, "Ann & Bo", in the middle, whose
// row is refused) leave the file as one piece of them all does, and no
// more than a piece's records are held at once; so too where the book's rows
// go to the file a block at a time and are read back while they post.
TEST_F(HeldChange, ManyMovedAreSavedAPieceAtATimeAsAllAtOnce) {
  const char *const tins[] = {"622-72-5131", "622-72-5132", "622-72-5133", "622-72-5134", "622-72-5135"};
  struct Left {
    std::string people, w2s, books, listed;
    qint64 moved = 0, kept = 0;
  };
  const auto run = [&](std::size_t piece, bool spilled) {
    for (const char *t : {"W2", "[1098E]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    QList<QStringList> w2s, books;
    for (const char *tin : tins) {
      w2s << Row("W2", tin, "Ann", "Doe", kDover);
      books << Row("1098E", tin, tin == tins[2] ? "Ann & Bo" : "Ann", "Doe", kSalem);
    }
    EXPECT_TRUE(Import("W2", w2s, false).imported());
    const payees::PiecesScope pieces(piece);
    std::optional<imports::HeldRoomScope> room;
    if (spilled) room.emplace(imports::HeldRoom{0, 256});
    const imports::ImportOutcome out = Import("1098E", books, false);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    Left left{People(), {}, {}, {}, out.moved.count, out.counts.listed};
    for (const char *tin : tins) {
      left.w2s += Copies("W2", tin).join(u'\n').toStdString() + '\n';
      left.books += Copies("1098E", tin).join(u'\n').toStdString() + '\n';
    }
    left.listed = Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr ORDER BY rowid")).join(u'\n').toStdString();
    EXPECT_EQ(payees::MostRecordsHeld(), std::min<std::size_t>(piece, 4));
    return left;
  };
  const Left whole = run(100, false), pieces = run(2, false), spilled = run(2, true);
  EXPECT_EQ(whole.moved, 4);
  EXPECT_EQ(whole.kept, 1);
  EXPECT_NE(whole.w2s.find("Ann|Doe|5 Bay Rd|Dover, DE 19901"), std::string::npos);
  EXPECT_NE(whole.w2s.find("Ann|Doe|4417 Cedar Ave|Salem, OR 97301"), std::string::npos);
  EXPECT_EQ(pieces.people, whole.people);
  EXPECT_EQ(pieces.w2s, whole.w2s);
  EXPECT_EQ(pieces.books, whole.books);
  EXPECT_EQ(pieces.listed, whole.listed);
  EXPECT_EQ(pieces.moved, whole.moved);
  EXPECT_EQ(pieces.kept, whole.kept);
  EXPECT_EQ(spilled.people, whole.people);
  EXPECT_EQ(spilled.w2s, whole.w2s);
  EXPECT_EQ(spilled.books, whole.books);
  EXPECT_EQ(spilled.listed, whole.listed);
}

// A book that finds recipients by their names gives its returns their
// records' names, whatever letter case its rows spell them in, where it
// moves some held ones a piece at a time as where it moves them all at
// once: those before the first moved, between the pieces and after the
// last alike.
TEST_F(HeldChange, ABookByNamesGivesItsReturnsTheirRecordsNamesPieceByPieceAsAtOnce) {
  const char *const tins[] = {"622-72-5131", "622-72-5132", "622-72-5133", "622-72-5134",
                              "622-72-5135", "622-72-5136", "622-72-5137"};
  const auto moves = [&](const char *tin) { return tin == tins[1] || tin == tins[4]; };
  const auto shouted = [&](const char *tin) { return tin != tins[2] && tin != tins[5]; };
  struct Left {
    std::string people, w2s, books;
    qint64 moved = 0;
  };
  const auto run = [&](std::size_t piece, bool spilled = false) {
    for (const char *t : {"W2", "[1099MISC]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    QList<QStringList> w2s, books;
    for (const char *tin : tins) {
      w2s << Row("W2", tin, "Ann", "Doe", kDover);
      books << Row("1099MISC", tin, shouted(tin) ? "ANN" : "Ann", shouted(tin) ? "DOE" : "Doe", moves(tin) ? kSalem : kDover);
    }
    EXPECT_TRUE(Import("W2", w2s, false).imported());
    const payees::PiecesScope pieces(piece);
    std::optional<imports::HeldRoomScope> room;
    if (spilled) room.emplace(imports::HeldRoom{0, 256});
    const imports::ImportOutcome out = Import("1099MISC", books, false);
    EXPECT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    Left left{People(), {}, {}, out.moved.count};
    for (const char *tin : tins) {
      left.w2s += Copies("W2", tin).join(u'\n').toStdString() + '\n';
      left.books += Copies("1099MISC", tin).join(u'\n').toStdString() + '\n';
    }
    return left;
  };
  const Left whole = run(100), pieces = run(1), spilled = run(1, true);
  EXPECT_EQ(whole.moved, 2);
  EXPECT_EQ(whole.books, "Ann|Doe|5 Bay Rd|Dover, DE 19901\nAnn|Doe|4417 Cedar Ave|Salem, OR 97301\n"
                         "Ann|Doe|5 Bay Rd|Dover, DE 19901\nAnn|Doe|5 Bay Rd|Dover, DE 19901\n"
                         "Ann|Doe|4417 Cedar Ave|Salem, OR 97301\nAnn|Doe|5 Bay Rd|Dover, DE 19901\n"
                         "Ann|Doe|5 Bay Rd|Dover, DE 19901\n");
  EXPECT_EQ(pieces.people, whole.people);
  EXPECT_EQ(pieces.w2s, whole.w2s);
  EXPECT_EQ(pieces.books, whole.books);
  EXPECT_EQ(pieces.moved, whole.moved);
  EXPECT_EQ(spilled.people, whole.people);
  EXPECT_EQ(spilled.w2s, whole.w2s);
  EXPECT_EQ(spilled.books, whole.books);
  EXPECT_EQ(spilled.moved, whole.moved);
}

// A book by names over held recipients gives each return it writes his
// record's names, byte for byte, whatever the rows spell: letters, a
// middle name the record holds and the row leaves out, a row naming him a
// second time in capitals, a TIN of letters (looked up otherwise), his TIN
// under another name, a business (on the second name line); by Add, by
// Overwrite and over a payer holding none.
TEST_F(HeldChange, ABookByNamesOverHeldRecipientsLeavesEachReturnHisRecordsNames) {
  struct Name {
    const char *first, *middle, *last;
  };
  struct Case {
    const char *what;
    const char *held;  // the book of his held record (nullptr: none)
    const char *tin;
    Name was;
    std::vector<Name> rows;  // the 1099-MISC book's rows naming him
    const char *person, *returns;  // the records' names; the book's returns'
  } cases[] = {
      {"named alike", "W2", "622-72-5134", {"Ann", "Q", "Doe"}, {{"Ann", "Q", "Doe"}}, "'Ann'|'Q'|'Doe'|''",
       "'Ann'|'Q'|'Doe'|''"},
      {"in capitals", "W2", "622-72-5134", {"Ann", "Q", "Doe"}, {{"ANN", "Q", "DOE"}}, "'Ann'|'Q'|'Doe'|''",
       "'Ann'|'Q'|'Doe'|''"},
      {"no middle name", "W2", "622-72-5134", {"Ann", "Q", "Doe"}, {{"Ann", "", "Doe"}}, "'Ann'|'Q'|'Doe'|''",
       "'Ann'|'Q'|'Doe'|''"},
      {"twice, the second in capitals", "W2", "622-72-5134", {"Ann", "Q", "Doe"},
       {{"Ann", "Q", "Doe"}, {"ANN", "Q", "DOE"}}, "'Ann'|'Q'|'Doe'|''", "'Ann'|'Q'|'Doe'|''\n'Ann'|'Q'|'Doe'|''"},
      {"new, twice, the second in capitals", nullptr, "622-72-5134", {}, {{"Ann", "Q", "Doe"}, {"ANN", "Q", "DOE"}},
       "'Ann'|'Q'|'Doe'|''", "'Ann'|'Q'|'Doe'|''\n'Ann'|'Q'|'Doe'|''"},
      {"applied for, in capitals", "1099MISC", "APPLIED FOR", {"Ann", "Q", "Doe"}, {{"ANN", "Q", "DOE"}},
       "'Ann'|'Q'|'Doe'|''", "'Ann'|'Q'|'Doe'|''"},
      {"his TIN under another name", "W2", "622-72-5134", {"Ann", "Q", "Doe"}, {{"Ann", "Q", "Roe"}},
       "'Ann'|'Q'|'Doe'|''\n'Ann'|'Q'|'Roe'|''", "'Ann'|'Q'|'Roe'|''"},
      {"a business", "1099MISC", "98-7654307", {"", "", "Gray Co"}, {{"", "", "Gray Co"}}, "''|''|'Gray Co'|''",
       "''|''|''|'Gray Co'"},
  };
  const formtable::Entry &e = *formtable::Find(L("1099MISC"));
  const QString p = e.shape.payee;
  const auto names = [](const QString &table, const QStringList &columns) {
    QStringList quoted;
    for (const QString &c : columns) quoted << QStringLiteral("quote(%1)").arg(c);
    const QString text = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid");
    return Column(text.arg(quoted.join(QStringLiteral(" || '|' || ")), table)).join(u'\n').toStdString();
  };
  const auto row = [&](const char *code, const char *tin, const Name &n) {
    const imports::ModuleDef &m = *Type(code).module();
    QStringList r = Row(code, tin, n.first, n.last, kDover);
    if (QString *cell = CellOf(m, r, m.middle)) *cell = L(n.middle);
    return r;
  };
  for (const Case &c : cases)
    for (const bool append : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (append ? ", Add" : ", Overwrite"));
      for (const char *t : {"W2", "[1099MISC]", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
      if (c.held) {
        ASSERT_TRUE(Import(c.held, {row(c.held, c.tin, c.was)}, true).imported());
      }
      QList<QStringList> book;
      for (const Name &n : c.rows) book << row("1099MISC", c.tin, n);
      const imports::ImportOutcome out = Import("1099MISC", book, append);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(names(L("PERSON"), {L("FNAME"), L("MNAME"), L("LNAME"), L("NAME2")}), c.person);
      std::string returns = names(L("[1099MISC]"), {p + L("FNAME"), p + L("MName"), p + L("LNAME"), p + L("Name2")});
      // An Add keeps the earlier 1099-MISC: the book's returns are the last.
      if (c.held && std::string(c.held) == "1099MISC" && append) returns = returns.substr(returns.find('\n') + 1);
      EXPECT_EQ(returns, c.returns);
    }
}

// So piece by piece where only some of them are spelled otherwise: the one
// between two moved ones, first of the second piece's part, too.
TEST_F(HeldChange, ABookByNamesSpellingSomeOtherwiseGivesThoseTheirRecordsNamesPieceByPiece) {
  const char *const tins[] = {"622-72-5131", "622-72-5132", "622-72-5133"};
  QList<QStringList> w2s, books;
  for (const char *tin : tins) w2s << Row("W2", tin, "Ann", "Doe", kDover);
  books << Row("1099MISC", tins[0], "Ann", "Doe", kSalem) << Row("1099MISC", tins[1], "ANN", "DOE", kDover)
        << Row("1099MISC", tins[2], "Ann", "Doe", kSalem);
  ASSERT_TRUE(Import("W2", w2s, false).imported());
  const payees::PiecesScope pieces(1);
  const imports::ImportOutcome out = Import("1099MISC", books, false);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.moved.count, 2);
  for (const char *tin : tins)
    for (const QString &copy : Copies("1099MISC", tin))
      EXPECT_TRUE(copy.startsWith(L("Ann|Doe|"))) << tin << ": " << copy.toStdString();
}

}  // namespace

// A held employee whose row moves him and leaves blank the second street
// line his record keeps gives the W-2 just imported for him that line, in
// whichever piece of the held ones he comes, after a piece where no one
// kept a fact (whose W-2s just imported are all left as imported): by Add
// and by Overwrite.
TEST_F(HeldChange, OneWhoKeptAFactHisRowLeftBlankGivesHisNewW2ItAfterAPieceWhereNoOneDid) {
  const auto row = [&](const char *tin, const char *first, const char *street2, const Address &a) {
    QStringList r = Row("W2", tin, first, "Doe", a);
    *CellOf(*Type("W2").module(), r, Type("W2").module()->street2) = L(street2);
    return r;
  };
  for (const bool append : {true, false})
    for (const std::size_t piece : {std::size_t(100), std::size_t(1)}) {
      SCOPED_TRACE(std::string(append ? "Add" : "Overwrite") + ", pieces of " + std::to_string(piece));
      for (const char *t : {"W2", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
      ASSERT_TRUE(
          Import("W2", {row("622-72-5131", "Ann", "", kDover), row("622-72-5132", "Bo", "Apt 9", kDover)}, false)
              .imported());
      const payees::PiecesScope pieces(piece);
      const imports::ImportOutcome out =
          Import("W2", {row("622-72-5131", "Ann", "", kSalem), row("622-72-5132", "Bo", "", kSalem)}, append);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.moved.count, 2);
      EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || '|' || EE_ADDR1 || '|' || COALESCE(EE_ADDR2, '') FROM W2 "
                                      "ORDER BY rowid"))
                    .join(u'\n')
                    .toStdString(),
                append ? "Ann|4417 Cedar Ave|\nBo|4417 Cedar Ave|Apt 9\nAnn|4417 Cedar Ave|\nBo|4417 Cedar Ave|Apt 9"
                       : "Ann|4417 Cedar Ave|\nBo|4417 Cedar Ave|Apt 9");
    }
}

// A held one whose only change is the country tidied is followed where a
// row names him, and his returns take his record; one the rows do not name
// keeps his returns as they are: alike taken a piece at a time (each piece
// one recipient: the tidied ones before, between and after the moved one)
// and all at once, by Add and by Overwrite.
TEST_F(HeldChange, OneWhoseCountryAloneIsTidiedIsFollowedWhereARowNamesHimInEveryPiece) {
  const char *const tins[] = {"622-72-5131", "622-72-5132", "622-72-5133", "622-72-5134", "622-72-5135"};
  for (const bool append : {false, true})
    for (const std::size_t piece : {std::size_t(100), std::size_t(1)}) {
      SCOPED_TRACE(std::string(append ? "Add" : "Overwrite") + ", pieces of " + std::to_string(piece));
      for (const char *t : {"W2", "[1098E]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
      QList<QStringList> w2s;
      for (const char *tin : tins) w2s << Row("W2", tin, "Ann", "Doe", kDover);
      ASSERT_TRUE(Import("W2", w2s, false).imported());
      {
        const work::FactWriter writer(work::Scope::Arranging);  // an older road's file: no country code, the W-2s at another street
        Exec(QStringLiteral("UPDATE PERSON SET COUNTRYCODE = NULL WHERE SSN <> '622-72-5133'"));
        Exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '7 Old St'"));
      }
      // The first, the fourth and the fifth named as they are held; the
      // third moved; the second not named.
      const QList<QStringList> books = {Row("1098E", tins[0], "Ann", "Doe", kDover),
                                        Row("1098E", tins[2], "Ann", "Doe", kSalem),
                                        Row("1098E", tins[3], "Ann", "Doe", kDover),
                                        Row("1098E", tins[4], "Ann", "Doe", kDover)};
      const payees::PiecesScope pieces(piece);
      const imports::ImportOutcome out = Import("1098E", books, append);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      EXPECT_EQ(out.moved.count, 1);
      QStringList w2Streets;
      for (const char *tin : tins) w2Streets << Copies("W2", tin);
      EXPECT_EQ(w2Streets.join(u'\n').toStdString(),
                "Ann|Doe|5 Bay Rd|Dover, DE 19901\n"
                "Ann|Doe|7 Old St|Dover, DE 19901\n"
                "Ann|Doe|4417 Cedar Ave|Salem, OR 97301\n"
                "Ann|Doe|5 Bay Rd|Dover, DE 19901\n"
                "Ann|Doe|5 Bay Rd|Dover, DE 19901");
      EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE COUNTRYCODE IS NULL")).join(u',').toStdString(),
                "0");
    }
}

// A refused row naming a held recipient at another address, under other
// names, changes nothing of his, on either road (another type, the same
// type added again or overwritten); a row of the same book that passes
// moves the other one, whom the words alone name.
TEST_F(HeldChange, ARefusedRowLeavesTheHeldRecipientItNamesAsHeWas) {
  struct Case {
    const char *first, *second;
    bool append;
  } cases[] = {{"W2", "1099MISC", true}, {"W2", "W2", true}, {"W2", "W2", false}, {"1099MISC", "W2", true},
               {"1099MISC", "1099MISC", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + (c.append ? ", added" : ", overwritten"));
    for (const char *t : {"W2", "[1099MISC]", "PERSON", "TempPayeeErr"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import(c.first, {Row(c.first, "622-72-5134", "Ann", "Doe", kDover),
                                 Row(c.first, "622-72-5135", "Bo", "Roe", kDover)},
                       true)
                    .imported());
    const QStringList held = Copies(c.first, "622-72-5134");
    // Her row moves her and renames her, and is refused for its first amount.
    QStringList bad = Row(c.second, "622-72-5134", "Annie", "Doe", kSalem);
    const imports::ModuleDef &m = *Type(c.second).module();
    QString *amount = nullptr;
    for (const formtable::Box &b : formtable::Find(L(c.second))->boxes)
      if (!amount && b.kind == formtable::Kind::Amount && !b.importTitle.isEmpty()) amount = CellOf(m, bad, b.importTitle);
    ASSERT_NE(amount, nullptr);
    *amount = L("ten");
    const imports::ImportOutcome out = Import(c.second, {bad, Row(c.second, "622-72-5135", "Bo", "Roe", kSalem)}, c.append);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(People(), "622-72-5134|Ann|Doe|5 Bay Rd|Dover\n622-72-5135|Bo|Roe|4417 Cedar Ave|Salem");
    // Her returns but those an Overwrite of their type deletes stay as they were.
    const bool sameType = QLatin1String(c.first) == QLatin1String(c.second);
    if (c.append || !sameType) {
      EXPECT_EQ(Copies(c.first, "622-72-5134"), held);
    }
    if (!sameType) {
      EXPECT_TRUE(Copies(c.second, "622-72-5134").isEmpty());
    }
    EXPECT_EQ(out.moved.count, 1);
    EXPECT_EQ(out.MovedMessage().toStdString(),
              "1 recipient already on file took a new address from this import: Bo Roe. The recipient's record and all "
              "the recipient's returns have it.");
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM TempPayeeErr")), QStringList{L("622-72-5134")});
  }
}

// A W-2 book finds a held employee by his TIN and leaves each W-2 it adds
// his record's names, however the rows spell him: a row of his names in
// capitals, one without the middle initial or suffix his record holds,
// one giving those his record lacks, one leaving out the second street
// line his record keeps (which his added W-2 shows too, and which moves
// him nowhere), his TIN twice, the second row in capitals or at another
// street; beside another employee named exactly as his record.
TEST_F(HeldChange, ABookByTinOverHeldEmployeesLeavesEachW2HisRecordsNames) {
  struct Name {
    const char *first, *middle, *last, *suffix, *street2;
  };
  struct Case {
    const char *what;
    Name was;
    std::vector<std::pair<Name, const Address *>> rows;  // his rows in the second book
    const char *person;  // his record's names and second street line after it
  } cases[] = {
      {"named alike", {"Ann", "Q", "Doe", "JR", "Apt 4"}, {{{"Ann", "Q", "Doe", "JR", "Apt 4"}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"in capitals", {"Ann", "Q", "Doe", "JR", "Apt 4"}, {{{"ANN", "Q", "DOE", "JR", "Apt 4"}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"no middle initial", {"Ann", "Q", "Doe", "JR", "Apt 4"}, {{{"Ann", "", "Doe", "JR", "Apt 4"}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"a middle initial he lacks", {"Ann", "", "Doe", "", ""}, {{{"Ann", "Q", "Doe", "", ""}, &kSalem}},
       "'Ann'|''|'Doe'|''|''"},
      {"no suffix", {"Ann", "Q", "Doe", "JR", "Apt 4"}, {{{"Ann", "Q", "Doe", "", "Apt 4"}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"a suffix he lacks", {"Ann", "Q", "Doe", "", ""}, {{{"Ann", "Q", "Doe", "JR", ""}, &kSalem}},
       "'Ann'|'Q'|'Doe'|''|''"},
      {"no second street line", {"Ann", "Q", "Doe", "JR", "Apt 4"}, {{{"Ann", "Q", "Doe", "JR", ""}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"twice, the second in capitals", {"Ann", "Q", "Doe", "JR", "Apt 4"},
       {{{"Ann", "Q", "Doe", "JR", "Apt 4"}, &kSalem}, {{"ANN", "Q", "DOE", "JR", "Apt 4"}, &kSalem}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
      {"twice, the second at another street", {"Ann", "Q", "Doe", "JR", "Apt 4"},
       {{{"Ann", "Q", "Doe", "JR", "Apt 4"}, &kSalem}, {{"Ann", "Q", "Doe", "JR", "Apt 4"}, &kDover}},
       "'Ann'|'Q'|'Doe'|'JR'|'Apt 4'"},
  };
  const auto row = [&](const char *tin, const Name &n, const Address &a) {
    const imports::ModuleDef &m = *Type("W2").module();
    QStringList r = Row("W2", tin, n.first, n.last, a);
    *CellOf(m, r, m.middle) = L(n.middle);
    *CellOf(m, r, m.suffix) = L(n.suffix);
    *CellOf(m, r, m.street2) = L(n.street2);
    return r;
  };
  const Name bo{"Bo", "", "Lee", "", ""};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const char *t : {"W2", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import("W2", {row("622-72-5134", c.was, kSalem), row("400-33-3005", bo, kSalem)}, false).imported());
    QList<QStringList> book{row("400-33-3005", bo, kSalem)};
    for (const auto &[n, a] : c.rows) book << row("622-72-5134", n, *a);
    const imports::ImportOutcome out = Import("W2", book, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT quote(FNAME) || '|' || quote(MNAME) || '|' || quote(LNAME) || '|' || "
                                    "quote(SUFFIX) || '|' || quote(ADDRESS2) FROM PERSON WHERE SSN = '622-72-5134'"))
                  .join(u'\n')
                  .toStdString(),
              c.person);
    // Every W-2, the earlier and the added, names its employee as his
    // record does, at his second street line; none of them moved.
    EXPECT_EQ(Column(QStringLiteral("SELECT p.SSN || ': ' || quote(r.EE_FNAME) || '|' || quote(r.EE_MNAME) || '|' || "
                                    "quote(r.EE_LNAME) || '|' || quote(r.EE_SUFFIX) || '|' || quote(r.EE_ADDR2) FROM W2 r "
                                    "JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID WHERE "
                                    "r.EE_FNAME IS NOT p.FNAME OR COALESCE(r.EE_MNAME, '') IS NOT COALESCE(p.MNAME, '') "
                                    "OR r.EE_LNAME IS NOT p.LNAME OR COALESCE(r.EE_SUFFIX, '') IS NOT "
                                    "COALESCE(p.SUFFIX, '') OR COALESCE(r.EE_ADDR2, '') IS NOT COALESCE(p.ADDRESS2, '') "
                                    "ORDER BY r.rowid"))
                  .join(u'\n')
                  .toStdString(),
              "");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), qint64(3 + c.rows.size()));
    EXPECT_EQ(out.moved.count, 0) << out.MovedMessage().toStdString();
  }
}

// A W-2 book added again over the same employees, each as his record
// holds him but one, who differs in a single value the import compares
// with his record: that one takes it (moving, with every W-2 of his, where
// it is his address's), and no one else changes. Blanks about a value are
// trimmed, so they change nothing.
TEST_F(HeldChange, ABookAddedAgainChangesOnlyTheOneWhoDiffersInOneValue) {
  const imports::ModuleDef &m = *Type("W2").module();
  struct Case {
    const char *what;
    QString column;  // the staged column his row differs in ("" none)
    const char *value;
    const char *person;  // his record after: names, then address
    int moved;
  } cases[] = {
      {"the same", {}, "", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|OR|97301", 0},
      {"another street", m.street1, "9 Elm St", "Ann|Q|Doe|JR|9 Elm St||Salem|OR|97301", 1},
      {"a second street line", m.street2, "Apt 4", "Ann|Q|Doe|JR|4417 Cedar Ave|Apt 4|Salem|OR|97301", 1},
      {"another city", m.city, "Bend", "Ann|Q|Doe|JR|4417 Cedar Ave||Bend|OR|97301", 1},
      {"another state", m.state, "WA", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|WA|97301", 1},
      {"another ZIP", m.zip, "97302", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|OR|97302", 1},
      {"blanks about his ZIP", m.zip, " 97301 ", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|OR|97301", 0},
      // His record keeps his names; his W-2s are named as it names him.
      {"no middle initial", m.middle, "", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|OR|97301", 0},
      {"no suffix", m.suffix, "", "Ann|Q|Doe|JR|4417 Cedar Ave||Salem|OR|97301", 0},
  };
  const auto row = [&](const char *tin, const char *first, const char *middle, const char *last, const char *suffix) {
    QStringList r = Row("W2", tin, first, last, kSalem);
    *CellOf(m, r, m.middle) = L(middle);
    *CellOf(m, r, m.suffix) = L(suffix);
    return r;
  };
  const QList<QStringList> others{row("400-33-3005", "Bo", "", "Lee", ""), row("400-33-3006", "Cy", "", "Ray", "")};
  const auto person = [](const char *tin) {
    return Column(QStringLiteral("SELECT FNAME || '|' || MNAME || '|' || LNAME || '|' || SUFFIX || '|' || ADDRESS1 || "
                                 "'|' || ADDRESS2 || '|' || CITY || '|' || STATE || '|' || ZIP FROM PERSON WHERE SSN = ?"),
                  {L(tin)})
        .join(u'\n')
        .toStdString();
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const char *t : {"W2", "PERSON"}) Exec(QStringLiteral("DELETE FROM %1").arg(L(t)));
    ASSERT_TRUE(Import("W2", QList<QStringList>{row("622-72-5134", "Ann", "Q", "Doe", "JR")} + others, false).imported());
    QStringList his = row("622-72-5134", "Ann", "Q", "Doe", "JR");
    if (!c.column.isEmpty()) *CellOf(m, his, c.column) = L(c.value);
    const imports::ImportOutcome out = Import("W2", QList<QStringList>{his} + others, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.errors, 0);
    EXPECT_EQ(person("622-72-5134"), c.person);
    EXPECT_EQ(person("400-33-3005"), "Bo||Lee||4417 Cedar Ave||Salem|OR|97301");
    EXPECT_EQ(person("400-33-3006"), "Cy||Ray||4417 Cedar Ave||Salem|OR|97301");
    EXPECT_EQ(out.moved.count, c.moved) << out.MovedMessage().toStdString();
    // Each W-2, the earlier and the added, names and addresses its
    // employee as his record does.
    EXPECT_EQ(Column(QStringLiteral("SELECT p.SSN FROM W2 r JOIN PERSON p ON p.CompanyID = r.COMPFEDID AND p.PersID = "
                                    "r.PERSID WHERE r.EE_FNAME IS NOT p.FNAME OR COALESCE(r.EE_MNAME, '') IS NOT "
                                    "COALESCE(p.MNAME, '') OR r.EE_LNAME IS NOT p.LNAME OR COALESCE(r.EE_SUFFIX, '') IS "
                                    "NOT COALESCE(p.SUFFIX, '') OR COALESCE(r.EE_ADDR1, '') IS NOT COALESCE(p.ADDRESS1, "
                                    "'') OR COALESCE(r.EE_ADDR2, '') IS NOT COALESCE(p.ADDRESS2, '') ORDER BY r.rowid"))
                  .join(u'\n')
                  .toStdString(),
              "");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 6);
  }
}

// What the walk of the payer's recipients proved is let go at the first
// write of a recipient after it, and taken once.
TEST_F(HeldChange, AProofOfHeldRecipientsLastsTillARecipientIsWritten) {
  ASSERT_TRUE(Import("W2", {Row("W2", "622-72-5134", "Ann", "Doe", kSalem)}, false).imported());
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write ? "a recipient written" : "none written");
    imports::HeldProof proof;
    proof.Prove(1, 1, false);
    const imports::HeldProof::Scope scope(proof);
    Exec(QStringLiteral("UPDATE W2 SET EE_FNAME = EE_FNAME"));
    if (write) Exec(QStringLiteral("UPDATE PERSON SET CITY = CITY"));
    const imports::HeldProof *taken = imports::HeldProof::Take();
    EXPECT_EQ(taken != nullptr, !write);
    if (taken) {
      EXPECT_TRUE(taken->Proven(1));
    }
    // Taken, it is watched no more.
    Exec(QStringLiteral("UPDATE PERSON SET CITY = CITY"));
    EXPECT_EQ(imports::HeldProof::Take() != nullptr, !write);
  }
  EXPECT_EQ(imports::HeldProof::Take(), nullptr);
}
