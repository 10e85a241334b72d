/*
 * Answers what kind of volume a path lies on, how much room it has, and why a write to it failed.
 * driveInfo classifies by the statfs type number, and fixedVolumes filters the mounted volumes
 * through it. writeFailureCause goes by the error code first and measures the disk only when the
 * code doesn't settle it. Two replaceable probes can stand in for the type number and the free
 * space.
 */
#include "platform/drives.h"

#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include <QStorageInfo>

namespace platform {

QStringList fixedVolumes() {
  QStringList roots;
  for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    // A root can be mounted more than once; it is listed once.
    if (driveInfo(root).kind == DriveFixed && !roots.contains(root)) roots << root;
  }
  return roots;
}


namespace {

// A function-local static is built on first use, so the probe can be set during static
// initialization too.
FileSystemTypeProbe &probeSlot() {
  static FileSystemTypeProbe probe;
  return probe;
}

struct FsKind {
  std::int64_t magic;
  const char *name;
  int kind;
};

// File systems by the magic number statfs reports.
constexpr FsKind kFileSystems[] = {
    {0x6969, "nfs", DriveRemote},
    {0x517B, "smb", DriveRemote},
    {0xFF534D42, "cifs", DriveRemote},
    {0xFE534D42, "smb2", DriveRemote},
    {0x564C, "ncp", DriveRemote},
    {0x73757245, "coda", DriveRemote},
    {0x5346414F, "afs", DriveRemote},
    {0x6B414653, "afs", DriveRemote},
    {0x01021997, "9p", DriveRemote},
    {0x00C36400, "ceph", DriveRemote},
    {0x01021994, "tmpfs", DriveRamDisk},
    {0x858458F6, "ramfs", DriveRamDisk},
    {0x9660, "iso9660", DriveCdRom},
    {0x15013346, "udf", DriveCdRom},
    {0xEF53, "ext4", DriveFixed},
    {0x58465342, "xfs", DriveFixed},
    {0x9123683E, "btrfs", DriveFixed},
    {0x794C7630, "overlayfs", DriveFixed},
    {0x65735546, "fuse", DriveFixed},
    {0x4D44, "vfat", DriveFixed},
    {0x5346544E, "ntfs", DriveFixed},
    {0x2011BAB0, "exfat", DriveFixed},
    {0x3153464A, "jfs", DriveFixed},
    {0xF2F52010, "f2fs", DriveFixed},
    {0x2FC12FC1, "zfs", DriveFixed},
};

const FsKind *lookup(std::int64_t magic) {
  for (const auto &k : kFileSystems)
    if (k.magic == magic) return &k;
  return nullptr;
}

}  // namespace

void setFileSystemTypeProbe(FileSystemTypeProbe probe) { probeSlot() = std::move(probe); }

namespace {

FreeSpaceProbe &freeSlot() {
  static FreeSpaceProbe probe;
  return probe;
}

}  // namespace

void setFreeSpaceProbe(FreeSpaceProbe probe) { freeSlot() = std::move(probe); }

bool volumeNearlyFull(const QString &path, qint64 room) {
  // A probe that gives no value falls through to the real measurement.
  if (freeSlot())
    if (const auto free = freeSlot()(path)) return *free < room;
  QFileInfo at(path);
  // The file may not exist yet, so climb to the nearest existing folder: for /data/new/a.db with
  // only /data present, /data is measured. The root is its own parent, which ends the loop.
  while (!at.exists() && !at.absolutePath().isEmpty() && at.absoluteFilePath() != at.absolutePath())
    at = QFileInfo(at.absolutePath());
  const QStorageInfo volume(at.absoluteFilePath());
  // Negative bytes mean the size is unknown, which doesn't count as full. Room equal to the free
  // space doesn't either.
  return volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < room;
}

QString writeFailureCause(const QString &path, int systemError) {
  const QString full = QStringLiteral("the disk is full"), readOnly = QStringLiteral("the disk is read-only");
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
      return full;
    case EROFS:
      return readOnly;
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("the file or its folder is missing");
    case EIO:
      return QStringLiteral("the disk reported an error writing to it");
    default:
      break;
  }
  // Other codes leave the cause open, so the volume is looked at: full is tested before read-only,
  // and an empty string means neither was found.
  if (volumeNearlyFull(path)) return full;
  QFileInfo at(path);
  while (!at.exists() && !at.absolutePath().isEmpty() && at.absoluteFilePath() != at.absolutePath())
    at = QFileInfo(at.absolutePath());
  struct statvfs st {};
  if (::statvfs(QFile::encodeName(at.absoluteFilePath()).constData(), &st) == 0 && (st.f_flag & ST_RDONLY))
    return readOnly;
  return {};
}

bool isUncPath(const QString &path) {
  return path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"));
}

DriveInfo driveInfo(const QString &path) {
  DriveInfo info;
  // Decided by the text alone, so sizes and serial keep their defaults.
  if (isUncPath(path)) {
    info.kind = DriveRemote;
    return info;
  }
  struct statfs st {};
  const bool known = ::statfs(QFile::encodeName(path).constData(), &st) == 0;
  if (!known) {
    // The path itself is asked about, with no climb to a parent, so a missing folder gives
    // DriveNoRoot.
    info.kind = QFileInfo::exists(path) ? DriveUnknown : DriveNoRoot;
    return info;
  }
  const double block = double(st.f_bsize);
  info.spaceTotal = double(st.f_blocks) * block;
  info.spaceFree = double(st.f_bfree) * block;
  // f_bavail leaves out blocks reserved for the superuser, so it can be below f_bfree.
  info.spaceAvailable = double(st.f_bavail) * block;
  int fsid[2];
  static_assert(sizeof(fsid) == sizeof(st.f_fsid));
  // The members of f_fsid aren't portable to name, so its bytes are copied; only the first half
  // becomes the serial.
  std::memcpy(fsid, &st.f_fsid, sizeof(fsid));
  info.serial = quint32(fsid[0]);

  // Where f_type is a signed 32-bit value, 0xFF534D42 would widen to a negative number and miss
  // its table row; the mask keeps the low 32 bits.
  std::int64_t magic = std::int64_t(st.f_type) & 0xFFFFFFFF;
  if (probeSlot()) {
    // Only the type is replaced; sizes and serial stay those of the real volume.
    if (const auto replaced = probeSlot()(path)) magic = *replaced;
  }
  if (const FsKind *k = lookup(magic)) {
    info.kind = k->kind;
    info.fileSystem = QString::fromLatin1(k->name);
  } else {
    // A type not in the table counts as fixed with no file system name, so fixedVolumes lists it
    // too.
    info.kind = DriveFixed;
  }
  return info;
}


}  // namespace platform
