/*
 * Keeps the e-file request log and blanks out what must not reach it. The log is bounded in two
 * places: TrimRequestLog empties the whole file, while AppendToLog cuts long lines but never looks
 * at the file's size. Appending masks nothing, so callers pass their text through Masked and
 * MaskedNumbers first.
 */
#include "efile/service/requestlog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/vbconst.h"
#include "platform/ownerfile.h"

namespace efileservice {

namespace {

constexpr qint64 kLargestLog = 2048000;
// A line of an entry (an answer of the service among them) is cut here, so
// no answer can make the log grow past what the trim keeps in bounds.
constexpr qsizetype kLargestLine = 32768;

}  // namespace

QString RequestLogPath() { return VBConst::AppPath() + QStringLiteral("EfileLog.txt"); }

void TrimRequestLog(const QString &countCaption) {
  QFile f(RequestLogPath());
  if (!f.exists()) return;
  bool numeric = false;
  const int lead = countCaption.left(3).trimmed().toInt(&numeric);
  if ((numeric && lead > 200) || f.size() > kLargestLog) {
    if (platform::OpenOwnerOnly(f, RequestLogPath(), QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
  }
}

QString Masked(QString text, const QStringList &secrets) {
  // An empty secret is skipped because replacing an empty text would put asterisks between all
  // characters. A short secret becomes eight asterisks, so its length does not show.
  for (const QString &s : secrets)
    if (!s.isEmpty()) text.replace(s, QString(s.size() < 8 ? 8 : s.size(), QLatin1Char('*')));
  return text;
}

QString MaskedNumbers(QString text) {
  static const QRegularExpression tin(QStringLiteral("(?<![0-9])([0-9]{3}-[0-9]{2}-[0-9]{4}|[0-9]{2}-[0-9]{7}|[0-9]{9})(?![0-9])"));
  QRegularExpressionMatchIterator it = tin.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // Each digit gives way to one asterisk and dashes stay, so 12-3456789 becomes **-*******. The
    // length never changes, which keeps the positions of later matches right.
    for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
      if (text.at(i).isDigit()) text[i] = QLatin1Char('*');
  }
  return text;
}

bool AppendToLog(const QString &path, const QStringList &lines) {
  QFile f;
  if (!platform::OpenOwnerOnly(f, path, QIODevice::WriteOnly | QIODevice::Append)) return false;
  QByteArray out;
  for (const QString &l : lines) {
    if (l.size() <= kLargestLine) {
      out += l.toUtf8() + "\r\n";
      continue;
    }
    // The limit counts characters before UTF-8 encoding: a line of 40000 keeps 32768 and notes
    // 7232 more.
    out += l.left(kLargestLine).toUtf8() + "\r\n" +
           QStringLiteral("(%1 more characters not logged)").arg(l.size() - kLargestLine).toUtf8() + "\r\n";
  }
  return f.write(out) == out.size();
}

bool AppendToRequestLog(const QStringList &lines) { return AppendToLog(RequestLogPath(), lines); }

}  // namespace efileservice
