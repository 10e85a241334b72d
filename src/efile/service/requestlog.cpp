#include "efile/service/requestlog.h"

#include <QFile>
#include <QFileInfo>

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

bool AppendToRequestLog(const QStringList &lines) {
  QFile f(RequestLogPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly)) return false;
  f.setPermissions(kOwnerOnly);
  QByteArray out;
  for (const QString &l : lines) out += l.toUtf8() + "\r\n";
  return f.write(out) == out.size();
}

}  // namespace efileservice
