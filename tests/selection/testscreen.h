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
#include "work/returndocument.h"
#include "forms/table/table.h"

class TestScreen : public QWidget, public FormScreen {
 public:
  explicit TestScreen(const QString &formCode = QStringLiteral("1099MISC"));

  QWidget *Window() override { return this; }
  work::ReturnDocument Document() const override {
    return {.payer = txtCompanyID->text().trimmed().toLongLong(),
            .key = {txtPersID->text().trimmed().toLongLong(), lblIDClient->text()},
            .values = {{QStringLiteral("CORRECTED"), txtCorrected->text()},
                       {QStringLiteral("VOID"), txtVoid->text()},
                       {type.tinColumn.toUpper(), txt_EE_SSN->text()},
                       {(type.payerPrefix() + QStringLiteral("NAME")).toUpper(), txtPayer->text()}},
            .dirty = changed};
  }
  void SetVoid(bool on) override { txtVoid->setText(on ? QStringLiteral("X") : QString()); }
  void Focus(FocusPoint point) override { (point == FocusPoint::NewPayee ? txt_EE_SSN : txtAcct)->setFocus(); }
  // Close and Print are off while a return is entered in the work followed.
  void follow(work::WorkInHand *work) override;
  void FlashCaption(const QString &caption) override;
  // The session's operations, each recorded by the program's name of the
  // member it stands for (Clear, ClearEmp, Insert, SaveNewEmp, TaxCount ...).
  const formtable::Entry &Type() const override { return type; }
  void Show(const work::ReturnDocument &doc) override;
  void ShowNew(const payees::PayeeRecord &payee, const QString &number) override;
  bool ShowPayer(const QString &payerText) override;
  void Clear(Clearing what = Clearing::Every) override;
  void ShowCount(Counting what) override;
  bool Verify(Checking what = Checking::Listed) override;
  SaveResult Write(Writing what) override;
  bool DataEditted() override;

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
  SaveResult Update();
  bool Insert();
  SaveResult SaveNewEmp();
  void TaxCount();
  void HideAmount();
  void SetInfo(const payees::PayeeRecord &payee);
  bool FillPayer();
  QString Column(const char *suffix) const;
};

// A transmittal screen that records what the window asks of it.
class TestTransmittal : public QWidget, public TransmittalScreen {
 public:
  QWidget *Window() override { return this; }
  const formtable::Entry &Type() const override { return *formtable::Find(QStringLiteral("1096")); }
  void FlashCaption(const QString &) override {}
  bool DataEditted() override { return false; }
  QStringList calls;

 protected:
  SaveResult Update() override {
    calls << QStringLiteral("Update");
    return SaveResult::Kept;
  }
  void ClearAll() override { calls << QStringLiteral("Clear"); }
  void SetName(const QString &text) override { calls << QStringLiteral("SetName ") + text.left(7); }
  void SetUpForPayer() override { calls << QStringLiteral("SetUpForPayer"); }
};
