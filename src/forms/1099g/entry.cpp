#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-G's boxes: the payer and the recipient, the amounts of boxes 1
// to 9 with box 3 the tax year box 2 is for and box 8 a mark, and two state
// lines (boxes 10a to 11). Boxes 1, 2, 5, 6, 7 and 9 meet the save's
// check; of them boxes 1, 2, 6 and 7 make the return complete. The federal
// tax and the state lines do neither; the federal tax adds to Form 1096's
// box 4 (its box 5 takes no 1099-G amount).
std::vector<Box> F1099GBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("PAYER'S federal identification number");
  RowOf(b, "R_SSN").Caption("RECIPIENT'S identification number");
  constexpr int x = kThreeUpFrameRight, w = 2016, x2 = x + w, w2 = 2018;
  Add(b, {
      // The import's sheet columns after the recipient's; its state numbers
      // are read 20 characters wide.
      AmountBox(L("UNEMPLOY"), L("txtUnemployment"), L("1 Unemployment compensation"), true, true)
          .Import("BOX1", 15, 17).At({x, 480, w, 810}).List("1 Unemployment", 1),
      AmountBox(L("LOCALTAX"), L("txtLocalTax"), L("2 State or local income tax refunds, credits, or offsets"), true,
                true).Import("BOX2", 15, 18).At({x, 1290, w, 810}).Band(300).List("2 Tax refunds", 2),
      CodeBox(L("BOX2AMT"), L("txtBox2"), L("3 Box 2 amount is for tax year"), 4, Keys::Digits).Import("BOX3", 4, 19)
          .At({x, 2100, w, 540}),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("4 Federal income tax withheld"), false, false).Import("BOX4", 15, 20)
          .Sums(Sum1096::FedTax).At({x2, 2100, w2, 540}).List("4 Fed. tax", 3),
      AmountBox(L("ATAA"), L("txtATAA"), L("5 RTAA payments"), false, true).Import("BOX5", 15, 21)
          .At({x, 2640, w, 540}).List("5 RTAA", 4),
      AmountBox(L("GRANTS"), L("txtGrants"), L("6 Taxable grants"), true, true).Import("BOX6", 15, 22)
          .At({x2, 2640, w2, 540}).List("6 Taxable grants", 5),
      AmountBox(L("AGRICULTURE"), L("txtAgriculture"), L("7 Agriculture payments"), true, true).Import("BOX7", 15, 23)
          .At({x, 3180, w, 540}).List("7 Agriculture", 6),
      MarkBox(L("CHKBOX"), L("txtChkBox"), L("8 If checked, box 2 is trade or business income")).Import("BOX8", 1, 24)
          .At({9568, 3460, 199, 199}).InCell({x2, 3180, w2, 540}).Band(300),
      AmountBox(L("MARKETGAIN"), L("txtMarket"), L("9 Market gain"), false, true).Import("BOX9", 15, 25)
          .At({x, 3720, w, 480}).List("9 Market gain", 7),
  });
  // The two state lines, the second under the first. The form is not
  // e-filed: its second state line goes on paper like the first. The state
  // line's narrow boxes set their captions smaller, on one line.
  constexpr int stateW = 600;
  Add(b, {
      CodeBox(L("STATE"), L("txtState"), L("10a State"), 2, Keys::Letters, true, 1).LineState()
          .Import("BOX10A_1", 2, 26).At({x, 4200, stateW, 420}).CaptionPoints(4.5),
      CodeBox(L("STATE_ID"), L("txtStateID"), L("10b State identification no."), 15, Keys::Any, true, 1)
          .LineStateNumber().Import("BOX10B_1", 20, 27).At({x + stateW, 4200, w - stateW, 420}).CaptionPoints(4.5),
      AmountBox(L("STATE_TAX"), L("txtStateTax"), L("11 State income tax withheld"), false, false, 1).BlanksLine()
          .Import("BOX11_1", 15, 28).At({x2, 4200, w2, 420}).List("11 State tax", 8),
      CodeBox(L("STATE2"), L("txtState2"), {}, 2, Keys::Letters, true, 2).NoPaperOnlyNotice().LineState()
          .Import("BOX10A_2", 2, 29).At({x, 4620, stateW, 300}),
      CodeBox(L("STATEID2"), L("txtStateID2"), {}, 15, Keys::Any, true, 2).NoPaperOnlyNotice().LineStateNumber()
          .Import("BOX10B_2", 20, 30).At({x + stateW, 4620, w - stateW, 300}),
      AmountBox(L("STATETAX2"), L("txtStateTax2"), {}, false, false, 2).NoPaperOnlyNotice().BlanksLine()
          .Import("BOX11_2", 15, 31).At({x2, 4620, w2, 300}).List("11 State tax 2", 9),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-G, Certain Government Payments: one return per recipient.
Entry F1099G() {
  Entry f = PrReturn("1099G", "1099-G", "", EFile::None, "99G", "Print99G", "");
  f.title = L("Certain Government Payments");
  f.omb = L("OMB No. 1545-0120");
  OneReturnPerRecipient(f);
  f.boxes = F1099GBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Complete with an amount above zero in one of its data boxes.
  f.dataByValue = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the payer's and recipient's blocks on the left; boxes 1 to
  // 9 in two columns beside them, under box 1 and the title block; the two
  // state lines across both columns at the foot.
  constexpr int x2 = kThreeUpFrameRight + 2016, w2 = 2018;
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {x2 + 80, 560, 1856, 180}, 6},
                   {L("2014"), {x2 + 420, 980, 1100, 483}, 20, true},
                   {L("Form 1099-G"), {x2 + 80, 1840, 1500, 200}, 7},
                   {{}, {x2, 480, w2, 1620}, 7, false, true},
                   {{}, {x2, 3720, w2, 480}, 7, false, true},
                   {L("Certain\nGovernment\nPayments"), {9958, 600, 1511, 900}, 10, true},
                   {L("Form 1099-G"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099G");
  f.menuTip.lead = L("Use Form 1099-G, Certain Government Payments,");
  f.menuTip.body = L("if, as a unit of a federal, state, or local government, you made payments of unemployment "
                     "compensation; state or local income tax refunds, credits, or offsets; reemployment trade "
                     "adjustment assistance (RTAA)payments; taxable grants; or agricultural payments. You must also "
                     "file this form if you received payments on a Commodity Credit Corporation (CCC) loan. The "
                     "officer or employee of the government unit having control of the payments, received or made, "
                     "(or the designated officer or employee) must file Form 1099-G.");
  f.instructionsOption = L("opt1099G");
  f.instructionsFile = L("i1099g.pdf");
  f.instructionsPlace = {L("1099-G"), 0, 6};
  f.box1096 = 86;
  f.box1096Name = L("txt1099G");
  // What its printing does that another type's does not.
  f.print.preAs = f.print.previewPreAs = L("CA");
  f.print.instructions = L("1099g.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99g.rpt");
  f.report.totalsReport = L("info99gTotals.rpt");
  return f;
}

}  // namespace formtable::entries
