#include "platform/sqlpages.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <limits>

#include "platform/sqldatabase.h"
#include "platform/sqlfilekey.h"

namespace sql {

namespace {

// The engine's enciphering of a page: AES-256 in CBC mode over the page
// but for the space reserved at its end, which holds the page's IV and
// an HMAC-SHA1 of the enciphered bytes, the IV and the page number. The
// keys come from the passphrase and the file's salt (its first 16 bytes)
// by PBKDF2-HMAC-SHA1 (sqlfilekey.h).
constexpr int kSaltSize = kKeySaltSize;
constexpr int kIvSize = 16;
constexpr int kHmacSize = 20;
constexpr int kKeySize = kPageKeySize;
constexpr int kHmacKdfIterations = 2;
constexpr int kReserve = (kIvSize + kHmacSize + 15) / 16 * 16;

}  // namespace

// The keys of one file, from the passphrase and the file's salt.
struct PageFile::Cipher {
  Cipher(const QByteArray &key, const unsigned char *salt) {
    // Derived once a process for the password and the salt: the repair
    // that reads the pages has attached the same file through the engine.
    const FileKey fileKey = FileKey::forSalt(key, QByteArray(reinterpret_cast<const char *>(salt), kSaltSize));
    derivePageKey(fileKey.bytes(), salt, key_);
    unsigned char hmacSalt[kSaltSize];
    for (int i = 0; i < kSaltSize; ++i) hmacSalt[i] = salt[i] ^ 0x3a;
    PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char *>(key_), kKeySize, hmacSalt, kSaltSize, kHmacKdfIterations,
                           kKeySize, hmacKey_);
  }
  ~Cipher() {
    OPENSSL_cleanse(key_, sizeof key_);
    OPENSSL_cleanse(hmacKey_, sizeof hmacKey_);
  }
  Cipher(const Cipher &) = delete;
  Cipher &operator=(const Cipher &) = delete;

  // The deciphered usable bytes of a page as stored (raw holds the whole
  // page), or empty when it is not whole.
  QByteArray decipher(const unsigned char *raw, int size, quint32 number) const {
    const int from = number == 1 ? kSaltSize : 0;
    const int length = size - kReserve - from;
    const unsigned char *iv = raw + size - kReserve;
    // Signed: the enciphered bytes, the IV, the page number (little-endian).
    QByteArray signedBytes(reinterpret_cast<const char *>(raw + from), length + kIvSize);
    for (int i = 0; i < 4; ++i) signedBytes += char((number >> (8 * i)) & 0xff);
    unsigned char code[EVP_MAX_MD_SIZE];
    unsigned int codeLength = 0;
    const bool signedOk = HMAC(EVP_sha1(), hmacKey_, kKeySize, reinterpret_cast<const unsigned char *>(signedBytes.constData()),
                               size_t(signedBytes.size()), code, &codeLength) != nullptr;
    if (!signedOk || codeLength != kHmacSize || std::memcmp(code, iv + kIvSize, kHmacSize) != 0) return {};
    QByteArray out(size - kReserve, '\0');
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

  unsigned char key_[kKeySize];
  unsigned char hmacKey_[kKeySize];
};

namespace {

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

}  // namespace

PageFile::PageFile(const QString &path, const QByteArray &key, const QByteArray &knownSalt) : file_(path) {
  if (!file_.open(QIODevice::ReadOnly)) return;
  const QByteArray salt = file_.read(kSaltSize);
  if (salt.size() != kSaltSize) return;
  QList<QByteArray> salts{salt};
  if (knownSalt.size() == kSaltSize && knownSalt != salt) salts << knownSalt;
  std::vector<std::unique_ptr<Cipher>> ciphers;
  for (const QByteArray &s : salts)
    ciphers.push_back(std::make_unique<Cipher>(key, reinterpret_cast<const unsigned char *>(s.constData())));
  // Tries each salt at each page size until the test reads.
  const auto readsWith = [&](const std::function<bool()> &test) {
    for (auto &cipher : ciphers) {
      cipher_ = std::move(cipher);
      for (const int size : {Database::kPageSize, Database::kOldPageSize}) {
        size_ = size;
        if (test()) return true;
      }
      cipher = std::move(cipher_);
    }
    return false;
  };
  const auto firstReads = [this] { return !page(1).isEmpty(); };
  const auto laterRead = [this] {
    for (quint32 n = 2; n <= std::min<quint32>(count(), 64); ++n)
      if (!page(n).isEmpty()) return true;
    return false;
  };
  // The first page holds the salt and the file's header. Where it is lost,
  // the pages after it read with the salt it held (the same bytes when
  // only the rest of the page is damaged, or the salt known from before),
  // at the page size at which they read.
  if (readsWith(firstReads)) {
    read_ = true;
  } else if (readsWith(laterRead)) {
    read_ = firstLost_ = true;
  } else {
    size_ = Database::kPageSize;
  }
}

QByteArray PageFile::saltOf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray salt = file.read(kSaltSize);
  return salt.size() == kSaltSize ? salt : QByteArray();
}

PageFile::~PageFile() = default;

quint32 PageFile::count() const { return size_ ? quint32(file_.size() / size_) : 0; }

QByteArray PageFile::page(quint32 number) const {
  if (!cipher_ || number == 0 || number > count()) return {};
  if (!file_.seek(qint64(number - 1) * size_)) return {};
  const QByteArray raw = file_.read(size_);
  if (raw.size() != size_) return {};
  return cipher_->decipher(reinterpret_cast<const unsigned char *>(raw.constData()), size_, number);
}

