// The transmittals' box rows against their tables, and what is derived
// from the return types' rows for the 1096.
#include <gtest/gtest.h>

#include "data/statements.h"
#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "platform/sqldatabase.h"
#include "totals/form1096types.h"
#include "totalsfixture.h"

namespace {

class TransmittalRowsTest : public TotalsFixture {
 protected:
  QStringList columns(const QString &table) {
    QStringList out;
    for (const auto &c : db().GetDBHandle()->columns(table)) out << c.name.toUpper();
    return out;
  }
};

// Every box of a transmittal names a column of its stored table, and of
// the W-3c's print table, which keeps its own column order.
TEST_F(TransmittalRowsTest, EveryBoxIsAColumnOfItsTable) {
  const struct {
    const char *code, *table;
    QStringList copies;
  } cases[] = {
      {"W3", "W3", {}},
      {"W3C", "W3C", {"TempPrintW3C"}},
      {"1096", "1096", {}},
  };
  for (const auto &c : cases) {
    const formtable::Entry *e = formtable::Find(QLatin1String(c.code));
    ASSERT_TRUE(e) << c.code;
    ASSERT_FALSE(e->boxes.empty()) << c.code;
    QStringList seen;
    for (const QString &table : QStringList{QLatin1String(c.table)} + c.copies) {
      const QStringList have = columns(table);
      for (const formtable::Box &b : e->boxes)
        EXPECT_TRUE(have.contains(b.column.toUpper())) << table.toStdString() << " lacks " << b.column.toStdString();
    }
    for (const formtable::Box &b : e->boxes) {
      EXPECT_FALSE(seen.contains(b.column.toUpper())) << c.code << " states " << b.column.toStdString() << " twice";
      seen << b.column.toUpper();
    }
  }
}

// The work and print tables made from a stored table have its columns in
// its order, each with its type, width, default and NOT NULL, then their
// own columns.
TEST_F(TransmittalRowsTest, WorkTablesAreTheirStoredTablesCopied) {
  const struct {
    const char *table, *source;
    QStringList leftOut, own;
  } cases[] = {
      {"TempW3", "W3", {}, {}},
      {"Temp1096", "1096", {}, {}},
      {"TempPrint1096", "1096", {"FILING"}, {"P_AREAPHONE", "P_PHONENUMBER", "P_AREAFAX", "P_FAXNUMBER"}},
  };
  sql::Database *d = db().GetDBHandle();
  for (const auto &c : cases) {
    QList<sql::ColumnDef> want;
    for (const sql::ColumnDef &col : d->columns(QLatin1String(c.source)))
      if (!c.leftOut.contains(col.name.toUpper())) want << col;
    const QList<sql::ColumnDef> have = d->columns(QLatin1String(c.table));
    ASSERT_EQ(have.size(), want.size() + c.own.size()) << c.table;
    for (qsizetype i = 0; i < want.size(); ++i) {
      const std::string where = std::string(c.table) + "." + have[i].name.toStdString();
      EXPECT_EQ(have[i].name, want[i].name) << where;
      EXPECT_EQ(have[i].type, want[i].type) << where;
      EXPECT_EQ(have[i].size, want[i].size) << where;
      EXPECT_EQ(have[i].defaultValue, want[i].defaultValue) << where;
      EXPECT_EQ(have[i].required, want[i].required) << where;
    }
    for (qsizetype i = 0; i < c.own.size(); ++i) EXPECT_EQ(have[want.size() + i].name, c.own[i]) << c.table;
  }
}

// The W-3 and W-3c print the same kind boxes under their own columns: the
// same payer types and kinds, in the same order, each once.
TEST_F(TransmittalRowsTest, TheW3AndW3cMarkTheSameKinds) {
  const auto texts = [](const std::vector<const formtable::Box *> &boxes, QString formtable::Box::*field) {
    QStringList out;
    for (const formtable::Box *b : boxes) out << b->*field;
    return out;
  };
  QStringList w3Types = texts(payers::TypeMarks(QStringLiteral("W3")), &formtable::Box::payerType);
  EXPECT_EQ(w3Types.size(), 8) << "seven kinds of payer and third-party sick pay";
  EXPECT_EQ(w3Types.removeDuplicates(), 0);
  EXPECT_EQ(texts(payers::TypeMarks(QStringLiteral("W3C")), &formtable::Box::payerType), w3Types);
  const QStringList w3Kinds = texts(payers::KindMarks(QStringLiteral("W3")), &formtable::Box::employerKind);
  EXPECT_EQ(w3Kinds.size(), 5);
  EXPECT_EQ(texts(payers::KindMarks(QStringLiteral("W3C")), &formtable::Box::employerKind), w3Kinds);
  int sickPay = 0;
  for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3"))) sickPay += payers::IsSickPay(*b);
  EXPECT_EQ(sickPay, 1);
}

// A type with box rows sums into the 1096 the boxes marked for it; each such
// column is an amount box of the type.
TEST_F(TransmittalRowsTest, The1096SumsTheBoxesMarkedForIt) {
  const MOD1096::Type1096 *misc = MOD1096::FindType(QStringLiteral("1099MISC"));
  ASSERT_TRUE(misc);
  EXPECT_EQ(misc->fedTax, QStringList{"FEDTX_WH"});
  EXPECT_EQ(misc->total, QString("RENTS ROYALTY OTHER_INC FISH_BOAT MED_PMTS NONEE_COM SUB_PMTS CROP_INS PARACHUTE "
                                 "ATTORNEYPAID")
                             .split(' '));
  for (const MOD1096::Type1096 &t : MOD1096::Types()) {
    const formtable::Entry *e = formtable::Find(t.code);
    if (e->boxes.empty()) continue;
    for (const QString &c : t.fedTax + t.total) {
      const formtable::Box *b = e->BoxOf(c);
      ASSERT_TRUE(b) << t.code.toStdString() << " " << c.toStdString();
      EXPECT_EQ(b->kind, formtable::Kind::Amount) << c.toStdString();
    }
  }
}

}  // namespace
