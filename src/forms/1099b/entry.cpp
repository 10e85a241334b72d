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
  // Box 1a is kept with its apostrophes as double quotes, like the names.
  Box description = CodeBox(L("PROPERTY_DISC"), L("txtBox1A"),
                            L("1a Description of property (Example: 100 sh. XYZ Co.)"), 39, Keys::Any, true)
                        .As(Kind::Escaped).At({5853, 1920, 4034, 480}).Band(300)
                        .Import("BOX1A", 39, 20);
  const Rect form8949{5853, 961, 2016, 959};
  // The letter's caption lines are wider than a screen's column.
  Box letter = CodeBox(L("FORM8949_0"), L("cbo8949"), L("Applicable checkbox on Form 8949"), 1).At(form8949)
                   .Import("FORM8949", 1, 19).LinesAcross();
  letter.codes = {QString(), L("A"), L("B"), L("D"), L("E"), L("X")};
  Box code1f = CodeBox(L("BOX1F"), L("cbo1F"), L("1f Code, if any"), 1).At({5853, 3360, 2016, 480}).Import("BOX1F", 1, 25);
  code1f.codes = {QString(), L("C"), L("D"), L("W")};
  const auto captionLine = [](const char *column, const char *name) {
    return BlockBox(L(column), L(name), {}, Kind::Text, 37, Group::Return);
  };
  Add(b, {
      CodeBox(L("CUSIP"), L("txtCUSIP"), L("CUSIP number"), 13, Keys::LettersAndDigits, true).As(Kind::Text)
          .At({953, 6720, 4900, 721}).Import("CUSIP", 15, 18),
      letter,
      // The letter's caption, three lines on the screen, runs on over its
      // lines on paper: a line alone is wider than the box.
      captionLine("FORM8949_1", "txt8949_1").At(form8949, 1).RunsOn(),
      captionLine("FORM8949_2", "txt8949_2").At(form8949, 2),
      captionLine("FORM8949_3", "txt8949_3").At(form8949, 3),
      description,
      AmountBox(L("BOX13"), L("txtBox13"), L("13 Bartering"), false, true).At({7869, 6240, 2018, 480}).Fire("Amount7").Sums(Sum1096::Total)
          .List("13 Bartering", 9).Import("BOX13", 15, 39),
      DateBox(L("BOX1B"), L("txtBox1B"), L("1b Date acquired"), true).At({5853, 2400, 2016, 480}).Import("BOX1B", 10, 21),
      DateBox(L("BOX1C"), L("txtBox1C"), L("1c Date sold or disposed")).At({7869, 2400, 2018, 480}).Import("BOX1C", 10, 22),
      // The fields of the IRS payee record its amounts fill; boxes 8 to 11
      // hold a profit or a loss.
      AmountBox(L("BOX1D"), L("txtBox1D"), L("1d Proceeds"), true, true).At({5853, 2880, 2016, 480}).Fire("Amount2").Sums(Sum1096::Total)
          .List("1d Proceeds", 1).Import("BOX1D", 15, 23),
      AmountBox(L("BOX1E"), L("txtBox1E"), L("1e Cost or other basis"), true, true).At({7869, 2880, 2018, 480}).Fire("Amount3")
          .List("1e Cost basis", 2).Import("BOX1E", 15, 24),
      code1f,
      AmountBox(L("BOX1G"), L("txtBox1G"), L("1g Adjustments"), true, true).At({7869, 3360, 2018, 480}).Fire("Amount5").List("1g Wash sale", 3)
          .Import("BOX1G", 15, 26),
      MarkBox(L("BOX2_1"), L("txtBox2_1"), L("2 Short-term gain or loss")).At({6153, 4071, 199, 199})
          .InCell({5853, 3840, 2016, 480}).Import("BOX2_1", 1, 27),
      MarkBox(L("BOX2_2"), L("txtBox2_2"), L("Long-term gain or loss")).At({7153, 4071, 199, 199})
          .InCell({5853, 3840, 2016, 480}).Import("BOX2_2", 1, 28),
      MarkBox(L("BOX3"), L("txtBox3"), L("3 If checked, basis reported to IRS")).At({9568, 4071, 199, 199})
          .InCell({7869, 3840, 2018, 480}).Import("BOX3", 1, 29),
      AmountBox(L("BOX4"), L("txtBox4"), L("4 Federal income tax withheld"), false, false).At({5853, 4320, 2016, 480}).Fire("Amount4")
          .Sums(Sum1096::FedTax).List("4 Fed. tax", 4).Import("BOX4", 15, 30),
      MarkBox(L("BOX5"), L("txtBox5"), L("5 If checked, noncovered security")).At({9568, 4551, 199, 199})
          .InCell({7869, 4320, 2018, 480}).Import("BOX5", 1, 31),
      MarkBox(L("BOX7"), L("txtBox7"), L("7 If checked, loss is not allowed based on amount in 1d"))
          .At({9568, 5031, 199, 199}).InCell({7869, 4800, 2018, 480})
          .Import("BOX7", 1, 34),
      MarkBox(L("BOX6_1"), L("txtBox6_1"), L("6 Gross proceeds reported to IRS")).At({6153, 5031, 199, 199})
          .InCell({5853, 4800, 2016, 480}).Import("BOX6_1", 1, 32),
      MarkBox(L("BOX6_2"), L("txtBox6_2"), L("Net proceeds reported to IRS")).At({7153, 5031, 199, 199})
          .InCell({5853, 4800, 2016, 480}).Import("BOX6_2", 1, 33),
      AmountBox(L("BOX8"), L("txtBox8"), L("8 Profit or (loss) realized in 2014 on closed contracts"), false, true)
          .At({5853, 5280, 2016, 480}).Band(300)
          .Fire("Amount9").Signed().List("8 Profit or loss", 5).Import("BOX8", 15, 35),
      AmountBox(L("BOX9"), L("txtBox9"), L("9 Unrealized profit or (loss) on open contracts-12/31/2013"), false,
                true).At({7869, 5280, 2018, 480}).Band(300).Fire("Amount_A").Signed()
          .List("9 Unrealized prior", 6).Import("BOX9", 15, 36),
      AmountBox(L("BOX10"), L("txtBox10"), L("10 Unrealized profit or (loss) on open contracts-12/31/2014"), false,
                true).At({5853, 5760, 2016, 480}).Band(300).Fire("Amount_B").Signed()
          .List("10 Unrealized", 7).Import("BOX10", 15, 37),
      AmountBox(L("BOX11"), L("txtBox11"), L("11 Aggregate profit or (loss) on contracts"), true, true)
          .At({7869, 5760, 2018, 480}).Band(300)
          .Fire("Amount_C").Signed().List("11 Aggregate", 8).Import("BOX11", 15, 38),
  });
  // The two state lines, the second under the first.
  Add(b, {
      CodeBox(L("BOX14_1"), L("txtBox14_1"), L("14 State name"), 2, Keys::Letters, true, 1).LineState()
          .At({5853, 6720, 720, 480}).Band(280).Import("BOX14_1", 2, 40),
      CodeBox(L("BOX15_1"), L("txtBox15_1"), L("15 State identification no."), 15, Keys::Any, true, 1)
          .LineStateNumber().Fire("Special_Data").At({6573, 6720, 1900, 480}).Import("BOX15_1", 15, 41),
      AmountBox(L("BOX16_1"), L("txtBox16_1"), L("16 State tax withheld"), false, false, 1).BlanksLine()
          .At({8473, 6720, 1414, 480}).Fire("State_Tax_Withheld").List("16 State tax", 10).Import("BOX16_1", 15, 42),
      CodeBox(L("BOX14_2"), L("txtBox14_2"), {}, 2, Keys::Letters, true, 2).LineState().At({5853, 7200, 720, 241})
          .Import("BOX14_2", 2, 43),
      CodeBox(L("BOX15_2"), L("txtBox15_2"), {}, 15, Keys::Any, true, 2).LineStateNumber()
          .At({6573, 7200, 1900, 241}).Import("BOX15_2", 15, 44),
      AmountBox(L("BOX16_2"), L("txtBox16_2"), {}, false, false, 2).BlanksLine().At({8473, 7200, 1414, 241})
          .Fire("State_Tax_Withheld").List("16 State tax 2", 11).Import("BOX16_2", 15, 45),
  });
  Add(b, KeyBoxes());
  return b;
}

