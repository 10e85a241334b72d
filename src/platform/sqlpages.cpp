#include "platform/sqlpages.h"

#include <QFile>
#include <QSet>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

#include "platform/sqldatabase.h"

namespace sql {

namespace {

// The engine's enciphering of a page: AES-256 in CBC mode over the page
// but for the space reserved at its end, which holds the page's IV and
// an HMAC-SHA1 of the enciphered bytes, the IV and the page number. The
// keys come from the passphrase and the file's salt (its first 16 bytes)
// by PBKDF2-HMAC-SHA1.
constexpr int kSaltSize = 16;
constexpr int kIvSize = 16;
constexpr int kHmacSize = 20;
constexpr int kKeySize = 32;
constexpr int kKdfIterations = 64000;
constexpr int kHmacKdfIterations = 2;
constexpr int kReserve = (kIvSize + kHmacSize + 15) / 16 * 16;

class Pages {
 public:
  Pages(QByteArray file, int pageSize, const QByteArray &key) : file_(std::move(file)), size_(pageSize) {
    const auto *salt = reinterpret_cast<const unsigned char *>(file_.constData());
    PKCS5_PBKDF2_HMAC_SHA1(key.constData(), int(key.size()), salt, kSaltSize, kKdfIterations, kKeySize, key_);
    unsigned char hmacSalt[kSaltSize];
    for (int i = 0; i < kSaltSize; ++i) hmacSalt[i] = salt[i] ^ 0x3a;
    PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char *>(key_), kKeySize, hmacSalt, kSaltSize, kHmacKdfIterations,
                           kKeySize, hmacKey_);
  }

  quint32 count() const { return quint32(file_.size() / size_); }
  int usable() const { return size_ - kReserve; }

  // The deciphered page (its usable bytes; the first page with its
  // header), or empty when it is missing or not whole.
  QByteArray page(quint32 number) const {
    if (number == 0 || number > count()) return {};
    const auto *raw = reinterpret_cast<const unsigned char *>(file_.constData()) + qint64(number - 1) * size_;
    const int from = number == 1 ? kSaltSize : 0;
    const int length = size_ - kReserve - from;
    const unsigned char *iv = raw + size_ - kReserve;
    // Signed: the enciphered bytes, the IV, the page number (little-endian).
    QByteArray signedBytes(reinterpret_cast<const char *>(raw + from), length + kIvSize);
    for (int i = 0; i < 4; ++i) signedBytes += char((number >> (8 * i)) & 0xff);
    unsigned char code[EVP_MAX_MD_SIZE];
    unsigned int codeLength = 0;
    if (!HMAC(EVP_sha1(), hmacKey_, kKeySize, reinterpret_cast<const unsigned char *>(signedBytes.constData()),
              size_t(signedBytes.size()), code, &codeLength) ||
        codeLength != kHmacSize || std::memcmp(code, iv + kIvSize, kHmacSize) != 0)
      return {};
    QByteArray out(size_ - kReserve, '\0');
    if (number == 1) std::memcpy(out.data(), "SQLite format 3", 16);
    EVP_CIPHER_CTX *cipher = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    const bool plain = EVP_DecryptInit_ex(cipher, EVP_aes_256_cbc(), nullptr, key_, iv) == 1 &&
                       EVP_CIPHER_CTX_set_padding(cipher, 0) == 1 &&
                       EVP_DecryptUpdate(cipher, reinterpret_cast<unsigned char *>(out.data()) + from, &written,
                                         raw + from, length) == 1 &&
                       EVP_DecryptFinal_ex(cipher, reinterpret_cast<unsigned char *>(out.data()) + from + written,
                                           &last) == 1;
    EVP_CIPHER_CTX_free(cipher);
    return plain ? out : QByteArray();
  }

 private:
  QByteArray file_;
  int size_;
  unsigned char key_[kKeySize];
  unsigned char hmacKey_[kKeySize];
};

quint32 be32(const QByteArray &p, qsizetype at) {
  if (at < 0 || at + 4 > p.size()) return 0;
  const auto *b = reinterpret_cast<const unsigned char *>(p.constData()) + at;
  return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
}
int be16(const QByteArray &p, qsizetype at) {
  if (at < 0 || at + 2 > p.size()) return 0;
  const auto *b = reinterpret_cast<const unsigned char *>(p.constData()) + at;
  return b[0] << 8 | b[1];
}

// A varint at `at`; false when it runs past the end.
bool varint(const QByteArray &p, qsizetype &at, qint64 &out) {
  quint64 v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= p.size()) return false;
    const auto b = static_cast<unsigned char>(p[at++]);
    if (i == 8) {
      v = (v << 8) | b;
      break;
    }
    v = (v << 7) | (b & 0x7f);
    if (!(b & 0x80)) break;
  }
  out = qint64(v);
  return true;
}

