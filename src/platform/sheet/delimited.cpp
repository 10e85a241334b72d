#include "platform/sheet/delimited.h"

#include <QStringDecoder>
#include <limits>
#include <map>
#include <vector>

#include "platform/sheet/limits.h"

namespace sheet {

namespace {

// One field of a line, read from `i` (the line's start, or just past a
// delimiter). A field opened by the qualifier closes only at a qualifier
// that the delimiter or the line's end follows (blanks aside); a doubled
// qualifier inside it is one qualifier character, and any other is a
// character of the value.
struct Field {
  QString value;
  qsizetype start = 0;   // past its leading blanks
  qsizetype next = -1;   // where the next field starts; -1: the line ends with this one
  bool open = false;     // opened by the qualifier and closed nowhere on the line
  bool holdsDelimiter = false;  // qualified, and its value holds the delimiter
};

// `delimiterInside` false: a qualified value that would hold the
// delimiter is read as an unqualified one (its qualifier opens nothing).
Field ReadField(QStringView line, qsizetype i, QChar delimiter, QStringView qualifier, Unclosed unclosed,
                bool delimiterInside = true) {
  Field f;
  const qsizetype n = line.size(), q = qualifier.size();
  qsizetype start = i;
  while (start < n && line[start] == u' ' && line[start] != delimiter) ++start;
  f.start = start;
  if (q > 0 && line.mid(start, q) == qualifier) {
    QString value;
    qsizetype j = start + q;
    while (true) {
      const qsizetype at = line.indexOf(qualifier, j);
      if (at < 0) break;
      value += line.mid(j, at - j);
      if (line.mid(at + q, q) == qualifier) {
        value += qualifier;
        j = at + 2 * q;
        continue;
      }
      qsizetype after = at + q;
      while (after < n && line[after] == u' ' && line[after] != delimiter) ++after;
      if (after < n && line[after] != delimiter) {
        value += qualifier;
        j = at + q;
        continue;
      }
      f.holdsDelimiter = value.contains(delimiter);
      if (f.holdsDelimiter && !delimiterInside) break;
      f.value = value.trimmed();
      f.next = after < n ? after + 1 : -1;
      return f;
    }
    if (!f.holdsDelimiter) {
      f.open = true;
      if (unclosed == Unclosed::RunsToEnd) {
        value += line.mid(j);
        f.value = value.trimmed();
        return f;
      }
    }
  }
  const qsizetype end = line.indexOf(delimiter, i);
  f.value = line.mid(i, (end < 0 ? n : end) - i).trimmed().toString();
  f.next = end < 0 ? -1 : end + 1;
  return f;
}

// A line's fields as ReadField reads them, each cut as a cell is.
struct LineSplit {
  QStringList fields;
  int stray = -1;            // the first field whose qualifier opened none
  int quotedDelimiter = -1;  // the first qualified field that holds the delimiter
  qsizetype open = -1;       // where the first field left open starts
};

LineSplit SplitLine(QStringView line, QChar delimiter, QStringView qualifier, Unclosed unclosed,
                    bool delimiterInside = true) {
  LineSplit out;
  for (qsizetype i = 0;;) {
    Field f = ReadField(line, i, delimiter, qualifier, unclosed, delimiterInside);
    const int k = int(out.fields.size());
    if (f.open && out.stray < 0) {
      out.stray = k;
      out.open = f.start;
    }
    if (f.holdsDelimiter && out.quotedDelimiter < 0) out.quotedDelimiter = k;
    CapCell(f.value);
    out.fields << std::move(f.value);
    if (f.next < 0) break;
    i = f.next;
  }
  return out;
}

}  // namespace

QStringList SplitDelimited(const QString &line, QChar delimiter, const QString &qualifier, Unclosed unclosed,
                           int *stray) {
  LineSplit split = SplitLine(line, delimiter, qualifier, unclosed);
  if (stray) *stray = split.stray;
  return std::move(split.fields);
}

namespace {

// Where a line, read from `from` (a field's start) as SplitDelimited reads
// it, ends inside a qualified field: the place of that field's opening
// qualifier; -1 where every field closes on the line.
qsizetype OpenQualifierFrom(const QString &line, qsizetype from, QChar delimiter, const QString &qualifier) {
  if (qualifier.isEmpty()) return -1;
  for (qsizetype i = from;;) {
    const Field f = ReadField(line, i, delimiter, qualifier, Unclosed::OpensNone);
    if (f.open) return f.start;
    if (f.next < 0) return -1;
    i = f.next;
  }
}

// A line that goes on a qualified field left open on the line before:
// kStillOpen where the field does not close on it, else the place of the
// opening qualifier of a field it opens after the delimiter that ends it
// and leaves open, or -1. The field closes only at a qualifier that the
// delimiter or the line's end follows (blanks aside): a qualifier inside a
// value, as in 12"X, closes nothing.
constexpr qsizetype kStillOpen = -2;
qsizetype GoesOnQualifier(const QString &line, QChar delimiter, const QString &qualifier) {
  const qsizetype n = line.size(), q = qualifier.size();
  for (qsizetype j = 0; j < n;) {
    if (QStringView(line).mid(j, q) != qualifier) {
      ++j;
      continue;
    }
    if (QStringView(line).mid(j + q, q) == qualifier) {
      j += 2 * q;
      continue;
    }
    qsizetype after = j + q;
    while (after < n && line[after] == u' ') ++after;
    if (after < n && line[after] != delimiter) {
      j += q;
      continue;
    }
    return after < n ? OpenQualifierFrom(line, after + 1, delimiter, qualifier) : -1;
  }
  return kStillOpen;
}

}  // namespace

namespace {

// Windows-1252's characters of the bytes 0x80 to 0x9F; the five it leaves
// undefined read as the control characters Latin-1 gives them, which a
// box refuses as unprintable.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// ISO-8859-15's characters where it differs from Latin-1.
QChar Latin9(uchar u) {
  switch (u) {
    case 0xA4: return QChar(0x20AC);
    case 0xA6: return QChar(0x0160);
    case 0xA8: return QChar(0x0161);
    case 0xB4: return QChar(0x017D);
    case 0xB8: return QChar(0x017E);
    case 0xBC: return QChar(0x0152);
    case 0xBD: return QChar(0x0153);
    case 0xBE: return QChar(0x0178);
    default: return QChar(u);
  }
}

// Mac Roman's characters of the bytes 0x80 to 0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

}  // namespace

namespace {

// Half of a UTF-16 surrogate pair is a character the text cannot mean: the
// replacement character, as an odd last byte is.
void ReplaceHalfPairs(QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!text[i].isSurrogate()) continue;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    else text[i] = QChar(QChar::ReplacementCharacter);
  }
}

}  // namespace

