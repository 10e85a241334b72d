// The recipients-list import: its TIN rules, what it posts, overwrite and
// add, and a failure that changes nothing.
#include <gtest/gtest.h>

#include "import/cleanup.h"
#include "import/importtypes.h"
#include "import/poststeps.h"
#include "import/recipients.h"
#include "work/records.h"
#include "importfixture.h"
#include "twinbooks.h"
#include "sheetrows.h"

namespace {

using imports::ImportOutcome;

class RecipientsImport : public ImportFixture {
 protected:
  // A recipients-list row: TIN, first, last, second name line.
  static QStringList Row(const QString &tin, const QString &first, const QString &last, const QString &name2 = {},
                         const QString &phone = {}) {
    QStringList r(16);
    r[0] = tin;
    r[1] = first;
    r[3] = last;
    r[5] = name2;
    r[6] = QStringLiteral("1 Elm St");
    r[8] = QStringLiteral("Aurora");
    r[9] = QStringLiteral("IL");
    r[10] = QStringLiteral("60505");
    r[14] = phone;
    return r;
  }
  ImportOutcome Import(const QList<QStringList> &rows, bool append = false) {
    return imports::ImportRecipientRows(Payer(), append, sheetrows::Of(rows), {});
  }
};

TEST_F(RecipientsImport, TinRulesRefuseWithTheirMessages) {
  struct Case {
    const char *tin;
    const char *stored;   // the TIN posted, or null when refused
    const char *message;  // the error list's note when refused
  } cases[] = {
      {"123/45/6788", "123-45-6788", nullptr},
      {"123456788", nullptr, "TIN not in proper format"},
      {"1234567890", nullptr, "TIN not in proper format"},
      {"12-345678", nullptr, "Incorrect TIN"},
      {"123-45-67880", nullptr, "Incorrect TIN"},
      {"123-45-678", nullptr, "TIN not in proper format"},
      {"00-1234567", nullptr, "Invalid TIN"},
      {"12-3456789", "12-3456789", nullptr},
      {"", "APPLIED FOR", nullptr},
      {"N/A", "APPLIED FOR", nullptr},
      {"234 56 7890", "234-56-7890", nullptr},  // blanks between the groups are separators
  };
  QList<QStringList> rows;
  int i = 0;
  for (const Case &c : cases) rows << Row(QString::fromLatin1(c.tin), QStringLiteral("F%1").arg(i++), QStringLiteral("Last"));
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  for (const Case &c : cases) {
    const QString tin = QString(QString::fromLatin1(c.tin)).replace(u'/', u'-');
    if (c.stored) {
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?"),
                      {QString::fromLatin1(c.stored)}),
                QString::fromLatin1(c.stored) == QLatin1String("APPLIED FOR") ? 2 : 1)
          << c.tin;
    } else {
      EXPECT_EQ(Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND SSN = ? AND FILETYPE = "
                                    "'Recipients List'"),
                     {tin}),
                QString::fromLatin1(c.message))
          << c.tin;
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE SSN = ?"), {tin}), 0) << c.tin;
    }
  }
  EXPECT_EQ(out.counts.original, 11);
  EXPECT_EQ(out.counts.errors, 6);
  EXPECT_EQ(out.counts.total, 5);
  // "APPLIED FOR" and EIN-form TINs are not in the SSN form.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CHKSSN = 0")), 3);
}

