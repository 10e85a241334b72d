#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/jetfunctions.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"

namespace {

const struct {
  const char *in;
  double out;
} kValCases[] = {
    {"", 0},           {"123", 123},       {"  12.50 ", 12.5},  {"-7.25", -7.25},
    {"+3", 3},         {"1,234.56", 1},    {"$100", 0},         {"1 2 3", 123},
    {".5", 0.5},       {"12abc", 12},      {"1e3", 1000},       {"2D2", 200},
    {"&H1F", 31},      {"&O17", 15},       {"abc", 0},          {"-", 0},
    {"5.", 5},         {"1e", 1},          {"0001250.00", 1250}, {"1.2.3", 1.2},
    {"-.", 0},         {"+-1", 0},         {"52000.50", 52000.5}, {"-0.01", -0.01},
    {"12\xe9", 12},     {"1.5\xe9", 1.5},    {"7.", 7},           {"-.5", -0.5},
};

TEST(JetVal, ReadsTextAsTheOldEngineDid) {
  for (const auto &c : kValCases) EXPECT_DOUBLE_EQ(sql::jetVal(QString::fromLatin1(c.in)), c.out) << c.in;
}

// Val in a statement reads a plain decimal where it lies: the same number
// as jetVal, whatever the text.
TEST(JetVal, InAStatementReadsEveryTextAsJetValDoes) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  for (const auto &c : kValCases)
    EXPECT_EQ(db->scalar("SELECT Val(?)", {QString::fromLatin1(c.in)}).toDouble(), c.out) << c.in;
  const QString huge = QString(400, QLatin1Char('9'));
  EXPECT_EQ(db->scalar("SELECT Val(?)", {huge}).toDouble(), sql::jetVal(huge));
}

// The sums of the transmittals add up Val's doubles, so Val of a plain
// decimal must be bit for bit the double strtod reads from it, short or long.
TEST(JetVal, APlainDecimalInAStatementIsTheCorrectlyRoundedDouble) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  QStringList texts = {"0", "-0", "-0.00", "0.1", "0.3", "1.005", "2.675", "52000.50", "999999999999999",
                       "99999999999999.9", ".000000000000001", "123456789012.345", "9007199254740993",
                       "1234567890123456", "0.1234567890123456789", "-45.10", "+7.7", "00000000000000000012.5"};
  quint64 seed = 2014;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const int whole = int(seed >> 60), fraction = int(seed >> 56 & 7);
    QString t = QString::number(seed >> 8).left(whole + 1);
    if (fraction > 0) t += u'.' + QString::number(seed >> 20).right(fraction);
    texts << (seed & 1 ? u'-' + t : t);
  }
  for (const QString &t : texts) {
    const double want = std::strtod(t.toLatin1().constData(), nullptr);
    const double got = db->scalar("SELECT Val(?)", {t}).toDouble();
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << qPrintable(t) << " " << got << " " << want;
  }
}

