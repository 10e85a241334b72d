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
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sheet {

// A qualifier that opens a field and never closes on the text runs to the
// text's end (Unclosed::RunsToEnd: the line was cut short, its closing
// qualifier passed over), or opened no field (Unclosed::OpensNone): it is a
// character of its value, which runs to the next delimiter as an
// unqualified one does; `stray`, where given, is told the first such field
// (-1: none).
enum class Unclosed { RunsToEnd, OpensNone };
QStringList SplitDelimited(const QString &line, QChar delimiter, const QString &qualifier = QStringLiteral("\""),
                           Unclosed unclosed = Unclosed::OpensNone, int *stray = nullptr);

// When a qualified field may hold a line break, so that the lines up to
// its closing qualifier are one record: only where that is plainly one
// field. The field closes at a qualifier that the delimiter or the line's
// end follows (blanks aside), its value (breaks counted) is no longer than
// `longestField` characters, and the record so made has no more than
// `mostFields` fields (0: any number). With `longestField` 0 no field holds
// a line break. Beyond that the opening qualifier opened no field: its line
// is a record alone, the qualifier a character of the value, and the lines
// after it records of their own.
struct LineBreaks {
  int longestField = 0;
  int mostFields = 0;
};

// How the fields of a line are counted. Against the file's first line
// (`firstLine`): a line with a value past as many fields as that line has
// is refused, and so is one with fewer fields (a line that holds nothing
// aside); where a qualified value on it holds the delimiter it is read
// again with that qualifier opening nothing, so its later fields stand in
// their columns. Against `most`
// fields (a file without a first line of names, whose lines may leave
// their last fields off): only a value past them refuses the line. With
// neither, fields are not counted.
struct FieldCount {
  bool firstLine = false;
  int most = 0;
  // The line of names counted against where it is not the first (a
  // caption above it): the lines before it are not counted.
  int titleLine = 0;
};

// Bytes of a line that its encoding gives no character for (a line of
// another encoding in a UTF-8 text), each read as the replacement
// character: the line (0 for the file's first), the first byte's place in
// it (0 for its first), the bytes, and the record's field that holds them
// (-1: not known).
struct UndecodableBytes {
  qint64 line = 0;
  int at = 0;
  QByteArray bytes;
  int field = -1;
  // How many replacement characters they read as.
  int chars = 0;
};

// One record of a delimited text file: the lines it was read from (0 for
// the file's first), its fields, and the first field whose opening
// qualifier opened none (-1: none).
struct DelimitedRecord {
  qint64 first = 0, last = 0;
  QStringList fields;
  int strayQualifier = -1;
  // The field whose value runs over the line breaks of a record of
  // several lines (-1: none).
  int brokenField = -1;
  int BrokenField() const { return last > first ? brokenField : -1; }
  // A line refused by its count of fields (FieldCount): how many it has
  // (0: it is not refused so), how many it should have, and the qualified
  // field that holds the delimiter where it has fewer (-1: it has more).
  int fieldsHad = 0, fieldsWanted = 0, quotedDelimiter = -1;
  // The bytes of its lines their encoding gives no character for, in
  // their order.
  std::vector<UndecodableBytes> undecodable;
};

// Another dialect of comma separated text: commas separate fields except
// between a pair of double quotes (the first quote of the line with the
// second, the third with the fourth ...; an unpaired last quote protects
// nothing); each field is trimmed of blanks and loses every double quote,
// but in a value its quotes enclose, where a doubled quote is one quote
// ("O""BRIEN" reads O"BRIEN) and any other a character of the value ("Apt
// "5" Rear" reads Apt "5" Rear). At most `maxFields` fields: the rest of
// the line is dropped.
QStringList SplitQuotePairs(const QString &line, int maxFields);

// How a text file's bytes stand for its characters. A byte-order mark at
// its start decides (UTF-8, UTF-16 little- or big-endian); without one the
// file is UTF-8 where its bytes are UTF-8 (all of them, or some lines but
// not others: those lines' other bytes read as the replacement character,
// which refuses their rows), else Windows-1252 (the code page a
// spreadsheet program saves plain text in), never Latin-1: its bytes 0x80
// to 0x9F are the euro sign, the curly quotes and the dashes. The user may
// choose another for a file (Latin-1, Latin-9, Mac Roman ...).
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252, Latin1, Latin9, MacRoman };
// The encodings a user may choose, in the order offered, and each one's
// name ("UTF-8", "ISO-8859-15", "Mac Roman").
const std::vector<TextEncoding> &ChoosableEncodings();
QString EncodingName(TextEncoding encoding);
// The encoding of a name EncodingName gives; none for any other.
std::optional<TextEncoding> EncodingNamed(const QString &name);

// The one decision of a text's encoding from its bytes without a
// byte-order mark, fed in pieces in their order (the whole-file road and
// the line-by-line road both ask it).
class EncodingScan {
 public:
  // The next piece; `last` where no piece follows.
  void Add(QByteArrayView piece, bool last);
  bool HoldsNul() const { return nul_; }
  // UTF-8 where no byte was other than UTF-8's, or where some sequences
  // were UTF-8's (a file of UTF-8 with some lines of another encoding);
  // else Windows-1252.
  TextEncoding Decision() const;

