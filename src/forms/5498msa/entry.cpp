#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// The 5498-SA's boxes: the trustee's and participant's blocks, the five
// amounts (any of them above zero but the rollover of box 4, or the
// corrected mark, makes the return complete; each is an amount the save
// takes),
// the account kind of box 6 (one of three marks) and two description lines
// an import may carry, which the screen keeps out of sight and no save
// writes.
std::vector<Box> F5498MSABoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  RemoveBox(b, L("TIN_2"));
  RowOf(b, "FEDERALID").Caption("TRUSTEE'S federal identification number");
  RowOf(b, "P_NAME")
      .Caption("TRUSTEE'S name, street address, city or town, state or province, country, and ZIP or foreign "
                  "postal code");
  RowOf(b, "R_SSN").Caption("PARTICIPANT'S social security number");
  RowOf(b, "R_FNAME").Caption("PARTICIPANT'S name");
  const auto amount = [](const char *column, const char *name, const char *caption, bool data = true) {
    return AmountBox(L(column), L(name), L(caption), data, true);
  };
  const Rect kinds{kThreeUpFrameRight, 3960, 4034, 480};
  Add(b, {
      amount("MSA_CONTRI", "txtMSA",
             "1 Employee or self-employed person's Archer MSA contributions made in 2014 and 2015 for 2014")
          .Sums(Sum1096::Total).List("1 Contributions", 1).Import("BOX1", 15, 16)
          .At({kThreeUpFrameRight, 2100, 4034, 660}).Band(300),
      amount("TOTAL_2000", "txt2000", "2 Total contributions made in 2014").List("2 Total contrib.", 2)
          .Import("BOX2", 15, 17).At({kThreeUpFrameRight, 2760, 2016, 660}),
      amount("TOTAL_2001", "txt2001", "3 Total HSA or Archer MSA contributions made in 2015 for 2014")
          .List("3 Made next year", 3).Import("BOX3", 15, 18).At({7869, 2760, 2018, 660}),
      amount("ROLLOVER", "txtRollover", "4 Rollover contributions", false).List("4 Rollover", 4)
          .Import("BOX4", 15, 19).At({kThreeUpFrameRight, 3420, 2016, 540}),
      amount("MARKET", "txtMarket", "5 Fair market value of HSA, Archer MSA, or MA MSA")
          .List("5 Fair market value", 5).Import("BOX5", 15, 20).At({7869, 3420, 2018, 540}),
      MarkBox(L("HSA"), L("txtHSA"), L("6 HSA")).Import("BOX6_1", 1, 21).At({6253, 4181, 199, 199}).InCell(kinds),
      MarkBox(L("ArcherMSA"), L("txtArcher"), L("Archer MSA")).Import("BOX6_2", 1, 22).At({7453, 4181, 199, 199})
          .InCell(kinds),
      MarkBox(L("MSACHOICE"), L("txtChoice"), L("MA MSA")).Import("BOX6_3", 1, 23).At({8953, 4181, 199, 199})
          .InCell(kinds),
      BlockBox(L("DESC1"), L("txtDesc1"), {}, Kind::Escaped, 0, Group::Hidden),
      BlockBox(L("DESC2"), L("txtDesc2"), {}, Kind::Escaped, 0, Group::Hidden),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information:
// one return per participant, no second name line.
Entry F5498MSA() {
  Entry f = PrReturn("5498MSA", "5498-SA", "", EFile::None, "54MSA", "Print5498MSA", "");
  f.title = L("HSA, Archer MSA, or Medicare Advantage MSA Information");
  f.omb = L("OMB No. 1545-1518");
  NoSecondName(f);
  OneReturnPerRecipient(f);
  f.switchResetOnDelete = true;
  f.dataByValue = true;
  f.boxes = F5498MSABoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  // Where its boxes stand on the 2014 form (twips within the slot, three to
  // a page): the trustee's and participant's blocks on the left; box 1
  // across both columns under the title block, boxes 2 to 5 in pairs, the
  // three account kinds of box 6 in one row.
  SetThreeUpFramePlaces(f.boxes);
  // The import's sheet columns after the participant's (columns P to W);
  // the description lines have none.
  // The printed sheet: three forms to a page, its title block and its copies.
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {5933, 560, 1856, 180}, 6},
                   {L("2014"), {6273, 980, 1100, 483}, 20, true},
                   {L("Form 5498-SA"), {5933, 1840, 1800, 200}, 7},
                   {{}, {5853, 480, 2016, 1620}, 7, false, true},
                   {L("HSA, Archer MSA,\nor Medicare\nAdvantage MSA\nInformation"), {8029, 600, 3300, 1100}, 10, true},
                   {L("Form 5498-SA"), {953, 5000, 1800, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = {{L("A"), L("Copy A\nFor\nInternal Revenue\nService Center"), captionAt, CopyReader::Irs},
                    {L("B"), L("Copy B\nFor\nParticipant"), captionAt, CopyReader::Recipient},
                    {L("C"), L("Copy C\nFor\nTrustee"), captionAt, CopyReader::Payer}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form5498;
  f.menuItem = L("mnu5498MSA");
  f.menuTip.lead = L("Use Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information,");
  f.menuTip.body = L("with the IRS on or before June 1, 2015, for each person for whom you maintained an HSA, "
                     "Archer MSA, or Medicare Advantage MSA (MA MSA) during 2014. You are required to file if you "
                     "are the trustee or custodian of an HSA, Archer MSA, or MA MSA. A separate form is required "
                     "for each type of plan.");
  f.instructionsOption = L("optSA");
  f.instructionsFile = L("i1099sa and 5498sa.pdf");
  f.box1096 = 27;
  f.box1096Name = L("txt5498MSA");
  f.individuals1096 = f.payeeNeedsSsn = true;
  // What its printing does that another type's does not.
  f.print.notCopied = {L("PERSID"), L("ID_CLIENT"), L("R_NAME2")};
  f.print.group = PrintGroup::Other;
  f.print.lines = AlignLines::None;
  f.print.instructions = L("5498sa.pdf");
  // Its list reports.
  f.report.summaryReport = L("info5498msa.rpt");
  f.report.totalsReport = L("info5498msaTotals.rpt");
  f.report.byRecipient = true;
  return f;
}

}  // namespace formtable::entries