ByteOrderMark FindByteOrderMark(QByteArrayView head) {
  if (head.startsWith("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
  if (head.startsWith("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
  if (head.startsWith("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
  return {};
}

QString DecodeBytes(QByteArrayView bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return QString::fromUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
      QStringDecoder utf16(encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
      QString text = utf16.decode(bytes);
      ReplaceHalfPairs(text);
      return text;
    }
    case TextEncoding::Windows1252:
    case TextEncoding::Latin1:
    case TextEncoding::Latin9:
    case TextEncoding::MacRoman: break;
  }
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char b : bytes) {
    const uchar u = uchar(b);
    if (u < 0x80) *out++ = QChar(u);
    else if (encoding == TextEncoding::Windows1252) *out++ = u <= 0x9F ? QChar(kWindows1252High[u - 0x80]) : QChar(u);
    else if (encoding == TextEncoding::Latin9) *out++ = Latin9(u);
    else if (encoding == TextEncoding::MacRoman) *out++ = QChar(kMacRomanHigh[u - 0x80]);
    else *out++ = QChar(u);
  }
  return text;
}

QString DecodeUtf8Line(QByteArrayView bytes, std::vector<UndecodableBytes> &undecodable) {
  static constexpr QByteArrayView kReplacement("\xEF\xBF\xBD");
  if (bytes.isValidUtf8() && !bytes.contains(kReplacement)) return QString::fromUtf8(bytes);
  QString text;
  text.reserve(bytes.size());
  const qsizetype n = bytes.size();
  // A run of bytes that are no UTF-8 grows while they stand side by side.
  bool inRun = false;
  for (qsizetype i = 0; i < n;) {
    const uchar b = uchar(bytes[i]);
    if (b < 0x80) {
      text += QChar(b);
      inRun = false;
      ++i;
      continue;
    }
    const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length > 0 && i + length <= n && bytes.sliced(i, length).isValidUtf8()) {
      const QByteArrayView sequence = bytes.sliced(i, length);
      if (sequence == kReplacement) {
        undecodable.push_back({0, int(i), sequence.toByteArray(), -1, 1});
        text += QChar(QChar::ReplacementCharacter);
      } else {
        text += QString::fromUtf8(sequence);
      }
      inRun = false;
      i += length;
      continue;
    }
    if (inRun) {
      undecodable.back().bytes += char(b);
      ++undecodable.back().chars;
    } else {
      undecodable.push_back({0, int(i), QByteArray(1, char(b)), -1, 1});
    }
    inRun = true;
    text += QChar(QChar::ReplacementCharacter);
    ++i;
  }
  return text;
}

const std::vector<TextEncoding> &ChoosableEncodings() {
  static const std::vector<TextEncoding> all{TextEncoding::Utf8,    TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                             TextEncoding::Windows1252, TextEncoding::Latin1, TextEncoding::Latin9,
                                             TextEncoding::MacRoman};
  return all;
}

QString EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16 (little-endian)");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16 (big-endian)");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Latin1: return QStringLiteral("ISO-8859-1");
    case TextEncoding::Latin9: return QStringLiteral("ISO-8859-15");
    case TextEncoding::MacRoman: return QStringLiteral("Mac Roman");
  }
  return {};
}

