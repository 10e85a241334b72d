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

// What a record text comes to inside the body: its size escaped, its CR LF
// lines and its characters, added up block by block as the text goes by.
class BodyTally {
 public:
  void add(const char *bytes, qint64 n);
  qint64 escapedSize() const { return escaped_; }
  qint64 lines() const { return lines_; }
  qint64 characters() const { return characters_; }

 private:
  qint64 escaped_ = 0, lines_ = 0, characters_ = 0;
  char last_ = 0;
};

// The record text's file as a build writes it: each block goes on to the
// file and into the tally, so the body is measured without reading the
// text again. Open for writing when made.
class TalliedText : public QIODevice {
 public:
  explicit TalliedText(QIODevice &file);
  const BodyTally &tally() const { return tally_; }
  QIODevice &file() const { return file_; }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override;

 private:
  QIODevice &file_;
  BodyTally tally_;
};

class UploadBodyDevice : public QIODevice {
 public:
  // text: the record lines (Latin-1), open for reading and able to seek;
  // it is read once through to measure the body, then again as the body
  // is read. The device is open for reading when made.
  UploadBodyDevice(const QString &userId, QIODevice &text);
  // The same with the text measured as it was written: it is read once.
  UploadBodyDevice(const QString &userId, QIODevice &text, const BodyTally &tally);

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
  void start(const QString &userId, const BodyTally &tally, bool measured);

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
