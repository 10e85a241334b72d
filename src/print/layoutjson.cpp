#include "print/layoutjson.h"

namespace print::layoutjson {

QJsonObject Font(double size, bool bold) {
  QJsonObject f{{QStringLiteral("size"), size}};
  if (bold) f.insert(QStringLiteral("bold"), true);
  return f;
}

QJsonObject Figure(const char *kind, int x, int y, int w, int h, const QString &text, double size) {
  QJsonObject o{{QStringLiteral("kind"), QLatin1String(kind)}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y},
                {QStringLiteral("w"), w}, {QStringLiteral("h"), h}};
  if (!text.isEmpty()) o.insert(QStringLiteral("text"), text);
  if (size > 0) o.insert(QStringLiteral("font"), Font(size));
  return o;
}

QJsonObject Field(const QString &column, int x, int y, int w, int h, formtable::Kind kind, double size) {
  QJsonObject o{{QStringLiteral("column"), column}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y},
                {QStringLiteral("w"), w}, {QStringLiteral("h"), h}, {QStringLiteral("font"), Font(size)}};
  if (kind == formtable::Kind::Amount) {
    o.insert(QStringLiteral("format"), QStringLiteral("amount"));
    o.insert(QStringLiteral("align"), QStringLiteral("right"));
  } else if (kind == formtable::Kind::Mark) {
    o.insert(QStringLiteral("format"), QStringLiteral("check"));
  }
  return o;
}

}  // namespace print::layoutjson
