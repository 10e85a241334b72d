#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-DIV, Dividends and Distributions.
Entry F1099DIV() {
  Entry f = PrReturn("1099DIV", "1099-DIV", "1099DIV form for the same recipient?", EFile::IRS, "99DIV",
                     "Print99DIV", "");
  f.title = L("Dividends and Distributions");
  f.omb = L("OMB No. 1545-0110");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  // Ten amounts satisfy the save's "at least one amount"; nine of them
  // (not box 5, the investment expenses) make a return complete. Boxes 2b
  // to 2d, 4 and 14 do neither.
  Add(f.boxes, {
      AmountBox("ORD_DIV", "txtDividends", "1a Total ordinary dividends", true, true).Fire("Amount1")
          .Sums(Sum1096::Total).Import("BOX1A", 15, 18).At({5853, 961, 2016, 720}).List("1a Ordinary div.", 1),
      AmountBox("QUA_DIV", "txtQualifiedDiv", "1b Qualified dividends", true, true).Fire("Amount2")
          .Import("BOX1B", 15, 19).At({5853, 1681, 2016, 719}).List("1b Qualified div.", 2),
      AmountBox("CAP_GAIN", "txtTotalGain", "2a Total capital gain distr.", true, true).Fire("Amount3")
          .Sums(Sum1096::Total).Import("BOX2A", 15, 20).At({5853, 2400, 2016, 600}).List("2a Capital gain", 3),
      AmountBox("UNS_12GN", "txt1250Gain", "2b Unrecap. Sec. 1250 gain", false, false).Fire("Amount6")
          .Import("BOX2B", 15, 21).At({7869, 2400, 2018, 600}).List("2b Sec. 1250 gain", 11),
      AmountBox("SECT_12GN", "txt1202Gain", "2c Section 1202 gain", false, false).Fire("Amount7")
          .Import("BOX2C", 15, 22).At({5853, 3000, 2016, 600}).List("2c Sec. 1202 gain", 12),
      AmountBox("GAIN_28RT", "txt28Percent", "2d Collectibles (28%) gain", false, false).Fire("Amount8")
          .Import("BOX2D", 15, 23).At({7869, 3000, 2018, 600}).List("2d 28% gain", 10),
      AmountBox("NONTX_DST", "txtNonDist", "3 Nondividend distributions", true, true).Fire("Amount9")
          .Sums(Sum1096::Total).Import("BOX3", 15, 24).At({5853, 3600, 2016, 600}).List("3 Nondividend", 5),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Federal income tax withheld", false, false).Fire("Amount_A")
          .Sums(Sum1096::FedTax).Import("BOX4", 15, 25).At({7869, 3600, 2018, 600}).List("4 Fed. tax", 4),
      AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", false, true).Fire("Amount_B")
          .Import("BOX5", 15, 26).At({5853, 4200, 2016, 600}).List("5 Investment exp.", 7),
      AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true).Fire("Amount_C").Import("BOX6", 15, 27)
          .At({5853, 4800, 2016, 600}).List("6 Foreign tax", 6),
      // Box 7 is quoted like the names and addresses; its caption takes two lines.
      CodeBox("FORUS_POS", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true)
          .As(Kind::Escaped).Fire("Foreign_Country").Import("BOX7", 16, 28).At({7869, 4800, 2018, 600}).Band(300),
      AmountBox("CASH", "txtLiquidation", "8 Cash liquidation distributions", true, true).Fire("Amount_D")
          .Sums(Sum1096::Total).Import("BOX8", 15, 29).At({5853, 5400, 2016, 600}).List("8 Cash liquidation", 8),
      AmountBox("NONCASH", "txtNonLiquidation", "9 Noncash liquidation distributions", true, true).Fire("Amount_E")
          .Sums(Sum1096::Total).Import("BOX9", 15, 30).At({7869, 5400, 2018, 600}).List("9 Noncash liquid.", 9),
      AmountBox("EXEMPT_INT", "txtExempt_INT", "10 Exempt-interest dividends", true, true).Fire("Amount_F")
          .Sums(Sum1096::Total).Import("BOX10", 15, 31).At({5853, 6000, 2016, 720}).List("10 Exempt-interest", 13),
      AmountBox("BOND_INT", "txtBond_INT", "11 Specified private activity bond interest dividends", true, true)
          .Fire("Amount_G").Import("BOX11", 15, 32).At({7869, 6000, 2018, 720}).Band(300).List("11 Private bond", 14),
  });
  // A corrected return is complete, but the mark is no amount: the save
  // still asks for one.
  RowOf(f.boxes, "CORRECTED").entered = false;
  // The two state lines, the second under the first.
  Add(f.boxes, {
      CodeBox("STATE", "txtState", "12 State", 2, Keys::Letters, true, 1).LineState().Import("BOX12_1", 2, 33)
          .At({5853, 6720, 720, 480}),
      CodeBox("STATEID", "txtStateID", "13 State identification no.", 15, Keys::Any, true, 1).LineStateNumber()
          .Fire("Special_Data").Import("BOX13_1", 15, 34).At({6573, 6720, 3314, 480}),
      AmountBox("STATETAX", "txtStateTax", "14 State tax withheld", false, false, 1).BlanksLine()
          .Fire("State_Tax_Withheld").Import("BOX14_1", 15, 35).At({9887, 6720, 1582, 480}).List("14 State tax", 15),
      CodeBox("STATE2", "txtState2", "", 2, Keys::Letters, true, 2).LineState().Import("BOX12_2", 2, 36)
          .At({5853, 7200, 720, 241}),
      CodeBox("STATEID2", "txtStateID2", "", 15, Keys::Any, true, 2).LineStateNumber().Import("BOX13_2", 15, 37)
          .At({6573, 7200, 3314, 241}),
      AmountBox("STATETAX2", "txtStateTax2", "", false, false, 2).BlanksLine().Fire("State_Tax_Withheld")
          .Import("BOX14_2", 15, 38).At({9887, 7200, 1582, 241}).List("14 State tax 2", 16),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's block and the recipient's on the left, the amounts in
  // two columns beside them, the state lines across the foot.
  SetTwoUpFrameHead(f.boxes);
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1494, 1100, 483}, 20, true},
                   {L("Form 1099-DIV"), {7945, 2176, 1500, 200}, 7},
                   {L("Dividends and\nDistributions"), {9834, 1300, 1635, 700}, 10, true},
                   {{}, {7869, 961, 1442, 1439}, 7, false, true},
                   {{}, {7869, 4200, 2018, 600}, 7, false, true},
                   {L("Form 1099-DIV"), {953, 7523, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7558, 3468, 180}, 6}};
  const Rect captionAt{9958, 2483, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  RowOf(f.boxes, "TIN_2").Fire("Second_TIN").Import("TIN_2", 1, 17).At({5317, 7201, 199, 199})
      .InCell({4985, 6720, 868, 721}).AtOn("B", {});
  RowOf(f.boxes, "R_ADDR").At({953, 4800, 4900, 960});
  RowOf(f.boxes, "R_CSZ").At({953, 5760, 4900, 960});
  RowOf(f.boxes, "ACCT_NO").At({953, 6720, 4032, 721}).AtOn("B", {953, 6720, 4900, 721});
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  RowOf(f.boxes, "VOID").AtOn("B", {});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099DIV");
  f.menuTip.lead = L("Use Form 1099-DIV, Dividends and Distributions,");
  f.menuTip.body = L("to report dividends and distributions for each person to whom you have paid dividends or "
                     "withheld any federal income tax on dividends, or paid $600 or more as part of liquidation.");
  f.toolButton = {L("cmdDIV"), L("DIV"), L("1099-DIV Tax Form")};
  f.instructionsOption = L("opt1099DIV");
  f.instructionsFile = L("i1099div.pdf");
  f.instructionsPlace = {L("1099-DIV"), 0, 5};
  f.box1096 = 91;
  f.efileScreenPlace = 3;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txtDIV");
  f.exportFile = {L("1099-DIV Form.csv"), L("RVX1099DIV")};
  // What its printing does that another type's does not.
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.secondFormChoice = true;
  f.print.instructions = L("1099div.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99div.rpt");
  f.report.totalsReport = L("info99divTotals.rpt");
  return f;
}

}  // namespace formtable::entries