// A recipient the payee screen would not take is refused by its own row,
// with its reason: a name or address with a control or direction character,
// a state the program does not know, no last name (a business: no name at
// all), no street, a TIN its first row gave another name.
TEST_F(RecipientsImport, RefusesRowsThePayeeScreenWouldNotTake) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JP', '081')"));
  QList<QStringList> rows = {Row(QStringLiteral("987-65-4301"), QStringLiteral("A\x1Bnn"), QStringLiteral("Doe")),
                             Row(QStringLiteral("987-65-4302"), QStringLiteral("Bo"), QStringLiteral("Lee")),
                             Row(QStringLiteral("987-65-4303"), QStringLiteral("Cy"), QStringLiteral("Fox")),
                             Row(QStringLiteral("987-65-4304"), QStringLiteral("Di"), QStringLiteral("Fox")),
                             Row(QStringLiteral("987-65-4305"), QStringLiteral("Ed"), QString()),
                             Row(QStringLiteral("987-65-4306"), QStringLiteral("Flo"), QStringLiteral("Gray")),
                             Row(QStringLiteral("987-65-4304"), QStringLiteral("Dee"), QStringLiteral("Fox")),
                             Row(QStringLiteral("98-7654307"), QString(), QString(), QStringLiteral("Gray Co")),
                             Row(QStringLiteral("98-7654308"), QString(), QString())};
  rows[1][6] = QStringLiteral("1 Elm\u200FSt");
  rows[2][9] = QStringLiteral("XX");
  rows[3][9].clear();  // a foreign address has no state
  rows[3][13] = QStringLiteral("JP");
  rows[4][6].clear();  // a first name only, and no address
  rows[5][6].clear();  // no street
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN, NOTES")),
            (QStringList{"98-7654308 No name", "987-65-4301 Unprintable character in FIRSTNAME",
                         "987-65-4302 Unprintable character in ADDRESS1", "987-65-4303 Unknown state in STATE",
                         "987-65-4304 Same TIN with different name", "987-65-4305 No last name; No address",
                         "987-65-4306 No address"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || FNAME FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"98-7654307 ", "987-65-4304 Di"}));
  EXPECT_EQ(out.counts.original, 9);
  EXPECT_EQ(out.counts.errors, 7);
  EXPECT_EQ(out.counts.total, 2);
}

// A row with cells the reader refused is refused naming them, its other
// cells' faults after them, while the other rows post: even a row whose
// refused cell is all it gave is counted and listed, never dropped as blank.
TEST_F(RecipientsImport, RowsWithRefusedCellsAreRefusedNamingThem) {
  const auto refused = [](int row, int col, const char *why) {
    return sheet::RefusedCell{sheet::RefusedCell::Fails, row, col, QString::fromLatin1(why)};
  };
  QStringList onlyTin(16);
  const QList<std::pair<QStringList, QList<sheet::RefusedCell>>> rows = {
      {Row(QStringLiteral("987-65-4301"), QStringLiteral("Ann"), QStringLiteral("Doe")), {}},
      {Row(QStringLiteral("987-65-4302"), QStringLiteral("Bo"), QStringLiteral("Lee")),
       {refused(2, 10, "gives the error #N/A")}},
      {onlyTin, {refused(3, 0, "gives the error #REF!")}},
      {Row(QStringLiteral("987-65-43"), QStringLiteral("Cy"), QStringLiteral("Fox")),
       {refused(4, 8, "gives the error #VALUE!")}},
  };
  const imports::RowSource source = [&](const imports::RowTake &take) {
    for (const auto &[cells, cellsRefused] : rows) take(cells, cellsRefused);
    return true;
  };
  const ImportOutcome out = imports::ImportRecipientRows(Payer(), false, source, {});
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || ZIP || '|' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                                  "ORDER BY rowid")),
            (QStringList{"987-65-4302||Cell K3 (ZIP) holds a formula that gives the error #N/A",
                         "APPLIED FOR||Cell A4 (EE_SSN) holds a formula that gives the error #REF!",
                         "987-65-43|60505|Cell I5 (CITY) holds a formula that gives the error #VALUE!; Incorrect TIN"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1")), QStringList{"987-65-4301"});
  EXPECT_EQ(out.counts.original, 4);
  EXPECT_EQ(out.counts.errors, 3);
  EXPECT_EQ(out.counts.total, 1);
}

// A country code the program's list does not hold refuses its row, named
// with the code: stored, the foreign address would lose its country on
// every return's city line and e-file record. A listed code is posted with
// its country's name. A row is listed once with every reason it fails.
TEST_F(RecipientsImport, UnknownCountriesAndEveryReasonOfARowAreListed) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JP', '081')"));
  QList<QStringList> rows = {Row(QStringLiteral("987-65-4301"), QStringLiteral("Ann"), QStringLiteral("Doe")),
                             Row(QStringLiteral("987-65-4302"), QStringLiteral("Bo"), QStringLiteral("Lee")),
                             Row(QStringLiteral("987-65-4303"), QStringLiteral("C\x1By"), QString()),
                             Row(QStringLiteral("987-65-4304"), QStringLiteral("Di"), QStringLiteral("Ray"))};
  for (QStringList &r : rows) {
    r[8] = QStringLiteral("Tokyo");
    r[9].clear();
    r[11] = QStringLiteral("Tokyo");
    r[12] = QStringLiteral("150-0002");
  }
  rows[0][13] = QStringLiteral("JA");
  rows[1][13] = QStringLiteral("jp");
  rows[2][13] = QStringLiteral("JA");
  rows[2][6].clear();
  rows[2][9] = QStringLiteral("XX");
  // A code longer than a code is no country's: never cut into one.
  rows[3][13] = QStringLiteral("JPN");
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"987-65-4301 Unknown country code JA in COUNTRYCODE",
                         "987-65-4303 Unprintable character in FIRSTNAME; Unknown state in STATE; Unknown country code "
                         "JA in COUNTRYCODE; No last name; No address",
                         "987-65-4304 Unknown country code JPN in COUNTRYCODE"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || COUNTRYCODE || ' ' || COUNTRYNAME FROM PERSON WHERE "
                                  "CompanyID = 1")),
            QStringList{"987-65-4302 jp JAPAN"});
  EXPECT_EQ(out.counts.errors, 3);
  EXPECT_EQ(out.counts.notices(), 0);
}

