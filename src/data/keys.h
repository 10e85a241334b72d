#pragma once
// The keys by which the windows and modules name a payer and a return.
#include <QString>
#include <QtGlobal>

// A payer: its COMPANY.CompanyID. Zero names no payer.
using PayerId = qint64;

// A return of a payer's payee: the payee's number (PERSID) and the return's
// number among the payee's returns of its type (ID_CLIENT, kept as the text
// the tables hold, so "01" and "1" stay apart as they are stored).
struct ReturnKey {
  qint64 persId = 0;
  QString idClient;

  bool isNull() const { return persId == 0 && idClient.isEmpty(); }
  friend bool operator==(const ReturnKey &, const ReturnKey &) = default;
};

// A return an e-file text carries, with its payer: what the e-filed mark
// takes once the upload succeeded.
struct SentReturn {
  PayerId companyId = 0;
  qint64 persId = 0;
  QString idClient;
  // The return's row as the build read it (0: not known, as for an upload
  // recorded by an earlier run; its keys then find it).
  qint64 rowid = 0;
};
