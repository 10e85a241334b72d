#include "rollover/search.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

#include "rollover/state.h"

namespace rollover {

namespace {

const QChar kSep = QLatin1Char('/');

QString child(const QString &folder, const QString &name) {
  return folder.endsWith(kSep) ? folder + name : folder + kSep + name;
}

bool deviceOf(const QString &path, dev_t &device) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  device = st.st_dev;
  return true;
}

}  // namespace

WalkResult Walk(const QStringList &roots, const QString &sought, bool stopAtFailure, const std::atomic<bool> &stop) {
  WalkResult result;
  for (const QString &root : roots) {
    dev_t volume{};
    if (!QFileInfo(root).isDir() || !QDir(root).isReadable() || !deviceOf(root, volume)) {
      result.failed = true;
      if (stopAtFailure) return result;
      continue;
    }
    const QString base = root.endsWith(kSep) ? root : root + kSep;
    QStringList queue{root};
    for (qsizetype i = 0; i < queue.size(); ++i) {
      if (stop) {
        result.stopped = true;
        return result;
      }
      const QString folder = queue[i];
      const QDir dir(folder);
      const QString relative = folder.startsWith(base) ? folder.mid(base.size()) : QString();
      if (!relative.startsWith(QLatin1String("Windows"))) {
        for (const QString &name :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name)) {
          const QString sub = child(folder, name);
          dev_t device{};
          if (deviceOf(sub, device) && device == volume) queue << sub;
        }
      }
      for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name))
        if (name.contains(sought, Qt::CaseInsensitive)) result.found << QDir::toNativeSeparators(child(folder, name));
    }
  }
  return result;
}

std::optional<StateRow> DatabaseOutcome(const QStringList &found) {
  const QString sep = QDir::separator();
  QStringList preferred;
  for (const QString &f : found)
    if (f.contains(kThisProgram2013 + sep + kDatabaseFile, Qt::CaseInsensitive)) preferred << f;
  if (preferred.size() == 1) return StateRow{kThisProgram2013, preferred[0], {}};
  if (preferred.size() > 1 || found.size() > 1) return StateRow{kThisProgram2013, {}, QStringLiteral("Multiple")};
  if (found.size() == 1 && found[0].endsWith(sep + kDatabaseFile, Qt::CaseInsensitive))
    return StateRow{kThisProgram2013, found[0], {}};
  return std::nullopt;
}

StateRow ExporterOutcome(const QStringList &found) {
  const QString tail = QStringLiteral("2013") + QDir::separator() + kExporterFile;
  for (const QString &f : found)
    if (f.endsWith(tail, Qt::CaseSensitive)) return StateRow{kSibling, f, {}};
  return StateRow{kNoName, QStringLiteral("Location"), QStringLiteral("None Found")};
}

}  // namespace rollover
