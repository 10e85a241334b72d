#include "efile/defaultrows.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "data/savefailure.h"
#include "data/richconst_text.h"
#include "efile/requiredcontent.h"
#include "efile/servicesettings.h"

namespace efile {

namespace {

QString filled(const Field &f, const QString &value, int width) {
  if (f.fill == Fill::Count || f.fill == Fill::Amount) return richconst::PadLeftZeros(value, width);
  if (f.fill == Fill::Blank) return QString(width, QLatin1Char(' '));
  return richconst::PadRightSpaces(value, width);
}

QString labelOf(ServiceValue value) {
  if (value == ServiceValue::Zip5) value = ServiceValue::Zip9;
  for (const auto &s : ServiceSettings())
    if (s.value == value) return QString::fromLatin1(s.label);
  return {};
}

result::Result resetRow(const QString &table, const QMap<QString, QString> &overrides) {
  const RecordPair *pair = FindPair(table);
  if (!pair)
    return {result::Status::Failed,
            QStringLiteral("The e-file tables could not be set up: the program knows no record table %1.").arg(table),
            {},
            false};
  QMap<QString, QString> values = DefaultRowValues(*pair);
  for (auto it = overrides.begin(); it != overrides.end(); ++it) values[it.key()] = it.value();
  // A setting its field cannot hold is refused, by its shape where it has
  // one (a state), and the refusal says where to set it; a setting that fits
  // but is not of its shape is refused by the builds that write it.
  const auto where = [](ServiceValue s) { return QStringLiteral(" Set %1.").arg(WhereToSet(s)); };
  for (const auto &f : pair->fields) {
    if (!f.inWork() || f.isKey() || values.value(f.name).size() <= f.workWidth) continue;
    if (f.workSetting != ServiceValue::None)
      if (const QString fault = ServiceSettingFault(f.workSetting, ServiceSettingValue(f.workSetting)); !fault.isEmpty())
        return result::Result::Refusal(QStringLiteral("The e-file service's %1 %2.").arg(labelOf(f.workSetting), fault) +
                                       where(f.workSetting));
    const QString what = f.workSetting != ServiceValue::None
                             ? QStringLiteral("The e-file service's %1").arg(labelOf(f.workSetting))
                             : QStringLiteral("The value of %1").arg(f.name);
    return result::Result::Refusal(what + QStringLiteral(" is longer than the %1 characters of the %2 record.")
                                              .arg(f.workWidth)
                                              .arg(pair->work.mid(4)) +
                                   (f.workSetting != ServiceValue::None ? where(f.workSetting) : QString()));
  }
  QStringList columns, marks;
  sql::Params params;
  for (const auto &f : pair->fields) {
    if (!f.inWork() || f.isKey()) continue;
    columns << f.name;
    marks << QStringLiteral("?");
    params << values.value(f.name);
  }
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM %1").arg(table), QStringLiteral("Reset %1 rec").arg(pair->work.mid(4)));
  batch.Run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            QStringLiteral("New %1 rec").arg(pair->work.mid(4)), params);
  if (batch.Commit()) return result::Result::Done();
  // The opening that needs the row says why it could not be made, with the
  // file's fault where one stopped the write.
  const QString cause = WriteFaultCause();
  const QString failed = QStringLiteral("The e-file tables could not be set up: the %1 record could not be written")
                             .arg(pair->work.mid(4));
  return {result::Status::Failed,
          cause.isEmpty() ? failed + QStringLiteral(". Nothing was changed; please try again.")
                          : failed + QStringLiteral(": ") + cause + QStringLiteral(". Nothing was changed."),
          {},
          false};
}

}  // namespace

QMap<QString, QString> DefaultRowValues(const RecordPair &pair) {
  QMap<QString, QString> out;
  for (const auto &f : pair.fields) {
    if (!f.inWork() || f.isKey()) continue;
    const QString value = f.workSetting == ServiceValue::None ? f.workDefault : ServiceDefault(f.workSetting);
    out.insert(f.name, f.inRecord() ? filled(f, value, f.twinWidth) : value);
  }
  return out;
}

result::Result ResetSSASubmitterRecord() { return resetRow(QStringLiteral("SSA_RA"), {}); }

result::Result ResetIRSTransmitterRecord() {
  // The T record is record 1 of its file; the payee count is a placeholder
  // that the file's writer replaces with the real count.
  const QString one = QStringLiteral("00000001");
  return resetRow(QStringLiteral("IRS_T"), {{QStringLiteral("Payee_Count"), one}, {QStringLiteral("Rec_Sequence_Num"), one}});
}

}  // namespace efile
