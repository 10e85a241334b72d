#pragma once
// What the copy into the staging table saw of each staged column, so that
// a check can tell, without reading the table again, that no staged row
// holds what it looks for. It is kept only where the copy trimmed every
// value, and only as long as the checks have rewritten none.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <map>
#include <vector>

namespace imports {

struct ModuleDef;

// Whether an amount is empty or plainly in its stored form: digits, a
// point and two cents, at most `longest` characters, no leading zero but
// in "0.nn". A text judged by its bytes or by its characters is judged
// alike (a character outside ASCII is neither a digit nor the point).
inline char16_t CodeOf(QChar c) { return c.unicode(); }
inline char16_t CodeOf(char c) { return uchar(c); }
template <typename View>
bool PlainlyStoredAmount(View v, qsizetype longest) {
  const qsizetype n = v.size();
  if (n == 0) return true;
  if (n < 4 || n > longest || CodeOf(v[n - 3]) != u'.' || (CodeOf(v[0]) == u'0' && n != 4)) return false;
  for (qsizetype i = 0; i < n; ++i)
    if (i != n - 3 && (CodeOf(v[i]) < u'0' || CodeOf(v[i]) > u'9')) return false;
  return true;
}

// A plainly stored amount's value, as the text read as a number gives it:
// its cents, a whole number well within a double's exact range, over a
// hundred round to the same double as the decimal text does (0 when empty).
inline double PlainAmountValue(QStringView v) {
  qint64 cents = 0;
  for (const QChar c : v)
    if (c != u'.') cents = cents * 10 + (c.unicode() - u'0');
  return double(cents) / 100.0;
}

struct StagedColumn {
  bool anyEmpty = false;
  bool printable = true;     // every value printable ASCII, ' ' to '~'
  bool anyLower = false;     // some value, or one the clean step wrote in its place, holds an ASCII lower-case letter
  qsizetype longest = 0;     // characters of the longest value
  bool plainAmounts = true;  // an amount column: every value PlainlyStoredAmount
  bool cleanNames = true;    // a column the names' clean-up reads: every value one it leaves as it is
  bool manyValues = false;   // more distinct values than `values` keeps
  QSet<QString> values;      // the distinct values, while they are few
};

class StagedColumns {
 public:
  explicit StagedColumns(const ModuleDef &m);
  // The value staged in the module's column `at` (its place in m.columns).
  void See(std::size_t at, const QString &value) {
    if (!value.isEmpty()) rowPlaces_ |= places_[at];
    // Most cells are empty: every rule below passes an empty text (its
    // amount reads 0, as the row's amounts start), so only the distinct
    // values can learn from it.
    if (value.isEmpty()) {
      StagedColumn &c = columns_[at];
      if (!c.anyEmpty) {
        c.anyEmpty = true;
        ++changes_;
      }
      if (c.manyValues || (!c.values.isEmpty() && last_[at].isEmpty())) return;
    }
    SeeValue(at, value);
  }
  // A value the clean step of the rows held in memory wrote in place of
  // the one seen in the module's column `at`: only whether it holds a
  // lower-case letter is kept (the rest was judged on what was seen).
  void SeeCleaned(std::size_t at, QStringView value) {
    StagedColumn &c = columns_[at];
    if (!c.anyLower) c.anyLower = std::any_of(value.begin(), value.end(), [](QChar ch) { return ch >= u'a' && ch <= u'z'; });
  }
  // The column at `at` as seen so far; whether it is judged as an amount
  // (plainAmounts), and as a name or address line (1) or the state (2) or
  // neither (0) for cleanNames.
  const StagedColumn &At(std::size_t at) const { return columns_[at]; }
  bool AmountAt(std::size_t at) const { return amount_[at]; }
  int NameAt(std::size_t at) const { return name_[at]; }
  // How often what was seen of any column changed: while it stays the
  // same, so does every judgement made from what was seen.
  quint64 Changes() const { return changes_; }
  // The row whose values were just seen was staged as `rowid`: the
  // module's rule across amounts is judged on it while every amount the
  // rule reads was staged plainly in its stored form, which no later pass
  // rewrites.
  void SeeRow(qint64 rowid);
  // Every staged row was judged so; the rows the rule refuses, with its
  // reason.
  bool AmountsJudged() const { return amountsJudged_; }
  const std::map<qint64, QString> &AmountFaults() const { return amountFaults_; }
  // The row staged as `rowid` holds cells the reader refused: the note
  // naming them (RefusedCellsNote); `amount` when one is an amount's;
  // `columns` the staged columns of those cells.
  struct RefusedCells {
    QString note;
    bool amount = false;
    QStringList columns;
  };
  void SeeRefusedCells(qint64 rowid, RefusedCells cells) { refusedCells_.emplace(rowid, std::move(cells)); }
  const std::map<qint64, RefusedCells> &RefusedRows() const { return refusedCells_; }
  // The judge of the rows as read told, of every row posted, whether its
  // boxes leave its return unfinished (`rowids`, in order): the post
  // writes that mark with the return rather than testing it again.
  void CarryUnfinished(std::vector<qint64> rowids) {
    unfinished_ = std::move(rowids);
    unfinishedCarried_ = true;
  }
  bool UnfinishedCarried() const { return unfinishedCarried_; }
  const std::vector<qint64> &Unfinished() const { return unfinished_; }
  // Some row staged may give a recipient parts of two places: a country
  // code beside a state or ZIP code, or a province or postal code without
  // a country code (true where the module's address is not staged column
  // by column, so it cannot be told).
  bool AnyRowOfTwoPlaces() const { return placesUnknown_ || twoPlaces_; }
  // The column named so; nullptr for a name the module does not stage.
  const StagedColumn *Of(const QString &name) const;
  // Every value of the column is one `plain` holds for; false for a column
  // not staged or with too many distinct values to tell.
  template <typename Plain>
  bool EveryValue(const QString &name, Plain plain) const {
    const StagedColumn *c = Of(name);
    if (!c || c->manyValues) return false;
    for (const QString &v : c->values)
      if (!plain(v)) return false;
    return true;
  }

 private:
  void SeeValue(std::size_t at, const QString &value);

  const ModuleDef &m_;
  qsizetype amountLongest_;
  std::vector<bool> amount_;
  std::vector<int> name_;  // per column: 0 not cleaned, 1 a name or address line, 2 the state
  std::vector<QString> last_;
  QHash<QString, int> placeOf_;  // each column's place, by the name the module gives it
  // Per column, the recipient's address part it gives (kHome, kCode,
  // kAbroad; 0 none), and those the current row holds.
  enum : quint8 { kHome = 1, kCode = 2, kAbroad = 4 };
  std::vector<quint8> places_;
  quint8 rowPlaces_ = 0;
  bool placesUnknown_ = false, twoPlaces_ = false;
  std::vector<StagedColumn> columns_;
  std::vector<int> checked_;      // per column: its place among the rule's amounts, -1 none
  std::vector<double> amounts_;   // the row's amounts the rule reads
  bool rowPlain_ = true;          // each of them staged plainly in its stored form
  quint64 changes_ = 0;
  bool amountsJudged_ = false;
  std::map<qint64, QString> amountFaults_;
  std::map<qint64, RefusedCells> refusedCells_;
  bool unfinishedCarried_ = false;
  std::vector<qint64> unfinished_;
};

}  // namespace imports
