#include "platform/sqlfilekey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace sql {

namespace {

// The engine's derivation: PBKDF2-HMAC-SHA1 over the file's salt.
constexpr int kKdfIterations = 64000;

std::atomic<int> &derivations() {
  static std::atomic<int> count{0};
  return count;
}

bool isHex(const char *p, int n) {
  for (int i = 0; i < n; ++i) {
    const char c = p[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The forms the engine takes as a key without deriving it: x'<key>' and
// x'<key><salt>', the quote's x in either case.
bool rawForm(const QByteArray &key, int digits) {
  return key.size() == digits + 3 && (key[0] == 'x' || key[0] == 'X') && key[1] == '\'' && key.back() == '\'' &&
         isHex(key.constData() + 2, digits);
}
bool rawKeyOnly(const QByteArray &key) { return rawForm(key, kPageKeySize * 2); }

void toHex(const unsigned char *in, int n, char *out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < n; ++i) {
    out[2 * i] = kDigits[in[i] >> 4];
    out[2 * i + 1] = kDigits[in[i] & 0xf];
  }
}

}  // namespace

void wipeSecret(QByteArray &secret) {
  // data() would copy bytes shared with another array and wipe the copy.
  if (secret.isEmpty()) return;
  if (secret.isDetached()) OPENSSL_cleanse(secret.data(), std::size_t(secret.size()));
  secret.clear();
}

void wipeSecret(QString &secret) {
  if (secret.isEmpty()) return;
  if (secret.isDetached()) OPENSSL_cleanse(secret.data(), std::size_t(secret.size()) * sizeof(QChar));
  secret.clear();
}

bool isRawFileKey(const QByteArray &key) { return rawForm(key, (kPageKeySize + kKeySaltSize) * 2); }

void derivePageKey(const QByteArray &key, const unsigned char *salt, unsigned char out[kPageKeySize]) {
  if (isRawFileKey(key) || rawKeyOnly(key)) {
    for (int i = 0; i < kPageKeySize; ++i) out[i] = (unsigned char)(hexValue(key[2 + 2 * i]) << 4 | hexValue(key[3 + 2 * i]));
    return;
  }
  ++derivations();
  PKCS5_PBKDF2_HMAC_SHA1(key.constData(), int(key.size()), salt, kKeySaltSize, kKdfIterations, kPageKeySize, out);
}

namespace {

// The keys derived last, by password and salt: the key is the same for
// both whichever connection asks (the file's own open, its check, the copy
// of it a Restore puts in its place, its compaction after the window
// closes), so it is derived once a process. Held in memory only, as the
// engine holds each open file's key, and wiped when let go.
struct Derived {
  QByteArray password;
  QByteArray salt;
  FileKey key;
  Derived(const QByteArray &p, const QByteArray &s, FileKey k)
      : password(p.constData(), p.size()), salt(s), key(std::move(k)) {}
  Derived(Derived &&) = default;
  Derived &operator=(Derived &&) = default;
  ~Derived() { wipeSecret(password); }
};

struct DerivedKeys {
  static constexpr std::size_t kKept = 4;
  std::mutex lock;
  std::vector<Derived> kept;  // the last asked for at the back
};

DerivedKeys &derivedKeys() {
  static DerivedKeys keys;
  return keys;
}

}  // namespace

void FileKey::forgetDerived() {
  DerivedKeys &d = derivedKeys();
  const std::lock_guard guard(d.lock);
  d.kept.clear();
}

FileKey FileKey::forSalt(const QByteArray &password, const QByteArray &salt) {
  FileKey out;
  if (isRawFileKey(password) || rawKeyOnly(password) || salt.size() != kKeySaltSize) {
    out.bytes_ = QByteArray(password.constData(), password.size());
    return out;
  }
  DerivedKeys &d = derivedKeys();
  {
    const std::lock_guard guard(d.lock);
    for (auto it = d.kept.begin(); it != d.kept.end(); ++it) {
      if (it->salt != salt || it->password != password) continue;
      out = it->key;
      std::rotate(it, it + 1, d.kept.end());
      return out;
    }
  }
  unsigned char pageKey[kPageKeySize];
  derivePageKey(password, reinterpret_cast<const unsigned char *>(salt.constData()), pageKey);
  out.bytes_ = QByteArray((kPageKeySize + kKeySaltSize) * 2 + 3, '\0');
  char *p = out.bytes_.data();
  p[0] = 'x';
  p[1] = '\'';
  toHex(pageKey, kPageKeySize, p + 2);
  toHex(reinterpret_cast<const unsigned char *>(salt.constData()), kKeySaltSize, p + 2 + 2 * kPageKeySize);
  p[out.bytes_.size() - 1] = '\'';
  OPENSSL_cleanse(pageKey, sizeof pageKey);
  const std::lock_guard guard(d.lock);
  if (d.kept.size() == DerivedKeys::kKept) d.kept.erase(d.kept.begin());
  d.kept.emplace_back(password, salt, out);
  return out;
}

QByteArray FileKey::newSalt() {
  QByteArray salt(kKeySaltSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kKeySaltSize) != 1) return {};
  return salt;
}

FileKey::~FileKey() { wipe(); }

FileKey::FileKey(const FileKey &other) : bytes_(other.bytes_.constData(), other.bytes_.size()) {}

FileKey &FileKey::operator=(const FileKey &other) {
  if (this != &other) {
    wipe();
    bytes_ = QByteArray(other.bytes_.constData(), other.bytes_.size());
  }
  return *this;
}

FileKey::FileKey(FileKey &&other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_ = QByteArray(); }

FileKey &FileKey::operator=(FileKey &&other) noexcept {
  if (this != &other) {
    wipe();
    bytes_ = std::move(other.bytes_);
    other.bytes_ = QByteArray();
  }
  return *this;
}

void FileKey::wipe() { wipeSecret(bytes_); }

int FileKey::derivationCount() { return derivations(); }

void FileKey::countEngineDerivation(const QByteArray &key) {
  if (!key.isEmpty() && !isRawFileKey(key) && !rawKeyOnly(key)) ++derivations();
}

}  // namespace sql
