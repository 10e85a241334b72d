#include "forms/entryscreen/datebox.h"

#include "data/richconst_format.h"

namespace entryscreen {

const char *const kLateYearMessage = "The year cannot be greater than current year.";

void MakeDateBox(TextBox *box) {
  box->setAlignment(Qt::AlignCenter);
  // Laid out as each key comes rather than after an edit, so that a
  // backspace behind a slash removes it instead of having it put back.
  box->dateTyping = true;
}

QDate DateOf(const QString &text) { return richconst::ReadDate(text); }

DateLeft LeaveDate(QLineEdit *box) {
  if (box->text().isEmpty()) return DateLeft::Good;
  if (box->text().contains(QLatin1Char('.'))) return DateLeft::NotADate;
  // A date written with single-digit parts (a pasted 1/5/2014) is read as
  // it stands, pasted digits as they lay out; text that reads as no date
  // stays as it was left.
  QDate date = DateOf(box->text());
  if (!date.isValid()) date = DateOf(richconst::FormatDate(box->text()));
  if (!date.isValid()) return DateLeft::NotADate;
  box->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
  if (date.year() > kTaxYear) return DateLeft::Late;
  if (date.year() < kTaxYear - 100) return DateLeft::Early;
  return DateLeft::Good;
}

}  // namespace entryscreen
