#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-INT, Interest Income.
Entry F1099INT() {
  Entry f = PrReturn("1099INT", "1099-INT", "1099INT form for the same recipient?", EFile::IRS, "99INT", "Print99INT",
                     "");
  f.title = L("Interest Income");
  f.omb = L("OMB No. 1545-0112");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  Add(f.boxes, {
      CodeBox("P_RTN", "txtRTN", "Payer's RTN (optional)", 14, Keys::Digits).Fire("Blank7").At({5904, 720, 2016, 720})
          .Import("PAYER_RTN", 11, 18),
      AmountBox("INTEREST", "txtInterest", "1 Interest income", true, true).Fire("Amount1").Sums(Sum1096::Total)
          .At({5904, 1440, 2016, 720}).List("1 Interest", 1).Import("BOX1", 15, 19),
      AmountBox("PENALTY", "txtPenalty", "2 Early withdrawal penalty", false, true).Fire("Amount2")
          .At({5904, 2160, 4032, 720}).List("2 Early withdrawal", 3).Import("BOX2", 15, 20),
      AmountBox("INT_BOND", "txtIntBond", "3 Interest on U.S. Savings Bonds and Treasury obligations", true, true)
          .Fire("Amount3").Sums(Sum1096::Total).At({5904, 2880, 4032, 720}).List("3 U.S. bond int.", 2)
          .Import("BOX3", 15, 21),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false).Fire("Amount4")
          .Sums(Sum1096::FedTax).At({5904, 3600, 2016, 720}).List("4 Fed. tax", 4).Import("BOX4", 15, 22),
      AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", false, true).Fire("Amount5")
          .At({7920, 3600, 2016, 720}).List("5 Investment exp.", 6).Import("BOX5", 15, 23),
      AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true).Fire("Amount6")
          .At({5904, 4320, 2016, 720}).List("6 Foreign tax", 5).Import("BOX6", 15, 24),
      CodeBox("POSSESSION", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true)
          .Fire("Foreign_Country").At({7920, 4320, 2016, 720}).Import("BOX7", 16, 25),
      AmountBox("TAX_EXEMPT_INT", "txtExempt", "8 Tax-exempt interest", true, true).Fire("Amount8")
          .Sums(Sum1096::Total).At({5904, 5040, 2016, 720}).List("8 Tax-exempt int.", 7).Import("BOX8", 15, 26),
      AmountBox("PRIVATE_BOND", "txtPrivateBond", "9 Specified priv. activity bond interest", true, true)
          .Fire("Amount9").At({7920, 5040, 2016, 720}).Band(340).List("9 Private bond", 8).Import("BOX9", 15, 27),
      AmountBox("MARKET_DISC", "txtMarket", "10 Market discount", true, true).Fire("Amount_A").Sums(Sum1096::Total)
          .At({5904, 5760, 2016, 720}).List("10 Market discount", 9).Import("BOX10", 15, 28),
      AmountBox("BOND_PREM", "txtBond", "11 Bond premium", true, true).Fire("Amount_B").Sums(Sum1096::Total)
          .At({7920, 5760, 2016, 720}).List("11 Bond premium", 10).Import("BOX11", 15, 29),
      CodeBox("CUSIP", "txtCUSIP", "12 Tax-exempt bond CUSIP no.", 13, Keys::LettersAndDigits, true).Fire("CUSIP")
          .At({5904, 6480, 2016, 720}).Import("BOX12", 15, 30),
  });
  // The two state lines, the second under the first.
  Add(f.boxes, {
      CodeBox("STATE", "txtState", "13 State", 2, Keys::Letters, true, 1).LineState().At({7920, 6480, 574, 480})
          .Import("BOX13_1", 2, 31),
      CodeBox("STATEID", "txtStateID", "14 State ID no.", 15, Keys::Any, true, 1).LineStateNumber()
          .Fire("Special_Data").At({8494, 6480, 1442, 480}).Import("BOX14_1", 15, 32),
      AmountBox("STATETAX", "txtStateTax", "15 State tax withheld", false, false, 1).BlanksLine()
          .Fire("State_Tax_Withheld").At({9936, 6480, 1589, 480}).List("State tax", 11).Import("BOX15_1", 15, 33),
      CodeBox("STATE2", "txtState2", "", 2, Keys::Letters, true, 2).LineState().At({7920, 6960, 574, 240})
          .Import("BOX13_2", 2, 34),
      CodeBox("STATEID2", "txtStateID2", "", 15, Keys::Any, true, 2).LineStateNumber().At({8494, 6960, 1442, 240})
          .Import("BOX14_2", 15, 35),
      AmountBox("STATETAX2", "txtStateTax2", "", false, false, 2).BlanksLine().Fire("State_Tax_Withheld")
          .At({9936, 6960, 1589, 240}).List("State tax 2", 12).Import("BOX15_2", 15, 36),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), measured on its official Copies A and B: the payer's block (its
  // caption two lines), the identification numbers and the recipient's
  // name, street and city line on the left, a shaded row under them, then
  // the account number beside the 2nd TIN cell; to the right the payer's
  // RTN and boxes 1 to 11, boxes 2 and 3 running under the title block;
  // at the foot box 12 and the two state lines under a dashed rule.
  SetPeoplePlaces(f.boxes, {1008, 720, 4896, 1920}, 2448, {960, 720, 720, 720, 720}, 4032);
  RowOf(f.boxes, "P_NAME").Band(340);
  // The printed sheet: two forms to a page, its title block beside the
  // payer's RTN and box 1, and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{L("OMB No. 1545-0112"), {7990, 738, 1300, 180}, 6},
                   {L("2014"), {8120, 1129, 1040, 505}, 18, true},
                   {L("Form 1099-INT"), {8029, 1888, 1300, 240}, 7},
                   {L("Interest Income"), {9421, 1227, 2099, 334}, 10, true},
                   {{}, {7920, 720, 2016, 1440}, 7, false, true},
                   {{}, {1008, 5760, 4896, 720}, 7, false, true},
                   {L("Form 1099-INT"), {1008, 7188, 1300, 240}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8118, 7267, 3402, 180}, 6}};
  f.sheet.copies = CopiesAToC({9996, 2240, 1520, 1600}, "Recipient", "Payer");
  RowOf(f.boxes, "TIN_2").Fire("Second_TIN").At({5427, 6760, 160, 160}).InCell({5040, 6480, 864, 720}).AtOn("B", {})
      .Import("TIN_2", 1, 17);
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  RowOf(f.boxes, "VOID").At({3744, 490, 200, 200}).AtOn("B", {});
  RowOf(f.boxes, "CORRECTED").At({4896, 490, 200, 200});
  RowOf(f.boxes, "ACCT_NO").At({1008, 6480, 4032, 720}).AtOn("B", {1008, 6480, 4896, 720});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099INT");
  f.menuTip.lead = L("Use Form 1099-INT, Interest Income,");
  f.menuTip.body = L("to report interest paid to each person to whom you have paid at least $10 of interest during "
                     "the year.");
  f.toolButton = {L("cmdINT"), L("INT"), L("1099-INT Tax Form")};
  f.instructionsOption = L("opt1099INT");
  f.instructionsFile = L("i1099int.pdf");
  f.instructionsPlace = {L("1099-INT and 1099-OID"), 1, 0};
  f.box1096 = 92;
  f.efileScreenPlace = 4;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txtINT");
  f.exportFile = {L("1099-INT Form.csv"), L("RVX1099INT")};
  // What its printing does that another type's does not.
  f.print.layout = PrintLayout::TwoUp;
  f.print.instructions = L("1099int.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99int.rpt");
  f.report.totalsReport = L("info99intTotals.rpt");
  return f;
}

}  // namespace formtable::entries
