#include "efile/service/requestlog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/vbconst.h"

namespace efileservice {

namespace {

constexpr qint64 kLargestLog = 2048000;
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

QString RequestLogPath() { return VBConst::AppPath() + QStringLiteral("EfileLog.txt"); }

void TrimRequestLog(const QString &countCaption) {
  QFile f(RequestLogPath());
  if (!f.exists()) return;
  bool numeric = false;
  const int lead = countCaption.left(3).trimmed().toInt(&numeric);
  if ((numeric && lead > 200) || f.size() > kLargestLog) {
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
  }
}

QString Masked(QString text, const QStringList &secrets) {
  for (const QString &s : secrets)
    if (!s.isEmpty()) text.replace(s, QString(s.size() < 8 ? 8 : s.size(), QLatin1Char('*')));
  return text;
}

QString MaskedNumbers(QString text) {
  static const QRegularExpression tin(QStringLiteral("(?<![0-9])([0-9]{3}-[0-9]{2}-[0-9]{4}|[0-9]{2}-[0-9]{7}|[0-9]{9})(?![0-9])"));
  QRegularExpressionMatchIterator it = tin.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
      if (text.at(i).isDigit()) text[i] = QLatin1Char('*');
  }
  return text;
}

bool AppendToRequestLog(const QStringList &lines) {
  QFile f(RequestLogPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly)) return false;
  f.setPermissions(kOwnerOnly);
  QByteArray out;
  for (const QString &l : lines) out += l.toUtf8() + "\r\n";
  return f.write(out) == out.size();
}

}  // namespace efileservice
