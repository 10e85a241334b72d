#include "efilefixture.h"

#include "data/statements.h"
#include "efile/servicesettings.h"
#include "platform/sqlcursor.h"

void EfileTest::SetUp() {
  ProgramFolderTest::SetUp();
  openDatabase();
  useSampleService();
}

void EfileTest::useSampleService() {
  using efile::ServiceValue;
  efile::SetServiceSetting(ServiceValue::EIN, QStringLiteral("012345678"));
  efile::SetServiceSetting(ServiceValue::PIN, QStringLiteral("12345678"));
  efile::SetServiceSetting(ServiceValue::TCC, QStringLiteral("5AB12"));
  efile::SetServiceSetting(ServiceValue::Name, QStringLiteral("Sample Filing Service"));
  efile::SetServiceSetting(ServiceValue::Street, QStringLiteral("100 Main St"));
  efile::SetServiceSetting(ServiceValue::City, QStringLiteral("Springfield"));
  efile::SetServiceSetting(ServiceValue::State, QStringLiteral("IL"));
  efile::SetServiceSetting(ServiceValue::Zip9, QStringLiteral("62701-1234"));
  efile::SetServiceSetting(ServiceValue::Contact, QStringLiteral("Pat Doe"));
  efile::SetServiceSetting(ServiceValue::Phone, QStringLiteral("2175550100"));
  efile::SetServiceSetting(ServiceValue::Email, QStringLiteral("efile@example.com"));
}

void EfileTest::exec(const QString &sql, const QVariantList &params) { db().Connection().exec(sql, params); }

QVariant EfileTest::scalar(const QString &sql, const QVariantList &params) {
  return db().Connection().scalar(sql, params);
}

int EfileTest::count(const QString &table) {
  return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QStringList EfileTest::column(const QString &sql, const QVariantList &params) {
  QStringList out;
  auto c = db().Connection().query(sql, params);
  for (; !c->eof(); c->moveNext()) out << c->value(0).toString();
  return out;
}

bool EfileTest::hasTable(const QString &table) { return db().TableExists(table); }

QStringList EfileTest::sharedLength(const QStringList &columns, int length) {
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
