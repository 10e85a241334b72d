#include "import/textload.h"

#include <QFileInfo>
#include <algorithm>

#include "data/statements.h"
#include "import/progresspace.h"
#include "import/rowrules.h"
#include "import/templates.h"
#include "platform/sheet/textapart.h"
#include "platform/sheet/titlerow.h"

namespace imports {

namespace {

// Where the field names of a text stand whose first line, the wizard is
// told, holds them: the first of its first lines that names a template
// column (a caption may stand above it), else its first line; none (-1)
// where that line names no column and reads as a record, as a workbook's
// first row is read (sheet::FindTitleRow).
struct TitleLine {
  qint64 line = 0;
  sheet::TitleRow titles;
  sheet::ReadResult read;
  QList<QStringList> names;  // the template's, a column each
};

TitleLine FindTitleLine(const QString &path, const QStringList &columns, QChar delimiter, const QString &qualifier,
                        const sheet::LineBreaks &breaks, std::optional<sheet::TextEncoding> encoding) {
  TitleLine out;
  for (const QString &c : columns) out.names << QStringList{c};
  QList<QStringList> first;
  std::vector<qint64> lines;
  out.read = sheet::ReadDelimitedApart(path, delimiter, qualifier, breaks, sheet::kTitleRowsSought, 0,
                                       [&](const sheet::TextRecord &record) {
                                         first << record.fields;
                                         lines.push_back(record.first);
                                       },
                                       {}, encoding);
  out.titles = sheet::FindTitleRow(first, out.names);
  if (out.titles.order.titleRow < 0) {
    out.line = first.isEmpty() ? 0 : -1;
    return out;
  }
  if (std::size_t(out.titles.order.titleRow) >= lines.size()) {
    out.titles = sheet::JudgeTitleRow(first.value(0), out.names);
    return out;
  }
  out.line = lines[std::size_t(out.titles.order.titleRow)];
  return out;
}

}  // namespace


TextLoad LoadDelimitedText(DBBatch &batch, const QString &path, const QString &table, const QStringList &columns,
                           QChar delimiter, const QString &qualifier, const sheet::LineBreaks &breaks,
                           bool firstRowNames, const std::function<void(int)> &progress, PayerId companyId,
                           std::optional<sheet::TextEncoding> encoding) {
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
  const TitleLine title =
      firstRowNames ? FindTitleLine(path, columns, delimiter, qualifier, breaks, encoding) : TitleLine{};
  // A file without a line of names is counted against the template.
  const bool named = firstRowNames && title.line >= 0;
  const sheet::FieldCount count{named, named ? 0 : int(columns.size()), int(std::max<qint64>(0, title.line))};
  const sheet::SpelledNames spelled(title.names);
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, breaks, 0, 0, [&](const sheet::TextRecord &record) {
        const qint64 index = record.first, bytesRead = record.bytesRead;
        const QStringList &fields = record.fields;
        ++lines;
        if (!out.ok) return;
        // A caption above the title line is no record.
        if (firstRowNames && index < title.line) return;
        if (firstRowNames && index == title.line) {
          // The title line decides where each field goes, as on every road
          // that reads a file by its template (sheet::FindTitleRow); one
          // that names no template column only heads the columns the
          // template's order gives.
          const sheet::TitleRow titles = sheet::JudgeTitleRow(fields, title.names);
          if (!titles.ok()) return refuse(QStringLiteral("The file cannot be read. ") + titles.refusal);
          if (!titles.order.ByName()) return;
          target.clear();
          for (const int c : titles.order.Into(int(columns.size()))) target << (c >= 0 ? columns[c] : QString());
          return;
        }
        // A record of several lines, one whose qualifier opened no field,
        // or one whose fields do not number as they should, is refused
        // naming its line, as the sheet reader refuses its cell; the value
        // of a field refused for its quote is not known and stays empty.
        QList<sheet::RefusedCell> refused = sheet::RecordRefusals(record, qualifier, delimiter, !named);
        // The template's names again below the title line are no record.
        if (firstRowNames && spelled.Named(fields) >= 2) {
          sheet::RefusedCell again{sheet::RefusedCell::TitleAgain, int(index), -1, {}};
          again.line = true;
          refused << again;
        }
        const auto known = [&](int k) {
          return std::none_of(refused.cbegin(), refused.cend(),
                              [k](const sheet::RefusedCell &c) { return c.col == k && c.Unknown(); });
        };
        const bool counted = std::any_of(refused.cbegin(), refused.cend(), [](const sheet::RefusedCell &c) {
          return c.kind == sheet::RefusedCell::FieldCount;
        });
        QStringList names, marks;
        sql::Params params;
        QList<sheet::RefusedCell> unnamed;
        for (int k = 0; k < fields.size(); ++k) {
          if (k >= target.size() || target[k].isEmpty()) {
            // A value past the columns is listed by its line's count of
            // fields; one under a name the first line leaves empty refuses
            // its line alone.
            if (fields[k].trimmed().isEmpty() || (counted && k >= target.size())) continue;
            sheet::RefusedCell cell{sheet::RefusedCell::Unnamed, int(index), k, {}};
            cell.line = true;
            unnamed << cell;
            continue;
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
          notes << cell.Words(cell.col >= 0 && cell.col < target.size() ? target[cell.col] : QString());
        for (const sheet::RefusedCell &cell : unnamed) notes << cell.Words();
        if (!notes.isEmpty()) out.refused.emplace(db().GetDBHandle()->lastInsertRowId(), notes.join(kFaultSeparator));
        if (progress && pace.Due()) progress(int(bytesRead * 100 / size));
      },
      count, encoding);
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

RowSource HeldTextRows(const ModuleDef &m, const QString &path, QChar delimiter, const QString &qualifier,
                       bool firstRowNames, const std::function<void(int)> &progress, bool &unheld,
                       std::optional<sheet::TextEncoding> encoding) {
  return [&m, path, delimiter, qualifier, firstRowNames, progress, &unheld, encoding](const RowTake &take) {
    unheld = false;
    const QStringList columns = TemplateColumns(m);
    // A template that reads one place into two staged columns takes a
    // field into one of them only.
    std::vector<int> places;
    for (const StageColumn &c : m.columns)
      if (c.sheet > 0) places.push_back(c.sheet);
    std::sort(places.begin(), places.end());
    const QFileInfo info(path);
    if (columns.isEmpty() || std::adjacent_find(places.begin(), places.end()) != places.end() || !info.isFile() ||
        !info.isReadable()) {
      unheld = true;
      return true;
    }
    // The year column keeps a field's year where the load stages it; the
    // copy gives every row the import's.
    const int yearAt = m.year.isEmpty() ? -1 : int(columns.indexOf(m.year));
    const qint64 size = qMax<qint64>(1, info.size());
    ProgressPace pace;
    std::vector<int> into;  // per field, the template's column it fills (-1 none)
    for (int k = 0; k < columns.size(); ++k) into.push_back(columns[k].isEmpty() ? -1 : k);
    qint64 lines = 0;
    QStringList cells;
    const TitleLine title =
        firstRowNames ? FindTitleLine(path, columns, delimiter, qualifier, m.TextBreaks(), encoding) : TitleLine{};
    const bool named = firstRowNames && title.line >= 0;
    const sheet::FieldCount count{named, named ? 0 : int(columns.size()), int(std::max<qint64>(0, title.line))};
    const sheet::SpelledNames spelled(title.names);
    const sheet::ReadResult read = sheet::ReadDelimitedApart(
        path, delimiter, qualifier, m.TextBreaks(), 0, 0, [&](sheet::TextRecord &record) {
          ++lines;
          if (unheld) return;
          QStringList &fields = record.fields;
          if (firstRowNames && record.first < title.line) return;
          if (firstRowNames && record.first == title.line) {
            const sheet::TitleRow titles = sheet::JudgeTitleRow(fields, title.names);
            if (!titles.ok()) unheld = true;
            if (!titles.ok() || !titles.order.ByName()) return;
            into = titles.order.Into(int(columns.size()));
            for (int &c : into)
              if (c >= 0 && columns[c].isEmpty()) c = -1;
            return;
          }
          if (!sheet::RecordRefusals(record, qualifier, delimiter, !named).isEmpty() ||
              (firstRowNames && spelled.Named(fields) >= 2)) {
            unheld = true;
            return;
          }
          // A row of empty cells, each field then moved into its column.
          cells = QStringList(columns.size());
          bool any = false;
          for (int k = 0; k < fields.size() && !unheld; ++k) {
            const int c = k < int(into.size()) ? into[std::size_t(k)] : -1;
            // A value under no column or in the year's is not the copy's.
            if (c >= 0 && c == yearAt) {
              unheld = !fields[k].isEmpty();
              continue;
            }
            // A field of blanks alone begins with one.
            const bool blank =
                fields[k].isEmpty() || (fields[k].front().isSpace() && QStringView(fields[k]).trimmed().isEmpty());
            if (c < 0) {
              unheld = !blank;
              continue;
            }
            cells[c] = std::move(fields[k]);
            any = any || !blank;
          }
          if (!any) unheld = true;
          if (unheld) return;
          take(cells);
          if (progress && pace.Due()) progress(int(record.bytesRead * 100 / size));
        },
        count, encoding);
    if (!read.ok() || (firstRowNames && lines == 0)) unheld = true;
    if (!unheld && progress) progress(100);
    return true;
  };
}

QString TextTitlesRefusal(const QString &path, const QStringList &columns, QChar delimiter, const QString &qualifier,
                          const sheet::LineBreaks &breaks, std::optional<sheet::TextEncoding> encoding,
                          QString *titled) {
  const TitleLine title = FindTitleLine(path, columns, delimiter, qualifier, breaks, encoding);
  // The load skips the lines above the line of names, or reads the first
  // line as a record where the file has none.
  if (titled) *titled = title.line != 0 ? sheet::TitleRowSaid(int(title.line)) : QString();
  if (!title.read.ok()) return title.read.error;
  return title.titles.ok() ? QString() : QStringLiteral("The file cannot be read. ") + title.titles.refusal;
}

Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier,
                             const sheet::LineBreaks &breaks, int lines, int columns,
                             std::optional<sheet::TextEncoding> encoding, const QStringList &names) {
  Preview out;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
    out.ok = false;
    out.noFile = true;
    out.error = QStringLiteral("Bad file name!");
    return out;
  }
  // The line of names the load reads the fields by.
  const qint64 titleLine =
      names.isEmpty() ? 0 : FindTitleLine(path, names, delimiter, qualifier, breaks, encoding).line;
  out.titleRow = -1;
  const sheet::ReadResult read = sheet::ReadDelimitedApart(
      path, delimiter, qualifier, breaks, lines, columns, [&](const sheet::TextRecord &record) {
        if (record.first == titleLine) {
          out.header = record.fields;
          out.titleRow = int(out.rows.size());
        }
        out.rows << record.fields;
      },
      {}, encoding);
  if (!read.ok()) {
    out.ok = false;
    out.error = read.error;
    out.header.clear();
    out.rows.clear();
  }
  return out;
}

}  // namespace imports
