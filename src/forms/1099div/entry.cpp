#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-DIV, Dividends and Distributions.
Entry F1099DIV() {
  Entry f = PrReturn("1099DIV", "1099-DIV", "1099DIV form for the same recipient?", EFile::IRS, "99DIV",
                     "Print99DIV", "");
  // Box 7 is quoted like the names and addresses.
  f.restoreColumns << L("FORUS_POS");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  // The ten amounts that make a return complete also satisfy the save's
  // "at least one amount"; boxes 2b to 2d, 4 and 14 do neither.
  Add(f.boxes, {
      AmountBox("ORD_DIV", "txtDividends", "1a Total ordinary dividends", true, true),
      AmountBox("QUA_DIV", "txtQualifiedDiv", "1b Qualified dividends", true, true),
      AmountBox("CAP_GAIN", "txtTotalGain", "2a Total capital gain distr.", true, true),
      AmountBox("UNS_12GN", "txt1250Gain", "2b Unrecap. Sec. 1250 gain", false, false),
      AmountBox("SECT_12GN", "txt1202Gain", "2c Section 1202 gain", false, false),
      AmountBox("GAIN_28RT", "txt28Percent", "2d Collectibles (28%) gain", false, false),
      AmountBox("NONTX_DST", "txtNonDist", "3 Nondividend distributions", true, true),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Federal income tax withheld", false, false),
      AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", true, true),
      AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true),
      CodeBox("FORUS_POS", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true),
      AmountBox("CASH", "txtLiquidation", "8 Cash liquidation distributions", true, true),
      AmountBox("NONCASH", "txtNonLiquidation", "9 Noncash liquidation distributions", true, true),
      AmountBox("EXEMPT_INT", "txtExempt_INT", "10 Exempt-interest dividends", true, true),
      AmountBox("BOND_INT", "txtBond_INT", "11 Specified private activity bond interest dividends", true, true),
  });
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("FORUS_POS")) b.kind = Kind::Escaped;
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = line == 1 ? QByteArray() : QByteArray("2");
    Add(f.boxes, {
        CodeBox("STATE" + n, "txtState" + n, line == 1 ? "12 State" : "", 2, Keys::Letters, true, line),
        CodeBox("STATEID" + n, "txtStateID" + n, line == 1 ? "13 State identification no." : "", 15, Keys::Any, true,
                line),
        AmountBox("STATETAX" + n, "txtStateTax" + n, line == 1 ? "14 State tax withheld" : "", false, false, line),
    });
    f.stateLines.push_back({L("STATE") + L(n), L("STATEID") + L(n)});
  }
  Add(f.boxes, KeyBoxes());
  // The fields of the IRS payee record its boxes fill.
  Set(f.boxes, &Box::fire,
      {{"ORD_DIV", "Amount1"}, {"QUA_DIV", "Amount2"}, {"CAP_GAIN", "Amount3"}, {"UNS_12GN", "Amount6"},
       {"SECT_12GN", "Amount7"}, {"GAIN_28RT", "Amount8"}, {"NONTX_DST", "Amount9"}, {"FEDTX_WH", "Amount_A"},
       {"EXPENSES", "Amount_B"}, {"FORG_TXPD", "Amount_C"}, {"CASH", "Amount_D"}, {"NONCASH", "Amount_E"},
       {"EXEMPT_INT", "Amount_F"}, {"BOND_INT", "Amount_G"}, {"STATETAX", "State_Tax_Withheld"},
       {"TIN_2", "Second_TIN"}, {"FORUS_POS", "Foreign_Country"}, {"STATEID", "Special_Data"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTX_WH");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "ORD_DIV CAP_GAIN NONTX_DST CASH NONCASH EXEMPT_INT");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"ORD_DIV", "1a Ordinary div."},
                    {"QUA_DIV", "1b Qualified div."},
                    {"CAP_GAIN", "2a Capital gain"},
                    {"FEDTX_WH", "4 Fed. tax"},
                    {"NONTX_DST", "3 Nondividend"},
                    {"FORG_TXPD", "6 Foreign tax"},
                    {"EXPENSES", "5 Investment exp."},
                    {"CASH", "8 Cash liquidation"},
                    {"NONCASH", "9 Noncash liquid."},
                    {"GAIN_28RT", "2d 28% gain"},
                    {"UNS_12GN", "2b Sec. 1250 gain"},
                    {"SECT_12GN", "2c Sec. 1202 gain"},
                    {"EXEMPT_INT", "10 Exempt-interest"},
                    {"BOND_INT", "11 Private bond"},
                    {"STATETAX", "14 State tax"},
                    {"STATETAX2", "14 State tax 2"}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099DIV");
  f.menuTip.lead = L("Use Form 1099-DIV, Dividends and Distributions,");
  f.menuTip.body = L("to report dividends and distributions for each person to whom you have paid dividends or "
                     "withheld any federal income tax on dividends, or paid $600 or more as part of liquidation.");
  f.toolButton = {L("cmdDIV"), L("DIV"), L("1099-DIV Tax Form")};
  f.instructionsOption = L("opt1099DIV");
  f.instructionsFile = L("i1099div.pdf");
  f.box1096 = 91;
  return f;
}

}  // namespace formtable::entries
