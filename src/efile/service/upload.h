#pragma once
// The upload of a build's record text to the e-file service (web method
// "UploadData") and the reading of its answer. The body is made by a JSON
// serialiser: {"userId": ..., "data": the record text}, so every character
// of the text arrives as it was built (CR LF line ends as "\r\n" escapes).
#include <QByteArray>
#include <QString>

namespace efileservice {

QByteArray UploadBody(const QString &userId, const QString &recordText);

// The answer's members, read by name from the result object
// "UploadDataResult".
struct UploadReply {
  bool readable = false;    // a JSON object with the result member
  bool successful = false;  // Successful is true
  QString details;          // the service's error details, one per line
  QString checkInAddress;   // PartnerWebAddress, lower-cased
  QString partnerAddress;   // the partner site's print page, or empty
};
UploadReply ReadUploadReply(const QByteArray &reply);

// The partner site's print page of a check-in address: the part before
// "/secure/" followed by "/Secure/PrintForms.aspx"; empty for no address.
QString PartnerPage(const QString &checkInAddress);

struct UploadOutcome {
  enum class Kind {
    Accepted,  // the service answered Successful true
    Refused,   // it answered, but not with success (or unreadably)
    Failed,    // no usable answer: no connection, certificate refused,
               // time limit passed, an HTTP error status
    Cancelled,  // the user cancelled the wait
  };
  Kind kind = Kind::Failed;
  // Failed after the whole text left (no answer in time, cancelled while
  // waiting, the connection lost): the service may have taken the upload.
  bool mayHaveArrived = false;
  QString message;  // what the user is told
  UploadReply reply;
};

// Sends the text, logs the exchange (masked) in the request log, stores
// the partner page address of an answer in the account, and says what
// happened. Nothing is shown and nothing is marked here.
UploadOutcome Upload(const QString &formCaption, const QString &userId, const QString &recordText);

}  // namespace efileservice
