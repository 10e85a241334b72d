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
#include <functional>

namespace sheet {

QStringList SplitDelimited(const QString &line, QChar delimiter, const QString &qualifier = QStringLiteral("\""));
// Whether a line ends inside a qualified field, its closing qualifier not
// yet come: the field holds the line break, and the record goes on on the
// next line.
bool EndsInsideQualifier(const QString &line, QChar delimiter, const QString &qualifier);

// Another dialect of comma separated text: commas separate fields except
// between a pair of double quotes (the first quote of the line with the
// second, the third with the fourth ...; an unpaired last quote protects
// nothing); each field is trimmed of blanks and loses every double quote.
// At most `maxFields` fields: the rest of the line is dropped.
QStringList SplitQuotePairs(const QString &line, int maxFields);

// A whole text file's bytes as text: UTF-8, or Windows-1252 when they are
// not valid UTF-8.
QString DecodeText(const QByteArray &bytes);
// Hands on each record of a text in that dialect, without its line break:
// a record ends at CR, LF or CR LF, save one inside a field opened by a
// double quote at its start and closed by one before a comma or a line's
// end, which stays in its field as a line feed (a quote inside a value
// opens and closes nothing; a field never closed holds no break, and the
// lines after it are records of their own); a break at the very end opens
// no further record.
void EachQuotePairRecord(const QString &text, const std::function<void(const QString &record)> &take);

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
