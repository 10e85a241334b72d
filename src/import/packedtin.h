#pragma once
// A TIN of digits and hyphens, at most 13, in 64 bits: a mark (the top
// bit), its length and each character in four bits, so that two compare
// equal as their texts do (and as the engine's NOCASE does: they hold no
// letter); 0 for any other.
#include <QByteArrayView>
#include <QtGlobal>

namespace imports {

inline quint64 PackedTin(QByteArrayView tin) {
  if (tin.size() > 13) return 0;
  quint64 packed = quint64(1) << 63 | quint64(tin.size()) << 52;
  for (qsizetype i = 0; i < tin.size(); ++i) {
    const char c = tin[i];
    if ((c < '0' || c > '9') && c != '-') return 0;
    packed |= quint64(c == '-' ? 10 : c - '0') << (4 * i);
  }
  return packed;
}

}  // namespace imports
