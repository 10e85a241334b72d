#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-C's boxes: the creditor and the debtor, box 1 the date of the
// identifiable event, boxes 2, 3 and 7 the amounts (any of them above zero
// makes the return complete), box 4 the debt's description in two lines (each as long
// as the e-file takes), box 5 the mark of a debtor personally liable (with
// the hidden "No" an import may bring beside it), box 6 the event's code.
// The form has no second-TIN notice and no state lines.
std::vector<Box> F1099CBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("CREDITOR'S federal identification number");
  RowOf(b, "C_NAME")
      .Caption("CREDITOR'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone no.");
  RowOf(b, "D_SSN").Caption("DEBTOR'S identification number");
  RowOf(b, "D_FNAME").Caption("DEBTOR'S name");
  constexpr int x = kThreeUpFrameRight, w = 2016;
  const Rect box4{x, 2760, 2 * w + 2, 660};
  Add(b, {
      // The import's sheet columns after the debtor's (box 5's "No" has no
      // sheet column).
      DateBox(L("TXTDATE"), L("txtDate"), L("1 Date of identifiable event")).Fire("Date_Canceled")
          .Import("BOX1", 10, 17).At({x, 480, w, 810}),
      AmountBox(L("DEBTAMT"), L("txtDebt"), L("2 Amount of debt discharged"), true, true).Fire("Amount2")
          .Sums(Sum1096::Total).List("2 Debt discharged", 1).Import("BOX2", 15, 18).At({x, 1290, w, 810}),
      AmountBox(L("INTEREST"), L("txtInterest"), L("3 Interest, if included in box 2"), true, true).Fire("Amount3")
          .List("3 Interest", 2).Import("BOX3", 15, 19).At({x, 2100, 2 * w + 2, 660}),
      // Box 4's two lines go into the record's debt description of 39.
      BlockBox(L("DESC1"), L("txtDesc1"), L("4 Debt description"), Kind::Escaped, 39, Group::Return)
          .Fire("Debt_Description").Import("BOX4_1", 39, 20).At(box4).Joins(Split("DESC1 DESC2"), 39),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return).Import("BOX4_2", 39, 21).At(box4, 1).SaysLimit(),
      MarkBox(L("YESCHK"), L("txtYesChk"),
              L("5 If checked, the debtor was personally liable for repayment of the debt")).Fire("Liability")
          .Import("YESCHK", 1, 22).At({9568, 3640, 199, 199}).InCell({x, 3420, 2 * w + 2, 540}).Band(300),
      MarkBox(L("NOCHK"), L("txtNoChk"), {}, Group::Hidden).Import("NOCHK", 1, 25),
      CodeBox(L("BOX6"), L("cboCode"), L("6 Identifiable event code"), 1, Keys::Letters, true).Fire("EventCode")
          .Import("BOX6", 1, 23).At({x, 3960, w, 960}),
      AmountBox(L("FAIRMARKET"), L("txtMarket"), L("7 Fair market value of property"), true, true).Fire("Amount7")
          .List("7 Fair market value", 3).Import("BOX7", 15, 24).At({x + w, 3960, w + 2, 960}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-C, Cancellation of Debt: the creditor (C_) and the debtor (D_).
Entry F1099C() {
  Entry f = PrReturn("1099C", "1099-C", "1099C form for the same debtor?", EFile::IRS, "99C", "Print99C", "");
  f.earlyDateCritical = true;
  f.title = L("Cancellation of Debt");
  f.omb = L("OMB No. 1545-1424");
  Reshape(f, PrefixShape("C_", "D_"));
  f.dataByValue = true;
  f.boxes = F1099CBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the creditor's and the debtor's blocks on the left; boxes
  // 1 and 2 under each other beside them, the title block to their right;
  // box 3, box 4's two lines and box 5's mark across below, boxes 6 and 7
  // side by side at the foot.
  constexpr int x = kThreeUpFrameRight, w = 2016;
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {x + w + 80, 560, 1856, 180}, 6},
                   {L("2014"), {x + w + 420, 980, 1100, 483}, 20, true},
                   {L("Form 1099-C"), {x + w + 80, 1840, 1500, 200}, 7},
                   {{}, {x + w, 480, 2018, 1620}, 7, false, true},
                   {L("Cancellation\nof Debt"), {9958, 560, 1511, 900}, 10, true},
                   {L("Form 1099-C"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Debtor", "Creditor");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099C");
  f.menuTip.lead = L("Use Form 1099-C, Cancellation of Debt,");
  f.menuTip.body = L("for each debtor for whom a debt owed, is $600 or more if the debtor is an individual, "
                     "corporation, partnership, trust, estate, association, or company. Form 1099-C must be filed "
                     "regardless of whether the debtor is required to report the debt as income.");
  f.instructionsOption = L("opt1099AC");
  f.instructionsFile = L("i1099a and 1099c.pdf");
  f.box1096 = 85;
  f.efileScreenPlace = 6;
  f.efileDropsPayeeTables = true;
  f.box1096Name = L("txt1099C");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099c.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99c.rpt");
  f.report.totalsReport = L("info99cTotals.rpt");
  return f;
}

}  // namespace formtable::entries
