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

// How far the parts of a package may inflate; a part that declares more
// refuses the workbook before anything of it is inflated (and one that
// inflates to more than it declares is damaged). A part read whole, or
// whose content a reader keeps (styles, shared strings), is held, so it
// stays small. A part read a piece at a time (a sheet, an .ods's content)
// costs its reader no more memory however large it is: real workbooks of
// many rows pass the held size, but they deflate to no less than a
// hundredth or so of their size, where a zip bomb, a small file made to
// inflate to gigabytes, deflates to a thousandth.
struct PartLimits {
  // A part read whole or kept.
  quint64 held = 256ULL << 20;
  // A streamed part up to this size inflates however well it packs...
  quint64 freely = 256ULL << 20;
  // ...a larger one to no more than `inflation` times its packed size...
  quint64 inflation = 400;
  // ...and never to more than this.
  quint64 streamed = 16ULL << 30;
};

// What a damaged or unsupported archive throws; what() says what is wrong.
struct ZipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ZipEntryStream;

class ZipArchive {
 public:
  // Reads the directory; throws ZipError for a file that is not a zip
  // archive or whose directory is damaged.
  explicit ZipArchive(const QString &path, const PartLimits &limits = {});
  ~ZipArchive();
  ZipArchive(const ZipArchive &) = delete;
  ZipArchive &operator=(const ZipArchive &) = delete;

  bool Has(const QString &name) const { return entries_.contains(name); }
  // How the reader of an entry holds its content.
  enum class Use { Held, Streamed };
  // The entry's content a piece at a time; throws ZipError when there is
  // no such entry or it declares more than its use allows.
  std::unique_ptr<ZipEntryStream> Open(const QString &name, Use use);
  // The whole content of a (small) entry; empty when there is none.
  QByteArray ReadAll(const QString &name);
  const PartLimits &limits() const { return limits_; }

  struct Entry {
    quint16 flags = 0, method = 0;
    quint32 crc = 0;
    quint64 packedSize = 0, size = 0, localHeader = 0;
  };

 private:
  void ReadDirectory();
  QFile file_;
  PartLimits limits_;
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
