// The imports of the 1098 and 1099 family read from their rows: every
// sheet column lands in its return column, and the rules each row states
// (TIN forms, duplicates, names, dates, posting by name or by TIN) hold.
#include <map>
#include <gtest/gtest.h>

#include "work/records.h"
#include "data/statements.h"
#include "data/richconst.h"
#include "forms/table/table.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/poststeps.h"
#include "import/importtypes.h"
#include "import/rowrules.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "platform/sheet/formulabook.h"
#include "platform/sheet/sheetreader.h"
#include "import/boxrules.h"
#include "platform/sqlengine.h"
#include "sampleservice.h"
#include "twinbooks.h"
#include "payers/payerrecord.h"
#include "queryplans.h"
#include "sheetrows.h"
#include "data/dbobj.h"
#include "faultvfs.h"
#include "efiletexts.h"
#include "efile/irs/fireforms.h"
#include "efile/tablesetup.h"

#include <sqlite3.h>

namespace {

using imports::ImportOutcome;
using imports::ModuleDef;
using imports::ReturnColumn;
using K = formtable::Kind;

QString L(const char *s) { return QString::fromLatin1(s); }

class FamilyImports : public ImportFixture {
 protected:
  static const imports::ImportType *Type(const char *code) { return imports::FindImportType(L(code)); }
  static const ModuleDef &Module(const char *code) { return *Type(code)->module(); }
  ImportOutcome Import(const char *code, const QList<QStringList> &rows, bool append = false, bool allSsn = false,
                       int companyId = 1) {
    imports::ImportRequest request{Type(code), Payer(companyId), append, {}, allSsn};
    return imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  }
  // A sheet row of the type: the recipient's columns filled, the rest
  // empty but for the named columns.
  static QStringList Row(const char *code, const QString &tin, const QString &first,
                         const std::vector<std::pair<const char *, QString>> &cells = {}) {
    const ModuleDef &m = Module(code);
    QStringList r(m.sheetColumns);
    const auto set = [&](const QString &column, const QString &value) {
      for (const imports::StageColumn &c : m.columns)
        if (c.name == column && c.sheet > 0) r[c.sheet - 1] = value;
    };
    set(L("FIRSTNAME"), first);
    set(L("LASTNAME"), L("Doe"));
    set(L("TIN"), tin);
    set(L("ADDR_LN1"), L("5 Elm St"));
    set(L("CITY"), L("Austin"));
    set(L("STATE"), L("tx"));
    set(L("ZIP"), L("78701"));
    set(L("INSURED_NUM"), L("345-67-8901"));  // the 1099-LTC's insured
    for (const auto &[column, value] : cells) set(L(column), value);
    ScreenAsks(m, r);
    // An amount, as the screen's save asks for one, in the type's last box
    // that counts for it, unless the row names one of them; the 1099-B's
    // in box 1d, as its last boxes are a futures contract's, which no sale
    // of boxes 1b to 7 goes with.
    QString amount;
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m)) {
      if (!b.box->entered) continue;
      bool named = false;
      for (const auto &[column, value] : cells) named = named || b.column == L(column);
      if (named) return r;
      amount = b.column;
    }
    if (m.code == L("1099B")) amount = L("BOX1D");
    if (!amount.isEmpty()) set(amount, L("3"));
    return r;
  }
  // The row with a good date of 2014 in each of the type's date columns.
  static QStringList Dated(const char *code, QStringList row) {
    const ModuleDef &m = Module(code);
    for (const imports::DateColumn &d : m.dates)
      for (const imports::StageColumn &s : m.columns)
        if (s.name == d.column) row[s.sheet - 1] = L("01/15/2014");
    return row;
  }
  static QStringList Notes(const char *code) {
    return Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = ? ORDER BY SSN, "
                                 "rowid"),
                  {L(code)});
  }
};

// Whether a staged column holds a state: the recipient's or a state line's.
bool IsState(const ModuleDef &m, const QString &column) {
  if (column == m.state) return true;
  for (const formtable::StateLine &line : formtable::Find(m.code)->stateLines)
    for (const ReturnColumn &r : m.returns)
      if (r.from == column && r.column.compare(line.state, Qt::CaseInsensitive) == 0) return true;
  return false;
}

const char *const kFamily[] = {"1098",    "1098E",   "1098T", "1099A",    "1099B",   "1099C",   "1099CAP",
                               "1099DIV", "1099G",   "1099INT", "1099LTC", "1099PATR", "1099OID", "1099Q",
                               "1099SA",  "1099S",   "3921",  "3922",
                               "5498SA",  "5498ESA", "1099R", "5498", "1099MISC"};

// The columns a type keeps in capitals are stored alike whether the rows
// come from a sheet or from a text file: ASCII letters in capitals, any
// other character as typed.
TEST_F(FamilyImports, CapitalsAreTheSameFromASheetAndFromAText) {
  const QString first = QString::fromUtf8("jos\u00e9"), city = L("san antonio");
  const auto person = [] {
    return Column(QStringLiteral("SELECT FNAME || '|' || LNAME || '|' || ADDRESS1 || '|' || CITY || '|' || STATE FROM "
                                 "PERSON WHERE CompanyID = 1"));
  };
  QStringList row = Row("1098", L("234-56-7890"), first, {{"CITY", city}, {"ADDR_LN1", L("5 elm st")}});
  ASSERT_TRUE(Import("1098", {row}).imported());
  const QStringList fromSheet = person();
  EXPECT_EQ(fromSheet, QStringList{QString::fromUtf8("JOS\u00e9|DOE|5 ELM ST|SAN ANTONIO|TX")});
  {
    const work::Records::Arranging arranging;
    db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
  }
  imports::ImportRequest request{Type("1098"), Payer(1), false, {}};
  const ImportOutcome out = imports::ImportReturnText(request, TextFile(L("1098.txt"), row.join(u'\t').toUtf8()),
                                                      {u'\t', {}, false}, {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(person(), fromSheet);
}

// An import the full disk stops is told with its cause and what was kept,
// never as imported: no row of it is in the file.
TEST_F(FamilyImports, AnImportOnAFullDiskSaysSoAndKeepsNothingOfIt) {
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  const qint64 before = Count(QStringLiteral("SELECT COUNT(*) FROM PERSON"));
  ImportOutcome out;
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->message("The database file cannot be written: the disk is full.");
    out = Import("1098", {Row("1098", L("234-56-7890"), L("Ann"))});
  }
  EXPECT_FALSE(out.imported());
  const QString said = out.FailureMessage();
  EXPECT_TRUE(said.startsWith(QLatin1String("The import stopped while ")) &&
              said.endsWith(QLatin1String(": the disk is full. Nothing was changed; what was saved before is kept.")))
      << said.toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1098]")), 0);
}

// One row per type with a value of its own in every sheet column: each
// return column must hold the value of its own sheet column.
TEST_F(FamilyImports, EverySheetColumnLandsInItsReturnColumn) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '033')"));
  }
  for (const char *code : kFamily) {
    SCOPED_TRACE(code);
    const ModuleDef &m = Module(code);
    QStringList row(m.sheetColumns);
    std::map<QString, QString> expected;  // return column -> stored value
    for (const imports::StageColumn &c : m.columns) {
      if (c.sheet <= 0) continue;
      const ReturnColumn *r = nullptr, *filled = nullptr;
      for (const ReturnColumn &x : m.returns) {
        if (x.from == c.name && x.take == ReturnColumn::Take::ByBox) r = &x;
        if (x.from == c.name && x.take != ReturnColumn::Take::Expr && !filled) filled = &x;
      }
      // No longer than the column keeps and the box it fills holds.
      const formtable::Box *held = filled ? formtable::Find(m.code)->BoxOf(filled->column) : nullptr;
      const int most = held && held->maxLength > 0 ? std::min(c.width, held->maxLength) : c.width;
      QString v = QStringLiteral("v%1").arg(c.sheet).left(most), stored = v;
      // Of the 1098-T's boxes 1 and 2 its screen takes one only, and one
      // of the 1099-SA's and the 5498-SA's kinds of account; the 1099-C's interest (box 3)
      // may not pass the debt of box 2; the 1099-B's futures contracts
      // (boxes 8 to 11) go with no sale (boxes 1b to 7).
      if ((m.code == L("1098T") && c.name == L("BOX2")) || (m.code == L("1099C") && c.name == L("BOX3")) ||
          (m.code == L("5498MSA") && (c.name == L("BOX6_2") || c.name == L("BOX6_3"))) ||
          (m.code == L("1099MSA") && (c.name == L("BOX5_2") || c.name == L("BOX5_3"))) ||
          (m.code == L("1099B") && QStringList{"BOX8", "BOX9", "BOX10", "BOX11"}.contains(c.name)))
        continue;
      bool isDate = false;
      for (const imports::DateColumn &d : m.dates) isDate = isDate || d.column == c.name;
      if (c.name == m.tin) {
        v = stored = L("234-56-7890");
      } else if ((m.code == L("1099G") && c.name == L("BOX3")) || (m.code == L("1099R") && c.name == L("BOX11")) ||
                 (m.code == L("5498") && c.name == L("BOX13B"))) {
        v = stored = L("2013");  // their screens take a year of four digits
      } else if (m.code == L("5498") && c.name == L("BOX14B")) {
        v = L("qr");  // one of the two codes its screen takes
        stored = L("QR");
      } else if (isDate || (r && m.KindOf(*r) == K::FullDate)) {
        v = stored = QStringLiteral("01/%1/2014").arg(c.sheet, 2, 10, QLatin1Char('0'));
      } else if (m.afterClean && c.name == m.afterClean->column) {
        v = stored = L("234-56-7890");
      } else if (r && m.KindOf(*r) == K::Amount) {
        // The 1099-DIV's box 2a holds at least its boxes 2b to 2d; the tax
        // of box 4 is withheld from the 1099-DIV's box 1a and the 1099-INT's
        // box 1.
        const bool income = (m.code == L("1099DIV") && (c.name == L("BOX2A") || c.name == L("BOX1A"))) ||
                            (m.code == L("1099INT") && c.name == L("BOX1"));
        const int figure = income ? 100 : c.sheet;
        v = QStringLiteral("%1.5").arg(figure);
        stored = QStringLiteral("%1.50").arg(figure);
      } else if (r && m.KindOf(*r) == K::Mark) {
        v = L("y");
        stored = L("X");
      } else if (IsState(m, c.name)) {
        v = stored = L("tx");  // a state the program knows
      } else if (c.name == L("COUNTRYCODE")) {
        v = stored = L("ca");  // a country the program knows
      } else if (const formtable::Box *listed = r ? formtable::Find(m.code)->BoxOf(r->column) : nullptr;
                 listed && !listed->codes.isEmpty()) {
        v = listed->codes.last().toLower();  // a code of its list
        stored = v.toUpper();
      } else if (held && (held->keys == formtable::Keys::Digits || held->keys == formtable::Keys::Decimal)) {
        v = stored = QString::number(c.sheet).left(most);  // a box that takes digits only
      } else if (c.width <= 2) {
        v = QString(QChar(u'a' + c.sheet % 26)).repeated(c.width);
        stored = r && (m.KindOf(*r) == K::Code || m.KindOf(*r) == K::Date) ? v.toUpper() : v;
      }
      if (r && m.KindOf(*r) == K::Code) stored = stored.toUpper();
      // A box typed in capitals on the screen is stored in capitals.
      const formtable::Box *box = r ? formtable::Find(m.code)->BoxOf(r->column) : nullptr;
      if (box && box->upper) stored = stored.toUpper();
      row[c.sheet - 1] = v;
      if (r) expected[r->column] = stored;
    }
    const ImportOutcome out = Import(code, {row});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, 1) << Notes(code).join(u'|').toStdString();
    ASSERT_FALSE(expected.empty());
    for (const auto &[column, value] : expected) {
      // Exclusive marks: the first of a pair wins.
      bool cleared = false;
      for (const auto &[first, second] : m.exclusivePairs)
        for (const ReturnColumn &x : m.returns) cleared = cleared || (x.from == second && x.column == column);
      EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2").arg(column, imports::Quoted(m.code))),
                cleared ? QString() : value)
          << column.toStdString();
    }
    const QString r = formtable::Find(m.code)->payeePrefix();
    EXPECT_EQ(Text(QStringLiteral("SELECT %1SSN || '|' || %1FNAME || '|' || %1LNAME || '|' || FINISHED || '|' || "
                                  "ID_CLIENT FROM %2")
                       .arg(r, imports::Quoted(m.code)))
                  .toUpper(),
              QStringLiteral("234-56-7890|V1|V3|-1|1"));
  }
}

// Blanks and tabs around a workbook's cells are no part of what is
// stored: every return and recipient column, value and type, is the same
// as from the cells without them.
TEST_F(FamilyImports, BlanksAroundTheCellsAreStoredAsWithout) {
  // Every row of a table, each value quoted so that its type shows.
  const auto rows = [](const QString &table) {
    QStringList quoted;
    for (const sql::ColumnDef &c : db().GetDBHandle()->columns(table))
      quoted << QStringLiteral("quote([%1])").arg(c.name);
    return Column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral(" || '|' || ")),
                                                                         imports::Quoted(table)));
  };
  std::vector<const char *> codes(std::begin(kFamily), std::end(kFamily));
  codes.push_back("W2");
  for (const char *code : codes) {
    SCOPED_TRACE(code);
    const ModuleDef &m = Module(code);
    QStringList row = Dated(code, Row(code, L("234-56-7890"), L("ann"), {{"SSN", L("234-56-7890")},
                                                                       {"MIDNAME", L("q")},
                                                                       {"ADDR_LN2", L("Apt 2")}}));
    for (const imports::StageColumn &c : m.columns)
      for (const ReturnColumn &x : m.returns)
        if (c.sheet > 0 && x.from == c.name && x.take == ReturnColumn::Take::ByBox && m.KindOf(x) == K::FullDate)
          row[c.sheet - 1] = L("2/3/2014");
    QStringList padded = row;
    for (QString &cell : padded)
      if (!cell.isEmpty()) cell = L(" \t ") + cell + L("  \t");
    std::vector<QStringList> stored[2];
    for (int pass = 0; pass < 2; ++pass) {
      {
        const work::Records::Arranging arranging;
        db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
      }
      const ImportOutcome out = Import(code, {pass == 0 ? row : padded});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      ASSERT_EQ(out.counts.total, 1) << pass << ' ' << (pass == 0 ? row : padded).join(u'|').toStdString() << ' '
                                     << Notes(code).join(u'|').toStdString();
      stored[pass] = {rows(m.code), rows(L("PERSON"))};
    }
    ASSERT_EQ(stored[0][0].size(), 1);
    EXPECT_EQ(stored[1], stored[0]);
  }
}