// The transmittals' totals sum with ValSum in place of Val under SUM: the
// same double, bit for bit, and NULL where SUM gives NULL; over several
// columns, their sums added left to right, the columns without a value
// counting as 0.
TEST(JetFunctions, ValSumIsTheSumOfValOfEachColumn) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (g INTEGER, a TEXT, b TEXT, c TEXT)");
  // Group 1: amounts of every kind; group 2: b never has a value; group 3:
  // no value at all; group 4: amounts that cancel out.
  quint64 seed = 77;
  const auto amount = [&](int i) -> QVariant {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    if (seed >> 61 == 0) return QVariant();
    if (seed >> 61 == 1) return QString::fromLatin1(kValCases[i % std::size(kValCases)].in);
    const QString t = QString::number(seed >> 30 & 0xFFFFFFF) + u'.' + QString::number(10 + (seed >> 8 & 63));
    return seed & 1 ? u'-' + t : t;
  };
  for (int i = 0; i < 3000; ++i) db->exec("INSERT INTO t VALUES (1, ?, ?, ?)", {amount(i), amount(i + 1), amount(i + 2)});
  for (int i = 0; i < 50; ++i) db->exec("INSERT INTO t VALUES (2, ?, NULL, ?)", {amount(i), amount(i + 5)});
  db->exec("INSERT INTO t VALUES (3, NULL, NULL, NULL), (3, NULL, NULL, NULL)");
  db->exec("INSERT INTO t VALUES (4, '0.10', '-0.10', NULL), (4, '0.20', '-0.20', '-0'), (4, '-0.30', '0.30', NULL)");
  db->exec("INSERT INTO t VALUES (5, 5, 2.5, '7')");  // numbers stored as numbers
  const auto rows = db->query(
      sql::Hold::Compared,
      "SELECT g, ValSum(a) IS SUM(Val(a)), typeof(ValSum(a)) = typeof(SUM(Val(a))), "
      "COALESCE(ValSum(a, b, c), 0) IS COALESCE(SUM(Val(a)), 0) + COALESCE(SUM(Val(b)), 0) + COALESCE(SUM(Val(c)), 0), "
      "typeof(COALESCE(ValSum(a, b, c), 0)) = typeof(COALESCE(SUM(Val(a)), 0) + COALESCE(SUM(Val(b)), 0) + "
      "COALESCE(SUM(Val(c)), 0)), ValSum(b) IS NULL FROM t GROUP BY g ORDER BY g");
  int groups = 0;
  for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++groups) {
    const int g = rows->value(0).toInt();
    EXPECT_EQ(rows->value(1).toInt(), 1) << "group " << g;
    EXPECT_EQ(rows->value(2).toInt(), 1) << "group " << g;
    EXPECT_EQ(rows->value(3).toInt(), 1) << "group " << g;
    EXPECT_EQ(rows->value(4).toInt(), 1) << "group " << g;
    EXPECT_EQ(rows->value(5).toInt(), g == 2 || g == 3 ? 1 : 0) << "group " << g;
  }
  EXPECT_EQ(groups, 5);
  EXPECT_TRUE(db->scalar("SELECT ValSum(a) FROM t WHERE g = 0").isNull()) << "no rows";
  EXPECT_EQ(db->scalar("SELECT ValSum(a, b, c) FROM t WHERE g = 5").toDouble(), 14.5);
}

