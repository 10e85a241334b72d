/*
 * Parses an HTTP/1.x answer from bytes handed over in pieces of whatever size, gathering status,
 * reason and body up to a size limit. feed() moves through the parts of the answer: body bytes go
 * straight to take(), while the rest is gathered into whole lines for line(), which picks the next
 * part. headersEnded() decides how the body's end will be known: a length, chunks or the closing
 * of the connection. Once end() has set a final state, later calls return it unchanged, and
 * close() must report the end of the connection.
 */
#include "platform/httpreply.h"

#include <QList>
#include <algorithm>
#include <cstring>
#include <utility>

namespace web {

namespace {

// The status line and headers of an answer together (interim answers
// included), and a chunk-size line: far above what a service sends.
constexpr qint64 kHeaderBound = 64 * 1024;
constexpr qint64 kChunkLineBound = 1024;

}  // namespace

// Bytes after the end of the answer are left unread. A line split between calls waits in pending_
// until its newline comes.
ReplyReader::State ReplyReader::feed(const char *data, qint64 size) {
  if (size > 0) started_ = true;
  qint64 at = 0;
  while (at < size && state_ == State::Reading) {
    switch (part_) {
      case Part::Length:
      case Part::ChunkData: {
        // left_ is above 0 here, since empty bodies and the zero chunk never enter these parts, so
        // each pass moves forward.
        const qint64 n = std::min(left_, size - at);
        take(data + at, n);
        at += n;
        left_ -= n;
        if (state_ == State::Reading && left_ == 0) {
          if (part_ == Part::Length) end(State::Done);
          else part_ = Part::ChunkEnd;
        }
        break;
      }
      case Part::ToClose:
        take(data + at, size - at);
        at = size;
        break;
      case Part::Over:
        return state_;
      default: {
        const void *nl = std::memchr(data + at, '\n', std::size_t(size - at));
        const qint64 n = nl ? static_cast<const char *>(nl) - (data + at) + 1 : size - at;
        const bool header = part_ == Part::StatusLine || part_ == Part::Headers || part_ == Part::Trailers;
        if (header) headerBytes_ += n;
        pending_.append(data + at, n);
        at += n;
        // Checked before the newline is found, so a line that never ends cannot grow pending_
        // without limit.
        if (header ? headerBytes_ > kHeaderBound : pending_.size() > kChunkLineBound) {
          end(State::Malformed);
          break;
        }
        if (!nl) break;
        pending_.chop(1);
        if (pending_.endsWith('\r')) pending_.chop(1);
        line(std::exchange(pending_, {}));
      }
    }
  }
  return state_;
}

// Only a body that runs to the close is complete here; one short of its length, or chunks without
// their last empty line, count as cut.
ReplyReader::State ReplyReader::close() {
  if (state_ == State::Reading) end(part_ == Part::ToClose ? State::Done : State::Cut);
  return state_;
}

void ReplyReader::line(const QByteArray &text) {
  switch (part_) {
    case Part::StatusLine: {
      // A stray empty line before the status line is passed over.
      if (text.isEmpty()) return;
      // In "HTTP/1.1 404 Not Found" the space is at 8, the code at 9 to 11, a space must follow at
      // 12, and the reason starts at 13.
      const qsizetype space = text.indexOf(' ');
      const QByteArray code = space < 0 ? QByteArray() : text.mid(space + 1, 3);
      bool ok = false;
      const int status = code.size() == 3 ? code.toInt(&ok) : 0;
      if (!text.startsWith("HTTP/1.") || !ok || status < 100 || status > 599 ||
          (text.size() > space + 4 && text[space + 4] != ' ')) {
        end(State::Malformed);
        return;
      }
      status_ = status;
      reason_ = text.mid(space + 5).trimmed();
      part_ = Part::Headers;
      return;
    }
    case Part::Headers: {
      if (text.isEmpty()) {
        headersEnded();
        return;
      }
      const qsizetype colon = text.indexOf(':');
      if (colon <= 0) {
        end(State::Malformed);
        return;
      }
      const QByteArray name = text.left(colon).trimmed().toLower();
      const QByteArray value = text.mid(colon + 1).trimmed();
      if (name == "content-length") {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        // Two different lengths leave the body's end unknown.
        if (!ok || n < 0 || value.startsWith('+') || (length_ >= 0 && length_ != n)) {
          end(State::Malformed);
          return;
        }
        length_ = n;
      } else if (name == "transfer-encoding") {
        // Chunked framing only when it is the last coding; any other coding
        // runs to the end of the connection.
        chunked_ = value.toLower().split(',').last().trimmed() == "chunked";
        coded_ = true;
      }
      return;
    }
    case Part::ChunkSize: {
      QByteArray size = text;
      // "1A;x=y" gives 1A, in hexadecimal a chunk of 26 bytes.
      if (const qsizetype ext = size.indexOf(';'); ext >= 0) size.truncate(ext);
      size = size.trimmed();
      bool ok = false;
      const qint64 n = size.toLongLong(&ok, 16);
      if (!ok || n < 0 || size.startsWith('-') || size.startsWith('+')) {
        end(State::Malformed);
      } else if (n == 0) {
        part_ = Part::Trailers;
      } else if (n > maxBody_ - body_.size()) {
        end(State::TooLarge);
      } else {
        left_ = n;
        part_ = Part::ChunkData;
      }
      return;
    }
    case Part::ChunkEnd:
      if (!text.isEmpty()) end(State::Malformed);
      else part_ = Part::ChunkSize;
      return;
    case Part::Trailers:
      if (text.isEmpty()) end(State::Done);
      return;
    default:
      return;
  }
}

void ReplyReader::headersEnded() {
  // headerBytes_ is not reset, so a run of interim answers shares one bound.
  if (status_ < 200) {
    // An interim answer: the real one follows.
    status_ = 0;
    reason_.clear();
    length_ = -1;
    chunked_ = coded_ = false;
    part_ = Part::StatusLine;
    return;
  }
  // These have no body, whatever length the headers give.
  if (status_ == 204 || status_ == 304) {
    end(State::Done);
  } else if (chunked_) {
    part_ = Part::ChunkSize;
  } else if (coded_ || length_ < 0) {
    part_ = Part::ToClose;
  } else if (length_ > maxBody_) {
    end(State::TooLarge);
  } else if (length_ == 0) {
    end(State::Done);
  } else {
    left_ = length_;
    body_.reserve(length_);
    part_ = Part::Length;
  }
}

void ReplyReader::take(const char *data, qint64 n) {
  // Lengths and chunk sizes were checked beforehand; for a body that runs to the close this is the
  // only limit.
  if (n > maxBody_ - body_.size()) {
    end(State::TooLarge);
    return;
  }
  body_.append(data, n);
}

void ReplyReader::end(State s) {
  state_ = s;
  part_ = Part::Over;
  // A partial body is never left for the caller to take as whole.
  if (s != State::Done) body_.clear();
}

}  // namespace web
