#pragma once
// The 1096 screen beside the payer and recipient selection window: the
// window drives it as it drives every transmittal screen, and the screen
// reads and sets the window's payer, type label and lists through it.
// It lives as long as the screen's widget.
#include "forms/formscreen.h"
#include "shell/selectionhost.h"

class QMdiArea;
class frm1096;

namespace shell {

class Screen1096 final : public TransmittalScreen, public SelectionHost {
 public:
  // A new 1096 screen in the work area.
  static Screen1096 *Create(QMdiArea *area);
  // The open 1096 screen; null when none.
  static Screen1096 *Current();
  frm1096 *Form() const { return form_; }

  // FormScreen.
  QWidget *Window() override;
  QWidget *Box(ScreenBox which) override;
  void FlashCaption(const QString &caption) override;
  bool bChange() const override;
  bool Update() override;
  void Clear() override;
  void SetLineObj() override;
  bool DataEditted() override;
  void DisplayCount() override;
  void SetName(const QString &payerText) override;
  void SetUpForPayer() override;

 private:
  Screen1096() = default;

  frm1096 *form_ = nullptr;
};

}  // namespace shell