// The TIN of a row as each type takes it: posted in its form, or listed
// with the reason.
TEST_F(FamilyImports, TinRulesAndTheirNotes) {
  const struct {
    const char *code, *tin;
    bool allSsn;
    const char *result;  // the posted TIN, or "! note"
  } cases[] = {
      {"1098", "512/34/8867", false, "512-34-8867"},
      {"1098", "51.234.8867", false, "! 51-234-8867 Incorrect TIN"},
      {"1098", "234567890", false, "! 234567890 TIN not in proper format"},
      {"1098", "234567890", true, "234-56-7890"},
      {"1098", "512 34 8867", true, "512-34-8867"},
      {"1098", "12-3456789", false, "12-3456789"},
      {"1098E", "APPLIED FOR", false, "! APPLIED FOR TIN not in proper format"},
      {"1098E", "234 56 7890", false, "234-56-7890"},
      {"1098T", "2345678", false, "! 234-56-78 Incorrect TIN"},
      // A student's TIN of the EIN form is refused as the screen refuses
      // it at Save, never regrouped as an SSN; so is a borrower's.
      {"1098T", "21-7012345", false, "! 21-7012345 Please check student's SSN. (column TIN)"},
      {"1098T", "21/7012345", false, "! 21-7012345 Please check student's SSN. (column TIN)"},
      {"1098E", "21-7012345", false, "! 21-7012345 Please check borrower's SSN. (column TIN)"},
      {"1098T", "666-12-3456", false, "! 666-12-3456 Invalid TIN"},
      {"1099A", "12345678A", false, "APPLIED FOR"},
      {"1099B", "12.3456789", false, "12-3456789"},
      {"1099C", "00-1234567", false, "! 00-1234567 Invalid TIN"},
      {"1099C", "234567890", false, "! 234567890 TIN not in proper format"},
      {"1099C", "234567890", true, "234-56-7890"},
      {"1099C", "23-4567890", true, "234-56-7890"},
      {"1099C", "APPLIED FOR", true, "APPLIED FOR"},
      {"1099A", "234567890", true, "! 234567890 TIN not in proper format"},
      {"1099CAP", "234.56.7890", false, "! 234.56.7890 TIN not in proper format"},
      {"1099CAP", "APPLIED FOR", false, "! APPLIED FOR TIN not in proper format"},
      {"1099CAP", "234/56/7890", false, "234-56-7890"},
      // "All SSN" is not the 1099-PATR's: nine bare digits stay unformed.
      {"1099PATR", "234567890", true, "! 234567890 TIN not in proper format"},
      {"1099PATR", "234/56/7890", false, "234-56-7890"},
      // Blanks between the groups are separators, as the screens read them.
      {"1099PATR", "234 56 7890", false, "234-56-7890"},
      {"1099PATR", "23 4567890", false, "23-4567890"},
      // The 1099-SA takes an SSN only, and an SSN only in its dashed form.
      {"1099SA", "12-3456789", false, "! 12-3456789 Incorrect TIN"},
      {"1099SA", "4125-5-7310", false, "! 4125-5-7310 TIN not in proper format"},
      {"1099SA", "412-55-73100", false, "! 412-55-73100 Incorrect TIN"},
      {"1099SA", "412.55.7310", true, "412-55-7310"},
      {"1099SA", "N/A", false, "APPLIED FOR"},
      {"1099S", "234567890", true, "234-56-7890"},
      {"1099S", "234567890", false, "! 234567890 TIN not in proper format"},
      // The 5498-SA and 5498-ESA take an SSN written with dashes (or
      // slashes) only, and name it so; "All SSN" is not theirs.
      {"5498SA", "234/56/7890", false, "234-56-7890"},
      {"5498SA", "123.45.6789", false, "! 123.45.6789 SSN not in proper format"},
      {"5498SA", "123-456789", false, "! 123-456789 Incorrect SSN"},
      {"5498SA", "123-45-67890", false, "! 123-45-67890 Incorrect SSN"},
      {"5498SA", "12-3456789", false, "! 12-3456789 SSN not in proper format"},
      {"5498SA", "APPLIED FOR", false, "! APPLIED FOR SSN not in proper format"},
      {"5498SA", "666-12-3456", false, "! 666-12-3456 Invalid SSN"},
      {"5498SA", "234567890", true, "! 234567890 SSN not in proper format"},
      {"5498ESA", "234/56/7890", false, "234-56-7890"},
      {"5498ESA", "123.45.6789", false, "! 123.45.6789 SSN not in proper format"},
      {"5498ESA", "123-456789", false, "! 123-456789 Incorrect SSN"},
      {"5498ESA", "123-45-67890", false, "! 123-45-67890 Incorrect SSN"},
      {"5498ESA", "12-3456789", false, "! 12-3456789 SSN not in proper format"},
      {"5498ESA", "APPLIED FOR", false, "! APPLIED FOR SSN not in proper format"},
      // The 1099-R honours "All SSN": an EIN-form TIN is regrouped as an
      // SSN, "APPLIED FOR" stays; without it nine bare digits are refused.
      {"1099R", "234567890", true, "234-56-7890"},
      {"1099R", "23.4567890", true, "234-56-7890"},
      {"1099R", "APPLIED FOR", true, "APPLIED FOR"},
      {"1099R", "234567890", false, "! 234567890 TIN not in proper format"},
      {"1099R", "23.4567890", false, "23-4567890"},
      // The 5498 takes dots as dashes, then an SSN or an EIN in its dashed
      // form; "All SSN" is not its own.
      {"5498", "123.45.6789", false, "! 123-45-6789 Invalid TIN"},
      {"5498", "123-456789", false, "! 123-456789 TIN not in proper format"},
      {"5498", "123-45-67890", false, "! 123-45-67890 Incorrect TIN"},
      {"5498", "234.56.7890", false, "234-56-7890"},
      {"5498", "234567890", true, "! 234567890 TIN not in proper format"},
      {"5498", "n/a", false, "APPLIED FOR"},
  };
  // From a sheet, and from a text file.
  for (const bool text : {false, true})
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.tin + (text ? " text" : ""));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    const ModuleDef &m = Module(c.code);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM %1").arg(imports::Quoted(m.code)));
    }
    const QStringList row = Dated(c.code, Row(c.code, L(c.tin), L("Ann")));
    if (text) {
      imports::ImportRequest request{Type(c.code), Payer(1), false, {}, c.allSsn};
      ASSERT_TRUE(imports::ImportReturnText(request, TextFile(L("tins.txt"), row.join(u'\t').toUtf8()), {u'\t', {}, false}, {})
                      .imported());
    } else {
      ASSERT_TRUE(Import(c.code, {row}, false, c.allSsn).imported());
    }
    const QString tins = Column(QStringLiteral("SELECT %1SSN FROM %2")
                                    .arg(formtable::Find(m.code)->payeePrefix(), imports::Quoted(m.code)))
                             .join(u',');
    if (c.result[0] == '!') {
      EXPECT_EQ(Notes(c.code), QStringList{L(c.result + 2)}) << Notes(c.code).join(u'|').toStdString();
      EXPECT_EQ(tins, QString());
    } else {
      EXPECT_EQ(Notes(c.code), QStringList{});
      EXPECT_EQ(tins, L(c.result));
    }
  }
}

// One recipient on two rows with other addresses, by TIN and names
// (1099-B) or by TIN alone (1099-CAP): the recipient of the first row
// stands (the one the e-file payee record names), every return of the
// import carries it (the IRS file's payee record of each, where the form
// is e-filed with the IRS), and the later row is listed with the columns
// that differed.
TEST_F(FamilyImports, OneRecipientOnTwoRowsKeepsItsFirstRowEverywhere) {
  const QString tin = L("234-56-7890");
  const struct {
    const char *code, *table;
    std::vector<std::pair<const char *, QString>> second;
    const char *note;
  } cases[] = {
      {"1099B", "[1099B]", {{"ADDR_LN1", L("9 Oak Ave")}, {"ZIP", L("78702")}},
       "The recipient of row 3 is that of row 2, which gave other values: ADDR_LN1 \"9 Oak Ave\" (row 2: \"5 Elm "
       "St\"), ZIP \"78702\" (row 2: \"78701\"); the return takes those of row 2"},
      {"1099CAP", "[1099CAP]", {{"CITY", L("Round Rock")}, {"ZIP", L("78664")}},
       "Duplicate TIN; The recipient of row 3 is that of row 2, which gave other values: CITY \"Round Rock\" (row 2: "
       "\"Austin\"), ZIP \"78664\" (row 2: \"78701\"); the return takes those of row 2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<std::pair<const char *, QString>> first = {{"BOX1", L("03/01/2014")}}, second = c.second;
    second.emplace_back("BOX1", L("03/01/2014"));
    const ImportOutcome out = Import(c.code, {Row(c.code, tin, L("Ann"), first), Row(c.code, tin, L("Ann"), second)});
    const bool irs = irs::FindFireForm(L(c.code)) != nullptr;
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, 2);
    EXPECT_EQ(out.counts.errors, 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT PersID || '|' || FNAME || '|' || ADDRESS1 || '|' || ZIP FROM PERSON "
                                    "WHERE CompanyID = 1")),
              QStringList{"1|Ann|5 Elm St|78701"});
    // The two returns differ in their numbers alone.
    const QStringList returns = StoredRows(
        QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = 1 ORDER BY ID_CLIENT").arg(L(c.table)));
    ASSERT_EQ(returns.size(), 2);
    EXPECT_EQ(QString(returns[1]).replace(L("ID_CLIENT=2"), L("ID_CLIENT=1")), returns[0]);
    EXPECT_EQ(Notes(c.code).last().toStdString(), (tin + u' ' + L(c.note)).toStdString());
    if (!irs) continue;
    // The e-file screen's opening, with the service's settings given.
    UseSampleEfileService();
    const auto setUp = efile::SetUpEfileTables();
    ASSERT_TRUE(setUp.ok()) << setUp.message.toStdString();
    const auto built = efiletexts::BuildFire({L(c.code), {1}, {}});
    ASSERT_TRUE(built.status.ok()) << built.status.message().toStdString();
    QStringList payees;
    for (const QString &line : built.text.split(QStringLiteral("\r\n")))
      if (line.startsWith(u'B')) payees << line;
    ASSERT_EQ(payees.size(), 2);
    for (const QString &line : payees) {
      EXPECT_TRUE(line.contains(QStringLiteral("5 ELM ST"))) << line.toStdString();
      EXPECT_TRUE(line.contains(QStringLiteral("AUSTIN                                  TX78701"))) << line.toStdString();
    }
  }
}

// Two rows of one TIN: listed and not posted, listed and posted, or two
// recipients apart by name.
TEST_F(FamilyImports, RowsOfOneTinAsEachTypeTakesThem) {
  const QString tin = L("234-56-7890");
  ASSERT_TRUE(Import("1098T", {Row("1098T", tin, L("Ann")), Row("1098T", tin, L("Ann"))}).imported());
  const QString duplicate = L("234-56-7890 Duplicate TIN");
  EXPECT_EQ(Notes("1098T"), (QStringList{duplicate, duplicate}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1098T]")), 0);

  ASSERT_TRUE(Import("1098E", {Row("1098E", tin, L("Ann")), Row("1098E", tin, L("ann"))}).imported());
  EXPECT_EQ(Notes("1098E"), (QStringList{duplicate, duplicate}));
  EXPECT_EQ(Column(QStringLiteral("SELECT ID_CLIENT || ' ' || R_FNAME FROM [1098E] ORDER BY ID_CLIENT")),
            (QStringList{"1 Ann", "2 Ann"}));  // his record's names, as every road gives them

  const QString conflict = L("234-56-7890 Same TIN with different First and Last Name");
  Exec(QStringLiteral("DELETE FROM PERSON"));  // Ann of the 1098-E is no one's held recipient here
  ASSERT_TRUE(Import("1099CAP", {Row("1099CAP", tin, L("Ann"), {{"BOX1", L("03/01/2014")}}),
                                 Row("1099CAP", tin, L("Bo"), {{"BOX1", L("03/02/2014")}})})
                  .imported());
  EXPECT_EQ(Notes("1099CAP"), (QStringList{conflict, conflict}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT PERSID) FROM [1099CAP]")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099CAP]")), 2);

  // Name-aware: one TIN, two names, two recipients; nothing listed.
  ASSERT_TRUE(Import("1099A", {Row("1099A", tin, L("Ann"), {{"BOX1", L("03/01/2014")}}),
                               Row("1099A", tin, L("Bo"), {{"BOX1", L("03/01/2014")}}),
                               Row("1099A", tin, L("Ann"), {{"BOX1", L("03/02/2014")}})})
                  .imported());
  EXPECT_EQ(Notes("1099A"), QStringList{}) << Notes("1099A").join(u'|').toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT p.FNAME || ' ' || a.ID_CLIENT FROM [1099A] a JOIN PERSON p ON p.PersID = "
                                  "a.PERSID AND p.CompanyID = a.COMPFEDID ORDER BY p.FNAME, a.ID_CLIENT")),
            (QStringList{"Ann 1", "Ann 2", "Bo 1"}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND SSN = ?"), {tin}), 2);
}

// Adding into a payer with payees and returns: the older returns keep
// their numbers and marks, new returns follow them, no payee goes, and a
// second payer is untouched.
TEST_F(FamilyImports, AddingContinuesNumbersAndKeepsWhatWasThere) {
  AddPayer(SamplePayer(2));
  for (const int payer : {1, 2}) {
    AddPerson(payer, 3, L("234-56-7890"), L("ANN"), L("DOE"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET NAMELIST = '234-56-7890   DOE, ANN' WHERE CompanyID = ?"), {payer});
    }
    for (const char *table : {"[1099A]", "[1098T]", "[1099PATR]", "[1099R]", "[1099MISC]"})
      Exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_NAME2, VOID, "
                          "CORRECTED) VALUES (?, 3, '1', '234-56-7890', 'ANN', 'DOE', '', 'X', 'X')")
               .arg(L(table)),
           {payer});
  }
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (2, '1', '1099A', 'kept')"));
  }
  const struct {
    const char *code, *table;
  } cases[] = {{"1099A", "[1099A]"}, {"1098T", "[1098T]"}, {"1099PATR", "[1099PATR]"}, {"1099R", "[1099R]"},
               {"1099MISC", "[1099MISC]"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // The new payee row of the known TIN is numbered 4 and goes: the
    // other new payee keeps 5.
    // Box 1 is 1099-A's date and 1098-T's payments.
    const bool a = QLatin1String(c.code) == QLatin1String("1099A");
    const QString box1 = a ? L("03/01/2014") : L("5");
    QList<QStringList> rows = {Row(c.code, L("234-56-7890"), L("ANN"), {{"BOX1", box1}}),
                               Row(c.code, L("345-67-8901"), L("Cy"), {{"BOX1", box1}})};
    if (a) rows << Row(c.code, L("234-56-7890"), L("ANN"), {{"BOX1", L("04/01/2014")}});
    for (QStringList &r : rows)
      if (Module(c.code).post == imports::Post::NameAware) r[2] = L("DOE");
    const ImportOutcome out = Import(c.code, rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const QString t = L(c.table);
    EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT || ' ' || VOID || CORRECTED FROM %1 WHERE "
                                    "COMPFEDID = 1 ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER)")
                         .arg(t)),
              (QLatin1String(c.code) == QLatin1String("1099A") ? QStringList{"3 1 XX", "3 2 ", "3 3 ", "5 1 "}
                                                               : QStringList{"3 1 XX", "3 2 ", "5 1 "}));
    EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || SSN FROM PERSON WHERE CompanyID = 1 ORDER BY PersID")),
              (QStringList{"3 234-56-7890", "5 345-67-8901"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT || VOID FROM %1 WHERE COMPFEDID = 2").arg(t)),
              QStringList{"3 1X"});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 2")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = 2")), 1);
    // Back to the one payee for the next case, his returns alone kept.
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = 1 AND PersID <> 3"));
      Exec(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID <> 3").arg(t));
    }
  }
}

// A name-aware import numbers each new return after the highest of the
// recipient it ends with: one the payer had under another first name is
// another recipient, whatever his stored name list says (the rows make
// one of their own), and with a return of the payer still numbered '0',
// numbered along with the new ones.
TEST_F(FamilyImports, NewReturnsNumberedByTheRecipientTheyEndWith) {
  const struct {
    const char *first, *oldNumber;
    QStringList returns, people;
  } cases[] = {{"ANNE", "1", {"3 1", "4 1", "4 2"}, {"3 ANNE", "4 ANN"}},
               {"ANN", "0", {"3 1", "3 2", "3 3"}, {"3 ANN"}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM PERSON"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    }
    AddPerson(1, 3, L("234-56-7890"), L(c.first), L("DOE"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET NAMELIST = '234-56-7890   DOE, ANN' WHERE CompanyID = 1"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_NAME2) "
                          "VALUES (1, 3, ?, '234-56-7890', ?, 'DOE', '')"),
           {L(c.oldNumber), L(c.first)});
    }
    QStringList row = Row("1099MISC", L("234-56-7890"), L("ANN"), {{"BOX1", L("5")}});
    row[2] = L("DOE");
    const ImportOutcome out = Import("1099MISC", {row, row}, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT FROM [1099MISC] ORDER BY rowid")), c.returns);
    EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || FNAME FROM PERSON ORDER BY PersID")), c.people);
  }
}

// A 1099-R import that adds rows numbers a recipient's return entered by
// hand and still numbered '0' with the imported ones, and clears its void,
// corrected and year marks as it does; a numbered return keeps its marks.
TEST_F(FamilyImports, Retirement1099RAddClearsTheMarksOfTheReturnItRenumbers) {
  AddPerson(1, 3, L("234-56-7890"), L("ANN"), L("DOE"));
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("UPDATE PERSON SET NAMELIST = '234-56-7890   DOE, ANN' WHERE CompanyID = 1"));
  }
  for (const char *number : {"0", "7"})
    Exec(QStringLiteral("INSERT INTO [1099R] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_NAME2, VOID, "
                        "CORRECTED, YEAR) VALUES (1, 3, ?, '234-56-7890', 'ANN', 'DOE', '', 'X', 'X', 'X')"),
         {L(number)});
  QStringList row = Row("1099R", L("234-56-7890"), L("ANN"), {{"BOX1", L("5")}});
  row[2] = L("DOE");
  const ImportOutcome out = Import("1099R", {row}, true);
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT ID_CLIENT || ' [' || VOID || CORRECTED || YEAR || ']' FROM [1099R] ORDER BY "
                                  "rowid")),
            (QStringList{"8 []", "7 [XXX]", "9 []"}));
}