std::optional<TextEncoding> EncodingNamed(const QString &name) {
  for (const TextEncoding e : ChoosableEncodings())
    if (EncodingName(e) == name) return e;
  return std::nullopt;
}

void EncodingScan::Add(QByteArrayView piece, bool last) {
  QByteArray bytes = carried_ + piece.toByteArray();
  carried_.clear();
  if (bytes.contains('\0')) nul_ = true;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const uchar b = uchar(bytes[i]);
    if (b < 0x80) continue;
    const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0) {
      valid_ = false;
      continue;
    }
    // A sequence the piece cuts is judged with the next.
    if (i + length > n && !last) {
      carried_ = bytes.mid(i);
      return;
    }
    if (i + length <= n && QByteArrayView(bytes).sliced(i, length).isValidUtf8()) {
      multibyte_ = true;
      i += length - 1;
    } else {
      valid_ = false;
    }
  }
}

TextEncoding EncodingScan::Decision() const {
  return valid_ || multibyte_ ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

bool HoldsNulWithoutMark(QByteArrayView bytes) {
  return FindByteOrderMark(bytes).size == 0 && bytes.contains('\0');
}

QString UnknownEncodingWords() {
  return QStringLiteral("it holds NUL bytes and no byte-order mark, as a UTF-16 text saved without its mark does, "
                        "so which characters it holds cannot be known. Save it again as UTF-8 text, or as Unicode "
                        "text with its byte-order mark");
}

QString AgainstItsMarkWords(TextEncoding mark, TextEncoding chosen) {
  return QStringLiteral("it begins with the byte-order mark of %1, and read as %2 its NUL bytes are no text: choose %1")
      .arg(EncodingName(mark), EncodingName(chosen));
}

QString DecodeText(const QByteArray &bytes) {
  const ByteOrderMark mark = FindByteOrderMark(bytes);
  const QByteArrayView text = QByteArrayView(bytes).sliced(mark.size);
  if (mark.size > 0) return DecodeBytes(text, mark.encoding);
  EncodingScan scan;
  scan.Add(text, true);
  return DecodeBytes(text, scan.Decision());
}

namespace {

// The rest of a file from where it stands, scanned in pieces.
EncodingScan ScanRest(QFile &file) {
  constexpr qint64 kPiece = 1 << 20;
  EncodingScan scan;
  while (true) {
    const QByteArray piece = file.read(kPiece);
    const bool last = piece.isEmpty() || file.atEnd();
    scan.Add(piece, last);
    if (last || scan.HoldsNul()) return scan;
  }
}

}  // namespace

std::optional<TextEncoding> FoundEncoding(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const ByteOrderMark mark = FindByteOrderMark(file.peek(3));
  if (mark.size > 0) return mark.encoding;
  const EncodingScan scan = ScanRest(file);
  if (scan.HoldsNul()) return std::nullopt;
  return scan.Decision();
}

bool LineReader::Open(const QString &path, std::optional<TextEncoding> chosen) {
  file_.setFileName(path);
  read_ = 0;
  unknown_ = false;
  if (!file_.open(QIODevice::ReadOnly)) return false;
  const ByteOrderMark mark = FindByteOrderMark(file_.peek(3));
  mark_ = mark;
  encoding_ = chosen.value_or(mark.encoding);
  const bool utf16 = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
  if (mark.size > 0 && (!chosen || *chosen == mark.encoding)) {
    file_.skip(mark.size);
    read_ = mark.size;
    return true;
  }
  if (chosen && utf16) return true;
  // Without a mark the whole file tells, as it does a whole text's
  // (EncodingScan); a NUL byte is in neither UTF-8 nor a code page, and no
  // line of it could be read as it was written.
  const EncodingScan scan = ScanRest(file_);
  if (scan.HoldsNul()) {
    unknown_ = true;
    file_.close();
    return false;
  }
  if (!chosen) encoding_ = scan.Decision();
  return file_.seek(0);
}

bool LineReader::NextUtf16(QString &line) {
  const bool little = encoding_ == TextEncoding::Utf16LE;
  const auto unit = [little](const char *two) {
    return little ? char16_t(uchar(two[0]) | uchar(two[1]) << 8) : char16_t(uchar(two[0]) << 8 | uchar(two[1]));
  };
  line.clear();
  char two[2];
  qint64 got = 0;
  while ((got = file_.read(two, 2)) == 2) {
    read_ += 2;
    const char16_t c = unit(two);
    if (c == u'\n') break;
    if (c == u'\r') {
      char next[2];
      if (file_.peek(next, 2) == 2 && unit(next) == u'\n') {
        file_.skip(2);
        read_ += 2;
      }
      break;
    }
    if (line.size() * 2 < kMaxLineBytes) line += QChar(c);
    else cut_ = true;
  }
  // An odd last byte is half a character: one the text cannot mean.
  if (got == 1) {
    ++read_;
    line += QChar(QChar::ReplacementCharacter);
  }
  ReplaceHalfPairs(line);
  return true;
}

bool LineReader::Next(QString &line) {
  cut_ = false;
  undecodable_.clear();
  if (file_.atEnd()) return false;
  if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE) return NextUtf16(line);
  QByteArray bytes;
  char c;
  while (file_.getChar(&c)) {
    ++read_;
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      if (file_.peek(&next, 1) == 1 && next == '\n') {
        file_.getChar(&next);
        ++read_;
      }
      break;
    }
    // Past kMaxLineBytes the line is passed over: a field it cuts is
    // longer than any cell is kept, so its row is refused all the same.
    if (bytes.size() < kMaxLineBytes) bytes += c;
    else cut_ = true;
  }
  line = encoding_ == TextEncoding::Utf8 ? DecodeUtf8Line(bytes, undecodable_) : DecodeBytes(bytes, encoding_);
  return true;
}

