/*
 * Asks the service to find or create an account and turns its JSON answer into an AccountReply. A
 * caller takes a GUID from NewRequestGuid, builds the body with RetrieveBody or CreateBody, sends
 * it through SendAccountRequest, and judges the reply with Retrieved or CreatedAccount. Both kinds
 * of body go to the same web method, so the two judging functions, not the sending, tell which
 * outcome counts as success. The password is passed beside the body because it has to be masked in
 * the logged answer too.
 */
#include "efile/service/accountrequest.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUuid>

#include "efile/service/requestlog.h"
#include "efile/service/servicesite.h"

namespace efileservice {

namespace {

QJsonValue optional(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

// Takes a JSON boolean or the word in any case. A missing member is neither true nor false: its
// text is empty, so isTrue and isFalse both answer false.
bool isTrue(const QJsonValue &v) {
  return v.isBool() ? v.toBool() : v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
bool isFalse(const QJsonValue &v) {
  return v.isBool() ? !v.toBool() : v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The body as the log shows it: the password as asterisks.
QString logged(const QByteArray &body) {
  // A body that does not parse gives an empty object and is logged as {}, so its raw text never
  // reaches the log this way.
  QJsonObject o = QJsonDocument::fromJson(body).object();
  if (o.contains(QStringLiteral("password"))) o[QStringLiteral("password")] = QStringLiteral("********");
  return QString::fromUtf8(compact(o));
}

}  // namespace

QString NewRequestGuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().trimmed(); }

QByteArray RetrieveBody(const QString &guid, const QString &email, const QString &password) {
  return compact({{QStringLiteral("InstallGuid"), guid},
                  {QStringLiteral("email"), email},
                  {QStringLiteral("password"), password}});
}

QByteArray CreateBody(const QString &guid, const AccountData &d, const QString &password) {
  return compact({{QStringLiteral("InstallGuid"), guid},
                  {QStringLiteral("email"), d.email},
                  {QStringLiteral("password"), password},
                  {QStringLiteral("firstName"), d.firstName},
                  {QStringLiteral("lastName"), d.lastName},
                  {QStringLiteral("companyName"), optional(d.company)},
                  {QStringLiteral("addressLine1"), d.address1},
                  {QStringLiteral("addressLine2"), optional(d.address2)},
                  {QStringLiteral("city"), d.city},
                  {QStringLiteral("state"), d.state},
                  {QStringLiteral("zip"), d.zip},
                  {QStringLiteral("phoneNumber"), d.phone},
                  {QStringLiteral("phoneExtension"), optional(d.phoneExt)},
                  {QStringLiteral("faxNumber"), optional(d.fax)}});
}

// An answer that is not JSON, or lacks the result object, leaves the defaults: readable false, no
// flags set, no user id.
AccountReply ReadAccountReply(const QByteArray &reply) {
  AccountReply r;
  const QJsonDocument doc = QJsonDocument::fromJson(reply);
  const QJsonValue result = doc.object().value(QStringLiteral("CreateOrRetrieveAccountResult"));
  if (!doc.isObject() || !result.isObject()) return r;
  const QJsonObject o = result.toObject();
  r.readable = true;
  r.exists = isTrue(o.value(QStringLiteral("AccountAlreadyExists")));
  r.existsFalse = isFalse(o.value(QStringLiteral("AccountAlreadyExists")));
  r.created = isTrue(o.value(QStringLiteral("AccountCreated")));
  // Only a JSON string is taken; a number here would read as empty.
  r.userId = o.value(QStringLiteral("UserId")).toString().trimmed();
  r.details = o.value(QStringLiteral("Details")).toString();
  r.invalidPassword = r.details.contains(QLatin1String("Invalid password"), Qt::CaseInsensitive);
  r.resetLink = o.value(QStringLiteral("PasswordResetLink")).toString().trimmed();
  return r;
}

bool Retrieved(const AccountReply &r) { return r.exists && ValidUserId(r.userId); }

bool CreatedAccount(const AccountReply &r) {
  // An id starting with seven zeros counts as none, even where AccountCreated is true.
  if (r.userId.isEmpty() || r.userId.startsWith(QLatin1String("0000000"))) return false;
  // A dash after eight characters, as in 1a2b3c4d-..., is enough without AccountCreated; an id
  // such as 12345 needs that flag. The size test keeps at(8) inside the text.
  if (r.userId.size() > 8 && r.userId.at(8) == QLatin1Char('-')) return true;
  return r.created;
}

AccountExchange SendAccountRequest(const QByteArray &body, const QString &password) {
  AccountExchange out;
  const web::PostReply answer =
      PostJson(QStringLiteral("CreateOrRetrieveAccount"), body, QStringLiteral("Please wait..."));
  // An HTTP error goes on past this point, so that its answer is logged before it is reported.
  if (answer.outcome != web::PostReply::Outcome::Ok && answer.outcome != web::PostReply::Outcome::HttpError) {
    out.failure = answer.outcome == web::PostReply::Outcome::TooLarge  ? ServiceFailureMessage(answer.error)
                  : answer.outcome == web::PostReply::Outcome::NotSent ? answer.error
                                                                       : ConnectionFailureMessage(answer.error);
    return out;
  }
  // Read before logging, since the log line masks the user id found here.
  const AccountReply reply = ReadAccountReply(answer.body);
  AppendToRequestLog({QStringLiteral("[CREATE ACCOUNT]"),
                      QStringLiteral("DATE = ") +
                          QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                      QString(), QStringLiteral("REQUEST = ") + logged(body), QString(),
                      QStringLiteral("RESPONSE = ") + Masked(QString::fromUtf8(answer.body), {reply.userId, password}),
                      QString(90, QLatin1Char('=')), QString(), QString()});
  if (!answer.ok()) {
    // The link worked: an error status or a redirect is the service's.
    out.failure = ServiceFailureMessage(answer.error);
    return out;
  }
  // Says only that the post succeeded; reply.readable can still be false.
  out.answered = true;
  out.reply = reply;
  return out;
}

}  // namespace efileservice
