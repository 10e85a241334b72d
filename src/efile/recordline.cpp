#include "efile/recordline.h"

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "efile/recordtext.h"

namespace efile {

namespace {

// Whether a text is printable ASCII as it stands, as most values are.
bool plainAscii(QStringView text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

const QString kNothing;

// Copies a text's characters as bytes and answers whether every one is
// printable ASCII; eight characters at a time where the processor has
// the instructions for it.
bool copiedPlain(QStringView text, char *to) {
  const char16_t *from = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
  bool outside = false;
#if defined(__SSE2__)
  // As signed numbers the characters from 0x8000 on are below 0x20.
  const __m128i below = _mm_set1_epi16(0x20), above = _mm_set1_epi16(0x7e);
  __m128i out = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
    out = _mm_or_si128(out, _mm_or_si128(_mm_cmplt_epi16(w, below), _mm_cmpgt_epi16(w, above)));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(w, w));
  }
  outside = _mm_movemask_epi8(out) != 0;
  if (i + 4 <= n) {  // four more, as an amount's last four digits, in the low half
    const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(from + i));
    outside |= (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(w, below), _mm_cmpgt_epi16(w, above))) & 0xff) != 0;
    const int four = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    std::memcpy(to + i, &four, sizeof four);
    i += 4;
  }
#endif
  for (; i < n; ++i) {
    const char16_t c = from[i];
    to[i] = char(c);
    outside |= char16_t(c - 0x20) > 0x5e;
  }
  return !outside;
}

}  // namespace

namespace {

// The position of a record field of exactly that name; -1 for none.
int recordField(const RecordPair &pair, const QString &name) {
  int i = -1;
  if (const auto it = pair.byName.constFind(name); it != pair.byName.cend()) i = *it;
  else if (pair.byName.isEmpty())
    for (int j = 0; j < pair.fields.size() && i < 0; ++j)
      if (pair.fields[j].name == name) i = j;
  return i >= 0 && pair.fields[i].inRecord() ? i : -1;
}

}  // namespace

int RecordField(const RecordPair &pair, const QString &name) { return recordField(pair, name); }

QString &Record::operator[](const QString &name) {
  const int i = recordField(*pair_, name);
  if (i < 0) {
    nowhere_.clear();
    return nowhere_;
  }
  return values_[i];
}

QString Record::value(const QString &name) const {
  const int i = recordField(*pair_, name);
  return i < 0 ? QString() : values_[i];
}

LineResult RecordLineBytes(Record &record, LineBytes &out) {
  const RecordPair &pair = record.pair();
  LineResult refused;
  // The line starts as blanks at the record's width and each value is
  // written into its field's place, rather than the line growing field by
  // field; a layout whose widths add up to more grows it as needed.
  out.line.resize(pair.lineLength);
  std::fill(out.line.begin(), out.line.end(), ' ');
  out.values.assign(std::size_t(pair.fields.size()), {-1, 0});
  qsizetype at = 0;  // where the field starts
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (!f.inRecord()) continue;
    // A filler is written blank whatever the record holds for it: the line
    // is blank there already.
    const bool blank = f.fill == Fill::Blank;
    if (blank) {
      if (at + f.twinWidth > out.line.size()) out.line.resize(at + f.twinWidth, ' ');
      at += f.twinWidth;
      continue;
    }
    const bool rightAligned = f.fill == Fill::Amount || f.fill == Fill::Count;
    // Most values are printable ASCII that fits: copied into place as they
    // are. Any other (and a name, whose runs of blanks become one) takes
    // the way below, from a blank field again.
    if (const QString &stored = std::as_const(record)[i]; !f.words && stored.size() <= f.twinWidth) {
      if (at + f.twinWidth > out.line.size()) out.line.resize(at + f.twinWidth, ' ');
      char *field = out.line.data() + at;
      const qsizetype start = at + (rightAligned ? f.twinWidth - stored.size() : 0);
      if (copiedPlain(stored, field + (start - at))) {
        // A text's field is blank after it already; an amount's or a
        // count's zeros go before it.
        if (rightAligned)
          for (char *zero = field, *end = field + (start - at); zero != end; ++zero) *zero = '0';
        out.values[std::size_t(i)] = {int(start), int(stored.size())};
        at += f.twinWidth;
        continue;
      }
      std::fill(field, field + f.twinWidth, ' ');
    }
    std::optional<QString> folded;  // a value with accents, as the line carries it
    if (!blank && !plainAscii(record[i])) {
      folded = PrintableAscii(record[i]);
      if (!folded) {
        refused.unprintable = f.name;
        return refused;
      }
    }
    const QString &carried = blank ? kNothing : folded ? *folded : record[i];
    const QString single = f.words ? SingleBlanks(carried) : QString();
    const QString &value = f.words ? single : carried;
    if (value.size() > f.twinWidth) {
      refused.tooWide = f.name;
      return refused;
    }
    if (at + f.twinWidth > out.line.size()) out.line.resize(at + f.twinWidth, ' ');
    char *field = out.line.data() + at;
    qsizetype start = at;
    if (f.fill == Fill::Amount || f.fill == Fill::Count) {
      const qsizetype zeros = f.twinWidth - value.size();
      std::fill(field, field + zeros, '0');
      field += zeros;
      start += zeros;
    }
    for (const QChar c : value) *field++ = char(c.unicode());
    if (!blank && value.size() == carried.size()) out.values[std::size_t(i)] = {int(start), int(value.size())};
    at += f.twinWidth;
    if (folded) record[i] = std::move(*folded);
  }
  out.line.truncate(at);
  return refused;
}

LineResult RecordLine(Record &record) {
  LineBytes bytes;
  LineResult out = RecordLineBytes(record, bytes);
  if (out.tooWide.isEmpty() && out.unprintable.isEmpty()) out.line = QString::fromLatin1(bytes.line);
  return out;
}

Record RecordOf(const RecordPair &pair, const QMap<QString, QString> &values) {
  Record record(pair);
  for (int i = 0; i < pair.fields.size(); ++i)
    if (pair.fields[i].inRecord()) record[i] = values.value(pair.fields[i].name);
  return record;
}

}  // namespace efile
