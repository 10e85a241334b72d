#include "forms/1099int/frm1099int.h"

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

const ReturnScreen::Face kFace{
};

}  // namespace

frm1099INT::frm1099INT(QWidget *parent) : ReturnScreen(QStringLiteral("1099INT"), kFace, parent) {
  TaxNotAboveIncome("txtFedTax", "txtInterest");
}

void formscreens::F1099INT() { entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT")); }
