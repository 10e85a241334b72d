// The import row of the 5498: a participant is a TIN with its names, the
// returns numbered by participant. Box 12a, the RMD date, may be empty or
// a date up to the year after the return's; its columns come
// from the form's box rows.
#include "import/iramodule.h"

#include "data/datereader.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/modulemakers.h"

namespace imports::ira {

namespace {

using namespace make;

// Box 12a: empty, or a date in any spelling the date reader takes, of no
// year before the date boxes' first and none after the box's last (the
// year after the return's).
QString RmdDateFault(const QString &value) {
  if (value.trimmed().isEmpty()) return {};
  const QDate d = dates::Read(value);
  const formtable::Entry *form = formtable::Find(QStringLiteral("5498"));
  const formtable::Box *box = form ? form->BoxOf(QStringLiteral("RMDDATE")) : nullptr;
  const int lastYear = box ? LastYearOf(*box) : dates::kLastYear;
  if (d.isValid() && d.year() >= dates::kFirstYear && d.year() <= lastYear) return {};
  return QStringLiteral("Wrong Date in BOX12A");
}

// A date is kept as the return's date boxes keep it; an empty box stays
// empty (the return then stores no date).
QString RmdDateStored(const QString &value) {
  const QDate d = dates::Read(value);
  return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : value.trimmed();
}

ModuleDef F5498() {
  ModuleDef m = Start("5498");
  NameAware(m);
  m.afterClean = RowCheck{QStringLiteral("BOX12A"), RmdDateFault, RmdDateStored};
  StandardRecipient(m, true, true, 2);
  OwnColumns(m);
  return m;
}

}  // namespace

std::vector<ModuleDef> Modules() { return {F5498()}; }

}  // namespace imports::ira
