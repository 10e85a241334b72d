#include "platform/sheet/xlscells.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/sheet/formulabook.h"
#include "platform/sheet/formulatree.h"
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
  kMulBlank = 0x00BE,
  kDimensions = 0x0200,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kRow = 0x0208,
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

QString MarkText(quint8 value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

enum : quint16 { kName = 0x0018, kExternName = 0x0023, kExternSheet = 0x0017, kSupBook = 0x01AE, kShrFmla = 0x04BC };

// The records of the workbook's globals this reader takes.
struct Globals {
  CellFormats formats;
  SharedTexts shared;
  bool date1904 = false, biff8 = true;
  // The sheets in their order: name and where its records begin.
  std::vector<std::pair<QString, qint64>> sheets;
  // The EXTERNSHEET entries (BIFF8): their SUPBOOK and first and last sheet.
  struct Extern {
    int book, first, last;
  };
  std::vector<Extern> externs;
  // The SUPBOOKs: whether one is this workbook's own, and the names
  // (EXTERNNAME) after it.
  struct Book {
    bool own = false;
    QStringList names;
  };
  std::vector<Book> books;
  // The defined names (NAME), in their order.
  QStringList definedNames;

  // Reads them; false where the stream cannot be read (or is encrypted).
  bool Read(const QByteArray &stream) {
    Records records(stream, 0);
    Record r;
    if (!records.Next(r) || r.type != kBof || r.size < 2) return false;
    biff8 = U16(r.data) >= 0x0600;
    while (records.Next(r)) {
      if (r.type == kEof) return true;
      // A workbook protected by a password holds its records encrypted.
      if (r.type == kFilePass) return false;
      if (r.type == kFormat && r.size >= 3) {
        formats.AddNumberFormat(U16(r.data), RecordString(r, 2, biff8 ? 2 : 1, biff8).value_or(QString()));
      } else if (r.type == kXf && r.size >= 4) {
        formats.AddCellFormat(U16(r.data + 2));
      } else if (r.type == kDateMode && r.size >= 2) {
        date1904 = U16(r.data) != 0;
      } else if (r.type == kSst && r.size >= 8 && biff8) {
        shared.Read(r, records);
      } else if (r.type == kBoundSheet && r.size >= 8) {
        sheets.emplace_back(RecordString(r, 6, 1, biff8).value_or(QString()), U32(r.data));
      } else if (r.type == kSupBook && biff8 && r.size >= 4) {
        books.push_back({U16(r.data + 2) == 0x0401, {}});
      } else if (r.type == kExternName && biff8 && !books.empty() && r.size >= 7) {
        books.back().names << RecordString(r, 6, 1, biff8).value_or(QString());
      } else if (r.type == kName && biff8 && r.size >= 15) {
        // Its name's characters follow their flags at 14, as many as byte 3 says.
        const int count = quint8(r.data[3]);
        const bool wide = r.data[14] & 0x01;
        QString name;
        if (15 + count * (wide ? 2 : 1) <= r.size)
          for (int i = 0; i < count; ++i) name += wide ? QChar(U16(r.data + 15 + 2 * i)) : QChar(quint8(r.data[15 + i]));
        definedNames << name;
      } else if (r.type == kExternSheet && biff8 && r.size >= 2) {
        const int count = U16(r.data);
        for (int i = 0; i < count && 2 + 6 * (i + 1) <= r.size; ++i)
          externs.push_back({U16(r.data + 2 + 6 * i), U16(r.data + 4 + 6 * i), U16(r.data + 6 + 6 * i)});
      }
    }
    return false;
  }

  // The names by which a formula's tokens point at sheets, functions and
  // shared formulas.
  XlsTokenNames Names(std::function<QByteArray(int, int)> sharedTokens) const {
    XlsTokenNames n;
    n.sheetOf = [this](int entry) {
      if (entry < 0 || std::size_t(entry) >= externs.size()) return -1;
      const Extern &e = externs[std::size_t(entry)];
      const bool own = e.book >= 0 && std::size_t(e.book) < books.size() && books[std::size_t(e.book)].own;
      return own && e.first == e.last ? e.first : -1;
    };
    n.functionName = [this](int entry, int name) {
      if (entry < 0 || std::size_t(entry) >= externs.size()) return QString();
      const int book = externs[std::size_t(entry)].book;
      if (book < 0 || std::size_t(book) >= books.size()) return QString();
      return books[std::size_t(book)].names.value(name - 1);
    };
    n.definedName = [this](int index) { return definedNames.value(index - 1); };
    n.sharedTokens = std::move(sharedTokens);
    return n;
  }
};

// What a formula record holds: its tokens and the result stored beside it.
struct FormulaRecord {
  int row, col;
  quint16 xf;
  QByteArray tokens;
  enum Result { Number, Text, Mark, Error, EmptyText, Unreadable } result;
  double value;  // Number's, Mark's (1 or 0)
  quint8 code;   // Error's
};

// Walks the records of a sheet's cells, from its BOF to its EOF (nested
// parts skipped), handing each cell to the visitor: number(row, col, xf,
// value), text(row, col, text or none, why), shown(row, col, text) for a
// mark or an error, formula(record), formulaText(text or none) for the
// STRING record after a formula whose result is a text, shared(first
// row, first column, tokens), merged(range) and unreadable(row, col, why).
// False where the records cannot be read, or where the rows they hold end
// before the last row the sheet's DIMENSIONS record gives it (records lost
// to a damaged length).
template <typename Visitor>
bool WalkSheet(const QByteArray &stream, qint64 at, const Globals &g, Visitor &v) {
  if (at < 0 || at >= stream.size()) return false;
  const bool biff8 = g.biff8;
  Records sheet(stream, qsizetype(at));
  Record r;
  if (!sheet.Next(r) || r.type != kBof) return false;
  // A formula whose result is a text: the STRING record after it holds it.
  bool textResult = false;
  // One past the last row the sheet says it uses, and the last its row,
  // cell and empty formatted cell records reach.
  qint64 dimensionRows = 0, reach = 0;
  // Charts and other parts nested in the sheet have their own BOF and EOF.
  for (int depth = 1; depth > 0;) {
    if (!sheet.Next(r)) return false;
    if (r.type == kBof) ++depth;
    if (r.type == kEof) --depth;
    if (depth != 1) continue;
    if (r.type == kDimensions) {
      if (r.size >= 14 && biff8) dimensionRows = U32(r.data + 4);
      else if (r.size >= 10 && !biff8) dimensionRows = U16(r.data + 2);
      continue;
    }
    if (r.type == kRow || r.type == kBlank || r.type == kMulBlank || r.type == kFormula || r.type == kNumber ||
        r.type == kRk || r.type == kMulRk || r.type == kLabel || r.type == kLabelSst || r.type == kRString ||
        r.type == kBoolErr)
      if (r.size >= 2) reach = std::max<qint64>(reach, qint64(U16(r.data)) + 1);
    if (r.type == kString) {
      if (textResult) v.formulaText(RecordString(r, 0, 2, biff8));
      textResult = false;
      continue;
    }
    if (r.type == kShrFmla && r.size >= 10) {
      const int length = U16(r.data + 8);
      if (10 + length <= r.size) v.shared(U16(r.data), quint8(r.data[4]), QByteArray(r.data + 10, length));
      continue;
    }
    const bool cellRecord = r.type == kFormula || r.type == kNumber || r.type == kRk || r.type == kMulRk ||
                            r.type == kLabel || r.type == kLabelSst || r.type == kRString || r.type == kBoolErr;
    if (!cellRecord) {
      if (r.type == kMergedCells && r.size >= 2) {
        const int count = U16(r.data);
        for (int i = 0; i < count && 2 + 8 * (i + 1) <= r.size; ++i) {
          const char *m = r.data + 2 + 8 * i;
          v.merged(U16(m), U16(m + 2), U16(m + 4), U16(m + 6));
        }
      }
      continue;
    }
    // An array's record may come between a formula and its text; any cell
    // after it has none.
    textResult = false;
    // A cell record too short to say which cell it is: the sheet cannot be
    // read.
    if (r.size < 6) return false;
    const int row = U16(r.data), col = U16(r.data + 2);
    const quint16 xf = U16(r.data + 4);
    switch (r.type) {
      case kNumber:
        if (r.size < 14) v.unreadable(row, col, "holds a number this program cannot read");
        else v.number(row, col, xf, F64(r.data + 6));
        break;
      case kRk:
        if (r.size < 10) v.unreadable(row, col, "holds a number this program cannot read");
        else v.number(row, col, xf, RkValue(U32(r.data + 6)));
        break;
      case kMulRk:
        for (int i = 0; 4 + 6 * (i + 1) <= r.size - 2; ++i)
          v.number(row, col + i, U16(r.data + 4 + 6 * i), RkValue(U32(r.data + 6 + 6 * i)));
        break;
      case kLabel:
      case kRString: v.text(row, col, RecordString(r, 6, 2, biff8), "holds a text this program cannot read"); break;
      case kLabelSst: {
        const QString *text = r.size >= 10 ? g.shared.At(U32(r.data + 6)) : nullptr;
        v.text(row, col, text ? std::optional<QString>(*text) : std::nullopt,
               "names a shared text the workbook does not hold");
        break;
      }
      case kBoolErr:
        if (r.size < 8) v.unreadable(row, col, "holds a mark this program cannot read");
        else v.boolErr(row, col, r.data[7] != 0, quint8(r.data[6]));
        break;
      case kFormula: {
        if (r.size < 14) {
          v.unreadable(row, col, "holds a formula this program cannot read");
          break;
        }
        FormulaRecord f{row, col, xf, {}, FormulaRecord::Number, F64(r.data + 6), 0};
        const int tokens = r.size >= 22 ? U16(r.data + 20) : -1;
        if (tokens >= 0 && 22 + tokens <= r.size) f.tokens = QByteArray(r.data + 22, tokens);
        if (U16(r.data + 12) == 0xFFFF) {
          // A result that is no number: a text (in the STRING record that
          // follows), a mark, an error, or an empty text.
          const quint8 type = quint8(r.data[6]), value = quint8(r.data[8]);
          f.result = type == 0   ? FormulaRecord::Text
                     : type == 1 ? FormulaRecord::Mark
                     : type == 2 ? FormulaRecord::Error
                                 : FormulaRecord::EmptyText;
          f.value = value ? 1 : 0;
          f.code = value;
          textResult = type == 0;
        }
        v.formula(f);
        break;
      }
    }
  }
  return reach >= dimensionRows;
}

QByteArray ReadStream(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return WorkbookStream(file.readAll());
}

}  // namespace

