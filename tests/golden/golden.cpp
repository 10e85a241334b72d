#include "golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "data/statements.h"
#include "filewriteguard.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "registeredforms.h"
#include "testrows.h"

namespace golden {

namespace {

const QString kFolder = QStringLiteral(VANTREL_GOLDEN_DIR);
// A build with types of its own (the scratch type's) keeps, in a folder of
// theirs, their own goldens and a second file of a product's golden that
// its types change beyond their empty switches (WithoutAddedSwitches); any
// other golden is read from kFolder.
#ifdef VANTREL_GOLDEN_OVERLAY
const QString kOverlay = QStringLiteral(VANTREL_GOLDEN_OVERLAY);
#else
const QString kOverlay;
#endif

QString BasePath(const QString &relative) { return kFolder + QLatin1Char('/') + relative; }

// An output of the build with types of its own, as the product makes it:
// without the lines of each added type's switch column at its empty value
// (PERSON's column named by the type's code, 0 for a recipient who has no
// such return), which every recipient row of a product's output holds. The
// switch at any other value stays, so an output that sets it differs.
QStringList WithoutAddedSwitches(const QStringList &lines) {
  QSet<QString> empty;
  for (const formtable::Entry *e : registeredforms::AddedEntries()) empty.insert(Labelled(e->code, QStringLiteral("0")));
  if (empty.isEmpty()) return lines;
  QStringList out;
  out.reserve(lines.size());
  for (const QString &line : lines)
    if (!empty.contains(line)) out << line;
  return out;
}
QString OverlayPath(const QString &relative) { return kOverlay + QLatin1Char('/') + relative; }

QStringList ReadLines(const QString &path, bool *found) {
  QFile f(path);
  *found = f.open(QIODevice::ReadOnly);
  if (!*found) return {};
  QString text = QString::fromUtf8(f.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

// A piece of a line around a column, so a long record line stays readable.
QString Around(const QString &line, int column) {
  const int from = std::max(0, column - 30);
  return (from > 0 ? QStringLiteral("...") : QString()) + line.mid(from, 70) +
         (from + 70 < line.size() ? QStringLiteral("...") : QString());
}

}  // namespace

bool Writing() { return qEnvironmentVariable("VANTREL_WRITE_GOLDEN") == QLatin1String("1"); }

QString Path(const QString &relative) {
  return !kOverlay.isEmpty() && QFileInfo::exists(OverlayPath(relative)) ? OverlayPath(relative) : BasePath(relative);
}

::testing::AssertionResult Matches(const QString &relative, const QStringList &lines, const QString &why) {
  QString path = Path(relative);
  // A golden with no second file is the product's, compared with the
  // output as the product makes it.
  const bool asProduct = !kOverlay.isEmpty() && path == BasePath(relative);
  if (Writing()) {
    if (!kOverlay.isEmpty()) {
      // The second file holds only what differs from the product's golden
      // but the added types' empty switches.
      bool found = false;
      const bool same = ReadLines(BasePath(relative), &found) == WithoutAddedSwitches(lines) && found;
      const filewriteguard::WritingKeptFiles keeping(kOverlay.toStdString());
      if (same) {
        QFile::remove(OverlayPath(relative));
        return ::testing::AssertionSuccess();
      }
      path = OverlayPath(relative);
    }
    const filewriteguard::WritingKeptFiles keeping((kOverlay.isEmpty() ? kFolder : kOverlay).toStdString());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return ::testing::AssertionSuccess();
  }
  bool found = false;
  const QStringList golden = ReadLines(path, &found);
  const QStringList made = asProduct ? WithoutAddedSwitches(lines) : lines;
  const std::string name = path.toStdString();
  std::string rewrite;
  if (!why.isEmpty()) rewrite.append("\n").append(why.toStdString());
  rewrite.append(
      "\nIf the change is meant, rewrite the golden files with VANTREL_WRITE_GOLDEN=1 and review them with git diff.");
  if (!found) return ::testing::AssertionFailure() << name << " is missing." << rewrite;
  for (int i = 0; i < std::max(golden.size(), made.size()); ++i) {
    if (i >= golden.size())
      return ::testing::AssertionFailure() << name << ": the output has more lines than the golden (" << made.size()
                                           << " against " << golden.size() << "); line " << i + 1 << " is new:\n  "
                                           << Around(made[i], 0).toStdString() << rewrite;
    if (i >= made.size())
      return ::testing::AssertionFailure() << name << ": the output has fewer lines than the golden (" << made.size()
                                           << " against " << golden.size() << "); line " << i + 1 << " is gone:\n  "
                                           << Around(golden[i], 0).toStdString() << rewrite;
    const QString &want = golden[i], &got = made[i];
    if (want == got) continue;
    int column = 0;
    while (column < want.size() && column < got.size() && want[column] == got[column]) ++column;
    return ::testing::AssertionFailure() << name << ": line " << i + 1 << ", column " << column + 1 << " differs\n"
                                         << "  golden: " << Around(want, column).toStdString() << "\n"
                                         << "  output: " << Around(got, column).toStdString() << rewrite;
  }
  return ::testing::AssertionSuccess();
}

QStringList Unmade(const QString &folder, const QStringList &made) {
  QStringList out;
  // With a second folder, a writing run removes only its files; a product
  // golden its build no longer makes is listed.
  for (const QString &root : kOverlay.isEmpty() ? QStringList{kFolder} : QStringList{kFolder, kOverlay}) {
    const QDir dir(root + QLatin1Char('/') + folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
      if (made.contains(name) || out.contains(name)) continue;
      if (Writing() && (kOverlay.isEmpty() || root == kOverlay)) {
        const filewriteguard::WritingKeptFiles keeping(root.toStdString());
        QFile::remove(dir.filePath(name));
      } else {
        out << name;
      }
    }
  }
  return out;
}

QString AmountFor(const QString &column, int n) {
  // FNV-1a of the name in capitals: the same value on every machine and run.
  quint32 h = 2166136261u;
  for (const char c : column.toUpper().toLatin1()) {
    h ^= quint8(c);
    h *= 16777619u;
  }
  const qint64 cents = qint64(h % 9000000u) + 1000000 + qint64(n) * 10000000;
  return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

void PutReturn(const QString &table, const QMap<QString, QVariant> &given, int n) {
  static const QStringList kept{"COMPFEDID", "PERSID", "ID_CLIENT", "FINISHED", "VOID", "CORRECTED",
                                "EFILE",     "YEAR",   "PRINTED",   "FILING"};
  QMap<QString, QVariant> row;
  for (auto it = given.cbegin(); it != given.cend(); ++it) row.insert(it.key().toUpper(), it.value());
  testrows::Columns values;
  QSet<QString> amounts;
  for (const sql::ColumnDef &c : db().GetDBHandle()->columns(table)) {
    const QString key = c.name.toUpper();
    QVariant v;
    if (row.contains(key))
      v = row.take(key);
    else if (!kept.contains(key)) {
      v = AmountFor(c.name, n);
      // Two columns of one name's worth would hide a swap.
      EXPECT_FALSE(amounts.contains(v.toString())) << table.toStdString() << "." << c.name.toStdString();
      amounts.insert(v.toString());
    } else
      continue;
    values.insert(c.name, v);
  }
  // A column the table lacks is a fault of the fixture.
  EXPECT_TRUE(row.isEmpty()) << table.toStdString() << " has no column " << row.firstKey().toStdString();
  testrows::Insert(table, values);
}

QStringList Rows(const QString &title, const QString &select, const sql::Params &params) {
  QStringList out;
  auto c = db().GetDBHandle()->query(sql::Hold::Compared, select, params);
  QStringList rows;
  int n = 0;
  for (; !c->eof(); c->moveNext()) {
    rows << QStringLiteral("-- row %1").arg(++n);
    for (int i = 0; i < c->fieldCount(); ++i) {
      const QVariant v = c->value(i);
      rows << Labelled(c->fieldName(i), v.isNull() ? QStringLiteral("<null>") : OneLine(v.toString()));
    }
  }
  out << QStringLiteral("# %1 (rows: %2)").arg(title).arg(n) << rows;
  return out;
}

QString Labelled(const QString &label, const QString &value) {
  return value.isEmpty() ? label + QLatin1Char(':') : label + QStringLiteral(": ") + value;
}

QString OneLine(const QString &text) {
  QString out = text;
  out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  return out;
}

}  // namespace golden