// Where its boxes stand on the 2014 form (twips within the half-page slot):
// the payer's and recipient's blocks, the account number and the CUSIP
// number on the left; the Form 8949 check box and the title block at the
// head of the right; boxes 1a to 13 in two columns under them, the state
// lines across their foot.
void Place1099B(std::vector<Box> &b) {
  SetPeoplePlaces(b, {953, 961, 4900, 2039}, 2455, {600, 960, 720, 720, 720}, 4032);
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  RowOf(b, "R_SSN").Caption("RECIPIENT'S identification number");
  RowOf(b, "ACCT_NO").Caption("Account number (see instructions)").AtOn("B", {953, 6000, 4900, 720});
  // The screen has no room for a note under the account number at
  // 1024x768: the box says its limit at itself.
  RowOf(b, "ACCT_NO").limitAtBox = true;
  // The recipient's copy has no VOID box and no 2nd TIN cell: there the
  // account number runs the full width.
  RowOf(b, "VOID").At({3693, 707, 199, 199}).AtOn("B", {});
  RowOf(b, "CORRECTED").At({4845, 707, 199, 199});
}

}  // namespace

// Form 1099-B, Proceeds From Broker and Barter Exchange Transactions.
Entry F1099B() {
  Entry f = PrReturn("1099B", "1099-B", "1099B form for the same recipient?", EFile::IRS, "99B", "Print99B", "");
  f.earlyDateCritical = true;
  f.title = L("Proceeds From Broker and Barter Exchange Transactions");
  f.omb = L("OMB No. 1545-0715");
  f.totals.tinColumn = L("R_SSN");
  f.totals.closing = {AcctFill(f.printTable)};
  f.boxes = F1099BBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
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
  RowOf(f.boxes, "TIN_2").At({5317, 6441, 199, 199}).InCell({4985, 6000, 868, 720}).AtOn("B", {})
      .Import("TIN_2", 1, 17);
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
  f.efileScreenPlace = 5;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txt1099B");
  // What its printing does that another type's does not.
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.secondFormChoice = true;
  f.print.instructions = L("1099b.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99b.rpt");
  f.report.totalsReport = L("info99bTotals.rpt");
  return f;
}

}  // namespace formtable::entries
