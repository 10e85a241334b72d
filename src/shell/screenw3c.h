#pragma once
// The W-3c screen beside the payer and recipient selection window: the
// window drives it through FormScreen; the screen tells the work context
// what the window's lists show, and the window follows.
#include "shell/transmittaladapter.h"
#include "totals/screens/frmw3c.h"

namespace shell {

class ScreenW3C final : public TransmittalAdapter<ScreenW3C, frmW3C> {
 public:
  static constexpr const char *kPayerBox = "txtPayer";
  static constexpr const char *kFormCode = "W3C";

  SaveResult Update() override { return form_->UpdateW3C() ? SaveResult::Kept : SaveResult::NothingKept; }
  void ClearAll() override { form_->ClearW3C(); }
  bool DataEditted() override { return form_->DataEdittedW3C(); }
  void SetName(const QString &payerText) override { form_->SetNameW3C(payerText); }
  // The payer's years corrected, then the W-3c of the year chosen.
  void SetUpForPayer() override {
    form_->YearListW3C();
    form_->SetLineObjW3C();
  }
  bool DeleteReturn() override { return form_->DeleteW3C(); }
};

}  // namespace shell
