/*
 * Finds a zip's directory from the end of the file, indexes the entries by name, and hands out
 * streams that inflate one entry a piece at a time. The constructor opens the file and fills the
 * index, Open judges an entry's declared size by its intended use, and the stream then locates the
 * data through the entry's local header. The streams read through the archive's own QFile, so the
 * archive must outlive them. Records are decoded by one bounds-checked reader, and failures
 * surface as ZipError.
 */
#include "platform/ziparchive.h"

#include <QtEndian>
#include <zlib.h>


namespace sheet {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kEndOfDirectory64 = 0x06064b50;
constexpr quint32 kEndLocator64 = 0x07064b50;
constexpr quint32 kDirectoryHeader = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qint64 kPiece = 64 * 1024;

// Little-endian fields of a record read from the file, bounds checked.
class Fields {
 public:
  // Keeps a reference to the bytes, not a copy, so the array must stay alive as long as the
  // reader; a temporary must not be passed.
  explicit Fields(const QByteArray &bytes, qsizetype at = 0) : bytes_(bytes), at_(at) {}
  quint16 U16() { return quint16(Take(2)); }
  quint32 U32() { return quint32(Take(4)); }
  quint64 U64() { return Take(8); }
  void Skip(qsizetype n) { Need(n), at_ += n; }
  QByteArray Bytes(qsizetype n) {
    Need(n);
    const QByteArray out = bytes_.mid(at_, n);
    at_ += n;
    return out;
  }
  qsizetype at() const { return at_; }

 private:
  void Need(qsizetype n) const {
    if (n < 0 || at_ + n > bytes_.size()) throw ZipError("the archive's directory is damaged");
  }
  // Builds the value from the highest byte down: the bytes 50 4b 05 06 give 0x06054b50 on a
  // machine of either byte order.
  quint64 Take(int n) {
    Need(n);
    quint64 v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | quint8(bytes_[at_ + i]);
    at_ += n;
    return v;
  }
  const QByteArray &bytes_;
  qsizetype at_;
};

// The offset is checked first, so the subtraction that follows cannot go below zero and the casts
// to qint64 keep their value. A short read throws too, so callers get exactly size bytes.
QByteArray ReadAt(QFile &file, quint64 offset, qint64 size) {
  if (offset > quint64(file.size()) || size > file.size() - qint64(offset) || !file.seek(qint64(offset)))
    throw ZipError("the archive is cut short");
  QByteArray bytes = file.read(size);
  if (bytes.size() != size) throw ZipError("the archive cannot be read");
  return bytes;
}

}  // namespace

