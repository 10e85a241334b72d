// Golden imports: each return import the program has takes a small sheet
// that fills every column, and what it leaves (the return rows, the
// recipients, the error list, the transmittal, account numbers, state IDs
// and e-file log rows of the payer) is compared with tests/golden/import/.
// VANTREL_WRITE_GOLDEN=1 writes the files instead (see golden.h).
//
// The sheets are written by column letter, independent of the import's own
// column table: every cell holds a distinct amount unless it is set below
// (names, TINs, addresses, codes, marks, states, dates), so a sheet column
// read into another box, cut to another width or checked as another kind
// changes the rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>

#include "golden.h"
#include "forms/table/table.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "import/newrecipients.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "registeredforms.h"
#include "sheetrows.h"

namespace {

// The 0-based index of a column letter ("A" 0, "AJ" 35).
int Col(const char *letters) {
  int n = 0;
  for (const char *c = letters; *c; ++c) n = n * 26 + (*c - 'A' + 1);
  return n - 1;
}

// A sheet row of `width` cells: the texts given by column letter, every
// other cell a distinct amount (written with a thousands separator in
// every third cell, as a user's sheet may have it).
QStringList Row(const char *sheet, int width, int n, const QMap<QString, QString> &texts) {
  QStringList r(width);
  for (int i = 0; i < width; ++i) {
    const QString amount = golden::AmountFor(QStringLiteral("%1.%2").arg(QLatin1String(sheet)).arg(i), n);
    r[i] = i % 3 == 0 ? amount.left(amount.size() - 6) + QLatin1Char(',') + amount.right(6) : amount;
  }
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) r[Col(it.key().toLatin1().constData())] = it.value();
  return r;
}

// The box a staged column is typed into (as the box takes it, trimmed or
// in capitals); null when none.
const formtable::Box *TypedBox(const imports::ModuleDef &m, const QString &column) {
  for (const imports::ReturnColumn &x : m.returns)
    if (x.from == column && x.take != imports::ReturnColumn::Take::Expr)
      if (const formtable::Box *b = formtable::Find(m.code)->BoxOf(x.column)) return b;
  return nullptr;
}

// A text as the box takes it: digits or letters where its keys take only
// those, no longer than it holds.
QString Typed(QString text, const formtable::Box *box, int n) {
  if (!box) return text;
  if (box->keys == formtable::Keys::Digits || box->keys == formtable::Keys::Decimal) text = QString::number(n);
  if (box->keys == formtable::Keys::Letters) text = QString(QChar(u'A' + n - 1));
  return box->maxLength > 0 ? text.left(box->maxLength) : text;
}

// A W-2 sheet row's texts by column letter: A to K names, SSN, address,
// control number; V W, Y Z, AB AC, AE AF: box 12 codes and years; AH to
// AJ: the marks; AK to AN: box 14; AO AP, AU, AV AW, BB: the state lines'
// states, IDs and local names.
QMap<QString, QString> W2Texts(const char *first, const char *middle, const char *last, const char *ssn) {
  return QMap<QString, QString>{
      {"A", first},         {"B", middle},       {"C", last},          {"D", "jr."},
      {"E", ssn},           {"F", " 9 Oak Ave "}, {"G", "Unit 3"},     {"H", "Peoria"},
      {"I", "il"},          {"J", "61602-1234"}, {"K", "C-0001"},      {"V", "dd"},
      {"W", "13"},          {"Y", "e"},          {"Z", "12"},          {"AB", "aa"},
      {"AC", ""},           {"AE", "W"},         {"AF", "11"},         {"AH", "y"},
      {"AI", "X"},          {"AJ", ""},          {"AK", "Union dues paid"},
      {"AL", "uniform"},    {"AM", "sdi"},       {"AN", "408(p)"},     {"AO", "il"},
      {"AP", "il-77"},      {"AU", "Spring"}, {"AV", "Wi"},       {"AW", "wi-2"},
      {"BB", "Madison"},
      // Boxes 3 to 7 as the save holds them: box 5 covers boxes 3 and 7,
      // within the wage base and the tax cap.
      {"N", "50,000.25"},   {"O", "3,100.02"},   {"P", "52,000.50"},  {"Q", "754.01"},  {"R", "1,000.75"}};
}

