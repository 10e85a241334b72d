#include "efile/service/efileforms.h"

#include "forms/table/table.h"

namespace efileservice {

const std::vector<EfileForm> &EfileForms() {
  static const std::vector<EfileForm> forms{
      {QStringLiteral("1099-MISC"), QStringLiteral("1099MISC"), true},
      {QStringLiteral("W-2"), QStringLiteral("W2"), false},
      {QStringLiteral("1099-DIV"), QStringLiteral("1099DIV"), true},
      {QStringLiteral("1099-INT"), QStringLiteral("1099INT"), true},
      {QStringLiteral("1099-B"), QStringLiteral("1099B"), true},
      {QStringLiteral("1099-C"), QStringLiteral("1099C"), false},
      {QStringLiteral("1099-R"), QStringLiteral("1099R"), true},
      {QStringLiteral("1099-S"), QStringLiteral("1099S"), false},
      {QStringLiteral("1098"), QStringLiteral("1098"), false},
      {QStringLiteral("1098-T"), QStringLiteral("1098T"), false},
  };
  return forms;
}

const EfileForm *FormByCaption(const QString &caption) {
  for (const auto &f : EfileForms())
    if (f.caption == caption) return &f;
  return nullptr;
}

const EfileForm *FormByCode(const QString &code) {
  for (const auto &f : EfileForms())
    if (f.code.compare(code, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

namespace {

QString prefix(const QString &code) {
  const formtable::Entry *f = formtable::DataEntry(code);
  return f && !f->payerPrefix().isEmpty() ? f->payerPrefix() : QStringLiteral("P_");
}

}  // namespace

QString PayerNameColumn(const QString &code) { return prefix(code) + QStringLiteral("NAME"); }
QString PayerName2Column(const QString &code) { return prefix(code) + QStringLiteral("NAME2"); }

}  // namespace efileservice
