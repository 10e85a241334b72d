#include "forms/1099int/frm1099int.h"

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
    .stateMessage = QStringLiteral("Please enter State in Box 13 and Payer's State No. in Box 14."),
};

}  // namespace

frm1099INT::frm1099INT(QWidget *parent) : ReturnScreen(QStringLiteral("1099INT"), kFace, parent) {
  TaxNotAboveIncome("txtFedTax", "txtInterest");
}

void formscreens::F1099INT() { entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT")); }
