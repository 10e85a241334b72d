#pragma once
// What the system knows about the volume that holds a path: its kind
// (local, network, removable ...), its space and its file system.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// Kinds of volume, numbered as the program's callers compare them.
enum DriveKind : int {
  DriveUnknown = 0,
  DriveNoRoot = 1,  // the path does not exist
  DriveRemovable = 2,
  DriveFixed = 3,
  DriveRemote = 4,  // a network file system
  DriveCdRom = 5,
  DriveRamDisk = 6,
};

struct DriveInfo {
  int kind = DriveUnknown;
  double spaceFree = 0;       // bytes free on the volume
  double spaceTotal = 0;      // bytes on the volume
  double spaceAvailable = 0;  // bytes free for this user
  QString label;
  quint32 serial = 0;
  QString fileSystem;
};

DriveInfo driveInfo(const QString &path);
// Root paths of the mounted, ready volumes whose kind is fixed, in the
// order the system lists its mounts.
QStringList fixedVolumes();

// A path that names a network share by its server: "//server/..." or "\\server\...".
bool isUncPath(const QString &path);

// The file-system type the system reports for a path (statfs f_type);
// tests replace it to play a network volume. An empty function restores
// the system's answer.
using FileSystemTypeProbe = std::function<std::optional<std::int64_t>(const QString &path)>;
void setFileSystemTypeProbe(FileSystemTypeProbe probe);

// True when the volume that holds path (the nearest folder of it that
// exists) has less than `room` bytes left for this user: told as the cause
// of a failed write, whatever error the engine met first. Tests replace
// the measure; an empty function restores the system's answer.
bool volumeNearlyFull(const QString &path, qint64 room = 1024 * 1024);
using FreeSpaceProbe = std::function<std::optional<qint64>(const QString &path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);

// What stopped a write at path, as a message names it: "the disk is full",
// "the disk is read-only", "the file or its folder is missing" or "the disk
// reported an error writing to it", from the system's error number of the
// failure (errno; 0 when none was told) and what the disk shows of itself;
// "" when neither tells.
QString writeFailureCause(const QString &path, int systemError);

}  // namespace platform
