// The W-2G and W-2c imports: their own checks, what they post, and the
// 1096 and W-3c rows afterwards.
#include <gtest/gtest.h>

#include "data/statements.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "payers/payerrecord.h"
#include "platform/sqlengine.h"
#include "queryplans.h"
#include "sheetrows.h"

namespace {

using imports::ImportOutcome;

class OtherW2Imports : public ImportFixture {
 protected:
  ImportOutcome Import(const char *listText, const QList<QStringList> &rows, bool append = false,
                       const QString &year = {}) {
    imports::ImportRequest request{imports::FindImportType(QString::fromLatin1(listText)), Payer(), append, year};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // A W-2G sheet row (columns A to AE).
  static QStringList W2G(const QString &tin, const QString &first, const QString &date, const QString &winnings) {
    QStringList r(31);
    r[0] = first;
    r[2] = QStringLiteral("Winner");
    r[3] = tin;
    r[4] = QStringLiteral("5 Bay Rd");
    r[5] = QStringLiteral("Apt 2");
    r[6] = QStringLiteral("Reno");
    r[7] = QStringLiteral("nv");
    r[8] = QStringLiteral("89501");
    r[12] = QStringLiteral("7755551234");
    r[13] = winnings;   // N: box 1
    r[14] = date;       // O: box 2, date won
    r[15] = QStringLiteral("a");  // P: box 3
    r[16] = QStringLiteral("250.5");  // Q: box 4, tax withheld
    return r;
  }
  // A W-2c sheet row (columns A to CK).
  static QStringList W2C(const QString &ssn, const QString &first, const QString &preWages, const QString &wages) {
    QStringList r(89);
    r[0] = ssn;
    r[1] = QStringLiteral("y");
    r[2] = first;
    r[4] = QStringLiteral("Fixed");
    r[8] = QStringLiteral("Ames");
    r[9] = QStringLiteral("ia");
    r[10] = QStringLiteral("50010");
    r[13] = preWages;  // N: box 1 previously reported
    r[14] = wages;     // O: box 1 correct
    r[35] = QStringLiteral("dd");  // AJ: corrected code 12a
    return r;
  }
};

TEST_F(OtherW2Imports, W2GPostsWinnersReturnsAndThe1096) {
  const ImportOutcome out = Import("W2G", {W2G(QStringLiteral("234/56/7890"), QStringLiteral("Ann"),
                                               QStringLiteral("01/05/2014"), QStringLiteral("1,200")),
                                           W2G(QStringLiteral("12-3456789"), QStringLiteral("Casino"),
                                               QStringLiteral("02/01/2014"), QStringLiteral("800")),
                                           W2G(QStringLiteral("345-67-8901"), QStringLiteral("Late"),
                                               QStringLiteral("01/05/2015"), QStringLiteral("5")),
                                           W2G(QStringLiteral("456-78-9012"), QStringLiteral("Nodate"), {},
                                               QStringLiteral("5"))});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  // A winner's TIN of the EIN form is refused as the screen's Save refuses
  // it: the W-2G's winner has an SSN.
  EXPECT_EQ(out.counts.total, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2G' ORDER BY SSN")),
            (QStringList{"12-3456789 - Winner identification number is required.",
                         "345-67-8901 The year in Box 2 cannot be greater than current year. (column BOX2)",
                         "456-78-9012 Please enter a valid date in Box 2 - XX/XX/XXXX. (column BOX2)"}));
  // Box 2 of the sheet (date won) lands in Box4, box 4 (tax) in Box2.
  EXPECT_EQ(Text(QStringLiteral("SELECT Box1 || '|' || Box2 || '|' || Box3 || '|' || Box4 || '|' || EE_CSZ || '|' || "
                                "EE_ADDR1 || '|' || FINISHED || '|' || ID_CLIENT FROM W2G WHERE EE_SSN = '234-56-7890'")),
            QStringLiteral("1200.00|250.50|A|01/05/2014|Reno, NV 89501|5 Bay Rd Apt 2|-1|1"));
  EXPECT_EQ(Text(QStringLiteral("SELECT PHONE || '|' || CHKSSN FROM PERSON WHERE SSN = '234-56-7890'")),
            QStringLiteral("(775) 555-1234|-1"));
  EXPECT_EQ(Text(QStringLiteral("SELECT totCount || ' ' || TotalAmt || ' ' || FEDTAX FROM [1096] WHERE COMPFEDID = 1 "
                                "AND W2G = 'X'")),
            QStringLiteral("1 1200.00 250.50"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EfileLog")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ControlID")), 0);
}

// A Canadian winner's city line is the one the payee screen composes from
// the same parts, which his record keeps.
TEST_F(OtherW2Imports, W2GCanadianWinnersCityLineIsTheOneHisRecordComposes) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '033')"));
  QStringList row = W2G(QStringLiteral("234-56-7890"), QStringLiteral("Ann"), QStringLiteral("01/05/2014"),
                        QStringLiteral("1,200"));
  row[6] = QStringLiteral("Toronto");
  row[7].clear();
  row[8].clear();
  row[9] = QStringLiteral("ON");
  row[10] = QStringLiteral("M5V 2T6");
  row[11] = QStringLiteral("CA");
  const ImportOutcome out = Import("W2G", {row});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT EE_CSZ FROM W2G")),
            payers::CityLine(QStringLiteral("Toronto"), {}, {}, QStringLiteral("ON"), QStringLiteral("M5V 2T6"),
                             QStringLiteral("CA"), QStringLiteral("CANADA")));
  EXPECT_EQ(Text(QStringLiteral("SELECT City || '|' || State || '|' || Zip || '|' || Province || '|' || PostalCode || "
                                "'|' || CountryName FROM PERSON WHERE SSN = '234-56-7890'")),
            QStringLiteral("Toronto|||ON|M5V 2T6|CANADA"));
}

