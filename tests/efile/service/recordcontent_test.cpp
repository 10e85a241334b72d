// Every field the e-file records declare, on both builds, blank and
// malformed: the build is refused where the record requires the field,
// and where the record may leave it blank the file is made with the field
// blank and a notice in the problems list, named and with its record's
// keys. The submitter and transmitter records carry the service's address.
#include <gtest/gtest.h>

#include <QSet>

#include "data/statements.h"
#include "efile/recordlayout.h"
#include "efile/requiredcontent.h"
#include "efile/servicesettings.h"
#include "efile/tablesetup.h"
#include "efilefixture.h"
#include "efiletexts.h"
#include "forms/table/table.h"
#include "platform/transaction.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using efile::ContentField;
using Screen = efile::ProblemKeys::Screen;

std::string S(const QString &s) { return s.toStdString(); }

class RecordContentTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    ASSERT_TRUE(efile::CreatePayeeTables(QStringLiteral("1099MISC")));
    testrows::AddPayer(1, {{"Name", "Acme Tools"}, {"Address1", "12 Oak St"}, {"City", "Dayton"}, {"State", "OH"},
                           {"Zip", "45402"}, {"Telephone", "(937) 555-0100"}, {"Comp_ID", "31-1234567"},
                           {"E_SSN", ""}});
    testrows::AddTransmittal("W3", 1, "E", {{"E_FEDID", "31-1234567"}, {"941_CHKBX", "X"}});
    testrows::AddPayee(1, 1,
                       {{"SSN", "222-33-4444"}, {"FNAME", "Mary"}, {"LNAME", "Lee"}, {"ADDRESS1", "5 Elm Rd"},
                        {"CITY", "Dayton"}, {"STATE", "OH"}, {"ZIP", "45402"}, {"W2", -1}, {"1099MISC", -1}});
    testrows::AddReturnFor("W2", 1, 1, "1", {"222-33-4444", "Mary", "Lee", "5 Elm Rd"},
                           {{"WAGES", "10"}, {"EFILE", "N"}});
    testrows::AddReturnFor("1099MISC", 1, 1, "1", {"222-33-4444", "Mary", "Lee", "5 Elm Rd"},
                           {{"RENTS", "10"}, {"EFILE", "N"}});
  }

  // The return table each file is built from here.
  static QString FormOf(const ContentField &f) { return f.agency == efile::Agency::SSA ? "W2" : "1099MISC"; }

  // Gives the field's source the value: the payer's columns, or the
  // recipient's as his return and PERSON hold them (the names and street on
  // the return, the city, state and ZIP code on PERSON); a second column
  // joined to the first is emptied.
  static void Give(const ContentField &f, const QString &value) {
    const formtable::Entry &type = *formtable::Find(FormOf(f));
    bool first = true;
    for (const QString &c : f.columns) {
      const QString v = first ? value : QString();
      first = false;
      if (f.whose == efile::Whose::Payer) {
        exec(QStringLiteral("UPDATE COMPANY SET %1 = ? WHERE CompanyID = 1").arg(c), {v});
      } else if (c == "CITY" || c == "STATE" || c == "ZIP") {
        exec(QStringLiteral("UPDATE PERSON SET %1 = ? WHERE PersID = 1").arg(c), {v});
      } else {
        const QString column = c == "ADDRESS1" ? type.street()
                               : c == "ADDRESS2" ? type.payeePrefix() + "ADDR2"
                                                 : type.payeePrefix() + c;
        if (HasColumn(type.table(), column))
          exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE PERSID = 1").arg(type.table(), column), {v});
      }
    }
  }

  static bool HasColumn(const QString &table, const QString &column) {
    if (column.isEmpty()) return false;
    try {
      db().Connection().query(sql::Hold::Compared, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(column, table));
      return true;
    } catch (const sql::Error &) {
      return false;
    }
  }

  struct Built {
    efile::BuildStatus status;
    QList<efile::Problem> problems;
    QString text;
  };
  static Built Build(efile::Agency agency) {
    if (agency == efile::Agency::SSA) {
      const auto b = efiletexts::BuildEfw2({{1}, {}});
      return {b.status, b.problems, b.text};
    }
    const auto b = efiletexts::BuildFire({QStringLiteral("1099MISC"), {1}, {}});
    return {b.status, b.problems, b.text};
  }

  // The line of the record type in a text.
  static QString LineOf(const QString &text, const ContentField &f) {
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
      const efile::RecordPair *pair = efile::RecordOfLine(line);
      if (pair && pair->agency == f.agency && efile::RecordType(*pair) == f.record) return line;
    }
    return {};
  }
};

