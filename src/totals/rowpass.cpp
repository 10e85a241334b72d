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

std::unique_ptr<sql::Cursor> RowPass::Read(Work &work, const QString &columns, const QString &from,
                                           const sql::Params &params, const QString &what) const {
  // A constant group holds every row, and is no group where there is none.
  if (way_ == Way::Plain)
    return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns + from + QStringLiteral(" GROUP BY NULL"),
                     what, params);
  // Read as one aggregate row with no group, whose first value tells
  // whether any row was read (the sums' and the ranges' are NULL where
  // none was): the rows are not compared with a group's key one by one.
  QStringList read;
  if (sums_.isEmpty() && ranges_.isEmpty()) read << QStringLiteral("COUNT(*)");
  if (!sums_.isEmpty()) read << QStringLiteral("ValSums('%1', %2)").arg(shape_, sums_.join(QStringLiteral(", ")));
  if (!ranges_.isEmpty())
    read << QStringLiteral("TextRange('%1', %2)").arg(rangeShapes_.join(QLatin1Char(' ')), ranged_.join(QStringLiteral(", ")));
  read << others_;
  auto row =
      work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) + from, what, params);
  if (!row) return nullptr;
  row->moveFirst();
  if (row->eof()) return row;
  // The engine binds no place past the last the columns name.
  qsizetype named = 0;
  for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("\\?(\\d+)")).globalMatch(columns))
    named = std::max(named, qsizetype(m.captured(1).toInt()));
  const bool none = sums_.isEmpty() && ranges_.isEmpty() ? row->value(0).toLongLong() == 0 : row->value(0).isNull();
  if (none) {
    row.reset();
    return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns + QStringLiteral(" WHERE 0"), what,
                     sql::Params(std::min(named, qsizetype(slots_))));
  }
  int at = sums_.isEmpty() && ranges_.isEmpty() ? 1 : 0;
  // Each value bound in its place; a place nothing was read for stays NULL.
  sql::Params values(slots_);
  if (!sums_.isEmpty()) {
    const auto sums = sql::ValSumsOf(row->value(at++).toByteArray());
    for (size_t i = 0; i < sums.size() && i < sumSlots_.size(); ++i)
      if (sums[i]) values[sumSlots_[i]] = *sums[i];
  }
  if (!ranges_.isEmpty()) {
    const auto ends = sql::TextRangeOf(row->value(at++).toByteArray());
    for (size_t i = 0; i < rangeSlots_.size() && 2 * i + 1 < ends.size(); ++i) {
      values[rangeSlots_[i]] = ends[2 * i];
      values[rangeSlots_[i] + 1] = ends[2 * i + 1];
    }
  }
  for (size_t i = 0; i < otherSlots_.size(); ++i) values[otherSlots_[i]] = row->value(at++);
  values.resize(std::min(named, values.size()));
  return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns, what, values);
}

}  // namespace totals
