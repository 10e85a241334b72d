// The rows an import judges as it reads them: a row the judge passes must
// be one the checks over the staged rows pass and leave exactly as the
// judge says, or the rows posted from memory would differ from those the
// staging table gives. Each case is a good row beside one with a value
// that a check refuses, rewrites or lists, imported both ways.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/formdata/documentcheck.h"
#include "import/boxrules.h"
#include "import/cleanrules.h"
#include "import/heldimport.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/rowjudge.h"
#include "import/rowrules.h"
#include "import/runimport.h"
#include "importfixture.h"
#include "platform/sqlengine.h"
#include "sheetrows.h"

namespace {

using imports::ModuleDef;

QString L(const char *s) { return QString::fromLatin1(s); }

class RowJudgeTest : public ImportFixture {
 protected:
  // A sheet row of the module: a recipient with an amount, then the cells
  // given (by staged column).
  static QStringList Row(const ModuleDef &m, const QString &tin, const std::vector<std::pair<QString, QString>> &cells) {
    QStringList r(m.sheetColumns);
    const auto set = [&](const QString &column, const QString &value) {
      for (const imports::StageColumn &c : m.columns)
        if (!column.isEmpty() && c.name.compare(column, Qt::CaseInsensitive) == 0 && c.sheet > 0) r[c.sheet - 1] = value;
    };
    set(m.tin, tin);
    set(m.first, L("Ann"));
    set(m.last, L("Doe"));
    set(m.street1, L("5 Elm St"));
    set(m.city, L("Austin"));
    set(m.state, L("TX"));
    set(m.zip, L("78701"));
    set(L("INSURED_NUM"), L("345-67-8901"));
    for (const imports::DateColumn &d : imports::JudgedDates(m)) set(d.column, L("01/15/2014"));
    if (!m.date.isEmpty()) set(m.date, L("01/15/2014"));
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(m))
      if (b.box->entered && b.box->kind == formtable::Kind::Amount) {
        set(b.column, L("3.00"));
        break;
      }
    for (const auto &[column, value] : cells) set(column, value);
    return r;
  }

  // The staged rows of the staging table as text, each value with its type.
  static QList<QStringList> Staged(const ModuleDef &m) {
    QList<QStringList> out;
    sqlite3_stmt *st = nullptr;
    QStringList columns;
    for (const imports::StageColumn &c : m.columns) columns << c.name;
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM main.%2 ORDER BY rowid").arg(columns.join(u','), m.staging).toUtf8();
    sqlite3_prepare_v2(sql::Engine::handle(*db().GetDBHandle()), sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList row;
      for (int i = 0; i < sqlite3_column_count(st); ++i)
        row << QString::number(sqlite3_column_type(st, i)) + u':' +
                   QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
      out << row;
    }
    sqlite3_finalize(st);
    return out;
  }
};

