#include "efile/recordline.h"

#include "efile/recordtext.h"

namespace efile {

namespace {

// A name field ("Employer_Name", "Payee_Name1", "Employee_LName") carries
// its words apart by single blanks: a run of blanks typed or left by joined
// lines is one blank.
bool IsNameField(const QString &field) { return field.contains(QLatin1String("Name"), Qt::CaseInsensitive); }

QString SingleBlanks(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (c != u' ' || out.isEmpty() || out.back() != u' ') out += c;
  return out;
}

}  // namespace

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
    const QString value = IsNameField(f.name) ? SingleBlanks(*ascii) : *ascii;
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
