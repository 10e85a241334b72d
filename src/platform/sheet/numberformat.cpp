/*
 * Renders a number as text under a spreadsheet format code, working on strings alone and keeping
 * no state between calls. FormatNumber picks the section for the value's sign, strips its
 * brackets, then hands it to GeneralNumber, FormatDate or FormatPlainNumber. Brackets have to go
 * before a section is classified, since the letters of a colour name would otherwise read as date
 * letters. The tests for date, time and percent formats look at the first section of the code.
 * CellFormats leads from a cell's format index to the code to render under, falling back on the
 * built-in codes and then on General.
 */
#include "platform/sheet/numberformat.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace sheet {

namespace {

// One piece of a format section: a digit place ('0', '#', '?'), the
// decimal point, a thousands comma, a percent sign or literal text.
struct Piece {
  enum Type { Digit, Point, Comma, Percent, Exponent, Literal } type;
  // An Exponent holds its letter and sign here, such as "E+"; a Point, Comma or Percent leaves
  // this empty.
  QString text;  // the place character, or the literal
};

// The sections of a code split at ';' outside quotes and brackets.
QStringList Sections(const QString &code) {
  QStringList out;
  QString cur;
  bool quoted = false;
  int bracket = 0;
  for (int i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    // The backslash stays with the character it escapes, so an escaped semicolon or quote neither
    // splits nor toggles quoting here, and later steps still see a literal.
    if (c == u'\\' && !quoted && i + 1 < code.size()) {
      cur += c;
      cur += code[++i];
      continue;
    }
    if (c == u'"') quoted = !quoted;
    if (!quoted && c == u'[') ++bracket;
    // A stray closing bracket must not take the depth below zero, or no later semicolon would
    // split.
    if (!quoted && c == u']' && bracket > 0) --bracket;
    if (c == u';' && !quoted && bracket == 0) {
      out << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  // The last section is added even when empty, so an empty code gives one empty section and "0;"
  // gives two.
  out << cur;
  return out;
}

// The section without its colour, condition and locale brackets; "[h]"
// style elapsed-time brackets keep their letters, a currency bracket its
// symbol (as a literal).
QString DropBrackets(const QString &section) {
  QString out;
  bool quoted = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'"') quoted = !quoted;
    if (!quoted && c == u'[') {
      const int end = section.indexOf(u']', i);
      // A bracket that never closes drops the rest of the section.
      if (end < 0) break;
      const QString inner = section.mid(i + 1, end - i - 1);
      // "[h]:mm" becomes "h:mm", while "[Red]0" becomes "0".
      if (!inner.isEmpty() && QStringLiteral("hHmMsS").contains(inner[0])) out += inner;
      // A currency with its locale ("[$$-409]", "[$EUR-1809]") shows its symbol.
      if (inner.startsWith(u'$')) {
        // For "[$EUR-1809]" the text between the dollar sign and the hyphen is EUR, and it goes
        // out as \E\U\R. Without the backslashes such letters could be taken for date letters or
        // an exponent. "[$-409]" has no symbol and adds nothing.
        const QString symbol = inner.mid(1).section(u'-', 0, 0);
        for (const QChar s : symbol) out += QStringLiteral("\\") + s;
      }
      i = end;
      continue;
    }
    out += c;
  }
  return out;
}

// The section's letters with literals taken out (to tell dates apart).
QString Unquoted(const QString &section) {
  // The result serves to classify a section, not to render it: quoted text goes, and so does the
  // character after a backslash, underscore or asterisk, none of which is a format letter.
  QString out;
  bool quoted = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < section.size()) {
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

// Splits a section into pieces in their written order, which FormatPlainNumber then walks by
// index. Neighbouring literal characters are merged into one piece.
QList<Piece> NumberPieces(const QString &section) {
  QList<Piece> out;
  auto literal = [&](const QString &t) {
    if (!out.isEmpty() && out.last().type == Piece::Literal)
      out.last().text += t;
    else
      out.push_back({Piece::Literal, t});
  };
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'"') {
      const int end = section.indexOf(u'"', i + 1);
      literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
      // With no closing quote the rest of the section is literal, and the index moves to the end
      // to stop the loop.
      i = end < 0 ? section.size() : end;
    } else if (c == u'\\' && i + 1 < section.size()) {
      literal(section[++i]);
    } else if (c == u'_' && i + 1 < section.size()) {
      ++i;
      // An underscore asks for a gap as wide as the next character; in plain text that becomes one
      // space, so 5 under "#,##0_)" ends in a space.
      literal(QStringLiteral(" "));
    } else if (c == u'*' && i + 1 < section.size()) {
      ++i;  // fill character: no fixed width here
    } else if (c == u'0' || c == u'#' || c == u'?') {
      out.push_back({Piece::Digit, QString(c)});
    } else if (c == u'.') {
      out.push_back({Piece::Point, {}});
    } else if (c == u',') {
      out.push_back({Piece::Comma, {}});
    } else if (c == u'%') {
      out.push_back({Piece::Percent, {}});
    } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
               (section[i + 1] == u'+' || section[i + 1] == u'-')) {
      // An E counts as an exponent just when a sign follows it; otherwise it falls through to the
      // literals.
      out.push_back({Piece::Exponent, section.mid(i, 2)});
      ++i;
    } else if (c == u'@') {
      // text placeholder: nothing for a number
    } else {
      literal(c);
    }
  }
  return out;
}

