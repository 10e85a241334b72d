#include "totals/transmittalfollow.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"
#include "totals/w3cbuild.h"
#include "work/records.h"

namespace totals {

namespace {

// The payer's stored transmittal rows: the rows a change can leave counting
// returns that are gone. A payer without any (a roll-over's, a new one's)
// costs one statement each.
struct Stored {
  bool w3 = false;
  QStringList years;  // of his W-3c rows
  QStringList types;  // of his 1096 rows
};

Stored StoredOf(PayerId payer) {
  Stored out;
  try {
    sql::Database &c = db().Connection();
    out.w3 = c.scalar(QStringLiteral("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = ?"), {payer}).toLongLong() > 0;
    for (auto r = c.forwardQuery(QStringLiteral("SELECT DISTINCT COALESCE(YR_CORR, '') FROM W3C WHERE COMPFEDID = ?"),
                                 {payer});
         !r->eof(); r->moveNext())
      out.years << r->value(0).toString();
    QStringList marked;
    for (const QString &column : MOD1096::TypeColumns())
      marked << QStringLiteral("MAX(UPPER(COALESCE(%1, '')) = 'X')").arg(sql::quoteIdentifier(column));
    auto r = c.forwardQuery(QStringLiteral("SELECT %1 FROM [1096] WHERE COMPFEDID = ?").arg(marked.join(QStringLiteral(", "))),
                            {payer});
    for (qsizetype i = 0; !r->eof() && i < MOD1096::TypeColumns().size(); ++i)
      if (r->value(int(i)).toLongLong() == 1) out.types << MOD1096::TypeColumns().at(i);
  } catch (const sql::Error &) {
    // What cannot be read is not renewed; the next save of its returns is.
  }
  return out;
}

void Rebuild(PayerId payer) {
  const Stored stored = StoredOf(payer);
  if (stored.w3) (void)modW3::W2ScreenPaperW3(payer);
  if (!stored.years.isEmpty()) {
    DBBatch batch;
    for (const QString &year : stored.years) BuildW3C(batch, payer, year);
    batch.Commit();
  }
  for (const QString &type : stored.types) (void)MOD1096::Build1096(payer, type);
}

}  // namespace

void FollowEveryType() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  work::records().follow([](const work::Change &c) {
    if (c.kind != work::Change::Kind::Returns || c.payer <= 0 || c.transmittalBuilt || !c.formCode.isEmpty()) return;
    Rebuild(c.payer);
  });
}

}  // namespace totals