// The W-3's pass reads its sums with ValSums and its least and greatest
// states with TextRange in place of SUM, MIN and MAX: the same values, bit
// for bit and of the same kind, NULL where those give NULL.
TEST(JetFunctions, ValSumsAndTextRangeGiveWhatSumMinAndMaxGive) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (g INTEGER, a TEXT, b TEXT, c, s TEXT COLLATE NOCASE, i TEXT COLLATE NOCASE)");
  quint64 seed = 2014;
  const auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
  const auto amount = [&](int i) -> QVariant {
    const quint64 r = next();
    if (r >> 61 == 0) return QVariant();
    if (r >> 61 == 1) return QString::fromLatin1(kValCases[i % std::size(kValCases)].in);
    const QString t = QString::number(r >> 30 & 0xFFFFFFF) + u'.' + QString::number(r >> 8 & 999);
    return r & 1 ? u'-' + t : t;
  };
  const QVariant texts[] = {QVariant(), "ny", "NY", "Ny ", " NY", "ca", "\xc3\xa9t\xc3\xa9", "NYC", "N",
                            QByteArray("NY"), QByteArray("\x00\x01", 2), QByteArray()};
  // Group 1: every kind of amount and text; group 2: c and s never hold a
  // value; group 3: nothing at all; group 4: amounts that cancel out and
  // numbers stored as numbers.
  // i is another text beside s (an ID beside its state), '' now and then.
  const auto text = [&] {
    const quint64 r = next();
    return r >> 62 == 0 ? QVariant(QStringLiteral("")) : texts[r % std::size(texts)];
  };
  for (int i = 0; i < 3000; ++i)
    db->exec("INSERT INTO t VALUES (1, ?, ?, ?, ?, ?)", {amount(i), amount(i + 1), amount(i + 2), text(), text()});
  for (int i = 0; i < 40; ++i) db->exec("INSERT INTO t VALUES (2, ?, ?, NULL, NULL, 'x')", {amount(i), amount(i + 3)});
  db->exec("INSERT INTO t VALUES (3, NULL, NULL, NULL, NULL, NULL)");
  db->exec("INSERT INTO t VALUES (4, '0.10', '-0.10', 5, 'x', ''), (4, '-0', '0.20', 2.5, 'X', 'b'), "
           "(4, '-0.30', '0.30', '-0', 'x', 'a')");
  // Group 5: each of s and i empty where the other holds something; an
  // empty blob, which holds something where an empty text does not.
  db->exec("INSERT INTO t VALUES (5, NULL, NULL, NULL, '', 'b'), (5, NULL, NULL, NULL, 'ny', ''), "
           "(5, NULL, NULL, NULL, 'NY', NULL), (5, NULL, NULL, NULL, x'', x'')");
  const QString state = QStringLiteral("CASE WHEN s <> '' THEN s END");
  const QString id = QStringLiteral("CASE WHEN s <> '' AND i <> '' THEN i END");
  const auto rows = db->query(
      sql::Hold::Compared,
      QStringLiteral("SELECT g, ValSums('213', a, b, c, a, b, c), SUM(Val(a) + Val(b)), SUM(Val(c)), "
                     "SUM(Val(a) + Val(b) + Val(c)), TextRange('1 21 2', s, i), MIN(%1), MAX(%1), MIN(%2), MAX(%2), "
                     "MIN(CASE WHEN i <> '' THEN i END), MAX(CASE WHEN i <> '' THEN i END) FROM t GROUP BY g ORDER BY g")
          .arg(state, id));
  int groups = 0;
  for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++groups) {
    const int g = rows->value(0).toInt();
    const auto sums = sql::ValSumsOf(rows->value(1).toByteArray());
    ASSERT_EQ(sums.size(), 3u) << "group " << g;
    for (int i = 0; i < 3; ++i) {
      const QVariant want = rows->value(2 + i);
      ASSERT_EQ(sums[size_t(i)].has_value(), !want.isNull()) << "group " << g << " sum " << i;
      if (!sums[size_t(i)]) continue;
      const double got = *sums[size_t(i)], wanted = want.toDouble();
      EXPECT_EQ(std::memcmp(&got, &wanted, sizeof got), 0) << "group " << g << " sum " << i << ": " << got;
    }
    const auto ends = sql::TextRangeOf(rows->value(5).toByteArray());
    ASSERT_EQ(ends.size(), 6u) << "group " << g;
    for (int i = 0; i < 6; ++i) {
      const QVariant want = rows->value(6 + i);
      EXPECT_EQ(ends[size_t(i)].typeId(), want.typeId()) << "group " << g << " end " << i;
      EXPECT_EQ(ends[size_t(i)], want) << "group " << g << " end " << i;
    }
  }
  EXPECT_EQ(groups, 5);
  EXPECT_TRUE(db->scalar("SELECT ValSums('1', a) FROM t WHERE g = 0").isNull()) << "no rows";
  EXPECT_TRUE(db->scalar("SELECT TextRange('1', s) FROM t WHERE g = 0").isNull()) << "no rows";
  EXPECT_THROW(db->scalar("SELECT ValSums('12', a, b) FROM t"), sql::Error) << "groups that do not match";
  EXPECT_THROW(db->scalar("SELECT TextRange('1', c) FROM t WHERE g = 4"), sql::Error) << "a number has no place";
  EXPECT_NO_THROW(db->scalar("SELECT TextRange('12', s, c) FROM t WHERE g = 4")) << "a number needed, not ranged";
  for (const char *shape : {"3", "12 0", "1x", ""})
    EXPECT_THROW(db->scalar(QStringLiteral("SELECT TextRange('%1', s, i) FROM t").arg(QLatin1String(shape))), sql::Error)
        << "a shape that does not fit: " << shape;
}

