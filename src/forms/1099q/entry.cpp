#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-Q's boxes: the payer (trustee) and the recipient; boxes 1 to 3
// and the fair market value, which the save takes, box 1 above zero making
// the return complete; the
// marks of boxes 4 to 6 (box 5: a private or a state program, and the
// Coverdell ESA apart from both); the optional distribution code, whose
// name from the DistributionCode list is kept beside it. The form has no
// second-TIN notice.
std::vector<Box> F1099QBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  RowOf(b, "P_NAME")
      .Caption("PAYER'S/TRUSTEE'S name, street address, city or town, state or province, country, ZIP or foreign "
                  "postal code, and telephone no.");
  RowOf(b, "R_SSN").Caption("RECIPIENT'S identification number");
  Box code = CodeBox(L("Distr_Code"), L("cboCode"), L("Distribution code (optional)"), 1, Keys::Digits)
                 .Import("Distr_Code", 1, 26);
  Box codeName = BlockBox(L("Distr_Name"), L("lblDistribution"), {}, Kind::Text, 0, Group::Return);
  Add(b, {
      // The import's sheet columns after the recipient's, in box order, the
      // distribution code last.
      AmountBox(L("DISTRIBUTION"), L("txtGross"), L("1 Gross distribution"), true, true).Import("BOX1", 15, 17)
          .Sums(Sum1096::Total).List("1 Gross distribution", 1).At({kThreeUpFrameRight, 2100, 2016, 660}),
      AmountBox(L("EARNINGS"), L("txtEarnings"), L("2 Earnings"), false, true).Import("BOX2", 15, 18)
          .List("2 Earnings", 2).At({7869, 2100, 2018, 660}),
      AmountBox(L("BASIS"), L("txtBasis"), L("3 Basis"), false, true).Import("BOX3", 15, 19).List("3 Basis", 3)
          .At({kThreeUpFrameRight, 2760, 2016, 660}),
      MarkBox(L("TRUSTEE"), L("txtTrustee"), L("4 Trustee-to-trustee transfer")).Import("BOX4", 1, 20)
          .At({9588, 3100, 199, 199}).InCell({7869, 2760, 2018, 660}),
      MarkBox(L("PRIVATE_CHK"), L("txtPrivate"), L("5 Qualified tuition program - Private"))
          .Import("BOX5_PRIVATE", 1, 21).At({6661, 3780, 199, 199}).InCell({kThreeUpFrameRight, 3420, 1008, 600})
          .Band(300),
      MarkBox(L("STATE_CHK"), L("txtState"), L("or State")).Import("BOX5_STATE", 1, 22).At({7570, 3780, 199, 199})
          .InCell({6861, 3420, 1008, 600}),
      MarkBox(L("ESA_CHK"), L("txtESA"), L("Coverdell ESA")).Import("BOX5_COVERDELL", 1, 23)
          .At({7570, 4140, 199, 199}).InCell({kThreeUpFrameRight, 4020, 2016, 420}),
      MarkBox(L("CHKBOX_6"), L("txtBeneficiary"),
              L("6 If this box is checked, the recipient is not the designated beneficiary")).Import("BOX6", 1, 24)
          .At({9588, 3960, 199, 199}).InCell({7869, 3420, 2018, 1020}).Band(300),
      AmountBox(L("FMV"), L("txtFMV"), L("Fair market value (FMV)"), false, true).Import("FMV", 15, 25)
          .List("Fair market value", 4).At({kThreeUpFrameRight, 4440, 4034, 480}),
      code,
      codeName,
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-Q, Payments From Qualified Education Programs: one return per recipient.
Entry F1099Q() {
  Entry f = PrReturn("1099Q", "1099-Q", "", EFile::None, "99Q", "Print99Q", "");
  f.title = L("Payments From Qualified Education Programs (Under Sections 529 and 530)");
  f.omb = L("OMB No. 1545-1760");
  OneReturnPerRecipient(f);
  f.boxes = F1099QBoxes(f.shape);
  // Complete with an amount above zero in a box that makes it so.
  f.dataByValue = true;
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the payer's and the recipient's blocks on the left; boxes
  // 1 to 6 in two columns beside them, box 5's three marks in their own
  // cells, the fair market value in the blank box under boxes 5 and 6. The
  // distribution code is kept for the lists, not printed.
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Payments From\nQualified\nEducation Programs\n(Under Sections\n529 and 530)",
                  {8029, 560, 1850, 1400}, 9, "Recipient", "Payer");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099Q");
  f.menuTip.lead = L("Use Form 1099-Q, Payments From Qualified Education Programs (Under Sections 529 and 530),");
  f.menuTip.body = L("if you (a) are an officer or an employee, or the designee of an officer or employee, having "
                     "control of a program established by a state or eligible educational institution; and (b) made "
                     "a distribution from a qualified tuition program (QTP). A trustee of a Coverdell education "
                     "savings account (ESA) must file Form 1099-Q to report distributions made from Coverdell ESAs.");
  f.instructionsOption = L("opt1099Q");
  f.instructionsFile = L("i1099q.pdf");
  f.instructionsPlace = {L("1099-Q"), 1, 4};
  f.box1096 = 31;
  f.box1096Name = L("txt1099Q");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099q.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99q.rpt");
  f.report.totalsReport = L("info99qTotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
