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

int RowPass::RangeOf(const QString &value) {
  const qsizetype at = ranges_.indexOf(value);
  if (at >= 0) return rangeSlots_[size_t(at)];
  ranges_ << value;
  rangeSlots_.push_back(slots_);
  slots_ += 2;
  return rangeSlots_.back();
}

QString RowPass::Least(const QString &value) {
  return way_ == Way::Plain ? QStringLiteral("MIN(%1)").arg(value) : Place(RangeOf(value));
}

QString RowPass::Greatest(const QString &value) {
  return way_ == Way::Plain ? QStringLiteral("MAX(%1)").arg(value) : Place(RangeOf(value) + 1);
}

QString RowPass::Other(const QString &aggregate) {
  if (way_ == Way::Plain) return aggregate;
  others_ << aggregate;
  otherSlots_.push_back(slots_);
  return Place(slots_++);
}

std::unique_ptr<sql::Cursor> RowPass::Read(Work &work, const QString &columns, const QString &from,
                                           const sql::Params &params, const QString &what) const {
  if (way_ == Way::Plain)
    return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns + from, what, params);
  QStringList read;
  if (!sums_.isEmpty()) read << QStringLiteral("ValSums('%1', %2)").arg(shape_, sums_.join(QStringLiteral(", ")));
  if (!ranges_.isEmpty()) read << QStringLiteral("TextRange(%1)").arg(ranges_.join(QStringLiteral(", ")));
  read << others_;
  if (read.isEmpty()) read << QStringLiteral("COUNT(*)");
  auto row =
      work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) + from, what, params);
  if (!row) return nullptr;
  row->moveFirst();
  if (row->eof()) return row;
  // Each value bound in its place; a place nothing was read for stays NULL.
  sql::Params values(slots_);
  int at = 0;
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
  // The engine binds no place past the last the columns name.
  qsizetype named = 0;
  for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("\\?(\\d+)")).globalMatch(columns))
    named = std::max(named, qsizetype(m.captured(1).toInt()));
  values.resize(std::min(named, values.size()));
  return work.Rows(sql::Hold::FirstRow, QStringLiteral("SELECT ") + columns, what, values);
}

}  // namespace totals