// What each type's own save rules ask across boxes of a row whose every
// amount cell is distinct, the cells that make such a row pass: one of the
// 1098-T's boxes 1 and 2, the 1099-B's sale without a futures contract
// (boxes 8 to 11), the 1099-C's interest within its debt, the 1099-DIV's
// box 2a at least its boxes 2b to 2d, the 1099-DIV's and the 1099-INT's tax
// within the income of box 1a or 1, the 1099-G's, the 1099-R's and the
// 5498's years of four digits, the 5498's box 14b code, one kind of the
// 1099-SA's and the 5498-SA's account. A new type whose own rules refuse
// such a row takes its line here ("Adding a return type", ARCHITECTURE.md).
const QMap<QString, QMap<QString, QString>> kWhatOwnRulesAsk = {
    {QStringLiteral("1098T"), {{QStringLiteral("BOX2"), QString()}}},
    {QStringLiteral("1099B"),
     {{QStringLiteral("BOX8"), QString()},
      {QStringLiteral("BOX9"), QString()},
      {QStringLiteral("BOX10"), QString()},
      {QStringLiteral("BOX11"), QString()}}},
    {QStringLiteral("1099C"), {{QStringLiteral("BOX3"), QString()}}},
    {QStringLiteral("1099G"), {{QStringLiteral("BOX3"), QStringLiteral("2013")}}},
    {QStringLiteral("1099DIV"),
     {{QStringLiteral("BOX1A"), QStringLiteral("9999999.99")}, {QStringLiteral("BOX2A"), QStringLiteral("9999999.99")}}},
    {QStringLiteral("1099INT"), {{QStringLiteral("BOX1"), QStringLiteral("9999999.99")}}},
    {QStringLiteral("1099R"), {{QStringLiteral("BOX11"), QStringLiteral("2013")}}},
    {QStringLiteral("5498"), {{QStringLiteral("BOX13B"), QStringLiteral("2013")}, {QStringLiteral("BOX14B"), QStringLiteral("qr")}}},
    {QStringLiteral("5498MSA"), {{QStringLiteral("BOX6_2"), QString()}, {QStringLiteral("BOX6_3"), QString()}}},
    {QStringLiteral("1099MSA"), {{QStringLiteral("BOX5_2"), QString()}, {QStringLiteral("BOX5_3"), QString()}}},
};

// A family sheet row: each column a distinct amount unless its column is
// a name, TIN, address, mark, code, date or text (`named` gives the staged
// columns' texts by name).
QStringList FamilyRow(const imports::ModuleDef &m, const char *code, int n, const QString &tin,
                      const QMap<QString, QString> &named) {
  QStringList r = Row(code, m.sheetColumns, n, {});
  for (const imports::StageColumn &c : m.columns) {
    if (c.sheet <= 0) continue;
    QString &cell = r[c.sheet - 1];
    const imports::ReturnColumn *ret = nullptr;
    for (const imports::ReturnColumn &x : m.returns)
      if (x.from == c.name && x.take == imports::ReturnColumn::Take::ByBox) ret = &x;
    bool date = false;
    for (const imports::DateColumn &d : m.dates) date = date || d.column == c.name;
    // A date box the row checks on its own (the 5498's box 12a).
    date = date || (ret && m.KindOf(*ret) == formtable::Kind::FullDate);
    // A state line's state is one the program knows.
    bool state = false;
    for (const formtable::StateLine &line : formtable::Find(m.code)->stateLines)
      for (const imports::ReturnColumn &x : m.returns)
        state = state || (x.from == c.name && x.column.compare(line.state, Qt::CaseInsensitive) == 0);
    // A box chosen from a list takes a code of its list.
    const formtable::Box *listed = ret ? formtable::Find(m.code)->BoxOf(ret->column) : nullptr;
    if (c.name == m.tin) cell = tin;
    else if (named.contains(c.name)) cell = named.value(c.name);
    else if (state) cell = QStringLiteral("ia");
    else if (listed && listed->codes.size() > 1) cell = listed->codes.at(1 + (n - 1) % (listed->codes.size() - 1));
    else if (date) cell = QStringLiteral("1/%1/2014").arg(n);
    else if (ret && m.KindOf(*ret) == formtable::Kind::Mark) cell = QStringLiteral("x");
    else if (!ret || m.KindOf(*ret) != formtable::Kind::Amount)
      cell = Typed((c.name.toLower() + QString::number(n)).right(c.width), TypedBox(m, c.name), n);
  }
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0 && kWhatOwnRulesAsk.value(m.code).contains(c.name) && !named.contains(c.name))
      r[c.sheet - 1] = kWhatOwnRulesAsk.value(m.code).value(c.name);
  return r;
}

