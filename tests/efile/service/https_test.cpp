// The request's own reading of an answer, fed in pieces of every size, and
// what the socket it runs on may not get wrong: a chunked answer read
// whole, a certificate for another host refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "efiletestservice.h"
#include "platform/httpreply.h"
#include "platform/https.h"

namespace {

using State = web::ReplyReader::State;

// The reader's state after the whole text, given `piece` bytes at a time,
// and the connection closed after it when `close`.
web::ReplyReader readInPieces(const std::string &text, std::size_t piece, bool close, qint64 bound = 100) {
  web::ReplyReader r(bound);
  for (std::size_t at = 0; at < text.size() && r.state() == State::Reading; at += piece)
    r.feed(text.data() + at, qint64(std::min(piece, text.size() - at)));
  if (close) r.close();
  return r;
}

}  // namespace

TEST(HttpReply, AnAnswerIsReadWhateverItsFramingAndHowItsBytesArrive) {
  const struct {
    const char *name;
    std::string text;
    bool needsClose;  // only the end of the connection ends it
    int status;
    const char *body;
  } cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "hello"},
      {"length, then more bytes", "HTTP/1.1 200 OK\r\ncontent-length:5\r\n\r\nhelloHTTP/1.1 500 X\r\n\r\n", false, 200,
       "hello"},
      {"chunked, with an extension and a trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nhel\r\nA\r\nlo, world!\r\n0\r\nX-Trail: 1\r\n\r\n",
       false, 200, "hello, world!"},
      {"chunked over a length", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
       false, 200, "ok"},
      {"to the close", "HTTP/1.0 502 Bad Gateway\r\nServer: x\r\n\r\nno upstream", true, 502, "no upstream"},
      {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}",
       false, 201, "{}"},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, ""},
      {"bare line ends, no reason", "HTTP/1.1 307\nLocation: https://x.test/\nContent-Length: 0\n\n", false, 307, ""},
  };
  for (const auto &c : cases) {
    for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), c.text.size()}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      const web::ReplyReader open = readInPieces(c.text, piece, false);
      EXPECT_EQ(open.state(), c.needsClose ? State::Reading : State::Done);
      const web::ReplyReader r = readInPieces(c.text, piece, true);
      ASSERT_EQ(r.state(), State::Done);
      EXPECT_EQ(r.status(), c.status);
      EXPECT_EQ(r.body(), QByteArray(c.body));
    }
  }
  const web::ReplyReader r = readInPieces("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 3, false);
  EXPECT_EQ(r.reason(), QByteArray("Not Found"));
}

// The bound is 100 bytes of body; nothing of an answer past it is held.
TEST(HttpReply, AnAnswerPastItsBoundOrBrokenIsNotHeld) {
  const std::string big(101, 'x');
  const struct {
    const char *name;
    std::string text;
    State state;
  } cases[] = {
      {"length at the bound", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x'), State::Done},
      {"length announced past it", "HTTP/1.1 200 OK\r\nContent-Length: 101\r\n\r\n", State::TooLarge},
      {"chunks growing past it", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n32\r\n" + std::string(50, 'x') +
                                     "\r\n33\r\n" + std::string(51, 'x') + "\r\n0\r\n\r\n",
       State::TooLarge},
      {"a chunk size past any number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n",
       State::Malformed},
      {"to the close past it", "HTTP/1.1 200 OK\r\n\r\n" + big, State::TooLarge},
      {"headers without end", "HTTP/1.1 200 OK\r\nX: " + std::string(70 * 1024, 'h'), State::Malformed},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", State::Malformed},
      {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", State::Malformed},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", State::Malformed},
      {"a signed length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", State::Malformed},
      {"a header without a name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", State::Malformed},
      {"a chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokX\r\n0\r\n\r\n",
       State::Malformed},
      {"cut in the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", State::Cut},
      {"cut in the chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n", State::Cut},
      {"cut in the headers", "HTTP/1.1 200 OK\r\nContent-Len", State::Cut},
      {"closed before a byte", "", State::Cut},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const web::ReplyReader r = readInPieces(c.text, 5, true);
    EXPECT_EQ(r.state(), c.state);
    if (c.state != State::Done) {
      EXPECT_TRUE(r.body().isEmpty());
    }
    EXPECT_EQ(r.started(), !c.text.empty());
  }
}

// The stand-in answers with the chunks written out (and its own length,
// which chunked framing overrides).
TEST(Https, AChunkedAnswerIsReadWholeOverTheSocket) {
  EfileTestService service;
  ASSERT_TRUE(service.start()) << service.error().toStdString();
  const QByteArray accepted = EfileTestService::UploadAccepted();
  QByteArray chunked;
  for (qsizetype at = 0; at < accepted.size(); at += 17) {
    const QByteArray part = accepted.mid(at, 17);
    chunked += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
  }
  chunked += "0\r\n\r\n";
  service.answer(QStringLiteral("UploadData"), {200, chunked, 0, "Transfer-Encoding: chunked\r\n"});
  web::PostRequest request;
  request.url = service.baseAddress() + QStringLiteral("/json/UploadData");
  request.body = QByteArray(3 * 1024 * 1024 + 11, 'b');  // more than one block
  request.extraCaFile = service.certificateFile();
  request.timeoutMs = 10000;
  const web::PostReply reply = web::Post(request);
  EXPECT_EQ(reply.outcome, web::PostReply::Outcome::Ok) << reply.error.toStdString();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, accepted);
  EXPECT_TRUE(reply.bodySent);
  ASSERT_EQ(service.received().size(), 1);
  EXPECT_EQ(service.received().first().body, request.body);
}

