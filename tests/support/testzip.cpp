/*
 * Lays out a zip archive in memory: a local header, name and content for each part, then the
 * central directory, then its closing record. Zip makes one pass, growing the directory beside the
 * body, because an entry needs the offset its part landed at.
 */
#include "testzip.h"

#include <zlib.h>

#include <QtEndian>

namespace testzip {

namespace {

template <typename T>
void Put(QByteArray &out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

QByteArray RawDeflate(const QByteArray &data) {
  z_stream z{};
  // Negative window bits give raw deflate with no zlib header or trailer, which is the form a zip
  // holds.
  deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so the single Z_FINISH call below can finish the stream.
  QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

}  // namespace

Package Zip(const std::vector<Part> &parts) {
  Package zip;
  QByteArray directory;
  for (const Part &p : parts) {
    const QByteArray name = p.name.toUtf8();
    const QByteArray packed = p.deflate ? RawDeflate(p.data) : p.data;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(p.data.constData()), uInt(p.data.size())));
    // Taken before the signature is written, since the directory entry points at the header, not
    // the content.
    const quint32 at = quint32(zip.bytes.size());
    // These 26 bytes stand alike in the local header and the directory entry, so they are built
    // once. A first part named a.txt has its content at 4 + 26 + 5 = 35.
    QByteArray header;
    Put<quint16>(header, 20);
    Put<quint16>(header, 0);
    Put<quint16>(header, p.deflate ? 8 : 0);
    Put<quint32>(header, 0);  // time and date
    Put<quint32>(header, crc);
    Put<quint32>(header, quint32(packed.size()));
    Put<quint32>(header, quint32(p.data.size()));
    Put<quint16>(header, quint16(name.size()));
    Put<quint16>(header, 0);
    Put<quint32>(zip.bytes, 0x04034b50);
    zip.bytes += header + name;
    zip.dataAt.insert(p.name, zip.bytes.size());
    zip.bytes += packed;
    Put<quint32>(directory, 0x02014b50);
    Put<quint16>(directory, 20);
    directory += header;
    Put<quint16>(directory, 0);  // comment
    Put<quint16>(directory, 0);  // disk
    Put<quint16>(directory, 0);
    Put<quint32>(directory, 0);
    Put<quint32>(directory, at);
    directory += name;
  }
  const quint32 directoryAt = quint32(zip.bytes.size());
  zip.bytes += directory;
  Put<quint32>(zip.bytes, 0x06054b50);
  Put<quint32>(zip.bytes, 0);
  Put<quint16>(zip.bytes, quint16(parts.size()));
  Put<quint16>(zip.bytes, quint16(parts.size()));
  Put<quint32>(zip.bytes, quint32(directory.size()));
  Put<quint32>(zip.bytes, directoryAt);
  Put<quint16>(zip.bytes, 0);
  return zip;
}

}  // namespace testzip
