#pragma once
// The record of an upload in the database. It is written and committed
// before the text goes to the e-file service, and settled after the answer
// in the same transaction as the e-filed marks; so a program that stops in
// between leaves a record, and the next e-file run asks the user instead of
// offering the same returns as never sent.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "efile/service/efilebuilds.h"

namespace efileservice {

// An upload sent and not settled.
struct PendingUpload {
  QString key;
  QString formCode;     // "W2", "1099MISC" ...
  QString formCaption;  // "W-2", "1099-MISC" ...
  QString sentAt;       // when it was sent, as the user reads a date and time
  QList<PayerId> payers;       // in the order of the file
  QStringList payerNames;     // the same payers by name (apostrophes restored)
  QList<SentReturn> returns;  // what the text carried
};

// Records, committed, what is about to be sent; its key, or nothing when
// it could not be recorded (then nothing may be sent).
std::optional<QString> RecordUpload(const QString &formCode, const QString &formCaption, const QList<SentReturn> &returns);

// The service accepted the upload (or the user says it did): the returns
// marked e-filed, their payers filed in EfileLog, the payers' W-3 or 1096
// rows rebuilt and the record settled, all in one transaction.
bool SettleAsFiled(const QString &formCode, const QList<qint64> &payers, const QList<SentReturn> &returns,
                   const QString &key);
// The upload surely did not file anything (refused, or never delivered), or
// the user chose to leave its returns to be filed: the record goes.
bool SettleAsNotFiled(const QString &key);

// The uploads not settled, oldest first; empty when there is none (or no
// table yet).
QList<PendingUpload> PendingUploads();

}  // namespace efileservice
