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
  RowOf(b, "FEDERALID").Caption("FILER'S federal identification number");
  RowOf(b, "P_NAME")
      .Caption("FILER'S name, street address, city or town, state or province, country, ZIP or foreign postal "
                  "code, and telephone number");
  RowOf(b, "R_SSN").Caption("TRANSFEROR'S identification number");
  RowOf(b, "R_FNAME").Caption("TRANSFEROR'S name");
  RowOf(b, "ACCT_NO").Caption("Account or escrow number (see instructions)");
  constexpr int x = kThreeUpFrameRight, w = 2016;
  Add(b, {
      DateBox(L("TXTDATE"), L("txtDate"), L("1 Date of closing"), true).Import("BOX1", 10, 17).Fire("Closing_Date")
          .At({x, 480, w, 810}),
      AmountBox(L("GROSS_PROC"), L("txtProceeds"), L("2 Gross proceeds"), false, true).Import("BOX2", 15, 18)
          .Fire("Amount2").Sums(Sum1096::Total).List("2 Gross proceeds", 1).At({x, 1290, w, 810}),
  });
  for (int line = 1; line <= 4; ++line) {
    const QString n = QString::number(line);
    Add(b, {BlockBox(L("TXT_NOTE") + n, L("txtNote") + n,
                     line == 1 ? L("3 Address or legal description (including city, state, and ZIP code)") : QString(),
                     Kind::Escaped, 39, Group::Return).NameLine()});
  }
  Add(b, {
      MarkBox(L("CHKBOX4"), L("txtConsiderations"),
              L("4 Check here if the transferor received or will receive property or services as part of the "
                "consideration")).Import("BOX4", 1, 23).Fire("Property_Indicator").At({9568, 3640, 199, 199})
          .InCell({x, 3420, 2 * w + 2, 540}).Band(300),
      AmountBox(L("REAL_TAX"), L("txtRealEstate"), L("5 Buyer's part of real estate tax"), false, true)
          .Import("BOX5", 15, 24).Fire("Amount5").List("5 Real estate tax", 2).At({x, 3960, 2 * w + 2, 960}),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-S, Proceeds From Real Estate Transactions.
Entry F1099S() {
  Entry f = PrReturn("1099S", "1099-S", "1099S form for the same recipient?", EFile::IRS, "99S", "Print99S", "");
  f.earlyDateCritical = true;
  f.title = L("Proceeds From Real Estate Transactions");
  f.omb = L("OMB No. 1545-0997");
  f.clearTax = true;
  MoveBefore(f.create, L("ID_CLIENT"), L("P_NAME"));
  f.boxes = F1099SBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three
  // to a page): the filer's and the transferor's blocks on the left; boxes
  // 1 and 2 under each other beside them, the title block to their right;
  // box 3's four lines, box 4's mark and box 5 across below.
  constexpr int x = kThreeUpFrameRight, w = 2016;
  const Rect box3{x, 2100, 2 * w + 2, 1320};
  SetThreeUpFramePlaces(f.boxes);
  // Box 3's four lines go into the record's property description of 39.
  RowOf(f.boxes, "TXT_NOTE1").Import("BOX3_1", 39, 19).Fire("Description").At(box3)
      .Joins(Split("TXT_NOTE1 TXT_NOTE2 TXT_NOTE3 TXT_NOTE4"), 39);
  RowOf(f.boxes, "TXT_NOTE2").Import("BOX3_2", 39, 20).At(box3, 1);
  RowOf(f.boxes, "TXT_NOTE3").Import("BOX3_3", 39, 21).At(box3, 2);
  RowOf(f.boxes, "TXT_NOTE4").Import("BOX3_4", 39, 22).At(box3, 3).SaysLimit();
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
  f.efileScreenPlace = 8;
  f.efileDropsPayeeTables = true;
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
