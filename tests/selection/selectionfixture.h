#pragma once
// Three payers (Acme Co and Acorn Inc with an EIN, Beta LLC with an SSN
// only), Acme's payees Ann Able, Bob Baker (one filed 1099-MISC) and Cy
// Cole, last year's pool recipient Dee Dunn, and a work area in which the
// selection window opens beside a test screen (testscreen.h). The window's
// waits are cut short and the 1096 rebuilds its writes call for recorded.
#include <QMdiArea>
#include <QTest>

#include "../payers/payerfixture.h"
#include "data/ui/rowlistview.h"
#include "selection/frmdatalist.h"

class FormScreen;
class TestScreen;

class SelectionTest : public PayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the window for the form code beside a new test screen.
  frmDataList *Open(const QString &formCode);
  // Opens it beside another screen (a transmittal screen).
  frmDataList *OpenBeside(const QString &formCode, FormScreen *screen);
  // Types into the payer combo and presses Enter, as a person does.
  void ChoosePayer(const QString &typed);
  void ClickRow(RowListView *list, int row);
  void ClickUpper(int row) { ClickRow(w_->lstEmployee(), row); }
  // Picks the upper-list (or lower-list) entry of the TIN.
  void PickUpper(const QString &tin);
  void PickLower(const QString &tin);
  void Save() { Click(w_->cmdSave()); }
  void ClickLower(int row) { ClickRow(w_->lstFinishedW2(), row); }
  static void Click(QAbstractButton *button);
  // The TINs the list keeps beside its entries.
  static QStringList Tins(RowListView *list);

  // A 1099-MISC return row of payer 1 written directly.
  static void AddReturn(int persId, const QString &tin, const QString &idClient, const QString &amount,
                        bool finished, const QString &voidMark = {}, const QString &corrected = {},
                        bool printed = false);

  // What the window works on, as the main window keeps it.
  WorkContext context_;
  QMdiArea *area_ = nullptr;
  TestScreen *screen_ = nullptr;
  frmDataList *w_ = nullptr;
  // The 1096 rebuilds the writes of the window's work call for.
  QStringList built1096_;
  QObject followed_;
};
