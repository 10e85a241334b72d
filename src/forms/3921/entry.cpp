#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b).
Entry F3921() {
  Entry f = StockTransfer("3921", "BOX5", "TRANSFEROR'S");
  f.title = L("Exercise of an Incentive Stock Option Under Section 422(b)");
  f.omb = L("OMB No. 1545-2129");
  constexpr int x = kEmployeeFrameRight, w = 2000;
  const Box shares = SharesBox("BOX5", "txtShares", "5 No. of shares transferred").At({x, 1960, 2 * w, 600})
                         .List("5 Shares transferred", 3).Import("BOX5", 8, 18);
  Add(f.boxes, {
      DateBox(L("BOX1"), L("txtDate"), L("1 Date option granted"), true).At({x, kEmployeeFrameTop, w, 700})
          .Import("BOX1", 10, 14),
      DateBox(L("BOX2"), L("txtDateExercised"), L("2 Date option exercised")).At({x + w, kEmployeeFrameTop, w, 700})
          .Import("BOX2", 10, 15),
      AmountBox(L("BOX3"), L("txtSharePrice"), L("3 Exercise price per share"), false, true).At({x, 1260, w, 700})
          .Sums(Sum1096::Total).List("3 Exercise price", 1).Import("BOX3", 15, 16),
      AmountBox(L("BOX4"), L("txtFMV"), L("4 Fair market value per share on exercise date"), false, true)
          .At({x + w, 1260, w, 700}).Sums(Sum1096::Total).List("4 FMV on exercise", 2).Import("BOX4", 15, 17),
      shares,
  });
  for (int line = 1; line <= 4; ++line) {
    const QString n = QString::number(line);
    Add(f.boxes, {BlockBox(L("BOX6_") + n, L("txtNote") + n,
                           line == 1 ? L("6 If other than TRANSFEROR, name, address, and EIN of corporation whose "
                                         "stock is being transferred")
                                     : QString(),
                           Kind::Escaped, 40, Group::Return).NameLine()});
  }
  Add(f.boxes, KeyBoxes());
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // forms to a page): the employee frame at the left, the dates and the
  // per-share amounts in pairs to the right, box 6's four lines under the
  // shares, the title block and the copy's caption at the right edge.
  const Rect box6{x, 2560, 2 * w, kEmployeeFrameFoot - 2560};
  SetEmployeeFramePlaces(f.boxes);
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
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("B"), L("Copy B\nFor Employee"), captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor Transferor"), captionAt, CopyReader::Payer},
                    {L("D"), L("Copy D\nFor Corporation"), captionAt, CopyReader::Payer}};
  // Complete with a valid box 1 date and box 5 both, or CORRECTED.
  f.dataEveryBox = true;
  RowOf(f.boxes, "BOX6_1").At(box6).Import("BOX6_1", 40, 19);
  RowOf(f.boxes, "BOX6_2").At(box6, 1).Import("BOX6_2", 40, 20);
  RowOf(f.boxes, "BOX6_3").At(box6, 2).Import("BOX6_3", 40, 21);
  RowOf(f.boxes, "BOX6_4").At(box6, 3).Import("BOX6_4", 40, 22);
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
  f.individuals1096 = f.payeeNeedsSsn = true;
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