// Refused rows among rows that pass, past a thousand of them, each listed
// in the sheet's order with its own values and its own reasons.
TEST_F(RecipientsImport, ManyRefusedRowsAreListedInOrderEachWithItsOwnValuesAndReasons) {
  constexpr int kRows = 2600;
  QList<QStringList> rows;
  QStringList want;
  for (int i = 0; i < kRows; ++i) {
    const QString tin = QStringLiteral("987-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000);
    QStringList r = Row(tin, QStringLiteral("F%1").arg(i), QStringLiteral("Last"));
    if (i % 2) r[7] = QStringLiteral("Apt %1").arg(i);
    QString note;
    switch (i % 4) {
      case 1:
        r[9] = QStringLiteral("XX");
        note = QStringLiteral("Unknown state in STATE");
        break;
      case 2:
        r[13] = QStringLiteral("QQ");
        note = QStringLiteral("Unknown country code QQ in COUNTRYCODE");
        break;
      case 3:
        r[9] = QStringLiteral("XX");
        r[13] = QStringLiteral("QQ");
        note = QStringLiteral("Unknown state in STATE; Unknown country code QQ in COUNTRYCODE");
        break;
    }
    rows << r;
    if (!note.isEmpty()) want << QStringLiteral("%1|F%2|%3|%4").arg(tin).arg(i).arg(r[7], note);
  }
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(out.counts.total, kRows / 4);
  const QStringList listed = Column(QStringLiteral(
      "SELECT SSN || '|' || FirstName || '|' || Address2 || '|' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY rowid"));
  ASSERT_EQ(listed.size(), want.size());
  for (qsizetype i = 0; i < want.size(); ++i) ASSERT_EQ(listed[i], want[i]) << "listed row " << i;
}

// Rows posted with something to check are notices, not errors: the counts
// tell them apart. A name past the W-2 wage record's field is noted only
// for a recipient who can get a W-2, never for a business of an EIN.
TEST_F(RecipientsImport, NoticesAreNoErrorsAndTheW2RecordOnlyConcernsPeople) {
  const QString longLast = QStringLiteral("Vandenberghe-Oosterhuis-Smit");
  const QList<QStringList> rows = {Row(QStringLiteral("987-65-4301"), QStringLiteral("Ann"), longLast),
                                   Row(QStringLiteral("98-7654302"), QStringLiteral("Acme"), longLast),
                                   Row(QStringLiteral("98-7654303"), QString(), QString(), QStringLiteral("Acme Co"))};
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  QStringList notes = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN"));
  for (QString &n : notes) n.remove(QStringLiteral(": posted for the paper forms; shorten it before they are e-filed"));
  EXPECT_EQ(notes, QStringList{"987-65-4301 LASTNAME longer than the 20 characters the W-2 e-file record takes"});
  EXPECT_EQ(out.counts.errors, 0);
  EXPECT_EQ(out.counts.total, 3);
  EXPECT_EQ(out.counts.notices(), 1);
}

// A cell longer than its column is posted cut to the column's width and
// its row listed with a note of each column cut; a row refused for its own
// fault is listed with that reason alone.
TEST_F(RecipientsImport, CellsCutToTheirColumnAreListedAndPosted) {
  const QString street = QStringLiteral("12345 North Long Meadow Crescent Apartment 9B");  // 45 characters
  QList<QStringList> rows = {Row(QStringLiteral("987-65-4301"), QStringLiteral("Ann"), QStringLiteral("Doe")),
                             Row(QStringLiteral("987-65-4302"), QStringLiteral("Bo"), QStringLiteral("Lee")),
                             Row(QStringLiteral("987-65-4303"), QStringLiteral("Cy"), QStringLiteral("Fox"))};
  // An account number as long as the payee screen and the W-2 take posts
  // whole; a longer one keeps their 50 characters.
  const QString account = QStringLiteral("ACCOUNT-NUMBER-0000001-OF-THE-PAYROLL");  // 37
  const QString overlong = QStringLiteral("ACCOUNT-NUMBER-0000001-OF-THE-PAYROLL-IN-THE-EAST-1");  // 51
  rows[0][6] = street;
  rows[0][15] = overlong;
  rows[1][2] = QStringLiteral("Q.");
  rows[1][15] = account;
  rows[2][6] = street;
  rows[2][9] = QStringLiteral("XX");
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"987-65-4301 ADDRESS1 cut to 40 characters; IDNUMBER cut to 50 characters; ADDRESS1 longer "
                         "than the 22 characters the W-2 e-file record takes: posted for the paper forms; shorten it "
                         "before they are e-filed",
                         "987-65-4302 MIDDLENAME cut to 1 character", "987-65-4303 Unknown state in STATE"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT ADDRESS1 || '|' || ControlID || '|' || MNAME FROM PERSON WHERE CompanyID = 1 "
                                  "ORDER BY SSN")),
            (QStringList{street.left(40) + u'|' + overlong.left(50) + u'|', QStringLiteral("1 Elm St|") + account +
                                                                                QStringLiteral("|Q")}));
  EXPECT_EQ(out.counts.original, 3);
  EXPECT_EQ(out.counts.errors, 1);
  EXPECT_EQ(out.counts.total, 2);
  EXPECT_EQ(out.counts.listed, 3);
}

