#pragma once
// Rows of the stored tables for the tests, made one way: a row is the
// columns a test names, every value bound; a return row has its keys and
// the completion mark its type's entry says (YEAR 'X' for the W-2 family,
// FINISHED -1 for the others) unless the test names its own.
#include <QMap>
#include <QString>
#include <QVariant>

namespace testrows {

using Columns = QMap<QString, QVariant>;

// Inserts one row into the table (any stored or work table).
void Insert(const QString &table, const Columns &columns);

// Inserts a payer: its CompanyID, then the columns given.
void AddPayer(int companyId, const Columns &more = {});

// Inserts a payee of the payer: CompanyID and PersID, then the columns given.
void AddPayee(int companyId, int persId, const Columns &more = {});

// A completed return of the type (its form code, which names its table)
// for the payer's payee: COMPFEDID, PERSID and ID_CLIENT, the completion
// mark, then the columns given, which win over these.
Columns Return(const QString &code, int companyId, int persId, const QString &idClient, const Columns &more = {});

// Inserts such a return.
void AddReturn(const QString &code, int companyId, int persId, const QString &idClient, const Columns &more = {});

// Inserts a transmittal row (a 1096 or W-3) of the payer for the filing
// method ('P' paper, 'E' e-file), then the columns given.
void AddTransmittal(const QString &code, int companyId, const QString &filing, const Columns &more = {});

// A recipient as a return of any type names him: TIN, first and last name
// and first street line (an empty one is left out).
struct Named {
  QString tin, first, last, street;
};

// Inserts such a return with the recipient's columns as the type's entry
// names them (R_SSN, D_FNAME, EE_ADDR1 ...), then the columns given.
void AddReturnFor(const QString &code, int companyId, int persId, const QString &idClient, const Named &who,
                  const Columns &more = {});

// A column of a stored table renamed as a tool outside the program does it:
// the table made again under its definition with the column's new name,
// its rows copied over (its indexes and triggers go with the old table).
void RenameColumn(const QString &table, const QString &from, const QString &to);

}  // namespace testrows
