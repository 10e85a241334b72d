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
  Add(b, {
      AmountBox(L("ORIGINAL_ISSUE"), L("txtOriginal"), L("1 Original issue discount for 2014"), true, true),
      AmountBox(L("OTHER_INTEREST"), L("txtOtherInterest"), L("2 Other periodic interest"), true, true),
      AmountBox(L("PENALTY"), L("txtPenalty"), L("3 Early withdrawal penalty"), true, true),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false),
      AmountBox(L("MARKET_DISC"), L("txtMarket"), L("5 Market discount"), true, true),
      AmountBox(L("ACQUISITION"), L("txtAcquisition"), L("6 Acquisition premium"), true, true),
      BlockBox(L("DESC1"), L("txtDesc1"), L("7 Description"), Kind::Escaped, 39, Group::Return),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return),
      AmountBox(L("DISCOUNT"), L("txtDiscount"), L("8 Original issue discount on U.S. Treasury obligations"), true,
                true),
      AmountBox(L("EXPENSES"), L("txtExpenses"), L("9 Investment expenses"), true, true),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = line == 1 ? QByteArray() : QByteArray("2");
    Add(b, {
        CodeBox("STATE" + n, "txtState" + n, line == 1 ? "10 State" : "", 2, Keys::Letters, true, line),
        CodeBox("STATEID" + n, "txtStateID" + n, line == 1 ? "11 State identification no." : "", 20, Keys::Any, true,
                line),
        AmountBox("STATETAX" + n, "txtStateTax" + n, line == 1 ? "12 State tax withheld" : "", false, false, line),
    });
  }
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
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.totalsLabel = L("Create TempPrint99OID");
  f.stateLines = {{L("STATE"), L("STATEID")}, {L("STATE2"), L("STATEID2")}};
  f.boxes = F1099OIDBoxes(f.shape);
  // The import's sheet columns after the recipient's: the 2nd TIN notice,
  // the boxes in their order, then the two state lines. Box 6 is an
  // amount like boxes 1 to 5, but its cell is cut to 14 characters.
  SetImport(f.boxes, {{"TIN_2", "TIN_2", 1, 17},          {"ORIGINAL_ISSUE", "BOX1", 15, 18},
                      {"OTHER_INTEREST", "BOX2", 15, 19}, {"PENALTY", "BOX3", 15, 20},
                      {"FEDTAX", "BOX4", 15, 21},         {"MARKET_DISC", "BOX5", 15, 22},
                      {"ACQUISITION", "BOX6", 14, 23},    {"DESC1", "BOX7_1", 40, 24},
                      {"DESC2", "BOX7_2", 40, 25},        {"DISCOUNT", "BOX8", 15, 26},
                      {"EXPENSES", "BOX9", 15, 27},       {"STATE", "BOX10_1", 2, 28},
                      {"STATEID", "BOX11_1", 20, 29},     {"STATETAX", "BOX12_1", 15, 30},
                      {"STATE2", "BOX10_2", 2, 31},       {"STATEID2", "BOX11_2", 20, 32},
                      {"STATETAX2", "BOX12_2", 15, 33}});
  f.dataByValue = true;
  f.totals.amountsFromBoxes = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "FEDTAX");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "ORIGINAL_ISSUE OTHER_INTEREST MARKET_DISC ACQUISITION DISCOUNT");
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the payer's block and the recipient's on the left, the boxes in
  // two columns beside them with box 1 beside the title block and box 7
  // across both, the state lines at the foot.
  const Rect desc{5853, 3800, 4034, 960};
  SetTwoUpFrameHead(f.boxes);
  SetPlaces(f.boxes,
            {{"R_ADDR", {953, 4800, 4900, 720}},        {"R_CSZ", {953, 5520, 4900, 720}},
             {"ACCT_NO", {953, 6240, 4032, 720}},       {"TIN_2", {5317, 6721, 199, 199}},
             {"ORIGINAL_ISSUE", {5853, 961, 2016, 1039}}, {"OTHER_INTEREST", {5853, 2000, 2016, 600}},
             {"PENALTY", {5853, 2600, 2016, 600}},      {"FEDTAX", {7869, 2600, 2018, 600}},
             {"MARKET_DISC", {5853, 3200, 2016, 600}},  {"ACQUISITION", {7869, 3200, 2018, 600}},
             {"DESC1", desc, 0},                        {"DESC2", desc, 1},
             {"DISCOUNT", {5853, 4760, 2016, 720}},     {"EXPENSES", {7869, 4760, 2018, 720}},
             {"STATE", {5853, 5480, 720, 480}},         {"STATEID", {6573, 5480, 1680, 480}},
             {"STATETAX", {8253, 5480, 1634, 480}},     {"STATE2", {5853, 5960, 720, 280}},
             {"STATEID2", {6573, 5960, 1680, 280}},     {"STATETAX2", {8253, 5960, 1634, 280}}});
  SetCell(f.boxes, "TIN_2", {4985, 6240, 868, 720});
  // Captions of two lines.
  SetBand(f.boxes, "DISCOUNT", 300);
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  SetPlacesOn(f.boxes, "B", {{"VOID", {}}, {"TIN_2", {}}, {"ACCT_NO", {953, 6240, 4900, 720}}});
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
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"ORIGINAL_ISSUE", "1 Original issue disc."},
                    {"OTHER_INTEREST", "2 Other interest"},
                    {"PENALTY", "3 Early withdrawal"},
                    {"FEDTAX", "4 Fed. tax"},
                    {"DISCOUNT", "Discount"},
                    {"EXPENSES", "Investment exp."},
                    {"MARKET_DISC", "Market discount"},
                    {"ACQUISITION", "Acquisition prem."},
                    {"STATETAX", "State tax"},
                    {"STATETAX2", "State tax 2"}});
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
  f.report.dashColumns = {L("STATETAX2")};
  return f;
}

}  // namespace formtable::entries
