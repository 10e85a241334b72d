// Every form's facts against the database and the record layouts: each
// column that the form table, the IRS and SSA records, the totals and the
// import name is a column of its table, and each names a box of the kind it
// reads where the type has box rows. A box renamed in one place and not in
// the table, or a slot naming a field the record lacks, fails here first.
#include <gtest/gtest.h>

#include <QSet>

#include "data/statements.h"
#include "efile/irs/fireforms.h"
#include "efile/recordlayout.h"
#include "forms/table/table.h"
#include "import/importmodule.h"
#include "programfolder_fixture.h"

namespace {

using formtable::Box;
using formtable::Entry;
using formtable::Kind;

class FormConsistency : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }

  // The table's columns in capitals; empty for a table the database lacks.
  QSet<QString> columnsOf(const QString &table) {
    QSet<QString> out;
    for (const sql::ColumnDef &c : db().GetDBHandle()->columns(table)) out.insert(c.name.toUpper());
    return out;
  }

  // Checks that each column is in the table, naming what names it.
  void expectColumns(const QString &table, const QStringList &columns, const QString &namedBy) {
    const QSet<QString> have = columnsOf(table);
    ASSERT_FALSE(have.isEmpty()) << table.toStdString() << " (named by " << namedBy.toStdString() << ") is no table";
    for (const QString &c : columns)
      if (!c.isEmpty()) {
        EXPECT_TRUE(have.contains(c.toUpper()))
            << namedBy.toStdString() << " names " << c.toStdString() << ", which " << table.toStdString() << " lacks";
      }
  }
};

