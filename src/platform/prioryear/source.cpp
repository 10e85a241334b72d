#include "platform/prioryear/source.h"

#include <QFile>
#include <QtEndian>
#include <optional>

#include "platform/filereader/client.h"

namespace prioryear {

QString Source::findTable(const QString &name) const {
  for (const QString &t : tables())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
  return {};
}

void Source::eachUtf8(const std::vector<TableRead> &tables) const {
  for (const TableRead &t : tables) eachUtf8(t.table, t.columns, t.sink);
}

namespace {

// ---- Files from outside are read by the file reader helper: libmdb falls
// over on damaged Jet files, and a SQLite file brings its own schema to
// the engine reading it; only the helper, with its limits, may fall.

// A refusal of the file: what happened, naming the file where the helper's
// words do not (a helper that failed or fell silent knows no file).
[[noreturn]] void refuse(const QString &path, const QString &why) {
  if (why.contains(path)) throw SourceError(why.toStdString());
  const QString lower = why.isEmpty() ? why : why.left(1).toLower() + why.mid(1);
  throw SourceError(QStringLiteral("The file %1 could not be read: %2").arg(path, lower).toStdString());
}

// The helper's answer for one question (the file its second argument), or
// SourceError.
void ask(const QStringList &arguments, const filereader::MessageSink &sink) {
  const filereader::Answer a = filereader::Run(arguments, sink);
  if (!a.ok()) refuse(arguments.value(1), a.message);
}

QStringList askList(const QStringList &arguments) {
  QStringList names;
  ask(arguments, [&](filereader::Kind kind, QDataStream &in) {
    if (kind == filereader::List) in >> names;
  });
  return names;
}

// Hands each table row of the helper's answer to the sink, its values
// where they arrived.
struct RowTaker {
  RowTaker(qsizetype columns, const Source::Utf8Sink &sink, qint32 place = 0)
      : columns(columns), sink(sink), place(place) {}
  qsizetype columns;
  const Source::Utf8Sink &sink;
  qint32 place;  // the table's place among those asked for
  std::vector<filereader::Cell> cells;
  Source::Utf8Row row;
  std::vector<QByteArray> mended;

  void take(filereader::Kind kind, QByteArrayView fields) {
    if (kind != filereader::TableRow || !filereader::DecodeTableRow(fields, cells)) return;
    if (qsizetype(cells.size()) != columns) return;
    row.clear();
    mended.clear();
    mended.reserve(cells.size());
    for (const filereader::Cell &c : cells) {
      // Bytes that are no UTF-8 read as the text decoder reads them,
      // with replacement characters.
      const QByteArrayView bytes(c.data, c.size);
      if (c.null || bytes.isValidUtf8()) {
        row.push_back({c.data, c.size, c.null});
      } else {
        mended.push_back(QString::fromUtf8(bytes).toUtf8());
        row.push_back({mended.back().constData(), mended.back().size(), false});
      }
    }
    sink(row);
  }
};

// kind: the helper's name of the file's kind ("jet", "sqlite").
class HelperSource : public Source {
 public:
  HelperSource(const QString &kind, const QString &path)
      : kind_(kind), path_(path), tables_(askList({kind + QStringLiteral("-tables"), path})) {}

  QStringList tables() const override { return tables_; }

  QStringList columns(const QString &table) const override {
    return askList({kind_ + QStringLiteral("-columns"), path_, table});
  }

  void eachUtf8(const QString &table, const QStringList &wanted, const Utf8Sink &sink) const override {
    RowTaker taker(wanted.size(), sink);
    const filereader::Answer a = filereader::RunRaw(
        QStringList{kind_ + QStringLiteral("-read"), path_, table} + wanted,
        [&](filereader::Kind kind, QByteArrayView fields) { taker.take(kind, fields); });
    if (!a.ok()) refuse(path_, a.message);
  }

  // One start of the helper for all the tables: each start costs about as
  // much as reading a small table.
  void eachUtf8(const std::vector<TableRead> &tables) const override {
    if (tables.empty()) return;
    std::vector<filereader::TableAsked> asked;
    for (const TableRead &t : tables) asked.push_back({t.table, t.columns});
    std::optional<RowTaker> taker;
    const auto take = [&](filereader::Kind kind, QByteArrayView fields) {
      if (kind == filereader::TableBegins) {
        // The helper names the tables in the order asked, each once.
        const qint32 place = fields.size() == 4 ? qFromBigEndian<qint32>(fields.data()) : -1;
        const qint32 next = taker ? taker->place + 1 : 0;
        if (place != next || place >= qint32(tables.size()))
          refuse(path_, QStringLiteral("the file reader's answer cannot be read."));
        const TableRead &t = tables[size_t(place)];
        taker.emplace(t.columns.size(), t.sink, place);
      } else if (taker) {
        taker->take(kind, fields);
      }
    };
    const filereader::Answer a = filereader::RunRaw(
        QStringList{kind_ + QStringLiteral("-read-tables"), path_} + filereader::TablesAskedArguments(asked), take);
    if (!a.ok()) refuse(path_, a.message);
    if (!taker || taker->place != qint32(tables.size()) - 1)
      refuse(path_, QStringLiteral("the file reader's answer is not complete."));
  }

 private:
  QString kind_, path_;
  QStringList tables_;
};

bool looksLikeSqlite(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

std::unique_ptr<Source> openJet(const QString &path) {
  if (!QFile::exists(path)) throw SourceError(QStringLiteral("There is no file %1.").arg(path).toStdString());
  return std::make_unique<HelperSource>(QStringLiteral("jet"), path);
}

std::unique_ptr<Source> openSqlite(const QString &path) {
  if (!QFile::exists(path)) throw SourceError(QStringLiteral("There is no file %1.").arg(path).toStdString());
  return std::make_unique<HelperSource>(QStringLiteral("sqlite"), path);
}

std::unique_ptr<Source> open(const QString &path) {
  return looksLikeSqlite(path) ? openSqlite(path) : openJet(path);
}

}  // namespace prioryear
