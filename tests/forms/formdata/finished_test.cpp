// Which saved returns count as finished, form by form: the boxes each
// type's save counts, whether an amount of zero counts, and a date box
// that counts only for a valid date. Each row sets some boxes of a return
// (column=text, '|' between) and says whether the return is finished and,
// where the row tells, whether the save's check takes it as holding an
// amount.
#include <gtest/gtest.h>

#include <optional>

#include "forms/formdata/returnsave.h"
#include "forms/table/table.h"

namespace {

struct FinishedCase {
  const char *code, *boxes;
  bool finished;
  std::optional<bool> entered = std::nullopt;
};

const FinishedCase kCases[] = {
    {"5498ESA", "ESA_CONTRI=1,250.00", true},
    {"5498ESA", "ESA_CONTRI=0.00", false, true},
    {"5498ESA", "ROLLOVER=500.00", false, true},
    {"5498ESA", "CORRECTED=X", true},
    {"5498MSA", "TOTAL_2001=1.00", true},
    {"5498MSA", "MARKET=1,500.00", true},
    {"5498MSA", "ROLLOVER=500.00", false, true},
    {"5498MSA", "MSA_CONTRI=0.00|TOTAL_2000=0.00", false, true},
    {"1099DIV", "EXPENSES=5.00", false, true},
    {"1099DIV", "CORRECTED=X", true, false},
    {"1099DIV", "BOND_INT=1.00", true, true},
    {"1099DIV", "ORD_DIV=0.00", true, true},
    {"1098", "OVERPAID=12.00", false, true},
    {"1098", "INTEREST=0.00", false, true},
    {"1098", "POINTPAID=0.01", true},
    {"1098", "CORRECTED=X", true},
    {"1099C", "DEBTAMT=0.00|INTEREST=0.00", false, true},
    {"1099C", "FAIRMARKET=7.00", true},
    {"1099B", "BOX8=5.00|BOX9=1.00|BOX10=2.00|BOX13=3.00", false, true},
    {"1099B", "BOX1B=01/02/2014", true},
    {"1099B", "BOX1B=13/45/2014", false},
    {"1099B", "BOX11=8.00", true},
    {"1099B", "BOX1G=1.00", true},
    {"1099G", "ATAA=5.00|MARKETGAIN=5.00", false, true},
    {"1099G", "AGRICULTURE=5.00", true},
    {"1099G", "UNEMPLOY=0.00", false, true},
    {"1099Q", "EARNINGS=20.00|BASIS=30.00|FMV=40.00", false, true},
    {"1099Q", "DISTRIBUTION=10.00", true},
    {"1099Q", "DISTRIBUTION=0.00", false, true},
    {"1099A", "DATE_ACQUISITION=12/32/2014", false},
    {"1099A", "DATE_ACQUISITION=03/15/2014", true},
    {"1099S", "TXTDATE=03/15/2014", true},
    {"1099S", "TXTDATE=02/30/2014", false},
    {"1099INT", "PENALTY=5.00|EXPENSES=5.00", false, true},
    {"1099INT", "INTEREST=0.00", true},
    {"1099PATR", "REDEMPTION=0.00", true},
    {"1099PATR", "FEDTAX=5.00|INVESTMENT=1.00", false},
    {"1099MSA", "DISTRIBUTION=0.00", false},
    {"1099MSA", "DISTRIBUTION=1,234.00", true},
    {"1098E", "INTEREST=0.00", false},
    {"1098E", "INTEREST=12.00", true},
    {"1099R", "TXT2a=5.00", false},
    {"1099R", "TXTGROSSDIST=1.00", true},
};

TEST(FinishedReturns, EachFormCountsTheBoxesItsSaveCounts) {
  for (const FinishedCase &c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.boxes);
    const formtable::Entry *form = formtable::Find(QLatin1String(c.code));
    ASSERT_NE(form, nullptr);
    formdata::ReturnValues v;
    for (const QString &pair : QString::fromLatin1(c.boxes).split(QLatin1Char('|'))) {
      const QString column = pair.section(QLatin1Char('='), 0, 0);
      ASSERT_NE(form->BoxOf(column), nullptr) << column.toStdString();
      v.box.insert(column.toUpper(), pair.section(QLatin1Char('='), 1));
    }
    EXPECT_EQ(formdata::HasData(*form, v), c.finished);
    if (c.entered) {
      EXPECT_EQ(formdata::HasEntry(*form, v), *c.entered);
    }
  }
}

}  // namespace
