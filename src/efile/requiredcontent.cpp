#include "efile/requiredcontent.h"

#include <QRegularExpression>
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
  static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
  const QSet<QString> &known = StateCodes();
  if (twoLetters.match(code).hasMatch() && (known.isEmpty() || known.contains(code))) return {};
  return QStringLiteral("holds \"%1\", which is no US state's two-letter code as the e-file record requires")
      .arg(state.trimmed());
}

QString ZipFault(const QString &zip) {
  const QString stored = zip.trimmed();
  if (stored.isEmpty()) return MissingFault(stored);
  static const QRegularExpression shape(QStringLiteral("^[0-9]{5}([- ]?[0-9]{4})?$"));
  if (shape.match(stored).hasMatch()) return {};
  return QStringLiteral("holds \"%1\", which is not five or nine digits as the e-file record requires").arg(stored);
}

}  // namespace efile
