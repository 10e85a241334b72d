#pragma once
// A synchronous HTTPS POST: the call returns when the reply has arrived,
// the time limit has passed or the user cancelled. Only https addresses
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
  int timeoutMs = 60000;
  // A PEM file of certificates trusted beside the system's; empty: none.
  QString extraCaFile;
};

struct PostReply {
  enum class Outcome {
    Ok,            // a 2xx answer; body holds it
    HttpError,     // another status (a redirect among them); error names it
    NetworkError,  // no connection, a refused certificate, a bad address ...
    TimedOut,
    Cancelled,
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
  virtual void end() = 0;
};
void setWaiter(Waiter *waiter);

PostReply Post(const PostRequest &request, const QString &waitCaption = {});

}  // namespace web
