#include "efile/service/uploadrecord.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include "data/statements.h"
#include "data/keys.h"
#include "data/richconst_text.h"
#include "efile/service/efilemarks.h"
#include "efile/tablecreators.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"
#include "platform/transaction.h"

namespace efileservice {

namespace {

const QString kTable = QStringLiteral("EfileUpload");
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QList<PayerId> payersOf(const QList<SentReturn> &returns) {
  QList<qint64> out;
  for (const SentReturn &r : returns)
    if (!out.contains(r.companyId)) out << r.companyId;
  return out;
}

}  // namespace

std::optional<QString> RecordUpload(const QString &formCode, const QString &formCaption,
                                    const QList<SentReturn> &returns) {
  const QString key = QUuid::createUuid().toString(QUuid::WithBraces);
  const QString sentAt = QDateTime::currentDateTime().toString(kStamp);
  try {
    sql::Transaction tx(db().Connection());
    if (!db().TableExists(kTable)) efile::CreateEfileUploads();
    // One statement prepared for every return sent: a run may list a
    // hundred thousand of them.
    sql::Statement insert(db().Connection(),
                          QStringLiteral("INSERT INTO EfileUpload (UploadKey, TaxForm, FormCaption, SentAt, Position, "
                                         "CompanyID, PersID, ID_CLIENT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values every row shares are encoded once.
    const QByteArray same[] = {key.toUtf8(), formCode.toUtf8(), formCaption.toUtf8(), sentAt.toUtf8()};
    qint64 position = 0;
    for (const SentReturn &r : returns) {
      for (int i = 0; i < 4; ++i) insert.bindUtf8(i, same[i].constData(), int(same[i].size()));
      insert.bind(4, ++position);
      insert.bind(5, qint64(r.companyId));
      insert.bind(6, r.persId);
      insert.bind(7, r.idClient);
      insert.run();
    }
    tx.commit();
    return key;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Record Upload"));
    return std::nullopt;
  }
}

bool SettleAsFiled(const QString &formCode, const QList<qint64> &payers, const QList<SentReturn> &returns,
                   const QString &key) {
  try {
    sql::Transaction tx(db().Connection());
    // Each payer's transmittal rows are rebuilt below, after every mark.
    if (!MarkReturnsEfiled(formCode, returns, payers)) return false;
    for (const PayerId payer : payers)
      if (!SetPayerFiled(payer, formCode, true) || !RebuildAfterUpload(payer, formCode, key)) return false;
    if (!SettleAsNotFiled(key)) return false;
    tx.commit();
    return true;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("SetEFile Payers"));
    return false;
  }
}

bool SettleAsNotFiled(const QString &key) {
  try {
    if (!db().TableExists(kTable)) return true;
    sql::Database &d = db().Connection();
    // Most often the table holds this upload alone: it is then emptied
    // whole, which lets its pages go at once instead of taking its hundred
    // thousand rows out one by one. The lowest and highest keys are read
    // through the key's index.
    const QVariant lowest = d.scalar(QStringLiteral("SELECT MIN(UploadKey) FROM EfileUpload"));
    const QVariant highest = d.scalar(QStringLiteral("SELECT MAX(UploadKey) FROM EfileUpload"));
    const bool alone = lowest.toString() == key && highest.toString() == key &&
                       d.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM EfileUpload WHERE UploadKey IS "
                                               "NULL LIMIT 1)"))
                               .toLongLong() == 0;
    if (alone) d.exec(QStringLiteral("DELETE FROM EfileUpload"));
    else d.exec(QStringLiteral("DELETE FROM EfileUpload WHERE UploadKey = ?"), {key});
    return true;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Settle Upload"));
    return false;
  }
}

QList<PendingUpload> PendingUploads() {
  QList<PendingUpload> out;
  try {
    if (!db().TableExists(kTable)) return out;
    auto c = db().Connection().forwardQuery(
        QStringLiteral("SELECT UploadKey, TaxForm, FormCaption, SentAt, CompanyID, PersID, ID_CLIENT FROM EfileUpload "
                       "ORDER BY SentAt, UploadKey, Position"));
    for (; !c->eof(); c->moveNext()) {
      const QString key = c->value(0).toString();
      if (out.isEmpty() || out.last().key != key) {
        const QDateTime sent = QDateTime::fromString(c->value(3).toString(), kStamp);
        PendingUpload u;
        u.key = key;
        u.formCode = c->value(1).toString();
        u.formCaption = c->value(2).toString();
        u.sentAt = sent.isValid() ? QLocale::system().toString(sent, QLocale::ShortFormat) : c->value(3).toString();
        out.append(u);
      }
      out.last().returns.append({c->value(4).toLongLong(), c->value(5).toLongLong(), c->value(6).toString()});
    }
    for (PendingUpload &u : out) {
      u.payers = payersOf(u.returns);
      for (const PayerId payer : u.payers) {
        const QVariant name =
            db().Connection().scalar(QStringLiteral("SELECT Name FROM COMPANY WHERE CompanyID = ?"), {payer});
        u.payerNames << (name.isNull() ? QStringLiteral("payer %1").arg(payer)
                                       : richconst::RestoreQuotes(name.toString()).trimmed());
      }
    }
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), QStringLiteral("Pending Uploads"));
  }
  return out;
}

}  // namespace efileservice
