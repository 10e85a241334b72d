#pragma once
// Ann Lee of payer 1 with a return of every type a recipient's save
// rewrites, each holding her record's copy, the payer's copy as his save
// writes it, and an amount (some refused for what else they lack); and
// which of them their own Save refuses.
#include <QStringList>

#include "formdatafixture.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientcopies.h"
#include "payers/payerrecord.h"
#include "testrows.h"
#include "work/records.h"

class AnnsReturnsTest : public FormDataTest {
 protected:
  // Her record and her returns, in place of any stored before.
  void StoreAnnsReturns() {
    const work::Records::Arranging arranging;
    Exec("DELETE FROM PERSON");
    for (const formtable::Entry *e : payees::RecipientCopies()) Exec("DELETE FROM " + e->table());
    AddPerson(1, 1, "401-22-3456", "Ann", "Lee");
    Exec("UPDATE PERSON SET ADDRESS1 = '1 Elm St', CITY = 'Dover', STATE = 'DE', ZIP = '19901' WHERE PersID = 1");
    const payees::PayeeLoad her = payees::LoadPayee(1, 1);
    ASSERT_EQ(her.status, result::Status::Ok);
    for (const formtable::Entry *e : payees::RecipientCopies()) {
      testrows::Columns row;
      for (const auto &[column, value] : payees::PropagatedColumns(e->code, her.record)) row.insert(column, value);
      for (const formtable::Box &b : e->boxes)
        if (b.entered && b.kind == formtable::Kind::Amount) {
          row.insert(b.column, "900.00");
          break;
        }
      testrows::AddReturn(e->code, 1, 1, "1", row);
    }
    ASSERT_TRUE(payers::UpdatePayer(SamplePayer(1), SamplePayer(1).Name).ok());
  }

  // Every return of hers that its own Save refuses, as "code: words".
  static QStringList Refused() {
    QStringList out;
    for (const formtable::Entry *e : payees::RecipientCopies()) {
      work::ReturnDocument doc;
      if (!formdata::LoadDocument(*e, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {1, 1})) {
        out << e->code + QStringLiteral(": not read");
        continue;
      }
      if (const formdata::Refused r = formdata::SaveRefused(formdata::CheckedDocument(*e, doc)))
        out << e->code + QStringLiteral(": ") + r->text();
    }
    return out;
  }
};
