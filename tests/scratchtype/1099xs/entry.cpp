#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

namespace {

// Two amounts that make the return complete, the tax withheld, and box 2's
// description under the title block.
std::vector<Box> F1099XSBoxes(const Shape &shape) {
  std::vector<Box> b = PayerRecipientBoxes(shape);
  constexpr int mid = kThreeUpFrameRight, right = 7869, w = 2016, h = 555;
  const auto row = [](int n) { return 480 + n * h; };
  Add(b, {
      AmountBox(L("PAYMENTS"), L("txtXsPayments"), L("1 Scratch payments"), true, true).Sums(Sum1096::Total)
          .At({mid, row(0), w, h}).List("1 Payments", 1).Import("BOX1", 15, 18),
      AmountBox(L("OTHER"), L("txtXsOther"), L("2 Other scratch income"), true, true).Sums(Sum1096::Total)
          .At({mid, row(1), w, h}).List("2 Other income", 2).Import("BOX2", 15, 19),
      AmountBox(L("FEDTAX"), L("txtFedTax"), L("3 Federal income tax withheld"), false, false).Sums(Sum1096::FedTax)
          .At({mid, row(2), w, h}).List("3 Fed. tax", 3).Import("BOX3", 15, 20),
      BlockBox(L("OTHER_DESC"), L("txtXsDesc"), L("2 Description"), Kind::Escaped, 15, Group::Return).At({right, row(3), w, h})
          .Import("BOX2_DESC", 15, 21),
  });
  Add(b, KeyBoxes());
  return b;
}

}  // namespace

// Form 1099-XS, a scratch type: in its first year, not e-filed, with no
// square on the 2014 1096.
Entry F1099XS() {
  Entry f = PrReturn("1099XS", "1099-XS", "1099XS form for the same recipient?", EFile::None, "99XS", "Print99XS", "");
  f.title = L("Scratch Payments");
  f.omb = L("OMB No. 1545-0000");
  f.boxes = F1099XSBoxes(f.shape);
  f.totals.amountsFromBoxes = true;
  SetThreeUpFramePlaces(f.boxes);
  f.sheet.perPage = 3;
  f.sheet.captionBand = 190;
  f.sheet.texts = {{f.omb, {7949, 540, 1856, 180}, 6},
                   {L("2014"), {8149, 760, 1100, 483}, 20, true},
                   {L("Form 1099-XS"), {7949, 1260, 1900, 200}, 7},
                   {L("Scratch\nPayments"), {7949, 1480, 1990, 640}, 8, true},
                   {L("Form 1099-XS"), {953, 5000, 1500, 200}, 7},
                   {L("Department of the Treasury - Internal Revenue Service"), {8001, 5010, 3468, 180}, 6}};
  const Rect captionAt{9958, 2180, 1511, 1500};
  f.sheet.copies = CopiesAToC(captionAt, "Recipient", "Payer");
  RowOf(f.boxes, "ACCT_NO").At({953, 4440, 3800, 480}).AtOn("B", {953, 4440, kThreeUpFrameRight - 953, 480});
  RowOf(f.boxes, "TIN_2").At({5317, 4620, 199, 199}).InCell({4753, 4440, 1100, 480}).AtOn("B", {})
      .Import("TIN_2", 1, 17);
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099XS");
  f.menuTip.lead = L("Use Form 1099-XS, Scratch Payments,");
  f.menuTip.body = L("for each person to whom you made scratch payments.");
  // Its first year: last year's files hold none, and no exporter writes it.
  f.rolledOver = false;
  f.exportFile = {};
  // Its IRS instructions are the 1099-PATR's document: it shares that
  // type's option, whose caption and place are stated there.
  f.instructionsOption = L("opt1099PATR");
  f.instructionsFile = L("i1099patr.pdf");
  // The 2014 1096 prints no square for it.
  f.box1096 = 0;
  f.box1096Name.clear();
  f.print.instructions = L("1099patr.pdf");
  f.report.summaryReport = L("info99xs.rpt");
  f.report.totalsReport = L("info99xsTotals.rpt");
  return f;
}

}  // namespace formtable::entries