// Into a payer with no recipients, a name-aware import's returns name the
// recipient made from their own rows (numbered in TIN order, not in the
// order of the sheet) and are numbered per recipient in the order staged.
TEST_F(FamilyImports, NewReturnsOfANewPayerNameTheRecipientsMadeFromThem) {
  const auto row = [](const char *tin, const char *first) {
    QStringList r = Row("1099MISC", L(tin), L(first), {{"BOX1", L("5")}});
    r[2] = L("DOE");
    return r;
  };
  const ImportOutcome out = Import("1099MISC", {row("345-67-8901", "BO"), row("234-56-7890", "ANN"),
                                                row("345-67-8901", "BO")});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(Column(QStringLiteral("SELECT r.R_SSN || ' ' || r.ID_CLIENT || ' ' || p.PersID || ' ' || p.SSN FROM "
                                  "[1099MISC] r LEFT JOIN PERSON p ON p.CompanyID = 1 AND p.PersID = r.PERSID ORDER BY "
                                  "r.rowid")),
            (QStringList{"345-67-8901 1 2 345-67-8901", "234-56-7890 1 1 234-56-7890", "345-67-8901 2 2 345-67-8901"}));
}

// The 5498-SA and 5498-ESA keep one return per recipient: rows of a TIN
// written twice (a slash read as a dash) are listed and none is posted,
// and, when rows are added, a TIN that has a return of the payer already
// is listed and not posted, while another payer's return of the TIN
// stands in nobody's way. Overwriting replaces the return. A new 5498-SA
// starts with empty descriptions; the older one keeps its own.
TEST_F(FamilyImports, SavingsAccountsKeepOneReturnPerRecipient) {
  AddPayer(SamplePayer(2));
  const struct {
    const char *code, *table;
  } cases[] = {{"5498SA", "[5498MSA]"}, {"5498ESA", "[5498ESA]"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    const QString t = L(c.table);
    const QString ann = L("234-56-7890"), bo = L("345-67-8901"), cy = L("456-78-9012");
    ASSERT_TRUE(Import(c.code, {Row(c.code, ann, L("Ann")), Row(c.code, L("234/56/7890"), L("Ann")),
                                Row(c.code, bo, L("Bo"))})
                    .imported());
    const QString dup = ann + L(" Duplicate TIN");
    EXPECT_EQ(Notes(c.code), (QStringList{dup, dup}));
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || ID_CLIENT FROM %1").arg(t)), QStringList{bo + L(" 1")});

    if (t == L("[5498MSA]")) Exec(QStringLiteral("UPDATE [5498MSA] SET DESC1 = 'kept', VOID = 'X'"));
    AddPerson(2, 1, cy, L("Cy"), L("Doe"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT, R_SSN, FINISHED) VALUES (2, 1, '1', ?, -1)")
               .arg(t),
           {cy});
    }
    const QList<QStringList> again = {Row(c.code, bo, L("Bo"), {{"BOX1", L("7")}}), Row(c.code, cy, L("Cy"))};
    ASSERT_TRUE(Import(c.code, again, true).imported());
    EXPECT_EQ(Notes(c.code), QStringList{bo + L(" Duplicate TIN")});
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || ID_CLIENT || ' ' || VOID FROM %1 WHERE COMPFEDID = 1 "
                                    "ORDER BY R_SSN")
                         .arg(t)),
              (QStringList{bo + (t == L("[5498MSA]") ? L(" 1 X") : L(" 1 ")), cy + L(" 1 ")}));
    if (t == L("[5498MSA]")) {
      EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || DESC1 || '|' || DESC2 FROM [5498MSA] WHERE COMPFEDID = "
                                      "1 ORDER BY R_SSN")),
                (QStringList{bo + L(" kept|"), cy + L(" |")}));
    }

    ASSERT_TRUE(Import(c.code, again).imported());
    EXPECT_EQ(Notes(c.code), QStringList{});
    const QString box1 = t == L("[5498MSA]") ? L("MSA_CONTRI") : L("ESA_CONTRI");
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || ID_CLIENT || ' ' || %2 FROM %1 WHERE COMPFEDID = 1 "
                                    "ORDER BY R_SSN")
                         .arg(t, box1)),
              (QStringList{bo + L(" 1 7.00"), cy + L(" 1 ")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 2").arg(t)), 1);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = 2"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = 2").arg(t));
    }
  }
}

// The e-file log is written anew for the types the IRS takes.
TEST_F(FamilyImports, EfileLogOnlyForTheTypesFiledWithTheIrs) {
  for (const char *code : kFamily) {
    SCOPED_TRACE(code);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM EfileLog"));
    }
    ASSERT_TRUE(Import(code, {Dated(code, Row(code, L("234-56-7890"), L("Ann")))}).imported());
    const bool filed = QStringList{"1098", "1098T", "1099B", "1099C", "1099DIV", "1099INT", "1099S", "1099R",
                                   "1099MISC"}.contains(L(code));
    EXPECT_EQ(Column(QStringLiteral("SELECT TaxForm || ' ' || Pay_Year || ' ' || FileIndicator || ' ' || Agency FROM "
                                    "EfileLog")),
              filed ? QStringList{L(code) + L(" 2014 OO IRS")} : QStringList{});
  }
}

// Dates judged by their own year; a bad date takes its own row (1099-A) or
// every row of its TIN (1099-CAP).
TEST_F(FamilyImports, DatesAreReadOnceAndJudgedByTheirYear) {
  const struct {
    const char *date, *note;
  } cases[] = {{"01/15/2014", ""},
               {"1/15/15", "The year in Box 1 cannot be greater than current year. (column BOX1)"},
               {"2014-01-15", ""},
               {"15-Jan-14", ""},
               {"02/30/2014", "Please enter a valid date in Box 1. (column BOX1)"},
               // The date is needed.
               {"", "Please enter a valid date in Box 1. (column BOX1)"}};
  QList<QStringList> rows;
  QStringList listed, posted;
  int n = 0;
  for (const auto &c : cases) {
    const QString tin = QStringLiteral("234-56-78%1").arg(++n, 2, 10, QLatin1Char('0'));
    rows << Row("1099A", tin, L("Ann"), {{"BOX1", L(c.date)}});
    if (*c.note) listed << tin + u' ' + L(c.note);
    else posted << tin;
  }
  // A good row of a TIN whose other row is refused stays.
  rows << Row("1099A", L("234-56-7802"), L("Ann"), {{"BOX1", L("03/01/2014")}});
  posted << L("234-56-7802");
  posted.sort();
  ASSERT_TRUE(Import("1099A", rows).imported());
  EXPECT_EQ(Notes("1099A"), listed);
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN FROM [1099A] ORDER BY R_SSN")), posted);

  ASSERT_TRUE(Import("1099CAP", {Row("1099CAP", L("234-56-7890"), L("Ann"), {{"BOX1", L("01/15/2015")}}),
                                 Row("1099CAP", L("234-56-7890"), L("Ann"), {{"BOX1", L("01/15/2014")}})})
                  .imported());
  const QString late = L("234-56-7890 The year in Box 1 cannot be greater than current year. (column BOX1)");
  EXPECT_EQ(Notes("1099CAP"), (QStringList{late, late}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099CAP]")), 0);
}

// 1099-B: the Form 8949 lines of each code, the date boxes in their stored
// form, the exclusive marks; a given date of a later year and a code that
// neither list offers refused.
TEST_F(FamilyImports, Form1099BLinesDatesAndMarks) {
  const struct {
    const char *tin, *code, *line1;
  } cases[] = {{"234-56-7801", "a", "Short-term transactions"},
               {"234-56-7802", "B", "Short-term transactions reported"},
               {"234-56-7803", "d", "Long-term transaction for"},
               {"234-56-7804", "x", ""}};
  QList<QStringList> rows;
  for (const auto &c : cases)
    rows << Row("1099B", L(c.tin), L("Ann"),
                {{"FORM8949", L(c.code)}, {"BOX1B", L("1/5/2014")}, {"BOX2_1", L("x")}, {"BOX2_2", L("x")},
                 {"BOX6_2", L("n")}});
  rows << Row("1099B", L("234-56-7805"), L("Late"), {{"BOX1C", L("12/31/2015")}});
  rows << Row("1099B", L("234-56-7806"), L("Cy"), {{"FORM8949", L("C")}});
  rows << Row("1099B", L("234-56-7807"), L("Di"), {{"BOX1F", L("Q")}});
  ASSERT_TRUE(Import("1099B", rows).imported());
  EXPECT_EQ(Notes("1099B"), (QStringList{"234-56-7805 The year in Box 1c cannot be greater than current year. (column "
                                         "BOX1C)",
                                         "234-56-7806 Unknown code C in FORM8949",
                                         "234-56-7807 Unknown code Q in BOX1F"}));
  QStringList expected;
  for (const auto &c : cases)
    expected << L(c.tin) + u'|' + L(c.code).toUpper() + u'|' + L(c.line1) + QStringLiteral("|01/05/2014|X||");
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || '|' || FORM8949_0 || '|' || FORM8949_1 || '|' || BOX1B || '|' || "
                                  "BOX2_1 || '|' || BOX2_2 || '|' || BOX6_2 FROM [1099B] ORDER BY R_SSN")),
            expected);
}

// The stock-option forms keep a recipient's rows together: rows of one
// TIN are listed and posted, a name spelt two ways is listed (capitals
// are no conflict), a grant date after 2014 removes every row of its TIN,
// a price of "0" stays a price where the screen takes one (the 3922's fair
// market value; the 3921's exercise price is refused in the screen's
// words), and a ZIP without a state makes no city line, which the screen's
// Save asks for.
TEST_F(FamilyImports, StockOptionRowsStandTogether) {
  for (const char *code : {"3921", "3922"}) {
    SCOPED_TRACE(code);
    Exec(QStringLiteral("DELETE FROM PERSON"));  // each form's rows over no one held
    const auto row = [&](const char *tin, const char *first, const char *date,
                         std::vector<std::pair<const char *, QString>> more = {}) {
      more.push_back({"BOX1", L(date)});
      return Row(code, L(tin), L(first), more);
    };
    QStringList noState = row("456-78-9012", "Di", "02/01/2014", {{"BOX3", L("0")}});
    const QStringList zeroPrice = row("678-90-1234", "Fay", "02/01/2014", {{"BOX3", L("0")}});
    noState[Module(code).columns[9].sheet - 1] = QString();  // STATE
    ASSERT_EQ(Module(code).columns[9].name, L("STATE"));
    ASSERT_TRUE(Import(code, {row("234-56-7890", "Ann", "01/02/2014"), row("234-56-7890", "Ann", "01/03/2014"),
                              row("234-56-7890", "ANN", "01/04/2014"), row("345-67-8901", "Bo", "01/05/2014"),
                              row("345-67-8901", "Bob", "01/06/2014"), row("567-89-0123", "Ed", "01/07/2015"),
                              row("567-89-0123", "Ed", "01/08/2014"), noState, zeroPrice})
                    .imported());
    // Each row is listed once, with the reason that weighs most.
    const QString dup = L("234-56-7890 Duplicate TIN"),
                  name = L("345-67-8901 Same TIN with different First and Last Name"),
                  late = L("567-89-0123 The year in Box 1 cannot be greater than current year. (column BOX1)");
    const bool exercise = QLatin1String(code) == QLatin1String("3921");
    QStringList notes{dup, dup, dup, name, name};
    notes << L("456-78-9012 - Employee city is required. - Employee State is required. - Employee ZIP is required.");
    notes << late << late;
    if (exercise) notes << L("678-90-1234 Please enter a valid amount in Box 3. (column BOX3)");
    EXPECT_EQ(Notes(code), notes) << Notes(code).join(u'|').toStdString();
    const QString t = imports::Quoted(L(code));
    // The 3921's exercise price as the rows give it.
    const QString price = exercise ? L("1.00") : QString();
    QStringList stored;
    for (const char *posted : {"234-56-7890 1 01/02/2014", "234-56-7890 2 01/03/2014", "234-56-7890 3 01/04/2014",
                               "345-67-8901 1 01/05/2014", "345-67-8901 2 01/06/2014"})
      stored << L(posted) + L(" Austin, TX 78701 ") + price;
    if (!exercise) stored << L("678-90-1234 1 02/01/2014 Austin, TX 78701 0.00");
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || ID_CLIENT || ' ' || BOX1 || ' ' || R_CSZ || ' ' || BOX3 "
                                    "FROM %1 ORDER BY R_SSN, BOX1")
                         .arg(t)),
              stored);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT PERSID) FROM %1").arg(t)), exercise ? 2 : 3);
  }
}

// The 3921's and 3922's rows of one TIN and one name that differ in the
// second name line are listed with that reason and posted, as one
// recipient; another name weighs more than another second name.
TEST_F(FamilyImports, StockOptionSecondNameIsListed) {
  for (const char *code : {"3921", "3922"}) {
    SCOPED_TRACE(code);
    Exec(QStringLiteral("DELETE FROM PERSON"));  // each form's rows over no one held
    const auto row = [&](const char *tin, const char *first, const char *name2) {
      return Row(code, L(tin), L(first), {{"BOX1", L("01/02/2014")}, {"NAME2", L(name2)}});
    };
    ASSERT_TRUE(Import(code, {row("234-56-7890", "Ann", "Trust A"), row("234-56-7890", "Ann", "trust a"),
                              row("345-67-8901", "Bo", "Trust B"), row("345-67-8901", "Bo", "Trust C"),
                              row("456-78-9012", "Cy", "Trust D"), row("456-78-9012", "Cy", "Trust E"),
                              row("456-78-9012", "Di", "Trust D")})
                    .imported());
    const QString dup = L("234-56-7890 Duplicate TIN"), second = L("345-67-8901 Same TIN with different Second Name"),
                  name = L("456-78-9012 Same TIN with different First and Last Name");
    EXPECT_EQ(Notes(code), (QStringList{dup, dup, second, second, name, name, name}));
    const QString t = imports::Quoted(L(code));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 7);
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
              (QStringList{"234-56-7890", "345-67-8901", "456-78-9012"}));
  }
}