// Works on the absolute value: scale it, round it once to text, then lay the digits into the
// places of the section. withSign is false when the section was written for negative values and
// shows the sign in its own way, as with parentheses.
QString FormatPlainNumber(double value, const QString &section, bool withSign) {
  QList<Piece> pieces = NumberPieces(section);
  bool anyDigit = false;
  for (const Piece &p : pieces) anyDigit = anyDigit || p.type == Piece::Digit;
  QString lead, trail;
  if (!anyDigit) {  // a section of literals only
    for (const Piece &p : pieces)
      if (p.type == Piece::Literal) lead += p.text;
    return lead;
  }
  double v = std::fabs(value);
  int pointAt = -1, exponentAt = -1;
  for (int i = 0; i < pieces.size(); ++i) {
    // Each percent sign multiplies by 100, wherever it stands in the section.
    if (pieces[i].type == Piece::Percent) v *= 100.0;
    if (pieces[i].type == Piece::Point && pointAt < 0) pointAt = i;
    if (pieces[i].type == Piece::Exponent && exponentAt < 0) exponentAt = i;
  }
  // The integer part ends at the point, or at the exponent if there is no point, or else at the
  // end of the section.
  const int intEnd = pointAt >= 0 ? pointAt : (exponentAt >= 0 ? exponentAt : int(pieces.size()));
  // Commas after the last digit place of the integer part scale by 1000;
  // a comma between digit places groups thousands.
  int lastIntDigit = -1, firstIntDigit = -1;
  for (int i = 0; i < intEnd; ++i)
    if (pieces[i].type == Piece::Digit) {
      if (firstIntDigit < 0) firstIntDigit = i;
      lastIntDigit = i;
    }
  bool grouping = false;
  for (int i = 0; i < intEnd; ++i) {
    if (pieces[i].type != Piece::Comma) continue;
    // In "#,##0" the comma stands between the first and last digit places, so it groups.
    if (i > firstIntDigit && i < lastIntDigit) grouping = true;
    // Each comma after the last place divides once: 1234567 under "0,," is scaled to 1.234567 and
    // shows 1.
    if (lastIntDigit >= 0 && i > lastIntDigit) v /= 1000.0;
  }
  int decimals = 0, zeroDecimals = 0;
  const int fracEnd = exponentAt >= 0 ? exponentAt : int(pieces.size());
  if (pointAt >= 0)
    for (int i = pointAt + 1; i < fracEnd; ++i)
      if (pieces[i].type == Piece::Digit) {
        ++decimals;
        // Decimals up to the last place that is not "#" are kept even when zero. "0.0#" has two
        // decimals and keeps one, so 1.5 is rounded to 1.50 and then cut to 1.5, while 1 shows
        // 1.0.
        if (pieces[i].text != QLatin1String("#")) zeroDecimals = decimals;
      }

  QString exponentText;
  if (exponentAt >= 0) {
    // Zero has no logarithm, so its exponent is set to 0.
    int exp = v == 0.0 ? 0 : int(std::floor(std::log10(v)));
    int intPlaces = 0;
    for (int i = 0; i < intEnd; ++i) intPlaces += pieces[i].type == Piece::Digit;
    // With several integer places the exponent moves in steps of that many. 12345 under "##0.0E+0"
    // has exponent 4, lowered to 3, and shows 12.3E+3. Flooring a fraction, not dividing integers,
    // keeps negative exponents right: -2 goes to -3, so 0.012 shows 12.0E-3.
    if (intPlaces > 1) exp = int(std::floor(double(exp) / intPlaces)) * intPlaces;
    v = v / std::pow(10.0, exp);
    int expDigits = 0;
    for (int i = exponentAt + 1; i < pieces.size(); ++i) expDigits += pieces[i].type == Piece::Digit;
    QString digits = QString::number(std::abs(exp)).rightJustified(qMax(expDigits, 1), u'0');
    const bool plus = pieces[exponentAt].text.endsWith(u'+');
    // A minus shows under both E+ and E-, a plus under E+ alone.
    exponentText = pieces[exponentAt].text.left(1) + (exp < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString()) +
                   digits;
  }

  // The one rounding step. Everything after it works on this text, so the integer digits, the
  // decimals and the sign agree with each other.
  const QString fixed = QString::number(v, 'f', decimals);
  const int dot = fixed.indexOf(u'.');
  QString intDigits = dot >= 0 ? fixed.left(dot) : fixed;
  QString fracDigits = dot >= 0 ? fixed.mid(dot + 1) : QString();
  while (fracDigits.size() > zeroDecimals && fracDigits.endsWith(u'0')) fracDigits.chop(1);
  // The sign is judged from the rounded digits: -0.004 under "0.00" becomes 0.00 and shows no
  // minus.
  const bool negative = withSign && value < 0 && (intDigits.toLongLong() != 0 || fracDigits.toLongLong() != 0 ||
                                                  QString(fracDigits).remove(u'0').size() > 0);

  // Integer part.
  QString intText;
  int zeroPlaces = 0;
  for (int i = 0; i < intEnd; ++i)
    if (pieces[i].type == Piece::Digit && pieces[i].text == QLatin1String("0")) ++zeroPlaces;
  // A lone zero is dropped so that "#" places stay empty: 0.5 under "#.00" shows .50. A "0" place
  // puts the zero back below.
  if (intDigits == QLatin1String("0")) intDigits.clear();
  if (grouping) {
    // Padding comes before grouping so that added zeros are grouped too: 7 under "0,000" becomes
    // 0007, then 0,007.
    QString digits = intDigits.rightJustified(zeroPlaces, u'0');
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += u',';
      grouped += digits[i];
    }
    for (int i = 0; i < intEnd; ++i) {
      // The whole grouped number goes in at the first digit place; literals before the first place
      // or after the last are kept, those between are not.
      if (i == firstIntDigit) intText += grouped;
      if (pieces[i].type == Piece::Literal && (i < firstIntDigit || i > lastIntDigit)) intText += pieces[i].text;
    }
  } else {
    // Digits fill the places from the right; literals stay between them
    // (so 123456789 under 000-00-0000 shows 123-45-6789).
    QString digits = intDigits;
    QString out;
    for (int i = intEnd - 1; i >= 0; --i) {
      const Piece &p = pieces[i];
      if (p.type == Piece::Literal) {
        out.prepend(p.text);
      } else if (p.type == Piece::Digit) {
        // The leftmost place takes all digits still left, so a number longer than its places is
        // not cut: 12345 under "0" shows 12345. Under "0000", 42 runs out of digits and is filled
        // up to 0042.
        if (i == firstIntDigit) {
          QString rest = digits;
          if (rest.isEmpty()) rest = p.text == QLatin1String("0") ? QStringLiteral("0")
                                     : p.text == QLatin1String("?") ? QStringLiteral(" ")
                                                                     : QString();
          out.prepend(rest);
          digits.clear();
        } else if (!digits.isEmpty()) {
          out.prepend(digits.right(1));
          digits.chop(1);
        } else if (p.text == QLatin1String("0")) {
          out.prepend(u'0');
        } else if (p.text == QLatin1String("?")) {
          out.prepend(u' ');
        }
      }
    }
    intText = out;
  }

  QString fracText;
  if (pointAt >= 0) {
    // The point shows even if no decimals follow: 5 under "0.##" shows "5.".
    fracText = QStringLiteral(".");
    int used = 0;
    for (int i = pointAt + 1; i < fracEnd; ++i) {
      const Piece &p = pieces[i];
      if (p.type == Piece::Literal) fracText += p.text;
      if (p.type == Piece::Percent) fracText += u'%';
      if (p.type != Piece::Digit) continue;
      if (used < fracDigits.size())
        fracText += fracDigits[used];
      else if (p.text == QLatin1String("?"))
        fracText += u' ';
      ++used;
    }
  }
  QString tail;
  if (exponentAt >= 0) {
    tail = exponentText;
  } else {
    for (int i = fracEnd; i < pieces.size(); ++i)
      if (pieces[i].type == Piece::Literal) tail += pieces[i].text;
  }
  // Percent signs and literals of the integer part after a missing point.
  if (pointAt < 0 && exponentAt < 0) {
    QString extra;
    // The loops over the integer part skip percent pieces, so without a point the sign is added
    // here: 0.5 under "0%" gives 50, then 50%.
    for (int i = lastIntDigit + 1; i < intEnd; ++i)
      if (pieces[i].type == Piece::Percent) extra += u'%';
    if (!grouping) intText += extra;
    else intText += extra;
  }
  // The minus goes before any leading literal: -5 under "$0" shows -$5.
  return (negative ? QStringLiteral("-") : QString()) + intText + fracText + tail;
}

