#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 5498's boxes: the trustee's and participant's blocks, then boxes 1 to
// 15b. Every amount makes the return complete and meets the save's "at least
// one amount"; the plan marks of box 7, the RMD mark, the date of box 12a
// and the codes of boxes 13b to 15b count for neither. A Roth conversion
// mark of an older form stays in the table: never shown, never written by a
// save.
std::vector<Box> F5498Boxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  const auto amount = [](const char *column, const char *name, const char *caption) {
    return AmountBox(L(column), L(name), L(caption), true, true);
  };
  Box rmdDate = DateBox(L("RMDDATE"), L("txtDate"), L("12a RMD date")).Import("BOX12A", 10, 31)
                    .At({5853, 4561, 2016, 480});
  rmdDate.nullWhenEmpty = true;
  // The 2014 form's RMD falls in 2015.
  rmdDate.yearsAfter = 1;
  const Rect plan{5853, 3181, 4034, 420};
  Add(b, {
      amount("IRA_CONTRI", "txtIRA", "1 IRA contributions (other than amounts in boxes 2-4, 8-10, 13a, and 14a)")
          .Sums(Sum1096::Total).List("1 IRA contributions", 1).Import("BOX1", 15, 17).At({5853, 961, 2016, 840})
          .Band(300),
      amount("ROLLOVER", "txtRollover", "2 Rollover contributions").Sums(Sum1096::Total).List("2 Rollover", 2)
          .Import("BOX2", 15, 18).At({5853, 1801, 2016, 420}),
      amount("ROTHAMT", "txtRoth", "3 Roth IRA conversion amount").Sums(Sum1096::Total).List("3 Roth conversion", 3)
          .Import("BOX3", 15, 19).At({5853, 2221, 2016, 480}),
      amount("Re_Contrib", "txtRe_Contrib", "4 Recharacterized contributions").Sums(Sum1096::Total)
          .List("4 Recharacterized", 4).Import("BOX4", 15, 20).At({7869, 2221, 2018, 480}),
      amount("MARKET", "txtMarket", "5 Fair market value of account").Sums(Sum1096::Total)
          .List("5 Fair market value", 5).Import("BOX5", 15, 21).At({5853, 2701, 2016, 480}),
      amount("INSURANCE", "txtInsurance", "6 Life insurance cost included in box 1").List("6 Life insurance", 6)
          .Import("BOX6", 15, 22).At({7869, 2701, 2018, 480}).CaptionPoints(5),
      MarkBox(L("IRA"), L("chkIRA"), L("7 IRA")).Import("BOX7_IRA", 1, 23).At({6453, 3341, 199, 199}).InCell(plan),
      MarkBox(L("SEP"), L("chkSEP"), L("SEP")).Import("BOX7_SEP", 1, 24).At({7253, 3341, 199, 199}).InCell(plan),
      MarkBox(L("SIMPLE"), L("chkSIMPLE"), L("SIMPLE")).Import("BOX7_SIMPLE", 1, 25).At({8153, 3341, 199, 199})
          .InCell(plan),
      MarkBox(L("ROTH"), L("chkRoth"), L("Roth IRA")).Import("BOX7_ROTH_IRA", 1, 26).At({9153, 3341, 199, 199})
          .InCell(plan),
      MarkBox(L("ROTHCONV"), L("chkRothConv"), {}, Group::Hidden),
      amount("SEP_CONTRI", "txtSEP", "8 SEP contributions").Sums(Sum1096::Total).List("8 SEP", 7)
          .Import("BOX8", 15, 27).At({5853, 3601, 2016, 480}),
      amount("SIMPLE_CONTRI", "txtSIMPLE", "9 SIMPLE contributions").Sums(Sum1096::Total).List("9 SIMPLE", 8)
          .Import("BOX9", 15, 28).At({7869, 3601, 2018, 480}),
      amount("ROTH_CONTRI", "txtRothIRA", "10 Roth IRA contributions").Sums(Sum1096::Total).List("10 Roth IRA", 9)
          .Import("BOX10", 15, 29).At({5853, 4081, 2016, 480}),
      MarkBox(L("RMD"), L("txtRMD"), L("11 Check if RMD for 2015")).Import("BOX11", 1, 30).At({9588, 4221, 199, 199})
          .InCell({7869, 4081, 2018, 480}),
      rmdDate,
      amount("RMDAMOUNT", "txtRMDamount", "12b RMD amount").Sums(Sum1096::Total).List("12b RMD amount", 10).DashTotal()
          .Import("BOX12B", 15, 32).At({7869, 4561, 2018, 480}),
      amount("TXT13A", "txt13a", "13a Postponed contribution").Sums(Sum1096::Total).List("13a Postponed", 11).DashTotal()
          .Import("BOX13A", 15, 33).At({5853, 5041, 2016, 480}),
      CodeBox(L("TXT13B"), L("txt13b"), L("13b Year"), 4, Keys::Digits).Import("BOX13B", 4, 34)
          .At({7869, 5041, 1009, 480}),
      CodeBox(L("TXT13C"), L("txt13c"), L("13c Code"), 2, Keys::Any, true).Import("BOX13C", 8, 35)
          .At({8878, 5041, 1009, 480}),
      amount("TXT14A", "txt14a", "14a Repayments").Sums(Sum1096::Total).List("14a Repayments", 12).DashTotal()
          .Import("BOX14A", 15, 36).At({5853, 5521, 2016, 480}),
      CodeBox(L("TXT14B"), L("txt14b"), L("14b Code"), 2, Keys::Letters, true).Import("BOX14B", 2, 37)
          .At({7869, 5521, 2018, 480}),
      amount("TXT15A", "txt15a", "15a FMV of certain specified assets").List("15a Certain assets", 13).DashTotal()
          .Import("BOX15A", 15, 38).At({5853, 6001, 2016, 480}).CaptionPoints(5),
      CodeBox(L("TXT15B"), L("txt15b"), L("15b Code(s)"), 2, Keys::Letters, true).Import("BOX15B", 2, 39)
          .At({7869, 6001, 2018, 480}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 5498, IRA Contribution Information.
Entry F5498() {
  Entry f = PrReturn("5498", "5498", "5498 form for the same participant?", EFile::None, "54", "Print5498", "");
  f.earlyDateCritical = true;
  f.title = L("IRA Contribution Information");
  f.omb = L("OMB No. 1545-0747");
  // A corrected return marks only itself not printed.
  f.printedReset = PrintedReset::Return;
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = F5498Boxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the half-page
  // slot): the trustee's and participant's blocks down the left; boxes 1 to
  // 15b in two columns beside them, box 1 beside the title block, the plan
  // marks of box 7 across both columns, box 13's year and code side by side.
  const Rect payer{953, 961, 4900, 2040}, participant{953, 3601, 4900, 720};
  // The import's sheet columns after the participant's, numbered as the
  // form numbers its boxes.
  // Two long captions are set smaller, to stay on one line.
  // The participant's copy has no VOID box.
  RowOf(f.boxes, "VOID").At({3693, 707, 199, 199}).AtOn("B", {});
  RowOf(f.boxes, "CORRECTED").At({4845, 707, 199, 199});
  StackPayerLines(f.boxes, payer);
  RowOf(f.boxes, "P_NAME")
      .Caption("TRUSTEE'S or ISSUER'S name, street address, city or town, state or province, country, and ZIP " "or foreign postal code");
  RowOf(f.boxes, "FEDERALID").Caption("TRUSTEE'S or ISSUER'S federal identification no.").At({953, 3001, 2455, 600});
  RowOf(f.boxes, "R_SSN").Caption("PARTICIPANT'S social security number").At({3408, 3001, 2445, 600});
  RowOf(f.boxes, "R_FNAME").Caption("PARTICIPANT'S name");
  StackRecipientName(f.boxes, participant);
  RowOf(f.boxes, "R_ADDR").At({953, 4321, 4900, 600});
  RowOf(f.boxes, "R_CSZ").At({953, 4921, 4900, 720});
  RowOf(f.boxes, "ACCT_NO").At({953, 5641, 4900, 840});
  // The printed sheet: two forms to a page, its title block and its copies.
  f.sheet.perPage = 2;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7933, 1034, 1316, 180}, 6},
                   {L("2014"), {8143, 1350, 1100, 483}, 20, true},
                   {L("Form 5498"), {7945, 1900, 1500, 200}, 7},
                   {{}, {7869, 961, 2018, 1260}, 7, false, true},
                   {L("IRA\nContribution\nInformation"), {9958, 1001, 1511, 900}, 10, true},
                   {L("Form 5498"), {953, 6601, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 6601, 3468, 180}, 6}};
  const Rect captionAt{9958, 2221, 1511, 2000};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("B"), L("Copy B\nFor\nParticipant"), captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor\nTrustee or\nIssuer"), captionAt, CopyReader::Payer}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498");
  f.menuTip.lead = L("Use Form 5498, IRA Contribution Information,");
  f.menuTip.body = L("with the IRS by June 1, 2015, for each person for whom in 2014 you maintained any individual "
                     "retirement arrangement (IRA), including a deemed IRA under section 408(q).");
  f.instructionsOption = L("opt5498");
  f.instructionsFile = L("i1099r and 5498.pdf");
  f.instructionsPlace = {L("5498"), -1, 0};
  f.box1096 = 28;
  f.box1096Name = L("txt5498");
  // What its printing does that another type's does not.
  f.print.notCopied = {L("PERSID"), L("ID_CLIENT")};
  f.print.group = PrintGroup::Other;
  f.print.lines = AlignLines::None;
  f.print.layout = PrintLayout::TwoUp;
  f.print.secondFormChoice = true;
  f.print.instructions = L("5498.pdf");
  // Its list reports.
  f.report.summaryReport = L("info5498.rpt");
  f.report.totalsReport = L("info5498Totals.rpt");
  return f;
}

}  // namespace formtable::entries
