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
      CodeBox("P_RTN", "txtRTN", "Payer's RTN (optional)", 14, Keys::Digits),
      AmountBox("INTEREST", "txtInterest", "1 Interest income", true, true),
      AmountBox("PENALTY", "txtPenalty", "2 Early withdrawal penalty", false, true),
      AmountBox("INT_BOND", "txtIntBond", "3 Interest on U.S. Savings Bonds and Treasury obligations", true, true),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false),
      AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", false, true),
      AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true),
      CodeBox("POSSESSION", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true),
      AmountBox("TAX_EXEMPT_INT", "txtExempt", "8 Tax-exempt interest", true, true),
      AmountBox("PRIVATE_BOND", "txtPrivateBond", "9 Specified priv. activity bond interest", true, true),
      AmountBox("MARKET_DISC", "txtMarket", "10 Market discount", true, true),
      AmountBox("BOND_PREM", "txtBond", "11 Bond premium", true, true),
      CodeBox("CUSIP", "txtCUSIP", "12 Tax-exempt bond CUSIP no.", 13, Keys::Digits),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = line == 1 ? QByteArray() : QByteArray("2");
    Add(f.boxes, {
        CodeBox("STATE" + n, "txtState" + n, line == 1 ? "13 State" : "", 2, Keys::Letters, true, line),
        CodeBox("STATEID" + n, "txtStateID" + n, line == 1 ? "14 State ID no." : "", 15, Keys::Any, true, line),
        AmountBox("STATETAX" + n, "txtStateTax" + n, line == 1 ? "15 State tax withheld" : "", false, false, line),
    });
    f.stateLines.push_back({L("STATE") + L(n), L("STATEID") + L(n)});
  }
  Add(f.boxes, KeyBoxes());
  // The fields of the IRS payee record its boxes fill.
  Set(f.boxes, &Box::fire,
      {{"INTEREST", "Amount1"}, {"PENALTY", "Amount2"}, {"INT_BOND", "Amount3"}, {"FEDTX_WH", "Amount4"},
       {"EXPENSES", "Amount5"}, {"FORG_TXPD", "Amount6"}, {"TAX_EXEMPT_INT", "Amount8"},
       {"PRIVATE_BOND", "Amount9"}, {"MARKET_DISC", "Amount_A"}, {"BOND_PREM", "Amount_B"},
       {"STATETAX", "State_Tax_Withheld"}, {"STATETAX2", "State_Tax_Withheld"}, {"TIN_2", "Second_TIN"}, {"POSSESSION", "Foreign_Country"},
       {"CUSIP", "CUSIP"}, {"P_RTN", "Blank7"}, {"STATEID", "Special_Data"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTX_WH");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "INTEREST INT_BOND TAX_EXEMPT_INT MARKET_DISC BOND_PREM");
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), measured on its official Copies A and B: the payer's block (its
  // caption two lines), the identification numbers and the recipient's
  // name, street and city line on the left, a shaded row under them, then
  // the account number beside the 2nd TIN cell; to the right the payer's
  // RTN and boxes 1 to 11, boxes 2 and 3 running under the title block;
  // at the foot box 12 and the two state lines under a dashed rule.
  SetPeoplePlaces(f.boxes, {1008, 720, 4896, 1920}, 2448, {960, 720, 720, 720, 720}, 4032);
  for (Box &b : f.boxes)
    if (b.source == Source::Payer) b.place.band = 340;
  SetPlaces(f.boxes,
            {{"VOID", {3744, 490, 200, 200}},            {"CORRECTED", {4896, 490, 200, 200}},
             {"ACCT_NO", {1008, 6480, 4032, 720}},        {"TIN_2", {5427, 6760, 160, 160}},
             {"P_RTN", {5904, 720, 2016, 720}},           {"INTEREST", {5904, 1440, 2016, 720}},
             {"PENALTY", {5904, 2160, 4032, 720}},        {"INT_BOND", {5904, 2880, 4032, 720}},
             {"FEDTX_WH", {5904, 3600, 2016, 720}},       {"EXPENSES", {7920, 3600, 2016, 720}},
             {"FORG_TXPD", {5904, 4320, 2016, 720}},      {"POSSESSION", {7920, 4320, 2016, 720}},
             {"TAX_EXEMPT_INT", {5904, 5040, 2016, 720}}, {"PRIVATE_BOND", {7920, 5040, 2016, 720}},
             {"MARKET_DISC", {5904, 5760, 2016, 720}},    {"BOND_PREM", {7920, 5760, 2016, 720}},
             {"CUSIP", {5904, 6480, 2016, 720}},          {"STATE", {7920, 6480, 574, 480}},
             {"STATEID", {8494, 6480, 1442, 480}},        {"STATETAX", {9936, 6480, 1589, 480}},
             {"STATE2", {7920, 6960, 574, 240}},          {"STATEID2", {8494, 6960, 1442, 240}},
             {"STATETAX2", {9936, 6960, 1589, 240}}});
  SetCell(f.boxes, "TIN_2", {5040, 6480, 864, 720});
  // Box 9's caption takes two lines.
  SetBand(f.boxes, "PRIVATE_BOND", 340);
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  SetPlacesOn(f.boxes, "B", {{"VOID", {}}, {"TIN_2", {}}, {"ACCT_NO", {1008, 6480, 4896, 720}}});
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
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"INTEREST", "1 Interest"},
                    {"INT_BOND", "3 U.S. bond int."},
                    {"PENALTY", "2 Early withdrawal"},
                    {"FEDTX_WH", "4 Fed. tax"},
                    {"FORG_TXPD", "6 Foreign tax"},
                    {"EXPENSES", "5 Investment exp."},
                    {"TAX_EXEMPT_INT", "8 Tax-exempt int."},
                    {"PRIVATE_BOND", "9 Private bond"},
                    {"MARKET_DISC", "10 Market discount"},
                    {"BOND_PREM", "11 Bond premium"},
                    {"STATETAX", "State tax"},
                    {"STATETAX2", "State tax 2"}});
  // The import's sheet columns after the recipient's.
  SetImport(f.boxes, {{"TIN_2", "TIN_2", 1, 17},          {"P_RTN", "PAYER_RTN", 11, 18},
                      {"INTEREST", "BOX1", 15, 19},       {"PENALTY", "BOX2", 15, 20},
                      {"INT_BOND", "BOX3", 15, 21},       {"FEDTX_WH", "BOX4", 15, 22},
                      {"EXPENSES", "BOX5", 15, 23},       {"FORG_TXPD", "BOX6", 15, 24},
                      {"POSSESSION", "BOX7", 16, 25},     {"TAX_EXEMPT_INT", "BOX8", 15, 26},
                      {"PRIVATE_BOND", "BOX9", 15, 27},   {"MARKET_DISC", "BOX10", 15, 28},
                      {"BOND_PREM", "BOX11", 15, 29},     {"CUSIP", "BOX12", 15, 30},
                      {"STATE", "BOX13_1", 2, 31},        {"STATEID", "BOX14_1", 15, 32},
                      {"STATETAX", "BOX15_1", 15, 33},    {"STATE2", "BOX13_2", 2, 34},
                      {"STATEID2", "BOX14_2", 15, 35},    {"STATETAX2", "BOX15_2", 15, 36}});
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
  f.box1096Name = L("txtINT");
  f.exportFile = {L("1099-INT Form.csv"), L("RVX1099INT")};
  // What its printing does that another type's does not.
  f.print.stateTaxes = {L("STATETAX"), L("STATETAX2")};
  f.print.layout = PrintLayout::TwoUp;
  f.print.instructions = L("1099int.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99int.rpt");
  f.report.totalsReport = L("info99intTotals.rpt");
  return f;
}

}  // namespace formtable::entries
