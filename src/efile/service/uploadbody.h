#pragma once
// The body of an upload, {"data": the record text, "userId": the user id},
// byte for byte the compact form a JSON serialiser gives that object (its
// members by name, every character of the text escaped as the serialiser
// escapes it, CR LF as "\r\n"). It is made as it is read, from the record
// text left in its file: only a block of the text is held at a time, and
// the body's size is known before its first byte is read.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace efileservice {

class UploadBodyDevice : public QIODevice {
 public:
  // text: the record lines (Latin-1), open for reading and able to seek;
  // it is read once through to measure the body, then again as the body
  // is read. The device is open for reading when made.
  UploadBodyDevice(const QString &userId, QIODevice &text);

  // False when the text could not be read through: nothing may be sent.
  bool measured() const { return measured_; }
  qint64 bodySize() const { return size_; }
  // What the request log says of the text instead of the text itself.
  qint64 textLines() const { return lines_; }  // CR LF line ends
  qint64 textCharacters() const { return characters_; }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return size_ - given_ + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *, qint64) override { return -1; }

 private:
  // The next part of the body into held_; false at its end or on a read
  // failure of the text.
  bool fill();

  QIODevice &text_;
  QByteArray head_, tail_;  // {"data":"  and  ","userId":"..."}
  enum class Part { Head, Text, End } part_ = Part::Head;
  QByteArray block_;  // a block of the text
  QByteArray held_;   // the part of the body made from it
  qsizetype heldAt_ = 0;
  bool measured_ = false;
  qint64 size_ = 0, given_ = 0, lines_ = 0, characters_ = 0;
};

}  // namespace efileservice
