/*
 * Finds its way through a workbook package by relationships: from the package root to the workbook
 * part, and from there to the styles, shared strings and sheets, whose paths FindXlsxParts
 * gathers. Those paths are then handed to ReadXlsxFormats and SharedStrings::Read, which each scan
 * one part from front to back. Shared strings are stored still encoded, and XlsxText decodes one
 * when it is asked for. Lookups that find nothing give empty strings, while a package without a
 * workbook, or a wanted sheet without a part, throws ZipError.
 */
#include "platform/sheet/xlsxparts.h"

#include <QDir>
#include <QXmlStreamReader>
#include <cctype>

#include "platform/sheet/limits.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xmlscanner.h"

namespace sheet {

namespace {

// The target of the first relationship of a kind ("/styles") or with an
// id in a relationships part, as a path in the package; `folder` is the
// folder the relationships are of.
QString RelationTarget(const QByteArray &rels, const QString &folder, QStringView kind, QStringView id = {}) {
  QXmlStreamReader x(rels);
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement() || x.name() != QLatin1String("Relationship")) continue;
    const auto a = x.attributes();
    // An empty id selects the match by kind. The Type is a long URI whose beginning differs
    // between the standard's variants, so only its end is compared.
    if (id.isEmpty() ? !a.value(QLatin1String("Type")).endsWith(kind) : a.value(QLatin1String("Id")) != id) continue;
    const QString target = a.value(QLatin1String("Target")).toString();
    // A leading slash means the path counts from the package root. Other targets count from the
    // folder: "xl/" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and cleanPath
    // resolves any "..".
    return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
  }
  return {};
}

// The sheets of the workbook part (their names and relationship ids), and
// whether the workbook's dates count from 1904 and it asks to be worked out
// again on loading.
std::vector<std::pair<QString, QString>> SheetRelations(const QByteArray &book, bool &date1904, bool &recalculate) {
  std::vector<std::pair<QString, QString>> out;
  QXmlStreamReader x(book);
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("workbookPr")) {
      const QStringView set = x.attributes().value(QLatin1String("date1904"));
      date1904 = set == QLatin1String("1") || set == QLatin1String("true");
    }
    if (x.isStartElement() && x.name() == QLatin1String("calcPr")) {
      const QStringView set = x.attributes().value(QLatin1String("fullCalcOnLoad"));
      recalculate = set == QLatin1String("1") || set == QLatin1String("true");
    }
    if (!x.isStartElement() || x.name() != QLatin1String("sheet")) continue;
    const auto a = x.attributes();
    // The relationship id carries a namespace prefix, usually "r:id", which the file may choose
    // freely. Comparing the local name finds it under any prefix and does not confuse it with
    // sheetId.
    for (const QXmlStreamAttribute &attribute : a)
      if (attribute.name() == QLatin1String("id"))
        out.emplace_back(a.value(QLatin1String("name")).toString(), attribute.value().toString());
  }
  return out;
}

}  // namespace

XlsxParts FindXlsxParts(ZipArchive &zip, const QString &sheetName) {
  QString book = RelationTarget(zip.ReadAll(QStringLiteral("_rels/.rels")), QString(), u"/officeDocument");
  if (book.isEmpty()) book = QStringLiteral("xl/workbook.xml");
  if (!zip.Has(book)) throw ZipError("the package has no workbook");
  // For "xl/workbook.xml" the folder is "xl/" and the relationships are in
  // "xl/_rels/workbook.xml.rels". Without a slash the index is -1, so the folder is empty and the
  // whole path is the name.
  const qsizetype slash = book.lastIndexOf(u'/');
  const QString folder = book.left(slash + 1);
  const QByteArray rels = zip.ReadAll(folder + QStringLiteral("_rels/") + book.mid(slash + 1) + QStringLiteral(".rels"));
  XlsxParts parts;
  parts.styles = RelationTarget(rels, folder, u"/styles");
  if (parts.styles.isEmpty()) parts.styles = folder + QStringLiteral("styles.xml");
  parts.sharedStrings = RelationTarget(rels, folder, u"/sharedStrings");
  if (parts.sharedStrings.isEmpty()) parts.sharedStrings = folder + QStringLiteral("sharedStrings.xml");
  for (const auto &[name, id] : SheetRelations(zip.ReadAll(book), parts.date1904, parts.recalculateOnLoad)) {
    const QString part = RelationTarget(rels, folder, {}, id);
    // The first sheet that matches wins. Only the wanted sheet must have a part; others without
    // one are left out of the list.
    const bool wanted = parts.sheet.isEmpty() && SheetNamed(name, sheetName);
    if (part.isEmpty() && wanted) throw ZipError("the workbook names a sheet the package lacks");
    if (wanted) parts.sheet = part;
    if (!part.isEmpty()) parts.sheets.emplace_back(name, part);
  }
  return parts;
}