// Boxes that take a minus on the screen (the 1099-B's gains and losses)
// take it from a sheet; the others, and an amount in brackets, refuse the
// row with the box named.
TEST_F(FamilyImports, SignedBoxesImportWithTheirSign) {
  const struct {
    const char *tin, *column, *cell, *stored;  // stored "!": refused with the note
  } cases[] = {
      {"234-56-7801", "BOX8", "-500", "-500.00"},
      {"234-56-7802", "BOX10", "-1,234.5", "-1234.50"},
      {"234-56-7803", "BOX11", "-0.25", "-0.25"},
      {"234-56-7804", "BOX1D", "-5", "!This box takes no negative amount. (column BOX1D)"},
      {"234-56-7805", "BOX8", "(5.00)", "!This is not an amount. Please enter digits with at most one decimal point. (column BOX8)"},
      {"234-56-7806", "BOX8", "--5", "!This is not an amount. Please enter digits with at most one decimal point. (column BOX8)"},
      {"234-56-7807", "BOX9", "-1.005",
       "!Box 9 takes dollars and cents: please enter no more than two decimals. (column BOX9)"},
      // The sign takes one of the ten places of the dollars, as on the screen.
      {"234-56-7808", "BOX8", "-1,234,567,890.0",
       "!The maximum amount allowed in this field is 9,999,999,999.99. (column BOX8)"},
      {"234-56-7809", "BOX8", "-123,456,789.5", "-123456789.50"},
      {"234-56-7810", "BOX1E", "1,234,567,890", "1234567890.00"},
      // The record takes no other negative amount.
      {"234-56-7811", "BOX1G", "-1,234.5", "!This box takes no negative amount. (column BOX1G)"},
      {"234-56-7812", "BOX4", "-5", "!This box takes no negative amount. (column BOX4)"},
      {"234-56-7813", "BOX13", "-5", "!This box takes no negative amount. (column BOX13)"},
      {"234-56-7814", "BOX16_1", "-5", "!This box takes no negative amount. (column BOX16_1)"},
  };
  QList<QStringList> rows;
  QStringList listed;
  for (const auto &c : cases) {
    // A contract's box 11 is the total of its boxes 8 to 10, as the
    // screen's save asks.
    std::vector<std::pair<const char *, QString>> cells{{c.column, L(c.cell)}};
    const QStringList contract{"BOX8", "BOX9", "BOX10"};
    if (contract.contains(L(c.column)) && c.stored[0] != '!') cells.push_back({"BOX11", L(c.cell)});
    if (L(c.column) == L("BOX11")) cells.push_back({"BOX8", L(c.cell)});
    rows << Row("1099B", L(c.tin), L("Ann"), cells);
    if (c.stored[0] == '!') listed << L(c.tin) + u' ' + L(c.stored + 1);
  }
  ASSERT_TRUE(Import("1099B", rows).imported());
  EXPECT_EQ(Notes("1099B"), listed);
  for (const auto &c : cases) {
    if (c.stored[0] == '!') continue;
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099B] WHERE R_SSN = ?").arg(L(c.column)), {L(c.tin)}),
              L(c.stored))
        << c.column;
  }
}

// A typed box of the return takes what its screen's box takes: printable
// characters, no more than it holds, only the keys it allows.
TEST_F(FamilyImports, TextBoxesTakeWhatTheirScreenBoxesTake) {
  const struct {
    const char *code, *column, *cell, *note;  // note "" posted
  } cases[] = {
      {"1099INT", "PAYER_RTN", "011000015", ""},
      {"1099INT", "PAYER_RTN", "0110-00015",
       "This box takes a whole number: please enter digits only. (column PAYER_RTN)"},
      {"1099SA", "BOX3", "1", ""},
      {"1099SA", "BOX3", "x", "Box 3 takes a whole number: please enter digits only. (column BOX3)"},
      {"1099B", "BOX1A", "100 sh XYZ", ""},
      {"1099B", "BOX1A", "100 sh\aXYZ", "Unprintable character in BOX1A"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.cell);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    const QString tin = L("234-56-7801");
    ASSERT_TRUE(Import(c.code, {Row(c.code, tin, L("Ann"), {{c.column, L(c.cell)}, {"BOX1", L("5")}})}).imported());
    EXPECT_EQ(Notes(c.code), *c.note ? QStringList{tin + u' ' + L(c.note)} : QStringList{});
  }
}

// A CUSIP takes letters and digits and is stored in capitals; a number of
// shares keeps its decimals and is refused, with its box named, when it is
// no number.
TEST_F(FamilyImports, CusipsAndSharesAreKeptAsGiven) {
  const struct {
    const char *code, *column, *cell, *stored;  // stored "!...": the note posted
  } cases[] = {
      {"1099INT", "BOX12", "38259p508", "38259P508"},
      {"1099INT", "BOX12", "3825-9P508", "!Invalid character in BOX12"},
      // The screen's box holds 13, though the staging column keeps 15.
      {"1099INT", "BOX12", "38259P5081234", "38259P5081234"},
      {"1099INT", "BOX12", "38259P50812345", "!BOX12 longer than 13 characters"},
      {"3921", "BOX5", "45.5", "45.5"},
      {"3921", "BOX5", "4.5.5",
       "!Box 5 takes a number: please enter digits with at most one decimal point. (column BOX5)"},
      {"3922", "BOX6", "1000.125", "1000.125"},
      {"3922", "BOX6", ".", "!Box 6 takes a number: please enter digits with at most one decimal point. (column BOX6)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.cell);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM [%1]").arg(L(c.code)));
    }
    const QString tin = L("234-56-7801");
    const bool interest = L(c.code) == QLatin1String("1099INT");
    std::vector<std::pair<const char *, QString>> cells{{c.column, L(c.cell)}};
    if (!interest) cells.insert(cells.end(), {{"BOX1", L("1/2/2014")}, {"BOX3", L("5")}, {"BOX4", L("6")}});
    ASSERT_TRUE(Import(c.code, {Row(c.code, tin, L("Ann"), cells)}).imported());
    const QString column = interest ? L("CUSIP") : L(c.column);
    if (c.stored[0] == '!') {
      EXPECT_EQ(Notes(c.code), QStringList{tin + u' ' + L(c.stored + 1)});
    } else {
      EXPECT_EQ(Notes(c.code), QStringList{});
      EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [%2] WHERE R_SSN = ?").arg(column, L(c.code)), {tin}),
                L(c.stored));
    }
  }
}

