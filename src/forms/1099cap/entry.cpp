#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-CAP's boxes: the corporation and the shareholder (who has no
// second name line), box 1 the date of the sale or exchange, box 2 the
// amount received, box 3 the shares (whole digits), box 4 the classes of
// stock, box 5 two lines of description and box 6's mark, which only the
// import fills: the screen never shows it and its save leaves it as stored.
std::vector<Box> F1099CAPBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  Set(b, &Box::caption,
      {{"FEDERALID", "CORPORATION'S federal identification number"},
       {"P_NAME", "CORPORATION'S name, street address, city or town, state or province, country, ZIP or foreign "
                  "postal code, and telephone no."},
       {"R_SSN", "SHAREHOLDER'S identification number"},
       {"R_FNAME", "SHAREHOLDER'S name"}});
  Box shares = CodeBox(L("BOX3"), L("txtShares"), L("3 No. of shares exchanged"), 8, Keys::Digits);
  shares.kind = Kind::Text;
  Add(b, {
      DateBox(L("BOX1"), L("txtDate"), L("1 Date of sale or exchange"), true),
      AmountBox(L("BOX2"), L("txtAggregate"), L("2 Aggregate amount received"), true, true),
      shares,
      CodeBox(L("BOX4"), L("txtClasses"), L("4 Classes of stock exchanged"), 10, Keys::Any, true),
      BlockBox(L("DESC1"), L("txtDesc1"), L("5"), Kind::Escaped, 39, Group::Return),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 39, Group::Return),
      MarkBox(L("CHKLOSS"), L("txtLoss"),
              L("6 If checked, the shareholder cannot claim a loss based on the amount in box 2"), Group::Hidden),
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
  // A save also gives the payee's W-2 rows its street.
  f.propagation.w2Street = true;
  f.displayDate = true;
  f.shape.payeeName2 = false;
  f.person = StandardPerson(false);
  f.listLine = ListLine::GapOnly;
  MoveBefore(f.create, L("R_Suffix"), L("R_MNAME"));
  Find(f.create, L("R_Name2"))->source = Source::Empty;
  f.restoreColumns.removeAll(L("R_NAME2"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  f.totals.amounts[1].format = AmountFormat::NoDecimals;  // BOX3, a count of whole shares
  f.boxes = F1099CAPBoxes(f.shape);
  // Complete with a valid date in box 1 and an amount above zero in box 2,
  // or when marked CORRECTED.
  f.dataEveryBox = true;
  f.dataByValue = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "BOX2");
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the corporation's and shareholder's blocks on the left;
  // boxes 1 to 4 in two columns beside them, box 5's lines and box 6's
  // mark across both.
  constexpr int x = kThreeUpFrameRight, w = 2016, w2 = 2018;
  const Rect description{x, 3420, w + w2, 540};
  SetThreeUpFramePlaces(f.boxes);
  SetPlaces(f.boxes, {{"BOX1", {x, 2100, w, 660}},
                      {"BOX2", {x + w, 2100, w2, 660}},
                      {"BOX3", {x, 2760, w, 660}},
                      {"BOX4", {x + w, 2760, w2, 660}},
                      {"DESC1", description, 0},
                      {"DESC2", description, 1},
                      {"CHKLOSS", {9568, 4240, 199, 199}}});
  SetCell(f.boxes, "CHKLOSS", {x, 3960, w + w2, 480});
  // The printed sheet: three forms to a page, its title block and its copies.
  SetThreeUpSheet(f, "Changes in\nCorporate Control\nand Capital\nStructure", {8029, 600, 3300, 1100}, 10,
                  "Shareholder", "Corporation");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"BOX2", "2 Cash and FMV"}, {"BOX3", "3 Shares"}});
  // The import's sheet columns after the shareholder's (box 6's mark has
  // no sheet column).
  SetImport(f.boxes, {{"BOX1", "BOX1", 10, 16},    {"BOX2", "BOX2", 15, 17},     {"BOX3", "BOX3", 8, 18},
                      {"BOX4", "BOX4", 10, 19},    {"DESC1", "BOX5_1", 40, 20},  {"DESC2", "BOX5_2", 40, 21}});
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
  f.individuals1096 = true;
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
