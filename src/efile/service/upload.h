#pragma once
// The upload of a build's record text to the e-file service (web method
// "UploadData") and the reading of its answer. The body is the JSON object
// {"data": the record text, "userId": ...} (uploadbody.h), so every
// character of the text arrives as it was built (CR LF line ends as "\r\n"
// escapes); it streams from the text's file.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace efileservice {

class BodyTally;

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
    Refused,   // it answered, readably, that it did not take the file
    Failed,    // no usable answer: no connection, certificate refused,
               // time limit passed, an HTTP error status or a redirect,
               // an answer that cannot be read
    Cancelled,  // the user cancelled the wait
  };
  Kind kind = Kind::Failed;
  // Failed or cancelled after the whole text left (no answer in time, an
  // unreadable answer, an error status, the wait cancelled, the connection
  // lost): the service may have taken the upload, so its record stays.
  bool mayHaveArrived = false;
  bool answered = false;  // an answer with a 2xx status came
  QString message;  // what the user is told
  UploadReply reply;
};

// Said after the message of an upload that may have reached the service.
extern const QString kMayHaveArrived;

// Sends the text (the record lines in the device, read from its start as
// they are sent, never whole), logs the exchange (masked) in the request log, stores
// the partner page address of an answer in the account, and says what
// happened. Nothing is shown and nothing is marked here. written: the
// text's tally made as it was written (TalliedText); without it the text
// is read through once more to measure the body.
UploadOutcome Upload(const QString &formCaption, const QString &userId, QIODevice &recordText,
                     const BodyTally *written = nullptr);

}  // namespace efileservice