// A winner abroad keeps his postal code as the recipient screen takes it,
// up to 15 characters.
TEST_F(OtherW2Imports, W2GWinnerAbroadKeepsHisPostalCodeAsTheRecipientScreenTakesIt) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('GERMANY', 'DE', '082')"));
  QStringList row = W2G(QStringLiteral("234-56-7890"), QStringLiteral("Ann"), QStringLiteral("01/05/2014"),
                        QStringLiteral("1,200"));
  row[6] = QStringLiteral("Berlin");
  row[7].clear();
  row[8].clear();
  row[9] = QStringLiteral("Berlin");
  row[10] = QStringLiteral("DE-10115-BE");  // 11
  row[11] = QStringLiteral("DE");
  const ImportOutcome out = Import("W2G", {row});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2G'")), QString());
  EXPECT_EQ(Text(QStringLiteral("SELECT PostalCode FROM PERSON WHERE SSN = '234-56-7890'")),
            QStringLiteral("DE-10115-BE"));
}

TEST_F(OtherW2Imports, W2GTinRuleRefusesAnSsnWithoutDashes) {
  ASSERT_TRUE(Import("W2G", {W2G(QStringLiteral("234567890"), QStringLiteral("Ann"), QStringLiteral("01/05/2014"),
                                 QStringLiteral("5"))})
                  .imported());
  EXPECT_EQ(Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2G'")),
            QStringLiteral("TIN not in proper format"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2G")), 0);
}

// The date won is judged by its own year, however the sheet spells it: a
// two-digit year is of this century and a year-first date is not read by
// its last four characters. A text that is no date is listed as none.
TEST_F(OtherW2Imports, W2GDatesAreJudgedByTheirOwnYear) {
  const struct {
    const char *tin, *date, *note;  // "" posted
  } cases[] = {
      {"234-56-7801", "1/15/14", ""},
      {"234-56-7802", "15-Jan-14", ""},
      {"234-56-7803", "2014-01-15", ""},
      {"234-56-7804", "1/15/15", "The year in Box 2 cannot be greater than current year. (column BOX2)"},
      {"234-56-7805", "2015-01-05", "The year in Box 2 cannot be greater than current year. (column BOX2)"},
      {"234-56-7806", "02/30/2014", "Please enter a valid date in Box 2 - XX/XX/XXXX. (column BOX2)"},
      {"234-56-7807", "xx2015", "Please enter a valid date in Box 2 - XX/XX/XXXX. (column BOX2)"},
  };
  QList<QStringList> rows;
  QStringList posted, listed;
  for (const auto &c : cases) {
    rows << W2G(QLatin1String(c.tin), QStringLiteral("Ann"), QLatin1String(c.date), QStringLiteral("5"));
    if (*c.note) listed << QLatin1String(c.tin) + u' ' + QLatin1String(c.note);
    else posted << QLatin1String(c.tin) + u' ' + QString::fromLatin1(c.date).toUpper();  // kept as the sheet spells it
  }
  const ImportOutcome out = Import("W2G", rows);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2G' ORDER BY SSN")),
            listed);
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || Box4 FROM W2G ORDER BY EE_SSN")), posted);
}

TEST_F(OtherW2Imports, W2GAmountsTakeTheLimitOfTheOtherFormsAndRefuseTheRest) {
  const ImportOutcome out =
      Import("W2G", {W2G(QStringLiteral("234-56-7890"), QStringLiteral("Ann"), QStringLiteral("01/05/2014"),
                         QStringLiteral("9,999,999,999.99")),
                     W2G(QStringLiteral("345-67-8901"), QStringLiteral("Bo"), QStringLiteral("01/05/2014"),
                         QStringLiteral("10000000000")),
                     // A currency sign in front is how a sheet shows an amount.
                     W2G(QStringLiteral("456-78-9012"), QStringLiteral("Cy"), QStringLiteral("01/05/2014"),
                         QStringLiteral("$5")),
                     W2G(QStringLiteral("567-89-0123"), QStringLiteral("Ed"), QStringLiteral("01/05/2014"),
                         QStringLiteral("5$")),
                     W2G(QStringLiteral("12-34567890123"), QStringLiteral("Di"), QStringLiteral("01/05/2014"),
                         QStringLiteral("5"))});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 2);
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2G' ORDER BY SSN")),
            (QStringList{"12-34567890123 Incorrect TIN",
                         "345-67-8901 The maximum amount allowed in this field is 9,999,999,999.99. (column BOX1)",
                         "567-89-0123 This is not an amount. Please enter digits with at most one decimal point. "
                         "(column BOX1)"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT Box1 FROM W2G ORDER BY EE_SSN")), (QStringList{"9999999999.99", "5.00"}));
}

TEST_F(OtherW2Imports, W2CPostsCorrectionsAndTheW3COfItsYear) {
  Exec(QStringLiteral("INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME) VALUES (1, '2012', 'kept')"));
  const ImportOutcome out =
      Import("W2C", {W2C(QStringLiteral("123/45/6788"), QStringLiteral("Ann"), QStringLiteral("0"), QStringLiteral("1,000.5")),
                     W2C(QStringLiteral("123456788"), QStringLiteral("Bad"), {}, {})},
             false, QStringLiteral("2013"));
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Text(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = 'W2C'")),
            QStringLiteral("SSN not in proper format"));
  EXPECT_EQ(Text(QStringLiteral("SELECT EE_SSN || '|' || YR_CORR || '|' || WAGES || '|' || CORR_WAGE || '|' || "
                                "CORR_CODE12A || '|' || EE_CORR || '|' || EE_CSZ || '|' || YEAR || '|' || ID_CLIENT || "
                                "'|' || E_FEDIDNO FROM W2C")),
            QStringLiteral("123-45-6788|2013|0.00|1000.50|DD|X|Ames, IA 50010|X|1|12-3456781"));
  EXPECT_EQ(Count(QStringLiteral("SELECT [W2C] FROM PERSON WHERE SSN = '123-45-6788'")), -1);
  EXPECT_EQ(Column(QStringLiteral("SELECT YR_CORR || ' ' || E_NAME || ' ' || CHK941 FROM W3C ORDER BY YR_CORR")),
            (QStringList{"2012 kept ", "2013 Payer 1 X"}));
  EXPECT_EQ(Text(QStringLiteral("SELECT FORMCOUNT || '|' || WAGES || '|' || CORR_WAGE FROM W3C WHERE YR_CORR = '2013'")),
            QStringLiteral("1|0.00|1000.50"))
      << "the imported year's W-3c has its totals";
}

// A W-2 sheet row (columns A to BB).
QStringList W2(const QString &ssn, const QString &first) {
  QStringList r(54);
  r[0] = first;
  r[2] = QStringLiteral("Doe");
  r[4] = ssn;
  r[5] = QStringLiteral("9 Oak Ave");
  r[7] = QStringLiteral("Peoria");
  r[8] = QStringLiteral("IL");
  r[9] = QStringLiteral("61602");
  r[11] = r[13] = r[15] = QStringLiteral("1,000");  // boxes 1, 3 and 5
  return r;
}

// Into a payer that holds recipients already, the W-2 imports find the
// stored recipient of each row they post by an index that picks it out,
// never by walking the payer's recipients for every row: whether every row
// passes (posted from the rows held in memory) or one is refused (posted
// from the staging table).
TEST_F(OtherW2Imports, StoredRecipientsAreFoundByIndex) {
  using MakeRow = QStringList (*)(const QString &tin, const QString &first);
  const struct {
    const char *type;
    MakeRow row;
  } cases[] = {
      {"W2", &W2},
      {"W2G", [](const QString &tin, const QString &first) {
         QStringList r = W2G(tin, first, QStringLiteral("01/05/2014"), QStringLiteral("1,200"));
         r[7] = QStringLiteral("NV");  // as the clean-up leaves it
         return r;
       }},
      {"W2C", [](const QString &tin, const QString &first) {
         return W2C(tin, first, QStringLiteral("0"), QStringLiteral("1,000.5"));
       }},
  };
  for (const auto &c : cases)
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(c.type) + (refused ? " with a refused row" : ""));
      Exec(QStringLiteral("DELETE FROM PERSON"));
      // Ann held under the names her row gives, which find her.
      const QStringList ann = c.row(QStringLiteral("234-56-7890"), QStringLiteral("Ann"));
      const imports::ModuleDef &m = *imports::FindImportType(QLatin1String(c.type))->module();
      QStringList annRow = ann;
      AddPerson(1, 1, QStringLiteral("234-56-7890"), QStringLiteral("Ann"), *CellOf(m, annRow, m.last));
      AddPerson(1, 2, QStringLiteral("456-78-9012"), QStringLiteral("Cy"), QStringLiteral("Doe"));
      QList<QStringList> rows = {ann,
                                 c.row(QStringLiteral("345-67-8901"), QStringLiteral("Bo"))};
      if (refused) rows << c.row(QStringLiteral("12"), QStringLiteral("No"));
      const PlanWatch watch(sql::Engine::handle(*db().GetDBHandle()), QStringLiteral("PERSON"),
                            {QStringLiteral("SSN"), QStringLiteral("rowid"), QStringLiteral("PersID")});
      const ImportOutcome out = Import(c.type, rows, false, QStringLiteral("2013"));
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      ASSERT_EQ(out.counts.total, 2);
      EXPECT_GT(watch.statements(), 0);
      EXPECT_TRUE(watch.faults().isEmpty()) << watch.faults().join(u'\n').toStdString();
    }
}

TEST_F(OtherW2Imports, W2CTextImportRunsTheChecksToo) {
  const QString path = TextFile(QStringLiteral("w2c.txt"), "123456788\t\tBad\n987-65-4321\t\tGood\n");
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2C")), Payer(), false, QStringLiteral("2013")};
  const ImportOutcome out = imports::ImportReturnText(request, path, {u'\t', {}, false}, {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || ' ' || YR_CORR FROM W2C")), QStringList{"987-65-4321 2013"});
  EXPECT_EQ(out.counts.errors, 1);
}

}  // namespace
