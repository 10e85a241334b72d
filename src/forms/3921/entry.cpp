#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 3921, Exercise of an Incentive Stock Option Under Section 422(b).
Entry F3921() {
  Entry f = StockTransfer("3921", "BOX5", "3922");
  f.restoreColumns << Split("BOX6_1 BOX6_2 BOX6_3 BOX6_4");
  f.escapeColumns = f.restoreColumns;
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));  // the form has no 2nd TIN notice
  Set(f.boxes, &Box::caption,
      {{"P_NAME", "TRANSFEROR'S name, street address, city or town, state or province, country, and ZIP or foreign "
                  "postal code"},
       {"FEDERALID", "TRANSFEROR'S federal identification number"},
       {"R_SSN", "EMPLOYEE'S identification number"},
       {"R_FNAME", "EMPLOYEE'S name"},
       {"ACCT_NO", "Account number (see instructions)"}});
  Box shares = CodeBox(L("BOX5"), L("txtShares"), L("5 No. of shares transferred"), 8, Keys::Digits);
  shares.kind = Kind::Text;
  shares.data = true;
  Add(f.boxes, {
      DateBox(L("BOX1"), L("txtDate"), L("1 Date option granted"), true),
      DateBox(L("BOX2"), L("txtDateExercised"), L("2 Date option exercised")),
      AmountBox(L("BOX3"), L("txtSharePrice"), L("3 Exercise price per share"), false, true),
      AmountBox(L("BOX4"), L("txtFMV"), L("4 Fair market value per share on exercise date"), false, true),
      shares,
  });
  for (int line = 1; line <= 4; ++line) {
    const QString n = QString::number(line);
    Add(f.boxes, {BlockBox(L("BOX6_") + n, L("txtNote") + n,
                           line == 1 ? L("6 If other than TRANSFEROR, name, address, and EIN of corporation whose "
                                         "stock is being transferred")
                                     : QString(),
                           Kind::Escaped, 40, Group::Return)});
  }
  Add(f.boxes, KeyBoxes());
  // Complete with a valid box 1 date and box 5 both, or CORRECTED.
  f.dataEveryBox = true;
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "BOX3 BOX4");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"BOX3", "3 Exercise price"}, {"BOX4", "4 FMV on exercise"}, {"BOX5", "5 Shares transferred"}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::StockOption;
  f.menuItem = L("mnu3921");
  f.menuTip.lead = L("Use Form 3921, Exercise of an Incentive Stock Option under Section 422(b),");
  f.menuTip.body = L("for every corporation which in any calendar year transfers to any person a share of stock "
                     "pursuant to that person's exercise of an incentive stock option described in section 422(b).");
  f.instructionsOption = L("opt3921");
  f.instructionsFile = L("i3921 and 3922.pdf");
  f.box1096 = 25;
  f.individuals1096 = true;
  f.inPayeeFile = false;
  return f;
}

}  // namespace formtable::entries