qint64 PageFile::userVersion() const { return qint32(be32(page(1), 60)); }

PageFile::Kind PageFile::kindOf(const QByteArray &p, quint32 number) {
  const int h = number == 1 ? 100 : 0;
  if (p.size() <= h + 12) return Kind::Unreadable;
  switch (static_cast<unsigned char>(p[h])) {
    case 0x0D: return Kind::TableLeaf;
    case 0x05: return Kind::TableInterior;
    case 0x0A: return Kind::IndexLeaf;
    case 0x02: return Kind::IndexInterior;
    default: return Kind::Other;
  }
}

QList<quint32> PageFile::children(const QByteArray &p, quint32 number) {
  QList<quint32> out;
  const Kind kind = kindOf(p, number);
  if (kind != Kind::TableInterior && kind != Kind::IndexInterior) return out;
  const int h = number == 1 ? 100 : 0;
  const int cells = be16(p, h + 3);
  for (int c = 0; c < cells; ++c)
    if (const quint32 child = be32(p, be16(p, h + 12 + 2 * c))) out << child;
  if (const quint32 right = be32(p, h + 8)) out << right;
  return out;
}

bool PageFile::leafRows(const QByteArray &p, quint32 number, QList<PageRow> &rows) const {
  if (kindOf(p, number) != Kind::TableLeaf) return false;
  const int h = number == 1 ? 100 : 0;
  const int cells = be16(p, h + 3);
  const int u = size_ - kReserve;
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
    if (local < size && !overflow(be32(p, at + local), size - local, payload)) {
      ++rowsLost_;  // that row alone is lost
      continue;
    }
    PageRow row;
    row.rowid = rowid;
    if (record(payload, row.values)) rows << row;
  }
  return true;
}

bool PageFile::overflow(quint32 next, qint64 left, QByteArray &payload) const {
  for (int guard = 0; next && left > 0 && guard < 1 << 20; ++guard) {
    const QByteArray o = page(next);
    if (o.isEmpty()) return false;
    const qint64 take = std::min<qint64>(left, size_ - kReserve - 4);
    payload += o.mid(4, take);
    left -= take;
    next = be32(o, 0);
  }
  return left == 0;
}

void PageFile::markFreePages(std::vector<bool> &marks) const {
  // A list of trunk pages, each naming further pages; the free pages may
  // still hold rows that were deleted.
  const QByteArray first = page(1);
  const auto mark = [&](quint32 n) {
    if (n < marks.size()) marks[n] = true;
  };
  std::vector<bool> trunks(marks.size());
  for (quint32 trunk = be32(first, 32); trunk && trunk < marks.size() && !trunks[trunk];) {
    trunks[trunk] = true;
    mark(trunk);
    const QByteArray t = page(trunk);
    if (t.isEmpty()) break;
    const quint32 n = be32(t, 4);
    for (quint32 i = 0; i < n && 8 + 4 * qsizetype(i) + 4 <= t.size(); ++i) mark(be32(t, 8 + 4 * i));
    trunk = be32(t, 0);
  }
}

void PageFile::walk(quint32 root, std::vector<bool> &seen, const std::function<void(quint32, const QByteArray &)> &leaf,
                    const std::function<void(qint64, qint64)> &lost) const {
  // Depth first with a list of its own: a tree of any depth takes no stack.
  // Each page with the rowids its rows may have.
  struct Next {
    quint32 number;
    qint64 first, last;
  };
  QList<Next> todo{{root, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}};
  const auto missing = [&](const Next &n) {
    if (lost) lost(n.first, n.last);
  };
  while (!todo.isEmpty()) {
    const Next next = todo.takeLast();
    const quint32 number = next.number;
    if (number < seen.size() && number != 0 && seen[number]) continue;
    if (number == 0 || number >= seen.size()) {
      missing(next);
      continue;
    }
    const QByteArray p = page(number);
    const Kind kind = kindOf(p, number);
    if (kind == Kind::Unreadable || kind == Kind::Other) {
      missing(next);
      continue;
    }
    seen[number] = true;
    switch (kind) {
      case Kind::TableLeaf:
        if (leaf) leaf(number, p);
        break;
      case Kind::TableInterior: {
        // A cell: the page on the left and the largest rowid under it.
        const int h = number == 1 ? 100 : 0;
        const int cells = be16(p, h + 3);
        QList<Next> below;
        qint64 from = next.first;
        for (int c = 0; c < cells; ++c) {
          qsizetype at = be16(p, h + 12 + 2 * c);
          const quint32 child = be32(p, at);
          at += 4;
          qint64 key = 0;
          if (!varint(p, at, key)) break;
          const qint64 to = std::min(key, next.last);
          below << Next{child, from, to};
          if (to == std::numeric_limits<qint64>::max()) break;
          from = std::max(from, to + 1);
        }
        below << Next{be32(p, h + 8), from, next.last};
        for (auto it = below.crbegin(); it != below.crend(); ++it) todo << *it;
        break;
      }
      case Kind::IndexInterior: {
        const QList<quint32> children = PageFile::children(p, number);
        for (auto it = children.crbegin(); it != children.crend(); ++it) todo << Next{*it, next.first, next.last};
        break;
      }
      default:
        break;  // index leaves hold no rows of a table
    }
  }
}

}  // namespace sql
