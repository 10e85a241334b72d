// Every refusal of every import type names the column it found wrong: for
// each type, one row per column and fault (a text that is no amount, a
// date that is none, a value longer than its column, a code, state or
// country the lists do not hold, a later year, the type's own check), a
// row with several of them, listed once with each, and one without a TIN,
// beside good rows that are posted without a note: one plain, and ones
// whose amount is a text with a currency sign and thousands separators, as
// a sheet shows an amount formatted as currency.
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "efile/requiredcontent.h"
#include "forms/formdata/ownrules.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "sheetrows.h"

// A build with types of its own gives their rows (tests/scratchtype).
#if __has_include(<addedcases.h>)
#include <addedcases.h>
#endif
#ifndef VANTREL_ADDED_REFUSAL_CASES
#define VANTREL_ADDED_REFUSAL_CASES
#endif

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

class RefusalNotes : public ImportFixture {};

struct Fault {
  QString column, value;
};

// The sheet column of a staged column, or -1.
int SheetOf(const imports::ModuleDef &m, const QString &column) {
  for (const imports::StageColumn &c : m.columns)
    if (c.name == column) return c.sheet - 1;
  return -1;
}

// A row every check passes: a recipient with a TIN, a name and an address,
// a date of 2014 in each date column, an amount where the return needs one.
QStringList GoodRow(const imports::ModuleDef &m, const QString &tin) {
  QStringList r(m.sheetColumns);
  const auto set = [&](const QString &column, const QString &value) {
    if (const int at = SheetOf(m, column); at >= 0) r[at] = value;
  };
  set(m.tin, tin);
  set(m.first, L("Ann"));
  set(m.last, L("Doe"));
  set(m.street1, L("5 Elm St"));
  set(m.city, L("Austin"));
  set(m.state, L("TX"));
  set(m.zip, L("78701"));
  set(m.date, L("01/15/2014"));
  for (const imports::DateColumn &d : imports::JudgedDates(m)) set(d.column, L("01/15/2014"));
  if (m.afterClean && m.afterClean->column == L("INSURED_NUM")) set(m.afterClean->column, L("345-67-8901"));
  for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
    if ((m.amountByData ? b.box->data : b.box->entered) && b.box->kind == formtable::Kind::Amount) {
      set(b.column, L("3"));
      break;
    }
  ScreenAsks(m, r);
  return r;
}

// The faults each column of the type can be given.
std::vector<Fault> Faults(const imports::ModuleDef &m) {
  std::vector<Fault> out;
  const QStringList amounts = m.AmountColumns(), marks = m.MarkColumns();
  for (const QString &a : amounts)
    if (SheetOf(m, a) >= 0) out.push_back({a, L("12abc")});
  QStringList dated;
  if (!m.date.isEmpty()) dated << m.date;
  for (const imports::DateColumn &d : imports::JudgedDates(m)) dated << d.column;
  for (const QString &d : dated)
    if (SheetOf(m, d) >= 0) out.push_back({d, L("31/31/2014")});
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0 && c.width > 0 && c.name != m.tin && !amounts.contains(c.name) && !marks.contains(c.name))
      out.push_back({c.name, QString(c.width + 1, u'A')});
  for (const auto &[column, codes] : m.CodeColumns())
    if (SheetOf(m, column) >= 0) out.push_back({column, L("~")});
  if (!m.state.isEmpty()) out.push_back({m.state, L("QQ")});
  if (SheetOf(m, L("COUNTRYCODE")) >= 0) out.push_back({L("COUNTRYCODE"), L("JA")});
  if (!m.yearColumn.isEmpty()) out.push_back({m.yearColumn, L("2015")});
  if (m.afterClean && SheetOf(m, m.afterClean->column) >= 0) out.push_back({m.afterClean->column, L("xx")});
  return out;
}

