/*
 * Serves canned replies over HTTPS on the loopback address and records what clients send. start()
 * makes a certificate with openssl, loads it and listens; serve() then gathers each connection's
 * bytes until consume() finds a whole request, stores it and sends the reply set for its method.
 * throttle() puts a plain TCP relay in front, and baseAddress() then names the relay's port
 * instead. Everything after start() is driven by signals, so the thread's event loop must run.
 * Failures leave their text in error_.
 */
#include "efiletestservice.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QStringList>
#include <QTimer>

#include "platform/outputfile.h"

namespace {

QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

}  // namespace

// One connection: reads a whole request, then answers once.
struct EfileTestService::Exchange {
  QByteArray buffer;
  // Set once a request is complete, so bytes that arrive while a delayed reply is waiting do not
  // bring a second one.
  bool answered = false;
};

EfileTestService::EfileTestService(const QString &folder, bool keepBodies) : keepBodies_(keepBodies) {
  // With no folder given, tmp_ owns the directory, and the certificate, key and kept bodies go
  // when the service is destroyed.
  if (folder.isEmpty()) {
    tmp_ = std::make_unique<QTemporaryDir>();
    folder_ = tmp_->path();
  } else {
    folder_ = folder;
    QDir().mkpath(folder_);
  }
  // These two methods have a reply from the start; answer() replaces it.
  answers_[QStringLiteral("UploadData")] = {200, UploadAccepted(), 0};
  answers_[QStringLiteral("CreateOrRetrieveAccount")] = {200, AccountNotFound(), 0};
}

EfileTestService::~EfileTestService() = default;

QString EfileTestService::certificateFile() const { return folder_ + QStringLiteral("/service-cert.pem"); }

bool EfileTestService::makeCertificate() {
  QProcess p;
  // The address clients connect to is an IP, so the certificate must list it as a subjectAltName
  // for their host check to pass. The -nodes option leaves the key without a passphrase, which
  // lets start() read it unattended.
  p.start(QStringLiteral("openssl"),
          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
           QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
           QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
           QStringLiteral("-keyout"), folder_ + QStringLiteral("/service-key.pem"), QStringLiteral("-out"),
           certificateFile()});
  // The wait also fails when openssl is not installed or cannot start; the message then ends
  // without any output from it.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    error_ = QStringLiteral("openssl could not make the certificate: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return false;
  }
  return true;
}

bool EfileTestService::start(quint16 port) {
  if (!makeCertificate()) return false;
  QFile keyFile(folder_ + QStringLiteral("/service-key.pem"));
  if (!keyFile.open(QIODevice::ReadOnly)) {
    error_ = keyFile.errorString();
    return false;
  }
  // The algorithm named here must match the kind of key makeCertificate() asks for, or the key
  // reads as null.
  const QSslKey key(&keyFile, QSsl::Ec, QSsl::Pem);
  const QList<QSslCertificate> certs = QSslCertificate::fromPath(certificateFile());
  if (key.isNull() || certs.isEmpty()) {
    error_ = QStringLiteral("The certificate or its key could not be read.");
    return false;
  }
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(certs.first());
  tls.setPrivateKey(key);
  // The server asks no certificate of its clients; their check of the server's certificate is not
  // affected.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  server_ = new QSslServer(this);
  server_->setSslConfiguration(tls);
  // QSslServer queues a connection only after its TLS handshake, and this signal goes with the
  // queueing. newConnection can come earlier, when serve() would find nothing to take.
  QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { serve(); });
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    error_ = server_->errorString();
    return false;
  }
  return true;
}

quint16 EfileTestService::port() const { return server_ ? server_->serverPort() : 0; }

QString EfileTestService::baseAddress() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(relay_ ? relay_->serverPort() : port());
}

// Needs no particular order with start(), since the relay looks up the service's port for each
// connection. A later call changes the rate only for connections accepted after it, because
// relay() works out the slice once per connection.
bool EfileTestService::throttle(qint64 bytesPerSecond) {
  throttle_ = bytesPerSecond;
  if (relay_) return true;
  relay_ = new QTcpServer(this);
  QObject::connect(relay_, &QTcpServer::newConnection, this, [this] { relay(); });
  if (!relay_->listen(QHostAddress::LocalHost, 0)) {
    error_ = relay_->errorString();
    return false;
  }
  return true;
}

