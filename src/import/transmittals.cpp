#include "import/transmittals.h"

#include <QMap>

#include <algorithm>
#include <vector>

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
  // The payer's rows are read once, as their distinct pairs of state lines;
  // only those few are trimmed and put in capitals.
  struct Line {
    QString state, id;
    QByteArray order;  // the number as the database orders it
  };
  std::vector<Line> lines[2];
  Recordset rows;
  if (!Read(batch, rows,
            QStringLiteral("SELECT UPPER(TRIM(s1)), UPPER(TRIM(i1)), UPPER(TRIM(s2)), UPPER(TRIM(i2)) FROM (SELECT "
                           "DISTINCT STATE_1 s1, STATE_ID1 i1, STATE_2 s2, STATE_ID2 i2 FROM y14W2 WHERE COMPFEDID = ?)"),
            {payer.companyId}))
    return false;
  for (; !rows->eof(); rows->moveNext())
    for (int k = 0; k < 2; ++k) {
      const QString state = rows->value(2 * k).toString();
      if (state.isEmpty()) continue;
      const QString id = rows->value(2 * k + 1).toString();
      lines[k].push_back({state, id, id.toUtf8()});
    }
  db().CloseSnap(rows);
  // A state's number is the last of its numbers in order, a later line's
  // before an earlier's; a state without one is recorded without.
  QMap<QString, QString> numbers;
  for (auto &line : lines) {
    std::stable_sort(line.begin(), line.end(), [](const Line &a, const Line &b) { return a.order < b.order; });
    for (const Line &l : line)
      if (!numbers.contains(l.state) || !l.id.isEmpty()) numbers[l.state] = l.id.isEmpty() ? numbers.value(l.state) : l.id;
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
      if (!modW3::W2ScreenPaperAndEfileW3(payer.companyId)) {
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
