#include "efile/staging.h"

#include <QHash>

#include "data/dbobj.h"
#include "efile/recordline.h"
#include "efile/recordtext.h"
#include "platform/sqlcursor.h"

namespace efile {

namespace {

// An insert of the named columns; its statement text is made once for each
// table and set of columns, since a build stages thousands of rows alike.
struct Insert {
  const QString &table;
  const QList<Field> &fields;
  QByteArray chosen;  // per field: whether it is inserted
  QStringList extra;  // key columns after the fields
  sql::Params params;

  Insert(const QString &t, const QList<Field> &f) : table(t), fields(f) {
    chosen.fill('0', fields.size());
    params.reserve(fields.size() + 3);
  }
  void add(int field, const QVariant &value) {
    chosen[field] = '1';
    params << value;
  }
  void addKey(const QString &column, const QVariant &value) {
    extra << column;
    params << value;
  }
  void run() const {
    static QHash<QByteArray, QString> statements;
    const QByteArray signature = table.toUtf8() + '|' + chosen + '|' + extra.join(QLatin1Char(',')).toUtf8();
    auto it = statements.constFind(signature);
    if (it == statements.cend()) {
      QStringList columns, marks;
      for (int i = 0; i < fields.size(); ++i)
        if (chosen[i] == '1') columns << fields[i].name;
      columns << extra;
      for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
      it = statements.insert(signature, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    }
    db().Connection().exec(*it, params);
  }
};

// A value as its line carries it (accents off); the line itself refuses
// what cannot be carried.
QString carried(const QString &value) { return PrintableAscii(value).value_or(value); }

}  // namespace

void StageWork(const RecordPair &pair, const Values &record, const Values &work, const Values &keys) {
  Insert row(pair.work, pair.fields);
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (!f.inWork() || f.isKey()) continue;
    if (const auto w = work.constFind(f.name); w != work.cend()) row.add(i, *w);
    else if (f.inRecord()) row.add(i, carried(record.value(f.name)));
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (const Field *f = pair.field(it.key()); f && f->inWork()) row.addKey(it.key(), it.value());
  row.run();
}

QString StageTwin(const RecordPair &pair, const Values &record, const Values &keys) {
  // Each field as the line carries it: the twin row is the record's image.
  const QString line = FullLine(pair, record);
  Insert row(pair.twin, pair.fields);
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (f.inRecord()) row.add(i, f.fill == Fill::Blank ? QString() : carried(record.value(f.name)));
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (pair.twinKeys.contains(it.key())) row.addKey(it.key(), it.value());
  row.run();
  return line;
}

QString FullLine(const RecordPair &pair, const Values &values) {
  const LineResult line = RecordLine(pair, values);
  if (!line.tooWide.isEmpty())
    throw Refused{QStringLiteral("The %1 field of a %2 record is longer than the record holds.")
                      .arg(line.tooWide, pair.work.section(QLatin1Char('_'), 1))};
  if (!line.unprintable.isEmpty())
    throw Refused{QStringLiteral("The %1 field of a %2 record holds \"%3\", which the e-file text cannot carry.")
                      .arg(line.unprintable, pair.work.section(QLatin1Char('_'), 1),
                           FirstUnprintable(values.value(line.unprintable)))};
  if (line.line.size() != pair.lineLength)
    throw Refused{QStringLiteral("A %1 record could not be written at its width.").arg(pair.work.section(QLatin1Char('_'), 1))};
  return line.line;
}

QList<KeyedLine> KeyedTwinLines(const RecordPair &pair, const QStringList &keyColumns, const QString &where,
                                const sql::Params &params, const QString &order) {
  QStringList columns;
  for (const auto &f : pair.recordFields()) columns << f.name;
  const int fieldCount = int(columns.size());
  auto c = db().Connection().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                       .arg((columns + keyColumns).join(QStringLiteral(", ")), pair.twin, where, order),
                                   params);
  QList<KeyedLine> lines;
  lines.reserve(c->recordCount());
  for (; !c->eof(); c->moveNext()) {
    Values v;
    for (int i = 0; i < fieldCount; ++i) v[columns[i]] = c->value(i).toString();
    QStringList key;
    for (int i = 0; i < keyColumns.size(); ++i) key << c->value(fieldCount + i).toString();
    lines << KeyedLine{key.join(QLatin1Char('|')), FullLine(pair, v)};
  }
  return lines;
}

QStringList TwinLines(const RecordPair &pair, const QString &where, const sql::Params &params, const QString &order) {
  QStringList lines;
  for (const auto &l : KeyedTwinLines(pair, {}, where, params, order)) lines << l.line;
  return lines;
}

}  // namespace efile