class GoldenImport : public ImportFixture {
 protected:
  void Import(const char *listText, const QList<QStringList> &rows, const QString &year = {}) {
    imports::ImportRequest request{imports::FindImportType(QString::fromLatin1(listText)), Payer(), false, year};
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  }
  // What the import left of payer 1, table by table.
  static QStringList Left(const QString &table, const QString &transmittal, const QString &listText) {
    QStringList out = golden::Rows(table, QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1 ORDER BY PERSID, "
                                                          "ID_CLIENT")
                                              .arg(sql::quoteIdentifier(table)));
    out << golden::Rows(QStringLiteral("PERSON"),
                        QStringLiteral("SELECT * FROM PERSON WHERE CompanyID = 1 ORDER BY PersID"));
    out << golden::Rows(QStringLiteral("TempPayeeErr"),
                        QStringLiteral("SELECT * FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = ? ORDER BY "
                                       "SSN, NOTES"),
                        {listText});
    out << golden::Rows(transmittal, QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1 ORDER BY 1, 2, 3")
                                         .arg(sql::quoteIdentifier(transmittal)));
    out << golden::Rows(QStringLiteral("ControlID"),
                        QStringLiteral("SELECT * FROM ControlID WHERE CompanyID = 1 ORDER BY PersID, ClientID, TaxForm"));
    out << golden::Rows(QStringLiteral("StateID"),
                        QStringLiteral("SELECT * FROM StateID WHERE CompanyID = 1 ORDER BY State, StateID"));
    out << golden::Rows(QStringLiteral("EfileLog"),
                        QStringLiteral("SELECT * FROM EfileLog WHERE CompanyID = 1 ORDER BY TaxForm, Agency"));
    return out;
  }
};

