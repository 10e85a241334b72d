#include "efile/service/efileforms.h"

#include "forms/table/table.h"

namespace efileservice {

const std::vector<EfileForm> &EfileForms() {
  // The screen's list has its own order; a type's caption is its display name.
  static const std::vector<EfileForm> forms = [] {
    const struct {
      const char *code;
      bool combinedFedState;
    } rows[] = {{"1099MISC", true}, {"W2", false},   {"1099DIV", true}, {"1099INT", true}, {"1099B", true},
                {"1099C", false},   {"1099R", true}, {"1099S", false},  {"1098", false},   {"1098T", false}};
    std::vector<EfileForm> out;
    for (const auto &r : rows) {
      const formtable::Entry *type = formtable::Find(QLatin1String(r.code));
      out.push_back({type->displayName, type->code, r.combinedFedState});
    }
    return out;
  }();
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
