#include "platform/sheet/formularesults.h"

#include <QtGlobal>

namespace sheet {

namespace {

quint16 U16(const char *p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

// Whether a formula's parsed expression (its tokens, in the order they
// are worked out) can only give a number or a text that is not empty: its
// last step is arithmetic, a number, or a function that gives numbers
// only, or it is one text constant that holds a character. A token not
// known here says no, so only such formulas are judged by it.
bool Tokens(const char *p, int size, bool biff8) {
  int last = -1, function = -1, steps = 0, textLength = 0;
  for (int i = 0; i < size;) {
    const quint8 t = quint8(p[i]);
    const quint8 base = t >= 0x20 ? quint8((t & 0x1F) | 0x20) : t;
    int length = 0;  // the bytes after the token's own
    bool step = true;  // it works out a value (not a space or a bracket)
    switch (base) {
      case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
      case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11: case 0x12:
      case 0x13: case 0x14: case 0x16: break;
      case 0x15: step = false; break;
      case 0x17: {
        if (i + 2 > size) return false;
        const int count = quint8(p[i + 1]);
        length = biff8 ? 2 + count * ((p[i + 2] & 0x01) ? 2 : 1) : 1 + count;
        textLength = count;
        break;
      }
      case 0x19: {
        if (i + 4 > size) return false;
        const quint8 flags = quint8(p[i + 1]);
        length = 3;
        if (flags & 0x04) length += 2 * (U16(p + i + 2) + 1);  // the choices' offsets
        step = (flags & 0x10) != 0;  // a sum of one range
        break;
      }
      case 0x1C: case 0x1D: length = 1; break;
      case 0x1E: length = 2; break;
      case 0x1F: length = 8; break;
      case 0x21: case 0x29: length = 2; break;
      case 0x22: length = 3; break;
      case 0x23: case 0x24: case 0x2A: case 0x2C: length = 4; break;
      case 0x25: case 0x2B: case 0x2D: length = 8; break;
      case 0x26: case 0x27: case 0x28: case 0x39: case 0x3A: case 0x3C: length = 6; break;
      case 0x3B: case 0x3D: length = 10; break;
      default: return false;
    }
    if (i + 1 + length > size) return false;
    if (step) {
      ++steps;
      last = base;
      if (base == 0x21) function = U16(p + i + 1) & 0x7FFF;
      if (base == 0x22) function = U16(p + i + 2) & 0x7FFF;
    }
    i += 1 + length;
  }
  if (last == 0x17) return steps == 1 && textLength > 0;
  switch (last) {
    case 0x03: case 0x04: case 0x05: case 0x06: case 0x07:  // + - * / ^
    case 0x12: case 0x13: case 0x14:                        // signs and percent
    case 0x19: case 0x1E: case 0x1F: return true;
    case 0x21: case 0x22:
      // SUM, AVERAGE, MIN, MAX, ABS, INT, ROUND, PRODUCT, ROUNDUP, ROUNDDOWN
      for (const int numeric : {4, 5, 6, 7, 24, 25, 27, 183, 212, 213})
        if (function == numeric) return true;
      return false;
  }
  return false;
}


}  // namespace

bool NeverEmptyText(QStringView formula) {
  QStringView f = formula.trimmed();
  if (f.startsWith(u"of:")) f = f.sliced(3);
  if (f.startsWith(u'=')) f = f.sliced(1).trimmed();
  if (f.isEmpty()) return false;
  // One text constant: "ABC", a doubled quote standing for one inside it.
  if (f.size() >= 2 && f.front() == u'"' && f.back() == u'"') {
    const QStringView inner = f.sliced(1, f.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i)
      if (inner[i] == u'"' && (i + 1 >= inner.size() || inner[++i] != u'"')) return false;
    return !inner.isEmpty();
  }
  // Figures and arithmetic alone.
  for (const QChar c : f)
    if (!c.isDigit() && !QStringView(u".+-*/^()% ").contains(c)) return false;
  return true;
}

bool NeverEmptyText(QByteArrayView tokens, bool biff8) {
  return Tokens(tokens.data(), int(tokens.size()), biff8);
}

}  // namespace sheet
