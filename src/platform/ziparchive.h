#pragma once
// A zip archive read in place: its central directory is read once, and an
// entry's content comes a piece at a time (stored or deflated), so a large
// entry is never held whole. Each entry's size and checksum are checked as
// its last piece is read.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <memory>
#include <stdexcept>

namespace sheet {

// A part of an .xlsx or .ods package that declares (or inflates to) more
// refuses the workbook.
inline constexpr quint64 kMaxPartSize = 256ULL * 1024 * 1024;

// What a damaged or unsupported archive throws; what() says what is wrong.
struct ZipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ZipEntryStream;

class ZipArchive {
 public:
  // Reads the directory; throws ZipError for a file that is not a zip
  // archive or whose directory is damaged.
  explicit ZipArchive(const QString &path);
  ~ZipArchive();
  ZipArchive(const ZipArchive &) = delete;
  ZipArchive &operator=(const ZipArchive &) = delete;

  bool Has(const QString &name) const { return entries_.contains(name); }
  // The entry's content a piece at a time; throws ZipError when there is
  // no such entry or it declares more than kMaxPartSize.
  std::unique_ptr<ZipEntryStream> Open(const QString &name);
  // The whole content of a (small) entry; empty when there is none.
  QByteArray ReadAll(const QString &name);

  struct Entry {
    quint16 flags = 0, method = 0;
    quint32 crc = 0;
    quint64 packedSize = 0, size = 0, localHeader = 0;
  };

 private:
  void ReadDirectory();
  QFile file_;
  QHash<QString, Entry> entries_;
};

class ZipEntryStream {
 public:
  ZipEntryStream(QFile &file, const ZipArchive::Entry &entry);
  ~ZipEntryStream();
  ZipEntryStream(const ZipEntryStream &) = delete;
  ZipEntryStream &operator=(const ZipEntryStream &) = delete;
  // The next piece of the content; empty once it has all been read (and
  // checked). Throws ZipError when the content is damaged.
  QByteArray Next();

 private:
  QByteArray Packed(qint64 most);
  QFile &file_;
  ZipArchive::Entry entry_;
  quint64 packedLeft_, at_ = 0, produced_ = 0;
  quint32 crc_ = 0;
  bool done_ = false;
  QByteArray input_;
  struct Inflater;
  std::unique_ptr<Inflater> inflater_;
};

}  // namespace sheet
