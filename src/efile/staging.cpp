#include "efile/staging.h"

#include "data/dbobj.h"
#include "efile/recordline.h"
#include "platform/sqlcursor.h"

namespace efile {

namespace {

struct Insert {
  QStringList columns, marks;
  sql::Params params;
  void add(const QString &column, const QVariant &value) {
    columns << column;
    marks << QStringLiteral("?");
    params << value;
  }
  void run(const QString &table) const {
    db().Connection().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           params);
  }
};

}  // namespace

void StageWork(const RecordPair &pair, const Values &record, const Values &work, const Values &keys) {
  Insert row;
  for (const auto &f : pair.fields) {
    if (!f.inWork() || f.isKey()) continue;
    if (work.contains(f.name)) row.add(f.name, work.value(f.name));
    else if (f.inRecord()) row.add(f.name, record.value(f.name));
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (const Field *f = pair.field(it.key()); f && f->inWork()) row.add(it.key(), it.value());
  row.run(pair.work);
}

void StageTwin(const RecordPair &pair, const Values &record, const Values &keys) {
  // Each field as the line carries it: the twin row is the record's image.
  const QString line = FullLine(pair, record);
  Insert row;
  int pos = 0;
  for (const auto &f : pair.fields) {
    if (!f.inRecord()) continue;
    row.add(f.name, line.mid(pos, f.twinWidth));
    pos += f.twinWidth;
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (pair.twinKeys.contains(it.key())) row.add(it.key(), it.value());
  row.run(pair.twin);
}

QString FullLine(const RecordPair &pair, const Values &values) {
  const LineResult line = RecordLine(pair, values);
  if (!line.tooWide.isEmpty())
    throw Refused{QStringLiteral("The %1 field of a %2 record is longer than the record holds.")
                      .arg(line.tooWide, pair.work.section(QLatin1Char('_'), 1))};
  if (line.line.size() != pair.lineLength)
    throw Refused{QStringLiteral("A %1 record could not be written at its width.").arg(pair.work.section(QLatin1Char('_'), 1))};
  return line.line;
}

QStringList TwinLines(const RecordPair &pair, const QString &where, const sql::Params &params, const QString &order) {
  QStringList columns;
  for (const auto &f : pair.recordFields()) columns << f.name;
  auto c = db().Connection().query(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns.join(QStringLiteral(", ")), pair.twin, where, order),
      params);
  QStringList lines;
  for (; !c->eof(); c->moveNext()) {
    Values v;
    for (int i = 0; i < columns.size(); ++i) v[columns[i]] = c->value(i).toString();
    lines << FullLine(pair, v);
  }
  return lines;
}

}  // namespace efile
