#pragma once
// The e-file text as it is built: each record line goes out to a device as
// soon as it is made, in the text's own bytes (printable ASCII, CR LF line
// ends), so a build of any size holds no more than a few lines of it.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "efile/recordline.h"

namespace efile {

class TextOut {
 public:
  explicit TextOut(QIODevice &device);
  ~TextOut();
  TextOut(const TextOut &) = delete;
  TextOut &operator=(const TextOut &) = delete;

  // Writes the line and its line end. The line holds printable ASCII only
  // (a record line never holds anything else).
  void line(const QString &line);
  // The same for a line made in the text's bytes.
  void line(const LineBytes &line);
  // Hands what is held to the device; Refused (staging.h) when the device
  // does not take it.
  void flush();
  qint64 lines() const { return lines_; }

 private:
  QIODevice &device_;
  QByteArray held_;
  qint64 lines_ = 0;
};

}  // namespace efile
