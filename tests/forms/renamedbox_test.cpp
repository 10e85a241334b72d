// A box renamed on its row reaches every output that reads the box. A
// scratch copy of the form table, amended before anything reads it,
// renames the 1099-MISC's box 1 (RENTS) and the W-2's box 1 (WAGES); every
// output then names the new column and none the old one, so no output
// keeps a column of its own.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "efile/irs/fireforms.h"
#include "forms/table/table.h"
#include "import/importmodule.h"
#include "print/formlayout.h"
#include "reports/listlayouts.h"
#include "totals/form1096types.h"

namespace {

using formtable::Box;
using formtable::Entry;

const QString kRents = QStringLiteral("RENTS"), kRentsNow = QStringLiteral("RENT_PAID");
const QString kWages = QStringLiteral("WAGES"), kWagesNow = QStringLiteral("WAGES_PAID");

// The table is amended when this file's statics are made, before any
// test reads it.
const bool kAmended = [] {
  formtable::testing::AmendEntries([](std::vector<Entry> &entries) {
    for (Entry &e : entries)
      for (Box &b : e.boxes) {
        if (e.code == QLatin1String("1099MISC") && b.column == kRents) b.column = kRentsNow;
        if (e.code == QLatin1String("W2") && b.column == kWages) b.column = kWagesNow;
      }
  });
  return true;
}();

// A layout's text names a column (as a field's column, alone or among
// others printed on one line).
bool Names(const QByteArray &layout, const QString &column) {
  static const QRegularExpression field(QStringLiteral("\"column\": \"([^\"]*)\""));
  for (auto m = field.globalMatch(QString::fromUtf8(layout)); m.hasNext();)
    if (m.next().captured(1).split(QLatin1Char(' ')).contains(column)) return true;
  return false;
}

TEST(RenamedBox, ReachesEveryOutput) {
  ASSERT_TRUE(kAmended);
  const Entry &misc = *formtable::Find(QStringLiteral("1099MISC"));
  const Entry &w2 = *formtable::Find(QStringLiteral("W2"));

  // The totals rows.
  for (const auto &[entry, was, now] : {std::tuple{&misc, kRents, kRentsNow}, std::tuple{&w2, kWages, kWagesNow}}) {
    QStringList totalled;
    for (const formtable::Amount &a : entry->totals.amounts) totalled << a.column;
    EXPECT_TRUE(totalled.contains(now)) << entry->code.toStdString();
    EXPECT_FALSE(totalled.contains(was)) << entry->code.toStdString();
  }

  // The IRS payee record's amount slot.
  const irs::FireForm *fire = irs::FindFireForm(QStringLiteral("1099MISC"));
  ASSERT_TRUE(fire);
  QString amount1;
  for (const irs::AmountSlot &s : fire->amounts)
    if (s.field == QLatin1String("Amount1")) amount1 = s.column;
  EXPECT_EQ(amount1, kRentsNow);

  // The 1096's box 5.
  const MOD1096::Type1096 *type = MOD1096::FindType(QStringLiteral("1099MISC"));
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->total.contains(kRentsNow));
  EXPECT_FALSE(type->total.contains(kRents));

  // The W-2 import's return columns.
  const imports::ModuleDef *module = imports::FindModule(QStringLiteral("W2"));
  ASSERT_TRUE(module);
  QStringList imported;
  for (const imports::ReturnColumn &c : module->returns) imported << c.column;
  EXPECT_TRUE(imported.contains(kWagesNow));
  EXPECT_FALSE(imported.contains(kWages));

  // The list reports and the paper forms' layouts.
  bool listed = false;
  for (const reports::ListLayout &l : reports::ListLayouts()) {
    EXPECT_FALSE(l.report.startsWith(QLatin1String("info99misc")) && Names(l.text, kRents)) << l.file.toStdString();
    listed = listed || (l.report == QLatin1String("info99misc.rpt") && Names(l.text, kRentsNow));
  }
  EXPECT_TRUE(listed);
  for (const auto &[code, was, now] : {std::tuple{"1099MISC", kRents, kRentsNow}, std::tuple{"W2", kWages, kWagesNow}}) {
    const print::PrintForm form = *print::PlacedForm(QLatin1String(code));
    for (const QString &copy : print::FormLayoutCopies(form)) {
      const QByteArray layout = print::FormLayout(form, copy);
      EXPECT_TRUE(Names(layout, now)) << code << ' ' << copy.toStdString();
      EXPECT_FALSE(Names(layout, was)) << code << ' ' << copy.toStdString();
    }
  }
}

}  // namespace