// The whole part of the value is the day and the fraction the time: 45000.75 under "yyyy-mm-dd
// hh:mm" shows 2023-03-15 18:00. Flooring keeps the fraction positive for negative values too.
QString FormatDate(double value, const QString &section) {
  const double days = std::floor(value);
  const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
  qint64 ms = qint64(std::llround((value - days) * 86400000.0));
  // Rounding a fraction just under one day can give a full 86400000 ms, which is no valid QTime,
  // so it is held at the day's last millisecond.
  if (ms >= 86400000) ms = 86399999;
  const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
  const QString lower = Unquoted(section).toLower();
  // Settled before the loop, because the hour is written before its AM/PM marker is reached.
  const bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"));
  // The C locale gives English month and day names whatever the user's locale.
  const QLocale c = QLocale::c();

  QString out;
  bool lastWasHour = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar ch = section[i];
    if (ch == u'"') {
      const int end = section.indexOf(u'"', i + 1);
      out += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
      i = end < 0 ? section.size() : end;
      continue;
    }
    if (ch == u'\\' && i + 1 < section.size()) {
      out += section[++i];
      continue;
    }
    // The markers are matched ahead of the letter runs, or the M in them would be read as a month
    // or minutes.
    if (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
      i += 4;
      continue;
    }
    if (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
      i += 2;
      continue;
    }
    const QChar low = ch.toLower();
    if (!QStringLiteral("ymdhs").contains(low)) {
      out += ch;
      continue;
    }
    int run = 1;
    while (i + run < section.size() && section[i + run].toLower() == low) ++run;
    i += run - 1;
    bool minutes = false;
    if (low == u'm') {
      // Minutes when after an hour or before seconds.
      int j = i + 1;
      while (j < section.size() && !QStringLiteral("ymdhs").contains(section[j].toLower())) ++j;
      // In "mm:ss" the next format letter is s, so these are minutes; in "m/d/yyyy" it is d, so
      // this is the month.
      minutes = lastWasHour || (j < section.size() && section[j].toLower() == u's');
    }
    switch (low.unicode()) {
      case 'y':
        out += run <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0') : QString::number(date.year());
        break;
      // For a month the run length picks the form: in March, m gives 3, mm 03, mmm Mar, mmmm March
      // and five or more just M.
      case 'm':
        if (minutes)
          out += run >= 2 ? QString::number(time.minute()).rightJustified(2, u'0') : QString::number(time.minute());
        else if (run == 1)
          out += QString::number(date.month());
        else if (run == 2)
          out += QString::number(date.month()).rightJustified(2, u'0');
        else if (run == 3)
          out += c.monthName(date.month(), QLocale::ShortFormat);
        else if (run == 4)
          out += c.monthName(date.month(), QLocale::LongFormat);
        else
          out += c.monthName(date.month(), QLocale::LongFormat).left(1);
        break;
      case 'd':
        if (run == 1)
          out += QString::number(date.day());
        else if (run == 2)
          out += QString::number(date.day()).rightJustified(2, u'0');
        else if (run == 3)
          out += c.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        else
          out += c.dayName(date.dayOfWeek(), QLocale::LongFormat);
        break;
      case 'h': {
        int h = time.hour();
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        if (twelve) h = h % 12 == 0 ? 12 : h % 12;
        out += run >= 2 ? QString::number(h).rightJustified(2, u'0') : QString::number(h);
        break;
      }
      case 's':
        out += run >= 2 ? QString::number(time.second()).rightJustified(2, u'0') : QString::number(time.second());
        break;
    }
    // Separators skip this line through continue, so the colon in "h:mm" does not hide the hour
    // from the minutes. The next run of another letter clears the flag.
    lastWasHour = low == u'h';
    if (low != u'h' && low != u'm') lastWasHour = false;
  }
  return out;
}

