#pragma once
// The 1096 screen beside the payer and recipient selection window: the
// window drives it as it drives every transmittal screen, and the screen
// reads and sets the window's payer, type label and lists through it.
// It lives as long as the screen's widget.
#include "forms/formscreen.h"
#include "totals/screens/host1096.h"

class QMdiArea;
class frm1096;
class frmDataList;

namespace shell {

class Screen1096 final : public TransmittalScreen, public Host1096 {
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

  // Host1096: the selection window and the windows around it.
  QString CompanyID() const override;
  QString CompanyName() const override;
  QString PayerLabel() const override;
  QString TypeLabel() const override;
  void SetTypeLabel(const QString &code) override;
  QString FormLabel() const override;
  QString FormLink() const override;
  void SetFormLink(const QString &link) override;
  QString SortText() const override;
  void SetRecipientLists(const QStringList &upper, const QStringList &lower) override;
  int RecipientCount(bool lower) const override;
  void SetCountCaptions(const QString &upper, const QString &lower) override;
  void EnableNewDelete(bool enabled) override;
  int SelectionWidth() const override;
  void UnloadSelection() override;
  void SetPayerPanel(const QString &payer) override;
  void SetStatusPanel(const QString &text) override;
  void SetPrintValues(const QString &payer, const QString &form, const QString &link) override;
  void ShowPrintScreen() override;
  void ShowHelpTopic(const QString &topic) override;

 private:
  Screen1096() = default;
  static frmDataList *List();

  frm1096 *form_ = nullptr;
};

}  // namespace shell
