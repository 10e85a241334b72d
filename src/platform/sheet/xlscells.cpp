#include "platform/sheet/xlscells.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/sheet/formularesults.h"
#include "platform/sheet/limits.h"
#include "platform/sheet/readers.h"

namespace sheet {

namespace {

// Little-endian reads; the caller has checked that the bytes are there.
quint16 U16(const char *p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }
quint32 U32(const char *p) { return quint32(U16(p)) | (quint32(U16(p + 2)) << 16); }
double F64(const char *p) {
  const quint64 bits = quint64(U32(p)) | (quint64(U32(p + 4)) << 32);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kLastSector = 0xFFFFFFFAu;  // numbers from here on mark no sector

// The compound file ("structured storage") around the workbook stream.
class Compound {
 public:
  explicit Compound(const QByteArray &f) : f_(f) {}

  QByteArray Workbook() {
    if (f_.size() < 512 || std::memcmp(f_.constData(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) return {};
    const char *h = f_.constData();
    const quint16 shift = U16(h + 0x1E), miniShift = U16(h + 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6) return {};
    shift_ = shift;
    size_ = qsizetype(1) << shift;
    if (!ReadFat()) return {};
    const QByteArray dir = Chain(U32(h + 0x30), -1);
    if (dir.size() < 128) return {};
    // The root entry (first) holds the mini stream of the small streams.
    const char *root = dir.constData();
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
      const char *e = dir.constData() + at;
      const quint16 nameBytes = U16(e + 0x40);
      if (e[0x42] != 2 || nameBytes < 2 || nameBytes > 64) continue;
      const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
      if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0 &&
          name.compare(QLatin1String("Book"), Qt::CaseInsensitive) != 0)
        continue;
      // Versions 3 files keep the size's high half unset; it is read low only.
      const qint64 size = U32(e + 0x78);
      if (size > f_.size()) return {};
      const quint32 start = U32(e + 0x74);
      if (size >= qint64(U32(h + 0x38))) return Chain(start, size);
      return MiniChain(start, size, Chain(U32(root + 0x74), U32(root + 0x78)), Chain(U32(h + 0x3C), -1));
    }
    return {};
  }

 private:
  // The sector table: its sectors are listed in the header and in the
  // chain of further list sectors.
  bool ReadFat() {
    const char *h = f_.constData();
    std::vector<quint32> listed;
    for (int i = 0; i < 109; ++i) listed.push_back(U32(h + 0x4C + 4 * i));
    quint32 next = U32(h + 0x44);
    const qsizetype perSector = size_ / 4 - 1;
    for (quint32 n = U32(h + 0x48); n > 0 && next < kLastSector; --n) {
      const qint64 at = (qint64(next) + 1) << shift_;
      if (at + size_ > f_.size() || qint64(listed.size()) > f_.size() / 4) return false;
      for (qsizetype i = 0; i < perSector; ++i) listed.push_back(U32(f_.constData() + at + 4 * i));
      next = U32(f_.constData() + at + 4 * perSector);
    }
    const quint32 fatSectors = U32(h + 0x2C);
    for (quint32 i = 0; i < fatSectors && i < listed.size(); ++i) {
      const quint32 s = listed[i];
      if (s >= kLastSector) continue;
      const qint64 at = (qint64(s) + 1) << shift_;
      if (at + size_ > f_.size()) return false;
      for (qsizetype j = 0; j < size_ / 4; ++j) fat_.push_back(U32(f_.constData() + at + 4 * j));
    }
    return !fat_.empty();
  }

  // The bytes of the chain from `start`: `size` of them, or the whole chain
  // for -1; empty when the chain is broken or short.
  QByteArray Chain(quint32 start, qint64 size) const {
    QByteArray out;
    size_t steps = 0;
    for (quint32 s = start; s != kEndOfChain && (size < 0 || out.size() < size);) {
      if (s >= fat_.size() || ++steps > fat_.size()) return {};
      const qint64 at = (qint64(s) + 1) << shift_;
      if (at >= f_.size()) return {};
      out.append(f_.constData() + at, qsizetype(qMin<qint64>(size_, f_.size() - at)));
      s = fat_[s];
    }
    if (size >= 0) {
      if (out.size() < size) return {};
      out.truncate(qsizetype(size));
    }
    return out;
  }

  // A small stream: 64-byte sectors of the mini stream, chained by the
  // mini sector table.
  static QByteArray MiniChain(quint32 start, qint64 size, const QByteArray &mini, const QByteArray &table) {
    QByteArray out;
    const qsizetype entries = table.size() / 4;
    qsizetype steps = 0;
    for (quint32 s = start; s != kEndOfChain && out.size() < size;) {
      if (qsizetype(s) >= entries || ++steps > entries) return {};
      const qint64 at = qint64(s) * 64;
      if (at + 64 > mini.size()) return {};
      out.append(mini.constData() + at, 64);
      s = U32(table.constData() + 4 * qsizetype(s));
    }
    if (out.size() < size) return {};
    out.truncate(qsizetype(size));
    return out;
  }

  const QByteArray &f_;
  quint16 shift_ = 9;
  qsizetype size_ = 512;
  std::vector<quint32> fat_;
};

// One record of the stream.
struct Record {
  quint16 type = 0;
  const char *data = nullptr;
  quint16 size = 0;
};

// Walks the records from an offset; false at the stream's end or at a
// record that runs past it.
class Records {
 public:
  Records(const QByteArray &s, qsizetype from) : s_(s), at_(from) {}
  bool Next(Record &r) {
    if (at_ < 0 || at_ + 4 > s_.size()) return false;
    r.type = U16(s_.constData() + at_);
    r.size = U16(s_.constData() + at_ + 2);
    if (at_ + 4 + r.size > s_.size()) return false;
    r.data = s_.constData() + at_ + 4;
    at_ += 4 + r.size;
    return true;
  }
  // The type of the record that comes next (0 at the stream's end).
  quint16 NextType() const { return at_ >= 0 && at_ + 2 <= s_.size() ? U16(s_.constData() + at_) : 0; }

 private:
  const QByteArray &s_;
  qsizetype at_;
};


enum : quint16 {
  kFormula = 0x0006,
  kString = 0x0207,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kMergedCells = 0x00E5,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

// A string of a BIFF8 record at `at` whose count of characters takes
// `countBytes` (1 or 2), followed by its flags; a BIFF5 string is its count
// and its bytes. Unset when it runs past the record.
std::optional<QString> RecordString(const Record &r, int at, int countBytes, bool biff8) {
  if (at + countBytes > r.size) return std::nullopt;
  const int count = countBytes == 2 ? U16(r.data + at) : quint8(r.data[at]);
  at += countBytes;
  if (!biff8) {
    if (at + count > r.size) return std::nullopt;
    return QString::fromLatin1(r.data + at, count);
  }
  if (at + 1 > r.size) return std::nullopt;
  const quint8 flags = quint8(r.data[at++]);
  if (flags & 0x08) at += 2;  // rich text runs: their count
  if (flags & 0x04) at += 4;  // phonetic text: its size
  if (flags & 0x01) {
    if (at + 2 * count > r.size) return std::nullopt;
    QString out;
    for (int i = 0; i < count; ++i) out += QChar(U16(r.data + at + 2 * i));
    return out;
  }
  if (at + count > r.size) return std::nullopt;
  return QString::fromLatin1(r.data + at, count);
}

// The shared strings: the SST record's texts, which run on into the
// CONTINUE records after it; a text's characters that cross into the next
// record begin it with their flags again.
class SharedTexts {
 public:
  void Read(const Record &sst, Records &records) {
    pieces_.push_back({sst.data, sst.size});
    Record r;
    while (records.NextType() == kContinue && records.Next(r)) pieces_.push_back({r.data, r.size});
    if (!Skip(8)) return;
    const quint32 unique = U32(sst.data + 4);
    for (quint32 i = 0; i < unique; ++i) {
      std::optional<QString> text = Text();
      if (!text) return;
      CapCell(*text);
      texts_.push_back(std::move(*text));
    }
  }
  const QString *At(quint32 index) const { return index < texts_.size() ? &texts_[index] : nullptr; }

 private:
  struct Piece {
    const char *data;
    int size;
  };
  bool Ensure() {
    while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size) {
      ++piece_;
      at_ = 0;
    }
    return piece_ < pieces_.size();
  }
  bool Byte(quint8 &b) {
    if (!Ensure()) return false;
    b = quint8(pieces_[piece_].data[at_++]);
    return true;
  }
  bool Word(quint16 &w) {
    quint8 lo = 0, hi = 0;
    if (!Byte(lo) || !Byte(hi)) return false;
    w = quint16(lo | (hi << 8));
    return true;
  }
  bool Skip(qint64 n) {
    for (; n > 0; --n) {
      quint8 b;
      if (!Byte(b)) return false;
    }
    return true;
  }
  std::optional<QString> Text() {
    quint16 count = 0, runs = 0;
    quint8 flags = 0;
    if (!Word(count) || !Byte(flags)) return std::nullopt;
    quint32 phonetic = 0;
    if (flags & 0x08 && !Word(runs)) return std::nullopt;
    if (flags & 0x04) {
      quint16 lo = 0, hi = 0;
      if (!Word(lo) || !Word(hi)) return std::nullopt;
      phonetic = quint32(lo) | (quint32(hi) << 16);
    }
    bool wide = flags & 0x01;
    QString out;
    for (int i = 0; i < count; ++i) {
      if (at_ >= pieces_[piece_].size) {
        // The characters go on in the next record, after their flags.
        if (piece_ + 1 >= pieces_.size()) return std::nullopt;
        ++piece_;
        at_ = 0;
        quint8 again = 0;
        if (!Byte(again)) return std::nullopt;
        wide = again & 0x01;
      }
      if (wide) {
        quint16 c = 0;
        if (!Word(c)) return std::nullopt;
        out += QChar(c);
      } else {
        quint8 c = 0;
        if (!Byte(c)) return std::nullopt;
        out += QChar(c);
      }
    }
    if (!Skip(qint64(runs) * 4) || !Skip(phonetic)) return std::nullopt;
    return out;
  }

  std::vector<Piece> pieces_;
  std::size_t piece_ = 0;
  int at_ = 0;
  std::vector<QString> texts_;
};

// The value of an RK number: a whole number or the high half of a double,
// either perhaps a hundredth of what it says.
double RkValue(quint32 rk) {
  double value;
  if (rk & 0x02) {
    value = double(qint32(rk) >> 2);
  } else {
    const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 0x01 ? value / 100 : value;
}

// The text an error result shows, by its code.
QString ErrorText(quint8 code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
  }
  return QStringLiteral("#N/A");
}

QString MarkText(quint8 value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

}  // namespace

QByteArray WorkbookStream(const QByteArray &file) { return Compound(file).Workbook(); }

XlsCells::Outcome XlsCells::Read(const QString &path, const QString &sheetName, int rows, int columns) {
  cells_.clear();
  merged_.clear();
  rows_ = columns_ = 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Outcome::NotRead;
  const QByteArray stream = WorkbookStream(file.readAll());
  if (stream.isEmpty()) return Outcome::NotRead;

  // The workbook's globals: its formats, cell formats, date system, shared
  // texts and sheets.
  CellFormats formats;
  SharedTexts shared;
  bool date1904 = false;
  qint64 sheetAt = -1;
  Records globals(stream, 0);
  Record r;
  if (!globals.Next(r) || r.type != kBof || r.size < 2) return Outcome::NotRead;
  const bool biff8 = biff8_ = U16(r.data) >= 0x0600;
  bool ended = false;
  while (globals.Next(r)) {
    if (r.type == kEof) {
      ended = true;
      break;
    }
    // A workbook protected by a password holds its records encrypted.
    if (r.type == kFilePass) return Outcome::NotRead;
    if (r.type == kFormat && r.size >= 3) {
      formats.AddNumberFormat(U16(r.data), RecordString(r, 2, biff8 ? 2 : 1, biff8).value_or(QString()));
    } else if (r.type == kXf && r.size >= 4) {
      formats.AddCellFormat(U16(r.data + 2));
    } else if (r.type == kDateMode && r.size >= 2) {
      date1904 = U16(r.data) != 0;
    } else if (r.type == kSst && r.size >= 8 && biff8) {
      shared.Read(r, globals);
    } else if (r.type == kBoundSheet && r.size >= 8 && sheetAt < 0) {
      if (SheetNamed(RecordString(r, 6, 1, biff8).value_or(QString()), sheetName)) sheetAt = U32(r.data);
    }
  }
  if (!ended) return Outcome::NotRead;
  if (sheetAt < 0) return Outcome::NoSheet;
  if (sheetAt >= stream.size()) return Outcome::NotRead;

  using Kind = XlsCell::Kind;
  constexpr quint64 kNone = ~quint64(0);
  const auto put = [&](int row, int col, XlsCell cell) {
    if (row >= rows || col >= columns) return kNone;
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, col + 1);
    const quint64 key = (quint64(row) << 16) | quint64(col);
    CapCell(cell.text);
    cells_.insert(key, std::move(cell));
    return key;
  };
  const auto number = [&](int row, int col, quint16 xf, double value) {
    XlsCell cell{Kind::Number, value, formats.CodeOf(xf), {}};
    if (date1904 && IsDateFormat(cell.code)) cell.value += 1462;
    put(row, col, cell);
  };
  const auto shown = [&](int row, int col, Kind kind, const QString &text) {
    return put(row, col, XlsCell{kind, 0, {}, text});
  };
  const auto label = [&](int row, int col, const std::optional<QString> &text, const char *why) {
    if (!text) return shown(row, col, Kind::Unreadable, QString::fromLatin1(why));
    XlsCell cell{Kind::Text, 0, {}, *text};
    cell.label = true;
    return put(row, col, cell);
  };
  // A formula whose result is a text: the STRING record after it holds it.
  quint64 textResult = kNone;
  // Its worked-out result, for a text the file holds empty.
  std::optional<QString> textWorked;
  // The formulas whose result is an empty text; where one of them cannot
  // have worked out to it, the writer stored no results at all, and none of
  // them holds one.
  std::vector<quint64> emptyTexts;
  bool writerWorksNoResults = false;
  Records sheet(stream, qsizetype(sheetAt));
  if (!sheet.Next(r) || r.type != kBof) return Outcome::NotRead;
  // Charts and other parts nested in the sheet have their own BOF and EOF.
  for (int depth = 1; depth > 0;) {
    if (!sheet.Next(r)) return Outcome::NotRead;
    if (r.type == kBof) ++depth;
    if (r.type == kEof) --depth;
    if (depth != 1) continue;
    if (r.type == kString) {
      if (textResult != kNone) {
        XlsCell &cell = cells_[textResult];
        const std::optional<QString> text = RecordString(r, 0, 2, biff8);
        if (!text) cell = XlsCell{Kind::Unreadable, 0, {}, QStringLiteral("holds a formula result this program cannot read")};
        else cell.text = text->isEmpty() && textWorked ? *textWorked : *text;
        CapCell(cell.text);
      }
      textResult = kNone;
      continue;
    }
    const bool cellRecord = r.type == kFormula || r.type == kNumber || r.type == kRk || r.type == kMulRk ||
                            r.type == kLabel || r.type == kLabelSst || r.type == kRString || r.type == kBoolErr;
    if (!cellRecord) {
      if (r.type == kMergedCells && r.size >= 2) {
        const int count = U16(r.data);
        for (int i = 0; i < count && 2 + 8 * (i + 1) <= r.size; ++i) {
          const char *m = r.data + 2 + 8 * i;
          const Range range{U16(m), U16(m + 2), U16(m + 4), U16(m + 6)};
          if (range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn) merged_.push_back(range);
        }
      }
      continue;
    }
    // A shared formula's or an array's record may come between a formula
    // and its text; any cell after it has none.
    textResult = kNone;
    // A cell record too short to say which cell it is: the sheet cannot be
    // read.
    if (r.size < 6) return Outcome::NotRead;
    const int row = U16(r.data), col = U16(r.data + 2);
    const quint16 xf = U16(r.data + 4);
    switch (r.type) {
      case kNumber:
        if (r.size < 14) shown(row, col, Kind::Unreadable, QStringLiteral("holds a number this program cannot read"));
        else number(row, col, xf, F64(r.data + 6));
        break;
      case kRk:
        if (r.size < 10) shown(row, col, Kind::Unreadable, QStringLiteral("holds a number this program cannot read"));
        else number(row, col, xf, RkValue(U32(r.data + 6)));
        break;
      case kMulRk:
        for (int i = 0; 4 + 6 * (i + 1) <= r.size - 2; ++i)
          number(row, col + i, U16(r.data + 4 + 6 * i), RkValue(U32(r.data + 6 + 6 * i)));
        break;
      case kLabel:
      case kRString:
        label(row, col, RecordString(r, 6, 2, biff8), "holds a text this program cannot read");
        break;
      case kLabelSst: {
        const QString *text = r.size >= 10 ? shared.At(U32(r.data + 6)) : nullptr;
        if (!text) shown(row, col, Kind::Unreadable, QStringLiteral("names a shared text the workbook does not hold"));
        else label(row, col, *text, "");
        break;
      }
      case kBoolErr:
        if (r.size < 8) shown(row, col, Kind::Unreadable, QStringLiteral("holds a mark this program cannot read"));
        else shown(row, col, Kind::Text, r.data[7] ? ErrorText(quint8(r.data[6])) : MarkText(quint8(r.data[6])));
        break;
      case kFormula: {
        if (r.size < 14) {
          shown(row, col, Kind::Unreadable, QStringLiteral("holds a formula this program cannot read"));
          break;
        }
        const int tokens = r.size >= 22 ? U16(r.data + 20) : -1;
        const FormulaShape formula = tokens >= 0 && 22 + tokens <= r.size
                                         ? JudgeFormula(QByteArrayView(r.data + 22, tokens), biff8)
                                         : FormulaShape{};
        if (U16(r.data + 12) != 0xFFFF) {
          // A number result: one a text formula cannot have worked out,
          // unless it is worked out here.
          if (formula.known && formula.text) {
            if (formula.value) shown(row, col, Kind::Text, *formula.value);
            else shown(row, col, Kind::WrongResult, {});
          } else {
            number(row, col, xf, F64(r.data + 6));
          }
          break;
        }
        // A result that is no number: a text (in the STRING record that
        // follows), a mark, an error, or an empty text, which a formula
        // that can only give a number or a text that is not empty cannot
        // have: its writer left no result.
        const quint8 type = quint8(r.data[6]), value = quint8(r.data[8]);
        if (type == 0) {
          textResult = shown(row, col, Kind::Text, {});
          textWorked = formula.value;
        } else if (type == 1) {
          shown(row, col, Kind::Text, MarkText(value));
        } else if (type == 2) {
          shown(row, col, Kind::Text, ErrorText(value));
        } else if (formula.value) {
          shown(row, col, Kind::Text, *formula.value);
        } else {
          const bool neverEmpty = formula.known && formula.neverEmpty;
          if (const quint64 key = shown(row, col, neverEmpty ? Kind::NoResult : Kind::Text, {}); key != kNone)
            emptyTexts.push_back(key);
          writerWorksNoResults = writerWorksNoResults || neverEmpty;
        }
        break;
      }
    }
  }
  if (writerWorksNoResults)
    for (const quint64 key : emptyTexts) cells_[key].kind = Kind::NoResult;
  return Outcome::Read;
}

const XlsCell *XlsCells::At(int row, int column) const {
  const auto it = cells_.constFind((quint64(row) << 16) | quint64(column));
  return it == cells_.constEnd() ? nullptr : &it.value();
}

bool XlsCells::Covered(int row, int column) const {
  for (const Range &m : merged_)
    if (row >= m.firstRow && row <= m.lastRow && column >= m.firstColumn && column <= m.lastColumn)
      return row != m.firstRow || column != m.firstColumn;
  return false;
}

}  // namespace sheet
