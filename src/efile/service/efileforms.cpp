#include "efile/service/efileforms.h"

#include "efile/irs/fireforms.h"
#include "forms/table/table.h"
#include "forms/table/typetables.h"

namespace efileservice {

const std::vector<EfileForm> &EfileForms() {
  // The screen's list follows its types' places; a type's caption is its display
  // name, and an IRS form's file says whether it is of the combined
  // federal/state program.
  static const std::vector<EfileForm> forms = [] {
    std::vector<EfileForm> out;
    for (const QString &code : formtable::EfileScreenTypes()) {
      const formtable::Entry *type = formtable::Find(code);
      const irs::FireForm *fire = irs::FindFireForm(type->code);
      out.push_back({type->displayName, type->code, fire && fire->combinedFedState});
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