bool DelimitedReader::NextLine(Line &line) {
  if (ahead_.empty()) {
    if (!lines_.Next(line.text)) return false;
    line.cut = lines_.Cut();
    line.undecodable = lines_.Undecodable();
    return true;
  }
  line = std::move(ahead_.front());
  ahead_.pop_front();
  return true;
}

namespace {

// The last field that holds a value, counted from 1; 0: none does.
int Valued(const QStringList &fields) {
  int k = int(fields.size());
  while (k > 0 && fields[k - 1].trimmed().isEmpty()) --k;
  return k;
}

}  // namespace

void DelimitedReader::Count(const QString &line, DelimitedRecord &record) {
  const bool first = record.first == count_.titleLine;
  if (count_.firstLine && first) wanted_ = int(record.fields.size());
  const int wanted = count_.firstLine ? wanted_ : count_.most;
  if (wanted <= 0 || (count_.firstLine && record.first <= count_.titleLine) || record.strayQualifier >= 0) return;
  const int valued = Valued(record.fields);
  if (valued > wanted) {
    record.fieldsHad = valued;
    record.fieldsWanted = wanted;
    return;
  }
  // A line that holds nothing is no record, however many fields it has.
  if (!count_.firstLine || record.fields.size() >= wanted || valued == 0) return;
  // Fewer fields: which ones it leaves out is not known, so no value of it
  // is known to stand in its column.
  record.fieldsHad = int(record.fields.size());
  record.fieldsWanted = wanted;
  // Where a qualified value holds the delimiter, the value may hold fields
  // of its own: the line is read again with its qualifier opening nothing,
  // so its later fields stand in their columns.
  LineSplit split = SplitLine(line, delimiter_, qualifier_, Unclosed::OpensNone);
  if (split.quotedDelimiter < 0) return;
  record.quotedDelimiter = split.quotedDelimiter;
  record.fields = SplitLine(line, delimiter_, qualifier_, Unclosed::OpensNone, false).fields;
}

