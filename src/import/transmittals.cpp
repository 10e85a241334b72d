#include "import/transmittals.h"

#include <QMap>

#include "data/statements.h"
#include "data/richconst.h"
#include "import/importsql.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"

namespace imports {

bool ClearTransmittal(DBBatch &batch, const ImportType &type, PayerId companyId, const QStringList &years) {
  const QString label = QStringLiteral("Delete Payer's tax info");
  switch (type.transmittal) {
    case Transmittal::W3:
      return batch.Run(QStringLiteral("DELETE FROM W3 WHERE COMPFEDID = ?"), label, {companyId});
    case Transmittal::Form1096:
      return batch.Run(QStringLiteral("DELETE FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X'").arg(Quoted(type.code)),
                       label, {companyId});
    case Transmittal::W3C:
      for (const QString &year : years)
        batch.Run(QStringLiteral("DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?"), QStringLiteral("Reset Tax Files"),
                  {companyId, T(year)});
      return !batch.Failed();
    case Transmittal::None: return true;
  }
  return true;
}

bool RecordStateIDs(DBBatch &batch, const ImportPayer &payer) {
  // A state on both lines ends with a number of the second line.
  QMap<QString, QString> numbers;
  for (const char *line : {"1", "2"}) {
    Recordset rows;
    if (!Read(batch, rows,
              QStringLiteral("SELECT DISTINCT UPPER(TRIM(STATE_%1)), UPPER(TRIM(STATE_ID%1)) FROM y14W2 WHERE "
                             "COMPFEDID = ? AND TRIM(STATE_%1) <> '' ORDER BY 2")
                  .arg(QLatin1String(line)),
              {payer.companyId}))
      return false;
    for (; !rows->eof(); rows->moveNext()) {
      const QString state = rows->value(0).toString();
      const QString id = rows->value(1).toString();
      if (!numbers.contains(state) || !id.isEmpty()) numbers[state] = id.isEmpty() ? numbers.value(state) : id;
    }
    db().CloseSnap(rows);
  }
  const QString name = richconst::EscapeQuotes(payer.name1).trimmed();
  for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
    const auto has = Number(batch, QStringLiteral("SELECT COUNT(*) FROM StateID WHERE CompanyID = ? AND State = ?"),
                            {payer.companyId, it.key()});
    if (!has) return false;
    if (*has == 0)
      batch.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, ?, ?, ?, ?)"),
                QStringLiteral("Recording State ID"), {T(payer.tin), T(name), it.key(), T(it.value()), payer.companyId});
    else if (!it.value().isEmpty())
      batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
                QStringLiteral("Recording State ID"), {T(it.value()), payer.companyId, it.key()});
  }
  return !batch.Failed();
}

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years);

bool RebuildTransmittal(DBBatch &batch, const ImportType &type, const ImportPayer &payer, const QStringList &years) {
  if (batch.Failed()) return false;
  switch (type.transmittal) {
    case Transmittal::W3:
      if (modW3::W2ScreenPaperW3(payer.companyId) == modW3::Stored::Failed ||
          modW3::CalculateEfileW3(payer.companyId) == modW3::Stored::Failed) {
        batch.Fail();
        return false;
      }
      return RecordStateIDs(batch, payer);
    case Transmittal::Form1096:
      if (MOD1096::Build1096(payer.companyId, type.code) == MOD1096::Stored::Failed) {
        batch.Fail();
        return false;
      }
      return true;
    case Transmittal::W3C: return RebuildW3C(batch, payer, years);
    case Transmittal::None: return true;
  }
  return true;
}

}  // namespace imports
