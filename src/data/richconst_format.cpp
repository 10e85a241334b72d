#include "data/richconst_format.h"

#include <QList>

#include <QDate>

#include "data/datereader.h"
#include "data/statements.h"
#include "data/globals.h"
#include "platform/prompt.h"

namespace richconst {

namespace {

struct Layout {
  QLatin1StringView start;
  struct Separator {
    int at;
    QLatin1StringView text;
  };
  Separator separators[2];
  int stop;  // 0: no stop length
};

// The five formatters differ only in these rows.
constexpr Layout kPhone{QLatin1StringView("("), {{4, QLatin1StringView(") ")}, {9, QLatin1StringView("-")}}, 14};
constexpr Layout kZip{QLatin1StringView(""), {{5, QLatin1StringView("-")}, {0, {}}}, 0};
constexpr Layout kDate{QLatin1StringView(""), {{2, QLatin1StringView("/")}, {5, QLatin1StringView("/")}}, 10};
constexpr Layout kSSN{QLatin1StringView(""), {{3, QLatin1StringView("-")}, {6, QLatin1StringView("-")}}, 11};
constexpr Layout kEIN{QLatin1StringView(""), {{2, QLatin1StringView("-")}, {0, {}}}, 10};

// Moves the digits into the layout one at a time; returns true when the
// stop length was reached.
bool layOut(const QString &text, const Layout &layout, QString &result) {
  result = layout.start;
  for (const QChar d : DigitsOnly(text)) {
    result += d;
    for (const auto &s : layout.separators) {
      if (s.at > 0 && result.size() == s.at) result += s.text;
    }
    if (layout.stop > 0 && result.size() == layout.stop) return true;
  }
  return false;
}

QString formatted(const QString &text, const Layout &layout) {
  QString result;
  layOut(text, layout, result);
  return result;
}

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString DigitsOnly(const QString &text) {
  QString out;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
  }
  return out;
}

int IsBlank(const QString &text) {
  if (text == QLatin1String("NULL") || text == QLatin1String("''") || text == QLatin1String("##")) return 0;
  int first = 0;
  int last = int(text.size());
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  return last - first;
}

QString SlashToDash(const QString &text) {
  QString out = text;
  out.replace(QLatin1Char('/'), QLatin1Char('-'));
  return out;
}

QString FormatPhone(const QString &text) { return formatted(text, kPhone); }
QString FormatZip(const QString &text) { return formatted(text, kZip); }
QString FormatSSN(const QString &text) { return formatted(text, kSSN); }
QString FormatEIN(const QString &text) { return formatted(text, kEIN); }

QString FormatDate(const QString &text) {
  QString result;
  if (layOut(text, kDate, result)) {
    // A complete date is normalised; one that is no date is kept as typed.
    const QDate d = dates::Read(result);
    if (d.isValid()) result = d.toString(QStringLiteral("MM/dd/yyyy"));
  }
  return result;
}

bool HasEinForm(QStringView text) {
  if (text.size() != 10) return false;
  for (qsizetype i = 0; i < 10; ++i) {
    const QChar c = text[i];
    if (i == 2 ? c != u'-' : c < u'0' || c > u'9') return false;
  }
  return true;
}

bool HasSsnForm(QStringView text) {
  if (text.size() != 11) return false;
  for (qsizetype i = 0; i < 11; ++i) {
    const QChar c = text[i];
    if (i == 3 || i == 6 ? c != u'-' : c < u'0' || c > u'9') return false;
  }
  return true;
}

bool IsValidSSN(const QString &ssn) {
  // Read character by character (a list of returns checks one per row); a
  // final line break is let through, as a pattern's end does.
  const QStringView v(ssn);
  if (!HasSsnForm(ssn.size() == 12 && ssn[11] == u'\n' ? v.first(11) : v)) return false;
  bool repeated = true;  // one digit nine times
  for (const QChar c : v.first(11)) repeated = repeated && (c == u'-' || c == ssn[0]);
  // Its characters from `from` are `digits` (the form is known by now).
  const auto reads = [&v](qsizetype from, const char *digits) {
    for (qsizetype i = 0; digits[i]; ++i)
      if (v[from + i] != QLatin1Char(digits[i])) return false;
    return true;
  };
  if (reads(0, "000") || reads(0, "666") || reads(4, "00") || reads(7, "0000")) return false;
  // Numbers known to be in public use.
  for (const char *listed : {"219-09-9999", "078-05-1120", "123-45-6789"})
    if (ssn.size() == 11 && reads(0, listed)) return false;
  return !repeated;
}

bool IsValidEINPrefix(const QString &ein) {
  const QString prefix = ein.left(2).trimmed();
  if (prefix.isEmpty() || !db().IsOpen()) return false;
  Recordset snap;
  // Prefixes is a NOCASE text column, so the comparison ignores case as the
  // old engine's did.
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT Prefixes FROM EIN_Validation WHERE Prefixes = ?"), {prefix}))
    return false;
  const bool found = snap && !snap->eof();
  db().CloseSnap(snap);
  return found;
}

void ShowInvalidSSN() {
  QString text = QStringLiteral("Please enter a valid SSN.") + kCrLf + kCrLf +
                 QStringLiteral("- SSN could not be: ") + kCrLf +
                 QStringLiteral("  * First 3-digit: 666.") + kCrLf +
                 QStringLiteral("  * 000-XX-XXXX,  XXX-00-XXXX,  XXX-XX-0000.") + kCrLf +
                 QStringLiteral("  * 123-45-6789,  219-09-9999,  078-05-1120.") + kCrLf +
                 QStringLiteral("  * 111-11-1111,  222-22-2222,  333-33-3333, etc.") + kCrLf;
  if (Globals::W2SsnCheck) {
    text += kCrLf + QStringLiteral("SSA does not accept Social Security Numbers that begin with the number 9.") + kCrLf +
            QStringLiteral("Please enter a valid employee Social Security Number.") + kCrLf;
    Globals::W2SsnCheck = false;
  }
  prompt::msgBox(text, prompt::OKOnly | prompt::Critical, QStringLiteral("Invalid SSN"));
}

void ShowInvalidEIN() {
  prompt::msgBox(QStringLiteral("Please enter a valid EIN."), prompt::OKOnly | prompt::Critical,
                 QStringLiteral("Invalid EIN"));
}

TinTyped ReadTypedTin(const QString &text) {
  // As every road reads a TIN: its format characters (a pasted U+FEFF or
  // U+200B) and the blanks around it are no part of it.
  const QString t = TinInScreensForm(text, 1);
  if (t.isEmpty()) return TinTyped::Empty;
  if (t.compare(QLatin1String("APPLIED FOR"), Qt::CaseInsensitive) == 0) return TinTyped::AppliedFor;
  bool digit = false;
  for (const QChar c : t) {
    if (c.isDigit() && c.unicode() < 128) {
      digit = true;
    } else if (c != u'-' && c != u' ') {
      return TinTyped::Refused;
    }
  }
  return digit ? TinTyped::Number : TinTyped::Refused;
}

QString TinInScreensForm(const QString &written, int kindFlag) {
  if (HasSsnForm(written) || HasEinForm(written)) return written;  // as most are: no copy made
  QString t;
  t.reserve(written.size());
  for (const QChar c : written)
    if (c.category() != QChar::Other_Format) t.append(c);
  t = t.trimmed();
  if (HasSsnForm(t) || HasEinForm(t)) return t;  // as most are
  // The runs of digits, and what stands between them.
  QList<int> groups;
  int run = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      ++run;
    } else if ((c == u'-' || c == u' ') && run > 0) {
      groups << run;
      run = 0;
      while (i + 1 < t.size() && (t[i + 1] == u' ' || t[i + 1] == u'-')) ++i;
    } else {
      return t;
    }
  }
  if (run == 0) return t;
  groups << run;
  const QString digits = DigitsOnly(t);
  if (digits.size() != 9) return t;
  if (groups == QList<int>{3, 2, 4}) return FormatSSN(digits);
  if (groups == QList<int>{2, 7}) return FormatEIN(digits);
  if (kindFlag == -1) return FormatSSN(digits);
  if (kindFlag == 0) return FormatEIN(digits);
  return digits;
}

