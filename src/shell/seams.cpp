#include "shell/seams.h"

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "dialogs/frmrollovermsg.h"
#include "platform/prompt.h"
#include "platform/sqltable.h"
#include "shell/menucommands.h"
#include "shell/windowseams.h"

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
  static const bool installed = (InstallWindows(s), true);
  (void)installed;
  return s;
}

void RunMenuCommand(const QString &name) {
  const auto it = seams().MenuCommands.find(name);
  if (it != seams().MenuCommands.end()) {
    if (it->second) it->second();
    return;
  }
  const auto fallback = DefaultMenuCommands().find(name);
  if (fallback != DefaultMenuCommands().end()) fallback->second();
}

void ShowNotYetAvailable(const QString &what) {
  prompt::msgBox(what + QStringLiteral(" is not yet available in this version of ") + appinfo::kAppTitle +
                     QStringLiteral("."),
                 prompt::OKOnly | prompt::Information, appinfo::kAppTitle);
}

std::function<void()> NotYetAvailable(const QString &what) {
  return [what] { ShowNotYetAvailable(what); };
}

}  // namespace shell
