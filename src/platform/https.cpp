#include "platform/https.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <cstddef>
#include <limits>

#include "platform/httpreply.h"

namespace web {

namespace {

Waiter *g_waiter = nullptr;

// The body goes to the socket in blocks of this size, the next once what
// the socket still holds to send (plain and enciphered) is below it: a
// large body is never held whole, and the socket is never left idle for
// want of the next block.
constexpr qint64 kBlock = 1024 * 1024;

// A peer takes the body into its system's buffer in bursts: it closes its
// window while its program reads what it took, and opens it again only once
// much of that was read, seconds later for a slow reader. Until a pause and
// a new burst tell its own pace, it is given the time to read what it took
// at this pace (bytes a second) before the time limit begins to count.
constexpr qint64 kSlowestPeer = 8 * 1024;

PostReply failure(PostReply::Outcome outcome, const QString &error) {
  PostReply r;
  r.outcome = outcome;
  r.error = error;
  return r;
}

// One request on a socket of its own, driven by the calling thread's
// event loop: the body is read and enciphered here as the socket drains,
// with no hand-over to another thread for each piece of it.
class Exchange {
 public:
  Exchange(const PostRequest &request, const QUrl &url, const QSslConfiguration &tls)
      : request_(request), url_(url), reader_(request.maxReplyBytes) {
    if (request.bodyDevice) {
      source_ = request.bodyDevice;
      total_ = request.bodySize;
    } else {
      held_.setData(request.body);
      held_.open(QIODevice::ReadOnly);
      source_ = &held_;
      total_ = request.body.size();
    }
    socket_.setSslConfiguration(tls);
    silence_.setSingleShot(true);
    QObject::connect(&silence_, &QTimer::timeout, [this] {
      timedOut_ = true;
      stop();
    });
    // Bytes the system took from the socket still wait there until the
    // peer takes them: every byte the peer's system accepts counts as bytes
    // moving, however slowly they go, and so does the time the peer needs
    // to read what it accepted while its window is closed.
    QObject::connect(&watch_, &QTimer::timeout, [this] { watch(); });
    QObject::connect(&socket_, &QSslSocket::encrypted, [this] {
      moved();
      socket_.write(head());
      writing_ = true;
      pump();
    });
    QObject::connect(&socket_, &QSslSocket::bytesWritten, [this] { sending(); });
    QObject::connect(&socket_, &QSslSocket::encryptedBytesWritten, [this] { sending(); });
    QObject::connect(&socket_, &QSslSocket::readyRead, [this] { receive(); });
    QObject::connect(&socket_, &QSslSocket::disconnected, [this] { closed(); });
    QObject::connect(&socket_, &QSslSocket::errorOccurred, [this](QAbstractSocket::SocketError e) { failed(e); });
  }

  PostReply run(const QString &waitCaption) {
    socket_.connectToHostEncrypted(url_.host(), quint16(url_.port(443)));
    moved();
    Waiter *waiter = g_waiter;
    waiter_ = waiter;
    if (waiter)
      waiter->begin(waitCaption, [this] {
        cancelled_ = true;
        stop();
      });
    clock_.start();
    if (request_.timeoutMs > 0) watch_.start(std::clamp(request_.timeoutMs / 10, 10, 100));
    if (!over_) loop_.exec();
    watch_.stop();
    silence_.stop();
    if (waiter) waiter->end();
    return outcome();
  }

 private:
  QByteArray head() const {
    QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url_.hasQuery()) target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    // The connection ends with the answer: the answer's end is then known
    // even when it announces no length. The agent named is the one the
    // program's requests have always carried, for services that look at it.
    return "POST " + target + " HTTP/1.1\r\nHost: " +
           url_.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
           "\r\nUser-Agent: Mozilla/5.0\r\nContent-Type: " + request_.contentType.toLatin1() + "\r\nContent-Length: " +
           QByteArray::number(total_) + "\r\nConnection: close\r\n\r\n";
  }

  // The bytes the system holds sent on the socket and not yet taken by
  // the peer; -1 when that cannot be told.
  qint64 systemQueued() const {
    const qintptr fd = socket_.socketDescriptor();
    int n = 0;
    if (fd < 0 || ::ioctl(int(fd), SIOCOUTQ, &n) != 0) return -1;
    return n;
  }