// Names and addresses an e-file record cannot carry print on paper forms:
// the rows are posted and listed with the column and the limit or the
// letter, as the payee screen says them while they are typed.
TEST_F(RecipientsImport, TextsAnEfileRecordCannotCarryArePostedAndListed) {
  const struct {
    const char *tin, *first, *last, *street, *city;
    const char *note;  // null: posted with no note
  } cases[] = {
      {"987-65-4301", "Ann", "Doe", "1234 North Long Avenue", "Aurora", nullptr},  // 22 characters
      {"987-65-4302", "Bo", "Lee", "1234 North Long AvenueS", "Aurora",
       "ADDRESS1 longer than the 22 characters the W-2 e-file record takes"},
      {"987-65-4303", "Maximilianusxyzw", "Lee", "1 Elm St", "Aurora",
       "FIRSTNAME longer than the 15 characters the W-2 e-file record takes"},
      {"987-65-4304", "Bartholomew", "Vandenberghe-Oosterhuis-Smit", "1 Elm St", "Aurora",
       "LASTNAME longer than the 20 characters the W-2 e-file record takes"},
      {"987-65-4305", "Cy", "Fox", "1 Elm St", "\u6771\u4EAC",
       "CITY holds \"\u6771\", which the e-file text cannot carry: posted for the paper forms; change it before they "
       "are e-filed"},
      {"987-65-4306", "Di", "Mu\u00F1oz", "1 Elm St", "Aurora", nullptr},  // its accent comes off
  };
  QList<QStringList> rows;
  QStringList listed;
  for (const auto &c : cases) {
    QStringList r = Row(QString::fromLatin1(c.tin), QString::fromUtf8(c.first), QString::fromUtf8(c.last));
    r[2] = QStringLiteral("Q");
    r[6] = QString::fromUtf8(c.street);
    r[8] = QString::fromUtf8(c.city);
    rows << r;
    if (c.note) listed << QString::fromLatin1(c.tin) + u' ' + QString::fromUtf8(c.note);
  }
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(out.counts.errors, 0);
  EXPECT_EQ(out.counts.total, 6);
  QStringList notes = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN"));
  for (QString &n : notes) n.remove(QStringLiteral(": posted for the paper forms; shorten it before they are e-filed"));
  EXPECT_EQ(notes, listed);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 6);
}

