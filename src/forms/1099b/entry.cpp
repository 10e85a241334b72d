#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-B's own boxes after the payer's and recipient's: the CUSIP
// number, the Form 8949 check box (its letter and the three lines of its
// caption kept with the return), box 1a to 1g of the sale, the marks of
// boxes 2, 3, 5, 6 and 7, the federal tax of box 4, the contracts of boxes
// 8 to 11 and bartering in box 13. Only the contracts' profit or loss of
// boxes 8 to 11 may be negative. A valid date acquired, or
// box 1d, 1e, 1g or 11, makes the return complete; boxes 8 to 10 and 13
// alone meet the save's check but do not.
std::vector<Box> F1099BBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  Set(b, &Box::caption,
      {{"FEDERALID", "PAYER'S federal identification number"},
       {"R_SSN", "RECIPIENT'S identification number"},
       {"ACCT_NO", "Account number (see instructions)"}});
  Box description = CodeBox(L("PROPERTY_DISC"), L("txtBox1A"),
                            L("1a Description of property (Example: 100 sh. XYZ Co.)"), 39, Keys::Any, true);
  description.kind = Kind::Escaped;
  Box letter = CodeBox(L("FORM8949_0"), L("cbo8949"), L("Applicable checkbox on Form 8949"), 1);
  letter.codes = {QString(), L("A"), L("B"), L("D"), L("E"), L("X")};
  Box code1f = CodeBox(L("BOX1F"), L("cbo1F"), L("1f Code, if any"), 1);
  code1f.codes = {QString(), L("C"), L("D"), L("W")};
  const auto captionLine = [](const char *column, const char *name) {
    return BlockBox(L(column), L(name), {}, Kind::Text, 37, Group::Return);
  };
  Add(b, {
      BlockBox(L("CUSIP"), L("txtCUSIP"), L("CUSIP number"), Kind::Text, 13, Group::Return),
      letter,
      captionLine("FORM8949_1", "txt8949_1"),
      captionLine("FORM8949_2", "txt8949_2"),
      captionLine("FORM8949_3", "txt8949_3"),
      description,
      AmountBox(L("BOX13"), L("txtBox13"), L("13 Bartering"), false, true),
      DateBox(L("BOX1B"), L("txtBox1B"), L("1b Date acquired"), true),
      DateBox(L("BOX1C"), L("txtBox1C"), L("1c Date sold or disposed")),
      AmountBox(L("BOX1D"), L("txtBox1D"), L("1d Proceeds"), true, true),
      AmountBox(L("BOX1E"), L("txtBox1E"), L("1e Cost or other basis"), true, true),
      code1f,
      AmountBox(L("BOX1G"), L("txtBox1G"), L("1g Adjustments"), true, true),
      MarkBox(L("BOX2_1"), L("txtBox2_1"), L("2 Short-term gain or loss")),
      MarkBox(L("BOX2_2"), L("txtBox2_2"), L("Long-term gain or loss")),
      MarkBox(L("BOX3"), L("txtBox3"), L("3 If checked, basis reported to IRS")),
      AmountBox(L("BOX4"), L("txtBox4"), L("4 Federal income tax withheld"), false, false),
      MarkBox(L("BOX5"), L("txtBox5"), L("5 If checked, noncovered security")),
      MarkBox(L("BOX7"), L("txtBox7"), L("7 If checked, loss is not allowed based on amount in 1d")),
      MarkBox(L("BOX6_1"), L("txtBox6_1"), L("6 Gross proceeds reported to IRS")),
      MarkBox(L("BOX6_2"), L("txtBox6_2"), L("Net proceeds reported to IRS")),
      AmountBox(L("BOX8"), L("txtBox8"), L("8 Profit or (loss) realized in 2014 on closed contracts"), false, true),
      AmountBox(L("BOX9"), L("txtBox9"), L("9 Unrealized profit or (loss) on open contracts-12/31/2013"), false,
                true),
      AmountBox(L("BOX10"), L("txtBox10"), L("10 Unrealized profit or (loss) on open contracts-12/31/2014"), false,
                true),
      AmountBox(L("BOX11"), L("txtBox11"), L("11 Aggregate profit or (loss) on contracts"), true, true),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = "_" + QByteArray::number(line);
    const bool first = line == 1;
    Add(b, {
        CodeBox(L("BOX14" + n), L("txtBox14" + n), first ? L("14 State name") : QString(), 2, Keys::Letters, true,
                line),
        CodeBox(L("BOX15" + n), L("txtBox15" + n), first ? L("15 State identification no.") : QString(), 15, Keys::Any,
                true, line),
        AmountBox(L("BOX16" + n), L("txtBox16" + n), first ? L("16 State tax withheld") : QString(), false, false,
                  line),
    });
  }
  Add(b, KeyBoxes());
  return b;
}

