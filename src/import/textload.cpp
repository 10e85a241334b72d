#include "import/textload.h"

#include <QFileInfo>

#include "data/statements.h"
#include "import/progresspace.h"
#include "platform/sheet/textapart.h"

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
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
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
  const qint64 size = qMax<qint64>(1, info.size());
  qint64 lines = 0;
  ProgressPace pace;
  // Lines after a failed one are passed over: the load has stopped.
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, 0, 0, [&](qint64 index, qint64 bytesRead, const QStringList &fields) {
        ++lines;
        if (!out.ok || (firstRowNames && index == 0)) return;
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
          out.error = QStringLiteral("Line %1 of the file could not be loaded.").arg(index + 1);
          return;
        }
        ++out.rows;
        if (progress && pace.Due()) progress(int(bytesRead * 100 / size));
      });
  if (!out.ok) return out;
  if (!read.ok()) {
    out.ok = false;
    out.error = read.error;
    return out;
  }
  if (firstRowNames && lines == 0) {
    out.ok = false;
    out.error = QStringLiteral("The file is empty: it has no first line of field names.");
    return out;
  }
  if (progress) progress(100);
  return out;
}

Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier, int lines, int columns) {
  Preview out;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
    out.ok = false;
    out.error = QStringLiteral("Bad file name!");
    return out;
  }
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, lines, columns, [&](qint64 index, qint64, const QStringList &fields) {
        if (index == 0) out.header = fields;
        out.rows << fields;
      });
  if (!read.ok()) {
    out.ok = false;
    out.error = read.error;
    out.header.clear();
    out.rows.clear();
  }
  return out;
}

}  // namespace imports
