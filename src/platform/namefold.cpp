#include "platform/namefold.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace sql {

namespace {

char AsciiFolded(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// The blanks QString::trimmed drops that are ASCII: the blank, and the
// tab, line feed, vertical tab, form feed and carriage return.
bool AsciiBlank(char16_t c) { return c == ' ' || (c >= 9 && c <= 13); }

int Compare(void *, int aSize, const void *aData, int bSize, const void *bData) {
  const char *a = static_cast<const char *>(aData), *b = static_cast<const char *>(bData);
  const auto ascii = [](const char *p, int n) {
    return std::all_of(p, p + n, [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  };
  if (ascii(a, aSize) && ascii(b, bSize)) {
    const auto trim = [](const char *&p, int &n) {
      while (n > 0 && AsciiBlank(char16_t(*p))) ++p, --n;
      while (n > 0 && AsciiBlank(char16_t(p[n - 1]))) --n;
    };
    trim(a, aSize);
    trim(b, bSize);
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
    while (!text.isEmpty() && AsciiBlank(text.front().unicode())) text = text.sliced(1);
    while (!text.isEmpty() && AsciiBlank(text.back().unicode())) text.chop(1);
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) *out++ = QChar(char16_t(c.unicode() >= 'A' && c.unicode() <= 'Z' ? c.unicode() + 32 : c.unicode()));
    return folded;
  }
  return text.trimmed().toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

void registerNameFold(sqlite3 *db) { sqlite3_create_collation(db, kNameFold, SQLITE_UTF8, nullptr, &Compare); }

}  // namespace sql
