/*
 * Turns the data styles of a workbook's XML into number format codes and answers which code a cell
 * style shows. Read walks the tokens and fills two tables: data styles, built by ReadDataStyle,
 * and cell styles, which hold their data style and parent by name only. Those names are followed
 * later, in CodeOfCellStyle and CodeOfDataStyle, so styles may refer to ones read after them.
 * Answers are cached and Read does not clear them, so all parts must be read before the first
 * lookup.
 */
#include "platform/sheet/odsstyles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sheet {

namespace {

QString Q(const QByteArray &utf8) { return QString::fromUtf8(utf8); }

// Element names are compared without a namespace prefix, while attributes are asked for with
// theirs.
bool IsDataStyle(QByteArrayView name) {
  return name == "number-style" || name == "currency-style" || name == "percentage-style" || name == "date-style" ||
         name == "time-style" || name == "boolean-style" || name == "text-style";
}

// Literal text inside a format code: every character escaped, so that no
// letter of it reads as a date part or a digit place.
QString Literal(const QString &text) {
  QString out;
  for (const QChar c : text) {
    // "kg" becomes "\k\g". ReadDataStyle later takes a backslash in the code as the sign that it
    // holds literal text.
    out += u'\\';
    out += c;
  }
  return out;
}

int Attr(const XmlScanner &x, QByteArrayView name, int otherwise) {
  bool ok = false;
  const int v = x.Attribute(name).toInt(&ok);
  return ok ? v : otherwise;
}

// The digit places of a number element: integer digits (zeros for the
// least that are always shown, grouped when asked), the literal texts
// embedded among them, and the decimals.
struct NumberElement {
  // -1 stands for an attribute that was not set, which differs from an explicit 0.
  int decimals = -1, minDecimals = -1, minInteger = 1;
  bool grouping = false;
  std::vector<std::pair<int, QString>> embedded;  // position from the point, text

  QString Code() const {
    // An embedded text needs digit places to stand among: with minInteger 1 and a text at position
    // 3 there are 3 places, giving "##0".
    const int places = std::max({minInteger, 1, embedded.empty() ? 0 : embedded.back().first});
    QString integer;
    for (int i = 0; i < places; ++i) integer += i < places - minInteger ? u'#' : u'0';
    // A short integer part is first filled to three places, so "0" becomes "#,##0".
    if (grouping) integer = QStringLiteral("#,") + (integer.size() < 3 ? QString(3 - integer.size(), u'#') : QString()) + integer;
    // Embedded texts, from the one furthest from the point.
    std::vector<std::pair<int, QString>> texts = embedded;
    // Working from the furthest text inwards keeps the count below right: a text already inserted
    // lies to the left of the next place, so a 0 or # inside it is not counted as a digit.
    // "000000" with "-" at position 3 becomes "000\-000".
    std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[position, text] : texts) {
      // Count digit places from the right to where the text goes.
      int seen = 0, at = int(integer.size());
      while (at > 0 && seen < position) {
        --at;
        if (integer[at] == u'0' || integer[at] == u'#') ++seen;
      }
      integer.insert(at, Literal(text));
    }
    if (decimals <= 0) return integer;
    // With 3 decimals of which 1 is required, the end is ".0##"; with no minimum set, all three
    // are zeros.
    const int shown = minDecimals < 0 ? decimals : std::min(minDecimals, decimals);
    return integer + u'.' + QString(shown, u'0') + QString(decimals - shown, u'#');
  }
};

}  // namespace

