/*
 * Sorts the form table's entries into returns, legacy tables and transmittals once, on first use,
 * and hands out references to those lists from then on.
 */
#include "payers/returntables.h"

#include "forms/table/menu.h"
#include "platform/sqltable.h"

namespace returntables {

const std::vector<Table> &All() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> t;
    // The transmittal mark is asked first, so an entry carrying both marks counts as Transmittal.
    for (const formtable::Entry &e : formtable::Every())
      t.push_back({e.code, e.transmittal ? Kind::Transmittal : e.tableOnly ? Kind::Legacy : Kind::Return});
    return t;
  }();
  return tables;
}

const QStringList &ReturnCodes() {
  static const QStringList codes = [] {
    QStringList c;
    for (const auto &t : All())
      if (t.kind == Kind::Return) c << t.code;
    return c;
  }();
  return codes;
}

bool IsReturnCode(const QString &code) { return ReturnCodes().contains(code); }

QString Quoted(const QString &code) { return sql::quoteIdentifier(code); }

}  // namespace returntables