TEST_F(GoldenImport, W2) {
  const auto texts = W2Texts;
  QMap<QString, QString> zero = texts("Bo", "", "Dup", "222334444");
  zero["L"] = QStringLiteral("0");   // a 0 given is kept, as 0.00
  zero["AJ"] = QStringLiteral("n");  // no third-party sick pay
  Import("W2", {Row("W2", 54, 1, texts("Ann", "Q", "O'Neil", "212345678")), Row("W2", 54, 2, zero),
                // Refused: an SSN of eight digits.
                Row("W2", 54, 3, texts("Eight", "", "Digits", "12345678"))});
  EXPECT_GOLDEN(QStringLiteral("import/w2.txt"), Left(QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W2")));
}

TEST_F(GoldenImport, W2G) {
  // A to M: names, TIN, address (foreign parts J to L), phone; O: date won;
  // P, R, S, U to X: wager type (its code), transaction, race, cashier,
  // window, IDs, each no longer than its box;
  // Y Z: state and its ID; AE: locality. N, Q, T, AA to AD are amounts.
  const auto texts = [](const char *first, const char *tin, const char *date) {
    return QMap<QString, QString>{
        {"A", first},     {"B", "q"},          {"C", "Winner"},    {"D", tin},        {"E", "5 Bay Rd"},
        {"F", "Apt 2"},   {"G", "Reno"},       {"H", "nv"},        {"I", "89501"},    {"J", ""},
        {"K", ""},        {"L", ""},           {"M", "7755551234"}, {"O", date},       {"P", "5"},
        {"R", "t-100"},   {"S", "r 4"},        {"U", "c 9"},       {"V", "w 2"},      {"W", "DL 123"},
        {"X", "passport"}, {"Y", "nv"},        {"Z", "nv-55"},     {"AE", "Washoe County"}};
  };
  // The program's country list holds the foreign row's country.
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '033')"));
  // A winner has an SSN (the screen refuses one of the EIN form).
  QMap<QString, QString> foreign = texts("Casino", "456/78/9012", "02/01/2014");
  foreign["G"] = QStringLiteral("Toronto");
  foreign["H"] = QString();
  foreign["I"] = QString();
  foreign["J"] = QStringLiteral("ON");
  foreign["K"] = QStringLiteral("M5V 2T6");
  foreign["L"] = QStringLiteral("CA");
  Import("W2G", {Row("W2G", 31, 1, texts("Ann", "234/56/7890", "01/05/2014")), Row("W2G", 31, 2, foreign),
                 // Refused: won after 2014.
                 Row("W2G", 31, 3, texts("Late", "345-67-8901", "01/05/2015"))});
  EXPECT_GOLDEN(QStringLiteral("import/w2g.txt"),
                Left(QStringLiteral("W2G"), QStringLiteral("1096"), QStringLiteral("W2G")));
}

TEST_F(GoldenImport, W2C) {
  // A to M: SSN, name-corrected mark, names, address, incorrect SSN and
  // name; AH AJ AL AN AP AR AT AV: box 12 codes; AX to BC: the marks; BD
  // to BI: box 14; BJ BK BN BO BR BS BV BW: states and IDs; CB CE CH CK:
  // local names.
  const auto texts = [](const char *ssn, const char *first) {
    return QMap<QString, QString>{
        {"A", ssn},        {"B", "y"},          {"C", first},        {"D", "Q"},     {"E", "Fixed"},
        {"F", "iii"},      {"G", "1 Elm St"},   {"H", "Floor 2"},    {"I", "Ames"},       {"J", "ia"},
        {"K", "50010"},    {"L", "123-45-6780"}, {"M", "Ann Wrong"}, {"AH", "d"},         {"AJ", "dd"},
        {"AL", "e"},       {"AN", "ee"},        {"AP", "g"},         {"AR", "gg"},        {"AT", "w"},
        {"AV", "ww"},      {"AX", "x"},         {"AY", ""},          {"AZ", "1"},         {"BA", ""},
        {"BB", "y"},       {"BC", ""},          {"BD", "dues"},      {"BE", "uniforms"},  {"BF", "sdi"},
        {"BG", "dues corrected"}, {"BH", "Uniforms"}, {"BI", "SDI"}, {"BJ", "ia"},        {"BK", "ia-1"},
        {"BN", "IA"},      {"BO", "ia-2"},      {"BR", "mn"},        {"BS", "mn-1"},      {"BV", "MN"},
        {"BW", "mn-2"},    {"CB", "Ames"},      {"CE", "Boone"},     {"CH", "Ankeny"},    {"CK", "Nevada"}};
  };
  Import("W2C", {Row("W2C", 89, 1, texts("212/34/5678", "Ann")), Row("W2C", 89, 2, texts("234-56-7890", "Bo")),
                 // Refused: no dashes.
                 Row("W2C", 89, 3, texts("345678901", "Cy"))},
         QStringLiteral("2013"));
  EXPECT_GOLDEN(QStringLiteral("import/w2c.txt"),
                Left(QStringLiteral("W2C"), QStringLiteral("W3C"), QStringLiteral("W2C")));
}

// The 1098 and 1099 family: each sheet column a distinct amount unless its
// column is a name, TIN, address, mark, code, date or text, which take
// texts of their width (a code of its list where the box has one); the
// third row is refused for its TIN.
TEST_F(GoldenImport, Family) {
  // Every type of the import list with rules of its own but the W-2
  // family, whose sheets are above.
  for (const imports::ImportType &importType : imports::ImportTypes()) {
    const imports::Transmittal sums = importType.transmittal;
    if (!importType.module() || sums == imports::Transmittal::W3 || sums == imports::Transmittal::W3C ||
        importType.code == QLatin1String("W2G"))
      continue;
    const QByteArray code = importType.listText.toLatin1();
    SCOPED_TRACE(code.toStdString());
    // Each type's rows on their own: no return of an earlier type holds
    // a recipient's number.
    for (const char *table : {"PERSON", "[1096]", "ControlID", "EfileLog"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    for (const QString &table : formtable::ReturnTables())
      Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(table)));
    const imports::ImportType *type = &importType;
    const imports::ModuleDef &m = *type->module();
    const QMap<QString, QString> named = {
        {"FIRSTNAME", "Ann"},   {"MIDNAME", "q"},     {"LASTNAME", "O'Neil"}, {"SUFFIX", "jr"},
        {"NAME2", "Trust"},     {"ADDR_LN1", " 9 Oak Ave "}, {"ADDR_LN2", "Unit 3"}, {"CITY", "Peoria"},
        {"STATE", "il"},        {"ZIP", "61602"},     {"PROVINCE", ""},       {"POSTALCODE", ""},
        {"COUNTRYCODE", ""},    {"PHONE", "309-555-1234"}, {"ACCOUNT_NO", "A-1"}};
    const auto row = [&](int n, const QString &tin) { return FamilyRow(m, code.constData(), n, tin, named); };
    Import(code.constData(), {row(1, QStringLiteral("212/34/5678")), row(2, QStringLiteral("23-4567890")),
                  row(3, QStringLiteral("12345"))});
    EXPECT_GOLDEN(QStringLiteral("import/%1.txt").arg(m.code.toLower()),
                  Left(m.code, QStringLiteral("1096"), type->listText));
  }
}

// Imports into a payer that holds recipients and returns: the recipients
// the rows name (by TIN, one of them by another name too), one they add,
// and recipients the rows do not name in every state the post's passes
// over the payer's recipients mend (a switch on without a return, a
// return that keeps it, an EIN or "APPLIED FOR" marked
// as an SSN, no name list, no country, a country name that is not its
// code's), beside another payer's recipient of a TIN the rows name. Each
// type is imported over the held returns, with every row passing, and
// added to them with a refused row; what is left of both payers goes to
// tests/golden/import/held/.
class GoldenHeldImport : public GoldenImport {
 protected:
  void SetUp() override {
    GoldenImport::SetUp();
    AddPayer(SamplePayer(2));
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '033')"));
  }

  // The held recipients and returns of both payers, afresh.
  static void Hold(const imports::ModuleDef &m, const QString &secondTin) {
    const QString table = sql::quoteIdentifier(m.code);
    for (const QString &t : {QStringLiteral("PERSON"), table, QStringLiteral("W3"), QStringLiteral("[1096]"),
                             QStringLiteral("ControlID"), QStringLiteral("EfileLog"), QStringLiteral("StateID"),
                             QStringLiteral("TempPayeeErr")})
      Exec(QStringLiteral("DELETE FROM %1").arg(t));
    // No earlier type's return holds a recipient's number.
    for (const QString &t : formtable::ReturnTables()) Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(t)));
    struct Held {
      int payer, number;
      const char *tin, *first, *last;
      QVariant list, chkssn, sw, code, name;
    };
    const QString listed = QStringLiteral("listed");
    const QVariant null;
    const QVariant kOn(-1), kOff(0);
    const Held held[] = {
        // Named by the rows.
        {1, 1, "212-34-5678", "Ann", "Held", listed, -1, kOn, null, null},
        {1, 2, nullptr, "Bo", "Held", null, -1, kOff, QStringLiteral(""), QStringLiteral("")},
        {1, 8, "212-34-5678", "Ann", "Other", QStringLiteral(""), -1, kOn, QStringLiteral("CA"), QStringLiteral("")},
        // Not named by the rows.
        {1, 3, "300-00-0003", "Cy", "Gone", QStringLiteral(""), -1, kOn, QStringLiteral(""), QStringLiteral("")},
        {1, 4, "30-0000004", "Di", "Gone", listed, -1, kOff, QStringLiteral("CA"), QStringLiteral("canada")},
        {1, 5, "APPLIED FOR", "Ed", "Gone", listed, -1, kOff, QStringLiteral(""), QStringLiteral("")},
        {1, 6, "300-00-0006", "Fay", "Gone", listed, -1, kOn, QStringLiteral("ca"), null},
        {1, 7, "300-00-0007", "Gus", "Gone", null, -1, kOff, null, null},
        // Another payer's.
        {2, 1, "212-34-5678", "Ann", "Held", QStringLiteral(""), -1, kOn, null, null},
    };
    for (const Held &h : held) {
      const QString tin = h.tin ? QString::fromLatin1(h.tin) : secondTin;
      const QString first = QString::fromLatin1(h.first), last = QString::fromLatin1(h.last);
      const QVariant list = h.list == QVariant(listed) ? QVariant(imports::ImportListLine(tin, first, {}, last, {}))
                                                       : h.list;
      Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, MNAME, NAME2, NAMELIST, CHKSSN, "
                          "CountryCode, CountryName, %1, ADDRESS1, CITY, STATE, ZIP) VALUES (?, ?, ?, ?, ?, '', '', ?, "
                          "?, ?, ?, ?, '1 Old Rd', 'Aurora', 'IL', '60505')")
               .arg(table),
           {h.payer, h.number, tin, first, last, list, h.chkssn, h.code, h.name, h.sw});
    }
    // Returns: the first recipient's corrected, the second's still numbered
    // '0' (a first return typed on the screen), a void one of a recipient
    // the rows do not name, and the other payer's with no void mark.
    QSet<QString> have;
    for (const sql::ColumnDef &c : Db().columns(m.code)) have.insert(c.name.toUpper());
    const QString tinColumn = imports::ReturnTinColumn(m);
    const auto put = [&](int payer, int number, const QString &tin, const char *id, const char *mark, int n) {
      QMap<QString, QVariant> given{{QStringLiteral("COMPFEDID"), payer}, {QStringLiteral("PERSID"), number},
                                    {QStringLiteral("ID_CLIENT"), QString::fromLatin1(id)}, {tinColumn, tin}};
      if (mark && have.contains(QLatin1String(mark))) given.insert(QLatin1String(mark), QStringLiteral("X"));
      if (payer == 2 && have.contains(QStringLiteral("VOID"))) given.insert(QStringLiteral("VOID"), QVariant());
      golden::PutReturn(m.code, given, n);
    };
    put(1, 1, QStringLiteral("212-34-5678"), "1", "CORRECTED", 1);
    put(1, 2, secondTin, "0", nullptr, 2);
    put(1, 6, QStringLiteral("300-00-0006"), "1", "VOID", 3);
    put(2, 1, QStringLiteral("212-34-5678"), "1", nullptr, 4);
  }

  // A sheet row of the type naming a recipient (the W-2 takes SSNs only).
  static QStringList SheetRow(const imports::ImportType &type, int n, const char *tin, const char *first,
                              const char *last) {
    if (type.transmittal == imports::Transmittal::W3) {
      QMap<QString, QString> texts = W2Texts(first, "", last, tin);
      texts["D"] = QString();
      return Row("W2", 54, n, texts);
    }
    const QMap<QString, QString> named = {
        {"FIRSTNAME", first}, {"MIDNAME", ""},       {"LASTNAME", last},     {"SUFFIX", ""},
        {"NAME2", ""},        {"ADDR_LN1", "9 Oak Ave"}, {"ADDR_LN2", "Unit 3"}, {"CITY", "Peoria"},
        {"STATE", "il"},      {"ZIP", "61602"},    {"PROVINCE", ""},       {"POSTALCODE", ""},
        {"COUNTRYCODE", ""},  {"PHONE", "309-555-1234"}, {"ACCOUNT_NO", "A-1"}};
    return FamilyRow(*type.module(), type.listText.toLatin1().constData(), n, QString::fromLatin1(tin), named);
  }

  void EachTypeToItsGolden(QStringList &made);

  // What both payers hold after the import, and what it told.
  static QStringList Held(const imports::ModuleDef &m, const imports::ImportOutcome &out) {
    const QString table = sql::quoteIdentifier(m.code);
    QStringList lines = {golden::Labelled(QStringLiteral("moved"), out.MovedMessage())};
    lines << golden::Rows(QStringLiteral("PERSON"), QStringLiteral("SELECT * FROM PERSON ORDER BY CompanyID, PersID, "
                                                                   "SSN, FNAME, LNAME"));
    lines << golden::Rows(m.code, QStringLiteral("SELECT * FROM %1 ORDER BY COMPFEDID, PERSID, ID_CLIENT").arg(table));
    for (const char *t : {"W3", "[1096]"})
      lines << golden::Rows(QLatin1String(t), QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t)));
    lines << golden::Rows(QStringLiteral("ControlID"),
                          QStringLiteral("SELECT * FROM ControlID ORDER BY CompanyID, PersID, ClientID, TaxForm"));
    return lines;
  }
};

