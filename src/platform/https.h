#pragma once
// A synchronous HTTPS POST: the call returns when the reply has arrived,
// nothing moved either way for the time limit, the answer grew past its
// bound or the user cancelled. Only https addresses
// are reached; the peer's certificate is verified against the system's
// authorities and, when named, one extra trusted certificate file (a
// private service, a test service). A redirect is never followed: it comes
// back as an HTTP status. Nothing of the request or reply is logged here.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace web {

struct PostRequest {
  QString url;
  QByteArray body;
  // A body too large to hold, sent in place of `body` as it is read: the
  // device is open for reading and gives exactly bodySize bytes, which are
  // announced before it is read (it is never read whole into memory).
  QIODevice *bodyDevice = nullptr;
  qint64 bodySize = 0;
  QString contentType = QStringLiteral("application/json");
  // The longest silence: the request fails when the peer takes no byte
  // (of what the socket holds for it) and sends none for this long,
  // however long a transfer that keeps moving takes.
  int timeoutMs = 60000;
  // The largest answer read; a longer one is not held and fails the request.
  qint64 maxReplyBytes = 8 * 1024 * 1024;
  // A PEM file of certificates trusted beside the system's; empty: none.
  QString extraCaFile;
};

struct PostReply {
  enum class Outcome {
    Ok,            // a 2xx answer; body holds it
    HttpError,     // another status (a redirect among them); error names it
    NetworkError,  // no connection, a refused certificate, a bad address ...
    TimedOut,
    TooLarge,      // the answer passed maxReplyBytes; body holds none of it
    Cancelled,
    NotSent,       // a file or setting the request needs does not hold; error names it, nothing was sent
  };
  Outcome outcome = Outcome::NetworkError;
  int status = 0;
  QByteArray body;
  QString error;  // the failure described for the user
  // The whole body left for the server: when no answer came, the server
  // may still have taken the request.
  bool bodySent = false;
  bool ok() const { return outcome == Outcome::Ok; }
};

// Shown while a request runs: begin() gets the caption and a function that
// cancels the request; end() comes when it is over. The program installs a
// progress dialog; without a waiter nothing is shown.
class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual void begin(const QString &caption, const std::function<void()> &cancel) = 0;
  // Bytes of the body sent so far, of the total (0 when not known).
  virtual void progress(qint64 sent, qint64 total) {
    (void)sent;
    (void)total;
  }
  virtual void end() = 0;
};
void setWaiter(Waiter *waiter);

PostReply Post(const PostRequest &request, const QString &waitCaption = {});

}  // namespace web