QByteArray WorkbookStream(const QByteArray &file) { return Compound(file).Workbook(); }

XlsCells::Outcome XlsCells::Read(const QString &path, const QString &sheetName, int rows, int columns) {
  cells_.clear();
  merged_.clear();
  rows_ = columns_ = 0;
  const QByteArray stream = ReadStream(path);
  if (stream.isEmpty()) return Outcome::NotRead;
  Globals g;
  if (!g.Read(stream)) return Outcome::NotRead;
  biff8_ = g.biff8;
  dateShift_ = g.date1904 ? k1904Days : 0;
  qint64 sheetAt = -1;
  for (const auto &[name, at] : g.sheets)
    if (SheetNamed(name, sheetName)) {
      sheetAt = at;
      break;
    }
  if (sheetAt < 0) return Outcome::NoSheet;

  using Kind = XlsCell::Kind;
  constexpr quint64 kNone = ~quint64(0);
  struct Visitor {
    XlsCells &self;
    const Globals &g;
    int rows, columns;
    // The formula whose text result the STRING record after it holds.
    quint64 textResult = kNone;

    quint64 put(int row, int col, XlsCell cell) {
      if (row >= rows || col >= columns) return kNone;
      self.rows_ = std::max(self.rows_, row + 1);
      self.columns_ = std::max(self.columns_, col + 1);
      const quint64 key = (quint64(row) << 16) | quint64(col);
      CapCell(cell.text);
      self.cells_.insert(key, std::move(cell));
      return key;
    }
    XlsCell numberCell(quint16 xf, double value) {
      return XlsCell{Kind::Number, value, g.formats.CodeOf(xf), {}};
    }
    void number(int row, int col, quint16 xf, double value) {
      textResult = kNone;
      put(row, col, numberCell(xf, value));
    }
    void text(int row, int col, const std::optional<QString> &text, const char *why) {
      textResult = kNone;
      if (!text) return unreadable(row, col, why);
      XlsCell cell{Kind::Text, 0, {}, *text};
      cell.label = true;
      put(row, col, cell);
    }
    void boolErr(int row, int col, bool error, quint8 code) {
      textResult = kNone;
      put(row, col, XlsCell{Kind::Text, 0, {}, error ? XlsErrorName(code) : MarkText(code)});
    }
    void unreadable(int row, int col, const char *why) {
      textResult = kNone;
      put(row, col, XlsCell{Kind::Unreadable, 0, {}, QString::fromLatin1(why)});
    }
    // A formula cell shows its stored result till the formulas are
    // settled (a result the file does not hold shows empty); a result
    // worked out shows under the cell's format as a stored one does.
    void formula(const FormulaRecord &f) {
      textResult = kNone;
      XlsCell cell{Kind::Text, 0, g.formats.CodeOf(f.xf), {}};
      if (f.result == FormulaRecord::Number) cell = numberCell(f.xf, f.value);
      else if (f.result == FormulaRecord::Mark) cell.text = MarkText(quint8(f.value));
      else if (f.result == FormulaRecord::Error) cell.text = XlsErrorName(f.code);
      cell.formula = true;
      const quint64 key = put(f.row, f.col, cell);
      if (f.result == FormulaRecord::Text) textResult = key;
    }
    void formulaText(const std::optional<QString> &text) {
      if (textResult == kNone) return;
      XlsCell &cell = self.cells_[textResult];
      if (!text) cell = XlsCell{Kind::Unreadable, 0, {}, QStringLiteral("holds a formula result this program cannot read")};
      else cell.text = *text;
      CapCell(cell.text);
      textResult = kNone;
    }
    void shared(int, int, const QByteArray &) {}
    void merged(int firstRow, int lastRow, int firstColumn, int lastColumn) {
      if (firstRow <= lastRow && firstColumn <= lastColumn)
        self.merged_.push_back({firstRow, lastRow, firstColumn, lastColumn});
    }
  } visitor{*this, g, rows, columns};
  return WalkSheet(stream, sheetAt, g, visitor) ? Outcome::Read : Outcome::NotRead;
}

