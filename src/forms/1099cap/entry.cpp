#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-CAP's boxes: the corporation and the shareholder (who has no
// second name line), box 1 the date of the sale or exchange, box 2 the
// amount received, box 3 the shares (a fraction kept), box 4 the classes of
// stock, box 5 two lines of description and box 6's mark, which only the
// import fills: the screen never shows it and its save leaves it as stored.
std::vector<Box> F1099CAPBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("CORPORATION'S federal identification number");
  RowOf(b, "P_NAME")
      .Caption("CORPORATION'S name, street address, city or town, state or province, country, ZIP or foreign "
                  "postal code, and telephone no.");
  RowOf(b, "R_SSN").Caption("SHAREHOLDER'S identification number");
  RowOf(b, "R_FNAME").Caption("SHAREHOLDER'S name");
  constexpr int x = kThreeUpFrameRight, w = 2016, w2 = 2018;
  // Shares may be counted in fractions, as on the 3921 and 3922.
  Box shares = CodeBox(L("BOX3"), L("txtShares"), L("3 No. of shares exchanged"), 8, Keys::Decimal).As(Kind::Text)
                   .At({x, 2760, w, 660}).List("3 Shares", 2).Import("BOX3", 8, 18);
  const Rect description{x, 3420, w + w2, 540};
  Add(b, {
      // The import's sheet columns after the shareholder's (box 6's mark has
      // no sheet column).
      DateBox(L("BOX1"), L("txtDate"), L("1 Date of sale or exchange"), true).At({x, 2100, w, 660})
          .Import("BOX1", 10, 16),
      AmountBox(L("BOX2"), L("txtAggregate"), L("2 Aggregate amount received"), true, true).Sums(Sum1096::Total)
          .At({x + w, 2100, w2, 660}).List("2 Cash and FMV", 1).Import("BOX2", 15, 17),
      shares,
      CodeBox(L("BOX4"), L("txtClasses"), L("4 Classes of stock exchanged"), 10, Keys::Any, true)
          .At({x + w, 2760, w2, 660}).Import("BOX4", 10, 19),
      BlockBox(L("DESC1"), L("txtDesc1"), L("5"), Kind::Escaped, 39, Group::Return).At(description)
          .Import("BOX5_1", 40, 20),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return).At(description, 1).SaysLimit()
          .Import("BOX5_2", 40, 21),
      MarkBox(L("CHKLOSS"), L("txtLoss"),
              L("6 If checked, the shareholder cannot claim a loss based on the amount in box 2"), Group::Hidden)
          .At({9568, 4240, 199, 199}).InCell({x, 3960, w + w2, 480}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-CAP, Changes in Corporate Control and Capital Structure.
Entry F1099CAP() {
  Entry f = PrReturn("1099CAP", "1099-CAP", "1099CAP form for the same shareholder?", EFile::None, "99CAP",
                     "Print99CAP", "BOX2 BOX3");
  f.title = L("Changes in Corporate Control and Capital Structure");
  f.omb = L("OMB No. 1545-1814");
  f.shape.payeeName2 = false;
  f.person = StandardPerson(false);
  MoveBefore(f.create, L("R_Suffix"), L("R_MNAME"));
  Find(f.create, L("R_Name2"))->source = Source::Empty;
  f.totals.amounts[1].format = AmountFormat::ZeroOnly;  // BOX3, a count of shares, a fraction kept
  f.boxes = F1099CAPBoxes(f.shape);
  // Complete with a valid date in box 1 and an amount above zero in box 2,
  // or when marked CORRECTED.
  f.dataEveryBox = true;
  f.dataByValue = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the corporation's and shareholder's blocks on the left;
  // boxes 1 to 4 in two columns beside them, box 5's lines and box 6's
  // mark across both.
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Changes in\nCorporate Control\nand Capital\nStructure", {8029, 600, 3300, 1100}, 10,
                  "Shareholder", "Corporation");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099CAP");
  f.menuTip.lead = L("Use Form 1099-CAP, Changes in Corporate Control and Capital Structure,");
  f.menuTip.body = L("for shareholders of a corporation if control of the corporation was acquired or it underwent "
                     "a substantial change in capital structure. Form 1099-CAP is furnished to shareholders who "
                     "receive cash, stock, or other property from an acquisition of control or a substantial change "
                     "in capital structure.");
  f.instructionsOption = L("opt1099CAP");
  f.instructionsFile = L("i1099cap.pdf");
  f.instructionsPlace = {L("1099-CAP"), 0, 4};
  f.box1096 = 73;
  f.box1096Name = L("txt1099CAP");
  f.individuals1096 = f.payeeNeedsSsn = true;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("R_NAME2")};
  f.print.ssnQuestion = false;
  f.print.instructions = L("1099cap.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99cap.rpt");
  f.report.totalsReport = L("info99captotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
