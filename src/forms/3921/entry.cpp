#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b).
Entry F3921() {
  Entry f = StockTransfer("3921", "BOX5", "3922", "TRANSFEROR'S");
  f.title = L("Exercise of an Incentive Stock Option Under Section 422(b)");
  f.omb = L("OMB No. 1545-2129");
  f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
  f.escapeColumns = f.restoreColumns;
  const Box shares = SharesBox("BOX5", "txtShares", "5 No. of shares transferred");
  Add(f.boxes, {
      DateBox(L("BOX1"), L("txtDate"), L("1 Date option granted"), true),
      DateBox(L("BOX2"), L("txtDateExercised"), L("2 Date option exercised")),
      AmountBox(L("BOX3"), L("txtSharePrice"), L("3 Exercise price per share"), false, true),
      AmountBox(L("BOX4"), L("txtFMV"), L("4 Fair market value per share on exercise date"), false, true),
      shares,
  });
  for (int line = 1; line <= 4; ++line) {
    const QString n = QString::number(line);
    Add(f.boxes, {BlockBox(L("BOX6_") + n, L("txtNote") + n,
                           line == 1 ? L("6 If other than TRANSFEROR, name, address, and EIN of corporation whose "
                                         "stock is being transferred")
                                     : QString(),
                           Kind::Escaped, 40, Group::Return)});
  }
  Add(f.boxes, KeyBoxes());
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // forms to a page): the employee frame at the left, the dates and the
  // per-share amounts in pairs to the right, box 6's four lines under the
  // shares, the title block and the copy's caption at the right edge.
  constexpr int x = kEmployeeFrameRight, w = 2000;
  const Rect box6{x, 2560, 2 * w, kEmployeeFrameFoot - 2560};
  SetEmployeeFramePlaces(f.boxes);
  SetPlaces(f.boxes, {{"BOX1", {x, kEmployeeFrameTop, w, 700}},
                      {"BOX2", {x + w, kEmployeeFrameTop, w, 700}},
                      {"BOX3", {x, 1260, w, 700}},
                      {"BOX4", {x + w, 1260, w, 700}},
                      {"BOX5", {x, 1960, 2 * w, 600}},
                      {"BOX6_1", box6, 0},
                      {"BOX6_2", box6, 1},
                      {"BOX6_3", box6, 2},
                      {"BOX6_4", box6, 3}});
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 300;
  f.sheet.texts = {{f.omb, {9840, 600, 1680, 180}, 6},
                   {L("2014"), {9840, 820, 1680, 480}, 20, true},
                   {L("Form 3921"), {9840, 1340, 1680, 200}, 7},
                   {f.title, {9840, 1580, 1680, 700}, 7.5,
                    true},
                   {L("Form 3921"), {720, 5070, 1500, 180}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {7900, 5070, 3620, 180}, 6}};
  const Rect captionAt{9840, 2560, 1680, 1400};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt},
                    {L("B"), L("Copy B\nFor Employee"), captionAt},
                    {L("C"), L("Copy C\nFor Transferor"), captionAt},
                    {L("D"), L("Copy D\nFor Corporation"), captionAt}};
  // Complete with a valid box 1 date and box 5 both, or CORRECTED.
  f.dataEveryBox = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "BOX3 BOX4");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"BOX3", "3 Exercise price"}, {"BOX4", "4 FMV on exercise"}, {"BOX5", "5 Shares transferred"}});
  // The import's sheet columns after the employee's, one per box line.
  SetImport(f.boxes, {{"BOX1", "BOX1", 10, 14},     {"BOX2", "BOX2", 10, 15},     {"BOX3", "BOX3", 15, 16},
                      {"BOX4", "BOX4", 15, 17},     {"BOX5", "BOX5", 8, 18},      {"BOX6_1", "BOX6_1", 40, 19},
                      {"BOX6_2", "BOX6_2", 40, 20}, {"BOX6_3", "BOX6_3", 40, 21}, {"BOX6_4", "BOX6_4", 40, 22}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3921");
  f.menuTip.lead = L("Use Form 3921, Exercise of an Incentive Stock Option under Section 422(b),");
  f.menuTip.body = L("for every corporation which in any calendar year transfers to any person a share of stock "
                     "pursuant to that person's exercise of an incentive stock option described in section 422(b).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.instructionsPlace = {L("3921 and 3922"), 2, 2};
  f.box1096 = 25;
  f.box1096Name = L("txt3921");
  f.individuals1096 = true;
  f.inPayeeFile = false;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("PERSID")};
  f.print.copies = L("ABCD");
  f.print.group = PrintGroup::Other;
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.copyD = PrintCopyD::Kept;
  f.print.instructions = L("3921.pdf");
  // Its list reports.
  f.report.summaryReport = L("info3921.rpt");
  f.report.totalsReport = L("info3921Totals.rpt");
  f.report.dashZeros = true;
  return f;
}

}  // namespace formtable::entries
