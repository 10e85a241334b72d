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
  bool timedOut = false, cancelled = false, tooLarge = false;
  QTimer silence;
  silence.setSingleShot(true);
  QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  // Any byte that moves, either way, starts the time limit again.
  auto moved = [&] {
    if (request.timeoutMs > 0 && !reply->isFinished()) silence.start(request.timeoutMs);
  };
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  bool bodySent = false;
  Waiter *waiter = g_waiter;
  // The body's length is known here; what the reply reports as the total
  // of a streamed body is only what was read of it so far.
  const qint64 total = request.bodyDevice ? request.bodySize : request.body.size();
  qint64 shown = -1;
  QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64) {
    bodySent = bodySent || sent >= total;
    moved();
    // The reply reports 0 once more as it ends; what was sent never shrinks.
    if (waiter && sent > shown) waiter->progress(shown = sent, total);
  });
  // The answer is read as it comes, so one that passes its bound is never
  // held whole.
  QByteArray answer;
  auto readSome = [&] {
    if (tooLarge) return;
    answer += reply->read(request.maxReplyBytes - answer.size() + 1);
    if (answer.size() > request.maxReplyBytes) {
      tooLarge = true;
      answer.clear();
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    moved();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > request.maxReplyBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    moved();
    readSome();
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64, qint64) { moved(); });
  moved();
  if (waiter)
    waiter->begin(waitCaption, [&] {
      cancelled = true;
      reply->abort();
    });
  if (!reply->isFinished()) loop.exec();
  silence.stop();
  if (waiter) waiter->end();

  PostReply out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->isOpen()) readSome();
  out.body = answer;
  if (cancelled) {
    out = failure(PostReply::Outcome::Cancelled, QStringLiteral("The request was cancelled."));
  } else if (tooLarge) {
    out = failure(PostReply::Outcome::TooLarge,
                  QStringLiteral("The e-file service sent an answer larger than %1 bytes; it was not read.")
                      .arg(request.maxReplyBytes));
  } else if (timedOut) {
    out = failure(PostReply::Outcome::TimedOut,
                  bodySent ? QStringLiteral("The e-file service did not answer within %1 seconds.")
                                 .arg(request.timeoutMs / 1000)
                           : QStringLiteral("Nothing could be sent to the e-file service for %1 seconds.")
                                 .arg(request.timeoutMs / 1000));
  } else if (out.status != 0 && (out.status < 200 || out.status > 299)) {
    out.outcome = PostReply::Outcome::HttpError;
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (out.status >= 300 && out.status < 400)
      out.error = QStringLiteral("The e-file service answered %1 %2: it sent the request to another address, which "
                                 "is not followed.")
                      .arg(out.status)
                      .arg(reason);
    else if (out.status >= 400 && out.status < 500)
      out.error = QStringLiteral("The e-file service answered %1 %2: it refused the request.").arg(out.status).arg(reason);
    else
      out.error = QStringLiteral("The e-file service answered %1 %2: it failed to handle the request.")
                      .arg(out.status)
                      .arg(reason);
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