// Where its boxes stand on the 2014 form (twips within the half-page slot):
// the payer's and recipient's blocks, the account number and the CUSIP
// number on the left; the Form 8949 check box and the title block at the
// head of the right; boxes 1a to 13 in two columns under them, the state
// lines across their foot.
void Place1099B(std::vector<Box> &b) {
  const Rect form8949{5853, 961, 2016, 959};
  SetPeoplePlaces(b, {953, 961, 4900, 2039}, 2455, {600, 960, 720, 720, 720}, 4032);
  SetPlaces(b, {{"VOID", {3693, 707, 199, 199}},
                {"CORRECTED", {4845, 707, 199, 199}},
                {"TIN_2", {5317, 6441, 199, 199}},
                {"CUSIP", {953, 6720, 4900, 721}},
                {"FORM8949_0", form8949, 0},
                {"FORM8949_1", form8949, 1},
                {"FORM8949_2", form8949, 2},
                {"FORM8949_3", form8949, 3},
                {"PROPERTY_DISC", {5853, 1920, 4034, 480}},
                {"BOX1B", {5853, 2400, 2016, 480}},
                {"BOX1C", {7869, 2400, 2018, 480}},
                {"BOX1D", {5853, 2880, 2016, 480}},
                {"BOX1E", {7869, 2880, 2018, 480}},
                {"BOX1F", {5853, 3360, 2016, 480}},
                {"BOX1G", {7869, 3360, 2018, 480}},
                {"BOX2_1", {6153, 4071, 199, 199}},
                {"BOX2_2", {7153, 4071, 199, 199}},
                {"BOX3", {9568, 4071, 199, 199}},
                {"BOX4", {5853, 4320, 2016, 480}},
                {"BOX5", {9568, 4551, 199, 199}},
                {"BOX6_1", {6153, 5031, 199, 199}},
                {"BOX6_2", {7153, 5031, 199, 199}},
                {"BOX7", {9568, 5031, 199, 199}},
                {"BOX8", {5853, 5280, 2016, 480}},
                {"BOX9", {7869, 5280, 2018, 480}},
                {"BOX10", {5853, 5760, 2016, 480}},
                {"BOX11", {7869, 5760, 2018, 480}},
                {"BOX13", {7869, 6240, 2018, 480}},
                {"BOX14_1", {5853, 6720, 720, 480}},
                {"BOX15_1", {6573, 6720, 1900, 480}},
                {"BOX16_1", {8473, 6720, 1414, 480}},
                {"BOX14_2", {5853, 7200, 720, 241}},
                {"BOX15_2", {6573, 7200, 1900, 241}},
                {"BOX16_2", {8473, 7200, 1414, 241}}});
  SetCell(b, "TIN_2", {4985, 6000, 868, 720});
  SetCell(b, "BOX2_1", {5853, 3840, 2016, 480});
  SetCell(b, "BOX2_2", {5853, 3840, 2016, 480});
  SetCell(b, "BOX3", {7869, 3840, 2018, 480});
  SetCell(b, "BOX5", {7869, 4320, 2018, 480});
  SetCell(b, "BOX6_1", {5853, 4800, 2016, 480});
  SetCell(b, "BOX6_2", {5853, 4800, 2016, 480});
  SetCell(b, "BOX7", {7869, 4800, 2018, 480});
  // Captions of two lines.
  for (const char *column : {"PROPERTY_DISC", "BOX8", "BOX9", "BOX10", "BOX11"}) SetBand(b, column, 300);
  SetBand(b, "BOX14_1", 280);
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  SetPlacesOn(b, "B", {{"VOID", {}}, {"TIN_2", {}}, {"ACCT_NO", {953, 6000, 4900, 720}}});
}

}  // namespace