CellFormats ReadXlsxFormats(ZipArchive &zip, const QString &part) {
  CellFormats formats;
  QXmlStreamReader x(zip.ReadAll(part));
  // xf and numFmt elements also occur elsewhere in the styles, such as under cellStyleXfs and
  // dxfs. Cells refer to a format by its position in cellXfs, so counting an xf from another list
  // would shift every later format.
  enum class In { Other, NumberFormats, CellFormats } in = In::Other;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && (x.name() == QLatin1String("numFmts") || x.name() == QLatin1String("cellXfs")))
      in = In::Other;
    if (!x.isStartElement()) continue;
    const auto attributes = x.attributes();
    if (x.name() == QLatin1String("numFmts"))
      in = In::NumberFormats;
    else if (x.name() == QLatin1String("cellXfs"))
      in = In::CellFormats;
    else if (in == In::NumberFormats && x.name() == QLatin1String("numFmt"))
      formats.AddNumberFormat(attributes.value(QLatin1String("numFmtId")).toULongLong(),
                              attributes.value(QLatin1String("formatCode")).toString());
    else if (in == In::CellFormats && x.name() == QLatin1String("xf"))
      formats.AddCellFormat(attributes.value(QLatin1String("numFmtId")).toULongLong());
  }
  return formats;
}

void SharedStrings::Read(ZipArchive &zip, const QString &part) {
  if (!zip.Has(part)) return;
  // Every string is kept: the part is held.
  XmlScanner xml(zip, part, ZipArchive::Use::Held);
  bool inItem = false, inPhonetic = false, inText = false;
  qsizetype begin = 0;  // where the string being read begins
  for (auto token = xml.Next(); token != XmlScanner::Done; token = xml.Next()) {
    if (token == XmlScanner::Text) {
      // The length is that of the current string alone, not of the whole buffer. Text runs of one
      // item append to the same string, and one already over the limit takes no more.
      if (inText && text_.size() - begin <= kMaxCellBytes) {
        xml.AppendText(text_);
        CapCellBytes(text_, begin);
      }
      continue;
    }
    const bool start = token == XmlScanner::Start;
    const QByteArrayView name = xml.Name();
    if (name == "t")
      inText = start && inItem && !inPhonetic;
    else if (name == "rPh")
      inPhonetic = start;
    else if (name == "si") {
      inItem = start;
      // An item without text still records an end, equal to the one before, so that later indexes
      // keep their place.
      if (!start) ends_.push_back(text_.size());
      if (start) begin = text_.size();
    }
  }
  text_.squeeze();
}

QString SharedStrings::At(qsizetype index) const {
  if (index < 0 || index >= size()) return {};
  // The strings "ab", "" and "c" are held as "abc" with ends 2, 2, 3: index 1 spans 2 to 2 and is
  // empty, index 2 spans 2 to 3.
  const qsizetype begin = index == 0 ? 0 : ends_[size_t(index - 1)];
  return XlsxText(QByteArrayView(text_.constData() + begin, ends_[size_t(index)] - begin));
}

QString XlsxText(QByteArrayView utf8) {
  QString text = QString::fromUtf8(utf8);
  if (!text.contains(QLatin1String("_x"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const auto hex = [&](qsizetype at) { return at < text.size() && isxdigit(text[at].unicode()) && text[at].unicode() < 0x80; };
    const bool escape = text.size() - i >= 7 && text[i] == u'_' && text[i + 1] == u'x' && hex(i + 2) && hex(i + 3) &&
                        hex(i + 4) && hex(i + 5) && text[i + 6] == u'_';
    if (escape) {
      const ushort code = QStringView(text).sliced(i + 2, 4).toUShort(nullptr, 16);
      out += QChar(code);
      // Decoded output is not scanned again. In "_x005F_x0007_" the first seven characters become
      // an underscore and reading goes on at "x0007_", which is copied as it stands, giving the
      // literal "_x0007_".
      i += 7;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace sheet
