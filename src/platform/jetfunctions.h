#pragma once
// Functions of the old engine's SQL that the program's statements use,
// registered on each connection: Val, IIf and Nz; and ValSum, the sums of
// Val in one step.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace sql {

void registerJetFunctions(sqlite3 *db);

// The old engine's numeric reading of a text: blanks, tabs and line feeds
// are ignored; reading stops at the first character that cannot continue a
// number (so "1,234" is 1 and "$5" is 0); "&H" and "&O" prefixes are read
// as hexadecimal and octal.
double jetVal(const QString &text);

// The aggregate ValSum(x1, ..., xn) is COALESCE(SUM(Val(x1)), 0) + ... +
// COALESCE(SUM(Val(xn)), 0) in one step a row, and the same double: each
// argument's values are added as SUM adds them, in the rows' order from a
// sum of 0, and those sums left to right. NULL where no value of any
// argument was other than NULL (for one argument: SUM(Val(x))). A total
// summed so skips a scalar call and an aggregate step for every value.

// The aggregate ValSums(shape, x1, ..., xn) is many sums in one step a row:
// shape is a text of digits, each the size k of the next group of
// arguments, and a group's sum is SUM(Val(x1) + ... + Val(xk)) as the
// engine works it out: the row's Val added left to right (NULL when any of
// them is NULL), those terms added as SUM adds them. The sums come back as
// one BLOB, read by ValSumsOf: each group's double, or nothing where SUM
// gives NULL.
std::vector<std::optional<double>> ValSumsOf(const QByteArray &blob);

// The aggregate TextRange(shape, x1, ..., xn) is MIN(x) and MAX(x) under
// BINARY, for values a text column holds (texts, blobs and NULLs; a number
// is an error), of each range its shape names over the rows where the
// arguments it needs hold something (neither NULL nor the empty text, as
// x <> '' tells): shape is words of argument numbers (1 to 9) apart by
// spaces, one a range, its first the argument ranged over and each one
// needed. So TextRange('1 21', s, i) is MIN and MAX of CASE WHEN s <> ''
// THEN s END and of CASE WHEN s <> '' AND i <> '' THEN i END, each argument
// read once. TextRangeOf reads its BLOB: the least then the greatest value
// of each range, a text as a QString, a blob as a QByteArray, none as a
// null QVariant.
std::vector<QVariant> TextRangeOf(const QByteArray &blob);

// ValSumsFrom(seed, shape, x1, ..., xn) and TextRangeFrom(seed, shape, x1,
// ..., xn) are ValSums and TextRange begun from `seed`, the blob the same
// aggregate gave over earlier rows (FoldedRows): over rows that follow
// those in the order one pass would read them, the same values as that
// pass, the sums' doubles bit for bit. Over no row they give NULL, as the
// aggregates do: the seed is then the answer.

class Database;
struct RowFoldState;

// ValSums, TextRange and COUNT(x) taken over the rows a walk's own
// statement steps, by one call a row to a function it names.
struct FoldedRows {
  qint64 rows = 0;             // the rows folded
  QByteArray sums, ranges;     // ValSums' and TextRange's blobs (empty: none asked, or no row)
  std::vector<qint64> counts;  // each counted value's rows where it was not NULL
};
class RowFold {
 public:
  // Names name(s, r, v1, ..., vs, w1, ..., wr, z1, ...) on the connection,
  // which gives NULL and takes the row's s values (ValSums' shape and its
  // values; none where s is 0) into ValSums, the next r (TextRange's shape
  // and its values) into TextRange, and counts each of the rest that is
  // not NULL. Throws sql::Error when the engine refuses the name.
  RowFold(Database &db, const QString &name);
  ~RowFold();
  RowFold(const RowFold &) = delete;
  RowFold &operator=(const RowFold &) = delete;
  // What the rows gave; nothing where a row's values did not fit them (a
  // number among TextRange's, a shape not of its values, the calls' sizes
  // differing).
  std::optional<FoldedRows> Taken() const;

 private:
  std::shared_ptr<RowFoldState> state_;
};

}  // namespace sql
