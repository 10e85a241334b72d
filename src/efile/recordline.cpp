#include "efile/recordline.h"

#include "efile/recordtext.h"

namespace efile {

LineResult RecordLine(const RecordPair &pair, const QMap<QString, QString> &values) {
  LineResult out;
  QString line;
  line.reserve(pair.lineLength);
  for (const auto &f : pair.fields) {
    if (!f.inRecord()) continue;
    const std::optional<QString> ascii = PrintableAscii(f.fill == Fill::Blank ? QString() : values.value(f.name));
    if (!ascii) {
      out.unprintable = f.name;
      return out;
    }
    const QString &value = *ascii;
    if (value.size() > f.twinWidth) {
      out.tooWide = f.name;
      return out;
    }
    if (f.fill == Fill::Amount || f.fill == Fill::Count)
      line += value.isEmpty() ? QString(f.twinWidth, QLatin1Char('0')) : value.rightJustified(f.twinWidth, QLatin1Char('0'));
    else
      line += value.leftJustified(f.twinWidth, QLatin1Char(' '));
  }
  out.line = line;
  return out;
}

}  // namespace efile