TEST_F(RefusalNotes, EveryRefusalOfEveryTypeNamesItsColumn) {
  int types = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    if (!m) continue;  // the recipients list: its own checks
    SCOPED_TRACE(type.listText.toStdString());
    ++types;
    QList<QStringList> rows = {GoodRow(*m, L("234-56-7000"))};
    std::map<QString, Fault> byTin;
    int n = 0;
    for (const Fault &f : Faults(*m)) {
      const QString tin = QStringLiteral("234-56-7%1").arg(++n, 3, 10, QLatin1Char('0'));
      QStringList row = GoodRow(*m, tin);
      row[SheetOf(*m, f.column)] = f.value;
      rows << row;
      byTin[tin] = f;
    }
    ASSERT_GT(n, 3);
    // One row with a fault of each of three columns.
    std::vector<Fault> several;
    for (const Fault &f : Faults(*m))
      if (several.size() < 3 && std::none_of(several.begin(), several.end(), [&](const Fault &s) { return s.column == f.column; }))
        several.push_back(f);
    ASSERT_EQ(several.size(), 3u);
    QStringList many = GoodRow(*m, L("234-56-7900"));
    for (const Fault &f : several) many[SheetOf(*m, f.column)] = f.value;
    rows << many;
    QStringList noTin = GoodRow(*m, QString());
    rows << noTin;
    // Amounts as a sheet shows them under a currency format.
    QString amount;
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
      if (b.box->kind == formtable::Kind::Amount && SheetOf(*m, b.column) >= 0 && amount.isEmpty()) amount = b.column;
    ASSERT_FALSE(amount.isEmpty());
    const std::pair<const char *, const char *> currency[] = {{"234-56-7801", "$1,200.00"}, {"234-56-7802", "$12"}};
    for (const auto &[tin, text] : currency) {
      QStringList row = GoodRow(*m, L(tin));
      row[SheetOf(*m, amount)] = L(text);
      rows << row;
    }
    imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, 3) << "the good row and the currency rows";
    const QStringList notes =
        Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr WHERE FILETYPE = ? ORDER BY SSN"),
               {type.listText});
    std::map<QString, QString> noteOf;
    for (const QString &note : notes) noteOf[note.section(u'|', 0, 0)] = note.section(u'|', 1);
    for (const char *good : {"234-56-7000", "234-56-7801", "234-56-7802"})
      EXPECT_EQ(noteOf.count(L(good)), 0u) << good << ": " << noteOf[L(good)].toStdString();
    // Each reason of the row with several, once, in the one note.
    ASSERT_EQ(notes.filter(QStringLiteral("234-56-7900|")).size(), 1);
    const QStringList reasons = noteOf[L("234-56-7900")].split(QStringLiteral("; "));
    for (const Fault &f : several) {
      const auto names = [&](const QString &reason) {
        return reason.split(QRegularExpression(QStringLiteral("[ :()]")), Qt::SkipEmptyParts).contains(f.column);
      };
      EXPECT_EQ(std::count_if(reasons.begin(), reasons.end(), names), 1)
          << f.column.toStdString() << " in " << noteOf[L("234-56-7900")].toStdString();
    }
    EXPECT_EQ(noteOf[QString()], QStringLiteral("No %1 in %2").arg(m->noun, m->tin));
    const imports::ReturnColumn *r = nullptr;
    for (const imports::ReturnColumn &x : m->returns)
      if (x.from == amount && !r) r = &x;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN ('234-56-7801', '234-56-7802') ORDER BY %3")
                         .arg(r->column, imports::Quoted(m->code), imports::ReturnTinColumn(*m))),
              (QStringList{"1200.00", "12.00"}));
    for (const auto &[tin, f] : byTin) {
      SCOPED_TRACE((f.column + u'=' + f.value.left(12)).toStdString());
      ASSERT_EQ(noteOf.count(tin), 1u) << "the row was not refused";
      EXPECT_TRUE(noteOf[tin].contains(f.column)) << noteOf[tin].toStdString();
    }
  }
  EXPECT_EQ(types, int(imports::ImportTypes().size()) - 1) << "every type of the import list but the recipients list";
}

