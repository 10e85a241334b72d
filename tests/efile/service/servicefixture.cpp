#include "servicefixture.h"

#include <QFile>

#include "data/appinfo.h"
#include "efile/service/requestlog.h"
#include "efile/servicesettings.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "platform/settings.h"
#include "testrows.h"

void ServiceTest::SetUp() {
  EfileTest::SetUp();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  efile::CreateEfileAccount();
  service_ = std::make_unique<EfileTestService>();
  ASSERT_TRUE(service_->start()) << service_->error().toStdString();
  setSetting("ServiceAddress", service_->baseAddress());
  setSetting("ServiceCertificate", service_->certificateFile());
  setSetting("SupportPhone", QStringLiteral("1-800-555-0199"));
  setSetting("ServiceTimeout", QStringLiteral("2"));
}

void ServiceTest::TearDown() {
  service_.reset();
  EfileTest::TearDown();
}

void ServiceTest::setSetting(const char *key, const QString &value) {
  platform::saveSetting(appinfo::kAppTitle, efile::ServiceSettingsSection(), QString::fromLatin1(key), value);
}

QString ServiceTest::requestLog() const {
  QFile f(efileservice::RequestLogPath());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ServiceTest::addW2Payer() {
  testrows::AddPayer(1, {{QStringLiteral("Name"), QStringLiteral("Acme Tools")},
                         {QStringLiteral("Address1"), QStringLiteral("12 Oak St")},
                         {QStringLiteral("City"), QStringLiteral("Dayton")},
                         {QStringLiteral("State"), QStringLiteral("OH")},
                         {QStringLiteral("Zip"), QStringLiteral("45402")},
                         {QStringLiteral("Comp_ID"), QStringLiteral("31-1234567")},
                         {QStringLiteral("Type"), QStringLiteral("941 (Regular)")}});
  testrows::AddTransmittal("W3", 1, "P", {{"E_NAME", "Acme Tools"}, {"E_FEDID", "31-1234567"}, {"941_CHKBX", "X"}});
  const struct {
    int persId;
    const char *ssn, *first, *last, *address, *wages, *withheld;
  } employees[] = {{1, "222-33-4444", "Mary", "O\"Brien", "5 Elm Rd", "1000.50", "100"},
                   {2, "333-44-5555", "Luc", "Roy", "1 Rue", "20", "0"}};
  for (const auto &e : employees) {
    const QString ssn = QString::fromLatin1(e.ssn), first = QString::fromLatin1(e.first),
                  last = QString::fromLatin1(e.last);
    testrows::AddPayee(1, e.persId,
                       {{QStringLiteral("SSN"), ssn},
                        {QStringLiteral("FNAME"), first},
                        {QStringLiteral("LNAME"), last},
                        {QStringLiteral("NAMELIST"), ssn + QStringLiteral("   ") + last + QStringLiteral(", ") + first},
                        {QStringLiteral("CITY"), QStringLiteral("Dayton")},
                        {QStringLiteral("STATE"), QStringLiteral("OH")},
                        {QStringLiteral("ZIP"), QStringLiteral("45402")},
                        {QStringLiteral("W2"), -1}});
    testrows::AddReturn(QStringLiteral("W2"), 1, e.persId, QStringLiteral("1"),
                        {{QStringLiteral("EE_SSN"), ssn},
                         {QStringLiteral("EE_FNAME"), first},
                         {QStringLiteral("EE_LNAME"), last},
                         {QStringLiteral("EE_ADDR1"), QString::fromLatin1(e.address)},
                         {QStringLiteral("E_NAME"), QStringLiteral("Acme Tools")},
                         {QStringLiteral("WAGES"), QString::fromLatin1(e.wages)},
                         {QStringLiteral("FEDTX_WH"), QString::fromLatin1(e.withheld)},
                         {QStringLiteral("EFILE"), QStringLiteral("N")}});
  }
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) VALUES "
                      "(1, 'Acme Tools', 'W2', '2014', 'OO', 'SSA')"));
}

void ServiceTest::addMiscPayer(int companyId, int returns) {
  const QString payer = QStringLiteral("Payer %1").arg(companyId);
  testrows::AddPayer(companyId, {{QStringLiteral("Name"), payer},
                                 {QStringLiteral("Address1"), QStringLiteral("9 Bay Rd")},
                                 {QStringLiteral("City"), QStringLiteral("Erie")},
                                 {QStringLiteral("State"), QStringLiteral("PA")},
                                 {QStringLiteral("Zip"), QStringLiteral("16501")},
                                 {QStringLiteral("Comp_ID"), QStringLiteral("31-7654321")}});
  for (int i = 1; i <= returns; ++i) {
    testrows::AddPayee(companyId, i,
                       {{QStringLiteral("SSN"), QStringLiteral("444-55-%1").arg(i, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("FNAME"), QStringLiteral("Pat")},
                        {QStringLiteral("LNAME"), QStringLiteral("Lee%1").arg(i)},
                        {QStringLiteral("NAMELIST"), QStringLiteral("Lee%1, Pat").arg(i)},
                        {QStringLiteral("CITY"), QStringLiteral("Erie")},
                        {QStringLiteral("STATE"), QStringLiteral("PA")},
                        {QStringLiteral("ZIP"), QStringLiteral("16501")},
                        {QStringLiteral("1099MISC"), -1}});
    testrows::AddReturn(QStringLiteral("1099MISC"), companyId, i, QStringLiteral("1"),
                        {{QStringLiteral("P_NAME"), payer},
                         {QStringLiteral("R_ADDR"), QStringLiteral("5 Elm St")},
                         {QStringLiteral("RENTS"), QStringLiteral("100.00")},
                         {QStringLiteral("FEDTX_WH"), QStringLiteral("10")},
                         {QStringLiteral("VOID"), QStringLiteral("")},
                         {QStringLiteral("EFILE"), QStringLiteral("N")}});
  }
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) VALUES "
                      "(?, ?, '1099MISC', '2014', 'OO', 'IRS')"),
       {companyId, QStringLiteral("Payer %1").arg(companyId)});
}
