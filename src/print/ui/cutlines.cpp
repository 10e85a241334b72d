#include "print/ui/cutlines.h"

#include <algorithm>
#include <vector>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "print/printforms.h"

namespace print_ui {

QString CutBoxCaption(const QString &formCode, const QString &column) {
  const formtable::Entry *e = formtable::Find(formCode);
  if (!e) return column;
  const auto box = std::find_if(e->boxes.begin(), e->boxes.end(), [&](const formtable::Box &b) {
    return b.column.compare(column, Qt::CaseInsensitive) == 0;
  });
  if (box == e->boxes.end()) return column;
  if (!box->caption.isEmpty()) return box->caption;
  if (!box->place.paperCaption.isEmpty()) return box->place.paperCaption;
  const formtable::Rect &at = box->place.box;
  if (at.isNull()) return column;
  for (const formtable::Box &b : e->boxes)
    if (!b.caption.isEmpty() && b.place.box == at) return b.caption;
  // The box heading the column this one stands in: the nearest above it
  // (a second state line goes by the first's, not by a box higher up).
  const formtable::Box *above = nullptr;
  for (const formtable::Box &b : e->boxes)
    if (!b.caption.isEmpty() && b.place.box.x == at.x && b.place.box.w == at.w && b.place.box.y < at.y &&
        (!above || b.place.box.y > above->place.box.y))
      above = &b;
  if (above) return above->caption;
  // The nearest box before it on its row, whose caption runs over both
  // (the W-3c's year and form corrected).
  const formtable::Box *before = nullptr;
  for (const formtable::Box &b : e->boxes)
    if (!b.caption.isEmpty() && b.place.box.y == at.y && b.place.box.h == at.h && b.place.box.x < at.x &&
        (!before || b.place.box.x > before->place.box.x))
      before = &b;
  return before ? before->caption : column;
}

void NoteCutTexts(const QString &formCode, const QString &reportName, const report::Rows &rows, QStringList &lines) {
  const print::PrintForm *form = print::FindPrintForm(formCode);
  // The recipient by every name line he has: a business named on its
  // second line alone is named so.
  std::vector<int> nameColumns;
  if (form)
    for (const QString &column : {form->lastName, form->firstName, form->name2})
      if (!column.isEmpty()) nameColumns.push_back(rows.indexOf(column));
  for (const report::CutText &cut : richconst::CutTexts(reportName, rows)) {
    const QStringList row = rows.values[cut.row];
    QStringList names;
    for (const int at : nameColumns)
      if (at >= 0 && !row.value(at).trimmed().isEmpty()) names << row.value(at).trimmed();
    const QString box = CutBoxCaption(formCode, cut.column.section(QLatin1Char(' '), 0, 0));
    const QString what = QStringLiteral("%1: prints \"%2\" of \"%3\"").arg(box, cut.prints, cut.text);
    const QString line = names.isEmpty() ? what : names.join(QStringLiteral(", ")) + QStringLiteral(" - ") + what;
    if (!lines.contains(line)) lines << line;
  }
}

}  // namespace print_ui
