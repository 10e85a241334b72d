#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 1099-S's boxes: the filer and the transferor, box 1 the date of
// closing (which makes the return complete), boxes 2 and 5 the amounts,
// box 3 the property's address or legal description in four lines (each as
// long as the e-file takes), box 4 the mark of property or services received
// as part of the consideration. The form has no second-TIN notice and no
// state lines.
std::vector<Box> F1099SBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  Set(b, &Box::caption,
      {{"FEDERALID", "FILER'S federal identification number"},
       {"P_NAME", "FILER'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone number"},
       {"R_SSN", "TRANSFEROR'S identification number"},
       {"R_FNAME", "TRANSFEROR'S name"},
       {"ACCT_NO", "Account or escrow number (see instructions)"}});
  Add(b, {
      DateBox(L("TXTDATE"), L("txtDate"), L("1 Date of closing"), true),
      AmountBox(L("GROSS_PROC"), L("txtProceeds"), L("2 Gross proceeds"), false, true),
  });
  for (int line = 1; line <= 4; ++line) {
    const QString n = QString::number(line);
    Add(b, {BlockBox(L("TXT_NOTE") + n, L("txtNote") + n,
                     line == 1 ? L("3 Address or legal description (including city, state, and ZIP code)") : QString(),
                     Kind::Escaped, 39, Group::Return)});
  }
  Add(b, {
      MarkBox(L("CHKBOX4"), L("txtConsiderations"),
              L("4 Check here if the transferor received or will receive property or services as part of the "
                "consideration")),
      AmountBox(L("REAL_TAX"), L("txtRealEstate"), L("5 Buyer's part of real estate tax"), false, true),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-S, Proceeds From Real Estate Transactions.
Entry F1099S() {
  Entry f = PrReturn("1099S", "1099-S", "1099S form for the same recipient?", EFile::IRS, "99S", "Print99S", "");
  f.title = L("Proceeds From Real Estate Transactions");
  f.omb = L("OMB No. 1545-0997");
  f.displayDate = f.clearTax = true;
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.restoreColumns << Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4");
  f.escapeColumns = f.restoreColumns;
  f.propagation.w2Street = true;
  f.boxes = F1099SBoxes(f.shape);
  // Box 3's four lines go into the record's property description of 39.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("TXT_NOTE1")) {
      b.joinedLines = Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4");
      b.joinedLength = 39;
    }
  // The import's sheet columns after the recipient's, in box order.
  SetImport(f.boxes, {{"TXTDATE", "BOX1", 10, 17},   {"GROSS_PROC", "BOX2", 15, 18}, {"TXT_NOTE1", "BOX3_1", 39, 19},
                      {"TXT_NOTE2", "BOX3_2", 39, 20}, {"TXT_NOTE3", "BOX3_3", 39, 21}, {"TXT_NOTE4", "BOX3_4", 39, 22},
                      {"CHKBOX4", "BOX4", 1, 23},     {"REAL_TAX", "BOX5", 15, 24}});
  f.totals.amountsFromBoxes = true;
  // The fields of the IRS payee record its amounts fill.
  Set(f.boxes, &Box::fire,
      {{"GROSS_PROC", "Amount2"}, {"REAL_TAX", "Amount5"}, {"CHKBOX4", "Property_Indicator"},
       {"TXTDATE", "Closing_Date"}, {"TXT_NOTE1", "Description"}});
  // What its amounts add to Form 1096.
  SetAll(f.boxes, &Box::sums1096, Sum1096::Total, "GROSS_PROC");
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"GROSS_PROC", "2 Gross proceeds"}, {"REAL_TAX", "5 Real estate tax"}});
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the filer's and the transferor's blocks on the left; boxes
  // 1 and 2 under each other beside them, the title block to their right;
  // box 3's four lines, box 4's mark and box 5 across below.
  constexpr int x = kThreeUpFrameRight, w = 2016;
  const Rect box3{x, 2100, 2 * w + 2, 1320};
  SetThreeUpFramePlaces(f.boxes);
  SetPlaces(f.boxes, {{"TXTDATE", {x, 480, w, 810}},
                      {"GROSS_PROC", {x, 1290, w, 810}},
                      {"TXT_NOTE1", box3, 0},
                      {"TXT_NOTE2", box3, 1},
                      {"TXT_NOTE3", box3, 2},
                      {"TXT_NOTE4", box3, 3},
                      {"CHKBOX4", {9568, 3640, 199, 199}},
                      {"REAL_TAX", {x, 3960, 2 * w + 2, 960}}});
  SetCell(f.boxes, "CHKBOX4", {x, 3420, 2 * w + 2, 540});
  // Box 4's caption takes two lines.
  SetBand(f.boxes, "CHKBOX4", 300);
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {x + w + 80, 560, 1856, 180}, 6},
                   {L("2014"), {x + w + 420, 980, 1100, 483}, 20, true},
                   {L("Form 1099-S"), {x + w + 80, 1840, 1500, 200}, 7},
                   {{}, {x + w, 480, 2018, 1620}, 7, false, true},
                   {L("Proceeds From\nReal Estate\nTransactions"), {9958, 560, 1511, 900}, 8.5, true},
                   {L("Form 1099-S"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Transferor", "Filer");
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099S");
  f.menuTip.lead = L("Use Form 1099-S, Proceed from Real Estate Transactions,");
  f.menuTip.body = L("to report sale or exchange transaction for money, indebtedness, property, or services of any "
                     "present or future ownership interest in any improved or unimproved land, permanent "
                     "structures, residential, commercial, industrial building, stock in a cooperative housing "
                     "corporation or non-contingent interest in standing timber.");
  f.toolButton = {L("cmd1099S"), L("1099S"), L("1099-S Tax Form")};
  f.instructionsOption = L("opt1099S");
  f.instructionsFile = L("i1099s.pdf");
  f.instructionsPlace = {L("1099-S"), 1, 6};
  f.box1096 = 75;
  f.box1096Name = L("txt1099S");
  f.exportFile = {L("1099-S Form.csv"), L("RVX1099S")};
  // What its printing does that another type's does not.
  f.print.instructions = L("1099s.pdf");
  // Its list reports.
  f.report.summaryReport = L("info99s.rpt");
  f.report.totalsReport = L("info99sTotals.rpt");
  return f;
}

}  // namespace formtable::entries