const Box *BoxOf(const Entry &e, const QString &column) {
  for (const Box &b : e.boxes)
    if (b.column.compare(column, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

// Where a type has box rows, the column must be one of its boxes and of the
// kind the output reads.
void ExpectBox(const Entry &e, const QString &column, Kind kind, const QString &namedBy) {
  if (e.boxes.empty()) return;
  const Box *b = BoxOf(e, column);
  ASSERT_NE(b, nullptr) << namedBy.toStdString() << " names " << column.toStdString() << ", not a box of "
                        << e.code.toStdString();
  EXPECT_EQ(int(b->kind), int(kind)) << namedBy.toStdString() << ": box " << column.toStdString() << " of "
                                     << e.code.toStdString() << " is not of the kind read";
}

std::vector<const Entry *> ReturnTypes() {
  std::vector<const Entry *> out;
  for (const Entry &e : formtable::All())
    if (!e.transmittal) out.push_back(&e);
  return out;
}

TEST_F(FormConsistency, EveryColumnAnEntryNamesIsInItsTables) {
  for (const Entry *e : ReturnTypes()) {
    const QString who = e->displayName;
    QStringList boxes, states, create, amounts;
    for (const Box &b : e->boxes) boxes << b.column;
    for (const auto &s : e->stateLines) states << s.state << s.id;
    for (const auto &c : e->create) create << c.name;
    expectColumns(e->code, boxes, who + QStringLiteral(" box rows"));
    expectColumns(e->code, states, who + QStringLiteral(" state lines"));
    expectColumns(e->code, create, who + QStringLiteral(" new return row"));
    expectColumns(e->code, e->shape.streets + QStringList{e->shape.tin, e->tinColumn, e->accountColumn().column},
                  who + QStringLiteral(" shape"));
    for (const auto &s : e->stateLines) {
      for (const QString &c : {s.state, s.id}) {
        if (e->boxes.empty()) continue;
        EXPECT_NE(BoxOf(*e, c), nullptr) << who.toStdString() << " state line column " << c.toStdString();
      }
    }
    if (e->printTable.isEmpty()) continue;
    for (const auto &a : e->totals.amounts) {
      amounts << a.column;
      // A total kept as summed but for its zero, or rounded to whole units,
      // is a count (of shares).
      const bool count =
          a.format == formtable::AmountFormat::ZeroOnly || a.format == formtable::AmountFormat::NoDecimals;
      ExpectBox(*e, a.column, count ? Kind::Text : Kind::Amount,
                who + QStringLiteral(" totals"));
    }
    expectColumns(e->code, amounts, who + QStringLiteral(" totals"));
    expectColumns(e->printTable, amounts, who + QStringLiteral(" totals"));
  }
}

TEST_F(FormConsistency, EveryIrsSlotNamesAFieldOfItsRecordAndAColumnOfItsTable) {
  for (const irs::FireForm &f : irs::FireForms()) {
    const QString who = QStringLiteral("FIRE ") + f.code;
    const Entry *e = formtable::Find(f.code);
    ASSERT_NE(e, nullptr) << who.toStdString();
    const efile::RecordPair *record = efile::FindPair(QStringLiteral("IRS_") + f.code);
    ASSERT_NE(record, nullptr) << who.toStdString() << " has no payee record";
    QStringList columns = f.ownColumns;
    for (const irs::AmountSlot &a : f.amounts) {
      EXPECT_NE(record->field(a.field), nullptr) << who.toStdString() << " slot " << a.field.toStdString();
      ExpectBox(*e, a.column, Kind::Amount, who);
      columns << a.column;
      // An amount the payer record does not announce is not read.
      EXPECT_TRUE(f.amountCodes.contains(a.field.mid(6).remove(QLatin1Char('_'))))
          << who.toStdString() << " slot " << a.field.toStdString() << " is not among the amount codes";
    }
    for (auto it = f.ownSlots.begin(); it != f.ownSlots.end(); ++it)
      EXPECT_NE(record->field(it.key()), nullptr) << who.toStdString() << " own field " << it.key().toStdString();
    // Lines that one field carries joined are limited to that field's
    // width, on the screen and in the import as in the record.
    for (const Box &b : e->boxes) {
      if (b.joinedLines.isEmpty()) continue;
      const efile::Field *field = record->field(b.fire);
      ASSERT_NE(field, nullptr) << who.toStdString() << " " << b.column.toStdString() << " joins lines into no field";
      EXPECT_EQ(b.joinedLength, field->twinWidth) << who.toStdString() << " " << b.column.toStdString();
      EXPECT_EQ(b.joinedLines.value(0), b.column) << who.toStdString();
    }
    columns << f.stateColumn << f.stateTaxColumn << f.localTaxColumn;
    expectColumns(e->code, columns, who);
    EXPECT_EQ(f.combinedFedState, !f.stateColumn.isEmpty()) << who.toStdString();
  }
}

TEST_F(FormConsistency, EverySsaFieldABoxNamesIsAFieldOfItsRecord) {
  const efile::RecordPair *rw = efile::FindPair(QStringLiteral("SSA_RW"));
  const efile::RecordPair *ro = efile::FindPair(QStringLiteral("SSA_RO"));
  const efile::RecordPair *rs = efile::FindPair(QStringLiteral("SSA_RS"));
  ASSERT_TRUE(rw && ro && rs);
  int named = 0;
  for (const Entry *e : ReturnTypes()) {
    for (const Box &b : e->boxes) {
      if (!b.efw2.isEmpty()) {
        ++named;
        EXPECT_TRUE(rw->field(b.efw2) || ro->field(b.efw2)) << e->code.toStdString() << " " << b.efw2.toStdString();
        EXPECT_EQ(int(b.kind), int(Kind::Amount)) << e->code.toStdString() << " " << b.column.toStdString();
      }
      if (!b.efw2State.isEmpty()) {
        EXPECT_NE(rs->field(b.efw2State), nullptr) << e->code.toStdString() << " " << b.efw2State.toStdString();
        EXPECT_GT(b.stateLine, 0) << e->code.toStdString() << " " << b.column.toStdString();
      }
    }
  }
  EXPECT_GT(named, 10) << "the W-2's boxes name their wage record fields";
}

TEST_F(FormConsistency, EveryImportColumnIsAColumnOfItsTables) {
  for (const Entry *e : ReturnTypes()) {
    const imports::ModuleDef *m = imports::FindModule(e->code);
    if (!m) continue;
    const QString who = QStringLiteral("import ") + m->code;
    QStringList returns, staged;
    for (const imports::ReturnColumn &c : m->returns) {
      returns << c.column;
      if (c.take == imports::ReturnColumn::Take::ByBox && !e->boxes.empty())
      {
        EXPECT_NE(BoxOf(*e, c.column), nullptr) << who.toStdString() << " reads " << c.column.toStdString()
                                                 << " by its box, which has none";
      }
      if (c.take != imports::ReturnColumn::Take::Expr) staged << c.from;
    }
    for (const auto &p : m->payerColumns) returns << p.first;
    for (const auto &f : m->fixed) returns << f.first;
    expectColumns(e->code, returns, who);
    expectColumns(m->staging, staged, who + QStringLiteral(" staging"));
    // A box with an import title is staged under it.
    QStringList titled;
    for (const Box &b : e->boxes)
      if (!b.importTitle.isEmpty()) titled << b.importTitle;
    expectColumns(m->staging, titled, who + QStringLiteral(" box rows"));
  }
}

TEST_F(FormConsistency, BoxesOfATypeAreStatedOnce) {
  for (const Entry *e : ReturnTypes()) {
    QSet<QString> columns, names;
    for (const Box &b : e->boxes) {
      EXPECT_FALSE(columns.contains(b.column.toUpper())) << e->code.toStdString() << " " << b.column.toStdString();
      columns.insert(b.column.toUpper());
      if (b.name.isEmpty()) continue;
      EXPECT_FALSE(names.contains(b.name)) << e->code.toStdString() << " " << b.name.toStdString();
      names.insert(b.name);
    }
  }
}

}  // namespace
