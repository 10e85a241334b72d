/*
 * Reads the service's settings and turns them into addresses, POST requests and the sentences
 * shown when a request fails. Both PostJson forms take the same path: the timeout setting is
 * checked, jsonRequest fills in address, time limit and certificate, the body is attached, and
 * web::Post sends it. Nothing is cached here, so a changed setting counts from the next call.
 */
#include "efile/service/servicesite.h"

#include "data/appinfo.h"
#include "efile/servicesettings.h"
#include "platform/settings.h"

#include <optional>

namespace efileservice {

namespace {

QString setting(const char *key) {
  return platform::getSetting(appinfo::kAppTitle, efile::ServiceSettingsSection(), QString::fromLatin1(key)).trimmed();
}

}  // namespace

QString ServiceAddress() {
  // MethodAddress adds a path that begins with a slash, so trailing slashes are dropped here to
  // avoid a double one.
  QString a = setting("ServiceAddress");
  while (a.endsWith(QLatin1Char('/'))) a.chop(1);
  return a;
}

QString SupportPhone() { return setting("SupportPhone"); }

int TimeoutSeconds() {
  return int(platform::getNumberSetting(appinfo::kAppTitle, efile::ServiceSettingsSection(),
                                        QStringLiteral("ServiceTimeout"), 60, 1, kLongestTimeoutSeconds));
}

QString CertificateFile() { return setting("ServiceCertificate"); }

QString MethodAddress(const QString &method) {
  return ServiceAddress() + QStringLiteral("/WebService/TaxFormImportService.svc/json/") + method;
}

namespace {

web::PostRequest jsonRequest(const QString &method) {
  web::PostRequest r;
  r.url = MethodAddress(method);
  r.contentType = QStringLiteral("application/json");
  // The limit is what keeps this product within an int: 2147483 seconds make 2147483000 ms, just
  // under 2147483647.
  r.timeoutMs = TimeoutSeconds() * 1000;
  r.extraCaFile = CertificateFile();
  return r;
}

// A request the settings keep from being made: nothing is sent.
std::optional<web::PostReply> refusedBySettings() {
  const QString problem = platform::numberSettingProblem(appinfo::kAppTitle, efile::ServiceSettingsSection(),
                                                         QStringLiteral("ServiceTimeout"), 1, kLongestTimeoutSeconds);
  if (problem.isEmpty()) return std::nullopt;
  web::PostReply r;
  // NotSent lets Upload show this error as it stands, without the advice to check the internet
  // connection.
  r.outcome = web::PostReply::Outcome::NotSent;
  r.error = problem + QStringLiteral(" Nothing was sent.");
  return r;
}

}  // namespace

web::PostReply PostJson(const QString &method, const QByteArray &body, const QString &caption) {
  // This check comes before jsonRequest, so an unusable ServiceTimeout ends the call instead of
  // being sent with some other limit.
  if (auto refused = refusedBySettings()) return *refused;
  web::PostRequest r = jsonRequest(method);
  r.body = body;
  return web::Post(r, caption);
}

web::PostReply PostJson(const QString &method, QIODevice &body, qint64 size, const QString &caption) {
  if (auto refused = refusedBySettings()) return *refused;
  web::PostRequest r = jsonRequest(method);
  // The request holds a bare pointer and takes no ownership: the caller keeps the device alive and
  // open until web::Post returns.
  r.bodyDevice = &body;
  r.bodySize = size;
  return web::Post(r, caption);
}

QString ConnectionFailureMessage(const QString &description) {
  // No phone set: the sentence would name none, so it is left out.
  const QString phone = SupportPhone();
  if (phone.isEmpty()) return description + QStringLiteral("\r\n\r\nPlease check your internet connection.");
  return description + QStringLiteral("\r\n\r\nPlease check your internet connection or call Customer service: ") +
         phone + QStringLiteral(" for assistance.");
}

QString ServiceFailureMessage(const QString &description) {
  const QString phone = SupportPhone();
  if (phone.isEmpty()) return description;
  return description + QStringLiteral("\r\n\r\nPlease call Customer service: ") + phone + QStringLiteral(" for assistance.");
}

QString SecureAddress(const QString &address) {
  const QString a = address.trimmed();
  if (a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return a;
  // Seven characters, the length of the http scheme with its slashes, are cut off and the rest is
  // kept as typed, a port included. The scheme matches in either case.
  if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return QStringLiteral("https://") + a.mid(7);
  return {};
}

}  // namespace efileservice
