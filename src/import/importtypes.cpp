#include "import/importtypes.h"

#include "import/importmodule.h"

#include <algorithm>

#include "forms/table/table.h"

namespace imports {

namespace {

ImportType Row(const char *list, const char *code, const char *sheetList, Transmittal t, const char *templ = nullptr) {
  ImportType r;
  r.listText = QString::fromLatin1(list);
  r.code = QString::fromLatin1(code);
  r.staging = QStringLiteral("y14") + r.code;
  r.sheet = QStringLiteral("y14") + QString::fromLatin1(sheetList);
  r.templateFile = templ ? QString::fromLatin1(templ) : r.listText + QStringLiteral(".xlsx");
  r.transmittal = t;
  return r;
}

std::vector<ImportType> Build() {
  using T = Transmittal;
  std::vector<ImportType> v;
  ImportType list;
  list.listText = kRecipientsList;
  list.staging = QStringLiteral("ImportPayees");
  list.sheet = QStringLiteral("RecipientList");
  list.templateFile = QStringLiteral("RecipientList.xlsx");
  list.transmittal = T::None;
  v.push_back(list);
  v.push_back(Row("W2", "W2", "W2", T::W3));
  v.push_back(Row("W2C", "W2C", "W2C", T::W3C));
  for (const char *c : {"1098", "1098E", "1098T", "1099A", "1099B", "1099C", "1099CAP", "1099DIV", "1099G", "1099INT",
                        "1099LTC", "1099MISC", "1099OID", "1099PATR", "1099Q", "1099R", "1099S"})
    v.push_back(Row(c, c, c, T::Form1096));
  v.push_back(Row("1099SA", "1099MSA", "1099SA", T::Form1096, "1099sa.xlsx"));
  for (const char *c : {"3921", "3922", "5498", "5498ESA"}) v.push_back(Row(c, c, c, T::Form1096));
  v.push_back(Row("5498SA", "5498MSA", "5498SA", T::Form1096, "5498sa.xlsx"));
  v.push_back(Row("W2G", "W2G", "W2G", T::Form1096));
  // A return type added after these is imported under its code, to the 1096
  // (FindModule gives it the common module where it has none of its own).
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.tableOnly || e.boxes.empty()) continue;
    if (std::any_of(v.begin(), v.end(), [&](const ImportType &t) { return t.code == e.code; })) continue;
    const QByteArray code = e.code.toLatin1();
    v.push_back(Row(code.constData(), code.constData(), code.constData(), T::Form1096));
  }
  return v;
}

}  // namespace

const std::vector<ImportType> &ImportTypes() {
  static const std::vector<ImportType> types = Build();
  return types;
}

const ImportType *FindImportType(const QString &listText) {
  for (const ImportType &t : ImportTypes())
    if (t.listText == listText) return &t;
  return nullptr;
}

const ModuleDef *ImportType::module() const { return recipients() ? nullptr : FindModule(code); }

QString ImportType::table() const {
  return code.isEmpty() || !code[0].isDigit() ? code : u'[' + code + u']';
}

}  // namespace imports