// The IRS payee record carries the first, middle and last name joined on a
// name line of 40 characters. For every type filed there, a row whose
// names are longer together, or a name in letters the e-file text cannot
// carry, prints on paper: it is posted, and listed with the columns and the
// limit or the letter; a row of 40, or with an accent, is posted with no note.
TEST_F(RefusalNotes, NamesTheIrsRecordCannotCarryArePostedAndListedForEveryType) {
  int types = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const formtable::Entry *form = m ? formtable::Find(m->code) : nullptr;
    if (!form || form->efile != formtable::EFile::IRS) continue;
    SCOPED_TRACE(type.listText.toStdString());
    QStringList parts;
    for (const QString &c : {m->first, m->middle, m->last})
      if (SheetOf(*m, c) >= 0) parts << c;
    ASSERT_GE(parts.size(), 2);
    ++types;
    // The names filled up to `length` joined: every part but the last a
    // short one, the last what is left (within its column).
    const auto named = [&](const QString &tin, int length) {
      QStringList row = GoodRow(*m, tin);
      int left = length;
      for (int i = 0; i < parts.size(); ++i) {
        int width = 0;
        for (const imports::StageColumn &c : m->columns)
          if (c.name == parts[i]) width = c.width;
        const int n = i + 1 < parts.size() ? std::min(5, width) : left;
        row[SheetOf(*m, parts[i])] = QString(n, QChar(char16_t(u'a' + i)));
        left -= n + 1;
      }
      return row;
    };
    QList<QStringList> rows = {named(L("234-56-7001"), 40), named(L("234-56-7002"), 41),
                               GoodRow(*m, L("234-56-7003")), GoodRow(*m, L("234-56-7004"))};
    rows[2][SheetOf(*m, m->last)] = QStringLiteral("\u738B");       // another script
    rows[3][SheetOf(*m, m->last)] = QStringLiteral("Mu\u00F1oz");  // its accent comes off
    // A row refused for a fault is listed with the notice it has too.
    QString amount;
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
      if (amount.isEmpty() && b.box->kind == formtable::Kind::Amount && SheetOf(*m, b.column) >= 0) amount = b.column;
    ASSERT_FALSE(amount.isEmpty());
    rows << GoodRow(*m, L("234-56-7005"));
    rows[4][SheetOf(*m, m->last)] = QStringLiteral("\u738B");
    rows[4][SheetOf(*m, amount)] = L("12abc");
    imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    EXPECT_EQ(out.counts.total, 4);
    const QString both =
        Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE SSN = '234-56-7005' AND FILETYPE = ?"), {type.listText})
            .join(u'|');
    EXPECT_TRUE(both.startsWith(L("This is not an amount. Please enter digits with at most one decimal point. (column ") +
                                amount + L("); ")) &&
                both.endsWith(QStringLiteral(" holds \"\u738B\", which the e-file text cannot carry")))
        << both.toStdString();
    const QString together = parts.size() == 2 ? parts.join(L(" and "))
                                               : parts[0] + L(", ") + parts[1] + L(" and ") + parts[2];
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr WHERE FILETYPE = ? AND SSN <> "
                                    "'234-56-7005' ORDER BY SSN"),
                     {type.listText})
                  .join(u'\n')
                  .toStdString(),
              (L("234-56-7002|") + together +
                          L(" longer together than the 40 characters the IRS e-file record's name line takes: posted "
                            "for the paper forms; shorten it before they are e-filed\n234-56-7003|") + m->last +
                  QStringLiteral(" holds \"\u738B\", which the e-file text cannot carry: posted for the paper forms; "
                                 "change it before they are e-filed"))
                  .toStdString());
  }
  EXPECT_GT(types, 1) << "the types e-filed to the IRS";
}

}  // namespace

