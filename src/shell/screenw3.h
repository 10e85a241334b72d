#pragma once
// The W-3 screen beside the payer and recipient selection window: the
// window drives it through FormScreen; the screen tells the work context
// what the window's lists show, and the window follows.
#include "shell/transmittaladapter.h"
#include "totals/screens/frmw3.h"

namespace shell {

class ScreenW3 final : public TransmittalAdapter<ScreenW3, frmW3> {
 public:
  static constexpr const char *kPayerBox = "Label66";
  static constexpr const char *kFormCode = "W3";

  SaveResult Update() override { return form_->UpdateW3() ? SaveResult::Kept : SaveResult::NothingKept; }
  void ClearAll() override { form_->ClearW3(); }
  bool DataEditted() override { return form_->DataEdittedW3(); }
  void SetName(const QString &payerText) override { form_->SetNameW3(payerText); }
  void SetUpForPayer() override { form_->PayerChosen(); }
};

}  // namespace shell
