/*
 * Answers one request about a Jet file through libmdb. ReadJet opens the file and loads its
 * catalog, which the table lookups depend on, then acts on the operation: names go out as a list,
 * rows are streamed by readRows as they are fetched. Each return follows one end message, with
 * exit code 0 for success, 1 when the file or a table cannot be read and 2 for a malformed
 * request.
 */
#include "platform/filereader/helper/jetreading.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

namespace filereader {

namespace {

struct Jet {
  MdbHandle *mdb = nullptr;
  // Closes the handle on each way out of ReadJet; table definitions must be freed before that.
  ~Jet() {
    if (mdb) mdb_close(mdb);
  }

  QStringList tables() const {
    QStringList names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
      auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
      // The catalog is loaded with MDB_ANY and so also lists objects that are not tables.
      if (entry->object_type != MDB_TABLE) continue;
      const QString name = QString::fromUtf8(entry->object_name);
      // A catalog entry left without a name (a damaged catalog) names no
      // table that could be asked for.
      if (name.trimmed().isEmpty() || name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) continue;
      names << name;
    }
    return names;
  }

  // The table's definition with its columns read; null when it cannot be.
  MdbTableDef *open(const QString &table) const {
    QString name;
    // The name is matched against the listed tables without regard to case, so "orders" finds
    // "Orders", and the MSys tables left out of that list cannot be opened. Where two names differ
    // only in case, the last one wins.
    for (const QString &t : tables())
      if (t.compare(table, Qt::CaseInsensitive) == 0) name = t;
    if (name.isEmpty()) return nullptr;
    QByteArray bytes = name.toUtf8();
    MdbTableDef *def = mdb_read_table_by_name(mdb, bytes.data(), MDB_TABLE);
    // A definition whose columns cannot be read is freed here, because the caller sees only null.
    // A definition that is returned belongs to the caller, who frees it.
    if (def && !mdb_read_columns(def)) {
      mdb_free_tabledef(def);
      return nullptr;
    }
    return def;
  }
};

QStringList columnNames(MdbTableDef *def) {
  QStringList names;
  for (unsigned i = 0; i < def->num_cols; ++i)
    names << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i))->name);
  return names;
}

// Sends each row of the table with its cells in the order of the wanted columns. The definition
// stays the caller's to free.
void readRows(Writer &out, const Jet &jet, MdbTableDef *def, const QStringList &wanted) {
  const unsigned count = def->num_cols;
  std::vector<int> types;
  for (unsigned i = 0; i < count; ++i) types.push_back(static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i))->col_type);
  // For each wanted column, its position in the table; a negative one marks a column the table
  // lacks, whose cell keeps the defaults of Cell.
  const std::vector<int> at = filereader::ColumnPositions(columnNames(def), wanted);
  std::vector<std::vector<char>> buffers(count, std::vector<char>(MDB_BIND_SIZE));
  std::vector<int> lengths(count, 0);
  // libmdb counts columns from 1 here and keeps these pointers, writing through them at each
  // fetch, so buffers and lengths must not be resized while rows are read.
  for (unsigned i = 0; i < count; ++i) mdb_bind_column(def, int(i) + 1, buffers[i].data(), &lengths[i]);
  std::vector<MdbField> fields(count + 1);
  std::vector<Cell> row;
  mdb_rewind_table(def);
  while (mdb_fetch_row(def)) {
    // The bound text of an empty cell and of an empty string is the same;
    // the row's null mask tells them apart.
    std::vector<bool> isNull(count, false);
    int start = 0;
    size_t size = 0;
    // The fetch has already moved cur_row past the row it delivered, hence the minus 1.
    if (mdb_find_row(jet.mdb, int(def->cur_row) - 1, &start, &size) == 0) {
      const int cracked = mdb_crack_row(def, start, size, fields.data());
      // Fields need not come in column order, so the mask is filled by column number. The range
      // check keeps a number from a damaged row from writing outside it.
      for (int f = 0; f < cracked && f <= int(count); ++f)
        if (fields[f].colnum >= 0 && fields[f].colnum < int(count)) isNull[fields[f].colnum] = fields[f].is_null;
    }
    // The bound buffers hold UTF-8 and go out as they are.
    row.clear();
    for (int c : at) {
      Cell cell;
      if (c < 0) {
      } else if (types[c] == MDB_BOOL) {
        // A Yes/No lives in the null mask: a set bit (not null) is Yes.
        cell = isNull[c] ? Cell{"0", 1, false} : Cell{"-1", 2, false};
      } else if (!isNull[c]) {
        // The clamp keeps the size within the buffer, so -1 becomes 0. The cell points into that
        // buffer, so the row must go out before the next fetch.
        cell = Cell{buffers[c].data(), std::clamp(lengths[c], 0, int(MDB_BIND_SIZE)), false};
      }
      row.push_back(cell);
    }
    out.tableRow(row);
  }
}

}  // namespace

int ReadJet(Writer &out, const QString &op, const QStringList &args) {
  const QString path = args.value(0);
  if (!QFileInfo(path).isFile()) {
    out.end(Unreadable, QStringLiteral("There is no file %1.").arg(path));
    return 1;
  }
  Jet jet;
  const QByteArray name = QFile::encodeName(path);
  jet.mdb = mdb_open(name.constData(), MDB_NOFLAGS);
  if (!jet.mdb || !mdb_read_catalog(jet.mdb, MDB_ANY)) {
    out.end(Unreadable, QStringLiteral("The file %1 is not a database.").arg(path));
    return 1;
  }
  if (op == QLatin1String("jet-tables")) {
    out.list(jet.tables());
    out.end(Done);
    return 0;
  }
  if (op == QLatin1String("jet-read-tables")) {
    std::vector<TableAsked> asked;
    // The whole request is parsed before the first table is sent, so a malformed one yields no
    // rows.
    if (!ParseTablesAsked(args.mid(1), asked)) {
      out.end(Unreadable, QStringLiteral("The file reader was asked wrongly."));
      return 2;
    }
    for (int i = 0; i < int(asked.size()); ++i) {
      MdbTableDef *def = jet.open(asked[size_t(i)].table);
      if (!def) {
        // Tables before this one have already gone out: with three asked for and the second
        // missing, the first was sent in full before NotFound.
        out.end(NotFound, TableUnread(path, asked[size_t(i)].table));
        return 1;
      }
      out.tableBegins(i);
      readRows(out, jet, def, asked[size_t(i)].columns);
      mdb_free_tabledef(def);
    }
    out.end(Done);
    return 0;
  }
  MdbTableDef *def = jet.open(args.value(1));
  if (!def) {
    out.end(NotFound, TableUnread(path, args.value(1)));
    return 1;
  }
  if (op == QLatin1String("jet-columns")) out.list(columnNames(def));
  else if (op == QLatin1String("jet-read")) readRows(out, jet, def, args.mid(2));
  mdb_free_tabledef(def);
  // The operation is checked after the definition is freed, so the refusal leaves nothing open. An
  // unknown operation on a missing table has already been answered with NotFound.
  if (op != QLatin1String("jet-columns") && op != QLatin1String("jet-read")) {
    out.end(Unreadable, QStringLiteral("The file reader was asked wrongly."));
    return 2;
  }
  out.end(Done);
  return 0;
}

}  // namespace filereader
