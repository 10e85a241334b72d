// A return type added to the form table reaches every list that names the
// types one by one. A scratch copy of the table, amended before anything
// reads it, registers a copy of the 1099-DIV under a code of its own; each
// list then names the new type from its entry alone, so none keeps a list
// of its own.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <algorithm>

#include "data/worktables.h"
#include "efile/service/efileforms.h"
#include "efile/tablesetup.h"
#include "forms/table/table.h"
#include "forms/table/typetables.h"
#include "payees/recipientlists.h"
#include "print/alignment.h"
#include "print/printforms.h"
#include "print/runplan.h"
#include "print/ui/screenforms.h"
#include "reports/reportforms.h"
#include "rollover/exportfiles.h"
#include "rollover/priordb.h"
#include "shell/frminstructions.h"
#include "totals/form1096types.h"

namespace {

using formtable::Entry;

const QString kAdded = QStringLiteral("1099XDV");
// A second, in its first year, that the 2014 1096 prints no square for.
const QString kUnsquared = QStringLiteral("1099XQA");
const QString kStale = QStringLiteral("STALE");

// The table is amended when this file's statics are made, before any
// test reads it.
const bool kAmended = [] {
  formtable::testing::AmendEntries([](std::vector<Entry> &entries) {
    auto div = std::find_if(entries.begin(), entries.end(), [](const Entry &e) { return e.code == QLatin1String("1099DIV"); });
    Entry added = *div;
    added.code = kAdded;
    added.displayName = QStringLiteral("1099-XDV");
    added.printTable = QStringLiteral("Print99XDV");
    added.exportFile = {QStringLiteral("1099-XDV Form.csv"), QStringLiteral("RVX1099XDV")};
    added.instructionsOption = QStringLiteral("opt1099XDV");
    added.instructionsPlace = {QStringLiteral("1099-XDV"), 3, 0};
    added.box1096Name = QStringLiteral("txtXDV");
    // Its payees need an SSN, as a 1099-CAP's do.
    added.payeeNeedsSsn = true;
    div = entries.insert(div + 1, added);
    // As the recipe adds a type the 2014 1096 has no square for: no 1096
    // box or column, its first year (not rolled over, no export file), and
    // the 1099-DIV's instructions shared (the option's caption stated once).
    Entry unsquared = *div;
    unsquared.code = kUnsquared;
    unsquared.displayName = QStringLiteral("1099-XQA");
    unsquared.printTable = QStringLiteral("Print99XQA");
    unsquared.menuItem = QStringLiteral("mnu1099XQA");
    unsquared.rolledOver = false;
    unsquared.exportFile = {};
    unsquared.instructionsOption = QStringLiteral("opt1099DIV");
    unsquared.instructionsPlace = {};
    unsquared.box1096 = 0;
    unsquared.box1096Name.clear();
    unsquared.payeeNeedsSsn = false;
    entries.insert(div + 1, unsquared);
    // Lists an entry might still write beside its rows: every type that
    // has rows must end up with the lists its rows give, whatever it wrote.
    for (Entry &e : entries) {
      if (e.boxes.empty()) continue;
      e.stateLines = {{kStale, kStale}};
      e.print.stateTaxes = {kStale};
      e.report.dashColumns = {kStale};
    }
  });
  return true;
}();

// The state lines, the state taxes that blank them and the "-0-" totals
// are made from the box rows, for the added type as for every other.
TEST(AddedType, ListsOfItsBoxesAreMadeFromItsRows) {
  ASSERT_TRUE(kAmended);
  for (const Entry &e : formtable::All()) {
    const std::string who = e.code.toStdString();
    for (const auto &l : e.stateLines) {
      EXPECT_NE(l.state, kStale) << who;
      const formtable::Box *state = e.BoxOf(l.state), *id = e.BoxOf(l.id);
      ASSERT_TRUE(state && id) << who;
      EXPECT_EQ(state->stateLine, id->stateLine) << who;
    }
    EXPECT_FALSE(e.print.stateTaxes.contains(kStale)) << who;
    EXPECT_FALSE(e.report.dashColumns.contains(kStale)) << who;
  }
  const Entry *added = formtable::Find(kAdded);
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->stateLines.size(), 2u);
  EXPECT_EQ(added->stateLines[1].state, QStringLiteral("STATE2"));
  EXPECT_EQ(added->stateLines[1].id, QStringLiteral("STATEID2"));
  // Facts only some types' rows state reach their lists alone.
  EXPECT_EQ(formtable::Find(QStringLiteral("1099OID"))->report.dashColumns, QStringList{QStringLiteral("STATETAX2")});
  EXPECT_EQ(formtable::Find(QStringLiteral("5498"))->report.dashColumns.size(), 4);
  EXPECT_EQ(formtable::Find(QStringLiteral("W2G"))->print.stateTaxes, QStringList{QStringLiteral("Box15")});
}