bool DelimitedReader::Next(DelimitedRecord &record) {
  std::vector<Line> lines;
  record.undecodable.clear();
  if (!ReadRecord(record, lines)) return false;
  // Each run of bytes read as replacement characters stands in the field
  // that holds as many of them, in their order.
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (UndecodableBytes &bytes : lines[k].undecodable) {
      bytes.line = record.first + qint64(k);
      record.undecodable.push_back(std::move(bytes));
    }
  std::size_t next = 0;
  int left = next < record.undecodable.size() ? record.undecodable[next].chars : 0;
  for (qsizetype f = 0; f < record.fields.size() && next < record.undecodable.size(); ++f)
    for (const QChar c : record.fields[f]) {
      if (c != QChar(QChar::ReplacementCharacter)) continue;
      if (record.undecodable[next].field < 0) record.undecodable[next].field = int(f);
      if (--left > 0) continue;
      if (++next == record.undecodable.size()) break;
      left = record.undecodable[next].chars;
    }
  return true;
}

bool DelimitedReader::ReadRecord(DelimitedRecord &record, std::vector<Line> &lines) {
  lines.emplace_back();
  if (!NextLine(lines.back())) return false;
  const QString line = lines.front().text;
  const bool cut = lines.front().cut;
  record.first = record.last = next_++;
  record.strayQualifier = record.brokenField = record.quotedDelimiter = -1;
  record.fieldsHad = record.fieldsWanted = 0;
  const qsizetype open = OpenQualifierFrom(line, 0, delimiter_, qualifier_);
  // A line cut short lost its field's closing qualifier with its rest: the
  // field runs to what was kept, longer than any value is.
  if (cut) {
    record.fields = SplitDelimited(line, delimiter_, qualifier_, Unclosed::RunsToEnd);
    Count(line, record);
    return true;
  }
  if (open < 0) {
    record.fields = SplitDelimited(line, delimiter_, qualifier_);
    Count(line, record);
    return true;
  }
  if (breaks_.longestField > 0) {
    // The lines up to the field's closing qualifier, read no further than
    // its value could still be short enough: the raw text of a value holds
    // at most its qualifiers and each of its characters twice.
    const qsizetype bound = 2 * (qsizetype(breaks_.longestField) + qualifier_.size());
    qsizetype raw = line.size() - open;
    std::vector<Line> taken;
    QString text = line;
    bool closed = false;
    while (raw <= bound) {
      Line more;
      if (!NextLine(more)) break;
      text += u'\n' + more.text;
      const qsizetype reopened = GoesOnQualifier(more.text, delimiter_, qualifier_);
      const qsizetype size = more.text.size();
      const bool moreCut = more.cut;
      taken.push_back(std::move(more));
      if (moreCut) break;  // no value runs over a line cut short
      if (reopened == kStillOpen) {
        raw += 1 + size;
      } else if (reopened < 0) {
        closed = true;
        break;
      } else {
        raw = size - reopened;
      }
    }
    if (closed) {
      QStringList fields = SplitDelimited(text, delimiter_, qualifier_);
      // Plainly one record: no more fields than a record has, nor a value
      // over a break longer than any field takes.
      const int wanted = count_.firstLine ? wanted_ : count_.most;
      bool plain = (breaks_.mostFields <= 0 || fields.size() <= breaks_.mostFields) &&
                   (wanted <= 0 || Valued(fields) <= wanted);
      for (const QString &f : fields)
        if (f.contains(u'\n') && f.size() > breaks_.longestField) plain = false;
      if (plain) {
        record.fields = std::move(fields);
        record.last = record.first + qint64(taken.size());
        // The field that runs over the break is the one its first line
        // leaves open.
        record.brokenField = int(SplitDelimited(line.left(open), delimiter_, qualifier_).size()) - 1;
        next_ = record.last + 1;
        if (count_.firstLine && record.first == count_.titleLine) wanted_ = int(record.fields.size());
        for (Line &l : taken) lines.push_back(std::move(l));
        return true;
      }
    }
    ahead_.insert(ahead_.begin(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
  }
  record.fields = SplitDelimited(line, delimiter_, qualifier_, Unclosed::OpensNone, &record.strayQualifier);
  if (count_.firstLine && record.first == count_.titleLine) wanted_ = int(record.fields.size());
  return true;
}

QStringList SplitQuotePairs(const QString &line, int maxFields) {
  std::vector<bool> protectedComma(line.size(), false);
  qsizetype from = 0;
  while (true) {
    const qsizetype q1 = line.indexOf(QLatin1Char('"'), from);
    if (q1 < 0) break;
    const qsizetype q2 = line.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0) break;
    for (qsizetype i = q1 + 1; i < q2; ++i) protectedComma[i] = true;
    from = q2 + 1;
  }
  QStringList fields;
  QString field;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == QLatin1Char(',') && !protectedComma[i]) {
      fields << field;
      field.clear();
      if (fields.size() == maxFields) break;
    } else {
      field += line[i];
    }
  }
  if (fields.size() < maxFields) fields << field;
  for (QString &f : fields) {
    f = f.trimmed();
    // A value its quotes enclose reads a doubled quote inside it as one
    // quote, and any other quote inside it as a character of the value
    // ("Apt "5" Rear"), as a spreadsheet program does; a quote in a value
    // no quotes enclose goes.
    if (f.size() >= 2 && f.front() == u'"' && f.back() == u'"') {
      const QStringView inner = QStringView(f).mid(1, f.size() - 2);
      QString value;
      value.reserve(inner.size());
      for (qsizetype i = 0; i < inner.size(); ++i) {
        value += inner[i];
        if (inner[i] == u'"' && i + 1 < inner.size() && inner[i + 1] == u'"') ++i;
      }
      f = std::move(value);
    } else {
      f.remove(QLatin1Char('"'));
    }
  }
  return fields;
}


