#include "import/recipientrows.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "data/richconst.h"
#include "data/statements.h"
#include "import/importmodule.h"
#include "import/importsql.h"

namespace imports {

QStringList RecipientColumns(const ModuleDef &m) {
  QStringList staged;
  for (const StageColumn &c : m.columns) staged << c.name;
  QStringList out;
  const auto add = [&](const QString &c) {
    if (!c.isEmpty() && c.compare(m.tin, Qt::CaseInsensitive) != 0 && staged.contains(c, Qt::CaseInsensitive) &&
        !out.contains(c, Qt::CaseInsensitive))
      out << c;
  };
  for (const QString &c : {m.street1, m.street2, m.city, m.state, m.zip}) add(c);
  for (const auto &[person, from] : m.person)
    for (const char *part : {"PROVINCE", "POSTALCODE", "COUNTRYCODE"})
      if (person.compare(QLatin1String(part), Qt::CaseInsensitive) == 0) add(from);
  // In the order of the staged columns (the sheet's).
  const auto place = [&](const QString &c) {
    for (qsizetype i = 0; i < staged.size(); ++i)
      if (staged[i].compare(c, Qt::CaseInsensitive) == 0) return i;
    return staged.size();
  };
  std::stable_sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return place(a) < place(b); });
  return out;
}

bool OneRecipientOneAddress(DBBatch &batch, const ModuleDef &m, PayerId companyId, bool sheetRows,
                            std::map<qint64, QString> &notes) {
  const QStringList columns = RecipientColumns(m);
  if (m.tin.isEmpty() || columns.isEmpty()) return true;
  // Where recipients are told apart by name, a return finds its recipient
  // by TIN, first, last and second name (letter case aside, in any
  // alphabet): rows of one TIN and other such names are other recipients.
  QStringList key;
  if (m.post == Post::NameAware)
    for (const QString &c : {m.first, m.last, m.name2})
      if (!c.isEmpty()) key << c;
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!Step(batch, rows,
            QStringLiteral("SELECT rowid, %1, %2%3 FROM %4 WHERE COMPFEDID = ? ORDER BY rowid")
                .arg(m.tin, columns.join(u','), key.isEmpty() ? QString() : u',' + key.join(u','), m.staging),
            {companyId}))
    return false;
  struct First {
    qint64 rowid;
    QStringList values;
  };
  QHash<QString, First> firsts;
  const auto row = [](qint64 rowid, bool sheet) { return sheet ? rowid + 1 : rowid; };
  const QString noun = sheetRows ? QStringLiteral("row") : QStringLiteral("record");
  std::vector<std::pair<qint64, QStringList>> taking;  // later rows that take their first's values
  for (; !rows->eof(); rows->moveNext()) {
    const qint64 rowid = rows->value(0).toLongLong();
    const QString tin = rows->value(1).toString().trimmed();
    if (tin.isEmpty()) continue;
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) values << rows->value(2 + i).toString().trimmed();
    QString k = tin.toUpper();
    // The names as every join of a held recipient compares them, so that
    // rows the post files under one recipient bring one address, and rows
    // it files under two keep their own.
    for (int i = 0; i < key.size(); ++i) k += QChar(0) + richconst::NameKey(rows->value(2 + int(columns.size()) + i).toString());
    const auto it = firsts.constFind(k);
    if (it == firsts.cend()) {
      firsts.insert(k, {rowid, values});
      continue;
    }
    if (values == it->values) continue;
    QStringList differed;
    for (int i = 0; i < columns.size(); ++i)
      if (values[i].compare(it->values[i], Qt::CaseInsensitive) != 0)
        differed << QStringLiteral("%1 \"%2\" (%3 %4: \"%5\")")
                        .arg(columns[i], values[i].left(40), noun)
                        .arg(row(it->rowid, sheetRows))
                        .arg(it->values[i].left(40));
    taking.emplace_back(rowid, it->values);
    if (!differed.isEmpty())
      notes[rowid] = QStringLiteral("The recipient of %1 %2 is that of %1 %3, which gave other values: %4; the return "
                                    "takes those of %1 %3")
                         .arg(noun)
                         .arg(row(rowid, sheetRows))
                         .arg(row(it->rowid, sheetRows))
                         .arg(differed.join(QStringLiteral(", ")));
  }
  rows.reset();
  if (taking.empty()) return !batch.Failed();
  QStringList sets;
  for (const QString &c : columns) sets << c + QStringLiteral(" = ?");
  const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m.staging, sets.join(u','));
  for (const auto &[rowid, values] : taking) {
    sql::Params p;
    for (const QString &v : values) p << T(v);
    p << rowid;
    if (!batch.Run(update, QStringLiteral("One address per recipient"), p)) return false;
  }
  return !batch.Failed();
}

}  // namespace imports
