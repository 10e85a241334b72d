#include "payers/returntables.h"

#include "platform/sqltable.h"

namespace returntables {

const std::vector<Table> &All() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> t;
    const auto add = [&t](const char *code, Kind kind) { t.push_back({QString::fromLatin1(code), kind}); };
    add("W2", Kind::Return);
    add("W2C", Kind::Return);
    add("W2G", Kind::Return);
    add("W3", Kind::Transmittal);
    add("W3C", Kind::Transmittal);
    for (const char *c : {"1099A", "1099B", "1099C", "1099CAP", "1099DIV", "1099G"}) add(c, Kind::Return);
    add("1099H", Kind::Legacy);
    for (const char *c : {"1099INT", "1099LTC", "1099MISC", "1099MSA", "1099OID", "1099PATR", "1099Q", "1099R", "1099S"})
      add(c, Kind::Return);
    add("1096", Kind::Transmittal);
    for (const char *c : {"1098", "1098E", "1098T", "3921", "3922", "5498", "5498ESA", "5498MSA"}) add(c, Kind::Return);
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