// A pass over rows split in two: the first rows folded by a walk that
// reads them (RowFold), the rest by the aggregates begun from that fold,
// give what one pass over all of them gives, the blobs byte for byte (the
// sums' doubles bit for bit), wherever the split falls; over no row after
// it the seeded aggregates give NULL and the fold is the answer.
TEST(JetFunctions, AFoldOfTheFirstRowsSeedsThePassOverTheRest) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (a TEXT, b TEXT, c, s TEXT, u TEXT)");
  quint64 seed = 189;
  const auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
  // Cents that no double holds, so that the order the terms are added in
  // shows in the sums' last bits.
  const char *const cents[] = {"0.1", "0.2", "0.3", "0.07", "1234.01", "-0.1", "99999.99", "0.35", "", "x", "-0"};
  const QVariant texts[] = {QVariant(), "IL", "il", "CA ", "", QByteArray("IL"), "\xc3\xa9t\xc3\xa9"};
  for (int i = 0; i < 600; ++i) {
    const auto amount = [&]() -> QVariant {
      const quint64 r = next();
      return r % 13 == 0 ? QVariant() : QVariant(QString::fromLatin1(cents[r % std::size(cents)]));
    };
    db->exec("INSERT INTO t VALUES (?, ?, ?, ?, ?)", {amount(), amount(), amount(), texts[next() % std::size(texts)],
                                                     texts[next() % std::size(texts)]});
  }
  const QString values = "a, b, c, a, b, c";
  const QString ranges = "'1 21 2', s, u";
  const auto whole = db->query(sql::Hold::FirstRow, "SELECT ValSums('213', " + values + "), TextRange(" + ranges +
                                                        "), COUNT(a), COUNT(*) FROM t");
  whole->moveFirst();
  for (const qint64 split : {qint64(0), qint64(1), qint64(299), qint64(599), qint64(600)}) {
    const sql::RowFold fold(*db, "fold_rows");
    const auto walk = db->query(sql::Hold::Bounded,
                                "SELECT rowid, fold_rows(7, 3, '213', " + values + ", " + ranges +
                                    ", a, 1) FROM t WHERE rowid <= ?",
                                {split});
    qint64 walked = 0;
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) ++walked;
    ASSERT_EQ(walked, split);
    const auto folded = fold.Taken();
    ASSERT_TRUE(folded) << split;
    ASSERT_EQ(folded->rows, split);
    // Sized by the first row's call: no row, no counts.
    ASSERT_EQ(folded->counts.size(), split ? 2u : 0u);
    QByteArray sums = folded->sums, ends = folded->ranges;
    qint64 counts[] = {split ? folded->counts[0] : 0, split ? folded->counts[1] : 0};
    if (split > 0) {
      const auto rest = db->query(sql::Hold::FirstRow,
                                  "SELECT ValSumsFrom(?, '213', " + values + "), TextRangeFrom(?, " + ranges +
                                      "), COUNT(a), COUNT(*) FROM t WHERE rowid > ?",
                                  {folded->sums, folded->ranges, split});
      rest->moveFirst();
      if (split < 600) {
        sums = rest->value(0).toByteArray();
        ends = rest->value(1).toByteArray();
      } else {
        EXPECT_TRUE(rest->value(0).isNull() && rest->value(1).isNull()) << "no row after the fold";
      }
      counts[0] += rest->value(2).toLongLong();
      counts[1] += rest->value(3).toLongLong();
    } else {
      EXPECT_TRUE(sums.isEmpty() && ends.isEmpty());
      sums = db->scalar("SELECT ValSums('213', " + values + ") FROM t").toByteArray();
      ends = db->scalar("SELECT TextRange(" + ranges + ") FROM t").toByteArray();
      counts[0] = db->scalar("SELECT COUNT(a) FROM t").toLongLong();
      counts[1] = 600;
    }
    EXPECT_EQ(sums, whole->value(0).toByteArray()) << "split at " << split;
    EXPECT_EQ(ends, whole->value(1).toByteArray()) << "split at " << split;
    EXPECT_EQ(counts[0], whole->value(2).toLongLong()) << "split at " << split;
    EXPECT_EQ(counts[1], whole->value(3).toLongLong()) << "split at " << split;
  }
  // Added the other way round (the fold's sums after the rest's), some sum
  // differs in its last bits: the data shows the order.
  {
    const auto last = db->query(sql::Hold::FirstRow, "SELECT ValSums('213', " + values + ") FROM t WHERE rowid > 299");
    last->moveFirst();
    const sql::RowFold fold(*db, "fold_rows");
    const auto walk = db->query(sql::Hold::Bounded, "SELECT fold_rows(7, 0, '213', " + values + ") FROM t WHERE rowid <= 299");
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
    }
    const auto first = sql::ValSumsOf(fold.Taken()->sums), rest = sql::ValSumsOf(last->value(0).toByteArray());
    const auto all = sql::ValSumsOf(whole->value(0).toByteArray());
    bool differs = false;
    for (std::size_t g = 0; g < all.size(); ++g) differs = differs || (*rest[g] + *first[g]) != *all[g];
    EXPECT_TRUE(differs);
  }
  // A number among the ranges' values spoils the fold; a seed of another
  // shape is refused.
  db->exec("INSERT INTO t VALUES ('1', '2', 3, 4, 5)");
  const sql::RowFold fold(*db, "fold_rows");
  const auto walk = db->query(sql::Hold::Bounded, "SELECT fold_rows(0, 2, '1', c) FROM t");
  for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
  }
  EXPECT_FALSE(fold.Taken());
  EXPECT_THROW(db->scalar("SELECT ValSumsFrom(?, '11', a, b) FROM t", {whole->value(0).toByteArray()}), sql::Error);
  EXPECT_THROW(db->scalar("SELECT TextRangeFrom(?, '1', s) FROM t", {whole->value(1).toByteArray()}), sql::Error);
}

