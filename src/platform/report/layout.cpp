#include "platform/report/layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

Align alignOf(const QString &text) {
  if (text == QLatin1String("right")) return Align::Right;
  if (text == QLatin1String("center")) return Align::Center;
  return Align::Left;
}

Format formatOf(const QString &text, bool *ok) {
  *ok = true;
  if (text.isEmpty() || text == QLatin1String("text")) return Format::Text;
  if (text == QLatin1String("amount")) return Format::Amount;
  if (text == QLatin1String("tin")) return Format::Tin;
  if (text == QLatin1String("check")) return Format::Check;
  *ok = false;
  return Format::Text;
}

// A font is given as {"size": 9, "bold": true, "family": "..."}; whatever
// is left out comes from the layout's default font.
Font fontOf(const QJsonValue &value, const Font &fallback) {
  Font font = fallback;
  const QJsonObject o = value.toObject();
  if (o.contains(QLatin1String("family"))) font.family = o.value(QLatin1String("family")).toString();
  if (o.contains(QLatin1String("size"))) font.points = o.value(QLatin1String("size")).toDouble(font.points);
  if (o.contains(QLatin1String("bold"))) font.bold = o.value(QLatin1String("bold")).toBool();
  return font;
}

void placeOf(const QJsonObject &o, int &x, int &y, int &w, int &h) {
  x = o.value(QLatin1String("x")).toInt();
  y = o.value(QLatin1String("y")).toInt();
  w = o.value(QLatin1String("w")).toInt();
  h = o.value(QLatin1String("h")).toInt();
}

bool figuresOf(const QJsonArray &array, const Font &font, QVector<Figure> &out, QString *error) {
  for (const QJsonValue &v : array) {
    const QJsonObject o = v.toObject();
    Figure f;
    const QString kind = o.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("line")) f.kind = Figure::Kind::Line;
    else if (kind == QLatin1String("box")) f.kind = Figure::Kind::Box;
    else if (kind == QLatin1String("label")) f.kind = Figure::Kind::Label;
    else if (kind == QLatin1String("caption")) f.kind = Figure::Kind::Caption;
    else {
      if (error) *error = QStringLiteral("unknown figure kind \"%1\"").arg(kind);
      return false;
    }
    placeOf(o, f.x, f.y, f.width, f.height);
    f.text = o.value(QLatin1String("text")).toString();
    f.align = alignOf(o.value(QLatin1String("align")).toString());
    f.font = fontOf(o.value(QLatin1String("font")), font);
    f.pen = o.value(QLatin1String("pen")).toInt(f.pen);
    out.append(f);
  }
  return true;
}

}  // namespace

std::optional<Layout> parseLayout(const QByteArray &json, QString *error) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (!doc.isObject()) {
    if (error) *error = parseError.errorString();
    return std::nullopt;
  }
  const QJsonObject root = doc.object();
  Layout layout;
  layout.name = root.value(QLatin1String("name")).toString();
  layout.source = root.value(QLatin1String("source")).toString();
  layout.pageWidth = root.value(QLatin1String("pageWidth")).toInt(layout.pageWidth);
  layout.pageHeight = root.value(QLatin1String("pageHeight")).toInt(layout.pageHeight);
  layout.sheet = root.value(QLatin1String("sheet")).toBool();
  const Font font = fontOf(root.value(QLatin1String("font")), Font{});

  const QJsonObject bands = root.value(QLatin1String("bands")).toObject();
  for (auto it = bands.begin(); it != bands.end(); ++it) layout.bands.insert(it.key(), it.value().toInt());

  // Slots are listed, or repeated down the page at a fixed step (lists).
  for (const QJsonValue &v : root.value(QLatin1String("slots")).toArray()) {
    const QJsonObject o = v.toObject();
    layout.places.append({o.value(QLatin1String("x")).toInt(), o.value(QLatin1String("y")).toInt(),
                         o.value(QLatin1String("caption")).toString()});
  }
  const QJsonObject repeat = root.value(QLatin1String("repeat")).toObject();
  if (!repeat.isEmpty()) {
    const int top = repeat.value(QLatin1String("top")).toInt();
    const int step = repeat.value(QLatin1String("step")).toInt();
    const int count = repeat.value(QLatin1String("count")).toInt();
    for (int i = 0; i < count; ++i) layout.places.append({0, top + i * step, {}});
    layout.step = count > 0 ? step : 0;
  }
  if (layout.places.isEmpty()) layout.places.append(Slot{});

  for (const QJsonValue &v : root.value(QLatin1String("fields")).toArray()) {
    const QJsonObject o = v.toObject();
    Field f;
    f.column = o.value(QLatin1String("column")).toString();
    f.maskedColumn = o.value(QLatin1String("masked")).toString();
    bool ok = false;
    f.format = formatOf(o.value(QLatin1String("format")).toString(), &ok);
    if (!ok || f.column.isEmpty()) {
      if (error) *error = QStringLiteral("field \"%1\" has no column or an unknown format").arg(f.column);
      return std::nullopt;
    }
    f.align = alignOf(o.value(QLatin1String("align")).toString());
    placeOf(o, f.x, f.y, f.width, f.height);
    f.font = fontOf(o.value(QLatin1String("font")), font);
    f.fit = o.value(QLatin1String("fit")).toBool();
    f.block = o.value(QLatin1String("block")).toInt(-1);
    f.wrap = o.value(QLatin1String("wrap")).toBool();
    if (f.wrap && (layout.step <= 0 || layout.sheet || f.block >= 0 || f.format != Format::Text || f.width <= 0)) {
      if (error)
        *error = QStringLiteral("field \"%1\" wraps, but only a text of its own width in a list's rows can").arg(f.column);
      return std::nullopt;
    }
    layout.fields.append(f);
  }
  for (const QJsonValue &v : root.value(QLatin1String("blocks")).toArray()) {
    const QJsonObject o = v.toObject();
    Block b;
    placeOf(o, b.x, b.y, b.width, b.height);
    b.fromTop = o.value(QLatin1String("top")).toBool();
    b.floor = o.value(QLatin1String("floor")).toDouble(b.floor);
    layout.blocks.append(b);
  }
  for (const Field &f : layout.fields)
    if (f.block >= layout.blocks.size() || f.block < -1) {
      if (error) *error = QStringLiteral("field \"%1\" names a box of lines the layout lacks").arg(f.column);
      return std::nullopt;
    }
  if (!figuresOf(root.value(QLatin1String("figures")).toArray(), font, layout.figures, error)) return std::nullopt;
  if (!figuresOf(root.value(QLatin1String("pageFigures")).toArray(), font, layout.pageFigures, error))
    return std::nullopt;
  if (layout.source.isEmpty()) {
    if (error) *error = QStringLiteral("the layout names no row source");
    return std::nullopt;
  }
  return layout;
}

std::optional<Layout> loadLayout(const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return parseLayout(file.readAll(), error);
}

}  // namespace report