// Every date box is read by the one date reader, judged by the years the
// date boxes take (1914 to 2014) and stored as they store it; a second
// date box refuses only its own row. States are the program's.
TEST_F(FamilyImports, DatesAndStatesAsTheScreensTakeThem) {
  ASSERT_TRUE(Import("1099S", {Row("1099S", L("234-56-7801"), L("Ann"), {{"BOX1", L("2014-06-15")}}),
                               Row("1099S", L("234-56-7802"), L("Bo"), {{"BOX1", L("7/1/2014")}}),
                               Row("1099S", L("234-56-7803"), L("Cy"), {{"BOX1", L("06/15/1899")}}),
                               Row("1099S", L("234-56-7804"), L("Di"), {{"BOX1", L("12/31/1913")}}),
                               Row("1099S", L("234-56-7805"), L("Ed"), {{"BOX1", L("1/1/1914")}})})
                  .imported());
  EXPECT_EQ(Notes("1099S"), (QStringList{"234-56-7803 Please enter a valid date in Box 1 - XX/XX/XXXX. (column BOX1)",
                                         "234-56-7804 Please enter a valid date in Box 1 - XX/XX/XXXX. (column BOX1)"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || TXTDATE FROM [1099S] ORDER BY R_SSN")),
            (QStringList{"234-56-7801 06/15/2014", "234-56-7802 07/01/2014", "234-56-7805 01/01/1914"}));

  ASSERT_TRUE(Import("3922", {Row("3922", L("234-56-7801"), L("Ann"), {{"BOX1", L("1/2/2014")}, {"BOX2", L("2014-3-4")}}),
                              Row("3922", L("234-56-7801"), L("Ann"), {{"BOX1", L("1/2/2014")}, {"BOX7", L("13/1/2014")}}),
                              Row("3922", L("234-56-7802"), L("Bo"), {{"BOX1", L("1/2/1899")}})})
                  .imported());
  // The row refused for its own date leaves its TIN's other row alone: no
  // duplicate is left to list.
  EXPECT_EQ(Notes("3922"), (QStringList{"234-56-7801 Please enter a valid date in Box 7 - XX/XX/XXXX. (column BOX7)",
                                        "234-56-7802 Please enter a valid date in Box 1 - XX/XX/XXXX. (column BOX1)"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || BOX1 || ' ' || BOX2 FROM [3922]")),
            QStringList{"234-56-7801 01/02/2014 03/04/2014"});

  ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", L("234-56-7801"), L("Ann"), {{"STATE1", L("XX")}, {"BOX1", L("5")}}),
                                  Row("1099MISC", L("234-56-7802"), L("Bo"), {{"STATE", L("ZZ")}, {"BOX1", L("5")}}),
                                  Row("1099MISC", L("234-56-7803"), L("Cy"),
                                      {{"STATE1", L("ny")}, {"STATE_ID1", L("NY-1")}, {"BOX1", L("5")}})})
                  .imported());
  EXPECT_EQ(Notes("1099MISC"),
            (QStringList{"234-56-7801 Unknown state in STATE1", "234-56-7802 Unknown state in STATE"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN FROM [1099MISC]")), QStringList{"234-56-7803"});
}

// Names and addresses take printable characters only, in every import.
TEST_F(FamilyImports, UnprintableNamesAreRefused) {
  const QString nul = L("Ann") + QChar(0);
  ASSERT_TRUE(Import("1099INT", {Row("1099INT", L("234-56-7801"), nul),
                                 Row("1099INT", L("234-56-7802"), L("Bo"), {{"ADDR_LN1", QStringLiteral("5 Elm\u202ESt")}}),
                                 Row("1099INT", L("234-56-7803"), QStringLiteral("Zo\u00EB"))})
                  .imported());
  EXPECT_EQ(Notes("1099INT"), (QStringList{"234-56-7801 Unprintable character in FIRSTNAME",
                                           "234-56-7802 Unprintable character in ADDR_LN1"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099INT]")), QStringList{QStringLiteral("Zo\u00EB")});
}

// A control character that the spreadsheet program wrote escaped into an
// .xlsx is refused as the typed one is.
TEST_F(FamilyImports, EscapedControlCharacterInAWorkbookIsRefused) {
  const ModuleDef &m = Module("1099INT");
  twinbooks::Rows rows = {QList<twinbooks::Cell>(m.sheetColumns)};
  for (const char *last : {"Ctl\aChar", "Plain"}) {
    const QStringList cells = Row("1099INT", last[0] == 'C' ? L("234-56-7801") : L("234-56-7802"), L("Ann"),
                                  {{"LASTNAME", L(last)}, {"BOX1", L("10")}});
    QList<twinbooks::Cell> r;
    for (const QString &c : cells) r << twinbooks::Text(c);
    rows << r;
  }
  const QString path = folder() + L("escaped.xlsx");
  ASSERT_TRUE(twinbooks::WriteXlsx(path, Type("1099INT")->sheet, rows));
  const imports::RowSource source = [&](const std::function<void(const QStringList &)> &record) {
    return sheet::ReadSheet(path, Type("1099INT")->sheet, 10, m.sheetColumns,
                            [&](int index, const QStringList &cells) {
                              if (index > 0) record(cells);
                            })
        .ok();
  };
  imports::ImportRequest request{Type("1099INT"), Payer(), false, {}, false};
  ASSERT_TRUE(imports::ImportReturnRows(request, source, {}).imported());
  EXPECT_EQ(Notes("1099INT"), QStringList{L("234-56-7801 Unprintable character in LASTNAME")});
  EXPECT_EQ(Column(QStringLiteral("SELECT R_LNAME FROM [1099INT]")), QStringList{L("Plain")});
}

// A row with cells the reader refused is refused naming them with their
// columns, its other faults after them, and counted: even one whose only
// cell was refused is never dropped as blank. The other rows post.
TEST_F(FamilyImports, RowsWithRefusedCellsAreRefusedNamingThem) {
  const ModuleDef &m = Module("1099INT");
  const auto at = [&](const char *column) {
    for (const imports::StageColumn &c : m.columns)
      if (c.name == L(column)) return c.sheet - 1;
    ADD_FAILURE() << column;
    return 0;
  };
  const auto refused = [](int row, int col, const char *why) {
    return sheet::RefusedCell{sheet::RefusedCell::CannotWorkOut, row, col, L(why)};
  };
  QList<std::pair<QStringList, QList<sheet::RefusedCell>>> rows = {
      {Row("1099INT", L("234-56-7801"), L("Ann"), {{"BOX1", L("10")}}), {}},
      {Row("1099INT", L("234-56-7802"), L("Bo"), {{"BOX1", L("10")}}),
       {refused(2, at("BOX1"), "uses FOO, a function this program does not know")}},
      {QStringList(m.sheetColumns), {refused(3, at("TIN"), "uses BAR, a function this program does not know")}},
  };
  const imports::RowSource source = [&](const imports::RowTake &take) {
    for (const auto &[cells, cellsRefused] : rows) take(cells, cellsRefused);
    return true;
  };
  imports::ImportRequest request{Type("1099INT"), Payer(), false, {}, false};
  const ImportOutcome out = imports::ImportReturnRows(request, source, {});
  ASSERT_TRUE(out.imported());
  const QString cannot = L(" holds a formula whose result the file does not vouch for and that this program cannot "
                           "work out: it uses ");
  const QString bo = L("234-56-7802 Cell ") + sheet::CellName(2, at("BOX1")) + L(" (BOX1)") + cannot +
                     L("FOO, a function this program does not know");
  const QString blank = L(" Cell ") + sheet::CellName(3, at("TIN")) + L(" (TIN)") + cannot +
                        L("BAR, a function this program does not know");
  const QStringList notes = Notes("1099INT");
  ASSERT_EQ(notes.size(), 2) << notes.join(u'|').toStdString();
  EXPECT_TRUE(notes[0].startsWith(blank)) << notes[0].toStdString();
  EXPECT_EQ(notes[1].toStdString(), bo.toStdString());
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || INTEREST FROM [1099INT]")), QStringList{L("234-56-7801 10.00")});
  EXPECT_EQ(out.counts.original, 3);
  EXPECT_EQ(out.counts.errors, 2);
  EXPECT_EQ(out.counts.total, 1);
}

// An .xls workbook and its .xlsx twin import the same rows: a ZIP and an
// SSN kept as numbers (formatted or not), a date as its format shows it,
// amounts formatted as currency and accounting read as the numbers they
// hold (a loss in brackets is a minus in a box that takes one). The sheet
// is found whatever the case of its name.
TEST_F(FamilyImports, LegacyWorkbookImportsAsItsXlsxTwin) {
  const ModuleDef &m = Module("1099B");
  const auto place = [&](const char *column) {
    for (const imports::StageColumn &c : m.columns)
      if (c.name == L(column)) return c.sheet - 1;
    ADD_FAILURE() << column;
    return 0;
  };
  const QString currency = L("$#,##0.00_);($#,##0.00)"), accounting = L("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)");
  twinbooks::Rows rows = {QList<twinbooks::Cell>(m.sheetColumns)};
  const auto row = [&](std::vector<std::pair<const char *, twinbooks::Cell>> cells) {
    QList<twinbooks::Cell> r(m.sheetColumns);
    r[place("FIRSTNAME")] = twinbooks::Text(L("Ann"));
    r[place("LASTNAME")] = twinbooks::Text(L("Doe"));
    r[place("ADDR_LN1")] = twinbooks::Text(L("5 Elm St"));
    r[place("CITY")] = twinbooks::Text(L("Boston"));
    r[place("STATE")] = twinbooks::Text(L("MA"));
    for (auto &[column, cell] : cells) r[place(column)] = cell;
    rows << r;
  };
  row({{"TIN", twinbooks::Number(12345678, L("000-00-0000"))},
       {"ZIP", twinbooks::Number(2134, L("00000"))},
       {"BOX1B", twinbooks::Number(41703, L("mm/dd/yyyy"))},
       {"BOX1D", twinbooks::Number(1234, currency)}});
  row({{"TIN", twinbooks::Text(L("023-45-6789"))},
       {"ZIP", twinbooks::Number(2134)},
       {"BOX1B", twinbooks::Number(41703, L("d-mmm-yy"))},
       {"BOX1D", twinbooks::Number(0.1 + 0.2, accounting)}});
  // A futures contract, apart from any sale: box 11 the total of box 8.
  row({{"TIN", twinbooks::Text(L("034-56-7890"))},
       {"ZIP", twinbooks::Number(2134)},
       {"BOX8", twinbooks::Number(-500, currency)},
       {"BOX11", twinbooks::Number(-500, accounting)}});
  const QString base = folder() + L("broker");
  ASSERT_TRUE(twinbooks::Write(base, Type("1099B")->sheet.toUpper(), rows));
  QStringList first;
  for (const char *ext : {".xlsx", ".xls", ".ods"}) {
    SCOPED_TRACE(ext);
    const QString path = base + L(ext);
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &record) {
      return sheet::ReadSheet(
                 path, Type("1099B")->sheet, 10, m.sheetColumns,
                 [&](int index, const QStringList &cells) {
                   if (index > 0) record(cells);
                 },
                 m.SheetReading())
          .ok();
    };
    imports::ImportRequest request{Type("1099B"), Payer(), false, {}, false};
    ASSERT_TRUE(imports::ImportReturnRows(request, source, {}).imported());
    EXPECT_EQ(Notes("1099B"), QStringList{});
    const QStringList posted = Column(QStringLiteral(
        "SELECT R_SSN || '|' || R_CSZ || '|' || BOX1B || '|' || BOX1D || '|' || BOX8 || '|' || BOX11 FROM [1099B] "
        "ORDER BY R_SSN"));
    EXPECT_EQ(posted, (QStringList{"012-34-5678|Boston, MA 02134|03/05/2014|1234.00||",
                                   "023-45-6789|Boston, MA 02134|03/05/2014|0.30||",
                                   "034-56-7890|Boston, MA 02134|||-500.00|-500.00"}));
    if (first.isEmpty()) first = posted;
    EXPECT_EQ(posted, first);
  }
}

// Cells that show otherwise than they are kept import as they show, from
// each format: a formula as its stored result, a percentage as the figure
// shown, a date with its time as its date.
TEST_F(FamilyImports, WorkbookCellsImportAsTheyShow) {
  struct Case {
    const char *code;
    std::vector<std::pair<const char *, twinbooks::Cell>> cells;
    QString select, stored;
  };
  const std::vector<Case> cases = {
      {"1099MISC",
       {{"BOX1", twinbooks::Number(100)}, {"BOX3", twinbooks::Formula(L("=100+23.45"), 123.45)}},
       L("SELECT RENTS || '|' || OTHER_INC FROM [1099MISC]"),
       L("100.00|123.45")},
      {"1099R",
       {{"BOX1", twinbooks::Number(500)},
        {"BOX2A", twinbooks::Number(500)},
        {"BOX7_DIST_CODE", twinbooks::Text(L("7"))},
        {"BOX8_PERCENT", twinbooks::Number(0.25, L("0.00%"))},
        {"BOX9A", twinbooks::Number(0.5, L("0%"))}},
       L("SELECT TXT8PERCENT || '|' || TXT9aPERCENT FROM [1099R]"),
       L("25|50")},
      {"1099B",
       {{"BOX1B", twinbooks::Number(41703.5, L("m/d/yyyy h:mm"))}, {"BOX1D", twinbooks::Formula(L("=1000+234"), 1234)}},
       L("SELECT BOX1B || '|' || BOX1D FROM [1099B]"),
       L("03/05/2014|1234.00")},
      // Box 12a, the RMD date, is a date column as every date box is.
      {"5498",
       {{"BOX1", twinbooks::Number(7)}, {"BOX12A", twinbooks::Number(41703.5, L("m/d/yyyy h:mm"))}},
       L("SELECT IRA_CONTRI || '|' || RMDDATE FROM [5498]"),
       L("7.00|03/05/2014")},
      // A date cell is its date whatever format shows it: a long one is no
      // text too long for the box.
      {"1099A",
       {{"BOX1", twinbooks::Number(41805, L("d-mmm-yyyy"))},
        {"BOX2", twinbooks::Number(100)},
        {"BOX6_1", twinbooks::Text(L("Lot 5"))}},
       L("SELECT DATE_ACQUISITION || '|' || BALANCE FROM [1099A]"),
       L("06/15/2014|100.00")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    const ModuleDef &m = Module(c.code);
    const auto place = [&](const char *column) {
      for (const imports::StageColumn &s : m.columns)
        if (s.name == L(column)) return s.sheet - 1;
      ADD_FAILURE() << column;
      return 0;
    };
    QList<twinbooks::Cell> r(m.sheetColumns);
    r[place("TIN")] = twinbooks::Text(L("023-45-6789"));
    r[place("FIRSTNAME")] = twinbooks::Text(L("Ann"));
    r[place("LASTNAME")] = twinbooks::Text(L("Doe"));
    r[place("ADDR_LN1")] = twinbooks::Text(L("5 Elm St"));
    r[place("CITY")] = twinbooks::Text(L("Boston"));
    r[place("STATE")] = twinbooks::Text(L("MA"));
    r[place("ZIP")] = twinbooks::Text(L("02134"));
    for (const auto &[column, cell] : c.cells) r[place(column)] = cell;
    const QString base = folder() + L(c.code);
    ASSERT_TRUE(twinbooks::Write(base, Type(c.code)->sheet, {QList<twinbooks::Cell>(m.sheetColumns), r}));
    for (const char *ext : {".xlsx", ".xls", ".ods"}) {
      SCOPED_TRACE(ext);
      const QString path = base + L(ext);
      const imports::RowSource source = [&](const std::function<void(const QStringList &)> &record) {
        return sheet::ReadSheet(
                   path, Type(c.code)->sheet, 10, m.sheetColumns,
                   [&](int index, const QStringList &cells) {
                     if (index > 0) record(cells);
                   },
                   m.SheetReading())
            .ok();
      };
      imports::ImportRequest request{Type(c.code), Payer(), false, {}, false};
      Exec(QStringLiteral("DELETE FROM [%1]").arg(L(c.code)));
      ASSERT_TRUE(imports::ImportReturnRows(request, source, {}).imported());
      EXPECT_EQ(Notes(c.code).join(u'\n').toStdString(), "");
      EXPECT_EQ(Column(c.select).join(u'\n').toStdString(), c.stored.toStdString());
    }
  }
}

// A 1099-A's amounts under a date format import as the numbers their cells
// hold, stored or a formula's result, in a workbook of either date system;
// its date box reads the day the cell shows.
TEST_F(FamilyImports, AmountsUnderADateFormatImportAsTheirNumbersInEitherDateSystem) {
  const ModuleDef &m = Module("1099A");
  const auto place = [&](const char *column) {
    for (const imports::StageColumn &s : m.columns)
      if (s.name == L(column)) return s.sheet - 1;
    ADD_FAILURE() << column;
    return 0;
  };
  const QString day = L("mm/dd/yyyy");
  for (const twinbooks::Dates dates : {twinbooks::Dates::From1904, twinbooks::Dates::From1900}) {
    const bool from1904 = dates == twinbooks::Dates::From1904;
    const double june15 = from1904 ? 41805 - 1462 : 41805;
    QList<twinbooks::Cell> r(m.sheetColumns);
    r[place("TIN")] = twinbooks::Text(L("023-45-6789"));
    r[place("FIRSTNAME")] = twinbooks::Text(L("Ann"));
    r[place("LASTNAME")] = twinbooks::Text(L("Doe"));
    r[place("ADDR_LN1")] = twinbooks::Text(L("5 Elm St"));
    r[place("CITY")] = twinbooks::Text(L("Boston"));
    r[place("STATE")] = twinbooks::Text(L("MA"));
    r[place("ZIP")] = twinbooks::Text(L("02134"));
    r[place("BOX1")] = twinbooks::Number(june15, day);
    r[place("BOX2")] = twinbooks::Number(100, day);
    r[place("BOX4")] = twinbooks::Formula(L("=41804+1"), 41805, day);
    r[place("BOX6_1")] = twinbooks::Text(L("Lot 5"));
    const QString base = folder() + (from1904 ? L("a1904") : L("a1900"));
    ASSERT_TRUE(twinbooks::Write(base, Type("1099A")->sheet, {QList<twinbooks::Cell>(m.sheetColumns), r}, dates));
    for (const char *ext : {".xlsx", ".xls", ".ods"}) {
      SCOPED_TRACE(std::string(ext) + (from1904 ? " from 1904" : " from 1900"));
      Exec(QStringLiteral("DELETE FROM [1099A]"));
      const QString path = base + L(ext);
      const imports::RowSource source = [&](const std::function<void(const QStringList &)> &record) {
        return sheet::ReadSheet(
                   path, Type("1099A")->sheet, 10, m.sheetColumns,
                   [&](int index, const QStringList &cells) {
                     if (index > 0) record(cells);
                   },
                   m.SheetReading())
            .ok();
      };
      imports::ImportRequest request{Type("1099A"), Payer(), false, {}, false};
      ASSERT_TRUE(imports::ImportReturnRows(request, source, {}).imported());
      EXPECT_EQ(Notes("1099A").join(u'\n').toStdString(), "");
      EXPECT_EQ(Column(L("SELECT DATE_ACQUISITION || '|' || BALANCE || '|' || MARKET FROM [1099A]")).join(u'\n').toStdString(),
                "06/15/2014|100.00|41805.00");
    }
  }
}

// 3922 added into a payer whose payee has returns: the payee keeps its
// number and the new return follows the highest it has.
TEST_F(FamilyImports, Form3922IntoAnExistingPayee) {
  AddPerson(1, 7, L("234-56-7890"), L("Ann"), L("Doe"));
  for (const char *n : {"1", "4"})
    Exec(QStringLiteral("INSERT INTO [3922] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, FINISHED) VALUES "
                        "(1, 7, ?, '234-56-7890', 'Ann', 'Doe', -1)"),
         {L(n)});
  ASSERT_TRUE(Import("3922", {Row("3922", L("234-56-7890"), L("Ann"), {{"BOX1", L("05/01/2014")}})}, true).imported());
  EXPECT_EQ(Notes("3922"), QStringList{});
  EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT || ' ' || BOX1 FROM [3922] ORDER BY "
                                  "CAST(ID_CLIENT AS INTEGER)")),
            (QStringList{"7 1 ", "7 4 ", "7 5 05/01/2014"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = 1")), QStringList{"7"});
}

// Lines the e-file record carries joined in one field of 39 (the 1099-C's
// box 4, the 1099-S's box 3) fit it together as the record holds them (an
// empty line between two keeps its blank); a row whose lines do not is
// listed with the limit.
TEST_F(FamilyImports, LinesJoinedInOneRecordFieldFitItTogether) {
  const QString a20(20, QLatin1Char('a')), b18(18, QLatin1Char('b')), b19(19, QLatin1Char('b'));
  const struct {
    const char *code, *tin;
    std::vector<std::pair<const char *, QString>> cells;
    const char *note;  // nullptr: posted
  } cases[] = {
      {"1099C", "234-56-7801", {{"BOX4_1", a20}, {"BOX4_2", b18}}, nullptr},  // 39 with the blank
      {"1099C", "234-56-7802", {{"BOX4_1", a20}, {"BOX4_2", b19}}, "BOX4_1 and BOX4_2 longer than 39 characters together"},
      {"1099S", "234-56-7803", {{"BOX3_1", a20}, {"BOX3_3", b18}}, nullptr},  // the empty line adds no blank: 39
      {"1099S", "234-56-7804", {{"BOX3_2", a20}, {"BOX3_4", b19}},
       "BOX3_1 and BOX3_2 and BOX3_3 and BOX3_4 longer than 39 characters together"},
      {"1099S", "234-56-7805", {{"BOX3_1", a20}, {"BOX3_3", b19}},
       "BOX3_1 and BOX3_2 and BOX3_3 and BOX3_4 longer than 39 characters together"},
  };
  for (const char *code : {"1099C", "1099S"}) {
    QList<QStringList> rows;
    QStringList listed;
    for (const auto &c : cases) {
      if (QLatin1String(c.code) != QLatin1String(code)) continue;
      std::vector<std::pair<const char *, QString>> cells = c.cells;
      cells.push_back({"BOX1", L("01/02/2014")});  // the date and amount of each
      cells.push_back({"BOX2", L("10")});
      rows << Row(code, L(c.tin), L("Ann"), cells);
      if (c.note) listed << L(c.tin) + u' ' + L(c.note);
    }
    ASSERT_TRUE(Import(code, rows).imported()) << code;
    EXPECT_EQ(Notes(code), listed) << code;
  }
}

// A recipient's account number is taken as his record and the recipient
// screen take it, up to 50 characters, on every type's import (the box
// limits its typing only; the e-file names one its record cannot carry);
// a longer one is listed, not cut. His postal code abroad is taken as
// that screen takes it too.
TEST_F(FamilyImports, AnAccountNumberAndAPostalCodeAreTakenAsTheRecipientScreenTakesThem) {
  const QString account = L("ACCOUNT-NUMBER-0000001-OF-THE-PAYROLL");                // 37
  const QString overlong = L("ACCOUNT-NUMBER-0000001-OF-THE-PAYROLL-IN-THE-EAST-1");  // 51
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('GERMANY', 'DE', '082')"));
  }
  int checked = 0, abroadChecked = 0;
  for (const char *code : kFamily) {
    SCOPED_TRACE(code);
    const ModuleDef &m = Module(code);
    const formtable::Entry &f = *formtable::Find(m.code);
    QString column;
    for (const ReturnColumn &r : m.returns)
      if (!m.account.isEmpty() && r.from == m.account) column = r.column;
    if (column.isEmpty()) continue;
    ++checked;
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    QList<QStringList> rows = {Dated(code, Row(code, L("234-56-7801"), L("Ann"), {{"ACCOUNT_NO", account}})),
                               Dated(code, Row(code, L("234-56-7802"), L("Bo"), {{"ACCOUNT_NO", overlong}}))};
    const bool abroad = std::any_of(m.columns.begin(), m.columns.end(),
                                    [](const imports::StageColumn &c) { return c.name == L("POSTALCODE"); });
    if (abroad) {
      rows << Dated(code, Row(code, L("234-56-7803"), L("Cy"),
                              {{"STATE", {}}, {"ZIP", {}}, {"CITY", L("Berlin")}, {"COUNTRYCODE", L("DE")},
                               {"PROVINCE", L("Berlin")}, {"POSTALCODE", L("DE-10115-BE")}}));  // 11
      ++abroadChecked;
    }
    // The 3922's last amount, which the rows hold, asks for the date of box 7.
    if (m.code == L("3922"))
      for (QStringList &r : rows)
        for (const imports::StageColumn &c : m.columns)
          if (c.name == L("BOX7")) r[c.sheet - 1] = L("01/15/2014");
    ASSERT_TRUE(Import(code, rows).imported());
    const auto said = [](const QStringList &l) { return l.join(u'|').toStdString(); };
    EXPECT_EQ(said(Notes(code)), "234-56-7802 ACCOUNT_NO longer than 50 characters");
    EXPECT_EQ(said(Column(
                  QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> ''").arg(column, f.table()))),
              account.toStdString());
    if (abroad) {
      EXPECT_EQ(Text(QStringLiteral("SELECT POSTALCODE FROM PERSON WHERE SSN = '234-56-7803'")).toStdString(),
                "DE-10115-BE");
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_GT(abroadChecked, 0);
}

// A value too long for its column is listed, not cut.
TEST_F(FamilyImports, ValueTooLongForItsColumnIsListed) {
  ASSERT_TRUE(Import("1098", {Row("1098", L("234-56-7890"), L("Ann"), {{"MIDNAME", L("Lee")}}),
                              Row("1098", L("345-67-8901"), L("Bo"), {{"MIDNAME", L("L")}})})
                  .imported());
  EXPECT_EQ(Notes("1098"), QStringList{"234-56-7890 MIDNAME longer than 1 characters"});
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || R_MNAME FROM [1098]")), QStringList{"345-67-8901 L"});
}

}  // namespace

namespace {

// The cells of an amount box as the 1099-PATR takes them, in each of its
// ten boxes: a number, a zero too, is stored with two decimals, and
// a text that is no number refuses the row with its box named.
TEST_F(FamilyImports, PatronageAmountCells) {
  const struct {
    const char *cell, *stored;  // "!" the row is refused
  } cases[] = {{"0", "0.00"}, {"", ""}, {"1,234.5", "1234.50"}, {".5", "0.50"}, {"abc", "!"}};
  const char *const columns[] = {"DIVIDENDS", "DISTRIBUTIONS", "ALLOC",    "FEDTAX",    "REDEMPTION",
                                 "BLANKBOX",  "INVESTMENT",    "WORKCRED", "AMTADJUST", "BLANKLINE"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cell);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM [1099PATR]"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    QList<QStringList> rows;
    for (int box = 1; box <= 10; ++box)
      rows << Row("1099PATR", QStringLiteral("234-56-78%1").arg(box + 10), L("Ann"),
                  {{QStringLiteral("BOX%1").arg(box).toLatin1().constData(), L(c.cell)},
                   {"TIN_2", box == 1 ? L("y") : QString()}});
    ASSERT_TRUE(Import("1099PATR", rows).imported());
    if (!*c.stored) {
      // The box stays empty; a row left with no amount in any box the
      // screen counts is no return the screen would save.
      for (int box = 1; box <= 10; ++box) {
        const QString tin = QStringLiteral("234-56-78%1").arg(box + 10);
        const qint64 posted = Count(QStringLiteral("SELECT COUNT(*) FROM [1099PATR] WHERE R_SSN = ? AND %1 = ''")
                                        .arg(L(columns[box - 1])),
                                    {tin});
        const qint64 listed = Count(
            QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE SSN = ? AND NOTES = 'Please enter at least one amount in Box 1, 2, 3, and 5.'"), {tin});
        EXPECT_EQ(posted + listed, 1) << box;
      }
      EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE NOTES = 'Please enter at least one amount in Box 1, 2, 3, and 5.'")), 0);
      continue;
    }
    if (c.stored[0] == '!') {
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099PATR]")), 0);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr WHERE FILETYPE = '1099PATR' AND NOTES LIKE "
                                     "'This is not an amount.%'")),
                10);
      continue;
    }
    for (int box = 1; box <= 10; ++box)
      EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099PATR] WHERE R_SSN = ?").arg(L(columns[box - 1])),
                     {QStringLiteral("234-56-78%1").arg(box + 10)}),
                L(c.stored))
          << box;
    EXPECT_EQ(Column(QStringLiteral("SELECT TIN_2 FROM [1099PATR] ORDER BY R_SSN")).join(u','),
              L("X,,,,,,,,,"));
  }
}

// The 1099-OID's box 6 is an amount: "1,500" is 1500.00, not the text
// every sum would read as 1, and a zero is 0.00, as its screen keeps one.
TEST_F(FamilyImports, AcquisitionPremiumIsAnAmount) {
  ASSERT_TRUE(Import("1099OID", {Row("1099OID", L("234-56-7890"), L("Ann"), {{"BOX6", L("1,500")}}),
                                 Row("1099OID", L("345-67-8901"), L("Bo"), {{"BOX6", L("0")}, {"BOX1", L("5")}})})
                  .imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT ACQUISITION FROM [1099OID] ORDER BY R_SSN")),
            (QStringList{L("1500.00"), L("0.00")}));
}

// Box 5 of the 1099-Q: private wins over state, Coverdell stands on its
// own; and each return takes its distribution code's name, or none when
// the list lacks the code.
TEST_F(FamilyImports, TuitionProgramMarksAndDistributionNames) {
  const struct {
    const char *privateCell, *stateCell, *coverdell, *code;
    const char *marks, *name;  // PRIVATE_CHK STATE_CHK ESA_CHK; Distr_Name
  } cases[] = {
      {"x", "x", "", "1", "X||", "Distributions (including transfers)"},
      {"", "Y", "", "4", "|X|", "Disability"},
      {"1", "", "y", "9", "X||X", ""},
      {"", "", "x", "", "||X", ""},
  };
  QList<QStringList> rows;
  int n = 10;
  for (const auto &c : cases)
    rows << Row("1099Q", QStringLiteral("234-56-78%1").arg(n++), L("Ann"),
                {{"BOX5_PRIVATE", L(c.privateCell)},
                 {"BOX5_STATE", L(c.stateCell)},
                 {"BOX5_COVERDELL", L(c.coverdell)},
                 {"Distr_Code", L(c.code)}});
  ASSERT_TRUE(Import("1099Q", rows).imported());
  n = 10;
  for (const auto &c : cases) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Text(QStringLiteral("SELECT PRIVATE_CHK || '|' || STATE_CHK || '|' || ESA_CHK || '|' || Distr_Name "
                                  "FROM [1099Q] WHERE R_SSN = ?"),
                   {QStringLiteral("234-56-78%1").arg(n++)}),
              L(c.marks) + u'|' + L(c.name));
  }
}