// The value in fixed notation to `digits` significant digits, without
// trailing zeros.
QString Significant(double value, int digits) {
  const double a = std::fabs(value);
  // Below 1 the zero before the point counts as one digit, which also keeps zero away from the
  // logarithm: to 10 digits, 0.123456789012 gets nine decimals and shows 0.123456789.
  const int intDigits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
  QString s = QString::number(value, 'f', qMax(0, digits - intDigits));
  // Zeros are cut only behind a point, so 1200 keeps its own.
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative value can round to nothing but zeros and would leave a minus behind.
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

}  // namespace

QString BuiltinFormat(int id) {
  switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("$#,##0_);($#,##0)");
    case 6: return QStringLiteral("$#,##0_);[Red]($#,##0)");
    case 7: return QStringLiteral("$#,##0.00_);($#,##0.00)");
    case 8: return QStringLiteral("$#,##0.00_);[Red]($#,##0.00)");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yyyy h:mm");
    case 37: return QStringLiteral("#,##0_);(#,##0)");
    case 38: return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    // Numbers without an entry give an empty string, which CodeOf turns into General.
    default: return {};
  }
}

// Colour names and literals are removed first: the d of "[Red]0" or of a quoted "USD" does not
// make a date, while "[h]:mm" keeps its h and does.
bool IsDateFormat(const QString &code) {
  const QString letters = Unquoted(DropBrackets(Sections(code).value(0))).toLower();
  if (letters == QLatin1String("general")) return false;
  for (const QChar c : letters)
    if (QStringLiteral("ymdhs").contains(c)) return true;
  return false;
}