TEST(JetFunctions, WorkInStatements) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE a (amt TEXT(20), flag BOOLEAN)");
  db->exec("INSERT INTO a VALUES ('1,000.00', -1), ('250.50', 0), ('', 0), (NULL, -1)");
  EXPECT_DOUBLE_EQ(db->scalar("SELECT SUM(Val(amt)) FROM a").toDouble(), 251.5);
  EXPECT_EQ(db->scalar("SELECT SUM(IIf(flag, 1, 0)) FROM a").toInt(), 2);
  EXPECT_EQ(db->scalar("SELECT Nz(amt, 'none') FROM a WHERE amt IS NULL").toString(), "none");
  EXPECT_EQ(db->scalar("SELECT Nz(NULL)").toString(), "");
  EXPECT_TRUE(db->scalar("SELECT Val(NULL)").isNull());
}

// A rule written in C++ runs over a table in one statement: a missing
// value reaches it as empty text, no answer is NULL, and naming the rule
// again replaces it.
TEST(JetFunctions, DefinedTextFunctionsRunInStatements) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (a TEXT(20), b TEXT(20))");
  db->exec("INSERT INTO t VALUES ('x', 'y'), (NULL, 'z'), ('w', NULL)");
  sql::defineFunction(*db, "Joined", 2, [](const QStringList &v) -> std::optional<QString> {
    if (v[1].isEmpty()) return std::nullopt;
    return v[0] + QLatin1Char('|') + v[1];
  });
  db->exec("UPDATE t SET a = Joined(a, b)");
  auto c = db->query(sql::Hold::Compared, "SELECT a FROM t ORDER BY rowid");
  QStringList seen;
  for (; !c->eof(); c->moveNext()) seen << (c->value(0).isNull() ? QStringLiteral("NULL") : c->value(0).toString());
  EXPECT_EQ(seen, (QStringList{"x|y", "|z", "NULL"}));
  sql::defineFunction(*db, "Joined", 2,
                      [](const QStringList &) -> std::optional<QString> { return QStringLiteral("again"); });
  EXPECT_EQ(db->scalar("SELECT Joined(1, 2)").toString(), "again");
}

// A test of the values' bytes over many columns in one call a row: each
// value is judged by its place, a NULL apart from an empty text, and the
// call holds only when every value passes.
TEST(JetFunctions, DefinedByteTestsJudgeEveryValueByItsPlace) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (a TEXT(20), b TEXT(20))");
  db->exec("INSERT INTO t VALUES ('xy', 'abc'), ('xyz', 'ab'), (NULL, 'a'), ('', 'a'), ('x', NULL)");
  // The first value at most two bytes and never NULL; the second at most three.
  sql::defineEveryFunction(*db, "Fits", [](int at, QByteArrayView v) {
    return at == 0 ? !v.isNull() && v.size() <= 2 : v.size() <= 3;
  });
  auto c = db->query(sql::Hold::Compared, "SELECT rowid FROM t WHERE Fits(a, b) ORDER BY rowid");
  QList<qint64> fit;
  for (; !c->eof(); c->moveNext()) fit << c->value(0).toLongLong();
  EXPECT_EQ(fit, (QList<qint64>{1, 4, 5}));
  EXPECT_EQ(db->scalar("SELECT Fits('ab', 'abcd')").toInt(), 0);
}