TEST(AddedType, ReachesTheRollOversLists) {
  ASSERT_TRUE(kAmended);
  bool read = false;
  for (const rollover::PriorTable &t : rollover::PriorTables())
    read |= t.source == kAdded;
  EXPECT_TRUE(read) << "last year's returns of the type are not read";

  const auto &files = rollover::ExportFiles();
  const auto file = std::find_if(files.begin(), files.end(), [](const auto &f) { return f.taxForm == kAdded; });
  ASSERT_NE(file, files.end());
  EXPECT_EQ(file->fileName, QStringLiteral("1099-XDV Form.csv"));
  EXPECT_EQ(rollover::ExportTableFor(QStringLiteral("1099-XDV Form.csv")), QStringLiteral("RVX1099XDV"));
  EXPECT_TRUE(rollover::ExportTablesSql().join(QLatin1Char('\n')).contains(QStringLiteral("RVX1099XDV")));
}

TEST(AddedType, ReachesThePrintTablesAndRuns) {
  ASSERT_TRUE(kAmended);
  const print::PrintForm *form = print::FindPrintForm(kAdded);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->printTable, QStringLiteral("Print99XDV"));
  EXPECT_EQ(form->query(), QStringLiteral("TempPrint99XDV"));
  EXPECT_EQ(form->fillers, print::Fillers::One) << "two forms to its sheet";
  ASSERT_EQ(form->stateLines.size(), 2u);
  EXPECT_EQ(form->stateLines[1].tax, QStringLiteral("STATETAX2"));
  EXPECT_TRUE(print::AllPrintTables().contains(QStringLiteral("Print99XDV")));

  const QString made = print::PrintTablesSql().join(QLatin1Char('\n'));
  EXPECT_TRUE(made.contains(QStringLiteral("CREATE TABLE \"Print99XDV\" AS SELECT * FROM \"1099XDV\" WHERE 0")));
  EXPECT_TRUE(made.contains(QStringLiteral("ALTER TABLE \"Print99XDV\" ADD COLUMN \"R_FULLNAME\"")));
  EXPECT_TRUE(print::FormAlignmentRowsSql().join(QString()).contains(QStringLiteral("('1099XDV', '0.00 Line'")));

  const print::RunForm *run = print::FindRunForm(kAdded);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->copies, QStringLiteral("ABC"));
  EXPECT_EQ(run->perJob, 2);
  EXPECT_EQ(run->prePattern, QStringLiteral("rpt99xdv_%1_pre.rpt"));
  EXPECT_EQ(run->blankPattern, QStringLiteral("rpt99xdv_%1_lazer.rpt"));

  // Two to a sheet: on 2-up paper the second form moves by its own offset.
  print::AlignmentInput in;
  in.form = kAdded;
  in.twoUpEnabled = in.twoUp = true;
  in.upDown = print::kZeroLine;
  in.leftRight = print::kZeroColumn;
  in.secondForm = QStringLiteral("0.50 Line Down");
  EXPECT_EQ(print::AlignmentToTwips(in).nextForm, 100);
}