TEST_F(RowJudgeTest, ARowThatPassesIsOneTheStagedChecksLeaveAsTheJudgeSays) {
  struct Case {
    const char *what;
    std::function<std::vector<std::pair<QString, QString>>(const ModuleDef &)> cells;
    QString tin = L("345-67-8901");
  };
  const auto one = [](QString column, const char *value) {
    return [column = std::move(column), value](const ModuleDef &m) {
      const QString c = column == L("first") ? m.first : column == L("last") ? m.last : column == L("state") ? m.state
                        : column == L("city") ? m.city : column == L("phone") ? m.phone : column == L("year") ? m.yearColumn
                                                                                                             : column;
      return std::vector<std::pair<QString, QString>>{{c, QString::fromUtf8(value)}};
    };
  };
  const auto firstOf = [](const QStringList &columns) { return columns.value(0); };
  const std::vector<Case> cases = {
      {"good", one(L("first"), "Bo")},
      {"lower-case state", one(L("state"), "tx")},
      {"unknown state", one(L("state"), "ZZ")},
      {"apostrophe", one(L("last"), "O'Neil")},
      {"letter outside ASCII", one(L("first"), "Jos\u00e9")},
      {"control character", one(L("city"), "Aus\ttin")},
      {"long city", one(L("city"), "Austinaustinaustinaustinaustinaustinaustinaustinaustinaustin")},
      {"no last name", one(L("last"), "")},
      {"no city", one(L("city"), "")},
      {"no state", one(L("state"), "")},
      {"ZIP of four digits", one(L("ZIP"), "6061")},
      {"phone", one(L("phone"), "5551234567")},
      {"later year", one(L("year"), "2015")},
      {"TIN without dashes", one(L(""), ""), L("345678901")},
      {"short TIN", one(L(""), ""), L("345-67-890")},
      {"EIN", one(L(""), ""), L("12-3456789")},
      {"applied for", one(L(""), ""), L("APPLIED FOR")},
      {"same TIN", one(L("first"), "Cy"), L("234-56-7890")},
      {"same TIN, lower case", one(L(""), ""), L("applied for")},
      {"mark as a word", [&](const ModuleDef &m) {
         return std::vector<std::pair<QString, QString>>{{firstOf(m.MarkColumns()), L("yes")}};
       }},
      {"amount with a comma", [&](const ModuleDef &m) {
         return std::vector<std::pair<QString, QString>>{{firstOf(m.AmountColumns()), L("1,000")}};
       }},
      {"negative amount", [&](const ModuleDef &m) {
         return std::vector<std::pair<QString, QString>>{{firstOf(m.AmountColumns()), L("-5")}};
       }},
      {"amount that is no number", [&](const ModuleDef &m) {
         return std::vector<std::pair<QString, QString>>{{firstOf(m.AmountColumns()), L("abc")}};
       }},
      {"no amount", [&](const ModuleDef &m) {
         std::vector<std::pair<QString, QString>> cells;
         for (const QString &a : m.AmountColumns()) cells.emplace_back(a, QString());
         return cells;
       }},
      {"date to reformat", [&](const ModuleDef &m) {
         std::vector<std::pair<QString, QString>> cells;
         for (const imports::DateColumn &d : imports::JudgedDates(m)) cells.emplace_back(d.column, L("2/3/2014"));
         return cells;
       }},
      {"late date", [&](const ModuleDef &m) {
         std::vector<std::pair<QString, QString>> cells;
         for (const imports::DateColumn &d : imports::JudgedDates(m)) cells.emplace_back(d.column, L("01/15/2099"));
         if (!m.date.isEmpty()) cells.emplace_back(m.date, L("01/15/2099"));
         return cells;
       }},
      {"code in lower case", [&](const ModuleDef &m) {
         const auto codes = m.CodeColumns();
         if (codes.empty()) return std::vector<std::pair<QString, QString>>{};
         return std::vector<std::pair<QString, QString>>{{codes.front().first, codes.front().second.value(0).toLower()}};
       }},
      {"code no list offers", [&](const ModuleDef &m) {
         const auto codes = m.CodeColumns();
         if (codes.empty()) return std::vector<std::pair<QString, QString>>{};
         return std::vector<std::pair<QString, QString>>{{codes.front().first, L("Q9")}};
       }},
  };
  int passed = 0, staged = 0;
  for (const char *code : {"W2", "W2G", "1099MISC", "1099R", "1099B", "5498", "1098T", "1099INT", "3922"}) {
    const imports::ImportType *type = imports::FindImportType(L(code));
    ASSERT_NE(type, nullptr) << code;
    const ModuleDef &m = *type->module();
    for (const bool allSsn : {false, true})
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(code) + ": " + c.what + (allSsn ? " (All SSN)" : ""));
        const QList<QStringList> rows = {Row(m, L("234-56-7890"), {}), QStringList(m.sheetColumns),
                                         Row(m, c.tin, c.cells(m))};
        DBBatch batch;
        ASSERT_TRUE(imports::KeepStagingTable(batch, m));
        ASSERT_TRUE(batch.Run(QStringLiteral("DELETE FROM %1").arg(m.staging), L("test")));
        imports::HeldImport held(m);
        imports::RowJudge judge(batch, m, 1, allSsn, false);
        ASSERT_TRUE(imports::HoldRows(m, 1, sheetrows::Of(rows), {}, {}, judge, held));
        ASSERT_TRUE(imports::StageHeld(batch, m, held));
        imports::Counts counts;
        ASSERT_TRUE(imports::CleanStaging(batch, m, *type, 1, counts, {}, allSsn, false, true, &held.seen));
        if (!judge.AllPass()) {
          ++staged;
          continue;
        }
        ++passed;
        EXPECT_EQ(counts.listed, 0);
        EXPECT_EQ(counts.errors, 0);
        EXPECT_EQ(counts.original, judge.Passed());
        EXPECT_EQ(counts.total, judge.Passed());
        EXPECT_EQ(std::vector<qsizetype>(held.passing.begin(), held.passing.end()), (std::vector<qsizetype>{0, 2}));  // the blank row is no return
        imports::CleanHeld(judge, held);
        QList<QStringList> judged;
        std::vector<QByteArrayView> values;
        for (const qsizetype p : held.passing) {
          held.rows.row(p, values);
          QStringList row;
          for (std::size_t i = 0; i + 1 < values.size(); ++i) row << L("3:") + QString::fromUtf8(values[i]);
          judged << row;
        }
        EXPECT_EQ(judged, Staged(m));
      }
  }
  // Both roads are taken.
  EXPECT_GT(passed, 30);
  EXPECT_GT(staged, 100);
}

