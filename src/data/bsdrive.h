#pragma once
// What the system knows about the volume that holds a path. The program
// uses it for one decision: a database on a network volume is refused.
#include <QString>
#include <stdexcept>

class bsDriveError : public std::runtime_error {
 public:
  bsDriveError(int number, const QString &source, const QString &text)
      : std::runtime_error(text.toStdString()), number_(number), source_(source), text_(text) {}
  int number() const { return number_; }
  QString source() const { return source_; }
  QString text() const { return text_; }

 private:
  int number_;
  QString source_;
  QString text_;
};

class bsDrive {
 public:
  // Kinds of drive: 0 unknown, 1 no such path, 2 removable, 3 fixed,
  // 4 network, 5 CD-ROM, 6 RAM disk.
  static constexpr int kNetworkDrive = 4;

  // Reads the volume that holds the given path (here a drive is named by a
  // path on it, not by a letter). An empty text raises error 8001 and
  // changes nothing.
  void GetInfo(const QString &drive);

  int DriveType() const { return type_; }
  void DriveType(int value) { type_ = value; }
  double DriveSpaceFree() const { return free_; }
  void DriveSpaceFree(double value) { free_ = value; }
  double DriveSpaceTotal() const { return total_; }
  void DriveSpaceTotal(double value) { total_ = value; }
  double DriveSpaceAvailable() const { return available_; }
  void DriveSpaceAvailable(double value) { available_ = value; }
  QString DriveLabel() const { return label_; }
  void DriveLabel(const QString &value) { label_ = value; }
  QString DriveSerial() const { return serial_; }
  void DriveSerial(const QString &value) { serial_ = value; }
  QString DriveFileSystem() const { return fileSystem_; }
  void DriveFileSystem(const QString &value) { fileSystem_ = value; }
  QString Drive() const { return drive_; }
  void Drive(const QString &value) { drive_ = value; }

  // A serial number as upper-case hexadecimal cut to its first four
  // digits, "-", and its last four ("0-0" for 0).
  static QString FormatSerial(quint32 serial);

 private:
  int type_ = 0;
  double free_ = 0, total_ = 0, available_ = 0;
  QString label_, serial_, fileSystem_;
  QString drive_ = QStringLiteral("C");
};
