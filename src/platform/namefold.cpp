#include "platform/namefold.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace sql {

namespace {

char AsciiFolded(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

int Compare(void *, int aSize, const void *aData, int bSize, const void *bData) {
  const char *a = static_cast<const char *>(aData), *b = static_cast<const char *>(bData);
  const auto ascii = [](const char *p, int n) {
    return std::all_of(p, p + n, [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  };
  if (ascii(a, aSize) && ascii(b, bSize)) {
    const int n = std::min(aSize, bSize);
    for (int i = 0; i < n; ++i) {
      const char x = AsciiFolded(a[i]), y = AsciiFolded(b[i]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return aSize == bSize ? 0 : aSize < bSize ? -1 : 1;
  }
  const QByteArray x = NameFolded(QString::fromUtf8(a, aSize)).toUtf8();
  const QByteArray y = NameFolded(QString::fromUtf8(b, bSize)).toUtf8();
  const int n = int(std::min(x.size(), y.size()));
  if (const int c = n > 0 ? std::memcmp(x.constData(), y.constData(), std::size_t(n)) : 0; c != 0) return c < 0 ? -1 : 1;
  return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

}  // namespace

QString NameFolded(QStringView text) {
  // A text of ASCII alone is composed already, and folds as A-Z to a-z:
  // most names, which the imports fold a row at a time.
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) *out++ = QChar(char16_t(c.unicode() >= 'A' && c.unicode() <= 'Z' ? c.unicode() + 32 : c.unicode()));
    return folded;
  }
  return text.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

void registerNameFold(sqlite3 *db) { sqlite3_create_collation(db, kNameFold, SQLITE_UTF8, nullptr, &Compare); }

}  // namespace sql
