/*
 * Walks the disks for files by name and turns the matched paths into the state row to record. Walk
 * reads one folder at a time through list() and returns full paths in the order met.
 * DatabaseOutcome and ExporterOutcome then work on such a list of paths alone, without going back
 * to the disk.
 */
#include "rollover/search.h"

#include <QDir>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "rollover/state.h"

namespace rollover {

namespace {

const QChar kSep = QLatin1Char('/');

// A root of "/" already ends in the separator. Adding another would give "//Windows", whose part
// below the root would then hold a separator and miss the Windows rule in Walk.
QString child(const QString &folder, const QString &name) {
  return folder.endsWith(kSep) ? folder + name : folder + kSep + name;
}

struct Listing {
  QStringList folders;  // on the walk's volume, symbolic links left out
  QStringList files;
};

// One opening of the folder: its subfolders on the volume and its files,
// each by name.
Listing list(const QString &folder, dev_t volume) {
  Listing out;
  DIR *dir = ::opendir(QFile::encodeName(folder).constData());
  // A folder that cannot be opened counts as empty, so the walk goes on past it.
  if (!dir) return out;
  const int fd = ::dirfd(dir);
  while (const dirent *entry = ::readdir(dir)) {
    const char *name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    unsigned char type = entry->d_type;
    struct stat st {};
    bool stated = false;
    if (type == DT_UNKNOWN || type == DT_DIR) {
      // Some file systems report no entry type, and a folder's volume is known only from its stat,
      // so both cases are looked up here. A symbolic link is not followed and ends up neither
      // folder nor file.
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      stated = true;
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      // A folder on another device is a mount point, and leaving it out keeps the walk on its
      // volume.
      if (stated && st.st_dev == volume) out.folders << QFile::decodeName(name);
    } else if (type == DT_REG) {
      out.files << QFile::decodeName(name);
    }
  }
  ::closedir(dir);
  out.folders.sort();
  out.files.sort();
  return out;
}

}  // namespace

WalkResult Walk(const QStringList &roots, const QStringList &sought, const std::atomic<bool> &stop,
                WalkProgress *progress) {
  WalkResult result;
  for (const QString &root : roots) {
    struct stat st {};
    if (::lstat(QFile::encodeName(root).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        ::access(QFile::encodeName(root).constData(), R_OK | X_OK) != 0) {
      result.failed = true;
      continue;
    }
    const dev_t volume = st.st_dev;
    const QString base = root.endsWith(kSep) ? root : root + kSep;
    QStringList queue{root};
    for (qsizetype i = 0; i < queue.size(); ++i) {
      if (stop) {
        result.stopped = true;
        return result;
      }
      // A copy, not a reference: the queue grows below and may move its strings.
      const QString folder = queue[i];
      const Listing found = list(folder, volume);
      if (progress) ++progress->folders;
      // Empty for the root itself. Below root "/vol", "/vol/Windows.old" gives "Windows.old" and
      // is not expanded, while "/vol/a/Windows" gives "a/Windows" and is.
      const QString relative = folder.startsWith(base) ? folder.mid(base.size()) : QString();
      // A Windows folder's own files are scanned; what lies below is not.
      if (!(i > 0 && relative.startsWith(QLatin1String("Windows")) && !relative.contains(kSep)))
        for (const QString &name : found.folders) queue << child(folder, name);
      for (const QString &name : found.files)
        for (const QString &s : sought)
          if (name.contains(s, Qt::CaseInsensitive)) {
            result.found << QDir::toNativeSeparators(child(folder, name));
            // A name matching several sought texts is listed once.
            break;
          }
    }
  }
  return result;
}

QStringList DatabaseFiles(const QStringList &all) {
  QStringList found;
  for (const QString &f : all)
    // The file itself, not a copy renamed beside it (W2013.mdb.used).
    if (QFileInfo(f).fileName().compare(kDatabaseFile, Qt::CaseInsensitive) == 0) found << f;
  return found;
}

std::optional<StateRow> DatabaseOutcome(const QStringList &all) {
  const QString sep = QDir::separator();
  const QStringList found = DatabaseFiles(all);
  QStringList preferred;
  for (const QString &f : found)
    if (f.contains(kThisProgram2013 + sep + kDatabaseFile, Qt::CaseInsensitive)) preferred << f;
  // One copy in the preferred folder wins however many lie elsewhere; with none there, two or more
  // found anywhere are "Multiple".
  if (preferred.size() == 1) return StateRow{kThisProgram2013, preferred[0], {}};
  if (preferred.size() > 1 || found.size() > 1) return StateRow{kThisProgram2013, {}, QStringLiteral("Multiple")};
  if (found.size() == 1 && found[0].endsWith(sep + kDatabaseFile, Qt::CaseInsensitive))
    return StateRow{kThisProgram2013, found[0], {}};
  return std::nullopt;
}

StateRow ExporterOutcome(const QStringList &found) {
  const QString tail = QStringLiteral("2013") + QDir::separator() + kExporterFile;
  // The first match wins, and here letter case counts, unlike in Walk: "X2013/RVXExporter.exe" is
  // taken, "X2013/rvxexporter.exe" is not.
  for (const QString &f : found)
    if (f.endsWith(tail, Qt::CaseSensitive)) return StateRow{kSibling, f, {}};
  return StateRow{kNoName, QStringLiteral("Location"), QStringLiteral("None Found")};
}

}  // namespace rollover
