/*
 * Sends the record text to the service's UploadData method and sorts what comes back into an
 * UploadOutcome. Upload wraps the text in a body device, posts it, logs the exchange with its
 * private parts masked, and lets ReadUploadReply interpret the answer. Two results steer RunEfile:
 * kind says what happened, and mayHaveArrived says whether the service could hold the file
 * although no clear answer came. When the latter is set, the upload's database record is left
 * unsettled.
 */
#include "efile/service/upload.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <optional>

#include "efile/service/requestlog.h"
#include "efile/service/servicesite.h"
#include "efile/service/uploadbody.h"
#include "efile/service/storedaccount.h"

namespace efileservice {

namespace {

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// What the log keeps of a body: the user id masked and the record text
// described, never written (it holds names and TINs).
QString loggedBody(const UploadBodyDevice &body) {
  // Only counts taken from the body device go into the log; the text itself is not read for it.
  return QString::fromUtf8(compact({{QStringLiteral("userId"), QStringLiteral("********")},
                                    {QStringLiteral("data"), QStringLiteral("(%1 record lines, %2 characters; not logged)")
                                                                 .arg(body.textLines())
                                                                 .arg(body.textCharacters())}}));
}

QString now() { return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }

bool isTrue(const QJsonValue &v) {
  // The flag is accepted as a JSON boolean or as the text "true" in either case. A missing value
  // or a number reads as false, so an odd answer never counts as success.
  return v.isBool() ? v.toBool() : v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString detailsText(const QJsonValue &v) {
  if (v.isArray()) {
    QStringList lines;
    // Entries that are objects are kept as compact JSON, so each entry takes one line of the
    // message.
    for (const QJsonValue &d : v.toArray()) lines << (d.isString() ? d.toString() : QString::fromUtf8(QJsonDocument(d.toObject()).toJson(QJsonDocument::Compact)));
    return lines.join(QLatin1Char('\n'));
  }
  return v.toString();
}

}  // namespace

QString PartnerPage(const QString &checkInAddress) {
  if (checkInAddress.isEmpty()) return {};
  const QString lower = checkInAddress.toLower();
  // The search runs on a lower-case copy, so /Secure/ and /secure/ both match. What stands before
  // it is the site's base, to which the print page's path is added.
  const int at = lower.indexOf(QLatin1String("/secure/"));
  return (at < 0 ? QString() : lower.left(at)) + QStringLiteral("/Secure/PrintForms.aspx");
}

UploadReply ReadUploadReply(const QByteArray &reply) {
  UploadReply r;
  const QJsonDocument doc = QJsonDocument::fromJson(reply);
  // An answer that is not JSON, or lacks the result object, returns with readable unset. Upload
  // then reports a service failure rather than errors in the user's file.
  if (!doc.isObject() || !doc.object().value(QStringLiteral("UploadDataResult")).isObject()) return r;
  const QJsonObject result = doc.object().value(QStringLiteral("UploadDataResult")).toObject();
  r.readable = true;
  r.successful = isTrue(result.value(QStringLiteral("Successful")));
  r.details = detailsText(result.value(QStringLiteral("Details")));
  r.checkInAddress = result.value(QStringLiteral("PartnerWebAddress")).toString().trimmed().toLower();
  r.partnerAddress = PartnerPage(r.checkInAddress);
  return r;
}

const QString kMayHaveArrived =
    QStringLiteral("\r\n\r\nThe file may have reached the e-file service. Check your e-file account before you "
                   "e-file these returns again.");

UploadOutcome Upload(const QString &formCaption, const QString &userId, QIODevice &recordText,
                     const BodyTally *written) {
  UploadOutcome out;
  // The body device cannot be copied, so the optional lets either constructor build it in place.
  // RunEfile passes the tally it kept while the text was written; without one, the device has only
  // the text to go by.
  std::optional<UploadBodyDevice> made;
  if (written) made.emplace(userId, recordText, *written);
  else made.emplace(userId, recordText);
  UploadBodyDevice &body = *made;
  // The body's size has to be known before sending, because PostJson is given it along with the
  // device.
  if (!body.measured()) {
    out.message = QStringLiteral("The e-file text could not be read: %1. Nothing was sent.").arg(recordText.errorString());
    return out;
  }
  const web::PostReply answer = PostJson(QStringLiteral("UploadData"), body, body.bodySize(),
                                         QStringLiteral("Please wait while your file is uploading..."));
  // Once the whole body has left, only an answer the service states tells
  // whether it took the file.
  out.mayHaveArrived = answer.bodySent;
  // Cancelling after the body has left keeps mayHaveArrived set, and RunEfile then reports a
  // failed upload instead of a cancelled one.
  if (answer.outcome == web::PostReply::Outcome::Cancelled) {
    out.kind = UploadOutcome::Kind::Cancelled;
    out.message = answer.bodySent ? QStringLiteral("The upload was cancelled after your file was sent.")
                                  : QStringLiteral("The upload was cancelled; nothing was sent.");
    return out;
  }
  // Requests refused for their settings end here too. Nothing is logged, since no answer came.
  if (answer.outcome == web::PostReply::Outcome::NotSent) {
    out.message = answer.error;
    return out;
  }
  const bool tooLarge = answer.outcome == web::PostReply::Outcome::TooLarge;
  // Past this point the service has answered: with a good status, an error status or too large a
  // body. Other outcomes are put down to the connection.
  if (answer.outcome != web::PostReply::Outcome::Ok && answer.outcome != web::PostReply::Outcome::HttpError &&
      !tooLarge) {
    out.message = ConnectionFailureMessage(answer.error);
    return out;
  }
  // The user id is masked before the numbers: digits starred first could break up the id, and it
  // would no longer be found. An answer that was too large is logged by its error text. The reply
  // is later read from the unmasked body.
  const QString response =
      tooLarge ? answer.error : MaskedNumbers(Masked(QString::fromUtf8(answer.body), {userId}));
  AppendToRequestLog({QStringLiteral("[FORM = %1]").arg(formCaption), QStringLiteral("DATE = ") + now(), QString(),
                      QStringLiteral("REQUEST = ") + loggedBody(body), QString(),
                      QStringLiteral("RESPONSE = ") + response, QString(), QString()});
  if (!answer.ok()) {
    out.message = ServiceFailureMessage(answer.error);
    // The entry was begun above, so it is closed here with an empty partner line and the rule that
    // separates entries.
    AppendToRequestLog({QStringLiteral("PARTNER WEBSITE = "), QString(80, QLatin1Char('=')), QString(), QString()});
    return out;
  }
  out.answered = true;
  out.reply = ReadUploadReply(answer.body);
  AppendToRequestLog({QStringLiteral("PARTNER WEBSITE = ") + out.reply.partnerAddress, QString(80, QLatin1Char('=')),
                      QString(), QString()});
  // An unreadable answer carries no address, and saving it would wipe the one already stored.
  if (out.reply.readable) SavePartnerWebAddress(out.reply.partnerAddress);
  if (out.reply.successful) {
    out.kind = UploadOutcome::Kind::Accepted;
    // A clear yes or no settles the question, so both branches clear the flag. The unreadable case
    // below leaves it as the sending set it.
    out.mayHaveArrived = false;
    out.message = QStringLiteral("Your file has been uploaded.");
  } else if (out.reply.readable) {
    out.kind = UploadOutcome::Kind::Refused;
    out.mayHaveArrived = false;
    out.message = QStringLiteral("There are errors in your upload file.");
    // Details may name records by number; RunEfile later adds the payees' names to this message.
    if (!out.reply.details.trimmed().isEmpty()) out.message += QStringLiteral("\r\n\r\n") + out.reply.details.trimmed();
  } else {
    // An answer the program cannot read says nothing about the user's file.
    out.message = ServiceFailureMessage(QStringLiteral("The e-file service sent an answer that could not be read."));
  }
  return out;
}

}  // namespace efileservice
