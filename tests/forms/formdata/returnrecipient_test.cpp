// A return's save over a recipient whose copy on it differs from his
// record: the names and address it shows go to his one save, judged over
// every return of his first, so no return of his is left refused by its
// own Save: the save is refused with words and keeps nothing, or his
// record and every return of his take the copy.
#include <gtest/gtest.h>

#include <QStringList>

#include "annsreturns.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientcopies.h"
#include "payers/payerrecord.h"
#include "people/returnsave.h"
#include "testrows.h"
#include "work/records.h"

namespace {

class ReturnRecipientTest : public AnnsReturnsTest {
 protected:
  // What is stored of him: his record and every return's copy.
  static std::string Stored() {
    QStringList out{Text("SELECT FNAME || '|' || LNAME || '|' || NAME2 || '|' || ADDRESS1 || '|' || CITY FROM PERSON "
                         "WHERE PersID = 1")};
    for (const formtable::Entry *e : payees::RecipientCopies())
      out << e->code + ' ' +
                 Text(QStringLiteral("SELECT %1 || '|' || %2 FROM %3 WHERE PERSID = 1")
                          .arg(e->shape.payee + "LNAME", e->shape.street(), e->table()));
    return out.join(QStringLiteral("\n")).toStdString();
  }
};

TEST_F(ReturnRecipientTest, ACopyThatDiffersFromHisRecordLeavesNoReturnOfHisRefused) {
  const formtable::Entry &misc = *formtable::Find("1099MISC");
  const formtable::Shape &s = misc.shape;
  const struct {
    const char *what;
    std::vector<std::pair<QString, QString>> boxes;
    bool taken;  // his returns take it
  } cases[] = {
      {"his names on the second name line alone",
       {{s.payee + "FNAME", ""}, {s.payee + "LNAME", ""}, {s.payee + "NAME2", "LEE HOLDINGS"}},
       false},
      {"moved", {{s.street(), "9 Pine Rd"}, {s.cityLine, "Salem, OR 97301"}}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    {
      const work::Records::Arranging arranging;
      Exec("DELETE FROM PERSON");
      for (const formtable::Entry *e : payees::RecipientCopies()) Exec("DELETE FROM " + e->table());
    }
    StoreAnnsReturns();
    const QStringList refusedBefore = Refused();
    const std::string before = Stored();
    work::ReturnDocument doc;
    ASSERT_TRUE(formdata::LoadDocument(misc, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 1}));
    doc.heldTin = "401-22-3456";
    for (const auto &[column, value] : c.boxes) doc.setValue(column, value);
    const formdata::Refused own = formdata::SaveRefused(formdata::CheckedDocument(misc, doc));
    ASSERT_FALSE(own) << "its own Save takes it: " << own->text().toStdString();
    const result::Result saved = payees::UpdateReturnDocument(misc, doc, formdata::ValuesOf(misc, doc));
    for (const QString &refused : Refused())
      EXPECT_TRUE(refusedBefore.contains(refused)) << "left refused: " << refused.toStdString();
    EXPECT_EQ(saved.ok(), c.taken) << saved.message.toStdString();
    if (!saved.ok()) {
      EXPECT_TRUE(saved.message.contains(formtable::Find("1098E")->displayName)) << saved.message.toStdString();
      EXPECT_EQ(Stored(), before) << "nothing kept";
    } else {
      for (const QString &line : QString::fromStdString(Stored()).split('\n').mid(1))
        EXPECT_TRUE(line.endsWith("|9 Pine Rd")) << line.toStdString();
      EXPECT_EQ(Text("SELECT ADDRESS1 || '|' || CITY || '|' || STATE || '|' || ZIP FROM PERSON WHERE PersID = 1"),
                "9 Pine Rd|Salem|OR|97301");
    }
  }
}

// His TIN is his fact: changed on one return, his record and every return
// of his take it by his one save, the other returns of the type among them.
TEST_F(ReturnRecipientTest, ATinChangedOnOneReturnIsHisRecordsAndEveryReturnsOfHis) {
  const formtable::Entry &misc = *formtable::Find("1099MISC");
  StoreAnnsReturns();
  {
    const work::Records::Arranging arranging;
    testrows::AddReturn("1099MISC", 1, 1, "2",
                        {{misc.tinColumn, "401-22-3456"}, {"FEDERALID", SamplePayer(1).Comp_ID}, {"RENTS", "5.00"}});
  }
  work::ReturnDocument doc;
  ASSERT_TRUE(formdata::LoadDocument(misc, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = '1'"), {1, 1}));
  doc.heldTin = "401-22-3456";
  doc.setValue(misc.tinColumn, "401-22-9999");
  const result::Result saved = payees::UpdateReturnDocument(misc, doc, formdata::ValuesOf(misc, doc));
  ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
  EXPECT_EQ(Text("SELECT SSN FROM PERSON WHERE PersID = 1"), "401-22-9999");
  for (const formtable::Entry *e : payees::RecipientCopies())
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT IFNULL(%1, '')) FROM %2 WHERE PERSID = 1")
                       .arg(e->shape.tin, e->table())),
              "401-22-9999")
        << e->code.toStdString();
}

}  // namespace