// The values each declared field is tried with: blank, and for a field of
// a form of its own a value not of that form.
QStringList Tried(const ContentField &f) {
  switch (f.shape) {
    case efile::Shape::Text: return {QString()};
    case efile::Shape::UsState: return {QString(), QStringLiteral("QQ")};
    case efile::Shape::UsZip: return {QString(), QStringLiteral("4540")};
    case efile::Shape::Phone: return {QString(), QStringLiteral("555-CALL")};
    case efile::Shape::Email: return {QString(), QStringLiteral("x")};
  }
  return {};
}

TEST_F(RecordContentTest, EachDeclaredFieldIsRefusedWhereRequiredAndLeftBlankWithANoticeWhereNot) {
  const auto fullBuild = [&](efile::Agency agency) {
    const Built b = Build(agency);
    EXPECT_TRUE(b.status.ok()) << S(b.status.message());
    EXPECT_TRUE(b.problems.isEmpty());
  };
  fullBuild(efile::Agency::SSA);
  fullBuild(efile::Agency::IRS);
  QSet<QString> records;
  int required = 0, optional = 0;
  for (const ContentField &f : efile::RecordContent()) {
    if (f.whose == efile::Whose::Service) continue;
    records.insert(f.record);
    for (const QString &value : Tried(f)) {
      SCOPED_TRACE(S(f.record + ' ' + f.field + " \"" + value + '"'));
      sql::Transaction undo(db().Connection());
      {
        const work::Records::Arranging arranging;
        Give(f, value);
      }
      const Built b = Build(f.agency);
      const efile::Judgement j = efile::Judge(f, value);
      ASSERT_FALSE(j.holds());
      ASSERT_EQ(b.problems.size(), 1) << S(b.status.message());
      const efile::Problem &p = b.problems.front();
      EXPECT_EQ(p.what, j.what);
      EXPECT_EQ(p.keys.screen, f.whose == efile::Whose::Payer ? Screen::Payer : Screen::Payee);
      EXPECT_EQ(p.keys.payer, 1);
      EXPECT_TRUE(p.keys.leadsToScreen());
      if (f.required()) {
        ++required;
        EXPECT_EQ(b.status.status, result::Status::Refused);
        EXPECT_FALSE(p.notice);
        EXPECT_TRUE(b.text.isEmpty());
      } else {
        ++optional;
        EXPECT_TRUE(b.status.ok()) << S(b.status.message());
        EXPECT_TRUE(p.notice);
        EXPECT_EQ(p.recipient, "Mary Lee");
        EXPECT_TRUE(p.message.endsWith(j.what + '.')) << S(p.message);
        const efile::RecordPair *pair = efile::RecordOfLine(LineOf(b.text, f));
        ASSERT_TRUE(pair) << "the record is written";
        EXPECT_TRUE(efile::FieldText(*pair, LineOf(b.text, f), f.field).trimmed().isEmpty()) << "left blank";
      }
      undo.rollback();
    }
  }
  EXPECT_EQ(records, (QSet<QString>{"RE", "RW", "A", "B"}));
  EXPECT_GT(required, 0);
  EXPECT_GT(optional, 0);
}