// Called with the scanner on the style's start element. Its name is taken before the first Next,
// and the loop runs until depth falls back to 0 at the style's own end. A part that ends sooner
// stores nothing.
void OdsStyles::ReadDataStyle(XmlScanner &part, const QString &kind) {
  const QString name = Q(part.AttributeText("style:name"));
  DataStyle style;
  QString code;
  bool plainNumber = false;  // one number element with no decimals set: "General"
  int numbers = 0;
  NumberElement number;
  QByteArray text;
  int depth = 1;
  enum class In { Nothing, Text, Embedded } in = In::Nothing;
  int embeddedAt = 0;
  while (depth > 0) {
    const XmlScanner::Token token = Next(part);
    if (token == XmlScanner::Done) return;
    if (token == XmlScanner::Text) {
      // The size is tested before appending, so the limit stops further pieces but does not cut
      // the one that crosses it.
      if (in != In::Nothing && text.size() < 256) part.AppendText(text);
      continue;
    }
    const QByteArrayView n = part.Name();
    if (token == XmlScanner::Start) {
      ++depth;
      if (n == "number" || n == "scientific-number" || n == "fraction") {
        ++numbers;
        number = NumberElement{};
        number.decimals = Attr(part, "number:decimal-places", -1);
        number.minDecimals = Attr(part, "number:min-decimal-places", -1);
        number.minInteger = Attr(part, "number:min-integer-digits", 0);
        number.grouping = part.Attribute("number:grouping") == "true";
        // A number with nothing set is "General"; so is a fraction.
        plainNumber = n == "fraction" ||
                      (n == "number" && number.decimals < 0 && number.minInteger <= 1 && !number.grouping);
      } else if (n == "embedded-text") {
        in = In::Embedded;
        embeddedAt = Attr(part, "number:position", 0);
        text.clear();
      } else if (n == "text" || n == "currency-symbol") {
        in = In::Text;
        text.clear();
      } else if (n == "day") {
        code += part.Attribute("number:style") == "long" ? QStringLiteral("dd") : QStringLiteral("d");
      } else if (n == "month") {
        const bool textual = part.Attribute("number:textual") == "true", long_ = part.Attribute("number:style") == "long";
        code += textual ? (long_ ? QStringLiteral("mmmm") : QStringLiteral("mmm")) : (long_ ? QStringLiteral("mm") : QStringLiteral("m"));
      } else if (n == "year") {
        code += part.Attribute("number:style") == "long" ? QStringLiteral("yyyy") : QStringLiteral("yy");
      } else if (n == "day-of-week") {
        code += part.Attribute("number:style") == "long" ? QStringLiteral("dddd") : QStringLiteral("ddd");
      } else if (n == "hours") {
        code += part.Attribute("number:style") == "long" ? QStringLiteral("hh") : QStringLiteral("h");
      } else if (n == "minutes") {
        // Minutes and months share the letter m; a format code tells them apart by the hours or
        // seconds beside them, so the pieces must stay in the order of the file.
        code += part.Attribute("number:style") == "long" ? QStringLiteral("mm") : QStringLiteral("m");
      } else if (n == "seconds") {
        code += part.Attribute("number:style") == "long" ? QStringLiteral("ss") : QStringLiteral("s");
      } else if (n == "am-pm") {
        code += QStringLiteral("AM/PM");
      } else if (n == "text-content") {
        code += u'@';
      } else if (n == "map") {
        // Spaces are removed because CodeOfDataStyle compares conditions as exact text: "value()
        // >= 0" must become "value()>=0".
        style.maps.push_back({Q(part.AttributeText("style:condition")).remove(u' '), Q(part.AttributeText("style:apply-style-name"))});
      }
      continue;
    }
    --depth;
    if (n == "embedded-text") {
      // The number's code is written only at its end element, once its embedded texts have been
      // gathered here.
      number.embedded.emplace_back(embeddedAt, Q(text));
      in = In::Nothing;
    } else if (n == "text" || n == "currency-symbol") {
      const QString literal = Q(text);
      // A percentage style's own sign scales the number.
      code += kind == QLatin1String("percentage-style") && literal == QLatin1String("%") ? literal : Literal(literal);
      in = In::Nothing;
    } else if (n == "number" || n == "scientific-number" || n == "fraction") {
      code += n == "scientific-number" ? NumberElement(number).Code() + QStringLiteral("E+00") : number.Code();
    }
  }
  // An empty code means General. A lone plain number with an escaped unit beside it keeps its
  // code, since General could not show the unit.
  if (kind == QLatin1String("boolean-style") || (numbers == 1 && plainNumber && code.count(u'\\') == 0) || code.isEmpty())
    code.clear();
  style.code = code;
  // A later style of the same name replaces the earlier one.
  dataStyles_.insert(name, style);
}

