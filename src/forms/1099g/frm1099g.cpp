#include "forms/1099g/frm1099g.h"

#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const QString kAmount = QStringLiteral("Please enter at least one amount.");

const ReturnScreen::Face kFace{
    .amountMessage = kAmount,
    .recipientAddressOne = false,
    .amountLine = QStringLiteral("- ") + kAmount,
    .stateIdWhenEmpty = false,
    .windowTitle = QStringLiteral("Tax Form 1099-G --- This software does not support E-File for this form type."),
};

const QString kYearBox = QStringLiteral("txtBox2");
const QString kYearColumn = QStringLiteral("BOX2AMT");

}  // namespace

frm1099G::frm1099G(QWidget *parent) : ReturnScreen(QStringLiteral("1099G"), kFace, parent) {
  auto *year = qobject_cast<entryscreen::TextBox *>(Named(kYearBox));
  year->setAlignment(Qt::AlignCenter);
  year->onLeave = [this] { YearLeft(); };
}

// Checked once the payer's and the recipient's numbers are shown: a year
// after the tax year or more than a hundred years before it is refused.
formdata::Refused frm1099G::YearRefused(const formdata::CheckedDocument &d) {
  using S = formtable::Source;
  const QString year = d.Text(kYearBox);
  if (d.TextOf(S::SSN).isEmpty() || d.TextOf(S::FedID).isEmpty() || year.isEmpty()) return std::nullopt;
  const int value = year.toInt();
  if (value <= entryscreen::kTaxYear && value >= entryscreen::kTaxYear - 100) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please enter a correct year in Box 3."), prompt::Critical};
}

// The year is shown without leading zeros.
void frm1099G::YearLeft() {
  QLineEdit *year = Named(kYearBox);
  if (year->text().isEmpty() || TextOf(formtable::Source::SSN).isEmpty() || TextOf(formtable::Source::FedID).isEmpty())
    return;
  year->setText(QString::number(year->text().toInt()));
  if (const auto refused = YearRefused(Checked()))
    entryscreen::RefuseLeave(year, [this, r = *refused] { formdata::Tell(r, DisplayName()); });
}

void frm1099G::YearShown(work::ReturnDocument &doc) {
  const QString year = doc.value(kYearColumn);
  if (year.isEmpty()) return;
  const int value = year.toInt();
  doc.setValue(kYearColumn, value == 0 ? QString() : QString::number(value));
}

// Box 3 holds the year box 2's refund is for: asked for while box 2 holds
// an amount, and four digits whenever it is filled. Without a refund there
// is no year to give.
formdata::Refused frm1099G::Own(const formdata::CheckedDocument &d) {
  const auto refuse = [](const QString &message) { return formdata::RefusedAt(message, prompt::Information, kYearBox); };
  const QString year = d.Text(kYearBox);
  const bool refund = !d.Text("txtLocalTax").isEmpty();
  if (year.isEmpty() && refund) return refuse(QStringLiteral("Please enter the year in Box 3."));
  if (year.isEmpty()) return std::nullopt;
  if (year.size() != 4) return refuse(QStringLiteral("Please enter correct year in Box 3."));
  if (formdata::Refused refused = YearRefused(d)) {
    refused->focusBox = kYearBox;
    return refused;
  }
  return std::nullopt;
}

void formscreens::F1099G() { entryscreen::RegisterScreen<frm1099G>(QStringLiteral("1099G")); }