  // The bytes of this connection the peer's system has accepted, and the
  // largest window it offered; false when the system does not tell them.
  bool peerAccepted(qint64 *acked, qint64 *window) const {
    const qintptr fd = socket_.socketDescriptor();
    struct tcp_info info {};
    socklen_t size = sizeof info;
    if (fd < 0 || ::getsockopt(int(fd), IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < socklen_t(offsetof(struct tcp_info, tcpi_snd_wnd) + sizeof info.tcpi_snd_wnd))
      return false;
    *acked = qint64(info.tcpi_bytes_acked);
    *window = qint64(info.tcpi_snd_wnd);
    return true;
  }

  // Measured often enough for the shortest limit: what the peer accepted
  // since the last look, else (where the system does not say) whether the
  // socket's queue shrank.
  void watch() {
    qint64 acked = 0, window = 0;
    if (!peerAccepted(&acked, &window)) {
      const qint64 queued = systemQueued();
      if (queued >= 0 && queued < systemQueued_) moved();
      systemQueued_ = queued;
      return;
    }
    widestWindow_ = std::max(widestWindow_, window);
    const qint64 now = clock_.elapsed();
    if (acked <= acked_) {
      paused_ = true;
      return;
    }
    if (firstAckAt_ < 0) firstAckAt_ = now, ackedAtFirst_ = acked;
    if (paused_) {
      // A new burst after a pause: the peer read what it held at its pace.
      burst_ = 0;
      if (now > firstAckAt_ && acked_ > ackedAtFirst_) pace_ = (acked_ - ackedAtFirst_) * 1000 / (now - firstAckAt_);
    }
    paused_ = false;
    burst_ += acked - acked_;
    acked_ = acked;
    // While bytes of the body still wait for the peer, it holds what it
    // accepted last (at most its window) to read at its pace; once the last
    // byte is accepted, the limit counts from there.
    const bool waiting = handed_ < total_ || socket_.bytesToWrite() + socket_.encryptedBytesToWrite() > 0 ||
                         systemQueued() > 0;
    const qint64 held = widestWindow_ > 0 ? std::min(burst_, widestWindow_) : burst_;
    const qint64 pace = pace_ > 0 ? pace_ : kSlowestPeer;
    moved(waiting ? held * 1000 / pace : 0);
  }

  // Any byte that moves, either way (the peer accepting what the socket
  // holds among them), starts the time limit again, after the time the
  // peer is given to read what it accepted (readingMs).
  void moved(qint64 readingMs = 0) {
    if (request_.timeoutMs <= 0 || over_) return;
    const qint64 wait = std::min<qint64>(request_.timeoutMs + readingMs, std::numeric_limits<int>::max());
    // A wait given for the peer's reading is not cut short by a later byte.
    const qint64 left = silence_.isActive() ? silence_.remainingTime() : 0;
    silence_.start(int(std::max(wait, left)));
  }

  // The next blocks of the body, while the socket holds little to send.
  // (The handshake's own bytes signal too: nothing goes before the head.)
  void pump() {
    while (writing_ && !over_ && handed_ < total_ && socket_.bytesToWrite() + socket_.encryptedBytesToWrite() < kBlock) {
      block_.resize(std::min(kBlock, total_ - handed_));
      const qint64 n = source_->read(block_.data(), block_.size());
      if (n <= 0) {
        error_ = n < 0 ? QStringLiteral("The request could not be read: %1").arg(source_->errorString())
                       : QStringLiteral("The request ended before all of it was read.");
        stop();
        return;
      }
      socket_.write(block_.constData(), n);
      handed_ += n;
    }
  }

  void sending() {
    moved();
    pump();
    if (over_) return;
    const qint64 queued = socket_.bytesToWrite() + socket_.encryptedBytesToWrite();
    const qint64 sent = std::clamp<qint64>(handed_ - queued, 0, total_);
    if (handed_ == total_ && queued == 0) bodySent_ = true;
    const qint64 shown = bodySent_ ? total_ : std::min(sent, total_ - 1);
    if (waiter_ && shown > shown_) waiter_->progress(shown_ = shown, total_);
  }

  void receive() {
    moved();
    while (!over_ && socket_.bytesAvailable() > 0) {
      const QByteArray got = socket_.read(64 * 1024);
      if (reader_.feed(got.constData(), got.size()) != ReplyReader::State::Reading) stop();
    }
  }

  void closed() {
    if (over_) return;
    receive();
    if (!over_) {
      reader_.close();
      stop();
    }
  }

  void failed(QAbstractSocket::SocketError e) {
    if (over_) return;
    // The service ending the connection may end its answer; what it sent
    // is read first.
    if (e == QAbstractSocket::RemoteHostClosedError) {
      closed();
      return;
    }
    receive();
    if (over_) return;
    if (e == QAbstractSocket::SslHandshakeFailedError) {
      QStringList why;
      for (const QSslError &s : socket_.sslHandshakeErrors()) why << s.errorString();
      error_ = QStringLiteral("SSL handshake failed: %1")
                   .arg(why.isEmpty() ? socket_.errorString() : why.join(QStringLiteral("; ")));
    } else {
      error_ = socket_.errorString();
    }
    stop();
  }

  void stop() {
    if (over_) return;
    over_ = true;
    silence_.stop();
    watch_.stop();
    socket_.abort();
    loop_.quit();
  }

  PostReply outcome() const {
    const ReplyReader::State state = reader_.state();
    PostReply out;
    if (state == ReplyReader::State::Done) out.status = reader_.status();
    if (cancelled_) {
      out = failure(PostReply::Outcome::Cancelled, QStringLiteral("The request was cancelled."));
    } else if (state == ReplyReader::State::TooLarge) {
      out = failure(PostReply::Outcome::TooLarge,
                    QStringLiteral("The e-file service sent an answer larger than %1 bytes; it was not read.")
                        .arg(request_.maxReplyBytes));
    } else if (timedOut_) {
      out = failure(PostReply::Outcome::TimedOut,
                    bodySent_ ? QStringLiteral("The e-file service did not answer within %1 seconds.")
                                    .arg(request_.timeoutMs / 1000)
                              : QStringLiteral("Nothing could be sent to the e-file service for %1 seconds.")
                                    .arg(request_.timeoutMs / 1000));
    } else if (state == ReplyReader::State::Done) {
      out.body = reader_.body();
      const int status = out.status;
      const QString reason = QString::fromLatin1(reader_.reason());
      if (status >= 200 && status <= 299) {
        out.outcome = PostReply::Outcome::Ok;
      } else {
        out.outcome = PostReply::Outcome::HttpError;
        if (status >= 300 && status < 400)
          out.error = QStringLiteral("The e-file service answered %1 %2: it sent the request to another address, "
                                     "which is not followed.")
                          .arg(status)
                          .arg(reason);
        else if (status >= 400 && status < 500)
          out.error = QStringLiteral("The e-file service answered %1 %2: it refused the request.").arg(status).arg(reason);
        else
          out.error = QStringLiteral("The e-file service answered %1 %2: it failed to handle the request.")
                          .arg(status)
                          .arg(reason);
      }
    } else if (!error_.isEmpty()) {
      out = failure(PostReply::Outcome::NetworkError, error_);
    } else if (state == ReplyReader::State::Malformed) {
      out = failure(PostReply::Outcome::NetworkError,
                    QStringLiteral("The e-file service sent an answer that is not HTTP."));
    } else {
      out = failure(PostReply::Outcome::NetworkError,
                    reader_.started()
                        ? QStringLiteral("The connection to the e-file service ended before its whole answer came.")
                        : QStringLiteral("The e-file service ended the connection without an answer."));
    }
    // A server that answered, or any bytes of an answer, show the body arrived.
    out.bodySent = bodySent_ || reader_.started();
    return out;
  }

  const PostRequest &request_;
  const QUrl url_;
  QBuffer held_;  // the body given whole
  QIODevice *source_ = nullptr;
  qint64 total_ = 0, handed_ = 0, shown_ = -1;
  QByteArray block_;
  QTimer silence_;
  QTimer watch_;
  QElapsedTimer clock_;
  qint64 systemQueued_ = -1;
  // What the peer's system accepted: in all, since the last pause (burst_),
  // and its pace between its first and its latest burst (bytes a second).
  qint64 acked_ = 0, burst_ = 0, ackedAtFirst_ = 0, firstAckAt_ = -1, pace_ = 0, widestWindow_ = 0;
  bool paused_ = false;
  QEventLoop loop_;
  ReplyReader reader_;
  Waiter *waiter_ = nullptr;
  QString error_;
  bool writing_ = false, over_ = false, cancelled_ = false, timedOut_ = false, bodySent_ = false;
  // Last, so it goes first: what it signals as it closes finds the rest.
  QSslSocket socket_;
};

}  // namespace

void setWaiter(Waiter *waiter) { g_waiter = waiter; }

PostReply Post(const PostRequest &request, const QString &waitCaption) {
  const QUrl url(request.url, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    return failure(PostReply::Outcome::NetworkError,
                   QStringLiteral("The e-file service address \"%1\" is not an https address.").arg(request.url));

  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  // The peer's certificate and its name are checked against the address;
  // a failure ends the handshake (no error is ever ignored).
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!request.extraCaFile.isEmpty()) {
    const QFileInfo file(request.extraCaFile);
    QFile readable(request.extraCaFile);
    if (!file.exists())
      return failure(PostReply::Outcome::NotSent,
                     QStringLiteral("The trusted certificate file \"%1\" is missing. Nothing was sent.").arg(request.extraCaFile));
    if (!file.isFile() || !readable.open(QIODevice::ReadOnly))
      return failure(PostReply::Outcome::NotSent,
                     QStringLiteral("The trusted certificate file \"%1\" cannot be read: %2. Nothing was sent.")
                         .arg(request.extraCaFile, file.isFile() ? readable.errorString() : QStringLiteral("it is not a file")));
    const QList<QSslCertificate> extra = QSslCertificate::fromDevice(&readable, QSsl::Pem);
    if (extra.isEmpty())
      return failure(PostReply::Outcome::NotSent,
                     QStringLiteral("The trusted certificate file \"%1\" holds no certificate. Nothing was sent.")
                         .arg(request.extraCaFile));
    tls.addCaCertificates(extra);
  }
  // A redirect would send the whole body again, to a server the settings
  // never named: the answer is taken as the status it is.
  Exchange exchange(request, url, tls);
  return exchange.run(waitCaption);
}

}  // namespace web
