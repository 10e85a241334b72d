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
// The contact name, telephone and fax, and the e-mail address when one is
// given, into the payer record. False when a statement failed.
bool SaveContact(PayerId companyId, const Contact &contact);

// The payer's telephone into its returns of the types given (their payer
// telephone column).
bool CopyTelephone(PayerId companyId, const QString &telephone, const QStringList &formCodes);

// The kind of payer (Type) and of employer (Kind) of the payer record; an
// empty text leaves that field as it is.
bool SaveKinds(PayerId companyId, const QString &type, const QString &kind);

}  // namespace payers
