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
  Set(b, &Box::caption,
      {{"FEDERALID", "CREDITOR'S federal identification number"},
       {"C_NAME", "CREDITOR'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone no."},
       {"D_SSN", "DEBTOR'S identification number"},
       {"D_FNAME", "DEBTOR'S name"}});
  Add(b, {
      DateBox(L("TXTDATE"), L("txtDate"), L("1 Date of identifiable event")),
      AmountBox(L("DEBTAMT"), L("txtDebt"), L("2 Amount of debt discharged"), true, true),
      AmountBox(L("INTEREST"), L("txtInterest"), L("3 Interest, if included in box 2"), true, true),
      BlockBox(L("DESC1"), L("txtDesc1"), L("4 Debt description"), Kind::Escaped, 39, Group::Return),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return),
      MarkBox(L("YESCHK"), L("txtYesChk"),
              L("5 If checked, the debtor was personally liable for repayment of the debt")),
      MarkBox(L("NOCHK"), L("txtNoChk"), {}, Group::Hidden),
      CodeBox(L("BOX6"), L("cboCode"), L("6 Identifiable event code"), 1, Keys::Letters, true),
      AmountBox(L("FAIRMARKET"), L("txtMarket"), L("7 Fair market value of property"), true, true),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-C, Cancellation of Debt: the creditor (C_) and the debtor (D_).
Entry F1099C() {
  Entry f = PrReturn("1099C", "1099-C", "1099C form for the same debtor?", EFile::IRS, "99C", "Print99C", "");
  f.title = L("Cancellation of Debt");
  f.omb = L("OMB No. 1545-1424");
  f.displayDate = true;
  Reshape(f, PrefixShape("C_", "D_"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  f.dataByValue = true;
  f.boxes = F1099CBoxes(f.shape);
  // Box 4's two lines go into the record's debt description of 39.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("DESC1")) {
      b.joinedLines = Split("DESC1 DESC2");
      b.joinedLength = 39;
    }
  f.totals.amountsFromBoxes = true;
  // The fields of the IRS payee record its amounts fill.
  Set(f.boxes, &Box::fire,
      {{"DEBTAMT", "Amount2"}, {"INTEREST", "Amount3"}, {"FAIRMARKET", "Amount7"}, {"BOX6", "EventCode"},
       {"TXTDATE", "Date_Canceled"}, {"DESC1", "Debt_Description"}, {"YESCHK", "Liability"}});
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "DEBTAMT");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"DEBTAMT", "2 Debt discharged"}, {"INTEREST", "3 Interest"}, {"FAIRMARKET", "7 Fair market value"}});
  // The import's sheet columns after the debtor's (box 5's "No" has no
  // sheet column).
  SetImport(f.boxes, {{"TXTDATE", "BOX1", 10, 17},   {"DEBTAMT", "BOX2", 15, 18},    {"INTEREST", "BOX3", 15, 19},
                      {"DESC1", "BOX4_1", 39, 20},   {"DESC2", "BOX4_2", 39, 21},    {"YESCHK", "YESCHK", 1, 22},
                      {"BOX6", "BOX6", 1, 23},       {"FAIRMARKET", "BOX7", 15, 24}, {"NOCHK", "NOCHK", 1, 25}});
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the creditor's and the debtor's blocks on the left; boxes
  // 1 and 2 under each other beside them, the title block to their right;
  // box 3, box 4's two lines and box 5's mark across below, boxes 6 and 7
  // side by side at the foot.
  constexpr int x = kThreeUpFrameRight, w = 2016;
  const Rect box4{x, 2760, 2 * w + 2, 660};
  SetThreeUpFramePlaces(f.boxes);
  SetPlaces(f.boxes, {{"TXTDATE", {x, 480, w, 810}},
                      {"DEBTAMT", {x, 1290, w, 810}},
                      {"INTEREST", {x, 2100, 2 * w + 2, 660}},
                      {"DESC1", box4, 0},
                      {"DESC2", box4, 1},
                      {"YESCHK", {9568, 3640, 199, 199}},
                      {"BOX6", {x, 3960, w, 960}},
                      {"FAIRMARKET", {x + w, 3960, w + 2, 960}}});
  SetCell(f.boxes, "YESCHK", {x, 3420, 2 * w + 2, 540});
  // Box 5's caption takes two lines.
  SetBand(f.boxes, "YESCHK", 300);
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
  f.box1096Name = L("txt1099C");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099c.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99c.rpt");
  f.report.totalsReport = L("info99cTotals.rpt");
  return f;
}

}  // namespace formtable::entries
