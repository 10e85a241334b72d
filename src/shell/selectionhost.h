#pragma once
// What a transmittal screen (1096, W-3, W-3c) reads and sets around it,
// answered by the payer and recipient selection window beside it and by the
// main window. The screens' adapters share it.
#include "totals/screens/host1096.h"

class frmDataList;

namespace shell {

class SelectionHost : public Host1096 {
 public:
  QString CompanyName() const override;
  QString TypeLabel() const override;
  void SetTypeLabel(const QString &code) override;
  QString FormLabel() const override;
  void SetFormLink(const QString &link) override;
  QString SortText() const override;
  void SetRecipientLists(const QStringList &upper, const QStringList &lower) override;
  int RecipientCount(bool lower) const override;
  void SetCountCaptions(const QString &upper, const QString &lower) override;
  void EnableNewDelete(bool enabled) override;
  void SetPayerText(const QString &text) override;
  int SelectionWidth() const override;
  void UnloadSelection() override;
  void ShowPrintScreen() override;
  void ShowHelpTopic(const QString &topic) override;

 protected:
  static frmDataList *List();
};

}  // namespace shell
