#include <algorithm>

#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-A's boxes: the lender and borrower, box 1 the date (which makes
// the return complete), boxes 2 and 4 the amounts, box 5 the mark of a
// borrower personally liable (with the hidden "No" beside it), box 6 the
// description in three lines. The form has no second-TIN notice.
std::vector<Box> F1099ABoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  const struct {
    const char *column, *caption;
  } captions[] = {
      {"FEDERALID", "LENDER'S federal identification number"},
      {"P_NAME", "LENDER'S name, street address, city or town, province or state, country, ZIP or foreign postal "
                 "code, and telephone no."},
      {"R_SSN", "BORROWER'S identification number"},
      {"R_FNAME", "BORROWER'S name"},
  };
  for (const auto &c : captions) RowOf(b, c.column).Caption(L(c.caption));
             // The import's sheet columns after the borrower's (box 5's "No" has no
             // sheet column).
  Box date = BlockBox(L("DATE_ACQUISITION"), L("txtDate"), L("1 Date of lender's acquisition or knowledge of abandonment"),
                      Kind::Date, 10, Group::Return).Import("BOX1", 10, 17).At({kThreeUpFrameRight, 2100, 2016, 660})
                 .Band(300);
  date.data = date.entered = true;
  const Rect description{kThreeUpFrameRight, 3960, 4034, 960};
  Add(b, {
      date,
      AmountBox(L("BALANCE"), L("txtBalance"), L("2 Balance of principal outstanding"), false, true)
          .Import("BOX2", 15, 18).At({7869, 2100, 2018, 660}).List("2 Principal balance", 1),
      AmountBox(L("MARKET"), L("txtMarket"), L("4 Fair market value of property"), false, true).Import("BOX4", 15, 19)
          .At({7869, 2760, 2018, 660}).List("4 Fair market value", 2),
      MarkBox(L("YESCHK"), L("txtYesChk"), L("5 If checked, the borrower was personally liable for repayment of the debt"))
          .Import("BOX5_YES", 1, 20).At({9568, 3640, 199, 199}).InCell({kThreeUpFrameRight, 3420, 4034, 540}),
      MarkBox(L("NOCHK"), L("txtNoChk"), {}, Group::Hidden).Import("BOX5_NO", 1, 24),
      BlockBox(L("DESC1"), L("txtDesc1"), L("6 Description of property"), Kind::Escaped, 30, Group::Return)
          .Import("BOX6_1", 40, 21).At(description),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 30, Group::Return).Import("BOX6_2", 40, 22)
          .At(description, 1),
      BlockBox(L("DESC3"), L("txtDesc3"), {}, Kind::Escaped, 30, Group::Return).Import("BOX6_3", 40, 23).SaysLimit()
          .At(description, 2),
  });
  // The name prints first, middle, last: the middle initial's row goes
  // before the last name's.
  const auto middle = std::find_if(b.begin(), b.end(), [](const Box &x) { return x.column == L("R_MNAME"); });
  const auto last = std::find_if(b.begin(), b.end(), [](const Box &x) { return x.column == L("R_LNAME"); });
  if (middle != b.end() && last != b.end() && middle > last) std::rotate(last, middle, middle + 1);
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-A, Acquisition or Abandonment of Secured Property.
Entry F1099A() {
  Entry f = PrReturn("1099A", "1099-A", "1099A form for the same borrower?", EFile::None, "99A", "Print99A", "");
  f.title = L("Acquisition or Abandonment of Secured Property");
  f.omb = L("OMB No. 1545-0877");
  f.boxes = F1099ABoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the lender's and the borrower's blocks on the left; boxes 1
  // to 4 in two columns beside them, boxes 5 and 6 across both.
  SetThreeUpFramePlaces(f.boxes);
  // The printed sheet: three forms to a page, its title block and its copies.
  // Box 3 is a ruled cell the form leaves empty.
  SetThreeUpSheet(f, "Acquisition or\nAbandonment of\nSecured Property", {8029, 700, 3300, 900}, 10, "Borrower",
                  "Lender", {{L("3"), {kThreeUpFrameRight, 2760, 2016, 660}, 5.5, false, true}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099A");
  f.menuTip.lead = L("Use Form 1099-A, Acquisition or Abandonment of Secured Property,");
  f.menuTip.body = L("for each borrower if you lend money in connection with your trade or business and, in full or "
                     "partial satisfaction of the debt, you acquire an interest in property that is security for "
                     "the debt, or you have reason to know that that the property has been abandoned. You need not "
                     "be in the business of lending money to be subject to this reporting requirement.");
  f.instructionsOption = L("opt1099AC");
  f.instructionsFile = L("i1099a and 1099c.pdf");
  f.instructionsPlace = {L("1099-A and 1099-C"), 0, 2};
  f.box1096 = 80;
  f.box1096Name = L("txt1099A");
  // What its printing does that another type's does not.
  f.print.instructions = L("1099a.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99a.rpt");
  f.report.totalsReport = L("info99aTotals.rpt");
  return f;
}

}  // namespace formtable::entries
