#pragma once
// Delimited text: a file read line by line and each line split into its
// fields. A field that opens with the text qualifier (a double quote, say)
// runs to the closing qualifier, so a delimiter inside it stays in the
// field ("Smith, Jr." is one field); a doubled qualifier inside such a
// field stands for one qualifier character. Fields lose their leading and
// trailing spaces; a field longer than a cell is kept comes cut to one
// character more (limits.h), and a line keeps at most kMaxLineBytes.
#include <QFile>
#include <QString>
#include <QStringList>

namespace sheet {

QStringList SplitDelimited(const QString &line, QChar delimiter, const QString &qualifier = QStringLiteral("\""));

// The lines of a text file; a line ends at a line feed, a carriage return
// or both. Text that is not UTF-8 is read as Latin-1.
class LineReader {
 public:
  // False when the file cannot be opened; error() says why.
  bool Open(const QString &path);
  // The next line, without its line break; false at the end.
  bool Next(QString &line);
  qint64 BytesRead() const { return read_; }
  qint64 Size() const { return file_.size(); }
  QString error() const { return file_.errorString(); }

 private:
  QFile file_;
  qint64 read_ = 0;
};

}  // namespace sheet
