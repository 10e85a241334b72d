#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-MISC, Miscellaneous Income: the pattern; its first state line
// goes into the new row.
Entry F1099MISC() {
  Entry f = PrReturn("1099MISC", "1099-MISC", "1099MISC form for the same recipient?", EFile::IRS, "99MISC",
                     "Print99MISC", "");
  f.title = L("Miscellaneous Income");
  f.omb = L("OMB No. 1545-0115");
  f.create.insert(Find(f.create, L("ID_CLIENT")), {{L("P_STATE1"), Source::State1}, {L("P_STATEID1"), Source::StateID1}});
  f.totals.idClient = L("9");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  Add(f.boxes, {
      AmountBox("RENTS", "txtRent", "1 Rents", true, true),
      AmountBox("ROYALTY", "txtRoyal", "2 Royalties", true, true),
      AmountBox("OTHER_INC", "txtOther", "3 Other income", true, true),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false),
      AmountBox("FISH_BOAT", "txtBoat", "5 Fishing boat proceeds", true, true),
      AmountBox("MED_PMTS", "txtMedPay", "6 Med & health care pymts", true, true),
      AmountBox("NONEE_COM", "txtCompen", "7 Nonemployee compensation", true, true),
      AmountBox("SUB_PMTS", "txtSubt", "8 Substitute payment in lieu of dividends or interest", true, true),
      AmountBox("CROP_INS", "txtCrop", "10 Crop insurance proceeds", true, true),
      AmountBox("PARACHUTE", "txtParachute", "13 Excess golden parachute payments", true, true),
      AmountBox("ATTORNEYPAID", "txtAttorney", "14 Gross proceeds paid to an attorney", true, true),
      AmountBox("Deferral409A", "txt409Deferrals", "15a Section 409A deferrals", true, true),
      AmountBox("Income409A", "txt409Income", "15b Section 409A income", true, true),
      MarkBox("DIR_SALES", "txtSales",
              "9 Payer made direct sales of $5,000 or more of consumer products to a buyer (recipient) for resale"),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = QByteArray::number(line);
    // Box 18 of the first line makes the return complete; the second line goes on paper only.
    Add(f.boxes, {
        AmountBox("STATETX" + n, "txtStateTx" + n, line == 1 ? "16 State tax withheld" : "", false, false, line),
        CodeBox("P_STATE" + n, "txtState" + n, line == 1 ? "17 State" : "", 2, Keys::Letters, true, line),
        CodeBox("P_STATEID" + n, "txtStateID" + n, line == 1 ? "Payer's state no." : "", 15, Keys::Any, true, line),
        AmountBox("STATEINC" + n, "txtStateInc" + n, line == 1 ? "18 State income" : "", line == 1, false, line),
    });
    f.stateLines.push_back({L("P_STATE") + L(n), L("P_STATEID") + L(n)});
  }
  // Box 16 of the second line warns of nothing.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("STATETX2")) b.paperOnlyNotice = false;
  f.setStateID = true;
  Add(f.boxes, KeyBoxes());
  // The fields of the IRS payee record its boxes fill.
  Set(f.boxes, &Box::fire,
      {{"RENTS", "Amount1"}, {"ROYALTY", "Amount2"}, {"OTHER_INC", "Amount3"}, {"FEDTX_WH", "Amount4"},
       {"FISH_BOAT", "Amount5"}, {"MED_PMTS", "Amount6"}, {"NONEE_COM", "Amount7"}, {"SUB_PMTS", "Amount8"},
       {"CROP_INS", "Amount_A"}, {"PARACHUTE", "Amount_B"}, {"ATTORNEYPAID", "Amount_C"},
       {"DEFERRAL409A", "Amount_D"}, {"INCOME409A", "Amount_E"}, {"STATETX1", "State_Tax_Withheld"},
       {"STATETX2", "State_Tax_Withheld"},
       {"TIN_2", "Second_TIN"}, {"DIR_SALES", "Sales_Indicator"}, {"P_STATEID1", "Special_Data"}});
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTX_WH");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total,
         "RENTS ROYALTY OTHER_INC FISH_BOAT MED_PMTS NONEE_COM SUB_PMTS CROP_INS PARACHUTE ATTORNEYPAID");
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), measured on the official form: the payer's and the recipient's
  // lines share their boxes; box 17's state and state number print on one
  // line.
  const Rect payer{953, 961, 4900, 2041}, recipientName{953, 3840, 4900, 960};
  SetPlaces(f.boxes,
            {{"VOID", {3693, 707, 199, 199}},          {"CORRECTED", {4845, 707, 199, 199}},
             {"P_NAME", payer, 0},                     {"P_NAME2", payer, 1},
             {"P_ADDRLN1", payer, 2},                  {"P_ADDRLN2", payer, 3},
             {"P_CSZ", payer, 4},                      {"P_PHONE", payer, 5},
             {"FEDERALID", {953, 3001, 2455, 839}},    {"R_SSN", {3408, 3001, 2446, 839}},
             {"R_FNAME", recipientName, 0},            {"R_MNAME", recipientName, 0},
             {"R_LNAME", recipientName, 0},            {"R_SUFFIX", recipientName, 0},
             {"R_NAME2", recipientName, 1},            {"R_ADDR", {953, 4801, 4900, 720}},
             {"R_CSZ", {953, 5520, 4900, 480}},        {"ACCT_NO", {953, 6000, 4032, 720}},
             {"TIN_2", {5317, 6481, 199, 199}},        {"RENTS", {5853, 961, 2016, 720}},
             {"ROYALTY", {5853, 1681, 2016, 720}},     {"OTHER_INC", {5853, 2400, 2016, 601}},
             {"FEDTX_WH", {7869, 2400, 2018, 601}},    {"FISH_BOAT", {5853, 3001, 2016, 839}},
             {"MED_PMTS", {7869, 3001, 2018, 839}},    {"NONEE_COM", {5853, 3840, 2016, 960}},
             {"SUB_PMTS", {7869, 3840, 2018, 960}},    {"DIR_SALES", {7612, 5281, 199, 199}},
             {"CROP_INS", {7869, 4801, 2018, 720}},    {"PARACHUTE", {5853, 6000, 2016, 720}},
             {"ATTORNEYPAID", {7869, 6000, 2018, 720}}, {"DEFERRAL409A", {953, 6720, 2455, 720}},
             {"INCOME409A", {3408, 6720, 2446, 720}},  {"STATETX1", {5853, 6720, 2016, 480}},
             {"STATETX2", {5853, 7201, 2016, 240}},    {"P_STATE1", {7869, 6720, 2018, 480}},
             {"P_STATEID1", {7869, 6720, 2018, 480}},  {"P_STATE2", {7869, 7201, 2018, 240}},
             {"P_STATEID2", {7869, 7201, 2018, 240}},  {"STATEINC1", {9887, 6720, 1582, 480}},
             {"STATEINC2", {9887, 7201, 1582, 240}}});
  SetCell(f.boxes, "TIN_2", {4985, 6000, 868, 720});
  SetCell(f.boxes, "DIR_SALES", {5853, 4801, 2016, 720});
  // Copies B and 2 have no VOID box and no 2nd TIN cell, Copy 1 neither the
  // latter: there the account number runs the full width.
  SetPlacesOn(f.boxes, "B2", {{"VOID", {}}});
  SetPlacesOn(f.boxes, "1B2", {{"TIN_2", {}}, {"ACCT_NO", {953, 6001, 4900, 720}}});
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1494, 1100, 483}, 20, true},
                   {L("Form 1099-MISC"), {7945, 2176, 1500, 200}, 7},
                   {f.title, {9834, 1463, 1635, 477}, 10, true},
                   {{}, {7869, 961, 1442, 1440}, 7, false, true},
                   {L("11"), {5853, 5520, 2016, 480}, 5.5, false, true},
                   {L("12"), {7869, 5520, 2018, 480}, 5.5, false, true},
                   {L("Form 1099-MISC"), {953, 7523, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7558, 3468, 180}, 6}};
  const Rect captionAt{9958, 2483, 1511, 1500};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt},
                    {L("1"), L("Copy 1\nFor State Tax\nDepartment"), captionAt},
                    {L("B"), L("Copy B\nFor Recipient"), captionAt},
                    {L("2"), L("Copy 2\nTo be filed with recipient's state income tax return, when required."),
                     captionAt},
                    {L("C"), L("Copy C\nFor Payer"), captionAt}};
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"RENTS", "1 Rents"},
                    {"ROYALTY", "2 Royalties"},
                    {"OTHER_INC", "3 Other income"},
                    {"FEDTX_WH", "4 Fed. tax"},
                    {"FISH_BOAT", "5 Fishing boat"},
                    {"MED_PMTS", "6 Medical"},
                    {"NONEE_COM", "7 Nonemployee comp."},
                    {"SUB_PMTS", "8 Substitute pmts."},
                    {"CROP_INS", "10 Crop insurance"},
                    {"PARACHUTE", "13 Golden parachute"},
                    {"ATTORNEYPAID", "14 Attorney"},
                    {"STATETX1", "16 State tax"},
                    {"STATETX2", "16 State tax 2"},
                    {"STATEINC1", "18 State income"},
                    {"STATEINC2", "18 State income 2"},
                    {"Deferral409A", "15a 409A deferrals"},
                    {"Income409A", "15b 409A income"}});
  // Its import sheet: the columns after the recipient's, in the sheet's order.
  SetImport(f.boxes, {{"TIN_2", "TIN_2", 1, 17},          {"RENTS", "BOX1", 15, 18},
                      {"ROYALTY", "BOX2", 15, 19},        {"OTHER_INC", "BOX3", 15, 20},
                      {"FEDTX_WH", "BOX4", 15, 21},       {"FISH_BOAT", "BOX5", 15, 22},
                      {"MED_PMTS", "BOX6", 15, 23},       {"NONEE_COM", "BOX7", 15, 24},
                      {"SUB_PMTS", "BOX8", 15, 25},       {"DIR_SALES", "BOX9", 1, 26},
                      {"CROP_INS", "BOX10", 15, 27},      {"PARACHUTE", "BOX13", 15, 28},
                      {"ATTORNEYPAID", "BOX14", 15, 29},  {"Deferral409A", "BOX15_a", 15, 30},
                      {"Income409A", "BOX15_b", 15, 31},  {"STATETX1", "BOX16_1", 15, 32},
                      {"STATETX2", "BOX16_2", 15, 33},    {"P_STATE1", "STATE1", 2, 34},
                      {"P_STATEID1", "STATE_ID1", 15, 35}, {"P_STATE2", "STATE2", 2, 36},
                      {"P_STATEID2", "STATE_ID2", 15, 37}, {"STATEINC1", "BOX18_1", 15, 38},
                      {"STATEINC2", "BOX18_2", 15, 39}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099MISC");
  f.menuTip.lead = L("Use Form 1099-MISC, Miscellaneous Income,");
  f.menuTip.body = L("to report payments for services performed by a person not treated as employees, such as a "
                     "subcontractor. Payments to subcontractors, rent payments or prizes for example need to be "
                     "reported.");
  f.toolButton = {L("cmdMISC"), L("MISC"), L("1099-MISC Tax Form")};
  f.instructionsOption = L("opt1099MISC");
  f.instructionsFile = L("i1099msc.pdf");
  f.instructionsPlace = {L("1099-MISC"), 1, 2};
  f.box1096 = 95;
  f.box1096Name = L("txtMISC");
  f.exportFile = {L("1099-MISC Form.csv"), L("RVX1099MISC")};
  // What its printing does that another type's does not.
  f.print.stateTaxes = {L("STATETX1"), L("STATETX2")};
  f.print.stateBlanks = {L("P_STATEID#B"), L("STATEINC#")};
  f.print.copies = L("ABC12");
  f.print.combined = true;
  f.print.preAs = f.print.previewPreAs = L("1C2C");
  f.print.lines = AlignLines::Lines075;
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.copies12 = true;
  f.print.secondFormChoice = true;
  f.print.instructions = L("1099misc.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99misc.rpt");
  f.report.totalsReport = L("info99miscTotals.rpt");
  f.report.grouped = true;
  return f;
}

}  // namespace formtable::entries
