#pragma once
// The key of one enciphered file. The engine derives its page keys from
// the password and the file's salt (its first 16 bytes) by a deliberately
// slow function, once for every connection it keys; given the page key
// and the salt in its raw form instead (x'<64 hex digits><32 hex digits>')
// it takes them as they stand. A file's key derived once therefore keys
// every further connection to the same file at no cost: the open's own
// and the whole-file check's beside it.
#include <QByteArray>
#include <QString>

namespace sql {

inline constexpr int kKeySaltSize = 16;
inline constexpr int kPageKeySize = 32;

// The password's page key for a salt (PBKDF2-HMAC-SHA1, as the engine
// derives it). A key already in the raw form is decoded, not derived.
void derivePageKey(const QByteArray &key, const unsigned char *salt, unsigned char out[kPageKeySize]);

// True when key is in the engine's raw form with its salt.
bool isRawFileKey(const QByteArray &key);

// The bytes the engine is keyed with for one file, wiped when let go.
class FileKey {
 public:
  FileKey() = default;
  // The raw key for a file's salt (its first 16 bytes, read through the
  // engine's own handle where a connection has the file open: a descriptor
  // of the file closed beside the engine's would drop its locks). Without
  // a salt (a new file, one cut shorter than its salt) the password as
  // given, which the engine derives; a key already raw as it is. A key is
  // derived once a process for a password and a salt: the last few derived
  // are kept in memory (wiped when let go), as the engine keeps the key of
  // each file it has open.
  static FileKey forSalt(const QByteArray &password, const QByteArray &salt);
  // A salt for a new file, from the system's random source (empty when it
  // fails: the engine then makes the file's salt and derives its key).
  static QByteArray newSalt();
  // Wipes the keys kept from the derivations made so far: the next asks
  // derive again.
  static void forgetDerived();
  ~FileKey();
  FileKey(const FileKey &other);
  FileKey &operator=(const FileKey &other);
  FileKey(FileKey &&other) noexcept;
  FileKey &operator=(FileKey &&other) noexcept;

  bool isEmpty() const { return bytes_.isEmpty(); }
  bool isRaw() const { return isRawFileKey(bytes_); }
  const char *data() const { return bytes_.constData(); }
  int size() const { return int(bytes_.size()); }
  // The bytes as a text for an ATTACH's bound key; the caller wipes it.
  const QByteArray &bytes() const { return bytes_; }

  // How many times this process has derived a password's page key, by the
  // engine (a connection keyed with a password) or by the program.
  static int derivationCount();
  // Counts one derivation the engine makes (a connection keyed with a
  // password, not a raw key).
  static void countEngineDerivation(const QByteArray &key);

 private:
  void wipe();
  QByteArray bytes_;  // never shared with another QByteArray
};

// Overwrites the bytes of a secret held only by this array (a copy shared
// with another is let go as it is) and empties it.
void wipeSecret(QByteArray &secret);
void wipeSecret(QString &secret);

}  // namespace sql