TEST_F(RecordContentTest, AnEmployeeWithoutAnAddressIsWrittenWithItBlankAndNoticedOnce) {
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE PERSON SET CITY = '', STATE = '', ZIP = '' WHERE PersID = 1"));
    exec(QStringLiteral("UPDATE W2 SET EE_ADDR1 = '' WHERE PERSID = 1"));
    exec(QStringLiteral("UPDATE [1099MISC] SET R_ADDR = '' WHERE PERSID = 1"));
  }
  const Built w2 = Build(efile::Agency::SSA);
  ASSERT_TRUE(w2.status.ok()) << S(w2.status.message());
  QStringList boxes;
  for (const efile::Problem &p : w2.problems) {
    EXPECT_TRUE(p.notice);
    EXPECT_EQ(p.keys.screen, Screen::Payee);
    EXPECT_EQ(p.keys.payee, 1);
    boxes << p.box;
  }
  EXPECT_EQ(boxes.size(), 4) << S(boxes.join(", "));
  EXPECT_EQ(boxes.removeDuplicates(), 0);
  // The IRS file of the same recipient is refused for each.
  const Built irs = Build(efile::Agency::IRS);
  EXPECT_EQ(irs.status.status, result::Status::Refused);
  EXPECT_EQ(irs.problems.size(), 4) << S(irs.status.message());
}

TEST_F(RecordContentTest, TheSubmitterAndTransmitterRecordsCarryTheServicesAddressWhichTheyRequire) {
  const Built w2 = Build(efile::Agency::SSA);
  ASSERT_TRUE(w2.status.ok()) << S(w2.status.message());
  const QString ra = w2.text.section(QStringLiteral("\r\n"), 0, 0);
  const efile::RecordPair &raPair = *efile::FindPair(QStringLiteral("SSA_RA"));
  const auto raField = [&](const QString &name) { return efile::FieldText(raPair, ra, name).trimmed(); };
  for (const char *prefix : {"Comp_", "Submitter_"}) {
    SCOPED_TRACE(prefix);
    const QString p = QLatin1String(prefix);
    EXPECT_EQ(raField(p + "Delivery_Addr"), efile::ServiceSettingValue(efile::ServiceValue::Street));
    EXPECT_EQ(raField(p + "City"), efile::ServiceSettingValue(efile::ServiceValue::City));
    EXPECT_EQ(raField(p + "State"), efile::ServiceSettingValue(efile::ServiceValue::State));
    EXPECT_EQ(raField(p + "Zip"), efile::ServiceDefault(efile::ServiceValue::Zip5));
  }
  const Built fire = Build(efile::Agency::IRS);
  ASSERT_TRUE(fire.status.ok()) << S(fire.status.message());
  const QString t = fire.text.section(QStringLiteral("\r\n"), 0, 0);
  const efile::RecordPair &tPair = *efile::FindPair(QStringLiteral("IRS_T"));
  EXPECT_EQ(efile::FieldText(tPair, t, "Comp_Address").trimmed(), efile::ServiceSettingValue(efile::ServiceValue::Street));
  EXPECT_EQ(efile::FieldText(tPair, t, "Comp_City").trimmed(), efile::ServiceSettingValue(efile::ServiceValue::City));
  EXPECT_EQ(efile::FieldText(tPair, t, "Comp_Zip").trimmed(), efile::ServiceDefault(efile::ServiceValue::Zip9));
  // Each setting a required field of either record takes, unset or not of
  // its form, refuses the file and says where to set it (the e-file
  // set-up writing the transmitter row from it, as the screen's opening
  // does).
  for (const auto &[agency, record] : {std::pair{efile::Agency::SSA, QStringLiteral("RA")},
                                       std::pair{efile::Agency::IRS, QStringLiteral("T")}}) {
    QSet<efile::ServiceValue> tried;
    for (const ContentField *f : efile::ContentOf(agency, record)) {
      ASSERT_TRUE(f->required());
      if (tried.contains(f->setting)) continue;
      tried.insert(f->setting);
      for (const QString &value : Tried(*f)) {
        SCOPED_TRACE(S(record + ' ' + f->field + " \"" + value + '"'));
        const QString kept = efile::ServiceSettingValue(f->setting);
        efile::SetServiceSetting(f->setting, value);
        ASSERT_TRUE(efile::SetUpEfileTables().ok());
        const Built refused = Build(agency);
        efile::SetServiceSetting(f->setting, kept);
        ASSERT_TRUE(efile::SetUpEfileTables().ok());
        EXPECT_EQ(refused.status.status, result::Status::Refused);
        EXPECT_TRUE(refused.text.isEmpty());
        EXPECT_TRUE(refused.status.message().contains(efile::WhereToSet(f->setting))) << S(refused.status.message());
        EXPECT_TRUE(refused.status.message().contains(value.isEmpty() ? QStringLiteral("is not set") : value))
            << S(refused.status.message());
      }
    }
    EXPECT_GE(tried.size(), 7) << S(record);
    EXPECT_TRUE(Build(agency).status.ok());
  }
}

}  // namespace

