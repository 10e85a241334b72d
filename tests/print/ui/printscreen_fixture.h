#pragma once
// The main window with the print screen installed, payers 1 and 2 and
// their payees, and helpers that use the screen as a person does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "data/ui/rowlistview.h"
#include <QVariant>
#include <memory>
#include <vector>

#include "../../shell/shell_fixture.h"
#include "data/statements.h"
#include "payers/payerrecord.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "shell/frmmain.h"

class PrintScreenTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Exec(const QString &text, const sql::Params &params = {}) { db().GetDBHandle()->exec(text, params); }
  static QString Text(const QString &text, const sql::Params &params = {}) {
    return db().GetDBHandle()->scalar(text, params).toString();
  }
  static void AddPayer(int id, const char *name);
  // A payee with its list text and the switch of the form code on.
  static void AddPayee(int payer, int persId, const char *ssn, const char *first, const char *last,
                       const char *formCode);
  // A return of a form: finished, not printed, paper, unless given.
  static void AddReturn(const char *table, int payer, int persId, const char *idClient,
                        QMap<QString, QVariant> more = {});

  print_ui::frmTaxPrint &Open();
  static void Pick(QComboBox *box, const QString &text);
  static void Highlight(RowListView *list, std::initializer_list<int> rows);
  static QStringList Texts(RowListView *list);
  // The runs the screen started, as the runs receive them.
  std::vector<print_ui::RunRequest> runs_;
  std::unique_ptr<frmMain> main_;

 private:
  print_ui::PrintScreenHooks saved_;
};
