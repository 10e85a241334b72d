#pragma once
// The announcements of stored records changed. Whoever writes and commits a
// payer, a payee or a payer's returns of a type says so once, by its key;
// every window that shows such a record follows the signal and reloads it,
// so that what a screen shows, and what its next save writes, is the record
// as stored now and not as another window found it before. The database is
// one for the whole process, and so are its announcements. Qt Core only:
// the data modules and imports below the windows announce too.
#include <QObject>
#include <QString>

#include "data/keys.h"

namespace work {

class Records : public QObject {
  Q_OBJECT
 public:
  void payerSaved(PayerId payer) { emit payerChanged(payer); }
  void payeeSaved(PayerId payer, qint64 persId) { emit payeeChanged(payer, persId); }
  // Returns of the type written or removed: a save, a delete or a purge of
  // void returns from an entry screen, an import. An empty form code: any
  // of the payer's returns (a recipients import that replaced his payees).
  void returnsWritten(PayerId payer, const QString &formCode) { emit returnsChanged(payer, formCode); }

 signals:
  void payerChanged(PayerId payer);
  void payeeChanged(PayerId payer, qint64 persId);
  void returnsChanged(PayerId payer, const QString &formCode);
};

Records &records();

}  // namespace work