 private:
  QByteArray carried_;  // a sequence the last piece cut
  bool valid_ = true, multibyte_ = false, nul_ = false;
};
// The byte-order mark at the start of `head`: its encoding and length in
// bytes (0: there is none).
struct ByteOrderMark {
  TextEncoding encoding = TextEncoding::Utf8;
  int size = 0;
};
ByteOrderMark FindByteOrderMark(QByteArrayView head);
// Bytes (without a byte-order mark) in an encoding as text.
QString DecodeBytes(QByteArrayView bytes, TextEncoding encoding);
// A line's bytes as UTF-8 text, each byte that is no UTF-8 (and each
// replacement character the bytes spell) read as the replacement
// character and told to `undecodable` (their line left 0), a run of such
// bytes side by side as one.
QString DecodeUtf8Line(QByteArrayView bytes, std::vector<UndecodableBytes> &undecodable);
// A whole text file's bytes as text, its encoding found as above
// (EncodingScan); the import's text roads read their lines by the same
// decision (LineReader).
QString DecodeText(const QByteArray &bytes);
// The encoding of the file at path as the roads above find it: its mark's,
// else EncodingScan's; none where it cannot be read or holds NUL bytes
// without a mark.
std::optional<TextEncoding> FoundEncoding(const QString &path);
// Whether bytes without a byte-order mark hold a NUL byte: no text of
// UTF-8 or Windows-1252 does, but every line of a UTF-16 text saved
// without its mark does, so what the file's text says cannot be known.
bool HoldsNulWithoutMark(QByteArrayView bytes);
// Why such a file is refused, for the words after "The file ... cannot be
// read as text: ".
QString UnknownEncodingWords();
// Why a file of a byte-order mark is refused where it is read as another
// encoding, chosen, in which its NUL bytes are no text: in the same place.
QString AgainstItsMarkWords(TextEncoding mark, TextEncoding chosen);
// Hands on each record of a text in that dialect, without its line break:
// a record ends at CR, LF or CR LF, save one inside a field opened by a
// double quote at its start and closed by one before a comma or a line's
// end, which stays in its field as a line feed where `breaks` lets it (a
// quote inside a value opens and closes nothing; a field not closed so
// holds no break, and the lines after it are records of their own), and
// only into a record of the file's count of fields (the count most of its
// lines whose quotes pair up have): any other join is not plainly one
// record, and each of its lines is a record of its own; a break at the
// very end opens no further record.
// `line` is the index of the record's first line (0 for the text's first).
void EachQuotePairRecord(const QString &text, const LineBreaks &breaks,
                         const std::function<void(const QString &record, qint64 line)> &take);

// The lines of a text file; a line ends at a line feed, a carriage return
// or both. Its encoding is found when it is opened, as DecodeText finds a
// whole text's (read through once to tell), or is the one chosen; a mark
// of another encoding than the one chosen is read as characters of it.
class LineReader {
 public:
  // False when the file cannot be opened, or its bytes hold a NUL byte
  // without a byte-order mark (UnknownEncoding(), unless UTF-16 is
  // chosen); error() says why.
  bool Open(const QString &path, std::optional<TextEncoding> chosen = std::nullopt);
  bool UnknownEncoding() const { return unknown_; }
  // The next line, without its line break; false at the end.
  bool Next(QString &line);
  // The last line was longer than is kept: its rest was passed over.
  bool Cut() const { return cut_; }
  qint64 BytesRead() const { return read_; }
  // The bytes of the last line its encoding gives no character for (a
  // UTF-8 text's), their line left 0.
  const std::vector<UndecodableBytes> &Undecodable() const { return undecodable_; }
  qint64 Size() const { return file_.size(); }
  // Why the file cannot be read; where it cannot be read as text, the
  // words after "The file ... cannot be read as text: ".
  QString error() const {
    if (!unknown_) return file_.errorString();
    return mark_.size > 0 ? AgainstItsMarkWords(mark_.encoding, encoding_) : UnknownEncodingWords();
  }
  TextEncoding Encoding() const { return encoding_; }

 private:
  // The next UTF-16 line's characters.
  bool NextUtf16(QString &line);
  QFile file_;
  qint64 read_ = 0;
  bool cut_ = false;
  bool unknown_ = false;
  ByteOrderMark mark_;  // the one the file begins with
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::vector<UndecodableBytes> undecodable_;
};

// The records of a delimited text file, its lines as LineReader reads
// them, each split by SplitDelimited, a qualified field holding line
// breaks only as `breaks` lets it and its fields counted as `count` says. Lines read ahead for a field that did
// not close as it may are read again as records of their own, so a line
// is read from the file once.
class DelimitedReader {
 public:
  DelimitedReader(QChar delimiter, QString qualifier, LineBreaks breaks, FieldCount count = {})
      : delimiter_(delimiter), qualifier_(std::move(qualifier)), breaks_(breaks), count_(count) {}
  bool Open(const QString &path, std::optional<TextEncoding> chosen = std::nullopt) {
    return lines_.Open(path, chosen);
  }
  bool UnknownEncoding() const { return lines_.UnknownEncoding(); }
  // The next record; false at the end of the file.
  bool Next(DelimitedRecord &record);
  qint64 BytesRead() const { return lines_.BytesRead(); }
  QString error() const { return lines_.error(); }

 private:
  // A line of the file: its text, whether it was cut short
  // (LineReader::Cut), and its bytes the encoding gives no character for.
  struct Line {
    QString text;
    bool cut = false;
    std::vector<UndecodableBytes> undecodable;
  };
  bool NextLine(Line &line);
  // The record from its first line on, as Next hands it but for the bytes
  // of its lines no character stands for, which `lines` gets.
  bool ReadRecord(DelimitedRecord &record, std::vector<Line> &lines);
  // Counts the fields of a record read from one line (FieldCount).
  void Count(const QString &line, DelimitedRecord &record);

  QChar delimiter_;
  QString qualifier_;
  LineBreaks breaks_;
  FieldCount count_;
  int wanted_ = 0;  // the first line's fields, counted against
  LineReader lines_;
  std::deque<Line> ahead_;  // lines read from the file, not yet handed on
  qint64 next_ = 0;            // the index of the next line handed on
};

}  // namespace sheet