void EfileTestService::relay() {
  while (relay_->hasPendingConnections()) {
    QTcpSocket *front = relay_->nextPendingConnection();
    // A tenth of the rate every tenth of a second. What is not taken waits
    // in small buffers, so the client's sending stalls as on a slow link.
    const qint64 slice = std::max<qint64>(1, throttle_ / 10);
    // At 50000 bytes a second the slice is 5000 bytes every 100 ms. The floor of 1 matters because
    // Qt takes a read buffer size of 0 as unlimited.
    front->setReadBufferSize(slice);
    front->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(slice));
    // The back socket and the timer are children of the front socket, so deleting the front when
    // its client leaves ends all three.
    auto *back = new QTcpSocket(front);
    back->connectToHost(QHostAddress::LocalHost, port());
    // The relay copies the encrypted bytes unopened. TLS still runs between client and service,
    // and the certificate fits because the address differs only in its port.
    QObject::connect(back, &QTcpSocket::readyRead, front, [front, back] { front->write(back->readAll()); });
    // disconnectFromHost() first sends what is still waiting to be written, so the end of a reply
    // is not cut off.
    QObject::connect(back, &QTcpSocket::disconnected, front, [front] { front->disconnectFromHost(); });
    QObject::connect(front, &QTcpSocket::disconnected, front, &QObject::deleteLater);
    auto *tick = new QTimer(front);
    QObject::connect(tick, &QTimer::timeout, front, [front, back, slice] {
      // Until the service side is connected nothing is taken from the client, and its bytes wait
      // for a later tick.
      if (back->state() != QAbstractSocket::ConnectedState) return;
      back->write(front->read(slice));
    });
    tick->start(100);
  }
}

void EfileTestService::serve() {
  while (server_->hasPendingConnections()) {
    auto *socket = qobject_cast<QSslSocket *>(server_->nextPendingConnection());
    if (!socket) continue;
    // The readyRead handler holds the exchange, so it lives as long as the socket's connection to
    // that handler.
    auto ex = std::make_shared<Exchange>();
    QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // A request may come in many pieces, above all through the relay, so each piece is added and
    // the whole buffer is looked at again.
    QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket, ex] {
      ex->buffer += socket->readAll();
      consume(socket, ex);
    });
  }
}

void EfileTestService::consume(QSslSocket *socket, const std::shared_ptr<Exchange> &ex) {
  const int head = ex->buffer.indexOf("\r\n\r\n");
  if (head < 0 || ex->answered) return;
  const QList<QByteArray> lines = ex->buffer.left(head).split('\n');
  qsizetype length = 0;
  // The name is matched without regard to case, and 15 is the length of "content-length:". Without
  // that header the length stays 0 and the request is complete at its blank line.
  for (const QByteArray &l : lines)
    if (l.toLower().startsWith("content-length:")) length = l.mid(15).trimmed().toLongLong();
  // With the blank line found at 120 and a length of 30, the buffer must hold 120 + 4 + 30 = 154
  // bytes; until then the next readyRead tries again.
  if (ex->buffer.size() < head + 4 + length) return;
  ex->answered = true;
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  const QString path = QString::fromLatin1(requestLine.value(1));
  // Only the last part of the path counts: /a/b/UploadData is answered as UploadData.
  const QString method = path.section(QLatin1Char('/'), -1);
  const QByteArray body = ex->buffer.mid(head + 4, length);
  // Stored before the reply goes out, so a client that has its answer finds its request in
  // received(). The size after this numbers the kept file, from 001.
  received_.append({method, body});
  if (keepBodies_) {
    // What the program sent holds names and TINs: kept by the road every
    // output takes, owner-only, its part file listed while it is written.
    platform::WriteOutput(
        folder_ + QStringLiteral("/request-%1-%2.json").arg(received_.size(), 3, 10, QLatin1Char('0')).arg(method),
        platform::OutputKind::Text, body);
  }
  // A method with no reply set gets a 404. The answer is copied now, so a change made during its
  // delay applies to later requests only.
  const Answer a = answers_.value(method, Answer{404, "Not found", 0});
  auto send = [socket, a] {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error") +
                     "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(a.body.size()) + "\r\n" + a.headers + "Connection: close\r\n\r\n" + a.body;
    socket->write(out);
    socket->disconnectFromHost();
  };
  // The socket is the timer's context: if it is deleted during the delay, the reply is dropped
  // instead of being written to a dead object.
  if (a.delayMs > 0) QTimer::singleShot(a.delayMs, socket, send);
  else send();
}