// Each type imported over and beside the held recipients and held to its
// golden; the goldens so made are listed in `made`.
void GoldenHeldImport::EachTypeToItsGolden(QStringList &made) {
  for (const imports::ImportType &importType : imports::ImportTypes()) {
    const imports::Transmittal sums = importType.transmittal;
    if (!importType.module() || sums == imports::Transmittal::W3C || importType.code == QLatin1String("W2G")) continue;
    const QByteArray code = importType.listText.toLatin1();
    SCOPED_TRACE(code.toStdString());
    const imports::ModuleDef &m = *importType.module();
    const bool w2 = sums == imports::Transmittal::W3;
    // The W-2 takes SSNs only.
    const QString secondTin = w2 ? QStringLiteral("234-56-7890") : QStringLiteral("23-4567890");
    const auto row = [&](int n, const char *tin, const char *first, const char *last) {
      return SheetRow(importType, n, tin, first, last);
    };
    const QByteArray second = secondTin.toLatin1();
    const QList<QStringList> rows = {row(1, "212/34/5678", "Ann", "Held"), row(2, second.constData(), "Bo", "Held"),
                                     row(3, "400/12/3401", "Hal", "New"), row(4, "212/34/5678", "Ann", "Held")};
    QStringList lines;
    for (const bool append : {false, true}) {
      Hold(m, secondTin);
      QList<QStringList> sheet = rows;
      // Added with a row refused for its TIN, so the rows are checked staged.
      if (append) sheet << row(5, "12345", "Ida", "Refused");
      const imports::ImportRequest request{&importType, Payer(), append, {}};
      const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(sheet), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      // Some types take one return a TIN, or SSNs only: their golden shows
      // which rows they refused.
      EXPECT_GT(out.counts.total, 0) << "every row refused: what its own rules ask belongs in kWhatOwnRulesAsk";
      lines << golden::Labelled(QStringLiteral("mode"), append ? QStringLiteral("added") : QStringLiteral("replaced"));
      lines << golden::Labelled(QStringLiteral("posted"), QString::number(out.counts.total));
      lines << Held(m, out);
    }
    const QString file = m.code.toLower() + QStringLiteral(".txt");
    made << file;
    EXPECT_GOLDEN(QStringLiteral("import/held/") + file, lines);
  }
}

