#pragma once
// The main window with the print screen installed, payers 1 and 2 and
// their payees, and helpers that use the screen as a person does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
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
#include "work/records.h"
#include "writecheck.h"

// The copies each type hands to its recipient (employee, winner,
// policyholder and insured, borrower, participant...), which the print
// screen's "Yes" shows with the TIN truncated; every other copy goes to the
// IRS or SSA, the state or the filer. Types not named give Copy B alone.
inline QString RecipientCopies(const QString &code) {
  static const QMap<QString, QString> named = {
      {"W2", "BC2"}, {"W2C", "BC2"}, {"W2G", "BC2"}, {"1099R", "BC2"}, {"1099MISC", "B2"}, {"1099LTC", "BC"},
  };
  return named.value(code, QStringLiteral("B"));
}

class PrintScreenTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Exec(const QString &text, const sql::Params &params = {}) {
    const work::Records::Arranging arranging;
    db().GetDBHandle()->exec(text, params);
  }
  static QString Text(const QString &text, const sql::Params &params = {}) {
    return writecheck::Checked([&] { return db().GetDBHandle()->scalar(text, params).toString(); });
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
