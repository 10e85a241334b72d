#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098, Mortgage Interest Statement. The payer is the lender (the
// form's "RECIPIENT'S/LENDER'S") and the payee the borrower ("PAYER'S/
// BORROWER'S"). Boxes 1 to 3 are amounts the save takes; box 1 or 2 above
// zero (or the corrected mark) makes the return complete, a refund of
// overpaid interest alone does not; box 4 (mortgage insurance premiums) is
// an amount that neither completes the return nor meets the save's check;
// the free text of box 5, captioned by its number as the form has it, is
// one line on the screen, and a second comes only
// from the import: the screen keeps it out of sight and saves it back as
// loaded, and it prints with the first.
Entry F1098() {
  Entry f = PrReturn("1098", "1098", "1098 form for the same payer?", EFile::IRS, "98", "Print98", "");
  f.title = L("Mortgage Interest Statement");
  f.omb = L("OMB No. 1545-0901");
  MoveBefore(f.create, L("R_Name2"), L("R_FNAME"));
  f.dataByValue = true;
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));
  const Rect box5{kThreeUpFrameRight, 4440, 4034, 480};
  Add(f.boxes, {
      // The import's sheet columns after the borrower's (box 5's second line has
      // no sheet column).
      AmountBox("INTEREST", "txtInterest", "1 Mortgage interest received from payer(s)/borrower(s)", true, true)
          .Fire("Amount1").Sums(Sum1096::Total).List("1 Mortgage interest", 1).Import("BOX1", 15, 17)
          .At({kThreeUpFrameRight, 2100, 4034, 660}),
      AmountBox("POINTPAID", "txtPointPaid", "2 Points paid on purchase of principal residence", true, true)
          .Fire("Amount2").Sums(Sum1096::Total).List("2 Points paid", 2).Import("BOX2", 15, 18)
          .At({kThreeUpFrameRight, 2760, 4034, 660}),
      AmountBox("OVERPAID", "txtOverPaid", "3 Refund of overpaid interest", false, true).Fire("Amount3")
          .List("3 Refund of interest", 3).Import("BOX3", 15, 19).At({kThreeUpFrameRight, 3420, 4034, 540}),
      AmountBox("INSURANCE", "txtInsurance", "4 Mortgage insurance premiums", false, false).Fire("Amount4")
          .Import("BOX4", 15, 20).At({kThreeUpFrameRight, 3960, 4034, 480}),
      // Box 5's number stands in front of its two lines.
      BlockBox("DESC1", "txtDesc1", "5", Kind::Escaped, 30, Group::Return).Fire("Special_Data")
          .Import("BOX5_1", 30, 21).At(box5).CaptionWidth(200),
      BlockBox("DESC2", "txtDesc2", "", Kind::Escaped, 30, Group::Return).Import("BOX5_2", 30, 22).At(box5, 1).SaysLimit()
          .CaptionWidth(200),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page), in the frame the 1099 family shares: the lender's block,
  // the TINs, the borrower's block and the account number on the left;
  // boxes 1 to 5 down the middle, box 5's two lines under box 4 with its
  // number in front of them; the title block above them and the copy's
  // caption beside.
  SetThreeUpFramePlaces(f.boxes);
  // The lender's and borrower's blocks as the form captions them.
  RowOf(f.boxes, "FEDERALID").Caption("RECIPIENT'S federal identification number");
  RowOf(f.boxes, "P_NAME")
      .Caption("RECIPIENT'S/LENDER'S name, street address, city or town, state or province, country, ZIP or "
                  "foreign postal code, and telephone number");
  RowOf(f.boxes, "R_SSN").Caption("PAYER'S social security number");
  RowOf(f.boxes, "R_FNAME").Caption("PAYER'S/BORROWER'S name");
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Mortgage\nInterest\nStatement", {8029, 620, 1850, 900}, 10, "Payer", "Recipient",
                  {{L("* Caution: The amount shown may not be fully deductible by you."), {8029, 1600, 1850, 440}, 6}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098");
  f.menuTip.lead = L("Use Form 1098, Mortgage Interest Statement,");
  f.menuTip.body = L("to report mortgage interest of $600 or more received during the year in the course of trade "
                     "or business from an individual, including a sole proprietor. The $600 threshold applies "
                     "separately to each mortgage.");
  f.toolButton = {L("cmd1098"), L("1098"), L("1098 Tax Form")};
  f.instructionsOption = L("opt1098");
  f.instructionsFile = L("i1098.pdf");
  f.instructionsPlace = {L("1098"), 0, 0};
  f.box1096 = 81;
  f.efileScreenPlace = 9;
  f.box1096Name = L("txt1098");
  f.exportFile = {L("1098 Form.csv"), L("RVX1098")};
  // What its printing does that another type's does not.
  f.print.group = PrintGroup::Other;
  f.print.instructions = L("1098.pdf");
  // Its list reports.
  f.report.summaryReport = L("info1098.rpt");
  f.report.totalsReport = L("info1098Totals.rpt");
  return f;
}

}  // namespace formtable::entries