namespace {

// The delimited text line of a sheet row: each staged column in the
// staging table's order, those the sheet does not carry empty.
QByteArray TextLine(const imports::ModuleDef &m, const QStringList &row) {
  QStringList fields;
  for (const imports::StageColumn &c : m.columns) fields << (c.sheet > 0 ? row.value(c.sheet - 1) : QString());
  return fields.join(u'\t').toUtf8() + '\n';
}

// What the e-file records ask of a recipient that the import lets be empty
// or holds in a form they do not take: for every type, by sheet and by text
// file, a row missing each declared field of its record, or giving it
// malformed, is posted and listed with that field, as the record requires
// it or as its file leaves it blank (a W-2's by the wage file's record,
// which wants both names and carries the address where known; the others'
// by the IRS file's, which wants a name line and the address); a foreign
// address wants no state or ZIP code. A type whose screen asks for a name,
// a street or a city line refuses a row without it in its words.
TEST_F(RefusalNotes, RecipientsMissingWhatTheEfileRequiresArePostedAndListedForEveryType) {
  Exec(QStringLiteral("INSERT INTO SSA_Country (CountryName, CountryCode, IDNumber) SELECT 'JAPAN', 'JP', '081' WHERE "
                      "NOT EXISTS (SELECT 1 FROM SSA_Country WHERE CountryCode = 'JP')"));
  const QString posted = L(": posted for the paper forms; correct it before they are e-filed");
  int types = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const imports::ModuleDef *m = type.module();
    const formtable::Entry *form = m ? formtable::Find(m->code) : nullptr;
    if (!form || form->efile == formtable::EFile::None) continue;
    SCOPED_TRACE(type.listText.toStdString());
    ++types;
    const bool wageFile = form->efile == formtable::EFile::SSA;
    struct Case {
      std::vector<std::pair<QString, QString>> cells;  // over a good row
      QString note;                                    // "" posted with no note
      bool screenMayRefuse = false;                    // or refused by the type's own rules
    };
    std::vector<Case> cases = {{{}, {}}, {{{m->zip, L("60610-1234")}}, {}}};
    // Each field the type's record declares, blank and malformed: noted as
    // the record requires it, or as its file leaves it blank.
    const QHash<QString, QString> columnOf{{L("FNAME"), m->first},    {L("MNAME"), m->middle}, {L("LNAME"), m->last},
                                           {L("NAME2"), m->name2},    {L("ADDRESS1"), m->street1},
                                           {L("ADDRESS2"), m->street2}, {L("CITY"), m->city},
                                           {L("STATE"), m->state},    {L("ZIP"), m->zip}};
    int declared = 0;
    for (const efile::ContentField *f :
         efile::ContentOf(wageFile ? efile::Agency::SSA : efile::Agency::IRS, wageFile ? L("RW") : L("B"))) {
      QStringList tried{QString()};
      if (f->shape == efile::Shape::UsState) tried << L("QQ");
      if (f->shape == efile::Shape::UsZip) tried << L("ABCDE") << L("6061");
      for (const QString &value : tried) {
        Case c;
        QString named;
        for (const QString &person : f->columns) {
          const QString column = columnOf.value(person);
          if (column.isEmpty()) continue;
          c.cells.push_back({column, named.isEmpty() ? value : QString()});
          if (named.isEmpty()) named = column;
        }
        const efile::Judgement j = efile::Judge(*f, value);
        c.note = named + u' ' + j.what + (f->required() ? posted : L(": posted for the paper forms"));
        // The type's own rules refuse a name it asks for, and a state its
        // list does not hold; its people rule a street and a city line (a
        // city and a state) it asks for.
        const QString &first = f->columns.front();
        c.screenMayRefuse = first.endsWith(L("NAME")) || (f->shape == efile::Shape::UsState && !value.isEmpty()) ||
                            (value.isEmpty() && (first == L("ADDRESS1") || first == L("CITY") || first == L("STATE")));
        cases.push_back(c);
        ++declared;
      }
    }
    EXPECT_GE(declared, 5);
    // The second street line alone is the street (the W-2 file's delivery
    // address): posted with no note.
    cases.push_back({{{m->street1, {}}, {m->street2, L("Apt 4")}}, {}});
    if (!wageFile) cases.push_back({{{m->first, {}}, {m->last, L("Doe")}}, {}, true});
    if (SheetOf(*m, L("COUNTRYCODE")) >= 0)
      cases.push_back(
          {{{m->state, {}}, {m->zip, {}}, {L("COUNTRYCODE"), L("JP")}, {L("POSTALCODE"), L("150-0002")}}, {}, true});
    QList<QStringList> rows;
    std::map<QString, const Case *> caseOf;
    int n = 0;
    for (const Case &c : cases) {
      const QString tin = QStringLiteral("234-56-7%1").arg(++n, 3, 10, QLatin1Char('0'));
      QStringList row = GoodRow(*m, tin);
      for (const auto &[column, value] : c.cells) {
        if (column.isEmpty()) continue;  // a part the type does not stage
        const int at = SheetOf(*m, column);
        ASSERT_GE(at, 0) << column.toStdString();
        row[at] = value;
      }
      rows << row;
      caseOf[tin] = &c;
    }
    QByteArray text;
    for (const QStringList &row : rows) text += TextLine(*m, row);
    for (const bool fromText : {false, true}) {
      SCOPED_TRACE(fromText ? "text file" : "sheet");
      Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
      const imports::ImportRequest request{&type, Payer(), false, L("2013"), false};
      const imports::ImportOutcome out =
          fromText ? imports::ImportReturnText(request, TextFile(L("rows.txt"), text), {u'\t', {}, false}, {})
                   : imports::ImportReturnRows(request, sheetrows::Of(rows), {});
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
      std::map<QString, QString> noteOf;
      for (const QString &line : Column(QStringLiteral("SELECT SSN || '|' || NOTES FROM TempPayeeErr WHERE FILETYPE = ?"),
                                        {type.listText}))
        noteOf[line.section(u'|', 0, 0)] = line.section(u'|', 1);
      int refused = 0;
      for (const auto &[tin, c] : caseOf) {
        SCOPED_TRACE(tin.toStdString());
        const QString note = noteOf.count(tin) ? noteOf[tin] : QString();
        if (c->screenMayRefuse && !note.isEmpty() && !note.contains(L("posted"))) {
          ++refused;  // the screen's own words
          continue;
        }
        EXPECT_EQ(note.toStdString(), c->note.toStdString());
      }
      EXPECT_EQ(out.counts.total, int(rows.size()) - refused) << "every row but those refused is posted";
    }
  }
  EXPECT_GT(types, 2) << "the types e-filed";
}

}  // namespace

