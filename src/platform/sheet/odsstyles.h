#pragma once
// The data styles of an .ods workbook (number, currency, percentage, date,
// time, text and boolean styles) turned into the number format codes the
// .xlsx cells carry, and the cell styles that name them, so that a number
// cell of either workbook shows under the one formatter (numberformat.h).
#include <QHash>
#include <QString>

#include "platform/sheet/xmlscanner.h"

namespace sheet {

class OdsStyles {
 public:
  // Reads the styles of a part up to the start of its body (content.xml)
  // or to its end (styles.xml). True when the scanner stopped at the
  // spreadsheet's body, which the caller goes on reading. Styles are kept:
  // past `most` bytes of them the part throws ZipError.
  bool Read(XmlScanner &part, quint64 most);
  // The code a number shows under in a cell of that style: "" (General)
  // for a style that names no data style, or one not known.
  QString CodeOfCellStyle(const QString &name) const;

 private:
  struct CellStyle {
    QString dataStyle, parent;
  };
  struct Map {
    QString condition, style;
  };
  struct DataStyle {
    QString code;
    std::vector<Map> maps;
  };
  void ReadDataStyle(XmlScanner &part, const QString &kind);
  // The part's next token, or ZipError once more than most_ bytes of it
  // have been read.
  XmlScanner::Token Next(XmlScanner &part) const;
  QString CodeOfDataStyle(const QString &name, int depth) const;

  QHash<QString, CellStyle> cellStyles_;
  QHash<QString, DataStyle> dataStyles_;
  mutable QHash<QString, QString> resolved_;
  quint64 most_ = 0;
};

}  // namespace sheet
