#include "efile/service/efilebuilds.h"

#include <QMap>

#include "data/dbobj.h"
#include "efile/ssa/efw2build.h"
#include "platform/sqlcursor.h"

namespace efileservice {

namespace {

// The SSA wage file; the W-2s it carries are its staged wage records.
BuiltFile buildW2(const BuildRequest &r) {
  efw2::Request request;
  request.payers = r.payers;
  for (const ReturnKey &k : r.returns) request.returns.append({k.persId, k.idClient});
  const efw2::Build b = efw2::BuildEfw2(request);
  BuiltFile out;
  out.status = b.status;
  out.text = b.text;
  out.payersBuilt = b.payersBuilt;
  out.notices = b.notices;
  out.problems = b.problems;
  if (!b.status.ok()) return out;
  try {
    auto c = db().Connection().query(QStringLiteral("SELECT CompanyID, PersID, ID_CLIENT FROM Efile_SSA_RW ORDER BY rowid"));
    for (; !c->eof(); c->moveNext())
      out.returns.append({c->value(0).toLongLong(), c->value(1).toLongLong(), c->value(2).toString()});
  } catch (const sql::Error &) {
    out.status = result::Result::Failure();
  }
  return out;
}

QMap<QString, BuildFunction> &registry() {
  static QMap<QString, BuildFunction> builds{{QStringLiteral("W2"), buildW2}};
  return builds;
}

}  // namespace

void RegisterBuild(const QString &formCode, BuildFunction build) { registry()[formCode.toUpper()] = std::move(build); }

BuildFunction FindBuild(const QString &formCode) { return registry().value(formCode.toUpper()); }

}  // namespace efileservice
