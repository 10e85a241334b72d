// Every write of a payer, a payee or a return is announced: each data
// module's writer runs under a unit of work while the engine reports every
// row it changes, and a table of payers, payees or returns changed with no
// announcement that names that kind of record (for the payer written)
// fails the writer's case.
#include <sqlite3.h>

#include <QSet>
#include <cctype>
#include <functional>
#include <optional>

#include "../forms/formdata/formdatafixture.h"
#include "data/dbbatch.h"
#include "efile/service/efilemarks.h"
#include "forms/formdata/returnsave.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "import/cleanup.h"
#include "import/importtypes.h"
#include "payees/accountnumbers.h"
#include "payees/payeerecord.h"
#include "payers/payerdeletion.h"
#include "payers/stateids.h"
#include "print/printbuild.h"
#include "print/printforms.h"
#include "testpayers.h"
#include "testrows.h"
#include "totals/mod1096.h"
#include "totals/modw3c.h"
#include "totals/w3employees.h"
#include "totals/w3save.h"
#include "work/records.h"
#include "worksession/cleanup.h"

namespace {

const formtable::Entry &Misc() { return *formtable::DataEntry(QStringLiteral("1099MISC")); }

// The tables a write is announced for: the payers', the payees' and each
// return type's, lower case as the engine names them.
enum class Held { Payer, Payee, Returns, Other };
Held HeldIn(const QString &table) {
  const QString t = table.toLower();
  if (t == QLatin1String("company")) return Held::Payer;
  if (t == QLatin1String("person")) return Held::Payee;
  for (const formtable::Entry &type : formtable::Every())
    if (!type.transmittal && type.code.toLower() == t) return Held::Returns;
  return Held::Other;
}

struct Changed {
  bool collecting = false;
  QSet<QString> tables;
};

void RowChanged(void *self, int, const char *, const char *table, sqlite3_int64) {
  auto *changed = static_cast<Changed *>(self);
  if (changed->collecting) changed->tables.insert(QString::fromUtf8(table));
}

struct Writer {
  const char *name;
  std::function<void()> before;       // the rows it needs, made unannounced
  std::function<bool(DBBatch &)> run;  // the write, joining the unit
};

class AnnouncementsTest : public FormDataTest, public ::testing::WithParamInterface<Writer> {
 protected:
  void SetUp() override {
    FormDataTest::SetUp();
    AddOtherPayerTables();
    AddPerson(1, 1, QStringLiteral("123-45-6789"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    AddRowsEverywhere(1, 1);
  }
  void TearDown() override {
    sqlite3_update_hook(Db().handle(), nullptr, nullptr);
    FormDataTest::TearDown();
  }
};

TEST_P(AnnouncementsTest, AWriteOfARecordIsAnnounced) {
  const Writer &writer = GetParam();
  if (writer.before) writer.before();

  Changed changed;
  sqlite3_update_hook(Db().handle(), &RowChanged, &changed);
  QSet<Held> announced;
  QList<QMetaObject::Connection> heard{
      QObject::connect(&work::records(), &work::Records::payerChanged, [&](PayerId) { announced << Held::Payer; }),
      QObject::connect(&work::records(), &work::Records::payeeChanged,
                       [&](PayerId, qint64) { announced << Held::Payee; }),
      QObject::connect(&work::records(), &work::Records::returnsChanged,
                       [&](PayerId, const QString &) { announced << Held::Returns; })};
  {
    DBBatch unit;
    changed.collecting = true;
    ASSERT_TRUE(writer.run(unit)) << writer.name;
    changed.collecting = false;
    ASSERT_TRUE(unit.Commit()) << writer.name;
  }
  for (const auto &c : heard) QObject::disconnect(c);

  bool wroteRecord = false;
  for (const QString &table : changed.tables) {
    const Held held = HeldIn(table);
    if (held == Held::Other) continue;
    wroteRecord = true;
    // A payer's fields are copied into his returns and a payee's switches
    // are his returns': a payer's announcement covers the one, a return's
    // the other.
    const bool told = announced.contains(held) || (held == Held::Returns && announced.contains(Held::Payer)) ||
                      (held == Held::Payee && announced.contains(Held::Returns));
    EXPECT_TRUE(told) << writer.name << " wrote " << table.toStdString() << " and announced nothing of it";
  }
  EXPECT_TRUE(wroteRecord) << writer.name << ": the case wrote no payer, payee or return, so it shows nothing";
}

// The fixture's sample values, for the cases below.
struct Samples : FormDataTest {
  using FormDataTest::Sample;
  using FormDataTest::SamplePayer;
};

// A 1099-MISC of payee 1 saved as a further return of his (before a case
// that changes it).
formdata::ReturnValues &Saved() {
  static formdata::ReturnValues v;
  return v;
}
void SaveMisc() {
  formdata::ReturnValues v;
  static_cast<formdata::ScreenValues &>(v) = Samples::Sample(1, 1);
  v.SSN = QStringLiteral("123-45-6789");
  v.HeldTin = v.SSN;
  v.box[QStringLiteral("RENTS")] = QStringLiteral("1,250.00");
  ASSERT_TRUE(formdata::InsertReturn(Misc(), v).ok());
  ASSERT_TRUE(formdata::UpdateReturn(Misc(), v).ok());
  Saved() = v;
}

void Exec(const QString &text) {
  DBBatch batch;
  batch.Run(text, QStringLiteral("test"));
  ASSERT_TRUE(batch.Commit()) << text.toStdString();
}

const Writer kWriters[] = {
    {"payers::DeletePayer", nullptr, [](DBBatch &) { return payers::DeletePayer(1).ok(); }},
    {"payers::SaveStateID",
     [] { Exec(QStringLiteral("UPDATE [1099MISC] SET P_STATE1 = 'DE' WHERE COMPFEDID = 1")); },
     [](DBBatch &) {
       return payers::SaveStateID(1, QStringLiteral("12-3456781"), QStringLiteral("Payer 1"), QStringLiteral("DE"),
                                  QStringLiteral("77-1"))
           .ok();
     }},
    {"payers::DeleteStateID",
     [] {
       const formtable::StateLine &line = formtable::Find(QStringLiteral("W2"))->stateLines.front();
       Exec(QStringLiteral("UPDATE W2 SET %1 = 'IL', %2 = '1' WHERE COMPFEDID = 1").arg(line.state, line.id));
     },
     [](DBBatch &) { return payers::DeleteStateID(1, QStringLiteral("IL"), QStringLiteral("1")).ok(); }},
    {"payees::DeletePayee", nullptr, [](DBBatch &) { return payees::DeletePayee(1, 1).ok(); }},
    {"payees::FillNullNames", [] { Exec(QStringLiteral("UPDATE PERSON SET FNAME = NULL WHERE CompanyID = 1")); },
     [](DBBatch &) { return payees::FillNullNames(1); }},
    {"payees::ClearAddressWithoutStreet",
     [] { Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '', CITY = 'Dover' WHERE CompanyID = 1")); },
     [](DBBatch &) { return payees::ClearAddressWithoutStreet(1); }},
    {"payees::RemovePayeesWithoutTin",
     [] { testrows::AddNamedPayee(1, 2, QString(), QStringLiteral("Half"), QStringLiteral("Made")); },
     [](DBBatch &) { return payees::RemovePayeesWithoutTin(); }},
    {"payees::CheckTINformat", [] { Exec(QStringLiteral("UPDATE PERSON SET CHKSSN = 0 WHERE CompanyID = 1")); },
     [](DBBatch &) { return payees::CheckTINformat(1); }},
    {"payees::SaveAccountNumber", nullptr,
     [](DBBatch &) {
       return payees::SaveAccountNumber(1, 1, QStringLiteral("1099MISC"), QStringLiteral("1"), QStringLiteral("A-2")).ok();
     }},
    {"formdata::UpdateReturn", SaveMisc,
     [](DBBatch &) {
       Saved().box[QStringLiteral("RENTS")] = QStringLiteral("2,500.00");
       return formdata::UpdateReturn(Misc(), Saved()).ok();
     }},
    {"formdata::MarkVoid", SaveMisc, [](DBBatch &) { return formdata::MarkVoid(Misc(), Saved(), true).ok(); }},
    {"formdata::RemoveReturn", SaveMisc, [](DBBatch &) { return formdata::RemoveReturn(Misc(), Saved()).ok(); }},
    {"formdata::MarkNotPrinted", [] { Exec(QStringLiteral("UPDATE [1099MISC] SET PRINTED = -1")); },
     [](DBBatch &unit) { return formdata::MarkNotPrinted(unit, Misc(), 1, 1, QStringLiteral("1")); }},
    {"formdata::ClearSwitch", [] { Exec(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1")); },
     [](DBBatch &unit) { return formdata::ClearSwitch(unit, Misc(), 1, 1); }},
    {"efileservice::MarkReturnsEfiled", [] { Exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'")); },
     [](DBBatch &) {
       return efileservice::MarkReturnsEfiled(QStringLiteral("1099MISC"), {SentReturn{1, 1, QStringLiteral("1"), 0}});
     }},
    {"efileservice::ResetEfiledForms", [] { Exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'Y'")); },
     [](DBBatch &) { return efileservice::ResetEfiledForms(QStringLiteral("1099MISC"), 1); }},
    {"imports::ResetDatabase of a type", nullptr,
     [](DBBatch &) {
       return imports::ResetDatabase(*imports::FindImportType(QStringLiteral("1099MISC")), 1).ok();
     }},
    {"imports::ResetDatabase of the recipients", nullptr,
     [](DBBatch &) { return imports::ResetDatabase(*imports::FindImportType(imports::kRecipientsList), 1).ok(); }},
    {"print::SetPrinted", nullptr,
     [](DBBatch &) {
       return print::SetPrinted(*print::FindPrintForm(QStringLiteral("1099MISC")), 1, {ReturnKey{1, QStringLiteral("1")}},
                                true);
     }},
    {"MOD1096::Build1096", [] { Exec(QStringLiteral("UPDATE COMPANY SET Email = NULL")); },
     [](DBBatch &) { return MOD1096::Build1096(1, QStringLiteral("1099MISC")) != MOD1096::Stored::Failed; }},
    {"MOD1096::Save1096", nullptr,
     [](DBBatch &) {
       MOD1096::Values1096 v;
       v.companyId = 1;
       v.formCode = QStringLiteral("1099MISC");
       v.filing = QStringLiteral("P");
       v.boxes = {{QStringLiteral("P_CONTACT"), QStringLiteral("Ann Lee")},
                  {QStringLiteral("P_PHONE"), QStringLiteral("302-555-0100")},
                  {QStringLiteral("P_EMAIL"), QStringLiteral("ann@example.com")}};
       return MOD1096::Save1096(v) != MOD1096::Saved::Failed;
     }},
    {"modW3::CalculatePaperW3",
     [] {
       Exec(QStringLiteral("UPDATE COMPANY SET Email = NULL"));
       Exec(QStringLiteral("UPDATE W2 SET VOID = NULL"));
     },
     [](DBBatch &) { return modW3::CalculatePaperW3(1) != modW3::Stored::Failed; }},
    {"modW3::SaveW3", nullptr,
     [](DBBatch &) {
       modW3::W3Values v;
       v.companyId = 1;
       v.E_FEDID = Samples::SamplePayer(1).Comp_ID;
       v.PHONE = QStringLiteral("302-555-0100");
       v.CONTACT_NAME = QStringLiteral("Ann Lee");
       v.EMAIL = QStringLiteral("ann@example.com");
       v.marks = {{QStringLiteral("941_CHKBX"), QStringLiteral("X")}, {QStringLiteral("NONEAPPLY"), QStringLiteral("X")}};
       return modW3::SaveW3(v);
     }},
    {"modW3::EmployeesW3",
     [] {
       Exec(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                           "VALUES (1, 1, '1', 'W2', 'A-7')"));
     },
     [](DBBatch &) { return modW3::EmployeesW3(1, modW3::Filing::All).has_value(); }},
    {"modW3C::DeleteW3C",
     [] {
       Exec(QStringLiteral("UPDATE W2C SET YR_CORR = '2013', E_FEDIDNO = '12-3456781' WHERE COMPFEDID = 1"));
       Exec(QStringLiteral("UPDATE PERSON SET W2C = -1 WHERE CompanyID = 1"));
     },
     [](DBBatch &) { return modW3C::DeleteW3C(1, QStringLiteral("2013"), QStringLiteral("12-3456781"), 1); }},
    {"work::CleanUpTaxTable", [] { Exec(QStringLiteral("UPDATE [1099MISC] SET FINISHED = 0")); },
     [](DBBatch &) { return work::CleanUpTaxTable(Misc(), 1); }},
};

INSTANTIATE_TEST_SUITE_P(EveryWriter, AnnouncementsTest, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer> &info) {
                           std::string name;
                           for (const char *c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