ZipArchive::ZipArchive(const QString &path, const PartLimits &limits) : file_(path), limits_(limits) {
  if (!file_.open(QIODevice::ReadOnly)) throw ZipError("the file cannot be opened");
  ReadDirectory();
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::ReadDirectory() {
  // The end record sits in the last 22 bytes plus a comment of up to 64 KB.
  const qint64 size = file_.size();
  const qint64 tailSize = qMin<qint64>(size, 22 + 0xFFFF);
  const QByteArray tail = ReadAt(file_, quint64(size - tailSize), tailSize);
  qsizetype end = -1;
  // Scans backwards, so the signature nearest the end of the file wins. For a file under 22 bytes
  // the start index is negative, the loop does not run, and the file is refused as no zip archive.
  for (qsizetype i = tail.size() - 22; i >= 0 && end < 0; --i)
    if (qFromLittleEndian<quint32>(tail.constData() + i) == kEndOfDirectory) end = i;
  if (end < 0) throw ZipError("the file is not a zip archive");
  // Ten bytes in, past the signature, the two disk numbers and this disk's entry count, stands the
  // total entry count.
  Fields e(tail, end + 10);
  quint64 count = e.U16();
  quint64 directorySize = e.U32();
  quint64 directoryAt = e.U32();
  // A 64-bit archive has a 20-byte locator directly before the end record. Eight bytes into it is
  // the offset of the 64-bit end record, whose count, size and offset then replace the narrower
  // ones.
  if (end >= 20 && qFromLittleEndian<quint32>(tail.constData() + end - 20) == kEndLocator64) {
    Fields locator(tail, end - 20 + 8);
    const QByteArray record = ReadAt(file_, locator.U64(), 56);
    Fields z(record);
    if (z.U32() != kEndOfDirectory64) throw ZipError("the archive's directory is damaged");
    z.Skip(8 + 2 + 2 + 4 + 4 + 8);
    count = z.U64();
    directorySize = z.U64();
    directoryAt = z.U64();
  }
  // Must come before the cast to qint64 below: a 64-bit size from the file could otherwise turn
  // negative.
  if (directorySize > quint64(size)) throw ZipError("the archive's directory is damaged");
  const QByteArray directory = ReadAt(file_, directoryAt, qint64(directorySize));
  Fields d(directory);
  // The count comes from the file and is not trusted: one too high runs off the directory's bytes,
  // and Fields throws.
  for (quint64 i = 0; i < count; ++i) {
    if (d.U32() != kDirectoryHeader) throw ZipError("the archive's directory is damaged");
    Entry entry;
    d.Skip(4);
    entry.flags = d.U16();
    entry.method = d.U16();
    d.Skip(4);
    entry.crc = d.U32();
    entry.packedSize = d.U32();
    entry.size = d.U32();
    const quint16 nameSize = d.U16(), extraSize = d.U16(), commentSize = d.U16();
    d.Skip(8);
    entry.localHeader = d.U32();
    const QString name = QString::fromUtf8(d.Bytes(nameSize));
    // Sizes and offsets too large for their fields are given again, in
    // that order, in a 64-bit extra field.
    const QByteArray extra = d.Bytes(extraSize);
    // Walks the extra fields by id and length. Fewer than four bytes left over cannot hold a field
    // header and are ignored.
    for (Fields x(extra); x.at() + 4 <= extra.size();) {
      const quint16 id = x.U16(), length = x.U16();
      if (id != 0x0001) {
        x.Skip(length);
        continue;
      }
      // A 32-bit field of all ones marks a value moved here. Values that fitted are absent from
      // the extra field, so reading one unconditionally would shift those after it.
      Fields z(extra, x.at());
      if (entry.size == 0xFFFFFFFF) entry.size = z.U64();
      if (entry.packedSize == 0xFFFFFFFF) entry.packedSize = z.U64();
      if (entry.localHeader == 0xFFFFFFFF) entry.localHeader = z.U64();
      break;
    }
    d.Skip(commentSize);
    // If a name occurs twice in the directory, the later entry replaces the earlier.
    entries_.insert(name, entry);
  }
}

std::unique_ptr<ZipEntryStream> ZipArchive::Open(const QString &name, Use use) {
  const auto it = entries_.constFind(name);
  if (it == entries_.cend()) throw ZipError("the archive has no part " + name.toStdString());
  // The inflated content is checked against the declared size as it
  // comes, so the declaration is what is judged.
  const auto larger = [&](const std::string &than) {
    return ZipError("the part " + name.toStdString() + " is larger than " + than);
  };
  const auto mb = [](quint64 bytes) { return std::to_string(bytes >> 20) + " MB"; };
  if (use == Use::Held && it->size > limits_.held) throw larger(mb(limits_.held));
  if (use == Use::Streamed) {
    // With the default limits, a part of 400 MB packed into 1 MB just passes the ratio test below:
    // (419430400 - 1) / 400 is 1048575, under the packed 1048576. One byte more gives 1048576 and
    // is refused.
    if (it->size > limits_.streamed) throw larger(mb(limits_.streamed));
    // More than `inflation` times the packed size, divided rather than
    // multiplied so that no size can overflow.
    if (it->size > limits_.freely && (it->size - 1) / limits_.inflation >= it->packedSize)
      throw larger(mb(limits_.freely) + " and " + std::to_string(limits_.inflation) + " times its packed size");
  }
  return std::make_unique<ZipEntryStream>(file_, *it);
}

// A missing entry and an empty one both give an empty array; callers that must tell them apart ask
// Has first. An entry over the held limit throws.
QByteArray ZipArchive::ReadAll(const QString &name) {
  if (!Has(name)) return {};
  const auto stream = Open(name, Use::Held);
  QByteArray all;
  for (QByteArray piece = stream->Next(); !piece.isEmpty(); piece = stream->Next()) all += piece;
  return all;
}

struct ZipEntryStream::Inflater {
  z_stream z{};
  Inflater() {
    // Negative window bits select raw deflate data: zip entries carry no zlib header or trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw ZipError("the archive cannot be read");
  }
  ~Inflater() { inflateEnd(&z); }
};

ZipEntryStream::ZipEntryStream(QFile &file, const ZipArchive::Entry &entry)
    : file_(file), entry_(entry), packedLeft_(entry.packedSize) {
  if (entry.flags & 1) throw ZipError("the archive is encrypted");
  if (entry.method != 0 && entry.method != 8) throw ZipError("the archive uses an unknown compression");
  // Stored bytes are handed out as they are, so the two sizes have to agree.
  if (entry.method == 0 && entry.packedSize != entry.size) throw ZipError("the archive is damaged");
  // The local header has its own name and extra lengths, which may differ from the directory's, so
  // the start of the data must be computed from these: 30 fixed bytes plus both lengths.
  const QByteArray local = ReadAt(file_, entry.localHeader, 30);
  Fields l(local);
  if (l.U32() != kLocalHeader) throw ZipError("the archive is damaged");
  l.Skip(22);
  const quint16 nameSize = l.U16(), extraSize = l.U16();
  const quint64 dataAt = entry.localHeader + 30 + nameSize + extraSize;
  if (dataAt > quint64(file_.size()) || entry.packedSize > quint64(file_.size()) - dataAt)
    throw ZipError("the archive is cut short");
  at_ = dataAt;
  if (entry.method == 8) inflater_ = std::make_unique<Inflater>();
}

ZipEntryStream::~ZipEntryStream() = default;

// Returns at most the given number of packed bytes and moves this stream's position on. The seek
// is needed on every call because other streams move the shared file.
QByteArray ZipEntryStream::Packed(qint64 most) {
  const qint64 n = qint64(qMin<quint64>(packedLeft_, quint64(most)));
  // Each stream keeps its own place in the file.
  if (!file_.seek(qint64(at_))) throw ZipError("the archive cannot be read");
  QByteArray bytes = file_.read(n);
  at_ += quint64(n);
  if (bytes.size() != n) throw ZipError("the archive is cut short");
  packedLeft_ -= quint64(n);
  return bytes;
}

QByteArray ZipEntryStream::Next() {
  if (done_) return {};
  QByteArray out;
  if (!inflater_) {
    out = Packed(kPiece);
  } else {
    // The zlib state persists between calls: input left over from one piece is used up by the
    // next. It points into input_, which therefore must not change until avail_in is zero.
    z_stream &z = inflater_->z;
    out.resize(kPiece);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    while (z.avail_out > 0) {
      if (z.avail_in == 0) {
        // Packed data used up before deflate's end marker means a truncated entry.
        if (packedLeft_ == 0) throw ZipError("the archive is damaged");
        input_ = Packed(kPiece);
        z.next_in = reinterpret_cast<Bytef *>(input_.data());
        z.avail_in = uInt(input_.size());
      }
      const int r = inflate(&z, Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        done_ = true;
        break;
      }
      if (r != Z_OK) throw ZipError("the archive is damaged");
    }
    out.truncate(out.size() - qsizetype(z.avail_out));
  }
  produced_ += quint64(out.size());
  // The checksum is carried from piece to piece, starting at 0, and compared once the entry is
  // done.
  crc_ = quint32(crc32(crc_, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())));
  if (!inflater_ && packedLeft_ == 0) done_ = true;
  if (produced_ > entry_.size) throw ZipError("the archive is damaged");
  if (done_ && (produced_ != entry_.size || crc_ != entry_.crc)) throw ZipError("the archive is damaged");
  // Callers take an empty piece as the end, so one is returned only when the entry is done. That
  // happens for an empty entry, or when the end marker is met just after a full piece.
  if (out.isEmpty() && !done_) throw ZipError("the archive is damaged");
  return out;
}

}  // namespace sheet