// The judge does not run a check that what the copy saw of the rows so
// far shows none can fail: a row that fails it after a hundred good rows,
// which leave nothing new to see, is judged as after one, and as alone.
TEST_F(RowJudgeTest, AFaultAfterManyAlikeRowsIsJudgedAsAfterOne) {
  struct Case {
    const char *what;
    QString role;  // "first", "last", "city" or "state"
    QString value;
  };
  const std::vector<Case> cases = {
      {"good", L("city"), L("City0000")},
      {"control character", L("city"), L("City\t000")},
      {"long city", L("city"), L("City") + QString(60, u'x')},
      {"no first name", L("first"), QString()},
      {"no city", L("city"), QString()},
      {"letter outside ASCII", L("first"), L("Jos\u00e9")},
      {"unknown state", L("state"), L("ZZ")},
  };
  int staged = 0;
  for (const char *code : {"W2", "1099MISC"}) {
    const ModuleDef &m = *imports::FindImportType(L(code))->module();
    const auto column = [&](const QString &role) {
      return role == L("first") ? m.first : role == L("last") ? m.last : role == L("city") ? m.city : m.state;
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(code) + ": " + c.what);
      std::vector<bool> passed;
      for (const int before : {0, 1, 100}) {
        // Each good row its own TIN and city, so both columns soon hold too
        // many values to keep, and nothing else about them changes.
        QList<QStringList> rows;
        for (int r = 0; r < before; ++r)
          rows << Row(m, QStringLiteral("345-67-%1").arg(1000 + r), {{m.city, QStringLiteral("City%1").arg(1000 + r)}});
        rows << Row(m, L("456-78-9012"), {{column(c.role), c.value}});
        DBBatch batch;
        imports::HeldImport held(m);
        imports::RowJudge judge(batch, m, 1, false, false);
        ASSERT_TRUE(imports::HoldRows(m, 1, sheetrows::Of(rows), {}, {}, judge, held));
        passed.push_back(judge.AllPass());
      }
      EXPECT_EQ(passed[1], passed[0]);
      EXPECT_EQ(passed[2], passed[0]);
      staged += passed[0] ? 0 : 1;
    }
  }
  EXPECT_GE(staged, 6) << staged;
}

