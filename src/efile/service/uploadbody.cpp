#include "efile/service/uploadbody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cstring>

namespace efileservice {

namespace {

constexpr qint64 kBlock = 64 * 1024;

QByteArray compact(const QJsonDocument &d) { return d.toJson(QJsonDocument::Compact); }

// How the serialiser writes each character of a Latin-1 text inside a
// string, asked of the serialiser itself once.
const std::array<QByteArray, 256> &escapes() {
  static const std::array<QByteArray, 256> table = [] {
    std::array<QByteArray, 256> t;
    for (int c = 0; c < 256; ++c) {
      const QByteArray quoted = compact(QJsonDocument(QJsonArray{QString(QChar(c))}));  // ["x"]
      t[std::size_t(c)] = quoted.mid(2, quoted.size() - 4);
    }
    return t;
  }();
  return table;
}

// The length of each character's escape, and whether it stands for itself:
// a hundred megabytes of text are measured and copied a character at a time.
struct EscapeSizes {
  std::array<int, 256> size{};
  std::array<bool, 256> plain{};
};

const EscapeSizes &escapeSizes() {
  static const EscapeSizes sizes = [] {
    EscapeSizes t;
    const auto &escape = escapes();
    for (int c = 0; c < 256; ++c) {
      const QByteArray &e = escape[std::size_t(c)];
      t.size[std::size_t(c)] = int(e.size());
      t.plain[std::size_t(c)] = e.size() == 1 && uchar(e[0]) == c;
    }
    return t;
  }();
  return sizes;
}

}  // namespace

void BodyTally::add(const char *bytes, qint64 n) {
  const EscapeSizes &sizes = escapeSizes();
  qint64 escaped = 0, lines = 0;
  if (n > 0 && bytes[0] == '\n' && last_ == '\r') ++lines;
  for (qint64 i = 0; i < n; ++i) {
    escaped += sizes.size[uchar(bytes[i])];
    if (i > 0 && bytes[i] == '\n' && bytes[i - 1] == '\r') ++lines;
  }
  if (n > 0) last_ = bytes[n - 1];
  escaped_ += escaped;
  lines_ += lines;
  characters_ += n;
}

TalliedText::TalliedText(QIODevice &file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 TalliedText::writeData(const char *data, qint64 size) {
  const qint64 n = file_.write(data, size);
  if (n > 0) tally_.add(data, n);
  if (n != size) setErrorString(file_.errorString());
  return n;
}

UploadBodyDevice::UploadBodyDevice(const QString &userId, QIODevice &text) : text_(text) {
  BodyTally tally;
  bool ok = text_.seek(0);
  QByteArray block(kBlock, Qt::Uninitialized);
  while (ok) {
    const qint64 n = text_.read(block.data(), kBlock);
    if (n < 0) ok = false;
    if (n <= 0) break;
    tally.add(block.constData(), n);
  }
  start(userId, tally, ok);
}

UploadBodyDevice::UploadBodyDevice(const QString &userId, QIODevice &text, const BodyTally &tally) : text_(text) {
  start(userId, tally, true);
}

void UploadBodyDevice::start(const QString &userId, const BodyTally &tally, bool measured) {
  // The object's members come by name, "data" first: the text's place is
  // the empty string the object holds here.
  const QByteArray whole = compact(QJsonDocument(QJsonObject{{QStringLiteral("data"), QString()},
                                                             {QStringLiteral("userId"), userId}}));
  const qsizetype at = whole.indexOf("\"\"") + 1;
  head_ = whole.left(at);
  tail_ = whole.mid(at);
  lines_ = tally.lines();
  characters_ = tally.characters();
  measured_ = measured && text_.seek(0);
  size_ = head_.size() + tally.escapedSize() + tail_.size();
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool UploadBodyDevice::fill() {
  held_.resize(0);
  heldAt_ = 0;
  switch (part_) {
    case Part::Head:
      held_ = head_;
      part_ = Part::Text;
      return true;
    case Part::Text: {
      block_.resize(kBlock);
      const qint64 n = text_.read(block_.data(), kBlock);
      if (n < 0) {
        setErrorString(text_.errorString());
        part_ = Part::End;
        return false;
      }
      if (n == 0) {
        held_ = tail_;
        part_ = Part::End;
        return true;
      }
      // Most characters stand for themselves: runs of them go in whole.
      const auto &escape = escapes();
      const EscapeSizes &sizes = escapeSizes();
      const char *bytes = block_.constData();
      held_.reserve(n);
      qint64 run = 0;
      for (qint64 i = 0; i < n; ++i) {
        if (sizes.plain[uchar(bytes[i])]) continue;
        held_.append(bytes + run, i - run);
        held_ += escape[uchar(bytes[i])];
        run = i + 1;
      }
      held_.append(bytes + run, n - run);
      return true;
    }
    case Part::End:
      return false;
  }
  return false;
}

qint64 UploadBodyDevice::readData(char *data, qint64 maxSize) {
  if (maxSize <= 0) return 0;
  qint64 out = 0;
  while (out < maxSize) {
    if (heldAt_ == held_.size() && !fill()) break;
    const qint64 n = std::min<qint64>(maxSize - out, held_.size() - heldAt_);
    std::memcpy(data + out, held_.constData() + heldAt_, std::size_t(n));
    heldAt_ += n;
    out += n;
  }
  given_ += out;
  // A text that could not be read is a failure, not a short body.
  if (out == 0 && given_ < size_) return -1;
  return out;
}

}  // namespace efileservice