// A TLS peer on 127.0.0.1 with a certificate of its own, made for `name`
// and trusted by the request; each connection, once its handshake is
// done, goes to `take`.
struct TlsPeer {
  QTemporaryDir dir;
  QString cert = dir.filePath(QStringLiteral("cert.pem"));
  QSslServer server;
  QString error;

  bool start(const QString &name, const std::function<void(QSslSocket *)> &take) {
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + name, QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert});
    QFile keyFile(key);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0 || !keyFile.open(QIODevice::ReadOnly)) {
      error = QString::fromLocal8Bit(openssl.readAllStandardError());
      return false;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate::fromPath(cert).value(0));
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
    server.setSslConfiguration(tls);
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this, take] {
      while (QTcpSocket *s = server.nextPendingConnection()) take(static_cast<QSslSocket *>(s));
    });
    return server.listen(QHostAddress::LocalHost);
  }
  web::PostRequest request(const QByteArray &body) const {
    web::PostRequest r;
    r.url = QStringLiteral("https://127.0.0.1:%1/json/UploadData").arg(server.serverPort());
    r.body = body;
    r.extraCaFile = cert;
    r.timeoutMs = 10000;
    return r;
  }
};

// A certificate the request trusts, made for another host, ends the
// handshake before a byte of the body leaves.
TEST(Https, ACertificateForAnotherHostIsRefused) {
  TlsPeer peer;
  qint64 received = 0;
  ASSERT_TRUE(peer.start(QStringLiteral("DNS:elsewhere.test"), [&received](QSslSocket *s) {
    QObject::connect(s, &QTcpSocket::readyRead, [&received, s] { received += s->readAll().size(); });
  })) << peer.error.toStdString();
  const web::PostReply reply = web::Post(peer.request("{}"));
  EXPECT_EQ(reply.outcome, web::PostReply::Outcome::NetworkError);
  EXPECT_TRUE(reply.error.startsWith(QLatin1String("SSL handshake failed")) && reply.error.contains(QLatin1String("host name")))
      << reply.error.toStdString();
  EXPECT_FALSE(reply.bodySent);
  EXPECT_EQ(received, 0);
}

// A service that refuses a large body as soon as it has read the headers,
// and closes, is answered by that status, not by the broken sending.
TEST(Https, AnAnswerBeforeTheWholeBodyIsTakenAsItsStatus) {
  TlsPeer peer;
  ASSERT_TRUE(peer.start(QStringLiteral("IP:127.0.0.1"), [](QSslSocket *s) {
    auto head = std::make_shared<QByteArray>();
    QObject::connect(s, &QTcpSocket::readyRead, [s, head] {
      if (head->contains("\r\n\r\n")) {
        s->readAll();
        return;
      }
      *head += s->readAll();
      if (!head->contains("\r\n\r\n")) return;
      s->write("HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbig!");
      s->disconnectFromHost();
    });
  })) << peer.error.toStdString();
  const web::PostReply reply = web::Post(peer.request(QByteArray(64 * 1024 * 1024, 'b')));
  EXPECT_EQ(reply.outcome, web::PostReply::Outcome::HttpError) << reply.error.toStdString();
  EXPECT_EQ(reply.status, 413);
  EXPECT_TRUE(reply.error.startsWith(QLatin1String("The e-file service answered 413 Request Entity Too Large: it refused")))
      << reply.error.toStdString();
  EXPECT_EQ(reply.body, QByteArray("big!"));
}