// The clean step rewrites only the staged rows a clean-up rule's condition
// picks, and the judge rewrites every row it passes by the rule itself: a
// row the rule changes that its condition misses would be posted one way
// from memory and another from the staging table; a rule the clean step
// runs by its SQL must rewrite as the judge and the copy do. Every rule of
// every module, over values of the forms a sheet gives, first column and
// the others apart.
TEST_F(RowJudgeTest, ACleanUpRulesConditionPicksEveryRowItsRewriteChanges) {
  const QStringList values = {L(""),           L(" "),           L(" x "),        L("X"),
                              L("x"),          L("yes"),         L("2/3/2014"),   L("02/03/2014"),
                              L("2014-02-03"), L("345678901"),   L("345-67-8901"), L("12.3456789"),
                              L("applied for"), L("5551234567"), L("(555) 123-4567"), L("0"),
                              L("00"),          L("Ann"),         L("ANN"),         L("Jos\u00e9")};
  int changes = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const ModuleDef *mp = type.module();
    if (!mp) continue;
    const ModuleDef &m = *mp;
    // A table of the staged columns as the staging tables hold them.
    QStringList names, marks;
    for (const imports::StageColumn &c : m.columns) {
      names << imports::Quoted(c.name);
      marks << L("?");
    }
    DBBatch batch;
    ASSERT_TRUE(batch.Run(L("DROP TABLE IF EXISTS temp.cleaned"), L("test")));
    ASSERT_TRUE(batch.Run(QStringLiteral("CREATE TEMP TABLE cleaned (%1 TEXT COLLATE NOCASE)")
                              .arg(names.join(L(" TEXT COLLATE NOCASE, "))),
                          L("test")));
    for (const bool allSsn : {false, true}) {
      const imports::CleanRules rules = imports::CleanRulesOf(m, allSsn);
      EXPECT_TRUE(rules.complete) << m.code.toStdString();
      for (const imports::CleanRule &rule : rules.rules)
        for (const QString &first : values)
          for (const QString &rest : values) {
            std::vector<QString> row(m.columns.size());
            for (std::size_t i = 0; i < rule.reads.size(); ++i) row[std::size_t(rule.reads[i])] = i == 0 ? first : rest;
            const std::vector<QString> before = row;
            rule.clean(row);
            const bool changed = row != before;
            // The judge keeps only these to tell whether the row changed.
            for (std::size_t i = 0; i < row.size(); ++i) {
              if (std::find(rule.writes.begin(), rule.writes.end(), int(i)) == rule.writes.end()) {
                EXPECT_EQ(row[i], before[i]) << m.code.toStdString() << ": rewrites "
                                             << m.columns[i].name.toStdString() << ", which it does not name";
              }
            }
            changes += changed ? 1 : 0;
            if ((!changed || rule.suspects.isEmpty()) && rule.set.isEmpty()) continue;
            sql::Params params;
            for (const QString &v : before) params << imports::T(v);
            ASSERT_TRUE(batch.Run(L("DELETE FROM temp.cleaned"), L("test")));
            ASSERT_TRUE(batch.Run(QStringLiteral("INSERT INTO temp.cleaned VALUES (%1)").arg(marks.join(u',')), L("test"),
                                  params));
            const std::string what = m.code.toStdString() + ": \"" + first.toStdString() + "\", \"" + rest.toStdString() + "\"";
            if (changed && !rule.suspects.isEmpty()) {
              EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM temp.cleaned WHERE %1").arg(rule.suspects)),
                        QStringList{L("1")})
                  << what << " missed by " << rule.suspects.toStdString();
            }
            // A rule the clean step runs by its SQL rewrites as its C++ does.
            for (const int at : rule.set.isEmpty() ? std::vector<int>{} : rule.writes) {
              EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM temp.cleaned")
                                   .arg(rule.set.arg(imports::Quoted(m.columns[std::size_t(at)].name)))),
                        QStringList{row[std::size_t(at)]})
                  << what << " by " << rule.set.toStdString();
            }
          }
    }
  }
  EXPECT_GT(changes, 1000);
}

// Every type's own save rules read each box of an imported row by its
// place: a box is searched for by its name, column or source once for its
// form, never for each row. Each set of rows is judged twice; the second
// time, on the roads the first took, no box is searched for, and every row
// is judged as it was the first time.
TEST_F(RowJudgeTest, EveryTypesOwnRulesFindTheirBoxesOnceForTheForm) {
  int judged = 0;
  for (const imports::ImportType &type : imports::ImportTypes()) {
    const ModuleDef *m = type.module();
    if (!m) continue;
    const imports::RowRules own = imports::OwnRulesOf(*m, Payer().companyId);
    if (own.rules.empty()) continue;
    SCOPED_TRACE(m->code.toStdString());
    ++judged;
    // Staged rows that take the rules down their different roads: a good
    // row, an empty one, every value one text, and the good row with every
    // amount and mark given.
    const auto staged = [&](const QStringList &sheet) {
      std::vector<QString> row;
      for (const imports::StageColumn &c : m->columns) row.push_back(c.sheet > 0 ? sheet.value(c.sheet - 1) : QString());
      return row;
    };
    std::vector<std::vector<QString>> rows = {staged(Row(*m, L("345-67-8901"), {})), staged(QStringList(m->sheetColumns))};
    for (const char *every : {"1", "01/15/2014", "X", "12-3456789", "2015"})
      rows.push_back(staged(QStringList(m->sheetColumns, L(every))));
    std::vector<std::pair<QString, QString>> filled;
    for (const imports::BoxOfColumn &b : imports::BoxesOfColumns(*m))
      filled.emplace_back(b.column, b.box->kind == formtable::Kind::Amount ? L("250.00") : L("X"));
    rows.push_back(staged(Row(*m, L("345-67-8901"), filled)));
    std::vector<QString> first;
    for (const std::vector<QString> &row : rows)
      for (const imports::RowRule &rule : own.rules) first.push_back(rule.fault(row));
    const quint64 before = formdata::BoxSearches();
    std::vector<QString> again;
    for (const std::vector<QString> &row : rows)
      for (const imports::RowRule &rule : own.rules) again.push_back(rule.fault(row));
    EXPECT_EQ(formdata::BoxSearches() - before, 0u);
    EXPECT_EQ(again, first);
  }
  EXPECT_GE(judged, 15);
}

