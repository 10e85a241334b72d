#include "shell/seams.h"

#include "data/dbobj.h"
#include "dialogs/frmrollovermsg.h"
#include "platform/sqltable.h"

namespace shell {

namespace {

// The user's e-file account table, with the text columns the account
// wizard reads and writes.
void createEfileAccount() {
  sql::TableDef td{QStringLiteral("EfileAccount"), {}, {}};
  for (const char *name : {"Efile_FIRSTNAME", "Efile_LASTNAME", "Efile_COMPANY", "Efile_ADDRESS1", "Efile_ADDRESS2",
                           "Efile_CITY", "Efile_STATE", "Efile_ZIP", "Efile_PHONE", "Efile_PHONE_EXT", "Efile_FAX",
                           "Efile_EMAIL", "Efile_PASSWORD", "UserID", "PartnerWebAddress", "AccountCreated"})
    td.columns << sql::ColumnDef{QString::fromLatin1(name), sql::ColumnType::Text, 255, {}, false, true};
  if (sql::Database *h = db().GetDBHandle()) h->createTable(td);
}

}  // namespace

Seams &seams() {
  static Seams s{
      [] {},
      [] { Globals::ShowTutorialIfWanted(); },
      [] {},
      [] { createEfileAccount(); },
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      {},
  };
  return s;
}

void RunMenuCommand(const QString &name) {
  const auto it = seams().MenuCommands.find(name);
  if (it != seams().MenuCommands.end() && it->second) it->second();
}

}  // namespace shell
