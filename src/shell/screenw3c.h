#pragma once
// The W-3c screen beside the payer and recipient selection window: the
// window drives it through FormScreen, and the screen reads and sets the
// window's payer and lists through SelectionHost. It lives as long as the
// screen's widget.
#include "forms/formscreen.h"
#include "shell/selectionhost.h"

class QMdiArea;
class frmW3C;

namespace shell {

class ScreenW3C final : public TransmittalScreen, public SelectionHost {
 public:
  static ScreenW3C *Create(QMdiArea *area);
  // The open screen; null when none.
  static ScreenW3C *Current();
  frmW3C *Form() const { return form_; }

  QWidget *Window() override;
  QWidget *Box(ScreenBox which) override;
  void FlashCaption(const QString &caption) override;
  bool bChange() const override;
  bool Update() override;
  void Clear() override;
  void SetLineObj() override;
  bool DataEditted() override;
  void SetName(const QString &payerText) override;
  void SetUpForPayer() override;
  void DisplayDate() override;
  bool DeleteReturn() override;

 private:
  ScreenW3C() = default;

  frmW3C *form_ = nullptr;
};

}  // namespace shell