// Form 1099-B, Proceeds From Broker and Barter Exchange Transactions.
Entry F1099B() {
  Entry f = PrReturn("1099B", "1099-B", "1099B form for the same recipient?", EFile::IRS, "99B", "Print99B", "");
  f.title = L("Proceeds From Broker and Barter Exchange Transactions");
  f.omb = L("OMB No. 1545-0715");
  f.totals.tinColumn = L("R_SSN");
  // Box 1a is kept with its apostrophes as double quotes, like the names.
  f.restoreColumns << L("PROPERTY_DISC");
  f.escapeColumns = f.restoreColumns;
  f.totals.closing = {AcctFill(f.printTable)};
  f.stateLines = {{L("BOX14_1"), L("BOX15_1")}, {L("BOX14_2"), L("BOX15_2")}};
  f.boxes = F1099BBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // The fields of the IRS payee record its amounts fill; boxes 8 to 11
  // hold a profit or a loss.
  Set(f.boxes, &Box::fire,
      {{"BOX1D", "Amount2"}, {"BOX1E", "Amount3"}, {"BOX4", "Amount4"}, {"BOX1G", "Amount5"}, {"BOX13", "Amount7"},
       {"BOX8", "Amount9"}, {"BOX9", "Amount_A"}, {"BOX10", "Amount_B"}, {"BOX11", "Amount_C"},
       {"BOX16_1", "State_Tax_Withheld"}, {"BOX16_2", "State_Tax_Withheld"}});
  // Only they take a minus, on the screen and from a sheet: the record
  // takes no other negative amount.
  for (Box &b : f.boxes)
    if (Split("BOX8 BOX9 BOX10 BOX11").contains(b.column)) b.minus = b.fireSigned = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::FedTax, "BOX4");
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "BOX1D BOX13");
  Place1099B(f.boxes);
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1856, 180}, 6},
                   {L("2014"), {8283, 1254, 1100, 483}, 20, true},
                   {L("Form 1099-B"), {7945, 1756, 1500, 160}, 7},
                   {{}, {7869, 961, 2018, 959}, 7, false, true},
                   {L("Proceeds From\nBroker and\nBarter\nExchange\nTransactions"), {9958, 1034, 1511, 1100}, 8.5, true},
                   {L("12"), {5853, 6240, 2016, 480}, 5.5, false, true},
                   {L("Form 1099-B"), {953, 7523, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7558, 3468, 180}, 6}};
  const Rect captionAt{9958, 2483, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"BOX1D", "1d Proceeds"},
                    {"BOX1E", "1e Cost basis"},
                    {"BOX1G", "1g Wash sale"},
                    {"BOX4", "4 Fed. tax"},
                    {"BOX8", "8 Profit or loss"},
                    {"BOX9", "9 Unrealized prior"},
                    {"BOX10", "10 Unrealized"},
                    {"BOX11", "11 Aggregate"},
                    {"BOX13", "13 Bartering"},
                    {"BOX16_1", "16 State tax"},
                    {"BOX16_2", "16 State tax 2"}});
  // The import's sheet columns after the recipient's.
  SetImport(f.boxes, {{"TIN_2", "TIN_2", 1, 17},          {"CUSIP", "CUSIP", 15, 18},
                      {"FORM8949_0", "FORM8949", 1, 19},  {"PROPERTY_DISC", "BOX1A", 39, 20},
                      {"BOX1B", "BOX1B", 10, 21},         {"BOX1C", "BOX1C", 10, 22},
                      {"BOX1D", "BOX1D", 15, 23},         {"BOX1E", "BOX1E", 15, 24},
                      {"BOX1F", "BOX1F", 1, 25},          {"BOX1G", "BOX1G", 15, 26},
                      {"BOX2_1", "BOX2_1", 1, 27},        {"BOX2_2", "BOX2_2", 1, 28},
                      {"BOX3", "BOX3", 1, 29},            {"BOX4", "BOX4", 15, 30},
                      {"BOX5", "BOX5", 1, 31},            {"BOX6_1", "BOX6_1", 1, 32},
                      {"BOX6_2", "BOX6_2", 1, 33},        {"BOX7", "BOX7", 1, 34},
                      {"BOX8", "BOX8", 15, 35},           {"BOX9", "BOX9", 15, 36},
                      {"BOX10", "BOX10", 15, 37},         {"BOX11", "BOX11", 15, 38},
                      {"BOX13", "BOX13", 15, 39},         {"BOX14_1", "BOX14_1", 2, 40},
                      {"BOX15_1", "BOX15_1", 15, 41},     {"BOX16_1", "BOX16_1", 15, 42},
                      {"BOX14_2", "BOX14_2", 2, 43},      {"BOX15_2", "BOX15_2", 15, 44},
                      {"BOX16_2", "BOX16_2", 15, 45}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099B");
  f.menuTip.lead = L("Use Form 1099-B, Proceeds From Broker and Barter Exchange Transactions,");
  f.menuTip.body = L("to report for each person for whom the broker has sold stocks, bonds, commodities, regulated "
                     "futures contracts, foreign currency contracts forward contracts, debt instruments, etc.");
  f.toolButton = {L("cmd1099B"), L("1099B"), L("1099-B Form")};
  f.instructionsOption = L("opt1099B");
  f.instructionsFile = L("i1099b.pdf");
  f.instructionsPlace = {L("1099-B"), 0, 3};
  f.box1096 = 79;
  f.box1096Name = L("txt1099B");
  // What its printing does that another type's does not.
  f.print.stateTaxes = {L("BOX16_1"), L("BOX16_2")};
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.secondFormChoice = true;
  f.print.instructions = L("1099b.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99b.rpt");
  f.report.totalsReport = L("info99bTotals.rpt");
  return f;
}

}  // namespace formtable::entries