// The 1099-S's date of closing: it must be given and be of 2014 or
// earlier; a bad one refuses its own row only.
TEST_F(FamilyImports, ClosingDateOfTheRealEstateReturn) {
  const struct {
    const char *date, *note;  // "" posted
  // A date written year first is not one the reader takes: it cannot slip
  // past the year check by its last four characters.
  } cases[] = {{"", "Please enter a valid date in Box 1. (column BOX1)"},
               {"03/01/2015", "The year in Box 1 cannot be greater than current year. (column BOX1)"},
               {"2015/03/01", "Please enter a valid date in Box 1. (column BOX1)"},
               {"03/01/2009", ""}, {"12/31/2014", ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.date);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM [1099S]"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    ASSERT_TRUE(Import("1099S", {Row("1099S", L("234-56-7890"), L("Ann"), {{"BOX1", L(c.date)}}),
                                 Row("1099S", L("234-56-7890"), L("Ann"), {{"BOX1", L("01/02/2014")}})})
                    .imported());
    EXPECT_EQ(Notes("1099S"), *c.note ? QStringList{L("234-56-7890 ") + L(c.note)} : QStringList{});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099S]")), *c.note ? 1 : 2);
  }
}

}  // namespace

// 1099-INT: the routing number trimmed; of the state columns only the
// first state number goes to capitals, the state codes and the second
// number stay as typed, while the address state is capitalised.
TEST_F(FamilyImports, Int1099KeepsItsOwnCapitals) {
  const QStringList row = Row("1099INT", L("234-56-7890"), L("Ann"),
                              {{"PAYER_RTN", L(" 12345678 ")},
                               {"BOX1", L("1,234.5")},
                               {"BOX7", L("Cote d'Ivoire")},
                               {"BOX13_1", L("tx")},
                               {"BOX14_1", L("ab12")},
                               {"BOX15_1", L("12")},
                               {"BOX13_2", L("ok")},
                               {"BOX14_2", L("cd34")},
                               {"BOX15_2", L("3")}});
  ASSERT_TRUE(Import("1099INT", {row}).imported());
  EXPECT_EQ(Notes("1099INT").join(u'|').toStdString(), "");
  const struct {
    const char *column, *stored;
  } cases[] = {{"P_RTN", "12345678"}, {"INTEREST", "1234.50"}, {"POSSESSION", "Cote d\"Ivoire"},
               {"STATE", "tx"},       {"STATEID", "AB12"},     {"STATETAX", "12.00"},
               {"STATE2", "ok"},      {"STATEID2", "cd34"},    {"STATETAX2", "3.00"}};
  for (const auto &c : cases)
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM [1099INT]").arg(L(c.column))), L(c.stored)) << c.column;
  EXPECT_EQ(Text(QStringLiteral("SELECT R_CSZ FROM [1099INT]")), L("Austin, TX 78701"));
  EXPECT_EQ(Text(QStringLiteral("SELECT STATE FROM PERSON WHERE CompanyID = 1")), L("TX"));
}

// 1099-G: a box 3 year after 2014, or not of four digits as its screen
// takes it, refuses its own row, listed once; the other row of its TIN and
// the years up to 2014 (or no year) stand.
TEST_F(FamilyImports, G1099RefusesALaterYearRowByRow) {
  const QString tin = L("234-56-7890");
  const char *later = " Wrong Year in BOX3", *shortYear = " Please enter correct year in Box 3. (column BOX3)";
  const struct {
    const char *tin, *year;
    const char *note;  // null: posted
  } cases[] = {{"234-56-7890", "2015", later},   {"234-56-7890", "2014", nullptr}, {"345-67-8901", "2013", nullptr},
               {"345-67-8901", "", nullptr},     {"456-78-9012", "15", shortYear}, {"456-78-9012", "2020", later}};
  QList<QStringList> rows;
  QStringList listed, posted;
  for (const auto &c : cases) {
    rows << Row("1099G", L(c.tin), L("Ann"), {{"BOX1", L("10")}, {"BOX3", L(c.year)}});
    (c.note ? listed : posted) << L(c.tin) + (c.note ? L(c.note) : QStringLiteral(" ") + L(c.year));
  }
  ASSERT_TRUE(Import("1099G", rows).imported());
  EXPECT_EQ(Notes("1099G"), listed);
  posted.sort();
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || BOX2AMT FROM [1099G] ORDER BY R_SSN, BOX2AMT")), posted);
}

// 1099-LTC: a row without a good insured SSN or date certified is listed
// and removed on its own; the other row of its policyholder is posted, and
// the insured never becomes a payee.
TEST_F(FamilyImports, Ltc1099RefusesRowsByInsuredAndDate) {
  const struct {
    const char *insured, *date, *note;
  } cases[] = {{"", "01/15/2014", "No SSN in INSURED_NUM"},
               {"345-67-890", "01/15/2014", "Wrong SSN in INSURED_NUM"},
               {"345-67-8901", "12/31/2015",
                "The year in \"Date certified\" cannot be greater than current year. (column DATE_CERTIFIED)"},
               {"345-67-8901", "1/1/15",
                "The year in \"Date certified\" cannot be greater than current year. (column DATE_CERTIFIED)"},
               {"345-67-8901", "", "Please enter a valid date in \"Date certified\". (column DATE_CERTIFIED)"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.note);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    const QString tin = L("234-56-7890");
    const ImportOutcome out =
        Import("1099LTC", {Row("1099LTC", tin, L("Ann"), {{"INSURED_NUM", L(c.insured)}, {"DATE_CERTIFIED", L(c.date)}}),
                           Row("1099LTC", tin, L("Ann"), {{"DATE_CERTIFIED", L("03/01/2014")}})});
    ASSERT_TRUE(out.imported());
    EXPECT_EQ(Notes("1099LTC"), QStringList{tin + u' ' + L(c.note)});
    EXPECT_EQ(Column(QStringLiteral("SELECT PO_SSN || ' ' || INS_SSN || ' ' || TXTDATE FROM [1099LTC]")),
              QStringList{L("234-56-7890 345-67-8901 03/01/2014")});
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1")), QStringList{tin});
  }
}

// 1099-LTC: of both marks of box 3 per diem stays, of both of box 5
// chronically ill; one mark alone stays as it is.
TEST_F(FamilyImports, Ltc1099KeepsOneMarkOfEachPair) {
  const struct {
    const char *perDiem, *reimbursed, *chronically, *terminally, *stored;
  } cases[] = {{"x", "x", "x", "x", "X/ X/"}, {"", "y", "", "N", "/X /"}, {"", "", "", "", "/ /"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM [1099LTC]"));
    }
    ASSERT_TRUE(Import("1099LTC", {Row("1099LTC", L("234-56-7890"), L("Ann"),
                                       {{"BOX3_PERDIEM", L(c.perDiem)},
                                        {"BOX3_REIMBURS", L(c.reimbursed)},
                                        {"BOX5_CHRONICALLY", L(c.chronically)},
                                        {"BOX5_TERMINALLY", L(c.terminally)},
                                        {"DATE_CERTIFIED", L("03/01/2014")}})})
                    .imported());
    EXPECT_EQ(Text(QStringLiteral("SELECT IFNULL(PERDIEM, '') || '/' || IFNULL(REIMBURSED, '') || ' ' || "
                                  "IFNULL(CHRONICALLY, '') || '/' || IFNULL(TERMINALLY, '') FROM [1099LTC]")),
              L(c.stored));
  }
}

namespace {

// 1099-R: box 2b's two marks are both kept; the boxes land in
// the return columns of the form's older numbering, both street lines in
// R_ADDR1, the hidden blank column holds one space, and the payer's state
// numbers are kept as typed while the state codes go to capitals.
TEST_F(FamilyImports, Retirement1099RMarksAndColumns) {
  const struct {
    const char *notDetermined, *total, *marks;  // TXT2b_1|TXT2b_2
  } cases[] = {{"x", "x", "X|X"}, {"1", "", "X|"}, {"", "N", "|"}, {"", "", "|"}};
  // The sheet runs from A to AT, box 17's second line last.
  ASSERT_EQ(Module("1099R").sheetColumns, 46);
  ASSERT_EQ(Module("1099R").columns[45].name, L("BOX17_2"));
  QList<QStringList> rows;
  int n = 10;
  for (const auto &c : cases)
    rows << Row("1099R", QStringLiteral("234-56-78%1").arg(n++), L("Ann"),
                {{"BOX2B_NOT_DETERMINED", L(c.notDetermined)},
                 {"BOX2B_TOTAL_DISTRIBUTION", L(c.total)},
                 {"ADDR_LN2", L("Apt 2")},
                 {"BOX12_1", L("1,000")},
                 {"BOX14_1", L("2000")},
                 {"BOX16_2", L("Peoria")},
                 {"STATE1", L("ca")},
                 {"STATE_ID1", L("ab-12")}});
  ASSERT_TRUE(Import("1099R", rows).imported());
  EXPECT_EQ(Notes("1099R"), QStringList{});
  n = 10;
  for (const auto &c : cases)
    EXPECT_EQ(Text(QStringLiteral("SELECT TXT2b_1 || '|' || TXT2b_2 || '|' || TXT10_1 || '|' || TXT12_1 || '|' || "
                                  "TXT14_2 || '|' || TXTSTATE_1 || '|' || TXTSTATELN_1 || '|[' || Blank1 || ']|' || "
                                  "R_ADDR1 FROM [1099R] WHERE R_SSN = ?"),
                   {QStringLiteral("234-56-78%1").arg(n++)}),
              L(c.marks) + QStringLiteral("|1000.00|2000.00|Peoria|CA|ab-12|[ ]|5 Elm St Apt 2"))
        << c.notDetermined << "/" << c.total;
}

// The 1099-R's e-file log row is written anew inside the import: renewed
// as not yet filed when the import is kept, left as it was when the
// import fails after the returns were written.
TEST_F(FamilyImports, Retirement1099REfileLogGoesWithTheImport) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency, Filed) "
                        "VALUES (1, 'Earlier', '1099R', '2014', 'OO', 'IRS', -1)"));
  }
  const QString log = QStringLiteral("SELECT PayerName || ' ' || COALESCE(Filed, 0) FROM EfileLog WHERE TaxForm = "
                                     "'1099R'");
  const QList<QStringList> rows = {Row("1099R", L("234-56-7890"), L("Ann"), {{"BOX1", L("10")}})};
  // The payer's 1096 row, rebuilt after the post, is refused.
  Exec(QStringLiteral("CREATE TRIGGER NoTransmittal BEFORE INSERT ON [1096] BEGIN SELECT RAISE(ABORT, 'refused'); "
                      "END"));
  EXPECT_FALSE(Import("1099R", rows).imported());
  EXPECT_EQ(Column(log), QStringList{"Earlier -1"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099R]")), 0);
  Exec(QStringLiteral("DROP TRIGGER NoTransmittal"));
  ASSERT_TRUE(Import("1099R", rows).imported());
  EXPECT_EQ(Column(log), QStringList{Payer(1).name1.trimmed() + QStringLiteral(" 0")});
}

