#pragma once
// The answer to an HTTP/1.1 request, read as its bytes arrive: the status
// line, the headers, then the body framed by its announced length, by
// chunks, or by the end of the connection. Interim answers (1xx) are passed
// over. The body is held up to a bound; an answer announced or grown past
// it is not held. The header section has a bound of its own, so a peer
// that never ends a line cannot fill the memory either.
#include <QByteArray>

namespace web {

class ReplyReader {
 public:
  enum class State {
    Reading,
    Done,
    TooLarge,   // the body passed its bound (announced or as it came)
    Malformed,  // not an HTTP/1.x answer, or framing that cannot be read
    Cut,        // the connection ended before the answer was whole
  };

  explicit ReplyReader(qint64 maxBodyBytes) : maxBody_(maxBodyBytes) {}

  // The next bytes of the connection; the state after them. Bytes after a
  // whole answer are ignored.
  State feed(const char *data, qint64 size);
  // The peer ended the connection: an answer framed by it ends here.
  State close();

  State state() const { return state_; }
  bool started() const { return started_; }  // a byte of an answer arrived
  int status() const { return status_; }
  const QByteArray &reason() const { return reason_; }
  const QByteArray &body() const { return body_; }

 private:
  enum class Part { StatusLine, Headers, Length, ChunkSize, ChunkData, ChunkEnd, Trailers, ToClose, Over };

  // A whole line (without its CR LF) of the status line, a header, a chunk
  // size or a trailer.
  void line(const QByteArray &text);
  void headersEnded();
  void take(const char *data, qint64 n);
  void end(State s);

  qint64 maxBody_;
  State state_ = State::Reading;
  Part part_ = Part::StatusLine;
  bool started_ = false;
  QByteArray pending_;  // a line not yet ended
  qint64 headerBytes_ = 0;
  int status_ = 0;
  QByteArray reason_;
  qint64 length_ = -1;  // announced; -1: none
  bool chunked_ = false;
  bool coded_ = false;  // a transfer coding was named
  qint64 left_ = 0;  // of the announced body or the current chunk
  QByteArray body_;
};

}  // namespace web
