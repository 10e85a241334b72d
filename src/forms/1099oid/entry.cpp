#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-OID's boxes: nine, box 7 the description in two lines, and two
// state lines. Boxes 1, 2, 3, 5, 6, 8 and 9 make a return complete (above
// zero) and meet the save's "at least one amount"; withholding and the
// state lines do neither.
std::vector<Box> F1099OIDBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  const Rect desc{5853, 3800, 4034, 960};
  Add(b, {
      AmountBox(L("ORIGINAL_ISSUE"), L("txtOriginal"), L("1 Original issue discount for 2014"), true, true)
          .Import("BOX1", 15, 18).Sums(Sum1096::Total).At({5853, 961, 2016, 1039}).List("1 Original issue disc.", 1),
      AmountBox(L("OTHER_INTEREST"), L("txtOtherInterest"), L("2 Other periodic interest"), true, true)
          .Import("BOX2", 15, 19).Sums(Sum1096::Total).At({5853, 2000, 2016, 600}).List("2 Other interest", 2),
      AmountBox(L("PENALTY"), L("txtPenalty"), L("3 Early withdrawal penalty"), true, true).Import("BOX3", 15, 20)
          .At({5853, 2600, 2016, 600}).List("3 Early withdrawal", 3),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false).Import("BOX4", 15, 21)
          .Sums(Sum1096::FedTax).At({7869, 2600, 2018, 600}).List("4 Fed. tax", 4),
      AmountBox(L("MARKET_DISC"), L("txtMarket"), L("5 Market discount"), true, true).Import("BOX5", 15, 22)
          .Sums(Sum1096::Total).At({5853, 3200, 2016, 600}).List("Market discount", 7),
      AmountBox(L("ACQUISITION"), L("txtAcquisition"), L("6 Acquisition premium"), true, true).Import("BOX6", 14, 23)
          .Sums(Sum1096::Total).At({7869, 3200, 2018, 600}).List("Acquisition prem.", 8),
      BlockBox(L("DESC1"), L("txtDesc1"), L("7 Description"), Kind::Escaped, 39, Group::Return)
          .Import("BOX7_1", 40, 24).At(desc),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return).Import("BOX7_2", 40, 25).At(desc, 1).SaysLimit(),
      AmountBox(L("DISCOUNT"), L("txtDiscount"), L("8 Original issue discount on U.S. Treasury obligations"), true,
                true).Import("BOX8", 15, 26).Sums(Sum1096::Total).At({5853, 4760, 2016, 720}).Band(300)
          .List("Discount", 5),
      AmountBox(L("EXPENSES"), L("txtExpenses"), L("9 Investment expenses"), true, true).Import("BOX9", 15, 27)
          .At({7869, 4760, 2018, 720}).List("Investment exp.", 6),
  });
  // The two state lines, the second under the first; the lists show the
  // second line's zero tax total as "-0-".
  Add(b, {
      CodeBox(L("STATE"), L("txtState"), L("10 State"), 2, Keys::Letters, true, 1).LineState()
          .Import("BOX10_1", 2, 28).At({5853, 5480, 720, 480}),
      CodeBox(L("STATEID"), L("txtStateID"), L("11 State identification no."), 20, Keys::Any, true, 1)
          .LineStateNumber().Import("BOX11_1", 20, 29).At({6573, 5480, 1680, 480}),
      AmountBox(L("STATETAX"), L("txtStateTax"), L("12 State tax withheld"), false, false, 1)
          .Import("BOX12_1", 15, 30).At({8253, 5480, 1634, 480}).List("State tax", 9),
      CodeBox(L("STATE2"), L("txtState2"), {}, 2, Keys::Letters, true, 2).LineState().Import("BOX10_2", 2, 31)
          .At({5853, 5960, 720, 280}),
      CodeBox(L("STATEID2"), L("txtStateID2"), {}, 20, Keys::Any, true, 2).LineStateNumber()
          .Import("BOX11_2", 20, 32).At({6573, 5960, 1680, 280}),
      AmountBox(L("STATETAX2"), L("txtStateTax2"), {}, false, false, 2).Import("BOX12_2", 15, 33)
          .At({8253, 5960, 1634, 280}).List("State tax 2", 10).DashTotal(),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-OID, Original Issue Discount. The print run reads Print99OID
// through the saved query TempPrint99OID; the totals row goes into the table
// itself.
Entry F1099OID() {
  Entry f = PrReturn("1099OID", "1099-OID", "1099OID form for the same recipient?", EFile::None, "99OID",
                     "Print99OID", "");
  f.title = L("Original Issue Discount");
  f.omb = L("OMB No. 1545-0117");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.totalsLabel = L("Create TempPrint99OID");
  f.boxes = F1099OIDBoxes(f.shape);
  f.dataByValue = true;
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's block and the recipient's on the left, the boxes in
  // two columns beside them with box 1 beside the title block and box 7
  // across both, the state lines at the foot.
  SetTwoUpFrameHead(f.boxes);
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1300, 1100, 483}, 20, true},
                   {L("Form 1099-OID"), {7945, 1780, 1500, 200}, 7},
                   {L("Original Issue\nDiscount"), {9958, 1300, 1511, 700}, 10, true},
                   {{}, {7869, 961, 2018, 1639}, 7, false, true},
                   {L("Form 1099-OID"), {953, 7000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7035, 3468, 180}, 6}};
  const Rect captionAt{9958, 2483, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  // The import's sheet columns after the recipient's: the 2nd TIN notice,
  // the boxes in their order, then the two state lines (written with their rows). Box 6 is an
  // amount like boxes 1 to 5, but its cell is cut to 14 characters.
  RowOf(f.boxes, "TIN_2").Import("TIN_2", 1, 17).At({5317, 6721, 199, 199}).InCell({4985, 6240, 868, 720})
      .AtOn("B", {});
  RowOf(f.boxes, "R_ADDR").At({953, 4800, 4900, 720});
  RowOf(f.boxes, "R_CSZ").At({953, 5520, 4900, 720});
  RowOf(f.boxes, "ACCT_NO").At({953, 6240, 4032, 720}).AtOn("B", {953, 6240, 4900, 720});
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  RowOf(f.boxes, "VOID").AtOn("B", {});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099OID");
  f.menuTip.lead = L("Use Form 1099-OID, Original Issue Discount,");
  f.menuTip.body = L("if the original issue discount (OID) includible in gross income is at least $10 and you are "
                     "any of the following: \n*  An issuer with any bond outstanding or other evidence of "
                     "indebtedness in registered or bearer form issued with OID;\n*  An issuer of a certificate of "
                     "deposit (CD) made, purchased, or renewed after 1970 if the CD has OID and a term of more than "
                     "1 year (see Caution, later);\n*  A financial institution having other deposit arrangements, "
                     "such as time deposits or bonus-savings plans, if the arrangements have OID and a term of more "
                     "than 1 year;\n*  A broker or other middleman holding an OID obligation, including CDs, as "
                     "nominee for the actual owner;\n*  A trustee or middleman of a widely held fixed investment "
                     "trust (WHFIT) or widely held mortgage trust (WHMT); or\n*  A real estate mortgage investment "
                     "conduit (REMIC), a holder of an ownership interest in a financial asset securitization "
                     "investment trust (FASIT), or an issuer of a collateralized debt obligation (CDO).\nAlso, file "
                     "Form 1099-OID for any person for whom you withheld and paid any foreign tax on OID or from "
                     "whom you withheld (and did not refund) any federal income tax under the backup withholding "
                     "rules even if the amount of the OID is less than $10. ");
  f.instructionsOption = L("opt1099OID");
  f.instructionsFile = L("i1099int.pdf");
  f.instructionsPlace = {L("1099-OID"), -1, 0};
  f.box1096 = 96;
  f.box1096Name = L("txt1099OID");
  // What its printing does that another type's does not.
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.copyD = PrintCopyD::KeptWith1096;
  f.print.instructions = L("1099oid.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99oid.rpt");
  f.report.totalsReport = L("info99oidTotals.rpt");
  return f;
}

}  // namespace formtable::entries
