#include "platform/sheet/xlsnumbers.h"

#include <QFile>
#include <cstring>
#include <vector>

#include "platform/sheet/formularesults.h"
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

 private:
  const QByteArray &s_;
  qsizetype at_;
};

enum : quint16 {
  kFormula = 0x0006,
  kString = 0x0207,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kXf = 0x00E0,
  kNumber = 0x0203,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

// A string of a BIFF8 record at `at` whose count of characters takes
// `countBytes` (1 or 2), followed by its flags; a BIFF5 string is its count
// and its bytes. Empty when it runs past the record.
QString RecordString(const Record &r, int at, int countBytes, bool biff8) {
  if (at + countBytes > r.size) return {};
  const int count = countBytes == 2 ? U16(r.data + at) : quint8(r.data[at]);
  at += countBytes;
  if (!biff8) return at + count <= r.size ? QString::fromLatin1(r.data + at, count) : QString();
  if (at + 1 > r.size) return {};
  const quint8 flags = quint8(r.data[at++]);
  if (flags & 0x08) at += 2;  // rich text runs: their count
  if (flags & 0x04) at += 4;  // phonetic text: its size
  if (flags & 0x01) {
    if (at + 2 * count > r.size) return {};
    QString out;
    for (int i = 0; i < count; ++i) out += QChar(U16(r.data + at + 2 * i));
    return out;
  }
  return at + count <= r.size ? QString::fromLatin1(r.data + at, count) : QString();
}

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

}  // namespace

QByteArray WorkbookStream(const QByteArray &file) { return Compound(file).Workbook(); }

bool XlsNumbers::Read(const QString &path, const QString &sheetName, int rows, int columns) {
  cells_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray stream = WorkbookStream(file.readAll());
  if (stream.isEmpty()) return false;

  // The workbook's globals: its formats, cell formats, date system and sheets.
  CellFormats formats;
  bool biff8 = true, date1904 = false;
  qint64 sheetAt = -1;
  Records globals(stream, 0);
  Record r;
  if (!globals.Next(r) || r.type != kBof || r.size < 2) return false;
  biff8 = U16(r.data) >= 0x0600;
  while (globals.Next(r) && r.type != kEof) {
    if (r.type == kFormat && r.size >= 3) {
      formats.AddNumberFormat(U16(r.data), RecordString(r, 2, biff8 ? 2 : 1, biff8));
    } else if (r.type == kXf && r.size >= 4) {
      formats.AddCellFormat(U16(r.data + 2));
    } else if (r.type == kDateMode && r.size >= 2) {
      date1904 = U16(r.data) != 0;
    } else if (r.type == kBoundSheet && r.size >= 8 && sheetAt < 0) {
      if (SheetNamed(RecordString(r, 6, 1, biff8), sheetName)) sheetAt = U32(r.data);
    }
  }
  if (sheetAt < 0 || sheetAt >= stream.size()) return false;

  const auto keep = [&](int row, int col, quint16 xf, double value) {
    if (row >= rows || col >= columns) return;
    XlsNumberCell cell{XlsNumberCell::Kind::Number, value, formats.CodeOf(xf), {}};
    if (date1904 && IsDateFormat(cell.code)) cell.value += 1462;
    cells_.insert((quint64(row) << 16) | quint64(col), cell);
  };
  constexpr quint64 kNone = ~quint64(0);
  const auto keepShown = [&](int row, int col, XlsNumberCell::Kind kind, const QString &text) {
    if (row >= rows || col >= columns) return kNone;
    const quint64 key = (quint64(row) << 16) | quint64(col);
    cells_.insert(key, XlsNumberCell{kind, 0, {}, text});
    return key;
  };
  // A formula whose result is a text: the STRING record after it holds it.
  quint64 textResult = kNone;
  // The formulas whose result is an empty text; where one of them cannot
  // have worked out to it, the writer stored no results at all, and none of
  // them holds one.
  std::vector<quint64> emptyTexts;
  bool writerWorksNoResults = false;
  Records sheet(stream, qsizetype(sheetAt));
  if (!sheet.Next(r) || r.type != kBof) return false;
  // Charts and other parts nested in the sheet have their own BOF and EOF.
  for (int depth = 1; depth > 0 && sheet.Next(r);) {
    if (r.type == kBof) ++depth;
    if (r.type == kEof) --depth;
    if (depth != 1) continue;
    if (r.type == kString && textResult != kNone) {
      cells_[textResult].text = RecordString(r, 0, 2, biff8);
      textResult = kNone;
      continue;
    }
    if (r.type == kFormula && r.size >= 14 && U16(r.data + 12) == 0xFFFF) {
      // A result that is no number: a text (in the STRING record that
      // follows), a mark, an error, or an empty text, which a formula that
      // can only give a number or a text constant cannot have: its writer
      // left no result.
      const int row = U16(r.data), col = U16(r.data + 2);
      using Kind = XlsNumberCell::Kind;
      const quint8 type = quint8(r.data[6]), value = quint8(r.data[8]);
      textResult = kNone;
      if (type == 0) {
        textResult = keepShown(row, col, Kind::Text, {});
      } else if (type == 1) {
        keepShown(row, col, Kind::Text, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
      } else if (type == 2) {
        keepShown(row, col, Kind::Text, ErrorText(value));
      } else {
        const int tokens = r.size >= 22 ? U16(r.data + 20) : -1;
        const bool neverEmpty =
            tokens >= 0 && 22 + tokens <= r.size && NeverEmptyText(QByteArrayView(r.data + 22, tokens), biff8);
        if (const quint64 key = keepShown(row, col, neverEmpty ? Kind::NoResult : Kind::Text, {}); key != kNone)
          emptyTexts.push_back(key);
        writerWorksNoResults = writerWorksNoResults || neverEmpty;
      }
    } else if ((r.type == kNumber || r.type == kFormula) && r.size >= 14) {
      keep(U16(r.data), U16(r.data + 2), U16(r.data + 4), F64(r.data + 6));
    } else if (r.type == kRk && r.size >= 10) {
      keep(U16(r.data), U16(r.data + 2), U16(r.data + 4), RkValue(U32(r.data + 6)));
    } else if (r.type == kMulRk && r.size >= 6) {
      const int row = U16(r.data), first = U16(r.data + 2);
      for (int i = 0; 4 + 6 * (i + 1) <= r.size - 2; ++i)
        keep(row, first + i, U16(r.data + 4 + 6 * i), RkValue(U32(r.data + 6 + 6 * i)));
    }
  }
  if (writerWorksNoResults)
    for (const quint64 key : emptyTexts) cells_[key].kind = XlsNumberCell::Kind::NoResult;
  return true;
}

const XlsNumberCell *XlsNumbers::At(int row, int column) const {
  const auto it = cells_.constFind((quint64(row) << 16) | quint64(column));
  return it == cells_.constEnd() ? nullptr : &it.value();
}

}  // namespace sheet
