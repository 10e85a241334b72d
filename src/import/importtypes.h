#pragma once
// What can be imported: the recipients list and the 26 return types, in
// the order the import screen lists them, each with the names its import
// uses. The list text the user picks is looked up here and nowhere else;
// only the names of this table reach statements and file names.
#include <QString>
#include <vector>

namespace imports {

struct ModuleDef;

enum class Transmittal {
  None,      // recipients list
  W3,        // W-2: the payer's W-3 and state ID numbers are rebuilt
  W3C,       // W-2c: the W-3c rows of the years corrected
  Form1096,  // the others: the payer's 1096 row of the type
};

struct ImportType {
  QString listText;      // "1099SA": what the list shows and the error list's FILETYPE
  QString code;          // "1099MSA": return table and PERSON switch; empty for the recipients list
  QString staging;       // "y141099MSA", "ImportPayees"
  QString sheet;         // the worksheet the workbook must hold: "y141099SA"
  QString templateFile;  // under Import_Templates
  Transmittal transmittal = Transmittal::Form1096;

  bool recipients() const { return code.isEmpty(); }
  // The import module of the type, or null while none is built.
  const ModuleDef *module() const;
  // The return table for statement text: "W2", "[1099MSA]".
  QString table() const;
};

inline const QString kRecipientsList = QStringLiteral("Recipients List");

// The 27 entries, recipients list first.
const std::vector<ImportType> &ImportTypes();
// The entry of a list text, compared exactly; null for any other text.
const ImportType *FindImportType(const QString &listText);

}  // namespace imports
