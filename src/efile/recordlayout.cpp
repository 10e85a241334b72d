/*
 * Turns the field lists of the SSA and IRS record pairs into look-ups, line positions and table
 * definitions. RecordPairs() joins the lists once and fills in what is derived, the name index and
 * the words flag; FindPair and RecordOfLine return pointers into that one static list. Offsets are
 * not stored but follow from the order and widths of the record fields, so changing a twinWidth
 * moves the fields after it.
 */
#include "efile/recordlayout.h"

#include "efile/recordfields.h"
#include "efile/servicesettings.h"

namespace efile {

QList<RecordPair> SsaRecordPairs();
QList<RecordPair> IrsRecordPairs();

QList<Field> RecordPair::recordFields() const {
  QList<Field> out;
  for (const auto &f : fields)
    if (f.inRecord()) out << f;
  return out;
}

const Field *RecordPair::field(const QString &name) const {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &fields[i];
}

int RecordPair::indexOf(const QString &name) const {
  // Builds name fields as they are written; the exact spelling is the
  // quick path.
  if (const auto it = byName.constFind(name); it != byName.cend()) return *it;
  // Serves a pair whose byName was not filled. It runs before the scan that ignores case, so an
  // exact spelling wins over an earlier field that differs only in case.
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return i;
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const QList<RecordPair> &RecordPairs() {
  static const QList<RecordPair> pairs = [] {
    QList<RecordPair> all = SsaRecordPairs() + IrsRecordPairs();
    for (RecordPair &p : all)
      for (int i = 0; i < p.fields.size(); ++i) {
        Field &f = p.fields[i];
        f.words = f.name.contains(QLatin1String("Name"), Qt::CaseInsensitive);
        // With a repeated name the first position is kept, as the scans in indexOf would find it.
        if (!p.byName.contains(f.name)) p.byName.insert(f.name, i);
      }
    return all;
  }();
  return pairs;
}

const RecordPair *FindPair(const QString &table) {
  for (const auto &p : RecordPairs()) {
    if (p.work.compare(table, Qt::CaseInsensitive) == 0 || p.twin.compare(table, Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

// Adds up the widths of the record fields before the named one: after fields of 2 and 9
// characters, the third starts at offset 11. Fields outside the record take no room.
FieldSpan SpanOf(const RecordPair &pair, const QString &name) {
  int offset = 0;
  for (const Field &f : pair.fields) {
    if (!f.inRecord()) continue;
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return {offset, f.twinWidth};
    offset += f.twinWidth;
  }
  return {};
}

QString FieldText(const RecordPair &pair, const QString &line, const QString &name) {
  const FieldSpan span = SpanOf(pair, name);
  return span.offset < 0 ? QString() : line.mid(span.offset, span.width);
}

const RecordPair *RecordOfLine(const QString &line) {
  for (const RecordPair &pair : RecordPairs()) {
    if (pair.lineLength != line.size()) continue;
    for (const Field &f : pair.fields) {
      if (!f.inRecord()) continue;
      // An empty default has to be ruled out first, since every line starts with an empty string.
      if (!f.twinDefault.isEmpty() && line.startsWith(f.twinDefault)) return &pair;
      // Only the first record field is the record type, so later defaults are not tried.
      break;
    }
  }
  return nullptr;
}

namespace {

sql::ColumnDef textColumn(const QString &name, int width, const QString &defaultValue) {
  return {name, sql::ColumnType::Text, width, defaultValue, false, true};
}

sql::ColumnDef keyColumn(const Field &f, bool required) {
  // A negative workWidth marks a Long key; other keys are text of their own width.
  if (f.workWidth < 0) return {f.name, sql::ColumnType::Long, 4, {}, required, true};
  return textColumn(f.name, f.workWidth, {});
}

// A column's default in the table definition. The PIN is never written
// into a table definition, which outlives every row.
QString defaultOf(const QString &literal, ServiceValue setting) {
  return setting == ServiceValue::None || setting == ServiceValue::PIN ? literal : ServiceDefault(setting);
}

}  // namespace

sql::TableDef WorkTableDef(const RecordPair &pair) {
  sql::TableDef td{pair.work, {}, {}};
  for (const auto &f : pair.fields) {
    if (!f.inWork()) continue;
    if (f.isKey())
      td.columns << keyColumn(f, true);
    else
      td.columns << textColumn(f.name, f.workWidth, defaultOf(f.workDefault, f.workSetting));
  }
  return td;
}

sql::TableDef TwinTableDef(const RecordPair &pair) {
  sql::TableDef td{pair.twin, {}, {}};
  for (const auto &f : pair.fields)
    if (f.inRecord()) td.columns << textColumn(f.name, f.twinWidth, defaultOf(f.twinDefault, f.twinSetting));
  // The twin's rows are matched to their payer and return by real key
  // columns beside the record, never by keys put into filler fields.
  for (const auto &k : pair.twinKeys) {
    const Field *f = pair.field(k);
    if (f) td.columns << keyColumn(*f, false);
  }
  return td;
}

}  // namespace efile
