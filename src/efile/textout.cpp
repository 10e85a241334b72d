#include "efile/textout.h"

#include "efile/recordline.h"
#include "efile/staging.h"

namespace efile {

namespace {

// Lines are handed to the device in blocks of about this many bytes.
constexpr qsizetype kBlock = 64 * 1024;

}  // namespace

TextOut::TextOut(QIODevice &device) : device_(device) { held_.reserve(kBlock + 4096); }

TextOut::~TextOut() {
  // A build that ended early leaves what it wrote to its caller, who
  // discards it; nothing can be reported from here.
  if (!held_.isEmpty()) device_.write(held_);
}

void TextOut::line(const QString &line) {
  const qsizetype at = held_.size();
  held_.resize(at + line.size() + kLineEnd.size());
  char *out = held_.data() + at;
  for (const QChar c : line) *out++ = char(c.unicode());
  *out++ = '\r';
  *out = '\n';
  ++lines_;
  if (held_.size() >= kBlock) flush();
}

void TextOut::line(const LineBytes &line) {
  held_.append(line.line);
  held_.append("\r\n", 2);
  ++lines_;
  if (held_.size() >= kBlock) flush();
}

void TextOut::flush() {
  if (held_.isEmpty()) return;
  if (device_.write(held_) != held_.size())
    throw Refused{QStringLiteral("The e-file text could not be written: %1").arg(device_.errorString())};
  held_.resize(0);  // keeps its room for the next block
}

}  // namespace efile
