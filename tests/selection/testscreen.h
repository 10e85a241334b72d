#pragma once
// A small entry screen for the selection window's tests: real boxes, real
// statements on the return table of its form code (payee TIN, names,
// account number, one amount BOX1, void and corrected marks), and a record
// of every FormScreen member the window calls, in order.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "forms/formscreen.h"
#include "forms/table/table.h"

class TestScreen : public QWidget, public FormScreen, public work::ReturnSteps {
 public:
  explicit TestScreen(const QString &formCode = QStringLiteral("1099MISC"));

  QWidget *Window() override { return this; }
  bool VerifyNew() override { return Verify(); }
  QString ShownPayerName() const override { return txtPayer->text(); }
  QString ShownPayeeTin() const override { return txt_EE_SSN->text(); }
  work::ReturnDocument Document() const override {
    return {.payer = txtCompanyID->text().trimmed().toLongLong(),
            .key = {txtPersID->text().trimmed().toLongLong(), lblIDClient->text()},
            .values = {{QStringLiteral("CORRECTED"), txtCorrected->text()}},
            .dirty = changed};
  }
  void SetReturnNumber(const QString &number) override { lblIDClient->setText(number); }
  bool IsVoid() const override { return txtVoid->text() == QLatin1String("X"); }
  void SetVoid(bool on) override { txtVoid->setText(on ? QStringLiteral("X") : QString()); }
  void EnableCorrected() override { txtCorrected->setEnabled(true); }
  void ShowListIndex(const QString &index) override { txtIndex->setText(index); }
  void MarkCountForNewReturn() override;
  void Focus(FocusPoint point) override { (point == FocusPoint::NewPayee ? txt_EE_SSN : txtAcct)->setFocus(); }
  void EnableClosePrint(bool on) override {
    cmdClose->setEnabled(on);
    cmdCompPrint->setEnabled(on);
  }
  void FlashCaption(const QString &caption) override;
  ReturnKey ShownReturn() const override;
  SaveResult Update() override;
  void Clear() override;
  void ClearReturn() override;
  void ClearEmp() override;
  void SetSSN(const QString &tin) override;
  void SetLineObj() override;
  bool SetCompInfo() override;
  void SetInfo(const payees::PayeeRecord &payee) override;
  bool Insert() override;
  SaveResult SaveNewEmp() override;
  bool DataEditted() override;
  bool Verify() override;
  void TaxCount() override;
  void HideAmount() override;
  void DisplayDate() override;
  void ClearTax() override;

  // Types in the amount box as a person does (marks the return edited).
  void TypeAmount(const QString &text);
  // The calls made since the last take, then forgets them.
  QStringList TakeCalls();

  const formtable::Entry &type;
  QStringList calls;
  bool verifyResult = true;
  bool changed = false;
  QString keyTin;
  // Runs inside Update, before it writes (tests of a second click).
  std::function<void()> duringUpdate;

  QLineEdit *txt_EE_SSN, *txtFirst, *txtLast, *txtPayer, *txtAcct, *txtAmount, *txtVoid, *txtCorrected, *txtIndex,
      *lblIDClient, *txtCompanyID, *txtPersID;
  QLabel *lblTaxCount;
  QPushButton *cmdClose, *cmdCompPrint;

 private:
  bool FillPayer();
  QString Column(const char *suffix) const;
};