namespace {

// The service's telephone and state as set, judged by the shape of the
// header records that carry them: a telephone of fewer than ten digits or
// with letters refuses both files, the refusal quoting it (as set, or as
// the records take it) and saying where to set it; a state set in small letters is written in capitals.
TEST_F(RecordContentTest, TheServicesTelephoneAndStateAreJudgedByTheirRecordsShape) {
  struct Case {
    efile::ServiceValue setting;
    const char *value;
    const char *written;  // in both header records; null where refused
  };
  const Case cases[] = {
      {efile::ServiceValue::Phone, "5", nullptr},
      {efile::ServiceValue::Phone, "555019", nullptr},
      {efile::ServiceValue::Phone, "(541) 555-01", nullptr},
      {efile::ServiceValue::Phone, "541-555-CALL", nullptr},
      {efile::ServiceValue::Phone, "(541) 555-0123", "5415550123"},
      {efile::ServiceValue::State, "or", "OR"},
      {efile::ServiceValue::State, "Or", "OR"},
  };
  const auto field = [](efile::Agency agency, const QString &text, efile::ServiceValue setting) {
    const QString record = agency == efile::Agency::SSA ? QStringLiteral("SSA_RA") : QStringLiteral("IRS_T");
    const QString name = setting == efile::ServiceValue::Phone
                             ? (agency == efile::Agency::SSA ? "Contact_Phone" : "Comp_Contact_Phone")
                             : QStringLiteral("Comp_State");
    return efile::FieldText(*efile::FindPair(record), text.section(QStringLiteral("\r\n"), 0, 0), name).trimmed();
  };
  for (const Case &c : cases) {
    const QString kept = efile::ServiceSettingValue(c.setting);
    efile::SetServiceSetting(c.setting, QLatin1String(c.value));
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
    for (const efile::Agency agency : {efile::Agency::SSA, efile::Agency::IRS}) {
      SCOPED_TRACE(S(QStringLiteral("%1 \"%2\"").arg(agency == efile::Agency::SSA ? "SSA" : "IRS", c.value)));
      const Built b = Build(agency);
      if (!c.written) {
        EXPECT_EQ(b.status.status, result::Status::Refused);
        EXPECT_TRUE(b.text.isEmpty());
        const QString message = b.status.message();
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.value))) ||
                    message.contains(QStringLiteral("\"%1\"").arg(efile::ServiceDefault(c.setting))))
            << S(message);
        EXPECT_TRUE(b.status.message().contains(efile::WhereToSet(c.setting))) << S(b.status.message());
        continue;
      }
      ASSERT_TRUE(b.status.ok()) << S(b.status.message());
      EXPECT_EQ(field(agency, b.text, c.setting), QLatin1String(c.written));
    }
    efile::SetServiceSetting(c.setting, kept);
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
  }
}

}  // namespace
