#include "data/richconst_errorlog.h"

#include <QDateTime>
#include <QFile>

#include "platform/programfolder.h"

namespace richconst {

QString ErrorLogPath() { return platform::programFolder() + QStringLiteral("error.log"); }

bool WriteErrorLog(bool condition, const QString &message) {
  if (condition) return true;
  const QDateTime now = QDateTime::currentDateTime();
  const QString line = now.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char('\t') +
                       now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\t') + message +
                       QStringLiteral("\r\n");
  // Opened and closed for every line, so a crash later loses nothing.
  QFile log(ErrorLogPath());
  if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write(line.toUtf8());
  return condition;
}

}  // namespace richconst
