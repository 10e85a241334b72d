#include "data/bsdrive.h"

#include "platform/drives.h"

void bsDrive::GetInfo(const QString &drive) {
  if (drive.isEmpty())
    throw bsDriveError(8001, QStringLiteral("bsDrive.GetInfo()"), QStringLiteral("Drive letter must be a single character."));
  const platform::DriveInfo info = platform::driveInfo(drive);
  type_ = info.kind;
  available_ = info.spaceAvailable;
  total_ = info.spaceTotal;
  free_ = info.spaceFree;
  label_ = info.label;
  fileSystem_ = info.fileSystem;
  serial_ = FormatSerial(info.serial);
  drive_ = drive;
}

QString bsDrive::FormatSerial(quint32 serial) {
  const QString hex = QString::number(serial, 16).toUpper();
  return hex.left(4) + QLatin1Char('-') + hex.right(4);
}
