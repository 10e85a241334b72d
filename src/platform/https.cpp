#include "platform/https.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace web {

namespace {

Waiter *g_waiter = nullptr;

PostReply failure(PostReply::Outcome outcome, const QString &error) {
  PostReply r;
  r.outcome = outcome;
  r.error = error;
  return r;
}

}  // namespace

void setWaiter(Waiter *waiter) { g_waiter = waiter; }

PostReply Post(const PostRequest &request, const QString &waitCaption) {
  const QUrl url(request.url, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    return failure(PostReply::Outcome::NetworkError,
                   QStringLiteral("The e-file service address \"%1\" is not an https address.").arg(request.url));

  QNetworkRequest req(url);
  req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
  // A redirect would send the whole body again, to a server the settings
  // never named: it is answered as the status it is.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!request.extraCaFile.isEmpty()) {
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(request.extraCaFile, QSsl::Pem);
    if (extra.isEmpty())
      return failure(PostReply::Outcome::NetworkError,
                     QStringLiteral("The trusted certificate file \"%1\" holds no certificate.").arg(request.extraCaFile));
    tls.addCaCertificates(extra);
  }
  req.setSslConfiguration(tls);

  QNetworkAccessManager manager;
  QNetworkReply *reply = nullptr;
  if (request.bodyDevice) {
    // With its length announced, a body read from a device streams; without
    // it, the whole device would be read into memory first.
    req.setHeader(QNetworkRequest::ContentLengthHeader, request.bodySize);
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    reply = manager.post(req, request.bodyDevice);
  } else {
    reply = manager.post(req, request.body);
  }
  QEventLoop loop;
  bool timedOut = false, cancelled = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  bool bodySent = false;
  QObject::connect(reply, &QNetworkReply::uploadProgress, &loop,
                   [&](qint64 sent, qint64 total) { bodySent = bodySent || (total > 0 && sent >= total); });
  if (request.timeoutMs > 0) timer.start(request.timeoutMs);
  Waiter *waiter = g_waiter;
  if (waiter)
    waiter->begin(waitCaption, [&] {
      cancelled = true;
      reply->abort();
    });
  if (!reply->isFinished()) loop.exec();
  timer.stop();
  if (waiter) waiter->end();

  PostReply out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->isOpen()) out.body = reply->readAll();
  if (cancelled) {
    out = failure(PostReply::Outcome::Cancelled, QStringLiteral("The request was cancelled."));
  } else if (timedOut) {
    out = failure(PostReply::Outcome::TimedOut,
                  QStringLiteral("The e-file service did not answer within %1 seconds.").arg(request.timeoutMs / 1000));
  } else if (out.status != 0 && (out.status < 200 || out.status > 299)) {
    out.outcome = PostReply::Outcome::HttpError;
    out.error = QStringLiteral("The e-file service answered %1 %2.")
                    .arg(out.status)
                    .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
  } else if (reply->error() != QNetworkReply::NoError) {
    out = failure(PostReply::Outcome::NetworkError, reply->errorString());
  } else {
    out.outcome = PostReply::Outcome::Ok;
  }
  // A server that answered, or any bytes of an answer, show the body arrived.
  out.bodySent = bodySent || out.status != 0;
  delete reply;
  return out;
}

}  // namespace web