// The same rows imported again over the payer's returns leave his e-file
// log row as it stands: nothing of the log is written where it would read
// the same.
TEST_F(FamilyImports, ASecondReplaceWritesNoEfileLogRow) {
  const QList<QStringList> rows = {Row("1099R", L("234-56-7890"), L("Ann"), {{"BOX1", L("10")}})};
  ASSERT_TRUE(Import("1099R", rows).imported());
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EfileLog WHERE CompanyID = 1 AND TaxForm = '1099R'")), 1);
  Exec(QStringLiteral("CREATE TEMP TABLE LogWrites (n)"));
  for (const char *on : {"INSERT", "DELETE", "UPDATE"})
    Exec(QStringLiteral("CREATE TEMP TRIGGER Log%1 AFTER %1 ON main.EfileLog BEGIN INSERT INTO LogWrites VALUES (1); "
                        "END")
             .arg(QLatin1String(on)));
  ASSERT_TRUE(Import("1099R", rows).imported());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LogWrites")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EfileLog WHERE CompanyID = 1 AND TaxForm = '1099R'")), 1);
  // Once the payer's returns were e-filed, the log is renewed as not filed.
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("UPDATE EfileLog SET Filed = -1"));
  }
  Exec(QStringLiteral("DELETE FROM LogWrites"));
  ASSERT_TRUE(Import("1099R", rows).imported());
  EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM LogWrites")), 0);
  EXPECT_EQ(Column(QStringLiteral("SELECT Filed FROM EfileLog WHERE CompanyID = 1 AND TaxForm = '1099R'")),
            QStringList{"0"});
  for (const char *on : {"INSERT", "DELETE", "UPDATE"})
    Exec(QStringLiteral("DROP TRIGGER Log%1").arg(QLatin1String(on)));
  Exec(QStringLiteral("DROP TABLE LogWrites"));
}

// The progress texts a form words its own way: the 1099-S copy's hyphen,
// the 1099-SA's list name and its count in the singular.
TEST_F(FamilyImports, ProgressTextsOfEachForm) {
  const struct {
    const char *code, *copying, *cleaning, *records;
  } cases[] = {{"1099R", "Copying 1099R tax...", "Clean up 1099R tax...", " Number of Records: 2"},
               {"1099S", "Copying 1099-S tax...", "Clean up 1099S tax...", " Number of Records: 2"},
               {"1099SA", "Copying 1099SA tax...", "Clean up 1099SA tax...", " Number of Record: 2"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    QList<QStringList> rows;
    for (const char *tin : {"234-56-7890", "345-67-8901"}) rows << Dated(c.code, Row(c.code, L(tin), L("Ann")));
    QStringList shown;
    imports::ImportRequest request{Type(c.code), Payer(1), false, {}, false};
    ASSERT_TRUE(imports::ImportReturnRows(request, sheetrows::Of(rows), [&](const QString &t) { shown << t; }).imported());
    for (const char *text : {c.copying, c.cleaning, c.records}) EXPECT_TRUE(shown.contains(L(text))) << text;
  }
}

}  // namespace
// 5498 box 12a, the RMD date: empty stores no date, a date in any spelling
// the reader takes is kept as mm/dd/yyyy (of whatever year), and any other
// text refuses its own row in the screen's words, listed once; the other
// row of its TIN stands.
TEST_F(FamilyImports, Ira5498RmdDate) {
  const QString invalid = L("Please enter a valid date in Box 12a - XX/XX/XXXX. (column BOX12A)");
  const QString late = L("The year in Box 12a cannot be greater than current year. (column BOX12A)");
  const struct {
    const char *cell, *stored;  // "!" refused, not posted
    const QString *note = nullptr;
  } cases[] = {{"", "<none>"},          {"03/31/2015", "03/31/2015"}, {"4/1/15", "04/01/2015"},
               {"N/A", "!", &invalid},  {"02/30/2015", "!", &invalid}, {"04/01/2016", "!", &late},
               {"12/31/2015", "12/31/2015"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cell);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    }
    const QString tin = L("234-56-7890");
    const ImportOutcome out = Import("5498", {Row("5498", tin, L("Ann"), {{"BOX12A", L(c.cell)}, {"BOX1", L("7")}}),
                                              Row("5498", tin, L("Ann"), {{"BOX1", L("8")}})});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const bool refused = c.stored[0] == '!';
    EXPECT_EQ(Notes("5498"), refused ? QStringList{tin + L(" ") + *c.note} : QStringList{});
    QStringList expected;
    if (!refused) expected << L("7.00 ") + L(c.stored);
    expected << L("8.00 <none>");
    EXPECT_EQ(Column(QStringLiteral("SELECT IRA_CONTRI || ' ' || IFNULL(RMDDATE, '<none>') FROM [5498] ORDER BY "
                                    "IRA_CONTRI")),
              expected);
    EXPECT_EQ(out.counts.errors, refused ? 1 : 0);
  }
}
// 1099-MISC: street lines and the EIN form's CHKSSN reach only payees whose
// 1099-MISC switch is off; a form without that rule (1099-PATR) reaches
// every payee its sheet names. A whole import turns the payer's switches
// off before it posts, so the post is run on its own here.
TEST_F(FamilyImports, MiscPostLeavesSwitchedOnPayeesAlone) {
  const struct {
    const char *code;
    QStringList payees;  // PersID ADDRESS1 CHKSSN
  } cases[] = {{"1099MISC", {"1 Old St -1", "2 5 Elm St 0"}}, {"1099PATR", {"1 5 Elm St 0", "2 5 Elm St 0"}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    {
      const work::Records::Arranging arranging;
      db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
    }
    const ModuleDef &m = Module(c.code);
    // Payee 1's switch is on, payee 2's off; both TINs in the EIN form.
    const char *tins[] = {"12-3456789", "23-4567890"};
    for (int persId : {1, 2}) {
      AddPerson(1, persId, L(tins[persId - 1]), L("Ann"), L("Doe"));
      {
        const work::Records::Arranging arranging;
        Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = 'Old St', CHKSSN = -1, %1 = ? WHERE PersID = ?")
                 .arg(imports::Quoted(m.code)),
             {persId == 1 ? -1 : 0, persId});
      }
    }
    const QList<QStringList> rows = {Row(c.code, L(tins[0]), L("Ann")), Row(c.code, L(tins[1]), L("Ann"))};
    DBBatch batch;
    imports::Counts counts;
    ASSERT_TRUE(imports::KeepStagingTable(batch, m));
    ASSERT_TRUE(imports::CopyToStaging(batch, m, 1, sheetrows::Of(rows), {}, {}));
    ASSERT_TRUE(imports::CleanStaging(batch, m, *Type(c.code), 1, counts, {}));
    ASSERT_EQ(counts.total, 2);
    ASSERT_TRUE(imports::PostStaging(batch, m, Payer(), true, {}));
    // The import's run notes what its post wrote; its steps run alone here.
    work::records().returnsWritten(1, c.code);
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || ADDRESS1 || ' ' || CHKSSN FROM PERSON WHERE CompanyID = 1 "
                                    "ORDER BY PersID")),
              c.payees);
  }
}

// Into a payer that holds recipients already, every type's import finds
// the stored recipient of each row it posts by an index that picks it out
// (its TIN, its row or its number), never by walking the payer's
// recipients for every row: whether every row passes (posted from the rows
// held in memory) or one is refused (posted from the staging table).
TEST_F(FamilyImports, StoredRecipientsAreFoundByIndex) {
  for (const char *code : kFamily)
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(code) + (refused ? " with a refused row" : ""));
      {
        const work::Records::Arranging arranging;
        db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
      }
      AddPerson(1, 1, L("234-56-7890"), L("Ann"), L("Doe"));
      AddPerson(1, 2, L("456-78-9012"), L("Cy"), L("Doe"));
      // Rows the clean-up leaves as they are; the stock option returns' box 1
      // is the date the option was granted.
      std::vector<std::pair<const char *, QString>> cells = {{"STATE", L("TX")}};
      if (QByteArray(code).startsWith("392")) cells.push_back({"BOX1", L("01/02/2014")});
      QList<QStringList> rows = {Dated(code, Row(code, L("234-56-7890"), L("Ann"), cells)),
                                 Dated(code, Row(code, L("345-67-8901"), L("Bo"), cells))};
      if (refused) rows << Dated(code, Row(code, QString(), L("No"), cells));
      const PlanWatch watch(sql::Engine::handle(*db().GetDBHandle()), QStringLiteral("PERSON"),
                            {QStringLiteral("SSN"), QStringLiteral("rowid"), QStringLiteral("PersID")});
      const ImportOutcome out = Import(code, rows);
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      ASSERT_EQ(out.counts.total, 2);
      EXPECT_GT(watch.statements(), 0);
      EXPECT_TRUE(watch.faults().isEmpty()) << watch.faults().join(u'\n').toStdString();
    }
}

// A foreign row finds its country's name by the list's index of codes,
// never by walking the list for each row, into a new payer and beside a
// recipient he holds (whose code is tidied too); the name lands on the
// recipient. Every type whose rows carry a country code.
TEST_F(FamilyImports, ForeignRowsFindTheirCountryByItsCode) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('ARUBA', 'AA', '001'), "
                        "('CANADA', 'CA', '002'), ('MEXICO', 'MX', '003')"));
  }
  int types = 0;
  for (const char *code : kFamily) {
    if (imports::CountryColumn(Module(code)).isEmpty()) continue;
    SCOPED_TRACE(code);
    ++types;
    {
      const work::Records::Arranging arranging;
      db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
    }
    // Held: one without his country's name, one with it in other letters.
    AddPerson(1, 1, L("456-78-9012"), L("Cy"), L("Doe"));
    AddPerson(1, 2, L("567-89-0123"), L("Di"), L("Doe"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET CountryCode = 'MX', CountryName = NULL WHERE PersID = 1"));
    }
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET CountryCode = 'CA', CountryName = 'Canada' WHERE PersID = 2"));
    }
    const QList<QStringList> rows = {Dated(code, Row(code, L("234-56-7890"), L("Ann"),
                                                     {{"CITY", L("Montreal")}, {"STATE", QString()}, {"ZIP", QString()},
                                                      {"PROVINCE", L("QC")}, {"POSTALCODE", L("J3B 7B2")},
                                                      {"COUNTRYCODE", L("ca")}}))};
    const PlanWatch watch(sql::Engine::handle(*db().GetDBHandle()), QStringLiteral("SSA_Country"), {QStringLiteral("CountryCode")});
    const ImportOutcome out = Import(code, rows, true);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, 1);
    EXPECT_GT(watch.statements(), 0);
    EXPECT_TRUE(watch.faults().isEmpty()) << watch.faults().join(u'\n').toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || CountryName FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
              (QStringList{"234-56-7890 CANADA", "456-78-9012 MEXICO", "567-89-0123 CANADA"}));
  }
  EXPECT_GT(types, 10);
}

// New recipients of a payer that held none are written with their code's
// name from the country list as the tidying of the countries would give
// it, so that pass leaves them as they are: a code in other letters,
// a code the list holds twice in other letters (the first one's name), a
// listed code without a name, and none. Every type whose rows carry one.
TEST_F(FamilyImports, NewRecipientsAreWrittenWithTheirCountriesTidied) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '002'), "
                        "('Canada again', 'ca', '003'), ('MEXICO', 'MX', '004'), (NULL, 'AA', '005')"));
  }
  const struct {
    const char *tin, *country, *stored;  // code|name as stored, typeof a NULL name
  } cases[] = {{"234-56-7890", "ca", "ca|CANADA"},
               {"345-67-8901", "Mx", "Mx|MEXICO"},
               {"456-78-9012", "aa", "aa|null"},
               {"567-89-0123", "", "|"}};
  int types = 0;
  for (const char *code : kFamily) {
    if (imports::CountryColumn(Module(code)).isEmpty()) continue;
    SCOPED_TRACE(code);
    ++types;
    {
      const work::Records::Arranging arranging;
      db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
    }
    QList<QStringList> rows;
    for (const auto &c : cases) {
      std::vector<std::pair<const char *, QString>> address = {{"COUNTRYCODE", L(c.country)}};
      if (*c.country)
        address.insert(address.end(), {{"CITY", L("Montreal")}, {"STATE", QString()}, {"ZIP", QString()},
                                       {"PROVINCE", L("QC")}, {"POSTALCODE", L("J3B 7B2")}});
      rows << Dated(code, Row(code, L(c.tin), L("Ann"), address));
    }
    const ImportOutcome out = Import(code, rows, false);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, int(std::size(cases)));
    QStringList want;
    for (const auto &c : cases) want << QStringLiteral("%1 %2").arg(L(c.tin), L(c.stored));
    const QString stored = QStringLiteral(
        "SELECT SSN || ' ' || COALESCE(CountryCode, 'null') || '|' || COALESCE(CountryName, 'null') FROM PERSON WHERE "
        "CompanyID = 1 ORDER BY SSN");
    EXPECT_EQ(Column(stored), want);
    // A NULL name is written again as NULL by the pass: the values, not
    // the rows it touches, are what must not change.
    DBBatch batch;
    ASSERT_TRUE(imports::TidyCountries(batch, 1));
    EXPECT_EQ(Column(stored), want);
  }
  EXPECT_GT(types, 10);
}

// A name-aware recipient takes the whole address of the first row of its
// TIN and names (letter case aside), whatever else of it differs (a
// middle initial too, as the returns' lookup by TIN and names finds him:
// no second recipient holding none of them), into a new payer and beside
// recipients it had.
TEST_F(FamilyImports, MiscRecipientsTakeTheFirstAddressOfTheirTinAndNames) {
  const QString tin = L("234-56-7890");
  const auto row = [&](const char *first, const char *middle, const char *street, const char *city) {
    return Row("1099MISC", tin, L(first), {{"MIDNAME", L(middle)}, {"ADDR_LN1", L(street)}, {"CITY", L(city)}});
  };
  const QList<QStringList> rows = {row("Ann", "", "1 Old St", "Peoria"), row("Ann", "B", "2 New St", "Aurora"),
                                   row("Bo", "", "4 Bo St", "Elgin"), row("ANN", "", "3 Third St", "Joliet")};
  // The row in other letters, at the first row's address now, is that
  // row's recipient.
  const QStringList expected = {"1 Ann  1 Old St Peoria", "3 Bo  4 Bo St Elgin"};
  const QString people = QStringLiteral(
      "SELECT PersID || ' ' || FNAME || ' ' || MNAME || ' ' || ADDRESS1 || ' ' || CITY FROM PERSON WHERE CompanyID = ? "
      "ORDER BY PersID");
  ASSERT_TRUE(Import("1099MISC", rows).imported());
  EXPECT_EQ(Column(people, {1}).join(u'/').toStdString(), expected.join(u'/').toStdString());
  // Again into a payer whose recipients were there before the import.
  AddPayer(SamplePayer(2));
  AddPerson(2, 1, L("999-88-7777"), L("Cy"), L("Doe"));
  ASSERT_TRUE(Import("1099MISC", rows, false, false, 2).imported());
  QStringList after = {QStringLiteral("1 Cy   ")};
  for (const QString &line : expected) after << QString::number(line.section(u' ', 0, 0).toInt() + 1) + line.mid(1);
  EXPECT_EQ(Column(people, {2}), after);
}