bool XlsCells::ReadBook(const QString &path, FormulaBook &book) {
  const QByteArray stream = ReadStream(path);
  if (stream.isEmpty()) return false;
  Globals g;
  if (!g.Read(stream)) return false;
  if (g.date1904) book.CountDatesFrom(k1904Days);
  struct Visitor {
    FormulaBook &book;
    int sheet;
    std::vector<FormulaRecord> formulas;
    // The stored text result of the last formula, by its place in
    // `formulas`.
    int textResult = -1;
    std::vector<std::optional<QString>> texts;
    std::map<std::pair<int, int>, QByteArray> sharedTokens;

    void number(int row, int col, quint16, double value) {
      textResult = -1;
      book.Put(sheet, row, col, CellValue::Of(value));
    }
    void text(int row, int col, const std::optional<QString> &text, const char *) {
      textResult = -1;
      if (text) book.Put(sheet, row, col, CellValue::Of(*text));
    }
    void boolErr(int row, int col, bool error, quint8 code) {
      textResult = -1;
      book.Put(sheet, row, col, error ? CellValue::ErrorOf(XlsErrorName(code)) : CellValue::MarkOf(code != 0));
    }
    void unreadable(int, int, const char *) { textResult = -1; }
    void formula(const FormulaRecord &f) {
      formulas.push_back(f);
      texts.emplace_back();
      textResult = f.result == FormulaRecord::Text ? int(formulas.size()) - 1 : -1;
    }
    void formulaText(const std::optional<QString> &text) {
      if (textResult < 0) return;
      texts[std::size_t(textResult)] = text;
      if (!text) formulas[std::size_t(textResult)].result = FormulaRecord::Unreadable;
      textResult = -1;
    }
    void shared(int row, int col, const QByteArray &tokens) { sharedTokens[{row, col}] = tokens; }
    void merged(int, int, int, int) {}
  };
  for (const auto &[name, at] : g.sheets) {
    const int sheet = book.AddSheet(name);
    Visitor v{book, sheet, {}, -1, {}, {}};
    if (!WalkSheet(stream, at, g, v)) continue;
    // A shared formula's tokens follow the first formula that takes them:
    // the formulas are read once the sheet's records are all walked.
    const XlsTokenNames names = g.Names([&v](int row, int col) { return v.sharedTokens[{row, col}]; });
    for (std::size_t i = 0; i < v.formulas.size(); ++i) {
      const FormulaRecord &f = v.formulas[i];
      std::optional<CellValue> stored;
      switch (f.result) {
        case FormulaRecord::Number: stored = CellValue::Of(f.value); break;
        case FormulaRecord::Text: stored = CellValue::Of(v.texts[i].value_or(QString())); break;
        case FormulaRecord::EmptyText: stored = CellValue::Of(QString()); break;
        case FormulaRecord::Mark: stored = CellValue::MarkOf(f.value != 0); break;
        case FormulaRecord::Error: stored = CellValue::ErrorOf(XlsErrorName(f.code)); break;
        case FormulaRecord::Unreadable: break;
      }
      if (!book.PutFormula(sheet, f.row, f.col, ReadFormula(f.tokens, g.biff8, f.row, f.col, names), stored))
        return true;
    }
  }
  return true;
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