XmlScanner::Token OdsStyles::Next(XmlScanner &part) const {
  // Checked before each token, so styles of unbounded length end in an error and not in ever
  // growing tables. The shift turns bytes into whole megabytes: 67108864 gives 64.
  if (part.Scanned() > most_)
    throw ZipError("the styles of the workbook are larger than " + std::to_string(most_ >> 20) + " MB");
  return part.Next();
}

bool OdsStyles::Read(XmlScanner &part, quint64 most) {
  most_ = most;
  for (auto token = Next(part); token != XmlScanner::Done; token = Next(part)) {
    if (token != XmlScanner::Start) continue;
    const QByteArrayView n = part.Name();
    if (n == "spreadsheet") return true;
    if (IsDataStyle(n)) {
      ReadDataStyle(part, Q(n.toByteArray()));
    } else if (n == "style" && part.Attribute("style:family") == "table-cell") {
      cellStyles_.insert(Q(part.AttributeText("style:name")),
                         {Q(part.AttributeText("style:data-style-name")), Q(part.AttributeText("style:parent-style-name"))});
    } else if (n == "default-style" && part.Attribute("style:family") == "table-cell") {
      // Stored under the empty name, which is how a lookup finds it.
      cellStyles_.insert(QString(), {Q(part.AttributeText("style:data-style-name")), QString()});
    }
  }
  return false;
}

QString OdsStyles::CodeOfDataStyle(const QString &name, int depth) const {
  const auto it = dataStyles_.constFind(name);
  if (it == dataStyles_.cend()) return {};
  QString positive, negative;
  for (const Map &m : it->maps) {
    // The depth limit ends styles that map to each other in a circle; past it a style gives just
    // its own code.
    if (depth > 3) break;
    if (m.condition == QLatin1String("value()>=0") || m.condition == QLatin1String("value()>0"))
      positive = CodeOfDataStyle(m.style, depth + 1);
    else if (m.condition == QLatin1String("value()<0"))
      negative = CodeOfDataStyle(m.style, depth + 1);
  }
  // A style with maps shows the mapped styles for their values and its own
  // for the rest; as a code, the positive section comes first.
  if (!positive.isEmpty() && !negative.isEmpty()) return positive + u';' + negative + u';' + it->code;
  // The style's own code then serves the remaining values: "0.00" mapped for value()>=0 over an
  // own code of "\-0.00" gives "0.00;\-0.00".
  if (!positive.isEmpty()) return positive + u';' + it->code;
  if (!negative.isEmpty()) return it->code + u';' + negative;
  return it->code;
}

QString OdsStyles::CodeOfCellStyle(const QString &name) const {
  const auto cached = resolved_.constFind(name);
  if (cached != resolved_.cend()) return *cached;
  QString style = name, code;
  // Climbs from the style to its parents until one names a data style, which settles the code even
  // if that data style is unknown. The bound of 16 steps ends a circle of parents.
  for (int depth = 0; depth < 16; ++depth) {
    const auto it = cellStyles_.constFind(style);
    if (it == cellStyles_.cend()) break;
    if (!it->dataStyle.isEmpty()) {
      code = CodeOfDataStyle(it->dataStyle, 0);
      break;
    }
    if (it->parent.isEmpty() || it->parent == style) break;
    style = it->parent;
  }
  // Cached under the name asked for, not the ancestor reached; an empty result is kept too.
  resolved_.insert(name, code);
  return code;
}

}  // namespace sheet