// A trusted certificate file that is missing, unreadable or holds none is
// named for what it is; nothing is sent.
TEST(Https, ACertificateFileThatDoesNotHoldIsNamedAndNothingSent) {
  TlsPeer peer;
  qint64 received = 0;
  ASSERT_TRUE(peer.start(QStringLiteral("IP:127.0.0.1"), [&received](QSslSocket *s) {
    QObject::connect(s, &QTcpSocket::readyRead, [&received, s] { received += s->readAll().size(); });
  })) << peer.error.toStdString();
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.pem")), missing = dir.filePath(QStringLiteral("gone.pem"));
  QFile(empty).open(QIODevice::WriteOnly);
  const struct {
    QString file;
    QString says;
  } cases[] = {
      {missing, QStringLiteral("The trusted certificate file \"%1\" is missing. Nothing was sent.").arg(missing)},
      {dir.path(), QStringLiteral("The trusted certificate file \"%1\" cannot be read: it is not a file. Nothing was sent.")
                       .arg(dir.path())},
      {empty, QStringLiteral("The trusted certificate file \"%1\" holds no certificate. Nothing was sent.").arg(empty)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    web::PostRequest request = peer.request("{}");
    request.extraCaFile = c.file;
    const web::PostReply reply = web::Post(request);
    EXPECT_EQ(reply.outcome, web::PostReply::Outcome::NotSent);
    EXPECT_EQ(reply.error, c.says);
    EXPECT_FALSE(reply.bodySent);
  }
  EXPECT_EQ(received, 0);
}

// A peer that takes the connection and never speaks: the time limit ends
// the request during the handshake, and nothing was sent.
TEST(Https, APeerThatNeverSpeaksEndsTheRequestAtTheTimeLimit) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  web::PostRequest request;
  request.url = QStringLiteral("https://127.0.0.1:%1/json/UploadData").arg(silent.serverPort());
  request.body = "{}";
  request.timeoutMs = 1000;
  const web::PostReply reply = web::Post(request);
  EXPECT_EQ(reply.outcome, web::PostReply::Outcome::TimedOut);
  EXPECT_EQ(reply.error, QStringLiteral("Nothing could be sent to the e-file service for 1 seconds."));
  EXPECT_FALSE(reply.bodySent);
}

// A peer that takes the body slowly, the whole of it lying in the sockets'
// buffers far longer than the time limit, is never silent: the request
// goes on while the peer takes bytes. One that stops taking them is, once
// the limit has passed.
TEST(Https, ASlowPeerIsNeverSilentAndOneThatStopsTakingIs) {
  EfileTestService service;
  ASSERT_TRUE(service.start()) << service.error().toStdString();
  ASSERT_TRUE(service.throttle(200 * 1024)) << service.error().toStdString();
  service.answer(QStringLiteral("UploadData"), {200, EfileTestService::UploadAccepted()});
  web::PostRequest request;
  request.url = service.baseAddress() + QStringLiteral("/json/UploadData");
  request.body = QByteArray(1024 * 1024, 's');  // about 5 s at that rate
  request.extraCaFile = service.certificateFile();
  request.timeoutMs = 1000;
  const web::PostReply slow = web::Post(request);
  EXPECT_EQ(slow.outcome, web::PostReply::Outcome::Ok) << slow.error.toStdString();
  ASSERT_EQ(service.received().size(), 1);
  EXPECT_EQ(service.received().first().body.size(), request.body.size());
  // Slower still, at the shortest limit: the peer's system takes the bytes
  // in bursts seconds apart while the service reads on; the request goes on.
  ASSERT_TRUE(service.throttle(20 * 1024)) << service.error().toStdString();
  request.body = QByteArray(160 * 1024, 't');  // about 8 s at that rate
  const web::PostReply slower = web::Post(request);
  EXPECT_EQ(slower.outcome, web::PostReply::Outcome::Ok) << slower.error.toStdString();
  ASSERT_EQ(service.received().size(), 2);
  EXPECT_EQ(service.received().last().body.size(), request.body.size());

  TlsPeer peer;
  ASSERT_TRUE(peer.start(QStringLiteral("IP:127.0.0.1"), [](QSslSocket *s) {
    // The head is read, then nothing more: what is sent piles up.
    s->setReadBufferSize(4096);
  })) << peer.error.toStdString();
  web::PostRequest stalled = peer.request(QByteArray(64 * 1024 * 1024, 'b'));
  stalled.timeoutMs = 1000;
  const web::PostReply stopped = web::Post(stalled);
  EXPECT_EQ(stopped.outcome, web::PostReply::Outcome::TimedOut) << stopped.error.toStdString();
  EXPECT_FALSE(stopped.bodySent);
}
