#pragma once
// Payers 1 and 2 (EIN payers of type 941, kind "None Apply") and helpers
// that write W-2s and other returns straight into their tables.
#include <QMap>
#include <QStringList>
#include <ostream>
#include <QString>
#include <QVariant>

#include "payerfixture.h"

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << '{';
  for (const auto &s : l) *os << " \"" << s.toStdString() << "\"";
  *os << " }";
}

class TotalsFixture : public PayerFixture {
 protected:
  void SetUp() override;

  // A W-2 of payer `companyId`: columns given by name, the rest left to
  // the table's defaults. EFILE "N" and YEAR "X" unless given.
  static void AddW2(int companyId, int persId, QMap<QString, QVariant> columns);
  // A return of a 1096 type: finished, not void, not e-filed unless given.
  static void AddReturn(const QString &table, int companyId, int persId, QMap<QString, QVariant> columns);
  // A row of any table with the columns given.
  static void Put(const QString &table, QMap<QString, QVariant> columns);
  // Rows of a query as one text per row, columns joined by '|'.
  static QStringList Rows(const QString &text, const sql::Params &params = {});
};
