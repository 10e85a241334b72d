#pragma once
// The 1096 screen beside the payer and recipient selection window: the
// window drives it as it drives every transmittal screen; the screen tells
// the work context the type it totals and what the window's lists show,
// and the window follows.
#include "shell/transmittaladapter.h"
#include "totals/screens/frm1096.h"

namespace shell {

class Screen1096 final : public TransmittalAdapter<Screen1096, frm1096> {
 public:
  static constexpr const char *kPayerBox = "txtPayer";
  static constexpr const char *kFormCode = "1096";

  SaveResult Update() override { return form_->Update1096() ? SaveResult::Kept : SaveResult::NothingKept; }
  void ClearAll() override { form_->Clear1096(); }
  bool DataEditted() override { return form_->DataEditted1096(); }
  void SetName(const QString &payerText) override { form_->SetName1096(payerText); }
  void SetUpForPayer() override { form_->PayerChanged(form_->PayerName()); }
};

}  // namespace shell