namespace {

// Each type's own save rules, as its screen refuses a save by them: a row
// that breaks one is listed with the screen's words and not posted; a row
// that keeps them is posted. Every type with rules of its own has its row
// here.
TEST_F(RefusalNotes, EveryTypesOwnSaveRulesRefuseItsRowsInTheScreensWords) {
  const struct {
    const char *code;
    std::vector<std::pair<const char *, const char *>> cells;  // over a good row
    const char *note;  // the screen's words; null: the row is refused by another rule first
  } cases[] = {
      {"1098T", {{"BOX1", "5"}, {"BOX2", "5"}}, "Please enter an amount in either Box 1 or 2. Do not enter both amounts."},
      {"1099A", {{"BOX6_1", ""}}, "Please enter description of property."},
      {"1099B", {{"BOX1B", "03/02/2014"}, {"BOX1C", "03/01/2014"}},
       "The date in Box 1c must be greater than the date in box 1b."},
      {"1099B", {{"BOX1B", ""}, {"BOX1C", ""}, {"BOX1D", ""}, {"BOX8", "5"}, {"BOX9", "0.10"}, {"BOX11", "5"}},
       "Box 11 must equal the total of boxes 8, 9 and 10."},
      {"1099C", {{"BOX2", "5"}, {"BOX3", "6"}}, "Amount in Box 3 should be less than Box 2."},
      {"1099DIV", {{"BOX2A", "5"}, {"BOX2B", "3"}, {"BOX2C", "2"}, {"BOX2D", "0.01"}},
       "Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."},
      {"1099DIV", {{"BOX1A", "5"}, {"BOX4", "5.01"}},
       "Tax withheld (box 4) must not be greater than the income amounts reported."},
      {"1099G", {{"BOX2", "5"}, {"BOX3", ""}}, "Please enter the year in Box 3."},
      {"1099INT", {{"BOX1", "5"}, {"BOX4", "6"}},
       "Tax withheld (box 4) must not be greater than the income amounts reported."},
      {"1099G", {{"BOX3", "14"}}, "Please enter correct year in Box 3."},
      {"1099LTC", {{"INSURED_NAME1", ""}}, "Please enter Insured's name."},
      {"1099MSA", {{"BOX5_1", "X"}, {"BOX5_2", "X"}}, "Please mark only one of HSA, Archer MSA and MA MSA in Box 5."},
      {"1099Q", {{"Distr_Code", "1"}, {"FMV", ""}}, "Please enter an amount in Fair Market Value Amount."},
      // The 1099-R's boxes 1, 2a, 2b and 7, its box 11 year and its box 9a
      // percentage, a message of several lines on one line of the list.
      {"1099R", {{"BOX1", ""}},
       "- Gross Distribution Box 1 is required. - Please enter at least one Amount. - You did not enter a Taxable "
       "Amount box 2a. Please check the Taxable amount not determined box 2b. - Distribution code box 7 is required."},
      {"1099R", {{"BOX7_DIST_CODE", ""}}, "Distribution code box 7 is required."},
      {"1099R", {{"BOX2B_NOT_DETERMINED", "X"}},
       "When the Taxable amount not determined box (2b) is checked and the IRA/SEP/SIMPLE box is not checked, the "
       "Taxable Amount in box (2a) must be zero."},
      {"1099R", {{"BOX11", "2015"}}, "Please enter a correct year."},
      {"1099R", {{"BOX9A", "150"}}, "Please enter correct percentage."},
      {"3921", {{"BOX3", "0"}}, "Please enter a valid amount in Box 3."},
      {"3922", {{"BOX6", ""}}, "Please enter a valid number of shares in Box 6."},
      {"5498", {{"BOX1", ""}, {"BOX6", "5"}}, "Please enter an amount in Box 1."},
      // The 5498's boxes 13b, 14b and 15b, judged at Save as when left.
      {"5498", {{"BOX13B", "2015"}}, "Please enter a correct year."},
      {"5498", {{"BOX14B", "XX"}}, "Please enter valid code of QR or DD."},
      {"5498", {{"BOX15B", "AH"}}, "Code H cannot be present with any other codes."},
      {"5498MSA", {{"BOX6_1", "X"}, {"BOX6_3", "X"}}, "Please mark only one of HSA, Archer MSA and MA MSA in Box 6."},
      {"W2", {{"LASTNAME", ""}}, "Employee Last Name is required."},
      {"W2", {{"BOX3", "10"}, {"BOX5", "9"}},
       "Medicare wages and tips (Box 5) must be greater than OR equal to Social Security Wage (Box 3) + Social "
       "Security Tips (Box 7)."},
      // Their own rules ask for a date, a TIN of the SSN form, the amount
      // of box 2: the import's own date, TIN and amount rules refuse such
      // a row first, in their words.
      {"1098E", {}, nullptr},
      {"1099CAP", {}, nullptr},
      {"1099S", {}, nullptr},
      {"W2G", {}, nullptr},
      VANTREL_ADDED_REFUSAL_CASES
  };
  std::set<QString> covered;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    covered.insert(L(c.code));
    const imports::ImportType *type = nullptr;
    for (const imports::ImportType &t : imports::ImportTypes())
      if (t.code == L(c.code)) type = &t;
    ASSERT_NE(type, nullptr);
    const imports::ModuleDef &m = *type->module();
    QStringList broken = GoodRow(m, L("234-56-7001"));
    for (const auto &[column, value] : c.cells) {
      const int at = SheetOf(m, L(column));
      ASSERT_GE(at, 0) << column;
      broken[at] = L(value);
    }
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
    const imports::ImportRequest request{type, Payer(), false, L("2013"), false};
    const imports::ImportOutcome out =
        imports::ImportReturnRows(request, sheetrows::Of({GoodRow(m, L("234-56-7000")), broken}), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const QStringList notes = Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr"));
    EXPECT_EQ(out.counts.total, c.note ? 1 : 2) << notes.join(u'|').toStdString();
    if (c.note) {
      // The screen's words, and the column of the row's the refusal sends
      // the screen to, where it sends it to one the row gave.
      QStringList said{L("234-56-7001 ") + L(c.note)};
      for (const auto &[column, value] : c.cells)
        if (notes == QStringList{said.first() + QStringLiteral(" (column %1)").arg(L(column))}) said = notes;
      EXPECT_EQ(notes, said) << notes.join(u'|').toStdString();
    }
  }
  for (const imports::ImportType &t : imports::ImportTypes()) {
    if (!t.recipients() && formdata::OwnChecksOf(t.code)) {
      EXPECT_TRUE(covered.count(t.code)) << t.code.toStdString() << " has own save rules and no row here";
    }
  }
}

// The first amount column the sheet gives.
QString FirstAmount(const imports::ModuleDef &m) {
  for (const QString &a : m.AmountColumns())
    if (SheetOf(m, a) >= 0) return a;
  return {};
}

// A row refused for its own fault whose TIN the other rows refuse too (two
// names under one SSN) is listed once with both reasons, as the rows of
// that TIN without a fault of their own are listed with the TIN's.
TEST_F(RefusalNotes, ARowWithAFaultOfItsOwnIsListedWithItsTinsReasonToo) {
  const imports::ImportType *type = imports::FindImportType(L("W2"));
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const QString amount = FirstAmount(m);
  const int first = SheetOf(m, m.first), wages = SheetOf(m, amount);
  ASSERT_GE(first, 0);
  ASSERT_GE(wages, 0);
  QStringList faulty = GoodRow(m, L("234-56-7001")), ann = faulty, bob = faulty;
  faulty[wages] = L("12abc");
  bob[first] = L("Bob");
  const imports::ImportRequest request{type, Payer(), false, L("2013"), false};
  const imports::ImportOutcome out =
      imports::ImportReturnRows(request, sheetrows::Of({GoodRow(m, L("234-56-7000")), faulty, ann, bob}), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, 1);
  const QString tinReason = QStringLiteral("Same %1 with different First and Last Name").arg(m.noun);
  const QStringList notes = Column(QStringLiteral("SELECT FirstName || ': ' || NOTES FROM TempPayeeErr ORDER BY rowid"));
  ASSERT_EQ(notes.size(), 3) << notes.join(u'|').toStdString();
  const QStringList faultyNote = notes.filter(amount);
  ASSERT_EQ(faultyNote.size(), 1) << notes.join(u'|').toStdString();
  EXPECT_TRUE(faultyNote.first().contains(tinReason)) << faultyNote.first().toStdString();
  EXPECT_EQ(notes.filter(tinReason).size(), 3) << notes.join(u'|').toStdString();
}

// An import whose every row is refused, made again over what the first
// left, leaves the file its size: the rows it stages take the pages of the
// earlier list of the same rows, and its list the pages of the rows it
// stages.
TEST_F(RefusalNotes, AnImportOfRefusedRowsAgainLeavesTheFileItsSize) {
  const imports::ImportType *type = imports::FindImportType(L("W2"));
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  const int wages = SheetOf(m, FirstAmount(m));
  ASSERT_GE(wages, 0);
  QList<QStringList> rows;
  for (int i = 0; i < 3000; ++i) {
    QStringList row = GoodRow(m, QStringLiteral("234-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000));
    row[wages] = L("52,000.5O");
    rows << row;
  }
  const auto pages = [] { return Column(QStringLiteral("PRAGMA page_count")).value(0).toLongLong(); };
  const imports::ImportRequest request{type, Payer(), false, L("2013"), false};
  qint64 after[2] = {};
  for (qint64 &n : after) {
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    ASSERT_EQ(out.counts.total, 0);
    n = pages();
  }
  EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr")), QStringList{L("3000")});
  EXPECT_LE(after[1], after[0] + after[0] / 100) << "pages after one import " << after[0] << ", after two " << after[1];
}

// Refused rows among rows that pass, past a thousand of them, a few kinds
// of fault in turn and a cell that is empty on every other row: each row
// is listed in the sheet's order with its own values and the very note it
// is given alone, however many rows before it held the same wrong text or
// another in the same column.
TEST_F(RefusalNotes, ManyRefusedRowsAreListedInOrderEachWithItsOwnValuesAndNote) {
  const imports::ImportType *type = imports::FindImportType(L("W2"));
  ASSERT_NE(type, nullptr);
  const imports::ModuleDef &m = *type->module();
  QStringList amounts;
  for (const QString &a : m.AmountColumns())
    if (SheetOf(m, a) >= 0) amounts << a;
  ASSERT_GE(amounts.size(), 2);
  const int wages = SheetOf(m, amounts[0]), other = SheetOf(m, amounts[1]), street2 = SheetOf(m, m.street2);
  ASSERT_GE(street2, 0);
  // Kind 0 passes; the others are refused for one wrong amount or two.
  const auto row = [&](int i) {
    QStringList r = GoodRow(m, QStringLiteral("234-%1-%2").arg(10 + i / 1000).arg(1000 + i % 1000));
    if (i % 2) r[street2] = QStringLiteral("Apt %1").arg(i);
    switch (i % 5) {
      case 1: r[wages] = L("52,000.5O"); break;
      case 2: r[other] = L("52,000.5O"); break;
      case 3:
        r[wages] = L("52,000.5O");
        r[other] = L("7x");
        break;
      case 4: r[wages] = L("1234567890123.00"); break;
    }
    return r;
  };
  const imports::ImportRequest request{type, Payer(), false, L("2013"), false};
  // Each kind's note, of a row imported alone.
  std::map<int, QString> noteOf;
  for (int kind = 1; kind < 5; ++kind) {
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of({row(kind)}), {});
    ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
    const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr"));
    ASSERT_EQ(notes.size(), 1);
    noteOf[kind] = notes.first();
  }
  for (int kind = 2; kind < 5; ++kind) EXPECT_NE(noteOf[1], noteOf[kind]) << noteOf[kind].toStdString();
  constexpr int kRows = 2600;
  QList<QStringList> rows;
  QStringList want;
  for (int i = 0; i < kRows; ++i) {
    rows << row(i);
    if (i % 5) want << QStringLiteral("%1|%2|%3").arg(rows.back()[SheetOf(m, m.tin)], rows.back()[street2], noteOf[i % 5]);
  }
  const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
  ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString();
  EXPECT_EQ(out.counts.total, kRows / 5);
  const QStringList listed =
      Column(QStringLiteral("SELECT SSN || '|' || Address2 || '|' || NOTES FROM TempPayeeErr ORDER BY rowid"));
  ASSERT_EQ(listed.size(), want.size());
  for (qsizetype i = 0; i < want.size(); ++i) ASSERT_EQ(listed[i], want[i]) << "listed row " << i;
}

}  // namespace
