#pragma once
// Payers 1 and 2 and helpers that write returns straight into their tables
// and read print rows back.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "totalsfixture.h"

class PrintFixture : public TotalsFixture {
 protected:
  // Every row of a table, in rowid order, every column as text.
  static QStringList Dump(const QString &table);
};
