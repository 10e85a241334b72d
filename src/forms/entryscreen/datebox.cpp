#include "forms/entryscreen/datebox.h"

#include "data/datereader.h"

namespace entryscreen {

QString LayDate(const QString &text) {
  QString out;
  int part = 0, digits = 0;  // month, day, year; the digits of the part
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      if (part == 2 && digits == 4) break;
      out += c;
      if (++digits == 2 && part < 2) {
        out += u'/';
        ++part;
        digits = 0;
      }
    } else if (c == u'/' && part < 2 && digits == 1) {
      // A slash typed after one digit ends the month or the day: 9/5 is 09/05.
      out.insert(out.size() - 1, u'0');
      out += u'/';
      ++part;
      digits = 0;
    }
  }
  if (out.size() == 10) {
    const QDate d = dates::Read(out);
    if (d.isValid()) out = d.toString(QStringLiteral("MM/dd/yyyy"));
  }
  return out;
}

void MakeDateBox(TextBox *box) {
  box->setAlignment(Qt::AlignCenter);
  // Laid out as each key comes rather than after an edit, so that a
  // backspace behind a slash removes it instead of having it put back.
  box->group = LayDate;
  box->separator = QLatin1Char('/');
  // A pasted date in another spelling (2014-09-05, Sep 5, 2014) is taken
  // as the date it reads as.
  box->pasted = [](const QString &text) -> std::optional<QString> {
    const QDate d = dates::Read(text.trimmed());
    if (!d.isValid()) return std::nullopt;
    return d.toString(QStringLiteral("MM/dd/yyyy"));
  };
}

QDate DateOf(const QString &text) { return dates::Read(text); }

DateLeft LeaveDate(QLineEdit *box, int lastYear) {
  const QDate date = DateOf(box->text());
  // A text that is no date is kept as typed, to be mended.
  if (!box->text().isEmpty() && date.isValid()) box->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
  return JudgeDate(box->text(), lastYear);
}

}  // namespace entryscreen