// A test of one row's values: each read where the engine holds it (a text
// by its bytes, a NULL as a null view, a number as no text but its value),
// the statement handed only the rows it keeps; one that throws fails the
// statement where it steps.
TEST(JetFunctions, DefinedRowTestsKeepTheRowsTheyHoldOf) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE t (n INTEGER, a TEXT(20), b)");
  db->exec("INSERT INTO t VALUES (1, '1900.00', 'x'), (2, '1899.99', NULL), (3, NULL, 7), (4, '', 'y'), (5, '2000', 2.5)");
  QStringList seen;
  sql::defineRowTest(*db, "Below", [&seen](const sql::RowValues &row) {
    const std::optional<QByteArrayView> a = row.storedText(1), b = row.storedText(2);
    seen << QStringLiteral("%1:%2:%3")
                .arg(row.integer(0))
                .arg(!a ? QStringLiteral("number") : a->isNull() ? QStringLiteral("null") : QString::fromUtf8(*a))
                .arg(!b ? QStringLiteral("number") : b->isNull() ? QStringLiteral("null") : QString::fromUtf8(*b));
    if (row.integer(0) == 99) throw std::runtime_error("refused");
    return row.size() == 3 && a && !a->isEmpty() && a->toByteArray().toDouble() < 1900;
  });
  std::unique_ptr<sql::ForwardCursor> c = db->forwardQuery("SELECT n FROM t WHERE Below(n, a, b) ORDER BY n");
  QList<qint64> kept;
  for (; !c->eof(); c->moveNext()) kept << c->integer(0);
  EXPECT_EQ(kept, (QList<qint64>{2}));
  EXPECT_EQ(seen, (QStringList{"1:1900.00:x", "2:1899.99:null", "3:null:number", "4::y", "5:2000:number"}));
  EXPECT_THROW(db->scalar("SELECT Below(99, 'a', 'b')"), sql::Error);
}

// A scope's functions go when it ends, and what they captured with them;
// those named before it, or outside an inner scope, stay until their own
// scope ends.
TEST(JetFunctions, AScopesFunctionsGoWithWhatTheyHeldWhenItEnds) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  const auto held = std::make_shared<std::vector<qint64>>(100000, 7);
  const auto callable = [&](const char *call) {
    try {
      db->scalar(QLatin1String("SELECT ") + QLatin1String(call));
      return true;
    } catch (const sql::Error &) {
      return false;
    }
  };
  sql::defineNumberFunction(*db, "Before", [](qint64 n) { return std::optional<qint64>(n); });
  {
    const sql::FunctionsScope outer(db.get());
    sql::defineEveryFunction(*db, "Kept", [](int, QByteArrayView) { return true; });
    {
      const sql::FunctionsScope inner(db.get());
      sql::defineNumberFunction(*db, "Held", [held](qint64 n) { return std::optional<qint64>((*held)[n]); });
      sql::defineFunction(*db, "Named", 1, [](const QStringList &v) { return std::optional<QString>(v[0]); });
      EXPECT_EQ(db->scalar("SELECT Held(3)").toLongLong(), 7);
      EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(callable("Held(3)"));
    EXPECT_FALSE(callable("Named('a')"));
    EXPECT_TRUE(callable("Kept('a')"));
  }
  EXPECT_FALSE(callable("Kept('a')"));
  EXPECT_TRUE(callable("Before(2)"));
  // Named again after its scope, a function answers as before.
  sql::defineNumberFunction(*db, "Held", [held](qint64 n) { return std::optional<qint64>((*held)[n] + 1); });
  EXPECT_EQ(db->scalar("SELECT Held(3)").toLongLong(), 8);
}

}  // namespace
