#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-LTC's boxes: the payer and the policyholder, boxes 1 and 2 the
// amounts, box 3 and box 5 each a pair of marks of which one may be set,
// box 4 the qualified-contract mark, the date certified, and the insured's
// TIN, name, street and city line. The form has no second-TIN notice.
std::vector<Box> F1099LTCBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "PO_SSN").Caption("POLICYHOLDER'S identification number");
  RowOf(b, "PO_FNAME").Caption("POLICYHOLDER'S name");
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  constexpr int mid = kThreeUpFrameRight, right = 7869, wide = 9958 - kThreeUpFrameRight;
  const Rect box3{mid, 2100, right - mid, 660}, insured{mid, 2760, wide, 660};
  Add(b, {
      // The import's sheet columns after the policyholder's: the amounts, the
      // five marks, then the insured and the date certified.
      AmountBox(L("GROSS_LTC"), L("txtLTCBenefit"), L("1 Gross long-term care benefits paid"), true, true)
          .Sums(Sum1096::Total).Import("BOX1", 15, 17).At({mid, 480, right - mid, 810})
          .List("1 Gross LTC benefits", 1),
      AmountBox(L("DEATHPAID"), L("txtDeath"), L("2 Accelerated death benefits paid"), true, true)
          .Sums(Sum1096::Total).Import("BOX2", 15, 18).At({mid, 1290, right - mid, 810})
          .List("2 Accelerated death", 2),
      MarkBox(L("PERDIEM"), L("txtDiem"), L("3 Per diem")).Import("BOX3_PERDIEM", 1, 19)
          .At({mid + 300, 2480, 199, 199}).InCell(box3),
      MarkBox(L("REIMBURSED"), L("txtReimbursed"), L("Reimbursed amount")).Import("BOX3_REIMBURS", 1, 20)
          .At({mid + 1200, 2480, 199, 199}).InCell(box3),
      MarkBox(L("CONTRACT"), L("txtContract"), L("4 Qualified contract (optional)")).Import("BOX4", 1, 21)
          .At({5317, 4620, 199, 199}).InCell({4753, 4440, 1100, 480}).CaptionPoints(4.5),
      BlockBox(L("INS_SSN"), L("txtINS_SSN"), L("INSURED'S taxpayer identification no."), Kind::Text, 11,
               Group::Return).Import("INSURED_NUM", 11, 24).At({right, 2100, 9958 - right, 660}),
      BlockBox(L("INS_NAME"), L("txtINS_Name"), L("INSURED'S name"), Kind::Escaped, 40, Group::Return)
          .Import("INSURED_NAME1", 50, 25).At(insured).NameLine(),
      BlockBox(L("INS_NAME2"), L("txtINS_Name2"), {}, Kind::Escaped, 40, Group::Return)
          .Import("INSURED_NAME2", 50, 26).At(insured, 1).NameLine(),
      BlockBox(L("INS_ADDR"), L("txtINS_Address"), L("Street address (including apt. no.)"), Kind::Escaped, 39,
               Group::Return).Import("INSURED_ADDRESS", 40, 27).At({mid, 3420, wide, 540}).NameLine(),
      BlockBox(L("INS_CITYSTATE"), L("txtINS_City"),
               L("City or town, state or province, country, and ZIP or foreign postal code"), Kind::Escaped, 40,
               Group::Return).Import("INSURED_CITYSTATE", 50, 28).At({mid, 3960, wide, 480}).NameLine(),
      MarkBox(L("CHRONICALLY"), L("txtChronical"), L("5 Chronically ill")).Import("BOX5_CHRONICALLY", 1, 22)
          .At({mid + 300, 4660, 199, 199}).InCell({mid, 4440, right - mid, 480}),
      MarkBox(L("TERMINALLY"), L("txtTerminal"), L("Terminally ill")).Import("BOX5_TERMINALLY", 1, 23)
          .At({mid + 1200, 4660, 199, 199}).InCell({mid, 4440, right - mid, 480}),
      DateBox(L("TXTDATE"), L("txtDate"), L("Date certified")).Import("DATE_CERTIFIED", 10, 29)
          .At({right, 4440, 9958 - right, 480}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-LTC, Long-Term Care and Accelerated Death Benefits: the payer
// (PA_) and the policyholder (PO_).
Entry F1099LTC() {
  Entry f = PrReturn("1099LTC", "1099-LTC", "1099LTC form for the same policyholder?", EFile::None, "99LTC",
                     "Print99LTC", "");
  f.earlyDateCritical = true;
  f.title = L("Long-Term Care and Accelerated Death Benefits");
  f.omb = L("OMB No. 1545-1519");
  Reshape(f, PrefixShape("PA_", "PO_"));
  f.boxes = F1099LTCBoxes(f.shape);
  // Complete with an amount above zero in box 1 or 2 and a valid date
  // certified, or when corrected.
  f.dataByValue = true;
  f.completeDate = L("TXTDATE");
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page), in the frame the 1099 family shares: boxes 1 to 3 beside
  // the payer's block with the title block right of them; the insured's
  // TIN beside box 3, the insured's name, street and city line beside the
  // policyholder's; box 5 beside the account number and box 4.
  constexpr int mid = kThreeUpFrameRight, right = 7869;
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7949, 540, 1856, 180}, 6},
                   {L("2014"), {8149, 760, 1100, 483}, 20, true},
                   {L("Form 1099-LTC"), {7949, 1260, 1900, 200}, 7},
                   {L("Long-Term Care and\nAccelerated Death\nBenefits"), {7949, 1480, 1990, 600}, 8, true},
                   {{}, {right, 480, 9958 - right, 1620}, 7, false, true},
                   {L("3 Check one:"), {mid + 40, 2115, 1500, 150}, 5.5},
                   {L("Form 1099-LTC"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Policyholder", "Insured", CopyReader::Recipient);
  f.sheet.copies.push_back({L("D"), L("Copy D\nFor Payer"), captionAt, CopyReader::Payer});
  RowOf(f.boxes, "ACCT_NO").At({953, 4440, 3800, 480});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("MNU1099LTC");
  f.menuTip.lead = L("Use Form 1099-LTC, Long-Term Care and Accelerated Death Benefits,");
  f.menuTip.body = L("if you pay any long-term care benefits.");
  f.instructionsOption = L("opt1099LTC");
  f.instructionsFile = L("i1099ltc.pdf");
  f.instructionsPlace = {L("1099-LTC"), 1, 1};
  f.box1096 = 93;
  f.box1096Name = L("txtLTC");
  // What its printing does that another type's does not.
  f.print.copies = L("ABCD");
  f.print.ssnQuestion = false;
  f.print.copyD = PrintCopyD::Kept;
  f.print.instructions = L("1099ltc.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99ltc.rpt");
  f.report.totalsReport = L("info99ltcTotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
