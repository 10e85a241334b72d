#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1099-MISC, Miscellaneous Income: the pattern; its first state line
// goes into the new row.
Entry F1099MISC() {
  Entry f = PrReturn("1099MISC", "1099-MISC", "1099MISC form for the same recipient?", EFile::IRS, "99MISC",
                     "Print99MISC",
                     "RENTS ROYALTY OTHER_INC FEDTX_WH FISH_BOAT MED_PMTS NONEE_COM SUB_PMTS CROP_INS PARACHUTE "
                       "ATTORNEYPAID STATETX1 STATETX2 STATEINC1 STATEINC2 Deferral409A Income409A");
  f.create.insert(Find(f.create, L("ID_CLIENT")), {{L("P_STATE1"), Source::State1}, {L("P_STATEID1"), Source::StateID1}});
  f.totals.idClient = L("9");
  f.totals.closing = {AcctFill(f.printTable), TinFromFullName(L("R_"))};
  f.boxes = PayerRecipientBoxes(f.shape);
  Add(f.boxes, {
      AmountBox("RENTS", "txtRent", "1 Rents", true, true),
      AmountBox("ROYALTY", "txtRoyal", "2 Royalties", true, true),
      AmountBox("OTHER_INC", "txtOther", "3 Other income", true, true),
      AmountBox("FEDTX_WH", "txtFedTax", "4 Fed. income tax withheld", false, false),
      AmountBox("FISH_BOAT", "txtBoat", "5 Fishing boat proceeds", true, true),
      AmountBox("MED_PMTS", "txtMedPay", "6 Med & health care pymts", true, true),
      AmountBox("NONEE_COM", "txtCompen", "7 Nonemployee compensation", true, true),
      AmountBox("SUB_PMTS", "txtSubt", "8 Substitute payment in lieu of dividends or interest", true, true),
      AmountBox("CROP_INS", "txtCrop", "10 Crop insurance proceeds", true, true),
      AmountBox("PARACHUTE", "txtParachute", "13 Excess golden parachute payments", true, true),
      AmountBox("ATTORNEYPAID", "txtAttorney", "14 Gross proceeds paid to an attorney", true, true),
      AmountBox("Deferral409A", "txt409Deferrals", "15a Section 409A deferrals", true, true),
      AmountBox("Income409A", "txt409Income", "15b Section 409A income", true, true),
      MarkBox("DIR_SALES", "txtSales",
              "9 Payer made direct sales of $5,000 or more of consumer products to a buyer (recipient) for resale"),
  });
  for (int line = 1; line <= 2; ++line) {
    const QByteArray n = QByteArray::number(line);
    // Box 18 of the first line makes the return complete; the second line goes on paper only.
    Add(f.boxes, {
        AmountBox("STATETX" + n, "txtStateTx" + n, line == 1 ? "16 State tax withheld" : "", false, false, line),
        CodeBox("P_STATE" + n, "txtState" + n, line == 1 ? "17 State" : "", 2, Keys::Letters, true, line),
        CodeBox("P_STATEID" + n, "txtStateID" + n, line == 1 ? "Payer's state no." : "", 15, Keys::Any, true, line),
        AmountBox("STATEINC" + n, "txtStateInc" + n, line == 1 ? "18 State income" : "", line == 1, false, line),
    });
    f.stateLines.push_back({L("P_STATE") + L(n), L("P_STATEID") + L(n)});
  }
  // Box 16 of the second line warns of nothing.
  for (Box &b : f.boxes)
    if (b.column == QLatin1String("STATETX2")) b.paperOnlyNotice = false;
  f.setStateID = true;
  Add(f.boxes, KeyBoxes());
  // The fields of the IRS payee record its boxes fill.
  Set(f.boxes, &Box::fire,
      {{"RENTS", "Amount1"}, {"ROYALTY", "Amount2"}, {"OTHER_INC", "Amount3"}, {"FEDTX_WH", "Amount4"},
       {"FISH_BOAT", "Amount5"}, {"MED_PMTS", "Amount6"}, {"NONEE_COM", "Amount7"}, {"SUB_PMTS", "Amount8"},
       {"CROP_INS", "Amount_A"}, {"PARACHUTE", "Amount_B"}, {"ATTORNEYPAID", "Amount_C"},
       {"DEFERRAL409A", "Amount_D"}, {"INCOME409A", "Amount_E"}, {"STATETX1", "State_Tax_Withheld"},
       {"TIN_2", "Second_TIN"}, {"DIR_SALES", "Sales_Indicator"}, {"P_STATEID1", "Special_Data"}});
  // The headings of its columns in the list reports, in their order.
  SetList(f.boxes, {{"RENTS", "1 Rents"},
                    {"ROYALTY", "2 Royalties"},
                    {"OTHER_INC", "3 Other income"},
                    {"FEDTX_WH", "4 Fed. tax"},
                    {"FISH_BOAT", "5 Fishing boat"},
                    {"MED_PMTS", "6 Medical"},
                    {"NONEE_COM", "7 Nonemployee comp."},
                    {"SUB_PMTS", "8 Substitute pmts."},
                    {"CROP_INS", "10 Crop insurance"},
                    {"PARACHUTE", "13 Golden parachute"},
                    {"ATTORNEYPAID", "14 Attorney"},
                    {"STATETX1", "16 State tax"},
                    {"STATETX2", "16 State tax 2"},
                    {"STATEINC1", "18 State income"},
                    {"STATEINC2", "18 State income 2"},
                    {"Deferral409A", "15a 409A deferrals"},
                    {"Income409A", "15b 409A income"}});
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1099;
  f.menuItem = L("mnu1099MISC");
  f.menuTip.lead = L("Use Form 1099-MISC, Miscellaneous Income,");
  f.menuTip.body = L("to report payments for services performed by a person not treated as employees, such as a "
                     "subcontractor. Payments to subcontractors, rent payments or prizes for example need to be "
                     "reported.");
  f.toolButton = {L("cmdMISC"), L("MISC"), L("1099-MISC Tax Form")};
  f.instructionsOption = L("opt1099MISC");
  f.instructionsFile = L("i1099msc.pdf");
  f.box1096 = 95;
  return f;
}

}  // namespace formtable::entries
