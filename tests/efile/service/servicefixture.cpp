#include "servicefixture.h"

#include <QFile>

#include "data/appinfo.h"
#include "efile/service/requestlog.h"
#include "efile/servicesettings.h"
#include "efile/tablecreators.h"
#include "efile/tablesetup.h"
#include "platform/settings.h"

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
  exec(QStringLiteral("INSERT INTO COMPANY (CompanyID, Name, Address1, City, State, Zip, Comp_ID) VALUES "
                      "(1, 'Acme Tools', '12 Oak St', 'Dayton', 'OH', '45402', '31-1234567')"));
  exec(QStringLiteral("INSERT INTO W3 (COMPFEDID, FILING, E_NAME, E_FEDID, [941_CHKBX]) VALUES "
                      "(1, 'P', 'Acme Tools', '31-1234567', 'X')"));
  exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAMELIST, W2) VALUES "
                      "(1, 1, '222-33-4444', 'Mary', 'O\"Brien', '222-33-4444   O\"Brien, Mary', -1), "
                      "(1, 2, '333-44-5555', 'Luc', 'Roy', '333-44-5555   Roy, Luc', -1)"));
  exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, E_NAME, WAGES, "
                      "FEDTX_WH, YEAR, EFILE) VALUES "
                      "(1, 1, '1', '222-33-4444', 'Mary', 'O\"Brien', '5 Elm Rd', 'Acme Tools', '1000.50', '100', 'X', 'N'), "
                      "(1, 2, '1', '333-44-5555', 'Luc', 'Roy', '1 Rue', 'Acme Tools', '20', '0', 'X', 'N')"));
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) VALUES "
                      "(1, 'Acme Tools', 'W2', '2014', 'OO', 'SSA')"));
}

void ServiceTest::addMiscPayer(int companyId, int returns) {
  exec(QStringLiteral("INSERT INTO COMPANY (CompanyID, Name, Comp_ID) VALUES (?, ?, '31-7654321')"),
       {companyId, QStringLiteral("Payer %1").arg(companyId)});
  for (int i = 1; i <= returns; ++i) {
    exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAMELIST, [1099MISC]) VALUES "
                        "(?, ?, ?, 'Pat', ?, ?, -1)"),
         {companyId, i, QStringLiteral("444-55-%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Lee%1").arg(i),
          QStringLiteral("Lee%1, Pat").arg(i)});
    exec(QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, RENTS, FEDTX_WH, FINISHED, VOID, "
                        "EFILE) VALUES (?, ?, '1', ?, '100.00', '10', -1, '', 'N')"),
         {companyId, i, QStringLiteral("Payer %1").arg(companyId)});
  }
  exec(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) VALUES "
                      "(?, ?, '1099MISC', '2014', 'OO', 'IRS')"),
       {companyId, QStringLiteral("Payer %1").arg(companyId)});
}
