#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 5498-ESA, Coverdell ESA Contribution Information: one return per
// beneficiary, no second name line. A contribution above zero in box 1 (or
// the corrected mark) makes the return complete; a rollover alone does not,
// though it is an amount the save takes.
Entry F5498ESA() {
  Entry f = PrReturn("5498ESA", "5498-ESA", "", EFile::None, "54ESA", "Print5498ESA", "");
  f.title = L("Coverdell ESA Contribution Information");
  f.omb = L("OMB No. 1545-1815");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  f.dataByValue = true;
  f.boxes = PayerRecipientBoxes(f.shape);
  RemoveBox(f.boxes, L("TIN_2"));
  Add(f.boxes, {
      // The import's sheet columns after the beneficiary's (columns P and Q).
      AmountBox(L("ESA_CONTRI"), L("txtESA"), L("1 Coverdell ESA contributions"), true, true).Sums(Sum1096::Total)
          .List("1 Contributions", 1).Import("BOX1", 15, 16).At({kThreeUpFrameRight, 2100, 2016, 660}),
      AmountBox(L("ROLLOVER"), L("txtRollover"), L("2 Rollover contributions"), false, true).Sums(Sum1096::Total)
          .List("2 Rollover", 2).Import("BOX2", 15, 17).At({7869, 2100, 2018, 660}),
  });
  Add(f.boxes, KeyBoxes());
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three to
  // a page): the trustee's and beneficiary's blocks on the left, boxes 1
  // and 2 side by side under the title block.
  SetThreeUpFramePlaces(f.boxes);
  RowOf(f.boxes, "FEDERALID").Caption("TRUSTEE'S/ISSUER'S federal identification no.");
  RowOf(f.boxes, "P_NAME")
      .Caption("TRUSTEE'S/ISSUER'S name, street address, city or town, state or province, country, and ZIP or "
                  "foreign postal code");
  RowOf(f.boxes, "R_SSN").Caption("BENEFICIARY'S identification number");
  RowOf(f.boxes, "R_FNAME").Caption("BENEFICIARY'S name");
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {5933, 560, 1856, 180}, 6},
                   {L("2014"), {6273, 980, 1100, 483}, 20, true},
                   {L("Form 5498-ESA"), {5933, 1840, 1800, 200}, 7},
                   {{}, {5853, 480, 2016, 1620}, 7, false, true},
                   {L("Coverdell ESA\nContribution\nInformation"), {8029, 700, 3300, 900}, 10, true},
                   {{}, {5853, 2760, 4034, 2160}, 7, false, true},
                   {L("Form 5498-ESA"), {953, 5000, 1800, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("B"), L("Copy B\nFor\nBeneficiary"), captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor\nTrustee"), captionAt, CopyReader::Payer}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498ESA");
  f.menuTip.lead = L("Use Form 5498-ESA, Coverdell ESA Contribution Information,");
  f.menuTip.body = L("with the IRS by June 1, 2015, for each person for whom you maintained any Coverdell education "
                     "savings account (ESA) during 2014.");
  f.instructionsOption = L("opt5498ESA");
  f.instructionsFile = L("i5498esa.pdf");
  f.instructionsPlace = {L("5498-ESA"), 2, 3};
  f.box1096 = 72;
  f.box1096Name = L("txt5498ESA");
  f.individuals1096 = f.payeeNeedsSsn = true;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("PERSID"), L("ID_CLIENT"), L("R_NAME2")};
  f.print.group = PrintGroup::Other;
  f.print.lines = AlignLines::None;
  f.print.instructions = L("5498esa.pdf");
  // Its list reports.
  f.report.summaryReport = L("info5498esa.rpt");
  f.report.totalsReport = L("info5498esaTotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
