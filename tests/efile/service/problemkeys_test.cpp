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
  // The build of the form over a poisoned payer alone.
  static efileservice::BuiltFile buildPoisoned(const formtable::Entry &type) {
    {
      const work::Records::Arranging arranging;
      for (const QString &table : {type.code, QStringLiteral("PERSON"), QStringLiteral("COMPANY"), QStringLiteral("W3")})
        exec(QStringLiteral("DELETE FROM [%1]").arg(table));
    }
    addPoisonedPayer(type);
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    return efileservice::FindBuild(type.code)({type.code, {1}, {}}, text);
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

// The code of every form a build files.
QStringList BuiltCodes() {
  QStringList codes{QStringLiteral("W2")};
  for (const irs::FireForm &form : irs::FireForms()) codes << form.code;
  return codes;
}

TEST_F(ProblemKeysTest, EveryProblemOfEveryBuildLeadsToTheScreenOfAStoredRecord) {
  for (const QString &code : BuiltCodes()) {
    SCOPED_TRACE(code.toStdString());
    const formtable::Entry *type = formtable::DataEntry(code);
    ASSERT_NE(type, nullptr);
    const efileservice::BuiltFile built = buildPoisoned(*type);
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

// A box a problem names is named as the user sees it on the form: a box
// without a caption of its own (a box 12 amount beside its code, a second
// state line's boxes, a box's further lines) by the box it belongs to,
// never by nothing or by its column.
TEST_F(ProblemKeysTest, EveryProblemNamesItsBoxByItsCaption) {
  for (const QString &code : BuiltCodes()) {
    SCOPED_TRACE(code.toStdString());
    const formtable::Entry *type = formtable::DataEntry(code);
    ASSERT_NE(type, nullptr);
    const efileservice::BuiltFile built = buildPoisoned(*type);
    ASSERT_FALSE(built.problems.isEmpty());
    for (const efile::Problem &p : built.problems) {
      EXPECT_FALSE(p.box.contains(QStringLiteral("\"\""))) << p.sentence().toStdString();
      for (const formtable::Box &b : type->boxes)
        EXPECT_FALSE(p.box.contains(QLatin1Char('"') + b.column + QLatin1Char('"'), Qt::CaseInsensitive))
            << p.sentence().toStdString();
    }
  }
  // The boxes of a line without captions of their own, as a problem names them.
  const struct {
    const char *code, *column, *named;
  } cases[] = {
      {"W2", "BX13_AMT1", "Box \"12a\""},
      {"W2", "BOX13_LN4", "Box \"12d\""},
      {"W2", "STTX_LN2", "Box \"17 State income tax (line 2)\""},
      {"W2", "OTH_LN3", "Box \"14 Other\""},
      {"1099MISC", "P_STATE2", "Box \"17 State (line 2)\""},
      {"1099R", "TXT13_2", "Box \"15 Local tax withheld\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.column);
    const formtable::Entry *type = formtable::DataEntry(QString::fromLatin1(c.code));
    const efileservice::BuiltFile built = buildPoisoned(*type);
    bool found = false;
    for (const efile::Problem &p : built.problems)
      found = found || (p.sentence().contains(QString::fromLatin1(c.named)) &&
                        p.keys.screen == Screen::Return);
    EXPECT_TRUE(found) << c.named << "\n" << built.status.message().toStdString();
  }
}

}  // namespace
