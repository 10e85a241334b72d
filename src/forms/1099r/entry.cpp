#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-R, Distributions From Pensions, Annuities, Retirement, IRAs,
// Insurance Contracts, etc.; the street is R_ADDR1. Its columns keep an older
// numbering than the form's: box 10 is BLANK2, box 11 Year_Roth, and the
// state and local boxes 12 to 17 are TXT10, TXTSTATE and TXTSTATELN, TXT12,
// TXT13, TXT14 and TXT15 with the line's number behind them.
Entry F1099R() {
  Entry f = PrReturn("1099R", "1099-R", "1099R form for the same recipient?", EFile::IRS, "99R", "Print99R", "");
  f.title = L("Distributions From Pensions, Annuities, Retirement or Profit-Sharing Plans, IRAs, Insurance "
              "Contracts, etc.");
  f.omb = L("OMB No. 1545-0119");
  f.setStateID = true;
  f.shape.streets = {L("R_ADDR1")};
  Reshape(f, f.shape);
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));  // the 2014 form has no 2nd TIN notice
  // Box 1 alone makes a return complete; boxes 1, 2a and 7 meet the save's
  // "at least one amount".
  Box code = CodeBox("TXT7", "txt7", "7 Distribution code(s)", 2, Keys::Any, true).Import("BOX7_DIST_CODE", 2, 25)
                 .Fire("Distribution_Code").At({5853, 4081, 1200, 720});
  code.entered = true;
  const Rect payer{953, 961, 4900, 2040}, recipientName{953, 3601, 4900, 720}, other{7869, 4081, 2018, 720};
  Add(f.boxes, {
      // The import's sheet columns after the recipient's, titled by the boxes
      // of the 2014 form (so box 12 is read into TXT10_x, box 14 into TXT12_x).
      // The fields of the IRS payee record its boxes fill; the gross
      // distribution is amount A too (kept only for an IRA/SEP/SIMPLE
      // distribution).
      AmountBox("TXTGROSSDIST", "txtGrossDist", "1 Gross distribution", true, true).Import("BOX1", 15, 17)
          .Fire("Amount1").FireAgain("Amount_A").Sums(Sum1096::Total).At({5853, 961, 2016, 600})
          .List("1 Gross distribution", 1),
      AmountBox("TXT2a", "txt2a", "2a Taxable amount", false, true).Import("BOX2A", 15, 18).Fire("Amount2")
          .At({5853, 1561, 2016, 600}).List("2a Taxable amount", 2),
      MarkBox("TXT2b_1", "txt2b_1", "2b Taxable amount not determined").Import("BOX2B_NOT_DETERMINED", 1, 19)
          .Fire("Tax_Not_Indicator").At({7570, 2281, 199, 199}).InCell({5853, 2161, 2016, 480}),
      MarkBox("TXT2b_2", "txt2b_2", "Total distribution").Import("BOX2B_TOTAL_DISTRIBUTION", 1, 20)
          .Fire("Total_Indicator").At({9588, 2281, 199, 199}).InCell({7869, 2161, 2018, 480}),
      AmountBox("TXT3", "txt3", "3 Capital gain (included in box 2a)", false, false).Import("BOX3", 15, 21)
          .Fire("Amount3").At({5853, 2641, 2016, 720}).List("3 Capital gain", 3),
      AmountBox("TXTFEDTAX", "txtFedTax", "4 Federal income tax withheld", false, false).Import("BOX4", 15, 22)
          .Fire("Amount4").Sums(Sum1096::FedTax).At({7869, 2641, 2018, 720}).List("4 Fed. tax", 4),
      AmountBox("TXT5", "txt5", "5 Employee contributions/Designated Roth contributions or insurance premiums",
                false, false).Import("BOX5", 15, 23).Fire("Amount5").At({5853, 3361, 2016, 720})
          .List("5 Employee contrib.", 5),
      AmountBox("TXT6", "txt6", "6 Net unrealized appreciation in employer's securities", false, false)
          .Import("BOX6", 15, 24).Fire("Amount6").At({7869, 3361, 2018, 720}).List("6 Unrealized apprec.", 6),
      code,
      MarkBox("TXTIRA", "txtIRA", "IRA/SEP/SIMPLE").Import("BOX7_IRA_SEP_SIMPLE", 1, 26).Fire("IRA_Indicator")
          .At({7570, 4401, 199, 199}).InCell({7053, 4081, 816, 720}),
      AmountBox("TXT8", "txt8", "8 Other", false, false).Import("BOX8", 15, 27).Fire("Amount8").At(other)
          .List("8 Other", 7),
      // The percentages print with the form's "%" after them.
      CodeBox("TXT8PERCENT", "txt8Percent", "%", 2, Keys::Decimal).Import("BOX8_PERCENT", 2, 28).Fire("Blank7_1")
          .At(other, 1).Sign("%"),
      // Box 9a may hold a fraction ("33.5", "100.00"); the e-file rounds it.
      CodeBox("TXT9aPERCENT", "txt9aPercent", "9a Your percentage of total distribution", 6, Keys::Decimal)
          .Import("BOX9A", 3, 29).Fire("Percent_Distribution").At({5853, 4801, 2016, 720}).Sign("%"),
      AmountBox("TXT9b", "txt9b", "9b Total employee contributions", false, false).Import("BOX9B", 15, 30)
          .Fire("Amount9").At({7869, 4801, 2018, 720}).List("9b Total contrib.", 8),
      AmountBox("BLANK2", "txtBlank2", "10 Amount allocable to IRR within 5 years", false, false)
          .Import("BOX10", 15, 31).Fire("Amount_B").At({953, 5281, 2455, 480}).List("IRR amount", 17),
      CodeBox("Year_Roth", "txtDate", "11 1st year of desig. Roth contrib.", 4, Keys::Digits).Import("BOX11", 4, 32)
          .Fire("Date_Roth").At({3408, 5281, 2445, 480}),
      // Kept with the return and emptied with its boxes; the screen hides it.
      BlockBox("Blank1", "txtBlank1", "", Kind::Escaped, 20, Group::Return),
  });
  // The state lines, the second under the first. Only the state code, the
  // state number and box 14 of the second line warn that it goes on paper
  // only.
  Add(f.boxes, {
      AmountBox("TXT10_1", "txt10_1", "12 State tax withheld", false, false, 1).BlanksLine()
          .Import("BOX12_1", 15, 33).Fire("State_Tax_Withheld").At({953, 6241, 3000, 420}).List("State tax", 9),
      CodeBox("TXTSTATE_1", "txtState_1", "13 State/Payer's state no.", 2, Keys::Letters, true, 1).LineState()
          .Import("STATE1", 2, 35).At({3953, 6241, 4300, 420}, 0, 36),
      CodeBox("TXTSTATELN_1", "txtStateLn_1", "", 15, Keys::Any, false, 1).LineStateNumber()
          .Import("STATE_ID1", 15, 36).Fire("Special_Data").At({3953, 6241, 4300, 420}, 0, 37),
      AmountBox("TXT12_1", "txt12_1", "14 State distribution", false, false, 1).Import("BOX14_1", 15, 39)
          .At({8253, 6241, 3216, 420}).List("State distribution", 11),
      AmountBox("TXT10_2", "txt10_2", "", false, false, 2).NoPaperOnlyNotice().BlanksLine()
          .Import("BOX12_2", 15, 34).Fire("State_Tax_Withheld").At({953, 6661, 3000, 240}).List("State tax 2", 10),
      CodeBox("TXTSTATE_2", "txtState_2", "", 2, Keys::Letters, true, 2).LineState().Import("STATE2", 2, 37)
          .At({3953, 6661, 4300, 240}, 0, 38),
      CodeBox("TXTSTATELN_2", "txtStateLn_2", "", 15, Keys::Any, false, 2).LineStateNumber()
          .Import("STATE_ID2", 15, 38).At({3953, 6661, 4300, 240}, 0, 39),
      AmountBox("TXT12_2", "txt12_2", "", false, false, 2).Import("BOX14_2", 15, 40).At({8253, 6661, 3216, 240})
          .List("State distrib. 2", 12),
  });
  // The local boxes a column each, the second line under the first, so the
  // screen stands each line under its own caption and Tab goes down a box.
  Add(f.boxes, {
      AmountBox("TXT13_1", "txt13_1", "15 Local tax withheld", false, false).Import("BOX15_1", 15, 41)
          .Fire("Local_Tax_Withheld").At({953, 6901, 3000, 420}).List("Local tax", 13),
      AmountBox("TXT13_2", "txt13_2", "", false, false).Import("BOX15_2", 15, 42).Fire("Local_Tax_Withheld")
          .At({953, 7321, 3000, 240}).List("Local tax 2", 14),
      CodeBox("TXT14_1", "txt14_1", "16 Name of locality", 15).As(Kind::Escaped).Import("BOX16_1", 15, 43)
          .At({3953, 6901, 4300, 420}),
      CodeBox("TXT14_2", "txt14_2", "", 15).As(Kind::Escaped).Import("BOX16_2", 15, 44).At({3953, 7321, 4300, 240}),
      AmountBox("TXT15_1", "txt15_1", "17 Local distribution", false, false).Import("BOX17_1", 15, 45)
          .At({8253, 6901, 3216, 420}).List("Local distribution", 15),
      AmountBox("TXT15_2", "txt15_2", "", false, false).Import("BOX17_2", 15, 46).At({8253, 7321, 3216, 240})
          .List("Local distrib. 2", 16),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot), in the 1099 family's frame: the payer's and the recipient's
  // lines share their boxes, boxes 1 to 9b in the two middle columns, the
  // state and local lines across the foot; box 13's state and number print
  // on one line, box 8's percentage under its amount.
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1350, 1100, 483}, 20, true},
                   {L("Form 1099-R"), {7945, 1900, 1500, 200}, 7},
                   {{}, {7869, 961, 2018, 1200}, 7, false, true},
                   {L("Distributions From\nPensions, Annuities,\nRetirement or\nProfit-Sharing\nPlans, IRAs,\nInsurance\n"
                      "Contracts, etc."),
                    {9958, 1001, 1511, 1640}, 7, true},
                   {{}, {5853, 5521, 4034, 720}, 7, false, true},
                   {L("Form 1099-R"), {953, 7620, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 7620, 3468, 180}, 6}};
  const Rect captionAt{9958, 2721, 1511, 3420};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("1"), L("Copy 1\nFor\nState, City,\nor Local\nTax Department"), captionAt, CopyReader::State},
                    {L("B"), L("Copy B\nReport this\nincome on your\nfederal tax\nreturn. If this\nform shows\nfederal income\n"
                               "tax withheld in\nbox 4, attach\nthis copy to\nyour return."),
                     captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor Recipient's\nRecords"), captionAt, CopyReader::Recipient},
                    {L("2"), L("Copy 2\nFile this copy\nwith your state,\ncity, or local\nincome tax\nreturn, when\nrequired."),
                     captionAt, CopyReader::Recipient},
                    {L("D"), L("Copy D\nFor\nPayer"), captionAt, CopyReader::Payer}};
  // Copies B, C and 2 have no VOID box.
  RowOf(f.boxes, "VOID").At({3693, 707, 199, 199}).AtOn("BC2", {});
  RowOf(f.boxes, "CORRECTED").At({4845, 707, 199, 199});
  StackPayerLines(f.boxes, payer);
  RowOf(f.boxes, "FEDERALID").At({953, 3001, 2455, 600});
  RowOf(f.boxes, "R_SSN").At({3408, 3001, 2445, 600});
  StackRecipientName(f.boxes, recipientName);
  RowOf(f.boxes, "R_ADDR1").At({953, 4321, 4900, 480});
  RowOf(f.boxes, "R_CSZ").At({953, 4801, 4900, 480});
  RowOf(f.boxes, "ACCT_NO").At({953, 5761, 4900, 480});
  // The screen has no room for a note under the account number at
  // 1024x768: the box says its limit at itself.
  RowOf(f.boxes, "ACCT_NO").limitAtBox = true;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099R");
  f.menuTip.lead = L("Use Form 1099-R, Distributions From Pensions, Annuities, Retirement or Profit-Sharing Plans, "
                     "IRAs, Insurance Contracts, etc.,");
  f.menuTip.body = L("for each person to whom you have made a designated distribution or are treated as having made "
                     "a distribution of $10 or more from profit-sharing or retirement plans, any individual "
                     "retirement arrangements (IRAs), annuities, pensions, insurance contracts, survivor income "
                     "benefit plans, permanent and total disability payments under life insurance contracts, "
                     "charitable gift annuities, etc.");
  f.toolButton = {L("cmd1099R"), L("1099R"), L("1099-R Tax Form")};
  f.instructionsOption = L("opt1099R");
  f.instructionsFile = L("i1099r and 5498.pdf");
  f.instructionsPlace = {L("1099-R and 5498"), 1, 5};
  f.box1096 = 98;
  f.efileScreenPlace = 7;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txt1099R");
  f.exportFile = {L("1099-RET Form.csv"), L("RVX1099RET")};
  // What its printing does that another type's does not.
  f.print.stateBlanks = {L("TXTSTATELN_#B"), L("TXT12_#")};
  f.print.copies = L("ABCD12");
  f.print.preAs = L("D1");
  f.print.previewPreAs = L("DA");
  f.print.lines = AlignLines::Lines100;
  f.print.layout = PrintLayout::AlreadyTwoUp;
  f.print.copies12 = true;
  f.print.copyD = PrintCopyD::Kept;
  f.print.secondFormChoice = true;
  // Its list reports.
  f.report.summaryReport = L("info99r.rpt");
  f.report.totalsReport = L("info99rTotals.rpt");
  return f;
}

}  // namespace formtable::entries
