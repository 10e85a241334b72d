#include "forms/entryscreen/datebox.h"

#include "data/richconst_format.h"

namespace entryscreen {

const char *const kLateYearMessage = "The year cannot be greater than current year.";

void MakeDateBox(TextBox *box) {
  box->setAlignment(Qt::AlignCenter);
  box->accept = [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); };
  QObject::connect(box, &QLineEdit::textEdited, box, [box] {
    const QString formed = richconst::FormatDate(richconst::DigitsOnly(box->text()));
    if (formed != box->text()) box->setText(formed);
  });
}

QDate DateOf(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")); }

DateLeft LeaveDate(QLineEdit *box) {
  if (box->text().isEmpty()) return DateLeft::Good;
  if (box->text().contains(QLatin1Char('.'))) return DateLeft::NotADate;
  box->setText(richconst::FormatDate(box->text()));
  const QDate date = DateOf(box->text());
  if (!date.isValid()) return DateLeft::NotADate;
  if (date.year() > kTaxYear) return DateLeft::Late;
  if (date.year() < kTaxYear - 100) return DateLeft::Early;
  return DateLeft::Good;
}

}  // namespace entryscreen