TEST(AddedType, ReachesThePrintScreensListInTheOrderOfItsName) {
  ASSERT_TRUE(kAmended);
  const auto &forms = print_ui::ScreenForms();
  const auto at = [&](const QString &code) {
    return std::find_if(forms.begin(), forms.end(), [&](const auto &f) { return f.code == code; });
  };
  ASSERT_NE(at(kAdded), forms.end());
  EXPECT_EQ(at(kAdded) - at(QStringLiteral("1099MSA")), 1) << "1099-XDV follows 1099-SA";
  EXPECT_EQ(at(kAdded)->entry, QStringLiteral("1099-XDV"));
  EXPECT_EQ(at(kAdded)->instructions, QStringLiteral("1099div.pdf"));
  EXPECT_EQ(at(kAdded)->perSheet, 2);
  EXPECT_TRUE(at(kAdded)->hideSecondForm);
}

TEST(AddedType, ReachesTheListReports) {
  ASSERT_TRUE(kAmended);
  const reports::ReportForm *r = reports::ReportFormByText(QStringLiteral("1099-XDV"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->query, QStringLiteral("99XDV_Info"));
  EXPECT_FALSE(r->amounts.empty());
}

TEST(AddedType, ReachesTheWorkAndStagingTablesAndTheTypeColumns) {
  ASSERT_TRUE(kAmended);
  const Globals::TypeTables types{formtable::PrintTables(), formtable::StagingTables(), formtable::ExportTables()};
  const auto named = [](const QList<Globals::TableAttribute> &list, const QString &table, int attributes) {
    return std::any_of(list.begin(), list.end(), [&](const auto &t) { return t.table == table && t.attributes == attributes; });
  };
  EXPECT_TRUE(named(Globals::WorkTables(types), QStringLiteral("Print99XDV"), 2));
  EXPECT_TRUE(named(Globals::WorkTables(types), QStringLiteral("RVX1099XDV"), 2));
  EXPECT_TRUE(named(Globals::FormTables(types), QStringLiteral("y141099XDV"), 0));
  // Its PERSON switch and its box column of the 1096, as a new database gets them.
  EXPECT_TRUE(formtable::SwitchColumnsSql().contains(
      QStringLiteral("ALTER TABLE \"PERSON\" ADD COLUMN \"1099XDV\" BOOLEAN NOT NULL DEFAULT 0")));
  EXPECT_TRUE(formtable::Box1096ColumnsSql().contains(
      QStringLiteral("ALTER TABLE \"1096\" ADD COLUMN \"1099XDV\" TEXT(1) COLLATE NOCASE DEFAULT ''")));
  // Its switch in the payee file, after the type registered before it.
  const QStringList payeeFile = formtable::PayeeFileTypes();
  EXPECT_EQ(payeeFile.indexOf(kAdded) - payeeFile.indexOf(QStringLiteral("1099DIV")), 1);
  EXPECT_TRUE(formtable::PayeeFileColumnsSql().contains(
      QStringLiteral("ALTER TABLE \"ExportPayee\" ADD COLUMN \"1099XDV\" TEXT(5) COLLATE NOCASE")));
}

// A type the 2014 1096 prints no square for has no column in [1096] and no
// box among the 1096's types, which build no 1096 of it; the other lists
// name it as any type (its switch, the e-file screen's place).
TEST(AddedType, OneThe1096PrintsNoSquareForStandsOnNo1096) {
  ASSERT_TRUE(kAmended);
  ASSERT_NE(formtable::Find(kUnsquared), nullptr);
  EXPECT_FALSE(formtable::Box1096ColumnsSql().join(u' ').contains(kUnsquared));
  EXPECT_TRUE(formtable::Box1096ColumnsSql().join(u' ').contains(kAdded));
  const auto &types = MOD1096::Types();
  EXPECT_TRUE(std::none_of(types.begin(), types.end(), [](const auto &t) { return t.code == kUnsquared; }));
  EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](const auto &t) { return t.code == kAdded; }));
  EXPECT_EQ(MOD1096::FindType(kUnsquared), nullptr);
  EXPECT_FALSE(MOD1096::TypeColumns().contains(kUnsquared));
  EXPECT_TRUE(formtable::SwitchColumnsSql().contains(
      QStringLiteral("ALTER TABLE \"PERSON\" ADD COLUMN \"1099XQA\" BOOLEAN NOT NULL DEFAULT 0")));
  QStringList listed;
  for (const auto &f : efileservice::EfileForms()) listed << f.code;
  EXPECT_EQ(listed.indexOf(kUnsquared) - listed.indexOf(kAdded), 1) << "its place on the e-file screen is its entry's";
}

