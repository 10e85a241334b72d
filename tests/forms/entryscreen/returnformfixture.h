#pragma once
// A return screen built on the box table, beside the selection window, on
// the selection tests' payers (Acme Co with payees Ann Able, Bob Baker and
// Cy Cole; Dee Dunn in last year's pool). Bob has one finished return of
// the form. Boxes are typed into as a person does: entered, typed, left.
// Each form that the table-driven tests cover is one FormCase.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "../../selection/selectionfixture.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/entryscreen/returnscreen.h"
#include "typing.h"

struct FormCase {
  const char *code;         // "1099INT"
  const char *displayName;  // "1099-INT"
  std::function<ReturnScreen *()> make;
  std::function<void()> registerScreen;  // as the program registers it
  const char *amount, *amountColumn;  // a box that makes the return complete
  const char *second, *secondColumn;  // another one
  const char *state, *stateId, *stateTax;          // the first state line
  const char *state2, *stateId2, *warnsOnLine2;    // the second; a box of it that warns
  const char *stateMessage, *amountMessage;
  const char *onSave = nullptr;  // a notice the save shows when every box is filled
  // Boxes that the every-box test fills otherwise, so that the form's own
  // checks between its boxes pass (by the box's name).
  std::vector<std::pair<const char *, TypedValue>> ownValues{};
};

void PrintTo(const FormCase &c, std::ostream *os);

class ReturnFormTest : public SelectionTest, public ::testing::WithParamInterface<FormCase> {
 public:
  // The lines of the required-data message for a missing payer and for a
  // missing recipient, joined by "\r\n", in the words the form names its
  // parties by; the recipient's street is "address 1" or "address".
  static QString PayerLines(const char *party = "Payer");
  static QString RecipientLines(const char *party = "Recipient", bool addressOne = true);
  // The one line of what the recipient lacks ("address 1", "name", ...).
  static QString RecipientLine(const char *party, const char *what) {
    return QStringLiteral("- %1 %2 is required.").arg(QLatin1String(party), QLatin1String(what));
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  const FormCase &F() const { return GetParam(); }
  QString Table() const { return QStringLiteral("\"%1\"").arg(QLatin1String(F().code)); }
  // A box of the screen by name; the test stops when there is none.
  QLineEdit *B(const char *name) const;
  QLineEdit *B(const QString &name) const { return B(name.toLatin1().constData()); }

  static void Type(QLineEdit *box, const QString &text) { TypeInto(box, text); }

  // Ann, with no return of the form left, picked in the upper list of Acme.
  void FreshAnn();
  // The corrected mark alone meets the save's "at least one amount" (not on
  // the 1099-DIV, whose mark is no amount).
  bool CorrectedCountsAsAmount() const;
  // The check of the screen as it stands: passes when message is empty,
  // else refuses with exactly that message, titled with the form's name.
  void ExpectVerify(const QString &message);
  // The check of a cleared screen names the payer's and the recipient's
  // lines, then the form's amount line.
  void ExpectBlankScreenRefused(const QString &recipientLines, const QString &amountLine);
  // Before a check case: the recipient's street and the payer's name
  // emptied, or Ann's and Acme's.
  void SetPeople(bool noStreet, bool noPayer);
  // A date box left holding each case's text: what it then shows, and the
  // message (with its icon) it was refused with, titled with the form's
  // name, the focus kept in the box; message null: none.
  struct LeaveCase {
    const char *text, *message, *left;
    int icon;
  };
  void ExpectDateLeaving(const char *box, const std::vector<LeaveCase> &cases);
  // Ann's stored columns (an SQL list of the form's columns), each of her
  // returns' values joined by '|'.
  QString AnnStored(const char *columns);

  // A fresh return of Ann's with some boxes filled (set, not typed), saved:
  // refused with its message, titled with the form's name, and nothing
  // stored; or stored with its finished mark.
  struct SaveCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    const char *message;   // the refusal; null: saved
    const char *finished;  // the stored FINISHED after a save
  };
  void ExpectSaves(const std::vector<SaveCase> &cases);

  ReturnScreen *m_ = nullptr;
  std::vector<payees_ui::PayeeScreenRequest> payeeScreens_;
  std::vector<PayerId> payerScreens_;
};

// The forms the table-driven tests run over.
std::vector<FormCase> ReturnForms();

// A form's case with only its code, name, screen and the amount that makes
// Bob's stored return one (for tests that need no more of it).
template <typename Screen>
FormCase BareFormCase(const char *code, const char *displayName, const char *amount, const char *amountColumn) {
  return {code,  displayName, [] { return new Screen; },
          [code] { entryscreen::RegisterScreen<Screen>(QLatin1String(code)); },
          amount, amountColumn, "", "", "", "", "", "", "", "", "", "", ""};
}