TEST_F(GoldenHeldImport, EachTypeOverAndBesideHeldRecipients) {
  QStringList made;
  EachTypeToItsGolden(made);
  EXPECT_EQ(golden::Unmade(QStringLiteral("import/held"), made), QStringList{});
}

// Rows whose recipients' values share one hash still make a recipient of
// each distinct combination, and each takes its own latest address: the
// writing tells them apart by their values. Every hash is the same here,
// on both roads (every row passing, and a refused one staged), the rows
// compared with the values kept of those met last and read again.
TEST_F(GoldenHeldImport, RecipientsOfOneHashStayApart) {
  struct Collide {
    Collide() { imports::FoldCombinationHashesForTesting([](quint64) { return quint64(7); }); }
    ~Collide() {
      imports::FoldCombinationHashesForTesting(nullptr);
      imports::KeepRecentValuesForTesting(true);
    }
  } collide;
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept" : "read again");
    imports::KeepRecentValuesForTesting(kept);
    QStringList made;
    EachTypeToItsGolden(made);
    EXPECT_FALSE(made.isEmpty());
  }
}

// A recipient's switch of the type says whether it holds a return of the
// type once the import is done: on for each that holds one, off for one
// whose returns the import replaced, though its marks are all settled and
// the rows do not name it. Each type, over its returns and added to them.
TEST_F(GoldenHeldImport, EachSwitchEndsAsTheReturnsLeftSay) {
  for (const imports::ImportType &importType : imports::ImportTypes()) {
    if (!importType.module() || importType.transmittal == imports::Transmittal::W3C ||
        importType.code == QLatin1String("W2G"))
      continue;
    SCOPED_TRACE(importType.listText.toStdString());
    const imports::ModuleDef &m = *importType.module();
    const QString table = sql::quoteIdentifier(m.code);
    struct Held {
      int number;
      const char *tin;
      int sw;
      bool holds;
      int replaced, added;  // the switch after each import
    };
    const Held held[] = {
        {2, "300-00-0002", -1, true, 0, -1},
        {3, "300-00-0003", 0, true, 0, -1},
        {4, "300-00-0004", 0, false, 0, 0},
    };
    for (const bool append : {false, true}) {
      SCOPED_TRACE(append ? "added" : "replaced");
      // No earlier type's return, nor an account number, holds a
      // recipient's number.
      Exec(QStringLiteral("DELETE FROM PERSON"));
      Exec(QStringLiteral("DELETE FROM ControlID"));
      for (const QString &t : formtable::ReturnTables()) Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(t)));
      for (const Held &h : held) {
        const QString tin = QString::fromLatin1(h.tin), last = QStringLiteral("Kept%1").arg(h.number);
        Exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAMELIST, CHKSSN, %1, ADDRESS1, "
                            "CITY, STATE, ZIP) VALUES (1, ?, ?, 'Ann', ?, ?, -1, ?, '1 Old Rd', 'Aurora', 'IL', "
                            "'60505')")
                 .arg(table),
             {h.number, tin, last, imports::ImportListLine(tin, QStringLiteral("Ann"), {}, last, {}), h.sw});
        if (h.holds)
          golden::PutReturn(m.code,
                            {{QStringLiteral("COMPFEDID"), 1},
                             {QStringLiteral("PERSID"), h.number},
                             {QStringLiteral("ID_CLIENT"), QStringLiteral("1")},
                             {imports::ReturnTinColumn(m), tin}},
                            h.number);
      }
      const imports::ImportRequest request{&importType, Payer(), append, {}};
      const imports::ImportOutcome out = imports::ImportReturnRows(
          request, sheetrows::Of({SheetRow(importType, 1, "400/12/3401", "Hal", "New")}), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      for (const Held &h : held)
        EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = ?").arg(table),
                        {h.number}),
                  append ? h.added : h.replaced)
            << h.tin;
      EXPECT_EQ(Count(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = 5").arg(table)), -1);
    }
  }
}