// The values of a record; false when it does not read.
bool record(const QByteArray &r, QVariantList &out) {
  qsizetype at = 0;
  qint64 headerSize = 0;
  if (!varint(r, at, headerSize) || headerSize < 1 || headerSize > r.size()) return false;
  QList<qint64> types;
  while (at < headerSize) {
    qint64 t = 0;
    if (!varint(r, at, t)) return false;
    types << t;
  }
  qsizetype body = headerSize;
  for (const qint64 t : types) {
    static constexpr int kIntSizes[] = {0, 1, 2, 3, 4, 6, 8};
    if (t == 0) {
      out << QVariant();
    } else if (t >= 1 && t <= 6) {
      const int n = kIntSizes[t];
      if (body + n > r.size()) return false;
      qint64 v = static_cast<signed char>(r[body]);
      for (int i = 1; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(r[body + i]);
      out << QVariant(qlonglong(v));
      body += n;
    } else if (t == 7) {
      if (body + 8 > r.size()) return false;
      quint64 bits = 0;
      for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(r[body + i]);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      out << QVariant(d);
      body += 8;
    } else if (t == 8 || t == 9) {
      out << QVariant(qlonglong(t == 9));
    } else if (t >= 12) {
      const qint64 n = (t - 12) / 2;
      if (body + n > r.size()) return false;
      const QByteArray bytes = r.mid(body, n);
      out << (t % 2 ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes));
      body += n;
    } else {
      return false;
    }
  }
  return true;
}

class Reader {
 public:
  explicit Reader(const Pages &pages) : pages_(pages) {}

  // The rows of a table leaf page; false when the page is no such page
  // or does not read whole.
  bool leafRows(const QByteArray &p, quint32 number, QList<PageRow> &rows) const {
    const int h = number == 1 ? 100 : 0;
    if (p.size() <= h + 8 || static_cast<unsigned char>(p[h]) != 0x0D) return false;
    const int cells = be16(p, h + 3);
    const int u = pages_.usable();
    for (int c = 0; c < cells; ++c) {
      qsizetype at = be16(p, h + 8 + 2 * c);
      qint64 size = 0, rowid = 0;
      if (at <= 0 || !varint(p, at, size) || !varint(p, at, rowid) || size < 0) return false;
      const qint64 x = u - 35;
      qint64 local = size;
      if (size > x) {
        const qint64 m = ((u - 12) * 32 / 255) - 23;
        const qint64 k = m + ((size - m) % (u - 4));
        local = k <= x ? k : m;
      }
      if (at + local > p.size()) return false;
      QByteArray payload = p.mid(at, local);
      if (local < size && !overflow(be32(p, at + local), size - local, payload)) continue;  // that row alone is lost
      PageRow row;
      row.rowid = rowid;
      if (record(payload, row.values)) rows << row;
    }
    return true;
  }

  // Every table leaf page under the page (reached through whole pages).
  void walk(quint32 number, QSet<quint32> &seen, QList<quint32> &leaves) const {
    if (seen.contains(number)) return;
    const QByteArray p = pages_.page(number);
    if (p.isEmpty()) return;
    seen.insert(number);
    const int h = number == 1 ? 100 : 0;
    if (p.size() <= h + 12) return;
    const auto type = static_cast<unsigned char>(p[h]);
    if (type == 0x0D) {
      leaves << number;
      return;
    }
    if (type != 0x05 && type != 0x02) return;  // index leaves hold no rows of a table
    const int cells = be16(p, h + 3);
    for (int c = 0; c < cells; ++c) walk(be32(p, be16(p, h + 12 + 2 * c)), seen, leaves);
    walk(be32(p, h + 8), seen, leaves);
  }

 private:
  bool overflow(quint32 next, qint64 left, QByteArray &payload) const {
    for (int guard = 0; next && left > 0 && guard < 1 << 20; ++guard) {
      const QByteArray o = pages_.page(next);
      if (o.isEmpty()) return false;
      const qint64 take = std::min<qint64>(left, pages_.usable() - 4);
      payload += o.mid(4, take);
      left -= take;
      next = be32(o, 0);
    }
    return left == 0;
  }

  const Pages &pages_;
};

}  // namespace

PageRows readPageRows(const QString &path, const QByteArray &key, const QList<quint32> &roots) {
  PageRows out;
  QByteArray bytes;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    bytes = file.readAll();
  }
  for (const int size : {Database::kPageSize, Database::kOldPageSize}) {
    if (bytes.size() < size) continue;
    const Pages pages(bytes, size, key);
    const QByteArray first = pages.page(1);
    if (first.isEmpty()) continue;
    out.read = true;
    const Reader reader(pages);
    QSet<quint32> seen, skip;
    // The free pages (a list of trunk pages, each naming further pages)
    // may still hold rows that were deleted.
    for (quint32 trunk = be32(first, 32); trunk && !skip.contains(trunk);) {
      skip.insert(trunk);
      const QByteArray t = pages.page(trunk);
      if (t.isEmpty()) break;
      const quint32 n = be32(t, 4);
      for (quint32 i = 0; i < n && 8 + 4 * qsizetype(i) + 4 <= t.size(); ++i) skip.insert(be32(t, 8 + 4 * i));
      trunk = be32(t, 0);
    }
    for (const quint32 root : roots) {
      QList<quint32> leaves;
      reader.walk(root, seen, leaves);
      QList<PageRow> &rows = out.byRoot[root];
      for (const quint32 leaf : leaves) reader.leafRows(pages.page(leaf), leaf, rows);
    }
    for (quint32 n = 1; n <= pages.count(); ++n) {
      if (seen.contains(n) || skip.contains(n)) continue;
      const QByteArray p = pages.page(n);
      QList<PageRow> rows;
      if (!p.isEmpty() && reader.leafRows(p, n, rows) && !rows.isEmpty()) out.orphans << rows;
    }
    break;
  }
  return out;
}

}  // namespace sql
