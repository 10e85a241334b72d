#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString g_folder;
}

QString programFolder() {
  QString f = g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
  if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
  return f;
}

void setProgramFolder(const QString &path) { g_folder = path.isEmpty() ? QString() : QDir::cleanPath(path); }

}  // namespace platform
