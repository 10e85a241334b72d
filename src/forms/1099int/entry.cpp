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
       {"STATETAX", "State_Tax_Withheld"}, {"TIN_2", "Second_TIN"}, {"POSSESSION", "Foreign_Country"},
       {"CUSIP", "CUSIP"}, {"P_RTN", "Blank7"}, {"STATEID", "Special_Data"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTX_WH");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "INTEREST INT_BOND TAX_EXEMPT_INT MARKET_DISC BOND_PREM");
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's block and the recipient's on the left; beside them
  // the payer's RTN and boxes 1 and 2 under it, box 3 across both columns,
  // boxes 4 to 11 in pairs, and at the foot box 12 and the state lines.
  SetTwoUpFrameHead(f.boxes);
  SetPlaces(f.boxes,
            {{"R_ADDR", {953, 4800, 4900, 960}},          {"R_CSZ", {953, 5760, 4900, 960}},
             {"ACCT_NO", {953, 6720, 4032, 721}},         {"TIN_2", {5317, 7201, 199, 199}},
             {"P_RTN", {5853, 961, 2016, 480}},           {"INTEREST", {5853, 1441, 2016, 720}},
             {"PENALTY", {5853, 2161, 2016, 720}},        {"INT_BOND", {5853, 2881, 4034, 719}},
             {"FEDTX_WH", {5853, 3600, 2016, 780}},       {"EXPENSES", {7869, 3600, 2018, 780}},
             {"FORG_TXPD", {5853, 4380, 2016, 780}},      {"POSSESSION", {7869, 4380, 2018, 780}},
             {"TAX_EXEMPT_INT", {5853, 5160, 2016, 780}}, {"PRIVATE_BOND", {7869, 5160, 2018, 780}},
             {"MARKET_DISC", {5853, 5940, 2016, 780}},    {"BOND_PREM", {7869, 5940, 2018, 780}},
             {"CUSIP", {5853, 6720, 1700, 721}},          {"STATE", {7553, 6720, 560, 480}},
             {"STATEID", {8113, 6720, 1774, 480}},        {"STATETAX", {9887, 6720, 1582, 480}},
             {"STATE2", {7553, 7200, 560, 241}},          {"STATEID2", {8113, 7200, 1774, 241}},
             {"STATETAX2", {9887, 7200, 1582, 241}}});
  SetCell(f.boxes, "TIN_2", {4985, 6720, 868, 721});
  // Captions of two lines.
  for (const char *column : {"POSSESSION", "PRIVATE_BOND", "CUSIP"}) SetBand(f.boxes, column, 300);
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  SetPlacesOn(f.boxes, "B", {{"VOID", {}}, {"TIN_2", {}}, {"ACCT_NO", {953, 6720, 4900, 721}}});
  // The printed sheet: two forms to a page, its title block beside the
  // payer's RTN and boxes 1 and 2, and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{L("OMB No. 1545-0112"), {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1594, 1100, 483}, 20, true},
                   {L("Form 1099-INT"), {7945, 2576, 1500, 200}, 7},
                   {L("Interest\nIncome"), {9958, 1300, 1511, 700}, 10, true},
                   {{}, {7869, 961, 2018, 1920}, 7, false, true},
                   {L("Form 1099-INT"), {953, 7523, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7558, 3468, 180}, 6}};
  f.sheet.copies = CopiesAToC({9958, 2483, 1511, 1500}, "Recipient", "Payer");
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
  f.box1096 = 92;
  return f;
}

}  // namespace formtable::entries
