#include "efile/requiredcontent.h"

#include <QSet>

#include "data/statements.h"
#include "platform/sqlcursor.h"

namespace efile {

namespace {

// The state codes a US address may carry, read once: the list is the
// program's own and the same in every file.
const QSet<QString> &StateCodes() {
  static QSet<QString> codes;
  if (codes.isEmpty()) try {
      auto rows = db().Connection().query(QStringLiteral("SELECT State FROM States"));
      for (; !rows->eof(); rows->moveNext()) codes.insert(rows->value(0).toString().trimmed().toUpper());
    } catch (const sql::Error &) {
    }
  return codes;
}

}  // namespace

QString MissingFault(const QString &text) {
  return text.trimmed().isEmpty() ? QStringLiteral("is empty, and the e-file record requires it") : QString();
}

QString StateFault(const QString &state) {
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return MissingFault(code);
  // A longer text is refused by the field's width.
  if (code.size() > 2) return {};
  // Without the program's list (a file that lacks it), two letters pass.
  // Read on every record of a build, so by its characters.
  const auto letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
  const bool twoLetters = code.size() == 2 && letter(code[0]) && letter(code[1]);
  const QSet<QString> &known = StateCodes();
  if (twoLetters && (known.isEmpty() || known.contains(code))) return {};
  return QStringLiteral("holds \"%1\", which is no US state's two-letter code as the e-file record requires")
      .arg(state.trimmed());
}

namespace {

// Five digits, or nine with a hyphen or a blank between the fifth and the
// sixth where the text has one: the shape of a US ZIP code, read on every
// record of a build, so by its characters.
bool ZipShape(QStringView zip) {
  const auto digits = [&](qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
      if (zip[i] < QLatin1Char('0') || zip[i] > QLatin1Char('9')) return false;
    return true;
  };
  switch (zip.size()) {
    case 5: return digits(0, 5);
    case 9: return digits(0, 9);
    case 10: return digits(0, 5) && (zip[5] == QLatin1Char('-') || zip[5] == QLatin1Char(' ')) && digits(6, 4);
    default: return false;
  }
}

}  // namespace

QString ZipFault(const QString &zip) {
  const QString stored = zip.trimmed();
  if (stored.isEmpty()) return MissingFault(stored);
  if (ZipShape(stored)) return {};
  return QStringLiteral("holds \"%1\", which is not five or nine digits as the e-file record requires").arg(stored);
}

}  // namespace efile
