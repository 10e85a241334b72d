#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-PATR's ten amounts and box 10's text beside its amount. Boxes
// 1, 2, 3 and 5 make a return complete and meet the save's "at least one
// amount"; the others do neither.
std::vector<Box> F1099PATRBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  constexpr int mid = kThreeUpFrameRight, right = 7869, w = 2016, h = 555;
  const auto row = [](int n) { return 480 + n * h; };
  Add(b, {
      AmountBox(L("DIVIDENDS"), L("txtPatDividends"), L("1 Patronage dividends"), true, true).Sums(Sum1096::Total)
          .At({mid, row(0), w, h}).List("1 Patronage div.", 1).Import("BOX1", 15, 18),
      AmountBox(L("DISTRIBUTIONS"), L("txtNonDist"), L("2 Nonpatronage distributions"), true, true)
          .Sums(Sum1096::Total).At({mid, row(1), w, h}).List("2 Nonpatronage", 2).Import("BOX2", 15, 19),
      AmountBox(L("ALLOC"), L("txtPreunit"), L("3 Per-unit retain allocations"), true, true).Sums(Sum1096::Total)
          .At({mid, row(2), w, h}).List("3 Per-unit retain", 3).Import("BOX3", 15, 20),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false).Sums(Sum1096::FedTax)
          .At({mid, row(3), w, h}).List("4 Fed. tax", 4).Import("BOX4", 15, 21),
      AmountBox(L("REDEMPTION"), L("txtRedemption"),
                L("5 Redemption of nonqualified notices and retain allocations"), true, true).Sums(Sum1096::Total)
          .At({mid, row(4), w, h}).Band(300).List("5 Redemption", 5).Import("BOX5", 15, 22),
      AmountBox(L("BLANKBOX"), L("txtBlank6"), L("6 Domestic production activities deduction"), false, false)
          .At({right, row(4), w, h}).Band(300).List("6 Production ded.", 6).Import("BOX6", 15, 23),
      AmountBox(L("INVESTMENT"), L("txtInvestment"), L("7 Investment credit"), false, false).At({right, row(5), w, h})
          .List("7 Investment credit", 7).Import("BOX7", 15, 24),
      AmountBox(L("WORKCRED"), L("txtWorkCred"), L("8 Work opportunity credit"), false, false).At({mid, row(6), w, h})
          .List("8 Work opp. credit", 8).Import("BOX8", 15, 25),
      AmountBox(L("AMTADJUST"), L("txtPatron"), L("9 Patron's AMT adjustment"), false, false)
          .At({right, row(6), w, h}).List("9 AMT adjustment", 9).Import("BOX9", 15, 26),
      AmountBox(L("BLANKLINE"), L("txtBlank"), L("10 Other credits and deductions"), false, false).DashTotal()
          .At({mid, row(7), w, h}).Band(300).List("10 Other credits", 10).Import("BOX10", 15, 27),
      BlockBox(L("BOX10_DESC"), L("txtBox10"), {}, Kind::Escaped, 15, Group::Return).At({right, row(7), w, h}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-PATR, Taxable Distributions Received From Cooperatives.
Entry F1099PATR() {
  Entry f = PrReturn("1099PATR", "1099-PATR", "1099PATR form for the same recipient?", EFile::None, "99PATR",
                     "Print99PATR", "");
  f.title = L("Taxable Distributions Received From Cooperatives");
  f.omb = L("OMB No. 1545-0118");
  f.boxes = F1099PATRBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page), in the frame the 1099 family shares: the amounts in two
  // columns beside the payer's and recipient's blocks, boxes 1 to 3 beside
  // the title block, box 4 beside an empty cell, box 7 beside the empty cell
  // under box 5, box 10's text beside its amount.
  SetThreeUpFramePlaces(f.boxes);
  constexpr int mid = kThreeUpFrameRight, right = 7869, w = 2016, h = 555;
  const auto row = [](int n) { return 480 + n * h; };
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7949, 540, 1856, 180}, 6},
                   {L("2014"), {8149, 760, 1100, 483}, 20, true},
                   {L("Form 1099-PATR"), {7949, 1260, 1900, 200}, 7},
                   {L("Taxable Distributions\nReceived From\nCooperatives"), {7949, 1480, 1990, 640}, 8, true},
                   {{}, {right, 480, 2089, 3 * h}, 7, false, true},
                   {{}, {right, row(3), w, h}, 7, false, true},
                   {{}, {mid, row(5), w, h}, 7, false, true},
                   {L("Form 1099-PATR"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  // The 2nd TIN notice stands at the right end of the account number's row.
  RowOf(f.boxes, "ACCT_NO").At({953, 4440, 3800, 480}).AtOn("B", {953, 4440, kThreeUpFrameRight - 953, 480});
  // The import's sheet columns after the recipient's: the 2nd TIN notice,
  // then the ten amounts in box order.
  RowOf(f.boxes, "TIN_2").At({5317, 4620, 199, 199}).InCell({4753, 4440, 1100, 480}).AtOn("B", {})
      .Import("TIN_2", 1, 17);
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099PATR");
  f.menuTip.lead = L("Use Form 1099-PATR, Taxable Distributions Received From Cooperatives,");
  f.menuTip.body = L("for each person to whom the cooperative has paid at least $10 in patronage dividends and "
                     "other distributions described in section 6044(b) or from whom you withheld any federal income "
                     "tax under the backup withholding rules regardless of the amount of the payment. A cooperative "
                     "determined to be primarily engaged in the retail sale of goods or services that are generally "
                     "for personal, living, or family use of the members may ask for and receive exemption from "
                     "filing Form 1099-PATR. See Form 3491, Consumer Cooperative Exemption Application, for "
                     "information about how to apply for this exemption. Report dividends paid on a cooperative's "
                     "capital stock on Form 1099-DIV, Dividends and Distributions.");
  f.instructionsOption = L("opt1099PATR");
  f.instructionsFile = L("i1099patr.pdf");
  f.instructionsPlace = {L("1099-PATR"), 1, 3};
  f.box1096 = 97;
  f.box1096Name = L("txtPATR");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099patr.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99patr.rpt");
  f.report.totalsReport = L("info99patrTotals.rpt");
  return f;
}

}  // namespace formtable::entries
