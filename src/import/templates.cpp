/*
 * Turns a module's staged columns, or the fixed recipient list, into one row of titles and writes
 * that row as a workbook's only sheet. The text load takes its field order from TemplateColumns
 * too, so a change of order there moves both.
 */
#include "import/templates.h"

#include <map>

#include "import/importmodule.h"
#include "platform/sheet/sheetwriter.h"

namespace imports {

QStringList TemplateColumns(const ModuleDef &m) {
  std::map<int, QString> bySheet;
  // Where two staged columns share a sheet place, the later one's name stands.
  for (const StageColumn &c : m.columns)
    if (c.sheet > 0) bySheet[c.sheet] = c.name;
  QStringList titles;
  // A place no column claims gives an empty title, so later ones keep their position: places 1 and
  // 3 of 3 give "A", "", "C".
  for (int col = 1; col <= m.sheetColumns; ++col) titles << bySheet[col];
  return titles;
}

QStringList RecipientTemplateTitles() {
  return {QStringLiteral("TIN"),         QStringLiteral("First Name"),   QStringLiteral("Middle Initial"),
          QStringLiteral("Last Name"),   QStringLiteral("Suffix"),       QStringLiteral("Name Line 2"),
          QStringLiteral("Address 1"),   QStringLiteral("Address 2"),    QStringLiteral("City"),
          QStringLiteral("State"),       QStringLiteral("ZIP"),          QStringLiteral("Province"),
          QStringLiteral("Postal Code"), QStringLiteral("Country Code"), QStringLiteral("Phone"),
          QStringLiteral("ID Number")};
}

QStringList TemplateTitles(const ImportType &type) {
  if (type.recipients()) return RecipientTemplateTitles();
  const ModuleDef *m = type.module();
  return m ? TemplateColumns(*m) : QStringList();
}

bool WriteTemplate(const ImportType &type, const QString &path, QString *error) {
  const QStringList titles = TemplateTitles(type);
  // Stops before the writer is called, so a file already at the path is left as it was.
  if (titles.isEmpty()) {
    if (error) *error = QStringLiteral("There is no template for %1 yet.").arg(type.listText);
    return false;
  }
  return sheet::WriteWorkbook(path, {{type.sheet, {titles}}}, error);
}

}  // namespace imports
