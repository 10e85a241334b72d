#include "platform/sqlfilekey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>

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

FileKey FileKey::forSalt(const QByteArray &password, const QByteArray &salt) {
  FileKey out;
  if (isRawFileKey(password) || rawKeyOnly(password) || salt.size() != kKeySaltSize) {
    out.bytes_ = QByteArray(password.constData(), password.size());
    return out;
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
