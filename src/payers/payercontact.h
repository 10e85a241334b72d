#pragma once
// The payer fields the transmittal screens write back into the payer
// record: the contact, the kinds of payer and employer, and the telephone
// copied into the payer's returns; and the tidying of null e-mail
// addresses before a transmittal is built. Each joins the caller's unit of
// work and notes the payers it wrote, so that a window open on one of them
// shows it as stored.
#include <QString>
#include <QStringList>

#include "data/keys.h"

namespace payers {

// As typed; apostrophes are escaped here.
struct Contact {
  QString name, telephone, fax;
  QString email;  // kept only when not blank (trimmed)
};
// What a save changed of the payer record: each field it wrote another
// text into, by name with the text as typed ("contact \"Pat Quill\"").
using Changes = QStringList;
// The contact name, telephone and fax, and the e-mail address when one is
// given, into the payer record; the fields it changed are added to changed.
// False when a statement failed.
bool SaveContact(PayerId companyId, const Contact &contact, Changes *changed = nullptr);
// The words a transmittal's save says once it is kept and it changed the
// payer record (empty when it did not): what changed, then followers, the
// sentence that says which windows and forms show it.
QString ChangedNotice(const Changes &changes, const QString &form, const QString &followers);

// The payer's telephone into its returns of the types given (their payer
// telephone column).
bool CopyTelephone(PayerId companyId, const QString &telephone, const QStringList &formCodes);

// The kind of payer (Type) and of employer (Kind) of the payer record; an
// empty text leaves that field as it is.
bool SaveKinds(PayerId companyId, const QString &type, const QString &kind, Changes *changed = nullptr);

}  // namespace payers
