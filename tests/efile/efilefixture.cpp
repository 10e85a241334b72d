/*
 * Gives e-file tests an open database with sample service settings, and short helpers to run
 * statements and read results. Writes and reads go through the shared connection under a guard
 * that states their purpose, so tests can arrange and inspect guarded facts directly.
 */
#include "efilefixture.h"

#include "data/statements.h"
#include "sampleservice.h"
#include "platform/sqlcursor.h"
#include "work/factguard.h"
#include "writecheck.h"

void EfileTest::SetUp() {
  ProgramFolderTest::SetUp();
  openDatabase();
  useSampleService();
}

void EfileTest::useSampleService() { UseSampleEfileService(); }

void EfileTest::exec(const QString &sql, const QVariantList &params) {
  // The test's own statements arrange its file, the payer's and the
  // recipients' facts among them.
  const work::FactWriter writer(work::Scope::Arranging);
  db().Connection().exec(sql, params);
}

// The test's own reads see what a road left, the e-file mark among it.
QVariant EfileTest::scalar(const QString &sql, const QVariantList &params) {
  return writecheck::Checked([&] { return db().Connection().scalar(sql, params); });
}

int EfileTest::count(const QString &table) {
  return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QStringList EfileTest::column(const QString &sql, const QVariantList &params) {
  QStringList out;
  // Stays in scope until the last row is read, so it covers the whole walk of the cursor.
  const work::FactWriter checking(work::Scope::TestReads);
  auto c = db().Connection().query(sql::Hold::Compared, sql, params);
  for (; !c->eof(); c->moveNext()) out << c->value(0).toString();
  return out;
}

bool EfileTest::hasTable(const QString &table) { return db().TableExists(table); }

QStringList EfileTest::sharedLength(const QStringList &columns, int length) {
  // The blanks between columns count towards the length, and the last column takes the remainder.
  // Two columns and length 10 give (10 - 2 + 1) / 2 = 4, then 10 - 5 = 5, so 4 + 1 + 5 = 10. The
  // column list must not be empty, as its size is the divisor.
  const int each = (length - int(columns.size()) + 1) / int(columns.size());
  QStringList sets;
  int left = length;
  for (int i = 0; i < columns.size(); ++i) {
    const int n = i + 1 == columns.size() ? left : each;
    left -= n + 1;
    sets << QStringLiteral("%1 = '%2'").arg(columns[i], QString(n, QLatin1Char('a')));
  }
  return sets;
}
