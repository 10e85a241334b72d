// The texts an .xlsx sheet holds in its cells (t="inlineStr"), as workbooks
// written row by row keep them. orcus passes such cells over, so the sheet's
// part is read here: the workbook names the part of the sheet through its
// relationships, the part holds <c r="B2" t="inlineStr"><is><t>...</t></is>
// (rich text as several <r><t> runs, phonetic hints in <rPh> left out).
#include <QByteArray>
#include <QXmlStreamReader>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>

#include "platform/sheet/readers.h"

namespace sheet {

namespace {

QByteArray Part(const orcus::zip_archive &zip, const QString &name) {
  std::vector<unsigned char> buf;
  const QByteArray n = name.toUtf8();
  if (!zip.read_file_entry(std::string_view(n.constData(), size_t(n.size())), buf)) return {};
  return QByteArray(reinterpret_cast<const char *>(buf.data()), qsizetype(buf.size()));
}

// The relationship id of the named sheet in xl/workbook.xml.
QString SheetRelation(const QByteArray &workbook, const QString &sheetName) {
  QXmlStreamReader xml(workbook);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("sheet")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (a.value(QLatin1String("name")) != sheetName) continue;
    for (const QXmlStreamAttribute &attr : a)
      if (attr.name() == QLatin1String("id")) return attr.value().toString();
  }
  return {};
}

// The part a relationship of the workbook points to, from the archive's root.
QString RelationTarget(const QByteArray &rels, const QString &id) {
  QXmlStreamReader xml(rels);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
    if (xml.attributes().value(QLatin1String("Id")) != id) continue;
    const QString target = xml.attributes().value(QLatin1String("Target")).toString();
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
  }
  return {};
}

// "B12" as row 11, column 1.
bool CellAddress(QStringView ref, int &row, int &col) {
  int i = 0, c = 0;
  while (i < ref.size() && ref[i].isLetter()) c = c * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  if (!ok || c == 0 || r <= 0) return false;
  row = r - 1;
  col = c - 1;
  return true;
}

}  // namespace

void ReadInlineStrings(const QString &path, const QString &sheetName,
                       const std::function<void(int row, int col, const QString &text)> &cell) {
  const QByteArray file = path.toLocal8Bit();
  orcus::zip_archive_stream_fd stream(file.constData());
  orcus::zip_archive zip(&stream);
  zip.load();
  const QString id = SheetRelation(Part(zip, QStringLiteral("xl/workbook.xml")), sheetName);
  if (id.isEmpty()) return;
  const QString target = RelationTarget(Part(zip, QStringLiteral("xl/_rels/workbook.xml.rels")), id);
  if (target.isEmpty()) return;
  const QByteArray part = Part(zip, target);
  if (!part.contains("inlineStr")) return;

  QXmlStreamReader xml(part);
  int row = -1, col = -1;
  bool inlineCell = false, inString = false, inPhonetic = false;
  QString text;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView name = xml.name();
      const QXmlStreamAttributes a = xml.attributes();
      if (name == QLatin1String("row")) {
        // A row without its number follows the one before it.
        const int r = a.value(QLatin1String("r")).toInt();
        row = r > 0 ? r - 1 : row + 1;
        col = -1;
      } else if (name == QLatin1String("c")) {
        int r = row, c = col + 1;
        if (a.hasAttribute(QLatin1String("r"))) CellAddress(a.value(QLatin1String("r")), r, c);
        row = r;
        col = c;
        inlineCell = a.value(QLatin1String("t")) == QLatin1String("inlineStr");
        text.clear();
      } else if (name == QLatin1String("is") && inlineCell) {
        inString = true;
      } else if (name == QLatin1String("rPh")) {
        inPhonetic = true;
      } else if (name == QLatin1String("t") && inString && !inPhonetic) {
        text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
      }
    } else if (xml.isEndElement()) {
      const QStringView name = xml.name();
      if (name == QLatin1String("rPh")) {
        inPhonetic = false;
      } else if (name == QLatin1String("is")) {
        inString = false;
      } else if (name == QLatin1String("c")) {
        if (inlineCell && row >= 0 && col >= 0) cell(row, col, text);
        inlineCell = false;
      }
    }
  }
}

}  // namespace sheet
