#pragma once
// Where the e-file web service is and how it is reached: settings of the
// "Efile" section of the settings store (none is built in), and the POST
// of a JSON body to one of its web methods.
#include <QByteArray>
#include <QString>

#include "platform/https.h"

namespace efileservice {

// Base address (scheme and host) of the service: "ServiceAddress".
QString ServiceAddress();
// Quoted in the connection-failure message: "SupportPhone".
QString SupportPhone();
// Time limit of a request in seconds: "ServiceTimeout", 60 when unset. One
// set to what is not a whole number of seconds from 1 (0, a negative, a
// fraction, a text) keeps every request from being made, saying so.
// A longer one is this, the longest a request's limit in milliseconds holds.
inline constexpr int kLongestTimeoutSeconds = 2147483;
int TimeoutSeconds();
// An extra trusted certificate (PEM), for a private or test service:
// "ServiceCertificate"; empty: the system's authorities only.
QString CertificateFile();

// The web method's address: the base address followed by
// "/WebService/TaxFormImportService.svc/json/" and the method.
QString MethodAddress(const QString &method);
// Sends the body to the web method, the wait shown with the caption.
web::PostReply PostJson(const QString &method, const QByteArray &body, const QString &caption);
// The same with a body read from the device as it is sent, `size` bytes.
web::PostReply PostJson(const QString &method, QIODevice &body, qint64 size, const QString &caption);

// The message of a request that never reached the service or whose link
// went silent: the user is asked to check the internet connection.
QString ConnectionFailureMessage(const QString &description);
// The message of a request the service answered unusably (an error status,
// a redirect, an answer too large or unreadable): the link worked, so only
// the support phone is given.
QString ServiceFailureMessage(const QString &description);

// An address the program may open for the user: an https address is kept,
// an http one is reached over https, anything else is no address.
QString SecureAddress(const QString &address);

}  // namespace efileservice