// The items of a list that a test names, in the list's order: a type
// registered later stands among them in a list of every type, and is left
// to the checks of every type.
QStringList Named(const QStringList &list, const QStringList &names) {
  QStringList out;
  for (const QString &item : list)
    if (names.contains(item)) out << item;
  return out;
}

TEST(AddedType, ReachesTheEfileScreensLists) {
  ASSERT_TRUE(kAmended);
  // Its place is the 1099-DIV's: it follows it, the others keep theirs.
  QStringList listed;
  for (const auto &f : efileservice::EfileForms()) listed << f.code;
  const QStringList inOrder =
      QString::fromLatin1("1099MISC W2 1099DIV 1099XDV 1099INT 1099B 1099C 1099R 1099S 1098 1098T").split(u' ');
  EXPECT_EQ(Named(listed, inOrder), inOrder);
  EXPECT_EQ(listed.indexOf(kAdded) - listed.indexOf(QStringLiteral("1099DIV")), 1);
  const efileservice::EfileForm *added = efileservice::FormByCaption(QStringLiteral("1099-XDV"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->code, kAdded);
  EXPECT_TRUE(efileservice::FormByCode(QStringLiteral("1099DIV"))->combinedFedState);

  // Its payee record tables are dropped with the 1099s' (it has no record
  // pair of its own, so it adds no table); the 1098s' are kept.
  const QStringList dropped = formtable::EfileDroppedTypes();
  const QStringList droppedNamed = QString::fromLatin1("1099B 1099C 1099DIV 1099XDV 1099INT 1099MISC 1099R 1099S").split(u' ');
  EXPECT_EQ(Named(dropped, droppedNamed + QStringList{"1098", "1098T"}), droppedNamed);
  QStringList tables = QString::fromLatin1("SSA_RW Efile_SSA_RW SSA_RE Efile_SSA_RE").split(u' ');
  for (const char *code : {"1099B", "1099C", "1099DIV", "1099INT", "1099MISC", "1099R", "1099S"})
    tables << QStringLiteral("IRS_") + QLatin1String(code) << QStringLiteral("Efile_IRS_") + QLatin1String(code);
  const QStringList kept{"IRS_1098", "Efile_IRS_1098", "IRS_1098T", "Efile_IRS_1098T", "IRS_1099XDV",
                         "Efile_IRS_1099XDV"};
  EXPECT_EQ(Named(efile::DroppedAtOpening(), tables + kept), tables);
}

// The selection window lists a type's payees as individuals where its
// entry says they need an SSN.
TEST(AddedType, ItsPayeesAreListedAsItsEntrySays) {
  ASSERT_TRUE(kAmended);
  EXPECT_EQ(payees::GroupOf(kAdded), payees::RecipientGroup::Individual);
  EXPECT_EQ(payees::GroupOf(QStringLiteral("1099DIV")), payees::RecipientGroup::General);
}

TEST(AddedType, ReachesTheInstructionsWindow) {
  ASSERT_TRUE(kAmended);
  frmInstructions window;
  const auto *option = window.findChild<QRadioButton *>(QStringLiteral("opt1099XDV"));
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->text(), QStringLiteral("1099-XDV"));
  EXPECT_FALSE(option->isHidden());
}

}  // namespace
