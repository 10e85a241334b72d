/*
 * Finds a file's other hard links by listing folders and comparing device and inode numbers. One
 * Search carries its finds and entry count through two walks: the file's own folder, then, if
 * names are still lacking, its parent's tree.
 */
#include "platform/othernames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

constexpr int kLevels = 3;
constexpr int kMostEntries = 20000;

struct Search {
  dev_t dev;
  ino_t ino;
  QString self;
  nlink_t wanted;
  int entries = 0;
  QStringList found;

  bool done() const { return found.size() >= qsizetype(wanted) || entries >= kMostEntries; }

  // The folder's entries, and those of the folders in it down to `levels`;
  // links to folders are not followed.
  void walk(const QString &folder, int levels) {
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    QStringList below;
    while (!done()) {
      const dirent *e = ::readdir(dir);
      if (!e) break;
      const QByteArray name(e->d_name);
      if (name == "." || name == "..") continue;
      ++entries;
      const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
      struct stat st {};
      // lstat gives a symbolic link's own inode, so a link to the file is not taken for another
      // name.
      if (::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        if (levels > 0 && st.st_dev == dev) below << path;
      } else if (st.st_dev == dev && st.st_ino == ino && path != self && !found.contains(path)) {
        found << path;
      }
    }
    ::closedir(dir);
    // Descends only after closedir, so one folder is open at a time at any depth.
    for (const QString &b : below) {
      if (done()) break;
      walk(b, levels - 1);
    }
  }
};

}  // namespace

QStringList OtherNamesOf(const QString &path) {
  const QFileInfo info(path);
  struct stat st {};
  if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0 || st.st_nlink < 2) return {};
  // A link count of 3 makes wanted 2, the file's own name left out.
  Search search{st.st_dev, st.st_ino, QDir::cleanPath(info.absoluteFilePath()), st.st_nlink - 1, 0, {}};
  const QString own = QDir::cleanPath(info.absolutePath());
  search.walk(own, 0);
  const QString parent = QDir::cleanPath(QFileInfo(own).absolutePath());
  if (!search.done() && parent != own) search.walk(parent, kLevels);
  QStringList names;
  for (const QString &n : search.found) names << QDir::toNativeSeparators(n);
  return names;
}

}  // namespace platform
