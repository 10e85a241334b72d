#pragma once
// The pages of an enciphered database file read without the engine, for
// a salvage: each page whose check code matches the key is deciphered and
// its rows read, whether or not the pages that lead to it are still there.
// Only a closed file is read (no connection of this process holds it), a
// page at a time, so that what is held stays within a few pages whatever
// the file's size.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace sql {

struct PageRow {
  qint64 rowid = 0;
  QVariantList values;
};

class PageFile {
 public:
  // Opens the file at path with the key, at either of the program's page
  // sizes; read() tells whether the key reads its pages. The key's salt is
  // the file's first 16 bytes; where they are lost with the first page,
  // knownSalt (the salt the file was seen with before) reads the others.
  PageFile(const QString &path, const QByteArray &key, const QByteArray &knownSalt = {});
  ~PageFile();
  PageFile(const PageFile &) = delete;
  PageFile &operator=(const PageFile &) = delete;

  bool read() const { return read_; }
  // The first page (with the file's header) does not read: the pages are
  // read with knownSalt, and the header's facts (the free pages, the user
  // version) are unknown.
  bool firstPageLost() const { return firstLost_; }
  // The salt at the head of the file at path (empty when it has none).
  static QByteArray saltOf(const QString &path);
  quint32 count() const;
  int pageSize() const { return size_; }
  // The deciphered page (its usable bytes; the first page with the file's
  // header), or empty when it is missing or not whole.
  QByteArray page(quint32 number) const;
  // The file's user version, from its header.
  qint64 userVersion() const;

  enum class Kind { Unreadable, TableLeaf, TableInterior, IndexLeaf, IndexInterior, Other };
  static Kind kindOf(const QByteArray &page, quint32 number);
  // The pages an interior page leads to.
  static QList<quint32> children(const QByteArray &page, quint32 number);
  // The rows of a table leaf page; false when the page is no such page or
  // its cells do not read. A row whose overflow pages are lost is left out.
  bool leafRows(const QByteArray &page, quint32 number, QList<PageRow> &rows) const;
  // How many rows leafRows has left out so far for their lost overflow pages.
  qint64 rowsLost() const { return rowsLost_; }

  // Marks the pages on the file's list of free pages in `marks`.
  void markFreePages(std::vector<bool> &marks) const;
  // Every page under root reached through whole pages is marked in `seen`
  // (a page marked already is not entered again); each table leaf among
  // them is handed to `leaf` when given. Each page of a table's tree that
  // does not read (the root among them) is handed to `lost` with the
  // rowids its rows had, from first to last, as the pages above it bound
  // them (the whole range where no page above it reads).
  void walk(quint32 root, std::vector<bool> &seen,
            const std::function<void(quint32 number, const QByteArray &page)> &leaf = {},
            const std::function<void(qint64 first, qint64 last)> &lost = {}) const;

 private:
  struct Cipher;
  bool overflow(quint32 next, qint64 left, QByteArray &payload) const;

  mutable QFile file_;
  int size_ = 0;
  bool read_ = false;
  bool firstLost_ = false;
  mutable qint64 rowsLost_ = 0;
  std::unique_ptr<Cipher> cipher_;
};

}  // namespace sql