// A build with types of its own holds a product's output to the product's
// golden as the product makes it: a recipient's switch of an added type at
// its empty value is left out, at any other value (the recipient has such a
// return) it is a difference.
TEST(GoldenFiles, AnAddedTypesSwitchMatchesOnlyAtItsEmptyValue) {
  const std::vector<const formtable::Entry *> added = registeredforms::AddedEntries();
  if (added.empty() || golden::Writing()) GTEST_SKIP() << "no added type, or a writing run";
  // The added types are return types, not the transmittals after them.
  for (const formtable::Entry *e : added) EXPECT_FALSE(e->transmittal) << e->code.toStdString();
  const QString relative = QStringLiteral("import/held/w2.txt");
  QFile f(golden::Path(relative));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QStringList product = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char('\n'));
  const auto withSwitch = [&](const QString &value) {
    QStringList lines;
    for (const QString &line : product) {
      lines << line;
      if (line.startsWith(QLatin1String("5498MSA: ")))
        for (const formtable::Entry *e : added) lines << golden::Labelled(e->code, value);
    }
    EXPECT_GT(lines.size(), product.size()) << "the golden shows no recipient's switches";
    return lines;
  };
  EXPECT_TRUE(golden::Matches(relative, withSwitch(QStringLiteral("0"))));
  for (const char *set : {"-1", "1", ""})
    EXPECT_FALSE(golden::Matches(relative, withSwitch(QLatin1String(set)))) << set;
}

// Every return import has its golden: a new one needs a sheet here.
TEST(GoldenImports, EveryReturnImportHasItsGolden) {
  QStringList made;
  for (const imports::ImportType &t : imports::ImportTypes())
    if (t.module()) made << t.code.toLower() + QStringLiteral(".txt");
  made.sort();
  // The goldens of the types known here; a type added later has its own
  // from the family's sheet.
  const QStringList kKnown{"1098.txt", "1098e.txt", "1098t.txt", "1099a.txt", "1099b.txt", "1099c.txt",
                               "1099cap.txt", "1099div.txt", "1099g.txt", "1099int.txt", "1099ltc.txt",
                               "1099misc.txt", "1099msa.txt", "1099oid.txt", "1099patr.txt", "1099q.txt", "1099r.txt",
                               "1099s.txt", "3921.txt", "3922.txt", "5498.txt", "5498esa.txt", "5498msa.txt",
                               "w2.txt", "w2c.txt", "w2g.txt"};
  QStringList known = made;
  known.removeIf([&](const QString &name) { return !kKnown.contains(name); });
  EXPECT_EQ(known, kKnown);
  EXPECT_EQ(golden::Unmade(QStringLiteral("import"), made), QStringList{});
}

}  // namespace
