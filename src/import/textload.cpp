#include "import/textload.h"

#include <QFileInfo>

#include "data/dbobj.h"
#include "platform/sheet/delimited.h"

namespace imports {

namespace {

// The columns of a table in the order it defines them.
QStringList TableColumns(const QString &table) {
  QStringList out;
  sql::Database *d = db().GetDBHandle();
  if (!d) return out;
  try {
    for (const sql::ColumnDef &c : d->columns(table)) out << c.name;
  } catch (const sql::Error &) {
    out.clear();
  }
  return out;
}

}  // namespace

TextLoad LoadDelimitedText(DBBatch &batch, const QString &path, const QString &table, QChar delimiter,
                           const QString &qualifier, bool firstRowNames, const std::function<void(int)> &progress,
                           PayerId companyId) {
  TextLoad out;
  sheet::LineReader reader;
  if (path.isEmpty() || !QFileInfo(path).isFile() || !reader.Open(path)) {
    out.ok = false;
    out.error = QStringLiteral("Bad File Name");
    return out;
  }
  QStringList columns = TableColumns(table);
  if (companyId > 0) columns.removeIf([](const QString &c) { return c.compare(QLatin1String("COMPFEDID"), Qt::CaseInsensitive) == 0; });
  if (columns.isEmpty()) {
    out.ok = false;
    out.error = QStringLiteral("The table %1 cannot be opened.").arg(table);
    batch.Fail();
    return out;
  }
  QString line;
  if (firstRowNames && !reader.Next(line)) {
    out.ok = false;
    out.error = QStringLiteral("The file is empty: it has no first line of field names.");
    return out;
  }
  const qint64 size = qMax<qint64>(1, reader.Size());
  while (reader.Next(line)) {
    const QStringList fields = sheet::SplitDelimited(line, delimiter, qualifier);
    QStringList names, marks;
    sql::Params params;
    for (int k = 0; k < fields.size() && k < columns.size(); ++k) {
      names << u'"' + columns[k] + u'"';
      marks << QStringLiteral("?");
      params << fields[k];
    }
    if (companyId > 0) {
      names << QStringLiteral("COMPFEDID");
      marks << QStringLiteral("?");
      params << companyId;
    }
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, names.join(u','), marks.join(u','));
    if (!batch.Run(sql, QStringLiteral("Load ") + table, params)) {
      out.ok = false;
      out.error = QStringLiteral("Line %1 of the file could not be loaded.").arg(out.rows + (firstRowNames ? 2 : 1));
      return out;
    }
    ++out.rows;
    if (progress) progress(int(reader.BytesRead() * 100 / size));
  }
  if (progress) progress(100);
  return out;
}

Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier, int lines, int columns) {
  Preview out;
  sheet::LineReader reader;
  if (path.isEmpty() || !QFileInfo(path).isFile() || !reader.Open(path)) {
    out.ok = false;
    out.error = QStringLiteral("Bad file name!");
    return out;
  }
  QString line;
  for (int i = 0; i < lines && reader.Next(line); ++i) {
    QStringList fields = sheet::SplitDelimited(line, delimiter, qualifier);
    if (fields.size() > columns) fields = fields.mid(0, columns);
    if (i == 0) out.header = fields;
    out.rows << fields;
  }
  return out;
}

}  // namespace imports