// What the e-file records require of a recipient that the list lets be
// empty, or a ZIP code they do not take, is noted on the row posted: both
// names for a person (who can get a W-2), a street of either line, the
// city, and at an address in the states its state and ZIP code (the IRS
// payee record's). The wage record carries a person's address where it is
// known, so a second street line alone is no fault. A business's second
// name line and a foreign address want nothing more.
TEST_F(RecipientsImport, RecipientsMissingWhatTheEfileRequiresArePostedAndListed) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JP', '081')"));
  const QString empty = QStringLiteral(" is empty, and the e-file record requires it");
  const struct {
    const char *tin;
    std::vector<std::pair<int, const char *>> cells;  // over a good row
    QString note;                                     // "" posted with no note
  } cases[] = {
      {"987-65-4301", {}, {}},
      {"987-65-4302", {{1, ""}}, "FIRSTNAME" + empty},
      {"987-65-4303", {{3, ""}, {5, "Doe Farms"}}, "LASTNAME" + empty},
      {"987-65-4304", {{6, ""}, {7, "Apt 4"}}, {}},
      {"987-65-4305", {{8, ""}}, "CITY" + empty},
      {"987-65-4306", {{9, ""}}, "STATE" + empty},
      {"987-65-4307", {{10, ""}}, "ZIP" + empty},
      {"987-65-4308", {{10, "ABCDE"}}, "ZIP holds \"ABCDE\", which is not five or nine digits as the e-file record requires"},
      {"987-65-4309", {{10, "6050"}}, "ZIP holds \"6050\", which is not five or nine digits as the e-file record requires"},
      {"987-65-4310", {{10, "60505-1234"}}, {}},
      {"987-65-4311", {{9, ""}, {10, ""}, {12, "150-0002"}, {13, "JP"}}, {}},
      {"98-7654312", {{1, ""}, {3, ""}, {5, "Acme Co"}, {6, ""}, {7, "Suite 4"}}, {}},
  };
  QList<QStringList> rows;
  QStringList listed;
  for (const auto &c : cases) {
    QStringList r = Row(QString::fromLatin1(c.tin), QStringLiteral("Ann"), QStringLiteral("Lee"));
    for (const auto &[at, value] : c.cells) r[at] = QString::fromLatin1(value);
    rows << r;
    if (!c.note.isEmpty())
      listed << QString::fromLatin1(c.tin) + u' ' + c.note +
                    QStringLiteral(": posted for the paper forms; correct it before they are e-filed");
  }
  const ImportOutcome out = Import(rows);
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = 1 ORDER BY SSN"))
                .join(u'\n')
                .toStdString(),
            listed.join(u'\n').toStdString());
  EXPECT_EQ(out.counts.errors, 0);
  EXPECT_EQ(out.counts.total, int(std::size(cases)));
}

