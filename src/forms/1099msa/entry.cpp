#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-SA's boxes: the trustee or payer and the recipient; box 1 the gross distribution, which alone makes the return
// complete; box 2 the earnings on excess contributions and box 4 the value
// on the date of death; box 3 the distribution code, chosen from a list;
// box 5 the kind of account, one of three marks. The form has no
// second-TIN notice.
std::vector<Box> F1099SABoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  RowOf(b, "P_NAME")
      .Caption("TRUSTEE'S/PAYER'S name, street address, city or town, state or province, country, ZIP or foreign "
                  "postal code, and telephone no.");
  RowOf(b, "R_SSN").Caption("RECIPIENT'S identification number");
  Add(b, {
      // The import's sheet columns after the recipient's, in box order; the
      // sheet gives the distribution code two characters.
      AmountBox(L("DISTRIBUTION"), L("txtDistribution"), L("1 Gross distribution"), true, true).Import("BOX1", 15, 17)
          .Sums(Sum1096::Total).List("1 Gross distribution", 1).At({kThreeUpFrameRight, 2100, 2016, 660}),
      AmountBox(L("EXCESS_EARN"), L("txtExcess"), L("2 Earnings on excess cont."), false, false)
          .Import("BOX2", 15, 18).List("2 Earnings on excess", 2).At({7869, 2100, 2018, 660}),
      CodeBox(L("CODE"), L("cboCode"), L("3 Distribution code"), 1, Keys::Digits).Import("BOX3", 2, 19)
          .At({kThreeUpFrameRight, 2760, 2016, 660}),
      AmountBox(L("FMV"), L("txtFMV"), L("4 FMV on date of death"), false, false).Import("BOX4", 15, 20)
          .List("4 FMV on date of death", 3).At({7869, 2760, 2018, 660}),
      MarkBox(L("HSA"), L("txtHSA"), L("5 HSA")).Import("BOX5_1", 1, 21).At({6853, 3640, 199, 199})
          .InCell({kThreeUpFrameRight, 3420, 1344, 540}),
      MarkBox(L("ArcherMSA"), L("txtArcher"), L("Archer MSA")).Import("BOX5_2", 1, 22).At({8197, 3640, 199, 199})
          .InCell({7197, 3420, 1345, 540}),
      MarkBox(L("MSACHOICE"), L("txtChoice"), L("MA MSA")).Import("BOX5_3", 1, 23).At({9541, 3640, 199, 199})
          .InCell({8542, 3420, 1345, 540}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA.
Entry F1099MSA() {
  Entry f = PrReturn("1099MSA", "1099-SA", "1099MSA form for the same recipient?", EFile::None, "99MSA",
                     "Print99MSA", "");
  f.title = L("Distributions From an HSA, Archer MSA, or Medicare Advantage MSA");
  f.omb = L("OMB No. 1545-1517");
  f.boxes = F1099SABoxes(f.shape);
  // Complete with an amount above zero in box 1 (or when corrected).
  f.dataByValue = true;
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the trustee's and the recipient's blocks on the left;
  // boxes 1 to 4 in two columns beside them, box 5's three marks across
  // both under them.
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Distributions\nFrom an HSA,\nArcher MSA, or\nMedicare\nAdvantage MSA",
                  {8029, 560, 1850, 1400}, 9, "Recipient", "Trustee/Payer");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099MSA");
  f.menuTip.lead = L("Use Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA,");
  f.menuTip.body = L("to report distributions made from an HSA, Archer MSA, or Medicare Advantage MSA (MA MSA). The "
                     "distribution may have been paid directly to a medical service provider or to the account "
                     "holder. A separate return must be filed for each plan type.");
  f.instructionsOption = L("optSA");
  f.instructionsFile = L("i1099sa and 5498sa.pdf");
  f.instructionsPlace = {L("1099-SA and 5498-SA"), 2, 0};
  f.box1096 = 94;
  f.box1096Name = L("txt1099MSA");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099sa.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99msa.rpt");
  f.report.totalsReport = L("info99msaTotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