QByteArray EfileTestService::UploadAccepted(const QString &partnerAddress) {
  return json({{QStringLiteral("UploadDataResult"),
                QJsonObject{{QStringLiteral("Details"), QJsonArray()},
                            {QStringLiteral("Successful"), true},
                            {QStringLiteral("PartnerWebAddress"), partnerAddress}}}});
}

QByteArray EfileTestService::UploadRefused(const QString &details) {
  return json({{QStringLiteral("UploadDataResult"),
                QJsonObject{{QStringLiteral("Details"), QJsonArray{details}},
                            {QStringLiteral("Successful"), false},
                            {QStringLiteral("PartnerWebAddress"), QStringLiteral("")}}}});
}

namespace {

// The account replies share this shape and differ in their flags. Found and not found both count
// as successful and differ in AccountAlreadyExists; a wrong password is unsuccessful although the
// account exists.
QByteArray accountReply(const QString &details, bool successful, const QString &userId, bool exists, bool created,
                        const QString &resetLink = {}) {
  return json({{QStringLiteral("CreateOrRetrieveAccountResult"),
                QJsonObject{{QStringLiteral("Details"), details},
                            {QStringLiteral("Successful"), successful},
                            {QStringLiteral("UserId"), userId},
                            {QStringLiteral("AccountAlreadyExists"), exists},
                            {QStringLiteral("AccountCreated"), created},
                            {QStringLiteral("PasswordResetLink"), resetLink}}}});
}

}  // namespace

QByteArray EfileTestService::AccountFound(const QString &userId) {
  return accountReply(QString(), true, userId, true, false);
}
QByteArray EfileTestService::AccountNotFound() {
  return accountReply(QString(), true, QStringLiteral("00000000-0000-0000-0000-000000000000"), false, false);
}
QByteArray EfileTestService::InvalidPassword(const QString &resetLink) {
  return accountReply(QStringLiteral("Invalid password"), false, QStringLiteral("00000000-0000-0000-0000-000000000000"),
                      true, false, resetLink);
}
QByteArray EfileTestService::AccountCreated(const QString &userId) {
  return accountReply(QString(), true, userId, false, true);
}
QByteArray EfileTestService::AccountNotCreated(const QString &details) {
  return accountReply(details, false, QStringLiteral("00000000-0000-0000-0000-000000000000"), false, false);
}

// The system picks a free port, which is released again at once. A connection to it is refused as
// long as no other program takes it meanwhile.
quint16 EfileTestService::ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// The address is read at the time of the call, so call this after start() and after any
// throttle(); before start() and without a relay the port would read 0.
QString EfileTestService::settingsBlock() const {
  const QStringList lines{
      QStringLiteral("[Efile]"),
      QStringLiteral("ServiceAddress=") + baseAddress(),
      QStringLiteral("ServiceCertificate=") + certificateFile(),
      QStringLiteral("SupportPhone=1-800-555-0199"),
      QStringLiteral("EfileServiceEIN=123456789"),
      QStringLiteral("EfileServicePIN=12345678"),
      QStringLiteral("EfileServiceTCC=12ABC"),
      QStringLiteral("EfileServiceName=Example Filing Service"),
      QStringLiteral("EfileServiceStreet=100 Main Street"),
      QStringLiteral("EfileServiceCity=Springfield"),
      QStringLiteral("EfileServiceState=IL"),
      QStringLiteral("EfileServiceZip=627010000"),
      QStringLiteral("EfileServiceContact=Pat Example"),
      QStringLiteral("EfileServicePhone=2175550100"),
      QStringLiteral("EfileServiceEmail=efile@example.test"),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