TEST_F(RecipientsImport, PostsNamesListsPhonesAndNumbers) {
  const ImportOutcome out = Import({Row(QStringLiteral("987-65-4321"), QStringLiteral("Ann"), QStringLiteral("O'Neil")),
                                    Row(QStringLiteral("12-3456789"), {}, {}, QStringLiteral("Acme Supply"),
                                        QStringLiteral("555-123-4567")),
                                    Row(QStringLiteral("12-3456780"), QStringLiteral("Bo"), QStringLiteral("Lee")),
                                    Row({}, {}, QStringLiteral("only a last name"))});
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT NAMELIST FROM PERSON WHERE CompanyID = 1 ORDER BY PersID")),
            (QStringList{"12-3456780     Lee, Bo", "12-3456789     Acme Supply", "987-65-4321   O\"Neil, Ann"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Text(QStringLiteral("SELECT PHONE FROM PERSON WHERE SSN = '12-3456789'")), QStringLiteral("(555) 123-4567"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ImportPayees")), 0);
}

TEST_F(RecipientsImport, OverwriteReplacesAddKeepsAndRepeatsLeaveOne) {
  AddPerson(1, 7, QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer"));
  Exec(QStringLiteral("UPDATE PERSON SET NAMELIST = '111-22-3333   Timer, Old' WHERE PersID = 7"));
  Exec(QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 7, '1')"));

  ASSERT_TRUE(Import({Row(QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer")),
                      Row(QStringLiteral("222-33-4444"), QStringLiteral("Ned"), QStringLiteral("New")),
                      Row(QStringLiteral("222-33-4444"), QStringLiteral("Ned"), QStringLiteral("New"))},
                     true)
                  .imported());
  // Add: the earlier recipient keeps its number and returns; the repeat of
  // it and the repeated new row leave one row each.
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || SSN FROM PERSON WHERE CompanyID = 1 ORDER BY PersID")),
            (QStringList{"7 111-22-3333", "9 222-33-4444"}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 1);

  ASSERT_TRUE(Import({Row(QStringLiteral("333-44-5555"), QStringLiteral("Only"), QStringLiteral("One"))}).imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1")), QStringList{"333-44-5555"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 0);
}

TEST_F(RecipientsImport, OverwriteWithEveryRowRefusedKeepsTheRecipients) {
  AddPerson(1, 1, QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer"));
  const ImportOutcome out = Import({Row(QStringLiteral("123456788"), QStringLiteral("Bad"), QStringLiteral("Tin"))});
  ASSERT_TRUE(out.imported());
  EXPECT_EQ(out.counts.total, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = 1")), 1);
}

TEST_F(RecipientsImport, BlankRowsGiveNoRowsAndChangeNothing) {
  AddPerson(1, 1, QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer"));
  const ImportOutcome out = Import({QStringList(16), Row({}, {}, QStringLiteral("last name only"))});
  EXPECT_EQ(out.state, ImportOutcome::State::NoRows);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
}

TEST_F(RecipientsImport, FailureWhilePostingChangesNothing) {
  AddPerson(1, 1, QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer"));
  Exec(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE) VALUES (1, 'x', 'Recipients List')"));
  MakeFail(QStringLiteral("PERSON"), "INSERT");
  const ImportOutcome out = Import({Row(QStringLiteral("222-33-4444"), QStringLiteral("Ned"), QStringLiteral("New")),
                                    Row(QStringLiteral("1"), QStringLiteral("Bad"), QStringLiteral("Tin"))});
  EXPECT_EQ(out.state, ImportOutcome::State::Failed);
  EXPECT_EQ(out.failedStep, QStringLiteral("posting the recipients"));
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON")), QStringList{"111-22-3333"});
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM TempPayeeErr")), QStringList{"x"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ImportPayees")), 0);
}

TEST_F(RecipientsImport, ResetDatabaseDeletesThePayersDataOfTheType) {
  AddPerson(1, 1, QStringLiteral("111-22-3333"), QStringLiteral("Old"), QStringLiteral("Timer"));
  AddPayer(SamplePayer(2));
  AddPerson(2, 1, QStringLiteral("111-22-3333"), QStringLiteral("Other"), QStringLiteral("Payer"));
  AddRowsEverywhere(1, 1);
  AddRowsEverywhere(2, 1);
  Exec(QStringLiteral("UPDATE PERSON SET [1099MSA] = -1"));
  Exec(QStringLiteral("UPDATE [1096] SET [1099MSA] = 'X'"));
  Exec(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (1, 1, '1', "
                      "'1099MSA', 'A')"));
  ASSERT_TRUE(imports::ResetDatabase(*imports::FindImportType(QStringLiteral("1099SA")), 1).ok());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MSA] WHERE COMPFEDID = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ControlID WHERE CompanyID = 1 AND TaxForm = '1099MSA'")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT [1099MSA] FROM PERSON WHERE CompanyID = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MSA] WHERE COMPFEDID = 2")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 1);

  ASSERT_TRUE(imports::ResetDatabase(*imports::FindImportType(imports::kRecipientsList), 1).ok());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM StateID WHERE CompanyID = 1")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 2")), 1);
}

// A ZIP typed as a number has lost its leading zero, and an SSN formatted
// as one keeps its dashes: in each workbook format the recipients list
// reads them as every form's import does.
TEST_F(RecipientsImport, NumberCellsReadAsInTheFormImports) {
  using twinbooks::Number;
  using twinbooks::Text;
  twinbooks::Rows rows = {QList<twinbooks::Cell>(16, Text(QStringLiteral("h")))};
  QList<twinbooks::Cell> r(16);
  r[0] = Number(23456789, QStringLiteral("000-00-0000"));
  r[1] = Text(QStringLiteral("Ann"));
  r[3] = Text(QStringLiteral("Lee"));
  r[6] = Text(QStringLiteral("1 Elm St"));
  r[8] = Text(QStringLiteral("Boston"));
  r[9] = Text(QStringLiteral("MA"));
  r[10] = Number(2108);
  rows << r;
  const QString base = folder() + QStringLiteral("list");
  ASSERT_TRUE(twinbooks::Write(base, imports::kRecipientsSheet, rows));
  for (const char *ext : {".xlsx", ".xls", ".ods"}) {
    SCOPED_TRACE(ext);
    const QString path = base + QLatin1String(ext);
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &record) {
      return sheet::ReadSheet(
                 path, imports::kRecipientsSheet, 5, imports::kRecipientColumns,
                 [&](int index, const QStringList &cells) {
                   if (index > 0) record(cells);
                 },
                 imports::RecipientSheetReading())
          .ok();
    };
    ASSERT_TRUE(imports::ImportRecipientRows(Payer(), false, source, {}).imported());
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || ZIP FROM PERSON WHERE CompanyID = 1")),
              QStringList{QStringLiteral("023-45-6789 02108")});
  }
}

