// A return's save over a payer whose copy on it differs from his record
// (a return's screen shows his copy under headings no one types into): his
// record and every copy of him are his own save's, so the return's save
// leaves his record and his other returns as they were, and none of them
// refused.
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

class ReturnPayerTest : public AnnsReturnsTest {
 protected:
  // What is stored of the payer: his record, then every return's copy.
  static QStringList Stored() {
    QStringList out{Text("SELECT NAME || '|' || NAME2 || '|' || ADDRESS1 || '|' || ADDRESS2 FROM COMPANY WHERE "
                         "CompanyID = 1")};
    for (const formtable::Entry *e : payees::RecipientCopies()) {
      if (e->tableOnly) continue;  // a table no screen offers keeps the copy it had, as on the payer screen's save
      const QString &p = e->payerPrefix();
      out << e->code + ' ' +
                 Text(QStringLiteral("SELECT IFNULL(%1NAME, '?') || '|' || IFNULL(%2, '?') || '|' || "
                                     "IFNULL(%1ADDRLN1, '?') || '|' || IFNULL(%1ADDRLN2, '?') FROM %3 WHERE COMPFEDID = 1")
                          .arg(p, e->shape.payerName2 ? p + "NAME2" : QStringLiteral("'-'"), e->table()));
    }
    return out;
  }
};

TEST_F(ReturnPayerTest, AnOldCopyOnOneReturnGoesNeitherIntoHisRecordNorIntoHisOtherReturns) {
  using S = formtable::Source;
  const struct {
    const char *what, *code;
    std::vector<std::pair<S, QString>> shown;
  } cases[] = {
      {"another name and street, on a 1099-MISC", "1099MISC", {{S::Payer, "Harbor Supply Co"}, {S::Address1, "9 Dock St"}}},
      {"another name, on a W-2", "W2", {{S::Payer, "Harbor Supply Co"}, {S::Payer2, "Dock Branch"}}},
      {"no name and no street", "1099MISC", {{S::Payer, ""}, {S::Address1, ""}, {S::Address2, ""}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const formtable::Entry &form = *formtable::Find(c.code);
    StoreAnnsReturns();
    {
      // The return holds an old copy of him, as a file written before his
      // last save may.
      const work::Records::Arranging arranging;
      for (const auto &[source, value] : c.shown)
        for (const formtable::Box &b : form.boxes)
          if (b.group == formtable::Group::Payer && b.source == source)
            Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1").arg(form.table(), b.column), {value});
    }
    const QStringList refusedBefore = Refused(), before = Stored();
    work::ReturnDocument doc;
    ASSERT_TRUE(formdata::LoadDocument(form, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 1}));
    doc.heldTin = "401-22-3456";
    const result::Result saved = payees::UpdateReturnDocument(form, doc, formdata::ValuesOf(form, doc));
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(Stored(), before) << "his record and every return hold what they held";
    for (const QString &refused : Refused())
      EXPECT_TRUE(refusedBefore.contains(refused)) << "left refused: " << refused.toStdString();
  }
}

}  // namespace
