#include "forms/formdata/documentcheck.h"

#include "data/datereader.h"
#include "data/richconst.h"
#include "forms/formdata/documentsave.h"

namespace formdata {

QString CheckedDocument::Text(const QString &name) const {
  for (const formtable::Box &b : form_.boxes)
    if (b.name == name) return IsKeySource(b.source) ? KeyText(b.source, doc_) : doc_.value(b.column);
  return {};
}

QString CheckedDocument::TextOf(formtable::Source source) const {
  QString text;
  for (const formtable::Box &b : form_.boxes)
    if (b.source == source) text = IsKeySource(source) ? KeyText(source, doc_) : doc_.value(b.column);
  return text;
}

QString CheckedDocument::DateRefusal(const QString &name, bool withPattern) const {
  QString number;
  for (const formtable::Box &b : form_.boxes)
    if (b.name == name) {
      number = b.caption.section(QLatin1Char(' '), 0, 0);
      break;
    }
  return QStringLiteral("Please enter a valid date in Box %1%2.")
      .arg(number, withPattern ? QStringLiteral(" - XX/XX/XXXX") : QString());
}

DateJudged JudgeDate(const QString &text, int lastYear) {
  if (text.isEmpty()) return DateJudged::Good;
  const QDate date = dates::Read(text);
  if (!date.isValid()) return DateJudged::NotADate;
  if (date.year() > lastYear) return DateJudged::Late;
  if (date.year() < dates::kFirstYear) return DateJudged::Early;
  return DateJudged::Good;
}

Refused CheckedDocument::DateRefused(const QString &name, bool needed, int icon, bool withPattern) const {
  const QString text = Text(name);
  const bool missing = text.isEmpty() ? needed : !dates::Read(text).isValid();
  if (!missing) return std::nullopt;
  return RefusedAt(DateRefusal(name, withPattern), icon, name);
}

Refused TaxAboveIncome(const CheckedDocument &d, const QString &tax, const QString &income) {
  const double withheld = richconst::LeadingAmount(d.Text(tax));
  if (withheld == 0 || withheld <= richconst::LeadingAmount(d.Text(income))) return std::nullopt;
  return RefusedAt(QStringLiteral("Tax withheld (box 4) must not be greater than the income amounts reported."),
                   prompt::Critical, tax);
}

}  // namespace formdata
