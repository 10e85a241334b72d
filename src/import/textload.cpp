#include "import/textload.h"

#include <QFileInfo>
#include <algorithm>

#include "data/statements.h"
#include "import/progresspace.h"
#include "import/rowrules.h"
#include "platform/sheet/textapart.h"

namespace imports {

namespace {

// "Column 3 (BOX1)" of the template, or the field's place past it.
QString Named(const QStringList &columns, int k) {
  return k < columns.size() ? QStringLiteral("column %1 (%2)").arg(k + 1).arg(columns[k])
                            : QStringLiteral("column %1").arg(k + 1);
}

}  // namespace

TextLoad LoadDelimitedText(DBBatch &batch, const QString &path, const QString &table, const QStringList &columns,
                           QChar delimiter, const QString &qualifier, const sheet::LineBreaks &breaks,
                           bool firstRowNames, const std::function<void(int)> &progress, PayerId companyId) {
  TextLoad out;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
    out.ok = false;
    out.error = QStringLiteral("Bad File Name");
    return out;
  }
  if (columns.isEmpty()) {
    out.ok = false;
    out.error = QStringLiteral("The table %1 cannot be opened.").arg(table);
    batch.Fail();
    return out;
  }
  const qint64 size = qMax<qint64>(1, info.size());
  qint64 lines = 0;
  ProgressPace pace;
  // The staging column of each field of a line: the template's order, or
  // the first line's names.
  QStringList target = columns;
  const auto refuse = [&](const QString &why) {
    out.ok = false;
    out.error = why;
  };
  // Lines after a failed one are passed over: the load has stopped.
  // Against the first line's fields where it names them, else against
  // the template's columns, which a line may leave off at its end.
  const sheet::FieldCount count{firstRowNames, firstRowNames ? 0 : int(columns.size())};
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, breaks, 0, 0, [&](const sheet::TextRecord &record) {
        const qint64 index = record.first, bytesRead = record.bytesRead;
        const QStringList &fields = record.fields;
        ++lines;
        if (!out.ok) return;
        if (firstRowNames && index == 0) {
          // Headings of the file's own, none of them a template column's
          // name, only head the columns the template's order gives.
          const bool byName = std::any_of(fields.cbegin(), fields.cend(), [&](const QString &f) {
            return columns.contains(f.trimmed(), Qt::CaseInsensitive);
          });
          if (!byName) return;
          target.clear();
          for (int k = 0; k < fields.size(); ++k) {
            const QString name = fields[k].trimmed();
            QString column;
            for (const QString &c : columns)
              if (c.compare(name, Qt::CaseInsensitive) == 0) column = c;
            if (name.isEmpty()) {
              target << QString();  // a value under it refuses its line
              continue;
            }
            if (column.isEmpty())
              return refuse(QStringLiteral("Column %1 of the file is named \"%2\" in its first line, which is none "
                                           "of the template's columns.")
                                .arg(k + 1)
                                .arg(name.left(40)));
            if (target.contains(column))
              return refuse(QStringLiteral("Column %1 of the file is named %2 in its first line, as an earlier column "
                                           "is.")
                                .arg(k + 1)
                                .arg(column));
            target << column;
          }
          return;
        }
        // A record of several lines, one whose qualifier opened no field,
        // or one whose fields do not number as they should, is refused
        // naming its line, as the sheet reader refuses its cell; the value
        // of a field refused for its quote is not known and stays empty.
        const QList<sheet::RefusedCell> refused = sheet::RecordRefusals(record, qualifier, delimiter, !firstRowNames);
        const auto known = [&](int k) {
          return std::none_of(refused.cbegin(), refused.cend(),
                              [k](const sheet::RefusedCell &c) { return c.col == k && c.Unknown(); });
        };
        const bool counted = std::any_of(refused.cbegin(), refused.cend(), [](const sheet::RefusedCell &c) {
          return c.kind == sheet::RefusedCell::FieldCount;
        });
        QStringList names, marks;
        sql::Params params;
        for (int k = 0; k < fields.size(); ++k) {
          if (k >= target.size() || target[k].isEmpty()) {
            // A value past the columns refuses its line, listed by its count.
            if (fields[k].trimmed().isEmpty() || (counted && k >= target.size())) continue;
            return refuse(firstRowNames
                              ? QStringLiteral("Line %1 of the file holds a value in column %2, which its first line "
                                               "does not name.")
                                    .arg(index + 1)
                                    .arg(k + 1)
                              : QStringLiteral("Line %1 of the file holds a value in %2, past the %3 columns of the "
                                               "template.")
                                    .arg(index + 1)
                                    .arg(Named(target, k))
                                    .arg(target.size()));
          }
          names << u'"' + target[k] + u'"';
          marks << QStringLiteral("?");
          params << (known(k) ? fields[k] : QString());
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
        QStringList notes;
        for (const sheet::RefusedCell &cell : refused)
          notes << cell.Words(cell.col < target.size() ? target[cell.col] : QString());
        if (!notes.isEmpty()) out.refused.emplace(db().GetDBHandle()->lastInsertRowId(), notes.join(kFaultSeparator));
        if (progress && pace.Due()) progress(int(bytesRead * 100 / size));
      },
      count);
  if (!out.ok) {
    batch.Fail();
    return out;
  }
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

Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier,
                             const sheet::LineBreaks &breaks, int lines, int columns) {
  Preview out;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
    out.ok = false;
    out.error = QStringLiteral("Bad file name!");
    return out;
  }
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, breaks, lines, columns, [&](const sheet::TextRecord &record) {
        if (record.first == 0) out.header = record.fields;
        out.rows << record.fields;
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
