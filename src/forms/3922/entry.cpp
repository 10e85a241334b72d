#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3922, Transfer of Stock Acquired Through an Employee Stock Purchase
// Plan Under Section 423(c).
Entry F3922() {
  Entry f = StockTransfer("3922", "BOX6", "CORPORATION'S");
  f.title = L("Transfer of Stock Acquired Through an Employee Stock Purchase Plan Under Section 423(c)");
  f.omb = L("OMB No. 1545-2129");
  constexpr int x = kEmployeeFrameRight, w = 2000;
  const Box shares = SharesBox("BOX6", "txtBox6", "6 No. of shares transferred").At({x + w, 1960, w, 700})
                         .List("6 Shares transferred", 4).Import("BOX6", 8, 19);
  Box granted = DateBox(L("BOX1"), L("txtBox1"), L("1 Date option granted"), true).At({x, kEmployeeFrameTop, w, 700})
                    .Import("BOX1", 10, 14);
  Box exercised = DateBox(L("BOX2"), L("txtBox2"), L("2 Date option exercised"))
                      .At({x + w, kEmployeeFrameTop, w, 700}).Import("BOX2", 10, 15);
  Box transferred = DateBox(L("BOX7"), L("txtBox7"), L("7 Date legal title transferred")).At({x, 2660, w, 1000})
                        .Import("BOX7", 10, 20);
  // Any date or any of boxes 3 to 5 meets the save's "an amount" check.
  granted.entered = exercised.entered = transferred.entered = true;
  Add(f.boxes, {
      granted,
      exercised,
      AmountBox(L("BOX3"), L("txtBox3"), L("3 Fair market value per share on grant date"), false, true)
          .At({x, 1260, w, 700}).Sums(Sum1096::Total).List("3 FMV on grant date", 1).Import("BOX3", 15, 16),
      AmountBox(L("BOX4"), L("txtBox4"), L("4 Fair market value per share on exercise date"), false, true)
          .At({x + w, 1260, w, 700}).Sums(Sum1096::Total).List("4 FMV on exercise", 2).Import("BOX4", 15, 17),
      AmountBox(L("BOX5"), L("txtBox5"), L("5 Exercise price paid per share"), false, true).At({x, 1960, w, 700})
          .Sums(Sum1096::Total).List("5 Price paid", 3).Import("BOX5", 15, 18),
      shares,
      transferred,
      AmountBox(L("BOX8"), L("txtBox8"),
                L("8 Exercise price per share determined as if the option was exercised on the date shown in box 1"),
                false, false).At({x + w, 2660, w, 1000}).Band(480).List("8 Exercise price", 5).Import("BOX8", 15, 21),
  });
  Add(f.boxes, KeyBoxes());
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // forms to a page): the employee frame at the left, boxes 1 to 8 in pairs
  // to the right (box 8's caption takes three lines), the title block and
  // the copy's caption at the right edge.
  SetEmployeeFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 300;
  f.sheet.texts = {{f.omb, {9840, 600, 1680, 180}, 6},
                   {L("2014"), {9840, 820, 1680, 480}, 20, true},
                   {L("Form 3922"), {9840, 1340, 1680, 200}, 7},
                   {f.title,
                    {9840, 1580, 1680, 900}, 7, true},
                   {L("Form 3922"), {720, 5070, 1500, 180}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {7900, 5070, 3620, 180}, 6}};
  const Rect captionAt{9840, 2660, 1680, 1400};
  f.sheet.copies = CopiesAToC(captionAt, "Employee", "Corporation");
  // Complete with a valid box 1 date and box 6 both, or CORRECTED.
  f.dataEveryBox = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3922");
  f.menuTip.lead = L("Use Form 3922, Transfer of Stock Acquired through an Employee Stock Purchase Plan under "
                     "Section 423(c),");
  f.menuTip.body = L("for every corporation, which in any calendar year records, or has by its agent recorded, a "
                     "transfer of the legal title of a share of stock acquired by the transferor (person who "
                     "acquires the shares pursuant to the exercise of the option) pursuant to the transferor's "
                     "exercise of an option granted under an employee stock purchase plan and described in section "
                     "423(c) (where the exercise price is less than 100% of the value of the stock on the date of "
                     "grant, or is not fixed or determinable on the date of grant).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.box1096 = 26;
  f.box1096Name = L("txt3922");
  f.individuals1096 = f.payeeNeedsSsn = true;
  f.inPayeeFile = false;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("PERSID")};
  f.print.group = PrintGroup::Other;
  f.print.lines = AlignLines::None;
  f.print.ssnQuestion = false;
  f.print.instructions = L("3922.pdf");
  // Its list reports.
  f.report.summaryReport = L("info3922.rpt");
  f.report.totalsReport = L("info3922Totals.rpt");
  f.report.dashZeros = true;
  return f;
}

}  // namespace formtable::entries
