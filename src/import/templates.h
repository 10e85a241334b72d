#pragma once
// The empty workbook Get Template hands out for an import: one sheet named
// as the import reads it, the column titles in row 1 in the order the
// import reads the columns.
#include <QString>
#include <QStringList>

#include "import/importtypes.h"

namespace imports {

struct ModuleDef;

// The staging columns a type's sheet (and its text file) gives, in the
// sheet's order.
QStringList TemplateColumns(const ModuleDef &m);
// The titles of the recipient list's columns.
QStringList RecipientTemplateTitles();
// The titles of the sheet's columns; empty while the type has no import.
QStringList TemplateTitles(const ImportType &type);
// Writes the template to path (replacing a file there); false with the
// reason in *error when it could not be written or the type has none.
bool WriteTemplate(const ImportType &type, const QString &path, QString *error);

}  // namespace imports
