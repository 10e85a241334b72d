/*
 * Words a failed read from the caller's text and the fault DBObj holds.
 */
#include "data/readfailure.h"

#include "data/dbobj.h"

QString ReadFaultCause() { return DBObj::Instance().ReadFaultCause(); }
int ReadFaultCount() { return DBObj::Instance().ReadFaultCount(); }

QString ReadFailure::text() const {
  // Asked when the text is made, not when the object was built.
  const QString cause = ReadFaultCause();
  return failed_ + (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause) +
         QStringLiteral(". Nothing is shown in their place and nothing was changed.");
}