namespace {

// Whether the quotes of a line, paired in their order, leave the last open
// at the start of a field (after a comma or the line's start, blanks
// aside): a field that goes on over the line break. A quote inside a value
// (12"X, an apostrophe kept as a double quote) opens none.
bool OpensFieldOverBreak(QStringView line) {
  if (line.count(u'"') % 2 == 0) return false;
  qsizetype before = line.lastIndexOf(u'"') - 1;
  while (before >= 0 && line[before] == u' ') --before;
  return before < 0 || line[before] == u',';
}

// Where a line that goes on an open field closes it: just past the first
// quote before a comma or the line's end (blanks aside); -1: it does not.
qsizetype ClosesField(QStringView line) {
  for (qsizetype j = line.indexOf(u'"'); j >= 0; j = line.indexOf(u'"', j + 1)) {
    qsizetype after = j + 1;
    while (after < line.size() && line[after] == u' ') ++after;
    if (after == line.size() || line[after] == u',') return j + 1;
  }
  return -1;
}

}  // namespace

void EachQuotePairRecord(const QString &text, const LineBreaks &breaks,
                         const std::function<void(const QString &record, qint64 line)> &take) {
  std::vector<QStringView> lines;
  for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(QStringView(text).mid(start, i - start));
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A break at the very end opens no further record.
  if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
  // The file's count of fields: the count most of its records' lines whose
  // quotes pair up have, the larger where two counts tie (a line that opens
  // or closes a value over a break is part of a record; the first line
  // holds the column titles). Lines are joined only into a record of that
  // count.
  qsizetype fileFields = 0;
  {
    std::map<qsizetype, int> counts;
    for (size_t i = 1; i < lines.size(); ++i)
      if (!lines[i].isEmpty() && lines[i].count(u'"') % 2 == 0)
        ++counts[SplitQuotePairs(lines[i].toString(), std::numeric_limits<int>::max()).size()];
    int most = 0;
    for (const auto &[n, seen] : counts)
      if (seen >= most) {
        most = seen;
        fileFields = n;
      }
  }
  // The lines up to the field's close are read no further than its value
  // could still be short enough.
  const qsizetype bound = qsizetype(breaks.longestField) + 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const qint64 first = qint64(i);
    QString record = lines[i].toString();
    if (breaks.longestField > 0 && OpensFieldOverBreak(lines[i])) {
      qsizetype raw = lines[i].size() - lines[i].lastIndexOf(u'"');
      size_t j = i + 1;
      bool closed = false;
      for (; j < lines.size() && raw <= bound; ++j) {
        const qsizetype at = ClosesField(lines[j]);
        if (at < 0) {
          raw += 1 + lines[j].size();
        } else if (OpensFieldOverBreak(lines[j].mid(at))) {
          raw = lines[j].size() - lines[j].lastIndexOf(u'"');
        } else {
          closed = true;
          break;
        }
      }
      if (closed) {
        QString joined = record;
        for (size_t k = i + 1; k <= j; ++k) {
          joined += u'\n';
          joined += lines[k];
        }
        // Plainly one value: no value over a break longer than any field
        // takes, a record of the file's count of fields and no more than a
        // record has.
        const QStringList fields = SplitQuotePairs(joined, std::numeric_limits<int>::max());
        bool plain = (breaks.mostFields <= 0 || fields.size() <= breaks.mostFields) &&
                     (fileFields == 0 || fields.size() == fileFields);
        for (const QString &f : fields)
          if (f.contains(u'\n') && f.size() > breaks.longestField) plain = false;
        if (plain) {
          record = std::move(joined);
          i = j;
        }
      }
    }
    take(record, first);
  }
}

}  // namespace sheet
