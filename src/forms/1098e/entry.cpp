#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1098-E's boxes. The payer is the lender (the form's "RECIPIENT'S/
// LENDER'S") and the payee the borrower, whose names take 20 characters
// and who has no second name line. Box 1 the interest received, which
// makes the return complete; box 2 the mark for loans whose interest
// leaves out origination fees and capitalized interest. The form has no
// second-TIN notice.
std::vector<Box> F1098EBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("RECIPIENT'S federal identification no.");
  RowOf(b, "P_NAME")
      .Caption("RECIPIENT'S/LENDER'S name, street address, city or town, state or province, country, ZIP or "
                  "foreign postal code, and telephone number");
  RowOf(b, "R_SSN").Caption("BORROWER'S social security number");
  RowOf(b, "R_FNAME").Caption("BORROWER'S name");
  RowOf(b, "R_FNAME").maxLength = RowOf(b, "R_LNAME").maxLength = 20;
  Add(b, {
      AmountBox(L("INTEREST"), L("txtInterest"), L("1 Student loan interest received by lender"), true, true)
          .Sums(Sum1096::Total).List("1 Student loan interest", 1).Import("BOX1", 15, 13)
          .At({kThreeUpFrameRight, 2100, 4034, 660}),
      MarkBox(L("FEE"), L("txtFee"),
              L("2 If checked, box 1 does not include loan origination fees and/or capitalized interest for loans "
                "made before September 1, 2004")).Import("BOX2", 1, 14).At({9588, 3300, 199, 199})
          .InCell({kThreeUpFrameRight, 2760, 4034, 900}).Band(480),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1098-E, Student Loan Interest Statement.
Entry F1098E() {
  Entry f = PrReturn("1098E", "1098-E", "1098E form for the same borrower?", EFile::None, "98E", "Print98E", "");
  f.title = L("Student Loan Interest Statement");
  f.omb = L("OMB No. 1545-1576");
  NoSecondName(f);
  f.boxes = F1098EBoxes(f.shape);
  // Complete with interest above zero in box 1 (or when corrected).
  f.dataByValue = true;
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the lender's and the borrower's blocks on the left; box 1
  // beside the identification numbers, box 2 under it.
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Student\nLoan Interest\nStatement",
                  {8029, 620, 1850, 900}, 10, "Borrower", "Recipient");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098E");
  f.menuTip.lead = L("Use Form 1098-E, Student Loan Interest Statement,");
  f.menuTip.body = L("if you receive student loan interest of $600 or more from an individual during the year in "
                     "the course of your trade or business.");
  f.instructionsOption = L("opt1098ET");
  f.instructionsFile = L("i1098e and 1098t.pdf");
  f.instructionsPlace = {L("1098-E and 1098-T"), 0, 1};
  f.box1096 = 84;
  f.box1096Name = L("txt1098E");
  f.box1096School = true;
  f.individuals1096 = f.payeeNeedsSsn = true;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("R_NAME2")};
  f.print.group = PrintGroup::Other;
  f.print.instructions = L("1098E.pdf");
  // Its list reports.
  f.report.summaryReport = L("info1098e.rpt");
  f.report.totalsReport = L("info1098eTotals.rpt");
  f.report.byRecipient = true;
  f.report.company = ListCompanySort::LastFirst;
  return f;
}

}  // namespace formtable::entries