bool HasTimeOfDay(const QString &code) {
  // The letter m is not looked for, as it may mean a month: "m/d/yyyy" has no time of day, "h:mm"
  // has one.
  const QString letters = Unquoted(DropBrackets(Sections(code).value(0))).toLower();
  return letters.contains(u'h') || letters.contains(u's');
}

bool IsPercentFormat(const QString &code) {
  return !IsDateFormat(code) && Unquoted(DropBrackets(Sections(code).value(0))).contains(u'%');
}

QString GeneralNumber(double value) {
  // Whole numbers under 1e11 print in full and fit a qint64 easily. Zero leaves here too, so the
  // test for tiny values below does not catch it.
  if (value == std::floor(value) && std::fabs(value) < 1e11) return QString::number(qint64(value));
  const double a = std::fabs(value);
  if (a >= 1e11 || a < 1e-9) {
    QString s = QString::number(value, 'E', 5);  // 1.23457E+12
    const int e = s.indexOf(u'E');
    // 2e12 comes as 2.00000E+12 and is cut to 2E+12.
    QString mant = s.left(e), exp = s.mid(e + 1);
    while (mant.contains(u'.') && mant.endsWith(u'0')) mant.chop(1);
    if (mant.endsWith(u'.')) mant.chop(1);
    const QChar sign = exp[0];
    exp = exp.mid(1);
    while (exp.size() > 2 && exp.startsWith(u'0')) exp.remove(0, 1);
    return mant + u'E' + sign + exp;
  }
  return Significant(value, 10);
}

