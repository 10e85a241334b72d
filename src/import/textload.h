#pragma once
// Delimited text into a staging table, laid out as the import's template:
// field k of a line goes to the template's column k, or, where the first
// line names template columns, to the column it names there
// (sheet::JudgeTitleRow: a first line that names a column the template
// does not have, misses one or names one twice refuses the file, naming
// them). A line whose fields do not number as the first line's, or with a
// value under a name that line leaves empty, is refused alone, by its line.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "import/importmodule.h"
#include "platform/sheet/delimited.h"

namespace imports {

struct TextLoad {
  bool ok = true;
  QString error;   // the reason the file could not be read
  qint64 rows = 0;
  // The rows staged that the check refuses, by rowid, with the note naming
  // their lines: a record of several lines, a qualifier that opened no
  // field.
  std::map<qint64, QString> refused;
};

// Loads every record (after the first line when it holds field names) as
// one row of `table`; `columns`: the template's columns (staging columns)
// in its order; `breaks`: where a qualified field may hold a line break.
// `progress` gets the percentage read. With a payer key, every row is
// stamped with it in COMPFEDID, which no field fills.
TextLoad LoadDelimitedText(DBBatch &batch, const QString &path, const QString &table, const QStringList &columns,
                           QChar delimiter, const QString &qualifier, const sheet::LineBreaks &breaks,
                           bool firstRowNames, const std::function<void(int)> &progress, PayerId companyId = 0,
                           std::optional<sheet::TextEncoding> encoding = std::nullopt);

// The same records handed on as the rows of a sheet of the template (the
// field the template's column k takes as cell k), for the import that
// judges its rows as it reads them and posts from memory those that pass
// (a record that does not is staged as LoadDelimitedText stages it). Only a record LoadDelimitedText would stage as the copy forms that
// sheet row is handed on: at the first that is not (a record it refuses,
// a line of no value, a year of its own, a template of two columns in one
// place), or where the file could not be read as that load reads it,
// `unheld` is set and no record after is handed on, and the import loads
// the file with LoadDelimitedText as it always has. Always true.
RowSource HeldTextRows(const ModuleDef &m, const QString &path, QChar delimiter, const QString &qualifier,
                       bool firstRowNames, const std::function<void(int)> &progress, bool &unheld,
                       std::optional<sheet::TextEncoding> encoding = std::nullopt);

// Why the file's first line, split as LoadDelimitedText splits it, refuses
// the file by the template's `columns` (empty: it does not, or the file
// has no first line of names), as that load would refuse it before its
// first row: the import asks nothing of a file it would refuse. `titled`,
// where given, is set to what the outcome says of captions above the
// line of names (sheet::TitleRowSaid; empty where it is the first line).
QString TextTitlesRefusal(const QString &path, const QStringList &columns, QChar delimiter, const QString &qualifier,
                          const sheet::LineBreaks &breaks, std::optional<sheet::TextEncoding> encoding = std::nullopt,
                          QString *titled = nullptr);

// The first lines of a file split for the wizard's preview: at most
// `lines` lines and `columns` fields per line. Where the template's
// `names` are given, the line of names is the one the load reads the
// fields by (below a caption, or none where the first line is a record).
struct Preview {
  bool ok = true;
  bool noFile = false;      // the path names no file to read (the wizard forgets it)
  QString error;
  QStringList header;       // the line of names' fields
  QList<QStringList> rows;  // the lines shown
  // The row of `rows` that is the line of names (-1: none, every row a
  // record); the rows above it are captions.
  int titleRow = 0;
};
Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier,
                             const sheet::LineBreaks &breaks, int lines = 25, int columns = 27,
                             std::optional<sheet::TextEncoding> encoding = std::nullopt,
                             const QStringList &names = {});

}  // namespace imports
