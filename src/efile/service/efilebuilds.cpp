#include "efile/service/efilebuilds.h"

#include <QMap>

#include "data/statements.h"
#include "efile/irs/firebuild.h"
#include "efile/irs/fireforms.h"
#include "efile/ssa/efw2build.h"
#include "platform/sqlcursor.h"

namespace efileservice {

namespace {

// The SSA wage file; the W-2s it carries are its staged wage records.
BuiltFile buildW2(const BuildRequest &r, QIODevice &text) {
  efw2::Request request;
  request.payers = r.payers;
  for (const ReturnKey &k : r.returns) request.returns.append({k.persId, k.idClient});
  return efw2::BuildEfw2(request, text);
}

// The IRS file of one form; the returns it carries are those it staged.
BuiltFile buildIrs(const BuildRequest &r, QIODevice &text) {
  irs::Request request{r.form, r.payers, {}};
  for (const ReturnKey &k : r.returns) request.returns.append({k.persId, k.idClient});
  return irs::BuildFire(request, text);
}

QMap<QString, BuildFunction> &registry() {
  static QMap<QString, BuildFunction> builds = [] {
    QMap<QString, BuildFunction> b{{QStringLiteral("W2"), buildW2}};
    for (const irs::FireForm &form : irs::FireForms()) b[form.code.toUpper()] = buildIrs;
    return b;
  }();
  return builds;
}

}  // namespace

ReplacedBuild::ReplacedBuild(const QString &formCode, BuildFunction build)
    : code_(formCode.toUpper()), before_(registry().value(code_)) {
  registry()[code_] = std::move(build);
}

ReplacedBuild::~ReplacedBuild() {
  if (before_) {
    registry()[code_] = std::move(before_);
  } else {
    registry().remove(code_);
  }
}

BuildFunction FindBuild(const QString &formCode) { return registry().value(formCode.toUpper()); }

}  // namespace efileservice