std::optional<QString> WholeTinPasted(const QString &pasted, int kindFlag) {
  const QString read = TinInScreensForm(pasted, kindFlag);
  if (read.compare(QLatin1String("APPLIED FOR"), Qt::CaseInsensitive) == 0) return read.toUpper();
  if (HasSsnForm(read) || HasEinForm(read)) return read;
  if (read.size() == 9 && DigitsOnly(read).size() == 9) return read;
  return std::nullopt;
}

const char *const kTinRefused =
    "Please enter the TIN as its 9 digits, or the words APPLIED FOR while the number has been applied for.";

void ShowTinRefused() {
  prompt::msgBox(QLatin1String(kTinRefused), prompt::OKOnly | prompt::Critical, QStringLiteral("Invalid TIN"));
}

bool CheckTin(const QString &tin) {
  if (tin.size() == 11 && !IsValidSSN(tin)) {
    ShowInvalidSSN();
    return false;
  }
  // An SSN a digit short ("499-88-776") is as long as an EIN; it is left to
  // the completeness checks to be told as short, not refused as an EIN.
  const bool ssnLaidOut = tin.size() > 3 && tin.at(3) == u'-';
  if (tin.size() == 10 && !ssnLaidOut && !IsValidEINPrefix(tin)) {
    ShowInvalidEIN();
    return false;
  }
  return true;
}

}  // namespace richconst