QString StoredNumber(double value) {
  if (!std::isfinite(value)) return GeneralNumber(value);
  // Fifteen digits hide binary noise: the sum of 0.1 and 0.2 is held as 0.3. A value with more
  // integer digits gets no decimals but is still written out in full.
  return Significant(value, 15);
}

QString FormatNumber(double value, const QString &code) {
  const QStringList sections = Sections(code);
  QString section = sections.value(0);
  bool withSign = true;
  // A second section that is blank once its brackets are gone is passed over: -5 under "0;" shows
  // -5 by the first section. Under "#,##0_);(#,##0)" it shows (5), with no minus added.
  if (value < 0 && sections.size() >= 2 && !DropBrackets(sections[1]).trimmed().isEmpty()) {
    section = sections[1];
    withSign = false;
  } else if (value == 0 && sections.size() >= 3) {
    // Zero needs a third section of its own; with fewer it is shown by the first.
    section = sections[2];
  }
  section = DropBrackets(section);
  const QString letters = Unquoted(section).trimmed().toLower();
  if (letters.isEmpty() || letters == QLatin1String("general") || letters == QLatin1String("@")) {
    const QString g = GeneralNumber(withSign ? value : std::fabs(value));
    // A section of literals alone also leaves no letters, so the section itself is tested for
    // being blank. Zero under a third section of a quoted dash therefore shows the dash, not 0.
    return section.trimmed().isEmpty() || letters == QLatin1String("general") || letters == QLatin1String("@")
               ? g
               : FormatPlainNumber(value, section, withSign);
  }
  // Judged on the chosen section, not on the whole code, so one code may show some values as dates
  // and others as numbers.
  if (IsDateFormat(section)) return FormatDate(value, section);
  return FormatPlainNumber(value, section, withSign);
}

QString CellFormats::CodeOf(size_t cellFormat) const {
  // Cell formats are indexed in the order they were added; an index past the end is shown as
  // General.
  if (cellFormat >= cellFormats_.size()) return QStringLiteral("General");
  const size_t id = cellFormats_[cellFormat];
  // The workbook's own code for a number wins over the built-in one. As the lookup waits until
  // here, number formats and cell formats may be added in either order.
  const auto it = codes_.find(id);
  if (it != codes_.end()) return it->second;
  const QString builtin = BuiltinFormat(int(id));
  return builtin.isEmpty() ? QStringLiteral("General") : builtin;
}

}  // namespace sheet