// The countries of a payer's recipients tidied: a missing code or name
// becomes empty, a listed code takes the list's name (spelled as the list
// spells it), an unlisted or empty code keeps the name it has; another
// payer's recipients stay as they are.
TEST_F(RecipientsImport, CountriesAreTidiedToTheListsNames) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('JAPAN', 'JP', '081')"));
  const struct {
    const char *code, *name;  // null: NULL
    const char *tidied;       // code|name after
  } cases[] = {
      {nullptr, nullptr, "|"},         {nullptr, "Japan", "|Japan"},   {"", nullptr, "|"},
      {"", "Atlantis", "|Atlantis"},   {"JP", nullptr, "JP|JAPAN"},    {"JP", "Japan", "JP|JAPAN"},
      {"JP", "JAPAN", "JP|JAPAN"},     {"JP", "", "JP|JAPAN"},         {"XX", nullptr, "XX|"},
      {"XX", "Nowhere", "XX|Nowhere"},
  };
  int n = 0;
  for (const auto &c : cases)
    for (const int payer : {1, 2})
      Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, CountryCode, CountryName) VALUES (?, ?, ?, "
                          "'Doe', ?, ?)"),
           {payer, ++n, QStringLiteral("987-65-%1").arg(4300 + n),
            c.code ? QVariant(QString::fromLatin1(c.code)) : QVariant(),
            c.name ? QVariant(QString::fromLatin1(c.name)) : QVariant()});
  DBBatch batch;
  ASSERT_TRUE(imports::TidyCountries(batch, 1));
  work::records().payeesSaved(1);
  ASSERT_TRUE(batch.Commit());
  const QStringList tidied =
      Column(QStringLiteral("SELECT COALESCE(CountryCode, 'null') || '|' || COALESCE(CountryName, 'null') FROM PERSON "
                            "ORDER BY PersID"));
  ASSERT_EQ(tidied.size(), 2 * int(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(tidied[2 * int(i)], QString::fromLatin1(c.tidied));
    EXPECT_EQ(tidied[2 * int(i) + 1], QStringLiteral("%1|%2").arg(c.code ? QString::fromLatin1(c.code) : QStringLiteral("null"),
                                                                  c.name ? QString::fromLatin1(c.name) : QStringLiteral("null")));
  }
}

}  // namespace