// The passed rows' TINs and names' keys, as the held recipients' walk
// reads them: each TIN given back as it was, whether kept as a number or
// as text, the rows in the order of their TINs' bytes (a dashed TIN before
// a bare one of the same leading digits, as the TIN index orders them),
// each beside its own key; a TIN or key that cannot be kept exactly is
// not taken.
TEST(PassedNamesTest, EachRowKeepsItsTinAndKeyExactlyInTheTinsByteOrder) {
  const auto key = [](const char *first, const char *last) { return QString::fromUtf8(first) + u'\x1f' + L(last); };
  const std::vector<std::pair<QString, QString>> rows{
      {L("123-45-6789"), key("ANN", "MOSS")}, {L("123456789"), key("BO", "LEE")},
      {L("12-3456789"), key("ACME", "")},     {L("000-00-0001"), key("CY", "DEE")},
      {L("Applied For"), key("DAN", "OAK")},  {L("123-45-6789"), key("EVE", "MOSS")},
      {L("999999999"), key("", "")},          {L("1234-5678"), key("ZOË", "PARK")},
      {L("98-7654321"), key("FAY", "ROE")},   {L("012345678"), key("GUS", "LARK")},
      {L("123-45-678"), key("HAL", "VANCE")}, {QString(), key("IDA", "WREN")}};
  imports::PassedNames names;
  for (const auto &[tin, k] : rows) EXPECT_TRUE(names.add(tin, k)) << tin.toStdString();
  EXPECT_FALSE(names.add(L("111-22-3333"), key("A", "") + QChar(0) + L("B")));
  EXPECT_FALSE(names.add(QString(QChar(0xD800)), key("A", "B")));
  ASSERT_EQ(names.size(), rows.size());

  std::vector<std::pair<QByteArray, QByteArray>> expected;
  for (const auto &[tin, k] : rows) expected.emplace_back(tin.toUtf8(), k.toUtf8());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names.sortByTin(), rows.size() - 1);  // 123-45-6789 twice
  std::vector<std::pair<QByteArray, QByteArray>> kept;
  imports::PassedNames::TinText text;
  for (std::size_t i = 0; i < names.size(); ++i)
    kept.emplace_back(names.tin(i, text).toByteArray(), names.key(i).toByteArray());
  // Rows of one TIN may come in either order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, expected);
  for (std::size_t i = 1; i < names.size(); ++i) {
    const QByteArray before = names.tin(i - 1, text).toByteArray();
    EXPECT_LE(before, names.tin(i, text).toByteArray()) << i;
  }
  names.clear();
  EXPECT_EQ(names.size(), 0u);
}

// Rows past the first block of rows and of texts sort across the blocks,
// each beside its own key.
TEST(PassedNamesTest, RowsOfManyBlocksSortAcrossThemEachBesideItsKey) {
  constexpr int kRows = 70000;
  imports::PassedNames names;
  for (int i = 0; i < kRows; ++i) {
    const QString digits = QStringLiteral("%1").arg(kRows - i, 9, 10, QLatin1Char('0'));
    const QString tin = i % 3 == 0   ? digits
                        : i % 3 == 1 ? digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.right(4)
                                     : L("X") + digits;
    ASSERT_TRUE(names.add(tin, QStringLiteral("K%1\x1fLAST").arg(kRows - i)));
  }
  EXPECT_EQ(names.sortByTin(), std::size_t(kRows));
  imports::PassedNames::TinText text;
  QByteArray before;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QByteArray tin = names.tin(i, text).toByteArray();
    ASSERT_LE(before, tin) << i;
    QByteArray digits = tin;
    digits.replace('-', QByteArray()).replace('X', QByteArray());
    ASSERT_EQ(names.key(i).toByteArray(), "K" + QByteArray::number(digits.toInt()) + "\x1fLAST") << tin.toStdString();
    before = tin;
  }
}

}  // namespace
