#include "forms/entryscreen/datebox.h"

#include "data/datereader.h"
#include "data/richconst_format.h"

namespace entryscreen {

const char *const kLateYearMessage = "The year cannot be greater than current year.";

void MakeDateBox(TextBox *box) {
  box->setAlignment(Qt::AlignCenter);
  // Laid out as each key comes rather than after an edit, so that a
  // backspace behind a slash removes it instead of having it put back.
  box->group = richconst::FormatDate;
  box->separator = QLatin1Char('/');
}

QDate DateOf(const QString &text) { return dates::Read(text); }

bool DateMissing(const QLineEdit *box, bool needed) {
  if (box->text().isEmpty()) return needed;
  return !DateOf(box->text()).isValid();
}

DateLeft LeaveDate(QLineEdit *box, int lastYear) {
  if (box->text().isEmpty()) return DateLeft::Good;
  const QDate date = DateOf(box->text());
  if (!date.isValid()) return DateLeft::NotADate;  // kept as typed, to be mended
  box->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
  if (date.year() > lastYear) return DateLeft::Late;
  if (date.year() < dates::kFirstYear) return DateLeft::Early;
  return DateLeft::Good;
}

}  // namespace entryscreen
