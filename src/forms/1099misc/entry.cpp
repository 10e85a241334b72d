/*
 * Builds the table entry that describes the 1099-MISC: PrReturn supplies the common pattern, and
 * the steps after it fill in this type's columns, boxes, printed sheet, menu, printing and
 * reports. The boxes are gathered in f.boxes first, and only then does RowOf look some of them up
 * by column name to place them, so a box must be added before its RowOf line. Places are left,
 * top, width and height, and neighbouring cells are meant to meet. Copy ids such as B or 2 tie a
 * box's special places to the sheet's copies.
 */
#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-MISC, Miscellaneous Income: the pattern; its first state line
// goes into the new row.
Entry F1099MISC() {
  // EFile::IRS sets this type apart from the 1099-LTC, whose entry passes EFile::None.
  Entry f = PrReturn("1099MISC", "1099-MISC", "1099MISC form for the same recipient?", EFile::IRS, "99MISC",
                     "Print99MISC", "");
  f.title = L("Miscellaneous Income");
  f.omb = L("OMB No. 1545-0115");
  // The two columns go in just before ID_CLIENT, state first and state number second, each paired
  // with the source its value comes from.
  f.create.insert(Find(f.create, L("ID_CLIENT")), {{L("P_STATE1"), Source::State1}, {L("P_STATEID1"), Source::StateID1}});
  f.totals.idClient = L("9");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  // The shape stays as PrReturn made it, with no Reshape as for the 1099-LTC. The recipient's
  // columns therefore keep the R_ prefix, which TinFromFullName above and the RowOf lines for
  // R_SSN, R_ADDR and R_CSZ below rely on.
  f.boxes = PayerRecipientBoxes(f.shape);
  // Box 4 adds to the 1096's federal tax, boxes 15a and 15b to no sum, and the other amounts here
  // to its total. List places and import columns follow their own orders, not the box numbers or
  // the order of this code: box 10 is ninth in the list, and 15a and 15b come 16th and 17th, after
  // the state amounts at 12 to 15. The box 9 mark stands last here but is import column 26,
  // between box 8 at 25 and box 10 at 27. A new box needs a free number in both orders.
  Add(f.boxes, {
      AmountBox("RENTS", "txtRent", "1 Rents", true, true).Fire("Amount1").Sums(Sum1096::Total)
          .At({5853, 961, 2016, 720}).List("1 Rents", 1).Import("BOX1", 15, 18),
      AmountBox("ROYALTY", "txtRoyal", "2 Royalties", true, true).Fire("Amount2").Sums(Sum1096::Total)
          .At({5853, 1681, 2016, 720}).List("2 Royalties", 2).Import("BOX2", 15, 19),
      AmountBox("OTHER_INC", "txtOther", "3 Other income", true, true).Fire("Amount3").Sums(Sum1096::Total)
          .At({5853, 2400, 2016, 601}).List("3 Other income", 3).Import("BOX3", 15, 20),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false).Fire("Amount4")
          .Sums(Sum1096::FedTax).At({7869, 2400, 2018, 601}).List("4 Fed. tax", 4).Import("BOX4", 15, 21),
      AmountBox("FISH_BOAT", "txtBoat", "5 Fishing boat proceeds", true, true).Fire("Amount5").Sums(Sum1096::Total)
          .At({5853, 3001, 2016, 839}).List("5 Fishing boat", 5).Import("BOX5", 15, 22),
      AmountBox("MED_PMTS", "txtMedPay", "6 Med & health care pymts", true, true).Fire("Amount6").Sums(Sum1096::Total)
          .At({7869, 3001, 2018, 839}).List("6 Medical", 6).Import("BOX6", 15, 23),
      AmountBox("NONEE_COM", "txtCompen", "7 Nonemployee compensation", true, true).Fire("Amount7")
          .Sums(Sum1096::Total).At({5853, 3840, 2016, 960}).List("7 Nonemployee comp.", 7).Import("BOX7", 15, 24),
      AmountBox("SUB_PMTS", "txtSubt", "8 Substitute payment in lieu of dividends or interest", true, true)
          .Fire("Amount8").Sums(Sum1096::Total).At({7869, 3840, 2018, 960}).List("8 Substitute pmts.", 8)
          .Import("BOX8", 15, 25),
      AmountBox("CROP_INS", "txtCrop", "10 Crop insurance proceeds", true, true).Fire("Amount_A").Sums(Sum1096::Total)
          .At({7869, 4801, 2018, 720}).List("10 Crop insurance", 9).Import("BOX10", 15, 27),
      AmountBox("PARACHUTE", "txtParachute", "13 Excess golden parachute payments", true, true).Fire("Amount_B")
          .Sums(Sum1096::Total).At({5853, 6000, 2016, 720}).List("13 Golden parachute", 10).Import("BOX13", 15, 28),
      AmountBox("ATTORNEYPAID", "txtAttorney", "14 Gross proceeds paid to an attorney", true, true).Fire("Amount_C")
          .Sums(Sum1096::Total).At({7869, 6000, 2018, 720}).List("14 Attorney", 11).Import("BOX14", 15, 29),
      AmountBox("Deferral409A", "txt409Deferrals", "15a Section 409A deferrals", true, true).Fire("Amount_D")
          .At({953, 6720, 2455, 720}).List("15a 409A deferrals", 16).Import("BOX15_a", 15, 30),
      AmountBox("Income409A", "txt409Income", "15b Section 409A income", true, true).Fire("Amount_E")
          .At({3408, 6720, 2446, 720}).List("15b 409A income", 17).Import("BOX15_b", 15, 31),
      MarkBox("DIR_SALES", "txtSales",
              "9 Payer made direct sales of $5,000 or more of consumer products to a buyer (recipient) for resale")
          .Fire("Sales_Indicator").At({7612, 5281, 199, 199}).InCell({5853, 4801, 2016, 720}).Import("BOX9", 1, 26),
  });
  // The two state lines, the second under the first. Box 18 of the first
  // line makes the return complete; the second line goes on paper only,
  // though its box 16 warns of nothing.
  Add(f.boxes, {
      AmountBox("STATETX1", "txtStateTx1", "16 State tax withheld", false, false, 1).BlanksLine()
          .Fire("State_Tax_Withheld").At({5853, 6720, 2016, 480}).List("16 State tax", 12).Import("BOX16_1", 15, 32),
      CodeBox("P_STATE1", "txtState1", "17 State", 2, Keys::Letters, true, 1).LineState()
          .At({7869, 6720, 2018, 480}, 0, 35).Import("STATE1", 2, 34),
      CodeBox("P_STATEID1", "txtStateID1", "Payer's state no.", 15, Keys::Any, true, 1).LineStateNumber()
          .Fire("Special_Data").At({7869, 6720, 2018, 480}, 0, 36).Import("STATE_ID1", 15, 35),
      AmountBox("STATEINC1", "txtStateInc1", "18 State income", true, false, 1).At({9887, 6720, 1582, 480})
          .List("18 State income", 14).Import("BOX18_1", 15, 38),
      AmountBox("STATETX2", "txtStateTx2", "", false, false, 2).NoPaperOnlyNotice().BlanksLine()
          .Fire("State_Tax_Withheld").At({5853, 7201, 2016, 240}).List("16 State tax 2", 13).Import("BOX16_2", 15, 33),
      CodeBox("P_STATE2", "txtState2", "", 2, Keys::Letters, true, 2).LineState().At({7869, 7201, 2018, 240}, 0, 37)
          .Import("STATE2", 2, 36),
      CodeBox("P_STATEID2", "txtStateID2", "", 15, Keys::Any, true, 2).LineStateNumber()
          .At({7869, 7201, 2018, 240}, 0, 38).Import("STATE_ID2", 15, 37),
      AmountBox("STATEINC2", "txtStateInc2", "", false, false, 2).At({9887, 7201, 1582, 240})
          .List("18 State income 2", 15).Import("BOX18_2", 15, 39),
  });
  f.setStateID = true;
  // The key boxes complete the list; the RowOf and Stack calls further down work on boxes already
  // in it.
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), measured on the official form: the payer's and the recipient's
  // lines share their boxes; box 17's state and state number print on one
  // line.
  const Rect payer{953, 961, 4900, 2041}, recipientName{953, 3840, 4900, 960};
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  // Boxes 11 and 12 exist only as texts here, with no entry in f.boxes, so nothing can be typed
  // into them. They fill the band between box 10 and boxes 13 and 14: top 5520 plus height 480
  // gives 6000, where those two begin.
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
  // The first string of each copy is its id, the same letter or digit that AtOn takes, as in
  // "1B2", and that print.copies lists as "ABC12". A copy added, dropped or renamed here has to be
  // matched in those strings.
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("1"), L("Copy 1\nFor State Tax\nDepartment"), captionAt, CopyReader::State},
                    {L("B"), L("Copy B\nFor Recipient"), captionAt, CopyReader::Recipient},
                    {L("2"), L("Copy 2\nTo be filed with recipient's state income tax return, when required."),
                     captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor Payer"), captionAt, CopyReader::Payer}};
  // Its import sheet: the columns after the recipient's, in the sheet's order.
  RowOf(f.boxes, "TIN_2").Fire("Second_TIN").At({5317, 6481, 199, 199}).InCell({4985, 6000, 868, 720}).AtOn("1B2", {})
      .Import("TIN_2", 1, 17);
  // Copies B and 2 have no VOID box and no 2nd TIN cell, Copy 1 neither the
  // latter: there the account number runs the full width.
  RowOf(f.boxes, "VOID").At({3693, 707, 199, 199}).AtOn("B2", {});
  // Unlike VOID, this mark has no AtOn, so it keeps one place on all five copies.
  RowOf(f.boxes, "CORRECTED").At({4845, 707, 199, 199});
  StackPayerLines(f.boxes, payer);
  RowOf(f.boxes, "FEDERALID").At({953, 3001, 2455, 839});
  // The two number cells stand side by side under the payer's block: left 953 plus width 2455
  // gives 3408, where this one starts.
  RowOf(f.boxes, "R_SSN").At({3408, 3001, 2446, 839});
  StackRecipientName(f.boxes, recipientName);
  RowOf(f.boxes, "R_ADDR").At({953, 4801, 4900, 720});
  // The left column is stacked without gaps: top 5520 plus height 480 gives 6000, the top of the
  // account number below. A change of one height moves the tops of the cells under it.
  RowOf(f.boxes, "R_CSZ").At({953, 5520, 4900, 480});
  // Normally the cell is 4032 wide and ends at 4985, where the 2nd TIN cell begins. On copies 1, B
  // and 2, where TIN_2 is given an empty place, that cell's 868 is added: 4032 + 868 = 4900, the
  // width of the payer's block.
  RowOf(f.boxes, "ACCT_NO").At({953, 6000, 4032, 720}).AtOn("1B2", {953, 6001, 4900, 720});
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
  f.efileScreenPlace = 1;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txtMISC");
  f.exportFile = {L("1099-MISC Form.csv"), L("RVX1099MISC")};
  // What its printing does that another type's does not.
  f.print.stateBlanks = {L("P_STATEID#B"), L("STATEINC#")};
  f.print.copies = L("ABC12");
  f.print.combined = true;
  // The chained assignment gives printing and preview the same string; split it if the two ever
  // have to differ.
  f.print.preAs = f.print.previewPreAs = L("1C2C");
  f.print.lines = AlignLines::Lines075;
  // Goes with the sheet.perPage of 2 set above; the two should be changed together.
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
