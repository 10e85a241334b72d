#include "forms/1099div/frm1099div.h"

#include <QtMath>

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1099div/rules.h"

namespace {

const ReturnScreen::Face kFace{
};


}  // namespace

frm1099DIV::frm1099DIV(QWidget *parent) : ReturnScreen(QStringLiteral("1099DIV"), kFace, parent) {
  TaxNotAboveIncome("txtFedTax", "txtDividends");
  Amount("txtQualifiedDiv")->afterFormat = [this] { QualifiedLeft(); };
}

void frm1099DIV::QualifiedLeft() {
  if (!rules1099div::QualifiedWithoutOrdinary(Checked())) return;
  // The focus moves on once the leave under way is done.
  entryscreen::RefuseLeave(Named(rules1099div::kOrdinary), [this] { Msg(rules1099div::kQualifiedMessage, prompt::Critical); });
}

void formscreens::F1099DIV() { entryscreen::RegisterScreen<frm1099DIV>(QStringLiteral("1099DIV")); }
