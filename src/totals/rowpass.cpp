#include "totals/rowpass.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/jetfunctions.h"
#include "platform/sqlcursor.h"
#include "totals/work.h"

namespace totals {

QString RowPass::Sum(const QStringList &values) {
  QStringList vals;
  for (const QString &v : values) vals << QStringLiteral("Val(%1)").arg(v);
  if (way_ == Way::Plain) return QStringLiteral("SUM(%1)").arg(vals.join(QStringLiteral(" + ")));
  Q_ASSERT(!values.isEmpty() && values.size() <= 9);
  sums_ << values;
  shape_ += QChar(char16_t(u'0' + values.size()));
  sumSlots_.push_back(slots_);
  return Place(slots_++);
}

QString RowPass::Ranged(const QString &column, const QStringList &needed) {
  QStringList holds;
  for (const QString &n : needed + QStringList{column}) holds << n + QStringLiteral(" <> ''");
  return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(holds.join(QStringLiteral(" AND ")), column);
}

int RowPass::RangeOf(const QString &column, const QStringList &needed) {
  const QString key = Ranged(column, needed);
  const qsizetype at = ranges_.indexOf(key);
  if (at >= 0) return rangeSlots_[size_t(at)];
  // The range's word: the numbers of its column, then of those it needs,
  // among TextRange's arguments (each column one argument).
  QString word;
  for (const QString &c : QStringList{column} + needed) {
    qsizetype arg = ranged_.indexOf(c);
    if (arg < 0) {
      ranged_ << c;
      arg = ranged_.size() - 1;
    }
    Q_ASSERT(arg < 9);
    word += QChar(char16_t(u'1' + arg));
  }
  ranges_ << key;
  rangeShapes_ << word;
  rangeSlots_.push_back(slots_);
  slots_ += 2;
  return rangeSlots_.back();
}

QString RowPass::Least(const QString &column, const QStringList &needed) {
  return way_ == Way::Plain ? QStringLiteral("MIN(%1)").arg(Ranged(column, needed)) : Place(RangeOf(column, needed));
}

QString RowPass::Greatest(const QString &column, const QStringList &needed) {
  return way_ == Way::Plain ? QStringLiteral("MAX(%1)").arg(Ranged(column, needed))
                            : Place(RangeOf(column, needed) + 1);
}

QString RowPass::Other(const QString &aggregate) {
  if (way_ == Way::Plain) return aggregate;
  others_ << aggregate;
  otherSlots_.push_back(slots_);
  return Place(slots_++);
}

// The values each COUNT of the others counts (1 for a row), where every
// other is a COUNT.
std::optional<QStringList> RowPass::Counted() const {
  static const QRegularExpression count(QStringLiteral("^COUNT\\((.+)\\)$"));
  QStringList out;
  for (const QString &o : others_) {
    const QRegularExpressionMatch m = count.match(o);
    if (!m.hasMatch()) return std::nullopt;
    out << (m.captured(1) == QLatin1String("*") ? QStringLiteral("1") : m.captured(1));
  }
  return out;
}

std::optional<QString> RowPass::FoldCall(const QString &fold) const {
  const auto counted = Counted();
  if (way_ != Way::Folded || !counted) return std::nullopt;
  QStringList args{QString::number(sums_.isEmpty() ? 0 : sums_.size() + 1),
                   QString::number(ranges_.isEmpty() ? 0 : ranged_.size() + 1)};
  if (!sums_.isEmpty()) args << QStringLiteral("'%1'").arg(shape_) << sums_;
  if (!ranges_.isEmpty()) args << QStringLiteral("'%1'").arg(rangeShapes_.join(QLatin1Char(' '))) << ranged_;
  args << *counted;
  return fold + QStringLiteral("(") + args.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString RowPass::Aggregates() const {
  const QChar unit(0x1f);
  return QStringList{shape_, sums_.join(unit), rangeShapes_.join(unit), ranged_.join(unit), others_.join(unit)}.join(
      QChar(0x1e));
}

std::unique_ptr<sql::Cursor> RowPass::Read(Work &work, const QString &columns, const QString &from,
                                           const sql::Params &params, const QString &what, const Seed *seed) const {
  // A constant group holds every row, and is no group where there is none.
  if (way_ == Way::Plain)
    return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns + from + QStringLiteral(" GROUP BY NULL"),
                     what, params);
  // A seed of no row, or of other aggregates, adds nothing.
  if (seed && (seed->rows.rows == 0 || seed->aggregates != Aggregates() ||
               seed->rows.counts.size() != std::size_t(others_.size()) ||
               sums_.isEmpty() != seed->rows.sums.isEmpty() || ranges_.isEmpty() != seed->rows.ranges.isEmpty()))
    seed = nullptr;
  // Read as one aggregate row with no group, whose first value tells
  // whether any row was read (the sums' and the ranges' are NULL where
  // none was): the rows are not compared with a group's key one by one.
  // Seeded, the seed's blobs are bound first, each before its aggregate's
  // shape.
  QStringList read;
  sql::Params given;
  if (sums_.isEmpty() && ranges_.isEmpty()) read << QStringLiteral("COUNT(*)");
  if (!sums_.isEmpty()) {
    read << QStringLiteral("%1'%2', %3)")
                .arg(seed ? QStringLiteral("ValSumsFrom(?, ") : QStringLiteral("ValSums("), shape_,
                     sums_.join(QStringLiteral(", ")));
    if (seed) given << seed->rows.sums;
  }
  if (!ranges_.isEmpty()) {
    read << QStringLiteral("%1'%2', %3)")
                .arg(seed ? QStringLiteral("TextRangeFrom(?, ") : QStringLiteral("TextRange("),
                     rangeShapes_.join(QLatin1Char(' ')), ranged_.join(QStringLiteral(", ")));
    if (seed) given << seed->rows.ranges;
  }
  read << others_;
  given << params;
  auto row =
      work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) + from, what, given);
  if (!row) return nullptr;
  row->moveFirst();
  if (row->eof()) return row;
  // The engine binds no place past the last the columns name.
  qsizetype named = 0;
  for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("\\?(\\d+)")).globalMatch(columns))
    named = std::max(named, qsizetype(m.captured(1).toInt()));
  const bool none = sums_.isEmpty() && ranges_.isEmpty() ? row->value(0).toLongLong() == 0 : row->value(0).isNull();
  // Over no row after the seed's, the seed's rows give the values.
  const bool fromSeed = none && seed;
  if (none && !seed) {
    row.reset();
    return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns + QStringLiteral(" WHERE 0"), what,
                     sql::Params(std::min(named, qsizetype(slots_))));
  }
  int at = sums_.isEmpty() && ranges_.isEmpty() ? 1 : 0;
  // Each value bound in its place; a place nothing was read for stays NULL.
  sql::Params values(slots_);
  if (!sums_.isEmpty()) {
    const auto sums = sql::ValSumsOf(fromSeed ? seed->rows.sums : row->value(at).toByteArray());
    ++at;
    for (size_t i = 0; i < sums.size() && i < sumSlots_.size(); ++i)
      if (sums[i]) values[sumSlots_[i]] = *sums[i];
  }
  if (!ranges_.isEmpty()) {
    const auto ends = sql::TextRangeOf(fromSeed ? seed->rows.ranges : row->value(at).toByteArray());
    ++at;
    for (size_t i = 0; i < rangeSlots_.size() && 2 * i + 1 < ends.size(); ++i) {
      values[rangeSlots_[i]] = ends[2 * i];
      values[rangeSlots_[i] + 1] = ends[2 * i + 1];
    }
  }
  for (size_t i = 0; i < otherSlots_.size(); ++i, ++at) {
    if (!seed) values[otherSlots_[i]] = row->value(at);
    else values[otherSlots_[i]] = seed->rows.counts[i] + (fromSeed ? 0 : row->value(at).toLongLong());
  }
  row.reset();
  values.resize(std::min(named, values.size()));
  return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns, what, values);
}

}  // namespace totals