// A held recipient its row names takes that row's address exactly as a
// new one does, whether it held that address already, with an empty part
// left NULL, or with one part different; one who holds it in other
// capitals alone keeps his spelling.
TEST_F(FamilyImports, MiscHeldRecipientsEndWithTheirRowsAddressByteForByte) {
  const struct {
    const char *tin, *first, *set;
  } held[] = {
      {"234-56-0001", "Al", "ADDRESS1 = '5 Elm St', ADDRESS2 = '', CITY = 'Austin', STATE = 'TX', ZIP = '78701'"},
      {"234-56-0002", "Bo", "ADDRESS1 = '5 ELM ST', ADDRESS2 = '', CITY = 'austin', STATE = 'tx', ZIP = '78701'"},
      {"234-56-0003", "Cy", "ADDRESS1 = '5 Elm St', ADDRESS2 = NULL, CITY = 'Austin', STATE = 'TX', ZIP = NULL"},
      {"234-56-0004", "Di", "ADDRESS1 = '5 Elm St', ADDRESS2 = '', CITY = 'Austin', STATE = 'TX', ZIP = '78702'"},
  };
  QList<QStringList> rows;
  int number = 0;
  for (const auto &h : held) {
    AddPerson(1, ++number, L(h.tin), L(h.first), L("Doe"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET %1 WHERE PersID = %2").arg(L(h.set)).arg(number));
    }
    rows << Row("1099MISC", L(h.tin), L(h.first));
  }
  rows << Row("1099MISC", L("234-56-0009"), L("Ed"));
  ASSERT_TRUE(Import("1099MISC", rows).imported());
  const QString address = QStringLiteral(
      "SELECT quote(ADDRESS1) || quote(ADDRESS2) || quote(CITY) || quote(STATE) || quote(ZIP) FROM PERSON WHERE "
      "CompanyID = 1 AND SSN = ?");
  const QString asNew = Text(address, {L("234-56-0009")});
  ASSERT_FALSE(asNew.isEmpty());
  for (const auto &h : held) {
    SCOPED_TRACE(h.tin);
    const std::string own = "'5 ELM ST''''austin''tx''78701'";
    EXPECT_EQ(Text(address, {L(h.tin)}).toStdString(),
              QLatin1String(h.first) == QLatin1String("Bo") ? own : asNew.toStdString());
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 5);
}

// Recipients new to the payer hold their returns as they are written: each
// is switched on for the 1099-MISC, its TIN in the EIN form or "APPLIED FOR"
// turns the SSN check off, and its country code is never left NULL, its
// name taken from the country list. So where two names share a TIN.
TEST_F(FamilyImports, MiscRecipientsOfANewPayerAreSwitchedOnCheckedAndTheirCountriesNamed) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('Canada', 'CA', '033')"));
  }
  const struct {
    const char *tin, *first, *country;
  } rows[] = {{"12-3456789", "Ann", ""}, {"234-56-7890", "Bo", "CA"}, {"APPLIED FOR", "Cy", ""},
              {"345-67-8901", "Di", "ZZ"}};
  // SSN switch CHKSSN country (its type) and name, and the recipient's returns.
  // A country code the list lacks refuses its row: stored, the recipient's
  // foreign address would lose its country.
  const QStringList expected = {"12-3456789 -1 0 text:  1", "234-56-7890 -1 -1 text:CA Canada 1",
                                "APPLIED FOR -1 0 text:  1"};
  const QString people = QStringLiteral(
      "SELECT p.SSN || ' ' || p.[1099MISC] || ' ' || p.CHKSSN || ' ' || typeof(p.COUNTRYCODE) || ':' || p.COUNTRYCODE "
      "|| ' ' || p.COUNTRYNAME || ' ' || (SELECT COUNT(*) FROM [1099MISC] r WHERE r.COMPFEDID = p.CompanyID AND "
      "r.PERSID = p.PersID) FROM PERSON p WHERE p.CompanyID = ? ORDER BY p.PersID");
  for (const bool sharedTin : {false, true}) {
    SCOPED_TRACE(sharedTin ? "a TIN of two names" : "a TIN each");
    const int payer = sharedTin ? 2 : 1;
    if (sharedTin) AddPayer(SamplePayer(payer));
    QList<QStringList> sheet;
    for (const auto &r : rows)
      sheet << Row("1099MISC", L(r.tin), L(r.first), {{"COUNTRYCODE", L(r.country)}, {"BOX1", L("10")}});
    QStringList want = expected;
    if (sharedTin) {
      sheet << Row("1099MISC", L("345-67-8901"), L("Ed"), {{"BOX1", L("10")}});
      want.insert(2, QStringLiteral("345-67-8901 -1 -1 text:  1"));
    }
    const ImportOutcome out = Import("1099MISC", sheet, false, false, payer);
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(people, {payer}), want);
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE CompanyID = ?"), {payer}),
              QStringList{"345-67-8901 Unknown country code ZZ in COUNTRYCODE"});
  }
}

// The recipient's city line: domestic first, then foreign with a province,
// then (1099-MISC, not 1099-PATR) foreign without one; a country the list
// lacks refuses the row, which would leave the line ending at the postal
// code; a row that makes no city line is refused as the screen's Save
// refuses a return without one.
TEST_F(FamilyImports, MiscCityLines) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('Canada', 'CA', '033')"));
  }
  const struct {
    const char *code, *city, *state, *province, *postal, *country, *line;
  } cases[] = {
      {"1099MISC", "Austin", "tx", "ON", "K1A", "CA", "Austin, TX 78701"},
      {"1099MISC", "Ottawa", "", "ON", "K1A 0B1", "CA", "Ottawa, ON, K1A 0B1 Canada"},
      {"1099MISC", "Paris", "", "", "75001", "CA", "Paris, 75001 Canada"},
      {"1099MISC", "", "", "", "75001", "CA", ", 75001 Canada"},
      {"1099MISC", "Lyon", "", "", "69001", "ZZ", nullptr},
      {"1099MISC", "Lyon", "", "", "", "", ""},
      {"1099PATR", "Paris", "", "", "75001", "CA", ""},
  };
  const QString noCityLine = L("234-56-7890 - Recipient city is required. - Recipient State is required. - Recipient "
                               "ZIP is required.");
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + (c.line ? c.line : "refused"));
    const ImportOutcome out = Import(c.code, {Row(c.code, L("234-56-7890"), L("Ann"),
                                                  {{"CITY", L(c.city)},
                                                   {"STATE", L(c.state)},
                                                   {"PROVINCE", L(c.province)},
                                                   {"POSTALCODE", L(c.postal)},
                                                   {"COUNTRYCODE", L(c.country)}})});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    if (!c.line || !*c.line) {
      EXPECT_EQ(out.counts.total, 0);
      EXPECT_EQ(Notes(c.code), QStringList{c.line ? noCityLine : L("234-56-7890 Unknown country code ZZ in COUNTRYCODE")});
      continue;
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT R_CSZ FROM %1").arg(imports::Quoted(Module(c.code).code))),
              QStringList{L(c.line)});
  }
  // The Canadian line is the one the payee screen composes from its parts.
  EXPECT_EQ(payers::CityLine(L("Ottawa"), {}, {}, L("ON"), L("K1A 0B1"), L("CA"), L("Canada")),
            L("Ottawa, ON, K1A 0B1 Canada"));
}

// A staging table of a database made before the foreign-address columns
// were staged is made anew by the import, so a foreign recipient's address
// reaches PERSON without any upkeep of the table.
TEST_F(FamilyImports, StagingTableWithoutTheForeignAddressColumnsIsMadeAnew) {
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) VALUES ('CANADA', 'CA', '033')"));
  }
  const QStringList address = {L("PROVINCE"), L("POSTALCODE"), L("COUNTRYCODE")};
  for (const char *code : {"1099MISC", "5498SA"}) {
    SCOPED_TRACE(code);
    {
      const work::Records::Arranging arranging;
      db().Exec(QStringLiteral("DELETE FROM PERSON"), {});
    }
    const ModuleDef &m = Module(code);
    QStringList older;
    for (const imports::StageColumn &c : m.columns)
      if (!address.contains(c.name)) older << QStringLiteral("%1 TEXT(%2)").arg(c.name).arg(c.width);
    Exec(QStringLiteral("DROP TABLE %1").arg(m.staging));
    Exec(QStringLiteral("CREATE TABLE %1 (%2, COMPFEDID INTEGER)").arg(m.staging, older.join(L(", "))));

    const ImportOutcome out = Import(code, {Row(code, L("234-56-7890"), L("Ann"),
                                               {{"CITY", L("Ottawa")},
                                                {"STATE", {}},
                                                {"PROVINCE", L("ON")},
                                                {"POSTALCODE", L("K1A 0B1")},
                                                {"COUNTRYCODE", L("CA")}})});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    QStringList staged;
    for (const sql::ColumnDef &c : db().GetDBHandle()->columns(m.staging))
      if (address.contains(c.name, Qt::CaseInsensitive)) staged << c.name;
    EXPECT_EQ(staged, address);
    EXPECT_EQ(Column(QStringLiteral("SELECT PROVINCE || ' ' || POSTALCODE || ' ' || COUNTRYCODE FROM PERSON")),
              QStringList{L("ON K1A 0B1 CA")});
  }
}

// The 1099-MISC's e-file log row is written in the import's transaction:
// an import that cannot write it fails whole, and the payer keeps its
// older returns and its log row as they were.
TEST_F(FamilyImports, MiscImportThatCannotWriteItsLogRowChangesNothing) {
  ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", L("234-56-7890"), L("Ann"), {{"BOX1", L("5")}})}).imported());
  {
    const work::Records::Arranging arranging;
    Exec(QStringLiteral("UPDATE EfileLog SET Filed = -1"));
  }
  Exec(QStringLiteral("CREATE TEMP TRIGGER NoLogRow BEFORE INSERT ON EfileLog BEGIN SELECT RAISE(ABORT, 'refused'); "
                      "END"));
  const ImportOutcome out = Import("1099MISC", {Row("1099MISC", L("345-67-8901"), L("Bo"), {{"BOX1", L("7")}}),
                                                Row("1099MISC", L("456-78-9012"), L("Cy"), {{"BOX1", L("9")}})});
  Exec(QStringLiteral("DROP TRIGGER NoLogRow"));
  EXPECT_FALSE(out.imported());
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || RENTS FROM [1099MISC]")), QStringList{"234-56-7890 5.00"});
  EXPECT_EQ(Column(QStringLiteral("SELECT TaxForm || ' ' || Filed FROM EfileLog")), QStringList{"1099MISC -1"});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")), 1);
}

// 1099-MISC: the address state and box 17's states are stored in capitals;
// the payer's state numbers are kept as typed.
TEST_F(FamilyImports, MiscStatesInCapitalsStateNumbersAsTyped) {
  ASSERT_TRUE(Import("1099MISC", {Row("1099MISC", L("234-56-7890"), L("Ann"),
                                      {{"BOX1", L("5")},
                                       {"STATE1", L("ca")},
                                       {"STATE_ID1", L("ab-12")},
                                       {"STATE2", L("ny")},
                                       {"STATE_ID2", L("cd 34")}})})
                  .imported());
  EXPECT_EQ(Text(QStringLiteral("SELECT P_STATE1 || '|' || P_STATEID1 || '|' || P_STATE2 || '|' || P_STATEID2 || '|' "
                                "|| R_CSZ FROM [1099MISC]")),
            L("CA|ab-12|NY|cd 34|Austin, TX 78701"));
  EXPECT_EQ(Text(QStringLiteral("SELECT STATE FROM PERSON WHERE CompanyID = 1")), L("TX"));
}

// Into a payer that holds recipients, each row's return goes to the held
// recipient of its TIN (by TIN and names where the type goes by names)
// and takes the held one's address from its first row; the new
// recipients are numbered on as though a row that a held one stands for
// had made one of its own, and no recipient is left twice.
TEST_F(FamilyImports, HeldRecipientsTakeTheRowsThatNameThem) {
  const struct {
    const char *code;
    const char *payees, *returns;  // PersID TIN first name street switch; PERSID ID_CLIENT
  } cases[] = {
      // By TIN: the held recipient of the lowest number takes the rows of its TIN, whatever their names.
      {"1098",
       "2 234-56-7890 ANN 1 NEW ST -1/3 234-56-7890 ANNE Old St 0/5 456-78-9012 BO 9 BO ST -1/"
       "7 345-67-8901 CY 7 CY ST -1/9 567-89-0123 DI 4 DI ST -1",
       "2 1/7 1/5 1/2 2/9 1/7 2"},
      // By TIN and names: a row naming a held one in other letters is his, as his return is: no
      // second recipient of his TIN holding no return.
      {"1099MISC",
       "2 234-56-7890 ANN 1 New St -1/3 234-56-7890 ANNE Old St 0/5 456-78-9012 BO 9 Bo St -1/"
       "7 345-67-8901 CY 7 Cy St -1/9 567-89-0123 DI 4 Di St -1",
       "2 1/7 1/5 1/2 2/9 1/7 2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    const QString table = imports::Quoted(L(c.code));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM PERSON"));
    }
    {
      // The returns of every case go with their recipients.
      const work::Records::Arranging arranging;
      for (const auto &other : cases) Exec(QStringLiteral("DELETE FROM %1").arg(imports::Quoted(L(other.code))));
    }
    const struct {
      int number;
      const char *tin, *first;
    } held[] = {{2, "234-56-7890", "ANN"}, {3, "234-56-7890", "ANNE"}, {5, "456-78-9012", "BO"}};
    for (const auto &h : held) {
      AddPerson(1, h.number, L(h.tin), L(h.first), L("DOE"));
      {
        const work::Records::Arranging arranging;
        Exec(QStringLiteral("UPDATE PERSON SET NAMELIST = SSN || '   DOE, ' || FNAME, ADDRESS1 = 'Old St' WHERE PersID = ?"),
             {h.number});
      }
    }
    const auto row = [&](const char *tin, const char *first, const char *street) {
      return Row(c.code, L(tin), L(first), {{"LASTNAME", L("DOE")}, {"ADDR_LN1", L(street)}, {"BOX1", L("5")}});
    };
    const ImportOutcome out =
        Import(c.code, {row("234-56-7890", "ANN", "1 New St"), row("345-67-8901", "CY", "7 Cy St"),
                        row("456-78-9012", "Bo", "9 Bo St"), row("234-56-7890", "ANN", "2 Last St"),
                        row("567-89-0123", "DI", "4 Di St"), row("345-67-8901", "CY", "8 Cy St")});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT PersID || ' ' || SSN || ' ' || FNAME || ' ' || ADDRESS1 || ' ' || %1 FROM "
                                    "PERSON WHERE CompanyID = 1 ORDER BY PersID")
                         .arg(table))
                  .join(u'/')
                  .toStdString(),
              c.payees);
    EXPECT_EQ(Column(QStringLiteral("SELECT PERSID || ' ' || ID_CLIENT FROM %1 WHERE COMPFEDID = 1 ORDER BY rowid")
                         .arg(table))
                  .join(u'/')
                  .toStdString(),
              c.returns);
  }
}

namespace {

// A held recipient keeps his own spelling of every fact a row gives in
// other capitals alone, on every type's import (the 1098's, which posts
// its rows' names and address in capitals, among them): only a row that
// changes a fact otherwise gives him the row's.
TEST_F(FamilyImports, AHeldRecipientKeepsHisSpellingOfWhatARowGivesInOtherCapitals) {
  const QString person = QStringLiteral(
      "SELECT FNAME || '|' || LNAME || '|' || ADDRESS1 || '|' || CITY || '|' || STATE FROM PERSON WHERE PersID = 3");
  for (const char *code : kFamily) {
    SCOPED_TRACE(code);
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("DELETE FROM PERSON"));
      for (const char *t : kFamily) Exec(QStringLiteral("DELETE FROM ") + formtable::Find(Module(t).code)->table());
    }
    AddPerson(1, 3, L("234-56-7890"), L("Ann"), L("Doe"));
    {
      const work::Records::Arranging arranging;
      Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '5 Elm St', CITY = 'Austin', STATE = 'TX', ZIP = '78701'"));
    }
    QStringList row = Row(code, L("234-56-7890"), L("ANN"),
                          {{"ADDR_LN1", L("5 ELM ST")}, {"CITY", L("AUSTIN")}, {"STATE", L("tx")}});
    const ImportOutcome same = Import(code, {row});
    ASSERT_TRUE(same.imported()) << same.FailureMessage().toStdString();
    EXPECT_EQ(Column(person), QStringList{"Ann|Doe|5 Elm St|Austin|TX"});
    row = Row(code, L("234-56-7890"), L("Ann"), {{"ADDR_LN1", L("9 Oak Ave")}, {"CITY", L("AUSTIN")}});
    const ImportOutcome moved = Import(code, {row});
    ASSERT_TRUE(moved.imported()) << moved.FailureMessage().toStdString();
    // A type that takes a held recipient's new address from its rows takes
    // the street; the city, the same letters aside, stays his (one that
    // leaves a held address alone leaves all of it).
    const QString street = QLatin1String(code) == QLatin1String("1098") ? L("9 OAK AVE") : L("9 Oak Ave");
    const QStringList after = Column(person);
    EXPECT_TRUE(after == QStringList{"Ann|Doe|" + street + "|Austin|TX"} ||
                after == QStringList{"Ann|Doe|5 Elm St|Austin|TX"})
        << after.join(u',').toStdString();
  }
}

}  // namespace
