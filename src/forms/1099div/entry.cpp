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
  // Box 7 is quoted like the names and addresses.
  f.restoreColumns << L("FORUS_POS");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  // Ten amounts satisfy the save's "at least one amount"; nine of them
  // (not box 5, the investment expenses) make a return complete. Boxes 2b
  // to 2d, 4 and 14 do neither.
  Add(f.boxes, {
      AmountBox("ORD_DIV", "txtDividends", "1a Total ordinary dividends", true, true),
      AmountBox("QUA_DIV", "txtQualifiedDiv", "1b Qualified dividends", true, true),
      AmountBox("CAP_GAIN", "txtTotalGain", "2a Total capital gain distr.", true, true),
      AmountBox("UNS_12GN", "txt1250Gain", "2b Unrecap. Sec. 1250 gain", false, false),
      AmountBox("SECT_12GN", "txt1202Gain", "2c Section 1202 gain", false, false),
      AmountBox("GAIN_28RT", "txt28Percent", "2d Collectibles (28%) gain", false, false),
      AmountBox("NONTX_DST", "txtNonDist", "3 Nondividend distributions", true, true),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Federal income tax withheld", false, false),
      AmountBox("EXPENSES", "txtExpenses", "5 Investment expenses", false, true),
      AmountBox("FORG_TXPD", "txtForeign", "6 Foreign tax paid", true, true),
      CodeBox("FORUS_POS", "txtPossession", "7 Foreign country or U.S. possession", 16, Keys::Any, true),
      AmountBox("CASH", "txtLiquidation", "8 Cash liquidation distributions", true, true),
      AmountBox("NONCASH", "txtNonLiquidation", "9 Noncash liquidation distributions", true, true),
      AmountBox("EXEMPT_INT", "txtExempt_INT", "10 Exempt-interest dividends", true, true),
      AmountBox("BOND_INT", "txtBond_INT", "11 Specified private activity bond interest dividends", true, true),
  });
  for (Box &b : f.boxes) {
    if (b.column == QLatin1String("FORUS_POS")) b.kind = Kind::Escaped;
    // A corrected return is complete, but the mark is no amount: the save
    // still asks for one.
    if (b.column == QLatin1String("CORRECTED")) b.entered = false;
  }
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
       {"STATETAX2", "State_Tax_Withheld"},
       {"TIN_2", "Second_TIN"}, {"FORUS_POS", "Foreign_Country"}, {"STATEID", "Special_Data"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTX_WH");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "ORD_DIV CAP_GAIN NONTX_DST CASH NONCASH EXEMPT_INT");
  // The import's sheet columns after the recipient's.
  SetImport(f.boxes, {{"TIN_2", "TIN_2", 1, 17},        {"ORD_DIV", "BOX1A", 15, 18},    {"QUA_DIV", "BOX1B", 15, 19},
                      {"CAP_GAIN", "BOX2A", 15, 20},    {"UNS_12GN", "BOX2B", 15, 21},   {"SECT_12GN", "BOX2C", 15, 22},
                      {"GAIN_28RT", "BOX2D", 15, 23},   {"NONTX_DST", "BOX3", 15, 24},   {"FEDTX_WH", "BOX4", 15, 25},
                      {"EXPENSES", "BOX5", 15, 26},     {"FORG_TXPD", "BOX6", 15, 27},   {"FORUS_POS", "BOX7", 16, 28},
                      {"CASH", "BOX8", 15, 29},         {"NONCASH", "BOX9", 15, 30},     {"EXEMPT_INT", "BOX10", 15, 31},
                      {"BOND_INT", "BOX11", 15, 32},    {"STATE", "BOX12_1", 2, 33},     {"STATEID", "BOX13_1", 15, 34},
                      {"STATETAX", "BOX14_1", 15, 35},  {"STATE2", "BOX12_2", 2, 36},    {"STATEID2", "BOX13_2", 15, 37},
                      {"STATETAX2", "BOX14_2", 15, 38}});
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's block and the recipient's on the left, the amounts in
  // two columns beside them, the state lines across the foot.
  SetTwoUpFrameHead(f.boxes);
  SetPlaces(f.boxes,
            {{"R_ADDR", {953, 4800, 4900, 960}},        {"R_CSZ", {953, 5760, 4900, 960}},
             {"ACCT_NO", {953, 6720, 4032, 721}},       {"TIN_2", {5317, 7201, 199, 199}},
             {"ORD_DIV", {5853, 961, 2016, 720}},       {"QUA_DIV", {5853, 1681, 2016, 719}},
             {"CAP_GAIN", {5853, 2400, 2016, 600}},     {"UNS_12GN", {7869, 2400, 2018, 600}},
             {"SECT_12GN", {5853, 3000, 2016, 600}},    {"GAIN_28RT", {7869, 3000, 2018, 600}},
             {"NONTX_DST", {5853, 3600, 2016, 600}},    {"FEDTX_WH", {7869, 3600, 2018, 600}},
             {"EXPENSES", {5853, 4200, 2016, 600}},     {"FORG_TXPD", {5853, 4800, 2016, 600}},
             {"FORUS_POS", {7869, 4800, 2018, 600}},    {"CASH", {5853, 5400, 2016, 600}},
             {"NONCASH", {7869, 5400, 2018, 600}},      {"EXEMPT_INT", {5853, 6000, 2016, 720}},
             {"BOND_INT", {7869, 6000, 2018, 720}},     {"STATE", {5853, 6720, 720, 480}},
             {"STATEID", {6573, 6720, 3314, 480}},      {"STATETAX", {9887, 6720, 1582, 480}},
             {"STATE2", {5853, 7200, 720, 241}},        {"STATEID2", {6573, 7200, 3314, 241}},
             {"STATETAX2", {9887, 7200, 1582, 241}}});
  SetCell(f.boxes, "TIN_2", {4985, 6720, 868, 721});
  // Captions of two lines.
  for (Box &b : f.boxes)
    if (QStringList{L("FORUS_POS"), L("BOND_INT")}.contains(b.column)) b.place.band = 300;
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  SetPlacesOn(f.boxes, "B", {{"VOID", {}}, {"TIN_2", {}}, {"ACCT_NO", {953, 6720, 4900, 721}}});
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
  f.instructionsPlace = {L("1099-DIV"), 0, 5};
  f.box1096 = 91;
  f.box1096Name = L("txtDIV");
  f.exportFile = {L("1099-DIV Form.csv"), L("RVX1099DIV")};
  // What its printing does that another type's does not.
  f.print.stateTaxes = {L("STATETAX"), L("STATETAX2")};
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.secondFormChoice = true;
  f.print.instructions = L("1099div.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99div.rpt");
  f.report.totalsReport = L("info99divTotals.rpt");
  return f;
}

}  // namespace formtable::entries
