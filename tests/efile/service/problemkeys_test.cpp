// Every problem an e-file build lists leads to the screen that mends it:
// each build (the W-2 wage file and the IRS file of every form) is run over
// a payer whose every stored text, and every text of his W-3, his two
// recipients (one at home, one abroad) and their returns, is a value no
// record takes, so that each box the build checks notes its problem. Each
// problem must carry the keys of a record that is stored, for the screen
// its kind names: the payer's, the recipient's or the return's.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSet>

#include "data/statements.h"
#include "efile/irs/fireforms.h"
#include "efile/service/efilebuilds.h"
#include "efile/tablesetup.h"
#include "efilefixture.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "testrows.h"
#include "work/records.h"

namespace {

using Screen = efile::ProblemKeys::Screen;

// Too long for any field, and with a character no e-file text carries.
const QString kPoison = QString(3, QChar(0x00BA)) + QString(120, QLatin1Char('9')) + QStringLiteral("-x");

// The columns that choose the rows a build reads; they keep their values.
const QSet<QString> kChoosing{"COMPANYID", "COMPFEDID", "PERSID", "ID_CLIENT", "YEAR",      "EFILE",
                              "VOID",      "FINISHED",  "CORRECTED", "FILING", "PAY_YEAR"};

class ProblemKeysTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ASSERT_TRUE(efile::SetUpEfileTables().ok());
  }
  // Every column of the table's rows that chooses nothing takes the poison.
  static void poison(const QString &table, const QStringList &also = {}) {
    QStringList sets;
    QVariantList values;
    auto c = db().Connection().query(sql::Hold::Compared, QStringLiteral("PRAGMA table_info([%1])").arg(table));
    for (; !c->eof(); c->moveNext()) {
      const QString name = c->value(1).toString();
      if (kChoosing.contains(name.toUpper()) || also.contains(name, Qt::CaseInsensitive)) continue;
      sets << QStringLiteral("[%1] = ?").arg(name);
      values << kPoison;
    }
    const QString sql = QStringLiteral("UPDATE [%1] SET %2").arg(table, sets.join(QStringLiteral(", ")));
    const work::Records::Arranging arranging;
    db().Connection().exec(sql, values);
  }
  // The payer, his two recipients and one return of the type each, all
  // poisoned; the recipient abroad keeps his country code, so that the
  // build checks a foreign address.
  static void addPoisonedPayer(const formtable::Entry &type) {
    testrows::AddPayer(1);
    for (const int persId : {1, 2}) {
      testrows::AddPayee(1, persId, {{type.code, -1}});
      testrows::AddReturn(type.code, 1, persId, QStringLiteral("1"), {{QStringLiteral("EFILE"), QStringLiteral("N")}});
    }
    if (type.code == QLatin1String("W2")) testrows::AddTransmittal(QStringLiteral("W3"), 1, QStringLiteral("P"));
    poison(QStringLiteral("COMPANY"), {QStringLiteral("CountryCode")});
    poison(QStringLiteral("PERSON"), {type.code, QStringLiteral("COUNTRYCODE")});
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE PERSON SET COUNTRYCODE = CASE PersID WHEN 2 THEN 'CA' ELSE '' END"));
    }
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE COMPANY SET CountryCode = ''"));
    }
    poison(type.code);
    if (type.code == QLatin1String("W2")) poison(QStringLiteral("W3"));
  }
  // Whether the record the keys name is stored.
  static bool stored(const efile::ProblemKeys &k) {
    switch (k.screen) {
      case Screen::None: return false;
      case Screen::Payer: return !scalar("SELECT 1 FROM COMPANY WHERE CompanyID = ?", {k.payer}).isNull();
      case Screen::Payee:
        return !scalar("SELECT 1 FROM PERSON WHERE CompanyID = ? AND PersID = ?", {k.payer, k.payee}).isNull();
      case Screen::Return: {
        const formtable::Entry *type = formtable::Find(k.formCode);
        if (!type) return false;
        if (k.formCode == QLatin1String("W3"))
          return !scalar("SELECT 1 FROM W3 WHERE COMPFEDID = ?", {k.payer}).isNull();
        return !scalar(QStringLiteral("SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?")
                           .arg(type->table()),
                       {k.payer, k.returnKey.persId, k.returnKey.idClient})
                    .isNull();
      }
    }
    return false;
  }
};

TEST_F(ProblemKeysTest, EveryProblemOfEveryBuildLeadsToTheScreenOfAStoredRecord) {
  QStringList codes{QStringLiteral("W2")};
  for (const irs::FireForm &form : irs::FireForms()) codes << form.code;
  for (const QString &code : codes) {
    SCOPED_TRACE(code.toStdString());
    const formtable::Entry *type = formtable::DataEntry(code);
    ASSERT_NE(type, nullptr);
    const work::Records::Arranging arranging;
    for (const QString &table : {type->code, QStringLiteral("PERSON"), QStringLiteral("COMPANY"), QStringLiteral("W3")})
      exec(QStringLiteral("DELETE FROM [%1]").arg(table));
    addPoisonedPayer(*type);
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    const efileservice::BuiltFile built = efileservice::FindBuild(code)({code, {1}, {}}, text);
    ASSERT_FALSE(built.status.ok());
    ASSERT_FALSE(built.problems.isEmpty()) << built.status.message().toStdString();
    QSet<Screen> screens;
    for (const efile::Problem &p : built.problems) {
      EXPECT_TRUE(p.keys.leadsToScreen() && stored(p.keys)) << p.message.toStdString();
      screens << p.keys.screen;
    }
    EXPECT_EQ(screens, (QSet<Screen>{Screen::Payer, Screen::Payee, Screen::Return})) << "every kind was reached";
  }
}

}  // namespace
