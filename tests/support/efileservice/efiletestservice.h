#pragma once
// A stand-in for the e-file web service: an HTTPS server on 127.0.0.1 with
// a certificate made when it starts. It answers UploadData and
// CreateOrRetrieveAccount as told (success, refusal with details, a
// malformed reply, a slow reply, an HTTP error) and keeps every request
// body it received, so a test can read what was sent.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QSslServer;
class QSslSocket;
class QTcpServer;

class EfileTestService : public QObject {
 public:
  struct Answer {
    Answer(int status = 200, QByteArray body = {}, int delayMs = 0, QByteArray headers = {})
        : status(status), body(std::move(body)), delayMs(delayMs), headers(std::move(headers)) {}
    int status;
    QByteArray body;
    int delayMs;
    QByteArray headers;  // more header lines, each ending in CR LF ("Location: ...\r\n")
  };
  struct Received {
    QString method;  // "UploadData", "CreateOrRetrieveAccount", ...
    QByteArray body;
  };

  // folder: where the certificate (and, when keepBodies, each body) is
  // written; empty: a temporary folder of its own.
  explicit EfileTestService(const QString &folder = {}, bool keepBodies = false);
  ~EfileTestService() override;

  // Makes the certificate and listens; port 0 takes a free port. False
  // (with error()) when either fails.
  bool start(quint16 port = 0);
  quint16 port() const;
  QString baseAddress() const;      // "https://127.0.0.1:<port>"
  QString certificateFile() const;  // the PEM file a client must trust
  // Every setting of the program's [Efile] section, pointing it at this
  // service with an example identity, ready to paste into the settings file.
  QString settingsBlock() const;
  QString error() const { return error_; }

  // A slow link: from now on baseAddress() is a relay in front of the
  // service that passes what a client sends at no more than this many bytes
  // a second (answers go back at full speed). Set the program's address
  // again after this.
  bool throttle(qint64 bytesPerSecond);

  // The answer of a web method from now on.
  void answer(const QString &method, const Answer &a) { answers_[method] = a; }
  // Canned answers.
  static QByteArray UploadAccepted(const QString &partnerAddress = QStringLiteral(
                                       "https://partner.example.test/secure/CheckIn.aspx?id=1"));
  static QByteArray UploadRefused(const QString &details);
  static QByteArray AccountFound(const QString &userId);
  static QByteArray AccountNotFound();
  static QByteArray InvalidPassword(const QString &resetLink);
  static QByteArray AccountCreated(const QString &userId);
  static QByteArray AccountNotCreated(const QString &details);

  const QList<Received> &received() const { return received_; }

  // A port on 127.0.0.1 where nothing listens (a refused connection).
  static quint16 ClosedPort();

 private:
  struct Exchange;
  void serve();
  void relay();
  // Answers the exchange once its buffer holds a whole request.
  void consume(QSslSocket *socket, const std::shared_ptr<Exchange> &ex);
  bool makeCertificate();

  std::unique_ptr<QTemporaryDir> tmp_;
  QString folder_;
  bool keepBodies_ = false;
  qint64 throttle_ = 0;
  QTcpServer *relay_ = nullptr;
  QSslServer *server_ = nullptr;
  QString error_;
  QMap<QString, Answer> answers_;
  QList<Received> received_;
};
