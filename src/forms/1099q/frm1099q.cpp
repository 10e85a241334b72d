/*
 * Builds the 1099-Q entry screen on ReturnScreen and ties its boxes together through Qt signals.
 * Choosing a distribution code looks up its name in the database and shows it in a read-only box,
 * but the choice is undone while the fair market value is blank.
 */
#include "forms/1099q/frm1099q.h"

#include "data/statements.h"
#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"
#include "forms/1099q/rules.h"

namespace {

const ReturnScreen::Face kFace{
};

// The empty first entry makes index 0 mean "no code", which CodeChosen relies on to undo a choice.
const QStringList kCodes = {QString(),           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};


}  // namespace

frm1099Q::frm1099Q(QWidget *parent) : ReturnScreen(QStringLiteral("1099Q"), kFace, Deferred{}, parent) {
  // Called here because virtual calls made during the base constructor would not reach this
  // class's overrides.
  Build();
  // activated answers only the user's choice, so the setCurrentIndex in CodeChosen does not run it
  // again.
  connect(Code(), &QComboBox::activated, this, [this] { CodeChosen(); });
  QLineEdit *name = Named(QStringLiteral("lblDistribution"));
  name->setReadOnly(true);
  name->setFocusPolicy(Qt::NoFocus);
  // Boxes 4 and 6: a click on a marked box clears it.
  for (const char *box : {"txtTrustee", "txtBeneficiary"}) {
    auto *mark = qobject_cast<entryscreen::MarkBox *>(Named(QLatin1String(box)));
    connect(mark, &entryscreen::MarkBox::clicked, this, [mark] {
      if (mark->WasSet()) mark->clear();
    });
  }
  // Box 5: a private or a state program, not both; the Coverdell ESA mark
  // stands apart.
  QLineEdit *privateMark = Named(QStringLiteral("txtPrivate"));
  QLineEdit *stateMark = Named(QStringLiteral("txtState"));
  for (auto [mark, other] : {std::pair{privateMark, stateMark}, std::pair{stateMark, privateMark}})
    connect(mark, &QLineEdit::textChanged, other, [other](const QString &text) {
      // Clearing the other mark emits its own textChanged with empty text; the test above ends the
      // exchange there.
      if (!text.isEmpty()) other->clear();
    });
}

QWidget *frm1099Q::MakeOwnBox(const formtable::Box &b) {
  return b.name == QLatin1String("cboCode") ? MakeCodeList(kCodes) : nullptr;
}

// Box 5's state program goes on from its private one, on one line.
bool frm1099Q::BesideMarkBefore(const formtable::Box &b) const { return b.name == QLatin1String("txtState"); }

QComboBox *frm1099Q::Code() const { return qobject_cast<QComboBox *>(Widget(QStringLiteral("cboCode"))); }

// A failed query also gives an empty name, so callers cannot tell it from an unknown code.
QString frm1099Q::CodeName(const QString &code) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT DistrName FROM DistributionCode WHERE TaxForm = '1099Q' AND DistrCode = ?"),
                     {code}))
    return {};
  const QString name = snap->eof() ? QString() : snap->value(0).toString();
  db().CloseSnap(snap);
  return name;
}

void frm1099Q::AskForFmv() {
  Msg(rules1099q::kFmvMessage, prompt::Information);
  Named(rules1099q::kFmv)->setFocus();
}

// A code chosen shows its name; it needs a fair market value first.
void frm1099Q::CodeChosen() {
  QLineEdit *name = Named(QStringLiteral("lblDistribution"));
  // Cleared first, so that no early return leaves the previous code's name showing.
  name->clear();
  const QString code = Code()->currentText();
  if (TextOf(formtable::Source::FedID).isEmpty() || code.isEmpty()) return;
  // Only blank text is refused: "0" would pass, spaces would not.
  if (Text("txtFMV").trimmed().isEmpty()) {
    Code()->setCurrentIndex(0);
    AskForFmv();
    return;
  }
  name->setText(CodeName(code));
}

void formscreens::F1099Q() { entryscreen::RegisterScreen<frm1099Q>(QStringLiteral("1099Q")); }
